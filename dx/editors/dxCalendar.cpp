/*
 * Keeps a picked date range and shows it in a one-month grid with arrows, a month list and
 * optional today and clear buttons. Keys and mouse both go through SetPickStart, which sets the
 * pick, scrolls it into view and repaints. A left press starts one of several modes, held in
 * scrollDelta_, monthList_ and the button flags; MouseMove and MouseUp test them in that order
 * before treating the press as one on the days. Accepting a date calls ClosePopup first and
 * DateSelected after it. The geometry comes from CalcMetrics, so it must run after a font change
 * and before anything is measured or painted.
 */
#include "dx/editors/dxCalendar.h"

#include <cmath>
#include <utility>

#include "dx/editors/dxEditButtonPaint.h"
#include "dx/editors/dxEditConsts.h"
#include "dx/editors/dxMonthListBox.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StringTable.h"
#include "platform/win/Windows.h"

namespace {

constexpr UINT_PTR kScrollTimer = 1;
constexpr UINT kScrollInterval = 170;
constexpr TColor kTodayFrame = static_cast<TColor>(0x000080);

// Month starts are compared with == in SetMonthStart, so each one is reduced to day 1 with no time
// of day.
TDateTime FirstOfMonth(TDateTime Date) {
  Word y, m, d;
  DecodeDate(Date, y, m, d);
  return EncodeDate(y, m, 1);
}

void DrawTextIn(HDC DC, const RECT& Rect, const String& Text, UINT Flags, TColor Color, TColor Back) {
  SetTextColor(DC, ColorToColorRef(Color));
  SetBkColor(DC, ColorToColorRef(Back));
  SetBkMode(DC, OPAQUE);
  RECT r = Rect;
  DrawText(DC, Text.c_str(), static_cast<int>(Text.size()), &r, Flags);
}

}  // namespace

// Turns a setting that counts from Monday as 0 into a day number that counts from Sunday as 0: 0
// becomes 1 and 6 becomes 0. DateColumn and the weekday captions both build on this numbering.
int CalendarFirstDayOfWeek() { return (FormatSettings().FirstDayOfWeek + 1) % 7; }

// --- Selection model ---

TRENVIK_IMPLEMENT_CLASS(TCustomdxCalendar)

TCustomdxCalendar::TCustomdxCalendar(TComponent* AOwner) : TdxInplacePopupControl(AOwner) {}

// The two ends may lie in either order, so the earlier one is the start. A null end is tested for
// first, so that it cannot be returned as the minimum.
TDateTime TCustomdxCalendar::GetPickStart() const {
  if (pickEnd_ == dxNullDate) return pickStart_;
  return std::min(pickStart_, pickEnd_);
}

TDateTime TCustomdxCalendar::GetPickEnd() const { return std::max(pickStart_, pickEnd_); }

void TCustomdxCalendar::SetMonthStart(TDateTime Date) { monthStart_ = Date; }

void TCustomdxCalendar::SetPickStart(TDateTime Date) {
  pickStart_ = Date;
  // Emptying the end first makes SetPickEnd see a change even when the same date is picked again.
  // For a null date it sees none and returns without a repaint, so callers that clear the pick
  // must invalidate for themselves.
  pickEnd_ = dxNullDate;
  SetPickEnd(Date);
}

void TCustomdxCalendar::SetPickEnd(TDateTime Date) {
  if (pickEnd_ == Date) return;
  pickEnd_ = Date;
  MakeSelectionVisible();
  if (HandleAllocated()) Invalidate();
}

// --- The one-month grid ---

TRENVIK_IMPLEMENT_CLASS(TdxGridDatePopup)

TRENVIK_MESSAGE_MAP(TdxGridDatePopup) {
  M.On(CM_FONTCHANGED, &TdxGridDatePopup::CMFontChanged);
  M.On(WM_TIMER, &TdxGridDatePopup::WMTimer);
  M.On(WM_GETDLGCODE, &TdxGridDatePopup::WMGetDlgCode);
  M.On(WM_CANCELMODE, &TdxGridDatePopup::WMPressCut);
  M.On(WM_CAPTURECHANGED, &TdxGridDatePopup::WMPressCut);
}

TdxGridDatePopup::TdxGridDatePopup(TComponent* AOwner) : TCustomdxCalendar(AOwner) {
  monthStart_ = FirstOfMonth(Date());
  SetIsPopup(true);
  // A provisional size; FitToMetrics sets the real one from the font.
  SetBounds(0, 0, 20, 20);
  SetControlStyle(ControlStyle() + TControlStyle{csDoubleClicks});
  SetTabStop(true);
  CalcMetrics();
}

