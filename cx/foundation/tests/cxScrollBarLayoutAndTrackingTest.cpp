// The self-drawn scroll bar as a user drives it: where its parts lie for a range, what arrows, page
// areas and the thumb do under the mouse on the virtual clock, and gestures cut short.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Checks a 16 wide vertical bar in exact pixels, positions and milliseconds. Bar() puts one on the
// shared form with handlers that record scroll codes, count changes and can redirect a line-down
// step; the tests then set a range, press or drag, advance the clock and compare. At the usual
// height of 200 the arrows take 16 pixels each, which leaves a track from 16 to 184, and most
// expected numbers follow from that. The records belong to the fixture, so they add up over
// several bars until a test clears them.
class SbTrackingTest : public CxShownFormTest {
 protected:
  // The handlers are attached before the bar is returned, so a range or position the test sets
  // afterwards counts in changes.
  TcxScrollBar* Bar(int Height = 200) {
    auto* b = Add<TcxScrollBar>(form_, 20, 20, 16, 16);
    b->SetKind(sbVertical);
    b->SetBounds(20, 20, 16, Height);
    b->OnScroll = [this](TObject*, TScrollCode C, int& P) {
      codes.push_back(C);
      if (redirect >= 0 && C == scLineDown) P = redirect;
    };
    b->OnChange = [this](TObject*) { ++changes; };
    Pump();
    return b;
  }
  std::vector<TScrollCode> codes;
  int changes = 0;
  // A negative value turns the redirection off, which leaves 0 usable as a target.
  int redirect = -1;
};

TEST_F(SbTrackingTest, PartsLieWhereTheRangeAndPagePutThem) {
  // With height 200 the track is 168. A page of 10 out of 100 gives 16.8, so a thumb of 17 and 151
  // free pixels for 90 positions; position 45 lies at 75.5, rounded to 76, and 16 + 76 = 92.
  // Without a page the thumb is 16, and 15 in 10..20 is halfway along 152 pixels, which gives 92
  // again. Height 40 leaves a track of 8, just the minimum thumb, and 39 leaves 7, so no thumb.
  struct Case {
    int height, min, max, page, pos;
    bool thumb;
    int thumbTop, thumbBottom;
  } cases[] = {
      {200, 0, 99, 10, 0, true, 16, 33},     // page thumb at the start
      {200, 0, 99, 10, 45, true, 92, 109},   // rounded to the nearest pixel
      {200, 0, 99, 10, 99, true, 167, 184},  // the last page ends at the second arrow
      {200, 10, 20, 0, 10, true, 16, 32},    // system-size thumb, Min not 0
      {200, 10, 20, 0, 15, true, 92, 108},  {40, 0, 100, 1, 50, true, 16, 24},  // raised to the minimum thumb
      {39, 0, 100, 1, 50, false, 0, 0},  // track shorter than the minimum thumb
      {200, 5, 5, 1, 5, false, 0, 0},    // empty range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << " range " << c.min << ".." << c.max
                                    << " page " << c.page << " pos " << c.pos);
    TcxScrollBar* b = Bar(c.height);
    b->SetScrollInfo(c.min, c.max, c.pos, c.page);
    // The position is kept as given even past the last page start: 99 stays 99 although the thumb
    // is already at its end from 90 on.
    EXPECT_EQ(b->Position(), c.pos);
    const RECT t = b->ThumbRect();
    if (c.thumb) {
      EXPECT_EQ(t.top, c.thumbTop);
      EXPECT_EQ(t.bottom, c.thumbBottom);
      EXPECT_EQ(t.left, 0);
      EXPECT_EQ(t.right, 16);
      EXPECT_EQ(b->PageUpRect().bottom, t.top);
      EXPECT_EQ(b->PageDownRect().top, t.bottom);
      EXPECT_EQ(b->HitTestPart({8, (t.top + t.bottom) / 2}), sbpThumbnail);
    } else {
      EXPECT_TRUE(IsRectEmpty(&t));
      const RECT up = b->PageUpRect(), down = b->PageDownRect();
      EXPECT_TRUE(IsRectEmpty(&up));
      EXPECT_TRUE(IsRectEmpty(&down));
      // Without a thumb the page areas are empty too, so a point between the arrows hits nothing:
      // height 39 tests y 19, between arrows that meet the track at 16 and 23.
      EXPECT_EQ(b->HitTestPart({8, c.height / 2}), c.height > 32 ? sbpNone : sbpLineDown);
    }
    delete b;
  }
}

