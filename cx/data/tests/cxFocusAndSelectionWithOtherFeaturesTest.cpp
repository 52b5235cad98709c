// Focus and selection of the controller's rows meeting its other features: a re-sort, grouping with
// collapsed groups, the new-item row, a deleted focused record, and the single-selection flag after
// the focus moves on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

// Fills five records, Ann to Eve with indexes 0 to 4, and checks which rows are focused or
// selected after other features have moved them. A record keeps its index while its row changes:
// sorted by descending name, Eve stands in row 0 and Ann in row 4. SelectedRows and
// SelectedRecords therefore read the same selection in both numberings. In single selection the
// selection comes from the focus; tests that select rows independently of it switch to
// multi-selection first. The last tests listen through OnUpdateControl to what a view is told.
class FocusAndSelectionTest : public testing::Test {
 protected:
  // Puts back the settings the test found, so that later tests run under their own.
  LocaleScope locale_{"en-US"};
  void SetUp() override {
    dc = cxCreateDataController<TTestController>(nullptr);
    name = dc->AddColumn("Name", TcxWideStringValueType::Class());
    town = dc->AddColumn("Town", TcxWideStringValueType::Class());
    Fill(dc.get(), {{Wide("Ann"), Wide("Oslo")},
                    {Wide("Bob"), Wide("Rome")},
                    {Wide("Cid"), Wide("Oslo")},
                    {Wide("Dan"), Wide("Rome")},
                    {Wide("Eve"), Wide("Kiev")}});
  }
  std::vector<int> SelectedRecords() {
    std::vector<int> records;
    // The first argument limits the walk to selected rows, and the records come in row order, not
    // in the order of their indexes.
    dc->ForEachRow(true, [&](void*, int, const TcxRowInfo& AInfo) { records.push_back(AInfo.RecordIndex); },
                   nullptr);
    return records;
  }
  std::vector<int> SelectedRows() {
    std::vector<int> rows;
    for (int i = 0; i < dc->GetSelectedCount(); ++i) rows.push_back(dc->GetSelectedRowIndex(i));
    return rows;
  }
  std::unique_ptr<TTestController> dc;
  int name = 0, town = 0;
};

TEST_F(FocusAndSelectionTest, SelectedRecordsStaySelectedThroughAResort) {
  dc->SetMultiSelect(true);
  dc->ChangeRowSelection(0, true);  // Ann
  dc->ChangeRowSelection(3, true);  // Dan
  dc->ChangeSorting(name, soDescending);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 4})) << "rows of Dan and Ann, in ascending row order";
  // The same two rows as records: row 1 is Dan, record 3, and row 4 is Ann, record 0.
  EXPECT_EQ(SelectedRecords(), (std::vector<int>{3, 0}));
  EXPECT_TRUE(dc->IsRowSelected(4));
  // Row 0 was Ann's before the sort and now belongs to Eve, so a selection remembered by row
  // number would fail here.
  EXPECT_FALSE(dc->IsRowSelected(0));
}

TEST_F(FocusAndSelectionTest, SingleSelectionFollowsTheFocusThroughAResort) {
  dc->ChangeFocusedRecordIndex(1);  // Bob, row 1
  dc->ChangeSorting(name, soDescending);
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 1);
  // With five rows in reversed order, record 1 moves to row 5 - 1 - 1 = 3. The selection moves
  // along without any selecting call.
  EXPECT_EQ(dc->GetFocusedRowIndex(), 3);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{3}));
  EXPECT_EQ(SelectedRecords(), (std::vector<int>{1}));
}

TEST_F(FocusAndSelectionTest, MovingTheFocusSelectsTheFocusedRowAgain) {
  dc->ChangeFocusedRowIndex(1);
  // Takes the selection off the focused row while the focus stays in row 1, the one way these
  // tests reach a focused but unselected row in single selection.
  dc->SetFocusedSelected(false);
  ASSERT_EQ(dc->GetSelectedCount(), 0);
  dc->GotoNext();
  EXPECT_EQ(dc->GetSelectedCount(), 1);
  EXPECT_EQ(dc->GetSelectedRowIndex(0), 2);
  // An index past the end of the selection gives -1.
  EXPECT_EQ(dc->GetSelectedRowIndex(1), -1);
  dc->ChangeRowSelection(4, true);  // single selection: only the focus selects
  EXPECT_FALSE(dc->IsRowSelected(4));
}

