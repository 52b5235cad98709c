// Records selected with Ctrl+click: kept in the dataset's order whatever the order of the clicks,
// kept through a regrouping, deleted together with Ctrl+Delete while grouped, and never mixed with
// group rows.
#include "GroupedStaffTestSupport.h"

namespace selected_records {

class SelectedRecordsTest : public GroupedStaffTest {
 protected:
  void NewSelectingGrid() {
    NewSummedGrid([](TdxDBGrid* g) {
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
      g->SetOptionsDB(g->OptionsDB() - TdxDBGridOptionsDB{edgoConfirmDelete});
    });
    grid->SetFocus();
    Pump();
  }
  TdxTreeListNode* RowOf(int Key) {
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i) {
      TdxTreeListNode* node = grid->GetAbsoluteNode(i);
      if (!node->HasChildren() && FocusedKeyOf(node) == Key) return node;
    }
    ADD_FAILURE() << "no row of record " << Key;
    return nullptr;
  }
  static int FocusedKeyOf(TdxTreeListNode* Node) { return GridNode(Node)->KeyValue.AsInteger(); }
  void CtrlClick(TdxTreeListNode* Node) {
    if (!Node) return;
    RECT r{};
    grid->GetNodeRect(Node, r);
    SimulateKeyDown(VK_CONTROL);
    SimulateClick(TSimButton::Left, grid->ClientToScreen(POINT{r.left + 30, (r.top + r.bottom) / 2}));
    SimulateKeyUp(VK_CONTROL);
    Pump();
  }
  // The keys of the selected rows in selection order ("G" for a group row).
  std::string SelectedKeys() {
    std::string s;
    for (int i = 0; i < grid->GetSelectedCount(); ++i) {
      TdxTreeListNode* node = grid->GetSelectedNode(i);
      s += (i ? "," : "") + (node->HasChildren() ? std::string("G") : std::to_string(FocusedKeyOf(node)));
    }
    return s;
  }
  void ExpandAll() {
    for (TdxTreeListNode* node : RootNodes(grid)) node->Expand(true);
    Pump();
  }
};

TEST_F(SelectedRecordsTest, SelectionStandsInTheDataSetsOrderNotTheClicks) {
  NewSelectingGrid();
  CtrlClick(RowOf(4));
  CtrlClick(RowOf(2));
  EXPECT_EQ(SelectedKeys(), "2,4");
  EXPECT_EQ(grid->GetSelectedNode(-1), nullptr);
  EXPECT_EQ(grid->GetSelectedNode(2), nullptr);
  // Clicked again, a selected record leaves the selection.
  CtrlClick(RowOf(4));
  EXPECT_EQ(SelectedKeys(), "2");
}

TEST_F(SelectedRecordsTest, GroupingKeepsTheSelectedRecords) {
  NewSelectingGrid();
  CtrlClick(RowOf(5));
  CtrlClick(RowOf(2));
  CtrlClick(RowOf(3));
  ASSERT_EQ(SelectedKeys(), "2,3,5");
  GroupByDept();
  ExpandAll();
  EXPECT_EQ(SelectedKeys(), "2,3,5");
  for (int key : {2, 3, 5}) EXPECT_TRUE(grid->IsNodeSelected(RowOf(key))) << key;
  EXPECT_FALSE(grid->IsNodeSelected(RowOf(1)));
}

TEST_F(SelectedRecordsTest, CtrlDeleteWhileGroupedDeletesEverySelectedRecordAndRecountsTheGroups) {
  NewSelectingGrid();
  GroupByDept();
  ExpandAll();
  CtrlClick(RowOf(1));
  CtrlClick(RowOf(3));
  CtrlClick(RowOf(4));
  ASSERT_EQ(grid->GetSelectedCount(), 3);
  SimulateKeyPress(VK_DELETE, 2);
  Pump();
  EXPECT_EQ(StaffCount(), 2);
  EXPECT_EQ(grid->GetSelectedCount(), 0);
  EXPECT_EQ(Tree(grid), "2(2),5(5)");
  EXPECT_EQ(GroupTexts(), "DEPT : A (SUM=30.00) |DEPT : C (SUM=20.00) ");
  EXPECT_EQ(FooterText(), "50.00");
}

TEST_F(SelectedRecordsTest, GroupRowsAndRecordRowsAreNotSelectedTogether) {
  NewSelectingGrid();
  GroupByDept();
  ExpandAll();
  CtrlClick(RowOf(2));
  ASSERT_EQ(SelectedKeys(), "2");
  CtrlClick(grid->GetItem(1));  // the group row of B
  EXPECT_EQ(SelectedKeys(), "2");
}

}  // namespace selected_records
