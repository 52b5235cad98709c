// Calendar arithmetic: columns, the first visible day, month steps and the keys' moves.
#include <algorithm>
#include <cmath>

#include "cx/editors-ext/cxCalendar.h"
#include "platform/win/Input.h"

// Works out the calendar's dates by pure arithmetic on the arguments. A week starts on
// AFirstWeekDay, where 0 is Sunday, and the column of a date in such a week, 0 to 6, is the base
// for the grid's first day and for Home and End. With Monday (1) first, a Monday gives 2 - 1 = 1
// and column 0, while a Sunday gives 0 and wraps to column 6. Month steps keep to the years a date
// can encode.
int cxCalendarColumnOf(TDateTime ADate, int AFirstWeekDay) {
  const int d = DayOfWeek(ADate) - AFirstWeekDay;
  return d > 0 ? d - 1 : d + 6;
}

TDateTime cxFirstOfMonth(TDateTime ADate) {
  Word year, month, day;
  DecodeDate(ADate, year, month, day);
  return EncodeDate(year, month, 1);
}

namespace {

// The years a date encodes in.
constexpr Integer kFirstYear = 1, kLastYear = 9999;

}  // namespace

// The day is cut to the length of the new month, so 31 January plus one month is the last day of
// February. A step outside the years 1 to 9999 returns ADate unchanged.
TDateTime cxShiftMonths(TDateTime ADate, int ADelta) {
  Word year, month, day;
  DecodeDate(ADate, year, month, day);
  Integer y = year, m = month;
  IncMonthPair(y, m, ADelta);
  if (y < kFirstYear || y > kLastYear) return ADate;
  return EncodeDate(static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(CheckDayOfMonth(y, m, day)));
}

TDateTime cxLastOfMonth(TDateTime ADate) { return cxFirstOfMonth(ADate) + DaysInMonth(ADate) - 1; }

TDateTime cxCalendarClampDate(TDateTime ADate) {
  if (ADate == cxNullDate) return ADate;
  static const TDateTime first = EncodeDate(kFirstYear, 1, 1);
  static const TDateTime last = EncodeDate(kLastYear, 12, 31);
  return std::clamp(ADate, first, last);
}

TDateTime cxCalendarFirstVisibleDate(TDateTime AFirstDate, int AFirstWeekDay) {
  const int column = cxCalendarColumnOf(AFirstDate, AFirstWeekDay);
  // A month that starts in column 0 gets a full week of the previous month above it; one starting
  // in column 2 begins two days earlier.
  return AFirstDate - (column == 0 ? 7 : column);
}

bool cxCalendarKeyMove(TDateTime ADate, WORD AKey, TShiftState AShift, int AFirstWeekDay, TDateTime& ANewDate) {
  const TDateTime day = std::floor(ADate);
  const bool ctrl = AShift.Contains(ssCtrl);
  const int column = cxCalendarColumnOf(day, AFirstWeekDay);
  switch (AKey) {
    case VK_PRIOR:
      ANewDate = cxShiftMonths(day, -1);
      return true;
    case VK_NEXT:
      ANewDate = cxShiftMonths(day, 1);
      return true;
    case VK_END:
      ANewDate = ctrl ? cxLastOfMonth(day) : day + 6 - column;
      return true;
    case VK_HOME:
      ANewDate = ctrl ? cxFirstOfMonth(day) : day - column;
      return true;
    case VK_LEFT:
      ANewDate = day - 1;
      return true;
    case VK_RIGHT:
      ANewDate = day + 1;
      return true;
    case VK_UP:
    case VK_DOWN:
      // Alt alone with Up or Down is no move, and ANewDate stays untouched; with Ctrl+Alt the key
      // still moves a week.
      if (AShift == TShiftState{ssAlt}) return false;
      ANewDate = day + (AKey == VK_UP ? -7 : 7);
      return true;
    default:
      return false;
  }
}
