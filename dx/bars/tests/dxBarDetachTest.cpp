/*
 * Drives a detachable drop-down menu with simulated mouse and keys, checking when a drag on its
 * drag bar turns it into a floating toolbar and what state is left behind. The fixture links the
 * same two buttons into a main-menu entry and into a toolbar it leaves unshown, the one the menu
 * tears off into. Tests open the menu by a click, then drag from the centre of its drag bar. Where
 * the state during the drag matters, queued steps record it in locals from inside the drag loop,
 * and the expectations follow once the loop has ended.
 */
#include <functional>

#include "dx/bars/dxBarHint.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// A main menu whose "Tools" menu tears off into the "Tools" toolbar.
class DxBarDetachTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    menu = MakeTopBar(u"Main Menu", 0, true);
    toolbar = manager->Bars()->Add();
    toolbar->SetCaption(u"Tools");
    tools = new TdxBarSubItem(form);
    tools->SetCaption(u"&Tools");
    tools->SetCategory(0);
    tools->SetDetachable(true);
    // The index counts the manager's bars: the main menu was added first, so 1 is the toolbar
    // added after it.
    tools->SetDetachingBar(1);
    tools->OnDetaching = [this](TObject*) { ++detaching; };
    for (const char16_t* caption : {u"&Find", u"&Replace"}) {
      TdxBarButton* button = AddButton(toolbar, caption);
      // The link refers to the button already on the toolbar, so menu and toolbar offer the same
      // item rather than two copies.
      tools->ItemLinks()->Add()->SetItem(button);
    }
    menu->ItemLinks()->Add()->SetItem(tools);
    menu->SetVisible(true);
    SetForegroundWindow(form->Handle());
    Pump();
  }

  // The cast is unchecked: it holds because the main menu's first link is the sub item added in
  // SetUp.
  TdxBarSubItemControl* ToolsControl() const {
    return static_cast<TdxBarSubItemControl*>(menu->ItemLinks()->Items(0)->Control());
  }
  // Returns the control's submenu as it stands right after the click, so a menu that failed to
  // open can be seen by comparing the result with null.
  TdxBarSubMenuControl* OpenToolsMenu() {
    ClickAt(CentreOf(ScreenRectOf(menu->ItemLinks()->Items(0))));
    return ToolsControl()->SubMenu();
  }
  // The drag bar's rectangle is in the menu's client coordinates, while the simulated mouse works
  // in screen ones. Take the point while the menu is open.
  POINT DetachBarCentre(TdxBarSubMenuControl* Menu) const {
    return Menu->ClientToScreen(CentreOf(Menu->DetachBarRect()));
  }
  // Presses on the drag bar and moves through the points; Steps run one each time the drag loop
  // waits for input.
  void DragFromBar(TdxBarSubMenuControl* Menu, std::initializer_list<POINT> Points,
                   std::vector<std::function<void()>> Steps) {
    POINT start = DetachBarCentre(Menu);
    // Sets this press well apart in time from the click that opened the menu.
    clock->Advance(1000);
    SimulateMouseDown(TSimButton::Left, start);
    for (POINT p : Points) SimulateMouseMove(p);
    // The steps are in place before Pump, because the drag loop runs inside it and control returns
    // here only when the drag is over.
    OnIdleSteps(std::move(Steps));
    Pump();
    // The steps hold references to the caller's locals, so none may stay behind to run in a later
    // pump.
    Application->OnIdle = nullptr;
    Pump();
  }
  static RECT WindowRectOf(TWinControl* Control) {
    RECT r;
    GetWindowRect(Control->Handle(), &r);
    return r;
  }

  TdxBar* menu = nullptr;
  TdxBar* toolbar = nullptr;
  TdxBarSubItem* tools = nullptr;
  int detaching = 0;
};

