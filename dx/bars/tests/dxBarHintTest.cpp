/*
 * Moves a simulated mouse over a toolbar and a clock by hand, and checks when a hint shows, what
 * it says and when it goes. The fixture gives each test a floating bar with three items. A test
 * points at an item's centre or at a spot off the bar, lets time pass with Wait, then asks the
 * hint window for its state and text. The placement test at the end needs neither bar nor clock,
 * since it passes its own work area.
 */
#include "dx/bars/dxBarHint.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/rtl/ScopeExit.h"

namespace {

class DxBarHintTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    bar = MakeFloatingBar(200, 150, {u"Open", u"Save", u"Print"});
  }
  POINT Centre(int Index) { return CentreOf(ScreenRectOf(bar->ItemLinks()->Items(Index))); }
  // Messages are pumped after the clock has moved, so the checks that follow see what the elapsed
  // time brought about.
  void Wait(int Ms) {
    clock->Advance(Ms);
    Pump();
  }
  // The window pointer can be null, so it is tested first. Tests that read HintText assert
  // HintShown before they do so.
  static bool HintShown() { return BarHintWindow() && BarHintWindow()->Showing(); }
  TdxBar* bar = nullptr;
};

TEST_F(DxBarHintTest, AHintShowsAfterASecondAndHidesAfterTen) {
  MoveTo(Centre(0));
  Wait(999);
  EXPECT_FALSE(HintShown());
  Wait(1);
  ASSERT_TRUE(HintShown());
  EXPECT_EQ(BarHintWindow()->HintText(), u"Open");
  RECT hint;
  GetWindowRect(BarHintWindow()->Handle(), &hint);
  EXPECT_EQ(hint.top, Centre(0).y + 20);  // 20 pixels below the cursor
  KeepCheckedScreen();
  // The ten seconds count from the moment the hint showed, not from the mouse move: it is still up
  // after 9999 ms and gone at 10000.
  Wait(9999);
  EXPECT_TRUE(HintShown());
  Wait(1);
  EXPECT_FALSE(HintShown());
}

TEST_F(DxBarHintTest, MovingOnQuicklyShowsTheNextHintAtOnce) {
  MoveTo(Centre(0));
  Wait(1000);
  ASSERT_TRUE(HintShown());
  MoveTo(POINT{900, 700});  // off the bar: the hint goes
  EXPECT_FALSE(HintShown());
  Wait(300);
  MoveTo(Centre(1));  // within 400 ms
  EXPECT_TRUE(HintShown());
  EXPECT_EQ(BarHintWindow()->HintText(), u"Save");
  MoveTo(POINT{900, 700});
  // The limit itself is already too late: 300 ms gave the hint at once, 400 ms brings back the
  // full delay.
  Wait(400);
  MoveTo(Centre(2));  // too late for the quick re-show
  EXPECT_FALSE(HintShown());
  Wait(1000);
  EXPECT_TRUE(HintShown());
}

TEST_F(DxBarHintTest, DisabledItemsAndShortcutsInHints) {
  auto* open = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(0)->Item());
  auto* save = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(1)->Item());
  open->SetEnabled(false);
  manager->SetShowHintForDisabledItems(false);
  MoveTo(Centre(0));
  Wait(1000);
  EXPECT_FALSE(HintShown());
  save->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
  manager->SetShowShortCutInHint(true);
  MoveTo(Centre(1));
  Wait(1000);
  ASSERT_TRUE(HintShown());
  EXPECT_EQ(BarHintWindow()->HintText(), u"Save (Ctrl+S)");
}

// Turned off while a hint shows: no hint shows any more, and the one on the screen still goes, by
// the pointer leaving as by its time running out.
TEST_F(DxBarHintTest, HintsTurnedOffShowNoneAndTheShownOneStillGoes) {
  MoveTo(Centre(0));
  Wait(1000);
  ASSERT_TRUE(HintShown());
  manager->SetShowHint(false);
  MoveTo(POINT{900, 700});
  EXPECT_FALSE(HintShown()) << "the pointer left";
  manager->SetShowHint(true);
  MoveTo(Centre(1));
  Wait(1000);
  ASSERT_TRUE(HintShown());
  manager->SetShowHint(false);
  // A full 10000 ms from here outlasts the hint whether it showed at once or only at the end of
  // the wait above.
  Wait(10000);
  EXPECT_FALSE(HintShown()) << "its time ran out";
  MoveTo(Centre(2));
  Wait(1000);
  EXPECT_FALSE(HintShown());
  // One waiting to show when hints are turned off never shows.
  manager->SetShowHint(true);
  // Over 400 ms have passed since the last hint, so this one must wait the whole second. It falls
  // due after 500 + 500 ms, when hints are already off.
  MoveTo(Centre(0));
  Wait(500);
  manager->SetShowHint(false);
  Wait(500);
  EXPECT_FALSE(HintShown());
}

// The shortcut joins the hint when the manager or the application asks for it.
TEST_F(DxBarHintTest, TheApplicationsSettingPutsShortcutsInHints) {
  const bool applicationSetting = Application->HintShortCuts();
  // The application's setting outlives this test, and a failed ASSERT_TRUE leaves the function
  // early, so the old value is put back on scope exit.
  TScopeExit restore([&] { Application->SetHintShortCuts(applicationSetting); });
  auto* save = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(1)->Item());
  save->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
  manager->SetShowShortCutInHint(false);
  const struct {
    bool application;
    const char16_t* hint;
  } cases[] = {{true, u"Save (Ctrl+S)"}, {false, u"Save"}};
  for (const auto& c : cases) {
    Application->SetHintShortCuts(c.application);
    MoveTo(POINT{900, 700});
    Wait(400);
    MoveTo(Centre(1));
    Wait(1000);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(BarHintWindow()->HintText(), c.hint);
  }
}

TEST_F(DxBarHintTest, TheSelectionsLongHintIsTheBarWindowsHint) {
  auto* open = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(0)->Item());
  auto* save = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(1)->Item());
  open->SetHint(u"Open|Opens a document");
  save->SetHint(u"Save|Writes the document");
  MoveTo(Centre(1));
  // The long part is there right after the move, without the delay that the hint window has.
  EXPECT_EQ(bar->Control()->Hint(), u"Writes the document");
  open->SetEnabled(false);
  manager->SetShowHintForDisabledItems(false);
  MoveTo(Centre(0));
  EXPECT_EQ(bar->Control()->Hint(), u"");
  MoveTo(POINT{900, 700});
  EXPECT_EQ(bar->Control()->Hint(), u"");
}

TEST(DxBarHintPlacementTest, AHintThatWouldLeaveTheWorkAreaMovesBack) {
  const RECT work{0, 0, 800, 600};
  EXPECT_EQ(TdxBarHintWindow::HintPosition(POINT{100, 100}, SIZE{80, 20}, work), (POINT{100, 100}));
  // 780 + 80 would end at 860, past the right edge at 800, so the left side moves back to 800 - 80
  // = 720.
  EXPECT_EQ(TdxBarHintWindow::HintPosition(POINT{780, 100}, SIZE{80, 20}, work), (POINT{720, 100}));
  // Below the work area: its top 50 pixels above the point (30 above the cursor).
  EXPECT_EQ(TdxBarHintWindow::HintPosition(POINT{100, 590}, SIZE{80, 20}, work), (POINT{100, 540}));
}

}  // namespace
