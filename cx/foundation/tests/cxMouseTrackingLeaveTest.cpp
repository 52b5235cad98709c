// Mouse-leave tracking on the virtual clock: the cursor moved out of the tracked bounds without any
// mouse message tells the control and then the caller once, on the next 10 ms tick; the right and
// bottom edges are outside; a second start keeps the first bounds; a caller may stop its tracking
// from its own notification, and a control freed while tracked still lets its caller hear.
#include <memory>
#include <string>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_mouse_tracking_leave {

class TLoggingControl : public TcxControl {
 public:
  using TcxControl::TcxControl;
  std::string* Log = nullptr;
  void MouseLeave(TControl* AControl) override {
    if (Log && !AControl) *Log += "control;";
    TcxControl::MouseLeave(AControl);
  }
};

class TCaller : public IcxMouseTrackingCaller {
 public:
  explicit TCaller(std::string& log) : log_(log) {}
  std::function<void()> AlsoOnLeave;
  void MouseLeave() override {
    log_ += "caller;";
    if (AlsoOnLeave) AlsoOnLeave();
  }

 private:
  std::string& log_;
};

class CxMouseTrackingLeave : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm();
    control = Add<TLoggingControl>(form, 20, 20, 200, 150);
    control->Log = &log;
    form->Show();
    Pump();
  }
  void TearDown() override {
    cxStopMouseTracking(&caller);
    CxControlsTest::TearDown();
  }
  // The cursor put at a client point without any mouse message, then one tick.
  void CursorAtThenTick(int X, int Y) {
    SetCursorPos(At(control, X, Y).x, At(control, X, Y).y);
    Advance(10);
  }

  TForm* form = nullptr;
  TLoggingControl* control = nullptr;
  std::string log;
  TCaller caller{log};
};

TEST_F(CxMouseTrackingLeave, TheRightAndBottomEdgesAreOutside) {
  struct Case {
    int x, y;
    bool left;
  } cases[] = {{49, 39, false}, {10, 10, false}, {50, 20, true}, {20, 40, true}, {9, 20, true}, {20, 9, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << ", " << k.y);
    log.clear();
    CursorAtThenTick(30, 30);
    cxBeginMouseTracking(control, {10, 10, 50, 40}, &caller);
    CursorAtThenTick(k.x, k.y);
    Advance(30);
    EXPECT_EQ(log, k.left ? "control;caller;" : "");
    EXPECT_EQ(cxIsMouseTracking(&caller), !k.left);
    cxStopMouseTracking(&caller);
  }
}

TEST_F(CxMouseTrackingLeave, ASecondStartKeepsTheFirstBounds) {
  CursorAtThenTick(30, 30);
  const int timers = cxMouseTrackingTimerCount();
  cxBeginMouseTracking(control, {10, 10, 50, 40}, &caller);
  cxBeginMouseTracking(control, {0, 0, 200, 150}, &caller);
  EXPECT_EQ(cxMouseTrackingTimerCount(), timers + 1);
  CursorAtThenTick(100, 100);
  EXPECT_EQ(log, "control;caller;");
  EXPECT_EQ(cxMouseTrackingTimerCount(), timers);
}

TEST_F(CxMouseTrackingLeave, BoundsWithoutAControlAreOnTheScreen) {
  CursorAtThenTick(30, 30);
  const POINT p = At(control, 30, 30);
  cxBeginMouseTracking(nullptr, {p.x - 5, p.y - 5, p.x + 5, p.y + 5}, &caller);
  Advance(30);
  EXPECT_EQ(log, "");
  CursorAtThenTick(36, 30);
  EXPECT_EQ(log, "caller;");
}

TEST_F(CxMouseTrackingLeave, StoppedTrackingTellsNobody) {
  CursorAtThenTick(30, 30);
  cxBeginMouseTracking(control, {10, 10, 50, 40}, &caller);
  cxStopMouseTracking(&caller);
  cxStopMouseTracking(&caller);
  CursorAtThenTick(100, 100);
  EXPECT_EQ(log, "");
}

TEST_F(CxMouseTrackingLeave, ACallerMayStopItsTrackingFromItsOwnNotification) {
  CursorAtThenTick(30, 30);
  caller.AlsoOnLeave = [this] { cxStopMouseTracking(&caller); };
  cxBeginMouseTracking(control, {10, 10, 50, 40}, &caller);
  CursorAtThenTick(100, 100);
  EXPECT_EQ(log, "control;caller;");
  EXPECT_FALSE(cxIsMouseTracking(&caller));
}

TEST_F(CxMouseTrackingLeave, AControlFreedWhileTrackedStillLetsItsCallerHear) {
  CursorAtThenTick(30, 30);
  cxBeginMouseTracking(control, {10, 10, 50, 40}, &caller);
  const POINT outside = At(control, 100, 100);
  delete control;
  control = nullptr;
  SetCursorPos(outside.x, outside.y);
  Advance(10);
  EXPECT_EQ(log, "caller;");
  EXPECT_FALSE(cxIsMouseTracking(&caller));
}

}  // namespace cx_mouse_tracking_leave
