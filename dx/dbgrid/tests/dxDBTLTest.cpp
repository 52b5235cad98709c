/*
 * Checks how a data-aware tree turns a table whose rows name their parent into nodes, both when
 * all records are loaded at once and when each branch is loaded on expanding. The fixture creates
 * the table anew for each test; MakeTree then opens a query, sets up a tree on a shown form and
 * connects the two, leaving them in deps and tree. Tests that need other rows change the table
 * before MakeTree, so that the first load sees them. Most then act on the tree or the dataset,
 * pump messages and compare the shape as text, where 1(3(2),4(5)) puts 3 and 4 under 1.
 */
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBTL.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"
#include "platform/data/Field.h"
#include "platform/rtl/Streams.h"

namespace {

// 2 comes before its parent 3; 6 is its own parent; 7 and 8 are each other's parent; 10 and 11
// form a cycle with the root value 1 reachable through 12.
const char* const kTerritories = R"(
CREATE TABLE DEP (ID INTEGER PRIMARY KEY, PARENT_ID INTEGER, NAME NVARCHAR(40));
INSERT INTO DEP VALUES (1, 0, 'Область'), (2, 3, 'Село'), (3, 1, 'Район'), (4, 1, 'Город'), (5, 4, 'Квартал'),
  (6, 6, 'Сам себе'), (7, 8, 'Петля А'), (8, 7, 'Петля Б');
)";

class DxDBTreeListTest : public DbGridTest {
 protected:
  void SetUp() override { OpenDatabase(kTerritories); }
  // Opens the query and builds the tree over it. A second call in the same test points deps and
  // tree at new objects, so node pointers taken earlier belong to the previous tree. The order of
  // the SQL matters: it decides sibling order and which record of a parent cycle ends up on top.
  TdxDBTreeList* MakeTree(const char* Sql, bool LoadAll, const char16_t* Root = u"") {
    deps = Query(Sql);
    deps->Open();
    tree = new TdxDBTreeList(NewShownForm());
    tree->SetName(u"Tree1");
    tree->SetParent(static_cast<TWinControl*>(tree->Owner()));
    tree->SetBounds(0, 0, 400, 300);
    TdxDBTreeListOptionsDB options = tree->OptionsDB();
    LoadAll ? options.Include(etoLoadAllRecords) : options.Exclude(etoLoadAllRecords);
    tree->SetOptionsDB(options);
    tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"NAME");
    tree->SetKeyField(u"ID");
    tree->SetParentField(u"PARENT_ID");
    tree->SetRootValue(Root);
    // Connected last, so the first load already runs with the final options, key and parent fields
    // and root value.
    tree->SetDataSource(SourceOf(deps));
    Pump();
    return tree;
  }
  // Does not check for null; callers assert the node first.
  int Key(TdxTreeListNode* Node) const { return static_cast<TdxDBTreeListNode*>(Node)->KeyValue.AsInteger(); }
  TADOQuery* deps = nullptr;
  TdxDBTreeList* tree = nullptr;
};

TEST_F(DxDBTreeListTest, LoadAllPutsEveryRecordUnderItsParent) {
  MakeTree("SELECT * FROM DEP ORDER BY ID", true);
  // 2 is read before 3 and still ends under it; 6 stays a root; the 7-8 cycle stops at one move.
  EXPECT_EQ(Tree(tree), "1(3(2),4(5)),6,7(8)");
  EXPECT_EQ(Key(tree->FindNodeByKey(5)), 5);
  EXPECT_EQ(tree->FindNodeByKey(99), nullptr);
}

TEST_F(DxDBTreeListTest, LevelByLevelLoadsExpandedBranchesOnly) {
  MakeTree("SELECT * FROM DEP ORDER BY PARENT_ID, ID", false, u"1");
  // The root value is 1, so the top level holds the children of 1 and record 1 itself is not
  // shown.
  EXPECT_EQ(Tree(tree), "3,4");
  // Node 3 reports children although record 2 has not been loaded yet, as the shape above shows.
  EXPECT_TRUE(tree->GetItem(0)->HasChildren());
  tree->GetItem(1)->SetExpanded(true);
  EXPECT_EQ(Tree(tree), "3,4(5)");
  // A node without child records loses its button instead of opening.
  TdxTreeListNode* quarter = tree->GetItem(1)->GetItem(0);
  quarter->SetExpanded(true);
  EXPECT_FALSE(quarter->Expanded());
}

