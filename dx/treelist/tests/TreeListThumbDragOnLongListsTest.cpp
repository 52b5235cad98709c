// The scroll bars' thumbs dragged with the mouse over lists longer and wider than a 16-bit
// position: the rows and the left edge follow the thumb to where it is dropped.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/win/ScrollBars.h"

namespace {

class TreeListThumbDragOnLongLists : public TreeListOnScreen {
 protected:
  // The thumb of the list's Bar pressed and dropped at Fraction of the bar's track, as a user
  // drags it: press and release are queued before the bar's tracking loop reads them.
  void DragThumb(LONG Bar, double Fraction) {
    SCROLLBARINFO bar;
    ASSERT_TRUE(GetScrollBarInfo(list_->Handle(), Bar, &bar));
    const RECT& r = bar.rcScrollBar;
    const bool vertical = Bar == OBJID_VSCROLL;
    const int across = vertical ? (r.left + r.right) / 2 : (r.top + r.bottom) / 2;
    const int start = vertical ? r.top : r.left;
    const int length = vertical ? r.bottom - r.top : r.right - r.left;
    const int thumb = start + (bar.xyThumbTop + bar.xyThumbBottom) / 2;
    const int drop = start + bar.dxyLineButton +
                     static_cast<int>(Fraction * (length - 2 * bar.dxyLineButton));
    SimulateMouseDown(TSimButton::Left, vertical ? POINT{across, thumb} : POINT{thumb, across});
    clock_->Advance(1);
    SimulateMouseUp(TSimButton::Left, vertical ? POINT{across, drop} : POINT{drop, across});
    Pump();
  }
};

TEST_F(TreeListThumbDragOnLongLists, TheRowsFollowTheThumbPastSixteenBitRowNumbers) {
  constexpr int kRows = 100000;
  MakeList(1, 0, 80, [](TOnScreenTreeList* tl) {
    TdxTreeListUpdateScope update(tl);
    for (int i = 0; i < kRows; ++i) tl->Add()->SetString(0, Utf8ToString(std::to_string(i)));
  });
  // Fractions of the track whose rows lie beyond 32767 and beyond 65535.
  for (double fraction : {0.5, 0.9}) {
    SCOPED_TRACE(fraction);
    DragThumb(OBJID_VSCROLL, fraction);
    const int expected = static_cast<int>(fraction * kRows);
    EXPECT_NEAR(expected, list_->GetTopIndex(), kRows / 50);
    SCROLLINFO bar;
    bar.fMask = SIF_POS;
    list_->GetScrollInfo(SB_VERT, bar);
    EXPECT_EQ(list_->GetTopIndex(), bar.nPos);
  }
}

TEST_F(TreeListThumbDragOnLongLists, TheLeftEdgeFollowsTheThumbPastSixteenBitWidths) {
  MakeList(250, 2, 150);
  const int widest = list_->GetScrollableBandsWidth() - list_->GetScrollableAreaWidth();
  ASSERT_GT(widest, 32767);
  DragThumb(OBJID_HSCROLL, 1.0);
  EXPECT_EQ(widest, list_->LeftCoord());
  DragThumb(OBJID_HSCROLL, 0.9);
  EXPECT_NEAR(0.9 * widest, list_->LeftCoord(), widest / 50);
}

}  // namespace
