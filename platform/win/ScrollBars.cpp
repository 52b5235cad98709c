// Window scroll bars: state, geometry, drawing, and the mouse tracking that sends WM_HSCROLL /
// WM_VSCROLL with every SB_ code.
#include "platform/win/ScrollBars.h"

#include <algorithm>

#include "platform/gdi/Controls.h"
#include "platform/win/Focus.h"
#include "platform/win/Metrics.h"
#include "platform/win/Paint.h"
#include "platform/win/SysColors.h"
#include "platform/win/Timers.h"
#include "platform/win/WinInternal.h"

namespace {

// Keeps each window's two built-in scroll bars, draws them and runs the mouse while one is
// pressed. Range, page and position sit in the window's bars array; Geometry derives arrow and
// thumb places from them afresh on each call, so drawing, hit testing and dragging agree.
// SetScrollInfo is where range, page and position are limited, and it also shows or hides the bar.
// A press runs a message loop that only reports scroll codes to the window, whose handler must set
// the new position itself. That handler may destroy the window, so window pointers are looked up
// again after messages are sent.
constexpr UINT_PTR kRepeatTimer = 0xFFF0;
// In order along the bar. kNone is 0, the value pressedPart is reset to when the press ends.
enum Part { kNone, kLineUp, kPageUp, kThumb, kPageDown, kLineDown };

DWORD BarStyle(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// Apart from rect, measured along the bar's own axis, so one set of sums serves both directions. A
// thumbLength of 0 means there is no thumb.
struct TGeometry {
  RECT rect{};  // screen
  int length = 0;
  int arrow = 0;
  int thumbStart = 0;  // from the bar's start
  int thumbLength = 0;
};

// The highest position that still leaves a full page in view: range 0..99 with page 10 gives 99 -
// 9 = 90. Pages 0 and 1 both leave max as it is.
int MaxPos(const TScrollBarState& s) { return s.max - std::max<int>(static_cast<int>(s.page) - 1, 0); }

// Example: length 134 with arrows of 17 leaves a track of 100. Range 0..99 and page 10 make the
// thumb 100 * 10 / 100 = 10 long; position 45 of at most 90 puts it (100 - 10) * 45 / 90 = 45 into
// the track, so thumbStart is 17 + 45 = 62.
TGeometry Geometry(TWindow* w, int bar) {
  TGeometry g;
  RECT cr = ScreenClientRect(w);
  if (bar == SB_VERT)
    g.rect = {cr.right, cr.top, cr.right + GetSystemMetrics(SM_CXVSCROLL), cr.bottom};
  else
    g.rect = {cr.left, cr.bottom, cr.right, cr.bottom + GetSystemMetrics(SM_CYHSCROLL)};
  g.length = bar == SB_VERT ? g.rect.bottom - g.rect.top : g.rect.right - g.rect.left;
  int arrow = GetSystemMetrics(bar == SB_VERT ? SM_CYVSCROLL : SM_CXHSCROLL);
  // On a bar too short for two full arrows each takes half, so they never overlap and the track
  // does not go negative.
  g.arrow = std::min(arrow, g.length / 2);
  int track = g.length - 2 * g.arrow;
  const TScrollBarState& s = w->bars[bar];
  int range = s.max - s.min + 1;
  // Leaves thumbLength 0: the drawing then omits the thumb, and PartAt finds nothing between the
  // arrows.
  if (track <= 0 || range <= 0 || s.arrowsDisabled == ESB_DISABLE_BOTH) return g;
  int thumb = s.page ? static_cast<int>(static_cast<long long>(track) * s.page / range)
                     : GetSystemMetrics(bar == SB_VERT ? SM_CYVTHUMB : SM_CXHTHUMB);
  // A huge range would shrink the thumb to nothing, so it keeps at least 8 pixels. The lower bound
  // is itself cut to the track, because std::clamp needs low <= high.
  thumb = std::clamp(thumb, std::min(8, track), track);
  int denom = MaxPos(s) - s.min;
  // During a drag the thumb follows the mouse through trackPos, while pos stays what the owner
  // last set.
  int pos = s.tracking ? s.trackPos : s.pos;
  int offset =
      denom > 0 ? static_cast<int>(static_cast<long long>(track - thumb) * (pos - s.min) / denom) : 0;
  g.thumbStart = g.arrow + offset;
  g.thumbLength = thumb;
  return g;
}

// The arrows are tested before the missing thumb, so they can still be hit when the track is too
// short to hold one.
Part PartAt(TWindow* w, int bar, POINT pt) {
  TGeometry g = Geometry(w, bar);
  if (!PtInRect(&g.rect, pt)) return kNone;
  int at = bar == SB_VERT ? pt.y - g.rect.top : pt.x - g.rect.left;
  if (at < g.arrow) return kLineUp;
  if (at >= g.length - g.arrow) return kLineDown;
  if (!g.thumbLength) return kNone;
  if (at < g.thumbStart) return kPageUp;
  if (at >= g.thumbStart + g.thumbLength) return kPageDown;
  return kThumb;
}

void Redraw(TWindow* w) {
  if (IsReallyVisible(w)) PaintNonClient(w, nullptr);
}

// An unchanged style returns early, which spares a frame change on every SetScrollInfo call.
// Otherwise SWP_FRAMECHANGED has the client area worked out again, since the bar takes its room
// from it.
void SetBarShown(HWND hwnd, int bar, bool show) {
  TWindow* w = Wnd(hwnd);
  if (!w) return;
  DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : BarStyle(bar);
  DWORD style = show ? (w->style | bits) : (w->style & ~bits);
  if (style == w->style) return;
  w->style = style;
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Refuses SB_BOTH and SB_CTL, so the index stays inside bars. The pointer reaches into the window
// and must not be kept across a call that could destroy it.
TScrollBarState* State(HWND hwnd, int bar) {
  TWindow* w = Wnd(hwnd);
  if (!w || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  return &w->bars[bar];
}

// Only the low 16 bits of pos fit in the message; ScrollMessageThumbPos recovers the rest.
void SendScroll(HWND hwnd, int bar, WORD code, int pos) {
  SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

}  // namespace

void DrawWindowScrollBars(TWindow* w, HDC dc) {
  RECT wr = ScreenWindowRect(w);
  for (int bar : {SB_HORZ, SB_VERT}) {
    if (!(w->style & BarStyle(bar))) continue;
    TGeometry g = Geometry(w, bar);
    RECT r = g.rect;
    // Geometry is in screen coordinates, while this DC has its origin at the window's top left
    // corner.
    OffsetRect(&r, -wr.left, -wr.top);
    const TScrollBarState& s = w->bars[bar];
    bool flat = w->flatSB && s.flatStyle != FSB_REGULAR_MODE;
    FillRect(dc, &r, GetSysColorBrush(COLOR_SCROLLBAR));
    bool vert = bar == SB_VERT;
    RECT a1 = vert ? RECT{r.left, r.top, r.right, r.top + g.arrow}
                   : RECT{r.left, r.top, r.left + g.arrow, r.bottom};
    RECT a2 = vert ? RECT{r.left, r.bottom - g.arrow, r.right, r.bottom}
                   : RECT{r.right - g.arrow, r.top, r.right, r.bottom};
    UINT common = flat ? DFCS_FLAT : 0;
    DrawFrameControl(dc, &a1, DFC_SCROLL,
                     (vert ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | common |
                         (s.pressedPart == kLineUp ? DFCS_PUSHED : 0) |
                         ((s.arrowsDisabled & ESB_DISABLE_LTUP) ? DFCS_INACTIVE : 0));
    DrawFrameControl(dc, &a2, DFC_SCROLL,
                     (vert ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | common |
                         (s.pressedPart == kLineDown ? DFCS_PUSHED : 0) |
                         ((s.arrowsDisabled & ESB_DISABLE_RTDN) ? DFCS_INACTIVE : 0));
    if (g.thumbLength) {
      RECT t = vert ? RECT{r.left, r.top + g.thumbStart, r.right, r.top + g.thumbStart + g.thumbLength}
                    : RECT{r.left + g.thumbStart, r.top, r.left + g.thumbStart + g.thumbLength, r.bottom};
      DrawEdge(dc, &t, EDGE_RAISED, BF_RECT | BF_MIDDLE | (flat ? BF_FLAT : 0));
    }
  }
  // With both bars shown, neither covers the corner where they meet, so it is filled here.
  if ((w->style & WS_HSCROLL) && (w->style & WS_VSCROLL)) {
    RECT cr = ScreenClientRect(w);
    RECT box{cr.right, cr.bottom, cr.right + GetSystemMetrics(SM_CXVSCROLL),
             cr.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    OffsetRect(&box, -wr.left, -wr.top);
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    if ((w->style & WS_THICKFRAME) && w->IsTopLevel() && !(w->style & WS_MAXIMIZE))
      DrawFrameControl(dc, &box, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  }
}

// Returns only when the press is over: at button up, lost capture, a destroyed window or WM_QUIT.
// Meanwhile other messages are still dispatched from here, so painting and other timers go on.
void ScrollBarNcLButtonDown(HWND hwnd, int hit, POINT pt) {
  int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
  TWindow* w = Wnd(hwnd);
  if (!w || w->bars[bar].arrowsDisabled == ESB_DISABLE_BOTH) return;
  Part part = PartAt(w, bar, pt);
  if (part == kNone) return;
  if ((part == kLineUp && (w->bars[bar].arrowsDisabled & ESB_DISABLE_LTUP)) ||
      (part == kLineDown && (w->bars[bar].arrowsDisabled & ESB_DISABLE_RTDN)))
    return;
  SetCapture(hwnd);
  int thumbOffset = 0;
  if (part == kThumb) {
    TGeometry g = Geometry(w, bar);
    w->bars[bar].tracking = true;
    w->bars[bar].trackPos = w->bars[bar].pos;
    // How far into the thumb the press fell. The drag subtracts it, so the thumb does not jump to
    // put its edge under the cursor.
    thumbOffset = (bar == SB_VERT ? pt.y - g.rect.top : pt.x - g.rect.left) - g.thumbStart;
  } else {
    w->bars[bar].pressedPart = part;
    Redraw(w);
  }
  WORD code = part == kLineUp     ? SB_LINEUP
              : part == kPageUp   ? SB_PAGEUP
              : part == kPageDown ? SB_PAGEDOWN
                                  : SB_LINEDOWN;
  if (part != kThumb) {
    // The first step comes at once, the next after 200 ms, and later ones every 50 ms while the
    // button is held.
    SendScroll(hwnd, bar, code, 0);
    SetTimer(hwnd, kRepeatTimer, 200, nullptr);
  }
  MSG m;
  while (IsWindow(hwnd) && GetCapture() == hwnd) {
    if (!GetMessage(&m, nullptr, 0, 0)) {
      // GetMessage has taken WM_QUIT off the queue; posting it again lets the outer message loop
      // end too.
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (CallMsgFilter(&m, MSGF_SCROLLBAR)) continue;
    // The filter hook or the last dispatched message may have destroyed the window.
    if (!(w = Wnd(hwnd))) break;
    if (m.message == WM_LBUTTONUP) break;
    if (m.message == WM_MOUSEMOVE && part == kThumb) {
      TGeometry g = Geometry(w, bar);
      TScrollBarState& s = w->bars[bar];
      int at = (bar == SB_VERT ? m.pt.y - g.rect.top : m.pt.x - g.rect.left) - thumbOffset - g.arrow;
      // The distance the thumb can travel, not the whole track. Adding half of it before dividing
      // rounds to the nearest position: travel 50, positions 0..90 and at = 7 give (630 + 25) / 50
      // = 13.
      int track = g.length - 2 * g.arrow - g.thumbLength;
      int denom = MaxPos(s) - s.min;
      int pos =
          track > 0
              ? s.min + static_cast<int>(
                            (static_cast<long long>(std::clamp(at, 0, track)) * denom + track / 2) / track)
              : s.min;
      if (pos != s.trackPos) {
        // Stored before sending, so a handler asking for SIF_TRACKPOS gets the full value of this
        // very message.
        s.trackPos = pos;
        SendScroll(hwnd, bar, SB_THUMBTRACK, pos);
      }
      continue;
    }
    if (m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == kRepeatTimer) {
      // Repeats only while the cursor is on the part first pressed. Paging thus stops once the
      // thumb arrives under the cursor; the timer runs on, so moving back onto the part resumes
      // it.
      if (PartAt(w, bar, m.pt) == part) SendScroll(hwnd, bar, code, 0);
      if (IsWindow(hwnd)) SetTimer(hwnd, kRepeatTimer, 50, nullptr);
      continue;
    }
    if (m.message == WM_MOUSEMOVE) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  KillTimer(hwnd, kRepeatTimer);
  if ((w = Wnd(hwnd))) {
    TScrollBarState& s = w->bars[bar];
    if (part == kThumb) {
      int pos = s.trackPos;
      // Sent with tracking still on, so the handler can read the dragged position. If it does not
      // set that position, the thumb falls back to the old pos once tracking ends. The value is
      // copied first because s may not outlive the call.
      SendScroll(hwnd, bar, SB_THUMBPOSITION, pos);
      if ((w = Wnd(hwnd))) w->bars[bar].tracking = false;
    }
    if ((w = Wnd(hwnd))) {
      w->bars[bar].pressedPart = 0;
      Redraw(w);
    }
    SendScroll(hwnd, bar, SB_ENDSCROLL, 0);
  }
  // A handler may have given the capture to another window, which must keep it.
  if (GetCapture() == hwnd) ReleaseCapture();
}

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  WIN_MARSHAL(SetScrollInfo(hwnd, bar, info, redraw));
  TScrollBarState* s = State(hwnd, bar);
  if (!s || !info) return 0;
  if (info->fMask & SIF_RANGE) {
    s->min = info->nMin;
    s->max = std::max(info->nMax, info->nMin);
  }
  if (info->fMask & SIF_PAGE) s->page = std::min<UINT>(info->nPage, static_cast<UINT>(s->max - s->min + 1));
  if (info->fMask & SIF_POS) s->pos = info->nPos;
  // Done even without SIF_POS, since a smaller range or larger page can leave the old position out
  // of reach.
  s->pos = std::clamp(s->pos, s->min, std::max(s->min, MaxPos(*s)));
  if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
    // A page covering the whole range leaves nothing to scroll: for 0..99, page 99 still needs the
    // bar and page 100 does not.
    bool needed = s->max > s->min && (s->page == 0 || s->page <= static_cast<UINT>(s->max - s->min));
    // With this flag an unneeded bar stays visible but disabled instead of being hidden.
    if (info->fMask & SIF_DISABLENOSCROLL) {
      s->arrowsDisabled = needed ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
      if (!needed) SetBarShown(hwnd, bar, true);
    }
    if (needed) {
      // Undoes only a full disable; a single arrow turned off through EnableScrollBar stays off.
      if (!(info->fMask & SIF_DISABLENOSCROLL) && s->arrowsDisabled == ESB_DISABLE_BOTH)
        s->arrowsDisabled = 0;
      SetBarShown(hwnd, bar, true);
    } else if (!(info->fMask & SIF_DISABLENOSCROLL)) {
      SetBarShown(hwnd, bar, false);
    }
  }
  // Showing or hiding the bar can run window code, so the state is fetched again before use.
  s = State(hwnd, bar);
  if (!s) return 0;
  if (redraw) Redraw(Wnd(hwnd));
  return s->pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  TScrollBarState* s = State(hwnd, bar);
  if (!s || !info) return FALSE;
  if (info->fMask & SIF_RANGE) {
    info->nMin = s->min;
    info->nMax = s->max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = s->page;
  if (info->fMask & SIF_POS) info->nPos = s->pos;
  // Outside a drag trackPos is stale, so the current position is given instead.
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->tracking ? s->trackPos : s->pos;
  return TRUE;
}

// Widens the 16-bit position of a scroll message. A drag at 70000 arrives as 4464; the low half of
// the tracked position matches, so 70000 is returned. Without a match the value is read as signed,
// 0xFFF6 giving -10.
int ScrollMessageThumbPos(HWND hwnd, int bar, WPARAM wParam) {
  const WORD sent = HIWORD(wParam);
  SCROLLINFO info;
  info.fMask = SIF_TRACKPOS;
  if (GetScrollInfo(hwnd, bar, &info) && static_cast<WORD>(info.nTrackPos) == sent) return info.nTrackPos;
  return static_cast<short>(sent);
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  TScrollBarState* s = State(hwnd, bar);
  if (!s) return 0;
  int old = s->pos;
  SCROLLINFO si;
  si.fMask = SIF_POS;
  si.nPos = pos;
  SetScrollInfo(hwnd, bar, &si, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  TScrollBarState* s = State(hwnd, bar);
  return s ? s->pos : 0;
}

// Can also show or hide the bar: an empty range such as 0..0 hides it, as SIF_DISABLENOSCROLL is
// not passed.
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  if (!State(hwnd, bar)) return FALSE;
  SCROLLINFO si;
  si.fMask = SIF_RANGE;
  si.nMin = minPos;
  si.nMax = maxPos;
  SetScrollInfo(hwnd, bar, &si, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  TScrollBarState* s = State(hwnd, bar);
  if (!s) return FALSE;
  if (minPos) *minPos = s->min;
  if (maxPos) *maxPos = s->max;
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  WIN_MARSHAL(ShowScrollBar(hwnd, bar, show));
  if (!Wnd(hwnd) || bar == SB_CTL) return FALSE;
  SetBarShown(hwnd, bar, show);
  return TRUE;
}

// An arrows value of 0 enables both again. Disabling both also removes the thumb, through
// Geometry.
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  TWindow* w = Wnd(hwnd);
  if (!w || bar == SB_CTL) return FALSE;
  for (int b : {SB_HORZ, SB_VERT})
    if (bar == SB_BOTH || static_cast<int>(bar) == b) w->bars[b].arrowsDisabled = arrows & ESB_DISABLE_BOTH;
  Redraw(w);
  return TRUE;
}

BOOL GetScrollBarInfo(HWND hwnd, LONG object, SCROLLBARINFO* info) {
  TWindow* w = Wnd(hwnd);
  if (!w || !info || (object != OBJID_HSCROLL && object != OBJID_VSCROLL)) return FALSE;
  int bar = object == OBJID_VSCROLL ? SB_VERT : SB_HORZ;
  TGeometry g = Geometry(w, bar);
  info->rcScrollBar = g.rect;
  info->dxyLineButton = g.arrow;
  info->xyThumbTop = g.thumbStart;
  info->xyThumbBottom = g.thumbStart + g.thumbLength;
  // The entries follow the bar's parts: 0 the whole bar, 1 the first arrow, 3 the thumb, 5 the
  // last arrow. Entries 2 and 4, the page areas, stay 0.
  std::fill(std::begin(info->rgstate), std::end(info->rgstate), 0);
  const TScrollBarState& s = w->bars[bar];
  if (!(w->style & BarStyle(bar))) info->rgstate[0] |= STATE_SYSTEM_INVISIBLE;
  if (s.arrowsDisabled == ESB_DISABLE_BOTH) info->rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
  if (s.arrowsDisabled & ESB_DISABLE_LTUP) info->rgstate[1] |= STATE_SYSTEM_UNAVAILABLE;
  if (s.arrowsDisabled & ESB_DISABLE_RTDN) info->rgstate[5] |= STATE_SYSTEM_UNAVAILABLE;
  if (!g.thumbLength) info->rgstate[3] |= STATE_SYSTEM_INVISIBLE;
  return TRUE;
}

// --- Flat scroll bars ---

BOOL InitializeFlatSB(HWND hwnd) {
  TWindow* w = Wnd(hwnd);
  if (!w) return FALSE;
  w->flatSB = true;
  return TRUE;
}

BOOL UninitializeFlatSB(HWND hwnd) {
  TWindow* w = Wnd(hwnd);
  if (!w) return FALSE;
  // The stored flatStyle values remain, but drawing ignores them while flatSB is off.
  w->flatSB = false;
  Redraw(w);
  return TRUE;
}

BOOL FlatSB_SetScrollProp(HWND hwnd, UINT index, LONG_PTR value, BOOL redraw) {
  TWindow* w = Wnd(hwnd);
  if (!w || !w->flatSB) return FALSE;
  // The setter tests index as bits, so one call can style both bars; FlatSB_GetScrollProp compares
  // the whole value and answers for one property at a time.
  if (index & WSB_PROP_VSTYLE) w->bars[SB_VERT].flatStyle = static_cast<int>(value);
  if (index & WSB_PROP_HSTYLE) w->bars[SB_HORZ].flatStyle = static_cast<int>(value);
  if (redraw) Redraw(w);
  return TRUE;
}

BOOL FlatSB_GetScrollProp(HWND hwnd, UINT index, int* value) {
  TWindow* w = Wnd(hwnd);
  if (!w || !value) return FALSE;
  if (index == WSB_PROP_VSTYLE)
    *value = w->bars[SB_VERT].flatStyle;
  else if (index == WSB_PROP_HSTYLE)
    *value = w->bars[SB_HORZ].flatStyle;
  else if (index == WSB_PROP_CXVSCROLL)
    *value = GetSystemMetrics(SM_CXVSCROLL);
  else if (index == WSB_PROP_CYHSCROLL)
    *value = GetSystemMetrics(SM_CYHSCROLL);
  else if (index == WSB_PROP_CYVSCROLL)
    *value = GetSystemMetrics(SM_CYVSCROLL);
  else if (index == WSB_PROP_CXHSCROLL)
    *value = GetSystemMetrics(SM_CXHSCROLL);
  else
    return FALSE;
  return TRUE;
}

// The flat calls work on the same state as the plain ones, whether or not InitializeFlatSB was
// called; only the drawing differs.
int FlatSB_SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  return SetScrollInfo(hwnd, bar, info, redraw);
}
BOOL FlatSB_GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) { return GetScrollInfo(hwnd, bar, info); }
int FlatSB_SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  return SetScrollPos(hwnd, bar, pos, redraw);
}
int FlatSB_GetScrollPos(HWND hwnd, int bar) { return GetScrollPos(hwnd, bar); }
BOOL FlatSB_SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  return SetScrollRange(hwnd, bar, minPos, maxPos, redraw);
}
BOOL FlatSB_GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  return GetScrollRange(hwnd, bar, minPos, maxPos);
}
BOOL FlatSB_ShowScrollBar(HWND hwnd, int bar, BOOL show) { return ShowScrollBar(hwnd, bar, show); }
BOOL FlatSB_EnableScrollBar(HWND hwnd, int bar, UINT arrows) {
  return EnableScrollBar(hwnd, static_cast<UINT>(bar), arrows);
}
