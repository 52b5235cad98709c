// Smart date words read against a known "now", month stepping and day arithmetic at their edges,
// and date text in both of the program's locales.
#include <gtest/gtest.h>

#include "cx/editors/cxDateUtils.h"
#include "cx/editors/cxFormats.h"
#include "cx/foundation/cxClasses.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/String.h"

namespace smart_date_words_clock {

// Wednesday, 7 February 2024 (a leap year), half past ten.
const TDateTime kWednesday = EncodeDate(2024, 2, 7);
// The fraction is the time as part of a day: 10.5 hours / 24 = 0.4375.
const TDateTime kNow = kWednesday + 0.4375;

// Sets the clock to kNow for the length of each test. The words below are therefore worked out
// from a fixed Wednesday, and the expected values can be written as plain offsets from it.
class SmartDateWordsOnTheClock : public ::testing::Test {
 protected:
  void SetUp() override { SetLocale("en-US"); }
  void TearDown() override {
    cxClearResourceStringReplacements();
    SetLocale("ru-RU");
  }
  VirtualClockScope clock_{kNow};
};

// Expected is a whole day for the calendar words, but "now" keeps its time, so the column holds
// full date-time values.
struct TWordCase {
  const char16_t* Text;
  TDateTime Expected;
};

TEST_F(SmartDateWordsOnTheClock, EachWordGivesItsDayWithTheOffsetAfterIt) {
  // Weekday names look forward from today and today counts: Monday is the 12th, Tuesday the 13th.
  // The ordinals stay inside the current week, which starts on Sunday, so "first" goes back to the
  // 4th and "seventh" on to the 10th. With "eom-29" the offset is taken from 29 February and lands
  // on 31 January, across the month boundary.
  const TWordCase cases[] = {
      {u"today+3", kWednesday + 3},
      {u"  Today - 2 ", kWednesday - 2},
      {u"TOMORROW", kWednesday + 1},
      {u"tomorrowx", kWednesday + 1},  // the rest is no signed number: ignored
      {u"today+", kWednesday},         // a lone sign is too short to be an offset
      {u"today+x", kWednesday},
      {u"yesterday+1", kWednesday},
      {u"Monday", kWednesday + 5},
      {u"wednesday", kWednesday},  // today itself is that weekday
      {u"Tuesday", kWednesday + 6},
      {u"first", kWednesday - 3},  // this week's Sunday
      {u"seventh", kWednesday + 3},
      {u"bom", EncodeDate(2024, 2, 1)},
      {u"eom", EncodeDate(2024, 2, 29)},
      {u"eom-29", EncodeDate(2024, 1, 31)},
      {u"now", kNow},
  };
  for (const TWordCase& c : cases) {
    TDateTime date = 0;
    EXPECT_TRUE(SmartTextToDate(c.Text, date)) << StringToUtf8(c.Text);
    EXPECT_DOUBLE_EQ(date, c.Expected) << StringToUtf8(c.Text);
  }
}

TEST_F(SmartDateWordsOnTheClock, TextThatIsNeitherWordNorDateGivesTheNullDate) {
  for (const char16_t* text : {u"", u"   ", u"soon", u"31/31/2024"}) {
    // Starting from 1 makes the write visible: a failed reading that left the variable alone would
    // still show 1.
    TDateTime date = 1;
    EXPECT_FALSE(SmartTextToDate(text, date)) << StringToUtf8(text);
    // For empty or blank text only the False result is checked; what the variable then holds is
    // left open. The other texts must give cxNullDate.
    if (String(text).find_first_not_of(u' ') != String::npos) {
      EXPECT_EQ(date, cxNullDate) << StringToUtf8(text);
    }
  }
}

TEST_F(SmartDateWordsOnTheClock, AReplacedWordIsReadInsteadOfTheOriginal) {
  cxSetResourceStringReplacement(64949, u"heute");  // "today"
  TDateTime date = 0;
  EXPECT_TRUE(SmartTextToDate(u"heute+1", date));
  EXPECT_DOUBLE_EQ(date, kWednesday + 1);
  // -1 means that no smart word matches. The replacement takes the place of the old text, so the
  // English word stops matching.
  EXPECT_EQ(FindSmartDateWord(u"today"), -1);
  // The edit mask must be built from the words in force, or the editor would refuse to let the
  // replaced word be typed.
  EXPECT_NE(cxGetRegExprDateEditMask(u"dd.mm.yyyy", true).find(u"heute"), String::npos);
}

TEST_F(SmartDateWordsOnTheClock, DottedDatesReadInTheRussianLocale) {
  // Overrides the en-US that SetUp chose; TearDown sets ru-RU again anyway.
  SetLocale("ru-RU");
  TDateTime date = 0;
  EXPECT_TRUE(SmartTextToDate(u"12.02.2024", date));
  EXPECT_DOUBLE_EQ(date, EncodeDate(2024, 2, 12));
  // The word is asked for instead of spelled out, so the check holds whatever text the word has at
  // that moment. Tomorrow plus one is Friday the 9th.
  EXPECT_TRUE(SmartTextToDate(cxGetSmartDateWord(sdwTomorrow) + u"+1", date));
  EXPECT_DOUBLE_EQ(date, kWednesday + 2);
}

TEST(DateArithmetic, MonthStepsCrossYearsInBothDirections) {
  struct TCase {
    Integer Year, Month, Delta, WantYear, WantMonth;
  };
  // The rows around December matter most, because a month total that is a multiple of 12 must
  // become month 12 of the year before, not month 0. From 2024/3, 15 months back gives 3 - 15 =
  // -12, which is December 2022; from 2024/11, 14 on gives 25, which is January 2026.
  const TCase cases[] = {
      {2024, 1, -1, 2023, 12}, {2024, 11, 14, 2026, 1}, {2024, 3, -15, 2022, 12},  {2024, 12, 1, 2025, 1},
      {2024, 6, 0, 2024, 6},   {2024, 1, -12, 2023, 1}, {2024, 12, -24, 2022, 12},
  };
  for (const TCase& c : cases) {
    Integer y = c.Year, m = c.Month;
    IncMonthPair(y, m, c.Delta);
    EXPECT_EQ(y, c.WantYear) << c.Year << "/" << c.Month << " " << c.Delta;
    EXPECT_EQ(m, c.WantMonth) << c.Year << "/" << c.Month << " " << c.Delta;
  }
  Integer y = 2024, m = 1;
  PrevMonthPair(y, m);
  // Year and month are packed into one number, so a single comparison covers both: 2023 * 100 + 12
  // = 202312.
  EXPECT_EQ(y * 100 + m, 202312);
  NextMonthPair(y, m);
  EXPECT_EQ(y * 100 + m, 202401);
}

TEST(DateArithmetic, DaysOfMonthsAndLeapYears) {
  // A day out of range is moved to the nearest end of the month, not carried into the next one: 30
  // February becomes the 28th or 29th, and 0 or -3 becomes the 1st.
  EXPECT_EQ(CheckDayOfMonth(2023, 2, 30), 28);
  EXPECT_EQ(CheckDayOfMonth(2024, 2, 30), 29);
  EXPECT_EQ(CheckDayOfMonth(2024, 5, 0), 1);
  EXPECT_EQ(CheckDayOfMonth(2024, 5, -3), 1);
  EXPECT_EQ(CheckDayOfMonth(2024, 4, 31), 30);
  EXPECT_EQ(CheckDayOfMonth(2024, 4, 17), 17);
  // The 4/100/400 rule is applied to zero and negative years by divisibility alone: -400 is a leap
  // year, while -100 is not because 400 does not divide it.
  for (Integer year : {2000, 2024, -4, -400, 0}) EXPECT_TRUE(cxIsLeapYear(year)) << year;
  for (Integer year : {1900, 2023, -100, -1}) EXPECT_FALSE(cxIsLeapYear(year)) << year;
  EXPECT_EQ(DaysInMonthOf(1900, 2), 28);
  EXPECT_EQ(DaysInMonthOf(2000, 2), 29);
  EXPECT_EQ(DaysInMonthOf(2023, 12), 31);
}

TEST(DateArithmetic, AValueJustShortOfADayCountsAsThatDay) {
  // The day is cut towards zero, so -1.5 gives -1, except that a value a hair short of the next
  // whole day counts as that day. 5e-12 is within that allowance and 1e-6 is not, on either side
  // of which the first two lines stand.
  EXPECT_DOUBLE_EQ(DateOfValue(2 - 5e-12), 2);
  EXPECT_DOUBLE_EQ(DateOfValue(2 - 1e-6), 1);
  EXPECT_DOUBLE_EQ(DateOfValue(-1.5), -1);
  EXPECT_DOUBLE_EQ(DateOfValue(-2 + 5e-12), -2);
  EXPECT_EQ(GetDateElement(deYear, kWednesday), 2024);
  EXPECT_EQ(GetDateElement(deMonth, kWednesday), 2);
  EXPECT_EQ(GetDateElement(deDay, kWednesday), 7);
  // Whole days must drop out, so three days later the time is still 0.4375.
  EXPECT_NEAR(TimeOfValue(kNow + 3), 0.4375, 1e-9);
}

// The parameter is the locale's name, so every test of this suite runs under each locale listed at
// the end.
class DateTextInLocale : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { SetLocale(GetParam()); }
  void TearDown() override { SetLocale("ru-RU"); }
};