TEST_F(DxDBTreeListTest, OnlyDatabaseOptionsThatChangeWhatIsLoadedReload) {
  MakeTree("SELECT * FROM DEP ORDER BY PARENT_ID, ID", false, u"1");
  // Expands 4 so that a loaded child and an open branch exist; a reload then shows as the loss of
  // 5. It reads the tree member when called, so it also works on the trees made in the loop below.
  const auto loadedAndOpen = [&] {
    tree->GetItem(1)->SetExpanded(true);
    ASSERT_EQ(Tree(tree), "3,4(5)");
  };
  // Returns a changed copy of the current options without applying it. Removals come first, so an
  // option named in both lists ends up on.
  const auto options = [&](std::initializer_list<TdxDBTreeListOptionDB> Off,
                           std::initializer_list<TdxDBTreeListOptionDB> On) {
    TdxDBTreeListOptionsDB value = tree->OptionsDB();
    for (auto o : Off) value.Exclude(o);
    for (auto o : On) value.Include(o);
    return value;
  };
  loadedAndOpen();
  // Kept to compare by address: a reload could rebuild the same shape with new nodes, and only the
  // pointer would tell.
  TdxTreeListNode* town = tree->GetItem(1);
  // Switching navigation or the children check off, and any other option, keeps nodes and expansion.
  tree->SetOptionsDB(options({etoCanNavigation, etoCheckHasChildren, etoConfirmDelete, etoCanDelete},
                             {etoCanInsert, etoSyncSelection, etoUseBookmarks}));
  Pump();
  EXPECT_EQ(tree->GetItem(1), town);
  EXPECT_TRUE(town->Expanded());
  EXPECT_EQ(Tree(tree), "3,4(5)");

  // Switching navigation or the children check on, or load-all either way, reloads.
  const struct {
    const char* name;
    bool loadAll;
    TdxDBTreeListOptionDB option;
    const char* reloaded;
  } reloading[] = {
      {"navigation on", false, etoCanNavigation, "3,4"},
      {"children check on", false, etoCheckHasChildren, "3,4"},
      {"load all on", false, etoLoadAllRecords, "1(3(2),4(5)),6,8(7)"},
      {"load all off", true, etoLoadAllRecords, "3,4"},
  };
  for (const auto& c : reloading) {
    SCOPED_TRACE(c.name);
    MakeTree("SELECT * FROM DEP ORDER BY PARENT_ID, ID", c.loadAll, u"1");
    // Both options are turned off first, so that the flip below is a switch on for the navigation
    // and children check rows.
    tree->SetOptionsDB(options({etoCanNavigation, etoCheckHasChildren}, {}));
    // The level-by-level shape it asserts does not hold for a whole load, so that row skips it.
    if (!c.loadAll) loadedAndOpen();
    TdxDBTreeListOptionsDB value = tree->OptionsDB();
    // Flips the option whichever way it stands: load-all is added in one row and removed in the
    // other.
    value.Contains(c.option) ? value.Exclude(c.option) : value.Include(c.option);
    tree->SetOptionsDB(value);
    Pump();
    EXPECT_EQ(Tree(tree), c.reloaded);
  }
}

