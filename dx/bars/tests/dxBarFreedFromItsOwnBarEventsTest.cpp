// A floating bar freed by the application from the manager's event about it, while the user's
// gesture that fired it (the caption's close button, a double click that docks it) is still being
// handled: nothing uses the freed bar, nothing holds the mouse, and the form goes on working.
#include <filesystem>
#include <functional>

#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/rtl/String.h"

namespace {

class DxBarFreedFromItsOwnEventsTest : public DxBarUiTest {
 protected:
  // A point on the floating bar's caption, near its left end.
  static POINT CaptionOf(TdxBar* Bar) {
    const POINT origin = Bar->Control()->ClientToScreen(POINT{0, 0});
    return POINT{origin.x + 10, origin.y - 8};
  }
};

TEST_F(DxBarFreedFromItsOwnEventsTest, EachEventMayFreeTheBarItNames) {
  enum TEvent { Close, VisibleChange, DockingStyleChange };
  for (TEvent event : {Close, VisibleChange, DockingStyleChange}) {
    SCOPED_TRACE(int(event));
    TdxBar* bar = MakeFloatingBar(300, 300, {u"Float"});
    bool freed = false;
    const TdxBarEvent freeIt = [&freed](TObject*, TdxBar* ABar) {
      if (freed) return;
      freed = true;
      delete ABar;
    };
    manager->OnBarClose = event == Close ? freeIt : nullptr;
    manager->OnBarVisibleChange = event == VisibleChange ? freeIt : nullptr;
    manager->OnBarDockingStyleChange = event == DockingStyleChange ? freeIt : nullptr;

    if (event == DockingStyleChange) {
      const POINT caption = CaptionOf(bar);
      clock->Advance(1000);
      SimulateClick(TSimButton::Left, caption);
      SimulateClick(TSimButton::Left, caption);
      Pump();
    } else {
      ClickAt(CloseButtonOf(bar));
    }
    EXPECT_TRUE(freed);
    EXPECT_EQ(manager->Bars()->Count(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(exceptions.empty());

    // The form still takes a new bar and the mouse.
    manager->OnBarClose = nullptr;
    manager->OnBarVisibleChange = nullptr;
    manager->OnBarDockingStyleChange = nullptr;
    TdxBar* again = MakeFloatingBar(300, 300, {u"Again"});
    ClickAt(CloseButtonOf(again));
    EXPECT_FALSE(again->Visible());
    delete again;
    Pump();
  }
}

}  // namespace

namespace {

// Dragged over the top dock until it docks, and freed by the docking style's event on the way: the
// drag ends at the release with nothing holding the mouse.
TEST_F(DxBarFreedFromItsOwnEventsTest, FreedWhileDraggedIntoADock) {
  TdxBar* bar = MakeFloatingBar(300, 300, {u"Float"});
  manager->OnBarDockingStyleChange = [](TObject*, TdxBar* ABar) { delete ABar; };
  const POINT grip = CaptionOf(bar);
  const POINT overDock = form->ClientToScreen(POINT{40, 5});
  clock->Advance(1000);
  SimulateMouseDown(TSimButton::Left, grip);
  SimulateMouseMove(POINT{grip.x + 30, grip.y + 30});
  SimulateMouseMove(overDock);
  OnIdleSteps({[this] { clock->Advance(100); }, [] {}, [overDock] { SimulateMouseUp(TSimButton::Left, overDock); }});
  Pump();
  Application->OnIdle = nullptr;
  EXPECT_EQ(manager->Bars()->Count(), 0);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(manager->Bars()->Dragging());
  EXPECT_TRUE(exceptions.empty());
}

// A stored layout hides every bar before it reads them: a bar freed as it is hidden is made again
// from the layout.
TEST_F(DxBarFreedFromItsOwnEventsTest, FreedAsAStoredLayoutHidesIt) {
  form->SetName(u"FreedForm");
  manager->SetName(u"BarManager1");
  const String ini = S((std::filesystem::path(::testing::TempDir()) / "tbmgr_freed_layout.ini").string());
  MakeFloatingBar(300, 300, {u"Float"});
  TdxBar* second = MakeFloatingBar(400, 300, {u"Other"});
  second->SetCaption(u"Second");
  manager->SaveToIniFile(ini);
  bool freed = false;
  manager->OnBarVisibleChange = [&freed](TObject*, TdxBar* ABar) {
    if (freed || ABar->Visible()) return;
    freed = true;
    delete ABar;
  };
  manager->LoadFromIniFile(ini);
  Pump();
  EXPECT_TRUE(freed);
  ASSERT_EQ(manager->Bars()->Count(), 2);
  EXPECT_TRUE(manager->Bars()->Items(0)->Visible());
  EXPECT_TRUE(manager->Bars()->Items(1)->Visible());
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
