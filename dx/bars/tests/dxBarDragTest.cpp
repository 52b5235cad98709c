/*
 * Drags toolbars with simulated mouse input and checks whether they end up floating, docked or
 * left where they were. Plain drags press, move and release in a row. Where a bar has to rest over
 * a dock, the press and the moves come first and the rest of the drag is queued with OnIdleSteps,
 * to run inside the following Pump. Time is moved on through the fixture's clock, which decides
 * both whether the docking wait has run out and whether two clicks make a double click.
 */
#include <functional>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarDragTest : public DxBarUiTest {
 protected:
  TdxBar* MakeDockedBar() {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(u"Standard");
    bar->SetDockingStyle(dsTop);
    AddButton(bar, u"Open");
    AddButton(bar, u"Save");
    bar->SetVisible(true);
    Pump();
    return bar;
  }
  // A point on the bar's grip (docked) or caption (floating), on the screen.
  static POINT GripOf(TdxBarControl* Control) {
    // Both points lie outside the client area, so they are offsets from its origin: a docked grip
    // is 5 pixels to its left, a floating caption 8 pixels above it. The answer holds only until
    // the bar moves or changes between docked and floating.
    POINT origin = Control->ClientToScreen(POINT{0, 0});
    return Control->Floating() ? POINT{origin.x + 10, origin.y - 8} : POINT{origin.x - 5, origin.y + 8};
  }
  // Leaves the bar resting over the dock for RestMs on the test clock before the release. Ctrl, if
  // asked for, goes down before the press and comes up only after Pump has run the queued release,
  // so it is held for the whole drag.
  void DragFloatingBarOverTheTopDock(TdxBar* Bar, bool HoldCtrl, int RestMs) {
    POINT grip = GripOf(Bar->Control());
    POINT overDock = form->ClientToScreen(POINT{40, 5});
    clock->Advance(1000);  // no double click with an earlier press
    if (HoldCtrl) SimulateKeyDown(VK_CONTROL);
    SimulateMouseDown(TSimButton::Left, grip);
    SimulateMouseMove(POINT{grip.x + 30, grip.y + 30});
    SimulateMouseMove(overDock);
    // The empty step puts an idle pass between the clock's jump and the release, giving the drag a
    // chance to notice that the wait is over while the button is still down.
    OnIdleSteps({[this, RestMs] { clock->Advance(RestMs); }, [] {}, [overDock] {
                   SimulateMouseUp(TSimButton::Left, overDock);
                 }});
    Pump();
    if (HoldCtrl) SimulateKeyUp(VK_CONTROL);
    Application->OnIdle = nullptr;
    Pump();
  }
};

TEST_F(DxBarDragTest, ADockedBarDraggedOffFloatsWhereItWasDropped) {
  TdxBar* bar = MakeDockedBar();
  TdxDockControl* top = manager->Bars()->DockControls(dsTop);
  POINT grip = GripOf(bar->Control());
  RECT before;
  GetWindowRect(bar->Control()->Handle(), &before);
  // The drop is 150 right and 200 down from the press, so the window's corner has to shift by the
  // same amounts: a left edge at 100 would end at 250.
  POINT drop{grip.x + 150, grip.y + 200};
  SimulateMouseDown(TSimButton::Left, grip);
  SimulateMouseMove(POINT{grip.x + 50, grip.y + 100});
  SimulateMouseMove(drop);
  SimulateMouseUp(TSimButton::Left, drop);
  Pump();
  TdxBarControl* control = bar->Control();
  EXPECT_TRUE(control->Floating());
  EXPECT_EQ(bar->DockingStyle(), dsNone);
  EXPECT_EQ(top->RowCount(), 0);
  EXPECT_EQ(top->Height(), 0);
  RECT after;
  GetWindowRect(control->Handle(), &after);
  // The window keeps the grab point under the cursor.
  EXPECT_EQ(after.left, before.left + 150);
  EXPECT_EQ(after.top, before.top + 200);
  EXPECT_EQ(bar->FloatLeft(), after.left);
  EXPECT_EQ(GetCapture(), nullptr);
  KeepCheckedScreen();
}

TEST_F(DxBarDragTest, AFloatingBarDocksOnlyAfterRestingOverTheDock) {
  TdxBar* early = MakeFloatingBar(250, 300, {u"Open", u"Save"});
  DragFloatingBarOverTheTopDock(early, false, 5);  // released before the wait ran out
  EXPECT_TRUE(early->Control()->Floating());
  // Out of the way, because the next bar is made at the same 250, 300 and has to receive the press
  // itself.
  early->SetVisible(false);

  TdxBar* bar = MakeFloatingBar(250, 300, {u"Cut", u"Copy"});
  // Rests for exactly the waiting time, so docking is expected at the limit itself and not just
  // beyond it.
  DragFloatingBarOverTheTopDock(bar, false, manager->WaitForDockingTime());
  EXPECT_FALSE(bar->Control()->Floating());
  EXPECT_EQ(bar->DockingStyle(), dsTop);
  EXPECT_EQ(manager->Bars()->DockControls(dsTop)->RowCount(), 1);
  KeepCheckedScreen();
}

TEST_F(DxBarDragTest, WithCtrlHeldABarNeverDocks) {
  TdxBar* bar = MakeFloatingBar(250, 300, {u"Open", u"Save"});
  DragFloatingBarOverTheTopDock(bar, true, 100);
  EXPECT_TRUE(bar->Control()->Floating());
  EXPECT_EQ(manager->Bars()->DockControls(dsTop)->RowCount(), 0);
}