TEST_F(DxBarDetachTest, ADetachableMenuShowsItsDragBarAboveTheEntries) {
  for (TdxBarManagerStyle style : {bmsStandard, bmsFlat}) {
    SCOPED_TRACE(static_cast<int>(style));
    manager->SetStyle(style);
    Pump();
    TdxBarSubMenuControl* sub = OpenToolsMenu();
    ASSERT_NE(sub, nullptr);
    RECT bar = sub->DetachBarRect();
    ASSERT_FALSE(IsRectEmpty(&bar));
    // "Qq" is 16 pixels high in the test font: half of it, made odd.
    EXPECT_EQ(bar.bottom - bar.top, 9);
    EXPECT_GT(tools->ItemLinks()->Items(0)->ItemRect().top, bar.bottom);
    POINT centre = DetachBarCentre(sub);
    if (style == bmsStandard) {
      EXPECT_EQ(ScreenPixel(centre.x, centre.y), GetSysColor(COLOR_INACTIVECAPTION));
    }
    MoveTo(centre);
    EXPECT_TRUE(sub->DetachBarHot());
    EXPECT_EQ(sub->Cursor(), crSizeAll);
    if (style == bmsStandard) {
      EXPECT_EQ(ScreenPixel(centre.x, centre.y), GetSysColor(COLOR_ACTIVECAPTION));
    }
    // The hint waits on the virtual clock, so time has to be moved on before it can show.
    clock->Advance(1000);
    Pump();
    ASSERT_TRUE(BarHintWindow()->Showing());
    EXPECT_EQ(BarHintWindow()->HintText(), u"Drag to make this menu float");
    KeepCheckedScreen(style == bmsFlat ? "flat" : "standard");
    MoveTo(sub->ClientToScreen(CentreOf(tools->ItemLinks()->Items(1)->ItemRect())));
    EXPECT_FALSE(sub->DetachBarHot());
    EXPECT_EQ(sub->Cursor(), crDefault);
    // Closes the menu so that the next style starts from a fresh click on a closed one.
    menu->Control()->Close();
    Pump();
  }
  // Without Detachable the entries start at the top.
  tools->SetDetachable(false);
  manager->SetStyle(bmsStandard);
  TdxBarSubMenuControl* plain = OpenToolsMenu();
  RECT none = plain->DetachBarRect();
  EXPECT_TRUE(IsRectEmpty(&none));
  EXPECT_EQ(tools->ItemLinks()->Items(0)->ItemRect().top, 2);
}

TEST_F(DxBarDetachTest, DraggedOffTheMenuBecomesItsBarFloatingUnderTheCursor) {
  TdxBarSubMenuControl* sub = OpenToolsMenu();
  POINT start = DetachBarCentre(sub);
  POINT inside{start.x + 10, start.y + 10}, away{start.x + 60, start.y + 200},
      drop{start.x + 80, start.y + 220};
  // Each flag starts at the opposite of what is expected, so a step that never runs fails the
  // test.
  bool openInside = false, barWhileInside = true, openAway = true, keysDuringDrag = false;
  RECT floating{};
  DragFromBar(sub, {inside},
              {[&] {
                 // Each step reads the state left by the previous move, then makes the next one.
                 openInside = ToolsControl()->IsOpen();
                 barWhileInside = toolbar->Visible();
                 SimulateMouseMove(away);
               },
               [&] {
                 openAway = ToolsControl()->IsOpen();
                 floating = WindowRectOf(toolbar->Control());
                 keysDuringDrag = manager->SubMenuDragging();
                 SimulateMouseMove(drop);
                 SimulateMouseUp(TSimButton::Left, drop);
               }});
  // One drag raises the event once, however many moves follow.
  EXPECT_EQ(detaching, 1);
  EXPECT_TRUE(openInside);
  EXPECT_FALSE(barWhileInside);
  EXPECT_FALSE(openAway);
  EXPECT_TRUE(keysDuringDrag);
  // The cursor holds the bar at the middle of its caption.
  EXPECT_EQ(floating.left, away.x - (floating.right - floating.left) / 2);
  EXPECT_EQ(floating.top, away.y - GetSystemMetrics(SM_CYSMCAPTION) / 2);
  // Let go, the bar stays floating where it was dropped and every menu closes.
  ASSERT_TRUE(toolbar->Visible());
  TdxBarControl* control = toolbar->Control();
  EXPECT_TRUE(control->Floating());
  RECT dropped = WindowRectOf(control);
  // The bar moves exactly as the cursor does: from away to drop is 80 - 60 = 20 across and 220 -
  // 200 = 20 down.
  EXPECT_EQ(dropped.left - floating.left, 20);
  EXPECT_EQ(dropped.top - floating.top, 20);
  EXPECT_EQ(toolbar->FloatLeft(), dropped.left);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_FALSE(manager->SubMenuDragging());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(exceptions.empty());
  KeepCheckedScreen();
  // The floating bar works: its button runs.
  int clicks = 0;
  static_cast<TdxBarButton*>(toolbar->ItemLinks()->Items(0)->Item())->OnClick = [&](TObject*) { ++clicks; };
  ClickAt(CentreOf(ScreenRectOf(toolbar->ItemLinks()->Items(0))));
  EXPECT_EQ(clicks, 1);
}

