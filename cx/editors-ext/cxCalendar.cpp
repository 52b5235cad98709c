// The calendar control: its measures, the chosen and shown dates, keys, mouse and the buttons.
#include <algorithm>
#include <cmath>
#include <utility>

#include "cx/editors-ext/cxCalendar.h"
#include "platform/classes/WeakComponent.h"
#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors/cxFormats.h"
#include "cx/foundation/cxClasses.h"
#include "platform/win/Input.h"

// Keeps one chosen day and one shown month, and lets keys, mouse, buttons and the month list act
// on them. All measures derive from the font: CalculateMetrics fills metrics_, which sizing, hit
// testing and cell rectangles then share. A left press on a day selects it at once, but
// DateChanged waits for the release, and a press cut short puts back the dates saved when it
// began. An enabled arrowTimer_ is also the mark that a header arrow is being held. The popup
// variant adds closing itself and undoing a drag that leaves it.
TRENVIK_IMPLEMENT_CLASS(TcxCustomCalendar)
TRENVIK_IMPLEMENT_CLASS(TcxPopupCalendar)

TRENVIK_MESSAGE_MAP(TcxCustomCalendar) {
  M.On(WM_CANCELMODE, &TcxCustomCalendar::WMCancelMode);
  M.On(WM_CAPTURECHANGED, &TcxCustomCalendar::WMCaptureChanged);
}

namespace {

constexpr int kArrowRepeatInterval = 200;

}  // namespace

TcxCustomCalendar::TcxCustomCalendar(TComponent* AOwner) : TcxControl(AOwner) {
  // Double clicks reach the control as such: a day's second click confirms nothing again.
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks});
  // The time of day is dropped: grid cells are whole days, and selections are compared with them
  // for equality.
  selectDate_ = std::floor(Date());
  firstDate_ = cxFirstOfMonth(selectDate_);
  SetBounds(Left(), Top(), 20, 20);
  arrowTimer_ = std::make_unique<TTimer>(nullptr);
  arrowTimer_->SetEnabled(false);
  arrowTimer_->SetInterval(kArrowRepeatInterval);
  arrowTimer_->OnTimer = [this](TObject*) { ArrowTick(); };
  SetKeys(TcxWantedKeys{wkAll, wkArrows, wkChars, wkTab});
  // ADate is called at each click, not here, so Today still gives the right day after midnight has
  // passed.
  auto makeButton = [this](TDateTime (*ADate)()) {
    auto* button = new TcxButton(this);
    button->SetUseSystemPaint(false);
    button->SetTabStop(false);
    button->OnClick = [this, ADate](TObject*) { ButtonClicked(ADate()); };
    return button;
  };
  monthList_ = std::make_unique<TMonthListBox>(this);
  // Asks for the opRemove notice that Notification needs when something else frees the list.
  monthList_->FreeNotification(this);
  todayButton_ = makeButton([] { return std::floor(Date()); });
  clearButton_ = makeButton([] { return cxNullDate; });
  UpdateButtonCaptions();
}

TcxCustomCalendar::~TcxCustomCalendar() {
  arrowTimer_.reset();
  // reset() empties monthList_ before deleting the list, so an opRemove notice sent by that
  // deletion finds nothing to release.
  monthList_.reset();
}

void TcxCustomCalendar::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // The list is already being destroyed, so ownership is only let go; reset() would delete it a
  // second time.
  if (Operation == opRemove && monthList_ && AComponent == monthList_.get()) monthList_.release();
}

bool TcxCustomCalendar::MonthListShowing() const { return monthList_ && monthList_->IsPopupShown(); }

int TcxCustomCalendar::FirstWeekDay() const { return GetFormatController()->FirstWeekDay(); }

void TcxCustomCalendar::UpdateButtonCaptions() {
  todayButton_->SetCaption(cxGetResourceString(cxSDatePopupToday));
  clearButton_->SetCaption(cxGetResourceString(cxSDatePopupClear));
}

// --- Dates ---

TDateTime TcxCustomCalendar::GetLastDate() const { return cxLastOfMonth(firstDate_); }

