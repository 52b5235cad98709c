// Characters typed on a shown grid through the keyboard: an emoji and a letter with a combining
// mark reach the cell editor whole when they open it, and a combining mark counts as one character
// in incremental search; Enter, Esc and Ctrl+Delete with the editor open and without.
#include <gtest/gtest.h>

#include <string>

#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace {

class CxGridTypedCharactersInCellsTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    AppendPeopleWithMarkedNames();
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
  for (const char16_t* typed : {u"q", u"\u0436", kTypedEmoji, kTypedEWithDiaeresis}) {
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
  SimulateText(kTypedEmoji);
  Pump();
  Key(VK_RETURN);  // stores the value and closes the editor
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(FocusedSurname(), String(u"Orlova") + kTypedEmoji);

  Key(VK_RETURN);
  ASSERT_TRUE(Editing()->IsEditing());
  SimulateText(u"x");
  Pump();
  Key(VK_ESCAPE);  // drops the change
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(FocusedSurname(), String(u"Orlova") + kTypedEmoji);
}

// Ctrl+Delete in an open editor is the grid's: the record goes (Delete alone stays in the editor).
TEST_F(CxGridTypedCharactersInCellsTest, CtrlDeleteInTheOpenEditorDeletesTheRecord) {
  view_->OptionsData()->SetDeletingConfirmation(false);
  const int rows = view_->DataController()->GetRowCount();
  Key(VK_RETURN);
  ASSERT_TRUE(Editing()->IsEditing());
  Key(VK_DELETE, 2);
  EXPECT_EQ(view_->DataController()->GetRowCount(), rows - 1);
  EXPECT_EQ(FocusedSurname(), u"Belov");
  EXPECT_FALSE(Editing()->IsEditing());
}

// Incremental search: a letter with a combining mark is one character of the search text, found by
// typing it and taken back whole by one Backspace (the emoji's case has its own test).
TEST_F(CxGridTypedCharactersInCellsTest, IncrementalSearchTakesALetterWithACombiningMarkAsOneCharacter) {
  const struct {
    const char16_t* typed;
    String found;
  } cases[] = {
      {kTypedEWithDiaeresis, String(kTypedEWithDiaeresis) + u"lka"},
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
