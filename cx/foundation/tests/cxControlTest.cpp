/*
 * Drives a cx control through simulated input and posted messages and checks its embedded scroll
 * bars, cursor, dialog codes, wheel, focus, in-control drag and drop, and the loop that tells a
 * click from a drag. TTestControl feeds the bar calculation from a content size or from a test's
 * own function, and records the scrolls and presses that reach it. TLoggingDragObject writes the
 * steps of a drag into a log owned by the test, so their order can be compared. Bar settings take
 * effect when UpdateScrollBars runs, and a control that deletes itself must not be used by the
 * test afterwards.
 */
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

// A control with content of a given size, scrolled by its embedded bars.
class TTestControl : public TcxControl {
 public:
  explicit TTestControl(TComponent* AOwner) : TcxControl(AOwner) {}
  // A size of 0 gives a range ending at -1, which is empty and needs no bar.
  int ContentWidth = 0, ContentHeight = 0;
  bool PixelBars = false;
  bool AllowHide = true;
  // A test's own calculation replaces the content-size one.
  std::function<void(TTestControl*)> Calc;
  std::vector<std::pair<TScrollBarKind, TScrollCode>> Scrolls;
  std::vector<POINT> MouseDowns;
  // While this is empty StartDragAndDrop answers false, so a press starts no drag and drop.
  std::function<bool(POINT)> StartDrag;

  using TcxControl::SetScrollBarInfo;
  void InitScrollBarsParameters() override {
    ++CalcCount;
    // The count above is raised first, so calculations done by a test's own function are counted
    // too.
    if (Calc) return Calc(this);
    // The page is what the bars now shown leave free. One bar appearing therefore shrinks the
    // other's page and can make that bar necessary as well.
    const RECT r = GetClientBounds();
    // The range includes both ends, hence the minus one: content of 200 is 0 to 199, which a page
    // of 200 just covers.
    SetScrollBarInfo(sbHorizontal, 0, ContentWidth - 1, 1, r.right - r.left, 0, true, AllowHide);
    SetScrollBarInfo(sbVertical, 0, ContentHeight - 1, 1, r.bottom - r.top, 0, true, AllowHide);
  }
  bool IsPixelScrollBar(TScrollBarKind) override { return PixelBars; }
  void Scroll(TScrollBarKind AKind, TScrollCode ACode, int&) override { Scrolls.push_back({AKind, ACode}); }
  void AfterMouseDown(TMouseButton AButton, int X, int Y) override {
    MouseDowns.push_back({X, Y});
    TcxControl::AfterMouseDown(AButton, X, Y);
  }
  bool StartDragAndDrop(POINT P) override { return StartDrag && StartDrag(P); }
  // A descendant that frees itself at the end of its mouse-down handling (a closing drop-down).
  bool* FreeAfterMouseDown = nullptr;
  // Freed by a message that arrives while the press waits to tell a click from a drag.
  bool* FreeWhileTellingAClickFromADrag = nullptr;
  // Posted rather than sent, so it waits in the queue until something reads messages after
  // MouseDown has returned.
  static constexpr UINT kFreeYourself = WM_APP + 17;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    TcxControl::MouseDown(Button, Shift, X, Y);
    if (FreeAfterMouseDown) {
      *FreeAfterMouseDown = true;
      // The flag belongs to the test and is set through a member pointer, so that has to happen
      // before the delete. After it no member may be touched, hence the immediate return.
      delete this;
      return;
    }
    if (FreeWhileTellingAClickFromADrag) PostMessage(Handle(), kFreeYourself, 0, 0);
  }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == kFreeYourself) {
      *FreeWhileTellingAClickFromADrag = true;
      // Returns without calling the base, which would work on a deleted control.
      delete this;
      return;
    }
    TcxControl::WndProc(Message);
  }
  // A hand over the right half.
  bool HandOnTheRight = false;
  TCursor GetCursor(int X, int Y) override {
    // On a control 200 wide the hand begins at x = 100; to the left of that the base decides.
    return HandOnTheRight && X >= Width() / 2 ? crHandPoint : TcxControl::GetCursor(X, Y);
  }
  void BoundsChanged() override {
    // The test's handler runs before the base, so a layout it redoes is up to date for whatever
    // the base does next.
    if (OnBoundsChanged) OnBoundsChanged(this);
    TcxControl::BoundsChanged();
  }
  std::function<void(TTestControl*)> OnBoundsChanged;
  int CalcCount = 0;
};

