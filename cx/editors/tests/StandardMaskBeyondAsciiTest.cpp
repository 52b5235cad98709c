// The standard mask's classes and case control are ASCII-only: letters of other scripts, whose
// other case may itself be ASCII or outside Latin-1, must pass through unchanged, and a position
// must never take half of a surrogate pair.
#include <gtest/gtest.h>

#include "cx/editors/cxStandardMask.h"

namespace {

struct BeyondAsciiFormatCase {
  const char16_t* mask;
  const char16_t* text;
  const char16_t* expected;
};

class StandardMaskFormatBeyondAscii : public ::testing::TestWithParam<BeyondAsciiFormatCase> {};

TEST_P(StandardMaskFormatBeyondAscii, FormatsAsTheAsciiRulesSay) {
  TcxStandardMask mask;
  mask.Compile(GetParam().mask);
  String text = GetParam().text;
  mask.Format(text);
  EXPECT_EQ(text, String(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandardMaskFormatBeyondAscii,
    ::testing::Values(
        // Upper-casing: y-diaeresis (upper outside Latin-1), dotless i and long s (upper is ASCII),
        // sharp s (upper is two letters) and Cyrillic stay as typed.
        BeyondAsciiFormatCase{u">CCCCC", u"\u00FF\u0131\u017F\u00DF\u0436", u"\u00FF\u0131\u017F\u00DF\u0436"},
        // Lower-casing: Kelvin sign and dotted capital I (lower is ASCII) and Cyrillic stay.
        BeyondAsciiFormatCase{u"<CCC", u"\u212A\u0130\u0416", u"\u212A\u0130\u0416"},
        // ASCII letters beside them still convert.
        BeyondAsciiFormatCase{u">CC<CC", u"a\u00FFB\u0178", u"A\u00FFb\u0178"},
        // A character outside the BMP goes into no position, neither whole nor in halves.
        BeyondAsciiFormatCase{u"CCC", u"a\U0001F600b", u"ab_"},
        BeyondAsciiFormatCase{u"0C0", u"1\U0001F6002", u"12_"},
        // A combining mark is a character of its own: it takes its own 'C' position.
        BeyondAsciiFormatCase{u"CC", u"e\u0301", u"e\u0301"},
        BeyondAsciiFormatCase{u"LL", u"e\u0301x", u"ex"}));

TEST(StandardMaskBeyondAscii, CaseControlLeavesNonAsciiLettersAndReportsTheTest) {
  TcxStandardMask mask;
  mask.Compile(u">C<C");
  ASSERT_EQ(mask.Count(), 2);
  for (Char c : {u'\u00FF', u'\u0131', u'\u017F', u'\u0436'}) {
    Char typed = c;
    EXPECT_TRUE(mask.Items(0)->Check(typed));
    EXPECT_EQ(typed, c);
  }
  for (Char c : {u'\u212A', u'\u0130', u'\u0416'}) {
    Char typed = c;
    EXPECT_TRUE(mask.Items(1)->Check(typed));
    EXPECT_EQ(typed, c);
  }
  Char high = u'\xD83D';
  Char low = u'\xDE00';
  EXPECT_FALSE(mask.Items(0)->Check(high));
  EXPECT_FALSE(mask.Items(0)->Check(low));
}

TEST(StandardMaskBeyondAscii, ValidationRefusesHalvesOfAPair) {
  TcxStandardMask mask;
  mask.Compile(u"CC");
  String pair = u"\U0001F600";
  EXPECT_FALSE(mask.IsFullValid(pair));
  EXPECT_FALSE(mask.IsValid(pair));
  String marked = u"e\u0301";
  EXPECT_TRUE(mask.IsFullValid(marked));
}

// A mask of a few thousand characters compiles to one item per position and formats a text that
// already holds its literals onto the same positions as one typed without them.
TEST(StandardMaskBeyondAscii, LongMaskKeepsOnePositionPerCharacter) {
  constexpr int groups = 1500;
  String mask;
  String digitsOnly;
  String expected;
  for (int i = 0; i < groups; ++i) {
    mask += u"0-";
    const Char digit = static_cast<Char>(u'0' + i % 10);
    digitsOnly += digit;
    expected += digit;
    expected += u'-';
  }
  TcxStandardMask compiled;
  compiled.Compile(mask + u";1;*");
  ASSERT_EQ(compiled.Count(), 2 * groups);
  EXPECT_EQ(compiled.Blank(), u'*');
  EXPECT_EQ(compiled.GetEmptyString().size(), static_cast<size_t>(2 * groups));

  String typed = digitsOnly;
  compiled.Format(typed);
  EXPECT_EQ(typed, expected);
  String withLiterals = expected;
  compiled.Format(withLiterals);
  EXPECT_EQ(withLiterals, expected);
  EXPECT_TRUE(compiled.IsFullValid(withLiterals));
}

}  // namespace
