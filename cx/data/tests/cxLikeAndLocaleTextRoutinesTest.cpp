// The LIKE match, the wildcard stripping, the leading-text comparison, the week start and the
// currency format read by the locale, and the replaceable filter texts.
#include <gtest/gtest.h>

#include "cx/data/cxDataConsts.h"
#include "cx/data/cxDataUtils.h"
#include "cx/data/cxLike.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StringTable.h"

namespace likeLocaleTexts {

// Puts the settings back as they were, whatever a case changed.
struct TSettingsGuard {
  TFormatSettings saved = FormatSettings();
  ~TSettingsGuard() { SetFormatSettings(saved); }
};

struct TLikeCase {
  const char* text;
  const char* pattern;
  bool match;
};

TEST(cxLikeMatchCases, ManyAndOneWildcardsWithoutEscapeCaseSensitive) {
  const TLikeCase cases[] = {
      {"abc", "a%", true},       {"abc", "%b%", true},     {"abc", "a_c", true},    {"abc", "A%", false},
      {"", "%", true},           {"abc", "abc%%", true},   {"abc", "ab", false},    {"ab", "abc", false},
      {"", "", true},            {"", "_", false},         {"a", "", false},        {"abc", "%c", true},
      {"abc", "%b", false},      {"abcbc", "%bc%bc", true}, {"abcb", "%bc%bc", false}, {"abc", "___", true},
      {"abc", "__", false},      {"abc", "%%%", true},     {"a%c", "a%c", true},    {"aXc", "a\\%c", false},
      {"mississippi", "m%iss%pi", true}, {"mississippi", "m%issx%", false},
  };
  for (const TLikeCase& c : cases) {
    EXPECT_EQ(cxLikeMatch(S(c.text), S(c.pattern), u'%', u'_'), c.match) << c.text << " LIKE " << c.pattern;
    EXPECT_EQ(cxLikeMatch(AnsiString(c.text), AnsiString(c.pattern), '%', '_'), c.match)
        << c.text << " LIKE " << c.pattern << " (8-bit)";
  }
}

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
  EXPECT_TRUE(cxLikeMatch(S("abc"), S("a*"), u'*', u'?'));
  EXPECT_TRUE(cxLikeMatch(S("abc"), S("a?c"), u'*', u'?'));
  // With other wildcards the usual ones are plain characters.
  EXPECT_FALSE(cxLikeMatch(S("abc"), S("a%"), u'*', u'?'));
  EXPECT_TRUE(cxLikeMatch(S("a%"), S("a%"), u'*', u'?'));
  EXPECT_FALSE(cxLikeMatch(S("abc"), S("a_c"), u'*', u'?'));
}

TEST(cxLikeMatchCases, LongTextsWithManyWildcardsFinish) {
  // A text of 10,000 characters against a pattern that must try many splits and fail at the end.
  String text(10000, u'a');
  EXPECT_TRUE(cxLikeMatch(text, S("%a%a%a%"), u'%', u'_'));
  EXPECT_FALSE(cxLikeMatch(text, S("%a%a%a%b"), u'%', u'_'));
}

struct TStripCase {
  const char* text;
  int result;
  const char* left;
};

TEST(cxStripLikeWildcardsCases, CollapsesRunsAndTellsWhichEndsHeldWildcards) {
  const TStripCase cases[] = {
      {"%%abc%%%", 3, "abc"}, {"abc%", 1, "abc"}, {"%abc", 2, "abc"}, {"%%", 0, "%"},  {"%", 0, "%"},
      {"", 0, ""},            {"abc", 0, "abc"},  {"a%%b", 0, "a%b"},  {"%a", 2, "a"}, {"a%", 1, "a"},
      {"%a%", 3, "a"},        {"%%%a%%b%%", 3, "a%b"}, {"ab", 0, "ab"},
  };
  for (const TStripCase& c : cases) {
    String text = S(c.text);
    EXPECT_EQ(cxStripLikeWildcards(text, u'%'), c.result) << c.text;
    EXPECT_EQ(text, S(c.left)) << c.text;
  }
}

