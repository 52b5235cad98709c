// Records selected with Ctrl+click, combined with grouping: kept selected when the grid is grouped
// after, deleted together with Ctrl+Delete while grouped.
#include "GroupedStaffTestSupport.h"

namespace selected_records {

class SelectedRecordsTest : public GroupedStaffTest {
 protected:
  // Confirmation of deletes is switched off so that Ctrl+Delete goes through without a question.
  // The grid takes the focus because the simulated keys go to the focused window.
  void NewSelectingGrid() {
    NewSummedGrid([](TdxDBGrid* g) {
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
      g->SetOptionsDB(g->OptionsDB() - TdxDBGridOptionsDB{edgoConfirmDelete});
    });
    grid->SetFocus();
    Pump();
  }
  // Reads the key of whichever node is passed in, focused or not. The node must be a record row,
  // as a group row has no record key to convert.
  static int FocusedKeyOf(TdxTreeListNode* Node) { return GridNode(Node)->KeyValue.AsInteger(); }
  // A null node is skipped without a click, so a missing row shows up in the selection checks that
  // follow. Ctrl is released again before the messages are handled, so it does not affect later
  // input.
  void CtrlClick(TdxTreeListNode* Node) {
    if (!Node) return;
    RECT r{};
    grid->GetNodeRect(Node, r);
    SimulateKeyDown(VK_CONTROL);
    // Aims 30 pixels in from the row's left edge and halfway down: a row from 40 to 60 is clicked
    // at 50. The rectangle is in client coordinates and has to be converted to screen coordinates.
    SimulateClick(TSimButton::Left, grid->ClientToScreen(POINT{r.left + 30, (r.top + r.bottom) / 2}));
    SimulateKeyUp(VK_CONTROL);
    Pump();
  }
  // The keys of the selected rows in selection order ("G" for a group row).
  std::string SelectedKeys() {
    std::string s;
    for (int i = 0; i < grid->GetSelectedCount(); ++i) {
      TdxTreeListNode* node = grid->GetSelectedNode(i);
      // A row with children counts as a group row and never has its key read.
      s += (i ? "," : "") + (node->HasChildren() ? std::string("G") : std::to_string(FocusedKeyOf(node)));
    }
    return s;
  }
};

TEST_F(SelectedRecordsTest, GroupingKeepsTheSelectedRecords) {
  NewSelectingGrid();
  CtrlClick(RecordRow(5));
  CtrlClick(RecordRow(2));
  CtrlClick(RecordRow(3));
  // The clicks were 5, 2, 3, yet the selection reads 2, 3, 5: its order does not follow the
  // clicks.
  ASSERT_EQ(SelectedKeys(), "2,3,5");
  GroupByDept();
  ExpandAll();
  EXPECT_EQ(SelectedKeys(), "2,3,5");
  // The rows are looked up again by key after grouping, so the check does not depend on nodes from
  // before it.
  for (int key : {2, 3, 5}) EXPECT_TRUE(grid->IsNodeSelected(RecordRow(key))) << key;
  EXPECT_FALSE(grid->IsNodeSelected(RecordRow(1)));
}

TEST_F(SelectedRecordsTest, CtrlDeleteWhileGroupedDeletesEverySelectedRecordAndRecountsTheGroups) {
  NewSelectingGrid();
  GroupByDept();
  ExpandAll();
  CtrlClick(RecordRow(1));
  CtrlClick(RecordRow(3));
  CtrlClick(RecordRow(4));
  ASSERT_EQ(grid->GetSelectedCount(), 3);
  SimulateKeyPress(VK_DELETE, 2);
  Pump();
  EXPECT_EQ(StaffCount(), 2);
  EXPECT_EQ(grid->GetSelectedCount(), 0);
  // Records 2 and 5 remain, one in each group; the figures in brackets are their keys. The group
  // sums of 30 and 20 must add up to the footer's 50.
  EXPECT_EQ(Groups(), "A(2),C(5)");
  EXPECT_EQ(GroupTexts(), "DEPT : A (SUM=30.00) |DEPT : C (SUM=20.00) ");
  EXPECT_EQ(FooterText(), "50.00");
}

}  // namespace selected_records
