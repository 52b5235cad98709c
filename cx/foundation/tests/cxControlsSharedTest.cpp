/*
 * Exercises the services that controls share: middle-button panning, the settings controller,
 * mouse tracking, small geometry helpers and the module's shut-down. Tests that need a window
 * build a logging control on a form through the fixture, then feed it simulated input and advance
 * a virtual clock, so timer results do not depend on real time. The step calculation and the
 * helpers are called directly, without a window. Controller and tracking timers are process-wide
 * state, so tests compare counts or expect them back at zero, and the shut-down test initialises
 * the module again when it is done.
 */
#include <string>
#include <vector>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/cxPanning.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

// Records scroll requests instead of acting on them. With the default sizes the content is taller
// than the control and has no width, so only the vertical bar has anything to scroll.
class TScrollLog : public TcxControl {
 public:
  explicit TScrollLog(TComponent* AOwner) : TcxControl(AOwner) {}
  int ContentHeight = 1000, ContentWidth = 0;
  std::vector<std::pair<TScrollBarKind, TScrollCode>> Scrolls;
  int MetricsMessages = 0;

  // The page size is the client extent and the last position is the content size less one. A
  // height of 1000 gives the range 0 to 999; a width of 0 gives 0 to -1, an empty range that
  // leaves the horizontal bar hidden.
  void InitScrollBarsParameters() override {
    const RECT r = GetClientBounds();
    SetScrollBarInfo(sbHorizontal, 0, ContentWidth - 1, 1, r.right - r.left, 0, true, true);
    SetScrollBarInfo(sbVertical, 0, ContentHeight - 1, 1, r.bottom - r.top, 0, true, true);
  }
  // The position argument is left as it came, so the log grows with each request while the content
  // stays put.
  void Scroll(TScrollBarKind AKind, TScrollCode ACode, int&) override { Scrolls.push_back({AKind, ACode}); }

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == DXM_NCSIZECHANGED) ++MetricsMessages;
    TcxControl::WndProc(Message);
  }
};

class CxSharedTest : public CxControlsTest {
 protected:
  // The form owns the control and the fixture frees the form, so tests need not delete the result.
  // The bars are updated after the pump, once the form is shown, because their page sizes come
  // from the client bounds.
  TScrollLog* MakeControl() {
    form_ = MakeForm();
    auto* c = new TScrollLog(form_);
    c->SetParent(form_);
    c->SetBounds(10, 10, 200, 150);
    form_->Show();
    Pump();
    c->UpdateScrollBars();
    return c;
  }
  TForm* form_ = nullptr;
};

// --- Panning ---

struct PanCase {
  POINT p;
  // Which scroll bars the panned control has; a missing one stretches the neutral zone along its
  // axis.
  bool horizontal, vertical;
  TcxScrollStepDirection direction;
  int speed;
};

TEST(CxPanningStep, DirectionAndSpeedFollowTheDistanceFromTheStart) {
  const POINT s{500, 500};
  const PanCase cases[] = {
      {{500, 440}, true, true, sdUp, 10},       // 60 up: (60 - 14) div 5 + 1
      {{510, 510}, true, true, sdNone, 0},      // inside the 29-pixel neutral square
      {{515, 500}, true, true, sdRight, 1},     // its right edge is outside
      {{700, 500}, false, true, sdNone, 0},     // no horizontal bar: the zone spans the width
      {{700, 520}, false, true, sdDown, 2},     // and only the vertical distance counts
      {{600, 500}, true, false, sdRight, 12},   // (100 - 14) div 5 + 1 = 18, at most 12
      {{530, 480}, true, true, sdRight, 4},     // |dx| > |dy|
      {{520, 520}, true, true, sdDown, 2},      // equal: vertical wins
      {{400, 510}, true, false, sdLeft, 12},
  };
  for (const PanCase& c : cases) {
    const TcxPanningStep step = cxPanningStep(s, c.p, cxPanningMarkerSize, c.horizontal, c.vertical);
    EXPECT_EQ(step.Direction, c.direction) << c.p.x << "," << c.p.y;
    EXPECT_EQ(step.Speed, c.speed) << c.p.x << "," << c.p.y;
  }
}