TEST_F(SbTrackingTest, ShortBarsSplitBetweenTheArrows) {
  TcxScrollBar* b = Bar(20);
  // Two arrows of 16 do not fit into 20, so they get 10 each. A part's bottom edge is not its own:
  // y 10 already belongs to the second arrow, and y 20 is off the bar.
  EXPECT_EQ(b->FirstArrowRect().bottom, 10);
  EXPECT_EQ(b->SecondArrowRect().top, 10);
  EXPECT_EQ(b->HitTestPart({8, 9}), sbpLineUp);
  EXPECT_EQ(b->HitTestPart({8, 10}), sbpLineDown);
  EXPECT_EQ(b->HitTestPart({8, 20}), sbpNone);
  EXPECT_EQ(b->HitTestPart({-1, 5}), sbpNone);
}

TEST_F(SbTrackingTest, OutOfRangeInfoIsRefusedAndChangesNothing) {
  TcxScrollBar* b = Bar();
  b->SetScrollInfo(0, 50, 20, 5);
  struct Bad {
    int min, max, pos, page;
  } bad[] = {{10, 9, 10, 0}, {0, 4, 0, 5}};
  for (const Bad& x : bad) {
    try {
      b->SetScrollInfo(x.min, x.max, x.pos, x.page);
      ADD_FAILURE() << "no error for " << x.min << ".." << x.max << " page " << x.page;
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(e.Message(), String(u"Scrollbar property out of range"));
    }
    EXPECT_EQ(b->Min(), 0);
    EXPECT_EQ(b->Max(), 50);
    EXPECT_EQ(b->Position(), 20);
    EXPECT_EQ(b->PageSize(), 5);
  }
  // The one change is the valid call above, which moved the position from 0 to 20.
  EXPECT_EQ(changes, 1);
}

TEST_F(SbTrackingTest, PositionIsClampedAndAnUnchangedPositionIsNotAnnounced) {
  TcxScrollBar* b = Bar();
  b->SetPosition(500);
  EXPECT_EQ(b->Position(), 100);
  EXPECT_EQ(changes, 1);
  b->SetPosition(100);
  // 101 is clamped to 100 first and then compared, so it counts as unchanged.
  b->SetPosition(101);
  EXPECT_EQ(changes, 1);
  b->SetMin(-20);
  b->SetPosition(-1000);
  EXPECT_EQ(b->Position(), -20);
  EXPECT_EQ(changes, 2);
  // Max drops to 10, and the position of -20 is still inside the range, so it stays.
  b->SetMax(-30 + 40);
  EXPECT_EQ(b->Position(), -20);
}

TEST_F(SbTrackingTest, ArrowRepeatsAfter400MsThenEvery60AndPausesOffThePart) {
  TcxScrollBar* b = Bar();
  Down(b, 8, 190);
  EXPECT_EQ(b->Position(), 1);
  EXPECT_EQ(b->PressedPart(), sbpLineDown);
  Advance(390);
  EXPECT_EQ(b->Position(), 1);
  Advance(10);
  EXPECT_EQ(b->Position(), 2);
  Advance(60);
  EXPECT_EQ(b->Position(), 3);
  // Ticks fall at 520 and 580 ms after the press, two more steps from 3.
  Advance(120);
  EXPECT_EQ(b->Position(), 5);
  // The pointer leaves the arrow with the button held: the steps stop and the arrow is drawn
  // unpressed, but the gesture goes on.
  MoveTo(b, 8, 100);
  Advance(300);
  EXPECT_EQ(b->Position(), 5);
  EXPECT_EQ(b->GetPartState(sbpLineDown), cxbsNormal);
  MoveTo(b, 8, 192);
  EXPECT_EQ(b->GetPartState(sbpLineDown), cxbsPressed);
  // Back on the arrow, one period of 60 ms brings the next step; the 400 ms delay is not served
  // again.
  Advance(60);
  EXPECT_EQ(b->Position(), 6);
  codes.clear();
  Up(b, 8, 192);
  EXPECT_EQ(b->PressedPart(), sbpNone);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), scEndScroll);
  Advance(200);
  EXPECT_EQ(b->Position(), 6);
}

