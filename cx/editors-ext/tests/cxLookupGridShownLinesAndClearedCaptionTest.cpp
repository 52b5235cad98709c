// A lookup grid over the categories on a shown form, its options changed while it is shown: grid
// lines, the header, whole-row selection; the top row kept clear of an empty band; column sizes
// and what a form file keeps of the columns and options.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"

namespace lookup_grid_lines_shown {

class CxLookupGridLinesShown : public CxControlsTest {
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
  TcxLookupGridRowViewInfo* Row(int AIndex) {
    TcxLookupGridRowViewInfo* row = Layout()->FindRow(AIndex);
    EXPECT_NE(row, nullptr) << "row " << AIndex << " laid out";
    return row;
  }
  // A point of a cell's content away from its left-aligned or one-character text.
  TColor CellPixel(int ARow, int AColumn) {
    const RECT r = Row(ARow)->Cells.at(static_cast<size_t>(AColumn)).ContentBounds;
    return ScreenPixel(grid_, r.left + (r.right - r.left) * 2 / 3, (r.top + r.bottom) / 2);
  }

  TLookupGridTables tables_;
  TForm* form_ = nullptr;
  TcxLookupDBGrid* grid_ = nullptr;
};

TEST_F(CxLookupGridLinesShown, GridLinesSetOnAShownGrid) {
  struct Case {
    TcxGridLines lines;
    int extraRowHeight;
    bool vertical, horizontal;
  };
  const Case cases[] = {
      {glNone, 0, false, false},
      {glBoth, 1, true, true},
      {glHorizontal, 1, false, true},
      {glVertical, 0, true, false},
  };
  const TColor lineColor = ColorToRGB(Layout()->GetGridLineColor());
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.lines));
    grid_->Options()->SetGridLines(c.lines);
    Pump();
    EXPECT_EQ(Layout()->RowStep(), Layout()->RowHeight + c.extraRowHeight);
    const TcxLookupGridRowViewInfo* row = Row(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Bounds.bottom - row->Bounds.top, Layout()->RowStep());
    const int columnEnd = row->Cells[0].Bounds.right - 1;
    const int middleY = (row->Bounds.top + row->Bounds.bottom) / 2;
    EXPECT_EQ(ScreenPixel(grid_, columnEnd, middleY) == lineColor, c.vertical);
    EXPECT_EQ(ScreenPixel(grid_, 30, row->Bounds.bottom - 1) == lineColor, c.horizontal);
  }
}

TEST_F(CxLookupGridLinesShown, HeaderHiddenOnAShownGridLetsRowsStartAtTheTop) {
  const TColor headerColor = ColorToRGB(Layout()->GetHeaderColor());
  ASSERT_GT(Layout()->HeaderBand.bottom, Layout()->HeaderBand.top);
  EXPECT_EQ(ScreenPixel(grid_, 100, Layout()->HeaderBand.top + 3), headerColor);
  grid_->Options()->SetShowHeader(false);
  Pump();
  EXPECT_EQ(Layout()->HeaderBand.bottom, Layout()->HeaderBand.top);
  EXPECT_EQ(Layout()->RowArea.top, Layout()->HeaderBand.top);
  EXPECT_EQ(Row(0)->Bounds.top, Layout()->RowArea.top);
  EXPECT_NE(ScreenPixel(grid_, 100, Row(0)->Bounds.top + 3), headerColor);
}

TEST_F(CxLookupGridLinesShown, FocusedColumnKeepsContentColoursWithoutWholeRowSelection) {
  const TColor selection = ColorToRGB(Layout()->GetSelectionColor());
  const TColor content = ColorToRGB(Layout()->GetContentColor());
  ASSERT_NE(selection, content);
  const RECT cell = Row(2)->Cells[0].ContentBounds;
  Click(grid_, cell.left + 4, (cell.top + cell.bottom) / 2);
  ASSERT_EQ(grid_->FocusedRowIndex(), 2);
  EXPECT_EQ(CellPixel(2, 0), selection);
  EXPECT_EQ(CellPixel(2, 1), selection);

  grid_->Options()->SetRowSelect(false);
  Pump();
  grid_->SetFocusedColumn(grid_->Columns()->Items(0));
  Pump();
  EXPECT_EQ(CellPixel(2, 0), content) << "the focused column's cell";
  EXPECT_EQ(CellPixel(2, 1), selection);

  grid_->Options()->SetRowSelect(true);
  Pump();
  EXPECT_EQ(grid_->FocusedColumn(), nullptr);
  EXPECT_EQ(CellPixel(2, 0), selection);
  EXPECT_EQ(CellPixel(3, 0), content);
}