TEST_F(FocusAndSelectionTest, SwitchingModesSelectsTheFocusedRowAgainAndTheNewItemRowClearsASelection) {
  dc->ChangeFocusedRowIndex(1);
  dc->SetFocusedSelected(false);
  dc->SetMultiSelect(true);
  dc->SelectRows(2, 4);
  ASSERT_EQ(dc->GetSelectedCount(), 3);
  // Turning on the new-item row is enough to drop the three selected rows; it does not have to be
  // focused.
  dc->SetNewItemRowEnabled(true);
  EXPECT_EQ(dc->GetSelectedCount(), 0);
  dc->SelectRows(0, 1);
  // Rows 0 and 1 are selected at this point, but the result is decided by the focus, still in row
  // 1. The earlier SetFocusedSelected(false) no longer counts either.
  dc->SetMultiSelect(false);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1})) << "back in single selection the focused row counts";
}

TEST_F(FocusAndSelectionTest, UnselectingTheAnchorRowDropsTheAnchor) {
  dc->SetMultiSelect(true);
  dc->SetSelectionAnchor(2);
  dc->SelectFromAnchor(4, false);
  ASSERT_EQ(SelectedRows(), (std::vector<int>{2, 3, 4}));
  // Row 3 lies inside the range but is not its anchor, so the anchor in row 2 outlives this and
  // goes only when row 2 itself is unselected.
  dc->ChangeRowSelection(3, false);
  EXPECT_TRUE(dc->IsSelectionAnchorExist());
  dc->ChangeRowSelection(2, false);
  EXPECT_FALSE(dc->IsSelectionAnchorExist());
  // With no anchor there is no range to build, so nothing is added and row 4 is what remains of
  // the first range. An anchor still in row 2 would have brought in rows 0 to 2.
  dc->SelectFromAnchor(0, false);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{4}));
}

TEST_F(FocusAndSelectionTest, FocusingARecordInACollapsedGroupOpensItsGroup) {
  dc->Groups()->ChangeGroupIndex(town, 0);
  ASSERT_EQ(dc->GetRowCount(), 3);  // Kiev, Oslo, Rome, all collapsed
  dc->ChangeFocusedRecordIndex(3);  // Dan in Rome
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 3);
  int row = dc->GetFocusedRowIndex();
  ASSERT_GE(row, 0);
  EXPECT_EQ(dc->GetRowInfo(row).RecordIndex, 3);
  EXPECT_EQ(dc->GetRowInfo(row).Level, 1);
  // The three group rows plus Bob and Dan, the two records of the Rome group that was opened.
  EXPECT_EQ(dc->GetRowCount(), 5);
  // A record inside a collapsed group has no row of its own, and -1 says so.
  EXPECT_EQ(dc->GetRowIndexByRecordIndex(0, false), -1) << "Ann's group stays collapsed";
}

TEST_F(FocusAndSelectionTest, TheBlankGroupStaysOpenAndSelectedThroughARebuild) {
  dc->SetValue(4, town, Null());  // Eve has no town: her group sorts first
  dc->Groups()->ChangeGroupIndex(town, 0);
  ASSERT_EQ(dc->GetRowCount(), 3);
  dc->Groups()->ChangeExpanding(0, true, false);
  dc->SetMultiSelect(true);
  dc->ChangeRowSelection(0, true);
  // The rows become the open blank group, Eve below it, then Oslo and Rome, both collapsed. Open
  // and selected state must be found again for a group whose value is null.
  dc->ChangeSorting(name, soDescending);  // rebuilds the rows
  ASSERT_EQ(dc->GetRowCount(), 4);
  EXPECT_TRUE(dc->GetRowInfo(0).Expanded);
  EXPECT_EQ(dc->GetRowInfo(1).RecordIndex, 4);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{0}));
  EXPECT_FALSE(dc->GetRowInfo(2).Expanded);

  // Now Rome is row 0, Oslo row 1, the blank group row 2 and Eve row 3. Both states move to row 2,
  // so they belong to the group and not to its position.
  dc->ChangeSorting(town, soDescending);  // the blank group moves to the end
  ASSERT_EQ(dc->GetRowCount(), 4);
  EXPECT_TRUE(dc->GetRowInfo(2).Expanded);
  EXPECT_EQ(dc->GetRowInfo(3).RecordIndex, 4);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{2}));
}

