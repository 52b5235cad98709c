// A double click fires OnDblClick once on rows and on the empty area below them, and not on the
// header.
#include "dx/treelist/tests/TreeListOnScreen.h"

namespace {

// Sends two left clicks to one point and counts how often OnDblClick fires. The tested points are
// derived from row and cell rectangles, and the hit kind is asserted first where a point lies
// outside the rows.
class TreeListInputDoubleClickAreas : public TreeListOnScreen {
 protected:
  int DoubleClickAt(POINT P) {
    int doubles = 0;
    list_->OnDblClick = [&](TObject*) { ++doubles; };
    // Moves the clock past the double-click time, so the first click cannot pair with the last one
    // of an earlier call.
    clock_->Advance(GetDoubleClickTime() + 100);
    SimulateClick(TSimButton::Left, At(P.x, P.y));
    SimulateClick(TSimButton::Left, At(P.x, P.y));
    Pump();
    list_->OnDblClick = nullptr;
    return doubles;
  }
};

TEST_F(TreeListInputDoubleClickAreas, RowsAndTheEmptyAreaFireOnceTheHeaderNever) {
  MakeList(2, 2, 100);
  RECT last{};
  list_->GetNodeRect(list_->GetItem(1), last);
  const POINT below{40, last.bottom + 20};
  ASSERT_EQ(tlhNowhere, list_->GetHitKindAt(below.x, below.y));
  EXPECT_EQ(1, DoubleClickAt(below));
  EXPECT_EQ(1, DoubleClickAt(CellCentre(list_->GetItem(0), 1)));
  RECT cell{};
  list_->GetCellRect(list_->GetItem(0), 0, cell);
  // Five pixels above the first row's cell lies the header.
  const POINT header{40, cell.top - 5};
  ASSERT_EQ(tlhHeader, list_->GetHitKindAt(header.x, header.y));
  EXPECT_EQ(0, DoubleClickAt(header));
  EXPECT_EQ(tsNormal, list_->State());
  EXPECT_FALSE(EditorShown());
}

}  // namespace
