// Records turned into rows: sorting, grouping on several levels, filtering, and the expanded,
// focused and selected states carried through each rebuild.
#include <gtest/gtest.h>

#include "cx/data/tests/UnboundTableFixture.h"

namespace rows_of_records {

using Records = std::vector<int>;

// Department, city, key.
UnboundTable Staff() {
  UnboundTable t({TcxStringValueType::Class(), TcxStringValueType::Class(), TcxIntegerValueType::Class()});
  t.Load({{u"B", u"Kazan", 5},   // 0
          {u"A", u"Omsk", 2},    // 1
          {u"B", u"Omsk", 2},    // 2
          {u"A", u"Kazan", 5},   // 3
          {u"B", u"Kazan", 2},   // 4
          {u"C", u"Omsk", 1}});  // 5
  return t;
}

// Indexes follow the order of the value types passed in Staff, so both must change together.
constexpr int kDept = 0, kCity = 1, kKey = 2;

TEST(RowsOfRecords, EqualSortKeysKeepRecordOrderInBothDirections) {
  struct Case {
    TcxDataSortOrder order;
    Records rows;
  };
  // Ties fall back to the record index whatever the direction: the keys of 2 stay 1, 2, 4 in both
  // cases. The descending rows are therefore not the ascending ones reversed.
  for (const Case& c : {Case{soAscending, {5, 1, 2, 4, 0, 3}}, Case{soDescending, {0, 3, 1, 2, 4, 5}}}) {
    UnboundTable t = Staff();
    t->ChangeSorting(kKey, c.order);
    EXPECT_EQ(t.RowRecords(), c.rows) << static_cast<int>(c.order);
  }
}

TEST(RowsOfRecords, TwoGroupingLevelsGiveGroupRowsWithTheirFirstRecords) {
  UnboundTable t = Staff();
  t->Groups()->ChangeGroupIndex(kDept, 0);
  t->Groups()->ChangeGroupIndex(kCity, 1);
  ASSERT_EQ(t->GetRowCount(), 3) << "all groups start collapsed";
  // Expanding a row inserts rows below it, so going from the last row up keeps the numbers still
  // to be visited valid. Passing true as the last argument opens the nested groups as well.
  for (int row = t->GetRowCount() - 1; row >= 0; --row) t->Groups()->ChangeExpanding(row, true, true);

  // A: Kazan(3) Omsk(1); B: Kazan(0 4) Omsk(2); C: Omsk(5)
  EXPECT_EQ(t.RowLevels(), (Records{0, 1, 2, 1, 2, 0, 1, 2, 2, 1, 2, 0, 1, 2}));
  // This fixture's RowRecords reports a group row by its first record instead of a negative mark,
  // which is why record 3 appears three times: for A, for A/Kazan and for itself.
  EXPECT_EQ(t.RowRecords(), (Records{3, 3, 3, 1, 1, 0, 0, 0, 4, 2, 2, 5, 5, 5}));
  EXPECT_TRUE(t->GetRowInfo(0).Expanded);
  EXPECT_FALSE(t->GetRowInfo(2).Expanded);
}

TEST(RowsOfRecords, ThreeLevelsExpandedShowEveryGroupAndRecord) {
  UnboundTable t = Staff();
  t->Groups()->ChangeGroupIndex(kDept, 0);
  t->Groups()->ChangeGroupIndex(kCity, 1);
  // The key splits B/Kazan into 2 and 5, so each of the deepest groups holds exactly one record.
  t->Groups()->ChangeGroupIndex(kKey, 2);
  for (int row = t->GetRowCount() - 1; row >= 0; --row) t->Groups()->ChangeExpanding(row, true, true);
  // 3 departments, 5 department/city pairs, 6 department/city/key triples, 6 records.
  EXPECT_EQ(t->GetRowCount(), 3 + 5 + 6 + 6);
  EXPECT_EQ(t.RowRecords().back(), 5);
  EXPECT_EQ(t.RowLevels().back(), 3);
}

TEST(RowsOfRecords, DescendingGroupOrderReversesGroupsButNotTheirRecords) {
  UnboundTable t = Staff();
  t->Groups()->ChangeGroupIndex(kDept, 0);
  t->ChangeSorting(kDept, soDescending);
  for (int row = t->GetRowCount() - 1; row >= 0; --row) t->Groups()->ChangeExpanding(row, true, false);
  // C, B, A by group, yet B still lists 0, 2, 4. The doubled numbers are a group row followed by
  // its first record.
  EXPECT_EQ(t.RowRecords(), (Records{5, 5, 0, 0, 2, 4, 1, 1, 3}));
}

TEST(RowsOfRecords, NullValuesFormTheirOwnFirstGroup) {
  UnboundTable t({TcxStringValueType::Class()});
  t.Load({{u"x"}, {Null()}, {u"x"}, {Null()}});
  t->Groups()->ChangeGroupIndex(0, 0);
  ASSERT_EQ(t->GetRowCount(), 2);
  // Both groups are collapsed: the null group comes first with record 1, then x with record 0.
  EXPECT_EQ(t.RowRecords(), (Records{1, 0}));
}

TEST(RowsOfRecords, RowOutsideTheRowsIsRefused) {
  UnboundTable t = Staff();
  for (int row : {-1, 6}) EXPECT_THROW(t->GetRowInfo(row), EcxInvalidDataControllerOperation) << row;
  t->Groups()->ChangeGroupIndex(kDept, 0);
  // Grouping leaves three collapsed rows, so 3 is now out of range although it is still a valid
  // record index.
  EXPECT_THROW(t->GetRowInfo(3), EcxInvalidDataControllerOperation);
}

TEST(RowsOfRecords, EditedRecordStaysVisibleUnderAnIncrementalFilterThatRejectsIt) {
  UnboundTable t = Staff();
  t->ChangeFocusedRecordIndex(0);
  ASSERT_TRUE(t->SetEditValue(kKey, 9, evsValue));
  // The lower-case text matches department A, so the match ignores case. Unlike activating the
  // main filter, setting this one leaves the edit open, and record 0 of department B stays in the
  // rows until it is posted.
  t->SetIncrementalFilter(kDept, u"a");
  EXPECT_EQ(t.RowRecords(), (Records{0, 1, 3})) << "record 0 is being edited";
  t->Post();
  t->Refresh();
  EXPECT_EQ(t.RowRecords(), (Records{1, 3}));
  EXPECT_EQ(t->Values(0, kKey), Variant(9));
}

TEST(RowsOfRecords, ChangingTheFilterPostsThePendingEditBeforeFiltering) {
  UnboundTable t = Staff();
  t->ChangeFocusedRecordIndex(0);
  ASSERT_TRUE(t->SetEditValue(kKey, 1, evsValue));
  t->Filter()->Root()->AddItem(t.Column(kKey), foLess, 5, u"5");
  t->Filter()->SetActive(true);
  EXPECT_EQ(t->GetEditState(), 0);
  EXPECT_EQ(t->Values(0, kKey), Variant(1));
  // Record 0 had key 5 and would fail "less than 5", as record 3 does; it is listed because its
  // new key 1 was stored before the filter ran.
  EXPECT_EQ(t.RowRecords(), (Records{0, 1, 2, 4, 5})) << "the posted value passes the filter";
}

// Expanded groups survive a rebuild of the records only when the controller saves them.
TEST(RowsOfRecords, ExpandedGroupsAfterAReloadFollowTheSaveExpandingOption) {
  for (bool save : {true, false}) {
    UnboundTable t = Staff();
    if (!save) t->SetOptions(t->GetOptions() - TcxDataControllerOptions{dcoSaveExpanding});
    t->Groups()->ChangeGroupIndex(kDept, 0);
    t->Groups()->ChangeGroupIndex(kCity, 1);
    // B has to be opened first, as its city rows do not exist until then. A and C stay collapsed,
    // which makes B/Omsk the one Omsk row the next lookup can find.
    t->Groups()->ChangeExpanding(t.RowOf(kDept, u"B"), true, false);
    t->Groups()->ChangeExpanding(t.RowOf(kCity, u"Omsk") /* B/Omsk under B */, true, false);
    ASSERT_EQ(t->GetRowCount(), 3 + 2 + 1);

    // The key is not a grouping column, so the groups themselves stay the same and any difference
    // in the row count comes from their expanded states.
    t->SetValue(5, kKey, 7);  // a data change rebuilds the rows
    t->Refresh();
    EXPECT_EQ(t->GetRowCount(), save ? 6 : 3) << "save=" << save;
    if (save) {
      EXPECT_EQ(t.RowRecords(), (Records{3, 0, 0, 2, 2, 5}));
    }
  }
}

TEST(RowsOfRecords, ExpandedGroupsFollowTheirValuesWhenTheGroupOrderIsReversed) {
  UnboundTable t = Staff();
  t->Groups()->ChangeGroupIndex(kDept, 0);
  t->Groups()->ChangeExpanding(t.RowOf(kDept, u"A"), true, false);
  // A moves from row 0 to row 2. An expanded state tied to the row number would open C instead.
  t->ChangeSorting(kDept, soDescending);
  // C, B, A(3 1)
  EXPECT_EQ(t.RowRecords(), (Records{5, 0, 1, 1, 3}));
}

TEST(RowsOfRecords, SelectedGroupRowFollowsItsGroupThroughAResort) {
  UnboundTable t = Staff();
  t->SetMultiSelect(true);
  t->Groups()->ChangeGroupIndex(kDept, 0);
  t->ChangeRowSelection(t.RowOf(kDept, u"A"), true);
  t->ChangeSorting(kDept, soDescending);
  ASSERT_EQ(t->GetSelectedCount(), 1);
  // A was selected as row 0 and is now row 2, behind C and B; row 0 belongs to C and must not
  // inherit the selection.
  EXPECT_EQ(t->GetSelectedRowIndex(0), 2);
  EXPECT_TRUE(t->IsRowSelected(2));
  EXPECT_FALSE(t->IsRowSelected(0));
}

TEST(RowsOfRecords, SelectedDataRowsFollowTheirRecordsThroughAResort) {
  UnboundTable t = Staff();
  t->SetMultiSelect(true);
  t->ChangeRowSelection(0, true);  // record 0
  t->ChangeRowSelection(5, true);  // record 5
  t->ChangeSorting(kKey, soAscending);  // 5 1 2 4 0 3
  EXPECT_EQ(t->GetSelectedCount(), 2);
  // Row 0 was selected before the sort too, but for record 0; it now counts for record 5. Record 0
  // has moved to row 4.
  EXPECT_TRUE(t->IsRowSelected(0));
  EXPECT_TRUE(t->IsRowSelected(4));
}

TEST(RowsOfRecords, AFilterThatRemovesRecordsClearsTheSelection) {
  UnboundTable t = Staff();
  t->SetMultiSelect(true);
  t->ChangeRowSelection(1, true);
  // This removes record 5 alone. The selected record 1 passes, and the selection is cleared all
  // the same.
  t->Filter()->Root()->AddItem(t.Column(kDept), foNotEqual, u"C", u"C");
  t->Filter()->SetActive(true);
  EXPECT_EQ(t->GetSelectedCount(), 0);
}

TEST(RowsOfRecords, CollapsingTheGroupOfTheFocusedRecordFocusesTheGroupRow) {
  UnboundTable t = Staff();
  t->Groups()->ChangeGroupIndex(kDept, 0);
  t->ChangeFocusedRecordIndex(4);  // expands B
  const int groupRow = t.RowOf(kDept, u"B");
  // The rows are A, B, 0, 2, 4, C, so record 4 is the third row below its group.
  ASSERT_EQ(t->GetFocusedRowIndex(), groupRow + 3);
  t->Groups()->ChangeExpanding(groupRow, false, false);
  EXPECT_EQ(t->GetFocusedRowIndex(), groupRow);
  EXPECT_EQ(t->GetRowCount(), 3);
}

TEST(RowsOfRecords, FocusFollowsItsRecordThroughSortingAndFiltering) {
  UnboundTable t = Staff();
  t->ChangeFocusedRecordIndex(3);
  t->ChangeSorting(kKey, soAscending);  // 5 1 2 4 0 3
  EXPECT_EQ(t->GetFocusedRowIndex(), 5);
  EXPECT_EQ(t->GetFocusedRecordIndex(), 3);
  t->Filter()->Root()->AddItem(t.Column(kDept), foEqual, u"A", u"A");
  t->Filter()->SetActive(true);  // 1 3
  // Record 3 goes from row 5 to row 1 because just records 1 and 3 remain, still in key order.
  EXPECT_EQ(t->GetFocusedRowIndex(), 1);
  EXPECT_EQ(t->GetFocusedRecordIndex(), 3);
}

// Filtering before or after grouping must give the same rows. Department C has no Kazan record, so
// it gets no group at all.
TEST(RowsOfRecords, GroupingUnderAFilterBuildsGroupsOnlyFromPassingRecords) {
  for (bool filterFirst : {true, false}) {
    UnboundTable t = Staff();
    auto filter = [&] {
      t->Filter()->Root()->AddItem(t.Column(kCity), foEqual, u"Kazan", u"Kazan");
      t->Filter()->SetActive(true);
    };
    if (filterFirst) filter();
    t->Groups()->ChangeGroupIndex(kDept, 0);
    if (!filterFirst) filter();
    for (int row = t->GetRowCount() - 1; row >= 0; --row) t->Groups()->ChangeExpanding(row, true, false);
    EXPECT_EQ(t.RowRecords(), (Records{3, 3, 0, 0, 4})) << "filter first=" << filterFirst;
  }
}

TEST(RowsOfRecords, ARecordMovedToAnotherGroupTakesTheFocusAlongAndLeavesExpandedGroupsAsTheyWere) {
  UnboundTable t = Staff();
  t->Groups()->ChangeGroupIndex(kDept, 0);
  t->ChangeFocusedRecordIndex(1);  // opens A
  ASSERT_TRUE(t->GetRowInfo(0).Expanded);
  ASSERT_TRUE(t->SetEditValue(kDept, u"C", evsValue));
  t->Post();
  EXPECT_EQ(t->GetFocusedRecordIndex(), 1);
  // Looked up after Post, since the move changes the rows: A, 3, B, C, 1, 5 puts C at row 3 and
  // the focus at row 4.
  const int c = t.RowOf(kDept, u"C");
  EXPECT_TRUE(t->GetRowInfo(c).Expanded) << "the focused record's new group is shown";
  EXPECT_TRUE(t->GetRowInfo(0).Expanded) << "A still holds record 3";
  EXPECT_EQ(t->GetRowInfo(t->GetFocusedRowIndex()).RecordIndex, 1);
  EXPECT_EQ(t->GetFocusedRowIndex(), c + 1) << "C holds records 1 and 5, in record order";
}

TEST(RowsOfRecords, SelectedDataRowsFollowTheirRecordsWhenSortedInsideGroups) {
  UnboundTable t = Staff();
  t->SetMultiSelect(true);
  t->Groups()->ChangeGroupIndex(kDept, 0);
  for (int row = t->GetRowCount() - 1; row >= 0; --row) t->Groups()->ChangeExpanding(row, true, false);
  // A, 1, 3, B, 0, 2, 4, C, 5
  t->ChangeRowSelection(1, true);  // record 1
  t->ChangeRowSelection(4, true);  // record 0
  t->ChangeSorting(kKey, soDescending);
  // A, 3, 1, B, 0, 2, 4, C, 5  (B: keys 5, 2, 2)
  ASSERT_EQ(t.RowRecords(), (Records{3, 3, 1, 0, 0, 2, 4, 5, 5}));
  Records selected;
  for (int row = 0; row < t->GetRowCount(); ++row)
    if (t->IsRowSelected(row)) selected.push_back(row);
  // Record 1 moves from row 1 to row 2 behind record 3 with its higher key, while record 0 keeps
  // row 4 as the highest key in B.
  EXPECT_EQ(selected, (Records{2, 4}));
}

}  // namespace rows_of_records