// Less than a row may stay free under the last one, never a whole row.
TEST_F(CxLookupGridLinesShown, TopRowNearTheEndKeepsTheLastRowDown) {
  const int rows = grid_->DataController()->GetRowCount();
  ASSERT_EQ(rows, 12);
  ASSERT_LT(Layout()->WholeRowCount, rows) << "the grid must scroll";
  grid_->SetTopRowIndex(rows - 1);
  Pump();
  EXPECT_EQ(grid_->TopRowIndex(), rows - Layout()->WholeRowCount);
  EXPECT_LT(Layout()->BottomGap.bottom - Layout()->BottomGap.top, Layout()->RowStep());
  ASSERT_NE(Layout()->FindRow(rows - 1), nullptr);
  EXPECT_EQ(Layout()->FindRow(rows - 1)->Bounds.bottom, Layout()->FullRowArea.bottom) << "the last row is whole";
  grid_->SetTopRowIndex(0);
  Pump();
  EXPECT_EQ(grid_->TopRowIndex(), 0);
}

TEST_F(CxLookupGridLinesShown, ColumnSizesAreClamped) {
  TcxLookupGridColumn* column = grid_->Columns()->Add();
  EXPECT_EQ(column->Width(), 64);
  EXPECT_FALSE(column->IsWidthAssigned());
  column->SetMinWidth(-5);
  EXPECT_EQ(column->MinWidth(), 0);
  column->SetMinWidth(100);
  EXPECT_EQ(column->Width(), 100);
  column->SetMinWidth(20);
  column->SetWidth(10);
  EXPECT_EQ(column->Width(), 20);
  EXPECT_TRUE(column->IsWidthAssigned());
}

TEST_F(CxLookupGridLinesShown, AnsiSortOffRemovesTheControllerOption) {
  grid_->Options()->SetAnsiSort(true);
  grid_->Options()->SetCaseInsensitive(true);
  EXPECT_TRUE(grid_->DataController()->GetOptions().Contains(dcoAnsiSort));
  grid_->Options()->SetAnsiSort(false);
  EXPECT_FALSE(grid_->DataController()->GetOptions().Contains(dcoAnsiSort));
  EXPECT_TRUE(grid_->DataController()->GetOptions().Contains(dcoCaseInsensitive));
  EXPECT_FALSE(grid_->Options()->AnsiSort());
}

TEST_F(CxLookupGridLinesShown, ColumnCopyTakesOnlyAssignedCaptionAndWidth) {
  TcxLookupGridColumn* source = grid_->Columns()->Add();
  TcxLookupGridColumn* target = grid_->Columns()->Add();
  target->SetCaption(u"Old");
  target->SetWidth(150);
  source->SetHeaderAlignment(taRightJustify);
  source->SetFixed(true);
  source->SetSorting(false);
  target->Assign(source);
  EXPECT_FALSE(target->IsCaptionAssigned());
  EXPECT_EQ(target->Caption(), u"");
  EXPECT_FALSE(target->IsWidthAssigned());
  EXPECT_EQ(target->Width(), 64);
  EXPECT_EQ(target->HeaderAlignment(), taRightJustify);
  EXPECT_TRUE(target->Fixed());
  EXPECT_FALSE(target->Sorting());
  source->SetCaption(u"New");
  source->SetWidth(90);
  target->Assign(source);
  EXPECT_EQ(target->Caption(), u"New");
  EXPECT_EQ(target->Width(), 90);
}

TEST_F(CxLookupGridLinesShown, FormFileKeepsOptionsAndAssignedColumnValues) {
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

}  // namespace lookup_grid_lines_shown
