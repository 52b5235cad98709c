// Masks and texts of a few thousand characters on a shown editor: each key changes the text once,
// a run of literals is crossed in one step, and a regular-expression split follows the caret over
// the whole text. Counts, not time, say whether the work grew with the length.
#include "cx/editors/tests/cxShownMaskEdit.h"

namespace shown_mask_edit {
namespace {

class MaskEditLongMask : public ShownMaskEdit {
 protected:
  void CountChanges() {
    Props()->OnChange = [this](TObject*) { ++changes_; };
  }
  int changes_ = 0;
};

TEST_F(MaskEditLongMask, StandardTypingChangesTheTextOncePerKey) {
  constexpr int groups = 1500;
  String mask;
  for (int i = 0; i < groups; ++i) mask += u"00-";
  Props()->SetEditMask(mask + u";1;_");
  ShowAndFocus();
  ASSERT_EQ(edit_->Text().size(), static_cast<size_t>(3 * groups));
  CountChanges();
  constexpr int typed = 60;
  std::string digits;
  std::string expected;
  for (int i = 0; i < typed; ++i) {
    digits += static_cast<char>('0' + i % 10);
    expected += static_cast<char>('0' + i % 10);
    if (i % 2 == 1) expected += '-';
  }
  Type(digits);
  EXPECT_EQ(Text().substr(0, expected.size()), expected);
  EXPECT_EQ(edit_->SelStart(), static_cast<int>(expected.size()));
  EXPECT_EQ(changes_, typed);
  Press(VK_END);
  EXPECT_EQ(edit_->SelStart(), 3 * groups);
  Press(VK_HOME);
  EXPECT_EQ(edit_->SelStart(), 0);
  EXPECT_EQ(changes_, typed);
}

TEST_F(MaskEditLongMask, StandardRunOfLiteralsIsCrossedInOneStep) {
  constexpr int literals = 3000;
  Props()->SetEditMask(String(literals, u'x') + u"0" + String(literals, u'y') + u"0");
  ShowAndFocus();
  CountChanges();
  Press(VK_HOME);
  EXPECT_EQ(edit_->SelStart(), literals);
  EXPECT_EQ(edit_->SelLength(), 1);
  Type("12");
  EXPECT_EQ(edit_->Text().substr(literals - 1, 3), u"x1y");
  EXPECT_EQ(edit_->Text().back(), u'2');
  EXPECT_EQ(changes_, 2);
  EXPECT_EQ(edit_->SelStart(), 2 * literals + 2);
  Press(VK_LEFT);
  Press(VK_LEFT);
  EXPECT_EQ(edit_->SelStart(), literals);
}

TEST_F(MaskEditLongMask, RegExprSplitFollowsTheCaretOverALongText) {
  Props()->SetMaskKind(emkRegExpr);
  Props()->SetEditMask(u"(\\d|-)*");
  ShowAndFocus();
  String text;
  for (int i = 0; i < 1500; ++i) text += String(1, static_cast<Char>(u'0' + i % 10)) + u"-";
  edit_->SetEditValue(Variant(text));
  Settle();
  ASSERT_EQ(edit_->Text(), text);
  Press(VK_HOME);
  Type("7-");
  EXPECT_EQ(edit_->Text(), u"7-" + text);
  ExpectSplitIsText();
  Select(1500, 0);
  Type("3");
  EXPECT_EQ(edit_->Text().size(), text.size() + 3);
  ExpectSplitIsText();
  auto* mode = dynamic_cast<TcxMaskEditRegExprMode*>(edit_->Mode());
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->RegExpr->Automat()->HistoryCount(), static_cast<int>(mode->Left.size()));
  Press(VK_END);
  EXPECT_EQ(mode->RegExpr->Automat()->HistoryCount(), static_cast<int>(edit_->Text().size()));
  ExpectSplitIsText();
}

// A forced run of thousands of characters comes in behind one typed character and leaves with it.
TEST_F(MaskEditLongMask, CompletingModeInsertsAndErasesALongForcedRunAsOne) {
  constexpr int forced = 2000;
  Props()->SetMaskKind(emkRegExprEx);
  Props()->SetEditMask(u"\\d'" + String(forced, u'x') + u"'\\d");
  ShowAndFocus();
  CountChanges();
  Type("1");
  ASSERT_EQ(edit_->Text(), u"1" + String(forced, u'x'));
  EXPECT_LE(changes_, forced + 1);
  ExpectSplitIsText();
  Type("2");
  EXPECT_EQ(edit_->Text().back(), u'2');
  Press(VK_BACK);
  Press(VK_BACK);
  EXPECT_EQ(edit_->Text(), u"");
  EXPECT_LE(changes_, 2 * (forced + 2));
  ExpectSplitIsText();
}

}  // namespace
}  // namespace shown_mask_edit
