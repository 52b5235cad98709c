// The grid's record keys pressed in a cell, with the in-place edit field shown and without, on a
// filtered grid: a value typed that takes the record out of the filter, Up and Down posting at the
// grid's edges, and Ctrl+Delete, which belongs to the edit field while it is shown.
#include <gtest/gtest.h>

#include <string>

#include "GroupedStaffTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/tests/GridTreeText.h"
#include "platform/rtl/Variant.h"
#include "platform/win/Input.h"

namespace {

class CellKeysUnderFilter : public GroupedStaffTest {
 protected:
  void NewFilteredGrid(bool Grouped, bool SmartRefresh = false) {
    NewSummedGrid([&](TdxDBGrid* g) {
      g->SetOptions(g->Options() - TdxDBGridOptions{egoConfirmDelete});
      if (SmartRefresh) g->SetOptions(g->Options() + TdxDBGridOptions{egoSmartRefresh});
    });
    if (Grouped) GroupByDept();
    HideSmallSalaries();
    grid->SetFocus();
    Pump();
  }
  // Focuses the record row of Id and the SAL cell.
  void FocusSalary(int Id) {
    ASSERT_TRUE(staff->Locate(u"ID", Variant(Id), {}));
    Pump();
    TdxTreeListNode* node = grid->FocusedNode();
    if (node->HasChildren()) node = node->GetFirstChild();
    grid->SetFocusedNode(node, grid->Columns(1)->Index(), true);
    Pump();
    ASSERT_EQ(FocusedNodeKey(grid), Id);
    ASSERT_FALSE(grid->FocusedNode()->HasChildren());
  }
  void TypeSalary(const char16_t* Text) {
    SimulateKeyPress(VK_RETURN);  // opens the edit field
    Pump();
    ASSERT_EQ(grid->State(), tsEditing);
    SimulateKeyPress('A', 2);  // Ctrl+A: the whole text
    SimulateText(Text);
    Pump();
  }
  int Salary(int Id) {
    auto* q = Query(("SELECT SAL FROM STAFF WHERE ID = " + std::to_string(Id)).c_str());
    q->Open();
    return q->FieldByName(u"SAL")->AsInteger();
  }
  // The rows as text (GridTreeText).
  std::string Shown() const { return GridTreeText(grid); }
};

class TypedOutOfTheFilter : public CellKeysUnderFilter,
                            public ::testing::WithParamInterface<std::tuple<bool, UINT, bool>> {};

// A salary typed below the filter's bound and posted by a key hides the record's row (after a
// reload, or node by node with egoSmartRefresh); the focus stays on a shown row and the footer
// loses the record.
TEST_P(TypedOutOfTheFilter, PostedRecordLeavesTheRowsAndTheSums) {
  const auto [grouped, key, smartRefresh] = GetParam();
  NewFilteredGrid(grouped, smartRefresh);
  ASSERT_EQ(Shown(), grouped ? "A(1 2) C(5)" : "1 2 5");
  FocusSalary(2);
  TypeSalary(u"3");
  SimulateKeyPress(key);
  Pump();
  EXPECT_EQ(staff->State(), dsBrowse);
  EXPECT_EQ(Salary(2), 3);
  EXPECT_EQ(Shown(), grouped ? "A(1) C(5)" : "1 5");
  EXPECT_EQ(grid->Columns(1)->FooterValue(), 30.0L);
  ASSERT_NE(grid->FocusedNode(), nullptr);
  EXPECT_NE(FocusedNodeKey(grid), 2);
  grid->Filter()->Clear();
  Pump();
  EXPECT_EQ(Shown(), grouped ? "A(1 2) B(3 4) C(5)" : "1 2 3 4 5");
  EXPECT_EQ(grid->Columns(1)->FooterValue(), 45.0L);
}

INSTANTIATE_TEST_SUITE_P(GroupedOrNotByEachPostingKey, TypedOutOfTheFilter,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(VK_DOWN, VK_UP), ::testing::Bool()));

// Ctrl+Delete deletes the record only where no edit field takes it.
TEST_F(CellKeysUnderFilter, CtrlDeleteDeletesTheRecordOnlyWithoutAnEditField) {
  NewFilteredGrid(true);
  FocusSalary(2);
  SimulateKeyPress(VK_RETURN);
  Pump();
  ASSERT_EQ(grid->State(), tsEditing);
  SimulateKeyPress(VK_HOME);
  SimulateKeyPress(VK_DELETE, 2);  // Ctrl
  Pump();
  EXPECT_EQ(StaffCount(), 5) << "the edit field's own Ctrl+Delete";
  // Esc closes the edit field, then reloads the record the field changed, then cancels the edit.
  for (int i = 0; i < 3; ++i) SimulateKeyPress(VK_ESCAPE);
  Pump();
  ASSERT_NE(grid->State(), tsEditing);
  EXPECT_EQ(staff->State(), dsBrowse);
  EXPECT_EQ(Salary(2), 30);

  SimulateKeyPress(VK_DELETE, 2);
  Pump();
  EXPECT_EQ(StaffCount(), 4);
  EXPECT_EQ(Shown(), "A(1) C(5)");
  EXPECT_EQ(grid->Columns(1)->FooterValue(), 30.0L);
}

}  // namespace

namespace {

// A group value typed in a cell (the grouped column kept shown) and posted by Down moves the record
// to its new group, node by node with egoSmartRefresh or by a reload without.
class TypedIntoAnotherGroup : public CellKeysUnderFilter, public ::testing::WithParamInterface<bool> {};

TEST_P(TypedIntoAnotherGroup, PostedRecordMovesToItsGroup) {
  const bool smartRefresh = GetParam();
  NewSummedGrid([&](TdxDBGrid* g) {
    g->SetOptionsEx(g->OptionsEx() + TdxDBGridOptionsEx{egoNotHideColumn});
    if (smartRefresh) g->SetOptions(g->Options() + TdxDBGridOptions{egoSmartRefresh, egoUseLocate});
  });
  GroupByDept();
  grid->SetFocus();
  ASSERT_TRUE(staff->Locate(u"ID", Variant(1), {}));
  Pump();
  grid->SetFocusedNode(grid->FocusedNode()->HasChildren() ? grid->FocusedNode()->GetFirstChild() : grid->FocusedNode(),
                       grid->Columns(0)->Index(), true);
  Pump();
  ASSERT_EQ(FocusedNodeKey(grid), 1);
  SimulateKeyPress(VK_RETURN);
  Pump();
  ASSERT_EQ(grid->State(), tsEditing);
  SimulateKeyPress('A', 2);  // Ctrl+A
  SimulateText(u"C");
  SimulateKeyPress(VK_DOWN);
  Pump();
  EXPECT_EQ(staff->State(), dsBrowse);
  const std::string shown = Shown();
  EXPECT_TRUE(shown == "A(2) B(3 4) C(5 1)" || shown == "A(2) B(3 4) C(1 5)") << shown;
}

INSTANTIATE_TEST_SUITE_P(SmartRefreshOrNot, TypedIntoAnotherGroup, ::testing::Bool());

}  // namespace
