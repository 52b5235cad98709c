// The default non-client layer: frame sizes, hit testing, the caption buttons, and the modal
// moving and sizing loop driven by hit codes.
#include <algorithm>

#include "platform/win/Focus.h"
#include "platform/win/Input.h"
#include "platform/win/Metrics.h"
#include "platform/win/WinInternal.h"

MINMAXINFO WindowMinMaxInfo(HWND hwnd);

namespace {

// The sizing frame wins over the dialog frame, and that over the plain border: WS_THICKFRAME with
// WS_CAPTION gives 4, WS_CAPTION alone 3, WS_BORDER alone 1. WS_THICKFRAME with WS_DLGFRAME but no
// WS_BORDER does not count as a sizing frame.
int FrameThickness(DWORD style, DWORD exStyle) {
  bool thick = (style & WS_THICKFRAME) && (style & (WS_DLGFRAME | WS_BORDER)) != WS_DLGFRAME;
  bool dlg = (exStyle & WS_EX_DLGMODALFRAME) || ((style & WS_DLGFRAME) && !(style & WS_THICKFRAME));
  if (thick) return GetSystemMetrics(SM_CXFRAME);
  if (dlg) return GetSystemMetrics(SM_CXDLGFRAME);
  if (style & WS_BORDER) return 1;
  return 0;
}

// 16 for tool windows, otherwise 19. The height includes one bottom row that CaptionButtonRect
// leaves out.
int CaptionHeight(DWORD exStyle) {
  return GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

}  // namespace

// Gives a width for each side, not a rectangle. A sizing frame with caption, client edge and
// vertical scroll bar has left 4 + 2 = 6, top 4 + 19 + 2 = 25, right 6 + 16 = 22 and bottom 6.
RECT NonClientInsets(DWORD style, DWORD exStyle, bool hasHScroll, bool hasVScroll) {
  int b = FrameThickness(style, exStyle);
  RECT in{b, b, b, b};
  if (HasCaption(style)) in.top += CaptionHeight(exStyle);
  // The client edge takes precedence; with both styles the static edge adds nothing.
  int edge = (exStyle & WS_EX_CLIENTEDGE)   ? GetSystemMetrics(SM_CXEDGE)
             : (exStyle & WS_EX_STATICEDGE) ? 1
                                            : 0;
  in.left += edge;
  in.top += edge;
  in.right += edge;
  in.bottom += edge;
  if (hasVScroll) in.right += GetSystemMetrics(SM_CXVSCROLL);
  if (hasHScroll) in.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return in;
}

// Takes the window rectangle in r and replaces it with the client rectangle. Scroll bars are left
// out of the insets because here each one is taken off only if it fits.
void DefaultCalcClient(TWindow* w, RECT* r) {
  RECT in = NonClientInsets(w->style, w->exStyle, false, false);
  RECT c{r->left + in.left, r->top + in.top, r->right - in.right, r->bottom - in.bottom};
  if ((w->style & WS_VSCROLL) && c.right - c.left >= GetSystemMetrics(SM_CXVSCROLL))
    c.right -= GetSystemMetrics(SM_CXVSCROLL);
  if ((w->style & WS_HSCROLL) && c.bottom - c.top >= GetSystemMetrics(SM_CYHSCROLL))
    c.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  // A window smaller than its frame gets an empty client area, not one turned inside out.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  *r = c;
}

// Works leftwards from the right edge, in screen coordinates; a button the window lacks gives an
// empty rectangle. With right edge 400, top 0 and a sizing frame, close spans x 378 to 394,
// maximise 360 to 376 and minimise 344 to 360, all from y 6 to 20.
RECT CaptionButtonRect(TWindow* w, int hit) {
  RECT wr = ScreenWindowRect(w);
  int b = FrameThickness(w->style, w->exStyle);
  int capH = CaptionHeight(w->exStyle) - 1;
  int cx = GetSystemMetrics((w->exStyle & WS_EX_TOOLWINDOW) ? SM_CXSMSIZE : SM_CXSIZE);
  int top = wr.top + b + 2, bottom = wr.top + b + capH - 2;
  int right = wr.right - b - 2;
  RECT close{right - cx + 2, top, right, bottom};
  if (hit == HTCLOSE) return close;
  int maxRight = close.left - 2;
  // Either box style reserves both places, so a window with only WS_MINIMIZEBOX still has a
  // maximise rectangle.
  bool boxes = (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) && !(w->exStyle & WS_EX_TOOLWINDOW);
  // Help uses the maximise place, so it exists only when neither box does.
  if (hit == HTHELP && !boxes) return RECT{maxRight - cx + 2, top, maxRight, bottom};
  if (!boxes) return RECT{};
  RECT max{maxRight - cx + 2, top, maxRight, bottom};
  if (hit == HTMAXBUTTON) return max;
  if (hit == HTMINBUTTON) return RECT{max.left - cx + 2, top, max.left, bottom};
  return RECT{};
}

// The order of the tests matters: client area first, then the outer frame, the caption and the
// scroll bars, each relying on the earlier ones having failed. pt is in screen coordinates.
int DefaultHitTest(TWindow* w, POINT pt) {
  RECT wr = ScreenWindowRect(w);
  if (!PtInRect(&wr, pt)) return HTNOWHERE;
  RECT cr = ScreenClientRect(w);
  if (PtInRect(&cr, pt)) return HTCLIENT;
  if (w->style & WS_MINIMIZE) return HTCAPTION;
  int b = FrameThickness(w->style, w->exStyle);
  // A maximised window keeps its frame thickness, but its frame gives HTBORDER and so cannot be
  // dragged to size it.
  bool thick = (w->style & WS_THICKFRAME) && (w->style & (WS_DLGFRAME | WS_BORDER)) != WS_DLGFRAME &&
               !(w->style & WS_MAXIMIZE);
  RECT inner{wr.left + b, wr.top + b, wr.right - b, wr.bottom - b};
  if (!PtInRect(&inner, pt)) {
    if (!thick) return HTBORDER;
    // Corners reach 18 + 4 = 22 pixels along each side, so a point on the left frame 10 pixels
    // below the top gives HTTOPLEFT.
    int corner = GetSystemMetrics(SM_CXSIZE) + b;
    bool left = pt.x < inner.left, right = pt.x >= inner.right, top = pt.y < inner.top,
         bottom = pt.y >= inner.bottom;
    if (top) return pt.x < wr.left + corner ? HTTOPLEFT : pt.x >= wr.right - corner ? HTTOPRIGHT : HTTOP;
    if (bottom)
      return pt.x < wr.left + corner ? HTBOTTOMLEFT : pt.x >= wr.right - corner ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left) return pt.y < wr.top + corner ? HTTOPLEFT : pt.y >= wr.bottom - corner ? HTBOTTOMLEFT : HTLEFT;
    if (right)
      return pt.y < wr.top + corner ? HTTOPRIGHT : pt.y >= wr.bottom - corner ? HTBOTTOMRIGHT : HTRIGHT;
  }
  if (HasCaption(w->style)) {
    int capH = CaptionHeight(w->exStyle);
    if (pt.y < inner.top + capH) {
      if (w->style & WS_SYSMENU) {
        for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON, HTHELP}) {
          if (hit == HTHELP && !(w->exStyle & WS_EX_CONTEXTHELP)) continue;
          RECT r = CaptionButtonRect(w, hit);
          // Only x is compared, so the strip above and below a button belongs to it as well. The
          // empty test skips buttons the window lacks.
          if (!IsRectEmpty(&r) && pt.x >= r.left && pt.x < r.right) return hit;
        }
        bool icon = !(w->exStyle & (WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME));
        if (icon && pt.x < inner.left + GetSystemMetrics(SM_CXSIZE)) return HTSYSMENU;
      }
      return HTCAPTION;
    }
    inner.top += capH;
  }
  // The bars lie just outside the client rectangle, because DefaultCalcClient took them off it.
  if ((w->style & WS_VSCROLL) && pt.x >= cr.right && pt.x < cr.right + GetSystemMetrics(SM_CXVSCROLL)) {
    if (pt.y >= cr.top && pt.y < cr.bottom) return HTVSCROLL;
    if ((w->style & WS_HSCROLL) && pt.y >= cr.bottom && pt.y < cr.bottom + GetSystemMetrics(SM_CYHSCROLL))
      return thick ? HTBOTTOMRIGHT : HTGROWBOX;
  }
  if ((w->style & WS_HSCROLL) && pt.y >= cr.bottom && pt.y < cr.bottom + GetSystemMetrics(SM_CYHSCROLL) &&
      pt.x >= cr.left && pt.x < cr.right)
    return HTHSCROLL;
  return HTBORDER;
}

