/*
 * Checks the text, date and currency helpers, plus the hook for filter strings. Pattern matching,
 * wildcard stripping and currency formats run through tables of cases. The tests that depend on
 * regional settings hold a locale scope while they run, and some change the shared settings inside
 * it.
 */
#include <gtest/gtest.h>

#include "cx/data/cxDataUtils.h"
#include "cx/data/cxLike.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/String.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

// In the abcabd row the first ab is followed by c with text still left, so the match must move on
// to the second ab. The aaa row fails because its pattern needs four letters.
TEST(cxLikeMatch, ManyAndOneWildcardsCaseSensitive) {
  const struct {
    const char* text;
    const char* pattern;
    bool expected;
  } cases[] = {
      {"abc", "a%", true},      {"abc", "%b%", true},       {"abc", "a_c", true}, {"abc", "A%", false},
      {"", "%", true},          {"abc", "abc%%", true},     {"abc", "ab", false}, {"", "_", false},
      {"a", "_", true},         {"abc", "%c", true},        {"ab", "a%b%", true}, {"abc", "%", true},
      {"abcabd", "%ab_", true}, {"aaa", "%a%a%a%a", false}, {"абв", "а%", true},  {"x", "", false},
      {"", "", true},           {"abc", "_%_", true},       {"ab", "a%c", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cxLikeMatch(S(c.text), S(c.pattern), u'%', u'_'), c.expected) << c.text << " ~ " << c.pattern;
  // A pattern that would take exponential time with naive backtracking.
  String text(2000, u'a');
  // The text has 2000 letters and no b, so every way of spreading the wildcards fails.
  EXPECT_FALSE(cxLikeMatch(text, u"%a%a%a%a%a%a%a%a%b", u'%', u'_'));
  EXPECT_TRUE(cxLikeMatch(AnsiString("abc"), AnsiString("a*"), '*', '?'));
}

// The text is changed in place. The result is 1 for a wildcard removed at the end, 2 at the start
// and 3 for both. A text of wildcards alone shrinks to one and gives 0, and one in the middle
// stays.
TEST(cxStripLikeWildcards, CollapsesAndStrips) {
  const struct {
    const char* text;
    const char* stripped;
    int result;
  } cases[] = {{"%%abc%%%", "abc", 3}, {"abc%", "abc", 1}, {"%abc", "abc", 2}, {"%%", "%", 0},
               {"a", "a", 0},          {"a%c", "a%c", 0},  {"%a", "a", 2},     {"", "", 0}};
  for (const auto& c : cases) {
    String text = S(c.text);
    EXPECT_EQ(cxStripLikeWildcards(text, u'%'), c.result) << c.text;
    EXPECT_EQ(text, S(c.stripped)) << c.text;
  }
}

TEST(cxTextStartsWith, CaseInsensitiveLeadingOrWhole) {
  const LocaleScope locale("ru-RU");
  EXPECT_TRUE(cxTextStartsWith(u"Moscow", u"mos", true));
  EXPECT_FALSE(cxTextStartsWith(u"Moscow", u"mos", false));
  EXPECT_TRUE(cxTextStartsWith(u"Moscow", u"MOSCOW", false));
  EXPECT_TRUE(cxTextStartsWith(S("Москва"), S("мОС"), true));
  // An empty beginning does not match a text that is not empty; two empty texts are equal.
  EXPECT_FALSE(cxTextStartsWith(u"x", u"", true));
  EXPECT_TRUE(cxTextStartsWith(u"", u"", false));
  EXPECT_FALSE(cxTextStartsWith(u"mo", u"mos", true));
}

TEST(cxStartOfWeek, FollowsTheLocalesFirstDay) {
  const LocaleScope locale("ru-RU");  // Monday first
  EXPECT_EQ(cxGetLocaleFirstDayOfWeek(), 1);
  // The 0.75 is a time of 18:00, which the start of the week must drop. 17 March 2024 is a Sunday:
  // it closes the week of the 11th when Monday comes first, and opens its own when Sunday does.
  TDateTime wednesday = EncodeDate(2024, 3, 13) + 0.75, sunday = EncodeDate(2024, 3, 17);
  EXPECT_EQ(cxStartOfWeek(wednesday), EncodeDate(2024, 3, 11));
  EXPECT_EQ(cxStartOfWeek(sunday), EncodeDate(2024, 3, 11));
  SetLocale("en-US");  // Sunday first
  EXPECT_EQ(cxGetLocaleFirstDayOfWeek(), 0);
  EXPECT_EQ(cxStartOfWeek(sunday), sunday);
  EXPECT_EQ(cxStartOfWeek(wednesday), EncodeDate(2024, 3, 10));
  EXPECT_EQ(cxDatePart(wednesday), EncodeDate(2024, 3, 13));
  EXPECT_DOUBLE_EQ(cxTimePart(wednesday), 0.75);
}

TEST(cxCurrencyDisplayFormat, PlacesTheSymbolByTheLocale) {
  const LocaleScope locale("en-US");
  const struct {
    const char* symbol;
    int format;
    int decimals;
    const char* expected;
  } cases[] = {{"$", 0, 2, "$,0.00"},  {"$", 1, 2, ",0.00$"},     {"$", 2, 2, "$ ,0.00"},
               {"$", 3, 2, ",0.00 $"}, {"x.", 1, 2, ",0.00x'.'"}, {"р.", 3, 2, ",0.00 р'.'"},
               {"", 3, 2, ",0.00"},    {"$", 0, 0, "$,0."}};
  for (const auto& c : cases) {
    FormatSettings().CurrencyString = S(c.symbol);
    FormatSettings().CurrencyFormat = static_cast<Byte>(c.format);
    FormatSettings().CurrencyDecimals = static_cast<Byte>(c.decimals);
    EXPECT_EQ(cxCurrencyDisplayFormat(), S(c.expected)) << c.expected;
  }
}

TEST(cxGetFilterResourceString, HookReplacesTheStringTable) {
  EXPECT_EQ(cxGetFilterResourceString(65011), u"equals");
  cxFilterResourceStringHook = [](int id) { return id == 65011 ? String(u"равно") : String(); };
  EXPECT_EQ(cxGetFilterResourceString(65011), u"равно");
  // The hook is global, so leaving it set would change the strings seen by later tests in the same
  // process.
  cxFilterResourceStringHook = nullptr;
}

}  // namespace
