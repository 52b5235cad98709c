// While a window holds the mouse (a drag in a control of the form) or the bars are being
// customized, Alt, F10, accelerators and shortcuts leave the bars alone.
#include <gtest/gtest.h>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"

namespace bar_keys_capture_customizing {

// Presses the keys that the bars normally answer while the mouse is captured or the bars are being
// customized, and expects no click and no menu mode. PressAll sends the whole set, and both
// toolbar buttons add to the one counter, clicks. Each test then ends the special state and
// presses Ctrl+S, which shows that the earlier silence came from that state and not from a broken
// setup.
class BarKeysCaptureCustomizingTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(20, 200, 200, 24);
    mainBar = MakeTopBar(u"Main", 0, true);
    AddMenuEntry(mainBar, form, u"&File", {u"&New"});
    mainBar->SetVisible(true);
    TdxBar* tools = MakeTopBar(u"Tools", 1);
    save = AddButton(tools, u"&Save");
    save->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
    save->OnClick = [this](TObject*) { ++clicks; };
    AddButton(tools, u"&Other")->OnClick = [this](TObject*) { ++clicks; };
    tools->SetVisible(true);
    Pump();
    edit->SetFocus();
    Pump();
  }
  void TearDown() override {
    // The capture goes first, so the Escape presses below are not sent while a window still holds
    // the mouse.
    if (GetCapture()) ReleaseCapture();
    while (ActiveBarControl()) Key(VK_ESCAPE);
    DxBarUiTest::TearDown();
  }
  // Every key the bars would act on; what they did.
  void PressAll() {
    // Alt and F10 would enter the main menu, while Alt+O and Ctrl+S would each add one click.
    Key(VK_MENU);
    Key(VK_F10);
    Key('O', 4);
    Key('S', 2);
  }

  TEdit* edit = nullptr;
  TdxBar* mainBar = nullptr;
  TdxBarButton* save = nullptr;
  int clicks = 0;
};

TEST_F(BarKeysCaptureCustomizingTest, NothingWhileAControlHoldsTheMouse) {
  SetCapture(edit->Handle());
  PressAll();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(manager->KeyboardBarControl(), nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  ReleaseCapture();
  Key('S', 2);
  EXPECT_EQ(clicks, 1) << "once the mouse is free the shortcut works again";
}

TEST_F(BarKeysCaptureCustomizingTest, NothingWhileCustomizing) {
  manager->SetCustomizing(true);
  Pump();
  ASSERT_TRUE(manager->IsCustomizing());
  // Brings the form to the front, so that unanswered keys are due to customizing and not to
  // another window receiving them.
  SetForegroundWindow(form->Handle());
  Pump();
  PressAll();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(manager->KeyboardBarControl(), nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  manager->SetCustomizing(false);
  Pump();
  SetForegroundWindow(form->Handle());
  Pump();
  Key('S', 2);
  EXPECT_EQ(clicks, 1);
}

}  // namespace bar_keys_capture_customizing