TEST_F(SbTrackingTest, PageAreasStepByLargeChangeAndOnScrollSeesEveryStep) {
  TcxScrollBar* b = Bar();
  // Different from the page size of 10 on purpose: the click has to move by 30, so the step comes
  // from LargeChange.
  b->SetLargeChange(30);
  b->SetScrollInfo(0, 99, 0, 10);
  Click(b, 8, 150);
  EXPECT_EQ(b->Position(), 30);
  // At the start, the up arrow still calls OnScroll though nothing moves.
  b->SetPosition(0);
  codes.clear();
  Click(b, 8, 5);
  EXPECT_EQ(b->Position(), 0);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), scLineUp);
  // OnScroll may send the position elsewhere.
  redirect = 70;
  // The step alone would give 1, but the handler writes 70 into its position argument and the bar
  // goes there.
  Click(b, 8, 190);
  EXPECT_EQ(b->Position(), 70);
}

TEST_F(SbTrackingTest, ThumbDragFollowsInsideTheZoneAndSnapsBackOutsideIt) {
  TcxScrollBar* b = Bar();
  b->SetScrollInfo(0, 99, 0, 10);
  const RECT t0 = b->ThumbRect();
  ASSERT_EQ(t0.top, 16);
  Down(b, 8, 20);
  EXPECT_EQ(b->PressedPart(), sbpThumbnail);
  MoveTo(b, 8, 95);
  // The thumb was grabbed 4 pixels below its top, so the top is at 95 - 4 = 91. It follows the
  // mouse and not the rounded position, for 45 set directly puts it at 92.
  EXPECT_EQ(b->ThumbRect().top, 91);
  EXPECT_EQ(b->Position(), 45);  // 90 positions over 151 free pixels
  MoveTo(b, 16 + 130, 95);       // across, still inside the zone
  EXPECT_EQ(b->Position(), 45);
  // Too far to the side: the position returns to the 0 it had at the press. The drag is still
  // alive, as the next move shows.
  MoveTo(b, 8 + 200, 95);
  EXPECT_EQ(b->Position(), 0);
  MoveTo(b, 8, 95);
  EXPECT_EQ(b->Position(), 45);
  MoveTo(b, 8, 230);  // past the end, inside the zone: the thumb stops at the second arrow
  EXPECT_EQ(b->ThumbRect().bottom, 184);
  EXPECT_EQ(b->Position(), 90);
  codes.clear();
  Up(b, 8, 230);
  EXPECT_EQ(b->Position(), 90);
  // The codes were cleared before the release, so both of these come from it: the final position
  // first, then the end of scrolling.
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[codes.size() - 2], scPosition);
  EXPECT_EQ(codes.back(), scEndScroll);
  EXPECT_EQ(b->ThumbRect().bottom, 184);
}

TEST_F(SbTrackingTest, DragAndRepeatEndWhenTheGestureIsCutShort) {
  enum How { CancelMode, Hidden, Disabled };
  for (How how : {CancelMode, Hidden, Disabled}) {
    SCOPED_TRACE(how);
    TcxScrollBar* b = Bar();
    b->SetScrollInfo(0, 99, 0, 10);
    Down(b, 8, 20);
    MoveTo(b, 8, 95);
    codes.clear();
    if (how == CancelMode) SendMessage(b->Handle(), WM_CANCELMODE, 0, 0);
    if (how == Hidden) b->SetVisible(false);
    if (how == Disabled) b->SetEnabled(false);
    Pump();
    EXPECT_EQ(b->PressedPart(), sbpNone);
    EXPECT_EQ(b->Position(), 45);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), scEndScroll);
    Up(b, 8, 95);
    delete b;

    // The second half repeats the same cut on a new bar, now with an arrow held.
    codes.clear();
    b = Bar();
    Down(b, 8, 190);
    if (how == CancelMode) SendMessage(b->Handle(), WM_CANCELMODE, 0, 0);
    if (how == Hidden) b->SetVisible(false);
    if (how == Disabled) b->SetEnabled(false);
    Pump();
    // A repeat that went on would tick 11 times between 400 and 1000 ms and reach 12 instead of 1.
    Advance(1000);
    EXPECT_EQ(b->Position(), 1);
    EXPECT_EQ(b->PressedPart(), sbpNone);
    Up(b, 8, 190);
    delete b;
  }
}

