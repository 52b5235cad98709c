// The data-aware tree deleting records from the keyboard: Ctrl+Delete on a branch whose children were
// never loaded still takes the whole subtree from the table, deepest first.
#include <algorithm>
#include <string>

#include "DbTreeEditTestSupport.h"

namespace {

class DBTreeOutsideDeleteTest : public DxDBTreeListEditTest {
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

TEST_F(DBTreeOutsideDeleteTest, CtrlDeleteOnAnUnloadedBranchDeletesItsWholeSubtree) {
  MakeLevelTree();
  ASSERT_EQ(Tree(tree), "1,6");
  Focus(1);
  Press(VK_DELETE, 2);
  EXPECT_EQ(deleted.size(), 5u) << Deleted();
  EXPECT_TRUE(DeepestFirst({{2, 3}, {3, 1}, {5, 4}, {4, 1}})) << Deleted();
  EXPECT_EQ(StoredCount(), 3);
  EXPECT_EQ(Tree(tree), "6");
}

}  // namespace
