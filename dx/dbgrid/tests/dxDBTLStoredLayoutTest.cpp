// The data-aware tree's stored layout written and read while the tree is in use: open branches, the
// focused record and a record being typed into stay as the user left them, and the layout's own
// values (sorting, footer, new-item row) arrive.
#include <string>

#include "DbTreeEditTestSupport.h"

namespace {

class DxDBTLStoredLayoutTest : public DxDBTreeListEditTest {
 protected:
  void SetUp() override {
    DxDBTreeListEditTest::SetUp();
    // Level by level: a reload loads only the branches that are open.
    MakeTree(kDefaultDBTreeListOptionsDB - TdxDBTreeListOptionsDB{etoLoadAllRecords, etoConfirmDelete});
    tree->SetRootValue(u"0");
    Pump();
    for (int key : {1, 4}) tree->FindNodeByKey(key)->SetExpanded(true);
    tree->SetIniSectionName(u"Territories");
    Focus(5);
  }
  String File() { return folder_.File("edu.ini"); }
  std::string Shown(int Id) {
    String s;
    tree->GetNodeString(tree->FindNodeByKey(Id), 0, s);
    return StringToUtf8(s);
  }
};

TEST_F(DxDBTLStoredLayoutTest, WritingOrReadingTheLayoutKeepsOpenBranchesAndTheFocusedRecord) {
  const std::string tree0 = Tree(tree);
  ASSERT_NE(tree->FindNodeByKey(5), nullptr);
  tree->SaveToIniFile(File());
  Pump();
  EXPECT_EQ(Tree(tree), tree0);
  EXPECT_EQ(FocusedNodeKey(tree), 5);
  EXPECT_EQ(deps->FieldByName(u"ID")->AsInteger(), 5);
  tree->LoadFromIniFile(File());
  Pump();
  EXPECT_EQ(Tree(tree), tree0);
  EXPECT_EQ(FocusedNodeKey(tree), 5);
  EXPECT_EQ(deps->FieldByName(u"ID")->AsInteger(), 5);
}

// A layout written while the user types into a cell (the program stores layouts when it likes)
// must not throw the typing away.
TEST_F(DxDBTLStoredLayoutTest, WritingTheLayoutWhileACellIsTypedIntoKeepsTheTyping) {
  SimulateText(u"Квартал 2");
  Pump();
  ASSERT_EQ(deps->State(), dsEdit);
  tree->SaveToIniFile(File());
  Pump();
  Press(VK_RETURN);
  deps->CheckBrowseMode();
  Pump();
  auto* q = Query("SELECT NAME FROM DEP WHERE ID = 5");
  q->Open();
  EXPECT_EQ(StringToUtf8(q->FieldByName(u"NAME")->AsString()), "Квартал 2");
  EXPECT_EQ(Shown(5), "Квартал 2");
}

TEST_F(DxDBTLStoredLayoutTest, TheLayoutBringsItsSortFooterAndNewItemRow) {
  tree->Columns(0)->SetSorted(csDown);
  tree->SetShowFooter(true);
  tree->SetShowNewItemRow(true);
  Pump();
  tree->SaveToIniFile(File());
  tree->Columns(0)->SetSorted(csNone);
  tree->SetShowFooter(false);
  tree->SetShowNewItemRow(false);
  Pump();
  tree->LoadFromIniFile(File());
  Pump();
  EXPECT_EQ(tree->Columns(0)->Sorted(), csDown);
  EXPECT_TRUE(tree->ShowFooter());
  EXPECT_TRUE(tree->ShowNewItemRow());
  EXPECT_EQ(FocusedNodeKey(tree), 5);
}

}  // namespace
