// The numbers a shown table view's layout gives: how many rows fit, how high each kind of row is
// under each grid-line mode, where the parts stack, and the heights asked for by a drop-down list.
#include <gtest/gtest.h>

#include "cx/grid/cxGridPreview.h"
#include "cx/grid/cxGridPreviewViewInfo.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableFiltering.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

// Column 0 gets a group key that cycles through AGroups letters, column 1 a label of its own for
// each row. With ACount 4 and AGroups 2 the keys run Ga, Gb, Ga, Gb, so grouping by column 0 gives
// two groups of two. AGroups is a divisor and must be at least 1.
TTextRows RowsNumbered(int ACount, int AGroups = 1) {
  TTextRows rows;
  for (int i = 0; i < ACount; ++i)
    rows.push_back({String(u"G") + String(1, static_cast<char16_t>(u'a' + i % AGroups)),
                    String(u"Row ") + String(1, static_cast<char16_t>(u'A' + i))});
  return rows;
}

class CxGridRowsAreaNumbersTest : public CxShownTableTest {
 protected:
  TcxGridRowsViewInfo* Rows() const { return ViewInfo()->RowsViewInfo(); }
  // AIndex counts laid-out rows, group rows included, and must stay below RowCount. The cast is
  // unchecked.
  TcxCustomGridRowViewInfo* Row(int AIndex) const {
    return static_cast<TcxCustomGridRowViewInfo*>(Rows()->Items(AIndex));
  }
  // This is the full height of the row's bounds, so it includes a row separator or a closing grid
  // line, which DataRowHeight leaves out.
  int RowHeight(int AIndex) const {
    const RECT b = Row(AIndex)->Bounds;
    return b.bottom - b.top;
  }
  int Height(const RECT& R) const { return R.bottom - R.top; }
};

TEST_F(CxGridRowsAreaNumbersTest, AreaOfTenAndAHalfRowsShowsTenWholeRowsAndLaysOutEleven) {
  ShowTable(2, RowsNumbered(20));
  const int rowHeight = Rows()->DataRowHeight();
  ASSERT_GT(rowHeight, 4);
  const int areaNow = Height(Rows()->ContentBounds);
  // Only the difference between the wanted and the present area is added to the grid, so the
  // header and other parts keep their heights. With 20-pixel rows and an area of 150, the target
  // is 210 and the grid grows by 60.
  grid_->SetHeight(grid_->Height() + (10 * rowHeight + rowHeight / 2 - areaNow));
  Pump();
  ASSERT_EQ(Height(Rows()->ContentBounds), 10 * rowHeight + rowHeight / 2);
  // VisibleCount counts whole rows only, while RowCount also takes in the row cut off at the
  // bottom edge.
  EXPECT_EQ(Rows()->VisibleCount(), 10);
  EXPECT_EQ(Rows()->RowCount(), 11);
  // Exactly ten rows: the eleventh is not laid out at all.
  grid_->SetHeight(grid_->Height() - rowHeight / 2);
  Pump();
  EXPECT_EQ(Rows()->VisibleCount(), 10);
  EXPECT_EQ(Rows()->RowCount(), 10);
}

TEST_F(CxGridRowsAreaNumbersTest, RowTallerThanTheAreaStillCountsAsVisible) {
  ShowTable(2, RowsNumbered(5));
  const int rowHeight = Rows()->DataRowHeight();
  const int areaNow = Height(Rows()->ContentBounds);
  // The area shrinks to half a row, so no whole row fits, yet the count must not fall to 0.
  grid_->SetHeight(grid_->Height() - areaNow + rowHeight / 2);
  Pump();
  EXPECT_EQ(Rows()->VisibleCount(), 1);
  EXPECT_EQ(Rows()->RowCount(), 1);
}

TEST_F(CxGridRowsAreaNumbersTest, EmptyViewLaysOutNoRows) {
  ShowTable(2, {});
  EXPECT_EQ(Rows()->VisibleCount(), 0);
  EXPECT_EQ(Rows()->RowCount(), 0);
  EXPECT_EQ(ViewInfo()->VisibleRecordCount(), 0);
}

