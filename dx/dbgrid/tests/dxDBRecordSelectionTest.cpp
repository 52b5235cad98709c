// The data-aware controls' multi-selection as a user makes it with Ctrl and Shift clicks, held by record
// bookmark or by node: the entries keep the dataset's order whatever the rows' order, a range takes
// every row between, an outside move of the dataset moves the selection, and a record whose node goes
// leaves the selection.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBTL.h"
#include "platform/data/Field.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

const char* const kFlat = R"(
CREATE TABLE DEP (ID INTEGER PRIMARY KEY, PARENT_ID INTEGER, NAME NVARCHAR(40));
INSERT INTO DEP VALUES (1, 0, 'a1'), (2, 0, 'a2'), (3, 0, 'a3'), (4, 0, 'a4'), (5, 0, 'a5'), (6, 0, 'a6');
)";

class DxDBRecordSelectionTest : public DbGridTest {
 protected:
  void SetUp() override { OpenDatabase(kFlat); }
  // Six root records in dataset order 1..6, shown in reverse by a descending sort of the names.
  TdxDBTreeList* MakeTree(bool Bookmarks, bool Sync = false) {
    deps = Query("SELECT * FROM DEP ORDER BY ID");
    deps->Open();
    TForm* form = NewShownForm();
    tree = new TdxDBTreeList(form);
    tree->SetName(u"Tree1");
    tree->SetParent(form);
    tree->SetBounds(0, 0, 300, 250);
    TdxDBTreeListOptionsDB db = tree->OptionsDB();
    Bookmarks ? db.Include(etoUseBookmarks) : db.Exclude(etoUseBookmarks);
    if (Sync) db.Include(etoSyncSelection);
    tree->SetOptionsDB(db);
    tree->SetOptionsBehavior(tree->OptionsBehavior() + TdxDBTreeListOptionsBehavior{etoMultiSelect});
    tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"NAME");
    tree->SetKeyField(u"ID");
    tree->SetParentField(u"PARENT_ID");
    tree->SetRootValue(u"0");
    tree->SetDataSource(SourceOf(deps));
    tree->GetColumn(0)->SetSorted(csDown);
    other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(310, 10, 60, 20);
    Pump();
    tree->SetFocus();
    Pump();
    return tree;
  }
  // A click on row Row, with the given modifier key held.
  void ClickRow(int Row, UINT Modifier = 0) {
    RECT cell;
    tree->GetCellRect(tree->GetAbsoluteNode(Row), 0, cell);
    POINT p{cell.left + 5, (cell.top + cell.bottom) / 2};
    ClientToScreen(tree->Handle(), &p);
    clock_->Advance(1000);
    if (Modifier) SimulateKeyDown(Modifier);
    SimulateClick(TSimButton::Left, p);
    if (Modifier) SimulateKeyUp(Modifier);
    Pump();
  }
  static int KeyOf(TdxTreeListNode* Node) { return static_cast<TdxDBTreeListNode*>(Node)->KeyValue.AsInteger(); }
  // The keys of the selected entries' nodes, in the selection's order.
  std::string SelectedKeys() const {
    std::string s;
    for (int i = 0; i < tree->GetSelectedCount(); ++i)
      s += (i ? "," : "") + std::to_string(KeyOf(tree->GetSelectedNode(i)));
    return s;
  }
  // The records the entries' bookmarks lead to, in the selection's order.
  std::string SelectedRecords() {
    std::string s;
    for (int i = 0; i < tree->GetSelectedCount(); ++i) {
      deps->GotoBookmark(tree->GetSelectedBookmark(i));
      s += (i ? "," : "") + std::to_string(deps->FieldByName(u"ID")->AsInteger());
    }
    return s;
  }

  TADOQuery* deps = nullptr;
  TdxDBTreeList* tree = nullptr;
  TEdit* other = nullptr;
};

}  // namespace

TEST_F(DxDBRecordSelectionTest, BookmarkEntriesKeepTheDatasetsOrderWhateverTheClickOrder) {
  MakeTree(true);
  ASSERT_EQ(Rows(tree), "a6,a5,a4,a3,a2,a1");
  ClickRow(0);
  ClickRow(2, VK_CONTROL);
  ClickRow(4, VK_CONTROL);
  EXPECT_EQ(SelectedKeys(), "2,4,6");
  EXPECT_EQ(SelectedRecords(), "2,4,6");
  int changes = 0;
  tree->OnSelectedCountChange = [&](TObject*) { ++changes; };
  ClickRow(2, VK_CONTROL);  // taken off again
  EXPECT_EQ(SelectedKeys(), "2,6");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tree->GetSelectedNode(-1), nullptr);
  EXPECT_EQ(tree->GetSelectedNode(tree->GetSelectedCount()), nullptr);
}

