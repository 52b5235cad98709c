// The LIKE match on what the user sees as characters and with other wildcards, the leading-text
// comparison in both locales, the week start for every first day and before 1900, and a currency
// symbol holding commas.
#include <gtest/gtest.h>

#include "cx/data/cxDataUtils.h"
#include "cx/data/cxLike.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

namespace likeLocaleTexts {

// Puts the settings back as they were, whatever a case changed.
struct TSettingsGuard {
  // A copy taken at construction, so the guard has to be declared before a test changes any
  // setting.
  TFormatSettings saved = FormatSettings();
  ~TSettingsGuard() { SetFormatSettings(saved); }
};

struct TLikeCase {
  const char* text;
  const char* pattern;
  bool match;
};

// A character outside the basic plane takes two UTF-16 units, and a letter with a combining accent
// takes two code points, yet one underscore covers either. In "Ce\xCC\x81s" the user sees three
// characters, so "C__" matches and "C___" does not.
TEST(cxLikeMatchCases, OneWildcardStandsForWhatTheUserSeesAsOneCharacter) {
  const TLikeCase cases[] = {
      {"\xF0\x9F\x98\x80", "_", true},          {"\xF0\x9F\x98\x80", "__", false},
      {"a\xF0\x9F\x98\x80" "b", "a_b", true},      {"x\xF0\x9F\x98\x80", "%\xF0\x9F\x98\x80", true},
      {"e\xCC\x81", "_", true},                   {"Ce\xCC\x81s", "C__", true},
      {"Ce\xCC\x81s", "C___", false},             {"\xF0\x9F\x98\x80\xF0\x9F\x98\x81", "%_", true},
  };
  for (const TLikeCase& c : cases)
    EXPECT_EQ(cxLikeMatch(S(c.text), S(c.pattern), u'%', u'_'), c.match) << c.text << " LIKE " << c.pattern;
}

TEST(cxLikeMatchCases, OtherWildcardCharactersReplaceTheDefaultOnes) {
  // The third argument is the wildcard for a run of characters, the fourth the one for a single
  // character.
  EXPECT_TRUE(cxLikeMatch(S("abc"), S("a*"), u'*', u'?'));
  EXPECT_TRUE(cxLikeMatch(S("abc"), S("a?c"), u'*', u'?'));
  // With other wildcards the usual ones are plain characters.
  EXPECT_FALSE(cxLikeMatch(S("abc"), S("a%"), u'*', u'?'));
  EXPECT_TRUE(cxLikeMatch(S("a%"), S("a%"), u'*', u'?'));
  EXPECT_FALSE(cxLikeMatch(S("abc"), S("a_c"), u'*', u'?'));
}

TEST(cxStripLikeWildcardsCases, UsesTheWildcardItIsGiven) {
  String text = S("**abc%");
  // The text is changed in place. The percent stays, because it is not the wildcard passed in.
  EXPECT_EQ(cxStripLikeWildcards(text, u'*'), 2);
  EXPECT_EQ(text, S("abc%"));
}

// With leading set, s has to begin with t; without it the two texts must be equal apart from case.
struct TStartsCase {
  const char* s;
  const char* t;
  bool leading;
  bool result;
};

// An empty t is no prefix of "Moscow" even with leading set, and matches an empty s alone. A t
// longer than s, as in "Mo" and "mos", fails.
TEST(cxTextStartsWithCases, LeadingPartOrWholeTextIgnoringCase) {
  const TStartsCase cases[] = {
      {"Moscow", "mos", true, true},     {"Moscow", "mos", false, false}, {"Moscow", "MOSCOW", false, true},
      {"Moscow", "", true, false},       {"Moscow", "", false, false},    {"", "", true, true},
      {"", "", false, true},             {"", "a", true, false},          {"Mo", "mos", true, false},
      {"Москва", "мос", true, true},     {"москва", "МОСКВА", false, true}, {"Ёлка", "ёл", true, true},
  };
  for (const char* locale : {"ru-RU", "en-US"}) {
    // Lives inside the loop, so one locale is undone before the next is set.
    TSettingsGuard guard;
    SetLocale(locale);
    for (const TStartsCase& c : cases)
      EXPECT_EQ(cxTextStartsWith(S(c.s), S(c.t), c.leading), c.result)
          << locale << ": " << c.s << " / " << c.t << " leading " << c.leading;
  }
}

TEST(cxDateAndTimePartCases, TruncateTowardZero) {
  EXPECT_DOUBLE_EQ(cxDatePart(45000.75), 45000);
  EXPECT_DOUBLE_EQ(cxTimePart(45000.75), 0.75);
  // The two parts add up to the value and share its sign: -1.25 splits into -1 and -0.25, where
  // rounding down would give -2 and 0.75.
  EXPECT_DOUBLE_EQ(cxDatePart(-1.25), -1);
  EXPECT_DOUBLE_EQ(cxTimePart(-1.25), -0.25);
}

TEST(cxWeekStartByLocale, FirstDayIsReadAtEveryCall) {
  TSettingsGuard guard;
  // The settings number days 0 = Monday .. 6 = Sunday; the routine answers 0 = Sunday .. 6 = Saturday.
  const std::pair<int, int> days[] = {{0, 1}, {1, 2}, {5, 6}, {6, 0}};
  // The answer is the setting plus one, modulo 7: Saturday goes from 5 to 6 and Sunday wraps from
  // 6 to 0.
  for (auto [setting, expected] : days) {
    // Changed between calls with no other reset, so an answer remembered from the previous pass
    // would fail.
    FormatSettings().FirstDayOfWeek = static_cast<Byte>(setting);
    EXPECT_EQ(cxGetLocaleFirstDayOfWeek(), expected) << setting;
  }
}

TEST(cxWeekStartByLocale, LatestDayOnOrBeforeWhoseWeekdayIsTheFirst) {
  TSettingsGuard guard;
  struct TWeekCase {
    int firstDaySetting;  // 0 Monday .. 6 Sunday
    TDateTime day;
    TDateTime start;
  };
  // Carries a time of day on purpose; the expected week starts have none.
  const TDateTime wednesday = EncodeDateTime(2024, 1, 3, 15, 30, 0, 0);
  const TDateTime sunday = EncodeDate(2024, 1, 7);
  // The first day itself is its own week start, and the day before it goes back six days: Sunday 7
  // January to Monday 1 January, or Friday 5 January across the year end to Saturday 30 December.
  // The 1899 case is day number -3.25 and must give -5, the Monday two days earlier.
  const TWeekCase cases[] = {
      {0, wednesday, EncodeDate(2024, 1, 1)},
      {0, sunday, EncodeDate(2024, 1, 1)},
      {6, sunday, sunday},
      {6, wednesday, EncodeDate(2023, 12, 31)},
      {5, EncodeDate(2024, 1, 5), EncodeDate(2023, 12, 30)},  // Friday, weeks from Saturday
      {0, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 1)},
      // Before 30 December 1899 the day numbers are negative and the time is taken away from them.
      {0, EncodeDateTime(1899, 12, 27, 6, 0, 0, 0), EncodeDate(1899, 12, 25)},
  };
  for (const TWeekCase& c : cases) {
    FormatSettings().FirstDayOfWeek = static_cast<Byte>(c.firstDaySetting);
    EXPECT_DOUBLE_EQ(cxStartOfWeek(c.day), c.start) << c.firstDaySetting << " " << c.day;
  }
}

TEST(cxCurrencyFormatByLocale, CommasInTheSymbolAreQuotedToo) {
  TSettingsGuard guard;
  struct TCurrencyCase {
    const char* symbol;
    int decimals;
    int format;
    const char* expected;
  };
  // Commas and points in the symbol are quoted one by one, since bare ones would be read as
  // separators in the number format. Format 2 puts the symbol and a space before the number,
  // format 1 puts the symbol straight after it, and the decimals set the zeros after the point: 3
  // gives "0.000".
  const TCurrencyCase cases[] = {{"A,B", 3, 2, "A','B ,0.000"}, {",.", 1, 1, ",0.0',''.'"}};
  for (const TCurrencyCase& c : cases) {
    FormatSettings().CurrencyString = S(c.symbol);
    FormatSettings().CurrencyDecimals = static_cast<Byte>(c.decimals);
    FormatSettings().CurrencyFormat = static_cast<Byte>(c.format);
    EXPECT_EQ(cxCurrencyDisplayFormat(), S(c.expected)) << c.symbol << " " << c.format;
  }
}

}  // namespace likeLocaleTexts
