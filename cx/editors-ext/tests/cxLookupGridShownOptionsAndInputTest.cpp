// A dataset lookup grid standing on a shown form: options changed after Show reach the screen, and
// the keys, header clicks and drags a user gives reach the rows, columns and sort orders.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/forms/Colors.h"

namespace {

// Shows a grid over twelve tree names with their IDs, in two columns of set width, and gives it
// the keys, clicks and drags of a user. The helpers read the current layout to find cells, headers
// and blank spots, so tests can compare pixels with the expected colours and the data controller's
// state with the expected rows. Since points and bounds come from the layout of the moment, a
// change of options is usually followed by Pump before the next look. The last test needs no form
// and checks column and option rules on bare grids.
class LookupGridShownTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    list = std::make_unique<TMemoryDataSet>(nullptr);
    list->AddFieldDef(u"ID", ftInteger);
    list->AddFieldDef(u"NAME", ftWideString, 20);
    // The names are out of alphabetical order, so a sort shows in the first row: it holds Кедр
    // unsorted, Бук ascending and Тис descending. IDs run from 1 to 12 in this order.
    const char16_t* names[] = {u"Кедр", u"Ель", u"Ива", u"Бук", u"Дуб", u"Клён", u"Вяз", u"Граб",
                               u"Липа", u"Ольха", u"Сосна", u"Тис"};
    int id = 0;
    for (const char16_t* n : names) list->AddRow({++id, Variant(String(n))});
    list->Open();
    source = std::make_unique<TDataSource>(nullptr);
    source->SetDataSet(list.get());
    form = MakeForm(50, 50, 400, 300);
    grid = Add<TcxLookupDBGrid>(form, 10, 10, 260, 200);
    SetLookupGridTestLook(grid);
    grid->SetDataSource(source.get());
    grid->SetKeyFieldNames(u"ID");
    grid->SetColumnsByFieldNames(u"NAME;ID");
    grid->Columns()->Items(0)->SetWidth(120);
    grid->Columns()->Items(1)->SetWidth(100);
    form->Show();
    Pump();
  }
  TcxLookupGridViewInfo* VI() { return grid->ViewInfo(); }
  // Counts from the first row laid out, so it matches the data row just while the top row is 0.
  RECT RowBounds(int ALaidOutRow) { return VI()->Rows.at(ALaidOutRow)->Bounds; }
  // A blank point of a cell of a laid-out row: names stand on the left, numbers on the right.
  TColor CellPixel(int ALaidOutRow, int AColumn) {
    const RECT r = VI()->Rows.at(ALaidOutRow)->Cells.at(AColumn).ContentBounds;
    return ScreenPixel(grid, AColumn == 0 ? r.right - 4 : r.left + 4, (r.top + r.bottom) / 2);
  }
  // A blank point of the first header, right of its caption.
  POINT HeaderBlank() {
    const RECT r = VI()->Columns.at(0)->Bounds;
    return POINT{r.right - 8, (r.top + r.bottom) / 2};
  }
  TColor Selection() { return ColorToRGB(VI()->GetSelectionColor()); }
  POINT HeaderPoint(int AColumn) {
    const RECT r = VI()->Columns.at(AColumn)->Bounds;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // AModifiers takes 1 for Shift, 2 for Ctrl and 3 for both.
  void ClickHeader(int AColumn, UINT AModifiers = 0) {
    const POINT p = HeaderPoint(AColumn);
    if (AModifiers & 2) SimulateKeyDown(VK_CONTROL);
    if (AModifiers & 1) SimulateKeyDown(VK_SHIFT);
    Click(grid, p.x, p.y);
    if (AModifiers & 1) SimulateKeyUp(VK_SHIFT);
    if (AModifiers & 2) SimulateKeyUp(VK_CONTROL);
    Pump();
  }
  // Sorting reorders the rows and not the records, so the row is first turned into its record
  // index; the text is that of column 0, the name.
  String RowText(int ARow) {
    TcxCustomDataController* dc = grid->DataController();
    return dc->DisplayTexts(dc->GetRowInfo(ARow).RecordIndex, 0);
  }

  // The list comes before the source so that it is destroyed after it.
  std::unique_ptr<TMemoryDataSet> list;
  std::unique_ptr<TDataSource> source;
  TForm* form = nullptr;
  TcxLookupDBGrid* grid = nullptr;
};

}  // namespace

