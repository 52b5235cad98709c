// The format controller's listeners changing while they are told of a settings change: a listener
// that leaves from its own notification does not make the next one miss it, one that registers
// another is not a reason to tell anyone twice, and the last one leaving takes the window with it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/editors/cxFormats.h"
#include "platform/rtl/FormatSettings.h"

namespace format_controller_list_changed_while_told_test {

struct Listener : IcxFormatControllerListener {
  void FormatChanged() override {
    ++count;
    if (onChanged) onChanged();
  }
  int count = 0;
  std::function<void()> onChanged;
};

TEST(FormatControllerListChangedWhileTold, ListenersLeavingOrJoiningDuringTheNoticeAreToldAtMostOnce) {
  TcxFormatController controller;
  Listener first, second, third, late;
  first.onChanged = [&] { controller.RemoveListener(&first); };
  second.onChanged = [&] { controller.AddListener(&late); };
  controller.AddListener(&first);
  controller.AddListener(&second);
  controller.AddListener(&third);
  controller.NotifyListeners();
  EXPECT_EQ(first.count, 1);
  EXPECT_EQ(second.count, 1) << "the one after a listener that left is still told";
  EXPECT_EQ(third.count, 1);
  EXPECT_LE(late.count, 1);

  // Each leaves from its own notice: the last takes the window.
  const std::vector<Listener*> rest{&second, &third, &late};
  for (Listener* l : rest) l->onChanged = [&controller, l] { controller.RemoveListener(l); };
  ASSERT_NE(controller.Window(), 0);
  controller.NotifyListeners();
  EXPECT_EQ(second.count, 2);
  EXPECT_EQ(third.count, 2);
  EXPECT_EQ(controller.Window(), 0);
}

}  // namespace format_controller_list_changed_while_told_test
