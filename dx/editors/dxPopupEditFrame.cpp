// The pop-up form's own frame: for pbsSimple and pbsSysPanel the client edge, for pbsSysPanel the
// bar on the grip side with the size grip and the close button; and, for every style, sizing only
// from the edges away from the editor.
#include <algorithm>

#include "dx/editors/dxPopupEdit.h"
#include "platform/gdi/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

namespace {

// The eight sizing codes run without a gap from HTLEFT (10) to HTBOTTOMRIGHT (17), so a range test
// covers them; HTBORDER (18) falls just outside.
bool IsSizingCode(int Hit) { return Hit >= HTLEFT && Hit <= HTBOTTOMRIGHT; }

// The sizing code of a point (window coordinates) in the bands of the scroll-bar sizes along the
// window's edges, corners first; Otherwise outside them.
int EdgeBandHitTest(POINT P, SIZE Window, int Otherwise) {
  const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
  const bool left = P.x < cx, right = P.x >= Window.cx - cx;
  const bool top = P.y < cy, bottom = P.y >= Window.cy - cy;
  // A corner point meets an edge test too, so the corners must be asked before the single edges.
  // In a window 200 wide with cx 17, left covers x up to 16 and right starts at 183.
  if (top && left) return HTTOPLEFT;
  if (top && right) return HTTOPRIGHT;
  if (bottom && left) return HTBOTTOMLEFT;
  if (bottom && right) return HTBOTTOMRIGHT;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  if (top) return HTTOP;
  if (bottom) return HTBOTTOM;
  return Otherwise;
}

}  // namespace

int TdxPopupEditForm::ClientEdgeWidth() const {
  if (!HasOwnFrame() || !ClientEdge) return 0;
  // WMNCCalcSize reserves this width and PaintFrame draws into it, so a change here needs matching
  // DrawEdge calls there.
  return FlatBorder ? 3 : 2;
}

int TdxPopupEditForm::BarHeight() const {
  if (!HasBar()) return 0;
  // At least the height of a horizontal scroll bar plus 2, so the size grip, which is as high as
  // that scroll bar, fits. The extra 1 is the line PaintBar draws between bar and client area:
  // with 17 and a popup bar height of 20, the result is 19, or 20 for a flat frame without client
  // edge.
  const int height = std::max(GetSystemMetrics(SM_CYHSCROLL) + 2, GetPopupBarHeight() - 1);
  return height + (FlatBorder && !ClientEdge ? 1 : 0);
}

bool TdxPopupEditForm::MaySizeFrom(int HitCode) const {
  if (!IsSizingCode(HitCode)) return false;
  const bool left = HitCode == HTLEFT || HitCode == HTTOPLEFT || HitCode == HTBOTTOMLEFT;
  const bool right = HitCode == HTRIGHT || HitCode == HTTOPRIGHT || HitCode == HTBOTTOMRIGHT;
  const bool top = HitCode == HTTOP || HitCode == HTTOPLEFT || HitCode == HTTOPRIGHT;
  const bool bottom = HitCode == HTBOTTOM || HitCode == HTBOTTOMLEFT || HitCode == HTBOTTOMRIGHT;
  const bool gripLeft = GripCorner == 0 || GripCorner == 2;
  // A corner code sets two flags and needs both sides free. With GripCorner 3, HTRIGHT, HTBOTTOM
  // and HTBOTTOMRIGHT pass, but HTTOPRIGHT fails because its top side touches the editor.
  if ((left && !gripLeft) || (right && gripLeft)) return false;
  return !((top && !BarOnTop()) || (bottom && BarOnTop()));
}

// --- Layout ---

void TdxPopupEditForm::WMNCCalcSize(TMessage& Message) {
  // The inherited handler takes off the system's frame first; the form's own edge and then the bar
  // come out of what is left.
  inherited::Dispatch(Message);
  if (!HasOwnFrame() || !Message.LParam) return;
  // The first rectangle of the calculation's parameters, or the one rectangle given.
  RECT& r = *reinterpret_cast<RECT*>(Message.LParam);
  const int edge = ClientEdgeWidth();
  InflateRect(&r, -edge, -edge);
  if (BarOnTop())
    r.top += BarHeight();
  else
    r.bottom -= BarHeight();
  // A window smaller than its frame would give an inverted rectangle. From top 3 and bottom 7, a
  // bottom bar of 20 moves the bottom to -13, and this raises it to 3: an empty client area.
  r.bottom = std::max(r.bottom, r.top);
  r.right = std::max(r.right, r.left);
}

