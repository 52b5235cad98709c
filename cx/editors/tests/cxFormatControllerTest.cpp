// A change of the regional settings reaches the editors that listen once, with the new formats
// already in place whoever asks first; and the global controller never outlives the object it is.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxFormats.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace format_controller_outside {

class CountingListener : public IcxFormatControllerListener {
 public:
  void FormatChanged() override {
    ++calls;
    seenDateEditFormat = GetFormatController()->DateEditFormat();
    if (onChanged) onChanged();
  }
  int calls = 0;
  String seenDateEditFormat;
  std::function<void()> onChanged;
};

// Registers a listener for the scope.
class Listening {
 public:
  explicit Listening(IcxFormatControllerListener* l) : l_(l) { GetFormatController()->AddListener(l_); }
  ~Listening() { GetFormatController()->RemoveListener(l_); }
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;

 private:
  IcxFormatControllerListener* l_;
};
TEST(cxFormatControllerSeenByCallers, SettingsChangeToldOnceWithTheNewFormatsInPlace) {
  LocaleScope restore("ru-RU");
  // A listener of the platform's that registered before any editor asks the controller during
  // the change: it must not be handed the old formats.
  String seenFirst;
  const int early = AddFormatSettingsListener([&] { seenFirst = GetFormatController()->DateEditFormat(); });
  CountingListener a, b;
  {
    Listening la(&a), lb(&b);
    GetFormatController()->AddListener(&a);  // already registered: nothing
    SetLocale("en-US");
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(a.seenDateEditFormat, u"MM/dd/yyyy");
    EXPECT_EQ(seenFirst, u"MM/dd/yyyy");
  }
  RemoveFormatSettingsListener(early);
  SetLocale("ru-RU");
  EXPECT_EQ(a.calls, 1) << "removed listeners hear nothing";
}

TEST(cxFormatControllerSeenByCallers, FirstConstructedControllerFreedLeavesNoDanglingGlobal) {
  FreeFormatController();
  {
    TcxFormatController first;
    EXPECT_EQ(GetFormatController(), &first);
  }
  TcxFormatController* next = GetFormatController();
  ASSERT_NE(next, nullptr);
  next->Refresh();
  EXPECT_FALSE(next->DateEditFormat().empty());
}

}  // namespace format_controller_outside
