// A mask edit driven through its inner edit: editing and clipboard keys on a standard mask,
// characters of several units against a regular-expression mask, and read-only keys.
#include <gtest/gtest.h>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/tests/TypedCharsCheck.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"

namespace cx_mask_edit_user_input_test {

constexpr UINT kShift = 1, kCtrl = 2;

class MaskEditUserInput : public CxControlsTest {
 protected:
  TcxMaskEdit* ShownMaskEdit(const String& mask, TcxEditMaskKind kind = emkStandard) {
    auto* form = MakeForm();
    auto* edit = Add<TcxMaskEdit>(form, 10, 10, 200, 24);
    edit->ActiveProperties()->SetMaskKind(kind);
    edit->ActiveProperties()->SetEditMask(mask);
    ShowFocused(form, edit);
    return edit;
  }
};

TEST_F(MaskEditUserInput, ClipboardAndErasingKeysKeepTheMaskLiterals) {
  auto* edit = ShownMaskEdit(u"!(999)000;1;_");
  Key(VK_HOME);
  SimulateText(u"12345");
  Pump();
  ASSERT_EQ(edit->Text(), u"(123)45_");

  // Cut of a selection over "(12" blanks the digits, keeps "(" and puts the text on the clipboard.
  Clipboard()->SetAsText(u"");
  edit->SetSelStart(0);
  edit->SetSelLength(3);
  Key('X', kCtrl);
  EXPECT_EQ(edit->Text(), u"(__3)45_");
  EXPECT_FALSE(Clipboard()->AsText().empty());

  // Pasting digits at the first position fills them in behind the literal.
  Clipboard()->SetAsText(u"98");
  edit->SetSelStart(1);
  edit->SetSelLength(0);
  Key(VK_INSERT, kShift);
  EXPECT_EQ(edit->Text().substr(0, 4), u"(983");

  // A paste the mask cannot take changes nothing.
  const String before = edit->Text();
  Clipboard()->SetAsText(u"\U0001F600x");
  edit->SetSelStart(1);
  Key('V', kCtrl);
  EXPECT_EQ(edit->Text(), before);
}

TEST_F(MaskEditUserInput, RegularExpressionMaskRefusesEmojiAndCombiningMarkWhole) {
  auto* edit = ShownMaskEdit(u"\\d+", emkRegExpr);
  SimulateText(u"1\U0001F6002\u0308" u"3");
  Pump();
  EXPECT_EQ(edit->Text(), u"123");
  Key(VK_BACK);
  EXPECT_EQ(edit->Text(), u"12");
}

// A standard mask's positions hold one unit each: an emoji, typed, pasted or given as the value,
// is refused whole where any character may stand, and the characters around it are kept.
TEST_F(MaskEditUserInput, StandardMaskNeverKeepsHalfAnEmoji) {
  auto* edit = ShownMaskEdit(u"cccccc");
  Key(VK_HOME);
  SimulateText(u"a\U0001F600\u0436e\u0301");
  Pump();
  EXPECT_EQ(edit->Text(), u"a\u0436e\u0301__");
  EXPECT_EQ(edit->SelStart(), 4);

  Key(VK_HOME);
  Key(VK_RIGHT);
  SimulateText(u"\U0001F602");
  Pump();
  EXPECT_EQ(edit->Text(), u"a\u0436e\u0301__");
  EXPECT_EQ(edit->SelStart(), 1);

  Clipboard()->SetAsText(u"\U0001F603z");
  Key('V', kCtrl);
  EXPECT_FALSE(HasStrayHalf(edit->Text()));

  edit->SetEditValue(u"x\U0001F604y");
  EXPECT_FALSE(HasStrayHalf(edit->Text()));
  EXPECT_EQ(edit->Text().substr(0, 2), u"xy");
}

TEST_F(MaskEditUserInput, ReadOnlyMaskEditRefusesEveryModifyingKey) {
  auto* edit = ShownMaskEdit(u"!(999)000;1;_");
  Key(VK_HOME);
  SimulateText(u"123456");
  Pump();
  edit->ActiveProperties()->SetReadOnly(true);
  const String before = edit->Text();
  Clipboard()->SetAsText(u"777");
  const std::pair<UINT, UINT> keys[] = {{'X', kCtrl},   {VK_DELETE, kShift}, {'V', kCtrl},
                                        {VK_INSERT, kShift}, {VK_BACK, 0},      {VK_DELETE, 0}};
  for (auto [vk, mods] : keys) {
    edit->SetSelStart(1);
    edit->SetSelLength(2);
    Key(vk, mods);
    EXPECT_EQ(edit->Text(), before) << vk << "/" << mods;
  }
  SimulateText(u"9");
  Pump();
  EXPECT_EQ(edit->Text(), before);
}

}  // namespace cx_mask_edit_user_input_test
