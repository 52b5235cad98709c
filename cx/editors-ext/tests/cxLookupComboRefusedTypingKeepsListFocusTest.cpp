// A key typed into a lookup combo box of a style that takes only records' texts, whose text matches
// no record: the open list keeps its rows and its focused row (shown not selected), so the arrow keys
// go on from there.
#include <gtest/gtest.h>

#include "cx/editors-ext/tests/cxLookupComboOverNamesFixture.h"

namespace {

class LookupComboRefusedTypingTest : public LookupComboOverNamesTest {
 protected:
  TcxCustomDataController* ListController() { return List()->DataController(); }
  String FocusedListText() {
    TcxCustomDataController* list = ListController();
    const int row = list->GetFocusedRowIndex();
    if (row < 0) return u"(none)";
    String text;
    list->GetRowDisplayText(list->GetRowInfo(row), 0, text);
    return text;
  }
  // Down moves the list's focus on to the next row, and Enter takes that row's record.
  void ExpectDownAndEnterTake(const char16_t* ANextText, int ANextKey) {
    Key(VK_DOWN);
    EXPECT_EQ(FocusedListText(), ANextText);
    Key(VK_RETURN);
    EXPECT_EQ(combo_->EditValue(), Variant(ANextKey));
  }
  void CloseForm() {
    delete form_;
    Forget(form_);
  }
};

}  // namespace

TEST_F(LookupComboRefusedTypingTest, TheNarrowedListKeepsItsFocusedRow) {
  for (TcxEditDropDownListStyle style : {lsEditFixedList, lsFixedList}) {
    SCOPED_TRACE(static_cast<int>(style));
    ShowOver({u"ABC", u"Abd", u"Xyz"});
    combo_->Properties()->SetDropDownListStyle(style);
    Perform(u"ab");
    ASSERT_TRUE(combo_->DroppedDown());
    ASSERT_EQ(FocusedListText(), u"ABC");

    Perform(u"x");
    EXPECT_EQ(ListController()->GetRowCount(), 2) << "ABC and Abd stay";
    EXPECT_EQ(FocusedListText(), u"ABC");
    EXPECT_FALSE(ListController()->IsRowSelected(ListController()->GetFocusedRowIndex()));
    ExpectDownAndEnterTake(u"Abd", 2);
    CloseForm();
  }
}

TEST_F(LookupComboRefusedTypingTest, AListOpenedByARefusedKeyStandsOnTheValue) {
  for (const char16_t* typed : {u"z", u"b"}) {
    SCOPED_TRACE(StringToUtf8(typed));
    ShowOver({u"A", u"B", u"C"});
    combo_->SetEditValue(2);
    Pump();
    combo_->SetSelStart(1);  // the caret after "B": "Bz" and "Bb" name no record
    Perform(typed);
    ASSERT_TRUE(combo_->DroppedDown());
    EXPECT_EQ(combo_->Text(), u"B");
    EXPECT_EQ(FocusedListText(), u"B");
    ExpectDownAndEnterTake(u"C", 3);
    CloseForm();
  }
}
