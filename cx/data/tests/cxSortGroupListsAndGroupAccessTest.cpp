// The sorting and grouping field lists (what each change does and whether it is reported), rows of
// a two-level group tree as groups are expanded and collapsed, and the grouping access a view uses.
#include <gtest/gtest.h>

#include <vector>

#include "cx/data/cxDataStorage.h"
#include "cx/data/tests/ControllerFixture.h"
#include "platform/rtl/String.h"

namespace cx_sort_group_lists {

class SortGroupListsAndGroupAccess : public ::testing::Test {
 protected:
  std::unique_ptr<TTestController> dc = cxCreateDataController<TTestController>(nullptr);
  int dept = dc->AddColumn("Dept", TcxWideStringValueType::Class());
  int team = dc->AddColumn("Team", TcxWideStringValueType::Class());
  int pay = dc->AddColumn("Pay", TcxIntegerValueType::Class());
  int extra = dc->AddColumn("Extra", TcxIntegerValueType::Class());
  TcxCustomDataField* F(int AItem) { return dc->GetItemField(AItem); }

  std::vector<std::pair<TcxCustomDataField*, TcxDataSortOrder>> Entries(const TcxSortingFieldList& AList) {
    std::vector<std::pair<TcxCustomDataField*, TcxDataSortOrder>> result;
    for (int i = 0; i < AList.Count(); ++i) result.emplace_back(AList.GetEntry(i).Field, AList.GetEntry(i).SortOrder);
    return result;
  }

