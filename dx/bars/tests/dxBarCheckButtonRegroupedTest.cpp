// A check button moved to another group: as the only down button of a group without AllowAllUp it
// stays down, and the group it left takes a new down button without touching it.
#include <gtest/gtest.h>

#include <array>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarManager.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/String.h"

namespace {

struct CheckGroup {
  TForm form{nullptr};
  TdxBarManager* manager = new TdxBarManager(&form);
  std::array<TdxBarButton*, 3> buttons{};

  explicit CheckGroup(bool allowAllUp) {
    for (auto*& button : buttons) {
      button = new TdxBarButton(&form);
      button->SetButtonStyle(bsChecked);
      button->SetGroupIndex(1);
    }
    buttons[0]->SetAllowAllUp(allowAllUp);
  }
  std::array<bool, 3> Downs() const {
    return {buttons[0]->Down(), buttons[1]->Down(), buttons[2]->Down()};
  }
};

using Downs = std::array<bool, 3>;

TEST(BarCheckButtonRegrouped, OnlyDownButtonMovedToAnotherGroupStaysDown) {
  CheckGroup group(false);
  group.buttons[0]->SetDown(true);
  group.buttons[0]->SetGroupIndex(5);
  EXPECT_TRUE(group.buttons[0]->Down());
  EXPECT_EQ(group.buttons[0]->GroupIndex(), 5);
  // The group it left has none down and takes a new one without touching the moved button.
  group.buttons[1]->SetDown(true);
  EXPECT_EQ(group.Downs(), (Downs{true, true, false}));
}

}  // namespace
