// Keys typed into the in-place editor of a focused cell, through the message queue: where Enter
// leads, what Delete alone does, and which of the view's editing events a user's typing fires.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cx/editors/cxTextEdit.h"
#include "cx/grid/tests/cxGridControllerTestUtil.h"

class CxGridEditorKeysTest : public CxGridControllerTest {
 protected:
  void SetUp() override {
    CxGridControllerTest::SetUp();
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Controller()->FocusRecord(1);
    view_->OnEditing = [this](TcxCustomGridTableView*, TcxCustomGridTableItem* AItem, bool&) { Log("editing", AItem); };
    view_->OnInitEdit = [this](TcxCustomGridTableView*, TcxCustomGridTableItem* AItem, TcxCustomEdit*) {
      Log("init", AItem);
    };
    view_->OnEditChanged = [this](TcxCustomGridTableView*, TcxCustomGridTableItem* AItem) { Log("changed", AItem); };
    view_->OnEditValueChanged = [this](TcxCustomGridTableView*, TcxCustomGridTableItem* AItem) {
      Log("value", AItem);
    };
  }
  void Log(const char* AWhat, TcxCustomGridTableItem* AItem) {
    events_.push_back(std::string(AWhat) + " " +
                      StringToUtf8(static_cast<TcxGridDBColumn*>(AItem)->DataBinding()->FieldName()));
  }
  // Opens the focused cell's editor with Enter, as a user does.
  void OpenWithEnter() {
    Key(VK_RETURN);
    ASSERT_TRUE(Editing()->Edit()) << "Enter on a data row opens the focused cell";
    ASSERT_TRUE(Editing()->Edit()->Focused());
  }
  std::string EditingField() {
    TcxCustomGridTableItem* item = Editing()->EditingItem();
    return item ? StringToUtf8(static_cast<TcxGridDBColumn*>(item)->DataBinding()->FieldName()) : "<none>";
  }
  static void TypeText(const String& AText) {
    SimulateText(AText);
    Pump();
  }
  std::vector<std::string> events_;
};

TEST_F(CxGridEditorKeysTest, OpeningAndTypingFireTheViewsEditingEvents) {
  OpenWithEnter();
  EXPECT_EQ(events_, (std::vector<std::string>{"editing SURNAME", "init SURNAME"}));
  events_.clear();
  TypeText(u"X");
  // The order of the two is the editor's own; the view relays each with the edited column.
  std::sort(events_.begin(), events_.end());
  EXPECT_EQ(events_, (std::vector<std::string>{"changed SURNAME", "value SURNAME"}));
}

TEST_F(CxGridEditorKeysTest, EnterInTheEditorGoesToTheNextCellOnlyWithTheOption) {
  struct Case {
    bool goToNextCell;
    const char* focused;  // the focused column after Enter
    const char* editing;  // the column whose editor is open after Enter
  };
  for (const Case& c : {Case{false, "SURNAME", "<none>"}, Case{true, "CITY", "CITY"}}) {
    SCOPED_TRACE(c.goToNextCell ? "GoToNextCellOnEnter" : "plain Enter");
    view_->OptionsBehavior()->SetGoToNextCellOnEnter(c.goToNextCell);
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Pump();
    OpenWithEnter();
    TypeText(u"X");
    Key(VK_RETURN);
    EXPECT_EQ(StringToUtf8(static_cast<TcxGridDBColumn*>(Controller()->FocusedItem())->DataBinding()->FieldName()),
              c.focused);
    EXPECT_EQ(EditingField(), c.editing);
    EXPECT_EQ(FocusedRow(), 1) << "Enter stays in the record";
    EXPECT_EQ(StringToUtf8(people_->FieldByName(u"SURNAME")->AsString()), "X") << "the typed value reached the field";
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    Pump();
  }
}

TEST_F(CxGridEditorKeysTest, DeleteAloneStaysInTheEditor) {
  OpenWithEnter();
  const int rows = DC()->GetRowCount();
  Key(VK_END);
  Key(VK_BACK);
  Key(VK_HOME);
  Key(VK_DELETE);
  EXPECT_EQ(EditingField(), "SURNAME") << "the editor stays open";
  EXPECT_EQ(DC()->GetRowCount(), rows) << "no record is deleted";
  auto* edit = dynamic_cast<TcxCustomTextEdit*>(Editing()->Edit());
  ASSERT_TRUE(edit);
  EXPECT_EQ(StringToUtf8(edit->Text()), "elo") << "Belov less its last and first letters";
}

// Keys a text editor has no use for (Up, Down, Page Down) move the focused record from the open
// editor; the typed text, an emoji with it, goes along into the record left.
TEST_F(CxGridEditorKeysTest, KeysTheEditorLeavesMoveTheRecordAndTakeTheTypedText) {
  struct Case {
    UINT key;
    int row;  // the focused row after the key
  };
  for (const Case& c : {Case{VK_DOWN, 2}, Case{VK_UP, 0}, Case{VK_NEXT, 9}}) {
    SCOPED_TRACE(c.key);
    Controller()->FocusRecord(1);
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Pump();
    OpenWithEnter();
    TypeText(String(u"Q") + kTypedEmoji);
    Key(c.key);
    EXPECT_EQ(FocusedRow(), c.row);
    EXPECT_EQ(EditingField(), "<none>");
    EXPECT_EQ(RowTexts(u"SURNAME").at(1), "Q\xF0\x9F\x98\x80");
    EXPECT_EQ(Controller()->FocusedItem(), Column(u"SURNAME"));
  }
}
