// Characters outside ASCII typed under a mask through the screen: an emoji (two code units), a
// combining mark and Cyrillic letters, typed, moved over and Backspaced under each mask kind.
#include "cx/editors/tests/cxShownMaskEdit.h"

#include "platform/win/Shell.h"

namespace shown_mask_edit {

// A high half must be followed at once by a low half; anything else counts as lone. D83D DE00
// passes, while D83D as the last unit returns true before the next index is read. An empty string
// gives false.
bool HasLoneSurrogate(const String& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const Char c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return true;
      // Steps over the low half just checked; otherwise the next round would meet it in the branch
      // below and report a whole pair as broken.
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

class MaskEditTypedOutsideAscii : public ShownMaskEdit {};

TEST_F(MaskEditTypedOutsideAscii, StandardLetterPositionsRefuseCyrillicAndEmojiWithABeep) {
  Props()->SetBeepOnError(true);
  Props()->SetEditMask(u"LL-LL;1;_");
  ShowAndFocus();
  ASSERT_EQ(Text(), "__-__");
  const int beeps = MessageBeepCount();
  Type("жу");
  EXPECT_EQ(Text(), "__-__");
  Type("😀");
  EXPECT_EQ(Text(), "__-__");
  // Only a rise is required, so the number of beeps an emoji's two units cause is left open.
  EXPECT_GT(MessageBeepCount(), beeps);
  // The refused characters did not move the caret: "ab" fills the first two places.
  Type("ab");
  EXPECT_EQ(Text(), "ab-__");
}

TEST_F(MaskEditTypedOutsideAscii, AnAnyCharacterPositionNeverHoldsHalfAnEmoji) {
  Props()->SetEditMask(u"CCC;1;_");
  ShowAndFocus();
  // Five code units for three places. The checks fix the length, the first letter and the absence
  // of half pairs, not how the rest is shared out.
  Type("ж😀e\u0301");
  EXPECT_FALSE(HasLoneSurrogate(edit_->Text())) << Text();
  EXPECT_EQ(edit_->Text().size(), 3u);
  EXPECT_EQ(edit_->Text()[0], u'ж');
  Press(VK_BACK);
  Press(VK_BACK);
  Press(VK_BACK);
  EXPECT_FALSE(HasLoneSurrogate(edit_->Text())) << Text();
}

struct RegExprTypedCase {
  TcxEditMaskKind kind;
  const char* mask;
  const char* typed;
  const char* shown;
  // Key presses, not code units: one press turns two emoji into one.
  int backspaces;
  const char* afterBackspaces;
};

TEST_F(MaskEditTypedOutsideAscii, RegularExpressionsTakeWholeCharactersAndBackspaceRemovesThem) {
  // Shown differs from typed where the mask refuses or adds something: \w+ keeps "ab" of "a😀b",
  // and the quoted № appears before "12". In the last row one press removes both the "-" and the
  // emoji.
  const RegExprTypedCase cases[] = {
      {emkRegExpr, ".+", "a😀", "a😀", 1, "a"},
      {emkRegExpr, ".+", "😀😀", "😀😀", 1, "😀"},
      {emkRegExprEx, ".+", "a😀", "a😀", 1, "a"},
      {emkRegExpr, "\\w+", "a😀b", "ab", 1, "a"},
      {emkRegExpr, "[а-я]+", "жук", "жук", 2, "ж"},
      {emkRegExprEx, "'№'\\d+", "12", "№12", 1, "№1"},
      {emkRegExpr, ".*", "e\u0301x", "e\u0301x", 1, "e\u0301"},
      // A forced literal due after the pattern's character comes after the whole emoji.
      {emkRegExprEx, "..'-'\\d", "😀", "😀-", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " <- " + c.typed);
    Props()->SetMaskKind(c.kind);
    Props()->SetEditMask(U16(c.mask));
    ShowAndFocus();
    // The cases share one edit, so the text left by the previous one must go before typing starts.
    edit_->SetEditValue(Variant());
    Settle();
    Press(VK_END);
    Type(c.typed);
    EXPECT_EQ(Text(), c.shown);
    EXPECT_FALSE(HasLoneSurrogate(edit_->Text()));
    ExpectSplitIsText();
    for (int i = 0; i < c.backspaces; ++i) Press(VK_BACK);
    EXPECT_EQ(Text(), c.afterBackspaces);
    EXPECT_FALSE(HasLoneSurrogate(edit_->Text()));
    ExpectSplitIsText();
    // The automaton must stand where the text ends: what follows still fits the mask.
    EXPECT_TRUE(edit_->Mode()->IsFullValid(edit_->Text())) << Text();
    // Clears the pattern so that the kind set at the top of the next round does not meet the old
    // one.
    Props()->SetEditMask(String());
  }
}

TEST_F(MaskEditTypedOutsideAscii, MovingOverAnEmojiKeepsTheSplitWhole) {
  Props()->SetMaskKind(emkRegExpr);
  Props()->SetEditMask(u".+");
  ShowAndFocus();
  Type("a😀b");
  ASSERT_EQ(Text(), "a😀b");
  // Two steps from the end pass "b" and the whole emoji, so the caret stands at 1, right behind
  // "a".
  Press(VK_LEFT);
  Press(VK_LEFT);
  ExpectSplitIsText();
  Type("x");
  EXPECT_FALSE(HasLoneSurrogate(edit_->Text())) << Text();
  EXPECT_EQ(Text(), "ax😀b");
  ExpectSplitIsText();
  // The caret is behind "x", so this single press removes both units of the emoji.
  Press(VK_DELETE);
  EXPECT_EQ(Text(), "axb");
  ExpectSplitIsText();
}

TEST_F(MaskEditTypedOutsideAscii, CaseInsensitiveCyrillicTakesThePatternsCase) {
  Props()->SetMaskKind(emkRegExpr);
  Props()->SetEditMask(u"'ЖУК'\\d");
  ShowAndFocus();
  // Typed in lower case, shown in the case the pattern is written in.
  Type("жук7");
  EXPECT_EQ(Text(), "ЖУК7");
  Props()->SetCaseInsensitive(false);
  edit_->SetEditValue(Variant());
  Settle();
  Type("жук7");
  // "ж" no longer matches "Ж", the letters after it cannot start the text, and neither can "7", so
  // nothing is kept.
  EXPECT_EQ(Text(), "");
}

}  // namespace shown_mask_edit