TEST_F(FocusAndSelectionTest, GroupRowsSelectedByRangeStayGroupRows) {
  dc->Groups()->ChangeGroupIndex(town, 0);
  dc->SetMultiSelect(true);
  dc->SelectRows(2, 0);  // reversed bounds
  EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1, 2}));
  std::vector<int> levels;
  dc->ForEachRow(true, [&](void*, int, const TcxRowInfo& AInfo) { levels.push_back(AInfo.Level); }, nullptr);
  // Level 0 is a group row; records under one grouping are at level 1. Selecting collapsed groups
  // thus does not turn into selecting the records inside them.
  EXPECT_EQ(levels, (std::vector<int>{0, 0, 0}));
}

TEST_F(FocusAndSelectionTest, NewItemRowAndARecordRowAreNeverFocusedTogether) {
  dc->ChangeFocusedRowIndex(2);
  dc->SetNewItemRowEnabled(true);
  dc->SetNewItemRowFocused(true);
  EXPECT_TRUE(dc->IsNewItemRowActive());
  // Focusing the new-item row leaves no record row focused, and with the focus the single
  // selection goes too.
  EXPECT_EQ(dc->GetFocusedRowIndex(), -1);
  EXPECT_EQ(dc->GetSelectedCount(), 0);

  dc->ChangeFocusedRowIndex(4);
  EXPECT_FALSE(dc->NewItemRowFocused());
  EXPECT_FALSE(dc->IsNewItemRowActive());
  EXPECT_EQ(dc->GetFocusedRowIndex(), 4);

  dc->SetNewItemRowFocused(true);
  dc->SetNewItemRowEnabled(false);
  EXPECT_FALSE(dc->IsNewItemRowActive()) << "a disabled new-item row is not active";
  // Focusing the new-item row, leaving it and disabling it must not have added a record.
  EXPECT_EQ(dc->GetRecordCount(), 5);
}

TEST_F(FocusAndSelectionTest, AfterADeleteTheLastRowIsFocusedWhenNothingIs) {
  dc->ChangeSorting(name, soDescending);  // the last row is Ann, record 0
  dc->ChangeFocusedRowIndex(-1);
  // Nothing is focused, so the last row is taken: row 4, which after the sort is record 0 and not
  // the record with the highest index.
  dc->FocusAfterDelete();
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 0);
  EXPECT_EQ(dc->GetFocusedRowIndex(), 4);
  dc->ChangeFocusedRowIndex(1);
  dc->FocusAfterDelete();
  EXPECT_EQ(dc->GetFocusedRowIndex(), 1) << "a focused record stays";
  EXPECT_EQ(dc->GetLastRowRecordIndex(), 0);

  dc->ChangeFocusedRowIndex(0);  // Eve
  dc->DeleteFocused();
  EXPECT_EQ(dc->GetRecordCount(), 4);
  EXPECT_GE(dc->GetFocusedRowIndex(), 0) << "a row stays focused after the focused record goes";
}

TEST_F(FocusAndSelectionTest, SortOrdersOfGroupingItemsAfterClearingTheSorting) {
  dc->Groups()->ChangeGroupIndex(town, 0);
  dc->ChangeSorting(town, soDescending);
  dc->ChangeSorting(name, soAscending);
  EXPECT_EQ(dc->GetItemSortOrder(town), soDescending);
  // True keeps the order of the grouping column, here descending, and clears only the others.
  dc->ClearSorting(true);
  EXPECT_EQ(dc->GetItemSortOrder(town), soDescending);
  EXPECT_EQ(dc->GetItemSortOrder(name), soNone);
  dc->ChangeSorting(name, soDescending);
  // False resets the grouping column as well, but to ascending and not to none, since its groups
  // still have to stand in some order. Kiev is therefore the first group again.
  dc->ClearSorting(false);
  EXPECT_EQ(dc->GetItemSortOrder(town), soAscending);
  EXPECT_EQ(dc->GetItemSortOrder(name), soNone);
  String first;
  // Row 0 is a group row, so the text is the group's town even though the name column is asked
  // for.
  dc->GetRowDisplayText(dc->GetRowInfo(0), name, first);
  EXPECT_EQ(first, u"Kiev");
}

