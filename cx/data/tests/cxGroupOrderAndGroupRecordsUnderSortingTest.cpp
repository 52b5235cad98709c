// The group order once the sorting no longer names the grouping column, and the records the grouping
// access gives under a group row when the records are filtered and sorted inside their groups.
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

}  // namespace cx_group_order_records