// Coming back to the menu, or Escape, puts the menu back and the bar away.
TEST_F(DxBarDetachTest, BackIntoTheZoneOrEscapeReopensTheMenu) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape);
    TdxBarSubMenuControl* sub = OpenToolsMenu();
    POINT start = DetachBarCentre(sub);
    POINT away{start.x + 40, start.y + 150};
    bool shownAway = false;
    DragFromBar(sub, {away}, {[&] {
                  shownAway = toolbar->Visible();
                  if (escape)
                    SimulateKeyPress(VK_ESCAPE);
                  else
                    SimulateMouseMove(POINT{start.x + 14, start.y - 14});
                }});
    EXPECT_TRUE(shownAway);
    EXPECT_FALSE(toolbar->Visible());
    EXPECT_TRUE(ToolsControl()->IsOpen());
    // The control is asked for its submenu again, since the menu was closed and reopened during
    // the drag.
    EXPECT_EQ(ActiveBarControl(), ToolsControl()->SubMenu());
    EXPECT_FALSE(manager->SubMenuDragging());
    EXPECT_EQ(GetCapture(), nullptr);
    // The reopened menu still works with the keyboard.
    Key(VK_ESCAPE);
    EXPECT_FALSE(ToolsControl()->IsOpen());
    // The drag ended with the button still down; it is released here, and the next Escape leaves
    // the main menu, so the second round starts clean.
    SimulateMouseUp(TSimButton::Left, away);
    Key(VK_ESCAPE);
    Pump();
  }
}

TEST_F(DxBarDetachTest, ADockedBarFloatsWhenTheMenuIsTornOff) {
  toolbar->SetDockingStyle(dsTop);
  toolbar->SetRow(1);
  toolbar->SetVisible(true);
  Pump();
  TdxBarSubMenuControl* sub = OpenToolsMenu();
  POINT start = DetachBarCentre(sub);
  POINT drop{start.x + 100, start.y + 180};
  DragFromBar(sub, {drop}, {[&] { SimulateMouseUp(TSimButton::Left, drop); }});
  ASSERT_TRUE(toolbar->Visible());
  EXPECT_EQ(toolbar->DockingStyle(), dsNone);
  EXPECT_TRUE(toolbar->Control()->Floating());
  // Only the main menu's row is left: the row the toolbar had occupied goes with it.
  EXPECT_EQ(manager->Bars()->DockControls(dsTop)->RowCount(), 1);
}

