// A form on the virtual desktop with a lookup combo box over the category table and a stand-alone
// dataset lookup grid, driven by simulated input and checked on values and pixels.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"

namespace {

// Drives a lookup combo box and a separate lookup grid with simulated keys and mouse, then checks
// values, row indexes and screen pixels. Both read the same category source, so a change to the
// table reaches both; List and ListController lead to the combo's own drop-down grid, while the
// grid member is the stand-alone one. RowPoint gives a place to aim the mouse, RowBackgroundPoint
// a pixel whose colour shows whether a row is selected. Tests start with the form shown and the
// focus in the combo, which the simulated keys need.
class CxLookupComboBoxForm : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 500, 400);
    // A fixed font and height keep the row layout steady, which the pixel checks depend on.
    form->Font()->SetName(kFixedTestFontName);
    form->Font()->SetHeight(-16);
    combo = Add<TcxLookupComboBox>(form, 10, 10, 200, 24);
    TcxLookupComboBoxProperties* p = combo->Properties();
    p->SetListSource(tables.categorySource);
    p->SetKeyFieldNames(u"KATID");
    p->SetListFieldNames(u"NAME");
    combo->Style()->SetColor(clWhite);
    grid = Add<TcxLookupDBGrid>(form, 250, 10, 200, 150);
    SetLookupGridTestLook(grid);
    grid->SetKeyFieldNames(u"KATID");
    grid->SetDataSource(tables.categorySource);
    grid->SetColumnsByFieldNames(u"NAME;KATID");
    form->Show();
    Pump();
    combo->SetFocus();
    Pump();
  }
  void TearDown() override { CxControlsTest::TearDown(); }

  TcxLookupDBGrid* List() { return combo->Properties()->Grid(); }
  TcxCustomDataController* ListController() { return List()->DataController(); }
  // The middle of a laid-out row of a grid, in its client coordinates.
  static POINT RowPoint(TcxCustomLookupGrid* AGrid, int ARowIndex) {
    // A row that isn't laid out, such as one scrolled out of view, has no view info; the failure
    // is recorded and a point outside the grid returned, so null is never dereferenced.
    const TcxLookupGridRowViewInfo* row = AGrid->ViewInfo()->FindRow(ARowIndex);
    EXPECT_NE(row, nullptr) << ARowIndex;
    if (!row) return {-1, -1};
    return {(row->Bounds.left + row->Bounds.right) / 2, (row->Bounds.top + row->Bounds.bottom) / 2};
  }
  // A point of a row's first cell clear of its text and focus rectangle.
  static POINT RowBackgroundPoint(TcxCustomLookupGrid* AGrid, int ARowIndex) {
    const TcxLookupGridRowViewInfo* row = AGrid->ViewInfo()->FindRow(ARowIndex);
    if (!row) return {-1, -1};
    return {row->Cells[0].ContentBounds.right - 3, row->Bounds.top + 2};
  }
  // The ASSERT leaves only this helper, so the calling test runs on even when the list failed to
  // open.
  void Open() {
    Key(VK_DOWN, 4);
    ASSERT_TRUE(combo->DroppedDown());
  }

  TLookupGridTables tables;
  TForm* form = nullptr;
  TcxLookupComboBox* combo = nullptr;
  TcxLookupDBGrid* grid = nullptr;
};

// A lookup converts its values as a focused edit at all times; its look still follows the focus.
TEST_F(CxLookupComboBoxForm, TheFocusedLookGoesWithTheFocus) {
  ASSERT_TRUE(combo->Focused());
  // The point lies at the left edge, halfway down the 24-pixel edit, so it samples the frame and
  // not the text.
  EXPECT_EQ(ScreenPixel(combo, 1, 12), ColorToRGB(clHighlight));
  Key(VK_TAB);
  ASSERT_FALSE(combo->Focused());
  EXPECT_EQ(ScreenPixel(combo, 1, 12), ColorToRGB(clBtnShadow));
  KeepCheckedScreen();
}

TEST_F(CxLookupComboBoxForm, ATypedPrefixFiltersTheListAndSelectsTheTail) {
  SimulateText(u"Аб");
  Pump();
  ASSERT_TRUE(combo->DroppedDown()) << "typing opens the list";
  EXPECT_EQ(combo->Text(), S("Абитуриенты"));
  EXPECT_EQ(combo->SelStart(), 2);
  // Two letters are typed and the name has eleven, so the selected tail is nine long and the next
  // letter typed replaces it.
  EXPECT_EQ(combo->SelLength(), static_cast<int>(String(S("Абитуриенты")).size()) - 2);
  EXPECT_EQ(ListController()->GetRowCount(), 1) << "the incremental filter";
  EXPECT_EQ(ScreenPixel(List(), RowBackgroundPoint(List(), 0).x, RowBackgroundPoint(List(), 0).y),
            ColorToRGB(clHighlight));
  KeepCheckedScreen("filtered");
  Key(VK_RETURN);
  EXPECT_FALSE(combo->DroppedDown());
  // The accepted value is the record's key, 11, although the row stands at index 0 of the filtered
  // list.
  EXPECT_EQ(combo->EditValue(), Variant(11));
}