// A drag object that logs what the control drives it through.
class TLoggingDragObject : public TcxDragAndDropObject {
 public:
  // The log is borrowed: it has to outlive the drag object, which writes to it up to the end of
  // the drag.
  TLoggingDragObject(TcxControl* AControl, std::vector<std::string>* ALog, bool AImmediate)
      : TcxDragAndDropObject(AControl), log_(ALog), immediate_(AImmediate) {}
  // True begins the drag at mouse-down; false leaves it pending until the mouse passes the
  // threshold.
  bool GetImmediateStart() override { return immediate_; }
  void BeginDragAndDrop() override {
    log_->push_back("begin");
    TcxDragAndDropObject::BeginDragAndDrop();
  }
  void DragAndDrop(POINT P, bool& Accepted) override {
    log_->push_back("move " + std::to_string(P.x));
    // Set before the base is called, which gets the same reference and has the last word.
    Accepted = true;
    TcxDragAndDropObject::DragAndDrop(P, Accepted);
  }
  void EndDragAndDrop(bool Accepted) override {
    log_->push_back(Accepted ? "end accepted" : "end refused");
    TcxDragAndDropObject::EndDragAndDrop(Accepted);
  }

 private:
  std::vector<std::string>* log_;
  bool immediate_;
};

class CxControlTest : public CxControlsTest {
 protected:
  // Builds and shows a new form each time and points form_ at it, so a test that calls this in a
  // loop has to dispose of the form itself at the end of each turn.
  TTestControl* MakeControl(int W = 200, int H = 100) {
    form_ = MakeForm();
    auto* c = new TTestControl(form_);
    c->SetParent(form_);
    c->SetBounds(10, 10, W, H);
    form_->Show();
    Pump();
    return c;
  }
  TForm* form_ = nullptr;
};

struct BarsCase {
  TScrollStyle style;
  int contentW, contentH;
  bool allowHide;
  bool hVisible, vVisible, hEnabled, vEnabled;
};

TEST_F(CxControlTest, ScrollBarsFollowTheContentAndTheScrollStyle) {
  // Client 200 x 100; the bars are 16 thick.
  const BarsCase cases[] = {
      {ssBoth, 100, 50, true, false, false, true, true},      // fits
      {ssBoth, 200, 100, true, false, false, true, true},     // page equal to the range: not needed
      {ssBoth, 400, 50, true, true, false, true, true},       // wide only
      {ssBoth, 100, 300, true, false, true, true, true},      // tall only
      {ssBoth, 190, 95, true, false, false, true, true},
      {ssBoth, 195, 300, true, true, true, true, true},       // the vertical bar leaves 184 for 195
      {ssNone, 400, 300, true, false, false, true, true},     // never shown
      {ssHorizontal, 400, 300, true, true, false, true, true},
      {ssVertical, 400, 300, true, false, true, true, true},
  };
  // The 195 x 300 case shows one bar calling for the other. 300 is more than 100, so the vertical
  // bar appears and leaves 184 of the width; 195 no longer fits, so the horizontal one appears too
  // and leaves 84 of the height.
  for (const BarsCase& c : cases) {
    TTestControl* control = MakeControl();
    control->SetScrollBars(c.style);
    control->ContentWidth = c.contentW;
    control->ContentHeight = c.contentH;
    control->AllowHide = c.allowHide;
    control->UpdateScrollBars();
    SCOPED_TRACE(testing::Message() << c.style << " " << c.contentW << "x" << c.contentH);
    EXPECT_EQ(control->HScrollBar()->Visible(), c.hVisible);
    EXPECT_EQ(control->VScrollBar()->Visible(), c.vVisible);
    EXPECT_EQ(control->SizeGrip()->Visible(), c.hVisible && c.vVisible);
    if (c.vVisible) {
      EXPECT_EQ(control->VScrollBar()->BoundsRect(), (RECT{184, 0, 200, c.hVisible ? 84 : 100}));
      EXPECT_EQ(control->VScrollBar()->Max(), c.contentH - 1);
      // A page of 84 shows that the range was calculated again after the horizontal bar had taken
      // its 16.
      EXPECT_EQ(control->VScrollBar()->PageSize(), c.hVisible ? 84 : 100);
    }
    if (c.hVisible && c.vVisible) {
      EXPECT_EQ(control->SizeGrip()->BoundsRect(), (RECT{184, 84, 200, 100}));
    }
    const RECT client = control->GetClientBounds();
    EXPECT_EQ(client.right, c.vVisible ? 184 : 200);
    EXPECT_EQ(client.bottom, c.hVisible ? 84 : 100);
    Forget(form_);
    delete form_;
  }
}