TEST_F(DxDBRecordSelectionTest, AShiftClickTakesEveryRowBetweenInEitherDirection) {
  for (const bool bookmarks : {true, false}) {
    SCOPED_TRACE(bookmarks ? "bookmarks" : "nodes");
    MakeTree(bookmarks);
    ClickRow(4);
    ClickRow(1, VK_SHIFT);
    std::vector<int> keys;
    for (int i = 0; i < tree->GetSelectedCount(); ++i) keys.push_back(KeyOf(tree->GetSelectedNode(i)));
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(KeyOf(tree->FocusedNode()), 5);
    EXPECT_EQ(deps->FieldByName(u"ID")->AsInteger(), 5) << "the clicked record is current";
    if (bookmarks) {
      EXPECT_EQ(SelectedRecords(), "2,3,4,5");
    }
  }
}

// Moved by the program while the tree list is not focused, the dataset takes the selection along;
// moved through the tree list, it keeps it.
TEST_F(DxDBRecordSelectionTest, AnOutsideMoveOfTheDatasetSelectsTheNewRecordAlone) {
  MakeTree(true, true);
  ClickRow(0);
  ClickRow(1, VK_CONTROL);
  ASSERT_EQ(SelectedKeys(), "5,6");
  other->SetFocus();
  Pump();
  deps->Prior();
  Pump();
  EXPECT_EQ(SelectedKeys(), "4");
  EXPECT_EQ(SelectedRecords(), "4");
  EXPECT_EQ(KeyOf(tree->FocusedNode()), 4);
  // Moved through the focused tree list, the dataset leaves the selection alone.
  tree->SetFocus();
  Pump();
  ClickRow(0, VK_CONTROL);
  ASSERT_EQ(SelectedKeys(), "4,6");
  deps->Prior();
  Pump();
  EXPECT_EQ(SelectedKeys(), "4,6");
}

TEST_F(DxDBRecordSelectionTest, ADeletedSelectedRecordLeavesTheSelection) {
  for (const bool bookmarks : {true, false}) {
    SCOPED_TRACE(bookmarks ? "bookmarks" : "nodes");
    MakeTree(bookmarks);
    ClickRow(0);
    ClickRow(2, VK_CONTROL);
    ClickRow(3, VK_CONTROL);
    ASSERT_EQ(tree->GetSelectedCount(), 3);
    deps->Locate(u"ID", Variant(4), {});
    deps->Delete();
    Pump();
    std::vector<int> keys;
    for (int i = 0; i < tree->GetSelectedCount(); ++i) keys.push_back(KeyOf(tree->GetSelectedNode(i)));
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<int>{3, 6}));
    for (int i = 0; i < tree->GetAbsoluteCount(); ++i) {
      TdxTreeListNode* n = tree->GetAbsoluteNode(i);
      EXPECT_EQ(n->GetSelected(), KeyOf(n) == 3 || KeyOf(n) == 6) << KeyOf(n);
    }
  }
}

// The grid follows an outside move the same way, in load-all and partial-load mode.
TEST_F(DxDBRecordSelectionTest, AnOutsideMoveOfTheGridsDatasetSelectsTheNewRecordAlone) {
  for (const bool loadAll : {true, false}) {
    SCOPED_TRACE(loadAll ? "load all" : "partial");
    deps = Query("SELECT * FROM DEP ORDER BY ID");
    deps->Open();
    TdxDBGrid* grid = NewBoundGrid(deps, {u"ID", u"NAME"}, [&](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      TdxDBGridOptionsDB db = g->OptionsDB() + TdxDBGridOptionsDB{edgoSyncSelection, edgoUseBookmarks};
      loadAll ? db.Include(edgoLoadAllRecords) : db.Exclude(edgoLoadAllRecords);
      g->SetOptionsDB(db);
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
    });
    deps->First();
    Pump();
    grid->SetFocus();
    Pump();
    for (int i = 0; i < 2; ++i) {
      deps->Next();
      Pump();
      grid->SetNodeSelected(grid->FocusedNode(), true);
    }
    ASSERT_EQ(grid->GetSelectedCount(), 2);
    other = new TEdit(GetParentForm(grid));
    other->SetParent(GetParentForm(grid));
    other->SetFocus();
    Pump();
    deps->Next();
    Pump();
    ASSERT_EQ(grid->GetSelectedCount(), 1);
    deps->GotoBookmark(grid->GetSelectedBookmark(0));
    EXPECT_EQ(deps->FieldByName(u"ID")->AsInteger(), 4);
  }
}

