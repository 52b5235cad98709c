// The "SysMonthCal32" class: one month under a title; the days before and after it fill the first
// and last weeks in grey. A click on a day or Enter picks it (MCN_SELECT); moving the selection
// by keys or by the title's arrows reports MCN_SELCHANGE.
#include "platform/forms/native/MonthCalWindow.h"

#include <algorithm>

#include "platform/forms/native/MonthCalControls.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/win/Windows.h"

namespace {

// Margin in pixels beside the grid of days and below it.
constexpr int kPad = 4;

// Day numbers without the time of day.
int DayNumber(TDateTime d) { return static_cast<int>(d); }
// Takes only the date fields, so the result has no time of day and can be compared directly with
// other days.
TDateTime FromSystemTime(const SYSTEMTIME& t) { return EncodeDate(t.wYear, t.wMonth, t.wDay); }
// 0 Monday .. 6 Sunday, the locale's numbering of weekdays.
int WeekdayFromMonday(TDateTime d) { return (DayOfWeek(d) + 5) % 7; }

// Counts in months since year 0, which carries over year ends in both directions, then cuts the
// day to the length of the new month. 31 January 2024 plus 1 is 2024 * 12 + 0 + 1 = 24289, which
// is year 2024, month 2, and the day becomes 29.
TDateTime AddMonths(TDateTime day, int months) {
  Word y, m, d;
  DecodeDate(day, y, m, d);
  int total = y * 12 + (m - 1) + months;
  Word ny = static_cast<Word>(total / 12), nm = static_cast<Word>(total % 12 + 1);
  return EncodeDate(ny, nm, std::min<Word>(d, MonthDays[IsLeapYear(ny)][nm]));
}

// Holds the selected day, today and the month shown. User input goes through MoveTo, which applies
// the range, shows the day's month and notifies the parent; the messages that set values change
// the fields directly and stay silent.
class TMonthCal {
 public:
  explicit TMonthCal(HWND h) : hwnd_(h) {
    selected_ = today_ = DateOf(Now());
    firstDay_ = FormatSettings().FirstDayOfWeek;
  }
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  struct TMetrics {
    int cellW, cellH, titleH, gridTop;
  };
  TMetrics Metrics() const;
  TDateTime FirstShown() const;
  // The day in a grid cell (0..41).
  TDateTime CellDay(int cell) const { return FirstShown() + cell; }
  RECT CellRect(int cell) const;
  RECT PrevRect() const;
  RECT NextRect() const;
  MCHITTESTINFO HitTest(POINT p) const;
  TDateTime Clamp(TDateTime d) const;
  // Moves the selection (and the month shown with it); MCN_SELCHANGE when it moved.
  void MoveTo(TDateTime day);
  void NotifySelection(UINT code);
  void OnMouseDown(POINT p);
  bool OnKeyDown(UINT vk);
  void Paint(HDC dc);