TdxGridDatePopup::~TdxGridDatePopup() = default;

// Derives the sizes from the width and height of "0" in the current font. With a digit 6 wide and
// 13 high, a day column is 18 wide, the side margins 12, a day row 15 high, the caption 18 and the
// weekday row 16.
void TdxGridDatePopup::CalcMetrics() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  const int w0 = canvas->TextWidth(u"0");
  const int h0 = canvas->TextHeight(u"0");
  dayColWidth_ = 3 * w0;
  sideMargin_ = 2 * w0;
  dayRowHeight_ = h0 + 2;
  captionHeight_ = h0 + 4 + 1;
  weekdayRowHeight_ = h0 + 3;
  todayWidth_ = canvas->TextWidth(LoadResString(dxSDateToday)) + dayColWidth_;
  clearWidth_ = canvas->TextWidth(LoadResString(dxSDateClear)) + dayColWidth_;
  const int size = Font()->Size();
  buttonGap_ = size / 2;
  bottomButtonHeight_ = static_cast<int>(std::lround(canvas->TextHeight(u"Wg") * 20.0 / 13));
  // From top to bottom: the gap under the dividing line, the button, and three quarters of the
  // font size below it. With size 8 and a 20 pixel button that is 4 + 20 + 6 = 30.
  buttonAreaHeight_ = size * 3 / 4 + buttonGap_ + bottomButtonHeight_;
}

void TdxGridDatePopup::FitToMetrics() {
  CalcMetrics();
  SetClientWidth(2 * sideMargin_ + 7 * dayColWidth_);
  // The extra pixel holds the line that Paint draws just above the button area. With the sizes of
  // the example in CalcMetrics the client area is 150 wide and 125 high without buttons.
  SetClientHeight(captionHeight_ + weekdayRowHeight_ + 6 * dayRowHeight_ + 1 +
                  (ButtonsShown() ? buttonAreaHeight_ : 0));
}

void TdxGridDatePopup::CMFontChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  FitToMetrics();
}

void TdxGridDatePopup::WMGetDlgCode(TMessage& Message) {
  inherited::Dispatch(Message);
  Message.Result |= DLGC_WANTARROWS;
}

// Gives 0 for the first day of the week and 6 for the last. DayOfWeek counts Sunday as 1, so with
// weeks starting on Monday (first day 1) a Monday gives 2 - 1 = 1 and column 0, while a Sunday
// gives 1 - 1 = 0 and column 6.
int TdxGridDatePopup::DateColumn(TDateTime Date) const {
  const int diff = DayOfWeek(Date) - CalendarFirstDayOfWeek();
  return diff > 0 ? diff - 1 : diff + 6;
}

// At most 7 days come before the month, so even 31 days end by cell 38 of the 42 and the whole
// month is in view.
TDateTime TdxGridDatePopup::GetFirstVisibleDate() {
  const int column = DateColumn(monthStart_);
  // A month starting in the first column shows a whole week of the month before.
  return monthStart_ - (column == 0 ? 7 : column);
}

TDateTime TdxGridDatePopup::GetLastMonthDate() {
  Word y, m, d;
  DecodeDate(monthStart_, y, m, d);
  return EncodeDate(y, m, DaysInAMonth(y, m));
}

void TdxGridDatePopup::SetMonthStart(TDateTime Date) {
  const TDateTime first = FirstOfMonth(Date);
  if (first == monthStart_) return;
  monthStart_ = first;
  if (HandleAllocated()) Invalidate();
}

// This grid picks a single day: moving the end moves the start with it.
void TdxGridDatePopup::SetPickEnd(TDateTime Date) {
  pickStart_ = Date;
  TCustomdxCalendar::SetPickEnd(Date);
}

// Going back, it first tries the month before the selected one, as the date may show among that
// grid's trailing days; if it does not, the second test moves on to the date's own month. With
// Sunday-first weeks, going from March 2024 to 24 February tries January, whose last cell is 10
// February, and then settles on February.
void TdxGridDatePopup::MakeSelectionVisible() {
  const TDateTime selected = GetPickStart();
  if (selected == dxNullDate) return;
  if (GetFirstVisibleDate() > selected) SetMonthStart(IncMonth(FirstOfMonth(selected), -1));
  if (GetLastVisibleDate() < selected) SetMonthStart(selected);
}

