// The look-and-feel scroll bar's thumb, range errors and drag, figured by hand from the system's
// metrics.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/Exceptions.h"

namespace {

// True when the rectangle has no extent in either one of the directions.
bool ByHandEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

class CxScrollBarByHand : public CxControlsTest {
 protected:
  TcxScrollBar* MakeBar(int AWidth) {
    TForm* form = MakeForm();
    auto* bar = Add<TcxScrollBar>(form, 10, 10, AWidth, 17);
    form->Show();
    Pump();
    return bar;
  }
  // An arrow takes the system's width but at most half the bar, so two fit: a bar of 20 gives
  // arrows of no more than 10.
  static int Arrow(int AWidth) { return std::min(AWidth / 2, GetSystemMetrics(SM_CXHSCROLL)); }
};

TEST_F(CxScrollBarByHand, ThumbLengthAndPlaceFollowThePage) {
  struct Case {
    int min, max, position, page;
  } cases[] = {{0, 99, 45, 10}, {0, 99, 99, 10}, {10, 50, 10, 5}, {0, 1000, 500, 1}};
  TcxScrollBar* bar = MakeBar(201);
  const int arrow = Arrow(201);
  const int track = 201 - 2 * arrow;
  for (const Case& c : cases) {
    bar->SetScrollInfo(c.min, c.max, c.position, c.page);
    // With a system arrow width of 17 the track is 201 - 34 = 167. A page of 10 in 0..99 gives
    // 1670 / 100, rounded to 17; a page of 1 in 0..1000 rounds to 0 and is raised to the minimum
    // of 8.
    const int length = std::max(8, std::min(track, MulDiv(c.page, track, c.max - c.min + 1)));
    const int free = track - length;
    // The position counts only up to the last full page. In 0..99 with a page of 10 that is 90, so
    // position 99 gives the whole free length and the thumb touches the far arrow, while 45 gives
    // half of it.
    const int offset =
        MulDiv(free, std::min(c.position, c.max - c.page + 1) - c.min, c.max - c.min - c.page + 1);
    const RECT thumb = bar->ThumbRect();
    EXPECT_EQ(thumb.left, arrow + offset) << c.min << ".." << c.max << " at " << c.position;
    EXPECT_EQ(thumb.right - thumb.left, length);
    // When the thumb touches an arrow there is no page area between them, and the neighbouring
    // pixel already belongs to the arrow.
    EXPECT_EQ(bar->HitTestPart({thumb.left - 1, 5}), thumb.left > arrow ? sbpPageUp : sbpLineUp);
    EXPECT_EQ(bar->HitTestPart({thumb.right, 5}), thumb.right < 201 - arrow ? sbpPageDown : sbpLineDown);
  }
}

TEST_F(CxScrollBarByHand, NoThumbWhenTheRangeIsEmptyOrTheBarTooShort) {
  TcxScrollBar* bar = MakeBar(201);
  // A page of 1 covers the single value 5, so there is nothing to scroll.
  bar->SetScrollInfo(5, 5, 5, 1);
  EXPECT_TRUE(ByHandEmpty(bar->ThumbRect()));
  EXPECT_EQ(bar->HitTestPart({100, 5}), sbpNone) << "without a thumb there are no page areas either";
  // Without a page the system's thumb stands at the start even over an empty range.
  bar->SetScrollInfo(5, 5, 5, 0);
  EXPECT_EQ(bar->ThumbRect().left, Arrow(201));

  // Both arrows get their full width, which leaves a track of 7 pixels, one less than the minimum
  // thumb of 8.
  TcxScrollBar* shortBar = MakeBar(2 * GetSystemMetrics(SM_CXHSCROLL) + 7);
  shortBar->SetScrollInfo(0, 100, 0, 10);
  EXPECT_TRUE(ByHandEmpty(shortBar->ThumbRect())) << "a track below the minimum thumb holds none";
  TcxScrollBar* tiny = MakeBar(20);
  EXPECT_EQ(tiny->FirstArrowRect().right - tiny->FirstArrowRect().left, std::min(10, GetSystemMetrics(SM_CXHSCROLL)));
}

TEST_F(CxScrollBarByHand, OutOfRangeValuesAreRefusedAndNothingChanges) {
  TcxScrollBar* bar = MakeBar(201);
  bar->SetScrollInfo(0, 50, 20, 5);
  int changes = 0;
  // Attached after the first SetScrollInfo, so setting up the bar is not counted.
  bar->OnChange = [&changes](TObject*) { ++changes; };
  // Each triple is min, max, page: first a max below min, then a page of 6 with a max of 5.
  for (auto values : {std::array<int, 3>{10, 5, 0}, std::array<int, 3>{0, 5, 6}}) {
    try {
      bar->SetScrollInfo(values[0], values[1], 0, values[2]);
      ADD_FAILURE() << "no error for min " << values[0] << " max " << values[1] << " page " << values[2];
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(e.Message(), String(u"Scrollbar property out of range"));
    }
  }
  EXPECT_EQ(bar->Min(), 0);
  EXPECT_EQ(bar->Max(), 50);
  EXPECT_EQ(bar->Position(), 20);
  EXPECT_EQ(bar->PageSize(), 5);
  bar->SetPosition(80);
  // The clamp is to Max itself, not to the last full page, which would be 50 - 5 + 1 = 46.
  EXPECT_EQ(bar->Position(), 50) << "a position beyond Max is clamped";
  bar->SetPosition(50);
  EXPECT_EQ(changes, 1) << "the same position again is no change";
  // The handler refers to a local counter, and the bar outlives this function.
  bar->OnChange = nullptr;
}

TEST_F(CxScrollBarByHand, PositionFromTheDraggedThumbAndBackOutsideTheZone) {
  TcxScrollBar* bar = MakeBar(201);
  bar->SetScrollInfo(0, 99, 0, 10);
  const int arrow = Arrow(201);
  const int track = 201 - 2 * arrow;
  const RECT thumb = bar->ThumbRect();
  const int length = thumb.right - thumb.left;
  const int y = 8;
  // The thumb is gripped 2 pixels in from its edge, and the moves below keep that offset, so it
  // travels exactly 40.
  Down(bar, thumb.left + 2, y);
  MoveTo(bar, thumb.left + 2 + 40, y);
  EXPECT_EQ(bar->ThumbRect().left, thumb.left + 40);
  // The 90 is the number of scroll steps, 99 - 10 + 1. With arrows of 17 the free length is 150,
  // and 90 * 40 / 150 gives position 24.
  EXPECT_EQ(bar->Position(), MulDiv(90, 40, track - length));
  // 200 pixels below the bar is outside the zone (136 across it): back to where the drag began.
  MoveTo(bar, thumb.left + 2 + 40, y + 200);
  // The button is still down, so the drag is only suspended and not ended.
  EXPECT_EQ(bar->Position(), 0);
  // Back inside the zone the drag resumes.
  MoveTo(bar, thumb.left + 2 + 40, y + 100);
  EXPECT_EQ(bar->Position(), MulDiv(90, 40, track - length));
  Up(bar, thumb.left + 2 + 40, y + 100);
  // Releasing inside the zone keeps the dragged position.
  EXPECT_EQ(bar->Position(), MulDiv(90, 40, track - length));
}

}  // namespace
