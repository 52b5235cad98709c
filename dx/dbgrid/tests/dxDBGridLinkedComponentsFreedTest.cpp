// The components a shown grid leans on (its key and column fields, its dataset, its data source)
// freed in each order while the grid is grouped and filtered: the grid is left unbound, paints
// and takes keys without touching what was freed, and frees cleanly after them.
#include <string>

#include "StaffGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/Field.h"

namespace {

class DxDBGridLinkedComponentsFreedTest : public StaffGridTest {
 protected:
  // A grouped, filtered grid over STAFF with persistent fields owned by owner_.
  void MakeGrid() {
    OpenDatabase(kStaffTwoDepartments);
    staff = Query("SELECT * FROM STAFF ORDER BY ID");
    staff->FieldDefs()->Update();
    for (const char16_t* n : {u"ID", u"DEPT", u"SAL"}) staff->FieldDefs()->Find(n)->CreateField(&owner_, staff);
    staff->Open();
    source = SourceOf(staff);
    NewStaffGrid({u"ID", u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->Filter()->SetActive(true); });
    grid->Columns(1)->SetGroupIndex(0);
    grid->Filter()->SetColumnValue(grid->Columns(2), Variant(30), u"30");
    grid->SetDataSource(source);
    grid->SetFocus();
    Pump();
    ASSERT_EQ(grid->GroupCount(), 1);
  }
  // The grid paints and takes keys afterwards.
  void Work() {
    grid->Invalidate();
    grid->Update();
    for (UINT key : {VK_DOWN, VK_UP, VK_RIGHT, VK_LEFT, VK_HOME, VK_END}) SimulateKeyPress(key);
    Pump();
  }
  // As Work, then the filter drop-down of a column opened and left with Esc.
  void WorkWithTheDropDown() {
    Work();
    grid->ShowFilterDropDown(1);
    Pump();
    SimulateKeyPress(VK_ESCAPE);
    Pump();
  }
  TDataSource* source = nullptr;
};

TEST_F(DxDBGridLinkedComponentsFreedTest, FreeingAColumnsFieldLeavesTheColumnUnboundAndTheRowsReadable) {
  MakeGrid();
  delete staff->FieldByName(u"SAL");
  Pump();
  EXPECT_EQ(grid->Columns(2)->Field(), nullptr);
  Work();
  String text;
  for (int i = 0; i < grid->GetAbsoluteCount(); ++i) grid->GetNodeString(grid->GetAbsoluteNode(i), 2, text);
  delete staff->FieldByName(u"ID");  // the key field
  Pump();
  EXPECT_EQ(grid->Columns(0)->Field(), nullptr);
  Work();
}

TEST_F(DxDBGridLinkedComponentsFreedTest, FreeingTheDataSetFirstLeavesAnEmptyUnboundGrid) {
  MakeGrid();
  delete staff;
  Pump();
  EXPECT_EQ(grid->GetAbsoluteCount(), 0);
  Work();
  delete source;
  Pump();
  WorkWithTheDropDown();
}

TEST_F(DxDBGridLinkedComponentsFreedTest, FreeingTheSourceFirstLeavesAnEmptyUnboundGrid) {
  MakeGrid();
  delete source;
  Pump();
  EXPECT_EQ(grid->DataSource(), nullptr);
  EXPECT_EQ(grid->GetAbsoluteCount(), 0);
  Work();
  delete staff;
  Pump();
  WorkWithTheDropDown();
}

}  // namespace
