// When a drag and drop inside a control starts and how it ends, by the gestures a user makes;
// the drag detection's three answers; the panning speed by distance and bars.

#include <string>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/cxPanning.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

// Plays mouse and key gestures on a control that agrees to every drag, and checks what its drag
// object was told. That object writes each begin, move and end into a log kept in the control, so
// the log has to be read before the control is deleted. Every gesture in the table runs on a new
// control and must leave no drag, the default cursor and no mouse capture behind. Other tests free
// the control mid-drag, count OnStartDrag under the automatic drag mode, and check the panning
// step, a plain calculation that needs no form.
struct TDragLog {
  int Begun = 0;
  int Moves = 0;
  int Ended = 0;
  bool LastAccepted = false;
  TCursor CursorWhileDragging = crDefault;
};

// Each step calls the base first and records afterwards, so a step shows in the log only once the
// base has done its part. The log belongs to whoever passed it in and must outlive the steps
// written to it.
class TLoggedDragObject : public TcxDragAndDropObject {
 public:
  TLoggedDragObject(TcxControl* AControl, TDragLog* ALog, bool AImmediate)
      : TcxDragAndDropObject(AControl), log_(ALog), immediate_(AImmediate) {}
  bool GetImmediateStart() override { return immediate_; }
  void BeginDragAndDrop() override {
    TcxDragAndDropObject::BeginDragAndDrop();
    ++log_->Begun;
  }
  void DragAndDrop(POINT P, bool& Accepted) override {
    TcxDragAndDropObject::DragAndDrop(P, Accepted);
    ++log_->Moves;
    // The cursor as it stands after the base has handled the move. It has to be caught during the
    // drag, since the screen shows crDefault again once the drag is over.
    log_->CursorWhileDragging = Screen->Cursor();
  }
  void EndDragAndDrop(bool Accepted) override {
    TcxDragAndDropObject::EndDragAndDrop(Accepted);
    ++log_->Ended;
    log_->LastAccepted = Accepted;
  }

 private:
  TDragLog* log_;
  bool immediate_;
};

class TStartingControl : public TcxControl {
 public:
  using TcxControl::TcxControl;
  TDragLog Log;
  bool Immediate = false;

 protected:
  bool StartDragAndDrop(POINT) override { return true; }
  TcxDragAndDropObjectClass GetDragAndDropObjectClass() override {
    // Immediate is read when the object is made, not when the class is asked for, so setting it
    // after the control is built still counts.
    return [this](TcxControl* c) { return new TLoggedDragObject(c, &Log, Immediate); };
  }
};

class CxInControlDragStartsTest : public CxShownFormTest {};

