// The framework's dataset actions reach the records of the focused data-aware tree list: a
// navigator's "next" run while the tree has the focus moves its dataset, and "post" is disabled
// while nothing is being edited.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBTL.h"
#include "platform/data/Field.h"
#include "platform/dbctrls/DBActns.h"

namespace {

// A tree over three top-level records receives the standard dataset actions, and the tests compare
// the dataset's current record with the tree's focused node. SetUp ends by focusing the tree,
// because an action run through its own Execute has to find its target by focus. Calls to
// ExecuteAction and UpdateAction go to the tree directly.
class DxDBCtrlDataSetActionsTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(R"(
CREATE TABLE DEP (ID INTEGER NOT NULL UNIQUE, PARENT_ID INTEGER, NAME NVARCHAR(20));
INSERT INTO DEP VALUES (1, 0, 'one'), (2, 0, 'two'), (3, 0, 'three');
)");
    deps = Query("SELECT * FROM DEP ORDER BY ID");
    deps->Open();
    TForm* form = NewShownForm();
    tree = new TdxDBTreeList(form);
    tree->SetParent(form);
    tree->SetBounds(0, 0, 400, 300);
    tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"NAME");
    tree->SetKeyField(u"ID");
    tree->SetParentField(u"PARENT_ID");
    tree->SetDataSource(SourceOf(deps));
    tree->SetFocus();
    Pump();
  }
  int CurrentId() { return deps->FieldByName(u"ID")->AsInteger(); }

  TADOQuery* deps = nullptr;
  TdxDBTreeList* tree = nullptr;
};

TEST_F(DxDBCtrlDataSetActionsTest, ActionRunWhileTheTreeHasTheFocusMovesItsDataSet) {
  auto* next = new TDataSetNext(tree->Owner());
  ASSERT_EQ(CurrentId(), 1);
  next->Execute();
  Pump();
  EXPECT_EQ(CurrentId(), 2);
  EXPECT_EQ(FocusedNodeKey(tree), 2);
  auto* last = new TDataSetLast(tree->Owner());
  EXPECT_TRUE(tree->ExecuteAction(last));
  Pump();
  EXPECT_EQ(CurrentId(), 3);
  EXPECT_EQ(FocusedNodeKey(tree), 3);
}

TEST_F(DxDBCtrlDataSetActionsTest, ActionStateFollowsTheTreesDataSet) {
  auto* post = new TDataSetPost(tree->Owner());
  // True means the tree took charge of the action, not that the action is enabled: with the
  // dataset browsing, Post is handled and disabled.
  EXPECT_TRUE(tree->UpdateAction(post));
  EXPECT_FALSE(post->Enabled());
  deps->Edit();
  EXPECT_TRUE(tree->UpdateAction(post));
  EXPECT_TRUE(post->Enabled());
  deps->Cancel();
}

TEST_F(DxDBCtrlDataSetActionsTest, ActionsWithoutADataSourceAreLeftToOthers) {
  tree->SetDataSource(nullptr);
  Pump();
  auto* next = new TDataSetNext(tree->Owner());
  // False tells the caller that the tree did not handle the action, which leaves it free for
  // another target.
  EXPECT_FALSE(tree->ExecuteAction(next));
  EXPECT_FALSE(tree->UpdateAction(next));
}

}  // namespace
