// A mask set, changed and removed while the editor is shown and the user has typed into it: the
// typed text is formatted through the new mask and editing goes on under it.
#include "cx/editors/tests/cxShownMaskEdit.h"
#include "platform/win/Shell.h"

namespace shown_mask_edit {
namespace {

using MaskEditMaskSetOverTypedText = ShownMaskEdit;

TEST_F(MaskEditMaskSetOverTypedText, StandardMaskFormatsTheTypedTextAndTypingGoesOn) {
  ShowAndFocus();
  Type("abc");
  // The > makes letters upper case, so abc fills the three letter positions as ABC; the dash comes
  // from the mask and the digits stay blank.
  Props()->SetEditMask(u">LLL-000;1;_");
  Settle();
  EXPECT_EQ(Text(), "ABC-___");
  EXPECT_EQ(edit_->SelLength(), 1);
  Select(4, 0);
  Type("123");
  EXPECT_EQ(Text(), "ABC-123");
  // With the 1 in the second field the dash belongs to the value, so it stays when the mask goes.
  // The x then lands behind the seven characters that had filled the mask.
  Props()->SetEditMask(u"");
  Settle();
  EXPECT_EQ(Text(), "ABC-123");
  Press(VK_END);
  Type("x");
  EXPECT_EQ(Text(), "ABC-123x");
  EXPECT_EQ(edit_->SelLength(), 0);
}

TEST_F(MaskEditMaskSetOverTypedText, StandardMaskChangedAfterTypingKeepsTheDigits) {
  Props()->SetEditMask(u"000;1;_");
  ShowAndFocus();
  Type("12");
  Props()->SetEditMask(u"(000);1;_");
  Settle();
  EXPECT_EQ(Text(), "(12_)");
  // Offset 3 in (12_) is the blank, and a standard mask shows a caret there as that one position
  // selected, hence the length of 1.
  Select(3, 0);
  EXPECT_EQ(edit_->SelLength(), 1);
  Type("9");
  EXPECT_EQ(Text(), "(129)");
}

TEST_F(MaskEditMaskSetOverTypedText, RegExprMaskTakesOverTheTypedTextWithItsSplit) {
  Props()->SetBeepOnError(true);
  ShowAndFocus();
  Type("ab12");
  Props()->SetMaskKind(emkRegExpr);
  Props()->SetEditMask(u"[a-z]+\\d*");
  Settle();
  EXPECT_EQ(Text(), "ab12");
  Press(VK_END);
  Type("3");
  EXPECT_EQ(Text(), "ab123");
  ExpectSplitIsText();
  Press(VK_HOME);
  const int beepsBefore = MessageBeepCount();
  // A 9 in front would give 9ab12, which [a-z]+\d* cannot match, so it is refused with a single
  // beep; the z after it fits.
  Type("9");
  EXPECT_EQ(Text(), "ab123");
  EXPECT_EQ(MessageBeepCount() - beepsBefore, 1);
  Type("z");
  EXPECT_EQ(Text(), "zab123");
  ExpectSplitIsText();
}

TEST_F(MaskEditMaskSetOverTypedText, CompletingMaskSetOverTypedTextAddsItsForcedCharacters) {
  ShowAndFocus();
  Type("12");
  Props()->SetMaskKind(emkRegExprEx);
  Props()->SetEditMask(u"\\d\\d'-'\\d\\d");
  Settle();
  EXPECT_EQ(Text(), "12-");
  Press(VK_END);
  Type("34");
  EXPECT_EQ(Text(), "12-34");
  // The two Backspaces take the 4 and the 3. The dash is forced as soon as two digits stand, so it
  // remains.
  Press(VK_BACK);
  Press(VK_BACK);
  EXPECT_EQ(Text(), "12-");
  ExpectSplitIsText();
}

}  // namespace
}  // namespace shown_mask_edit
