// Records into rows: a record inserted into a filtered group, a filter that removes nothing keeping the
// selection, group rows' first records after sorting inside the groups, selected rows following
// expanding and collapsing, a selected group row moved by sorting, the focus and its notifications
// when a group is collapsed, and the sorting and grouping events.
#include <gtest/gtest.h>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"

namespace recordsIntoRows {

// Columns G1 (string), G2 (integer) and V (integer):
//   0: a 1 10   1: b 1 20   2: a 2 30   3: b 1 40   4: a 1 50
// Grouped by G1 then G2: [a] ([a1]: 0, 4; [a2]: 2), [b] ([b1]: 1, 3).
struct TRowsData {
  explicit TRowsData(bool ASaveExpanding = true) {
    dc = cxCreateDataController<TTestController>(nullptr);
    g1 = dc->AddColumn("G1", TcxStringValueType::Class());
    g2 = dc->AddColumn("G2", TcxIntegerValueType::Class());
    v = dc->AddColumn("V", TcxIntegerValueType::Class());
    TcxDataControllerOptions options = dc->GetOptions();
    if (!ASaveExpanding) options.Exclude(dcoSaveExpanding);
    dc->SetOptions(options);
    dc->SetMultiSelect(true);
    Fill(dc.get(), {{Ansi("a"), Variant(1), Variant(10)},
                    {Ansi("b"), Variant(1), Variant(20)},
                    {Ansi("a"), Variant(2), Variant(30)},
                    {Ansi("b"), Variant(1), Variant(40)},
                    {Ansi("a"), Variant(1), Variant(50)}});
  }
  void GroupBoth() {
    dc->Groups()->ChangeGroupIndex(g1, 0);
    dc->Groups()->ChangeGroupIndex(g2, 1);
  }
  std::vector<int> Rows() { return RowRecords(dc.get()); }
  std::vector<int> Selected() {
    std::vector<int> rows;
    for (int i = 0; i < dc->GetSelectedCount(); ++i) rows.push_back(dc->GetSelectedRowIndex(i));
    return rows;
  }
  // The row of the group item at ALevel holding the record.
  int GroupRowOf(int ARecord, int ALevel) {
    for (int row = 0; row < dc->GetRowCount(); ++row) {
      TcxRowInfo info = dc->GetRowInfo(row);
      if (info.Level != ALevel) continue;
      std::vector<int> records;
      dc->Groups()->AddRowRecords(records, row);
      if (std::find(records.begin(), records.end(), ARecord) != records.end()) return row;
    }
    return -1;
  }

