// The data-aware tree's own events fired by the paths that lead to them, with their arguments:
// OnMoveTo by a drop (its Done and IsCopy answers obeyed), a drop on a row's indent making a
// sibling, and OnChangeNodeEx once per change of the current record or of its selected state.
#include <string>
#include <vector>

#include "DbTreeEditTestSupport.h"

namespace dxdbtl_events_paths {

class DxDBTLEventsByTheirPathsTest : public DxDBTreeListEditTest {
 protected:
  int Key(TdxTreeListNode* Node) {
    return Node ? static_cast<TdxDBTreeListNode*>(Node)->KeyValue.AsInteger() : -1;
  }
  void ClickRow(int Id, UINT Modifiers = 0) {
    RECT r;
    tree->GetCellRect(tree->FindNodeByKey(Id), 0, r);
    POINT p{r.right - 5, (r.top + r.bottom) / 2};
    ClientToScreen(tree->Handle(), &p);
    if (Modifiers & 2) SimulateKeyDown(VK_CONTROL);
    SimulateClick(TSimButton::Left, p);
    if (Modifiers & 2) SimulateKeyUp(VK_CONTROL);
    Pump();
    clock_->Advance(GetDoubleClickTime() + 1);
  }
};

// OnMoveTo hears of every drop with the target, the mode and the dragged nodes; Done leaves the
// records alone, IsCopy turned on makes the move a copy.
TEST_F(DxDBTLEventsByTheirPathsTest, OnMoveToSeesTheDropAndItsAnswersAreObeyed) {
  enum Answer { Nothing, Done, Copy };
  for (Answer answer : {Nothing, Done, Copy}) {
    SCOPED_TRACE(testing::Message() << "answer " << answer);
    Execute("DELETE FROM DEP WHERE ID > 8");
    Execute("UPDATE DEP SET PARENT_ID = 4 WHERE ID = 5");
    MakeTree();
    struct Heard {
      int target = -1;
      TdxTreeListNodeAttachMode mode = natlAdd;
      std::vector<int> nodes;
      bool isCopy = true;
      int calls = 0;
    } heard;
    int dropped = 0;
    tree->OnMoveTo = [&](TObject*, TdxTreeListNode* Target, TdxTreeListNodeAttachMode Mode,
                         const std::vector<TdxTreeListNode*>& Nodes, bool& IsCopy, bool& IsDone) {
      ++heard.calls;
      heard.target = Key(Target);
      heard.mode = Mode;
      for (TdxTreeListNode* n : Nodes) heard.nodes.push_back(Key(n));
      heard.isCopy = IsCopy;
      IsDone = answer == Done;
      if (answer == Copy) IsCopy = true;
    };
    tree->OnDragDrop = [&](TObject*, TObject*, int, int) { ++dropped; };
    Focus(5);
    ASSERT_TRUE(Drop(6));
    EXPECT_EQ(heard.calls, 1);
    EXPECT_EQ(heard.target, 6);
    EXPECT_EQ(heard.mode, natlAddChild);
    EXPECT_EQ(heard.nodes, std::vector<int>{5});
    EXPECT_FALSE(heard.isCopy) << "no Ctrl held";
    EXPECT_EQ(dropped, 1) << "OnDragDrop follows in every case";
    EXPECT_EQ(deps->State(), dsBrowse);
    switch (answer) {
      case Nothing:
        EXPECT_EQ(Tree(tree), "1(3(2),4),6(5),7(8)");
        break;
      case Done:
        EXPECT_EQ(Tree(tree), "1(3(2),4(5)),6,7(8)");
        EXPECT_EQ(ParentOf(5), 4);
        break;
      case Copy:
        EXPECT_EQ(Tree(tree), "1(3(2),4(5)),6(9),7(8)");
        EXPECT_EQ(ParentOf(5), 4);
        break;
    }
    delete tree->Owner();
    forms_.clear();
    tree = nullptr;
  }
}

// A drop on the indent left of a row's content inserts before that row: the record takes the row's
// parent, not the row itself.
TEST_F(DxDBTLEventsByTheirPathsTest, ADropOnARowsIndentMakesTheRecordItsSibling) {
  MakeTree();
  RECT r;
  TdxTreeListNode* five = tree->FindNodeByKey(5);
  tree->GetNodeRect(five, r);
  const int y = (r.top + r.bottom) / 2;
  int x = r.left;
  while (x < r.right && tree->GetHitKindAt(x, y) != tlhIndent) ++x;
  ASSERT_LT(x, r.right) << "no indent in the row";
  TdxTreeListNode* node = nullptr;
  TdxTreeListNodeAttachMode mode = natlAdd;
  Focus(6);
  ASSERT_TRUE(tree->GetDropTarget(x, y, node, mode));
  EXPECT_EQ(node, five);
  EXPECT_EQ(mode, natlInsert);
  bool accept = false;
  tree->DragOver(tree, x, y, dsDragMove, accept);
  ASSERT_TRUE(accept);
  tree->DragDrop(tree, x, y);
  Pump();
  EXPECT_EQ(ParentOf(6), 4);
  EXPECT_EQ(Tree(tree), "1(3(2),4(5,6)),7(8)");
}

// OnChangeNodeEx fires once when the current record changes, by whatever path, and not when nothing
// changed.
TEST_F(DxDBTLEventsByTheirPathsTest, OnChangeNodeExFiresOncePerChangeOfTheRecord) {
  MakeTree();
  Focus(1);
  int fired = 0;
  tree->OnChangeNodeEx = [&](TObject*) { ++fired; };

  ClickRow(4);
  EXPECT_EQ(fired, 1) << "a click on another record";
  EXPECT_EQ(deps->FieldByName(u"ID")->AsInteger(), 4);
  ClickRow(4);
  EXPECT_EQ(fired, 1) << "the same record again";

  deps->Locate(u"ID", 6, {});
  Pump();
  EXPECT_EQ(fired, 2) << "the dataset moved by the program";
  EXPECT_EQ(FocusedNodeKey(tree), 6);
  deps->Refresh();
  Pump();
  EXPECT_EQ(fired, 2) << "a refresh that keeps the record";

  Press(VK_DOWN);
  EXPECT_EQ(FocusedNodeKey(tree), 7);
  EXPECT_EQ(fired, 3) << "a key moving to the next record";
  Press(VK_UP);
  Press(VK_UP);
  EXPECT_EQ(fired, 5);
}

// With multi-selection a Ctrl+click that selects another record reports once, and one that only
// takes the focused record out of the selection reports too.
TEST_F(DxDBTLEventsByTheirPathsTest, OnChangeNodeExFiresWhenOnlyTheSelectionChanges) {
  MakeTree();
  tree->SetOptionFlags(tree->OptionFlags() | dxtlo::MultiSelect);
  Focus(1);
  int fired = 0;
  tree->OnChangeNodeEx = [&](TObject*) { ++fired; };
  ClickRow(4, 2);
  EXPECT_EQ(fired, 1);
  ASSERT_TRUE(tree->IsNodeSelected(tree->FindNodeByKey(4)));
  ClickRow(4, 2);
  EXPECT_FALSE(tree->IsNodeSelected(tree->FindNodeByKey(4)));
  EXPECT_EQ(FocusedNodeKey(tree), 4);
  EXPECT_EQ(fired, 2) << "the same record, no longer selected";
}

}  // namespace dxdbtl_events_paths
