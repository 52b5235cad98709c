// Incremental completion of a regular-expression mask (emkRegExprEx) typed through the screen: the
// forced literals appear as soon as they are due, go back with the character before them, are
// stepped over as one, and the forced start stays whatever the user selects or deletes.
#include "cx/editors/tests/cxShownMaskEdit.h"

#include "platform/rtl/tests/LocaleTestSupport.h"
#include "platform/win/Shell.h"

namespace shown_mask_edit {

class MaskEditCompletionTyped : public ShownMaskEdit {
 protected:
  void ShowPhoneEdit() {
    Props()->SetMaskKind(emkRegExprEx);
    Props()->SetBeepOnError(true);
    Props()->SetEditMask(u"'+7 ('\\d\\d\\d') '\\d\\d\\d'-'\\d\\d'-'\\d\\d");
    ShowAndFocus();
    Press(VK_END);
  }
};

TEST_F(MaskEditCompletionTyped, ForcedLiteralsComeAndGoWithTheDigitsBeforeThem) {
  ShowPhoneEdit();
  Type("9161234567");
  EXPECT_EQ(Text(), "+7 (916) 123-45-67");
  EXPECT_TRUE(edit_->Mode()->IsFullValid(edit_->Text()));
  Press(VK_BACK);
  Press(VK_BACK);
  EXPECT_EQ(Text(), "+7 (916) 123-45-");
  // Behind the '-' due after "45", Backspace takes it with the '5'.
  Press(VK_BACK);
  EXPECT_EQ(Text(), "+7 (916) 123-4");
  Type("x5");
  EXPECT_EQ(Text(), "+7 (916) 123-45-");
  ExpectSplitIsText();
}

TEST_F(MaskEditCompletionTyped, TheForcedStartCannotBeDeletedNorSelectedAway) {
  ShowPhoneEdit();
  Type("916");
  ASSERT_EQ(Text(), "+7 (916) ");
  const int beeps = MessageBeepCount();
  Press(VK_HOME);
  Press(VK_DELETE);
  EXPECT_EQ(Text(), "+7 (916) ");
  EXPECT_GT(MessageBeepCount(), beeps);
  // Everything selected and a digit typed: the forced start stays in front of it.
  Select(0, static_cast<int>(edit_->Text().size()));
  Type("8");
  EXPECT_EQ(Text(), "+7 (8");
  ExpectSplitIsText();
  Select(0, static_cast<int>(edit_->Text().size()));
  Press(VK_BACK);
  EXPECT_EQ(Text(), "+7 (");
  Type("123");
  EXPECT_EQ(Text(), "+7 (123) ");
}

TEST_F(MaskEditCompletionTyped, LeftAndRightStepOverAForcedRunAsOne) {
  ShowPhoneEdit();
  Type("9161");
  ASSERT_EQ(Text(), "+7 (916) 1");
  Press(VK_LEFT);
  // Behind ") " the caret goes back over the run and the digit before it.
  Press(VK_LEFT);
  EXPECT_EQ(edit_->SelStart(), 6);
  // The digit typed there completes the group; what followed no longer fits behind it.
  Type("0");
  EXPECT_EQ(Text(), "+7 (910) ");
  ExpectSplitIsText();
}

TEST_F(MaskEditCompletionTyped, TheDateSeparatorCompletedIsTheLocalesOfTheMoment) {
  for (const char* locale : {"en-US", "ru-RU"}) {
    SCOPED_TRACE(locale);
    LocaleScope kept(locale);
    Props()->SetMaskKind(emkRegExprEx);
    Props()->SetEditMask(u"\\d\\d/\\d\\d");
    ShowAndFocus();
    edit_->SetEditValue(Variant());
    Settle();
    Type("1231");
    const std::string separator = U8(String(1, FormatSettings().DateSeparator));
    EXPECT_EQ(Text(), "12" + separator + "31");
    Press(VK_BACK);
    Press(VK_BACK);
    EXPECT_EQ(Text(), "12" + separator);
    Press(VK_BACK);
    EXPECT_EQ(Text(), "1");
    Props()->SetEditMask(String());
  }
}

}  // namespace shown_mask_edit