// Backspace takes the completed tail with the last typed letter and completes what is left; the
// list stays narrowed to it, a letter typed then narrows it again, and Delete leaves the record.
TEST_F(CxLookupComboBoxForm, BackspaceAndDeleteKeepTheListNarrowedToATypedPrefix) {
  SimulateText(u"Аб");
  Pump();
  Key(VK_BACK);
  ASSERT_TRUE(combo->DroppedDown());
  // What is left is "А", which two names match; the completion moves to the other one and leaves
  // the caret after the single typed letter.
  EXPECT_EQ(combo->Text(), S("Архивисты"));
  EXPECT_EQ(combo->SelStart(), 1);
  EXPECT_EQ(ListController()->GetRowCount(), 2) << "Архивисты and Абитуриенты";
  SimulateText(u"б");
  Pump();
  EXPECT_EQ(combo->Text(), S("Абитуриенты"));
  EXPECT_EQ(ListController()->GetRowCount(), 1);
  Key(VK_DELETE);
  EXPECT_EQ(combo->Text(), S("Абитуриенты"));
  EXPECT_EQ(ListController()->GetRowCount(), 1);
  Key(VK_RETURN);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->EditValue(), Variant(11));
}

TEST_F(CxLookupComboBoxForm, DownAndPageDownMoveThroughTheOpenListEnterAcceptsEscDoesNot) {
  combo->SetEditValue(Variant(2));
  Open();
  // In these rows the key is one more than the row index: key 2 stands at row 1, and row 4 gives
  // key 5.
  EXPECT_EQ(ListController()->GetFocusedRowIndex(), 1) << "the value's row";
  Key(VK_DOWN);
  EXPECT_EQ(ListController()->GetFocusedRowIndex(), 2);
  Key(VK_NEXT);
  // How far a page goes depends on how many rows fit, so the row reached is read back and used for
  // the pixel checks.
  const int afterPage = ListController()->GetFocusedRowIndex();
  EXPECT_GT(afterPage, 2);
  const POINT focused = RowBackgroundPoint(List(), afterPage);
  EXPECT_EQ(ScreenPixel(List(), focused.x, focused.y), ColorToRGB(clHighlight));
  // The focus rectangle dots the focused row's top edge; a grid line runs under every row.
  const TcxLookupGridRowViewInfo* row = List()->ViewInfo()->FindRow(afterPage);
  ASSERT_NE(row, nullptr);
  int dots = 0;
  // The focus rectangle alternates its pixels, so about 20 of the 40 scanned differ from the
  // highlight; 15 to 25 leaves room for where the pattern starts.
  for (int x = row->ContentBounds.left + 20; x < row->ContentBounds.left + 60; ++x)
    dots += ScreenPixel(List(), x, row->ContentBounds.top) != ColorToRGB(clHighlight) ? 1 : 0;
  EXPECT_GE(dots, 15);
  EXPECT_LE(dots, 25);
  const TcxLookupGridRowViewInfo* above = List()->ViewInfo()->FindRow(afterPage - 1);
  ASSERT_NE(above, nullptr);
  EXPECT_EQ(ScreenPixel(List(), 30, above->Bounds.bottom - 1), ColorToRGB(clBtnFace));
  KeepCheckedScreen("page down");
  Key(VK_ESCAPE);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->EditValue(), Variant(2)) << "Esc keeps the value";
  // The cancelled move leaves no trace: the list opens on row 1 again, so one Down reaches row 2,
  // whose key is 3.
  Open();
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->EditValue(), Variant(3)) << "the row's key";
  EXPECT_EQ(combo->Text(), S("Водители"));
}

TEST_F(CxLookupComboBoxForm, AReleaseOverARowAcceptsItAndOutsideTheRowsDoesNot) {
  combo->SetEditValue(Variant(2));
  Open();
  const POINT row = RowPoint(List(), 4);
  MoveTo(List(), row.x, row.y);
  EXPECT_EQ(ListController()->GetFocusedRowIndex(), 1) << "the first move after opening is ignored";
  // One pixel lower makes it a second, real move that still falls inside the row, as RowPoint aims
  // at its middle.
  MoveTo(List(), row.x, row.y + 1);
  EXPECT_EQ(ListController()->GetFocusedRowIndex(), 4) << "the row under the pointer";
  Down(List(), row.x, row.y);
  Up(List(), row.x, row.y);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->EditValue(), Variant(5));

  Open();
  const POINT other = RowPoint(List(), 1);
  MoveTo(List(), other.x, other.y);
  MoveTo(List(), other.x, other.y + 1);
  Down(List(), other.x, other.y);
  // The place of the release decides, not that of the press: the press was on row 1, whose key 2
  // would otherwise have been taken.
  Up(List(), other.x, 3);  // on the header
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->EditValue(), Variant(5)) << "closed without accepting";
}

