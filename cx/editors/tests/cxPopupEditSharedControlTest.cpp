// One popup control named by two popup edits: each opening takes it into its own popup and gives it
// back as it was, also when the second edit opens while the first one's popup is still shown, and
// when the second edit is freed while the control is in its popup.
#include <gtest/gtest.h>

#include "cx/editors/tests/cxPopupEditFixture.h"

namespace {

class CxPopupEditSharedControl : public CxPopupEditTest {
 protected:
  void SetUp() override {
    CxPopupEditTest::SetUp();
    second = Add<TcxPopupEdit>(form, 280, 10, 200, 21);
    second->ActiveProperties()->SetPopupControl(panel);
    Pump();
  }
  void ExpectPanelBack() {
    EXPECT_EQ(panel->Parent(), form);
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(panel->Left(), 250);
    EXPECT_EQ(panel->Top(), 60);
    EXPECT_EQ(panel->Width(), 180);
    EXPECT_EQ(panel->Height(), 120);
  }
  TcxPopupEdit* second = nullptr;
};

TEST_F(CxPopupEditSharedControl, TheSecondEditClickedWhileTheFirstIsOpenTakesThePanelAndGivesItBack) {
  bool inFirst = false;
  OpenAndRun({{20, [&] { inFirst = panel->Parent() == Popup(); }},
              {80, [&] { ClickAt(At(second, 20, 10)); }}});
  EXPECT_TRUE(inFirst);
  EXPECT_FALSE(edit->DroppedDown());
  ExpectPanelBack();
  // The second edit opens its own popup with the panel.
  bool inSecond = false;
  second->SetFocus();
  Pump();
  OpenAndRun({{20, [&] { inSecond = panel->Parent() == second->PopupWindow() && panel->Visible(); }},
              {80, [&] { ClickAt(At(form, 470, 300)); }}});
  EXPECT_TRUE(inSecond);
  EXPECT_FALSE(second->DroppedDown());
  ExpectPanelBack();
}

TEST_F(CxPopupEditSharedControl, TheOtherEditFreedWhileThePanelIsInTheFirstOnesPopupLeavesItThere) {
  bool stillIn = false;
  OpenAndRun({{20, [&] { delete second; second = nullptr; }},
              {30, [&] { stillIn = panel->Parent() == Popup() && panel->Visible(); }},
              {80, [&] { ClickAt(At(form, 470, 300)); }}});
  EXPECT_TRUE(stillIn) << "freeing an edit whose popup is closed moved the panel out of the open one";
  EXPECT_FALSE(edit->DroppedDown());
  ExpectPanelBack();
  EXPECT_EQ(edit->ActiveProperties()->PopupControl(), panel);
}

}  // namespace