TEST_F(DxBarDetachTest, AMenuOpenedFromItsOwnDetachingBarDoesNotTearOff) {
  // The Tools menu shown in the Tools toolbar itself.
  toolbar->ItemLinks()->Add()->SetItem(tools);
  toolbar->SetFloatLeft(300);
  toolbar->SetFloatTop(300);
  toolbar->SetVisible(true);
  Pump();
  // The toolbar already holds Find and Replace at 0 and 1, so the added link is at 2.
  ClickAt(CentreOf(ScreenRectOf(toolbar->ItemLinks()->Items(2))));
  auto* own = static_cast<TdxBarSubItemControl*>(toolbar->ItemLinks()->Items(2)->Control());
  TdxBarSubMenuControl* sub = own->SubMenu();
  ASSERT_NE(sub, nullptr);
  // The menu still shows its drag bar; only tearing off is refused, as its target is the bar it
  // was opened from.
  EXPECT_TRUE(sub->IsDetachable());
  EXPECT_FALSE(sub->CanDetach());
  RECT before = WindowRectOf(toolbar->Control());
  POINT start = DetachBarCentre(sub);
  POINT away{start.x + 50, start.y + 150};
  SimulateMouseDown(TSimButton::Left, start);
  SimulateMouseMove(away);
  SimulateMouseUp(TSimButton::Left, away);
  Pump();
  // The event is raised even though nothing is torn off, so a handler cannot take it as proof that
  // the bar will float.
  EXPECT_EQ(detaching, 1);
  RECT after = WindowRectOf(toolbar->Control());
  EXPECT_EQ(after.left, before.left);
  EXPECT_FALSE(manager->SubMenuDragging());
  // A bar index that names no bar tears nothing off either.
  tools->SetDetachingBar(5);
  // The manager has two bars, 0 and 1, so 5 reads back as -1.
  EXPECT_EQ(tools->DetachingBar(), -1);
  EXPECT_FALSE(sub->CanDetach());
}

// The item's OnDetaching may close the menus: then nothing is torn off.
TEST_F(DxBarDetachTest, AMenuClosedByOnDetachingTearsNothingOff) {
  // Replaces the fixture's counting handler, so detaching stays 0 in this test.
  tools->OnDetaching = [this](TObject*) { manager->HideAll(); };
  TdxBarSubMenuControl* sub = OpenToolsMenu();
  POINT start = DetachBarCentre(sub);
  POINT away{start.x + 50, start.y + 150};
  SimulateMouseDown(TSimButton::Left, start);
  SimulateMouseMove(away);
  SimulateMouseUp(TSimButton::Left, away);
  Pump();
  EXPECT_FALSE(ToolsControl()->IsOpen());
  EXPECT_FALSE(toolbar->Visible());
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_FALSE(manager->SubMenuDragging());
}

// A menu being torn off, its drag ended by something other than the release: the mouse capture taken
// by another window, or the owner form hidden. The loop ends, the torn-off bar is hidden again, the
// menu it came from stays closed, its bar leaves menu mode and the mouse is free.
TEST_F(DxBarDetachTest, TheDragEndedWithoutTheReleaseHidesTheTornOffBarAgain) {
  TForm* other = OtherForm();
  other->Show();
  // Showing the other form may have taken the foreground; the menu's form is brought back in front
  // before any click.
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
    TdxBarSubMenuControl* sub = OpenToolsMenu();
    ASSERT_NE(sub, nullptr);
    const POINT start = DetachBarCentre(sub);
    const POINT end{start.x + 60, start.y + 200};
    bool tornOff = false;
    DragFromBar(sub, {end}, {[&] {
                  // Proves the drag was really under way before it is cut, or the checks below
                  // would pass for a menu that never tore off.
                  tornOff = toolbar->Visible() && manager->SubMenuDragging();
                  c.cut();
                }});
    EXPECT_TRUE(tornOff);
    EXPECT_FALSE(manager->SubMenuDragging());
    EXPECT_FALSE(toolbar->Visible());
    EXPECT_FALSE(ToolsControl()->IsOpen());
    EXPECT_EQ(ActiveBarControl(), nullptr) << "no bar left in menu mode with nothing open";
    SimulateMouseUp(TSimButton::Left, end);
    Pump();
    // In the first case the other form took the capture, so it is given up before the check that
    // nobody holds the mouse.
    ReleaseCapture();
    EXPECT_FALSE(toolbar->Visible()) << "the late release drops nothing";
    EXPECT_EQ(GetCapture(), nullptr);
    // The second case leaves the form hidden, so it is shown and activated again after each round.
    form->Show();
    SetForegroundWindow(form->Handle());
    Pump();
  }
  // Deleted only after the loop, because the first case's function uses it, and before the last
  // check, so an exception reported while it goes is caught too.
  delete other;
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
