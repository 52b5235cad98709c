// The calendar's month list: seven months around the shown one, scrolled while the mouse is held
// above or below the list, the month under the mouse shown by the calendar on release.
#include <cstdlib>

#include "cx/editors-ext/cxCalendar.h"
#include "platform/forms/Colors.h"
#include "platform/win/Focus.h"
#include "platform/win/Paint.h"

// Lets the user pick a month in one press of the mouse. ShowOverCalendar places the list with the
// shown month in its middle row and captures the mouse, so that MouseMove can select the row under
// it or, above and below the list, run a timer that shifts topDate_ by a month a tick. MouseUp
// closes the list and passes the selected month to the calendar. A lost capture or a cancelled
// mode goes through CancelHold, which closes without a choice. An itemIndex_ of -1 means no row is
// selected.
TRENVIK_IMPLEMENT_CLASS(TMonthListBox)

TRENVIK_MESSAGE_MAP(TMonthListBox) {
  M.On(WM_CANCELMODE, &TMonthListBox::WMCancelMode);
  M.On(WM_CAPTURECHANGED, &TMonthListBox::WMCaptureChanged);
}

namespace {

constexpr int kMonthListRows = 7;
constexpr int kMonthListMiddleRow = 3;
constexpr int kMonthListFirstInterval = 200;

}  // namespace

// The further the mouse is from the list, the shorter the interval in milliseconds, by whole item
// heights. With rows of 15 pixels a distance of -32 is two steps, so 100; three or more give 50. A
// height of zero takes the last interval instead of dividing by it.
int cxMonthListScrollInterval(int ADistance, int AItemHeight) {
  static constexpr int kIntervals[] = {500, 250, 100, 50};
  const int steps = AItemHeight > 0 ? std::abs(ADistance) / AItemHeight : 3;
  return kIntervals[steps < 3 ? steps : 3];
}

TMonthListBox::TMonthListBox(TcxCustomCalendar* ACalendar)
    : TcxCustomPopupWindow(ACalendar), calendar_(ACalendar), timer_(std::make_unique<TTimer>(nullptr)) {
  SetModalMode(false);
  SetFollowParentTopMost(true);
  SetFrameStyle(pfBevel);
  SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse, csOpaque});
  timer_->SetEnabled(false);
  timer_->SetInterval(kMonthListFirstInterval);
  timer_->OnTimer = [this](TObject*) { ScrollTick(); };
}

// The timer's handler uses this object, so the timer goes before anything else is torn down.
TMonthListBox::~TMonthListBox() { timer_.reset(); }

void TMonthListBox::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.WindowClass.style |= CS_SAVEBITS;
}

void TMonthListBox::ShowOverCalendar() {
  Font()->Assign(calendar_->Font());
  const TcxCalendarMetrics& m = calendar_->Metrics();
  itemHeight_ = m.HeaderHeight - 2;
  const int width = GetBorderWidth(0) + GetBorderWidth(2) + 6 * m.ColumnWidth;
  const int height = GetBorderWidth(1) + GetBorderWidth(3) + kMonthListRows * itemHeight_;
  // The middle row is row 3 of 0 to 6, so the list starts three months before the shown one: for
  // June it runs from March to September.
  topDate_ = cxShiftMonths(calendar_->FirstDate(), -kMonthListMiddleRow);
  const RECT name = calendar_->MonthNameRect();
  const POINT centre = calendar_->ClientToScreen({(name.left + name.right) / 2, (name.top + name.bottom) / 2});
  // Centring the window on the month name puts the shown month's row over it. The point is kept so
  // that CalculatePosition gives the same place again.
  origin_ = {centre.x - width / 2, centre.y - height / 2};
  SetBounds(origin_.x, origin_.y, width, height);
  itemIndex_ = kMonthListMiddleRow;
  Popup(nullptr);
  // With the capture, moves and the release outside the window still arrive here, which the
  // scrolling depends on. A list that did not open must not take the mouse.
  if (Visible()) SetCapture(Handle());
}

void TMonthListBox::CalculatePosition() { SetBounds(origin_.x, origin_.y, Width(), Height()); }

// Only the release over a month takes it (MouseUp): a list closed any other way (Esc, the form
// hidden, the calendar disabled or closed) leaves the calendar's month as it was.
void TMonthListBox::ClosePopup(bool AAskCloseQuery) {
  // Releasing sends WM_CAPTURECHANGED at once with no new owner, which WMCaptureChanged does not
  // take for a cancel.
  if (HasCapture()) ReleaseCapture();
  if (!Visible()) return;
  inherited::ClosePopup(AAskCloseQuery);
  timer_->SetEnabled(false);
}