TEST_F(CxGridRowsAreaNumbersTest, RowsWithoutHorizontalLinesAreOnePixelLower) {
  ShowTable(2, RowsNumbered(6, 2));
  view_->Columns(0)->SetGroupIndex(0);
  view_->ViewData()->Expand(true);
  Pump();
  // Row 0 is a group row, row 1 a data row.
  ASSERT_TRUE(view_->ViewData()->Records(0)->Expandable());
  ASSERT_FALSE(view_->ViewData()->Records(1)->Expandable());
  // These heights are the baseline, taken in the mode the view starts with. The glHorizontal and
  // glBoth cases expect no difference from it, so that mode must include horizontal lines.
  const int groupBoth = RowHeight(0), dataBoth = RowHeight(1);
  const struct {
    TcxGridLines Lines;
    int Less;
  } cases[] = {{glHorizontal, 0}, {glNone, 1}, {glVertical, 1}, {glBoth, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Lines));
    view_->OptionsView()->SetGridLines(c.Lines);
    Pump();
    EXPECT_EQ(RowHeight(0), groupBoth - c.Less);
    // Row 1 is deliberately not the last row: under glVertical the last one gets an extra closing
    // line and would not come out lower.
    EXPECT_EQ(RowHeight(1), dataBoth - c.Less);
    EXPECT_EQ(Rows()->DataRowHeight(), dataBoth - c.Less);
  }
}

TEST_F(CxGridRowsAreaNumbersTest, CellBordersFollowTheGridLines) {
  ShowTable(2, RowsNumbered(3));
  const struct {
    TcxGridLines Lines;
    // Inner is expected when the first argument is false, Right when it is true. They differ only
    // under glHorizontal, where the right edge is still closed by a border.
    TcxBorders Inner, Right;
  } cases[] = {{glBoth, {bRight, bBottom}, {bRight, bBottom}},
               {glNone, {}, {}},
               {glVertical, {bRight}, {bRight}},
               {glHorizontal, {bBottom}, {bRight, bBottom}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Lines));
    view_->OptionsView()->SetGridLines(c.Lines);
    Pump();
    // The second argument must make no difference in any mode, so both values are checked against
    // the same expectation.
    for (bool bottom : {false, true}) {
      EXPECT_EQ(ViewInfo()->GetCellBorders(false, bottom), c.Inner);
      EXPECT_EQ(ViewInfo()->GetCellBorders(true, bottom), c.Right);
    }
  }
}

TEST_F(CxGridRowsAreaNumbersTest, PopupHeightsHoldAtLeastOneRowAndAtMostTheRecords) {
  ShowTable(2, RowsNumbered(5));
  const int rowHeight = Rows()->DataRowHeight();
  const int rest = ViewInfo()->GetNonRecordsAreaHeight(true);
  // A request too small for even one row is raised to one row.
  EXPECT_EQ(ViewInfo()->GetNearestPopupHeight(1, false), rest + rowHeight);
  EXPECT_EQ(ViewInfo()->GetNearestPopupHeight(100000, false), rest + 5 * rowHeight);
  // With true as the second argument the upper limit is one row more than the five records.
  EXPECT_EQ(ViewInfo()->GetNearestPopupHeight(100000, true), rest + 6 * rowHeight);
  // Heights between two whole rows are rounded down. With rest 50 and 20-pixel rows, 129 is asked
  // for and 110 comes back, which is three rows.
  EXPECT_EQ(ViewInfo()->GetNearestPopupHeight(rest + 3 * rowHeight + rowHeight - 1, false), rest + 3 * rowHeight);
  EXPECT_EQ(ViewInfo()->GetPopupHeightForRows(4), rest + 4 * rowHeight);
}

TEST_F(CxGridRowsAreaNumbersTest, AutoWidthViewWithoutVisibleColumnsIsAsWideAsItsClientArea) {
  ShowTable(2, RowsNumbered(3));
  view_->OptionsView()->SetColumnAutoWidth(true);
  view_->Columns(0)->SetVisible(false);
  view_->Columns(1)->SetVisible(false);
  Pump();
  const RECT client = ViewInfo()->GetClientBounds();
  EXPECT_EQ(ViewInfo()->DataWidth(), client.right - client.left);
  // Each data row shows one empty cells-area cell across the row.
  auto* row = static_cast<TcxGridDataRowViewInfo*>(Row(0));
  ASSERT_NE(row->CellsArea(), nullptr);
  EXPECT_TRUE(row->CellsArea()->Visible());
  EXPECT_EQ(row->CellsArea()->Bounds.left, row->Bounds.left);
}

TEST_F(CxGridRowsAreaNumbersTest, PartsStackAroundTheRowsAndFilterBarFollowsTheFooter) {
  ShowTable(2, RowsNumbered(3));
  view_->OptionsView()->SetFooter(true);
  view_->Filtering()->SetVisible(fvAlways);
  Pump();
  TcxGridTableViewInfo* vi = ViewInfo();
  const RECT box = vi->GroupByBoxViewInfo()->Bounds, header = vi->HeaderViewInfo()->Bounds;
  const RECT footer = vi->FooterViewInfo()->Bounds, filter = vi->FilterViewInfo()->Bounds;
  const RECT rows = vi->GetClientBounds();
  EXPECT_EQ(box.top, vi->Bounds.top);
  EXPECT_EQ(header.top, box.bottom);
  EXPECT_EQ(rows.top, header.bottom);
  EXPECT_EQ(footer.top, rows.bottom);
  EXPECT_EQ(filter.top, footer.bottom);
  EXPECT_EQ(filter.bottom, vi->Bounds.bottom);
  view_->OptionsView()->SetFooter(false);
  Pump();
  // The bounds copied above describe the layout with the footer, so they are read anew here. The
  // filter bar moves up against the rows but still ends at the view's bottom.
  EXPECT_EQ(vi->FilterViewInfo()->Bounds.top, vi->GetClientBounds().bottom);
  EXPECT_EQ(vi->FilterViewInfo()->Bounds.bottom, vi->Bounds.bottom);
}

