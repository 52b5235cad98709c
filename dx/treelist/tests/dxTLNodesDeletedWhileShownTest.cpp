// Nodes deleted while the tree list shows them: the top row of a scrolled list, and the node being
// dragged, deleted from the drag's own event.
#include "dxTreeListTestSupport.h"

namespace nodes_deleted_shown {

class NodesDeletedShownTest : public DxTreeListTest {
 public:
  // Builds a flat list of Count roots named r0, r1 and so on. The update pair groups the
  // additions; focus and a pump follow, so that keys reach the list and it is laid out before a
  // test begins.
  TTestTreeList* MakeRows(int Count) {
    auto* tl = MakeTreeList(300, 150);
    tl->SetShowIndicator(false);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(200);
    tl->BeginUpdate();
    for (int i = 0; i < Count; ++i) AddText(tl, nullptr, ("r" + std::to_string(i)).c_str());
    tl->EndUpdate();
    tl->SetFocus();
    Pump();
    return tl;
  }
};

TEST_F(NodesDeletedShownTest, DeletingTheTopRowOfAScrolledListPutsItsPreviousRowOnTop) {
  auto* tl = MakeRows(30);
  Key(VK_END, 2);
  ASSERT_EQ(Text(tl->FocusedNode()), "r29");
  TdxTreeListNode* top = tl->TopVisibleNode();
  // Taken before the delete, as the pointer is of no use afterwards. If r20 were on top, r19 would
  // have to take its place.
  const int topIndex = tl->GetAbsoluteIndex(top);
  ASSERT_GT(topIndex, 5);
  int topChanges = 0;
  tl->OnChangeTopVisibleNode = [&](TObject*) { ++topChanges; };
  delete top;
  Pump();
  EXPECT_EQ(Text(tl->TopVisibleNode()), "r" + std::to_string(topIndex - 1));
  EXPECT_GE(topChanges, 1);
  EXPECT_EQ(Text(tl->FocusedNode()), "r29");
  EXPECT_EQ(tl->GetAbsoluteCount(), 29);
  RECT r;
  tl->GetNodeRect(tl->FocusedNode(), r);
  EXPECT_GE(r.top, 0) << "the focused row stays on screen";
  EXPECT_TRUE(ScreenIsRepainted(tl));
  Key(VK_UP);
  EXPECT_EQ(Text(tl->FocusedNode()), "r28");
}

TEST_F(NodesDeletedShownTest, DraggedNodeDeletedFromTheDragOverEventEndsTheDropCleanly) {
  auto* tl = MakeRows(5);
  tl->SetDragMode(dmAutomatic);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::DragScroll);
  TdxTreeListNode* dragged = tl->GetAbsoluteNode(1);
  tl->OnDragOver = [&](TObject*, TObject*, int, int, TDragState, bool& Accept) {
    Accept = true;
    // The event can fire more than once during a drag. The exchange sets the pointer to null, so a
    // later call deletes null, which does nothing.
    delete std::exchange(dragged, nullptr);
  };
  StartNodeDrag(tl, dragged);
  ASSERT_EQ(tl->State(), tsNodeDragging);
  const POINT to = NodeCellPoint(tl, tl->GetAbsoluteNode(3));
  SimulateMouseMove(to);
  Pump();
  EXPECT_EQ(dragged, nullptr);
  EXPECT_EQ(Rows(tl), "r0 r2 r3 r4");
  // The button is released when the dragged node no longer exists; the drop must still end the
  // drag state and release the drag images.
  SimulateMouseUp(TSimButton::Left, to);
  Pump();
  EXPECT_EQ(tl->State(), tsNormal);
  EXPECT_EQ(tl->GetDragImages(), nullptr);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

}  // namespace nodes_deleted_shown
