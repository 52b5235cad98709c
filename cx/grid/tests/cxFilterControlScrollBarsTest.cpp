// The scroll bars of a filter control too small for its rows, used with the mouse: the rows scroll
// one per arrow click and stop where the last row and the add-condition line are shown; the bar
// shows where the rows stand.
#include <gtest/gtest.h>

#include "cx/foundation/cxScrollBar.h"
#include "cx/grid/tests/cxFilterControlFixture.h"

namespace {

class CxFilterControlScrollBarsTest : public FilterControlTest {
 protected:
  void SetUp() override {
    FilterControlTest::SetUp();
    Link();
    Show();
    filter_->SetBounds(8, 8, 480, 120);
    filter_->SetFocus();
    Pump();
    for (int i = 0; i < 12; ++i) Key(VK_INSERT);
    for (int i = 0; i < 12; ++i) Key(VK_UP);
    ASSERT_EQ(filter_->TopRow(), 0);
  }
  TcxControlScrollBar* Bar() { return filter_->VScrollBar(); }
  // A click on the bar's arrow at its top (up) or bottom (down).
  void ClickArrow(bool ADown) {
    TcxControlScrollBar* bar = Bar();
    const int x = bar->ClientWidth() / 2;
    Click(bar, x, ADown ? bar->ClientHeight() - 3 : 3);
  }
};

TEST_F(CxFilterControlScrollBarsTest, ArrowClicksScrollOneRowAndStopAtTheEnd) {
  ASSERT_TRUE(filter_->VScrollBarVisible());
  ClickArrow(true);
  EXPECT_EQ(filter_->TopRow(), 1);
  EXPECT_EQ(Bar()->Position(), 1);
  int last = filter_->TopRow();
  for (int i = 0; i < 20; ++i) {
    ClickArrow(true);
    ASSERT_GE(filter_->TopRow(), last);
    last = filter_->TopRow();
  }
  // At the end: the last row is whole, and the add-condition line below it is on the screen.
  EXPECT_LT(last, filter_->RowCount() - 1);
  const RECT lastRow = filter_->Rows(filter_->RowCount() - 1)->RowRect;
  EXPECT_LE(lastRow.bottom, filter_->ClientHeight());
  EXPECT_LE(filter_->ViewInfo()->AddConditionRect().top, filter_->ClientHeight());
  EXPECT_EQ(Bar()->Position(), last);
  // And back: one row per click, down to the first.
  ClickArrow(false);
  EXPECT_EQ(filter_->TopRow(), last - 1);
  for (int i = 0; i < 20; ++i) ClickArrow(false);
  EXPECT_EQ(filter_->TopRow(), 0);
  EXPECT_EQ(Bar()->Position(), 0);
}

}  // namespace
