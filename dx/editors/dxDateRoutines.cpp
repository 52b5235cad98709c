/*
 * Turns typed text into dates and dates into text, following the current ShortDateFormat each time
 * it is called. ParseDateText is the full reading path: a keyword first, then the host's hook,
 * then the variant date conversion. GetDateEditMask and GetDateEditFormat walk the same format and
 * must agree on widths, because text written in one is edited through the other.
 */
#include "dx/editors/dxDateRoutines.h"

#include <cmath>

#include "dx/editors/dxEditorRoutines.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/VarDate.h"

namespace {

// A function-local static exists from its first use, so the hook can be set during static
// initialization too.
TdxDateTextHook& Hook() {
  static TdxDateTextHook hook;
  return hook;
}

// The values are positions in DateKeywords(), so both orders must change together.
enum TKeyword { kToday, kYesterday, kTomorrow, kSunday = 3, kSaturday = 9, kFirst = 10, kSeventh = 16, kBom, kEom, kNow };

TDateTime KeywordDate(int Index) {
  const TDateTime today = Date();
  const int dow = DayOfWeek(today);  // 1 = Sunday
  if (Index >= kSunday && Index <= kSaturday) {
    // The next such weekday, today included: on a Wednesday (4), Friday (index 8) gives 2 days
    // ahead, Monday (index 4) gives -2, hence 5.
    const int d = (Index - 2) - dow;
    return today + (d >= 0 ? d : 7 + d);
  }
  // Days of the current week, from Sunday: on a Wednesday index 10 is today - 3 and index 16 is
  // today + 3.
  if (Index >= kFirst && Index <= kSeventh) return today - dow + (Index - 9);
  Word y, m, d;
  DecodeDate(today, y, m, d);
  switch (Index) {
    case kYesterday: return today - 1;
    case kTomorrow: return today + 1;
    case kBom: return EncodeDate(y, m, 1);
    case kEom: return EncodeDate(y, m, DaysInAMonth(y, m));
    case kNow: return Now();
    default: return today;
  }
}

// The first and the last day the framework's dates hold: 1 January 1 and 31 December 9999.
constexpr double kFirstDay = -693593.0;
constexpr double kLastDay = 2958465.0;

bool IsDateLetter(Char C) { return C == u'd' || C == u'M' || C == u'y'; }

}  // namespace

void SetDateTextHook(TdxDateTextHook Hook_) { Hook() = std::move(Hook_); }

String GetDateEditMask() {
  const String& format = FormatSettings().ShortDateFormat;
  String mask = u"!";
  for (size_t i = 0; i < format.size();) {
    const Char c = format[i];
    if (!IsDateLetter(c)) {
      mask += c;
      ++i;
      continue;
    }
    size_t run = 0;
    while (i + run < format.size() && format[i + run] == c) ++run;
    mask += run <= 2 ? u"99" : c == u'y' ? u"9999" : u"lll";
    i += run;
  }
  return mask + u";1; ";
}

String GetDateEditFormat() {
  const String& format = FormatSettings().ShortDateFormat;
  String result;
  for (size_t i = 0; i < format.size(); ++i) {
    const Char c = format[i];
    // Doubling fills the mask's two places: d.M.yyyy becomes dd.MM.yyyy.
    const bool lone = (c == u'd' || c == u'M') && (i == 0 || format[i - 1] != c) &&
                      (i + 1 >= format.size() || format[i + 1] != c);
    result += c;
    if (lone) result += c;
  }
  const size_t start = result.find(u'M');
  if (start != String::npos) {
    size_t run = 0;
    while (start + run < result.size() && result[start + run] == u'M') ++run;
    if (run > 3) result.erase(start + 3, run - 3);
  }
  return result;
}

bool ParseDateKeyword(const String& Text, TDateTime& Date) {
  const auto& keywords = DateKeywords();
  for (size_t k = 0; k < keywords.size(); ++k) {
    const String& keyword = keywords[k];
    // An empty keyword would match every text. The first match in list order wins, so a keyword
    // that begins another must come after it.
    if (keyword.empty() || Text.size() < keyword.size() || !AnsiSameText(Text.substr(0, keyword.size()), keyword))
      continue;
    TDateTime date = KeywordDate(static_cast<int>(k));
    const String rest = Trim(Text.substr(keyword.size()));
    if (rest.size() >= 2 && (rest[0] == u'+' || rest[0] == u'-')) {
      Int64 days = 0;
      if (TryStrToInt64(Trim(rest.substr(1)), days)) {
        // Converting before negating keeps the smallest Int64 from overflowing.
        date += rest[0] == u'+' ? static_cast<double>(days) : -static_cast<double>(days);
        // Moved past the dates there are, the text names no date (it would be stored and shown
        // as garbage).
        if (std::trunc(date) < kFirstDay || std::trunc(date) > kLastDay) return false;
      }
    }
    Date = date;
    return true;
  }
  return Hook() ? Hook()(Text, Date) : false;
}

bool ParseDateText(const String& Text, TDateTime& Date) {
  String text = Trim(Text);
  if (text.empty()) return false;
  // Only the first two dots become spaces, so a time keeps its own: "24.12.2024 8.30" is read as
  // "24 12 2024 8.30".
  if (FormatSettings().DateSeparator == u'.') {
    int replaced = 0;
    for (Char& c : text)
      if (c == u'.' && replaced < 2) {
        c = u' ';
        ++replaced;
      }
  }
  if (ParseDateKeyword(text, Date)) return true;
  TDateTime value = 0;
  if (!TryVarDateFromStr(text, value)) return false;
  Date = value;
  return true;
}

String DateToLocaleText(TDateTime Date) {
  if (Date == dxNullDate) return {};
  String text = FormatDateTime(FormatSettings().ShortDateFormat, Date);
  if (GetTimePart(Date) != 0) text += u" " + TimeToStr(Date);
  return text;
}

String DateToEditText(bool HasMask, TDateTime Date) {
  if (Date == dxNullDate) return {};
  // The mask has places for the date alone, so the time of day is dropped with it.
  return HasMask ? FormatDateTime(GetDateEditFormat(), Date) : DateToLocaleText(Date);
}