  std::unique_ptr<TTestController> dc;
  int g1, g2, v;
};

using TRows = std::vector<int>;

TEST(cxRowsFiltering, ARecordInsertedIntoAFilteredGroupTakesItsValueAndLeavesIfItFails) {
  TRowsData d;
  d.dc->Groups()->ChangeGroupIndex(d.g1, 0);
  FilterGreaterThan(d.dc.get(), d.v, 15);  // [a]: 2, 4; [b]: 1, 3
  d.dc->Groups()->ChangeExpanding(1, true, false);
  ASSERT_EQ(d.Rows(), (TRows{-1, -1, 1, 3}));
  d.dc->ChangeFocusedRowIndex(3);  // record 3 in [b]
  d.dc->Insert();
  int inserted = d.dc->Provider()->EditingRecordIndex();
  // Empty but for its group value, it passes the filter while edited.
  EXPECT_EQ(d.dc->GetFocusedRecordIndex(), inserted);
  EXPECT_EQ(d.dc->Values(inserted, d.g1), Ansi("b"));
  d.dc->SetEditValue(d.v, Variant(99), evsValue);
  d.dc->Post();
  EXPECT_EQ(d.dc->GetFocusedRecordIndex(), inserted);
  std::vector<int> records;
  d.dc->Groups()->AddRowRecords(records, 1);
  EXPECT_EQ(std::count(records.begin(), records.end(), inserted), 1);
  EXPECT_EQ(d.dc->GetRowCount(), 5);

  // One that fails the filter once posted leaves the rows.
  d.dc->Insert();
  int failing = d.dc->Provider()->EditingRecordIndex();
  d.dc->SetEditValue(d.v, Variant(1), evsValue);
  EXPECT_EQ(d.dc->GetRowCount(), 6);
  d.dc->Post();
  EXPECT_EQ(d.dc->GetRowCount(), 5);
  EXPECT_EQ(d.dc->GetRowIndexByRecordIndex(failing, false), -1);
}

TEST(cxRowsFiltering, RemovingRowsClearsTheSelectionKeepingAllDoesNot) {
  TRowsData d;
  d.dc->ChangeRowSelection(4, true);
  FilterGreaterThan(d.dc.get(), d.v, 5);  // removes nothing
  EXPECT_EQ(d.dc->GetSelectedCount(), 1);
  FilterGreaterThan(d.dc.get(), d.v, 15);
  EXPECT_EQ(d.dc->GetSelectedCount(), 0);
}

TEST(cxRowsGroups, GroupRowsReportTheFirstRecordOfTheirFirstDeepestGroup) {
  TRowsData d;
  d.GroupBoth();
  EXPECT_EQ(d.Rows(), (TRows{-1, -1}));
  d.dc->Groups()->ChangeExpanding(0, true, true);
  d.dc->Groups()->ChangeExpanding(6, true, true);
  EXPECT_EQ(d.Rows(), (TRows{-1, -2, 0, 4, -2, 2, -1, -2, 1, 3}));
  EXPECT_EQ(d.dc->GetRowInfo(0).RecordIndex, 0);
  EXPECT_EQ(d.dc->GetRowInfo(4).RecordIndex, 2);
  EXPECT_EQ(d.dc->GetRowInfo(6).RecordIndex, 1);
  EXPECT_TRUE(d.dc->GetRowInfo(0).Expanded);
  EXPECT_EQ(d.dc->GetRowInfo(2).Level, 2);
  // Sorted inside the groups, the first record is the first in the new order.
  d.dc->ChangeSorting(d.v, soDescending);
  EXPECT_EQ(d.Rows(), (TRows{-1, -2, 4, 0, -2, 2, -1, -2, 3, 1}));
  EXPECT_EQ(d.dc->GetRowInfo(0).RecordIndex, 4);
  EXPECT_EQ(d.dc->GetRowInfo(7).RecordIndex, 3);
}

TEST(cxRowsSelection, SelectedDataRowsFollowExpandingAbove) {
  for (bool save : {true, false}) {
    TRowsData d(save);
    d.GroupBoth();
    d.dc->Groups()->ChangeExpanding(0, true, true);
    d.dc->Groups()->ChangeExpanding(6, true, true);
    d.dc->ChangeRowSelection(8, true);  // record 1
    d.dc->ChangeRowSelection(5, true);  // record 2
    EXPECT_EQ(d.Selected(), (TRows{5, 8})) << save;

    d.dc->Groups()->ChangeExpanding(0, false, false);  // [a], [b], [b1], 1, 3
    EXPECT_EQ(d.dc->GetRowIndexByRecordIndex(1, false), 3) << save;
    EXPECT_TRUE(d.dc->IsRowSelected(3)) << save;
    EXPECT_FALSE(d.dc->IsRowSelected(0)) << save;
    EXPECT_FALSE(d.dc->IsRowSelected(4)) << save;

    d.dc->Groups()->ChangeExpanding(0, true, false);
    int row1 = d.dc->GetRowIndexByRecordIndex(1, false);
    ASSERT_GE(row1, 0);
    EXPECT_TRUE(d.dc->IsRowSelected(row1)) << save;
    for (int row = 0; row < d.dc->GetRowCount(); ++row) {
      if (row != row1 && d.dc->GetRowInfo(row).RecordIndex != 2) {
        EXPECT_FALSE(d.dc->IsRowSelected(row)) << save << " row " << row;
      }
    }
  }
}

// Collapsing a group whose record is selected must not leave its row number to the rows that move
// up into it.
TEST(cxRowsSelection, ACollapsedSelectedRecordLendsItsRowToNoOther) {
  for (bool save : {true, false}) {
    TRowsData d(save);
    d.GroupBoth();
    d.dc->Groups()->ChangeExpanding(0, true, true);
    d.dc->Groups()->ChangeExpanding(6, true, true);  // [a] [a1] 0 4 [a2] 2 [b] [b1] 1 3
    d.dc->ChangeRowSelection(3, true);                // record 4
    d.dc->Groups()->ChangeExpanding(1, false, false);  // [a] [a1] [a2] 2 [b] [b1] 1 3
    for (int row = 0; row < d.dc->GetRowCount(); ++row) EXPECT_FALSE(d.dc->IsRowSelected(row)) << save << " " << row;
    for (int i = 0; i < d.dc->GetSelectedCount(); ++i) EXPECT_LT(d.dc->GetSelectedRowIndex(i), 0) << save;
    // Going through the selected rows visits only the rows shown.
    int visited = 0;
    d.dc->ForEachRow(true, [&](void*, int, const TcxRowInfo&) { ++visited; }, nullptr);
    EXPECT_EQ(visited, 0) << save;
    d.dc->Groups()->ChangeExpanding(1, true, false);
    // Kept as a selection only where the expanded states are not saved.
    EXPECT_EQ(d.dc->IsRowSelected(3), !save) << save;
  }
}

TEST(cxRowsSelection, ASelectedGroupRowStaysSelectedAcrossSorting) {
  TRowsData d;
  d.GroupBoth();
  d.dc->ChangeRowSelection(1, true);  // [b]
  d.dc->ChangeSorting(d.v, soDescending);
  EXPECT_EQ(d.Selected(), (TRows{1}));
  // Ordering the top level the other way puts [b] first, still selected.
  d.dc->ChangeSorting(d.g1, soDescending);
  EXPECT_EQ(d.GroupRowOf(1, 0), 0);
  EXPECT_EQ(d.Selected(), (TRows{0}));
  EXPECT_EQ(d.dc->GetRowInfo(0).RecordIndex, 3);
}

TEST(cxRowsFocus, CollapsingATopGroupFocusesItFromAnyRowInside) {
  // Rows when all is expanded: [a] [a1] 0 4 [a2] 2 [b] [b1] 1 3.
  for (int focused : {1, 3, 4, 5}) {
    for (bool save : {true, false}) {
      TRowsData d(save);
      d.GroupBoth();
      d.dc->Groups()->ChangeExpanding(0, true, true);
      d.dc->Groups()->ChangeExpanding(6, true, true);
      d.dc->ChangeFocusedRowIndex(focused);
      d.dc->Groups()->ChangeExpanding(0, false, false);
      EXPECT_EQ(d.Rows(), (TRows{-1, -1, -2, 1, 3})) << focused << " " << save;
      EXPECT_EQ(d.dc->GetFocusedRowIndex(), 0) << focused << " " << save;
      EXPECT_EQ(d.dc->GetRowInfo(d.dc->GetFocusedRowIndex()).Level, 0) << focused << " " << save;
    }
  }
}

TEST(cxRowsFocus, CollapsingTellsTheViewOnceWhereTheFocusWent) {
  struct TMove {
    int prevRecord, row, record;
  };
  struct TRowMove {
    int prevRow, row;
  };
  struct TCollapseCase {
    int collapsed;
    TRowMove row;
    TMove record;
  };
  // Focus on record 2 (row 5, under [a2]); a previous row past the new last row is told as -1.
  const TCollapseCase cases[] = {{4, {5, 4}, {2, 4, 2}}, {0, {-1, 0}, {2, 0, 0}}};
  for (const TCollapseCase& c : cases) {
    TRowsData d;
    d.GroupBoth();
    d.dc->Groups()->ChangeExpanding(0, true, true);
    d.dc->Groups()->ChangeExpanding(6, true, true);
    d.dc->ChangeFocusedRowIndex(5);
    std::vector<TMove> records;
    std::vector<TRowMove> rows;
    int data = 0;
    d.dc->OnUpdateControl = [&](TcxUpdateControlInfo* AInfo) {
      if (auto* r = dynamic_cast<TcxFocusedRecordChangedInfo*>(AInfo))
        records.push_back({r->PrevFocusedRecordIndex, r->FocusedRowIndex, r->FocusedRecordIndex});
      if (auto* r = dynamic_cast<TcxFocusedRowChangedInfo*>(AInfo))
        rows.push_back({r->PrevFocusedRowIndex, r->FocusedRowIndex});
      if (dynamic_cast<TcxDataChangedInfo*>(AInfo)) ++data;
    };
    d.dc->Groups()->ChangeExpanding(c.collapsed, false, false);
    EXPECT_EQ(data, 1) << c.collapsed;
    ASSERT_EQ(rows.size(), 1u) << c.collapsed;
    EXPECT_EQ(rows[0].prevRow, c.row.prevRow) << c.collapsed;
    EXPECT_EQ(rows[0].row, c.row.row) << c.collapsed;
    ASSERT_EQ(records.size(), 1u) << c.collapsed;
    EXPECT_EQ(records[0].prevRecord, c.record.prevRecord) << c.collapsed;
    EXPECT_EQ(records[0].row, c.record.row) << c.collapsed;
    EXPECT_EQ(records[0].record, c.record.record) << c.collapsed;
  }
}

TEST(cxRowsEvents, SortingAndGroupingEventsFireOncePerChange) {
  TRowsData d;
  int sorting = 0, grouping = 0;
  d.dc->OnSortingChanged = [&](TObject*) { ++sorting; };
  d.dc->OnGroupingChanged = [&](TObject*) { ++grouping; };
  d.dc->ChangeSorting(d.v, soAscending);
  EXPECT_EQ(sorting, 1);
  EXPECT_EQ(grouping, 0);
  d.dc->Groups()->ChangeGroupIndex(d.g1, 0);
  EXPECT_EQ(grouping, 1);
  d.dc->BeginUpdate();
  d.dc->ChangeSorting(d.v, soDescending);
  d.dc->ChangeSorting(d.g2, soAscending);
  d.dc->EndUpdate();
  EXPECT_EQ(sorting, 2);
}

}  // namespace recordsIntoRows
