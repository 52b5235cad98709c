// Header drags on a grouped view: sizing the first column, whose header cell carries the group
// indent, and a grouping cell dragged back into the header between two headers.
#include <vector>

#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

namespace cx_grid_header_drag_while_grouped_test {

// Groups by CITY with a header drag, then makes further drags on the view in that state.
// GroupByCity has to run first in each test, because it hides CITY and changes the layout that the
// later rectangles are read from. The event handlers are set after it, so that they record only
// the drags under test.
class CxGridHeaderDragWhileGroupedTest : public CxGridHeaderMouseTest {
 protected:
  void GroupByCity() {
    const RECT box = GroupByBoxBounds();
    const RECT city = HeaderBounds(u"CITY");
    DragAndDrop(POINT{city.left + 10, MiddleY(city)}, POINT{box.left + 40, MiddleY(box)});
    ASSERT_EQ(Column(u"CITY")->GroupIndex(), 0);
    ASSERT_FALSE(Column(u"CITY")->Visible()) << "a column grouped by a drag leaves the header";
  }
};

TEST_F(CxGridHeaderDragWhileGroupedTest, SizingTheFirstColumnOfAGroupedViewChangesItsWidthByTheDrag) {
  GroupByCity();
  std::vector<TcxGridColumn*> sized;
  view_->OnColumnSizeChanged = [&](TcxGridTableView*, TcxGridColumn* AColumn) { sized.push_back(AColumn); };
  const RECT id = HeaderBounds(u"ID");
  const int width = Column(u"ID")->Width();
  // Width() is smaller than the cell, so the loop follows the column's width and the cell's right
  // edge separately; both must change by the same delta.
  ASSERT_GT(id.right - id.left, width) << "the first header cell carries the group indent";
  const POINT edge{id.right - 1, MiddleY(id)};
  for (int delta : {25, -10}) {
    SCOPED_TRACE(delta);
    const int before = Column(u"ID")->Width();
    // Read afresh on each pass, since the first drag moves the edge by 25 pixels; only the y of
    // edge is still used.
    const RECT cell = HeaderBounds(u"ID");
    DragAndDrop(POINT{cell.right - 1, edge.y}, POINT{cell.right - 1 + delta, edge.y});
    EXPECT_EQ(Column(u"ID")->Width(), before + delta);
    EXPECT_EQ(HeaderBounds(u"ID").right, cell.right + delta) << "the edge lands where it was dropped";
  }
  // Net of both drags: 25 - 10 = 15.
  EXPECT_EQ(Column(u"ID")->Width(), width + 15);
  EXPECT_EQ(sized.size(), 2u);
  EXPECT_EQ(LimePixels(), 0);
}

TEST_F(CxGridHeaderDragWhileGroupedTest, AGroupingCellDroppedBetweenTwoHeadersUngroupsAndShowsTheColumnThere) {
  GroupByCity();
  std::vector<TcxGridColumn*> moved;
  view_->OnColumnPosChanged = [&](TcxGridTableView*, TcxGridColumn* AColumn) { moved.push_back(AColumn); };
  const RECT cell = ViewInfo()->GroupByBoxViewInfo()->Items(0)->Bounds;
  const RECT surname = HeaderBounds(u"SURNAME");
  // Three pixels inside the left side of SURNAME means before it, so CITY takes index 1 and
  // SURNAME goes from 1 to 2.
  DragAndDrop(POINT{cell.left + 10, MiddleY(cell)}, POINT{surname.left + 3, MiddleY(surname)});
  EXPECT_EQ(Column(u"CITY")->GroupIndex(), -1);
  EXPECT_TRUE(Column(u"CITY")->Visible());
  EXPECT_EQ(Column(u"CITY")->VisibleIndex(), 1) << "between ID and SURNAME, where it was dropped";
  EXPECT_EQ(Column(u"SURNAME")->VisibleIndex(), 2);
  // One event, for the dragged column; SURNAME changes its index too but is not reported.
  EXPECT_EQ(moved, std::vector<TcxGridColumn*>{Column(u"CITY")});
  EXPECT_EQ(LimePixels(), 0) << "no arrow is left on the screen";
  EXPECT_EQ(view_->DataController()->Groups()->GetGroupingItemCount(), 0);
}

}  // namespace cx_grid_header_drag_while_grouped_test
