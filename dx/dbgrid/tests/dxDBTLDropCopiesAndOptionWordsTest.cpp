// The tree's drops that copy records (also records whose parents form a cycle), the application's
// say in a drop, the new keys it makes, and its four option sets as the engine's option words.
#include <gtest/gtest.h>

#include "DbTreeEditTestSupport.h"

namespace {

class DxDBTreeListDropCopyTest : public DxDBTreeListEditTest {
 protected:
  // This override replaces the base one, so it has to call it itself. The input state is reset
  // first, so that no key held by a test reaches the next one.
  void TearDown() override {
    ResetInputState();
    DxDBTreeListEditTest::TearDown();
  }
  // Drops the focused node on Key's row with Ctrl held, as a copying drag does.
  bool CopyDrop(int Key) {
    SimulateKeyDown(VK_CONTROL);
    Pump();
    // The result is kept until Ctrl is up again, so a refused drop releases the key as well and
    // later drops in the test are plain moves.
    const bool accepted = Drop(Key);
    SimulateKeyUp(VK_CONTROL);
    Pump();
    return accepted;
  }
  // "id:parent" of every record whose key is above 8 (the copies), in key order.
  std::string Copies() {
    // The copies are read from the table and not from the tree, so the text shows what was really
    // stored. "9:6,10:9" means record 9 under 6 and record 10 under 9.
    auto* q = Query("SELECT ID, PARENT_ID FROM DEP WHERE ID > 8 ORDER BY ID");
    q->Open();
    std::string s;
    for (; !q->Eof(); q->Next())
      s += (s.empty() ? "" : ",") + std::to_string(q->FieldByName(u"ID")->AsInteger()) + ":" +
           std::to_string(q->FieldByName(u"PARENT_ID")->AsInteger());
    return s;
  }
};

// Records 7 and 8 name each other as parent. Copying 7 onto 6 makes 9 under 6 from record 7 and 10
// under 9 from record 8, and must stop there instead of following 8 back to 7.
TEST_F(DxDBTreeListDropCopyTest, CopyingARecordInAParentCycleCopiesEachRecordOnce) {
  MakeTree();
  Focus(7);
  ASSERT_TRUE(CopyDrop(6));
  EXPECT_EQ(Copies(), "9:6,10:9");
  EXPECT_EQ(deps->State(), dsBrowse);
}

// Record 5 is the child of 4. A plain drop of 4 on 5 is refused, as it would put 4 inside its own
// subtree. With Ctrl, 4 becomes 9 under 5 and 5 becomes 10 under 9; the new records, though now
// below 4 themselves, are not copied again.
TEST_F(DxDBTreeListDropCopyTest, CopyingAParentOntoItsOwnChildCopiesTheSubtreeUnderTheChild) {
  MakeTree();
  Focus(4);
  EXPECT_FALSE(Drop(5));
  EXPECT_EQ(ParentOf(4), 1);
  ASSERT_TRUE(CopyDrop(5));
  EXPECT_EQ(Copies(), "9:5,10:9");
  EXPECT_EQ(ParentOf(4), 1);
  // The reloaded tree shows the copies where the drop put them.
  ASSERT_NE(tree->FindNodeByKey(10), nullptr);
  EXPECT_EQ(static_cast<TdxDBTreeListNode*>(tree->FindNodeByKey(10)->Parent())->KeyValue.AsInteger(), 9);
}

TEST_F(DxDBTreeListDropCopyTest, TheApplicationsDropHandlerSeesTheDropAndDecidesCopyOrNothing) {
  // IsCopy starts as true and Attach as null, the opposite of what is expected, so the checks fail
  // if the handler is never called.
  struct TSeen {
    TdxTreeListNode* Attach = nullptr;
    TdxTreeListNodeAttachMode Mode = natlAdd;
    std::vector<TdxTreeListNode*> Nodes;
    bool IsCopy = true;
  };
  for (const bool done : {true, false}) {
    SCOPED_TRACE(done ? "handler says done" : "handler turns the move into a copy");
    // The second pass needs the original records again, so the data set is closed and its table
    // dropped and refilled before a new tree is made.
    if (deps) {
      deps->Close();
      Execute("DROP TABLE DEP");
      Execute(kTerritories);
    }
    MakeTree();
    TSeen seen;
    tree->OnMoveTo = [&](TObject*, TdxTreeListNode* Attach, TdxTreeListNodeAttachMode Mode,
                         const std::vector<TdxTreeListNode*>& Nodes, bool& IsCopy, bool& Done) {
      // Recorded before IsCopy is overwritten below, so it holds what the tree proposed: a move,
      // as Ctrl is not held.
      seen = {Attach, Mode, Nodes, IsCopy};
      IsCopy = true;
      Done = done;
    };
    Focus(5);
    TdxTreeListNode* dragged = tree->FindNodeByKey(5);
    TdxTreeListNode* target = tree->FindNodeByKey(3);
    ASSERT_TRUE(Drop(3));
    EXPECT_EQ(seen.Attach, target);
    EXPECT_EQ(seen.Mode, natlAddChild);
    EXPECT_EQ(seen.Nodes, std::vector<TdxTreeListNode*>{dragged});
    EXPECT_FALSE(seen.IsCopy);
    EXPECT_EQ(ParentOf(5), 4);
    // Record 5 stays under 4 in both passes. With Done set the tree writes nothing itself;
    // otherwise it obeys the changed IsCopy and stores a copy, 9 under 3.
    EXPECT_EQ(Copies(), done ? "" : "9:3");
  }
}

// With integer keys and all records loaded, the new key is the highest key plus one plus the
// index: 8 gives 9 for index 0 and 12 for index 3. The index lets several records copied together
// get different keys.
TEST_F(DxDBTreeListDropCopyTest, UniqueKeysFollowTheKeyKindAndTheLoadMode) {
  MakeTree();
  Variant key;
  tree->GetUniqueKeyValue(0, key);
  EXPECT_EQ(key.AsInteger(), 9);
  tree->GetUniqueKeyValue(3, key);
  EXPECT_EQ(key.AsInteger(), 12);

  // Without all records loaded the tree offers no key of its own and returns Null, until the
  // handler supplies one. The handler's 77 comes back as it is, with index 5 not added.
  tree->SetOptionsDB(tree->OptionsDB() - TdxDBTreeListOptionsDB{etoLoadAllRecords});
  Pump();
  tree->GetUniqueKeyValue(0, key);
  EXPECT_TRUE(VarIsNull(key));
  tree->OnGetUniqueKeyValue = [](TObject*, Variant& Key) { Key = 77; };
  tree->GetUniqueKeyValue(5, key);
  EXPECT_EQ(key.AsInteger(), 77);

  Execute("CREATE TABLE TXT (ID NVARCHAR(10) PRIMARY KEY, PARENT_ID NVARCHAR(10));"
          "INSERT INTO TXT VALUES ('a', NULL), ('b', 'a');");
  MakePlainTree("SELECT * FROM TXT ORDER BY ID");
  // Makes sure the tree has rows, so that the 0 below comes from the text keys and not from an
  // empty tree.
  ASSERT_EQ(tree->GetAbsoluteCount() > 0, true);
  tree->GetUniqueKeyValue(0, key);
  EXPECT_EQ(key.Type(), varInteger);
  EXPECT_EQ(key.AsInteger(), 0);

  Execute("CREATE TABLE NONE (ID INTEGER PRIMARY KEY, PARENT_ID INTEGER);");
  MakePlainTree("SELECT * FROM NONE");
  // With no record to count on from, the result is 0 and the index 4 is not added.
  tree->GetUniqueKeyValue(4, key);
  EXPECT_EQ(key.Type(), varInteger);
  EXPECT_EQ(key.AsInteger(), 0);
}

// Which engine word and bit an option stands for; Word 2 means no bit (read elsewhere).
struct TOptionBit {
  const char* Name;
  std::function<void(TdxDBTreeList*)> Toggle;
  // 0 stands for OptionFlags and 1 for OptionFlagsEx. With 2 both expected masks are 0, so Bit is
  // not used.
  int Word;
  int Bit;
};

// Builds a function that takes the option out of its set if it is there and puts it in if not, so
// calling it twice restores the set. The accessors and the option are captured by value because
// the function outlives this call.
template <class Options, class Option>
std::function<void(TdxDBTreeList*)> Toggler(Options (TCustomdxDBTreeList::*Get)() const,
                                            void (TCustomdxDBTreeList::*Set)(Options), Option O) {
  return [=](TdxDBTreeList* t) {
    Options v = (t->*Get)();
    (t->*Set)(v.Contains(O) ? v - Options{O} : v + Options{O});
  };
}

// #o turns the option's own name into the text that SCOPED_TRACE shows when its row fails.
#define BEHAVIOR(o, w, b) {#o, Toggler(&TCustomdxDBTreeList::OptionsBehavior, &TCustomdxDBTreeList::SetOptionsBehavior, o), w, b}
#define CUSTOMIZE(o, w, b) {#o, Toggler(&TCustomdxDBTreeList::OptionsCustomize, &TCustomdxDBTreeList::SetOptionsCustomize, o), w, b}
#define VIEW(o, w, b) {#o, Toggler(&TCustomdxDBTreeList::OptionsView, &TCustomdxDBTreeList::SetOptionsView, o), w, b}

// Toggles each option twice and compares both words before and after by XOR, which leaves just the
// changed bits. For etoEditing, word 0 and bit 2, the first result must be 4 and the second 0.
// etoInvertSelect is not in the table, because it also pushes out etoRowSelect; the next test
// covers it.
TEST_F(DxDBTreeListDropCopyTest, EachOptionTogglesExactlyItsOwnEngineBitOnAShownTree) {
  const TOptionBit options[] = {
      BEHAVIOR(etoAnsiSort, 1, 27), BEHAVIOR(etoAutoCopySelectedToClipboard, 1, 31),
      BEHAVIOR(etoAutoDragDrop, 2, 0), BEHAVIOR(etoAutoDragDropCopy, 2, 0), BEHAVIOR(etoAutoSearch, 1, 29),
      BEHAVIOR(etoAutoSort, 0, 14), BEHAVIOR(etoBandButtonClicking, 1, 17), BEHAVIOR(etoCaseInsensitive, 0, 15),
      BEHAVIOR(etoDblClick, 2, 0), BEHAVIOR(etoDragCollapse, 1, 14), BEHAVIOR(etoDragExpand, 1, 13),
      BEHAVIOR(etoDragScroll, 1, 12), BEHAVIOR(etoEditing, 0, 2), BEHAVIOR(etoEnterShowEditor, 1, 10),
      BEHAVIOR(etoEnterThrough, 1, 9), BEHAVIOR(etoHeaderButtonClicking, 1, 19), BEHAVIOR(etoHorzThrough, 1, 6),
      BEHAVIOR(etoImmediateEditor, 0, 7), BEHAVIOR(etoMouseScroll, 1, 28), BEHAVIOR(etoMultiSelect, 0, 6),
      BEHAVIOR(etoShowHourGlass, 1, 16), BEHAVIOR(etoStoreToIniFile, 0, 17), BEHAVIOR(etoStoreToRegistry, 0, 16),
      BEHAVIOR(etoTabs, 0, 3), BEHAVIOR(etoTabThrough, 0, 4), BEHAVIOR(etoVertThrough, 1, 7),
      CUSTOMIZE(etoBandMoving, 1, 5), CUSTOMIZE(etoBandPanelSizing, 1, 18), CUSTOMIZE(etoBandSizing, 1, 4),
      CUSTOMIZE(etoColumnMoving, 0, 1), CUSTOMIZE(etoColumnSizing, 0, 0), CUSTOMIZE(etoExtCustomizing, 0, 12),
      CUSTOMIZE(etoFullSizing, 1, 11), CUSTOMIZE(etoHeaderPanelSizing, 1, 20),
      CUSTOMIZE(etoKeepColumnWidth, 1, 26), CUSTOMIZE(etoRowSizing, 1, 21),
      VIEW(etoAutoCalcPreviewLines, 1, 3), VIEW(etoAutoHeaderPanelHeight, 1, 25), VIEW(etoAutoWidth, 0, 10),
      VIEW(etoBandHeaderWidth, 1, 2), VIEW(etoDrawEndEllipsis, 0, 9), VIEW(etoHideFocusRect, 0, 13),
      VIEW(etoHotTrack, 1, 30), VIEW(etoIndicator, 2, 0), VIEW(etoPreview, 0, 8), VIEW(etoRowAutoHeight, 1, 15),
      VIEW(etoShowButtonAlways, 1, 24), VIEW(etoUseBitmap, 1, 1), VIEW(etoRowSelect, 0, 5),
  };
  MakePlainTree("SELECT * FROM DEP ORDER BY ID");
  // 18615 has bits 0, 1, 2, 4, 5, 7, 11 and 14 set, so the first toggle of etoRowSelect, bit 5,
  // clears it, while that of etoMultiSelect, bit 6, sets it.
  EXPECT_EQ(tree->OptionFlags(), 18615u);
  EXPECT_EQ(tree->OptionFlagsEx(), 71316534u);
  for (const TOptionBit& o : options) {
    SCOPED_TRACE(o.Name);
    const DWORD before[2] = {tree->OptionFlags(), tree->OptionFlagsEx()};
    o.Toggle(tree);
    Pump();
    const DWORD changed[2] = {tree->OptionFlags() ^ before[0], tree->OptionFlagsEx() ^ before[1]};
    EXPECT_EQ(changed[0], o.Word == 0 ? 1u << o.Bit : 0u);
    EXPECT_EQ(changed[1], o.Word == 1 ? 1u << o.Bit : 0u);
    o.Toggle(tree);
    Pump();
    // Back at the starting words, the next option is tested from the same state.
    EXPECT_EQ(tree->OptionFlags(), before[0]);
    EXPECT_EQ(tree->OptionFlagsEx(), before[1]);
  }
}

TEST_F(DxDBTreeListDropCopyTest, InvertSelectPushesOutRowSelectAndTheIndicatorFollowsItsOption) {
  MakePlainTree("SELECT * FROM DEP ORDER BY ID");
  tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"NAME");
  Pump();
  // Both options are asked for in one assignment, and etoInvertSelect wins: the option set itself
  // loses etoRowSelect, not only the engine's flags.
  tree->SetOptionsView(tree->OptionsView() + TdxDBTreeListOptionsView{etoInvertSelect, etoRowSelect});
  Pump();
  EXPECT_TRUE(tree->OptionsView().Contains(etoInvertSelect));
  EXPECT_FALSE(tree->OptionsView().Contains(etoRowSelect));
  EXPECT_TRUE(tree->OptionFlagsEx() & dxtlox::InvertSelect);
  EXPECT_FALSE(tree->OptionFlags() & dxtlo::RowSelect);