  HWND hwnd_;
  HFONT font_ = nullptr;
  TDateTime selected_;
  TDateTime today_;
  // Zero until a month has been chosen. FirstShown then uses the month of the selection, and Paint
  // stores it here.
  Word shownYear_ = 0, shownMonth_ = 0;
  // First column of the grid, 0 Monday to 6 Sunday.
  int firstDay_ = 0;
  // Set by MCM_SETFIRSTDAYOFWEEK: the locale's no longer applies.
  bool firstDayAssigned_ = false;
  bool hasMin_ = false, hasMax_ = false;
  // Each limit counts only while its flag above is set.
  TDateTime min_ = 0, max_ = 0;
};

// Measured anew from the font on every call, so a font change has nothing stored to update. A line
// height of 16 gives cells 18 high, a title of 24 and a grid that starts at 24 + 18 + 3 = 45.
TMonthCal::TMetrics TMonthCal::Metrics() const {
  TMeasureDC m;
  m.SetFont(ControlFont(font_));
  const int line = FontLineHeight(ControlFont(font_));
  TMetrics r;
  r.cellW = m.Width(u"00") + 8;
  r.cellH = line + 2;
  r.titleH = line + 8;
  r.gridTop = r.titleH + r.cellH + 3;
  return r;
}

// Goes back from the first of the month to the nearest first day of the week, 0 to 6 days. If the
// month begins on a Thursday (3) and weeks on Sunday (6), that is (3 - 6 + 7) % 7 = 4 days. At
// most 6 + 31 = 37 cells are then needed, so 42 hold any month.
TDateTime TMonthCal::FirstShown() const {
  Word y = shownYear_, m = shownMonth_;
  if (!y) {
    Word d;
    DecodeDate(selected_, y, m, d);
  }
  TDateTime first = EncodeDate(y, m, 1);
  return first - (WeekdayFromMonday(first) - firstDay_ + 7) % 7;
}

// Cells run row by row, a week to a row: cell 9 is in column 2 of the second week.
RECT TMonthCal::CellRect(int cell) const {
  TMetrics m = Metrics();
  const int x = kPad + (cell % 7) * m.cellW, y = m.gridTop + (cell / 7) * m.cellH;
  return RECT{x, y, x + m.cellW, y + m.cellH};
}

RECT TMonthCal::PrevRect() const {
  TMetrics m = Metrics();
  return RECT{kPad, 2, kPad + m.cellW, m.titleH - 2};
}

RECT TMonthCal::NextRect() const {
  TMetrics m = Metrics();
  const int right = kPad + 7 * m.cellW;
  return RECT{right - m.cellW, 2, right, m.titleH - 2};
}

// The arrows lie inside the title, so they are tested before it. The date is filled in only for a
// day cell; the weekday names and the margins leave the result at MCHT_NOWHERE.
MCHITTESTINFO TMonthCal::HitTest(POINT p) const {
  MCHITTESTINFO info;
  info.pt = p;
  RECT prev = PrevRect(), next = NextRect();
  if (PtInRect(&prev, p)) {
    info.uHit = MCHT_TITLEBTNPREV;
    return info;
  }
  if (PtInRect(&next, p)) {
    info.uHit = MCHT_TITLEBTNNEXT;
    return info;
  }
  TMetrics m = Metrics();
  if (p.y < m.titleH) {
    info.uHit = MCHT_TITLE;
    return info;
  }
  for (int cell = 0; cell < 42; ++cell) {
    RECT r = CellRect(cell);
    if (!PtInRect(&r, p)) continue;
    TDateTime day = CellDay(cell);
    info.st = DateTimeToSystemTime(day);
    info.uHit = info.st.wMonth != shownMonth_ ? (day < EncodeDate(shownYear_, shownMonth_, 1) ? MCHT_CALENDARDATEPREV
                                                                                             : MCHT_CALENDARDATENEXT)
                                              : MCHT_CALENDARDAY;
    return info;
  }
  return info;
}

// Also serves as the range test: a day is allowed when it comes back unchanged.
TDateTime TMonthCal::Clamp(TDateTime d) const {
  if (hasMin_ && d < min_) d = min_;
  if (hasMax_ && d > max_) d = max_;
  return d;
}

void TMonthCal::NotifySelection(UINT code) {
  NMSELCHANGE n;
  // One day is selected at a time, so the range reported starts and ends on it.
  n.stSelStart = n.stSelEnd = DateTimeToSystemTime(selected_);
  NotifyParent(hwnd_, code, &n.nmhdr);
}

void TMonthCal::MoveTo(TDateTime day) {
  day = Clamp(DateOf(day));
  Word d;
  // The month shown is set before the test for an unchanged day, so the view returns to the
  // selection's month even when the day stays the same.
  DecodeDate(day, shownYear_, shownMonth_, d);
  InvalidateRect(hwnd_, nullptr, FALSE);
  if (DayNumber(day) == DayNumber(selected_)) return;
  selected_ = day;
  NotifySelection(MCN_SELCHANGE);
}

void TMonthCal::OnMouseDown(POINT p) {
  MCHITTESTINFO hit = HitTest(p);
  switch (hit.uHit) {
    // The arrows move the selection itself by a month, not just the view, so the range can hold
    // them back.
    case MCHT_TITLEBTNPREV: MoveTo(AddMonths(selected_, -1)); break;
    case MCHT_TITLEBTNNEXT: MoveTo(AddMonths(selected_, 1)); break;
    case MCHT_CALENDARDAY:
    case MCHT_CALENDARDATEPREV:
    case MCHT_CALENDARDATENEXT: {
      TDateTime day = FromSystemTime(hit.st);
      if (Clamp(day) != day) return;  // outside the range: not pickable
      MoveTo(day);
      // Sent after any MCN_SELCHANGE from MoveTo, and also when the day clicked was already
      // selected.
      NotifySelection(MCN_SELECT);
      break;
    }
    default: break;
  }
}

// Returns whether the key was used; the caller hands the others to DefWindowProc. Moves go through
// MoveTo, so a step past the range stops at its limit.
bool TMonthCal::OnKeyDown(UINT vk) {
  Word y, m, d;
  DecodeDate(selected_, y, m, d);
  switch (vk) {
    case VK_LEFT: MoveTo(selected_ - 1); return true;
    case VK_RIGHT: MoveTo(selected_ + 1); return true;
    case VK_UP: MoveTo(selected_ - 7); return true;
    case VK_DOWN: MoveTo(selected_ + 7); return true;
    case VK_PRIOR: MoveTo(AddMonths(selected_, -1)); return true;
    case VK_NEXT: MoveTo(AddMonths(selected_, 1)); return true;
    case VK_HOME: MoveTo(EncodeDate(y, m, 1)); return true;
    case VK_END: MoveTo(EncodeDate(y, m, MonthDays[IsLeapYear(y)][m])); return true;
    case VK_RETURN: NotifySelection(MCN_SELECT); return true;
    default: return false;
  }
}

void TMonthCal::Paint(HDC dc) {
  // The title and the test for days of other months read the shown month, so it must be set before
  // anything is drawn.
  if (!shownYear_) {
    Word d;
    DecodeDate(selected_, shownYear_, shownMonth_, d);
  }
  const TFormatSettings& fs = FormatSettings();
  TMetrics m = Metrics();
  RECT client;
  GetClientRect(hwnd_, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(font_));
  SetBkMode(dc, TRANSPARENT);
  auto text = [dc](const String& s, RECT r, UINT flags, int color) {
    SetTextColor(dc, GetSysColor(color));
    DrawText(dc, s.c_str(), static_cast<int>(s.size()), &r, flags | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  };
  // Title: month and year between the arrows.
  RECT title{0, 0, client.right, m.titleH};
  FillRect(dc, &title, GetSysColorBrush(COLOR_BTNFACE));
  RECT prev = PrevRect(), next = NextRect();
  DrawFrameControl(dc, &prev, DFC_SCROLL, DFCS_SCROLLLEFT);
  DrawFrameControl(dc, &next, DFC_SCROLL, DFCS_SCROLLRIGHT);
  text(fs.LongMonthNames[shownMonth_ - 1] + u" " + IntToStr(static_cast<int>(shownYear_)), title, DT_CENTER,
       COLOR_BTNTEXT);
  // Weekday names from the locale's first day, a line under them.
  for (int c = 0; c < 7; ++c) {
    RECT r = CellRect(c);
    // The first week's cells are moved up to just below the title. With a title of 24 and a grid
    // at 45 that is 21 pixels, so the names sit from 24 to 42, above the line at 43.
    OffsetRect(&r, 0, -(m.gridTop - m.titleH));
    // The names start with Sunday while firstDay_ counts from Monday, hence the 1: firstDay_ 6
    // gives index 0, Sunday, for the first column.
    text(fs.ShortDayNames[static_cast<size_t>((firstDay_ + c + 1) % 7)], r, DT_CENTER, COLOR_WINDOWTEXT);
  }
  RECT line{kPad, m.gridTop - 2, kPad + 7 * m.cellW, m.gridTop - 1};
  FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
  for (int cell = 0; cell < 42; ++cell) {
    TDateTime day = CellDay(cell);
    Word y, mo, d;
    DecodeDate(day, y, mo, d);
    RECT r = CellRect(cell);
    const bool other = mo != shownMonth_;
    const bool selected = DayNumber(day) == DayNumber(selected_);
    if (selected) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    // Drawn after the highlight, so today's frame stays visible when today is selected.
    if (DayNumber(day) == DayNumber(today_)) {
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      FrameRect(dc, &r, red);
      DeleteObject(red);
    }
    // A day out of range is grey like the days of other months, but the highlight colour of the
    // selection comes before both.
    const bool disabled = Clamp(day) != day;
    text(IntToStr(static_cast<int>(d)), r, DT_CENTER,
         selected ? COLOR_HIGHLIGHTTEXT : other || disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
  }
  SelectObject(dc, oldFont);
}

LRESULT TMonthCal::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case MCM_GETCURSEL:
      if (!lParam) return FALSE;
      *reinterpret_cast<SYSTEMTIME*>(lParam) = DateTimeToSystemTime(selected_);
      return TRUE;
    case MCM_SETCURSEL: {
      if (!lParam) return FALSE;
      TDateTime day = FromSystemTime(*reinterpret_cast<const SYSTEMTIME*>(lParam));
      // A day out of range is refused, not moved to the nearest limit as MoveTo would do.
      if (Clamp(day) != day) return FALSE;
      selected_ = day;
      Word d;
      DecodeDate(day, shownYear_, shownMonth_, d);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return TRUE;
    }
    case MCM_GETMINREQRECT: {
      // Room for six weeks whatever the month, so the size needed does not change from month to
      // month.
      TMetrics m = Metrics();
      *reinterpret_cast<RECT*>(lParam) = RECT{0, 0, 2 * kPad + 7 * m.cellW, m.gridTop + 6 * m.cellH + kPad};
      return TRUE;
    }
    case MCM_SETTODAY:
      // Without a date, today goes back to the system's current day.
      today_ = lParam ? FromSystemTime(*reinterpret_cast<const SYSTEMTIME*>(lParam)) : DateOf(Now());
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case MCM_GETTODAY: *reinterpret_cast<SYSTEMTIME*>(lParam) = DateTimeToSystemTime(today_); return TRUE;
    case MCM_HITTEST: {
      auto* info = reinterpret_cast<MCHITTESTINFO*>(lParam);
      *info = HitTest(info->pt);
      return static_cast<LRESULT>(info->uHit);
    }
    case MCM_SETFIRSTDAYOFWEEK: {
      const int old = firstDay_;
      firstDay_ = static_cast<int>(lParam) % 7;
      firstDayAssigned_ = true;
      InvalidateRect(hwnd_, nullptr, FALSE);
      return old;
    }
    case MCM_SETRANGE: {
      auto* range = reinterpret_cast<const SYSTEMTIME*>(lParam);
      // A limit whose flag is missing is removed, and its array entry is not read.
      hasMin_ = (wParam & GDTR_MIN) != 0;
      hasMax_ = (wParam & GDTR_MAX) != 0;
      if (hasMin_) min_ = FromSystemTime(range[0]);
      if (hasMax_) max_ = FromSystemTime(range[1]);
      // The selection may now lie outside the range and is pulled to the nearest limit, without a
      // notification.
      selected_ = Clamp(selected_);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return TRUE;
    }
    case WM_SETTINGCHANGE:
      // The names of the months and days (and the first day of the week) are the locale's.
      if (wParam == 0 && lParam && String(reinterpret_cast<const char16_t*>(lParam)) == u"intl") {
        if (!firstDayAssigned_) firstDay_ = FormatSettings().FirstDayOfWeek;
        InvalidateRect(hwnd_, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONDOWN: OnMouseDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_KEYDOWN: return OnKeyDown(static_cast<UINT>(wParam)) ? 0 : DefWindowProc(hwnd_, msg, wParam, lParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: return PaintClient(hwnd_, msg, wParam, [&](HDC dc) { Paint(dc); });
    default: return DefWindowProc(hwnd_, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT MonthCalWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return WithWindowState<TMonthCal>(hwnd, msg, wParam, lParam,
                                    [&](TMonthCal& c) { return c.Handle(msg, wParam, lParam); });
}
