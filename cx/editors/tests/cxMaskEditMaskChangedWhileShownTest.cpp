// A mask or a mask kind changed on a mask edit that is already shown draws what an edit made with
// them from the start draws.
#include "cx/editors/tests/cxShownMaskEdit.h"

#include "platform/display/testing/ScreenPixels.h"

namespace shown_mask_edit {

// Two edits share one form: edit_ has its final kind and mask before the form is shown, while
// later_ starts with another mask or none and is changed once visible. After the change has
// settled, the helper moves the focus to the third edit and demands equal text and equal client
// pixels from the other two. Values are set before showing, so a difference comes from the late
// change. The last test works with edit_ alone and types into it between changes of mask.
class MaskEditMaskChangedWhileShown : public ShownMaskEdit {
 protected:
  void SetUp() override {
    ShownMaskEdit::SetUp();
    later_ = MakeEdit(10, 50);
    focusHolder_ = MakeEdit(10, 100);
  }
  // Both edits unfocused and settled, their pixels compared.
  void ExpectSamePixels() {
    focusHolder_->SetFocus();
    Settle();
    EXPECT_EQ(U8(later_->Text()), U8(edit_->Text()));
    const auto expected = ReadClientPixels(edit_->Handle());
    const auto shown = ReadClientPixels(later_->Handle());
    EXPECT_TRUE(shown == expected) << "the edit changed while shown draws otherwise";
  }

  TcxMaskEdit* later_ = nullptr;
  TcxMaskEdit* focusHolder_ = nullptr;
};

TEST_F(MaskEditMaskChangedWhileShown, AStandardMaskSetAfterShowFormatsTheValueShown) {
  // The 0 in the second field keeps the literals out of the value, so the plain 123456 is given
  // and the mask adds the parentheses.
  Props(edit_)->SetEditMask(u"(999)000;0;_");
  edit_->SetEditValue(u"123456");
  later_->SetEditValue(u"123456");
  form_->Show();
  Settle();
  ASSERT_EQ(Text(), "(123)456");
  Props(later_)->SetEditMask(u"(999)000;0;_");
  Settle();
  ExpectSamePixels();
}

TEST_F(MaskEditMaskChangedWhileShown, AnotherStandardMaskReformatsTheShownValue) {
  Props(edit_)->SetEditMask(u"0000;0;_");
  edit_->SetEditValue(u"1234");
  Props(later_)->SetEditMask(u"00-00;0;_");
  later_->SetEditValue(u"1234");
  form_->Show();
  Settle();
  ASSERT_EQ(U8(later_->Text()), "12-34");
  Props(later_)->SetEditMask(u"0000;0;_");
  Settle();
  ExpectSamePixels();
}

TEST_F(MaskEditMaskChangedWhileShown, TheKindAndMaskChangedTogetherWhileShown) {
  Props(edit_)->SetMaskKind(emkRegExpr);
  Props(edit_)->SetEditMask(u"\\d+");
  edit_->SetEditValue(u"123");
  Props(later_)->SetEditMask(u"00-00;0;_");
  later_->SetEditValue(u"123");
  form_->Show();
  Settle();
  // Kind first, then the mask; the stored standard mask does not survive the crossing.
  Props(later_)->SetMaskKind(emkRegExpr);
  EXPECT_EQ(U8(Props(later_)->EditMask()), "");
  Props(later_)->SetEditMask(u"\\d+");
  Settle();
  ExpectSamePixels();
}

TEST_F(MaskEditMaskChangedWhileShown, AssignedPropertiesCarryingKindAndMaskApplyWhileShown) {
  Props(edit_)->SetMaskKind(emkRegExprEx);
  Props(edit_)->SetEditMask(u"\\d\\d-\\d\\d");
  edit_->SetEditValue(u"12-34");
  // A mask of two letter positions cannot show the five characters of 12-34, so the texts can only
  // agree if the kind and the mask are both taken over from source.
  Props(later_)->SetEditMask(u"LL;0;_");
  later_->SetEditValue(u"12-34");
  form_->Show();
  Settle();
  TcxMaskEditProperties source(nullptr);
  source.SetMaskKind(emkRegExprEx);
  source.SetEditMask(u"\\d\\d-\\d\\d");
  later_->SetProperties(&source);
  Settle();
  EXPECT_EQ(Props(later_)->MaskKind(), emkRegExprEx);
  EXPECT_EQ(U8(Props(later_)->EditMask()), "\\d\\d-\\d\\d");
  ExpectSamePixels();
}

TEST_F(MaskEditMaskChangedWhileShown, AMaskClearedWhileShownShowsThePlainValue) {
  edit_->SetEditValue(u"1234");
  Props(later_)->SetEditMask(u"00-00;0;_");
  later_->SetEditValue(u"1234");
  form_->Show();
  Settle();
  Props(later_)->SetEditMask(String());
  Settle();
  ExpectSamePixels();
}

TEST_F(MaskEditMaskChangedWhileShown, AMaskSetWhileTypingKeepsTheCaretEditingThroughTheNewMask) {
  ShowAndFocus();
  Type("12");
  Props()->SetEditMask(u"00-00;1;_");
  Settle();
  EXPECT_EQ(Text().size(), 5u) << Text();
  // Home starts the typing at the first position, so 9876 overwrites the 12: 9 and 8, then over
  // the dash, then 7 and 6.
  Press(VK_HOME);
  Type("9876");
  EXPECT_EQ(Text(), "98-76");
  // The text 98-76 does not match [a-z]+. What becomes of it is left open: after a1b is typed, the
  // split must still add up to the text and the text must be fully valid.
  Props()->SetMaskKind(emkRegExpr);
  Props()->SetEditMask(u"[a-z]+");
  Settle();
  Press(VK_END);
  Type("a1b");
  ExpectSplitIsText();
  EXPECT_TRUE(edit_->Mode()->IsFullValid(edit_->Text())) << Text();
}

}  // namespace shown_mask_edit
