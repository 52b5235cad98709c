#include "platform/rtl/TextChars.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/String.h"

namespace {

// "a", an emoji (a surrogate pair), "е" with a combining diaeresis, "ж", a joined family emoji.
const String kMixed = S("a😀е\xCC\x88ж👩\xE2\x80\x8D👧");

TEST(TextCharsTest, StepsOverPairsCombiningMarksAndJoinedSequences) {
  std::vector<int> forward{0};
  for (int p = 0; p < static_cast<int>(kMixed.size());) forward.push_back(p = NextCharStart(kMixed, p));
  const std::vector<int> starts{0, 1, 3, 5, 6, 11};
  EXPECT_EQ(forward, starts);
  std::vector<int> backward{static_cast<int>(kMixed.size())};
  for (int p = static_cast<int>(kMixed.size()); p > 0;) backward.insert(backward.begin(), p = PrevCharStart(kMixed, p));
  EXPECT_EQ(backward, starts);
  EXPECT_EQ(CharCount(kMixed), 5);
  EXPECT_EQ(CharCount(u""), 0);

  struct Snap {
    int pos, start;
  } snaps[] = {{0, 0}, {2, 1}, {4, 3}, {5, 5}, {8, 6}, {11, 11}, {40, 11}, {-3, 0}};
  for (const Snap& s : snaps) EXPECT_EQ(CharStartAtOrBefore(kMixed, s.pos), s.start) << s.pos;
  EXPECT_EQ(LeadingCharsLength(kMixed, 3), 5);
  EXPECT_EQ(LeadingCharsLength(kMixed, 9), 11);
}

TEST(TextCharsTest, WithoutLastCharTakesAWholeCharacter) {
  struct Case {
    const char* text;
    const char* left;
  } cases[] = {
      {"ab", "a"}, {"a😀", "a"}, {"aе\xCC\x88", "a"}, {"ж", ""}, {"", ""}, {"a👩\xE2\x80\x8D👧", "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringToUtf8(WithoutLastChar(S(c.text))), c.left) << c.text;
  // What a search drops of a character typed last: the mark alone, the pair whole.
  EXPECT_EQ(StringToUtf8(WithoutLastCodePoint(S("aе\xCC\x88"))), "aе");
  EXPECT_EQ(StringToUtf8(WithoutLastCodePoint(S("a😀"))), "a");
  EXPECT_EQ(StringToUtf8(WithoutLastCodePoint(u"")), "");
  EXPECT_TRUE(EndsInFirstHalf(String(u"a\xD83D")));
  EXPECT_FALSE(EndsInFirstHalf(S("a😀")));
}

TEST(TextCharsTest, PrefixMatchesByCharacterIgnoringCase) {
  struct Case {
    const char* prefix;
    const char* text;
    int length;
  } cases[] = {
      {"", "abc", 0},
      {"AB", "abc", 2},
      {"😀", "😀 smile", 2},
      {"е\xCC\x88л", "Ёлка", 2},      // decomposed typed text against a precomposed item
      {"Ё", "е\xCC\x88лка", 2},       // and the other way round
      {"е", "ёлка", -1},               // е and ё differ
      {"е", "е\xCC\x88лка", -1},       // a letter does not match the same letter with a mark
      {"abcd", "abc", -1},
      {"Ж", "жук", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(StartsWithTextLength(S(c.prefix), S(c.text)), c.length) << c.prefix;
}

TEST(TextCharsTest, TypedUnitsJoinAPairAndDropAStrayHalf) {
  TTypedUnits typed;
  EXPECT_EQ(typed.Take(u'a'), u"a");
  EXPECT_EQ(typed.Take(0xD83D), u"");
  EXPECT_TRUE(typed.Waiting());
  EXPECT_EQ(typed.Take(0xDE00), S("😀"));
  EXPECT_EQ(typed.Take(0xDE00), u"") << "a second half without its first";
  EXPECT_EQ(typed.Take(0xD83D), u"");
  EXPECT_EQ(typed.Take(u'b'), u"b") << "a first half followed by another character is dropped";
  EXPECT_FALSE(typed.Waiting());
}

}  // namespace