TDateTime TcxCustomCalendar::GetFirstVisibleDate() const {
  return cxCalendarFirstVisibleDate(firstDate_, FirstWeekDay());
}

// Six weeks make 42 cells, so the last is 41 days after the first.
TDateTime TcxCustomCalendar::GetLastVisibleDate() const { return GetFirstVisibleDate() + 41; }

// Takes any day of the wanted month and stores its first, so two days of one month count as no
// change.
void TcxCustomCalendar::SetFirstDate(TDateTime Value) {
  const TDateTime first = cxFirstOfMonth(Value);
  if (first == firstDate_) return;
  firstDate_ = first;
  Invalidate();
}

void TcxCustomCalendar::SetSelectDate(TDateTime Value) {
  // Keys, clicks on the grey days and drags stop at the first and last days a date encodes in.
  Value = cxCalendarClampDate(Value);
  if (Value == selectDate_) return;
  selectDate_ = Value;
  if (Value == cxNullDate) return;
  // A date before the grid is first tried in the month preceding its own, where it may show among
  // the trailing days; if it does not, the next test shows its own month. Going back from March, 3
  // February stays in January's last rows, while 20 February lies past that grid's end (4 to 10
  // February) and brings up February.
  if (GetFirstVisibleDate() > Value) SetFirstDate(cxShiftMonths(Value, -1));
  if (GetLastVisibleDate() < Value) SetFirstDate(Value);
  Invalidate();
}

POINT TcxCustomCalendar::GridOrigin() const {
  // The extra pixel is in HeaderHeight when flat and added here when not, so the grid starts at
  // the same height either way.
  return {metrics_.SideMargin, metrics_.HeaderHeight + (flat_ ? 0 : 1) + metrics_.DayNamesHeight};
}

TDateTime TcxCustomCalendar::GetDateAtPos(POINT P) const {
  const POINT origin = GridOrigin();
  const int gridRight = origin.x + 7 * metrics_.ColumnWidth;
  const int gridBottom = origin.y + 6 * metrics_.RowHeight;
  // The right and bottom edges are excluded, which keeps the column within 0..6 and the row within
  // 0..5 below.
  if (P.x < origin.x || P.x >= gridRight || P.y < origin.y || P.y >= gridBottom || metrics_.ColumnWidth == 0)
    return cxNullDate;
  const int column = (P.x - origin.x) / metrics_.ColumnWidth;
  const int row = (P.y - origin.y) / metrics_.RowHeight;
  return GetFirstVisibleDate() + 7 * row + column;
}

// The inverse of GetDateAtPos: index 17 is column 3 (17 % 7) of row 2 (17 / 7), both counted from
// 0.
RECT TcxCustomCalendar::DateCellRect(TDateTime ADate) const {
  const int index = static_cast<int>(std::floor(ADate) - GetFirstVisibleDate());
  if (index < 0 || index >= 42) return {};
  const POINT origin = GridOrigin();
  const int left = origin.x + (index % 7) * metrics_.ColumnWidth;
  const int top = origin.y + (index / 7) * metrics_.RowHeight;
  return {left, top, left + metrics_.ColumnWidth, top + metrics_.RowHeight};
}

// --- Measures ---

void TcxCustomCalendar::CalculateMetrics() {
  // Measuring on the screen's canvas needs no window, so the size can be worked out before the
  // handle exists.
  TcxCanvas* canvas = cxGetScreenCanvas();
  canvas->SetFont(Font());
  TcxCalendarMetrics& m = metrics_;
  const int zero = canvas->TextWidth(u"0");
  m.ColumnWidth = 3 * zero;
  m.SideMargin = 2 * zero;
  m.RowHeight = canvas->TextHeight(u"0") + 2;
  m.HeaderHeight = m.RowHeight + (flat_ ? 1 : 0) + 2;
  m.DayNamesHeight = m.RowHeight + 1;
  m.ButtonWidth = std::max(canvas->TextWidth(cxGetResourceString(cxSDatePopupToday)),
                           canvas->TextWidth(cxGetResourceString(cxSDatePopupClear))) +
                  m.ColumnWidth;
  // A font's size can be negative, hence the absolute value. Size 8 gives a gap of 4 and a band of
  // 6 + 4 plus the button's height.
  const int size = std::abs(Font()->Size());
  m.ButtonGap = size / 2;
  m.ButtonHeight = canvas->TextHeight(u"Wg") * 20 / 13;
  m.ButtonsBandHeight = size * 3 / 4 + m.ButtonGap + m.ButtonHeight;
}

