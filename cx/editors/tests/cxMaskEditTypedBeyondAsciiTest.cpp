// Characters a user types outside ASCII into masked positions, through the screen's input path:
// letters whose other case lies outside Latin-1 (or is ASCII), Cyrillic, a character outside the
// BMP and a combining mark. No position may end up holding half of a surrogate pair, and a
// regular-expression mode's split must stay the text shown.
#include "cx/editors/tests/TypedCharsCheck.h"
#include "cx/editors/tests/cxShownMaskEdit.h"
#include "platform/win/Shell.h"

namespace shown_mask_edit {
namespace {

class MaskEditTypedBeyondAscii : public ShownMaskEdit {
 protected:
  void UseMask(TcxEditMaskKind kind, const String& mask) {
    Props()->SetBeepOnError(true);
    Props()->SetMaskKind(kind);
    Props()->SetEditMask(mask);
    ShowAndFocus();
  }
};

struct StandardTypedCase {
  const char* mask;
  const char* typed;
  const char* shown;
  int beeps;
};

TEST_F(MaskEditTypedBeyondAscii, StandardCaseControlConvertsOnlyAsciiLetters) {
  const StandardTypedCase cases[] = {
      {">CCCC", "\u00FF\u0131a\u017F", "\u00FF\u0131A\u017F", 0},
      {"<CCC", "\u212A\u0130B", "\u212A\u0130b", 0},
      {">LL", "\u00E9\u0436ab", "AB", 2},
      {"CCC", "\u0436\u0416z", "\u0436\u0416z", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    TearDown();
    SetUp();
    UseMask(emkStandard, U16(c.mask));
    const int beepsBefore = MessageBeepCount();
    Type(c.typed);
    EXPECT_EQ(Text(), c.shown);
    EXPECT_EQ(MessageBeepCount() - beepsBefore, c.beeps);
  }
}

TEST_F(MaskEditTypedBeyondAscii, StandardCombiningMarkTakesAPositionAndIsBlankedAlone) {
  UseMask(emkStandard, u"CCC;1;_");
  Type("e\u0301x");
  EXPECT_EQ(Text(), "e\u0301x");
  Press(VK_BACK);
  Press(VK_BACK);
  EXPECT_EQ(Text(), "e__");
  EXPECT_EQ(edit_->SelStart(), 1);
}

TEST_F(MaskEditTypedBeyondAscii, RegExprCaseInsensitiveCyrillicTakesThePatternsCase) {
  UseMask(emkRegExpr, u"\u0436+\u00FF?");
  Type("\u0416\u0436\u0416\u0178");
  EXPECT_EQ(Text(), "\u0436\u0436\u0436\u00FF");
  ExpectSplitIsText();
}

// A pattern's own letters and pairs are kept whatever the locale's 8-bit code page can hold.
TEST_F(MaskEditTypedBeyondAscii, PatternBeyondTheCodePageMatchesInEachLocale) {
  for (const char* locale : {"en-US", "ru-RU"}) {
    SCOPED_TRACE(locale);
    TearDown();
    SetUp();
    LocaleScope scope(locale);
    UseMask(emkRegExpr, u"'\u0436\u00FF\U0001F600'\\d");
    Type("\u0416\u0178\U0001F6007");
    EXPECT_EQ(Text(), "\u0436\u00FF\U0001F6007");
    ExpectSplitIsText();
  }
}

// The completing mode places its split lazily; it must still step over the pair whole.
TEST_F(MaskEditTypedBeyondAscii, CompletingModeMovesOverAPairAsOneCharacter) {
  UseMask(emkRegExprEx, u".*");
  Type("a\U0001F600b");
  Press(VK_LEFT);
  Press(VK_LEFT);
  EXPECT_EQ(edit_->SelStart(), 1);
  Type("x");
  EXPECT_EQ(Text(), "ax\U0001F600b");
  Press(VK_RIGHT);
  EXPECT_EQ(edit_->SelStart(), 4);
  Press(VK_DELETE);
  EXPECT_EQ(Text(), "ax\U0001F600");
  EXPECT_FALSE(HasStrayHalf(edit_->Text()));
  ExpectSplitIsText();
}

}  // namespace
}  // namespace shown_mask_edit
