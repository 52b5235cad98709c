// A menu being torn off, its drag ended by something other than the release: the mouse capture
// taken by another window, or the owner form hidden. The loop ends, the torn-off bar is hidden
// again, the menu it came from stays closed and the mouse is free.
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// Tears a detachable menu off a menu bar with simulated mouse input and cuts the drag short, once
// per case. The menu and a toolbar hold the same items, and the toolbar is what appears during the
// drag. Each round checks the state in mid-drag, after the cut and after a late release, then
// restores the form for the next one.
class DxBarTearOffCutShortTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    menuBar = MakeTopBar(u"Main Menu", 0, true);
    toolbar = manager->Bars()->Add();
    toolbar->SetCaption(u"Tools");
    tools = new TdxBarSubItem(form);
    tools->SetCaption(u"&Tools");
    tools->SetCategory(0);
    tools->SetDetachable(true);
    // The index of the toolbar among the manager's bars: the menu bar was made first and is 0.
    tools->SetDetachingBar(1);
    for (const char16_t* caption : {u"&Find", u"&Replace"}) tools->ItemLinks()->Add()->SetItem(AddButton(toolbar, caption));
    menuBar->ItemLinks()->Add()->SetItem(tools);
    menuBar->SetVisible(true);
    SetForegroundWindow(form->Handle());
    Pump();
  }
  TdxBarSubItemControl* ToolsControl() const {
    return static_cast<TdxBarSubItemControl*>(menuBar->ItemLinks()->Items(0)->Control());
  }

  TdxBar* menuBar = nullptr;
  TdxBar* toolbar = nullptr;
  TdxBarSubItem* tools = nullptr;
};

TEST_F(DxBarTearOffCutShortTest, TheDragEndedWithoutTheReleaseHidesTheTornOffBarAgain) {
  TForm* other = OtherForm();
  other->Show();
  form->Show();
  SetForegroundWindow(form->Handle());
  Pump();
  struct TCase {
    const char* name;
    std::function<void()> cut;
  } cases[] = {{"capture taken", [other] { SetCapture(other->Handle()); }},
               {"owner form hidden", [this] { form->Hide(); }}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
    TdxBarSubMenuControl* sub = ToolsControl()->SubMenu();
    ASSERT_NE(sub, nullptr);
    const POINT start = sub->ClientToScreen(CentreOf(sub->DetachBarRect()));
    bool tornOff = false;
    // A second of test time keeps this press from pairing with the opening click as a double
    // click.
    clock->Advance(1000);
    SimulateMouseDown(TSimButton::Left, start);
    SimulateMouseMove(POINT{start.x + 60, start.y + 200});
    // Runs while the drag is still on, so tornOff records the state just before the cut; after the
    // Pump it could no longer be seen.
    OnIdleSteps({[&] {
      tornOff = toolbar->Visible() && manager->SubMenuDragging();
      c.cut();
    }});
    Pump();
    // The idle step holds references to this round's locals, so it must be gone before they are.
    Application->OnIdle = nullptr;
    Pump();
    EXPECT_TRUE(tornOff);
    EXPECT_FALSE(manager->SubMenuDragging());
    EXPECT_FALSE(toolbar->Visible());
    EXPECT_FALSE(ToolsControl()->IsOpen());
    SimulateMouseUp(TSimButton::Left, POINT{start.x + 60, start.y + 200});
    Pump();
    // In the first case the other form took the capture, and nothing else here gives it back.
    ReleaseCapture();
    EXPECT_FALSE(toolbar->Visible()) << "the late release drops nothing";
    EXPECT_EQ(GetCapture(), nullptr);
    // Leaves any menu mode still active, with at most two Escapes so that a stuck bar cannot hang
    // the test.
    for (int i = 0; i < 2 && ActiveBarControl(); ++i) Key(VK_ESCAPE);
    form->Show();
    SetForegroundWindow(form->Handle());
    Pump();
  }
  delete other;
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
