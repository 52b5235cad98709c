// A node held under a dragged object while the rows change under the drag: a node deleted, alone or
// with its parent or all nodes, is no longer the one the drag waits to expand.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class TreeListDragOverNodeDeleted : public DxTreeListTest {
 protected:
  // Rows P (holding A, which holds A1, and B) and Q; P expanded; dragging with the expand option.
  TTestTreeList* MakeList() {
    TTestTreeList* tl = MakeTreeList(300, 200);
    tl->CreateColumnOf<>()->SetWidth(200);
    TdxTreeListNode* p = AddText(tl, nullptr, "P");
    AddText(tl, AddText(tl, p, "A"), "A1");
    AddText(tl, p, "B");
    AddText(tl, nullptr, "Q");
    p->SetExpanded(true);
    tl->SetDragMode(dmAutomatic);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::DragExpand);
    tl->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = true; };
    Pump();
    return tl;
  }
  static void Move(POINT P) {
    SimulateMouseMove(P);
    Pump();
  }
};

TEST_F(TreeListDragOverNodeDeleted, ADeletedNodeIsNoLongerTheOneTheDragWaitsOn) {
  struct Deletion {
    const char* name;
    std::function<void(TTestTreeList*, TdxTreeListNode*)> remove;
  };
  const Deletion deletions[] = {
      {"the node", [](TTestTreeList*, TdxTreeListNode* a) { delete a; }},
      {"its parent", [](TTestTreeList*, TdxTreeListNode* a) { delete a->Parent(); }},
      {"all nodes", [](TTestTreeList* tl, TdxTreeListNode*) { tl->ClearNodes(); }},
  };
  for (const Deletion& d : deletions) {
    SCOPED_TRACE(d.name);
    TTestTreeList* tl = MakeList();
    TdxTreeListNode* a = tl->GetItem(0)->GetItem(0);
    StartNodeDrag(tl, tl->GetItem(1));
    ASSERT_EQ(tl->State(), tsNodeDragging);
    const POINT button = NodeButtonPoint(tl, a);
    Move(button);
    ASSERT_EQ(tl->DragOverNode(), a);
    d.remove(tl, a);
    Pump();
    EXPECT_EQ(tl->DragOverNode(), nullptr);
    Key(VK_ESCAPE);
    SimulateMouseUp(TSimButton::Left, button);
    Pump();
    EXPECT_EQ(tl->State(), tsNormal);
  }
}

}  // namespace