TEST_F(DxDBTreeListTest, DragDropAndSelectedImagesAreOnByDefault) {
  TdxDBTreeList fresh(nullptr);
  EXPECT_TRUE(fresh.OptionsBehavior().Contains(etoAutoDragDrop));
  EXPECT_TRUE(fresh.OptionsBehavior().Contains(etoAutoDragDropCopy));
  EXPECT_TRUE(fresh.OptionsView().Contains(etoUseImageIndexForSelected));
  // The defaults are what a form leaves unwritten.
  fresh.SetName(u"Fresh");
  TMemoryStream binary;
  WriteComponent(&binary, &fresh);
  // Writing leaves the stream at its end, so it is rewound before being read back as text.
  binary.SetPosition(0);
  const std::string text = StringToUtf8(ObjectBinaryToText(&binary));
  // A property equal to its default is left out of the stream, so finding its name would mean that
  // the declared default and the constructor disagree.
  EXPECT_EQ(text.find("OptionsBehavior"), std::string::npos) << text;
  EXPECT_EQ(text.find("OptionsView"), std::string::npos) << text;
}

TEST_F(DxDBTreeListTest, ASortedColumnOrdersEverySiblingListAndAReloadKeepsTheOrder) {
  MakeTree("SELECT * FROM DEP ORDER BY ID", true);
  TdxTreeListColumn* name = tree->GetColumn(0);
  name->SetSorted(csUp);
  // By name the roots run Область (1), Петля А (7), Сам себе (6), and under 1 Город (4) comes
  // before Район (3).
  EXPECT_EQ(Tree(tree), "1(4(5),3(2)),7(8),6");
  name->SetSorted(csDown);
  EXPECT_EQ(Tree(tree), "6,7(8),1(3(2),4(5))");
  // Reopening delivers the records in ID order again, which would put 1 first, so the expected
  // shape appears only if the sort is applied anew.
  deps->Close();
  deps->Open();
  Pump();
  EXPECT_EQ(Tree(tree), "6,7(8),1(3(2),4(5))") << "a reload sorts again";
}

TEST_F(DxDBTreeListTest, AParentCycleReachedFromTheRootEnds) {
  // After the update 10 has the children 11 and 12, while 10 itself lies under 11.
  Execute(
      "INSERT INTO DEP VALUES (10, 11, 'Круг А'), (11, 10, 'Круг Б'), (12, 1, 'Вход');"
      "UPDATE DEP SET PARENT_ID = 10 WHERE ID = 12;");
  MakeTree("SELECT * FROM DEP ORDER BY PARENT_ID, ID", false, u"10");
  EXPECT_EQ(Tree(tree), "11,12");
  tree->GetItem(0)->SetExpanded(true);
  EXPECT_EQ(Tree(tree), "11(10),12");
  tree->GetItem(0)->GetItem(0)->SetExpanded(true);  // 10's children are 11 and 12 again: no repeat
  EXPECT_EQ(Tree(tree), "11(10),12");
  EXPECT_FALSE(tree->IsInRootChain(7));  // 7 -> 8 -> 7 never reaches the root
  // The parent of 11 is 10, the root value, so one step up is enough.
  EXPECT_TRUE(tree->IsInRootChain(11));
}

TEST_F(DxDBTreeListTest, FocusAndCurrentRecordFollowEachOther) {
  MakeTree("SELECT * FROM DEP ORDER BY ID", true);
  // From dataset to tree: moving the current record must move the focus.
  deps->Locate(u"ID", 5, {});
  Pump();
  ASSERT_NE(tree->FocusedNode(), nullptr);
  EXPECT_EQ(Key(tree->FocusedNode()), 5);
  // From tree to dataset: there is no Pump before the check, so the dataset must have moved by the
  // time the call returns.
  tree->SetFocusedNode(tree->FindNodeByKey(2), 0, true);
  EXPECT_EQ(deps->FieldByName(u"ID")->AsInteger(), 2);
}

TEST_F(DxDBTreeListTest, LevelByLevelFocusLoadsTheAncestorChain) {
  MakeTree("SELECT * FROM DEP ORDER BY PARENT_ID, ID", false, u"1");
  deps->Locate(u"ID", 5, {});
  Pump();
  ASSERT_NE(tree->FocusedNode(), nullptr);
  EXPECT_EQ(Key(tree->FocusedNode()), 5);
  // Record 5 had no node when it became current, so its parent 4 had to be loaded and opened. Only
  // that chain is loaded: 3 still shows no child.
  EXPECT_EQ(Tree(tree), "3,4(5)");
}