RECT TdxPopupEditForm::ClientInWindow() {
  RECT window{}, client{};
  GetWindowRect(Handle(), &window);
  GetClientRect(Handle(), &client);
  POINT origin{0, 0};
  ::ClientToScreen(Handle(), &origin);
  // GetClientRect starts at 0,0, so the shift is the distance between the two origins: a window at
  // 100,100 whose client area starts at 103,123 on the screen gives 3,23. The window DC and the
  // hit tests count from the same window corner.
  OffsetRect(&client, origin.x - window.left, origin.y - window.top);
  return client;
}

// --- Painting ---

void TdxPopupEditForm::WMNCPaint(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!HasOwnFrame()) return;
  HDC dc = GetWindowDC(Handle());
  TScopeExit release([this, dc] { ReleaseDC(Handle(), dc); });
  PaintFrame(dc);
}

void TdxPopupEditForm::RepaintFrame() {
  // Sent, not posted, so the frame is up to date on return; 1 in place of a region handle means
  // the whole frame.
  if (HandleAllocated() && IsWindowVisible(Handle())) SendMessage(Handle(), WM_NCPAINT, 1, 0);
}

void TdxPopupEditForm::PaintFrame(HDC DC) {
  // Works outwards from the client area, the reverse of WMNCCalcSize: first the bar beside it,
  // then the edge around both. Without a bar its height is 0, and the union below is just the
  // client rectangle.
  const RECT client = ClientInWindow();
  RECT bar = client;
  if (BarOnTop()) {
    bar.bottom = client.top;
    bar.top = bar.bottom - BarHeight();
  } else {
    bar.top = client.bottom;
    bar.bottom = bar.top + BarHeight();
  }
  if (const int edge = ClientEdgeWidth()) {
    RECT r{client.left, std::min(client.top, bar.top), client.right, std::max(client.bottom, bar.bottom)};
    InflateRect(&r, edge, edge);
    if (FlatBorder) {
      // BF_ADJUST shrinks r to the inside of the edge just drawn, so the second call draws within
      // the first.
      DrawEdge(DC, &r, EDGE_SUNKEN, BF_RECT | BF_FLAT | BF_ADJUST);
      DrawEdge(DC, &r, BDR_RAISEDOUTER, BF_RECT | BF_ADJUST);
    } else {
      DrawEdge(DC, &r, EDGE_ETCHED, BF_RECT | BF_ADJUST);
    }
  }
  if (HasBar()) PaintBar(DC, bar);
}

