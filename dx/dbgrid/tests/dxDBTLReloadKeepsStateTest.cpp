// A level-by-level data-aware tree reloaded by a change of its dataset: the branches the user opened
// stay open, the focused record stays focused, the dataset stays on it, and a record added under an
// open branch shows there.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBTL.h"
#include "platform/data/Field.h"

namespace {

const char* const kReloadTerritories = R"(
CREATE TABLE DEP (ID INTEGER PRIMARY KEY, PARENT_ID INTEGER, NAME NVARCHAR(40));
INSERT INTO DEP VALUES (1, 0, 'Oblast'), (3, 1, 'Raion'), (4, 1, 'Gorod'), (5, 4, 'Kvartal'),
  (6, 5, 'Dom'), (7, 3, 'Selo');
)";

class DxDBTLReloadKeepsStateTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(kReloadTerritories);
    deps = Query("SELECT * FROM DEP ORDER BY PARENT_ID, ID");
    deps->Open();
    tree = new TdxDBTreeList(NewShownForm());
    tree->SetParent(static_cast<TWinControl*>(tree->Owner()));
    tree->SetBounds(0, 0, 400, 300);
    TdxDBTreeListOptionsDB options = tree->OptionsDB();
    options.Exclude(etoLoadAllRecords);
    tree->SetOptionsDB(options);
    tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"NAME");
    tree->SetKeyField(u"ID");
    tree->SetParentField(u"PARENT_ID");
    tree->SetRootValue(u"1");
    tree->SetDataSource(SourceOf(deps));
    Pump();
  }
  TdxTreeListNode* Node(int Key) { return tree->FindNodeByKey(Key); }

  TADOQuery* deps = nullptr;
  TdxDBTreeList* tree = nullptr;
};

TEST_F(DxDBTLReloadKeepsStateTest, ARefreshedDataSetKeepsOpenBranchesAndTheFocusedRecord) {
  ASSERT_EQ(Tree(tree), "3,4");
  Node(4)->SetExpanded(true);
  Node(5)->SetExpanded(true);
  ASSERT_EQ(Tree(tree), "3,4(5(6))");
  tree->SetFocusedNode(Node(6), 0, true);
  Pump();
  ASSERT_EQ(deps->FieldByName(u"ID")->AsInteger(), 6);

  // Both new records sort after the focused one: the refresh leaves the dataset on it.
  Execute("INSERT INTO DEP VALUES (8, 5, 'Novyi'), (9, 6, 'Derevnya');");
  deps->Refresh();
  Pump();
  EXPECT_EQ(Tree(tree), "3,4(5(6,8))") << "the open branches show the new record, the closed 6 stays closed";
  ASSERT_NE(Node(4), nullptr);
  EXPECT_TRUE(Node(4)->Expanded());
  EXPECT_TRUE(Node(5)->Expanded());
  EXPECT_EQ(FocusedNodeKey(tree), 6);
  EXPECT_EQ(deps->FieldByName(u"ID")->AsInteger(), 6);
}

}  // namespace