RECT TdxGridDatePopup::DaysRect() const {
  const int top = captionHeight_ + weekdayRowHeight_;
  return RECT{sideMargin_, top, sideMargin_ + 7 * dayColWidth_, top + 6 * dayRowHeight_};
}

// PtInRect leaves out the right and bottom edges, so the column stays within 0 to 6 and the row
// within 0 to 5. Grey days of the neighbouring months are returned like the others.
TDateTime TdxGridDatePopup::GetDateAtPos(POINT Point) {
  const RECT days = DaysRect();
  if (!PtInRect(&days, Point)) return dxNullDate;
  const int column = (Point.x - days.left) / dayColWidth_;
  const int row = (Point.y - days.top) / dayRowHeight_;
  return GetFirstVisibleDate() + row * 7 + column;
}

RECT TdxGridDatePopup::DayCellRect(TDateTime Date) {
  // The inverse of GetDateAtPos. The time of day is dropped first, and a date outside the 42 cells
  // gets an empty rectangle.
  const int index = static_cast<int>(DateOf(Date) - GetFirstVisibleDate());
  if (index < 0 || index >= 42) return RECT{};
  const RECT days = DaysRect();
  const int x = days.left + (index % 7) * dayColWidth_;
  const int y = days.top + (index / 7) * dayRowHeight_;
  return RECT{x, y, x + dayColWidth_, y + dayRowHeight_};
}

RECT TdxGridDatePopup::TodayButtonRect() {
  if (!TodayButtonShown) return RECT{};
  const int width = ClientWidth();
  const int top = ClientHeight() + buttonGap_ - buttonAreaHeight_;
  // With both buttons shown the free width is split into three equal parts: in a width of 150,
  // buttons of 50 and 40 leave 60, so this one spans 20 to 70 and the clear button 90 to 130. A
  // button shown alone is centred.
  const int left = ClearButtonShown ? (width - todayWidth_ - clearWidth_) / 3 : (width - todayWidth_) / 2;
  return RECT{left, top, left + todayWidth_, top + bottomButtonHeight_};
}

RECT TdxGridDatePopup::ClearButtonRect() {
  if (!ClearButtonShown) return RECT{};
  const int width = ClientWidth();
  const int top = ClientHeight() + buttonGap_ - buttonAreaHeight_;
  const int right = TodayButtonShown ? width - (width - todayWidth_ - clearWidth_) / 3 : (width + clearWidth_) / 2;
  return RECT{right - clearWidth_, top, right, top + bottomButtonHeight_};
}

RECT TdxGridDatePopup::CaptionRect() { return RECT{dayColWidth_, 1, ClientWidth() - dayColWidth_, captionHeight_ - 1}; }

RECT TdxGridDatePopup::LeftArrowRect() { return RECT{1, 1, dayColWidth_ - 1, captionHeight_ - 1}; }

RECT TdxGridDatePopup::RightArrowRect() {
  const int width = ClientWidth();
  return RECT{width - dayColWidth_, 1, width - 1, captionHeight_ - 1};
}

void TdxGridDatePopup::ClosePopup(bool Accept) {
  if (HandleAllocated() && IsWindowVisible(Handle())) {
    // The press is ended before the capture is released, so that CancelPress, should it be
    // reached, finds no press and does not put the old date back.
    pressing_ = false;
    if (GetCapture() == Handle()) ReleaseCapture();
    StopScrollTimer();
    CloseMonthList();
    todayActive_ = clearActive_ = false;
  }
  TCustomdxCalendar::ClosePopup(Accept);
}

// --- Painting ---