TEST_F(DxBarDragTest, ABarThatMayDockNowhereAndFloatNowhereIsNotMoved) {
  TdxBar* bar = MakeDockedBar();
  // dsNone in the set forbids floating as well, which leaves the drag no state to change to.
  bar->SetNotDocking(TdxBarDockingStyles{dsNone, dsLeft, dsTop, dsRight, dsBottom});
  POINT grip = GripOf(bar->Control());
  SimulateMouseDown(TSimButton::Left, grip);
  SimulateMouseMove(POINT{grip.x + 100, grip.y + 200});
  SimulateMouseUp(TSimButton::Left, POINT{grip.x + 100, grip.y + 200});
  Pump();
  EXPECT_FALSE(bar->Control()->Floating());
}

TEST_F(DxBarDragTest, DoubleClicksOnGripAndCaptionToggleDocking) {
  TdxBar* bar = MakeDockedBar();
  auto doubleClick = [this](POINT p) {
    // Parts this pair from earlier clicks. The clock is not advanced between the two clicks below,
    // so they count as one double click.
    clock->Advance(1000);
    SimulateClick(TSimButton::Left, p);
    SimulateClick(TSimButton::Left, p);
    Pump();
  };
  doubleClick(GripOf(bar->Control()));
  EXPECT_TRUE(bar->Control()->Floating());
  EXPECT_EQ(manager->Bars()->DockControls(dsTop)->RowCount(), 0);
  // The grip is worked out afresh, since the bar now floats and the point to hit is on its
  // caption.
  doubleClick(GripOf(bar->Control()));
  EXPECT_FALSE(bar->Control()->Floating());
  EXPECT_EQ(bar->DockingStyle(), dsTop);

  // A bar that was never docked goes to the top, in a row of its own after the others.
  TdxBar* floating = MakeFloatingBar(250, 300, {u"Cut"});
  doubleClick(GripOf(floating->Control()));
  TdxDockControl* top = manager->Bars()->DockControls(dsTop);
  EXPECT_EQ(floating->DockingStyle(), dsTop);
  EXPECT_EQ(top->RowCount(), 2);
  // Rows count from 0: the first bar keeps row 0 and this one gets row 1.
  EXPECT_EQ(top->RowOf(floating->Control()), 1);
  KeepCheckedScreen();
}

}  // namespace

namespace {

// A floating bar dragged until it docks into a placed dock, when the drag is cut short before the
// release: the dock it rests in freed, the dragged bar freed, or the form hidden. The drag ends,
// nothing holds the mouse, and what is left of the bars lays out as usual.
TEST_F(DxBarDragTest, ADragCutShortByAFreeOrAHideEndsWithNothingHeld) {
  struct TCut {
    const char* name;
    // Takes the pointers by reference so that a cut can null what it frees; the deletes that end
    // each round then do nothing for that object.
    std::function<void(TdxBarDockControl*&, TdxBar*&)> cut;
  };
  const TCut cuts[] = {
      {"dock freed", [](TdxBarDockControl*& Dock, TdxBar*&) {
         delete Dock;
         Dock = nullptr;
       }},
      {"dragged bar freed", [](TdxBarDockControl*&, TdxBar*& Bar) {
         delete Bar;
         Bar = nullptr;
       }},
      {"form hidden", [this](TdxBarDockControl*&, TdxBar*&) { form->Hide(); }},
  };
  for (const TCut& c : cuts) {
    SCOPED_TRACE(c.name);
    // Undoes the hiding that a previous round may have left behind.
    form->Show();
    Pump();
    auto* dock = new TdxBarDockControl(form);
    dock->SetParent(form);
    dock->SetBarManager(manager);
    TdxBar* placed = manager->Bars()->Add();
    placed->SetCaption(u"Placed");
    AddButton(placed, u"Open");
    placed->SetDockControl(dock);
    placed->SetVisible(true);
    TdxBar* dragged = MakeFloatingBar(250, 300, {u"Cut", u"Copy"});
    SetForegroundWindow(form->Handle());
    Pump();

    bool draggingAtCut = false, dockedAtCut = false;
    const POINT grip = GripOf(dragged->Control());
    // Worked out before the drag, as the dock may be gone by the time the later steps run.
    const POINT overDock = dock->ClientToScreen(POINT{dock->Width() - 40, dock->Height() / 2});
    clock->Advance(1000);
    SimulateMouseDown(TSimButton::Left, grip);
    SimulateMouseMove(POINT{grip.x + 30, grip.y + 30});
    SimulateMouseMove(overDock);
    // In order: let the wait run out, give the drag a pass to dock, cut, then move and release
    // with the drag already over. The steps refer to this round's locals, so OnIdle is cleared
    // before the round ends.
    OnIdleSteps({[this] { clock->Advance(manager->WaitForDockingTime() + 10); }, [] {},
                 [&] {
                   // Both are noted before the cut, which may free the bar or the dock. They prove
                   // that the cut hit a running drag with the bar already docked, without which
                   // the later checks would show little.
                   draggingAtCut = manager->Bars()->Dragging();
                   dockedAtCut = dragged->Control() && dragged->Control()->DockControl() == dock;
                   c.cut(dock, dragged);
                 },
                 [] { SimulateMouseMove(POINT{600, 500}); },
                 [] { SimulateMouseUp(TSimButton::Left, POINT{600, 500}); }});
    Pump();
    Application->OnIdle = nullptr;
    Pump();
    EXPECT_TRUE(draggingAtCut);
    EXPECT_TRUE(dockedAtCut) << "the bar rested long enough to dock";
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(manager->Bars()->Dragging());
    EXPECT_TRUE(exceptions.empty());
    delete dragged;
    delete placed;
    delete dock;
    Pump();
  }
}

}  // namespace