TEST_F(LookupGridShownTest, GridLinesAndHeaderChangedAfterShowMoveTheRowsOnScreen) {
  const int rowHeight = VI()->RowHeight;
  ASSERT_GT(rowHeight, 0);
  const int header = RowBounds(0).top;
  const int clientTop = VI()->HeaderBand.top;
  ASSERT_GT(header, clientTop);
  // Taken while the header is shown and used again once it is hidden, when the same point lies on
  // a white row.
  const POINT blank = HeaderBlank();
  EXPECT_EQ(ScreenPixel(grid, blank.x, blank.y), ColorToRGB(clBtnFace));

  struct Case {
    TcxGridLines lines;
    int step;
  };
  // The last case leaves both kinds of lines on, which the header checks below count on with their
  // rowHeight + 1.
  for (const Case& c : {Case{glNone, 0}, Case{glHorizontal, 1}, Case{glVertical, 0}, Case{glBoth, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.lines));
    grid->Options()->SetGridLines(c.lines);
    Pump();
    EXPECT_EQ(RowBounds(1).top - RowBounds(0).top, rowHeight + c.step);
    // Subtracting the two heights cancels the header and leaves one row step.
    EXPECT_EQ(grid->GetPopupHeightForRows(2) - grid->GetPopupHeightForRows(1), rowHeight + c.step);
    // The line under the first row, in the grid-line colour, or the next row's white.
    const TColor under = ScreenPixel(grid, 60, RowBounds(1).top - 1);
    EXPECT_EQ(under, c.step ? ColorToRGB(clBtnFace) : ColorToRGB(clWhite));
  }

  grid->Options()->SetShowHeader(false);
  Pump();
  // Without a header the first row moves up to where the header band began, and the popup height
  // loses the header as well.
  EXPECT_EQ(RowBounds(0).top, clientTop);
  EXPECT_EQ(grid->GetPopupHeightForRows(1), rowHeight + 1);
  EXPECT_EQ(ScreenPixel(grid, blank.x, blank.y), ColorToRGB(clWhite));
  grid->Options()->SetShowHeader(true);
  Pump();
  EXPECT_EQ(RowBounds(0).top, header);
  EXPECT_EQ(ScreenPixel(grid, blank.x, blank.y), ColorToRGB(clBtnFace));
}

TEST_F(LookupGridShownTest, SelectedFocusedRowIsHighlightedWholeOrButTheFocusedCell) {
  const RECT r0 = RowBounds(0);
  // The click gives the grid the focus and row 0, so that Down arrives at row 1.
  Click(grid, 20, (r0.top + r0.bottom) / 2);
  Key(VK_DOWN);
  ASSERT_EQ(grid->FocusedRowIndex(), 1);
  ASSERT_TRUE(grid->DataController()->IsRowSelected(1));
  EXPECT_EQ(CellPixel(1, 0), Selection());
  EXPECT_EQ(CellPixel(1, 1), Selection());
  EXPECT_EQ(CellPixel(2, 0), ColorToRGB(clWhite));

  grid->Options()->SetRowSelect(false);
  Pump();
  // Without row selection Home moves between columns, so row 1 stays focused; its focused cell is
  // then drawn white and the other cell keeps the selection colour.
  Key(VK_HOME);  // the first column becomes the focused one
  ASSERT_EQ(grid->FocusedColumn(), grid->Columns()->Items(0));
  EXPECT_EQ(CellPixel(1, 0), ColorToRGB(clWhite));
  EXPECT_EQ(CellPixel(1, 1), Selection());

  grid->Options()->SetRowSelect(true);
  Pump();
  // Selecting whole rows leaves no column focused.
  EXPECT_EQ(grid->FocusedColumn(), nullptr);
  EXPECT_EQ(CellPixel(1, 0), Selection());
}