void TdxGridDatePopup::PaintHeader(HDC DC) {
  RECT header{0, 0, ClientWidth(), captionHeight_};
  FillSolid(DC, header, clBtnFace);
  DrawEdge(DC, &header, BDR_RAISEDINNER, BF_RECT);
  int h = captionHeight_ / 2;
  // An odd height gives the arrow a single middle row for its tip. A caption of 18 gives h = 9 and
  // half = 4: five columns, 1, 3, 5, 7 and 9 pixels high.
  if (h % 2 == 0) --h;
  const int y = (captionHeight_ - h) / 2;
  const int half = h / 2;
  // Arrows pointing outwards, their tips SideMargin - 1 in from the header's ends.
  for (int i = 0; i <= half; ++i) {
    const int left = sideMargin_ - 1 + i;
    RECT l{left, y + half - i, left + 1, y + half + i + 1};
    FillSolid(DC, l, clBtnText);
    const int right = ClientWidth() - sideMargin_ - i;
    RECT r{right, y + half - i, right + 1, y + half + i + 1};
    FillSolid(DC, r, clBtnText);
  }
  const String caption = CalendarMonthCaption(monthStart_);
  RECT text = CaptionRect();
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, ColorToColorRef(clBtnText));
  DrawText(DC, caption.c_str(), static_cast<int>(caption.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TdxGridDatePopup::PaintDays(HDC DC) {
  const int first = CalendarFirstDayOfWeek();
  const int rowTop = captionHeight_;
  for (int c = 0; c < 7; ++c) {
    const String& name = FormatSettings().ShortDayNames[(first + c) % 7];
    const String letter = name.empty() ? String() : name.substr(0, 1);
    // The 3 pixels taken off at the right match those of the day numbers below, so letters and
    // numbers line up.
    RECT r{sideMargin_ + c * dayColWidth_, rowTop, sideMargin_ + (c + 1) * dayColWidth_ - 3, rowTop + weekdayRowHeight_ - 2};
    DrawTextIn(DC, r, letter, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, clWindowText, clWindow);
  }
  RECT line{sideMargin_, rowTop + weekdayRowHeight_ - 2, sideMargin_ + 7 * dayColWidth_, rowTop + weekdayRowHeight_ - 1};
  FillSolid(DC, line, clBtnShadow);
  const TDateTime firstDate = GetFirstVisibleDate();
  const TDateTime today = Date();
  Word y, month, d;
  DecodeDate(monthStart_, y, month, d);
  for (int i = 0; i < 42; ++i) {
    const TDateTime date = firstDate + i;
    RECT cell = DayCellRect(date);
    const bool selected = GetPickStart() != dxNullDate && date >= DateOf(GetPickStart()) && date <= DateOf(GetPickEnd());
    const TColor back = selected ? clBtnFace : clWindow;
    TColor fore = selected ? clHighlightText : MonthOf(date) == month ? clWindowText : clGrayText;
    // In some colour schemes the highlight text has the colour of the button face; the number
    // would then vanish against the selection.
    if (selected && fore == back) fore = clWindowText;
    if (date == today) {
      HBRUSH frame = CreateSolidBrush(ColorToColorRef(kTodayFrame));
      FrameRect(DC, &cell, frame);
      DeleteObject(frame);
      // The cell shrinks by a pixel on each side so that filling it leaves today's frame standing.
      InflateRect(&cell, -1, -1);
    }
    FillSolid(DC, cell, back);
    RECT text = cell;
    text.right -= 3;
    DrawTextIn(DC, text, IntToStr(DayOf(date)), DT_RIGHT | DT_VCENTER | DT_SINGLELINE, fore, back);
  }
}

void TdxGridDatePopup::PaintButton(HDC DC, const RECT& Rect, const String& Caption, bool Pressed) {
  RECT r = Rect;
  if (Pressed) {
    DrawFrameControl(DC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  } else {
    DrawEdge(DC, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
  if (Pressed) OffsetRect(&r, 1, 1);
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, ColorToColorRef(clBtnText));
  DrawText(DC, Caption.c_str(), static_cast<int>(Caption.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TdxGridDatePopup::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetColor(clWindow);
  canvas->FillRect(ClientRect());
  HDC dc = canvas->Handle();
  PaintHeader(dc);
  PaintDays(dc);
  if (!ButtonsShown()) return;
  const int top = ClientHeight() - buttonAreaHeight_;
  RECT line{sideMargin_, top - 1, ClientWidth() - sideMargin_, top};
  FillSolid(dc, line, clBtnShadow);
  // A button looks pressed only while the press began on it and the mouse is still over it.
  if (TodayButtonShown) PaintButton(dc, TodayButtonRect(), LoadResString(dxSDateToday), todayActive_ && todayPressed_);
  if (ClearButtonShown) PaintButton(dc, ClearButtonRect(), LoadResString(dxSDateClear), clearActive_ && clearPressed_);
}

// --- Keys ---

void TdxGridDatePopup::KeyDown(WORD& Key, TShiftState Shift) {
  TCustomdxCalendar::KeyDown(Key, Shift);
  // With nothing picked the keys count from today, so the first Right arrow picks tomorrow.
  const TDateTime selected = GetPickStart() == dxNullDate ? Date() : GetPickStart();
  const bool ctrl = Shift.Contains(ssCtrl);
  const int column = DateColumn(selected);
  switch (Key) {
    case VK_RETURN:
      if (monthList_) return;  // the release over the list decides
      // The popup is closed before the choice is announced, the same order as in MouseUp.
      ClosePopup(true);
      DateSelected();
      return;
    case VK_ESCAPE:
    case VK_F4: ClosePopup(false); return;
    case VK_UP:
    case VK_DOWN:
      // Only Alt by itself closes the popup; with a further modifier held, the arrows move by a
      // week.
      if (Shift == TShiftState{ssAlt}) {
        ClosePopup(false);
        return;
      }
      SetPickStart(selected + (Key == VK_UP ? -7 : 7));
      return;
    case VK_LEFT: SetPickStart(selected - 1); return;
    case VK_RIGHT: SetPickStart(selected + 1); return;
    // IncMonth keeps the day where it can and otherwise takes the month's last: 31 March goes back
    // to the end of February.
    case VK_PRIOR: SetPickStart(IncMonth(selected, -1)); return;
    case VK_NEXT: SetPickStart(IncMonth(selected, 1)); return;
    // Without Ctrl, Home and End stay within the week. For a Wednesday in Monday-first weeks
    // column is 2, so Home goes back 2 days to Monday and End goes on 4 days to Sunday.
    case VK_HOME: SetPickStart(ctrl ? FirstOfMonth(selected) : selected - column); return;
    case VK_END:
      if (ctrl) {
        Word y, m, d;
        DecodeDate(selected, y, m, d);
        SetPickStart(EncodeDate(y, m, DaysInAMonth(y, m)));
      } else {
        SetPickStart(selected + 6 - column);
      }
      return;
    default: break;
  }
}

// --- Mouse ---

bool TdxGridDatePopup::ButtonUnder(bool Today, POINT Point) {
  const RECT r = Today ? TodayButtonRect() : ClearButtonRect();
  return PtInRect(&r, Point) != FALSE;
}

void TdxGridDatePopup::ScrollMonth(int Delta) {
  SetMonthStart(IncMonth(monthStart_, Delta));
  if (HandleAllocated()) Invalidate();
}

void TdxGridDatePopup::StopScrollTimer() {
  // A non-zero scrollDelta_ also means that the timer is running, so the two have to be set and
  // cleared together.
  if (scrollDelta_ != 0 && HandleAllocated()) KillTimer(Handle(), kScrollTimer);
  scrollDelta_ = 0;
}

void TdxGridDatePopup::OpenMonthList() {
  monthList_ = std::make_unique<TAMonthListBox>(nullptr);
  monthList_->SetParent(this);
  monthList_->Font()->Assign(Font());
  const POINT centre = ClientToScreen(POINT{ClientWidth() / 2, captionHeight_ / 2});
  monthList_->Popup(monthStart_, centre, 6 * dayColWidth_, dayRowHeight_ - 2);
}

void TdxGridDatePopup::CloseMonthList() { monthList_.reset(); }

void TdxGridDatePopup::WMTimer(TMessage& Message) {
  if (Message.WParam != kScrollTimer || scrollDelta_ == 0) return inherited::Dispatch(Message);
  POINT p;
  GetCursorPos(&p);
  p = ScreenToClient(p);
  const RECT arrow = scrollDelta_ < 0 ? LeftArrowRect() : RightArrowRect();
  // Off the arrow the month stands still but the timer runs on, so scrolling resumes when the
  // mouse comes back. The position is asked of the system because a timer message carries none.
  if (PtInRect(&arrow, p)) ScrollMonth(scrollDelta_);
}

void TdxGridDatePopup::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomdxCalendar::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  pressing_ = true;
  // Taken before the press changes the pick: CancelPress, and MouseMove once the mouse leaves the
  // window, go back to this date.
  pressDate_ = GetPickStart();
  const POINT p{X, Y};
  for (bool today : {true, false}) {
    if ((today ? TodayButtonShown : ClearButtonShown) && ButtonUnder(today, p)) {
      (today ? todayActive_ : clearActive_) = true;
      (today ? todayPressed_ : clearPressed_) = true;
      Invalidate();
      return;
    }
  }
  if (ButtonsShown() && Y >= ClientHeight() - buttonAreaHeight_) return;
  if (Shift.Contains(ssDouble)) return;
  const TDateTime under = GetDateAtPos(p);
  // The date under the mouse is already in view, so picking a grey day does not change the month
  // shown.
  if (under != dxNullDate) SetPickStart(under);
  const RECT left = LeftArrowRect(), right = RightArrowRect();
  const int delta = PtInRect(&left, p) ? -1 : PtInRect(&right, p) ? 1 : 0;
  if (delta != 0) {
    // The first step is taken at once; the timer brings the next ones while the button is held.
    ScrollMonth(delta);
    scrollDelta_ = delta;
    SetTimer(Handle(), kScrollTimer, kScrollInterval, nullptr);
    return;
  }
  const RECT caption = CaptionRect();
  if (PtInRect(&caption, p)) OpenMonthList();
}

void TdxGridDatePopup::CancelPress() {
  // Clearing the flag as it is read makes a second call do nothing, for instance when the
  // cancel-mode message is followed by the loss of the capture.
  if (!std::exchange(pressing_, false)) return;
  // Worked out before the calls below, which clear the very state it reads. A press on an arrow,
  // the caption or a button has not moved the pick, so there is no date to restore.
  const bool onDays = scrollDelta_ == 0 && !monthList_ && !todayActive_ && !clearActive_;
  StopScrollTimer();
  CloseMonthList();
  todayActive_ = clearActive_ = todayPressed_ = clearPressed_ = false;
  if (onDays && GetPickStart() != pressDate_) SetPickStart(pressDate_);
  if (HandleAllocated()) Invalidate();
}

// The cancel-mode message, or the mouse taken by another window; our own release of the mouse (no
// taker) is the press ending as it should.
void TdxGridDatePopup::WMPressCut(TMessage& Message) {
  const HWND taker = reinterpret_cast<HWND>(Message.LParam);
  if (Message.Msg == WM_CANCELMODE || (taker && taker != Handle())) CancelPress();
  inherited::Dispatch(Message);
}

void TdxGridDatePopup::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomdxCalendar::MouseMove(Shift, X, Y);
  if (scrollDelta_ != 0) return;
  const POINT p{X, Y};
  if (monthList_) {
    monthList_->TrackMouse(monthList_->ScreenToClient(ClientToScreen(p)));
    return;
  }
  if (todayActive_ || clearActive_) {
    bool& pressed = todayActive_ ? todayPressed_ : clearPressed_;
    const bool over = ButtonUnder(todayActive_, p);
    if (over != pressed) {
      pressed = over;
      Invalidate();
    }
    return;
  }
  if (!pressing_ || !Shift.Contains(ssLeft)) return;
  const RECT client = ClientRect();
  // Dragged outside the window, the selection returns to where it was before the press, if there
  // was one.
  if (!PtInRect(&client, p)) {
    if (pressDate_ != dxNullDate) SetPickStart(pressDate_);
  } else if (const TDateTime under = GetDateAtPos(p); under != dxNullDate) {
    SetPickStart(under);
  }
  // Paints at once, so that the selection keeps up with the mouse during a drag.
  UpdateWindow(Handle());
}

void TdxGridDatePopup::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomdxCalendar::MouseUp(Button, Shift, X, Y);
  // A release counts only if its press began here and was not cut short.
  if (Button != mbLeft || !std::exchange(pressing_, false)) return;
  if (scrollDelta_ != 0) {
    StopScrollTimer();
    return;
  }
  if (monthList_) {
    // The choice is read before the list is destroyed. A null month means none was chosen and
    // leaves the grid as it is; the popup stays open either way.
    const TDateTime chosen = monthList_->ChosenMonth();
    CloseMonthList();
    if (chosen != dxNullDate) SetMonthStart(chosen);
    Invalidate();
    return;
  }
  if (todayActive_ || clearActive_) {
    const bool today = todayActive_;
    const bool pressed = today ? todayPressed_ : clearPressed_;
    todayActive_ = clearActive_ = todayPressed_ = clearPressed_ = false;
    Invalidate();
    if (!pressed) return;
    // Clearing the pick repaints nothing itself, which the Invalidate above makes up for. The code
    // then runs on to close the popup and report the choice, as for a day.
    SetPickStart(today ? Date() : dxNullDate);
  }
  const RECT client = ClientRect();
  // Letting go outside the window neither closes the popup nor reports a date.
  if (!PtInRect(&client, POINT{X, Y})) return;
  ClosePopup(true);
  DateSelected();
}
