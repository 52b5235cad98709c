// A hot-tracking scroll bar's part states around a gesture: the part released over is hot at once,
// the dragged thumb stays pressed while the pointer wanders off the bar, and the release off the bar
// leaves no part hot.
#include <gtest/gtest.h>

#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_scroll_bar_hot_after_gesture_test {

class ScrollBarHotAfterGesture : public CxControlsTest {
 protected:
  TcxScrollBar* MakeBar() {
    TForm* form = MakeForm();
    auto* bar = new TcxScrollBar(form);
    bar->SetParent(form);
    bar->SetBounds(10, 10, 216, 16);
    bar->LookAndFeel()->SetKind(lfUltraFlat);
    form->Show();
    Pump();
    bar->SetScrollInfo(0, 99, 0, 10);
    return bar;
  }
};

TEST_F(ScrollBarHotAfterGesture, ThePartReleasedOverIsHotAtOnce) {
  TcxScrollBar* bar = MakeBar();
  struct Press {
    POINT down, up;
    TcxScrollBarPart hot;
  } presses[] = {
      {{210, 8}, {210, 8}, sbpLineDown},  // an arrow released where it was pressed
      {{210, 8}, {5, 8}, sbpLineUp},      // released over the other arrow
      {{150, 8}, {150, 8}, sbpPageDown},  // a page area
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.down.x * 1000 + p.up.x);
    MoveTo(bar, p.down.x, p.down.y);
    Down(bar, p.down.x, p.down.y);
    MoveTo(bar, p.up.x, p.up.y);
    Up(bar, p.up.x, p.up.y);
    EXPECT_EQ(bar->PressedPart(), sbpNone);
    EXPECT_EQ(bar->HotPart(), p.hot);
    EXPECT_EQ(bar->GetPartState(p.hot), cxbsHot);
  }
}

TEST_F(ScrollBarHotAfterGesture, ADraggedThumbStaysPressedOffTheBarAndNothingIsHotAfterAReleaseThere) {
  TcxScrollBar* bar = MakeBar();
  const RECT thumb = bar->ThumbRect();
  const int x = (thumb.left + thumb.right) / 2;
  MoveTo(bar, x, 8);
  Down(bar, x, 8);
  MoveTo(bar, x + 40, 8 + 60);  // below the bar, inside the tolerance zone
  Advance(50);                  // the mouse-leave tracking has had its say
  EXPECT_EQ(bar->PressedPart(), sbpThumbnail);
  EXPECT_EQ(bar->GetPartState(sbpThumbnail), cxbsPressed);
  EXPECT_GT(bar->Position(), 0) << "the thumb followed the pointer";
  Up(bar, x + 40, 8 + 60);
  Advance(50);
  EXPECT_EQ(bar->HotPart(), sbpNone);
  for (TcxScrollBarPart part : {sbpLineUp, sbpLineDown, sbpThumbnail, sbpPageUp, sbpPageDown})
    EXPECT_EQ(bar->GetPartState(part), cxbsNormal) << static_cast<int>(part);
}

}  // namespace cx_scroll_bar_hot_after_gesture_test