TEST_F(LookupGridShownTest, KeysMoveColumnsWithoutRowSelectAndRowsWithIt) {
  grid->SetFocus();
  Pump();
  grid->Options()->SetRowSelect(false);
  // A middle row, so that End and Home without Ctrl would be noticed if they moved the row.
  grid->DataController()->ChangeFocusedRowIndex(3);
  Pump();
  Key(VK_END);
  EXPECT_EQ(grid->FocusedColumn(), grid->Columns()->Items(1));
  EXPECT_EQ(grid->FocusedRowIndex(), 3);
  Key(VK_RIGHT);
  EXPECT_EQ(grid->FocusedColumn(), grid->Columns()->Items(1));
  // The first Left reaches column 0 and the second finds nothing further, just as Right does at
  // the last column.
  Key(VK_LEFT);
  Key(VK_LEFT);
  EXPECT_EQ(grid->FocusedColumn(), grid->Columns()->Items(0));
  Key(VK_END, 2);
  EXPECT_EQ(grid->FocusedRowIndex(), 11);
  EXPECT_EQ(grid->TopRowIndex() + VI()->WholeRowCount - 1, 11);  // the last row ends at the bottom
  Key(VK_HOME, 2);
  EXPECT_EQ(grid->FocusedRowIndex(), 0);
  EXPECT_EQ(grid->TopRowIndex(), 0);

  grid->Options()->SetRowSelect(true);
  // With row selection on, plain Home and End go to the first and last row, which took Ctrl
  // before.
  Key(VK_END);
  EXPECT_EQ(grid->FocusedRowIndex(), 11);
  Key(VK_HOME);
  EXPECT_EQ(grid->FocusedRowIndex(), 0);
  const int whole = VI()->WholeRowCount;
  // With three or more whole rows, the Up near the end leaves the focus below the top row, so Page
  // Up stops at the top row instead of scrolling.
  ASSERT_GE(whole, 3);
  Key(VK_NEXT);
  EXPECT_EQ(grid->FocusedRowIndex(), whole - 1);
  Key(VK_NEXT);  // a page on, but no empty band under the last row
  // With 5 whole rows the top becomes 4 and the focus 8; with 8 whole rows a full page would reach
  // 7, but the top stops at 4 and the focus at 11.
  EXPECT_EQ(grid->TopRowIndex(), std::min(whole - 1, 12 - whole));
  EXPECT_EQ(grid->FocusedRowIndex(), grid->TopRowIndex() + whole - 1);
  Key(VK_UP);
  Key(VK_PRIOR);
  EXPECT_EQ(grid->FocusedRowIndex(), grid->TopRowIndex());
}

TEST_F(LookupGridShownTest, HeaderClicksSortToggleAddWithShiftAndClearWithCtrl) {
  TcxLookupDBGridColumn* name = grid->Columns()->Items(0);
  TcxLookupDBGridColumn* id = grid->Columns()->Items(1);
  ClickHeader(0);
  EXPECT_EQ(name->SortOrder(), soAscending);
  EXPECT_EQ(RowText(0), u"Бук");
  ClickHeader(0);
  EXPECT_EQ(name->SortOrder(), soDescending);
  EXPECT_EQ(RowText(0), u"Тис");
  ClickHeader(1, 1);
  EXPECT_EQ(name->SortOrder(), soDescending);
  EXPECT_EQ(id->SortOrder(), soAscending);
  // The ID column is already ascending from the Shift click, so this click turns it to descending
  // while it clears the name.
  ClickHeader(1);  // a plain click clears the others
  EXPECT_EQ(name->SortOrder(), soNone);
  EXPECT_EQ(id->SortOrder(), soDescending);
  ClickHeader(1, 2);
  EXPECT_EQ(id->SortOrder(), soNone);

  // First one column refuses sorting, then the whole grid does; both orders were cleared before,
  // so any sort would show.
  id->SetSorting(false);
  ClickHeader(1);
  EXPECT_EQ(id->SortOrder(), soNone);
  grid->Options()->SetColumnSorting(false);
  ClickHeader(0);
  EXPECT_EQ(name->SortOrder(), soNone);
}

TEST_F(LookupGridShownTest, NearestPopupHeightIsWholeRowsBetweenOneAndAll) {
  const int one = grid->GetPopupHeightForRows(1);
  const int all = grid->GetPopupHeightForRows(12);
  EXPECT_EQ(grid->GetNearestPopupHeight(0), one);
  EXPECT_EQ(grid->GetNearestPopupHeight(one - 3), one);
  // Two pixels over three rows are cut off, not rounded up to a fourth.
  EXPECT_EQ(grid->GetNearestPopupHeight(grid->GetPopupHeightForRows(3) + 2), grid->GetPopupHeightForRows(3));
  EXPECT_EQ(grid->GetNearestPopupHeight(32000), all);
  // With the dataset closed there are no rows, yet the height stays at one row.
  list->Close();
  Pump();
  EXPECT_EQ(grid->GetNearestPopupHeight(32000), grid->GetPopupHeightForRows(1) - 0);
}

TEST_F(LookupGridShownTest, EnterClosesUpAcceptingOnlyAFocusedRow) {
  std::vector<int> closes;
  grid->OnCloseUp = [&](TObject*, bool AAccept) { closes.push_back(AAccept ? 1 : 0); };
  grid->SetFocus();
  Pump();
  // Nothing is focused at the start, so the first Enter closes up without acceptance; Down then
  // focuses a row and the second Enter accepts.
  ASSERT_EQ(grid->FocusedRowIndex(), -1);
  Key(VK_RETURN);
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(closes, (std::vector<int>{0, 1}));
}

