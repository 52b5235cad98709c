// A multi-row selection on a dataset: kept as bookmarks in grid mode (ranges grown and shrunk at
// either end, the anchor, a walk over the selected records) and kept by key across a full reload
// while the rows are sorted or grouped.
#include <gtest/gtest.h>

#include <algorithm>

#include "cx/data/tests/DBControllerFixture.h"
#include "platform/data/Field.h"

namespace {

// Drives a multi-row selection through the controller and reads it back as record IDs, so the
// checks speak of records rather than row numbers. The sample rows run in ID order with names from
// h down to a, so sorting by name reverses the IDs, while the cities alternate between Tver and
// Omsk. The bookmark tests switch to grid mode before the dataset opens, mostly with a buffer
// smaller than the eight records. The key tests load everything and delete a record, so that the
// remaining rows move under the selection. SbkSelectedIds keeps the selection's own order, so
// expected vectors check order as well as content.
std::vector<TDBFixture::TRow> SbkEightRows() {
  static const char* const names[] = {"h", "g", "f", "e", "d", "c", "b", "a"};
  std::vector<TDBFixture::TRow> rows;
  for (int i = 0; i < 8; ++i) rows.push_back({i + 1, names[i], i % 2 ? "Omsk" : "Tver"});
  return rows;
}

// Callers run this before opening the dataset, so the first load already works with a buffer of
// ABufferCount rows.
void SbkGridMode(TDBFixture& f, int ABufferCount) {
  f.dc->DataModeController()->SetGridModeBufferCount(ABufferCount);
  f.dc->DataModeController()->SetGridMode(true);
}

std::vector<int> SbkSelectedIds(TDBFixture& f) {
  std::vector<int> ids;
  for (int i = 0; i < f.dc->GetSelectedCount(); ++i) {
    // The row index goes straight to GetRowInfo, so call this only while the selected records have
    // rows in the loaded buffer; a record outside it has no row to read.
    int row = f.dc->GetSelectedRowIndex(i);
    TcxRowInfo info = f.dc->GetRowInfo(row);
    // A level below the number of grouping columns means a group row, reported as -1 because it
    // has no ID of its own. With one grouping column, level 0 is a group and level 1 a record.
    ids.push_back(info.Level < f.dc->Groups()->GetGroupingItemCount()
                      ? -1
                      : f.dc->Values(info.RecordIndex, f.id).AsInteger());
  }
  return ids;
}

}  // namespace

TEST(cxDBSelectionByBookmark, ARangeBackwardsGrowsAndShrinksByOneBookmarkAtItsFront) {
  TDBFixture f(SbkEightRows());
  SbkGridMode(f, 8);
  f.dc->SetMultiSelect(true);
  f.data->Open();
  TcxDBDataSelection* selection = f.dc->DBSelection();
  // Without sorting, row n holds ID n + 1: the anchor at row 5 is ID 6, and a range up to row 3
  // covers IDs 4, 5 and 6.
  f.dc->SetSelectionAnchor(5);
  f.dc->SelectFromAnchor(3, false);
  ASSERT_EQ(SbkSelectedIds(f), (std::vector<int>{4, 5, 6}));
  // Taken as a copy, because the following calls change the selection's list.
  std::vector<TBookmarkStr> before = selection->Bookmarks();

  f.dc->SelectFromAnchor(2, false);
  ASSERT_EQ(SbkSelectedIds(f), (std::vector<int>{3, 4, 5, 6}));
  // Growing to row 2 puts one bookmark in front, so the three old ones must follow unchanged from
  // position 1.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), selection->Bookmarks().begin() + 1));
  f.dc->SelectFromAnchor(3, false);
  EXPECT_EQ(selection->Bookmarks(), before);
  f.dc->SelectFromAnchor(5, false);
  EXPECT_EQ(SbkSelectedIds(f), (std::vector<int>{6})) << "a range of the anchor alone";
  f.dc->SelectFromAnchor(7, false);
  EXPECT_EQ(SbkSelectedIds(f), (std::vector<int>{6, 7, 8})) << "through the anchor to the other side";
}