void TcxCustomCalendar::FontChanged() {
  inherited::FontChanged();
  // The control's own construction announces its font before the buttons exist.
  if (!todayButton_) return;
  todayButton_->Font()->Assign(Font());
  clearButton_->Font()->Assign(Font());
  AdjustCalendarSize();
}

void TcxCustomCalendar::AdjustCalendarSize() {
  CalculateMetrics();
  const int border = GetBorderSize();
  // With a "0" 6 pixels wide, columns are 18 and margins 12, so the width is 24 + 126 = 150 plus
  // the borders.
  const int width = 2 * border + 2 * metrics_.SideMargin + 7 * metrics_.ColumnWidth;
  int height = 2 * border + metrics_.HeaderHeight + (flat_ ? 0 : 1) + metrics_.DayNamesHeight + 6 * metrics_.RowHeight + 1;
  if (ButtonsVisible()) height += metrics_.ButtonsBandHeight;
  // SetBounds can lead back here through Resize; the comparison ends that round once the size
  // fits.
  if (width != Width() || height != Height()) SetBounds(Left(), Top(), width, height);
  PlaceButtons();
}

void TcxCustomCalendar::PlaceButtons() {
  // The constructor calls SetBounds before it makes the buttons, so a resize told then has none to
  // place.
  if (!todayButton_) return;
  todayButton_->SetVisible(dateButtons_.Contains(btnToday));
  clearButton_->SetVisible(dateButtons_.Contains(btnClear));
  // Positions need the client area of a real window; CreateWnd comes back here through
  // FontChanged.
  if (!HandleAllocated()) return;
  const RECT client = ClientRect();
  const int clientWidth = client.right - client.left;
  const int w = metrics_.ButtonWidth;
  const int top = client.bottom - metrics_.ButtonsBandHeight + metrics_.ButtonGap;
  const bool today = todayButton_->Visible(), clear = clearButton_->Visible();
  // The free width is split evenly around the visible buttons. For a client of 150 and buttons of
  // 48, both shown leave gaps of 18 (lefts 18 and 84), and one alone sits at 51.
  const int todayLeft = (clientWidth - w - (clear ? w : 0)) / (clear ? 3 : 2);
  const int clearLeft = clientWidth - w - (clientWidth - (today ? w : 0) - w) / (today ? 3 : 2);
  todayButton_->SetBounds(todayLeft, top, w, metrics_.ButtonHeight);
  clearButton_->SetBounds(clearLeft, top, w, metrics_.ButtonHeight);
}

void TcxCustomCalendar::SetFlat(bool Value) {
  if (flat_ == Value) return;
  flat_ = Value;
  AdjustCalendarSize();
  Invalidate();
}

void TcxCustomCalendar::SetDateButtons(TDateButtons Value) {
  if (dateButtons_ == Value) return;
  dateButtons_ = Value;
  AdjustCalendarSize();
  Invalidate();
}

void TcxCustomCalendar::CreateWnd() {
  inherited::CreateWnd();
  todayButton_->SetParent(this);
  clearButton_->SetParent(this);
  FontChanged();
}

// The calendar's size follows its font: a size set from outside snaps back to it.
void TcxCustomCalendar::Resize() {
  AdjustCalendarSize();
  inherited::Resize();
}

// --- Input ---

void TcxCustomCalendar::DateChanged() {
  if (OnDateChanged) OnDateChanged(this);
}