TEST_F(CxInControlDragStartsTest, GesturesThatStartAndEndADragAndDrop) {
  enum Gesture { kSmallMove, kFarMove, kRightFarMove, kDoubleClickFarMove, kImmediate, kEscape };
  struct Case {
    Gesture gesture;
    const char* name;
    int begun;
    int ended;
    bool accepted;
  };
  // The numbers are totals for the whole gesture. A release gives true even though the cursor
  // showed crNoDrop just before, as in the far move; Esc gives false.
  const Case cases[] = {
      {kSmallMove, "move inside the threshold", 0, 0, false},
      {kFarMove, "move past the threshold", 1, 1, true},
      {kRightFarMove, "right button", 0, 0, false},
      {kDoubleClickFarMove, "second press of a double click", 0, 0, false},
      {kImmediate, "immediate start, no move", 1, 1, true},
      {kEscape, "Esc while dragging", 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* control = Add<TStartingControl>(form_, 20, 20, 200, 150);
    control->Immediate = c.gesture == kImmediate;
    Pump();
    // Keeps the coming press from pairing with one the previous case made at the same spot.
    clock_->Advance(1000);
    const TSimButton button = c.gesture == kRightFarMove ? TSimButton::Right : TSimButton::Left;
    // A whole click, then a press at the same point with no time between: that press is the second
    // half of a double click, and the 40 pixels moved after it must start nothing.
    if (c.gesture == kDoubleClickFarMove) {
      SimulateClick(TSimButton::Left, At(control, 50, 50));
      Pump();
    }
    Down(control, 50, 50, button);
    // No move has been made yet, so the press alone must have begun the drag.
    if (c.gesture == kImmediate) {
      EXPECT_EQ(1, control->Log.Begun);
    }
    if (c.gesture == kSmallMove) {
      MoveTo(control, 51, 51);

    } else if (c.gesture != kImmediate) {
      MoveTo(control, 60, 60);
      MoveTo(control, 90, 80);
    }
    if (c.gesture == kFarMove || c.gesture == kEscape) {
      EXPECT_EQ(dndDragging, control->DragAndDropState());
      EXPECT_EQ(crNoDrop, control->Log.CursorWhileDragging);
      EXPECT_EQ(control->Handle(), GetCapture());
    }
    // The button is still down here. The release that follows must not end the drag a second time,
    // so Ended stays at 1.
    if (c.gesture == kEscape) Key(VK_ESCAPE);
    if (c.gesture == kSmallMove)
      Up(control, 51, 51, button);
    else
      Up(control, 90, 80, button);
    EXPECT_EQ(c.begun, control->Log.Begun);
    EXPECT_EQ(c.ended, control->Log.Ended);
    // With no drag ended, LastAccepted still has its initial false and would prove nothing.
    if (c.ended) {
      EXPECT_EQ(c.accepted, control->Log.LastAccepted);
    }
    EXPECT_EQ(dndNone, control->DragAndDropState());
    EXPECT_EQ(crDefault, Screen->Cursor());
    EXPECT_EQ(nullptr, GetCapture());
    delete control;
    Pump();
  }
}

TEST_F(CxInControlDragStartsTest, ControlFreedWhileDraggingGivesBackCursorAndMouse) {
  auto* control = Add<TStartingControl>(form_, 20, 20, 200, 150);
  Pump();
  Down(control, 50, 50);
  MoveTo(control, 60, 60);
  MoveTo(control, 90, 80);
  ASSERT_EQ(dndDragging, control->DragAndDropState());
  delete control;
  Pump();
  EXPECT_EQ(crDefault, Screen->Cursor());
  EXPECT_EQ(nullptr, GetCapture());
  // The button is still held when the control goes. Form point 130,120 was 110,100 inside it, so
  // the release falls where the control used to be.
  SimulateMouseUp(TSimButton::Left, At(form_, 130, 120));
  Pump();
}

TEST_F(CxInControlDragStartsTest, AutomaticDragStartsOnlyWhenTheMouseLeavesTheSquare) {
  enum Gesture { kClick, kEscape, kFarMove };
  struct Case {
    Gesture gesture;
    const char* name;
    int started;
  };
  for (const Case& c :
       {Case{kClick, "release in place", 0}, Case{kEscape, "Esc", 0}, Case{kFarMove, "far move", 1}}) {
    SCOPED_TRACE(c.name);
    auto* control = Add<TcxControl>(form_, 20, 20, 200, 150);
    control->SetDragMode(dmAutomatic);
    int started = 0;
    control->OnStartDrag = [&](TObject*, TDragObject*&) { ++started; };
    Pump();
    clock_->Advance(1000);
    MoveTo(control, 50, 50);
    // Queued whole: the press runs the detection loop, which reads the rest.
    SimulateMouseDown(TSimButton::Left, At(control, 50, 50));
    if (c.gesture == kClick) {
      SimulateMouseUp(TSimButton::Left, At(control, 50, 50));
    } else if (c.gesture == kEscape) {
      SimulateKeyPress(VK_ESCAPE);
    } else {
      // One pixel stays inside the square and 30 pixels leave it; the two moves together must give
      // one start, not two.
      SimulateMouseMove(At(control, 51, 50));
      SimulateMouseMove(At(control, 80, 50));
    }
    Pump();
    EXPECT_EQ(c.started, started);
    // The far move leaves a drag running. Esc cancels it before the button is let go, so the
    // release is not a drop.
    if (c.gesture == kFarMove) Key(VK_ESCAPE);
    SimulateMouseUp(TSimButton::Left, At(control, 80, 50));
    Pump();
    EXPECT_EQ(nullptr, GetCapture());
    delete control;
    Pump();
  }
}

TEST(CxPanningSpeed, DirectionAndSpeedByDistanceAndBars) {
  const POINT start{500, 400};
  struct Case {
    POINT p;
    bool horizontal, vertical;
    TcxScrollStepDirection direction;
    int speed;
  };
  // The speed comes from the winning axis alone: for 560,420 the 60 sideways beats the 20 down.
  // 300 up would give (300 - 14) div 5 + 1 = 58 and is cut to 12, while 15 up gives 1 div 5 + 1 =
  // 1. A direction without its bar is left out, so 800,420 ignores its 300 to the right.
  const Case cases[] = {
      {{500, 340}, true, true, sdUp, 10},  // 60 up: (60 - 14) div 5 + 1
      {{500, 460}, true, true, sdDown, 10},  {{510, 405}, true, true, sdNone, 0},  // inside the 29-pixel zone
      {{800, 400}, false, true, sdNone, 0},   // vertical bar only: sideways is neutral
      {{800, 420}, false, true, sdDown, 2},   // (20 - 14) div 5 + 1
      {{560, 420}, true, true, sdRight, 10},  // sideways wins when farther
      {{440, 400}, true, false, sdLeft, 10}, {{500, 100}, true, true, sdUp, 12},  // capped
      {{500, 385}, true, true, sdUp, 1},                                          // just out of the zone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
    TcxPanningStep step = cxPanningStep(start, c.p, cxPanningMarkerSize, c.horizontal, c.vertical);
    EXPECT_EQ(c.direction, step.Direction);
    EXPECT_EQ(c.speed, step.Speed);
  }
}

}  // namespace
