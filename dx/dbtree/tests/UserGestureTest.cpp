// A user's gestures on the data-aware tree, given through the screen's input path: the Del key while
// a label is edited, a drag cut short by freeing the tree, and label editing with characters made of
// several code units.
#include "DbTreeFixture.h"
#include "platform/win/Input.h"

class TreeGestureTest : public DbTreeTest {
 protected:
  void SetUp() override {
    DbTreeTest::SetUp();
    ResetInputState();
    FlushSimulatedInput();
    Exec(u"INSERT INTO DEP (ID, PARENT_ID, NAME) VALUES (1, 1, 'A'), (2, 1, 'B'), (3, 2, 'C'), (4, 4, 'D')");
  }
  POINT NodeCentre(TdxDBTreeView* view, int key) {
    RECT r = Node(view, key)->DisplayRect(true);
    return view->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  void ClickNode(TdxDBTreeView* view, int key) {
    clock->Advance(1000);
    SimulateClick(TSimButton::Left, NodeCentre(view, key));
    Pump();
  }
  static void Key(UINT vk, UINT modifiers = 0) {
    SimulateKeyPress(vk, modifiers);
    Pump();
  }
};

TEST_F(TreeGestureTest, DelWhileALabelIsEditedEditsTheLabelNotTheTree) {
  auto* view = Tree({trDBCanDelete, trCanDBNavigate});
  view->FullExpand();
  ClickNode(view, 4);
  ASSERT_TRUE(Node(view, 4)->EditText());
  Pump();
  Key(VK_HOME);
  Key(VK_DELETE);
  SimulateText(u"Z");
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(Shape(view), "A(B(C)),Z");
  EXPECT_EQ(Rows(), "1:1:A 2:1:B 3:2:C 4:4:Z");
}

TEST_F(TreeGestureTest, TreeFreedInTheMiddleOfItsDragReleasesTheCapture) {
  auto* view = Tree(FullOptions());
  view->SetDragMode(dmAutomatic);
  view->FullExpand();
  ClickNode(view, 4);
  clock->Advance(1000);
  POINT from = NodeCentre(view, 4), to = NodeCentre(view, 2);
  SimulateMouseDown(TSimButton::Left, from);
  Pump();
  SimulateMouseMove(POINT{from.x, from.y - 10});
  Pump();
  SimulateMouseMove(to);
  Pump();
  delete view;
  Pump();
  SimulateMouseUp(TSimButton::Left, to);
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Rows(), "1:1:A 2:1:B 3:2:C 4:4:D");
}

TEST_F(TreeGestureTest, LabelEditWritesEmojiAndCombiningMarkToTheRecord) {
  auto* view = Tree(FullOptions());
  view->SetFocus();
  ClickNode(view, 4);
  ASSERT_TRUE(Node(view, 4)->EditText());
  Pump();
  Key(VK_END);
  SimulateText(u"X\U0001F600");
  Pump();
  Key(VK_BACK);  // the whole emoji goes, not half of it
  SimulateText(u"\U0001F600e\u0301");
  Pump();
  Key(VK_RETURN);
  EXPECT_FALSE(view->IsEditing());
  EXPECT_EQ(StringToUtf8(Node(view, 4)->Text()), "DX\U0001F600e\u0301");
  EXPECT_EQ(Rows(u"NAME"), "A B C DX\U0001F600e\u0301");
}
