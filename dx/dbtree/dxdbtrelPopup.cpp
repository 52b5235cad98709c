// TPopupDBTreeView: the lookup edit's drop-down, a pop-up tree whose frame carries a bar with a size
// grip and a close button.
#include "dx/dbtree/dxdbtrel.h"
#include "platform/gdi/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

// Ties a pop-up tree's frame bar and its closing to the edit it drops from. The non-client size
// calculation picks the grip corner and sets the strip aside. Painting then draws the strip and
// keeps the grip and button rectangles, which hit testing reads. Hit testing in turn keeps the hot
// flag that decides whether a press on the frame belongs to the close button. Closing goes through
// the edit's CloseUp, with true for Return alone.
TRENVIK_IMPLEMENT_CLASS(TPopupDBTreeView)

TRENVIK_MESSAGE_MAP(TPopupDBTreeView) {
  M.On(WM_GETDLGCODE, &TPopupDBTreeView::WMGetDlgCode);
  M.On(WM_CANCELMODE, &TPopupDBTreeView::WMCancelMode);
  M.On(WM_MOUSEACTIVATE, &TPopupDBTreeView::WMMouseActivate);
  M.On(WM_KILLFOCUS, &TPopupDBTreeView::WMKillFocus);
  M.On(WM_GETMINMAXINFO, &TPopupDBTreeView::WMGetMinMaxInfo);
  M.On(WM_NCCALCSIZE, &TPopupDBTreeView::WMNCCalcSize);
  M.On(WM_NCPAINT, &TPopupDBTreeView::WMNCPaint);
  M.On(WM_NCHITTEST, &TPopupDBTreeView::WMNCHitTest);
  M.On(WM_NCLBUTTONDOWN, &TPopupDBTreeView::WMNCLButtonDown);
  M.On(WM_LBUTTONUP, &TPopupDBTreeView::WMLButtonUp);
  M.On(WM_CAPTURECHANGED, &TPopupDBTreeView::WMCaptureChanged);
  M.On(WM_NCMOUSELEAVE, &TPopupDBTreeView::WMNCMouseLeave);
}

TPopupDBTreeView::TPopupDBTreeView(TCustomdxVTreeViewEdit* AOwner) : TdxDBTreeView(AOwner), edit_(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csNoDesignVisible, csReplicatable});
  SetDragMode(dmManual);
}

void TPopupDBTreeView::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // A window is either a child or a pop-up, so WS_CHILD has to go when WS_POPUP comes in. The
  // WndParent set below is then the window's owner, and the tree is not clipped to it.
  Params.Style = (Params.Style & ~(WS_CHILD | WS_BORDER)) | WS_POPUP | WS_BORDER;
  Params.ExStyle &= ~WS_EX_CLIENTEDGE;
  Params.WindowClass.style |= CS_SAVEBITS;
  Params.WndParent = edit_->OwnerFormWindowForPopup();
}

void TPopupDBTreeView::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE || Key == VK_RETURN) {
    bool accept = Key == VK_RETURN;
    // Cleared before CloseUp so the key counts as spent for the caller, which is why accept is
    // taken from it first.
    Key = 0;
    edit_->CloseUp(accept);
    return;
  }
  inherited::KeyDown(Key, Shift);
}

void TPopupDBTreeView::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTALLKEYS; }
void TPopupDBTreeView::WMMouseActivate(TMessage& Message) { Message.Result = MA_NOACTIVATE; }

// The system cancelling every mode (a dialog coming up, a window taking over) closes it unchosen.
void TPopupDBTreeView::WMCancelMode(TMessage& Message) {
  inherited::Dispatch(Message);
  edit_->CloseUp(false);
}

// The focus leaving the drop-down closes it, as its deactivation does; a press on the box, which
// takes the focus first, closes it itself.
void TPopupDBTreeView::WMKillFocus(TMessage& Message) {
  inherited::Dispatch(Message);
  HWND next = reinterpret_cast<HWND>(Message.WParam);
  // WParam is the window gaining the focus and may be null; null does not match the edit's handle,
  // so that loss closes the drop-down too.
  bool toBox = edit_->HandleAllocated() && next == edit_->Handle();
  if (edit_->DroppedDown() && !toBox) edit_->CloseUp(false);
}

void TPopupDBTreeView::WMGetMinMaxInfo(TMessage& Message) {
  inherited::Dispatch(Message);
  auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
  // Set after the inherited handling so that it has the last word; the limit covers the whole
  // window, border and bar included.
  info->ptMinTrackSize = POINT{100, 100};
}

void TPopupDBTreeView::WMNCCalcSize(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!edit_->DroppedDown() || !Message.LParam) return;
  RECT owner{0, 0, edit_->ClientWidth(), edit_->ClientHeight()};
  RECT window{};
  GetWindowRect(Handle(), &window);
  POINT topLeft = edit_->ScreenToClient(POINT{window.left, window.top});
  // Moves the window rectangle into the edit's client coordinates, keeping its size, so it can be
  // compared with owner. With the edit's client origin at screen (300, 480) and the window at
  // (300, 500), topLeft is (0, 20) and the offset is (-300, -480).
  OffsetRect(&window, topLeft.x - window.left, topLeft.y - window.top);
  gripCorner_ = GetPopupSizeGripCorner(owner, window);
  RECT& client = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0];
  // The inherited call has already reduced rgrc[0] to the client area, so the bar is cut from
  // inside the border. Corners below 2 put it at the top; PaintBar makes the same test, and the
  // two must agree or the bar covers the tree.
  if (gripCorner_ < 2)
    client.top += GetPopupBarHeight();
  else
    client.bottom -= GetPopupBarHeight();
}