// What a view is told when the focus moves: the rows to repaint and the records left and reached.
struct FocusReport {
  int PrevRow, Row;                                     // from the row change, -2 when none came
  int PrevRecord, NewRow, PrevRowOfRecord, NewRecord;  // from the record change, -2 when none came
  bool NewItemRowChanged;
  // Compares all fields, so a single EXPECT_EQ covers a whole report.
  bool operator==(const FocusReport&) const = default;
};

TEST_F(FocusAndSelectionTest, AFocusMoveTellsTheViewBothRowsAndBothRecords) {
  FocusReport report{};
  // One handler receives every kind of update; the casts pick out the two about the focus and let
  // the rest pass.
  dc->OnUpdateControl = [&](TcxUpdateControlInfo* AInfo) {
    if (auto* row = dynamic_cast<TcxFocusedRowChangedInfo*>(AInfo)) {
      report.PrevRow = row->PrevFocusedRowIndex;
      report.Row = row->FocusedRowIndex;
    } else if (auto* record = dynamic_cast<TcxFocusedRecordChangedInfo*>(AInfo)) {
      report.PrevRecord = record->PrevFocusedRecordIndex;
      report.NewRow = record->FocusedRowIndex;
      report.PrevRowOfRecord = record->PrevFocusedRowIndex;
      report.NewRecord = record->FocusedRecordIndex;
      report.NewItemRowChanged = record->NewItemRowFocusingChanged;
    }
  };
  auto move = [&](auto AAction) {
    // Starts each move from -2 because -1 is a real answer, meaning no row or no record. A
    // notification that never came can then be told from one reporting that nothing is focused.
    report = {-2, -2, -2, -2, -2, -2, false};
    AAction();
    return report;
  };
  dc->ChangeSorting(name, soDescending);  // rows: Eve 4, Dan 3, Cid 2, Bob 1, Ann 0
  // Nothing was focused, so all the previous values are -1; row 1 is Dan, record 3. The next move
  // goes from row 1 to row 2, and from record 3 to record 2.
  EXPECT_EQ(move([&] { dc->ChangeFocusedRowIndex(1); }), (FocusReport{-1, 1, -1, 1, -1, 3, false}));
  EXPECT_EQ(move([&] { dc->GotoNext(); }), (FocusReport{1, 2, 3, 2, 1, 2, false}));
  dc->SetNewItemRowEnabled(true);
  // Leaving row 2, which holds record 2, for the new-item row gives -1 as both the new row and the
  // new record, and the flag tells this apart from simply losing the focus.
  EXPECT_EQ(move([&] { dc->SetNewItemRowFocused(true); }), (FocusReport{2, -1, 2, -1, 2, -1, true}));
  EXPECT_EQ(move([&] { dc->ChangeFocusedRowIndex(4); }), (FocusReport{-1, 4, -1, 4, -1, 0, true}));
}

// The rows a view repaints for a selection change: after a re-sort the row left behind is where the
// record now stands, not where it stood before.
TEST_F(FocusAndSelectionTest, ASelectionChangeAfterAResortNamesTheRowsAsTheyNowStand) {
  std::vector<std::vector<int>> reported;
  dc->OnUpdateControl = [&](TcxUpdateControlInfo* AInfo) {
    if (auto* selection = dynamic_cast<TcxSelectionChangedInfo*>(AInfo)) {
      std::vector<int> rows;
      for (int i = 0; i < selection->GetCount(); ++i) rows.push_back(selection->GetRowIndex(i));
      reported.push_back(rows);
    }
  };
  dc->SetMultiSelect(true);
  dc->ChangeRowSelection(1, true);  // Bob alone
  ASSERT_EQ(reported.back(), (std::vector<int>{1}));
  dc->ChangeSorting(name, soDescending);  // Bob moves to row 3
  ASSERT_TRUE(dc->IsRowSelected(3));
  // Drops the reports made so far, including any from the sort, so that the size check counts only
  // the next change.
  reported.clear();
  dc->ChangeRowSelection(3, false);
  ASSERT_EQ(reported.size(), 1u);
  // Row 3 is where Bob stands now. Row 1, where he was when selected, would make a view repaint
  // Dan's row and leave Bob's as it was.
  EXPECT_EQ(reported[0], (std::vector<int>{3}));
}

}  // namespace