TEST(cxDBSelectionByBookmark, TheAnchorIsABookmarkAndGoesWithItsEntry) {
  TDBFixture f(SbkEightRows());
  SbkGridMode(f, 4);
  f.dc->SetMultiSelect(true);
  f.data->Open();
  EXPECT_FALSE(f.dc->IsSelectionAnchorExist());
  f.dc->SetSelectionAnchor(1);
  EXPECT_TRUE(f.dc->IsSelectionAnchorExist());
  EXPECT_EQ(f.dc->GetSelectionAnchorRowIndex(), -1) << "grid mode has no anchor row";
  EXPECT_EQ(f.dc->GetSelectionAnchorBookmark(), f.dc->DBSelection()->GetRowBookmark(1));
  // The buffer holds rows 0 to 3, so row 4 is out of range. The refused call leaves the anchor at
  // row 1, which the next range starts from.
  EXPECT_THROW(f.dc->SetSelectionAnchor(4), EcxInvalidDataControllerOperation);

  f.dc->SelectFromAnchor(3, false);
  ASSERT_EQ(SbkSelectedIds(f), (std::vector<int>{2, 3, 4}));
  // Row 1 is the anchor's own record, ID 2.
  f.dc->ChangeRowSelection(1, false);
  EXPECT_EQ(SbkSelectedIds(f), (std::vector<int>{3, 4}));
  EXPECT_FALSE(f.dc->IsSelectionAnchorExist()) << "unselecting the anchor's record drops the anchor";
  f.dc->SelectFromAnchor(0, false);
  EXPECT_EQ(SbkSelectedIds(f), (std::vector<int>{3, 4})) << "nothing to select from";
}

TEST(cxDBSelectionByBookmark, AWalkOverTheSelectionVisitsRecordsOutsideTheBuffer) {
  TDBFixture f(SbkEightRows());
  SbkGridMode(f, 3);
  f.dc->SetMultiSelect(true);
  f.data->Open();
  f.dc->SelectAll();
  ASSERT_EQ(f.dc->GetSelectedCount(), 8);
  std::vector<int> visited;
  int data = 0;
  f.dc->ForEachRow(
      true,
      [&](void* AData, int ARowIndex, const TcxRowInfo& AInfo) {
        EXPECT_EQ(AData, &data);
        // The walk moves the focus along, which is how records beyond the three buffered rows get
        // a row to be read from.
        EXPECT_EQ(ARowIndex, f.dc->GetFocusedRowIndex());
        visited.push_back(f.dc->Values(AInfo.RecordIndex, f.id).AsInteger());
      },
      &data);
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

  // With two records unselected, a walk over everything gives a different result from a walk over
  // the selection.
  f.dc->ChangeRowSelection(1, false);
  f.dc->ChangeRowSelection(2, false);
  visited.clear();
  f.dc->ForEachRow(
      false,
      [&](void*, int, const TcxRowInfo& AInfo) { visited.push_back(f.dc->Values(AInfo.RecordIndex, f.id).AsInteger()); },
      nullptr);
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "every record, selected or not";

  f.dc->SetMultiSelect(false);
  f.dc->GotoFirst();
  visited.clear();
  f.dc->ForEachRow(
      true,
      [&](void*, int, const TcxRowInfo& AInfo) { visited.push_back(f.dc->Values(AInfo.RecordIndex, f.id).AsInteger()); },
      nullptr);
  EXPECT_EQ(visited, (std::vector<int>{1})) << "single selection: the focused row";
}

