/*
 * Shows seven months in a topmost popup that never takes the activation, and tracks the mouse for
 * its owner. Popup places the window and feeds the cursor to TrackMouse, which either highlights a
 * row or starts scrolling. While scrolling, a timer moves the first month, from which Paint and
 * ChosenMonth work out the rest. Row height, first month and highlighted row are the shared state,
 * so Popup must come before any tracking.
 */
#include "dx/editors/dxMonthListBox.h"

#include <algorithm>

#include "dx/editors/dxEditButtonPaint.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/win/Windows.h"

namespace {

// An odd number, so that there is a middle row for the month given to Popup.
constexpr int kMonthListRows = 7;
constexpr UINT_PTR kMonthListScrollTimer = 1;
// Timer periods in milliseconds; a level indexes this table less one.
constexpr UINT kMonthListIntervals[] = {500, 250, 100, 50};  // speed levels 1 to 4

}  // namespace

String CalendarMonthCaption(TDateTime Date) {
  Word y, m, d;
  DecodeDate(Date, y, m, d);
  // DecodeDate counts months from 1, the name table from 0.
  return FormatSettings().LongMonthNames[m - 1] + u" " + IntToStr(y);
}

TRENVIK_IMPLEMENT_CLASS(TAMonthListBox)

TRENVIK_MESSAGE_MAP(TAMonthListBox) {
  M.On(WM_TIMER, &TAMonthListBox::WMTimer);
  M.On(WM_MOUSEACTIVATE, &TAMonthListBox::WMMouseActivate);
}

TAMonthListBox::TAMonthListBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetVisible(false);
  // The list must not capture the mouse itself, as it is driven through TrackMouse.
  SetControlStyle(ControlStyle() - TControlStyle{csCaptureMouse});
}

// Level 0 kills a timer that is still running.
TAMonthListBox::~TAMonthListBox() { SetScrolling(0, 0); }

void TAMonthListBox::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Assigned, not added: the inherited child style bits must not survive in a popup window.
  Params.Style = WS_POPUP | WS_BORDER;
  Params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  Params.WindowClass.style |= CS_SAVEBITS;
}

void TAMonthListBox::WMMouseActivate(TMessage& Message) { Message.Result = MA_NOACTIVATE; }

void TAMonthListBox::Popup(TDateTime Month, POINT ScreenCentre, int ItemWidth, int ItemHeight) {
  // The minus binds first and the division drops the fraction: -7 / 2 is -3. For June the list
  // starts at March, and June is row 3 of 0 to 6.
  firstListMonth_ = IncMonth(Month, -kMonthListRows / 2);
  monthItemHeight_ = ItemHeight;
  hotMonth_ = -1;
  // The borders are added so that the client area holds exactly the seven rows.
  const int width = ItemWidth + 2 * GetSystemMetrics(SM_CXBORDER);
  const int height = kMonthListRows * ItemHeight + 2 * GetSystemMetrics(SM_CYBORDER);
  HandleNeeded();
  SetWindowPos(Handle(), HWND_TOPMOST, ScreenCentre.x - width / 2, ScreenCentre.y - height / 2, width, height,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  POINT cursor;
  GetCursorPos(&cursor);
  // Highlights the row under the cursor at once. The window must already be in place, or the
  // client point would be wrong.
  TrackMouse(ScreenToClient(cursor));
  UpdateWindow(Handle());
}

void TAMonthListBox::TrackMouse(POINT ClientPoint) {
  const int height = kMonthListRows * monthItemHeight_;
  // Pixels outside the list, counted from 1: with a height of 140, y = -1 and y = 140 both give 1,
  // and y = 139 gives 0.
  const int beyond = ClientPoint.y < 0 ? -ClientPoint.y : ClientPoint.y >= height ? ClientPoint.y - height + 1 : 0;
  if (beyond == 0) {
    SetScrolling(0, 0);
    const bool across = ClientPoint.x >= 0 && ClientPoint.x < ClientWidth();
    SetHotMonth(across && monthItemHeight_ > 0 ? ClientPoint.y / monthItemHeight_ : -1);
    return;
  }
  SetHotMonth(-1);
  // One level for each 12 pixels: 1 to 11 is level 1, 12 to 23 level 2, 24 to 35 level 3, and from
  // 36 on level 4.
  SetScrolling(ClientPoint.y < 0 ? -1 : 1, std::min(beyond / 12 + 1, 4));
}

TDateTime TAMonthListBox::ChosenMonth() const {
  return hotMonth_ < 0 ? dxNullDate : IncMonth(firstListMonth_, hotMonth_);
}

void TAMonthListBox::SetHotMonth(int Value) {
  if (hotMonth_ == Value) return;
  hotMonth_ = Value;
  Invalidate();
}

void TAMonthListBox::SetScrolling(int Direction, int Level) {
  if (Direction == scrollDirection_ && Level == scrollLevel_) return;
  const bool restart = Level != scrollLevel_;
  scrollDirection_ = Direction;
  // A change of direction alone keeps the running timer; the next tick simply moves the other way.
  if (!restart) return;
  if (scrollLevel_ != 0 && HandleAllocated()) KillTimer(Handle(), kMonthListScrollTimer);
  scrollLevel_ = Level;
  if (Level != 0) SetTimer(Handle(), kMonthListScrollTimer, kMonthListIntervals[Level - 1], nullptr);
}

void TAMonthListBox::WMTimer(TMessage& Message) {
  // Other timers, and a tick still queued after scrolling stopped, go to the inherited handler.
  if (Message.WParam != kMonthListScrollTimer || scrollLevel_ == 0) return inherited::Dispatch(Message);
  firstListMonth_ = IncMonth(firstListMonth_, scrollDirection_);
  Invalidate();
}

void TAMonthListBox::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  HDC dc = canvas->Handle();
  // Shown before any popup (a form file, a designer), the list has no months to name yet.
  if (firstListMonth_ == dxNullDate) {
    FillSolid(dc, ClientRect(), clWindow);
    return;
  }
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < kMonthListRows; ++i) {
    const bool hot = i == hotMonth_;
    RECT item{0, i * monthItemHeight_, ClientWidth(), (i + 1) * monthItemHeight_};
    // The highlighted row swaps the window and text colours.
    FillSolid(dc, item, hot ? clWindowText : clWindow);
    SetTextColor(dc, ColorToColorRef(hot ? clWindow : clWindowText));
    const String caption = CalendarMonthCaption(IncMonth(firstListMonth_, i));
    DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &item, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}
