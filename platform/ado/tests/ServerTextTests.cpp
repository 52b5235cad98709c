/*
 * Checks the program's own reading of date texts, its text collation, its sort keys and its case
 * changes. Date texts run through tables of accepted and refused input. The comparison is first
 * fixed by examples, then serves as the measure for the sort keys, and its UTF-16 form serves as
 * the measure for its UTF-8 form, so a change to it can fail several tests at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ado/ServerText.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/String.h"

namespace {

TEST(ServerText, TextToDateAsTheServerReadsIt) {
  struct Case {
    const char16_t* text;
    bool ok;
    // Compared only where ok is true; what a refused text leaves in the result is not checked.
    TDateTime expected;
  } cases[] = {
      {u"31.12.2003", true, EncodeDate(2003, 12, 31)},
      {u"1.2.2003", true, EncodeDate(2003, 2, 1)},
      {u" 01/02/2003 ", true, EncodeDate(2003, 2, 1)},
      {u"01.02.03", true, EncodeDate(2003, 2, 1)},
      {u"01.02.75", true, EncodeDate(1975, 2, 1)},
      {u"2003-02-01", true, EncodeDate(2003, 2, 1)},
      {u"20030201", true, EncodeDate(2003, 2, 1)},
      {u"01.02.2003 13:45:10", true, EncodeDateTime(2003, 2, 1, 13, 45, 10, 0)},
      {u"00:00:00", true, 2.0},  // a time alone falls on 1900-01-01
      {u"12:30", true, 2.0 + 0.5 + 30.0 / 1440},
      {u"32.12.2003", false, 0},
      {u"29.02.2003", false, 0},
      {u"01.01.1700", false, 0},  // before the server's first day
      {u"", false, 0},
      {u"abc", false, 0},
      {u"01.02.2003x", false, 0},
  };
  for (auto& c : cases) {
    TDateTime d = -1;
    EXPECT_EQ(ParseServerDateTime(c.text, d), c.ok) << StringToUtf8(c.text);
    if (c.ok) {
      // The tolerance is in days, about 0.09 ms: times are fractions of a day, as 12:30 is 2 + 0.5
      // + 30/1440, and need not come out bit for bit equal.
      EXPECT_NEAR(d, c.expected, 1e-9) << StringToUtf8(c.text);
    }
  }
  TDateTime d;
  // Style 104 is narrower than ParseServerDateTime: day.month.year passes, while a year-first date
  // and a lone time, both good above, are refused.
  EXPECT_TRUE(ParseDateStyle104(u"05.06.2007", d));
  EXPECT_EQ(d, EncodeDate(2007, 6, 5));
  EXPECT_FALSE(ParseDateStyle104(u"2007-06-05", d));
  EXPECT_FALSE(ParseDateStyle104(u"00:00:00", d));
}

TEST(ServerText, CollationIgnoresCaseAndTrailingBlanksAndOrdersCyrillic) {
  EXPECT_EQ(CompareServerText(u"Иванов", u"иванов"), 0);
  EXPECT_EQ(CompareServerText(u"ИВАНОВ  ", u"иванов"), 0);
  EXPECT_EQ(CompareServerText(u"Ivanov", u"IVANOV"), 0);
  EXPECT_NE(CompareServerText(u" Иванов", u"Иванов"), 0);  // leading blanks count
  // Alphabet order, not code order: ё sits with е, before ж (its code is after я).
  std::vector<std::u16string> names = {u"Яковлев", u"Ёлкин", u"Жуков",   u"елкин",
                                       u"Зайцев",  u"Abc",   u"абрамов", u"1-й"};
  // std::sort may swap equal elements, so no two names here compare equal: "елкин" and "Ёлкин"
  // differ by е and ё, which puts the small letter first whatever the case.
  std::sort(names.begin(), names.end(), [](auto& a, auto& b) { return CompareServerText(a, b) < 0; });
  std::vector<std::u16string> expected = {u"1-й",   u"Abc",   u"абрамов", u"елкин",
                                          u"Ёлкин", u"Жуков", u"Зайцев",  u"Яковлев"};
  EXPECT_EQ(names, expected);
  // UTF-8 and UTF-16 agree.
  EXPECT_LT(CompareServerText(std::string_view("Ёж"), std::string_view("Жук")), 0);
  EXPECT_GT(CompareServerText(std::string_view("ёж"), std::string_view("еж")), 0);
}

TEST(ServerText, SortKeysOrderAsTheCollation) {
  std::vector<std::u16string> words = {u"Петров", u"петрова", u"Петров ", u"Пётр", u"Петр", u"ПЕТРОВ", u"Пе",
                                       u"",       u"Zeta",    u"alpha",   u"Ёж",   u"еж",   u"ЕЖИК"};
  for (auto& a : words)
    for (auto& b : words) {
      int c = CompareServerText(a, b);
      std::string ka = ServerTextSortKey(a), kb = ServerTextSortKey(b);
      // std::string orders its bytes as unsigned, so keys can be compared bytewise; texts that
      // compare equal, such as "Петров", "Петров " and "ПЕТРОВ", need identical keys.
      int k = ka < kb ? -1 : ka > kb ? 1 : 0;
      EXPECT_EQ(c < 0 ? -1 : c > 0 ? 1 : 0, k) << StringToUtf8(a) << " vs " << StringToUtf8(b);
    }
}

// Bytes compared as the texts the program reads from them: each byte that is not valid UTF-8 is a
// U+FFFD, and a lead byte never takes in the letter after it.
TEST(ServerText, InvalidUtf8ComparesAsTheTextReadFromIt) {
  // Literals such as "a\xc3" "b" are split because a hex escape takes in all the hex digits after
  // it, and b is one.
  const std::string_view texts[] = {"a\xc3" "b", "a\xc3\xa0", "a\xff", "a\xef\xbf\xbd", "a\xe0", "a\xc0\xaf",
                                    "a\xf0\x9f\x98\x80", "a\xed\xa0\x80", "a\xf8\x88\x80\x80", "\xd0 ", "\xd0\xb0",
                                    "\xd0", "a", "ab", "a\xc2", "\xf4\x90\x80\x80"};
  for (std::string_view a : texts)
    for (std::string_view b : texts) {
      const auto sign = [](int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; };
      EXPECT_EQ(sign(CompareServerText(a, b)), sign(CompareServerText(Utf8ToString(a), Utf8ToString(b))))
          << a << " vs " << b;
    }
  // Three bytes become seven: the lone lead byte and \xff each turn into the three bytes of
  // U+FFFD, and the letter between them is still raised to A.
  EXPECT_EQ(ServerUpper("\xd0" "a\xff"), "\xef\xbf\xbd" "A\xef\xbf\xbd");
  EXPECT_EQ(CompareServerText(std::u16string_view(u"a\xD800"), std::u16string_view(u"a\uFFFD")), 0);
}

TEST(ServerText, UpperAndLowerCoverCyrillic) {
  // ß stays one letter and is not widened to SS.
  EXPECT_EQ(ServerUpper("ёлка Ivan ß"), "ЁЛКА IVAN ß");
  EXPECT_EQ(ServerLower("ЁЖИК ABC"), "ёжик abc");
}

}  // namespace
