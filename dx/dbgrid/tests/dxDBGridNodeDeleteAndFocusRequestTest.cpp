// A node's record deleted while another row is focused, a group node's delete, and the dataset's
// request to focus a field shown in a visible or a hidden column.
#include <gtest/gtest.h>

#include "GroupedStaffTestSupport.h"

namespace node_delete_focus {

class NodeDeleteFocusTest : public GroupedStaffTest {};

TEST_F(NodeDeleteFocusTest, DeletingARecordNodeDeletesItsOwnRecordEvenWhenAnotherIsFocused) {
  OpenStaff(kStaffThreeDepartments);
  NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
    g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoCanNavigation, edgoCanDelete});
  });
  grid->SetFocusedAbsoluteIndex(0);
  Pump();
  GridNode(RootNodes(grid)[3])->DeleteRecord();  // record 4 while record 1 is focused
  Pump();
  EXPECT_EQ(Rows(grid, 1), "10,30,5,20");
  EXPECT_EQ(StaffCount(), 4);
}

TEST_F(NodeDeleteFocusTest, DeletingAGroupNodeDeletesNothing) {
  NewSummedGrid([](TdxDBGrid* g) {
    g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoCanNavigation, edgoCanDelete});
  });
  GroupByDept();
  GridNode(RootNodes(grid)[1])->DeleteRecord();
  Pump();
  EXPECT_EQ(StaffCount(), 5);
}

TEST_F(NodeDeleteFocusTest, FocusRequestForAFieldOfAHiddenColumnIsLeftUnhandled) {
  OpenStaff(kStaffThreeDepartments);
  NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
    g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoCanNavigation});
    g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoEditing});
  });
  grid->Columns(1)->SetVisible(false);
  grid->SetFocusedColumn(0);
  Pump();
  staff->FieldByName(u"SAL")->FocusControl();
  Pump();
  EXPECT_EQ(grid->GetFocusedColumn(), 0);
  EXPECT_EQ(grid->InplaceEditor() != nullptr && grid->InplaceEditor()->Visible(), false);

  grid->Columns(1)->SetVisible(true);
  grid->Columns(0)->SetVisible(true);
  grid->SetFocusedColumn(0);
  Pump();
  staff->FieldByName(u"SAL")->FocusControl();
  Pump();
  EXPECT_EQ(grid->GetFocusedColumnAbsoluteIndex(), 1) << "a shown column takes the focus";
}

}  // namespace node_delete_focus
