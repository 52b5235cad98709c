/*
 * Checks the text that FormatSummaryValue builds from a summary kind, a format, a field type, a
 * value and a style. A table covers plain numbers, and separate tests cover digit grouping and
 * dates. Without a format, style 0 puts the kind's name and the value in parentheses, while style
 * 1 leaves the parentheses out. The table's expected numbers are written with a decimal comma, so
 * it needs a locale that uses one.
 */
#include <gtest/gtest.h>

#include "dx/dbgrid/dxDBSummary.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/String.h"

namespace {

struct TSummaryCase {
  TdxSummaryType Type;
  const char16_t* Format;
  TFieldType DataType;
  // A double would round 9007199254740993, which is 2^53 + 1, to 9007199254740992.
  long double Value;
  int Style;
  const char* Expected;
};

// The tests run in the program's Russian locale: a comma separates the decimals.
TEST(DxDBSummary, FormatsNumbersByKindAndStyle) {
  const TSummaryCase cases[] = {
      {cstNone, u"", ftInteger, 5, 1, ""},
      {cstSum, u"", ftFloat, 1234.5, 1, "1234,50"},
      {cstSum, u"", ftFloat, -2, 1, "-2,00"},
      {cstSum, u"", ftFloat, -2, 0, "(SUM=-2,00)"},
      {cstCount, u"", ftInteger, 7, 1, "7"},
      {cstCount, u"", ftInteger, 7, 0, "(COUNT=7)"},
      {cstCount, u"", ftDate, 7, 0, "(COUNT=7)"},
      {cstMin, u"", ftInteger, 3, 1, "MIN=3,00"},
      {cstAvg, u"", ftInteger, 2.5, 0, "(AVG=2,50)"},
      {cstMax, u"0", ftInteger, 9, 1, "9"},
      // 64-bit integers a double cannot hold keep their own digits.
      {cstMax, u"", ftLargeint, 9007199254740993.0L, 1, "MAX=9007199254740993,00"},
      {cstMin, u"0", ftLargeint, -9223372036854775807.0L, 1, "-9223372036854775807"},
      {cstSum, u"", ftLargeint, 9007199254740993.0L, 0, "(SUM=9007199254740993,00)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringToUtf8(FormatSummaryValue(c.Type, c.Format, c.DataType, c.Value, c.Style)), c.Expected)
        << c.Expected;
}

TEST(DxDBSummary, ALargeIntegerKeepsItsDigitsAcrossGroupSeparators) {
  // The separators as the format puts them, then the last digits the value has.
  std::string expected = StringToUtf8(FormatFloat(u"#,##0", 9007199254740000.0));
  // The replacement below overwrites exactly three characters, so the text must end in a full
  // group of zeros, whatever separator stands before it.
  ASSERT_EQ(expected.substr(expected.size() - 3), "000");
  expected.replace(expected.size() - 3, 3, "993");
  EXPECT_EQ(StringToUtf8(FormatSummaryValue(cstMax, u"#,##0", ftLargeint, 9007199254740993.0L, 1)), expected);
}

TEST(DxDBSummary, DatesCarryTheirPrefix) {
  const double day = 45000;
  const std::string date = StringToUtf8(DateToStr(day));
  EXPECT_EQ(StringToUtf8(FormatSummaryValue(cstMin, u"", ftDate, day, 0)), "(MIN=" + date + ")");
  EXPECT_EQ(StringToUtf8(FormatSummaryValue(cstMin, u"", ftDate, day, 1)), "MIN=" + date);
  // A format given for a date takes the place of the whole "(MIN=" and ")" wrapping, even in style
  // 0.
  EXPECT_EQ(StringToUtf8(FormatSummaryValue(cstMin, u"from ", ftDate, day, 0)), "from " + date);
}

}  // namespace