void TcxCustomCalendar::ButtonClicked(TDateTime ADate) {
  SetSelectDate(ADate);
  // The date's handlers may free the calendar with the edit that owns it.
  const TWeakComponent<TcxCustomCalendar> self(this);
  DateChanged();
  // HidePopup is virtual: in the popup variant this also asks the owner to close the drop-down.
  if (self) HidePopup();
}

void TcxCustomCalendar::HidePopup() {
  arrowTimer_->SetEnabled(false);
  if (MonthListShowing()) monthList_->ClosePopup();
}

void TcxCustomCalendar::KeyDown(WORD& Key, TShiftState Shift) {
  // Esc while the month list is held ends that gesture only: the list goes, no month is taken.
  if (Key == VK_ESCAPE && MonthListShowing()) {
    monthList_->ClosePopup();
    // TcxPopupCalendar::KeyDown looks at Key after this returns; a zeroed key keeps the same Esc
    // from closing the whole drop-down.
    Key = 0;
    return;
  }
  // With no date chosen, a key moves from today.
  const TDateTime from = selectDate_ == cxNullDate ? std::floor(Date()) : selectDate_;
  TDateTime to;
  if (cxCalendarKeyMove(from, Key, Shift, FirstWeekDay(), to)) SetSelectDate(to);
  inherited::KeyDown(Key, Shift);
}

RECT TcxCustomCalendar::LeftArrowRect() {
  return {1, 1, metrics_.ColumnWidth - 1, metrics_.HeaderHeight - 2};
}

RECT TcxCustomCalendar::MonthNameRect() {
  return {LeftArrowRect().right, 0, RightArrowRect().left, metrics_.HeaderHeight};
}

RECT TcxCustomCalendar::RightArrowRect() {
  const int width = ClientWidth();
  return {width - metrics_.ColumnWidth, 1, width - (flat_ ? 1 : 2), metrics_.HeaderHeight - 2};
}

void TcxCustomCalendar::ArrowTick() {
  // A calendar gone from the screen with the button still held (its pop-up closed under the press)
  // has no arrow under the mouse any more.
  if (!Showing()) {
    arrowTimer_->SetEnabled(false);
    return;
  }
  // A timer tick carries no mouse position, so it is read here. Off the arrow the timer runs on
  // without stepping, and stepping resumes when the pointer returns.
  POINT p{};
  GetCursorPos(&p);
  p = ScreenToClient(p);
  const RECT left = LeftArrowRect(), right = RightArrowRect();
  if (arrowDirection_ < 0 && PtInRect(&left, p)) SetFirstDate(cxShiftMonths(firstDate_, -1));
  if (arrowDirection_ > 0 && PtInRect(&right, p)) SetFirstDate(cxShiftMonths(firstDate_, 1));
}

void TcxCustomCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  pressHeld_ = true;
  pressDouble_ = Shift.Contains(ssDouble);
  const POINT p{X, Y};
  const TDateTime date = GetDateAtPos(p);
  // Must be saved before SetSelectDate below, which can change both the date and the shown month.
  pressFrom_ = {date != cxNullDate, selectDate_, firstDate_};
  if (date != cxNullDate) SetSelectDate(date);
  const RECT name = MonthNameRect();
  if (PtInRect(&name, p)) {
    if (monthList_) monthList_->ShowOverCalendar();
    return;
  }
  const RECT left = LeftArrowRect(), right = RightArrowRect();
  arrowDirection_ = PtInRect(&left, p) ? -1 : PtInRect(&right, p) ? 1 : 0;
  if (arrowDirection_ == 0) return;
  // The first step comes at once; the timer adds the repeats while the button stays down.
  SetFirstDate(cxShiftMonths(firstDate_, arrowDirection_));
  arrowTimer_->SetEnabled(true);
}

void TcxCustomCalendar::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  if (ArrowRepeating() || !Shift.Contains(ssLeft) || !pressHeld_) return;
  const TDateTime date = cxCalendarClampDate(GetDateAtPos({X, Y}));
  if (date == cxNullDate || date == selectDate_) return;
  selectDate_ = date;
  Invalidate();
}

