// The node tree changed under the user: a collapse over the top row, and nodes freed by the
// handlers of the keys that collapse and expand them.
#include "dx/treelist/tests/dxTLUserFixture.h"

namespace {

class DxTLNodeTreeChangesTest : public DxTLUserTest {};

TEST_F(DxTLNodeTreeChangesTest, CollapsingABranchHoldingTheTopRowMakesTheNodeTheTopRow) {
  AddColumns(1);
  TdxTreeListNode* a = AddRow({"a"});
  // Enough children to make the list scroll, so that child 20 can become the top row.
  for (int i = 0; i < 40; ++i) AddRow({"child"}, a);
  AddRow({"b"});
  a->SetExpanded(true);
  Show();
  list_->SetTopVisibleNode(a->GetItem(20));
  ASSERT_EQ(list_->TopVisibleNode(), a->GetItem(20));

  a->SetExpanded(false);

  EXPECT_EQ(list_->TopVisibleNode(), a);
  // The first root is row 0, so the scroll position goes back to the start together with the top
  // row.
  EXPECT_EQ(list_->GetTopIndex(), 0);
}

TEST_F(DxTLNodeTreeChangesTest, NodeFreedByItsOwnCollapseHandlerUnderTheMinusKey) {
  AddColumns(1);
  TdxTreeListNode* a = AddRow({"a"});
  AddRow({"a1"}, a);
  TdxTreeListNode* b = AddRow({"b"});
  a->SetExpanded(true);
  ShowFocused();
  a->SetFocused(true);
  // The handler frees the node while the key is still being handled, so nothing after the event
  // may touch it. Its child a1 goes with it, leaving b as the only root and the new focus.
  list_->OnCollapsed = [](TObject*, TdxTreeListNode* Node) { delete Node; };

  Type("-");

  EXPECT_EQ(list_->GetCount(), 1);
  EXPECT_EQ(list_->GetItem(0), b);
  EXPECT_EQ(list_->FocusedNode(), b);
}

TEST_F(DxTLNodeTreeChangesTest, ChildFreedByTheExpandHandlerDuringARecursiveExpand) {
  AddColumns(1);
  TdxTreeListNode* a = AddRow({"a"});
  TdxTreeListNode* a1 = AddRow({"a1"}, a);
  AddRow({"a11"}, a1);
  TdxTreeListNode* a2 = AddRow({"a2"}, a);
  AddRow({"a21"}, a2);
  ShowFocused();
  a->SetFocused(true);
  list_->OnExpanded = [&](TObject*, TdxTreeListNode* Node) {
    // Runs after a has opened but before the recursion reaches a1, which must then be skipped
    // while a2 still expands. The rows left are a, a2 and a21.
    if (Node == a) delete a1;
  };

  Type("*");

  EXPECT_TRUE(a->Expanded());
  EXPECT_EQ(a->GetCount(), 1);
  EXPECT_TRUE(a2->Expanded());
  EXPECT_EQ(list_->GetAbsoluteCount(), 3);
}

}  // namespace