TEST_F(CxControlTest, APageBeyondSixteenBitsStillPagesForward) {
  TTestControl* control = MakeControl();
  control->Calc = [](TTestControl* c) {
    // A page of 40000 does not fit a signed 16-bit number, where it would turn into -25536 and
    // page backward. The large change stops at 32767 instead.
    c->SetScrollBarInfo(sbVertical, 0, 999999, 1, 40000, 0, true, true);
  };
  control->UpdateScrollBars();
  ASSERT_TRUE(control->VScrollBar()->Visible());
  EXPECT_EQ(control->VScrollBar()->LargeChange(), 32767);
  control->VScrollBar()->Scroll(scPageDown);
  EXPECT_EQ(control->VScrollBar()->Position(), 32767);
}

TEST_F(CxControlTest, TheCursorFollowsThePointAndTheUsersDefaultStays) {
  TTestControl* control = MakeControl();
  control->HandOnTheRight = true;
  // The control's own cursor. The hand shown over the right half must not replace it, or the last
  // check would still find the hand.
  control->SetCursor(crIBeam);
  MoveTo(control, 150, 20);
  EXPECT_EQ(control->Cursor(), crHandPoint);
  MoveTo(control, 20, 20);
  EXPECT_EQ(control->Cursor(), crIBeam);
}

TEST_F(CxControlTest, ABarThatMayNotHideIsDisabledInstead) {
  TTestControl* control = MakeControl();
  control->ContentWidth = 400;
  control->UpdateScrollBars();
  ASSERT_TRUE(control->HScrollBar()->Visible());
  // From here the content size no longer counts. Both pages of 200 cover their 100 positions, so
  // neither bar is needed, and only the horizontal one may hide.
  control->Calc = [](TTestControl* c) {
    c->SetScrollBarInfo(sbHorizontal, 0, 99, 1, 200, 0, true, true);
    c->SetScrollBarInfo(sbVertical, 0, 99, 1, 200, 0, true, false);
  };
  control->UpdateScrollBars();
  EXPECT_FALSE(control->HScrollBar()->Visible());
  EXPECT_FALSE(control->VScrollBar()->Enabled());
}

