// A bar without a border docked at the bottom acts as a status bar: a strip above it and, while it
// sits in the form's bottom right corner, a size grip.
#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Controls.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

namespace {

bool IsTopLevelOrMDIChild(HWND Window) {
  if (!(GetWindowLong(Window, GWL_STYLE) & WS_CHILD)) return true;
  auto* form = dynamic_cast<TCustomForm*>(FindControl(Window));
  return form && form->FormStyle() == fsMDIChild;
}

// The form a size grip in the window sizes: the first top-level window or MDI child holding it.
HWND GrippedForm(HWND Window) {
  HWND w = Window;
  while (w && !IsTopLevelOrMDIChild(w)) w = GetParent(w);
  return w;
}

// The window's bottom edge is its parent's client bottom, and so on up to the form.
bool LiesOnBottomEdges(HWND Window) {
  for (HWND w = Window; w && !IsTopLevelOrMDIChild(w); w = GetParent(w)) {
    HWND parent = GetParent(w);
    if (!parent) return true;
    RECT window, client;
    GetWindowRect(w, &window);
    GetClientRect(parent, &client);
    MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
    if (window.bottom != client.bottom) return false;
  }
  return true;
}

}  // namespace

bool TdxBar::HasSizeGrip() const {
  if (!IsStatusBar() || !sizeGrip_) return false;
  TdxBarManager* manager = BarManager();
  TCustomForm* form = manager ? manager->ParentForm() : nullptr;
  if (form && form->HandleAllocated() && IsZoomed(form->Handle())) return false;
  TdxBarControl* control = Control();
  return !control || !control->HandleAllocated() || LiesOnBottomEdges(control->Handle());
}

void TdxBar::SetSizeGrip(bool Value) {
  if (sizeGrip_ == Value) return;
  sizeGrip_ = Value;
  if (TdxBarControl* control = Control()) control->FrameChanged();
}

void TdxBarControl::FrameChanged() {
  if (!HandleAllocated()) return;
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (dockControl_) dockControl_->UpdateDock();
}

bool TdxBarControl::UpdateSizeGrip() {
  if (!HandleAllocated() || sizeGripShown_ == bar_->HasSizeGrip()) return false;
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void TdxBarControl::NCPaintStatusBar() {
  HDC dc = GetWindowDC(Handle());
  TScopeExit release([&] { ReleaseDC(Handle(), dc); });
  RECT window;
  GetWindowRect(Handle(), &window);
  const int width = window.right - window.left, height = window.bottom - window.top;
  RECT strip{0, 0, width, 2};
  FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
  if (!sizeGripShown_) return;
  RECT grip = SizeGripRect(width, height);
  RECT above{grip.left, 2, width, grip.top};
  FillRect(dc, &above, GetBackgroundBrush());
  DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

// The grip's square in the window's bottom right corner, in window coordinates.
RECT TdxBarControl::SizeGripRect(int WindowWidth, int WindowHeight) {
  return RECT{WindowWidth - GetSystemMetrics(SM_CXHSCROLL), std::max(2, WindowHeight - GetSystemMetrics(SM_CYHSCROLL)),
              WindowWidth, WindowHeight};
}

// Over the grip the bar answers as the bottom right sizing corner.
bool TdxBarControl::OverSizeGrip(POINT Screen, const RECT& Window) const {
  if (!sizeGripShown_) return false;
  RECT grip = SizeGripRect(Window.right - Window.left, Window.bottom - Window.top);
  POINT local{Screen.x - Window.left, Screen.y - Window.top};
  return PtInRect(&grip, local);
}

// A press on the grip sizes the form by its bottom right corner, as the form's own frame would.
void TdxBarControl::WMNCLButtonDown(TMessage& Message) {
  if (Message.WParam == HTCLOSE &&
      StartCloseButtonPress(POINT{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)}))
    return;
  HWND form = Message.WParam == HTBOTTOMRIGHT && sizeGripShown_ ? GrippedForm(Handle()) : nullptr;
  if (!form) {
    inherited::Dispatch(Message);
    return;
  }
  SendMessage(form, WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, Message.LParam);
}