void TMonthListBox::InvalidateItem(int AIndex) {
  if (AIndex < 0 || !HandleAllocated()) return;
  const int top = GetBorderWidth(1) + AIndex * itemHeight_;
  const RECT r{0, top, Width(), top + itemHeight_};
  InvalidateRect(Handle(), &r, FALSE);
}

void TMonthListBox::SetItemIndex(int Value) {
  if (itemIndex_ == Value) return;
  InvalidateItem(itemIndex_);
  itemIndex_ = Value;
  InvalidateItem(itemIndex_);
}

void TMonthListBox::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  const int top = GetBorderWidth(1), rowsHeight = kMonthListRows * itemHeight_;
  const int y = Y - top;
  const bool inside = X >= 0 && X < Width() && y >= 0 && y < rowsHeight;
  if (inside) {
    timer_->SetEnabled(false);
    SetItemIndex(itemHeight_ > 0 ? y / itemHeight_ : -1);
    return;
  }
  SetItemIndex(-1);
  // The distance counts from the nearest edge row: -1 is the first pixel above the list and 1 the
  // first below it. It is 0 when the mouse is only beside the rows, and then nothing scrolls.
  const int distance = y < 0 ? y : y >= rowsHeight ? y - rowsHeight + 1 : 0;
  if (distance == 0) {
    timer_->SetEnabled(false);
    return;
  }
  scrollSign_ = distance < 0 ? -1 : 1;
  const int interval = cxMonthListScrollInterval(distance, itemHeight_);
  // A timer already running at this interval is left alone: restarting it on each move would put
  // off the tick for as long as the mouse keeps moving.
  if (timer_->Enabled() && static_cast<int>(timer_->Interval()) == interval) return;
  timer_->SetEnabled(false);
  timer_->SetInterval(interval);
  timer_->SetEnabled(true);
}

void TMonthListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The choice and its month are read before the list closes. With no row selected the month is
  // computed from -1 but not used.
  const bool taken = Visible() && itemIndex_ >= 0;
  const TDateTime month = cxShiftMonths(topDate_, itemIndex_);
  ClosePopup();
  if (taken) calendar_->SetFirstDate(month);
  inherited::MouseUp(Button, Shift, X, Y);
}

void TMonthListBox::ScrollTick() {
  // Where the step would leave the range of years, cxShiftMonths returns the same date and the
  // list stands still.
  topDate_ = cxShiftMonths(topDate_, scrollSign_);
  Invalidate();
}

void TMonthListBox::Paint() {
  TcxCanvas* canvas = CxCanvas();
  const RECT bounds{0, 0, Width(), Height()};
  canvas->FrameRect(bounds, clBlack, 1);
  canvas->SetFont(Font());
  canvas->Brush()->SetStyle(bsSolid);
  const int left = GetBorderWidth(0), top = GetBorderWidth(1), right = Width() - GetBorderWidth(2);
  for (int row = 0; row < kMonthListRows; ++row) {
    const RECT r{left, top + row * itemHeight_, right, top + (row + 1) * itemHeight_};
    const bool current = row == itemIndex_;
    canvas->SetBrushColor(current ? clWindowText : clWindow);
    canvas->Font()->SetColor(current ? clWindow : clWindowText);
    canvas->FillRect(r);
    canvas->DrawText(cxCalendarMonthCaption(cxShiftMonths(topDate_, row)), r,
                     cxtfHorzCenter | cxtfVertCenter | cxtfSingleLine);
  }
}

void TMonthListBox::CancelHold() {
  timer_->SetEnabled(false);
  // The selection is cleared before the close, so a later release of the button finds no month to
  // take.
  SetItemIndex(-1);
  ClosePopup();
}

void TMonthListBox::WMCancelMode(TMessage& Message) {
  if (Visible()) CancelHold();
  inherited::Dispatch(Message);
}

void TMonthListBox::WMCaptureChanged(TMessage& Message) {
  const HWND taker = reinterpret_cast<HWND>(Message.LParam);
  // LParam is the window that gains the capture. It is null on a plain release, which is part of a
  // normal choice, so only another window's taking it cancels.
  if (taker && taker != WindowHandle() && Visible()) CancelHold();
  inherited::Dispatch(Message);
}