void TPopupDBTreeView::WMNCPaint(TMessage& Message) {
  inherited::Dispatch(Message);
  if (edit_->DroppedDown()) PaintBar();
}

// The bar in window coordinates: between the border and the client area.
void TPopupDBTreeView::PaintBar() {
  HWND wnd = Handle();
  RECT window{}, client{};
  GetWindowRect(wnd, &window);
  GetClientRect(wnd, &client);
  POINT origin{0, 0};
  ::ClientToScreen(wnd, &origin);
  // With the window at screen (200, 300) and the client origin at (201, 318), the client rectangle
  // starts at (1, 18). A top bar 17 high then covers rows 1 to 17, just below the border.
  OffsetRect(&client, origin.x - window.left, origin.y - window.top);
  int barHeight = GetPopupBarHeight();
  bool top = gripCorner_ < 2;
  RECT bar{client.left, top ? client.top - barHeight : client.bottom, client.right,
           top ? client.top : client.bottom + barHeight};
  HDC dc = GetWindowDC(wnd);
  TScopeExit release([wnd, dc] { ReleaseDC(wnd, dc); });
  FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
  RECT line = top ? RECT{bar.left, bar.bottom - 1, bar.right, bar.bottom}
                  : RECT{bar.left, bar.top, bar.right, bar.top + 1};
  FillRect(dc, &line, GetSysColorBrush(COLOR_WINDOWFRAME));
  RECT rest = bar;
  if (top)
    rest.bottom -= 1;
  else
    rest.top += 1;
  // Both rectangles start as the bar without its separating line, and hit testing uses what they
  // hold after the drawing calls, in window coordinates.
  gripRect_ = rest;
  DrawPopupSizeGrip(dc, gripRect_, gripCorner_);
  closeButtonRect_ = rest;
  DrawPopupCloseButton(dc, closeButtonRect_, closeHot_ || closePressed_, gripCorner_,
                       closeHot_ && closePressed_);
}

void TPopupDBTreeView::SetCloseHot(bool Value) {
  // Hit tests come with every mouse movement, so the bar is redrawn only on a real change.
  if (closeHot_ == Value) return;
  closeHot_ = Value;
  if (edit_->DroppedDown()) PaintBar();
}

void TPopupDBTreeView::WMNCHitTest(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!edit_->DroppedDown()) return;
  RECT window{};
  GetWindowRect(Handle(), &window);
  // Screen coordinates are negative on a monitor left of the primary one, hence the casts to
  // short. An x of -50 arrives as 65486, and with window.left at -200 it gives 150.
  POINT p{static_cast<short>(LOWORD(Message.LParam)) - window.left,
          static_cast<short>(HIWORD(Message.LParam)) - window.top};
  if (PtInRect(&gripRect_, p)) {
    Message.Result = SizeGripCornerToHitTest(gripCorner_);
    return;
  }
  SetCloseHot(PtInRect(&closeButtonRect_, p) != 0);
  // HTBORDER keeps the button part of the frame without starting a sizing, so a press arrives as
  // WM_NCLBUTTONDOWN.
  if (closeHot_) Message.Result = HTBORDER;
}

void TPopupDBTreeView::WMNCLButtonDown(TMessage& Message) {
  if (!closeHot_) {
    inherited::Dispatch(Message);
    return;
  }
  closePressed_ = true;
  // With the capture held, the release comes here as WM_LBUTTONUP even when the pointer has left
  // the window.
  SetCapture(Handle());
  PaintBar();
}

void TPopupDBTreeView::WMLButtonUp(TMessage& Message) {
  if (!closePressed_) {
    inherited::Dispatch(Message);
    return;
  }
  // Where the release happened decides: on the button it closes the drop-down.
  POINT p{static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam))};
  ::ClientToScreen(Handle(), &p);
  // WMNCHitTest expects screen coordinates, whereas a button release carries client ones.
  Message.LParam = MAKELPARAM(p.x, p.y);
  WMNCHitTest(Message);
  // Read before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that handler clears both
  // flags.
  bool close = closeHot_;
  closePressed_ = false;
  ReleaseCapture();
  if (close)
    edit_->CloseUp(false);
  else
    PaintBar();
}

void TPopupDBTreeView::WMCaptureChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // Losing the capture to another window abandons the press without closing.
  if (!closePressed_ && !closeHot_) return;
  closePressed_ = closeHot_ = false;
  if (edit_->DroppedDown()) PaintBar();
}

void TPopupDBTreeView::WMNCMouseLeave(TMessage& Message) {
  inherited::Dispatch(Message);
  SetCloseHot(false);
}
