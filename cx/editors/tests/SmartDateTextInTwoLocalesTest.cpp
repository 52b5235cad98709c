// Typed date texts read in en-US beside ru-RU, with the settings changed between two readings, and
// smart words whose texts were replaced by Cyrillic ones typed in another letter case.
#include <gtest/gtest.h>

#include "cx/editors/cxDateUtils.h"
#include "cx/foundation/cxClasses.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/String.h"

namespace {

// No test finds a locale set for it here, so each one calls SetLocale before it reads a text. The
// clock is a member and thus outlives the whole test body, which keeps the day-relative words on
// the same Wednesday throughout.
class SmartDateInLocales : public ::testing::Test {
 protected:
  // Replaced words and the locale outlast a single test, so both are put back here; a replacement
  // left in place would make later tests read other smart words.
  void TearDown() override {
    cxClearResourceStringReplacements();
    SetLocale("ru-RU");
  }
  // Wednesday, 2026-12-16, at noon.
  VirtualClockScope clock_{EncodeDateTime(2026, 12, 16, 12, 0, 0, 0)};
};

TEST_F(SmartDateInLocales, ADateTextIsReadInTheOrderOfTheLocaleInForceAtReading) {
  struct Case {
    const char* locale;
    const char16_t* text;
    TDateTime expected;
  };
  // The rows alternate between locales, so an order of day and month kept from the previous
  // reading would fail at once: 3/5/2024 and 05.03.2024 must both give 5 March. The last row also
  // has blanks at both ends, which are ignored.
  const Case cases[] = {
      {"en-US", u"3/5/2024", EncodeDate(2024, 3, 5)},
      {"ru-RU", u"05.03.2024", EncodeDate(2024, 3, 5)},
      {"en-US", u"12/25/2024", EncodeDate(2024, 12, 25)},
      {"ru-RU", u"25.12.2024", EncodeDate(2024, 12, 25)},
      {"ru-RU", u" 25.12.2024 ", EncodeDate(2024, 12, 25)},
  };
  for (const Case& c : cases) {
    SetLocale(c.locale);
    TDateTime date = 0;
    EXPECT_TRUE(SmartTextToDate(c.text, date)) << c.locale << " " << StringToUtf8(c.text);
    EXPECT_EQ(date, c.expected) << c.locale << " " << StringToUtf8(c.text);
  }
  // One trailing letter is enough to refuse a date text, and the failed reading stores cxNullDate
  // over the 0 that was in the variable.
  SetLocale("en-US");
  TDateTime date = 0;
  EXPECT_FALSE(SmartTextToDate(u"25.12.2024x", date));
  EXPECT_EQ(date, cxNullDate);
}

TEST_F(SmartDateInLocales, SmartWordsAndOffsetsReadTheSameInEitherLocale) {
  const TDateTime today = EncodeDate(2026, 12, 16);
  struct Case {
    const char16_t* text;
    TDateTime expected;
  };
  // Counted from Wednesday the 16th: "monday" looks forward to the 21st, "first" is Sunday the
  // 13th, "seventh" is Saturday the 19th, and "eom-1" is the 31st less one day.
  const Case cases[] = {
      {u"today+3", today + 3},
      {u"  Today - 2 ", today - 2},
      {u"TOMORROW", today + 1},
      {u"tomorrowx", today + 1},
      {u"monday", today + 5},
      {u"wednesday", today},
      {u"first", today - 3},
      {u"seventh", today + 3},
      {u"bom", EncodeDate(2026, 12, 1)},
      {u"eom-1", EncodeDate(2026, 12, 30)},
  };
  for (const char* locale : {"en-US", "ru-RU"}) {
    SetLocale(locale);
    for (const Case& c : cases) {
      TDateTime date = 0;
      EXPECT_TRUE(SmartTextToDate(c.text, date)) << locale << " " << StringToUtf8(c.text);
      EXPECT_EQ(date, c.expected) << locale << " " << StringToUtf8(c.text);
    }
  }
}

TEST_F(SmartDateInLocales, ReplacedCyrillicWordsMatchInAnyLetterCase) {
  SetLocale("ru-RU");
  // A replacement is keyed by the number of the resource string, so these numbers decide which
  // smart word gets the new text.
  cxSetResourceStringReplacement(64949, u"сегодня");
  cxSetResourceStringReplacement(64951, u"завтра");
  cxSetResourceStringReplacement(64935, u"кнм");  // end of month
  const TDateTime today = EncodeDate(2026, 12, 16);
  struct Case {
    const char16_t* text;
    TDateTime expected;
  };
  // The replacements were set in lower case, so the upper-case and mixed rows match only if letter
  // case is ignored for Cyrillic as well as for ASCII. Offsets still work after a replaced word:
  // "Завтра - 1" is the 17th less one, which is today.
  const Case cases[] = {
      {u"сегодня", today},
      {u"СЕГОДНЯ+2", today + 2},
      {u"Завтра - 1", today},
      {u"КНМ", EncodeDate(2026, 12, 31)},
  };
  for (const Case& c : cases) {
    TDateTime date = 0;
    EXPECT_TRUE(SmartTextToDate(c.text, date)) << StringToUtf8(c.text);
    EXPECT_EQ(date, c.expected) << StringToUtf8(c.text);
  }
  TDateTime date = 0;
  EXPECT_FALSE(SmartTextToDate(u"today", date)) << "the replaced word is no longer read";
}

}  // namespace
