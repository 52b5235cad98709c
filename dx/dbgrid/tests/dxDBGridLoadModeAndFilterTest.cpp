// Loading-mode and field options changed on a shown grid that filters its rows.
#include "GroupedStaffTestSupport.h"

namespace load_mode_and_filter {

// Changes the loading mode, the default fields or the data source of a shown grid while a salary
// filter and sometimes grouping are on, then compares rows, groups and footer sums. Each test
// builds its own grid over the same five staff records, and the messages are pumped after a change
// before the result is read.
class LoadModeAndFilterTest : public GroupedStaffTest {
 protected:
  void SetLoadAll(bool On) {
    const TdxDBGridOptionsDB loadAll{edgoLoadAllRecords};
    grid->SetOptionsDB(On ? grid->OptionsDB() + loadAll : grid->OptionsDB() - loadAll);
    Pump();
  }
};

TEST_F(LoadModeAndFilterTest, LeavingAndRetakingLoadAllModeUnderAFilter) {
  NewSummedGrid();
  FilterSalAbove(8);
  ASSERT_EQ(Rows(grid, 1), "10,30,20");

  // The dataset's window shows every record; only the dataset (or the handler) would filter it.
  SetLoadAll(false);
  EXPECT_TRUE(grid->IsDataSetWindowMode());
  EXPECT_EQ(Rows(grid, 1), "10,30,5,7,20");
  SetLoadAll(true);
  EXPECT_EQ(Rows(grid, 1), "10,30,20");
  // 10 + 30 + 20: the footer sums the rows the filter leaves, not all five.
  EXPECT_EQ(FooterText(), "60.00");

  // Grouped, the grid loads every record whatever the option, and keeps filtering.
  GroupByDept();
  SetLoadAll(false);
  EXPECT_TRUE(grid->IsLoadAllMode());
  EXPECT_EQ(Groups(), "A(1,2),C(5)");
  // The option has been off since the call above, so ungrouping alone drops the grid into window
  // mode and the hidden 5 and 7 return.
  grid->Columns(0)->SetGroupIndex(-1);
  Pump();
  EXPECT_TRUE(grid->IsDataSetWindowMode());
  EXPECT_EQ(Rows(grid, 1), "10,30,5,7,20");
}

TEST_F(LoadModeAndFilterTest, DefaultFieldsOnAFilteredGroupedGridShowsEveryRecordAndFreesTheDataSet) {
  NewSummedGrid([](TdxDBGrid* g) {
    g->Filter()->SetActive(true);
    g->Filter()->SetAutoDataSetFilter(true);
  });
  GroupByDept();
  FilterSalAbove(8);
  // The automatic dataset filter has reached the dataset itself, so dropping the grid's filter
  // must also release it there.
  ASSERT_TRUE(staff->Filtered());

  grid->SetDefaultFields(true);
  Pump();
  EXPECT_EQ(grid->GroupCount(), 0);
  EXPECT_FALSE(grid->Filter()->Active());
  EXPECT_FALSE(grid->OptionsDB().Contains(edgoLoadAllRecords));
  EXPECT_TRUE(grid->Filter()->IsEmpty());
  EXPECT_FALSE(staff->Filtered());
  EXPECT_EQ(grid->GetColumnCount(), 3);
  // Column 0 now holds the IDs; while grouped it was the department.
  EXPECT_EQ(Rows(grid, 0), "1,2,3,4,5");
}

TEST_F(LoadModeAndFilterTest, AnotherDataSourceUnderTheGroupingAndFilterOfAShownGrid) {
  NewSummedGrid();
  GroupByDept();
  FilterSalAbove(6);
  ASSERT_EQ(Groups(), "A(1,2),B(4),C(5)");
  TADOQuery* later = Query("SELECT * FROM STAFF WHERE ID >= 3 ORDER BY ID");
  later->Open();
  TDataSource* first = grid->DataSource();

  grid->SetDataSource(SourceOf(later));
  Pump();
  EXPECT_EQ(Groups(), "B(4),C(5)");
  // Records 3 to 5 earn 5, 7 and 20; above 6 leaves 7 + 20.
  EXPECT_EQ(FooterText(), "27.00");
  EXPECT_EQ(GroupTexts(), "DEPT : B (SUM=7.00) |DEPT : C (SUM=20.00) ");

  grid->SetDataSource(first);
  Pump();
  EXPECT_EQ(Groups(), "A(1,2),B(4),C(5)");
  EXPECT_EQ(FooterText(), "67.00");
}

TEST_F(LoadModeAndFilterTest, TheFocusAndTheCurrentRecordLeaveARecordTheFilterHides) {
  struct Case {
    bool Grouped;
    int Clicked;
    int Current;
  } cases[] = {{false, 3, 1}, {false, 5, 5}, {true, 3, 1}, {true, 5, 5}};
  NewSummedGrid();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Grouped) + " " + std::to_string(c.Clicked));
    // The previous pass's filter would still hide record 3, which must be visible to be clicked.
    grid->ClearFilter();
    grid->Columns(0)->SetGroupIndex(c.Grouped ? 0 : -1);
    Pump();
    if (c.Grouped) ExpandAll();
    ClickSalaryOf(c.Clicked);
    ASSERT_EQ(staff->FieldByName(u"ID")->AsInteger(), c.Clicked);
    FilterSalAbove(8);
    // Record 3 earns 5 and is hidden, so record 1 becomes current; record 5 earns 20 and stays.
    EXPECT_EQ(staff->FieldByName(u"ID")->AsInteger(), c.Current);
    EXPECT_EQ(FocusedNodeKey(grid), c.Current);
  }
}

}  // namespace load_mode_and_filter
