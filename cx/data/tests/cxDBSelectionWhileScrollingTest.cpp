// A dataset view's selection while the loaded window scrolls over the dataset (grid mode) and
// while the whole dataset is read again (load-all mode): the selected records stay selected,
// wherever their rows are now.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/data/cxDBFilter.h"
#include "cx/data/tests/DataSetTableFixture.h"

namespace db_selection_while_scrolling {

using Ids = std::vector<int>;
constexpr int kDept = DataSetTable::kDept, kKey = DataSetTable::kKey, kId = DataSetTable::kId;

DataSetTable EightRecords() {
  return DataSetTable(
      {{u"A", 8}, {u"B", 7}, {u"A", 6}, {u"B", 5}, {u"A", 4}, {u"B", 3}, {u"A", 2}, {u"B", 1}});
}

// The IDs of the rows shown as selected, top to bottom.
Ids SelectedRowIds(DataSetTable& t) {
  Ids ids;
  for (int row = 0; row < t->GetRowCount(); ++row)
    if (t->IsRowSelected(row)) ids.push_back(t->Values(t->GetRowRecordIndex(row), kId).AsInteger());
  return ids;
}

Ids BufferIds(DataSetTable& t) {
  Ids ids;
  for (int row = 0; row < t->GetRowCount(); ++row)
    ids.push_back(t->Values(t->GetRowRecordIndex(row), kId).AsInteger());
  return ids;
}

TEST(DBSelectionWhileScrolling, GridModeRowsShowTheSelectedRecordsWhereverTheWindowIs) {
  DataSetTable t = EightRecords();
  t->DataModeController()->SetGridModeBufferCount(3);
  t->DataModeController()->SetGridMode(true);
  t->SetMultiSelect(true);
  ASSERT_EQ(BufferIds(t), (Ids{1, 2, 3}));
  t->ChangeRowSelection(0, true);  // id 1
  t->ChangeRowSelection(2, true);  // id 3
  ASSERT_EQ(t->GetSelectedCount(), 2);

  // Down row by row past the window's end: the window follows the dataset.
  t->ChangeFocusedRowIndex(2);
  for (int i = 0; i < 3; ++i) t->GotoNext();
  EXPECT_EQ(t.CurrentId(), 6);
  Ids window = BufferIds(t);
  ASSERT_EQ(window.size(), 3u);
  EXPECT_EQ(window.back(), 6);
  EXPECT_EQ(SelectedRowIds(t), Ids{});
  EXPECT_EQ(t->GetSelectedCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(t->GetSelectedRowIndex(i), -1) << i;

  // Back up: id 3 shows selected in its new row, id 1 once it is in the window again.
  t->GotoFirst();
  EXPECT_EQ(BufferIds(t), (Ids{1, 2, 3}));
  EXPECT_EQ(SelectedRowIds(t), (Ids{1, 3}));
  t->ScrollBy(1);
  window = BufferIds(t);
  EXPECT_EQ(window, (Ids{2, 3, 4}));
  EXPECT_EQ(SelectedRowIds(t), (Ids{3}));
  EXPECT_EQ(t->GetSelectedRowIndex(0), -1);
  EXPECT_EQ(t->GetSelectedRowIndex(1), 1);

  // A selection changed while scrolled keeps the records out of sight.
  t->ChangeRowSelection(2, true);  // id 4
  EXPECT_EQ(t->GetSelectedCount(), 3);
  t->ChangeRowSelection(1, false);  // id 3
  EXPECT_EQ(t->GetSelectedCount(), 2);
  t->GotoFirst();
  EXPECT_EQ(SelectedRowIds(t), (Ids{1}));
  t->GotoLast();
  EXPECT_EQ(t.CurrentId(), 8);
  EXPECT_EQ(SelectedRowIds(t), Ids{});
  EXPECT_EQ(t->GetSelectedCount(), 2);
}

TEST(DBSelectionWhileScrolling, GridModeSelectAllCountsEveryRecordOfTheDataSet) {
  DataSetTable t = EightRecords();
  t->DataModeController()->SetGridModeBufferCount(3);
  t->DataModeController()->SetGridMode(true);
  t->SetMultiSelect(true);
  t->ChangeFocusedRowIndex(1);
  int current = t.CurrentId();
  t->SelectAll();
  EXPECT_EQ(t->GetSelectedCount(), 8);
  EXPECT_EQ(t.CurrentId(), current);
  EXPECT_EQ(SelectedRowIds(t), BufferIds(t));
  int outside = 0;
  for (int i = 0; i < t->GetSelectedCount(); ++i)
    if (t->GetSelectedRowIndex(i) == -1) ++outside;
  EXPECT_EQ(outside, 5);
  // Leaving grid mode, the bookmarks go and the rows are selected by record.
  t->DataModeController()->SetGridMode(false);
  EXPECT_THROW(t->GetSelectedBookmark(0), EcxInvalidDataControllerOperation);
}

// Load-all mode with a key: a reload of the dataset (its records changed behind the view) keeps
// the selected records selected in their new rows, under a sort and under grouping; a deleted one
// leaves the selection.
TEST(DBSelectionWhileScrolling, AReloadKeepsSelectedRecordsByKeyUnderSortAndGrouping) {
  for (bool grouped : {false, true}) {
    SCOPED_TRACE(grouped ? "grouped" : "sorted");
    DataSetTable t = EightRecords();
    t->SetKeyFieldNames(u"ID");
    t->ChangeSorting(kKey, soAscending);  // ids 8 7 ... 1
    if (grouped) {
      t->Groups()->ChangeGroupIndex(kDept, 0);
      t->Groups()->ChangeExpanding(0, true, false);
      t->Groups()->ChangeExpanding(5, true, false);  // A+, 7 5 3 1, B+, 8 6 4 2
    }
    t->SetMultiSelect(true);
    auto rowOf = [&](int AId) {
      for (int row = 0; row < t->GetRowCount(); ++row) {
        TcxRowInfo info = t->GetRowInfo(row);
        if (info.Level == t->Groups()->GetGroupingItemCount() &&
            t->Values(info.RecordIndex, kId).AsInteger() == AId)
          return row;
      }
      return -1;
    };
    t->ChangeRowSelection(rowOf(3), true);
    t->ChangeRowSelection(rowOf(6), true);
    t->ChangeRowSelection(rowOf(8), true);
    ASSERT_EQ(t->GetSelectedCount(), 3);
    // Behind the view: id 6 deleted, id 3 gets a key that sorts it first, a new record 9.
    TMemoryDataSet* data = t.DataSet();
    t->BeginUpdate();
    data->First();
    while (data->FieldByName(u"ID")->AsInteger() != 6) data->Next();
    data->Delete();
    data->First();
    while (data->FieldByName(u"ID")->AsInteger() != 3) data->Next();
    data->Edit();
    data->FieldByName(u"KEY")->SetAsInteger(0);
    data->Post();
    data->Append();
    data->FieldByName(u"DEPT")->SetAsString(u"A");
    data->FieldByName(u"KEY")->SetAsInteger(9);
    data->FieldByName(u"ID")->SetAsInteger(9);
    data->Post();
    t->EndUpdate();
    t->Refresh();
    EXPECT_EQ(t->GetRecordCount(), 8);
    EXPECT_EQ(t->GetSelectedCount(), 2);
    Ids selected;
    for (int row = 0; row < t->GetRowCount(); ++row)
      if (t->IsRowSelected(row)) selected.push_back(t->Values(t->GetRowRecordIndex(row), kId).AsInteger());
    // Sorted: 3 (key 0) first, then 8; grouped: A's first row is 3, B's is 8.
    EXPECT_EQ(selected, (Ids{3, 8}));
    EXPECT_TRUE(t->IsRowSelected(rowOf(3)));
    EXPECT_TRUE(t->IsRowSelected(rowOf(8)));
    if (grouped) {
      EXPECT_TRUE(t->GetRowInfo(0).Expanded);
    }
  }
}

// Operations of a dataset view whose notifications reach a view that closes its form there (and
// frees the controller): each ends without touching the freed controller, in grid mode and not.
TEST(DBSelectionWhileScrolling, OperationsEndCleanlyWhenTheirNotificationFreesTheController) {
  struct Case {
    const char* Name;
    bool GridMode;
    std::function<void(TcxDBDataController*)> Operation;
    int FocusedRow = 0;
  };
  const Case cases[] = {
      {"locate by key", false, [](TcxDBDataController* c) { c->LocateByKey(5); }},
      {"locate by key, grid mode", true, [](TcxDBDataController* c) { c->LocateByKey(7); }},
      {"select all, grid mode", true, [](TcxDBDataController* c) { c->SelectAll(); }},
      {"select from the anchor, grid mode", true,
       [](TcxDBDataController* c) { c->SelectFromAnchor(2, false); }},
      {"typed search, grid mode", true, [](TcxDBDataController* c) { c->Search()->Locate(kDept, u"B"); }},
      {"typed search", false, [](TcxDBDataController* c) { c->Search()->Locate(kDept, u"B"); }},
      {"next row past the window, grid mode", true, [](TcxDBDataController* c) { c->GotoNext(); }, 2},
      {"scroll, grid mode", true, [](TcxDBDataController* c) { c->ScrollBy(2); }},
      {"focus a row", false, [](TcxDBDataController* c) { c->ChangeFocusedRowIndex(3); }},
      {"filter handed to the dataset", false,
       [](TcxDBDataController* c) {
         auto* filter = static_cast<TcxDBDataFilterCriteria*>(c->Filter());
         filter->BeginUpdate();
         filter->SetAutoDataSetFilter(true);
         filter->AddItem(filter->Root(), c->GetItem(kKey), foGreater, Variant(3), u"3");
         filter->SetActive(true);
         filter->EndUpdate();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    DataSetTable t = EightRecords();
    t->SetKeyFieldNames(u"ID");
    if (c.GridMode) {
      t->DataModeController()->SetGridModeBufferCount(3);
      t->DataModeController()->SetGridMode(true);
    }
    t->SetMultiSelect(true);
    t->ChangeFocusedRowIndex(c.FocusedRow);
    t->SetSelectionAnchor(0);
    bool freed = false;
    auto free = [&] {
      if (!freed) {
        freed = true;
        t.OwnedController().reset();
      }
    };
    t->OnUpdateControl = [free](TcxUpdateControlInfo*) { free(); };
    t->OnDataChanged = [free](TObject*) { free(); };
    TcxDBDataController* controller = t.OwnedController().get();
    EXPECT_NO_THROW(c.Operation(controller));
    EXPECT_TRUE(freed);
  }
}

// Walking the selected rows of a grid-mode view reaches every selected record, also those outside
// the loaded window, each read from the row the walk stands on.
TEST(DBSelectionWhileScrolling, AWalkOverTheSelectedRowsReadsEachSelectedRecord) {
  for (bool gridMode : {true, false}) {
    SCOPED_TRACE(gridMode ? "grid mode" : "all loaded");
    DataSetTable t = EightRecords();
    if (gridMode) {
      t->DataModeController()->SetGridModeBufferCount(3);
      t->DataModeController()->SetGridMode(true);
    }
    t->SetMultiSelect(true);
    t->ChangeFocusedRowIndex(0);
    t->SetSelectionAnchor(0);
    t->SelectFromAnchor(1, false);  // ids 1, 2
    t->GotoLast();                  // grid mode: the window moves to 6 7 8
    int last = t->GetFocusedRowIndex();
    t->ChangeRowSelection(last, true);  // id 8
    Ids walked;
    t->ForEachRow(
        true,
        [&](void*, int ARowIndex, const TcxRowInfo& AInfo) {
          EXPECT_EQ(t->GetRowRecordIndex(ARowIndex), AInfo.RecordIndex);
          walked.push_back(t->Values(AInfo.RecordIndex, kId).AsInteger());
        },
        nullptr);
    EXPECT_EQ(walked, (Ids{1, 2, 8}));
    Ids all;
    t->ForEachRow(
        false,
        [&](void*, int, const TcxRowInfo& AInfo) {
          all.push_back(t->Values(AInfo.RecordIndex, kId).AsInteger());
        },
        nullptr);
    EXPECT_EQ(all, (Ids{1, 2, 3, 4, 5, 6, 7, 8}));
  }
}

}  // namespace db_selection_while_scrolling
