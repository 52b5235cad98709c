// A grouping cell of the group-by box dragged with the mouse to either edge of its own place: no
// arrows, and a drop there changes neither the grouping order nor tells the view anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

namespace {

class CxGridGroupingCellOwnPlaceDropTest : public CxGridHeaderMouseTest {
 protected:
  RECT GroupCell(int AIndex) { return ViewInfo()->GroupByBoxViewInfo()->Items(AIndex)->Bounds; }
  std::vector<int> GroupIndexes() {
    return {Column(u"ID")->GroupIndex(), Column(u"SURNAME")->GroupIndex(), Column(u"CITY")->GroupIndex()};
  }
};

TEST_F(CxGridGroupingCellOwnPlaceDropTest, EitherEdgeOfItsOwnPlaceShowsNoArrowsAndChangesNothing) {
  int moves = 0;
  view_->OnColumnPosChanged = [&moves](TcxGridTableView*, TcxGridColumn*) { ++moves; };
  Column(u"CITY")->SetGroupIndex(0);
  Column(u"SURNAME")->SetGroupIndex(1);
  Pump();
  for (const bool after : {false, true}) {
    SCOPED_TRACE(after ? "after its cell" : "before its cell");
    const RECT own = GroupCell(1);
    const POINT from{(own.left + own.right) / 2, MiddleY(own)};
    const POINT to{after ? own.right - 3 : own.left + 3, MiddleY(own)};
    DragTo(from, to);
    EXPECT_EQ(LimePixels(), 0);
    Up(view_->Site(), to.x, to.y);
    Pump();
    EXPECT_EQ(GroupIndexes(), (std::vector<int>{-1, 1, 0}));
    EXPECT_EQ(moves, 0);
  }
}

}  // namespace