TEST_F(LookupGridShownTest, HoldingTheButtonBelowTheRowsScrollsByTimerUntilReleasedOrCancelled) {
  const RECT r0 = RowBounds(0);
  Down(grid, 20, (r0.top + r0.bottom) / 2);
  ASSERT_TRUE(grid->IsPressedOnRows());
  MoveTo(grid, 20, VI()->FullRowArea.bottom + 5);
  EXPECT_EQ(grid->AutoScrollDirection(), 2);
  const int top = grid->TopRowIndex();
  Advance(160);
  EXPECT_GT(grid->TopRowIndex(), top);
  const int moved = grid->TopRowIndex();
  // Back over a row the scrolling stops though the button is still held. The press itself goes on,
  // which is why leaving the rows again starts the scrolling anew.
  MoveTo(grid, 20, (r0.top + r0.bottom) / 2 + 1);
  EXPECT_EQ(grid->AutoScrollDirection(), 0);
  Advance(160);
  EXPECT_EQ(grid->TopRowIndex(), moved);

  MoveTo(grid, 20, VI()->FullRowArea.bottom + 5);
  ASSERT_EQ(grid->AutoScrollDirection(), 2);
  Key(VK_ESCAPE);  // cut short: the capture goes when the form is hidden
  form->Hide();
  Pump();
  EXPECT_EQ(grid->AutoScrollDirection(), 0);
  EXPECT_FALSE(grid->IsPressedOnRows());
  // Lets go of the simulated button, which is still down after the form was hidden.
  SimulateMouseUp(TSimButton::Left, At(form, 0, 0));
  Pump();
}

TEST(LookupGridColumnRulesTest, WidthsFollowMinWidthAndAnsiSortIsAnOptionOfTheController) {
  TcxLookupDBGrid grid(nullptr);
  TcxLookupDBGridColumn* c = grid.Columns()->Add();
  EXPECT_EQ(c->Width(), 64);
  EXPECT_EQ(c->MinWidth(), 20);
  // A negative minimum is raised to 0, and the width is never less than the minimum: 64 becomes
  // 100 under a minimum of 100, and a width of 10 becomes 20 under a minimum of 20. The raised
  // width still counts as assigned.
  c->SetMinWidth(-5);
  EXPECT_EQ(c->MinWidth(), 0);
  c->SetMinWidth(100);
  EXPECT_EQ(c->Width(), 100);
  c->SetMinWidth(20);
  c->SetWidth(10);
  EXPECT_EQ(c->Width(), 20);
  EXPECT_TRUE(c->IsWidthAssigned());

  // The grid's sort options show up as flags in its data controller's option set, and switching
  // one off takes its flag out.
  grid.Options()->SetAnsiSort(true);
  EXPECT_TRUE(grid.DataController()->GetOptions().Contains(dcoAnsiSort));
  grid.Options()->SetAnsiSort(false);
  EXPECT_FALSE(grid.DataController()->GetOptions().Contains(dcoAnsiSort));
  grid.Options()->SetCaseInsensitive(true);
  EXPECT_TRUE(grid.DataController()->GetOptions().Contains(dcoCaseInsensitive));

  TcxLookupDBGrid other(nullptr);
  TcxLookupDBGridColumn* d = other.Columns()->Add();
  d->SetCaption(u"Имя");
  d->SetHeaderAlignment(taRightJustify);
  d->SetFixed(true);
  d->SetSorting(false);
  d->SetFieldName(u"NAME");
  // Assign carries over what is unassigned too: the other column never had a width set, so this
  // one loses its own.
  c->Assign(d);
  EXPECT_EQ(c->Caption(), u"Имя");
  EXPECT_EQ(c->HeaderAlignment(), taRightJustify);
  EXPECT_TRUE(c->Fixed());
  EXPECT_FALSE(c->Sorting());
  EXPECT_EQ(c->FieldName(), u"NAME");
  EXPECT_FALSE(c->IsWidthAssigned());  // not assigned there: restored to the default
  // Clears the assigned caption as well as returning the values to their defaults.
  c->RestoreDefaults();
  EXPECT_FALSE(c->IsCaptionAssigned());
  EXPECT_EQ(c->HeaderAlignment(), taLeftJustify);
  EXPECT_FALSE(c->Fixed());
  EXPECT_TRUE(c->Sorting());
}