TEST_F(CxControlTest, PixelBarsNeededOnlyForEachOthersRoomBothDisappear) {
  TTestControl* control = MakeControl();
  // 190 x 90 fits the client (200 x 100) but not what is left beside the other bar.
  control->ContentWidth = 190;
  control->ContentHeight = 90;
  control->Calc = [](TTestControl* c) {
    // 184 and 84 are what a 16-thick bar leaves of 200 and 100, so taken by itself each page is
    // too short for its range of 190 or 90.
    c->SetScrollBarInfo(sbHorizontal, 0, 189, 1, 184, 0, true, true);
    c->SetScrollBarInfo(sbVertical, 0, 89, 1, 84, 0, true, true);
  };
  control->PixelBars = false;
  control->UpdateScrollBars();
  EXPECT_TRUE(control->HScrollBar()->Visible());
  EXPECT_TRUE(control->VScrollBar()->Visible());

  // With pixel ranges the other bar's 16 can be given back: 200 covers 190 and 100 covers 90, so
  // both bars go together.
  control->PixelBars = true;
  control->UpdateScrollBars();
  EXPECT_FALSE(control->HScrollBar()->Visible());
  EXPECT_FALSE(control->VScrollBar()->Visible());
}

TEST_F(CxControlTest, AFlippingBarStaysShownDisabledInsteadOfLooping) {
  TTestControl* control = MakeControl(110, 100);
  // Text laid out again on every bounds change: it needs the vertical bar only while laid out at
  // least 100 wide, and the bar itself makes the client narrower.
  int layoutWidth = 110;
  control->OnBoundsChanged = [&](TTestControl* c) {
    const RECT r = c->GetClientBounds();
    layoutWidth = r.right - r.left;
  };
  control->Calc = [&](TTestControl* c) {
    const int height = layoutWidth >= 100 ? 300 : 50;
    c->SetScrollBarInfo(sbVertical, 0, height - 1, 1, 100, 0, true, true);
  };
  control->UpdateScrollBars();
  EXPECT_TRUE(control->VScrollBar()->Visible());
  EXPECT_FALSE(control->VScrollBar()->Enabled());
  // The exact number of calculations is left open; the limit only proves that they come to an end.
  EXPECT_LT(control->CalcCount, 20);
}

TEST_F(CxControlTest, WantedKeysAnswerTheDialogCodeSum) {
  TTestControl* control = MakeControl();
  const std::pair<TcxWantedKeys, LRESULT> cases[] = {{{}, 0},
                                               {{wkArrows, wkTab}, 3},
                                               {{wkAll}, 4},
                                               {{wkChars}, 128},
                                               {{wkAll, wkArrows, wkChars, wkTab}, 135}};
  // The answer is the sum of the Windows dialog codes: arrows 1, Tab 2, all keys 4, characters
  // 128. Together they make 135.
  for (auto [keys, code] : cases) {
    control->SetKeys(keys);
    EXPECT_EQ(SendMessage(control->Handle(), WM_GETDLGCODE, 0, 0), code);
  }
}

TEST_F(CxControlTest, AWheelNotchScrollsScrollLinesLinesOnlyWithTheVerticalBar) {
  TTestControl* control = MakeControl();
  // Fixes a notch at three lines, which the expected list of three downs and three ups depends on.
  SystemParametersInfo(SPI_SETWHEELSCROLLLINES, 3, nullptr, 0);
  control->ContentWidth = 400;
  control->UpdateScrollBars();
  SimulateWheel(-120, At(control, 50, 50));
  Pump();
  EXPECT_TRUE(control->Scrolls.empty()) << "only the horizontal bar: the base does not scroll";

  control->ContentHeight = 400;
  control->UpdateScrollBars();
  SimulateWheel(-120, At(control, 50, 50));
  Pump();
  SimulateWheel(120, At(control, 50, 50));
  Pump();
  const std::vector<std::pair<TScrollBarKind, TScrollCode>> expected{
      {sbVertical, scLineDown}, {sbVertical, scLineDown}, {sbVertical, scLineDown},
      {sbVertical, scLineUp},   {sbVertical, scLineUp},   {sbVertical, scLineUp}};
  EXPECT_EQ(control->Scrolls, expected);
}

