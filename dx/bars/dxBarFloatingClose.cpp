// The close button in a floating bar's caption: pressed and released over it, it hides the bar and
// tells the manager (OnBarClose); and the mark beside it, which opens the quick-customizing window.
#include <algorithm>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/gdi/Objects.h"
#include "platform/win/NonClientMetrics.h"
#include "platform/win/Windows.h"

namespace {

constexpr int kCaptionMarkWidth = 13;

}  // namespace

// In window coordinates, with 0,0 at the window's outer corner, because the caption lies outside
// the client area. The other caption rectangles are built on this one and share its origin.
RECT TdxBarControl::FloatingCaptionRect() const {
  RECT window;
  GetWindowRect(const_cast<TdxBarControl*>(this)->Handle(), &window);
  RECT caption{0, 0, window.right - window.left, window.bottom - window.top};
  InflateRect(&caption, -GetSystemMetrics(SM_CXFRAME), -GetSystemMetrics(SM_CYFRAME));
  NONCLIENTMETRICS metrics;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  caption.bottom = caption.top + metrics.iSmCaptionHeight;
  return caption;
}

// A square as wide as the caption is high, at its right end: a caption from 4 to 204 across and 4
// to 22 down gives a button from 186 to 204. The empty rectangle contains no point, so hit tests
// fail without a further check.
RECT TdxBarControl::CloseButtonRect() const {
  if (!Floating() || !bar_->AllowClose()) return RECT{};
  RECT caption = FloatingCaptionRect();
  return RECT{caption.right - (caption.bottom - caption.top), caption.top, caption.right, caption.bottom};
}

RECT TdxBarControl::CaptionMarkRect() const {
  if (!Floating() || !HasMark()) return RECT{};
  const RECT caption = FloatingCaptionRect();
  const int height = caption.bottom - caption.top;
  if (!IsFlat()) return RECT{caption.left, caption.top, caption.left + kCaptionMarkWidth, caption.bottom};
  // A caption-coloured line parts it from the close button.
  const int right = bar_->AllowClose() ? CloseButtonRect().left - 1 : caption.right;
  return RECT{right - height, caption.top, right, caption.bottom};
}

void TdxBarControl::DrawCaptionMark(HDC DC, const RECT& Mark) {
  // Only the flat look shows the state: 1 takes the selected brush, any other nonzero value the
  // flat background. Otherwise the triangle is drawn alike in every state.
  const bool lit = markState_ != 0;
  if (IsFlat() && lit) {
    FrameHighlight(DC, Mark);
    RECT inside = Mark;
    InflateRect(&inside, -1, -1);
    FillRect(DC, &inside, markState_ == 1 ? GetSelectedBrush() : BarManager()->FlatBackgroundBrush());
  }
  const COLORREF color = GetSysColor(IsFlat() && lit ? COLOR_BTNTEXT : COLOR_CAPTIONTEXT);
  HBRUSH brush = CreateSolidBrush(color);
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ oldBrush = SelectObject(DC, brush);
  HGDIOBJ oldPen = SelectObject(DC, pen);
  // A triangle 7 pixels wide and 4 high pointing down, in the middle.
  const int x = (Mark.left + Mark.right) / 2 - 3;
  // For a mark from 167 to 185 and 4 to 22, x is 173 and y is 11, so the corners are (173, 11),
  // (179, 11) and (176, 14).
  const int y = (Mark.top + Mark.bottom) / 2 - 2;
  POINT triangle[] = {{x, y}, {x + 6, y}, {x + 3, y + 3}};
  Polygon(DC, triangle, 3);
  // The old objects go back first, since a brush or pen should not be deleted while a DC still has
  // it selected.
  SelectObject(DC, oldBrush);
  SelectObject(DC, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

bool TdxBarControl::OverCloseButton(POINT Screen) const {
  RECT window;
  GetWindowRect(const_cast<TdxBarControl*>(this)->Handle(), &window);
  RECT button = CloseButtonRect();
  // Taken from the window's corner, not the client's, to match CloseButtonRect.
  POINT p{Screen.x - window.left, Screen.y - window.top};
  return PtInRect(&button, p);
}

void TdxBarControl::SetCloseButtonDown(bool Value) {
  if (closeButtonDown_ == Value) return;
  closeButtonDown_ = Value;
  // The button is in the non-client area, which invalidating the client would not repaint;
  // SWP_FRAMECHANGED has the frame recalculated and redrawn without moving the window.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TdxBarControl::StartCloseButtonPress(POINT Screen) {
  if (IsCustomizing() || !OverCloseButton(Screen)) return false;
  ActivateOwnerFormForPress();
  Close();
  // Set after the activation and Close, so that a capture change during either finds no press to
  // end.
  closeButtonPressed_ = true;
  // Held, the button is pressed under the mouse and plain away from it, never hot.
  closeButtonHot_ = false;
  SetCapture(Handle());
  SetCloseButtonDown(true);
  return true;
}

bool TdxBarControl::TrackCloseButton(const TMessage& Message) {
  if (!closeButtonPressed_) return false;
  // Captured mouse messages carry client coordinates, which are negative over the caption; the
  // GET_*_LPARAM macros keep the sign.
  POINT screen = ClientToScreen(POINT{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
  const bool over = OverCloseButton(screen);
  if (Message.Msg == WM_MOUSEMOVE) {
    SetCloseButtonDown(over);
    return true;
  }
  // Whatever message is not a move ends the press. This comes before the bar is hidden because it
  // still needs the window; a release away from the button then cancels.
  EndCloseButtonPress();
  if (!over) return true;
  // Hiding the bar takes this window: nothing of it is used after.
  TdxBar* bar = bar_;
  TdxBarManager* manager = BarManager();
  // Read while the bar surely exists. Afterwards the bar is looked up by this ID and only its
  // pointer is compared, so a freed bar is never dereferenced.
  const int id = bar->ID();
  TWeakComponent<TdxBarManager> keep(manager);
  bar->SetVisible(false);
  // Unless OnBarVisibleChange freed the bar, or the form with the manager.
  if (keep.Get() && manager->Bars()->FindItemID(id) == bar) manager->DoBarClose(bar);
  return true;
}

// The flags alone do not suffice: the window must also be visible and still own the capture. A
// negative pressedMDIButton_ means that none is pressed.
bool TdxBarControl::CaptionButtonHeld() const {
  HWND window = const_cast<TdxBarControl*>(this)->Handle();
  return (closeButtonPressed_ || pressedMDIButton_ >= 0) && IsWindowVisible(window) && GetCapture() == window;
}

void TdxBarControl::SetCloseButtonHot(bool Value) {
  if (closeButtonHot_ == Value) return;
  closeButtonHot_ = Value;
  FrameChanged();
}

void TdxBarControl::TrackCloseButtonHover(POINT Screen) {
  if (closeButtonPressed_) return;
  const bool over = IsFlat() && !IsCustomizing() && OverCloseButton(Screen);
  // Once the mouse leaves the window no more moves arrive to clear the hot look, so leaving has to
  // be tracked.
  if (over) StartMouseLeaveTracking(Handle());
  SetCloseButtonHot(over);
}

void TdxBarControl::EndCloseButtonPress() {
  if (!closeButtonPressed_) return;
  // Cleared before the release, because WMCaptureChanged calls this method again and must find
  // nothing to end.
  closeButtonPressed_ = false;
  if (GetCapture() == Handle()) ReleaseCapture();
  SetCloseButtonDown(false);
}
