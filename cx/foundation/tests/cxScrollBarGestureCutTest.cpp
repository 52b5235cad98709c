// A scroll-bar gesture cut short: the bar hidden, disabled or freed while its thumb is dragged or an arrow
// auto-repeats, or the mouse capture taken away; tracking ends once, and nothing moves afterwards.
#include <functional>

#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Focus.h"

namespace {

// Starts a gesture on a 300 by 17 bar, cuts it off and then keeps feeding mouse moves and clock
// time to show that nothing reacts. SetUp wires OnScroll to count scEndScroll, and two helpers
// bring the bar into a live drag or a running repeat before a test cuts it. Tests that loop over
// several cuts reuse one bar, so a pass first undoes what the last cut did and zeroes the counter.
class ScrollBarGestureCut : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 400, 200);
    bar = Add<TcxScrollBar>(form, 10, 10, 300, 17);
    bar->SetScrollInfo(0, 100, 0, 10);
    bar->OnScroll = [this](TObject*, TScrollCode ACode, int&) {
      if (ACode == scEndScroll) ++endScrolls;
    };
    form->Show();
    Pump();
  }
  void StartThumbDrag() {
    RECT thumb = bar->ThumbRect();
    dragY = (thumb.top + thumb.bottom) / 2;
    dragX = (thumb.left + thumb.right) / 2;
    Down(bar, dragX, dragY);
    MoveTo(bar, dragX + 60, dragY);
    ASSERT_EQ(bar->PressedPart(), sbpThumbnail);
    ASSERT_GT(bar->Position(), 0);
  }
  void StartArrowRepeat() {
    RECT arrow = bar->SecondArrowRect();
    Down(bar, (arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2);
    ASSERT_EQ(bar->PressedPart(), sbpLineDown);
    // The press itself moves to 1 and the repeat starts after 400 ms, so a position above 1 proves
    // that the timer is running.
    Advance(500);
    ASSERT_GT(bar->Position(), 1);
  }
  TForm* form = nullptr;
  TcxScrollBar* bar = nullptr;
  int endScrolls = 0;
  int dragX = 0, dragY = 0;
};

TEST_F(ScrollBarGestureCut, ThumbDragEndsWhenTheBarIsHiddenOrDisabled) {
  const std::pair<const char*, std::function<void(TcxScrollBar*)>> cuts[] = {
      {"hidden", [](TcxScrollBar* b) { b->SetVisible(false); }},
      {"disabled", [](TcxScrollBar* b) { b->SetEnabled(false); }},
      {"capture taken", [](TcxScrollBar*) { ReleaseCapture(); }},
  };
  for (const auto& [name, cut] : cuts) {
    SCOPED_TRACE(name);
    bar->SetVisible(true);
    bar->SetEnabled(true);
    bar->SetPosition(0);
    Pump();
    endScrolls = 0;
    StartThumbDrag();
    // Read before the cut, so a drag that snapped back to its start when cut would show up as a
    // difference.
    const int position = bar->Position();
    cut(bar);
    Pump();
    EXPECT_EQ(bar->PressedPart(), sbpNone);
    EXPECT_EQ(endScrolls, 1);
    EXPECT_EQ(bar->Position(), position);
    EXPECT_NE(GetCapture(), bar->HandleAllocated() ? bar->Handle() : HWND{});
    // The form gets the move because the bar may be hidden. The bar sits at 10,10, so this is
    // dragX + 140 in its own coordinates, 80 pixels beyond the drag.
    MoveTo(form, dragX + 150, dragY + 10);
    Up(form, dragX + 150, dragY + 10);
    EXPECT_EQ(bar->Position(), position);
    EXPECT_EQ(endScrolls, 1);
  }
}

TEST_F(ScrollBarGestureCut, ArrowRepeatStopsWhenTheBarIsHiddenOrLosesTheCapture) {
  const std::pair<const char*, std::function<void(TcxScrollBar*)>> cuts[] = {
      {"hidden", [](TcxScrollBar* b) { b->SetVisible(false); }},
      {"capture taken", [](TcxScrollBar*) { ReleaseCapture(); }},
  };
  for (const auto& [name, cut] : cuts) {
    SCOPED_TRACE(name);
    bar->SetVisible(true);
    bar->SetPosition(0);
    Pump();
    endScrolls = 0;
    StartArrowRepeat();
    cut(bar);
    Pump();
    const int position = bar->Position();
    Advance(1000);
    EXPECT_EQ(bar->Position(), position);
    EXPECT_EQ(bar->PressedPart(), sbpNone);
    EXPECT_EQ(endScrolls, 1);
    RECT arrow = bar->SecondArrowRect();
    // Adding 10 turns the bar's coordinates into the form's.
    Up(form, 10 + (arrow.left + arrow.right) / 2, 10 + (arrow.top + arrow.bottom) / 2);
  }
}

// Freed while auto-repeating: the timer and the capture go with it.
TEST_F(ScrollBarGestureCut, FreedWhileAutoRepeating) {
  StartArrowRepeat();
  delete bar;
  bar = nullptr;
  // Long enough for many 60 ms ticks, had the timer outlived the bar.
  Advance(1000);
  EXPECT_EQ(GetCapture(), HWND{});
  Up(form, 300, 20);
}

}  // namespace
