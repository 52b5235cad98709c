// Typed search through the dataset of a grid that does not load every record, with characters
// outside the basic plane and combining marks; and the grid's keys with and without an open editor.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/win/Input.h"

namespace {

class DxDBGridTypedSearchAndKeysTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(
        "CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME VARCHAR(20));"
        "INSERT INTO PEOPLE VALUES (1, '\xF0\x9F\x98\x80" "a'), (2, '\xF0\x9F\x98\x83" "b'),"
        " (3, '\xD0\xB5" "x'), (4, '\xD0\xB5\xCC\x88" "y'), (5, 'zz');");
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
    ResetInputState();
    FlushSimulatedInput();
  }
  // A grid over the dataset's window (no record list of its own), automatic search on.
  TdxDBGrid* WindowGrid() {
    auto* g = NewBoundGrid(people, {u"NAME"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoAutoSearch});
      g->SetOptionsView(g->OptionsView() - TdxDBGridOptionsView{edgoRowSelect});
    });
    people->Last();
    g->SetFocus();
    Pump();
    return g;
  }
  static void Type(const char16_t* Text) {
    SimulateText(Text);
    Pump();
  }
  static void Key(UINT Vk, UINT Modifiers = 0) {
    SimulateKeyPress(Vk, Modifiers);
    Pump();
  }
  int Current() { return people->FieldByName(u"ID")->AsInteger(); }
  TADOQuery* people = nullptr;
};

TEST_F(DxDBGridTypedSearchAndKeysTest, EmojiSearchMovesTheDatasetToItsRecordOnly) {
  auto* g = WindowGrid();
  ASSERT_TRUE(g->IsDataSetWindowMode());
  Type(u"\U0001F603");  // its high surrogate is also the first unit of record 1's emoji
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(StringToUtf8(g->SearchText()), "\xF0\x9F\x98\x83");
  Key(VK_BACK);
  EXPECT_EQ(g->SearchText().size(), 0u);
  Key(VK_ESCAPE);
  people->Last();
  Pump();
  Type(u"\U0001F601");  // no record starts with it: nothing moves, nothing of it is kept
  EXPECT_EQ(Current(), 5);
  EXPECT_EQ(g->SearchText().size(), 0u);
}

TEST_F(DxDBGridTypedSearchAndKeysTest, CombiningMarkSearchFindsTheMarkedLetterAndBackspacesWhole) {
  auto* g = WindowGrid();
  Type(u"\u0435\u0308");
  EXPECT_EQ(Current(), 4);
  Key(VK_BACK);
  EXPECT_EQ(g->SearchText().size(), 0u);
  Key(VK_ESCAPE);
  people->Last();
  Pump();
  ASSERT_EQ(Current(), 5);
  Type(u"\u0435");
  EXPECT_EQ(Current(), 3);
  Key(VK_RETURN, 2);  // next match of "е": the marked letter is another character
  EXPECT_EQ(Current(), 3);
}

TEST_F(DxDBGridTypedSearchAndKeysTest, UpFromANewRecordWithTypedTextInItsEditorPostsIt) {
  auto* g = WindowGrid();
  g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoCanAppend, edgoCanInsert});
  Pump();
  // Down on the last row appends; text typed into the editor of the new record is posted by Up.
  Key(VK_DOWN);
  ASSERT_EQ(people->State(), dsInsert);
  Key(VK_F2);
  ASSERT_EQ(g->State(), tsEditing);
  Type(u"new\U0001F600");
  Key(VK_UP);
  EXPECT_NE(g->State(), tsEditing);
  EXPECT_EQ(people->State(), dsBrowse);
  people->Close();
  people->Open();
  EXPECT_EQ(people->RecordCount(), 6);
  people->Last();
  EXPECT_EQ(StringToUtf8(people->FieldByName(u"NAME")->AsString()), "new\xF0\x9F\x98\x80");
}

TEST_F(DxDBGridTypedSearchAndKeysTest, EscapesInAndOutOfTheEditorLeaveTheRecordAsItWas) {
  auto* g = WindowGrid();
  Key(VK_F2);
  ASSERT_EQ(g->State(), tsEditing);
  Key(VK_END);
  Type(u"Q");
  Key(VK_ESCAPE);
  EXPECT_NE(g->State(), tsEditing);
  // The next Esc reloads the record the editor had changed, the one after it cancels the edit.
  Key(VK_ESCAPE);
  EXPECT_EQ(StringToUtf8(g->FocusedNode()->GetString(0)), "zz");
  Key(VK_ESCAPE);
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(StringToUtf8(people->FieldByName(u"NAME")->AsString()), "zz");
}

}  // namespace