TEST_F(CxSharedTest, MiddleButtonPanningScrollsEveryThirdTickSixtyPixelsUpAndARightClickEndsIt) {
  TScrollLog* control = MakeControl();
  ASSERT_TRUE(control->VScrollBar()->Visible());
  ASSERT_FALSE(control->HScrollBar()->Visible());
  // Lies beside the panned control, from x 250 on the form while the first ends at 210, so the
  // closing right click lands on a different window.
  auto* other = new TScrollLog(form_);
  other->SetParent(form_);
  other->SetBounds(250, 10, 100, 100);
  bool otherClicked = false;
  other->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { otherClicked = true; };
  Pump();

  const POINT start = At(control, 100, 100);
  HCURSOR during = nullptr;
  size_t scrollsAtEnd = 0;
  // Panning begins within the first few looks at the queue; the script starts after that.
  ScriptModalLoop({
      {50, [&] { SimulateMouseUp(TSimButton::Middle, start); }},  // a middle click alone keeps panning
      {60, [&] { SimulateMouseMove({start.x + 40, start.y - 60}); }},
      {350, [&] { during = GetCursor(); }},
      {660, [&] {
         // Taken 600 ms after the move: 30 ticks of 20 ms, one scroll in three, hence about 10.
         // Reading it before the press keeps the ending of the panning out of the count.
         scrollsAtEnd = control->Scrolls.size();
         SimulateMouseDown(TSimButton::Right, At(other, 20, 20));
       }},
  });
  // The script has to be installed before this press is pumped, since the panning loop runs inside
  // the next Pump and only the script's right click ends it.
  SimulateMouseDown(TSimButton::Middle, start);
  Pump();  // returns once panning has ended
  // Removes the hook first, so the pump for the button release no longer moves the clock.
  EndScript();
  SimulateMouseUp(TSimButton::Right, At(other, 20, 20));
  Pump();

  EXPECT_EQ(during, Screen->Cursors(crcxUpScroll));
  // 600 ms of 20 ms ticks at speed 10: one line every third tick.
  EXPECT_NEAR(static_cast<double>(scrollsAtEnd), 10.0, 1.0);
  for (auto [kind, code] : control->Scrolls) {
    EXPECT_EQ(kind, sbVertical);
    EXPECT_EQ(code, scLineUp);
  }
  EXPECT_FALSE(otherClicked) << "the click that ends panning goes nowhere";
  EXPECT_EQ(GetCapture(), nullptr);
}

// --- Settings controller ---

