// The tree's record keys (Ctrl+Delete, Insert, Up, Down) pressed through the screen, once with the
// cell's editor showing its edit field and once without: the editor keeps the keys it edits with
// and hands the record keys to the tree.
#include <gtest/gtest.h>

#include "DbTreeEditTestSupport.h"
#include "dx/editors/dxInplaceEdit.h"
#include "platform/win/Shell.h"

namespace {

class DxDBTreeListRecordKeysTest : public DxDBTreeListEditTest {
 protected:
  void TearDown() override {
    ResetInputState();
    DxDBTreeListEditTest::TearDown();
  }
  // A new tree over the territories as they were at the start.
  void FreshTree() {
    // On the first call deps is still null and the table is used as the fixture made it. In later
    // rounds a pending insert is cancelled and the query closed before its table is dropped and
    // created again.
    if (deps) {
      deps->Cancel();
      deps->Close();
      Execute("DROP TABLE DEP");
      Execute(kTerritories);
    }
    // Deleted keys pile up in this list, and the tests judge a round by what it holds, so it is
    // emptied before each new tree.
    deleted.clear();
    MakeTree();
  }
  void OpenEditor() {
    tree->ShowEditor();
    Pump();
    // A failing ASSERT here leaves only this helper; the calling test carries on.
    ASSERT_NE(tree->InplaceEditor(), nullptr);
    ASSERT_TRUE(tree->InplaceEditor()->IsVisible());
  }
  // Counts rows with a query of its own, so the answer comes from the stored table and not from
  // the records deps is holding.
  int StoredCount() {
    auto* q = Query("SELECT COUNT(*) AS N FROM DEP");
    q->Open();
    return q->FieldByName(u"N")->AsInteger();
  }
};

struct TRecordKeyCase {
  const char* Name;
  bool EditorOpen;
  UINT Key;
  // Bit mask for Press: 1 holds Shift, 2 holds Ctrl.
  UINT Modifiers;
  // Whether the key must leave the dataset in dsInsert; false means it must not.
  bool Inserts;
  bool Deletes;
};

// The edit field keeps Ctrl+Delete, Shift+Insert and Ctrl+Insert, which mean something to text
// editing, while a bare Insert passes through to the tree. Each case starts from a fresh tree,
// because an inserting case ends with a record still pending.
TEST_F(DxDBTreeListRecordKeysTest, RecordKeysReachTheTreeOnlyWhenTheEditorHandsThemOn) {
  const TRecordKeyCase cases[] = {
      {"Ctrl+Delete without editor", false, VK_DELETE, 2, false, true},
      {"Ctrl+Delete in the edit field", true, VK_DELETE, 2, false, false},
      {"Insert without editor", false, VK_INSERT, 0, true, false},
      {"Insert in the edit field", true, VK_INSERT, 0, true, false},
      {"Shift+Insert in the edit field", true, VK_INSERT, 1, false, false},
      {"Ctrl+Insert in the edit field", true, VK_INSERT, 2, false, false},
  };
  for (const TRecordKeyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FreshTree();
    Focus(5);
    if (c.EditorOpen) OpenEditor();
    Press(c.Key, c.Modifiers);
    // Comparing the two booleans checks both directions: a key that must not insert fails the case
    // if it does.
    EXPECT_EQ(deps->State() == dsInsert, c.Inserts);
    EXPECT_EQ(!deleted.empty(), c.Deletes);
    if (c.Inserts) {
      // The new record's node sits beside the focused one, under the same parent.
      ASSERT_NE(tree->PendingRecordNode(), nullptr);
      // The focused record 5 lies under 4, so the new node's parent must be 4 and not 5.
      EXPECT_EQ(tree->PendingRecordNode()->Parent(), tree->FindNodeByKey(4));
    }
  }
}

TEST_F(DxDBTreeListRecordKeysTest, EachRecordKeyReachesTheApplicationsKeyHandlerOnce) {
  MakeTree();
  std::vector<WORD> seen;
  tree->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { seen.push_back(Key); };
  Focus(5);
  Press(VK_DELETE, 2);
  Press(VK_INSERT);
  Press(VK_ESCAPE);  // closes the editor Insert opened
  Press(VK_ESCAPE);  // gives up the new record
  // Holding Ctrl is a key press too, so VK_CONTROL comes before VK_DELETE. A key passed on twice
  // would show up here as a duplicate.
  const std::vector<WORD> expected{VK_CONTROL, VK_DELETE, VK_INSERT, VK_ESCAPE, VK_ESCAPE};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(deps->State(), dsBrowse);
  EXPECT_EQ(deleted, std::vector<int>{5});

  // A key the handler takes goes no further.
  tree->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) {
    // Setting the key to 0 marks it as taken, so the tree must not delete record 4.
    if (Key == VK_DELETE) Key = 0;
  };
  Focus(4);
  Press(VK_DELETE, 2);
  EXPECT_EQ(deleted, std::vector<int>{5});
  // Eight records less the 5 deleted earlier; 4 is still stored.
  EXPECT_EQ(StoredCount(), 7);
}