TEST(cxStripLikeWildcardsCases, UsesTheWildcardItIsGiven) {
  String text = S("**abc%");
  EXPECT_EQ(cxStripLikeWildcards(text, u'*'), 2);
  EXPECT_EQ(text, S("abc%"));
}

struct TStartsCase {
  const char* s;
  const char* t;
  bool leading;
  bool result;
};

TEST(cxTextStartsWithCases, LeadingPartOrWholeTextIgnoringCase) {
  const TStartsCase cases[] = {
      {"Moscow", "mos", true, true},     {"Moscow", "mos", false, false}, {"Moscow", "MOSCOW", false, true},
      {"Moscow", "", true, false},       {"Moscow", "", false, false},    {"", "", true, true},
      {"", "", false, true},             {"", "a", true, false},          {"Mo", "mos", true, false},
      {"Москва", "мос", true, true},     {"москва", "МОСКВА", false, true}, {"Ёлка", "ёл", true, true},
  };
  for (const char* locale : {"ru-RU", "en-US"}) {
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
  EXPECT_DOUBLE_EQ(cxDatePart(-1.25), -1);
  EXPECT_DOUBLE_EQ(cxTimePart(-1.25), -0.25);
}

TEST(cxWeekStartByLocale, FirstDayIsReadAtEveryCall) {
  TSettingsGuard guard;
  // The settings number days 0 = Monday .. 6 = Sunday; the routine answers 0 = Sunday .. 6 = Saturday.
  const std::pair<int, int> days[] = {{0, 1}, {1, 2}, {5, 6}, {6, 0}};
  for (auto [setting, expected] : days) {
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
  const TDateTime wednesday = EncodeDateTime(2024, 1, 3, 15, 30, 0, 0);
  const TDateTime sunday = EncodeDate(2024, 1, 7);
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

TEST(cxCurrencyFormatByLocale, SymbolQuotedAndPlacedByTheCurrencyFormat) {
  TSettingsGuard guard;
  struct TCurrencyCase {
    const char* symbol;
    int decimals;
    int format;
    const char* expected;
  };
  const TCurrencyCase cases[] = {
      {"x.", 2, 1, ",0.00x'.'"}, {"$", 2, 0, "$,0.00"}, {"$", 0, 0, "$,0."},  {"р.", 2, 3, ",0.00 р'.'"},
      {"A,B", 3, 2, "A','B ,0.000"}, {"", 2, 3, ",0.00"},
  };
  for (const TCurrencyCase& c : cases) {
    FormatSettings().CurrencyString = S(c.symbol);
    FormatSettings().CurrencyDecimals = static_cast<Byte>(c.decimals);
    FormatSettings().CurrencyFormat = static_cast<Byte>(c.format);
    EXPECT_EQ(cxCurrencyDisplayFormat(), S(c.expected)) << c.symbol << " " << c.format;
  }
}

String likeLocaleTextsHook(int AResString) { return S("hook ") + IntToStr(AResString); }

TEST(cxFilterResourceTexts, HookGivesTheTextsAndTheStringTableOtherwise) {
  TcxResourceStringHook saved = cxFilterResourceStringHook;
  String savedText = LoadResString(cxSFilterOperatorEqual);
  struct TRestore {
    TcxResourceStringHook hook;
    String text;
    ~TRestore() {
      cxFilterResourceStringHook = hook;
      RegisterResourceString(cxSFilterOperatorEqual, text);
    }
  } restore{saved, savedText};

  cxFilterResourceStringHook = nullptr;
  RegisterResourceString(cxSFilterOperatorEqual, S("равно"));
  EXPECT_EQ(cxGetFilterResourceString(cxSFilterOperatorEqual), S("равно"));
  cxFilterResourceStringHook = &likeLocaleTextsHook;
  EXPECT_EQ(cxGetFilterResourceString(cxSFilterOperatorEqual), S("hook 65011"));
}

}  // namespace likeLocaleTexts