TEST_F(CxSharedTest, OnlyANonClientMetricsChangeReachesTheControls) {
  TScrollLog* control = MakeControl();
  TcxSettingsController* settings = cxSettingsController();
  const int count = settings->Count();
  // The constructor has already listed the control, so adding it again must leave the count as it
  // was.
  settings->AddControl(control);
  EXPECT_EQ(settings->Count(), count) << "listed once";
  ASSERT_NE(settings->Window(), nullptr);

  const int before = control->MetricsMessages;
  SendMessage(settings->Window(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  Pump();
  EXPECT_EQ(control->MetricsMessages, before);
  SendMessage(settings->Window(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
  Pump();
  EXPECT_EQ(control->MetricsMessages, before + 1);
}

TEST_F(CxSharedTest, TheHiddenWindowLivesWhileAControlIsListed) {
  TcxSettingsController* settings = cxSettingsController();
  // Holds only if no control from an earlier test is still alive.
  ASSERT_EQ(settings->Count(), 0);
  EXPECT_EQ(settings->Window(), nullptr);
  auto* control = new TScrollLog(nullptr);
  EXPECT_EQ(settings->Count(), 1);
  const HWND first = settings->Window();
  EXPECT_NE(first, nullptr);
  delete control;
  EXPECT_EQ(settings->Window(), nullptr);
  // A second round shows that the window is created again after the last control has taken it
  // away.
  control = new TScrollLog(nullptr);
  EXPECT_NE(settings->Window(), nullptr);
  delete control;
}

// --- Mouse tracking ---

class TLeaveLog : public IcxMouseTrackingCaller {
 public:
  int Leaves = 0;
  void MouseLeave() override { ++Leaves; }
};

TEST_F(CxSharedTest, TrackingReportsTheCursorLeavingOnceAndTheRightAndBottomEdgesAreOutside) {
  TScrollLog* control = MakeControl();
  // One point on the right edge, one on the bottom edge and one just left of the bounds. For a
  // rectangle of 0 to 50, coordinate 50 already counts as outside.
  for (POINT outside : {POINT{50, 10}, POINT{10, 50}, POINT{-1, 10}}) {
    TLeaveLog caller;
    SetCursorPos(At(control, 10, 10).x, At(control, 10, 10).y);
    cxBeginMouseTracking(control, {0, 0, 50, 50}, &caller);
    cxBeginMouseTracking(control, {0, 0, 150, 150}, &caller);  // the first bounds stay
    // The timer keeps its bounds in screen coordinates, so the client value 50 is converted before
    // comparing.
    EXPECT_EQ(cxFindMouseTrackingTimer(&caller)->Bounds().right, At(control, 50, 0).x);
    Advance(50);
    EXPECT_EQ(caller.Leaves, 0);
    SetCursorPos(At(control, outside.x, outside.y).x, At(control, outside.x, outside.y).y);
    Advance(10);
    EXPECT_EQ(caller.Leaves, 1) << outside.x << "," << outside.y;
    EXPECT_FALSE(cxIsMouseTracking(&caller));
    Advance(50);
    EXPECT_EQ(caller.Leaves, 1);
  }
  EXPECT_EQ(cxMouseTrackingTimerCount(), 0);
}

TEST_F(CxSharedTest, StoppingTrackingFromTheLeaveNotificationIsSafe) {
  TScrollLog* control = MakeControl();
  struct TSelfStopping : IcxMouseTrackingCaller {
    int Leaves = 0;
    void MouseLeave() override {
      ++Leaves;
      // Ends the tracking from within its own notification, so the timer code must cope with its
      // entry going away during the call.
      cxStopMouseTracking(this);
    }
  } caller;
  SetCursorPos(At(control, 10, 10).x, At(control, 10, 10).y);
  cxBeginMouseTracking(control, {0, 0, 50, 50}, &caller);
  SetCursorPos(At(control, 100, 10).x, At(control, 100, 10).y);
  Advance(20);
  EXPECT_EQ(caller.Leaves, 1);
  EXPECT_FALSE(cxIsMouseTracking(&caller));
}

TEST_F(CxSharedTest, AControlFreedWhileTrackedLeavesItsCallerToldOfTheLeave) {
  TScrollLog* control = MakeControl();
  TLeaveLog caller;
  SetCursorPos(At(control, 10, 10).x, At(control, 10, 10).y);
  cxBeginMouseTracking(control, {0, 0, 50, 50}, &caller);
  // Converted while the control still exists, as the mapping needs its window position.
  const POINT outside = At(control, 100, 10);
  delete control;
  SetCursorPos(outside.x, outside.y);
  Advance(20);
  EXPECT_EQ(caller.Leaves, 1);
  EXPECT_FALSE(cxIsMouseTracking(&caller));
}

// --- Shared functions ---

TEST(CxSharedFunctions, DragThresholdAndSmallHelpers) {
  Mouse->SetDragThreshold(5);
  const POINT ref{100, 100};
  // Offsets of 4 on both axes stay within a threshold of 5; an offset of exactly 5 on either axis
  // is already a drag.
  EXPECT_TRUE(cxIsWithinDragThreshold(ref, 104, 96));
  EXPECT_FALSE(cxIsWithinDragThreshold(ref, 105, 100));
  EXPECT_FALSE(cxIsWithinDragThreshold(ref, 100, 95));

  EXPECT_EQ(cxTruncToShort(0x12345), 0x2345);
  // Keeps the low 16 bits and reads them as signed: 0x18000 becomes 0x8000, which is -32768.
  EXPECT_EQ(cxTruncToShort(0x18000), -32768);
  RECT r{10, 10, 100, 100};
  // Positive margins move an edge inwards and negative ones outwards: the right edge goes from 100
  // to 100 + 3 = 103, the bottom to 100 - 4 = 96.
  cxDeflateRectByMargins(r, {1, 2, -3, 4});
  EXPECT_EQ(r, (RECT{11, 12, 103, 96}));
}

}  // namespace

namespace {

// Kept as the module has it: a caller that failed to stop its tracking makes the shut-down fail.
TEST(CxControlsModule, ASurvivingTrackingTimerFailsTheShutDown) {
  struct TForgetful : IcxMouseTrackingCaller {
    void MouseLeave() override {}
  } caller;
  // Deliberately left running: no stop call and no pump comes before the shut-down, so the list
  // still holds this timer.
  cxBeginMouseTracking(nullptr, {0, 0, 10, 10}, &caller);
  try {
    cxControlsFinalize();
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), String(u"MouseTrackingTimerList.Count <> 0"));
  }
  EXPECT_EQ(cxMouseTrackingTimerCount(), 0) << "the list is freed all the same";
  cxControlsInitialize();  // the cursors again, for what follows
}

}  // namespace