void TcxCustomCalendar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The exchange runs for the left button only, so releasing another button leaves the press held.
  const bool held = Button == mbLeft && std::exchange(pressHeld_, false);
  if (ArrowRepeating()) {
    arrowTimer_->SetEnabled(false);
    // The end of an arrow hold picks no day and closes nothing.
    return;
  }
  const RECT client = ClientRect();
  const bool inside = held && PtInRect(&client, POINT{X, Y});
  if (inside) HidePopup();
  inherited::MouseUp(Button, Shift, X, Y);
  // Comes last because the handlers may free the calendar. A release inside but off the days has
  // hidden the popup without announcing a date.
  if (inside && !pressDouble_ && GetDateAtPos({X, Y}) != cxNullDate) DateChanged();
}

void TcxCustomCalendar::FocusChanged() {
  inherited::FocusChanged();
  if (Focused()) return;
  if (MonthListShowing()) monthList_->ClosePopup();
  CancelPress();
}

void TcxCustomCalendar::CancelPress() {
  const bool held = std::exchange(pressHeld_, false);
  arrowTimer_->SetEnabled(false);
  // A day pressed (or dragged to) goes back to the one selected before: Enter must not pick it.
  if (!held || !pressFrom_.OnDay) return;
  pressFrom_.OnDay = false;
  if (selectDate_ == pressFrom_.SelectDate && firstDate_ == pressFrom_.FirstDate) return;
  // Written directly, since SetSelectDate could move the shown month; the saved month is restored
  // next.
  selectDate_ = pressFrom_.SelectDate;
  SetFirstDate(pressFrom_.FirstDate);
  // SetFirstDate repaints only when the month changes, and the selection may have moved within one
  // month.
  Invalidate();
}

void TcxCustomCalendar::WMCancelMode(TMessage& Message) {
  CancelPress();
  inherited::Dispatch(Message);
}

void TcxCustomCalendar::WMCaptureChanged(TMessage& Message) {
  const HWND taker = reinterpret_cast<HWND>(Message.LParam);
  // A null taker means the capture was merely released, as at an ordinary button-up, and that must
  // not undo the press.
  if (taker && taker != WindowHandle()) CancelPress();
  inherited::Dispatch(Message);
}

// --- Popup calendar ---

void TcxPopupCalendar::HidePopup() {
  // The arrow timer and the month list are stopped first, before the owner is asked to close.
  inherited::HidePopup();
  if (OnHidePopup) OnHidePopup(this);
}

void TcxPopupCalendar::KeyDown(WORD& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  switch (Key) {
    case VK_RETURN:
      if (MonthListShowing()) break;
      // Closing comes before the announcement, the reverse of ButtonClicked, so nothing here uses
      // the calendar after handlers that may free it.
      HidePopup();
      DateChanged();
      break;
    case VK_ESCAPE:
      HidePopup();
      break;
    case VK_UP:
    case VK_DOWN:
      // The modifiers must be exactly Alt; plain arrows have already moved the date in the
      // inherited call.
      if (Shift == TShiftState{ssAlt}) HidePopup();
      break;
    case VK_F4:
      // Alt+F4 is left alone, being the system's command to close a window.
      if (!Shift.Contains(ssAlt)) HidePopup();
      break;
    default:
      break;
  }
}

void TcxPopupCalendar::MouseMove(TShiftState Shift, int X, int Y) {
  const RECT client = ClientRect();
  if (Shift.Contains(ssLeft) && PressHeld() && !ArrowRepeating() && !PtInRect(&client, POINT{X, Y}) && GetEditDate) {
    // Dragged out: the drag-selection is undone.
    const TDateTime date = GetEditDate();
    // The edit's date is put back, or today when it is null, with the time dropped. Later moves
    // outside change nothing more, as SetSelectDate returns on an equal date.
    TcxCustomCalendar::SetSelectDate(date == cxNullDate ? std::floor(Date()) : std::floor(date));
    Invalidate();
    return;
  }
  inherited::MouseMove(Shift, X, Y);
}