TEST(cxDBSelectionByKey, AReloadKeepsTheSelectedRecordsOfASortedView) {
  TDBFixture f(SbkEightRows());
  f.data->Open();
  f.dc->ChangeSorting(f.name, soAscending);  // rows: IDs 8, 7, ... 1
  f.dc->SetMultiSelect(true);
  f.dc->SelectRows(1, 2);  // IDs 7 and 6
  ASSERT_EQ(SbkSelectedIds(f), (std::vector<int>{7, 6}));
  // Removing ID 8 moves IDs 7 and 6 from rows 1 and 2 to rows 0 and 1. A selection held by row
  // number would now give 6 and 5.
  ASSERT_TRUE(f.data->Locate(u"ID", Variant(8), {}));
  f.data->Delete();  // the first row goes: every row moves up
  EXPECT_EQ(SbkSelectedIds(f), (std::vector<int>{7, 6}));
  EXPECT_TRUE(f.dc->IsRowSelected(0));
  EXPECT_FALSE(f.dc->IsRowSelected(2));
}

TEST(cxDBSelectionByKey, AReloadKeepsSelectedGroupRowsAndRecordsOfAGroupedView) {
  TDBFixture f(SbkEightRows());
  f.data->Open();
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);  // Omsk (IDs 2, 4, 6, 8), Tver (1, 3, 5, 7)
  f.dc->Groups()->ChangeExpanding(1, true, false);  // Tver open: rows 0 Omsk, 1 Tver, 2-5 records
  ASSERT_EQ(f.dc->GetRowCount(), 6);
  f.dc->SetMultiSelect(true);
  // Row 0 is the Omsk group, row 3 the second Tver record, ID 3.
  f.dc->ChangeRowSelection(0, true);
  f.dc->ChangeRowSelection(3, true);
  ASSERT_EQ(SbkSelectedIds(f), (std::vector<int>{-1, 3}));
  ASSERT_TRUE(f.data->Locate(u"ID", Variant(1), {}));
  // ID 1 stood in row 2, so ID 3 moves up from row 3 to row 2 while the Omsk group stays in row 0.
  f.data->Delete();
  ASSERT_EQ(f.dc->GetRowCount(), 5);
  EXPECT_EQ(SbkSelectedIds(f), (std::vector<int>{-1, 3}));
  EXPECT_TRUE(f.dc->IsRowSelected(0));
  EXPECT_TRUE(f.dc->IsRowSelected(2));
}

TEST(cxDBSelectionByKey, ACompositeKeyWithABlankPartFindsItsRecordAgain) {
  TDBFixture f(FiveCities(), "NAME;CITY");  // Vera has no city
  f.data->Open();
  f.dc->SetMultiSelect(true);
  f.dc->ChangeRowSelection(2, true);  // Vera
  f.dc->ChangeRowSelection(3, true);  // Gleb
  ASSERT_EQ(SbkSelectedIds(f), (std::vector<int>{3, 4}));
  ASSERT_TRUE(f.data->Locate(u"ID", Variant(1), {}));
  // Vera and Gleb move from rows 2 and 3 to rows 1 and 2. Vera is found again only if her blank
  // city matches as a key part.
  f.data->Delete();
  EXPECT_EQ(SbkSelectedIds(f), (std::vector<int>{3, 4}));
  EXPECT_EQ(f.RowIds(), (std::vector<int>{2, 3, 4, 5}));
}

TEST(cxDBSelectionByBookmark, ARangeWaitsWhileARecordIsBeingAppended) {
  TDBFixture f(SbkEightRows());
  SbkGridMode(f, 4);
  f.dc->SetMultiSelect(true);
  f.data->Open();
  f.dc->SetSelectionAnchor(0);
  f.dc->SelectFromAnchor(1, false);
  ASSERT_EQ(f.dc->GetSelectedCount(), 2);
  f.data->Append();
  ASSERT_EQ(f.data->State(), dsInsert);
  // The record being appended occupies the last row until it is posted or cancelled.
  const int row = f.dc->GetRowCount() - 1;
  f.dc->SelectFromAnchor(row, false);
  EXPECT_EQ(f.dc->GetSelectedCount(), 2) << "the appended record has no place in the dataset's order yet";
  f.data->Cancel();
  // Back at the top, row 2 is ID 3 again, and the anchor set on ID 1 has outlived the cancelled
  // append.
  f.dc->GotoFirst();
  f.dc->SelectFromAnchor(2, false);
  EXPECT_EQ(SbkSelectedIds(f), (std::vector<int>{1, 2, 3}));
}
