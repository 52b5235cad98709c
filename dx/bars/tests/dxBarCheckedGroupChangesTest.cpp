// A check button joining a group with a button down, and a button of another manager with the same
// group index, leave one button down in each group.
#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/tests/dxBarTestSupport.h"

namespace checked_group_changes {

class DxBarCheckedGroupChangesTest : public DxBarTest {
 protected:
  // Three check buttons in group 1, the first down.
  void SetUp() override {
    DxBarTest::SetUp();
    for (int i = 0; i < 3; ++i) {
      auto* b = new TdxBarButton(form.get());
      b->SetButtonStyle(bsChecked);
      b->SetGroupIndex(1);
      buttons.push_back(b);
    }
    buttons[0]->SetDown(true);
  }
  std::vector<TdxBarButton*> buttons;
};

TEST_F(DxBarCheckedGroupChangesTest, JoiningAGroupWithADownButtonLeavesOneDown) {
  auto* joining = new TdxBarButton(form.get());
  joining->SetButtonStyle(bsChecked);
  joining->SetDown(true);  // group 0: no other button is affected
  EXPECT_TRUE(buttons[0]->Down());
  joining->SetGroupIndex(1);
  int down = 0;
  for (auto* b : buttons) down += b->Down();
  down += joining->Down();
  EXPECT_EQ(down, 1);
  EXPECT_EQ(joining->GroupIndex(), 1);
}

// Buttons of another manager with the same group index are another group.
TEST_F(DxBarCheckedGroupChangesTest, AnotherManagersButtonsAreAnotherGroup) {
  TForm other(nullptr);
  new TdxBarManager(&other);
  auto* stranger = new TdxBarButton(&other);
  stranger->SetButtonStyle(bsChecked);
  stranger->SetGroupIndex(1);
  stranger->SetDown(true);
  EXPECT_TRUE(stranger->Down());
  EXPECT_TRUE(buttons[0]->Down());
}

}  // namespace checked_group_changes
