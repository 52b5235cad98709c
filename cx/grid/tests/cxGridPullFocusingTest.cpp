// Pull focusing on a shown people view: the held mouse focuses the records it passes and, outside
// the rows, keeps moving the focus on the virtual clock until a release, a hidden form or the grid
// freed ends it.
#include "cx/grid/tests/cxGridRecordGesturesTestUtil.h"

TEST_F(CxGridRecordGesturesTest, DraggingWithPullFocusingFocusesTheRecordsUnderTheMouse) {
  view_->OptionsBehavior()->SetPullFocusing(true);
  const POINT start = CellCentre(2, u"ID");
  Down(view_->Site(), start.x, start.y);
  ASSERT_EQ(FocusedRow(), 2);
  const POINT row5 = CellCentre(5, u"ID");
  MoveTo(view_->Site(), row5.x, row5.y);
  EXPECT_EQ(FocusedRow(), 5) << "the record under the held mouse";
  EXPECT_TRUE(RowShowsFocus(5)) << "drawn at once";

  // Below the rows the focus keeps moving down, one record per 10 ms tick.
  const RECT client = view_->Site()->ClientRect();
  MoveTo(view_->Site(), row5.x, client.bottom + 10);
  Advance(30);
  EXPECT_EQ(FocusedRow(), 8);
  Up(view_->Site(), row5.x, client.bottom + 10);
  const int released = FocusedRow();
  Advance(100);
  EXPECT_EQ(FocusedRow(), released) << "the release stops it";

  // Above the rows it moves up.
  const POINT row3 = CellCentre(3 + Controller()->TopRecordIndex(), u"ID");
  Down(view_->Site(), row3.x, row3.y);
  MoveTo(view_->Site(), row3.x, -10);
  const int before = FocusedRow();
  Advance(20);
  EXPECT_EQ(FocusedRow(), before - 2);
  Up(view_->Site(), row3.x, -10);
}

TEST_F(CxGridRecordGesturesTest, PullFocusingEndsWhenTheFormIsHidden) {
  PullBelowTheRows();
  const int beforeHide = FocusedRow();
  ASSERT_GT(beforeHide, 2);
  form_->Hide();
  Pump();
  Advance(100);
  EXPECT_EQ(FocusedRow(), beforeHide) << "nothing moves on a hidden form";
  SimulateMouseUp(TSimButton::Left, POINT{1020, 760});
  Pump();
}

TEST_F(CxGridRecordGesturesTest, AGridFreedWhilePullFocusingLeavesNoTimerBehind) {
  PullBelowTheRows();
  delete grid_;
  grid_ = nullptr;
  Advance(100);
  EXPECT_EQ(GetCapture(), nullptr) << "the freed site holds no capture";
  SimulateMouseUp(TSimButton::Left, POINT{1020, 760});
  Pump();
}
