// A scroll bar's thumb drag and arrow auto-repeat driven through the screen's input, and each way the
// gesture can end early: the capture taken away, the owner hidden, the bar disabled or freed.
#include <functional>
#include <string>
#include <vector>

#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace sb_gesture_ends {

// Presses a bar's thumb, arrow or page area with simulated input, ends the gesture in some way,
// then lets time and mouse moves go by to see whether anything still reacts. MakeBar wires the bar
// to a log in the fixture, which the tests read for the last scroll code. A shared table of cuts
// drives several of the tests, with a new form and bar for every pass. The form is shown and
// pumped before the press, and a pass that deletes its form calls Forget first.
struct ScrollLog {
  std::vector<TScrollCode> codes;
  int changes = 0;
};

class CxScrollBarGestureEndsTest : public CxControlsTest {
 protected:
  // The range is set before the handlers, so setting it up leaves no trace in the log. A test that
  // assigns its own OnScroll afterwards replaces the logging one, and log_.codes then stays as it
  // was.
  TcxScrollBar* MakeBar(TForm* AForm) {
    auto* bar = Add<TcxScrollBar>(AForm, 10, 10, 300, 17);
    bar->SetScrollInfo(0, 100, 0, 10);
    bar->OnScroll = [this](TObject*, TScrollCode ACode, int&) { log_.codes.push_back(ACode); };
    bar->OnChange = [this](TObject*) { ++log_.changes; };
    return bar;
  }
  static POINT Centre(const RECT& R) { return {(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }

  ScrollLog log_;
};

// The cut gets both form and bar because hiding the owner acts on the form, while the others act
// on the bar or on the capture.
struct Cutter {
  const char* name;
  std::function<void(TForm*, TcxScrollBar*)> cut;
};

// Built on the first call and shared by reference afterwards. The names are more than trace text:
// one test skips entries by the prefix "bar ", so renaming an entry can change what runs.
const std::vector<Cutter>& Cutters() {
  static const std::vector<Cutter> cutters = {
      {"capture taken away", [](TForm*, TcxScrollBar*) { ReleaseCapture(); }},
      {"owner hidden", [](TForm* f, TcxScrollBar*) { f->Hide(); }},
      {"bar disabled", [](TForm*, TcxScrollBar* b) { b->SetEnabled(false); }},
      {"bar hidden", [](TForm*, TcxScrollBar* b) { b->SetVisible(false); }},
      {"cancel mode", [](TForm*, TcxScrollBar* b) { SendMessage(b->Handle(), WM_CANCELMODE, 0, 0); }},
  };
  return cutters;
}

TEST_F(CxScrollBarGestureEndsTest, ThumbDragCutShortKeepsTheDraggedPositionAndStopsFollowing) {
  for (const Cutter& cutter : Cutters()) {
    SCOPED_TRACE(cutter.name);
    TForm* form = MakeForm();
    TcxScrollBar* bar = MakeBar(form);
    form->Show();
    Pump();
    // The fixture's log outlives a pass, so it is emptied here to keep the last pass's scEndScroll
    // from satisfying the check below.
    log_ = {};
    const POINT c = Centre(bar->ThumbRect());
    Down(bar, c.x, c.y);
    MoveTo(bar, c.x + 60, c.y);
    const int dragged = bar->Position();
    cutter.cut(form, bar);
    Pump();
    EXPECT_EQ(bar->PressedPart(), sbpNone);
    EXPECT_EQ(bar->Position(), dragged);
    ASSERT_FALSE(log_.codes.empty());
    EXPECT_EQ(log_.codes.back(), scEndScroll);
    EXPECT_NE(GetCapture(), bar->HandleAllocated() ? bar->Handle() : nullptr);
    // The button is still down, so a drag that had survived the cut would carry the thumb 60
    // pixels further.
    MoveTo(bar, c.x + 120, c.y);
    EXPECT_EQ(bar->Position(), dragged) << "the thumb no longer follows the mouse";
    SimulateMouseUp(TSimButton::Left, At(bar, c.x + 120, c.y));
    Pump();
    Forget(form);
    delete form;
    Pump();
  }
}

TEST_F(CxScrollBarGestureEndsTest, ArrowRepeatCutShortStopsScrolling) {
  for (const Cutter& cutter : Cutters()) {
    SCOPED_TRACE(cutter.name);
    TForm* form = MakeForm();
    TcxScrollBar* bar = MakeBar(form);
    form->Show();
    Pump();
    const POINT a = Centre(bar->SecondArrowRect());
    Down(bar, a.x, a.y);
    // The cut follows the press at once, inside the 400 ms before the first repeat. What has to be
    // stopped is therefore a pending timer, not one already stepping.
    cutter.cut(form, bar);
    Pump();
    const int cut = bar->Position();
    // A surviving timer would fire at 400, 460, 520 and 580 ms and move the bar four steps on.
    Advance(600);
    EXPECT_EQ(bar->Position(), cut);
    EXPECT_EQ(bar->PressedPart(), sbpNone);
    SimulateMouseUp(TSimButton::Left, At(bar, a.x, a.y));
    Pump();
    Forget(form);
    delete form;
    Pump();
  }
}

TEST_F(CxScrollBarGestureEndsTest, BarFreedMidGestureLeavesNoCaptureAndNoTimer) {
  for (const bool onThumb : {true, false}) {
    SCOPED_TRACE(onThumb ? "thumb drag" : "arrow repeat");
    TForm* form = MakeForm();
    TcxScrollBar* bar = MakeBar(form);
    form->Show();
    Pump();
    const POINT p = Centre(onThumb ? bar->ThumbRect() : bar->SecondArrowRect());
    // Worked out while the bar still exists, since the later moves and the release go to where it
    // used to be.
    const POINT screen = At(bar, p.x, p.y);
    Down(bar, p.x, p.y);
    delete bar;
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    Advance(600);
    SimulateMouseMove(POINT{screen.x + 40, screen.y});
    Pump();
    SimulateMouseUp(TSimButton::Left, POINT{screen.x + 40, screen.y});
    Pump();
  }
}

TEST_F(CxScrollBarGestureEndsTest, PageRepeatStopsWhenTheThumbReachesTheCursor) {
  TForm* form = MakeForm();
  TcxScrollBar* bar = MakeBar(form);
  bar->SetLargeChange(10);
  form->Show();
  Pump();
  const RECT second = bar->SecondArrowRect();
  // Just before the second arrow, so the press lands in the page area with the thumb still far
  // away at the start.
  const POINT p{second.left - 40, 8};
  Down(bar, p.x, p.y);
  // Without a stop this would be the press and 44 repeats of 10 positions, far more than enough to
  // reach the end at 91.
  Advance(3000);
  EXPECT_GE(bar->Position(), 50);
  EXPECT_LT(bar->Position(), 91) << "the thumb stops under the cursor";
  const RECT thumb = bar->ThumbRect();
  EXPECT_LE(thumb.left, p.x + 1);
  const int stopped = bar->Position();
  // The button is still held, so the stop has to last and not be a pause between two ticks.
  Advance(1000);
  EXPECT_EQ(bar->Position(), stopped);
  Up(bar, p.x, p.y);
}

TEST_F(CxScrollBarGestureEndsTest, ThumbDraggedToTheEndGivesTheLastPageStart) {
  for (const TScrollBarKind kind : {sbHorizontal, sbVertical}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TForm* form = MakeForm(100, 100, 400, 500);
    TcxScrollBar* bar = MakeBar(form);
    bar->SetKind(kind);
    // The bar is 300 long and 17 thick in either direction, so both kinds give the same numbers.
    bar->SetBounds(10, 10, kind == sbHorizontal ? 300 : 17, kind == sbHorizontal ? 17 : 300);
    form->Show();
    Pump();
    const POINT c = Centre(bar->ThumbRect());
    Down(bar, c.x, c.y);
    // The target is 20 pixels past the bar's end along its own axis and unchanged across it, so
    // the drag overshoots without leaving sideways.
    const POINT end = kind == sbHorizontal ? POINT{bar->Width() + 20, c.y} : POINT{c.x, bar->Height() + 20};
    MoveTo(bar, end.x, end.y);
    // The last page of 10 in 0..100 covers 91 to 100, so the thumb stops at 100 - 10 + 1 = 91 and
    // not at Max.
    EXPECT_EQ(bar->Position(), 91);
    Up(bar, end.x, end.y);
    EXPECT_EQ(bar->Position(), 91);
    EXPECT_EQ(log_.codes.back(), scEndScroll);
    if (kind == sbHorizontal)
      EXPECT_EQ(bar->ThumbRect().right, bar->SecondArrowRect().left);
    else
      EXPECT_EQ(bar->ThumbRect().bottom, bar->SecondArrowRect().top);
    Forget(form);
    delete form;
    Pump();
  }
}

TEST_F(CxScrollBarGestureEndsTest, BarFreedByItsOwnScrollEventStopsCleanly) {
  for (const bool onThumb : {false, true}) {
    SCOPED_TRACE(onThumb ? "thumb drag" : "arrow repeat");
    log_ = {};
    TForm* form = MakeForm();
    TcxScrollBar* bar = MakeBar(form);
    form->Show();
    Pump();
    int calls = 0;
    bar->OnScroll = [&](TObject* Sender, TScrollCode, int&) {
      // The second call frees the bar from inside its own event. Nothing captured is touched after
      // the delete, because the handler is held by the bar.
      if (++calls == 2) delete static_cast<TcxScrollBar*>(Sender);
    };
    const POINT p = Centre(onThumb ? bar->ThumbRect() : bar->SecondArrowRect());
    const POINT screen = At(bar, p.x, p.y);
    Down(bar, p.x, p.y);
    if (onThumb) {
      SimulateMouseMove(POINT{screen.x + 30, screen.y});
      Pump();
    }
    // The arrow steps on the press and again at 400 ms. Waiting 450 ms takes in that second step
    // and ends before a third would be due at 460.
    Advance(450);
    // A count above 2 would mean that the bar went on raising events after it was deleted.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(form->ControlCount(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    SimulateMouseUp(TSimButton::Left, POINT{screen.x + 30, screen.y});
    Pump();
    Forget(form);
    delete form;
    Pump();
  }
}

TEST_F(CxScrollBarGestureEndsTest, BarFreedWhenItsGestureEndsStopsCleanly) {
  // Only the cuts that come from outside the bar: a setter of the bar itself cannot return into it.
  for (const Cutter& cutter : Cutters()) {
    // This drops "bar disabled" and "bar hidden", which leaves three cuts with two gestures
    // apiece, six passes.
    if (std::string(cutter.name).starts_with("bar ")) continue;
    for (const bool onThumb : {false, true}) {
      SCOPED_TRACE(std::string(cutter.name) + (onThumb ? ", thumb drag" : ", arrow repeat"));
      TForm* form = MakeForm();
      TcxScrollBar* bar = MakeBar(form);
      form->Show();
      Pump();
      bool freed = false;
      bar->OnScroll = [&](TObject* Sender, TScrollCode ACode, int&) {
        if (ACode == scEndScroll) {
          // Set before the delete, since the handler and its captured references belong to the
          // bar's OnScroll.
          freed = true;
          delete static_cast<TcxScrollBar*>(Sender);
        }
      };
      const POINT p = Centre(onThumb ? bar->ThumbRect() : bar->SecondArrowRect());
      Down(bar, p.x, p.y);
      cutter.cut(form, bar);
      Pump();
      EXPECT_TRUE(freed);
      EXPECT_EQ(GetCapture(), nullptr);
      Advance(450);
      // The bar is gone by now, so the release is aimed through the form, at a point the bar used
      // to cover.
      SimulateMouseUp(TSimButton::Left, At(form, 20, 20));
      Pump();
      Forget(form);
      delete form;
      Pump();
    }
  }
  TForm* form = MakeForm();
  TcxScrollBar* bar = MakeBar(form);
  form->Show();
  Pump();
  // The remaining way to end is an ordinary release: scEndScroll then arrives during the bar's own
  // mouse-up, and the bar is deleted there.
  bar->OnScroll = [](TObject* Sender, TScrollCode ACode, int&) {
    if (ACode == scEndScroll) delete static_cast<TcxScrollBar*>(Sender);
  };
  const POINT a = Centre(bar->SecondArrowRect());
  Down(bar, a.x, a.y);
  Up(bar, a.x, a.y);
  EXPECT_EQ(form->ControlCount(), 0) << "freed by the release's end of scrolling";
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace sb_gesture_ends