TEST_F(CxGridRowsAreaNumbersTest, RowSeparatorAddsItsWidthAndRunsUnderClosedGroupsIndents) {
  ShowTable(2, RowsNumbered(4, 2));
  view_->Columns(0)->SetGroupIndex(0);
  view_->ViewData()->Expand(true);
  view_->OptionsView()->SetRowSeparatorWidth(2);
  Pump();
  // Rows: group Ga, two data rows, group Gb, two data rows.
  const int dataRowHeight = Rows()->DataRowHeight();
  EXPECT_EQ(RowHeight(1), dataRowHeight + 2);
  auto* inner = Row(1);
  auto* last = Row(2);
  // Row 1 is followed by another row of its group, so its separator starts at the content. Row 2
  // closes the group, and its separator starts one level indent further left.
  EXPECT_EQ(inner->GetSeparatorBounds().left, inner->GetContentLeft());
  EXPECT_EQ(last->GetSeparatorBounds().left, last->GetContentLeft() - ViewInfo()->LevelIndent());
  EXPECT_EQ(Height(last->GetSeparatorBounds()), 2);
  EXPECT_EQ(last->GetSeparatorBounds().bottom, last->Bounds.bottom);
}

TEST_F(CxGridRowsAreaNumbersTest, VerticalLinesCloseOnlyTheLastRowWithoutSeparator) {
  ShowTable(2, RowsNumbered(3));
  view_->OptionsView()->SetGridLines(glVertical);
  Pump();
  const int dataRowHeight = Rows()->DataRowHeight();
  EXPECT_EQ(RowHeight(0), dataRowHeight);
  EXPECT_EQ(RowHeight(2), dataRowHeight + 1);
  EXPECT_TRUE(Row(2)->HasLastHorzGridLine());
  EXPECT_FALSE(Row(1)->HasLastHorzGridLine());
  // A separator takes the place of the closing line. With 20-pixel rows the last row is 21 high
  // both before and after, first through the line and then through the separator.
  view_->OptionsView()->SetRowSeparatorWidth(1);
  Pump();
  EXPECT_FALSE(Row(2)->HasLastHorzGridLine());
  EXPECT_EQ(RowHeight(2), dataRowHeight + 1);
}

TEST_F(CxGridRowsAreaNumbersTest, FixedPreviewIsItsLinesHighAboveTheCells) {
  ShowTable(2, RowsNumbered(3));
  view_->Preview()->SetColumn(view_->Columns(1));
  view_->Preview()->SetVisible(true);
  view_->Preview()->SetAutoHeight(false);
  view_->Preview()->SetMaxLineCount(3);
  view_->Preview()->SetPlace(ppTop);
  Pump();
  auto* row = static_cast<TcxGridDataRowViewInfo*>(Row(0));
  ASSERT_NE(row->Preview(), nullptr);
  const int line = ViewInfo()->FontHeight(row->Preview()->Params().Font);
  const RECT preview = row->Preview()->Bounds;
  // The height is three text lines, 4 pixels of fixed extra and 1 for the horizontal grid line.
  // With 13-pixel lines that is 44, and 43 once glVertical drops the grid line.
  EXPECT_EQ(Height(preview), 3 * line + 4 + 1);
  EXPECT_EQ(preview.top, row->Bounds.top);
  EXPECT_EQ(row->Cells(0)->Bounds.top, preview.bottom);
  view_->OptionsView()->SetGridLines(glVertical);
  Pump();
  // The row is fetched again after each layout change, because the earlier pointer may not outlive
  // the old layout.
  row = static_cast<TcxGridDataRowViewInfo*>(Row(0));
  EXPECT_EQ(Height(row->Preview()->Bounds), 3 * line + 4);
  view_->Preview()->SetPlace(ppBottom);
  Pump();
  row = static_cast<TcxGridDataRowViewInfo*>(Row(0));
  EXPECT_EQ(row->Preview()->Bounds.top, row->Cells(0)->Bounds.bottom);
}

}  // namespace
