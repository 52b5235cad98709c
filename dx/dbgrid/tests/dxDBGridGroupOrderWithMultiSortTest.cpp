// The order of group rows while the records are sorted by several columns: a group level goes by its
// own column's values, never by the records' sort columns.
#include <gtest/gtest.h>

#include <functional>

#include "GroupedStaffTestSupport.h"

namespace {

class DxDBGridGroupOrderWithMultiSortTest : public GroupedStaffTest {
 protected:
  // DEPT grouped with the panel shown, the records sorted by SAL, then (Shift-click) by ID descending.
  void MakeGridSortedByTwoColumns(const std::function<void(TdxDBGrid*)>& Setup = {}) {
    OpenStaff(kStaffThreeDepartments);
    NewStaffGrid({u"DEPT", u"SAL", u"ID"}, [&](TdxDBGrid* g) {
      g->SetShowGroupPanel(true);
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSort});
      if (Setup) Setup(g);
    });
    GroupByDept();
    ExpandAll();
    ClickAt(grid->ClientToScreen(HeaderPointOf(grid, 1)));
    SimulateKeyDown(VK_SHIFT);
    ClickAt(grid->ClientToScreen(HeaderPointOf(grid, 2)));
    ClickAt(grid->ClientToScreen(HeaderPointOf(grid, 2)));
    SimulateKeyUp(VK_SHIFT);
    Pump();
    ASSERT_EQ(grid->GetSortedColumnCount(), 2);
  }
  void ClickGroupBox() {
    const RECT box = grid->GetGroupBoxRect(0);
    ClickAt(grid->ClientToScreen(POINT{box.left + 20, box.top + 5}));
  }
};

TEST_F(DxDBGridGroupOrderWithMultiSortTest, GroupBoxClickReversesTheGroupsByTheirValues) {
  MakeGridSortedByTwoColumns();
  EXPECT_EQ(Groups(), "A(1,2),B(3,4),C(5)");
  ClickGroupBox();
  EXPECT_EQ(grid->Columns(0)->Sorted(), csDown);
  EXPECT_EQ(Groups(), "C(5),B(3,4),A(1,2)");
  ClickGroupBox();
  EXPECT_EQ(Groups(), "A(1,2),B(3,4),C(5)");
}

TEST_F(DxDBGridGroupOrderWithMultiSortTest, GroupColumnSortSetInCodeOrdersTheGroups) {
  MakeGridSortedByTwoColumns();
  grid->Columns(0)->SetSorted(csDown);
  Pump();
  EXPECT_EQ(Groups(), "C(5),B(3,4),A(1,2)");
  EXPECT_FALSE(grid->IsMultiSortColumn(grid->Columns(0)->GetDataIndex()));
  EXPECT_TRUE(grid->IsMultiSortColumn(grid->Columns(1)->GetDataIndex()));
}

TEST_F(DxDBGridGroupOrderWithMultiSortTest, GroupsSortedBySummaryKeepTheirOrder) {
  MakeGridSortedByTwoColumns([](TdxDBGrid* g) {
    g->Columns(0)->SetSummaryType(cstSum);
    g->Columns(0)->SetSummaryField(u"SAL");
    g->Columns(0)->SetSortBySummary(true);
  });
  EXPECT_EQ(Groups(), "B(3,4),C(5),A(1,2)");
  ClickGroupBox();
  EXPECT_EQ(Groups(), "A(1,2),C(5),B(3,4)");
}

}  // namespace
