// A double click on a header's sizing edge, on either side of the border it straddles.
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"


class CxGridSizingEdgeDoubleClickTest : public CxGridHeaderMouseTest {};

// The edge straddles the border; its double click is the best fit and nothing else: no sorting,
// no header click.
TEST_F(CxGridSizingEdgeDoubleClickTest, DoubleClickOnSizingEdgeAppliesBestFitOnly) {
  TcxGridColumn* surname = Column(u"SURNAME");
  int headerClicks = 0, viewClicks = 0;
  surname->OnHeaderClick = [&](TObject*) { ++headerClicks; };
  view_->OnColumnHeaderClick = [&](TcxGridTableView*, TcxGridColumn*) { ++viewClicks; };
  const int bestFit = surname->GetBestFitWidth();
  ASSERT_NE(bestFit, 100) << "the case needs a best fit other than the width";
  for (int offset : {-3, 2}) {
    SCOPED_TRACE(offset);
    surname->SetWidth(100);
    Pump();
    const RECT cell = HeaderBounds(u"SURNAME");
    const int x = cell.right + offset, y = MiddleY(cell);
    clock_->Advance(1000);
    Down(view_->Site(), x, y);
    Up(view_->Site(), x, y);
    Down(view_->Site(), x, y);
    Up(view_->Site(), x, y);
    Pump();
    EXPECT_EQ(surname->Width(), bestFit);
    EXPECT_EQ(surname->SortOrder(), soNone);
    EXPECT_EQ(Column(u"CITY")->SortOrder(), soNone);
    EXPECT_EQ(headerClicks, 0);
    EXPECT_EQ(viewClicks, 0);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}
