// The grid's own hit test asked at grid points once tabs and a frame put the view's site off the
// grid's corner, set after Show: a tab, the view's header cell and a row each answer for the point
// the screen shows them at.
#include <string>

#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

class CxGridHitTestThroughTabsAndFrameTest : public CxGridHeaderMouseTest {
 protected:
  // A site point in grid coordinates.
  POINT InGrid(POINT ASitePoint) {
    return POINT{ASitePoint.x + view_->Site()->Left(), ASitePoint.y + view_->Site()->Top()};
  }
  static POINT Centre(const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }
};

TEST_F(CxGridHitTestThroughTabsAndFrameTest, PointsAnswerForWhatStandsThere) {
  TcxGridLevel* people = grid_->RootLevel()->Items(0);
  people->SetCaption(u"People");
  TcxGridLevel* other = grid_->RootLevel()->AddLevel();
  other->SetCaption(u"Other");
  other->SetGridView(new TTestGridView(form_));
  for (TcxGridDetailTabsPosition position : {dtpTop, dtpLeft}) {
    SCOPED_TRACE(position == dtpTop ? "top" : "left");
    grid_->RootLevelOptions()->SetDetailTabsPosition(position);
    grid_->RootLevelOptions()->SetDetailFrameWidth(3);
    Pump();
    ASSERT_TRUE(view_->Site()->Left() > 0 || view_->Site()->Top() > 0) << "the site stands off the corner";

    // The second tab.
    const RECT tab = grid_->ViewInfo()->DetailsSiteViewInfo()->TabsViewInfo()->Items(1)->Bounds;
    auto* tabHit = dynamic_cast<TcxGridDetailsSiteTabHitTest*>(grid_->ViewInfo()->GetHitTest(Centre(tab).x, Centre(tab).y));
    ASSERT_NE(tabHit, nullptr);
    EXPECT_EQ(tabHit->Level, other);
    EXPECT_EQ(tabHit->Owner, grid_);

    // The surname header, where the screen shows it.
    const POINT header = InGrid(Centre(HeaderBounds(u"SURNAME")));
    auto* headerHit = dynamic_cast<TcxGridColumnHeaderHitTest*>(grid_->ViewInfo()->GetHitTest(header.x, header.y));
    ASSERT_NE(headerHit, nullptr);
    EXPECT_EQ(headerHit->Column, Column(u"SURNAME"));

    // The second row.
    const POINT row = InGrid(Centre(ViewInfo()->RecordsViewInfo()->Items(1)->Bounds));
    auto* rowHit = dynamic_cast<TcxGridRecordHitTest*>(grid_->ViewInfo()->GetHitTest(row.x, row.y));
    ASSERT_NE(rowHit, nullptr);
    EXPECT_EQ(rowHit->GridRecordIndex(), 1);
  }
}
