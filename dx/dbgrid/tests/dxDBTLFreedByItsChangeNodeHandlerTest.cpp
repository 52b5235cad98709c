// The data-aware tree (and grid) freed by its own OnChangeNodeEx handler, as an application closing a
// window on a change of record may do: by a key, by a click and by a move of the dataset from
// elsewhere. Nothing of the control is touched afterwards and the dataset is left browsing.
#include <gtest/gtest.h>

#include <functional>

#include "DbTreeEditTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/win/Focus.h"

namespace tl_freed_by_change_node {

class DxDBTLFreedByChangeNodeTest : public DxDBTreeListEditTest {
 protected:
  void SetUp() override {
    DxDBTreeListEditTest::SetUp();
    MakeTree();
    Focus(1);
    // The handler is freed with the tree: nothing of its closure may be read after the free.
    tree->OnChangeNodeEx = [this](TObject*) { FreeTree(); };
  }
  void FreeLastForm() {
    delete forms_.back();
    forms_.pop_back();
  }
  void FreeTree() {
    delete tree->Owner();
    forms_.clear();
    tree = nullptr;
  }
  void TearDown() override {
    ResetInputState();
    DxDBTreeListEditTest::TearDown();
  }
};

TEST_F(DxDBTLFreedByChangeNodeTest, ByTheDownKey) {
  Press(VK_DOWN);
  EXPECT_EQ(tree, nullptr);
  EXPECT_EQ(deps->State(), dsBrowse);
}

TEST_F(DxDBTLFreedByChangeNodeTest, ByAClickOnAnotherRecord) {
  const POINT p = ScreenPointOf(4);
  SimulateClick(TSimButton::Left, p);
  Pump();
  EXPECT_EQ(tree, nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(deps->State(), dsBrowse);
}

TEST_F(DxDBTLFreedByChangeNodeTest, ByTheDataSetMovedElsewhere) {
  deps->Locate(u"ID", 6, {});
  Pump();
  EXPECT_EQ(tree, nullptr);
  EXPECT_EQ(deps->FieldByName(u"ID")->AsInteger(), 6);
}

// A step of the dataset reaches the tree as a scroll, not as a change of the data set.
TEST_F(DxDBTLFreedByChangeNodeTest, ByTheDataSetSteppedElsewhere) {
  auto handler = std::move(tree->OnChangeNodeEx);
  tree->OnChangeNodeEx = nullptr;
  deps->Locate(u"ID", 1, {});
  Pump();
  tree->OnChangeNodeEx = std::move(handler);
  deps->Next();
  Pump();
  EXPECT_EQ(tree, nullptr);
  EXPECT_EQ(deps->FieldByName(u"ID")->AsInteger(), 2);
}

TEST_F(DxDBTLFreedByChangeNodeTest, TheGridByTheDataSetMovedElsewhere) {
  FreeTree();
  TdxDBGrid* grid = NewBoundGrid(deps, {u"NAME"}, [](TdxDBGrid* g) { g->SetKeyField(u"ID"); });
  ASSERT_GT(grid->GetCount(), 3);
  grid->OnChangeNodeEx = [this](TObject*) { FreeLastForm(); };
  deps->Locate(u"ID", 6, {});
  Pump();
  EXPECT_TRUE(forms_.empty());
  EXPECT_EQ(deps->FieldByName(u"ID")->AsInteger(), 6);
}

// An application closing its window on Esc from the tree's OnKeyDown, with and without a cell editor.
TEST_F(DxDBTLFreedByChangeNodeTest, ByItsKeyHandlerOnEsc) {
  for (bool editing : {false, true}) {
    SCOPED_TRACE(editing ? "editor open" : "no editor");
    if (!tree) {
      MakeTree();
      Focus(1);
    }
    tree->OnChangeNodeEx = nullptr;
    if (editing) {
      tree->SetOptionFlags(tree->OptionFlags() | dxtlo::Editing);
      tree->ShowEditor();
      Pump();
      ASSERT_EQ(tree->State(), tsEditing);
    }
    tree->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) {
      if (Key == VK_ESCAPE) FreeTree();
    };
    Press(VK_ESCAPE);
    EXPECT_EQ(tree, nullptr);
    EXPECT_EQ(deps->State(), dsBrowse);
  }
}

}  // namespace tl_freed_by_change_node