// While a typed search runs only Backspace, Esc, Delete and Shift/Ctrl+Enter are the search's: Insert
// still adds a record.
TEST_F(DxDBTreeListRecordKeysTest, InsertDuringATypedSearchStillAddsARecord) {
  MakeTree();
  // The immediate editor is switched off so that the typed letters go to the search instead of
  // into a cell.
  tree->SetOptionsBehavior(tree->OptionsBehavior() + TdxDBTreeListOptionsBehavior{etoAutoSearch} -
                           TdxDBTreeListOptionsBehavior{etoImmediateEditor});
  Focus(1);
  SimulateText(u"Гор");
  Pump();
  ASSERT_TRUE(tree->IsSearching());
  // The search has moved the focus from 1 to 4, so the Insert below adds a sibling of 4, under 1.
  ASSERT_EQ(FocusedNodeKey(tree), 4);
  Press(VK_INSERT);
  EXPECT_EQ(deps->State(), dsInsert);
  ASSERT_NE(tree->PendingRecordNode(), nullptr);
  EXPECT_EQ(tree->PendingRecordNode()->Parent(), tree->FindNodeByKey(1));
}

TEST_F(DxDBTreeListRecordKeysTest, AReadOnlyDataSetTakesNeitherDeleteNorInsert) {
  MakeTree();
  deps->SetReadOnly(true);
  Pump();
  Focus(5);
  Press(VK_DELETE, 2);
  Press(VK_INSERT);
  EXPECT_TRUE(deleted.empty());
  EXPECT_EQ(deps->State(), dsBrowse);
  EXPECT_EQ(StoredCount(), 8);
}

TEST_F(DxDBTreeListRecordKeysTest, AReadOnlyColumnStillLetsTheRecordBeDeleted) {
  MakeTree();
  // A read-only column stops its cell from being edited, but says nothing about the record as a
  // whole.
  tree->Columns(0)->SetReadOnly(true);
  Focus(5);
  Press(VK_DELETE, 2);
  EXPECT_EQ(deleted, std::vector<int>{5});
}

TEST_F(DxDBTreeListRecordKeysTest, DataSetClosedOrFreedWhileTypingLeavesNoEditorBehind) {
  MakeTree();
  Focus(5);
  OpenEditor();
  SimulateText(u"Кв");
  Pump();
  // The dataset closes with typed text still in the editor, so the tree must drop both its nodes
  // and the edit.
  deps->Close();
  Pump();
  EXPECT_EQ(tree->GetAbsoluteCount(), 0);
  // Either outcome is accepted: the editor may be gone or merely hidden.
  EXPECT_TRUE(!tree->InplaceEditor() || !tree->InplaceEditor()->IsVisible());

  deps->Open();
  Pump();
  Focus(5);
  OpenEditor();
  SimulateText(u"Кв");
  Pump();
  // The harder case: the dataset is destroyed, not just closed, while the editor is in use.
  delete deps;
  deps = nullptr;
  Pump();
  EXPECT_EQ(tree->GetAbsoluteCount(), 0);
  EXPECT_TRUE(!tree->InplaceEditor() || !tree->InplaceEditor()->IsVisible());
  // With no dataset behind the tree, the record keys must do nothing.
  Press(VK_INSERT);
  Press(VK_DELETE, 2);
  EXPECT_TRUE(deleted.empty());
}

TEST_F(DxDBTreeListRecordKeysTest, ABookmarkedSelectionIsDeletedOnlyAfterItsOwnQuestion) {
  for (const int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
    FreshTree();
    tree->SetOptionsDB(tree->OptionsDB() + TdxDBTreeListOptionsDB{etoUseBookmarks, etoConfirmDelete});
    tree->SetOptionsBehavior(tree->OptionsBehavior() + TdxDBTreeListOptionsBehavior{etoMultiSelect});
    Pump();
    SimulateClick(TSimButton::Left, ScreenPointOf(6));
    // Moves the test clock on so that the second click is not taken as part of a double click.
    clock_->Advance(1000);
    SimulateKeyDown(VK_CONTROL);
    SimulateClick(TSimButton::Left, ScreenPointOf(3));
    SimulateKeyUp(VK_CONTROL);
    Pump();
    ASSERT_EQ(tree->GetSelectedCount(), 2);
    std::vector<std::string> asked;
    UINT type = 0;
    // Takes the place of the message box, recording what was asked and returning this round's
    // answer.
    SetMessageBoxHook([&](const String& Text, const String& Caption, UINT Type) {
      asked.push_back(StringToUtf8(Caption) + ": " + StringToUtf8(Text));
      type = Type;
      return answer;
    });
    Press(VK_DELETE, 2);
    // The whole list is compared, so a second question, such as one per record, would fail too.
    EXPECT_EQ(asked, std::vector<std::string>{"Confirm: Delete all selected records?"});
    // The low four bits of the type hold the button set and the next four the icon, so each is
    // masked out before comparing.
    EXPECT_EQ(type & 0x0Fu, MB_OKCANCEL) << "OK and Cancel";
    EXPECT_EQ(type & 0xF0u, MB_ICONQUESTION);
    if (answer == IDOK) {
      // 6 is a root and 3 lies one level down, so 6 goes first; 3 then takes its child 2 with it,
      // child before parent. Three of the eight records go, leaving 5.
      EXPECT_EQ(deleted, (std::vector<int>{6, 2, 3})) << "shallowest selected first, each subtree deepest first";
      EXPECT_EQ(StoredCount(), 5);
    } else {
      EXPECT_TRUE(deleted.empty());
      EXPECT_EQ(tree->GetSelectedCount(), 2);
    }
  }
}

}  // namespace