TEST_P(DateTextInLocale, MidnightHasNoTimeAndNoonHasTheTimeAfterABlank) {
  const TDateTime day = EncodeDate(2024, 2, 12);
  const String dateOnly = cxDateTimeToText(day);
  EXPECT_FALSE(dateOnly.empty());
  EXPECT_EQ(dateOnly.find(u' '), String::npos) << StringToUtf8(dateOnly);
  TDateTime back = 0;
  // The text must read back to the same day under the same locale, whichever order of day and
  // month it was written in.
  EXPECT_TRUE(TryTextToDate(dateOnly, false, back)) << StringToUtf8(dateOnly);
  EXPECT_DOUBLE_EQ(back, day);

  const String withTime = cxDateTimeToText(day + 0.5);
  // More than one extra character means that something follows the blank, not just the blank
  // itself.
  ASSERT_GT(withTime.size(), dateOnly.size() + 1) << StringToUtf8(withTime);
  EXPECT_EQ(withTime.substr(0, dateOnly.size() + 1), dateOnly + u" ");
  EXPECT_NE(withTime.find(u"12"), String::npos) << StringToUtf8(withTime);

  // The null date has no text of its own: it shows as empty, whichever flag is passed to
  // DateToDisplayText.
  EXPECT_EQ(cxDateTimeToText(cxNullDate), u"");
  EXPECT_EQ(DateToDisplayText(true, cxNullDate), u"");
  EXPECT_EQ(DateToDisplayText(false, cxNullDate), u"");
  EXPECT_EQ(DateToDisplayText(false, day), dateOnly);
}

TEST_P(DateTextInLocale, AnImpossibleDateIsRefusedWithTheNullDate) {
  TDateTime date = 1;
  // 31 February is written in the order and with the separator of the current locale, so the
  // refusal comes from the day being impossible and not from the shape of the text.
  const String text = FormatSettings().DateSeparator == u'.' ? u"31.02.2024" : u"2/31/2024";
  EXPECT_FALSE(TryTextToDate(text, false, date)) << StringToUtf8(text);
  EXPECT_EQ(date, cxNullDate);
}

INSTANTIATE_TEST_SUITE_P(Locales, DateTextInLocale, ::testing::Values("en-US", "ru-RU"));

}  // namespace smart_date_words_clock