// Holds the capture until the button is released, and sends the command only if that happens over
// the same part. Any hit other than close, minimise or help counts as maximise, or as restore when
// the window is zoomed.
void NcButtonLoop(HWND hwnd, int hit) {
  WPARAM command = hit == HTCLOSE       ? SC_CLOSE
                   : hit == HTMINBUTTON ? SC_MINIMIZE
                   : hit == HTHELP      ? SC_CONTEXTHELP
                   : IsZoomed(hwnd)     ? SC_RESTORE
                                        : SC_MAXIMIZE;
  SetCapture(hwnd);
  bool fire = false;
  MSG m;
  // Losing the capture ends the loop with fire still false, so nothing is sent.
  while (GetCapture() == hwnd) {
    if (!GetMessage(&m, nullptr, 0, 0)) {
      // WM_QUIT was taken off the queue here; it is posted again so that the outer message loop
      // ends too.
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (CallMsgFilter(&m, MSGF_NEXTWINDOW)) continue;
    if (m.message == WM_LBUTTONUP) {
      // Looked up again, since messages dispatched by this loop may have destroyed the window.
      TWindow* w = Wnd(hwnd);
      fire = w && DefaultHitTest(w, m.pt) == hit;
      break;
    }
    if (m.message == WM_MOUSEMOVE) continue;
    if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) break;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  // The capture is given up before the command is sent, so its handler starts without it. The
  // window is checked again after the release.
  if (GetCapture() == hwnd) ReleaseCapture();
  if (fire && IsWindow(hwnd)) SendMessage(hwnd, WM_SYSCOMMAND, command, PointToLParam(m.pt.x, m.pt.y));
}

// An edge of 0 moves the window; a WMSZ value sizes it. Each step starts from the original
// rectangle and the total mouse distance, so rounding or clamping never adds up.
void MoveSizeLoop(HWND hwnd, WPARAM edge, POINT start) {
  TWindow* w = Wnd(hwnd);
  if (!w || (w->style & WS_MAXIMIZE)) return;
  RECT orig = ScreenWindowRect(w);
  // SetWindowPos wants a child's position relative to its parent's client area: screen x 130 with
  // a parent origin of 100 becomes 30.
  POINT parentOrigin = w->parent ? ClientOrigin(w->parent) : POINT{0, 0};
  MINMAXINFO mmi = WindowMinMaxInfo(hwnd);
  // Asking for the limits can run the window's own code, so the handle is checked again.
  if (!Wnd(hwnd)) return;
  SetCapture(hwnd);
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  RECT current = orig;
  bool ended = false;  // by the release or Enter, keeping where the window was taken
  auto apply = [&](const RECT& r) {
    SetWindowPos(hwnd, nullptr, r.left - parentOrigin.x, r.top - parentOrigin.y, r.right - r.left,
                 r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  MSG m;
  while (IsWindow(hwnd) && GetCapture() == hwnd) {
    if (!GetMessage(&m, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (CallMsgFilter(&m, MSGF_NEXTWINDOW)) continue;
    if (m.message == WM_MOUSEMOVE) {
      int dx = m.pt.x - start.x, dy = m.pt.y - start.y;
      RECT r = orig;
      if (edge == 0) {
        OffsetRect(&r, dx, dy);
        // The handler may alter r through the pointer, and the altered rectangle is the one
        // applied.
        SendMessage(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
      } else {
        bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
        bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
        bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
        bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
        // The opposite edge stays put. With right at 300 and a minimum width of 112, left stops at
        // 188. std::clamp needs the minimum track size not to exceed the maximum.
        if (left)
          r.left =
              std::clamp<LONG>(r.left + dx, r.right - mmi.ptMaxTrackSize.x, r.right - mmi.ptMinTrackSize.x);
        if (right)
          r.right =
              std::clamp<LONG>(r.right + dx, r.left + mmi.ptMinTrackSize.x, r.left + mmi.ptMaxTrackSize.x);
        if (top)
          r.top =
              std::clamp<LONG>(r.top + dy, r.bottom - mmi.ptMaxTrackSize.y, r.bottom - mmi.ptMinTrackSize.y);
        if (bottom)
          r.bottom =
              std::clamp<LONG>(r.bottom + dy, r.top + mmi.ptMinTrackSize.y, r.top + mmi.ptMaxTrackSize.y);
        SendMessage(hwnd, WM_SIZING, edge, reinterpret_cast<LPARAM>(&r));
      }
      if (!IsWindow(hwnd)) break;
      // Skips SetWindowPos when the handler or the limits left the rectangle as it was.
      if (r != current) {
        current = r;
        apply(r);
      }
      continue;
    }
    if (m.message == WM_LBUTTONUP) {
      ended = true;
      break;
    }
    if (m.message == WM_KEYDOWN && (m.wParam == VK_ESCAPE || m.wParam == VK_RETURN)) {
      ended = m.wParam == VK_RETURN;
      break;
    }
    // Swallowed, so typing during the drag does not reach the window as text.
    if (m.message == WM_KEYUP || m.message == WM_CHAR) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  // Cut short (Esc, or the mouse taken: cancel mode, another window, the window hidden): the window
  // goes back where it was.
  if (!ended && IsWindow(hwnd) && current != orig) apply(orig);
  if (GetCapture() == hwnd) ReleaseCapture();
  // Pairs with WM_ENTERSIZEMOVE however the loop ended, unless the window is gone.
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}
