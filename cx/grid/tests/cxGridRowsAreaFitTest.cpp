// How many rows the table view's rows area holds and how high it asks to be: rows cut at the
// bottom, a row taller than the area, the new-item row above the rows, rows made higher by lines,
// separators and previews, and the heights a drop-down list asks for.
#include "cx/grid/cxGridPreview.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace grid_rows_area_fit {

class CxGridRowsAreaFitTest : public CxGridDBTableViewTest {
 protected:
  TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  TcxGridRowsViewInfo* Rows() { return Layout()->RowsViewInfo(); }
  int RowHeight() { return Rows()->DataRowHeight(); }
  // Resizes the grid so that its rows area is AHeight pixels high.
  void SetRowsAreaHeight(int AHeight) {
    const int now = Rows()->ContentBounds.bottom - Rows()->ContentBounds.top;
    grid_->SetBounds(0, 0, grid_->Width(), grid_->Height() + AHeight - now);
    Pump();
    ASSERT_EQ(Rows()->ContentBounds.bottom - Rows()->ContentBounds.top, AHeight);
  }
};

// A row cut by the bottom edge is laid out but not fully visible; the controller's page of whole
// rows agrees with the laid-out count, with and without the new-item row above the rows.
TEST_F(CxGridRowsAreaFitTest, RowCutAtTheBottomIsLaidOutButNotVisible) {
  AddNumberedPeople();
  ShowPlainRows(40, 100, 80, 360, 300);
  for (bool newItemRow : {false, true}) {
    SCOPED_TRACE(newItemRow);
    view_->OptionsView()->SetNewItemRow(newItemRow);
    Pump();
    ASSERT_EQ(Rows()->NewItemRow() != nullptr, newItemRow);
    SetRowsAreaHeight(RowHeight() * 10 + RowHeight() / 2);
    EXPECT_EQ(Rows()->VisibleCount(), 10);
    EXPECT_EQ(Rows()->RowCount(), 11);
    EXPECT_EQ(Layout()->GetEqualHeightRecordCount(), 10);
    EXPECT_FALSE(view_->ViewData()->Records(10)->GetFullyVisible());
    EXPECT_TRUE(view_->ViewData()->Records(9)->GetFullyVisible());
    SetRowsAreaHeight(RowHeight() * 10);
    EXPECT_EQ(Rows()->VisibleCount(), 10);
    EXPECT_EQ(Rows()->RowCount(), 10);
    EXPECT_EQ(Layout()->GetEqualHeightRecordCount(), 10);
  }
}

// A rows area lower than one row still shows that row, counted as visible; an empty view lays out
// nothing.
TEST_F(CxGridRowsAreaFitTest, RowTallerThanTheAreaAndNoRows) {
  ShowPlainRows(40, 100, 80, 360, 300);
  SetRowsAreaHeight(RowHeight() / 2);
  EXPECT_EQ(Rows()->VisibleCount(), 1);
  EXPECT_EQ(Rows()->RowCount(), 1);
  view_->DataController()->Filter()->Root()->AddItem(Column(u"CITY"), foEqual, Variant(String(u"Nowhere")),
                                                      u"Nowhere");
  view_->DataController()->Filter()->SetActive(true);
  Pump();
  ASSERT_EQ(view_->ViewData()->RecordCount(), 0);
  EXPECT_EQ(Rows()->VisibleCount(), 0);
  EXPECT_EQ(Rows()->RowCount(), 0);
}

// The drop-down heights: at least one row, at most the rows there are (one more on request), and
// the new-item row counted beside the parts.
TEST_F(CxGridRowsAreaFitTest, PopupHeightsInWholeRows) {
  ShowPlainRows(40, 100, 80, 360, 300);
  for (bool newItemRow : {false, true}) {
    SCOPED_TRACE(newItemRow);
    view_->OptionsView()->SetNewItemRow(newItemRow);
    Pump();
    const int around = Layout()->GetNonRecordsAreaHeight(true);
    const int header = Layout()->HeaderViewInfo()->Bounds.bottom - Layout()->HeaderViewInfo()->Bounds.top;
    EXPECT_EQ(around, header + (newItemRow ? Rows()->NewItemRowHeight() : 0));
    EXPECT_EQ(Layout()->GetNearestPopupHeight(1, false), around + RowHeight());
    EXPECT_EQ(Layout()->GetNearestPopupHeight(around + RowHeight() * 3 + RowHeight() - 1, false),
              around + 3 * RowHeight());
    EXPECT_EQ(Layout()->GetNearestPopupHeight(100000, false), around + 5 * RowHeight());
    EXPECT_EQ(Layout()->GetNearestPopupHeight(100000, true), around + 6 * RowHeight());
    EXPECT_EQ(Layout()->GetPopupHeightForRows(4), around + 4 * RowHeight());
  }
}

