// Regular-expression masks typed into as a user types: refused characters, the rest of the text
// cut off when it no longer fits, forced separators of the completing kind in a second locale, and
// the forced start that neither Backspace nor Delete can remove.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/tests/cxShownMaskEdit.h"
#include "platform/win/Shell.h"

namespace editors_outside_regexpr_mask_typing_test {

using shown_mask_edit::ShownMaskEdit;

// Types into a shown edit with a regular-expression mask and checks text, caret and the number of
// beeps after each step. Every test first calls Use, which sets the mask and shows the edit, then
// sends characters and keys. Beeps are compared as differences, so a count taken earlier does not
// matter.
class OutsideRegExprMaskTyping : public ShownMaskEdit {
 protected:
  void Use(TcxEditMaskKind AKind, const char16_t* AMask) {
    // Refusals can only be counted if errors beep. The mask is in place before the edit is shown
    // and focused, and a completing mask then already displays its forced start.
    Props()->SetBeepOnError(true);
    Props()->SetMaskKind(AKind);
    Props()->SetEditMask(String(AMask));
    ShowAndFocus();
  }
  int Beeps() const { return MessageBeepCount(); }
};

TEST_F(OutsideRegExprMaskTyping, RefusedCharacterBeepsOnceAndTypingGoesOn) {
  Use(emkRegExpr, u"\\d+");
  const int before = Beeps();
  // The "a" is refused with one beep and the "3" after it is still taken.
  Type("12a3");
  EXPECT_EQ(Text(), "123");
  EXPECT_EQ(Beeps() - before, 1);
  Press(VK_HOME);
  Type("9");
  EXPECT_EQ(Text(), "9123");
  ExpectSplitIsText();
}

TEST_F(OutsideRegExprMaskTyping, RestThatNoLongerFitsIsCutOff) {
  Use(emkRegExpr, u"[a-z]\\d");
  Type("a1");
  Press(VK_HOME);
  const int before = Beeps();
  Type("5");
  EXPECT_EQ(Text(), "a1");
  EXPECT_EQ(Beeps() - before, 1);
  // "b" goes in before "a1", but the mask wants a digit next, so the whole rest is dropped rather
  // than just the "a".
  Type("b");
  EXPECT_EQ(Text(), "b");
  EXPECT_EQ(edit_->SelStart(), 1);
  ExpectSplitIsText();
}

TEST_F(OutsideRegExprMaskTyping, DeleteAtTheStartCutsTheRestThatNoLongerFits) {
  Use(emkRegExpr, u"[a-z]\\d");
  Type("a1");
  Press(VK_HOME);
  // Without its letter the remaining "1" cannot start the mask, so it goes too.
  Press(VK_DELETE);
  EXPECT_EQ(Text(), "");
  Type("b2");
  EXPECT_EQ(Text(), "b2");
  ExpectSplitIsText();
}

TEST_F(OutsideRegExprMaskTyping, WholeTextReplacedBehindTheForcedStart) {
  Use(emkRegExprEx, u"\\(\\d\\d\\d\\)");
  Press(VK_END);
  Type("123");
  EXPECT_EQ(Text(), "(123)");
  Select(0, 5);
  // The selection includes the opening bracket; the mask puts it back before the "4".
  Type("4");
  EXPECT_EQ(Text(), "(4");
  Type("56");
  EXPECT_EQ(Text(), "(456)");
}

TEST_F(OutsideRegExprMaskTyping, AlternativesRefuseAMixAndTakeAWholeReplacement) {
  Use(emkRegExpr, u"ab|cd");
  Type("ab");
  Press(VK_LEFT);
  Type("x");
  EXPECT_EQ(Text(), "ab");
  Select(0, 2);
  // "x" fitted neither alternative, but with the whole text selected "c" may start the other one.
  Type("c");
  EXPECT_EQ(Text(), "c");
  Type("d");
  EXPECT_EQ(Text(), "cd");
  ExpectSplitIsText();
}

TEST_F(OutsideRegExprMaskTyping, ForcedDateSeparatorOfTheLocaleComesAndGoesWithItsDigit) {
  for (const char* locale : {"en-US", "ru-RU"}) {
    SCOPED_TRACE(locale);
    LocaleScope scope(locale);
    const std::string sep = shown_mask_edit::U8(String(1, FormatSettings().DateSeparator));
    // The edit is rebuilt inside the locale scope, so it is created under the locale whose
    // separator was just read.
    TearDown();
    SetUp();
    Use(emkRegExprEx, u"\\d\\d/\\d\\d");
    Type("12");
    EXPECT_EQ(Text(), "12" + sep);
    Press(VK_BACK);
    EXPECT_EQ(Text(), "1");
    Type("2");
    EXPECT_EQ(Text(), "12" + sep);
    // One step left from the end of "12" and its separator passes the separator and the "2"
    // together.
    Press(VK_LEFT);
    EXPECT_EQ(edit_->SelStart(), 1);
    Press(VK_END);
    Type("34");
    EXPECT_EQ(Text(), "12" + sep + "34");
    // A selection over the separator replaced by one digit: the separator is due again.
    Select(1, 3);
    Type("5");
    EXPECT_EQ(Text(), "15" + sep + "4");
  }
}

TEST_F(OutsideRegExprMaskTyping, ForcedStartStaysUnderBackspaceAndDelete) {
  Use(emkRegExprEx, u"\\(\\d\\d\\d\\)");
  EXPECT_EQ(Text(), "(");
  EXPECT_TRUE(edit_->Mode()->IsFullValid(String(u"(")));
  Press(VK_END);
  int before = Beeps();
  Press(VK_BACK);
  EXPECT_EQ(Text(), "(");
  EXPECT_EQ(Beeps() - before, 1);
  Press(VK_HOME);
  before = Beeps();
  Press(VK_DELETE);
  EXPECT_EQ(Text(), "(");
  EXPECT_EQ(Beeps() - before, 1);
  before = Beeps();
  Press(VK_BACK);
  EXPECT_EQ(Text(), "(");
  // At the very start there is nothing before the caret to refuse, so Backspace stays silent.
  EXPECT_EQ(Beeps() - before, 0);
  Press(VK_END);
  Type("123");
  EXPECT_EQ(Text(), "(123)");
}

}  // namespace editors_outside_regexpr_mask_typing_test