void TdxPopupEditForm::PaintBar(HDC DC, RECT Bar) {
  FillRect(DC, &Bar, GetSysColorBrush(COLOR_BTNFACE));
  if (FlatBorder && !ClientEdge) {
    // The extra line of a flat frame parts the bar from the client area.
    RECT line = Bar;
    // The line's row leaves Bar, so the grip and the close button laid out below do not cover it.
    if (BarOnTop()) {
      line.top = line.bottom - 1;
      Bar.bottom -= 1;
    } else {
      line.bottom = line.top + 1;
      Bar.top += 1;
    }
    FillRect(DC, &line, GetSysColorBrush(COLOR_WINDOWFRAME));
  }
  const LONG style = GetWindowLong(Handle(), GWL_STYLE);
  if (!BarOnTop() && (style & WS_HSCROLL) && (style & WS_VSCROLL)) {
    const RECT client = ClientInWindow();
    RECT square{client.right, client.bottom, client.right + GetSystemMetrics(SM_CXVSCROLL),
                client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    FillRect(DC, &square, GetSysColorBrush(COLOR_BTNFACE));
  }
  // The rectangles stored here are what WMNCHitTest and OverCloseButton test against, so hits
  // follow the last painting. The grip is cleared first, as a form that is not sizeable has none.
  gripRect_ = RECT{};
  if (Sizeable) {
    const int w = GetSystemMetrics(SM_CXVSCROLL), h = GetSystemMetrics(SM_CYHSCROLL);
    const bool left = GripCorner == 0 || GripCorner == 2;
    gripRect_.left = left ? Bar.left : Bar.right - w;
    gripRect_.top = BarOnTop() ? Bar.top : Bar.bottom - h;
    gripRect_.right = gripRect_.left + w;
    gripRect_.bottom = gripRect_.top + h;
    RECT glyph = gripRect_;
    DrawPopupSizeGrip(DC, glyph, GripCorner);
  }
  closeButtonRect_ = Bar;
  // The last argument holds only while the button is pressed with the mouse over it; dragging off
  // it with the button held leaves just the earlier flag set.
  DrawPopupCloseButton(DC, closeButtonRect_, closeHot_ || closePressed_, GripCorner,
                       closeHot_ && closePressed_);
}

// --- Hit testing and sizing ---

void TdxPopupEditForm::WMNCHitTest(TMessage& Message) {
  inherited::Dispatch(Message);
  RECT window{};
  GetWindowRect(Handle(), &window);
  const POINT p{GET_X_LPARAM(Message.LParam) - window.left, GET_Y_LPARAM(Message.LParam) - window.top};
  if (HasBar()) {
    // The grip comes before the close button, and both before the edge bands, which could
    // otherwise claim the same points.
    if (Sizeable && PtInRect(&gripRect_, p)) {
      Message.Result = SizeGripCornerToHitTest(GripCorner);
      return;
    }
    SetCloseHot(PtInRect(&closeButtonRect_, p) != 0);
    if (closeHot_) {
      // Returning here keeps the bands below from turning HTBORDER into a sizing code, so a press
      // arrives as WM_NCLBUTTONDOWN with closeHot_ set.
      Message.Result = HTBORDER;
      return;
    }
  }
  // Only points the inherited test left as nothing or border are widened into bands; client and
  // caption hits stay as they are.
  if (Sizeable && (Message.Result == HTNOWHERE || Message.Result == HTBORDER))
    Message.Result = EdgeBandHitTest(p, SIZE{window.right - window.left, window.bottom - window.top},
                                     static_cast<int>(Message.Result));
  if (IsSizingCode(static_cast<int>(Message.Result)) &&
      !(Sizeable && MaySizeFrom(static_cast<int>(Message.Result))))
    Message.Result = HTNOWHERE;
}

// Sizing from an edge next to the editor (by the keyboard, say) keeps the bounds.
void TdxPopupEditForm::WMSizing(TMessage& Message) {
  inherited::Dispatch(Message);
  // WMSZ_ and HT codes list the edges in the same order, so a shift converts them:
  // WMSZ_BOTTOMRIGHT, 8 - 1 + 10, is HTBOTTOMRIGHT, 17.
  const int hit = static_cast<int>(Message.WParam) - WMSZ_LEFT + HTLEFT;
  if (Sizeable && MaySizeFrom(hit)) return;
  GetWindowRect(Handle(), reinterpret_cast<RECT*>(Message.LParam));
  Message.Result = TRUE;
}

// --- The close button ---

void TdxPopupEditForm::SetCloseHot(bool Value) {
  // Hit tests come with each mouse move; without this test every one of them would repaint the
  // frame.
  if (closeHot_ == Value) return;
  closeHot_ = Value;
  if (closeHot_) {
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE | TME_NONCLIENT;
    tme.hwndTrack = Handle();
    TrackMouseEvent(&tme);
  }
  RepaintFrame();
}

bool TdxPopupEditForm::OverCloseButton(POINT Screen) {
  RECT window{};
  GetWindowRect(Handle(), &window);
  const POINT p{Screen.x - window.left, Screen.y - window.top};
  return PtInRect(&closeButtonRect_, p) != 0;
}

void TdxPopupEditForm::WMNCLButtonDown(TMessage& Message) {
  // closeHot_ comes from the hit test that preceded the press. The capture then brings moves and
  // the release as client messages, even from outside the window.
  if (!HasBar() || !closeHot_) {
    inherited::Dispatch(Message);
    return;
  }
  closePressed_ = true;
  SetCapture(Handle());
  RepaintFrame();
}

void TdxPopupEditForm::WMMouseMove(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!closePressed_) return;
  POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  ::ClientToScreen(Handle(), &p);
  const bool over = OverCloseButton(p);
  if (over == closeHot_) return;
  closeHot_ = over;
  RepaintFrame();
}

void TdxPopupEditForm::WMLButtonUp(TMessage& Message) {
  if (!closePressed_) {
    inherited::Dispatch(Message);
    return;
  }
  POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  ::ClientToScreen(Handle(), &p);
  // Decided before the capture goes, since ReleaseCapture runs WMCaptureChanged at once, which
  // resets the state and repaints.
  const bool close = OverCloseButton(p);
  ReleaseCapture();  // clears hot and pressed
  // Posted so that this handler has returned before WMClose runs: the close handlers may free the
  // form.
  if (close) PostMessage(Handle(), WM_CLOSE, 0, 0);
}

void TdxPopupEditForm::WMCaptureChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // Losing the capture to another window ends up here too, and cancels the press without closing.
  if (!closePressed_ && !closeHot_) return;
  closePressed_ = closeHot_ = false;
  RepaintFrame();
}

void TdxPopupEditForm::WMNCMouseLeave(TMessage& Message) {
  inherited::Dispatch(Message);
  // While pressed, WMMouseMove keeps the hot state and the end of the capture clears it.
  if (!closePressed_) SetCloseHot(false);
}
