// The data-aware tree's record keys worked from the keyboard with and without an open cell editor:
// Esc gives up a record's changes, Down on the last row and Up on the first post them, Insert then
// Esc leaves no record; text typed into a cell (an emoji, a combining mark, Cyrillic) reaches the
// table whole.
#include <string>

#include "DbTreeEditTestSupport.h"

namespace {

class DxDBTLEditKeysTest : public DxDBTreeListEditTest {
 protected:
  void SetUp() override {
    DxDBTreeListEditTest::SetUp();
    MakeTree();
    tree->SetOptionsDB(tree->OptionsDB() + TdxDBTreeListOptionsDB{etoConfirmDelete});
  }
  // The stored name of record Id, read afresh from the table.
  std::string StoredName(int Id) {
    auto* q = Query("SELECT NAME FROM DEP WHERE ID = :ID");
    q->Parameters()->ParamByName(u"ID")->SetValue(Id);
    q->Open();
    return StringToUtf8(q->FieldByName(u"NAME")->AsString());
  }
  std::string Shown(int Id) {
    String s;
    tree->GetNodeString(tree->FindNodeByKey(Id), 0, s);
    return StringToUtf8(s);
  }
  bool EditorShown() {
    auto* editor = tree->InplaceEditor();
    return editor && editor->HandleAllocated() && IsWindowVisible(editor->Handle());
  }
  int LastRowKey() {
    return static_cast<TdxDBTreeListNode*>(tree->GetAbsoluteNode(tree->GetAbsoluteCount() - 1))->KeyValue.AsInteger();
  }
  int FirstRowKey() { return static_cast<TdxDBTreeListNode*>(tree->GetAbsoluteNode(0))->KeyValue.AsInteger(); }
  void Type(const char16_t* Text) {
    SimulateText(Text);
    Pump();
  }
};

// Esc in the editor throws the typed text away but leaves the record marked as changed by a cell:
// the next Esc reloads the record (still editing), the one after cancels it. A value already written
// by Enter is given up by one Esc.
TEST_F(DxDBTLEditKeysTest, EscGivesUpTheRecordWithTheEditorOpenOrClosed) {
  Focus(4);
  Type(u"Новый");
  ASSERT_TRUE(EditorShown());
  Press(VK_ESCAPE);
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(deps->State(), dsEdit);
  Press(VK_ESCAPE);
  EXPECT_EQ(deps->State(), dsEdit);
  EXPECT_EQ(Shown(4), "Город");
  Press(VK_ESCAPE);
  EXPECT_EQ(deps->State(), dsBrowse);

  Focus(4);
  Type(u"Новый");
  Press(VK_RETURN);
  ASSERT_EQ(Shown(4), "Новый");
  ASSERT_FALSE(EditorShown());
  Press(VK_ESCAPE);
  EXPECT_EQ(deps->State(), dsBrowse);
  EXPECT_EQ(Shown(4), "Город");
  EXPECT_EQ(StoredName(4), "Город");
}

TEST_F(DxDBTLEditKeysTest, LeavingTheLastRowDownOrTheFirstRowUpPostsTheTypedText) {
  struct Case {
    const char* how;
    bool last;
    const char16_t* typed;
    int backspaces;
    const char* stored;
  };
  // A Backspace takes the emoji's two units at once, and an accent without its letter, as the
  // editors do everywhere.
  for (const Case& c : {Case{"Down, emoji first", true, u"😀Жe\u0301", 1, "😀Жe"},
                        Case{"Up, combining mark last", false, u"Жe\u0301😀", 2, "Жe"},
                        Case{"Down, Cyrillic then an accent", true, u"Юe\u0301x", 1, "Юe\xCC\x81"}}) {
    SCOPED_TRACE(c.how);
    const int key = c.last ? LastRowKey() : FirstRowKey();
    Focus(key);
    Type(c.typed);
    for (int i = 0; i < c.backspaces; ++i) Press(VK_BACK);
    Press(VK_RETURN);
    Press(c.last ? VK_DOWN : VK_UP);
    EXPECT_EQ(deps->State(), dsBrowse);
    EXPECT_EQ(StoredName(key), c.stored);
    EXPECT_EQ(Shown(key), c.stored);
  }
}

TEST_F(DxDBTLEditKeysTest, InsertThenEscLeavesNoRecordAndTheFocusWhereItWas) {
  Focus(5);
  const int rows = tree->GetAbsoluteCount();
  Press(VK_INSERT);
  ASSERT_EQ(deps->State(), dsInsert);
  ASSERT_EQ(tree->GetAbsoluteCount(), rows + 1);
  Press(VK_ESCAPE);  // closes the editor Insert opened
  Press(VK_ESCAPE);
  EXPECT_EQ(deps->State(), dsBrowse);
  EXPECT_EQ(tree->GetAbsoluteCount(), rows);
  EXPECT_EQ(FocusedNodeKey(tree), deps->FieldByName(u"ID")->AsInteger());

  // A typed new record stays and is posted by Down from the last row.
  Focus(LastRowKey());
  Press(VK_INSERT);
  Type(u"Ёлка");
  Press(VK_RETURN);
  Press(VK_DOWN);
  EXPECT_EQ(deps->State(), dsBrowse);
  auto* q = Query("SELECT COUNT(*) AS N FROM DEP WHERE NAME = 'Ёлка'");
  q->Open();
  EXPECT_EQ(q->FieldByName(u"N")->AsInteger(), 1);
  EXPECT_EQ(tree->GetAbsoluteCount(), rows + 1);
}

// The open editor keeps Ctrl+Delete to itself; on the row it asks first.
TEST_F(DxDBTLEditKeysTest, CtrlDeleteOnTheRowAsksAndDeletesOnlyWhenConfirmed) {
  int asked = 0;
  int answer = IDCANCEL;
  SetMessageBoxHook([&](const String& Text, const String& Caption, UINT) {
    ++asked;
    EXPECT_EQ(StringToUtf8(Caption), "Confirm");
    EXPECT_EQ(StringToUtf8(Text), "Delete record?");
    return answer;
  });
  Focus(5);
  Type(u"x");
  ASSERT_TRUE(EditorShown());
  Press(VK_DELETE, 2);
  EXPECT_EQ(asked, 0);
  for (int i = 0; i < 3; ++i) Press(VK_ESCAPE);
  ASSERT_EQ(deps->State(), dsBrowse);
  Press(VK_DELETE, 2);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(deleted.empty());
  EXPECT_NE(tree->FindNodeByKey(5), nullptr);

  answer = IDOK;
  Press(VK_DELETE, 2);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(deleted, std::vector<int>{5});
  EXPECT_EQ(tree->FindNodeByKey(5), nullptr);
}

}  // namespace
