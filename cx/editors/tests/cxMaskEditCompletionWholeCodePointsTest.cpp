// A completing regular-expression mask never puts a forced character between the two halves of a
// character typed as a surrogate pair: the literal after '.' follows the whole character, and
// Backspace takes the literal and the whole character together.
#include <gtest/gtest.h>

#include "cx/editors/tests/TypedCharsCheck.h"
#include "cx/editors/tests/cxShownMaskEdit.h"

namespace mask_completion_code_points {

class MaskEditCompletionWholeCodePoints : public shown_mask_edit::ShownMaskEdit {
 protected:
  void ShowCompleting(const char16_t* AMask) {
    Props()->SetMaskKind(emkRegExprEx);
    Props()->SetEditMask(AMask);
    ShowAndFocus();
  }
};

const char* const kGrin = "\U0001F600";

TEST_F(MaskEditCompletionWholeCodePoints, LiteralFollowsTheWholeTypedCharacter) {
  ShowCompleting(u".-.");
  Type(kGrin);
  EXPECT_EQ(Text(), std::string(kGrin) + "-");
  EXPECT_EQ(edit_->SelStart(), 3);
  ExpectSplitIsText();
  Type(kGrin);
  EXPECT_EQ(Text(), std::string(kGrin) + "-" + kGrin);
  EXPECT_FALSE(HasStrayHalf(edit_->Text()));
}

TEST_F(MaskEditCompletionWholeCodePoints, BackspaceTakesTheLiteralAndTheWholeCharacter) {
  ShowCompleting(u"[ab].-.");
  Type(std::string("a") + kGrin);
  ASSERT_EQ(Text(), std::string("a") + kGrin + "-");
  Press(VK_BACK);
  EXPECT_EQ(Text(), "a");
  EXPECT_EQ(edit_->SelStart(), 1);
  Type("b");
  EXPECT_EQ(Text(), "ab-");
  ExpectSplitIsText();
}

TEST_F(MaskEditCompletionWholeCodePoints, ClassWithoutTheCharacterRefusesBothHalves) {
  ShowCompleting(u"\\d-.");
  Type(kGrin);
  EXPECT_EQ(Text(), "");
  Type("1");
  EXPECT_EQ(Text(), "1-");
  ExpectSplitIsText();
}

}  // namespace mask_completion_code_points