TEST_F(CxControlTest, AfterMouseDownGetsTrueCoordinatesOnControlsWiderThan32768) {
  TTestControl* control = MakeControl();
  // With the left edge at -34000, x = 34200 lies at 200 on the form and can be clicked. Packed
  // into a mouse message's signed 16 bits it would come back as -31336.
  control->SetBounds(-34000, 10, 40000, 100);
  Click(control, 34200, 20);
  ASSERT_EQ(control->MouseDowns.size(), 1u);
  EXPECT_EQ(control->MouseDowns[0].x, 34200);
  EXPECT_EQ(control->MouseDowns[0].y, 20);
}

TEST_F(CxControlTest, AControlFreedWhileHandlingAClickSkipsTheAfterMouseDownStep) {
  TTestControl* control = MakeControl();
  bool freed = false;
  control->FreeAfterMouseDown = &freed;
  Click(control, 20, 20);
  EXPECT_TRUE(freed);  // and no use of the freed control afterwards (checked by the sanitizer)
}

TEST_F(CxControlTest, AControlFreedWhileItsPressWaitsToBecomeADragStartsNoPanning) {
  TTestControl* control = MakeControl();
  // Automatic drag mode is what makes the press wait, and so read the posted message that frees
  // the control.
  control->SetDragMode(dmAutomatic);
  bool freed = false;
  control->FreeWhileTellingAClickFromADrag = &freed;
  // Taken while the control still exists. The release goes to this screen point because the
  // control may be gone by then.
  const POINT press = At(control, 20, 20);
  Down(control, 20, 20, TSimButton::Middle);
  SimulateMouseUp(TSimButton::Middle, press);
  Pump();
  EXPECT_TRUE(freed);  // and no use of the freed control afterwards (checked by the sanitizer)
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CxControlTest, ClickFocusesTheControlAndBothSidesReportTheFocusChange) {
  TTestControl* first = MakeControl();
  auto* second = new TTestControl(form_);
  second->SetParent(form_);
  second->SetBounds(10, 150, 100, 50);
  Pump();
  // As the form's only control when it was shown, the first one already has the focus, so the
  // click moves it from one to the other.
  ASSERT_TRUE(first->Focused());
  int firstChanges = 0, secondChanges = 0;
  first->OnFocusChanged = [&](TObject*) { ++firstChanges; };
  second->OnFocusChanged = [&](TObject*) { ++secondChanges; };
  Click(second, 20, 20);
  EXPECT_TRUE(second->Focused());
  EXPECT_EQ(firstChanges, 1);
  EXPECT_EQ(secondChanges, 1);
  // The handlers refer to counters local to this test, while the controls live on after it; a
  // later focus change would write to variables that are gone.
  first->OnFocusChanged = second->OnFocusChanged = nullptr;
}

// --- In-control drag and drop ---

TEST_F(CxControlTest, InControlDragAndDropStartsPastTheThresholdAndEndsAcceptedOnRelease) {
  TTestControl* control = MakeControl();
  std::vector<std::string> log;
  // Without this consent the press would stay an ordinary click and the drag object would play no
  // part.
  control->StartDrag = [](POINT) { return true; };
  control->SetDragAndDropObjectClass([&](TcxControl* c) { return new TLoggingDragObject(c, &log, false); });

  Down(control, 20, 20);
  EXPECT_EQ(control->DragAndDropState(), dndPending);
  MoveTo(control, 22, 22);  // within the threshold of 5
  EXPECT_EQ(control->DragAndDropState(), dndPending);
  // 20 to the right of the press, well past the threshold of 5.
  MoveTo(control, 40, 20);
  EXPECT_EQ(control->DragAndDropState(), dndDragging);
  EXPECT_EQ(Screen->Cursor(), crDrag);
  MoveTo(control, 60, 20);
  Up(control, 60, 20);
  EXPECT_EQ(control->DragAndDropState(), dndNone);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  // The move that leaves the threshold both begins the drag and drags.
  ASSERT_GE(log.size(), 4u);
  // Only the first three entries and the last are compared, so the release may log one more move
  // before the end.
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
            (std::vector<std::string>{"begin", "move 40", "move 60"}));
  EXPECT_EQ(log.back(), "end accepted");
}