TEST_F(CxLookupComboBoxForm, AHeaderClickSortsTheStandAloneGridAndDrawsItsMark) {
  // Index 1 is KATID, the second of the grid's field names. The rectangle is a copy, so it
  // outlives any new layout made by the clicks.
  const RECT header = grid->ViewInfo()->Columns[1]->Bounds;
  auto darkInHeader = [&] {
    int dark = 0;
    for (int x = header.left + 2; x < header.right - 2; ++x)
      for (int y = header.top + 2; y < header.bottom - 2; ++y) {
        const TColor c = ScreenPixel(grid, x, y);
        // Leaves out the header's face colour and black, so the sorting mark shows up as a rise
        // over the count taken before the first click.
        dark += c != ColorToRGB(clBtnFace) && c != ColorToRGB(clBlack) ? 1 : 0;
      }
    return dark;
  };
  const int before = darkInHeader();
  Click(grid, header.left + 5, (header.top + header.bottom) / 2);
  EXPECT_EQ(grid->Columns()->Items(1)->SortOrder(), soAscending);
  Click(grid, header.left + 5, (header.top + header.bottom) / 2);
  EXPECT_EQ(grid->Columns()->Items(1)->SortOrder(), soDescending);
  TcxCustomDataController* dc = grid->DataController();
  // Values takes a record index, so the top row is translated first; in descending order it holds
  // the highest key, 12.
  EXPECT_EQ(dc->Values(dc->GetRowRecordIndex(0), 1), Variant(12));
  EXPECT_GT(darkInHeader(), before) << "the sorting mark";
  KeepCheckedScreen("sorted");
}

TEST_F(CxLookupComboBoxForm, APressDraggedBelowTheGridScrollsOnTimerTicks) {
  const POINT first = RowPoint(grid, 0);
  Down(grid, first.x, first.y);
  EXPECT_EQ(grid->FocusedRowIndex(), 0);
  const int whole = grid->ViewInfo()->WholeRowCount;
  MoveTo(grid, first.x, grid->ClientHeight() + 20);
  EXPECT_EQ(grid->AutoScrollDirection(), 2);
  EXPECT_EQ(grid->TopRowIndex(), 0) << "nothing before the first tick";
  Advance(50);
  EXPECT_EQ(grid->FocusedRowIndex(), whole + 1) << "the row after the one under the last whole row";
  // The focused row has become the last whole one. If 6 rows fit, row 7 is focused and rows 2 to 7
  // are whole, so the top is 7 - 6 + 1 = 2.
  EXPECT_EQ(grid->TopRowIndex(), whole + 1 - whole + 1);
  Advance(50);
  // Each tick moves the top by two rows: 0, then 2, then 4.
  EXPECT_EQ(grid->TopRowIndex(), 4);
  Up(grid, first.x, grid->ClientHeight() + 20);
  EXPECT_EQ(grid->AutoScrollDirection(), 0);
  const int top = grid->TopRowIndex();
  // Long enough for four more ticks at the 50 used above, had the timer gone on.
  Advance(200);
  EXPECT_EQ(grid->TopRowIndex(), top) << "released: no more ticks";
  const POINT focused = RowBackgroundPoint(grid, grid->FocusedRowIndex());
  EXPECT_NE(ScreenPixel(grid, focused.x, focused.y), ColorToRGB(clHighlight)) << "ticks focus without selecting";
  KeepCheckedScreen("scrolled");
}

TEST_F(CxLookupComboBoxForm, TheListDatasetClosedOrFreedUnderTheOpenList) {
  combo->SetEditValue(Variant(3));
  // Closing comes first because it can be undone for the second round; freeing can't.
  for (bool freed : {false, true}) {
    SCOPED_TRACE(freed ? "freed" : "closed");
    Open();
    if (freed) {
      delete tables.categories;
      // Clears the fixture's pointer, which would otherwise still point at the freed dataset.
      tables.categories = nullptr;
    } else {
      tables.categories->Close();
    }
    Pump();
    EXPECT_EQ(ListController()->GetRowCount(), 0);
    // With no rows left, Down has nothing to move to and must not disturb the held value.
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->EditValue(), Variant(3));
    // Leaving the edit: the unchanged text keeps the key, which has no text any more.
    grid->SetFocus();
    Pump();
    EXPECT_EQ(combo->EditValue(), Variant(3));
    EXPECT_EQ(combo->Text(), u"");
    combo->SetFocus();
    Pump();
    if (!freed) tables.categories->Open();
  }
}

TEST_F(CxLookupComboBoxForm, ARecordDeletedUnderAnUnfocusedEditEmptiesItsTextNotItsValue) {
  combo->SetEditValue(Variant(4));
  grid->SetFocus();
  Pump();
  EXPECT_EQ(combo->Text(), S("Главы"));
  // Delete removes the dataset's current record, so the test stops here if the record with key 4
  // wasn't found, rather than delete another one.
  ASSERT_TRUE(tables.categories->Locate(u"KATID", 4, {}));
  tables.categories->Delete();
  Pump();
  EXPECT_EQ(combo->Text(), u"");
  // The key outlives its record: only the text, which is looked up in the list, goes empty.
  EXPECT_EQ(combo->EditValue(), Variant(4));
  EXPECT_EQ(grid->DataController()->GetRowCount(), 11) << "the stand-alone grid lost the row too";
}

}  // namespace
