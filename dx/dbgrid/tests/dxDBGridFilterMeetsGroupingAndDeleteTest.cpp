// A filter that stays active while the user groups, ungroups, sorts, deletes and reloads a stored
// layout: the hidden records must stay hidden, come back in their groups and be counted once.
#include "GridTreeText.h"
#include "StaffGridTestSupport.h"
#include "dx/dbgrid/dxGrFltr.h"

namespace {

// Five records over three departments; only record 3 (SAL 5) fails "SAL > 6".
const char* const kStaffFive = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'A', 10), (2, 'A', 30), (3, 'B', 5), (4, 'B', 7), (5, 'C', 8);
)";

class FilterMeetsGroupingTest : public StaffGridTest {
 protected:
  void SetUp() override {
    OpenStaff(kStaffFive);
    NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
      g->Columns(0)->SetName(u"colDept");
      g->Columns(1)->SetName(u"colSal");
      g->Columns(1)->SetSummaryFooterType(cstSum);
      g->SetShowSummaryFooter(true);
      g->SetOptionsDB(g->OptionsDB() - TdxDBGridOptionsDB{edgoConfirmDelete});
    });
    // Records ordered by salary inside their groups, so that a record coming back has one place.
    grid->Columns(1)->SetSorted(csUp);
    Pump();
  }
  void FilterSalaryAbove(int Value) {
    grid->Filter()->SetActive(true);
    grid->Filter()->Criteria()->Root()->AddItem(u"colSal", fokGreater, Value, IntToStr(Value));
    grid->Filter()->Changed();
    Pump();
  }
  std::string Footer() {
    String text;
    grid->Columns(1)->GetSummaryFooterText(text);
    return StringToUtf8(text);
  }
};

TEST_F(FilterMeetsGroupingTest, HiddenRecordStaysHiddenThroughGroupingAndReturnsToItsGroup) {
  FilterSalaryAbove(6);
  EXPECT_EQ(GridTreeText(grid), "4 5 1 2");
  EXPECT_EQ(Footer(), "55,00");

  grid->Columns(0)->SetGroupIndex(0);
  Pump();
  EXPECT_EQ(GridTreeText(grid), "A(1 2) B(4) C(5)");
  EXPECT_EQ(Footer(), "55,00");
  EXPECT_TRUE(ScreenIsCurrent(grid));

  grid->Filter()->Clear();
  Pump();
  EXPECT_EQ(GridTreeText(grid), "A(1 2) B(3 4) C(5)");
  EXPECT_EQ(Footer(), "60,00");
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

TEST_F(FilterMeetsGroupingTest, HiddenRecordStaysHiddenWhenUngroupedAndReturnsInSortOrder) {
  grid->Columns(0)->SetGroupIndex(0);
  Pump();
  FilterSalaryAbove(6);
  EXPECT_EQ(GridTreeText(grid), "A(1 2) B(4) C(5)");

  grid->Columns(0)->SetGroupIndex(-1);
  Pump();
  EXPECT_EQ(GridTreeText(grid), "4 5 1 2");
  EXPECT_EQ(Footer(), "55,00");

  grid->Filter()->Clear();
  Pump();
  EXPECT_EQ(GridTreeText(grid), "3 4 5 1 2");
  EXPECT_EQ(Footer(), "60,00");
}

TEST_F(FilterMeetsGroupingTest, SortChangedWhileFilteredOrdersTheReturningRecordToo) {
  FilterSalaryAbove(6);
  grid->Columns(1)->SetSorted(csDown);
  Pump();
  EXPECT_EQ(GridTreeText(grid), "2 1 5 4");
  grid->Filter()->Clear();
  Pump();
  EXPECT_EQ(GridTreeText(grid), "2 1 5 4 3");
}

TEST_F(FilterMeetsGroupingTest, CtrlDeleteInAFilteredGroupDeletesOnlyTheFocusedRecord) {
  grid->Columns(0)->SetGroupIndex(0);
  Pump();
  FilterSalaryAbove(6);
  grid->GetItem(1)->SetExpanded(true);
  Pump();
  // The record row of 4, the only record shown in group B.
  TdxTreeListNode* row = grid->GetItem(1)->GetItem(0);
  ASSERT_EQ(VarToStr(static_cast<TdxDBTreeListControlNode*>(row)->KeyValue), u"4");
  row->SetFocused(true);
  Pump();
  grid->SetFocus();
  SimulateKeyPress(VK_DELETE, 2);
  Pump();

  EXPECT_EQ(StaffCount(), 4);
  // Group B, its one shown record gone, leaves the tree; its hidden record waits for the filter.
  EXPECT_EQ(GridTreeText(grid), "A(1 2) C(5)");
  EXPECT_EQ(Footer(), "48,00");
  grid->Filter()->Clear();
  Pump();
  EXPECT_EQ(GridTreeText(grid), "A(1 2) B(3) C(5)");
  EXPECT_EQ(Footer(), "53,00");
}

TEST_F(FilterMeetsGroupingTest, RegistryLayoutBringsGroupingAndFilterToOtherwiseGroupedGrid) {
  grid->Columns(0)->SetGroupIndex(0);
  Pump();
  FilterSalaryAbove(6);
  grid->SaveToRegistry(u"Software\\Trenvik\\Test\\FilterMeetsGrouping");

  auto* staff2 = Query("SELECT * FROM STAFF ORDER BY ID");
  staff2->Open();
  TdxDBGrid* other = NewBoundGrid(staff2, {u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
    g->SetKeyField(u"ID");
    g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    g->Columns(0)->SetName(u"colDept");
    g->Columns(1)->SetName(u"colSal");
    g->Columns(1)->SetGroupIndex(0);
  });
  other->Columns(1)->SetSorted(csUp);
  Pump();
  ASSERT_EQ(other->GroupCount(), 1);

  other->LoadFromRegistry(u"Software\\Trenvik\\Test\\FilterMeetsGrouping");
  Pump();
  EXPECT_EQ(other->GetGroupColumn(0), other->Columns(0));
  EXPECT_EQ(other->Columns(1)->GroupIndex(), -1);
  EXPECT_TRUE(other->Filter()->Active());
  EXPECT_TRUE(other->NodeFilterActive());
  EXPECT_EQ(GridTreeText(other), "A(1 2) B(4) C(5)");
  EXPECT_TRUE(ScreenIsCurrent(other));

  other->Filter()->Clear();
  Pump();
  EXPECT_EQ(GridTreeText(other), "A(1 2) B(3 4) C(5)");
}

}  // namespace