TEST_F(CxControlTest, EscapeEndsADragAndDropRefusedAndReleasingInsideTheThresholdIsAClick) {
  TTestControl* control = MakeControl();
  std::vector<std::string> log;
  control->StartDrag = [](POINT) { return true; };
  control->SetDragAndDropObjectClass([&](TcxControl* c) { return new TLoggingDragObject(c, &log, false); });

  Down(control, 20, 20);
  MoveTo(control, 40, 20);
  Key(VK_ESCAPE);
  EXPECT_EQ(control->DragAndDropState(), dndNone);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  // The button comes up after Escape has ended the drag; the exact log below proves that this adds
  // neither a move nor a second end.
  Up(control, 40, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "move 40", "end refused"}));

  log.clear();
  Click(control, 20, 20);
  EXPECT_TRUE(log.empty()) << "no drag and drop without leaving the threshold";
  EXPECT_EQ(control->DragAndDropState(), dndNone);

  // Double click and other buttons never start one; an immediate object begins at mouse-down.
  control->SetDragAndDropObjectClass([&](TcxControl* c) { return new TLoggingDragObject(c, &log, true); });
  Click(control, 20, 20, TSimButton::Right);
  EXPECT_TRUE(log.empty());
  // No move follows, so only the immediate start can explain the dragging state.
  Down(control, 20, 20);
  EXPECT_EQ(control->DragAndDropState(), dndDragging);
  Up(control, 20, 20);
  // Stops the test here on an empty log, where front and back would be undefined.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "begin");
  EXPECT_EQ(log.back(), "end accepted");
}

// --- Drag detection ---

// The loop reads what reaches the window after the button went down (the cursor stays where the
// button went down, as it is when the detection starts).
struct DetectCase {
  const char* name;
  std::vector<std::tuple<UINT, WPARAM, POINT>> messages;
  TcxDragDetectResult result;
};

