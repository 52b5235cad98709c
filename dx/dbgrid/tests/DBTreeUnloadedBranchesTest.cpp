// Branches of a level-by-level data-aware tree whose children were never loaded: Ctrl+Delete still
// takes the whole subtree from the table, deepest first, and a walk down the tree that ignores
// expansion enters the branch, loading it, instead of passing it by.
#include <algorithm>
#include <string>

#include "DbTreeEditTestSupport.h"

namespace {

class DBTreeUnloadedBranchesTest : public DxDBTreeListEditTest {
 protected:
  // A level-by-level tree from the records under parent 0, read parent by parent.
  void MakeLevelTree() {
    MakePlainTree("SELECT * FROM DEP ORDER BY PARENT_ID, ID");
    tree->SetRootValue(u"0");
    tree->SetOptionsDB(tree->OptionsDB() - TdxDBTreeListOptionsDB{etoLoadAllRecords, etoConfirmDelete});
    Pump();
    deps->BeforeDelete = [this](TDataSet* DataSet) {
      deleted.push_back(DataSet->FieldByName(u"ID")->AsInteger());
    };
  }
  // Whether every record of Ids was deleted after each of its descendants among them.
  bool DeepestFirst(std::initializer_list<std::pair<int, int>> ChildParent) {
    for (auto [child, parent] : ChildParent) {
      auto c = std::find(deleted.begin(), deleted.end(), child);
      auto p = std::find(deleted.begin(), deleted.end(), parent);
      if (c == deleted.end() || p == deleted.end() || c > p) return false;
    }
    return true;
  }
  std::string Deleted() {
    std::string s;
    for (int id : deleted) s += std::to_string(id) + ",";
    return s;
  }
  int StoredCount() {
    auto* q = Query("SELECT COUNT(*) AS N FROM DEP");
    q->Open();
    return q->FieldByName(u"N")->AsInteger();
  }
};

TEST_F(DBTreeUnloadedBranchesTest, CtrlDeleteOnAnUnloadedBranchDeletesItsWholeSubtree) {
  MakeLevelTree();
  ASSERT_EQ(Tree(tree), "1,6");
  Focus(1);
  Press(VK_DELETE, 2);
  EXPECT_EQ(deleted.size(), 5u) << Deleted();
  EXPECT_TRUE(DeepestFirst({{2, 3}, {3, 1}, {5, 4}, {4, 1}})) << Deleted();
  EXPECT_EQ(StoredCount(), 3);
  EXPECT_EQ(Tree(tree), "6");
}

TEST_F(DBTreeUnloadedBranchesTest, AWalkIgnoringExpansionEntersAnUnloadedBranch) {
  MakeLevelTree();
  ASSERT_EQ(Tree(tree), "1,6");
  Focus(1);
  ASSERT_TRUE(tree->FindNodeByKey(1)->HasChildren());
  ASSERT_TRUE(tree->FocusNext(true));
  Pump();
  EXPECT_EQ(FocusedNodeKey(tree), 3);
  EXPECT_TRUE(tree->FindNodeByKey(1)->Expanded());
  EXPECT_EQ(deps->FieldByName(u"ID")->AsInteger(), 3);
  ASSERT_TRUE(tree->FocusNext(true));
  Pump();
  EXPECT_EQ(FocusedNodeKey(tree), 2) << Tree(tree);
  // A walk that follows the rows shown passes a collapsed branch by.
  Focus(4);
  ASSERT_FALSE(tree->FindNodeByKey(4)->Expanded());
  ASSERT_TRUE(tree->FocusNext(false));
  Pump();
  EXPECT_EQ(FocusedNodeKey(tree), 6);
}

// A sorted level-by-level tree sorts the children a branch loads when it is opened, in either order.
TEST_F(DBTreeUnloadedBranchesTest, ABranchOpenedOnASortedTreeLoadsItsChildrenSorted) {
  MakeLevelTree();
  TdxDBTreeListColumn* name = tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree);
  name->SetFieldName(u"NAME");
  Pump();
  name->SetSorted(csUp);
  Pump();
  EXPECT_EQ(Tree(tree), "6,1");
  tree->FindNodeByKey(1)->SetExpanded(true);
  Pump();
  EXPECT_EQ(Tree(tree), "6,1(4,3)");
  name->SetSorted(csDown);
  Pump();
  tree->FindNodeByKey(1)->SetExpanded(false);
  tree->FindNodeByKey(3)->SetExpanded(true);
  Pump();
  EXPECT_EQ(Tree(tree), "1(3(2),4),6");
  EXPECT_TRUE(ScreenIsCurrent(tree));
}

}  // namespace
