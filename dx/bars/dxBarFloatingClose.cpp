// The close button in a floating bar's caption: pressed and released over it, it hides the bar and
// tells the manager (OnBarClose).
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/win/NonClientMetrics.h"
#include "platform/win/Windows.h"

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

RECT TdxBarControl::CloseButtonRect() const {
  if (!Floating() || !bar_->AllowClose()) return RECT{};
  RECT caption = FloatingCaptionRect();
  return RECT{caption.right - (caption.bottom - caption.top), caption.top, caption.right, caption.bottom};
}

bool TdxBarControl::OverCloseButton(POINT Screen) const {
  RECT window;
  GetWindowRect(const_cast<TdxBarControl*>(this)->Handle(), &window);
  RECT button = CloseButtonRect();
  POINT p{Screen.x - window.left, Screen.y - window.top};
  return PtInRect(&button, p);
}

void TdxBarControl::SetCloseButtonDown(bool Value) {
  if (closeButtonDown_ == Value) return;
  closeButtonDown_ = Value;
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TdxBarControl::StartCloseButtonPress(POINT Screen) {
  if (IsCustomizing() || !OverCloseButton(Screen)) return false;
  Close();
  closeButtonPressed_ = true;
  SetCapture(Handle());
  SetCloseButtonDown(true);
  return true;
}

bool TdxBarControl::TrackCloseButton(const TMessage& Message) {
  if (!closeButtonPressed_) return false;
  POINT screen = ClientToScreen(POINT{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
  const bool over = OverCloseButton(screen);
  if (Message.Msg == WM_MOUSEMOVE) {
    SetCloseButtonDown(over);
    return true;
  }
  EndCloseButtonPress();
  if (!over) return true;
  // Hiding the bar takes this window: nothing of it is used after.
  TdxBar* bar = bar_;
  TdxBarManager* manager = BarManager();
  bar->SetVisible(false);
  manager->DoBarClose(bar);
  return true;
}

bool TdxBarControl::CaptionButtonHeld() const {
  HWND window = const_cast<TdxBarControl*>(this)->Handle();
  return closeButtonPressed_ && IsWindowVisible(window) && GetCapture() == window;
}

void TdxBarControl::EndCloseButtonPress() {
  if (!closeButtonPressed_) return;
  closeButtonPressed_ = false;
  if (GetCapture() == Handle()) ReleaseCapture();
  SetCloseButtonDown(false);
}
