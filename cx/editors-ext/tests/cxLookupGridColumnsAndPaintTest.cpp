// A lookup grid standing on a form as the user sees it: columns copied and sorted, widths shared
// but for fixed columns, headers and grid lines laid out and repainted when an option changes after
// Show, the focused row's colours with and without whole-row selection, a focused column deleted.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxLookupGrid.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/gdi/Font.h"

namespace {

// Checks the columns of a plain lookup grid, first as objects and then as painted on a form. The
// rule tests need no form: they set column properties and read them back from the column or from
// the grid's data controller. The shown tests get a pumped grid from MakeGrid, change an option or
// a column, pump again, and compare the view info's rectangles with the pixels on the screen. The
// records there are only counted and get no values, so colours can be sampled inside the cells
// without meeting text.
TEST(cxLookupGridColumnRules, AssignRestoresDefaultsThenCopiesCaptionAndWidthOnlyWhereAssigned) {
  TcxCustomLookupGrid grid(nullptr);
  TcxLookupGridColumn* column = grid.Columns()->Add();
  EXPECT_EQ(column->Width(), 64);
  EXPECT_EQ(column->MinWidth(), 20);
  EXPECT_FALSE(column->IsWidthAssigned());
  column->SetWidth(90);

  column->SetCaption(u"Name");
  column->SetFixed(true);
  column->SetSorting(false);
  column->SetHeaderAlignment(taCenter);
  TcxLookupGridColumn* copy = grid.Columns()->Add();
  // A caption of its own lets the check below tell copying from leaving the target alone.
  copy->SetCaption(u"Old");
  copy->Assign(column);
  EXPECT_EQ(copy->Caption(), u"Name");
  EXPECT_EQ(copy->Width(), column->Width());
  EXPECT_TRUE(copy->Fixed());
  EXPECT_FALSE(copy->Sorting());
  EXPECT_EQ(copy->HeaderAlignment(), taCenter);

  TcxLookupGridColumn* plain = grid.Columns()->Add();
  // The source has nothing assigned now, so the caption, width and fixed flag copied before must
  // all fall back to their defaults: the width goes from 90 to 64.
  copy->Assign(plain);
  EXPECT_FALSE(copy->IsCaptionAssigned()) << "restored first, then copied only where assigned";
  EXPECT_FALSE(copy->IsWidthAssigned());
  EXPECT_EQ(copy->Width(), 64);
  EXPECT_FALSE(copy->Fixed());
}

TEST(cxLookupGridColumnRules, ASortOrderIsKeptByTheGridsDataController) {
  TcxCustomLookupGrid grid(nullptr);
  TcxLookupGridColumn* column = grid.Columns()->Add();
  column->SetSortOrder(soDescending);
  EXPECT_EQ(column->SortOrder(), soDescending);
  // The grid's first column is item 0 of the data controller, so both must report the same order.
  EXPECT_EQ(grid.DataController()->GetItemSortOrder(0), soDescending);
  column->SetSortOrder(soNone);
  EXPECT_EQ(grid.DataController()->GetItemSortOrder(0), soNone);
}

TEST(cxLookupGridColumnRules, AColumnMovedToAnotherIndexTakesItsValuesAlong) {
  TcxCustomLookupGrid grid(nullptr);
  for (const char16_t* caption : {u"A", u"B"}) {
    TcxLookupGridColumn* column = grid.Columns()->Add();
    column->SetCaption(caption);
    column->SetValueTypeClass(TcxStringValueType::Class());
  }
  TcxCustomDataController* data = grid.DataController();
  data->SetRecordCount(2);
  for (int r = 0; r < 2; ++r) {
    // Each value names its column and record, so record 1 holds a1 and b1 and a mix-up shows in
    // the text.
    data->SetValue(r, 0, Variant(u"a" + IntToStr(r)));
    data->SetValue(r, 1, Variant(u"b" + IntToStr(r)));
  }
  Variant before;
  data->GetValue(1, 1, before);
  ASSERT_EQ(VarToStr(before), u"b1");
  // B moves in front of A. Record 1 must then read b1 at item 0 and a1 at item 1: the values
  // follow their column, not the index.
  grid.Columns()->Items(1)->SetIndex(0);
  ASSERT_EQ(grid.Columns()->Items(0)->Caption(), u"B");
  Variant value;
  data->GetValue(1, 0, value);
  EXPECT_EQ(VarToStr(value), u"b1") << "item 0 is the column at index 0";
  data->GetValue(1, 1, value);
  EXPECT_EQ(VarToStr(value), u"a1");
}

class cxLookupGridShown : public CxControlsTest {
 protected:
  TcxCustomLookupGrid* MakeGrid(int AColumns, int ARecords, int AWidth = 240, int AHeight = 150) {
    TForm* form = MakeForm(100, 100, 400, 300);
    auto* grid = Add<TcxCustomLookupGrid>(form, 10, 10, AWidth, AHeight);
    // Font and colours are fixed because the tests compare exact pixels and positions.
    grid->Font()->SetName(kFixedTestFontName);
    grid->Font()->SetHeight(-16);
    grid->Font()->SetColor(clBlack);
    grid->SetColor(clWhite);
    for (int i = 0; i < AColumns; ++i) grid->Columns()->Add()->SetCaption(u"C" + IntToStr(i));
    grid->DataController()->SetRecordCount(ARecords);
    form->Show();
    Pump();
    return grid;
  }
  static TColor CellColour(TcxCustomLookupGrid* AGrid, int ARow, int ACell) {
    // The row has to be among those laid out, because the result of FindRow is used at once.
    const TcxLookupGridRowViewInfo* row = AGrid->ViewInfo()->FindRow(ARow);
    const RECT& r = row->Cells[ACell].ContentBounds;
    // Sampled three pixels in from the right edge at half height, clear of the border and of a
    // vertical grid line.
    return ScreenPixel(AGrid, r.right - 3, (r.top + r.bottom) / 2);
  }
};

TEST_F(cxLookupGridShown, ColumnsShareTheWidthButAFixedOneKeepsItsOwn) {
  TcxCustomLookupGrid* grid = MakeGrid(3, 5);
  grid->Columns()->Items(1)->SetWidth(50);
  grid->Columns()->Items(1)->SetFixed(true);
  Pump();
  const auto& columns = grid->ViewInfo()->Columns;
  ASSERT_EQ(columns.size(), 3u);
  const RECT client = grid->GetClientBounds();
  EXPECT_EQ(columns[0]->Bounds.left, client.left);
  EXPECT_EQ(columns[2]->Bounds.right, client.right);
  // The fixed column takes exactly its 50 pixels, and columns 0 and 2 divide what is left of the
  // client width.
  EXPECT_EQ(columns[1]->Bounds.right - columns[1]->Bounds.left, 50);
  for (int i = 1; i < 3; ++i) EXPECT_EQ(columns[i]->Bounds.left, columns[i - 1]->Bounds.right);
  // Columns that are not fixed take up all the remaining width, so nothing is left over at the
  // right.
  EXPECT_TRUE(IsRectEmpty(&grid->ViewInfo()->RightGap));
}

TEST_F(cxLookupGridShown, NarrowFixedColumnsLeaveTheRestOfTheWidthInTheContentColour) {
  TcxCustomLookupGrid* grid = MakeGrid(2, 20);
  for (int i = 0; i < 2; ++i) {
    grid->Columns()->Items(i)->SetWidth(40);
    grid->Columns()->Items(i)->SetFixed(true);
  }
  Pump();
  TcxLookupGridViewInfo* info = grid->ViewInfo();
  const RECT client = grid->GetClientBounds();
  // Two fixed columns of 40 end at 80, and with no other column to stretch, the rest of the client
  // becomes the right gap.
  EXPECT_EQ(info->HeaderBand.right, client.left + 80);
  EXPECT_EQ(info->RightGap.left, client.left + 80);
  EXPECT_EQ(info->RightGap.right, client.right);
  EXPECT_EQ(info->Rows.front()->Bounds.right, client.left + 80);
  const int headerY = (info->HeaderBand.top + info->HeaderBand.bottom) / 2;
  // x = 20 falls in the first header, and x = 150 falls well beyond the 80 pixels of columns.
  EXPECT_EQ(ScreenPixel(grid, 20, headerY), ColorToRGB(clBtnFace)) << "a header";
  EXPECT_EQ(ScreenPixel(grid, 150, headerY), ColorToRGB(clWhite)) << "beside the headers";
  const RECT& row = info->Rows.front()->Bounds;
  EXPECT_EQ(ScreenPixel(grid, 150, (row.top + row.bottom) / 2), ColorToRGB(clWhite)) << "beside the rows";
}

TEST_F(cxLookupGridShown, HidingTheHeaderAfterShowMovesTheRowsToTheTop) {
  TcxCustomLookupGrid* grid = MakeGrid(2, 20);
  TcxLookupGridViewInfo* info = grid->ViewInfo();
  const int headerHeight = info->HeaderBand.bottom - info->HeaderBand.top;
  ASSERT_GT(headerHeight, 0);
  EXPECT_EQ(info->Rows.front()->Bounds.top, info->HeaderBand.bottom);
  const int rowsShown = info->WholeRowCount;
  // The caption is two letters of 8 pixels at the left, so x = 30 is past its text and shows the
  // plain header colour.
  EXPECT_EQ(ScreenPixel(grid, 30, 2), ColorToRGB(clBtnFace)) << "the header";

  grid->Options()->SetShowHeader(false);
  Pump();
  EXPECT_EQ(info->HeaderBand.bottom, info->HeaderBand.top);
  EXPECT_EQ(info->Rows.front()->Bounds.top, grid->GetClientBounds().top);
  // The freed height must go to rows. With a 22-pixel header and a row step of 21, for instance,
  // the whole division gives at least one more row.
  EXPECT_GE(info->WholeRowCount, rowsShown + headerHeight / info->RowStep());
  EXPECT_EQ(ScreenPixel(grid, 30, 2), ColorToRGB(clWhite)) << "a row where the header was";
}

TEST_F(cxLookupGridShown, HorizontalGridLinesAddAPixelToEveryRowAndAreRepaintedWhenChanged) {
  TcxCustomLookupGrid* grid = MakeGrid(2, 30);
  TcxLookupGridViewInfo* info = grid->ViewInfo();
  struct Case {
    TcxGridLines Lines;
    int Extra;
    bool VerticalLine;
  };
  // Each step from one case to the next turns at least one kind of line on or off, so a missing
  // layout or repaint shows: both to horizontal, for example, has to erase the vertical line.
  for (const Case& c : {Case{glNone, 0, false}, Case{glBoth, 1, true}, Case{glHorizontal, 1, false},
                        Case{glVertical, 0, true}}) {
    SCOPED_TRACE(int(c.Lines));
    grid->Options()->SetGridLines(c.Lines);
    Pump();
    // Looked up again in each pass, after the pump, because the option change lays the rows out
    // anew.
    const TcxLookupGridRowViewInfo& row = *info->Rows[0];
    EXPECT_EQ(row.Bounds.bottom - row.Bounds.top, info->RowHeight + c.Extra);
    EXPECT_EQ(info->RowStep(), info->RowHeight + c.Extra);
    // A horizontal line takes the last pixel of the row's bounds; without one that pixel has the
    // content colour.
    EXPECT_EQ(ScreenPixel(grid, 30, row.Bounds.bottom - 1), ColorToRGB(c.Extra ? clBtnFace : clWhite));
    const RECT& first = row.Cells[0].Bounds;
    EXPECT_EQ(ScreenPixel(grid, first.right - 1, (first.top + first.bottom) / 2),
              ColorToRGB(c.VerticalLine ? clBtnFace : clWhite));
  }
}

TEST_F(cxLookupGridShown, TheFocusedRowIsHighlightedWholeOnlyWithRowSelect) {
  TcxCustomLookupGrid* grid = MakeGrid(3, 10);
  grid->SetFocus();
  grid->DataController()->ChangeFocusedRowIndex(2);
  Pump();
  ASSERT_TRUE(grid->DataController()->IsRowSelected(2));
  const TColor selection = ColorToRGB(grid->ViewInfo()->GetSelectionColor());
  // If the selection colour were white, the comparisons below could not tell a selected cell from
  // a plain one.
  ASSERT_NE(selection, ColorToRGB(clWhite));
  for (int cell = 0; cell < 3; ++cell) EXPECT_EQ(CellColour(grid, 2, cell), selection) << cell;
  EXPECT_EQ(CellColour(grid, 1, 1), ColorToRGB(clWhite));

  grid->Options()->SetRowSelect(false);
  // Row select goes off first, because with whole rows selected the grid has no focused column.
  grid->SetFocusedColumn(grid->Columns()->Items(1));
  Pump();
  EXPECT_EQ(CellColour(grid, 2, 0), selection);
  EXPECT_EQ(CellColour(grid, 2, 1), ColorToRGB(clWhite)) << "the focused cell keeps the content colour";
  EXPECT_EQ(CellColour(grid, 2, 2), selection);

  grid->Options()->SetRowSelect(true);
  Pump();
  // Turning row select back on drops the focused column, and with it the cell that was left out of
  // the highlight.
  EXPECT_EQ(grid->FocusedColumn(), nullptr);
  EXPECT_EQ(CellColour(grid, 2, 1), selection);
}

TEST_F(cxLookupGridShown, AFocusedColumnDeletedWhileShownIsForgotten) {
  TcxCustomLookupGrid* grid = MakeGrid(3, 5);
  grid->Options()->SetRowSelect(false);
  grid->SetFocusedColumn(grid->Columns()->Items(2));
  Pump();
  // The column is deleted directly while it is focused and painted, so the grid must drop its own
  // pointer to it as well as the column's header and cells.
  delete grid->Columns()->Items(2);
  Pump();
  EXPECT_EQ(grid->FocusedColumn(), nullptr);
  EXPECT_EQ(grid->ViewInfo()->Columns.size(), 2u);
  EXPECT_EQ(grid->ViewInfo()->Rows.front()->Cells.size(), 2u);
  // The two columns left stretch over the width of the deleted one.
  EXPECT_EQ(grid->ViewInfo()->Columns.back()->Bounds.right, grid->GetClientBounds().right);
}

}  // namespace
