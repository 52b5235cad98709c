// Characters typed on a shown grid through the keyboard: an emoji and a letter with a combining
// mark reach the cell editor whole when they open it, and count as one character in incremental
// search, typed and taken back with Backspace; the grid's keys with the editor open and without.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace {

const char16_t* const kCellEmoji = u"\U0001F600";
const char16_t* const kCellEWithDiaeresis = u"\u0435\u0308";  // е + combining diaeresis

class CxGridTypedCharactersInCellsTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    people_->AppendRecord({Variant(), Variant(String(u"\u0435da")), Variant(String(u"Tver"))});
    people_->AppendRecord({Variant(), Variant(String(kCellEmoji) + u"Smile"), Variant(String(u"Oslo"))});
    people_->AppendRecord({Variant(), Variant(String(kCellEWithDiaeresis) + u"lka"), Variant(String(u"Omsk"))});
    ShowPlainRows(40, 100, 80, 360, 260);
    view_->Site()->SetFocus();
    Pump();
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    view_->DataController()->ChangeFocusedRowIndex(0);
    Pump();
  }
  TcxGridTableController* Controller() { return view_->Controller(); }
  TcxGridEditingController* Editing() { return Controller()->EditingController(); }
  String EditorText() {
    auto* edit = dynamic_cast<TcxCustomTextEdit*>(Editing()->Edit());
    return edit ? edit->Text() : String(u"<no text editor>");
  }
  String FocusedSurname() {
    String text;
    TcxGridDBDataController* dc = view_->DataController();
    dc->GetRowDisplayText(dc->GetRowInfo(dc->GetFocusedRowIndex()), Column(u"SURNAME")->Index(), text);
    return text;
  }
  // Puts the eight people back (a case may have deleted one) and focuses Orlova's surname.
  void ResetRows() {
    if (Editing()->IsEditing()) Key(VK_ESCAPE);
    people_->Close();
    connection_->DbConnection().ExecuteScript(Utf8ToString(
        "DELETE FROM PEOPLE; INSERT INTO PEOPLE VALUES (1, 'Orlova', 'Oslo'), (2, 'Belov', 'Tver'), "
        "(3, 'Abramov', 'Oslo'), (4, 'Zotov', 'Omsk'), (5, 'Kim', 'Oslo'), (6, 'x6', 'Tver'), (7, 'x7', 'Oslo'), "
        "(8, 'x8', 'Omsk');"));
    people_->Open();
    Pump();
    view_->DataController()->ChangeFocusedRowIndex(0);
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    view_->Site()->SetFocus();
    Pump();
  }
  void StartIncSearch() {
    view_->OptionsSelection()->SetCellSelect(false);
    view_->OptionsBehavior()->SetIncSearchItem(Column(u"SURNAME"));
    view_->OptionsBehavior()->SetIncSearch(true);
    view_->DataController()->ChangeFocusedRowIndex(0);
    Pump();
  }
};

// A character typed on a cell without an editor opens the editor with that character as its text.
TEST_F(CxGridTypedCharactersInCellsTest, TypedCharacterOpensTheEditorWithTheWholeCharacter) {
  for (const char16_t* typed : {u"q", u"\u0436", kCellEmoji, kCellEWithDiaeresis}) {
    SCOPED_TRACE(StringToUtf8(typed));
    ASSERT_FALSE(Editing()->IsEditing());
    SimulateText(typed);
    Pump();
    ASSERT_TRUE(Editing()->IsEditing());
    EXPECT_EQ(EditorText(), String(typed));
    Key(VK_ESCAPE);
    EXPECT_FALSE(Editing()->IsEditing());
    EXPECT_EQ(FocusedSurname(), u"Orlova");
  }
}

// Enter and Esc on a cell, with the editor open and without one.
TEST_F(CxGridTypedCharactersInCellsTest, EnterAndEscapeWithTheEditorOpenAndWithout) {
  Key(VK_ESCAPE);  // nothing open: nothing happens
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(FocusedSurname(), u"Orlova");

  Key(VK_RETURN);  // opens the editor on the focused cell
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(EditorText(), u"Orlova");
  Key(VK_END);
  SimulateText(kCellEmoji);
  Pump();
  Key(VK_RETURN);  // stores the value and closes the editor
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(FocusedSurname(), String(u"Orlova") + kCellEmoji);

  Key(VK_RETURN);
  ASSERT_TRUE(Editing()->IsEditing());
  SimulateText(u"x");
  Pump();
  Key(VK_ESCAPE);  // drops the change
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(FocusedSurname(), String(u"Orlova") + kCellEmoji);
}

// Delete, Ctrl+Delete, Insert and Esc on a data row, with the editor open and without: which reach
// the editor and which the rows.
TEST_F(CxGridTypedCharactersInCellsTest, RecordKeysWithTheEditorOpenAndWithout) {
  const struct {
    const char* name;
    bool editorOpen;
    std::function<void()> keys;
    int rowCount;
    String focusedSurname;
  } cases[] = {
      {"Delete without editor deletes the record", false, [] { Key(VK_DELETE); }, 7, u"Belov"},
      {"Delete in the editor deletes a character", true, [] { Key(VK_HOME); Key(VK_DELETE); Key(VK_RETURN); }, 8,
       u"rlova"},
      {"Ctrl+Delete in the editor deletes the record", true, [] { Key(VK_DELETE, 2); }, 7, u"Belov"},
      {"Insert then Esc without a change adds nothing", false, [] { Key(VK_INSERT); Key(VK_ESCAPE); Key(VK_ESCAPE); },
       8, u"Orlova"},
  };
  view_->OptionsData()->SetDeletingConfirmation(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRows();
    if (c.editorOpen) {
      Key(VK_RETURN);
      ASSERT_TRUE(Editing()->IsEditing());
    }
    c.keys();
    EXPECT_EQ(view_->DataController()->GetRowCount(), c.rowCount);
    EXPECT_EQ(FocusedSurname(), c.focusedSurname);
    EXPECT_FALSE(Editing()->IsEditing());
  }
}

// Incremental search: an emoji or a letter with a combining mark is one character of the search
// text, found by typing it and taken back whole by one Backspace.
TEST_F(CxGridTypedCharactersInCellsTest, IncrementalSearchTakesEmojiAndCombiningMarkAsOneCharacter) {
  const struct {
    const char16_t* typed;
    String found;
  } cases[] = {
      {kCellEmoji, String(kCellEmoji) + u"Smile"},
      {kCellEWithDiaeresis, String(kCellEWithDiaeresis) + u"lka"},
  };
  StartIncSearch();
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.typed));
    view_->DataController()->ChangeFocusedRowIndex(0);
    Pump();
    SimulateText(c.typed);
    Pump();
    EXPECT_FALSE(Editing()->IsEditing());
    EXPECT_EQ(Controller()->IncSearchingText(), String(c.typed));
    EXPECT_EQ(FocusedSurname(), c.found);
    Key(VK_BACK);
    EXPECT_FALSE(Controller()->IsIncSearching());
    EXPECT_EQ(Controller()->IncSearchingText(), String());
    Key(VK_ESCAPE);
  }
}

}  // namespace
