// A lookup grid over the categories on a shown form: every kind of grid lines set while shown, on
// screen; and a form file keeping the options and the column values that were assigned, a cleared
// caption among them.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"

namespace lookup_grid_lines_and_caption {

// Shows a grid bound to the categories, which must give it two columns. One test switches the grid
// lines while the grid is on screen and compares the layout's numbers with the pixels drawn; the
// other sets options and column values, passes the grid through the form text and reads them from
// the copy. Both work on the live grid's layout or properties, with Pump letting a change reach
// the screen before pixels are read.
class CxLookupGridLinesAndCaption : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 300);
    grid_ = new TcxLookupDBGrid(form_);
    grid_->SetParent(form_);
    grid_->SetBounds(10, 10, 300, 200);
    BindToCategories(grid_, tables_.categorySource);
    form_->Show();
    Pump();
    ASSERT_EQ(grid_->Columns()->Count(), 2);
  }
  TcxLookupGridViewInfo* Layout() { return grid_->ViewInfo(); }
  // A fatal assertion cannot be used in a function that returns a value, so a missing row is
  // reported here and null is returned; the caller has to check before using it.
  TcxLookupGridRowViewInfo* Row(int AIndex) {
    TcxLookupGridRowViewInfo* row = Layout()->FindRow(AIndex);
    EXPECT_NE(row, nullptr) << "row " << AIndex << " laid out";
    return row;
  }

  TLookupGridTables tables_;
  TForm* form_ = nullptr;
  TcxLookupDBGrid* grid_ = nullptr;
};

TEST_F(CxLookupGridLinesAndCaption, GridLinesSetOnAShownGrid) {
  // A horizontal line takes one pixel of its own, so it adds to the row step, while vertical lines
  // leave the step alone.
  struct Case {
    TcxGridLines lines;
    int extraRowHeight;
    bool vertical, horizontal, rightEdge;
  };
  // The line at the right of the last cell stands with horizontal lines too.
  const Case cases[] = {
      {glNone, 0, false, false, false},
      {glBoth, 1, true, true, true},
      {glHorizontal, 1, false, true, true},
      {glVertical, 0, true, false, true},
  };
  // The colour may be a system colour, which has to become RGB before it can equal a screen pixel.
  const TColor lineColor = ColorToRGB(Layout()->GetGridLineColor());
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.lines));
    // The same grid goes through all cases, so the step must also shrink back when glVertical
    // follows glHorizontal.
    grid_->Options()->SetGridLines(c.lines);
    Pump();
    EXPECT_EQ(Layout()->RowStep(), Layout()->RowHeight + c.extraRowHeight);
    const TcxLookupGridRowViewInfo* row = Row(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Bounds.bottom - row->Bounds.top, Layout()->RowStep());
    // Bounds end one past the last pixel, so a line lies at right - 1 or bottom - 1.
    const int columnEnd = row->Cells[0].Bounds.right - 1;
    const int middleY = (row->Bounds.top + row->Bounds.bottom) / 2;
    // Comparing with the flag checks that the line is missing where it should be, as well as
    // present where it should be.
    EXPECT_EQ(ScreenPixel(grid_, columnEnd, middleY) == lineColor, c.vertical);
    EXPECT_EQ(ScreenPixel(grid_, 30, row->Bounds.bottom - 1) == lineColor, c.horizontal);
    EXPECT_EQ(ScreenPixel(grid_, row->Cells.back().Bounds.right - 1, middleY) == lineColor, c.rightEdge);
  }
}

TEST_F(CxLookupGridLinesAndCaption, FormFileKeepsOptionsAndAssignedColumnValues) {
  grid_->Options()->SetGridLines(glNone);
  grid_->Options()->SetShowHeader(false);
  grid_->Options()->SetRowSelect(false);
  grid_->Options()->SetColumnSorting(false);
  grid_->Options()->SetAnsiSort(true);
  TcxLookupGridColumn* name = grid_->Columns()->Items(0);
  name->SetCaption(u"");  // assigned, though empty
  name->SetMinWidth(0);
  name->SetHeaderAlignment(taCenter);
  TcxLookupGridColumn* key = grid_->Columns()->Items(1);
  // The width is assigned on this column alone, and the copy must know it as assigned, not just
  // have the value 33.
  key->SetWidth(33);
  key->SetFixed(true);

  std::unique_ptr<TcxLookupDBGrid> read = ReadBackCopy(grid_, form_);
  ASSERT_EQ(read->Columns()->Count(), 2);
  EXPECT_EQ(read->Options()->GridLines(), glNone);
  EXPECT_FALSE(read->Options()->ShowHeader());
  EXPECT_FALSE(read->Options()->RowSelect());
  EXPECT_FALSE(read->Options()->ColumnSorting());
  EXPECT_TRUE(read->Options()->AnsiSort());
  EXPECT_TRUE(read->Columns()->Items(0)->IsCaptionAssigned());
  EXPECT_EQ(read->Columns()->Items(0)->Caption(), u"");
  EXPECT_EQ(read->Columns()->Items(0)->MinWidth(), 0);
  EXPECT_EQ(read->Columns()->Items(0)->HeaderAlignment(), taCenter);
  EXPECT_EQ(read->Columns()->Items(1)->Width(), 33);
  EXPECT_TRUE(read->Columns()->Items(1)->IsWidthAssigned());
  EXPECT_TRUE(read->Columns()->Items(1)->Fixed());
}

}  // namespace lookup_grid_lines_and_caption
