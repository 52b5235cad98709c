// A node drag of the data-aware tree cut short by Esc, and the tree freed by its own handlers in the
// middle of the drag and of the drop: nothing is written, and the mouse capture and the cursor are
// given back.
#include <gtest/gtest.h>

#include "DbTreeEditTestSupport.h"
#include "platform/win/Focus.h"

namespace {

class DxDBTreeListNodeDragCutTest : public DxDBTreeListEditTest {
 protected:
  void SetUp() override {
    DxDBTreeListEditTest::SetUp();
    MakeTree();
    tree->SetDragMode(dmAutomatic);
    Focus(1);
  }
  void TearDown() override {
    ResetInputState();
    DxDBTreeListEditTest::TearDown();
  }
  // Frees the tree's form, so the tree with it, as a handler of the tree may.
  void FreeTree() {
    delete tree->Owner();
    forms_.clear();
    tree = nullptr;
  }
  static void ExpectInputGivenBack() {
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Screen->Cursor(), crDefault);
  }
};

TEST_F(DxDBTreeListNodeDragCutTest, EscEndsTheDragWithoutMovingTheRecord) {
  DragOnto(5, 3);
  SimulateKeyPress(VK_ESCAPE);
  Pump();
  EXPECT_NE(tree->State(), tsNodeDragging);
  SimulateMouseUp(TSimButton::Left, ScreenPointOf(3));
  Pump();
  EXPECT_EQ(ParentOf(5), 4);
  EXPECT_EQ(Tree(tree), "1(3(2),4(5)),6,7(8)");
  EXPECT_EQ(deps->State(), dsBrowse);
  ExpectInputGivenBack();
}

TEST_F(DxDBTreeListNodeDragCutTest, TheTreeFreedByItsOwnDragOverHandler) {
  const POINT target = ScreenPointOf(3);
  DragOnto(5, 6);
  tree->OnDragOver = [&](TObject*, TObject*, int, int, TDragState, bool& Accept) {
    Accept = true;
    FreeTree();
  };
  Move(target);
  ASSERT_EQ(tree, nullptr);
  SimulateMouseUp(TSimButton::Left, target);
  Pump();
  EXPECT_EQ(ParentOf(5), 4);
  ExpectInputGivenBack();
}

TEST_F(DxDBTreeListNodeDragCutTest, TheTreeFreedByItsOwnMoveHandlerAtTheDrop) {
  for (const bool done : {true, false}) {
    SCOPED_TRACE(done ? "the handler says done" : "the handler leaves the move to the tree");
    if (!tree) {
      MakeTree();
      tree->SetDragMode(dmAutomatic);
      Focus(1);
    }
    int dropped = 0;
    tree->OnDragDrop = [&](TObject*, TObject*, int, int) { ++dropped; };
    tree->OnMoveTo = [&](TObject*, TdxTreeListNode*, TdxTreeListNodeAttachMode,
                         const std::vector<TdxTreeListNode*>&, bool&, bool& Done) {
      Done = done;
      FreeTree();
    };
    const POINT target = ScreenPointOf(3);
    DragOnto(5, 3);
    SimulateMouseUp(TSimButton::Left, target);
    Pump();
    EXPECT_EQ(tree, nullptr);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(ParentOf(5), 4);
    EXPECT_EQ(deps->State(), dsBrowse);
    ExpectInputGivenBack();
  }
}

}  // namespace
