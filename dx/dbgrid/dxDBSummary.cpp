/*
 * Reads field values for summaries, folds them into a running value and turns the result into
 * display text. SummaryFieldValue supplies one record's value, CombineSummary merges it into the
 * total, and FormatSummaryValue later picks a date or a number form for the finished value. The
 * number formatter works on doubles, so FormatExactFloat writes the true digits of a large integer
 * back into the text it produced. Nothing is remembered between calls; the running value belongs
 * to the caller.
 */
#include "dx/dbgrid/dxDBSummary.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/data/Field.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/NumberText.h"

namespace {

struct TBuiltInFormat {
  const char16_t* Number[2];
  const char16_t* DatePrefix[2];
};

// The table is indexed by the enum's own value, so its rows must stay in the order cstNone,
// cstSum, cstMin, cstMax, cstCount, cstAvg. Inside a row, index 0 serves the group row and 1 the
// footer.
const TBuiltInFormat& BuiltIn(TdxSummaryType Type) {
  static const TBuiltInFormat kFormats[] = {
      {{u"", u""}, {u"", u""}},
      {{u"(SUM=0.00);(SUM=-0.00)", u"0.00;-0.00"}, {u"(SUM=", u""}},
      {{u"(MIN=0.00);(MIN=-0.00)", u"MIN=0.00;MIN=-0.00"}, {u"(MIN=", u"MIN="}},
      {{u"(MAX=0.00);(MAX=-0.00)", u"MAX=0.00;MAX=-0.00"}, {u"(MAX=", u"MAX="}},
      {{u"(COUNT=0)", u"0"}, {u"", u""}},
      {{u"(AVG=0.00);(AVG=-0.00)", u"AVG=0.00;AVG=-0.00"}, {u"(AVG=", u"AVG="}},
  };
  return kFormats[static_cast<int>(Type)];
}

bool IsDateType(TFieldType T) { return T == ftDate || T == ftTime || T == ftDateTime; }

String DateText(TFieldType DataType, double Value) {
  if (DataType == ftDate) return DateToStr(Value);
  if (DataType == ftTime) return TimeToStr(Value);
  return DateTimeToStr(Value);
}

bool IsIntegerType(TFieldType T) {
  return T == ftSmallint || T == ftInteger || T == ftWord || T == ftAutoInc || T == ftLargeint;
}

// The number formats work in doubles and show 15 significant digits. An integer a double cannot
// hold is formatted as the nearest double, whose integer digits (as many, skipping group
// separators) are then replaced by its own.
bool IsGroupSeparator(char16_t C) { return C == u' ' || C == u'\u00A0' || C == u'\u202F' || C == u',' || C == u'\''; }

// The integer digits of |Value| as a number format shows them: 15 significant digits, then zeros.
std::string ShownIntegerDigits(double Value) {
  char buffer[32];
  // One leading digit and 14 decimals make the 15 significant digits. 9007199254740992 prints as
  // 9.00719925474099e+15, and padding to exponent + 1 = 16 places gives 9007199254740990.
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(Value));
  std::string mantissa;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') mantissa += *p;
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  // Some of the 15 digits are decimals here, so there is no integer run to return.
  if (exponent + 1 < static_cast<int>(mantissa.size())) return std::string();
  mantissa.resize(static_cast<size_t>(exponent + 1), '0');
  return mantissa;
}

// The places in Text of the digit run Digits, group separators allowed between its digits.
std::vector<size_t> FindDigitRun(const String& Text, const std::string& Digits) {
  for (size_t start = 0; start < Text.size(); ++start) {
    std::vector<size_t> places;
    for (size_t i = start; i < Text.size() && places.size() < Digits.size(); ++i) {
      if (Text[i] == static_cast<char16_t>(Digits[places.size()]))
        places.push_back(i);
      else if (places.empty() || !IsGroupSeparator(Text[i]))
        break;
    }
    // The whole run: a digit right after it would mean the match ran into the decimals.
    const size_t after = places.empty() ? 0 : places.back() + 1;
    if (places.size() == Digits.size() && (after >= Text.size() || Text[after] < u'0' || Text[after] > u'9'))
      return places;
  }
  return {};
}

String FormatExactFloat(const String& Format, long double Value) {
  const double nearest = static_cast<double>(Value);
  String text = FormatFloat(Format, nearest);
  // The upper bounds keep the casts to unsigned long long in range. The double is tested as well,
  // because rounding can lift a value just below 2^64 to 2^64 itself.
  if (static_cast<long double>(nearest) == Value || std::trunc(Value) != Value || std::fabs(Value) >= 0x1p64L ||
      std::fabs(nearest) >= 0x1p64)
    return text;
  const std::string own = std::to_string(static_cast<unsigned long long>(std::fabs(Value)));
  // The text may show either spelling of the double. For 9007199254740993 they are
  // 9007199254740990 and 9007199254740992; the one found is overwritten digit by digit, which
  // leaves sign, separators and decimals in place.
  for (const std::string& shown :
       {ShownIntegerDigits(nearest), std::to_string(static_cast<unsigned long long>(std::fabs(nearest)))}) {
    if (shown.size() != own.size()) continue;
    const std::vector<size_t> places = FindDigitRun(text, shown);
    if (places.empty()) continue;
    for (size_t d = 0; d < places.size(); ++d) text[places[d]] = static_cast<char16_t>(own[d]);
    return text;
  }
  return text;
}

}  // namespace

long double SummaryFieldValue(const TField* Field) {
  if (!Field || Field->IsNull()) return 0;
  if (IsIntegerType(Field->DataType())) return static_cast<long double>(Field->AsLargeInt());
  return Field->AsFloat();
}

void CombineSummary(TdxSummaryType Kind, long double V, long double& Value, bool& HasValue) {
  // Without the flag the initial 0 would take part, and the maximum of -5 and -3 would come out as
  // 0.
  if (!HasValue) {
    Value = V;
    HasValue = true;
    return;
  }
  switch (Kind) {
    case cstSum:
    case cstAvg:
      Value += V;
      break;
    case cstMin:
      if (V < Value) Value = V;
      break;
    case cstMax:
      if (V > Value) Value = V;
      break;
    default:
      break;
  }
}

String FormatSummaryValue(TdxSummaryType SummaryType, const String& Format, TFieldType DataType, long double Value,
                          int Style) {
  if (SummaryType == cstNone) return String();
  const int style = Style == kSummaryStyleGroup ? 0 : 1;
  const TBuiltInFormat& builtIn = BuiltIn(SummaryType);
  // A count of dates is still a number, so the field type matters only for the other kinds.
  if (SummaryType == cstCount || !IsDateType(DataType))
    return FormatExactFloat(Format.empty() ? String(builtIn.Number[style]) : Format, Value);
  const double day = static_cast<double>(Value);
  // For dates the caller's Format is not a pattern: it is put in front of the date text as it
  // stands, with no closing bracket added.
  if (!Format.empty()) return Format + DateText(DataType, day);
  return String(builtIn.DatePrefix[style]) + DateText(DataType, day) + (style == 0 ? u")" : u"");
}