// Rows without a horizontal grid line are a pixel lower, data and group rows alike; a row separator
// adds its width below the cells.
TEST_F(CxGridRowsAreaFitTest, RowHeightsFollowGridLinesAndSeparator) {
  ShowPlainRows(40, 100, 80, 360, 300);
  Column(u"CITY")->SetGroupIndex(0);
  view_->ViewData()->Expand(true);
  Pump();
  auto heights = [this] {
    // Row 0 is a group row, row 1 its first person.
    return std::pair{Rows()->Items(0)->Bounds.bottom - Rows()->Items(0)->Bounds.top,
                     Rows()->Items(1)->Bounds.bottom - Rows()->Items(1)->Bounds.top};
  };
  const auto both = heights();
  const struct {
    TcxGridLines lines;
    int lower;
  } cases[] = {{glNone, 1}, {glVertical, 1}, {glHorizontal, 0}, {glBoth, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.lines));
    view_->OptionsView()->SetGridLines(c.lines);
    Pump();
    EXPECT_EQ(heights().first, both.first - c.lower);
    EXPECT_EQ(heights().second, both.second - c.lower);
  }
  view_->OptionsView()->SetRowSeparatorWidth(2);
  Pump();
  EXPECT_EQ(heights().second, both.second + 2);
  EXPECT_EQ(Rows()->DataRowHeight(), both.second);
}

// With automatic column widths and no column shown the rows are as wide as the client area.
TEST_F(CxGridRowsAreaFitTest, NoVisibleColumnWithAutoWidth) {
  ShowPlainRows(40, 100, 80, 360, 300);
  view_->OptionsView()->SetColumnAutoWidth(true);
  for (const char16_t* field : {u"ID", u"SURNAME", u"CITY"}) Column(field)->SetVisible(false);
  Pump();
  const RECT client = Layout()->GetClientBounds();
  EXPECT_EQ(Layout()->DataWidth(), client.right - client.left);
  auto* row = static_cast<TcxGridDataRowViewInfo*>(Rows()->Items(0));
  EXPECT_EQ(row->Bounds.right - row->Bounds.left, client.right - client.left);
  ASSERT_NE(row->CellsArea(), nullptr);
  EXPECT_TRUE(row->CellsArea()->GetVisible());
}

// Rows higher than a data row (a row separator, a preview of fixed height): the controller's page
// of whole rows is what the layout shows, and a page down lands on a row the user sees whole.
TEST_F(CxGridRowsAreaFitTest, EqualHeightPageCountsWholeRows) {
  AddNumberedPeople();
  ShowPlainRows(40, 100, 80, 360, 300);
  const struct {
    const char* name;
    int separator;
    bool preview;
  } cases[] = {{"plain", 0, false}, {"separator", 6, false}, {"preview", 0, true}, {"both", 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view_->OptionsView()->SetRowSeparatorWidth(c.separator);
    view_->Preview()->SetColumn(Column(u"CITY"));
    view_->Preview()->SetAutoHeight(false);
    view_->Preview()->SetMaxLineCount(1);
    view_->Preview()->SetVisible(c.preview);
    view_->DataController()->ChangeFocusedRowIndex(0);
    view_->Controller()->SetTopRecordIndex(0);
    Pump();
    // With a preview the rows are measured, not counted by the equal-height shortcut.
    if (!c.preview) {
      EXPECT_EQ(Layout()->GetEqualHeightRecordCount(), Rows()->VisibleCount());
    }
    view_->Site()->SetFocus();
    Key(VK_NEXT);
    const int focused = view_->DataController()->GetFocusedRowIndex();
    EXPECT_GT(focused, 0);
    EXPECT_TRUE(view_->ViewData()->Records(focused)->GetFullyVisible()) << focused;
  }
}

}  // namespace grid_rows_area_fit
