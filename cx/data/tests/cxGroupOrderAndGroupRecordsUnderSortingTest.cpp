// The group order once the sorting no longer names the grouping column, the records the grouping
// access gives under a group row when the records are filtered and sorted inside their groups, and
// rows of three levels whose inner groups stay open while an outer group is closed.
#include <gtest/gtest.h>

#include <vector>

#include "cx/data/cxDataStorage.h"
#include "cx/data/tests/ControllerFixture.h"
#include "platform/rtl/String.h"

namespace cx_group_order_records {

class GroupOrderAndGroupRecordsUnderSorting : public ::testing::Test {
 protected:
  std::unique_ptr<TTestController> dc = cxCreateDataController<TTestController>(nullptr);
  int dept = dc->AddColumn("Dept", TcxWideStringValueType::Class());
  int team = dc->AddColumn("Team", TcxWideStringValueType::Class());
  int pay = dc->AddColumn("Pay", TcxIntegerValueType::Class());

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
};

TEST_F(GroupOrderAndGroupRecordsUnderSorting, GroupOrderFallsBackToAscendingWhenSortingDropsIt) {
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

TEST_F(GroupOrderAndGroupRecordsUnderSorting, RecordsUnderAGroupRowFollowFilterAndSorting) {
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

TEST_F(GroupOrderAndGroupRecordsUnderSorting, InnerGroupsKeepTheirStateUnderAClosedOuterGroup) {
  int role = dc->AddColumn("Role", TcxWideStringValueType::Class());
  Fill(dc.get(), {{u"P", u"x", 1, u"r1"},
                  {u"P", u"x", 2, u"r1"},
                  {u"P", u"x", 3, u"r2"},
                  {u"P", u"y", 4, u"r1"},
                  {u"Q", u"z", 5, u"r3"},
                  {u"Q", u"z", 6, u"r3"}});
  dc->Groups()->ChangeGroupIndex(dept, 0);
  dc->Groups()->ChangeGroupIndex(team, 1);
  dc->Groups()->ChangeGroupIndex(role, 2);
  auto levels = [&] {
    std::vector<int> result;
    for (int row = 0; row < dc->GetRowCount(); ++row) result.push_back(dc->GetRowInfo(row).Level);
    return result;
  };
  dc->Groups()->ChangeExpanding(1, true, true);
  dc->Groups()->ChangeExpanding(0, true, true);
  using L = std::vector<int>;
  const L all = {0, 1, 2, 3, 3, 2, 3, 1, 2, 3, 0, 1, 2, 3, 3};
  ASSERT_EQ(levels(), all);

  // the last group closed: its open inner groups are hidden and add no rows
  dc->Groups()->ChangeExpanding(10, false, false);
  EXPECT_EQ(levels(), (L{0, 1, 2, 3, 3, 2, 3, 1, 2, 3, 0}));
  EXPECT_FALSE(dc->GetRowInfo(10).Expanded);
  dc->Groups()->ChangeExpanding(1, false, false);
  EXPECT_EQ(levels(), (L{0, 1, 1, 2, 3, 0}));
  std::vector<int> records;
  dc->Groups()->AddRowRecords(records, 5);
  EXPECT_EQ(records, (std::vector<int>{4, 5}));

  // opened again, the inner groups come back as they were left
  dc->Groups()->ChangeExpanding(5, true, false);
  EXPECT_EQ(levels(), (L{0, 1, 1, 2, 3, 0, 1, 2, 3, 3}));
  EXPECT_EQ(dc->GetRowInfo(9).RecordIndex, 5);
  dc->Groups()->ChangeExpanding(1, true, false);
  EXPECT_EQ(levels(), all);
}

}  // namespace cx_group_order_records
