// Loading-mode and field options changed on a shown grid that filters its rows.
#include "GroupedStaffTestSupport.h"

namespace load_mode_and_filter {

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
  EXPECT_EQ(FooterText(), "60.00");

  // Grouped, the grid loads every record whatever the option, and keeps filtering.
  GroupByDept();
  SetLoadAll(false);
  EXPECT_TRUE(grid->IsLoadAllMode());
  EXPECT_EQ(Groups(), "A(1,2),C(5)");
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
  ASSERT_TRUE(staff->Filtered());

  grid->SetDefaultFields(true);
  Pump();
  EXPECT_EQ(grid->GroupCount(), 0);
  EXPECT_FALSE(grid->Filter()->Active());
  EXPECT_FALSE(grid->OptionsDB().Contains(edgoLoadAllRecords));
  EXPECT_TRUE(grid->Filter()->IsEmpty());
  EXPECT_FALSE(staff->Filtered());
  EXPECT_EQ(grid->GetColumnCount(), 3);
  EXPECT_EQ(Rows(grid, 0), "1,2,3,4,5");
}

}  // namespace load_mode_and_filter
