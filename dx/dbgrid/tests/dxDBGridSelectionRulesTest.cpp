// Which rows may be selected together, what a selection answers at its edges, and deleting a
// record node's own record.
#include <gtest/gtest.h>

#include "StaffGridTestSupport.h"

namespace {

// Works on four staff records in departments A and B. The tests check the selection through the
// grid and its effect through the dataset, because a selected row stands for a record's bookmark.
class DxDBGridSelectionRulesTest : public StaffGridTest {
 protected:
  void SetUp() override { OpenStaff(kStaffTwoDepartments); }
  // Grouped means grouped by DEPT, the second column. The count handler is attached after the grid
  // is built, so countChanges leaves out whatever happened during creation.
  void MakeGrid(bool Grouped, TdxDBGridOptionsBehavior Extra = {}) {
    NewStaffGrid({u"ID", u"DEPT", u"SAL"}, [&](TdxDBGrid* g) {
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect} + Extra);
      if (Grouped) g->Columns(1)->SetGroupIndex(0);
    });
    grid->OnSelectedCountChange = [this](TObject*) { ++countChanges; };
    // The row count is read again on each pass, so rows that appear when a node is expanded are
    // visited too.
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i) grid->GetAbsoluteNode(i)->SetExpanded(true);
    Pump();
  }
  // Focuses the row (moving the dataset to its record) and selects it.
  void FocusAndSelect(TdxTreeListNode* Node) {
    // The focus has to move first: a row that is not focused is refused by bookmark selection, as
    // the last test in this class shows.
    grid->SetFocusedNode(Node, 0, true);
    Node->SetSelected(true);
    Pump();
  }
  // Returns null when no record row has this key, which the delete test uses to see that a row is
  // gone. Group rows and null keys are ruled out before the key is converted to an integer.
  TdxTreeListNode* RowOf(int Id) {
    return grid->FindNodeInTreeOrder([Id](TdxTreeListNode* n) {
      auto* node = static_cast<TdxDBGridNode*>(n);
      return !n->HasChildren() && !VarIsNull(node->KeyValue) && node->KeyValue.AsInteger() == Id;
    });
  }

  int countChanges = 0;
};

// The row selected first decides the kind. The test tries both orders, a group after a record and
// a record after a group, with the selection cleared in between so that the second half starts
// without a kind.
TEST_F(DxDBGridSelectionRulesTest, GroupRowsAndRecordRowsAreNotSelectedTogetherUnlessExtended) {
  MakeGrid(true);
  FocusAndSelect(RowOf(1));
  ASSERT_EQ(grid->GetSelectedCount(), 1);
  FocusAndSelect(grid->GetItem(1));  // group B
  EXPECT_EQ(grid->GetSelectedCount(), 1);
  EXPECT_FALSE(grid->IsNodeSelected(grid->GetItem(1)));

  grid->ClearSelection();
  FocusAndSelect(grid->GetItem(1));
  ASSERT_EQ(grid->GetSelectedCount(), 1);
  FocusAndSelect(RowOf(2));
  EXPECT_EQ(grid->GetSelectedCount(), 1);
  EXPECT_FALSE(grid->IsNodeSelected(RowOf(2)));
}

TEST_F(DxDBGridSelectionRulesTest, WithExtendedSelectionAGroupRowJoinsRecordRows) {
  MakeGrid(true, {edgoExtMultiSelect});
  FocusAndSelect(RowOf(1));
  FocusAndSelect(grid->GetItem(1));
  EXPECT_EQ(grid->GetSelectedCount(), 2);
}

TEST_F(DxDBGridSelectionRulesTest, SelectingTwiceChangesNothingAndOutOfRangeIndexesGiveNoNode) {
  MakeGrid(false);
  FocusAndSelect(RowOf(3));
  FocusAndSelect(RowOf(1));
  ASSERT_EQ(grid->GetSelectedCount(), 2);
  // Bookmark order, not the order of the clicks.
  EXPECT_EQ(grid->GetSelectedNode(0), RowOf(1));
  EXPECT_EQ(grid->GetSelectedNode(1), RowOf(3));
  const int changes = countChanges;
  // Row 1 is both focused and already selected, so the call is not refused for lack of focus; it
  // simply must not add an entry or raise the event again.
  RowOf(1)->SetSelected(true);
  Pump();
  EXPECT_EQ(grid->GetSelectedCount(), 2);
  EXPECT_EQ(countChanges, changes);
  EXPECT_EQ(grid->GetSelectedNode(-1), nullptr);
  // With two rows selected the valid indexes are 0 and 1, so 2 is the first one past the end.
  EXPECT_EQ(grid->GetSelectedNode(2), nullptr);
}

TEST_F(DxDBGridSelectionRulesTest, ARangeHoldsEachRowsOwnRecordAndNothingWhileARecordIsEdited) {
  MakeGrid(false);
  grid->SetFocusedNode(RowOf(3), 0, true);
  Pump();
  // Collecting a range needs each row's own record, and moving the dataset there would disturb the
  // edit. The range is therefore refused and the dataset must still be in its edit state.
  staff->Edit();
  grid->SelectRange(RowOf(1), RowOf(4));
  EXPECT_EQ(grid->GetSelectedCount(), 0);
  EXPECT_EQ(staff->State(), dsEdit);
  staff->Cancel();

  // The range is given from the lower row to the upper one and must still take in rows 1 to 3.
  // Focus and dataset end on record 3, where they were before.
  grid->SelectRange(RowOf(3), RowOf(1));
  Pump();
  ASSERT_EQ(grid->GetSelectedCount(), 3);
  EXPECT_EQ(FocusedNodeKey(grid), 3);
  EXPECT_EQ(staff->FieldByName(u"ID")->AsInteger(), 3);
  // Deleting the selection deletes the three records of the range, not one record three times.
  grid->DeleteSelectedNodes();
  Pump();
  EXPECT_EQ(StaffCount(), 1);
  EXPECT_EQ(Rows(grid), "4");
}

TEST_F(DxDBGridSelectionRulesTest, DeletingARecordRowDeletesItsOwnRecordAndAGroupRowDeletesNothing) {
  MakeGrid(true);
  grid->SetFocusedNode(RowOf(1), 0, true);
  Pump();
  // Row 1 has the focus while row 4 is deleted, so a delete that used the current record would
  // remove the wrong one.
  static_cast<TdxDBGridNode*>(RowOf(4))->DeleteRecord();
  Pump();
  EXPECT_EQ(StaffCount(), 3);
  EXPECT_EQ(RowOf(4), nullptr);
  EXPECT_NE(RowOf(1), nullptr);
  static_cast<TdxDBGridNode*>(grid->GetItem(0))->DeleteRecord();
  Pump();
  EXPECT_EQ(StaffCount(), 3);
}

TEST_F(DxDBGridSelectionRulesTest, ARowThatIsNotFocusedCannotBeSelectedByBookmark) {
  MakeGrid(false);
  grid->SetFocusedNode(RowOf(1), 0, true);
  Pump();
  // The selection would hold the current record's bookmark, record 1, under row 4.
  RowOf(4)->SetSelected(true);
  Pump();
  EXPECT_EQ(grid->GetSelectedCount(), 0);
  // The selection is empty, so this must delete nothing, not even record 1 on which the dataset
  // stands.
  grid->DeleteSelectedNodes();
  Pump();
  EXPECT_EQ(StaffCount(), 4);
  EXPECT_EQ(Rows(grid), "1,2,3,4");
  // The focused row's own record is selected as before.
  RowOf(1)->SetSelected(true);
  EXPECT_EQ(grid->GetSelectedCount(), 1);
}

}  // namespace