namespace {

// Each way a program moves the dataset, from record 5 (or 2) to another one.
struct TOutsideMove {
  const char* Name;
  int From, To;
  std::function<void(TDataSet*)> Move;
};

std::vector<TOutsideMove> OutsideMoves() {
  return {
      {"Next", 5, 6, [](TDataSet* d) { d->Next(); }},
      {"Prior", 5, 4, [](TDataSet* d) { d->Prior(); }},
      {"Locate", 5, 2, [](TDataSet* d) { d->Locate(u"ID", Variant(2), {}); }},
      {"a bookmark", 5, 3,
       [](TDataSet* d) {
         d->DisableControls();
         const TBookmark here = d->GetBookmark();
         d->Locate(u"ID", Variant(3), {});
         const TBookmark three = d->GetBookmark();
         d->GotoBookmark(here);
         d->EnableControls();
         d->GotoBookmark(three);
       }},
      {"a search", 2, 6, [](TDataSet* d) { d->Locate(u"NAME", Variant(u"A6"), {loCaseInsensitive, loPartialKey}); }},
      {"a record number", 5, 1, [](TDataSet* d) { d->SetRecNo(1); }},
  };
}

}  // namespace

// However the program moves the dataset while the control is not focused, the new current record
// is selected alone: a move the dataset reports as a change of its data, as a scroll does.
TEST_F(DxDBRecordSelectionTest, EveryKindOfOutsideMoveSelectsTheNewRecordAlone) {
  for (const TOutsideMove& move : OutsideMoves()) {
    SCOPED_TRACE(move.Name);
    {
      SCOPED_TRACE("tree list");
      MakeTree(true, true);
      ClickRow(6 - move.From);
      ClickRow(0, VK_CONTROL);
      ASSERT_EQ(deps->FieldByName(u"ID")->AsInteger(), 6);
      deps->Locate(u"ID", Variant(move.From), {});
      Pump();
      other->SetFocus();
      Pump();
      ASSERT_EQ(tree->GetSelectedCount(), move.From == 6 ? 1 : 2);
      move.Move(deps);
      Pump();
      ASSERT_EQ(deps->FieldByName(u"ID")->AsInteger(), move.To);
      EXPECT_EQ(SelectedKeys(), std::to_string(move.To));
      EXPECT_EQ(KeyOf(tree->FocusedNode()), move.To);
    }
    {
      SCOPED_TRACE("grid");
      deps = Query("SELECT * FROM DEP ORDER BY ID");
      deps->Open();
      TdxDBGrid* grid = NewBoundGrid(deps, {u"ID", u"NAME"}, [&](TdxDBGrid* g) {
        g->SetKeyField(u"ID");
        g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoSyncSelection, edgoUseBookmarks, edgoLoadAllRecords});
        g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
      });
      grid->SetFocus();
      Pump();
      for (int id : {6, move.From}) {
        deps->Locate(u"ID", Variant(id), {});
        Pump();
        grid->SetNodeSelected(grid->FocusedNode(), true);
      }
      ASSERT_EQ(grid->GetSelectedCount(), 2);
      other = new TEdit(GetParentForm(grid));
      other->SetParent(GetParentForm(grid));
      other->SetFocus();
      Pump();
      move.Move(deps);
      Pump();
      ASSERT_EQ(deps->FieldByName(u"ID")->AsInteger(), move.To);
      ASSERT_EQ(grid->GetSelectedCount(), 1);
      EXPECT_EQ(grid->GetSelectedNode(0), grid->FocusedNode());
      deps->GotoBookmark(grid->GetSelectedBookmark(0));
      EXPECT_EQ(deps->FieldByName(u"ID")->AsInteger(), move.To);
    }
  }
}