  // One department, teams x and y of three records each, one record of a second department.
  void FillTwoLevels() {
    Fill(dc.get(), {{u"Отдел", u"y", 4},
                    {u"Отдел", u"x", 1},
                    {u"Отдел", u"y", 5},
                    {u"Отдел", u"x", 2},
                    {u"Отдел", u"x", 3},
                    {u"Отдел", u"y", 6},
                    {u"\U0001F600", u"z", 7}});
    dc->Groups()->ChangeGroupIndex(dept, 0);
    dc->Groups()->ChangeGroupIndex(team, 1);
  }
  std::vector<int> Levels() {
    std::vector<int> levels;
    for (int row = 0; row < dc->GetRowCount(); ++row) levels.push_back(dc->GetRowInfo(row).Level);
    return levels;
  }
};

TEST_F(SortGroupListsAndGroupAccess, SortingListChangesAndTheirReports) {
  TcxSortingFieldList list;
  int reports = 0;
  list.OnChanged = [&] { ++reports; };
  list.ChangeSorting(F(0), soNone);  // absent and none: nothing
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(reports, 0);
  list.ChangeSorting(F(0), soAscending);
  list.ChangeSorting(F(1), soDescending);
  EXPECT_EQ(reports, 2);
  list.ChangeSorting(F(0), soDescending);
  EXPECT_EQ(list.GetSortOrder(F(0)), soDescending);
  list.SetSortOrder(0, soDescending);  // same order: no report
  list.Move(1, 1);                     // same place: no report
  list.Remove(F(2));                   // absent: no report
  EXPECT_EQ(reports, 3);
  list.ChangeSorting(F(0), soNone);  // present and none: deleted
  EXPECT_EQ(Entries(list), (decltype(Entries(list)){{F(1), soDescending}}));
  EXPECT_EQ(list.GetSortOrder(F(0)), soNone);
  EXPECT_EQ(list.IndexOf(F(0)), -1);

  TcxSortingFieldList other;
  other.Add(F(1), soAscending);
  other.Add(F(2), soDescending);
  other.Add(F(3), soAscending);
  list.AppendMissing(&other);
  EXPECT_EQ(Entries(list), (decltype(Entries(list)){{F(1), soDescending}, {F(2), soDescending}, {F(3), soAscending}}));
  reports = 0;
  list.NotifyIfContains(F(0));
  EXPECT_EQ(reports, 0);
  list.NotifyIfContains(F(3));
  EXPECT_EQ(reports, 1);
  reports = 0;
  list.Clear();
  EXPECT_EQ(reports, 3);  // one per entry
}

TEST_F(SortGroupListsAndGroupAccess, ChangeGroupIndexInsertsMovesAndRemoves) {
  TcxSortingFieldList list;
  list.Add(F(0), soDescending);
  list.Add(F(1), soAscending);
  list.ChangeGroupIndex(F(2), 1000);  // a large index appends
  EXPECT_EQ(Entries(list), (decltype(Entries(list)){{F(0), soDescending}, {F(1), soAscending}, {F(2), soAscending}}));
  list.ChangeGroupIndex(F(0), 1000);  // present: moved to the end, keeping its order
  EXPECT_EQ(Entries(list), (decltype(Entries(list)){{F(1), soAscending}, {F(2), soAscending}, {F(0), soDescending}}));
  list.ChangeGroupIndex(F(3), 0);
  EXPECT_EQ(list.IndexOf(F(3)), 0);
  list.ChangeGroupIndex(F(2), -1);
  EXPECT_EQ(Entries(list), (decltype(Entries(list)){{F(3), soAscending}, {F(1), soAscending}, {F(0), soDescending}}));
}

TEST_F(SortGroupListsAndGroupAccess, GroupingListAlwaysKeepsAnOrder) {
  TcxGroupingFieldList list;
  int reports = 0;
  list.OnChanged = [&] { ++reports; };
  list.ChangeSorting(F(0), soNone);  // taken as ascending
  EXPECT_EQ(Entries(list), (decltype(Entries(list)){{F(0), soAscending}}));
  list.ChangeSorting(F(0), soDescending);
  list.ChangeSorting(F(0), soNone);
  EXPECT_EQ(Entries(list), (decltype(Entries(list)){{F(0), soAscending}}));
  list.Add(F(1), soDescending);
  TcxSortingFieldList sorting;
  sorting.Add(F(1), soDescending);
  reports = 0;
  list.SyncSortOrders(&sorting);  // only F(1) has a sort order, and it is already the same
  EXPECT_EQ(reports, 0);
  sorting.Clear();
  sorting.Add(F(0), soDescending);
  list.SyncSortOrders(&sorting);
  EXPECT_EQ(Entries(list), (decltype(Entries(list)){{F(0), soDescending}, {F(1), soAscending}}));
  EXPECT_EQ(reports, 2);
}

TEST_F(SortGroupListsAndGroupAccess, GroupOrderFallsBackToAscendingWhenSortingDropsIt) {
  Fill(dc.get(), {{u"b", u"", 1}, {u"c", u"", 2}, {u"a", u"", 3}});
  dc->Groups()->ChangeGroupIndex(dept, 0);
  dc->ChangeSorting(dept, soDescending);
  auto firstGroup = [&] {
    Variant v;
    dc->GetRowValue(dc->GetRowInfo(0), dept, v);
    return VarToStr(v);
  };
  EXPECT_EQ(firstGroup(), u"c");
  dc->ChangeSorting(dept, soNone);
  EXPECT_EQ(dc->GetItemSortOrder(dept), soAscending);
  EXPECT_EQ(firstGroup(), u"a");
}

TEST_F(SortGroupListsAndGroupAccess, RowsOfTwoLevelsAsGroupsOpen) {
  FillTwoLevels();
  dc->Groups()->ChangeExpanding(0, false, true);
  dc->Groups()->ChangeExpanding(1, false, true);
  // all collapsed: one row per top-level group
  EXPECT_EQ(dc->GetRowCount(), 2);
  TcxRowInfo info = dc->GetRowInfo(0);
  EXPECT_EQ(info.Level, 0);  // the group itself, not a hidden subgroup
  EXPECT_FALSE(info.Expanded);

  int deptGroup = -1;
  for (int row = 0; row < 2; ++row) {
    Variant v;
    dc->GetRowValue(dc->GetRowInfo(row), dept, v);
    if (VarToStr(v) == u"Отдел") deptGroup = row;
  }
  ASSERT_NE(deptGroup, -1);
  if (deptGroup == 1) {
    // keep the department first: the emoji group sorts before it here
    dc->ChangeSorting(dept, soDescending);
    deptGroup = 0;
  }
  dc->Groups()->ChangeExpanding(0, true, false);
  EXPECT_EQ(Levels(), (std::vector<int>{0, 1, 1, 0}));
  dc->Groups()->ChangeExpanding(1, true, false);
  EXPECT_EQ(Levels(), (std::vector<int>{0, 1, 2, 2, 2, 1, 0}));
  dc->Groups()->ChangeExpanding(5, true, false);
  EXPECT_EQ(Levels(), (std::vector<int>{0, 1, 2, 2, 2, 1, 2, 2, 2, 0}));
  EXPECT_EQ(dc->GetRowCount(), 10);
  // the records of subgroup x come under it, those of y under y
  for (int row : {2, 3, 4}) EXPECT_EQ(dc->DisplayTexts(dc->GetRowInfo(row).RecordIndex, team), u"x");
  for (int row : {6, 7, 8}) EXPECT_EQ(dc->DisplayTexts(dc->GetRowInfo(row).RecordIndex, team), u"y");

  // collapsing the top group hides all; a recursive expand opens every level again
  dc->Groups()->ChangeExpanding(0, false, true);
  EXPECT_EQ(Levels(), (std::vector<int>{0, 0}));
  dc->Groups()->ChangeExpanding(0, true, true);
  EXPECT_EQ(dc->GetRowCount(), 10);
  // a data row is not a group row: expanding it changes nothing
  dc->Groups()->ChangeExpanding(2, false, false);
  EXPECT_EQ(dc->GetRowCount(), 10);
}

TEST_F(SortGroupListsAndGroupAccess, GroupIndexOfItemsAndNoOpChanges) {
  FillTwoLevels();
  TcxDataControllerGroups* groups = dc->Groups();
  EXPECT_EQ(groups->GetGroupingItemCount(), 2);
  EXPECT_EQ(groups->GetGroupingItemIndex(0), dept);
  EXPECT_EQ(groups->GetGroupingItemIndex(1), team);
  EXPECT_EQ(groups->GetItemGroupIndex(team), 1);
  EXPECT_EQ(groups->GetItemGroupIndex(pay), -1);
  EXPECT_THROW(groups->GetItemGroupIndex(99), EcxInvalidDataControllerOperation);
  EXPECT_THROW(groups->GetItemGroupIndex(-1), EcxInvalidDataControllerOperation);
  EXPECT_THROW(groups->ChangeGroupIndex(99, 0), EcxInvalidDataControllerOperation);

  int groupingChanged = 0;
  dc->OnGroupingChanged = [&](TObject*) { ++groupingChanged; };
  dc->Infos.clear();
  groups->ChangeGroupIndex(team, 1);  // already there
  EXPECT_EQ(groupingChanged, 0);
  EXPECT_TRUE(dc->Infos.empty());

  groups->ChangeGroupIndex(team, -1);
  EXPECT_EQ(groups->GetItemGroupIndex(team), -1);
  EXPECT_EQ(groups->GetGroupingItemCount(), 1);
  EXPECT_EQ(groupingChanged, 1);
  groups->ChangeGroupIndex(pay, 0);
  EXPECT_EQ(groups->GetGroupingItemIndex(0), pay);
  EXPECT_EQ(groups->GetItemGroupIndex(dept), 1);
}

TEST_F(SortGroupListsAndGroupAccess, RecordsUnderAGroupRowFollowFilterAndSorting) {
  FillTwoLevels();
  dc->ChangeSorting(pay, soDescending);
  FilterGreaterThan(dc.get(), pay, 1);
  dc->Groups()->ChangeExpanding(0, true, true);
  dc->Groups()->ChangeExpanding(dc->GetRowCount() - 1, true, true);
  int deptRow = -1;
  for (int row = 0; row < dc->GetRowCount(); ++row) {
    TcxRowInfo info = dc->GetRowInfo(row);
    Variant v;
    dc->GetRowValue(info, dept, v);
    if (info.Level == 0 && VarToStr(v) == u"Отдел") deptRow = row;
  }
  ASSERT_NE(deptRow, -1);
  std::vector<int> records;
  dc->Groups()->AddRowRecords(records, deptRow);
  // subgroup x then y (ascending), records by pay descending inside, record 1 (pay 1) filtered out
  EXPECT_EQ(records, (std::vector<int>{4, 3, 5, 2, 0}));

  // the same records as the rows show them
  std::vector<int> shown;
  for (int row = deptRow + 1; row < dc->GetRowCount() && dc->GetRowInfo(row).Level > 0; ++row)
    if (dc->GetRowInfo(row).Level == 2) shown.push_back(dc->GetRowInfo(row).RecordIndex);
  EXPECT_EQ(records, shown);

  // a data row gives the records of its own group
  std::vector<int> ofDataRow;
  dc->Groups()->AddRowRecords(ofDataRow, deptRow + 2);
  EXPECT_EQ(ofDataRow, (std::vector<int>{4, 3}));

  int group = dc->Groups()->GetGroupIndexOfRow(deptRow);
  EXPECT_EQ(dc->Groups()->GetLevel(group), 0);
  EXPECT_EQ(dc->Groups()->GetChildCount(group), 2);
  int y = dc->Groups()->GetChildGroupIndex(group, 1);
  EXPECT_EQ(dc->Groups()->GetLevel(y), 1);
  EXPECT_EQ(dc->Groups()->GetChildCount(y), 3);
  EXPECT_EQ(dc->Groups()->GetChildRecordIndex(y, 0), 5);
  EXPECT_EQ(dc->Groups()->GetChildRecordIndex(y, 2), 0);
}

}  // namespace cx_sort_group_lists