TEST_F(DxDBTreeListTest, DeletingANodeDeletesItsSubtree) {
  MakeTree("SELECT * FROM DEP ORDER BY PARENT_ID, ID", false, u"1");
  // Node 3 was never expanded, so record 2 has no node; the deletion has to find it in the data.
  static_cast<TdxDBTreeListNode*>(tree->GetItem(0))->DeleteRecord();  // 3 and its child 2
  Pump();
  // Reads the table again, so the lookups below see what is stored.
  deps->Requery();
  EXPECT_FALSE(deps->Locate(u"ID", 2, {}));
  EXPECT_FALSE(deps->Locate(u"ID", 3, {}));
  EXPECT_TRUE(deps->Locate(u"ID", 4, {}));
}

TEST_F(DxDBTreeListTest, DeletingInsideAParentCycleEnds) {
  // With root value 8 the top level is 7, whose child is 8, whose child is 7 again. Following
  // children without noticing the repeat would never end.
  MakeTree("SELECT * FROM DEP ORDER BY ID", false, u"8");
  ASSERT_EQ(Tree(tree), "7");
  static_cast<TdxDBTreeListNode*>(tree->GetItem(0))->DeleteRecord();
  Pump();
  deps->Requery();
  EXPECT_FALSE(deps->Locate(u"ID", 7, {}));
  EXPECT_FALSE(deps->Locate(u"ID", 8, {}));
  EXPECT_TRUE(deps->Locate(u"ID", 1, {}));
}

}  // namespace

namespace {

TEST_F(DxDBTreeListTest, FooterSummariesTakeEveryRecordOfAWholeLoad) {
  // Leaves records 1, 2 and 6. Record 2 is moved under 1 because its parent 3 is deleted, so two
  // of the three values sit below the top level and a summary of roots alone would give the wrong
  // result.
  Execute(
      "DELETE FROM DEP WHERE ID > 2; UPDATE DEP SET PARENT_ID = 1 WHERE ID = 2;"
      "INSERT INTO DEP VALUES (6, 1, 'Город');");
  MakeTree("SELECT * FROM DEP ORDER BY ID", true);
  auto* column = tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree);
  column->SetFieldName(u"ID");
  const struct {
    TdxSummaryType Type;
    double Value;
  } cases[] = {{cstAvg, 3}, {cstSum, 9}, {cstMin, 1}, {cstMax, 6}, {cstCount, 3}};
  for (const auto& c : cases) {
    column->SetSummaryFooterType(c.Type);
    // Loads the records again after the type changes, so the value read next belongs to the new
    // summary type.
    tree->Reload(true);
    EXPECT_DOUBLE_EQ(column->FooterValue(), c.Value) << static_cast<int>(c.Type);
  }
}

// Every column of a data-aware tree list reads a field: a plain tree-list column is refused, made
// by the tree list or joined to it, and the tree list keeps showing its own columns.
TEST_F(DxDBTreeListTest, APlainTreeListColumnIsRefused) {
  MakeTree("SELECT * FROM DEP ORDER BY ID", true);
  EXPECT_THROW(tree->CreateColumn(TdxTreeListColumn::StaticClass(), tree), EInvalidCast);
  TdxTreeListColumn plain(nullptr);
  EXPECT_THROW(plain.SetTreeList(tree), EInvalidCast);
  // The refused join must leave no link behind, since this local column is destroyed at the end of
  // the test while the tree lives on.
  EXPECT_EQ(plain.TreeList(), nullptr);
  // Only the column made by MakeTree remains, so the refused CreateColumn left nothing in the
  // list.
  EXPECT_EQ(tree->GetColumnCount(), 1);
  // Forces a repaint, so a half-joined column would come to light while the tree draws.
  tree->Invalidate();
  Pump();
  EXPECT_EQ(Tree(tree), "1(3(2),4(5)),6,7(8)");
}

}  // namespace