TEST_F(CxControlTest, DragDetectReportsClickDragOrCancel) {
  TTestControl* control = MakeControl();
  Mouse->SetDragThreshold(5);
  const POINT p{50, 50};
  // With a threshold of 5 around (50, 50), a move to (54, 46) is 4 off each way and stays a click,
  // while (55, 50) is exactly 5 off and already a drag.
  const DetectCase cases[] = {
      {"release", {{WM_LBUTTONUP, 0, p}}, ddrClick},
      {"small move then release", {{WM_MOUSEMOVE, MK_LBUTTON, {54, 46}}, {WM_LBUTTONUP, 0, {54, 46}}}, ddrClick},
      {"right button released", {{WM_RBUTTONUP, 0, p}}, ddrClick},
      {"leave the square", {{WM_MOUSEMOVE, MK_LBUTTON, {55, 50}}}, ddrDrag},
      {"leave upwards", {{WM_MOUSEMOVE, MK_LBUTTON, {50, 44}}}, ddrDrag},
      {"escape", {{WM_KEYDOWN, VK_ESCAPE, {}}}, ddrCancel},
  };
  for (const DetectCase& c : cases) {
    // Presses at one place in quick succession would count as a double click, so time moves on
    // between cases.
    clock_->Advance(1000);
    SimulateMouseDown(TSimButton::Left, At(control, p.x, p.y));
    // The control handles the press first; what is posted after this stays queued for the
    // detection loop to read.
    Pump();
    for (auto [msg, wParam, at] : c.messages)
      PostMessage(control->Handle(), msg, wParam, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(cxDragDetect(control->Handle()), c.result) << c.name;
    EXPECT_NE(GetCapture(), control->Handle()) << c.name;
    // The posted messages do not lift the simulated button, so it is released here before the next
    // case presses it again.
    SimulateMouseUp(TSimButton::Left, At(control, p.x, p.y));
    Pump();
  }
}

// The whole gesture is queued before the press is read, as a quick user or a script produces it:
// the cursor is already at the gesture's end when the detection starts.
TEST_F(CxControlTest, DragDetectMeasuresFromThePressPoint) {
  TTestControl* control = MakeControl();
  // In this mode the press itself runs the detection, so the test does not call cxDragDetect.
  control->SetDragMode(dmAutomatic);
  Mouse->SetDragThreshold(5);
  int starts = 0;
  control->OnStartDrag = [&](TObject*, TDragObject*&) { ++starts; };
  struct Gesture {
    const char* name;
    std::vector<POINT> moves;  // then released at the last point
    int starts;
  };
  const Gesture gestures[] = {
      {"carried beyond the threshold", {{70, 50}}, 1},
      {"jiggled inside the square", {{53, 52}, {48, 47}}, 0},
      {"released where the cursor is", {{50, 50}}, 0},
  };
  // Nothing is pumped until press, moves and release are all queued. In the first gesture the
  // cursor is then already at (70, 50): measured from there the mouse would seem not to have
  // moved, measured from the press it went 20.
  for (const Gesture& g : gestures) {
    starts = 0;
    clock_->Advance(1000);
    SimulateMouseDown(TSimButton::Left, At(control, 50, 50));
    for (POINT m : g.moves) SimulateMouseMove(At(control, m.x, m.y));
    SimulateMouseUp(TSimButton::Left, At(control, g.moves.back().x, g.moves.back().y));
    Pump();
    EXPECT_EQ(starts, g.starts) << g.name;
    EXPECT_FALSE(control->Dragging()) << g.name;
    EXPECT_NE(GetCapture(), control->Handle()) << g.name;
  }
}

// Each of these would leave the loop waiting for input that never comes.
TEST_F(CxControlTest, DragDetectEndsWithoutWaitingWhenNothingCanEndItLater) {
  TTestControl* control = MakeControl();
  Mouse->SetDragThreshold(5);
  const POINT p{50, 50};
  struct Ending {
    const char* name;
    std::function<void()> before;
    TcxDragDetectResult result;
  };
  // The first ending presses nothing: the button is already up, so no release can arrive and the
  // answer has to be a click at once.
  const Ending endings[] = {
      {"the release was taken before", [] {}, ddrClick},
      {"capture lost",
       [&] {
         SimulateMouseDown(TSimButton::Left, At(control, p.x, p.y));
         Pump();
         // Posted, so it is the loop that meets the cancel, after the press has been handled.
         PostMessage(control->Handle(), WM_CANCELMODE, 0, 0);
       },
       ddrCancel},
  };
  for (const Ending& e : endings) {
    e.before();
    EXPECT_EQ(cxDragDetect(control->Handle()), e.result) << e.name;
    EXPECT_NE(GetCapture(), control->Handle()) << e.name;
    // Whatever window still holds the mouse lets it go, so that one ending does not affect the
    // next.
    if (GetCapture()) ReleaseCapture();
    SimulateMouseUp(TSimButton::Left, At(control, p.x, p.y));
    Pump();
  }

  SimulateMouseDown(TSimButton::Left, At(control, p.x, p.y));
  Pump();
  // The loop takes the quit out of the queue while it waits. If it kept it, the application's main
  // loop would not learn that it should end.
  PostQuitMessage(3);
  EXPECT_EQ(cxDragDetect(control->Handle()), ddrCancel) << "the application quits";
  MSG quit;
  // Removes the quit as well, so the Pump at the end does not run into it. The exit code of 3 has
  // to come through unchanged.
  ASSERT_TRUE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is posted again";
  EXPECT_EQ(quit.wParam, 3u);
  SimulateMouseUp(TSimButton::Left, At(control, p.x, p.y));
  Pump();
}

}  // namespace
