// Scrolling while a node is dragged: resting over the top visible node scrolls up by one node,
// resting over the node above a partly hidden one scrolls down by one; a cancelled drag changes
// nothing.
#include <string>

#include "dx/dbtree/tests/DbTreeFixture.h"
#include "platform/win/Input.h"

class DragScrollTest : public DbTreeTest {
 protected:
  TdxDBTreeView* ManyRoots() {
    for (int i = 1; i <= 40; ++i)
      Exec((u"INSERT INTO DEP VALUES (" + IntToStr(i) + u", 0, 'n" + IntToStr(i) + u"', 3, NULL)").c_str());
    TdxDBTreeView* view = Tree(FullOptions(), u"0");
    view->SetDragMode(dmAutomatic);
    return view;
  }
  POINT At(TdxDBTreeView* View, TTreeNode* Node, int Dy = 0) {
    const RECT r = Node->DisplayRect(true);
    return View->ClientToScreen(POINT{r.left + 3, (r.top + r.bottom) / 2 + Dy});
  }
  void Move(POINT P) {
    SimulateMouseMove(P);
    Pump();
  }
  // The node that stands over the one partly shown at the bottom.
  static TTreeNode* AboveTheCutOne(TdxDBTreeView* View) {
    const int height = View->ClientHeight();
    for (TTreeNode* n = View->TopItem(); n; n = n->GetNextVisible()) {
      TTreeNode* next = n->GetNextVisible();
      if (next && next->DisplayRect(false).bottom > height) return n;
    }
    return nullptr;
  }
};

TEST_F(DragScrollTest, RestingOverTheEdgeNodesScrollsByOneNode) {
  TdxDBTreeView* view = ManyRoots();
  view->SetTopItem(Node(view, 10));
  Pump();
  ASSERT_EQ(view->TopItem(), Node(view, 10));

  clock->Advance(1000);
  const POINT start = At(view, Node(view, 14));
  SimulateMouseDown(TSimButton::Left, start);
  Pump();
  for (int dy : {-4, -8, -12}) Move(POINT{start.x, start.y + dy});
  ASSERT_TRUE(view->DraggingOver());

  // Over the top node once marks it; resting over it again scrolls up by one.
  const POINT top = At(view, Node(view, 10));
  Move(top);
  EXPECT_EQ(view->TopItem(), Node(view, 10));
  Move(POINT{top.x + 1, top.y});
  EXPECT_EQ(view->TopItem(), Node(view, 9));

  TTreeNode* above = AboveTheCutOne(view);
  ASSERT_NE(above, nullptr);
  const POINT low = At(view, above);
  Move(low);
  EXPECT_EQ(view->TopItem(), Node(view, 9));
  Move(POINT{low.x + 1, low.y});
  EXPECT_EQ(view->TopItem(), Node(view, 10));

  SimulateKeyPress(VK_ESCAPE);
  Pump();
  SimulateMouseUp(TSimButton::Left, low);
  Pump();
  EXPECT_FALSE(view->DraggingOver());
  EXPECT_EQ(Shape(view).substr(0, 9), "n1,n2,n3,");
  EXPECT_EQ(Rows(u"COUNT(*)"), "40");
  EXPECT_EQ(Rows(u"SUM(PARENT_ID)"), "0");
}
