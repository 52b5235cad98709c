// The texts of summary values in group rows and footers, in the locale's number and date formats.
#include <gtest/gtest.h>

#include "dx/dbgrid/dxDBSummary.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// The format settings are shared by the whole program, so each test runs on a changed copy and the
// former settings are put back afterwards.
class DxDBSummaryTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before anything is changed, since TearDown restores from this copy.
    saved = FormatSettings();
    TFormatSettings ru = saved;
    ru.DecimalSeparator = u',';
    SetFormatSettings(ru);
  }
  // Runs even when a test stops at a failed assertion, so the comma does not leak into later
  // tests.
  void TearDown() override { SetFormatSettings(saved); }
  TFormatSettings saved;
};

// Every case passes ftInteger, yet 1234.5 keeps its fraction: without a format a sum shows two
// decimals and a count none. The format "0" replaces both the decimals and the group wrapping, so
// 41.6 gives "42" and not "(SUM=42)".
TEST_F(DxDBSummaryTextTest, NumbersFollowTheKindTheStyleAndTheLocalesSeparator) {
  struct Case {
    TdxSummaryType Type;
    const char16_t* Format;
    long double Value;
    int Style;
    const char* Text;
  } cases[] = {
      {cstSum, u"", 1234.5L, kSummaryStyleFooter, "1234,50"},
      {cstSum, u"", -2, kSummaryStyleFooter, "-2,00"},
      {cstSum, u"", -2, kSummaryStyleGroup, "(SUM=-2,00)"},
      {cstCount, u"", 7, kSummaryStyleFooter, "7"},
      {cstCount, u"", 7, kSummaryStyleGroup, "(COUNT=7)"},
      {cstMin, u"", 3, kSummaryStyleFooter, "MIN=3,00"},
      {cstMax, u"", -1, kSummaryStyleGroup, "(MAX=-1,00)"},
      {cstAvg, u"", 2.5L, kSummaryStyleFooter, "AVG=2,50"},
      {cstSum, u"0", 41.6L, kSummaryStyleGroup, "42"},
      {cstNone, u"", 5, kSummaryStyleGroup, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringToUtf8(FormatSummaryValue(c.Type, c.Format, ftInteger, c.Value, c.Style)), c.Text)
        << c.Text;
}

TEST_F(DxDBSummaryTextTest, DatesShowTheLocalesDateTextBetweenPrefixAndSuffix) {
  const TDateTime day = 45000;
  // Taken after SetUp has run, so the expected date and the formatted one follow the same
  // settings.
  const std::string date = StringToUtf8(DateToStr(day));
  EXPECT_EQ(StringToUtf8(FormatSummaryValue(cstMin, u"", ftDate, day, kSummaryStyleGroup)), "(MIN=" + date + ")");
  EXPECT_EQ(StringToUtf8(FormatSummaryValue(cstMax, u"", ftDate, day, kSummaryStyleFooter)), "MAX=" + date);
  EXPECT_EQ(StringToUtf8(FormatSummaryValue(cstMin, u"from ", ftDate, day, kSummaryStyleGroup)), "from " + date);
  // Counting a date field counts records.
  EXPECT_EQ(StringToUtf8(FormatSummaryValue(cstCount, u"", ftDate, 4, kSummaryStyleGroup)), "(COUNT=4)");
}

}  // namespace
