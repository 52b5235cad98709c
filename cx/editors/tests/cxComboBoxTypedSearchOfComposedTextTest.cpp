// Typed search in a fixed-list combo box whose items begin with Cyrillic letters, an emoji and a
// letter with a combining mark: keys extend the searched prefix, Backspace shortens it by a whole
// character; and an open list closed by a click elsewhere after the keys and the mouse moved its
// selection leaves the current item as it was.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

class CxComboBoxComposedSearch : public CxControlsTest {
 protected:
  void ShowCombo(TcxEditDropDownListStyle AStyle) {
    form_ = MakeForm(100, 100, 400, 300);
    form_->SetColor(clWhite);
    combo_ = Add<TcxComboBox>(form_, 10, 10, 200, 24);
    other_ = Add<TEdit>(form_, 10, 200, 100, 24);
    combo_->ActiveProperties()->SetDropDownListStyle(AStyle);
    for (const char16_t* s : {u"Ёлка", u"Ель", u"Е\u0301ва", u"🙂smile", u"🙂sad", u"Жук"})
      combo_->ActiveProperties()->Items()->Add(s);
    form_->Show();
    combo_->SetFocus();
    Pump();
  }
  void Type(const String& AText) {
    SimulateText(AText);
    Pump();
  }
  TForm* form_ = nullptr;
  TcxComboBox* combo_ = nullptr;
  TEdit* other_ = nullptr;
};

TEST_F(CxComboBoxComposedSearch, FixedListKeysExtendAndBackspaceShortensThePrefixByWholeCharacters) {
  ShowCombo(lsFixedList);
  struct Step {
    const char16_t* typed;  // nullptr: Backspace
    int item;
  };
  const Step steps[] = {
      {u"🙂", 3}, {u"s", 3}, {u"a", 4}, {nullptr, 3}, {nullptr, 3},
  };
  for (const Step& s : steps) {
    if (s.typed)
      Type(s.typed);
    else
      Key(VK_BACK);
    EXPECT_EQ(combo_->ItemIndex(), s.item) << (s.typed ? "typed" : "Backspace");
    EXPECT_EQ(combo_->Text(), combo_->ActiveProperties()->Items()->Strings(s.item));
  }
}

TEST_F(CxComboBoxComposedSearch, FixedListFindsCyrillicLettersInEitherCaseAndTheMarkedLetter) {
  ShowCombo(lsFixedList);
  Type(u"ё");
  EXPECT_EQ(combo_->ItemIndex(), 0) << "ё finds Ё";
  Key(VK_ESCAPE);
  combo_->SetItemIndex(-1);
  Type(u"ж");
  EXPECT_EQ(combo_->ItemIndex(), 5);
  EXPECT_EQ(combo_->Text(), u"Жук");
  combo_->SetItemIndex(-1);
  Type(u"е\u0301");
  EXPECT_EQ(combo_->ItemIndex(), 2) << "the letter with its mark is not the bare letter";
}

TEST_F(CxComboBoxComposedSearch, EditListCompletesAfterTheMarkAndTheEmojiWhole) {
  ShowCombo(lsEditList);
  Type(u"е\u0301");
  EXPECT_EQ(combo_->Text(), u"Е\u0301ва");
  EXPECT_EQ(combo_->SelStart(), 2);
  EXPECT_EQ(combo_->SelLength(), 2);
  Key(VK_HOME);
  Key(VK_END, 1);
  Key(VK_DELETE);
  Type(u"🙂");
  EXPECT_EQ(combo_->Text(), u"🙂smile");
  EXPECT_EQ(combo_->SelStart(), 2) << "the emoji's two code units stay before the selection";
}

TEST_F(CxComboBoxComposedSearch, AListClosedByAClickElsewhereKeepsTheItemOfBeforeItOpened) {
  for (bool clickOnAnotherControl : {false, true}) {
    SCOPED_TRACE(clickOnAnotherControl ? "click on another control" : "click on the form");
    TearDown();
    SetUp();
    ShowCombo(lsEditList);
    combo_->SetItemIndex(1);
    Pump();
    Key(VK_DOWN, 4);
    ASSERT_TRUE(combo_->DroppedDown());
    TcxComboBoxListBox* list = combo_->ComboListBox();
    ASSERT_NE(list, nullptr);
    Key(VK_DOWN);  // the list's selection moves; the item is not taken yet
    const int row = list->GetItemHeight(0);
    MoveTo(list, 10, row * 4 + row / 2);
    MoveTo(list, 12, row * 4 + row / 2);
    if (clickOnAnotherControl)
      Click(other_, 5, 5);
    else
      Click(form_, 350, 150);
    EXPECT_FALSE(combo_->DroppedDown());
    EXPECT_EQ(combo_->ItemIndex(), 1);
    EXPECT_EQ(combo_->Text(), u"Ель");
  }
}

}  // namespace