TEST_F(SbTrackingTest, FreedWhileRepeatingLeavesNoTimerBehind) {
  TcxScrollBar* b = Bar();
  Down(b, 8, 190);
  delete b;
  Advance(1000);
  // The bar stood at 20,20, so this is its point 8,190, where the button went down.
  Up(form_, 28, 210);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SbTrackingTest, KindChangeKeepsTheSizeAndRelaysTheParts) {
  TcxScrollBar* b = Bar();
  b->SetKind(sbHorizontal);
  EXPECT_EQ(b->Width(), 16);
  EXPECT_EQ(b->Height(), 200);
  // Now 16 is the length, too short for two arrows, so they get 8 each and run the full 200
  // across.
  EXPECT_EQ(b->FirstArrowRect().right, 8);
  EXPECT_EQ(b->FirstArrowRect().bottom, 200);
}

TEST_F(SbTrackingTest, LookGivenAfterShowRepaintsTheBar) {
  TcxScrollBar* b = Bar();
  // The pixels are compared as a whole, so the test needs no colours of either look, just a
  // difference.
  const std::vector<TColor> before = ScreenPixels(b, {0, 0, 16, 200});
  b->LookAndFeel()->SetKind(lfStandard);
  Pump();
  EXPECT_NE(ScreenPixels(b, {0, 0, 16, 200}), before);
  TcxLookAndFeel flat(nullptr);
  flat.SetKind(lfFlat);
  b->SetLookAndFeel(&flat);
  EXPECT_EQ(b->LookAndFeel()->Kind(), lfFlat);
}

}  // namespace

namespace {

TEST_F(SbTrackingTest, ADisabledBarHasNoThumbUntilANewPositionEnablesIt) {
  TcxScrollBar* b = Bar();
  b->SetScrollInfo(0, 99, 10, 10);
  b->SetEnabled(false);
  Pump();
  RECT t = b->ThumbRect();
  EXPECT_TRUE(IsRectEmpty(&t));
  EXPECT_EQ(b->GetPartState(sbpLineUp), cxbsDisabled);
  Click(b, 8, 190);
  EXPECT_EQ(b->Position(), 10);
  // The page grows from 10 to 20, yet with the position still 10 the bar is not enabled.
  b->SetScrollInfo(0, 99, 10, 20);  // the same position keeps it disabled
  EXPECT_FALSE(b->Enabled());
  b->SetPosition(30);
  EXPECT_TRUE(b->Enabled());
  t = b->ThumbRect();
  EXPECT_FALSE(IsRectEmpty(&t));
}

}  // namespace

namespace {

TEST_F(SbTrackingTest, FreedFromItsOwnPressOrMoveOrScroll) {
  enum Route { Press, Move, ScrollEvent, EndScroll };
  for (Route route : {Press, Move, ScrollEvent, EndScroll}) {
    SCOPED_TRACE(route);
    TcxScrollBar* doomed = Bar();
    doomed->SetScrollInfo(0, 99, 0, 10);
    bool freed = false;
    // The pointer is cleared and the flag set before the destructor runs, so an event raised
    // during destruction finds null and returns instead of deleting twice.
    auto free = [&doomed, &freed] {
      if (!doomed) return;
      freed = true;
      delete std::exchange(doomed, nullptr);
    };
    switch (route) {
      case Press:
        doomed->OnMouseDown = [free](auto...) { free(); };
        break;
      case Move:
        doomed->OnMouseMove = [free](auto...) { free(); };
        break;
      case ScrollEvent:
        doomed->OnScroll = [free](auto...) { free(); };
        break;
      case EndScroll:
        doomed->OnScroll = [free](TObject*, TScrollCode C, int&) {
          if (C == scEndScroll) free();
        };
        break;
    }
    // Taken up front, as the bar may be gone after the first event. y 20 is on the thumb, which
    // covers 16 to 33.
    const POINT thumb = doomed->ClientToScreen(POINT{8, 20});
    SimulateMouseDown(TSimButton::Left, thumb);
    Pump();
    SimulateMouseMove({thumb.x, thumb.y + 30});
    Pump();
    SimulateMouseUp(TSimButton::Left, {thumb.x, thumb.y + 30});
    Pump();
    Advance(500);
    EXPECT_TRUE(freed);
    EXPECT_EQ(GetCapture(), nullptr);
    // Null after a route that freed the bar, which makes this do nothing; otherwise it removes the
    // bar before the next pass.
    delete doomed;
  }
}

}  // namespace
