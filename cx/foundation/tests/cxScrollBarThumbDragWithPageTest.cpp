// The thumb of a scroll bar with a page size, dragged by the mouse past the end of its track, off the
// tolerance zone and back: the last page it gives, the scroll events that end the drag, and what the
// screen shows against a bar given that position directly.
#include <gtest/gtest.h>

#include <vector>

#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"

namespace scroll_bar_thumb_drag_with_page {

struct Case {
  TScrollBarKind kind;
  const char* name;
};

class ScrollBarThumbDragWithPage : public CxControlsTest, public ::testing::WithParamInterface<Case> {
 protected:
  // A bar 200 long, 17 across, range 0..99 with a page of 10, at position 20.
  TcxScrollBar* MakeBar(TForm* f, int ALeft) {
    auto* sb = Add<TcxScrollBar>(f, ALeft, 20, 200, 17);
    sb->SetKind(GetParam().kind);
    if (GetParam().kind == sbVertical) sb->SetBounds(ALeft, 20, 17, 200);
    sb->SetScrollInfo(0, 99, 20, 10);
    return sb;
  }
  POINT Along(TcxScrollBar* sb, int AAlong, int AAcross) const {
    return sb->Kind() == sbHorizontal ? POINT{AAlong, AAcross} : POINT{AAcross, AAlong};
  }
  static int Start(TcxScrollBar* sb, RECT r) { return sb->Kind() == sbHorizontal ? r.left : r.top; }
  static int End(TcxScrollBar* sb, RECT r) { return sb->Kind() == sbHorizontal ? r.right : r.bottom; }
  void MoveAlong(TcxScrollBar* sb, int AAlong, int AAcross) {
    const POINT p = Along(sb, AAlong, AAcross);
    MoveTo(sb, p.x, p.y);
  }
};

TEST_P(ScrollBarThumbDragWithPage, DraggedToTheEndGivesTheLastPageAndDrawsAsThatPosition) {
  TForm* f = MakeForm(100, 100, 500, 400);
  TcxScrollBar* sb = MakeBar(f, 20);
  TcxScrollBar* twin = MakeBar(f, 260);
  std::vector<std::pair<TScrollCode, int>> scrolls;
  sb->OnScroll = [&](TObject*, TScrollCode ACode, int& APos) { scrolls.emplace_back(ACode, APos); };
  f->Show();
  Pump();

  const RECT thumb = sb->ThumbRect();
  ASSERT_FALSE(IsRectEmpty(&thumb));
  const int grab = (Start(sb, thumb) + End(sb, thumb)) / 2;
  const int trackEnd = Start(sb, sb->SecondArrowRect());
  const POINT down = Along(sb, grab, 8);
  Down(sb, down.x, down.y);
  MoveAlong(sb, grab + 20, 8);
  const int pastEnd = 200 + 20;  // past the bar's end, inside the zone (34 pixels) along it
  MoveAlong(sb, pastEnd, 8);
  EXPECT_EQ(trackEnd, End(sb, sb->ThumbRect())) << "the thumb stops at the second arrow";
  EXPECT_EQ(90, sb->Position());

  // Far off across the bar the drag is undone; back inside it resumes.
  MoveAlong(sb, pastEnd, 8 + 200);
  EXPECT_EQ(20, sb->Position());
  MoveAlong(sb, pastEnd, 8);
  EXPECT_EQ(90, sb->Position());

  scrolls.clear();
  const POINT up = Along(sb, pastEnd, 8);
  Up(sb, up.x, up.y);
  EXPECT_EQ(90, sb->Position());
  // The release may bring one more track step first; the drag ends with these two.
  ASSERT_GE(scrolls.size(), 2u);
  const auto last = scrolls.end() - 2;
  EXPECT_EQ(scPosition, last[0].first);
  EXPECT_EQ(90, last[0].second);
  EXPECT_EQ(scEndScroll, last[1].first);
  EXPECT_EQ(90, last[1].second);

  SetCursorPos(1020, 760);
  MoveTo(f, 490, 390);
  twin->SetPosition(90);
  Pump();
  EXPECT_EQ(twin->ThumbRect().right - twin->ThumbRect().left, sb->ThumbRect().right - sb->ThumbRect().left);
  EXPECT_EQ(cxWindowPixels(twin), cxWindowPixels(sb));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScrollBarThumbDragWithPage,
                         ::testing::Values(Case{sbHorizontal, "Horizontal"}, Case{sbVertical, "Vertical"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace scroll_bar_thumb_drag_with_page
