// Grouping combined with the grid's filter and with sorting, applied in each order: the groups, the
// records under them and the sums in the group rows and the footer come out the same either way.
#include "GridGestures.h"
#include "GroupedStaffTestSupport.h"

namespace grouping_with_filter_and_sort {

class GroupingWithFilterAndSortTest : public GroupedStaffTest {};

class FilterAndGroupingOrderTest : public GroupedStaffTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FilterAndGroupingOrderTest, GiveTheSameGroupsAndSums) {
  const bool filterFirst = GetParam();
  NewSummedGrid();
  if (filterFirst) {
    FilterSalAbove(8);
    GroupByDept();
  } else {
    GroupByDept();
    FilterSalAbove(8);
  }
  // B's records (5, 7) fail the filter: its group goes, and no sum counts them.
  EXPECT_EQ(Groups(), "A(1,2),C(5)");
  EXPECT_EQ(GroupTexts(), "DEPT : A (SUM=40.00) |DEPT : C (SUM=20.00) ");
  EXPECT_EQ(FooterText(), "60.00");

  // Clearing the filter brings B back, in its place between A and C.
  grid->Filter()->Clear();
  Pump();
  EXPECT_EQ(Groups(), "A(1,2),B(3,4),C(5)");
  EXPECT_EQ(GroupTexts(), "DEPT : A (SUM=40.00) |DEPT : B (SUM=12.00) |DEPT : C (SUM=20.00) ");
  EXPECT_EQ(FooterText(), "72.00");
}

INSTANTIATE_TEST_SUITE_P(EachOrder, FilterAndGroupingOrderTest, ::testing::Bool(),
                         [](const auto& Info) { return Info.param ? "FilterFirst" : "GroupFirst"; });

TEST_F(GroupingWithFilterAndSortTest, UngroupingKeepsTheFilter) {
  NewSummedGrid();
  GroupByDept();
  FilterSalAbove(8);
  grid->Columns(0)->SetGroupIndex(-1);
  Pump();
  EXPECT_EQ(Groups(), "1,2,5");
  EXPECT_EQ(FooterText(), "60.00");
}

TEST_F(GroupingWithFilterAndSortTest, HeaderClicksSortTheRecordsWithinTheirGroups) {
  NewSummedGrid();
  GroupByDept();
  const POINT salHeader = grid->ClientToScreen(HeaderPointOf(grid, 1));
  ClickAt(salHeader);
  EXPECT_EQ(grid->Columns(1)->Sorted(), csUp);
  EXPECT_EQ(Groups(), "A(1,2),B(3,4),C(5)");
  ClickAt(salHeader);
  EXPECT_EQ(grid->Columns(1)->Sorted(), csDown);
  // The groups keep their order.
  EXPECT_EQ(Groups(), "A(2,1),B(4,3),C(5)");
  EXPECT_EQ(GroupTexts(), "DEPT : A (SUM=40.00) |DEPT : B (SUM=12.00) |DEPT : C (SUM=20.00) ");
}

TEST_F(GroupingWithFilterAndSortTest, GroupingKeepsAnEarlierRecordSort) {
  NewSummedGrid();
  const POINT salHeader = grid->ClientToScreen(HeaderPointOf(grid, 1));
  ClickAt(salHeader);
  ClickAt(salHeader);
  ASSERT_EQ(Groups(), "2,5,1,4,3");
  GroupByDept();
  EXPECT_EQ(grid->Columns(1)->Sorted(), csDown);
  EXPECT_EQ(Groups(), "A(2,1),B(4,3),C(5)");
}

TEST_F(GroupingWithFilterAndSortTest, SortWhileGroupedAndFilteredSortsOnlyTheRecordsShown) {
  OpenStaff(R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'A', 10), (2, 'A', 30), (3, 'A', 3), (4, 'A', 20), (5, 'B', 9);
)");
  NewStaffGrid({u"DEPT", u"SAL"});
  GroupByDept();
  FilterSalAbove(8);
  const POINT salHeader = grid->ClientToScreen(HeaderPointOf(grid, 1));
  ClickAt(salHeader);
  ClickAt(salHeader);
  EXPECT_EQ(Groups(), "A(2,4,1),B(5)");
  // The filter cleared afterwards brings record 3 back at its sorted place.
  grid->Filter()->Clear();
  Pump();
  EXPECT_EQ(Groups(), "A(2,4,1,3),B(5)");
}

class SortedGroupEditTest : public GroupedStaffTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SortedGroupEditTest, AnEditedOrAddedRecordTakesItsSortedPlaceInItsGroup) {
  NewSummedGrid([](TdxDBGrid* g) {
    if (GetParam()) g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoSmartRefresh});
  });
  GroupByDept();
  ClickAt(grid->ClientToScreen(HeaderPointOf(grid, 1)));
  ASSERT_EQ(Groups(), "A(1,2),B(3,4),C(5)");
  ASSERT_TRUE(staff->Locate(u"ID", 2, {}));
  staff->Edit();
  staff->FieldByName(u"SAL")->SetAsInteger(1);
  staff->Post();
  Pump();
  EXPECT_EQ(Groups(), "A(2,1),B(3,4),C(5)");
  staff->AppendRecord({Variant(), String(u"B"), 6});
  Pump();
  EXPECT_EQ(Groups(), "A(2,1),B(3,6,4),C(5)");
  EXPECT_EQ(GroupTexts(), "DEPT : A (SUM=11.00) |DEPT : B (SUM=18.00) |DEPT : C (SUM=20.00) ");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutSmartRefresh, SortedGroupEditTest, ::testing::Bool(),
                         [](const auto& Info) { return Info.param ? "SmartRefresh" : "Reload"; });

}  // namespace grouping_with_filter_and_sort
