// Characters typed on a shown grid through the keyboard: an emoji and a letter with a combining
// mark reach the cell editor whole when they open it, and a combining mark counts as one character
// in incremental search; Enter, Esc and Ctrl+Delete with the editor open and without; an open editor
// taken away while it holds typed text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/Forms.h"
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
  String RowText(int ARow) {
    String text;
    TcxGridDBDataController* dc = view_->DataController();
    dc->GetRowDisplayText(dc->GetRowInfo(ARow), Column(u"SURNAME")->Index(), text);
    return text;
  }
  String FocusedSurname() { return RowText(view_->DataController()->GetFocusedRowIndex()); }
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

// Characters posted to the grid as units rather than typed as keys (an input method's text): the
// units behind the one that opens the editor reach it too.
TEST_F(CxGridTypedCharactersInCellsTest, UnitsPostedToACellWithoutAnEditorReachItWhole) {
  for (const String& posted : {String(kTypedEmoji), String(kTypedEWithDiaeresis), String(kTypedEmoji) + u"z"}) {
    SCOPED_TRACE(StringToUtf8(posted));
    ASSERT_FALSE(Editing()->IsEditing());
    for (Char unit : posted) PostMessage(view_->Site()->Handle(), WM_CHAR, unit, 1);
    Pump();
    ASSERT_TRUE(Editing()->IsEditing());
    EXPECT_EQ(EditorText(), posted);
    Key(VK_ESCAPE);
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

// Ctrl+Delete in an editor holding typed text, with the deletion confirmed, refused and not asked:
// a deleted record takes the typed text with it and the next record keeps its own value; a refused
// deletion leaves the record and its stored value in place.
TEST_F(CxGridTypedCharactersInCellsTest, CtrlDeleteOverTypedTextDeletesOnlyWhatTheUserConfirms) {
  struct TCase {
    const char* name;
    bool confirmation;
    int answer;
    bool deletes;
  };
  const TCase cases[] = {
      {"confirmed", true, IDOK, true},
      {"refused", true, IDCANCEL, false},
      {"not asked", false, 0, true},
  };
  int asked = 0;
  int answer = 0;
  SetMessageBoxHook([&](const String&, const String&, UINT) {
    ++asked;
    return answer;
  });
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    asked = 0;
    answer = c.answer;
    view_->OptionsData()->SetDeletingConfirmation(c.confirmation);
    view_->DataController()->ChangeFocusedRowIndex(0);
    Pump();
    const String first = FocusedSurname();
    const String second = RowText(1);
    const int rows = view_->DataController()->GetRowCount();
    SimulateText(String(u"Zed") + kTypedEmoji);
    Pump();
    ASSERT_TRUE(Editing()->IsEditing());
    Key(VK_DELETE, 2);
    EXPECT_EQ(asked, c.confirmation ? 1 : 0);
    EXPECT_EQ(view_->DataController()->GetRowCount(), c.deletes ? rows - 1 : rows);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Editing()->IsEditing());
    EXPECT_EQ(RowText(0), c.deletes ? second : first);
    for (int row = 0; row < view_->DataController()->GetRowCount(); ++row)
      EXPECT_EQ(RowText(row).find(u"Zed"), String::npos) << "row " << row;
  }
  SetMessageBoxHook(nullptr);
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

// An open editor holding typed text taken away while the user types: its column's editor
// properties replaced or the column freed close it without writing the text, the grid keeps the
// keyboard and the next key opens an editor again; another tab clicked closes it writing the text,
// and the keys go to the other tab's view.
TEST_F(CxGridTypedCharactersInCellsTest, TheEditorClosesUnpostedAndTheNextKeyOpensOneAgain) {
  const std::pair<const char*, std::function<void()>> takeAways[] = {
      {"properties replaced",
       [this] { Column(u"SURNAME")->SetPropertiesClass(TcxMaskEditProperties::StaticClass()); }},
      {"column freed", [this] { delete Column(u"SURNAME"); }},
  };
  for (const auto& [name, takeAway] : takeAways) {
    SCOPED_TRACE(name);
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    SimulateText(u"Zeta");
    Pump();
    ASSERT_TRUE(Editing()->IsEditing());
    ASSERT_EQ(EditorText(), u"Zeta");
    takeAway();
    Pump();
    EXPECT_FALSE(Editing()->IsEditing());
    EXPECT_EQ(Editing()->Edit(), nullptr);
    EXPECT_EQ(people_->FieldByName(u"SURNAME")->AsString(), u"Orlova") << "the typed text is not written";
    EXPECT_TRUE(view_->Site()->Focused()) << "the grid keeps the keyboard";

    // A key opens the focused cell's editor again (of the replaced properties' kind).
    Controller()->SetFocusedItem(Column(u"SURNAME") ? Column(u"SURNAME") : Column(u"CITY"));
    SimulateText(kTypedEmoji);
    Pump();
    ASSERT_TRUE(Editing()->IsEditing());
    EXPECT_EQ(EditorText(), String(kTypedEmoji));
    Key(VK_ESCAPE);
    EXPECT_FALSE(Editing()->IsEditing());
  }
}

TEST_F(CxGridTypedCharactersInCellsTest, AnotherTabClickedWritesTheTypedTextAndTakesTheKeys) {
  TTestGridView* other = AddTopView(u"Other");
  grid_->RootLevelOptions()->SetDetailTabsPosition(dtpTop);
  Pump();
  auto clickTab = [this](int AIndex) {
    const RECT tab = grid_->ViewInfo()->DetailsSiteViewInfo()->TabsViewInfo()->Items(AIndex)->Bounds;
    Click(grid_, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    Pump();
  };
  clickTab(1);
  ASSERT_EQ(grid_->ActiveView(), other) << "without an editor";
  clickTab(0);
  ASSERT_EQ(grid_->ActiveView(), view_);
  view_->Site()->SetFocus();
  Controller()->SetFocusedItem(Column(u"SURNAME"));
  Pump();
  SimulateText(String(u"Zed") + kTypedEmoji);
  Pump();
  ASSERT_TRUE(Editing()->IsEditing());
  const HWND editor = Editing()->Edit()->Handle();

  clickTab(1);
  ASSERT_EQ(grid_->ActiveView(), other);
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(people_->FieldByName(u"SURNAME")->AsString(), String(u"Zed") + kTypedEmoji);
  EXPECT_FALSE(IsWindowVisible(editor) && GetParent(editor)) << "no editor left on the screen";
  EXPECT_EQ(grid_->FocusedView(), other);
  EXPECT_TRUE(other->Site()->Focused());
  SimulateText(u"q");
  Pump();
  EXPECT_FALSE(Editing()->IsEditing()) << "the keys are the other view's";
}

}  // namespace
