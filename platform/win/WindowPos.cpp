// Placement: SetWindowPos with WM_WINDOWPOSCHANGING/CHANGED, z-order bands and owned windows,
// ShowWindow, minimise/maximise/restore, window regions.
#include <algorithm>

#include "platform/win/Focus.h"
#include "platform/win/Metrics.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WindowReach.h"

namespace {

// Moves, sizes, orders, shows and hides windows, with SetWindowPos as the one path that the other
// placing calls end in. It lets the window amend the request, updates the sibling list, rectangles
// and visible style, then repaints, activates and reports the result; the default handler turns
// that report into WM_MOVE and WM_SIZE. ShowWindow works out the state bits and target rectangle
// first, keeping the place to restore in normalRect. Message handlers may destroy the window, so
// handles are looked up again after messages and a TWindow pointer must not be carried across one.
constexpr UINT SWP_NOCLIENTSIZE = 0x0800;
// SetWindowPos sets these two bits itself after comparing the old and new client rectangles, and
// DefWindowPosChanged reads them to choose its messages.
constexpr UINT SWP_NOCLIENTMOVE = 0x1000;
// Number of SetWindowPos calls now on the stack; 1 means the outermost one is running.
int g_depth = 0;

bool IsTopmost(const TWindow* w) { return (w->exStyle & WS_EX_TOPMOST) != 0; }

// Gathers direct and indirect owned windows, depth first. The search of out skips windows already
// gathered, which also ends the recursion if ownership ever forms a loop.
void CollectOwned(TWindow* owner, std::vector<TWindow*>& out) {
  for (TWindow* c : WinState().desktop->children)
    if (c->owner == owner && std::find(out.begin(), out.end(), c) == out.end()) {
      out.push_back(c);
      CollectOwned(c, out);
    }
}

// The front of the children list is the top of the z-order. The window is taken out first and put
// back where after says; for top-level windows the topmost ones form a band at the front, and the
// WS_EX_TOPMOST bit is kept in step with the band.
void PlaceInList(TWindow* w, HWND after) {
  TWindow* parent = w->parent;
  auto& list = parent->children;
  std::erase(list, w);
  bool top = parent->IsDesktop();
  if (after == HWND_TOPMOST) {
    if (top) w->exStyle |= WS_EX_TOPMOST;
    list.insert(list.begin(), w);
  } else if (after == HWND_NOTOPMOST || after == HWND_TOP) {
    if (after == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
    auto pos = list.begin();
    // With T1 and T2 topmost, raising B in [T1, T2, A, B] steps over both and gives [T1, T2, B,
    // A]. A topmost window skips the loop and goes to the very front.
    if (top && !IsTopmost(w))
      while (pos != list.end() && IsTopmost(*pos)) ++pos;
    list.insert(pos, w);
  } else if (after == HWND_BOTTOM) {
    w->exStyle &= ~WS_EX_TOPMOST;
    list.push_back(w);
  } else {
    TWindow* a = Wnd(after);
    auto it = a ? std::find(list.begin(), list.end(), a) : list.end();
    if (it == list.end()) {
      list.insert(list.begin(), w);
    } else {
      // A window placed behind another joins that one's band, otherwise an ordinary window could
      // end up among the topmost ones.
      if (top) {
        if (IsTopmost(a))
          w->exStyle |= WS_EX_TOPMOST;
        else
          w->exStyle &= ~WS_EX_TOPMOST;
      }
      list.insert(it + 1, w);
    }
  }
  if (!top) return;
  // Owned windows stay above their owner, in their band.
  std::vector<TWindow*> owned;
  CollectOwned(w, owned);
  if (!owned.empty()) {
    // CollectOwned returns ownership order, so the windows are picked again in list order to keep
    // their places relative to each other. With P and Q owned by W, [P, W, Q] becomes [P, Q, W].
    std::vector<TWindow*> ordered;
    for (TWindow* c : list)
      if (std::find(owned.begin(), owned.end(), c) != owned.end()) ordered.push_back(c);
    for (TWindow* c : ordered) {
      std::erase(list, c);
      if (IsTopmost(w)) c->exStyle |= WS_EX_TOPMOST;
    }
    auto pos = std::find(list.begin(), list.end(), w);
    list.insert(pos, ordered.begin(), ordered.end());
  }
  // The same rule seen from the owned side: if the owner now stands in front, the window moves to
  // just before it, so [O, W] becomes [W, O]. An owner that is not in the list changes nothing.
  if (w->owner) {
    auto ownerPos = std::find(list.begin(), list.end(), w->owner);
    auto myPos = std::find(list.begin(), list.end(), w);
    if (ownerPos < myPos) {
      list.erase(myPos);
      list.insert(std::find(list.begin(), list.end(), w->owner), w);
    }
  }
}

WPARAM SizeKind(const TWindow* w) {
  if (w->style & WS_MINIMIZE) return SIZE_MINIMIZED;
  if (w->style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

// Fills in defaults, then lets the window amend them through WM_GETMINMAXINFO. The handle must
// name an existing window on entry, but the handler may destroy it, so callers look it up again.
MINMAXINFO QueryMinMax(HWND hwnd) {
  TWindow* w = Wnd(hwnd);
  MINMAXINFO mmi{};
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  RECT in = NonClientInsets(w->style, w->exStyle, false, false);
  // The frame hangs outside the work area. For a work area of 1920 by 1040 at 0,0 and insets of 8,
  // the size is 1936 by 1056 and the position -8,-8.
  mmi.ptMaxSize = {work.right - work.left + 2 * in.left, work.bottom - work.top + 2 * in.bottom};
  mmi.ptMaxPosition = {work.left - in.left, work.top - in.bottom};
  mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  return mmi;
}

// Where a maximised window goes: the work area (frame outside it) for a top-level window, as
// WM_GETMINMAXINFO leaves it, or the parent's client area for a child.
RECT MaximizedRect(HWND hwnd) {
  // Sends a message, so the window is looked up only afterwards. If it is gone, the rectangle
  // still comes back and the caller has to check the handle.
  MINMAXINFO mmi = QueryMinMax(hwnd);
  TWindow* w = Wnd(hwnd);
  RECT r{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
         mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
  bool top = w && w->IsTopLevel() && !(w->style & WS_CHILD);
  if (w && !top && w->parent) {
    GetClientRect(w->parent->handle, &r);
    // A maximised MDI child's frame lies outside the client area: only its client area shows.
    if (IsMdiChild(w)) AdjustWindowRectEx(&r, w->style & ~WS_MAXIMIZE, FALSE, w->exStyle);
  }
  return r;
}

// WM_SHOWWINDOW to the owned pop-ups when their owner is minimised or comes back.
void TellOwnedPopups(HWND owner, bool opening) {
  TWindow* o = Wnd(owner);
  if (!o) return;
  std::vector<HWND> owned;
  // Handles are collected before the first message, because a handler may create or destroy
  // windows and so change the list being walked. Only directly owned windows are told: the visible
  // ones on closing, those marked hiddenWithOwner on opening.
  for (TWindow* c : WinState().desktop->children)
    if (c->owner == o && (opening ? c->hiddenWithOwner : c->Visible())) owned.push_back(c->handle);
  for (HWND h : owned)
    if (Wnd(h))
      SendMessage(h, WM_SHOWWINDOW, opening ? TRUE : FALSE, opening ? SW_PARENTOPENING : SW_PARENTCLOSING);
}

// The maximised windows of the list take their maximised place again.
void FitMaximized(const std::vector<TWindow*>& windows) {
  // Kept as handles for the same reason: the sizing below sends messages that can change the list
  // passed in.
  std::vector<HWND> maximized;
  for (TWindow* w : windows)
    if (w->style & WS_MAXIMIZE) maximized.push_back(w->handle);
  for (HWND h : maximized) {
    if (!Wnd(h)) continue;
    const RECT r = MaximizedRect(h);
    SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace

MINMAXINFO WindowMinMaxInfo(HWND hwnd) { return QueryMinMax(hwnd); }

// Measures against the parent's client area as it is at the call, so the parent must already have
// its new size.
void FitMaximizedChildren(HWND parent) {
  if (TWindow* p = Wnd(parent)) FitMaximized(p->children);
}

void FitMaximizedWindowsToWorkArea() { FitMaximized(WinState().desktop->children); }

// Gives a window created with the minimised or maximised style its matching place. Visibility is
// left alone, as no show flag is passed.
void PlaceCreatedMinMax(HWND hwnd) {
  TWindow* w = Wnd(hwnd);
  if (!w || !(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
  // The requested rectangle is the one a restore returns to.
  w->normalRect = w->rect;
  RECT r;
  if (w->style & WS_MINIMIZE) {
    // Minimised wins when both bits are set, the same order that SizeKind tests them in.
    w->style &= ~WS_MAXIMIZE;
    int cw = GetSystemMetrics(SM_CXMINIMIZED), ch = GetSystemMetrics(SM_CYMINIMIZED);
    r = RECT{-32000, -32000, -32000 + cw, -32000 + ch};
  } else {
    r = MaximizedRect(hwnd);
    if (!Wnd(hwnd)) return;
  }
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Also true inside message handlers that a running SetWindowPos has called.
bool PlacementChangeRunning() { return g_depth > 0; }

// Returns FALSE if the window is missing, is the desktop, or is destroyed before its new
// rectangles are settled; once they are applied the result is TRUE even if a later handler
// destroys it.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WIN_MARSHAL(SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags));
  // Nested placement changes (activation raising a window) leave the erasing to the outer one.
  g_depth++;
  // A destructor does the counting down, so each early return below leaves g_depth balanced.
  struct Leave {
    ~Leave() { g_depth--; }
  } leave;
  TWindow* w = Wnd(hwnd);
  if (!w || w->IsDesktop()) return FALSE;
  // Showing a visible window or hiding a hidden one is no change, so the flag is dropped and the
  // later steps see only real transitions.
  if ((flags & SWP_SHOWWINDOW) && w->Visible()) flags &= ~SWP_SHOWWINDOW;
  if ((flags & SWP_HIDEWINDOW) && !w->Visible()) flags &= ~SWP_HIDEWINDOW;
  // An MDI child placed without SWP_NOACTIVATE hears WM_CHILDACTIVATE, which activates it.
  const bool childActivate = !(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && IsMdiChild(w);
  // Must follow childActivate, which needs the caller's own SWP_NOACTIVATE; here the flag is
  // forced on for windows that are not top-level.
  if (w->IsChild() || !w->parent->IsDesktop()) flags |= SWP_NOACTIVATE;
  if (flags & SWP_NOMOVE) {
    x = w->rect.left;
    y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    cx = w->rect.right - w->rect.left;
    cy = w->rect.bottom - w->rect.top;
  }
  // Unmoved or unsized parts were filled from the current rectangle, so the handler sees real
  // values and not the ignored arguments.
  WINDOWPOS wp{hwnd, insertAfter, x, y, std::max(cx, 0), std::max(cy, 0), flags};
  if (!(flags & SWP_NOSENDCHANGING)) {
    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = Wnd(hwnd))) return FALSE;
    // The handler may rewrite the flags as well as the place. Parts it marks as unchanged are read
    // again from the window, whatever it left in wp.
    flags = wp.flags;
    if (flags & SWP_NOMOVE) {
      wp.x = w->rect.left;
      wp.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
      wp.cx = w->rect.right - w->rect.left;
      wp.cy = w->rect.bottom - w->rect.top;
    }
  }
  // Taken before the z-order or rectangles change, because the repaint compares the screen before
  // and after.
  bool wasVisible = IsReallyVisible(w);
  RECT oldScreen = ScreenWindowRect(w);
  RECT oldClientScreen = ScreenClientRect(w);
  RECT oldRect = w->rect;
  RECT oldClient = w->client;
  // Only a change of the z-order needs the old one (a parent may have many children).
  std::vector<TWindow*> oldOrder;
  if (!(flags & SWP_NOZORDER)) {
    oldOrder = w->parent->children;
    PlaceInList(w, wp.hwndInsertAfter);
  }

  RECT newRect{wp.x, wp.y, wp.x + std::max(wp.cx, 0), wp.y + std::max(wp.cy, 0)};
  bool sized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
               (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
  bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
  if (sized || moved || (flags & SWP_FRAMECHANGED)) {
    w->rect = newRect;
    // A new size or a frame change asks the window for its client area: rgrc[0] goes in as the new
    // window rectangle and comes back as the client rectangle.
    if (sized || (flags & SWP_FRAMECHANGED)) {
      NCCALCSIZE_PARAMS params;
      params.rgrc[0] = newRect;
      params.rgrc[1] = oldRect;
      params.rgrc[2] = oldClient;
      params.lppos = &wp;
      SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
      if (!(w = Wnd(hwnd))) return FALSE;
      w->client = params.rgrc[0];
      // A window smaller than its frame would get an inverted client area: left 8 and right 2
      // become left 8 and right 8, a width of 0.
      if (w->client.right < w->client.left) w->client.right = w->client.left;
      if (w->client.bottom < w->client.top) w->client.bottom = w->client.top;
    } else {
      // A pure move shifts the client area by the same distance, with no need to ask the window.
      OffsetRect(&w->client, newRect.left - oldRect.left, newRect.top - oldRect.top);
    }
  }
  // Origin and size are judged apart: a plain move by 5 leaves only the size marked as unchanged,
  // so the default handler sends WM_MOVE without WM_SIZE.
  if (w->client.left == oldClient.left && w->client.top == oldClient.top) flags |= SWP_NOCLIENTMOVE;
  if (w->client.right - w->client.left == oldClient.right - oldClient.left &&
      w->client.bottom - w->client.top == oldClient.bottom - oldClient.top)
    flags |= SWP_NOCLIENTSIZE;

  if (flags & SWP_SHOWWINDOW) {
    // Has to come before WS_VISIBLE is set, while the window does not yet count as shown.
    if (w->cls->style & CS_SAVEBITS) SaveBitsBeforeShow(w);
    w->style |= WS_VISIBLE;
  }
  bool restored = false;
  if (flags & SWP_HIDEWINDOW) {
    w->style &= ~WS_VISIBLE;
    restored = RestoreSavedBits(w);
  }
  // The saved bits belong to the old place, so a move or resize makes them useless.
  if (w->savedBits && (moved || sized) && !(flags & SWP_HIDEWINDOW)) w->savedBits.reset();
  // Compares the real order, so raising a window that is already in front does not count as a
  // change. The old pointers are only compared, never followed.
  bool zChanged = !(flags & SWP_NOZORDER) && w->parent->children != oldOrder;

  // Showing and hiding update the screen even under SWP_NOREDRAW.
  if (!(flags & SWP_NOREDRAW) || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))) {
    // The two extra bits go into a copy, so they do not leak into the flags sent with
    // WM_WINDOWPOSCHANGED.
    UINT geometryFlags = flags;
    if (zChanged) geometryFlags |= 0x10000;  // z-order moved
    if (restored) geometryFlags |= 0x20000;  // save-bits put the screen back
    WindowGeometryChanged(w, oldScreen, wasVisible, geometryFlags, oldClientScreen);
  }
  if (!(w = Wnd(hwnd))) return TRUE;

  if (!(flags & SWP_NOACTIVATE) && w->Visible() && !(flags & SWP_HIDEWINDOW) && w->IsTopLevel() &&
      !(w->style & WS_DISABLED))
    ActivateWindowInternal(hwnd, WA_ACTIVE);
  if (!(w = Wnd(hwnd))) return TRUE;
  if (childActivate && w->Visible()) SendMessage(hwnd, WM_CHILDACTIVATE, 0, 0);
  if (!(w = Wnd(hwnd))) return TRUE;
  if (g_depth == 1) EraseNowForExposed();
  if (!(w = Wnd(hwnd))) return TRUE;

  // Read back from the window, since activation or erasing may have run handlers that moved it
  // again.
  wp.flags = flags;
  wp.x = w->rect.left;
  wp.y = w->rect.top;
  wp.cx = w->rect.right - w->rect.left;
  wp.cy = w->rect.bottom - w->rect.top;
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  if (!(w = Wnd(hwnd))) return TRUE;
  if ((flags & SWP_HIDEWINDOW) && wasVisible) {
    // Before the focus and activation move on: what the window opened closes as cancelled, not
    // as it would on losing the focus.
    NotifyWindowCutOff(hwnd);
    if (!(w = Wnd(hwnd))) return TRUE;
    OnWindowHiddenFocus(w);
  }
  return TRUE;
}

// Default WM_WINDOWPOSCHANGED: WM_MOVE and WM_SIZE for what changed in the client area.
void DefWindowPosChanged(HWND hwnd, const WINDOWPOS* wp) {
  TWindow* w = Wnd(hwnd);
  if (!w || !wp) return;
  // Creation sends its own WM_SIZE / WM_MOVE only when the window has not had them yet.
  if ((wp->flags & (SWP_NOCLIENTMOVE | SWP_NOCLIENTSIZE)) != (SWP_NOCLIENTMOVE | SWP_NOCLIENTSIZE))
    w->sentSizeMove = true;
  if (!(wp->flags & SWP_NOCLIENTMOVE))
    SendMessage(hwnd, WM_MOVE, 0, PointToLParam(w->client.left, w->client.top));
  if (!(w = Wnd(hwnd))) return;
  // The size is read after the WM_MOVE handler has run, so a resize made there is already
  // included.
  if (!(wp->flags & SWP_NOCLIENTSIZE))
    SendMessage(hwnd, WM_SIZE, SizeKind(w),
                MAKELPARAM(static_cast<WORD>(w->client.right - w->client.left),
                           static_cast<WORD>(w->client.bottom - w->client.top)));
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Without SWP_NOACTIVATE this also activates a visible, enabled top-level window.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE); }

// The result tells whether the window was visible before the call, not whether the command
// succeeded.
BOOL ShowWindow(HWND hwnd, int cmd) {
  WIN_MARSHAL(ShowWindow(hwnd, cmd));
  TWindow* w = Wnd(hwnd);
  if (!w || w->IsDesktop()) return FALSE;
  BOOL wasVisible = w->Visible() ? TRUE : FALSE;
  bool top = w->IsTopLevel() && !(w->style & WS_CHILD);
  // An MDI child comes to the top of its siblings and is activated, like a top-level window.
  const bool activates = top || IsMdiChild(w);
  UINT base = SWP_NOSIZE | SWP_NOMOVE;
  // Ordinary children keep their place among their siblings, although HWND_TOP is passed below.
  if (!activates) base |= SWP_NOACTIVATE | SWP_NOZORDER;

  // WM_SHOWWINDOW goes out only on a change from hidden to visible; a window already visible is
  // just raised and activated as base and extra allow.
  auto show = [&](UINT extra) {
    if (!(w = Wnd(hwnd))) return;
    if (!w->Visible()) {
      SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
      if (!Wnd(hwnd)) return;
      extra |= SWP_SHOWWINDOW;
    }
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, base | extra);
  };
  auto placeTo = [&](const RECT& r, DWORD setStyle, UINT extra) {
    if (!(w = Wnd(hwnd))) return;
    // Saved only when leaving the normal state. A window at 100,100 that is maximised and then
    // minimised still has 100,100 to restore to, not the maximised place.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normalRect = w->rect;
    // The state bits change before SetWindowPos, so the frame calculation and the WM_SIZE kind
    // already see the new state.
    w->style = (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | setStyle;
    UINT flags = SWP_FRAMECHANGED | extra | (activates ? 0 : SWP_NOACTIVATE | SWP_NOZORDER);
    if (!w->Visible()) {
      SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
      if (!Wnd(hwnd)) return;
      flags |= SWP_SHOWWINDOW;
    }
    SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
  };

  switch (cmd) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: {
      if (w->style & WS_MINIMIZE) {
        show(SWP_NOACTIVATE);
        break;
      }
      int cw = GetSystemMetrics(SM_CXMINIMIZED), ch = GetSystemMetrics(SM_CYMINIMIZED);
      if (top) TellOwnedPopups(hwnd, false);
      placeTo(RECT{-32000, -32000, -32000 + cw, -32000 + ch}, WS_MINIMIZE, SWP_NOACTIVATE);
      // Minimising the active window moves the activation on, except for SW_SHOWMINIMIZED, which
      // leaves it where it is.
      if ((w = Wnd(hwnd)) && WinState().active == hwnd && cmd != SW_SHOWMINIMIZED) OnWindowHiddenFocus(w);
      break;
    }
    case SW_SHOWMAXIMIZED: {
      RECT r = MaximizedRect(hwnd);
      if (!(w = Wnd(hwnd))) return wasVisible;
      // A window that carries the style but not the place (style set by hand) is still sized.
      if ((w->style & WS_MAXIMIZE) && EqualRect(&w->rect, &r)) {
        show(0);
        break;
      }
      placeTo(r, WS_MAXIMIZE, 0);
      break;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        bool wasMinimized = w->style & WS_MINIMIZE;
        RECT r = w->normalRect;
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        UINT flags = SWP_FRAMECHANGED | (activates ? 0 : SWP_NOACTIVATE | SWP_NOZORDER);
        if (!w->Visible()) {
          SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
          if (!Wnd(hwnd)) return wasVisible;
          flags |= SWP_SHOWWINDOW;
        }
        SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
        // The pop-ups hear of it after the owner is back in place, whereas on minimising they are
        // told before it leaves.
        if (wasMinimized && top) TellOwnedPopups(hwnd, true);
      } else {
        show(0);
      }
      break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
      show(SWP_NOACTIVATE | SWP_NOZORDER);
      break;
    case SW_SHOW:
    default:
      show(0);
      break;
  }
  return wasVisible;
}

// Reports the state from the style bits alone, so a hidden window still gives SW_SHOWNORMAL, or
// its minimised or maximised value. The minimised and maximised positions are not tracked and come
// back as -1.
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  TWindow* w = Wnd(hwnd);
  if (!w || !placement) return FALSE;
  placement->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                       : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                  : SW_SHOWNORMAL;
  placement->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normalRect : w->rect;
  placement->ptMinPosition = {-1, -1};
  placement->ptMaxPosition = {-1, -1};
  return TRUE;
}

// A null region removes the shape. On success the handle is deleted after its contents are copied,
// so the caller must not use it again; when 0 is returned it still belongs to the caller.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  WIN_MARSHAL(SetWindowRgn(hwnd, region, redraw));
  TWindow* w = Wnd(hwnd);
  if (!w) return 0;
  GdiRegion* r = region ? RegionFromHandle(region) : nullptr;
  if (region && !r) return 0;
  // Needed after the change to find what the new shape uncovers, so it is taken while the old
  // region still applies.
  const GdiRegion oldShape = WindowShapeOnScreen(w);
  if (r)
    w->windowRgn = *r;
  else
    w->windowRgn.reset();
  if (region) DeleteObject(region);  // the window owns it now
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                   (redraw ? 0 : SWP_NOREDRAW));
  if (redraw && (w = Wnd(hwnd))) PaintNewlyShaped(w, oldShape);
  return 1;
}