  // etoInvertSelect has to go in the same step, or it would push etoRowSelect out again.
  tree->SetOptionsView(tree->OptionsView() - TdxDBTreeListOptionsView{etoInvertSelect} +
                       TdxDBTreeListOptionsView{etoRowSelect});
  Pump();
  EXPECT_TRUE(tree->OptionFlags() & dxtlo::RowSelect);
  EXPECT_FALSE(tree->OptionFlagsEx() & dxtlox::InvertSelect);

  RECT before{};
  tree->GetCellRect(tree->GetAbsoluteNode(0), 0, before);
  ASSERT_GE(before.left, 0);
  tree->SetOptionsView(tree->OptionsView() + TdxDBTreeListOptionsView{etoIndicator});
  Pump();
  EXPECT_TRUE(tree->ShowIndicator());
  RECT after{};
  tree->GetCellRect(tree->GetAbsoluteNode(0), 0, after);
  // The indicator takes its width from the left, so the first cell moves right by exactly that
  // much.
  EXPECT_EQ(after.left - before.left, tree->GrIndicatorWidth());
}

TEST_F(DxDBTreeListDropCopyTest, SwitchingBookmarksClearsTheSelection) {
  MakeTree();
  tree->SetOptionsBehavior(tree->OptionsBehavior() + TdxDBTreeListOptionsBehavior{etoMultiSelect});
  Pump();
  // Drops whatever was selected before, so that the count of 2 comes from the two nodes selected
  // here.
  tree->ClearSelection();
  tree->FindNodeByKey(3)->SetSelected(true);
  tree->FindNodeByKey(4)->SetSelected(true);
  ASSERT_EQ(tree->GetSelectedCount(), 2);
  tree->SetOptionsDB(tree->OptionsDB() + TdxDBTreeListOptionsDB{etoUseBookmarks});
  Pump();
  EXPECT_EQ(tree->GetSelectedCount(), 0);
  // The node is looked up again by its key, so its own flag is checked along with the tree's
  // count.
  EXPECT_FALSE(tree->FindNodeByKey(3)->GetSelected());
}

}  // namespace
