// A node dragged and held over the expand button of a node that is already expanded: with the
// collapse option each wait toggles it (the next one twice as long), without it the node stays.
#include "dxTreeListTestSupport.h"

namespace drag_over_expanded {

class DragOverExpandedTest : public DxTreeListTest {};

TEST_F(DragOverExpandedTest, HeldOverAnExpandedNodesButtonCollapsesOnlyWithTheCollapseOption) {
  struct Case {
    DWORD options;
    bool expandedAfter, waitsAgain;
  } cases[] = {{dxtlox::DragExpand, true, false}, {dxtlox::DragExpand | dxtlox::DragCollapse, false, true}};
  for (const Case& c : cases) {
    auto* tl = MakeTreeList(300, 150);
    tl->SetShowIndicator(false);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(200);
    TdxTreeListNode* a = AddText(tl, nullptr, "A");
    AddText(tl, a, "A1");
    TdxTreeListNode* b = AddText(tl, nullptr, "B");
    AddText(tl, nullptr, "C");
    a->Expand(false);
    tl->SetDragMode(dmAutomatic);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | c.options);
    Pump();
    StartNodeDrag(tl, b);
    ASSERT_EQ(tl->State(), tsNodeDragging);
    SimulateMouseMove(NodeButtonPoint(tl, a));
    Pump();
    EXPECT_EQ(tl->DragOverNode(), a);
    clock_->Advance(tl->WaitForExpandNodeTime() + 10);
    Pump();
    EXPECT_EQ(a->Expanded(), c.expandedAfter) << c.options;
    EXPECT_EQ(tl->IsExpandTimerRunning(), c.waitsAgain) << c.options;
    clock_->Advance(tl->WaitForExpandNodeTime() + 10);
    Pump();
    EXPECT_EQ(a->Expanded(), c.expandedAfter) << "the second wait is twice as long";
    clock_->Advance(tl->WaitForExpandNodeTime());
    Pump();
    EXPECT_TRUE(a->Expanded()) << c.options;
    const POINT to = NodeCellPoint(tl, tl->GetAbsoluteNode(tl->GetAbsoluteCount() - 1));
    SimulateMouseMove(to);
    Pump();
    SimulateMouseUp(TSimButton::Left, to);
    Pump();
    EXPECT_EQ(tl->State(), tsNormal);
    EXPECT_TRUE(ScreenIsRepainted(tl)) << c.options;
  }
}

}  // namespace drag_over_expanded
