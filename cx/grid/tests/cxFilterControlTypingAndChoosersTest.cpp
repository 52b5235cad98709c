// The filter control as a user works it with the keyboard: characters typed on a value (an emoji,
// a letter with a combining mark) open its editor and end up whole in the condition; the keys the
// value editor hands back; a chooser closed by a click elsewhere leaves the condition as it was; an
// empty filter saved to a file and read back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxFilterControlRows.h"
#include "cx/grid/tests/cxFilterControlTestUtil.h"
#include "platform/win/Input.h"

namespace {

class CxFilterControlTypingAndChoosersTest : public CxShownFilterControlTest {
 protected:
  void SetUp() override {
    CxShownFilterControlTest::SetUp();
    for (const char16_t* field : {u"ID", u"SURNAME", u"CITY"}) Column(field)->SetPropertiesClassName(u"TcxTextEditProperties");
    Column(u"NOSUCH")->SetVisible(false);
    // New conditions take the first filterable item: the surname, which takes any text.
    Column(u"ID")->Options()->SetFiltering(false);
    Column(u"NOSUCH")->Options()->SetFiltering(false);
    control_->SetLinkComponent(view_);
    control_->SetFocus();
    Pump();
  }
  TcxConditionViewInfo* Condition(int ARow) { return dynamic_cast<TcxConditionViewInfo*>(control_->Rows(ARow)); }
  // A new condition on the first item with its value part focused.
  TcxConditionViewInfo* AddConditionAtValue() {
    Key(VK_INSERT);
    auto* condition = dynamic_cast<TcxConditionViewInfo*>(control_->FocusedRow());
    if (condition) control_->SetFocusedPart(condition, fhtValue, 0);
    Pump();
    return condition;
  }
  String EditorText() {
    auto* edit = dynamic_cast<TcxCustomTextEdit*>(control_->ValueEditor());
    return edit ? edit->Text() : String(u"<no value editor>");
  }
};

TEST_F(CxFilterControlTypingAndChoosersTest, TypedCharacterOnAValueOpensItsEditorAndIsStoredWhole) {
  for (const char16_t* typed : {u"z", u"\u0436", kTypedEmoji, kTypedEWithDiaeresis}) {
    SCOPED_TRACE(StringToUtf8(typed));
    TcxConditionViewInfo* condition = AddConditionAtValue();
    ASSERT_NE(condition, nullptr);
    SimulateText(typed);
    Pump();
    ASSERT_EQ(control_->EditingMode(), femValue);
    EXPECT_EQ(EditorText(), String(typed));
    Key(VK_RETURN);
    EXPECT_EQ(control_->EditingMode(), femNone);
    ASSERT_EQ(condition->Values().size(), 1u);
    EXPECT_EQ(condition->Values()[0].ValueText, String(typed));
    EXPECT_EQ(condition->Values()[0].Value, Variant(String(typed)));
  }
}

// Up and Ctrl+Delete close the value editor too: whether the typed value is kept, where the focus
// goes.
TEST_F(CxFilterControlTypingAndChoosersTest, UpAndCtrlDeleteCloseTheValueEditor) {
  const struct {
    const char* name;
    UINT key;
    UINT modifiers;
    bool kept;
    int focusedRow;  // after the key; the value was typed in row 2
    int rowCount;
  } cases[] = {
      {"Up", VK_UP, 0, true, 1, 3},
      {"Ctrl+Delete", VK_DELETE, 2, false, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    control_->Clear();
    AddConditionAtValue();
    Key(VK_ESCAPE);
    TcxConditionViewInfo* second = AddConditionAtValue();
    ASSERT_EQ(control_->RowCount(), 3);
    SimulateText(u"Tver");
    Pump();
    ASSERT_EQ(control_->EditingMode(), femValue);
    Key(c.key, c.modifiers);
    EXPECT_EQ(control_->EditingMode(), femNone);
    EXPECT_EQ(control_->ValueEditor(), nullptr);
    ASSERT_EQ(control_->RowCount(), c.rowCount);
    EXPECT_EQ(control_->FocusedRow(), control_->Rows(c.focusedRow));
    if (c.rowCount == 3) {
      EXPECT_EQ(second->Values()[0].ValueText == u"Tver", c.kept);
    }
    EXPECT_TRUE(control_->Focused());
  }
}

// A chooser dropped down over the operator, its highlight moved with the keyboard, then a click
// elsewhere: the list closes and the operator stays.
TEST_F(CxFilterControlTypingAndChoosersTest, ChooserClosedByAClickElsewhereKeepsTheOperator) {
  TcxConditionViewInfo* condition = AddConditionAtValue();
  ASSERT_NE(condition, nullptr);
  const int before = condition->Operator();
  control_->SetFocusedPart(condition, fhtOperator);
  Pump();
  Key(VK_RETURN);
  ASSERT_EQ(control_->EditingMode(), femOperator);
  ASSERT_TRUE(control_->ChoiceBox()->Visible());
  Key(VK_DOWN);
  Key(VK_DOWN);
  // The form beside the control: the list, dropped down over the control, is not there.
  Click(form_, form_->ClientWidth() - 5, 5);
  Pump();
  EXPECT_FALSE(control_->ChoiceBox()->Visible());
  EXPECT_EQ(control_->EditingMode(), femNone);
  EXPECT_EQ(condition->Operator(), before);
}

TEST_F(CxFilterControlTypingAndChoosersTest, EmptyFilterSavedToAFileReadsBackEmpty) {
  AddConditionAtValue();
  Key(VK_ESCAPE);
  const String path = folder_.Path() + u"/empty.flt";
  control_->Clear();
  control_->SaveToFile(path);
  AddConditionAtValue();
  Key(VK_ESCAPE);
  ASSERT_EQ(control_->RowCount(), 2);
  control_->LoadFromFile(path);
  EXPECT_EQ(control_->RowCount(), 1);
  EXPECT_TRUE(control_->Criteria()->IsEmpty());
  EXPECT_EQ(control_->FocusedRow(), control_->Root());
}

}  // namespace
