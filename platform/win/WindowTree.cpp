// The window tree: creation, destruction, relations, window data and coordinates.
#include "platform/win/WindowTree.h"

#include <algorithm>
#include <iterator>

#include "platform/rtl/Extent.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/String.h"
#include "platform/win/Metrics.h"
#include "platform/win/SysColors.h"
#include "platform/win/WinInternal.h"

namespace {

// The desktop shows its background colour wherever no window covers it.
LRESULT DesktopProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The desktop has no frame, so the message is answered here and draws nothing.
  if (msg == WM_NCPAINT) return 0;
  // wParam carries the device context to fill. Returning 1 tells the sender that the background is
  // done and need not be erased again.
  if (msg == WM_ERASEBKGND) {
    RECT r = ScreenRect();
    FillRect(reinterpret_cast<HDC>(wParam), &r, GetSysColorBrush(COLOR_BACKGROUND));
    return 1;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Builds the root of the tree by hand, with no creation messages, because CreateWindowEx needs
// s.desktop as its default parent. s.desktop stays null until near the end, so code called before
// then must not go through WinState(), which would start a second creation.
void CreateDesktop(TWinState& s) {
  auto cls = std::make_unique<TWndClassEntry>();
  cls->name = u"#32769";
  cls->proc = &DesktopProc;
  cls->atom = 32769;
  TWndClassEntry* c = cls.get();
  s.classes.push_back(std::move(cls));
  auto w = std::make_unique<TWindow>();
  // Handles come from a counter, not from an address: looking up a dead one in s.windows finds
  // nothing instead of reaching freed memory.
  w->handle = reinterpret_cast<HWND>(s.nextHandle);
  s.nextHandle += 2;
  w->cls = c;
  w->proc = c->proc;
  w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  w->rect = ScreenRect();
  w->client = w->rect;
  w->threadId = GetUiThreadId();
  s.desktop = w.get();
  // The map owns the window. s.desktop, like the parent, children and owner links, is a plain
  // pointer into it.
  s.windows.emplace(w->handle, std::move(w));
}

// The front of children is the top of the z-order. With onTop false the window goes to the very
// bottom. On a desktop holding [T1, T2, A], where T1 and T2 are top-most, adding a normal window B
// on top gives [T1, T2, B, A].
void InsertChild(TWindow* parent, TWindow* w, bool onTop) {
  auto& list = parent->children;
  if (!onTop) {
    list.push_back(w);
    return;
  }
  auto pos = list.begin();
  // Top-level windows that are not top-most go below the top-most band.
  if (parent->IsDesktop() && !(w->exStyle & WS_EX_TOPMOST))
    while (pos != list.end() && ((*pos)->exStyle & WS_EX_TOPMOST)) ++pos;
  list.insert(pos, w);
}

// Takes w out of the list only; w->parent is left for the caller to set. A null parent, as the
// desktop has, or a window not in the list is accepted and changes nothing.
void RemoveChild(TWindow* parent, TWindow* w) {
  if (!parent) return;
  auto& list = parent->children;
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

// Climbs from w towards its top-level window and tells each parent on the way. The climb ends at
// the first window that is not a child or has WS_EX_NOPARENTNOTIFY, so that style also holds back
// notices coming from deeper down.
void SendParentNotify(TWindow* w, UINT event) {
  HWND h = w->handle;
  while (true) {
    TWindow* cur = Wnd(h);
    if (!cur || !cur->IsChild() || (cur->exStyle & WS_EX_NOPARENTNOTIFY)) return;
    HWND parent = cur->parent->handle;
    // lParam names the window the event is about at every level, while the id in wParam belongs to
    // the window directly below the receiver, cut to 16 bits.
    SendMessage(parent, WM_PARENTNOTIFY, MAKEWPARAM(static_cast<WORD>(event), static_cast<WORD>(Wnd(h)->id)),
                reinterpret_cast<LPARAM>(w->handle));
    h = parent;
  }
}

// The limits a window is offered before it may change them in WM_GETMINMAXINFO. Maximized, it
// outgrows the work area by its frame on each side, so that the frame falls outside: with a work
// area of 1024 x 740 at (0, 0) and insets of 4, the size is 1032 x 748 at (-4, -4).
MINMAXINFO DefaultMinMax(TWindow* w) {
  MINMAXINFO mmi{};
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  RECT insets = NonClientInsets(w->style, w->exStyle, false, false);
  int fx = insets.left, fy = insets.bottom;
  mmi.ptMaxSize = {work.right - work.left + 2 * fx, work.bottom - work.top + 2 * fy};
  mmi.ptMaxPosition = {work.left - fx, work.top - fy};
  mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  return mmi;
}

// Sends WM_DESTROY from the top down and frees nothing, so a parent hears it while its children
// still exist. Handlers may destroy or create windows, so the children are copied as handles and
// each is looked up again before use.
void SendDestroyTree(HWND h) {
  SendMessage(h, WM_DESTROY, 0, 0);
  TWindow* w = Wnd(h);
  if (!w) return;
  std::vector<HWND> kids;
  for (TWindow* c : w->children) kids.push_back(c->handle);
  for (HWND k : kids)
    if (TWindow* c = Wnd(k)) {
      // Set before the child hears anything, so that a DestroyWindow on it from a handler returns
      // FALSE instead of starting a second destruction.
      c->destroying = true;
      SendDestroyTree(k);
    }
}

// Frees from the bottom up: the children are gone before h gets WM_NCDESTROY. Any message sent on
// the way can end h itself, hence the repeated lookups.
void FreeTree(HWND h) {
  TWindow* w = Wnd(h);
  if (!w) return;
  std::vector<HWND> kids;
  for (TWindow* c : w->children) kids.push_back(c->handle);
  for (HWND k : kids) FreeTree(k);
  w = Wnd(h);
  if (!w) return;
  OnWindowDestroyedFocus(w);
  OnWindowDestroyedCaret(h);
  // The last message sent to the window from here; its entry in the map is still there, so the
  // handler can still read its data.
  SendMessage(h, WM_NCDESTROY, 0, 0);
  w = Wnd(h);
  if (!w) return;
  TWinState& s = WinState();
  // Done after WM_NCDESTROY, so that a timer or posted message started by that handler goes too.
  KillWindowTimers(h);
  PurgeWindowMessages(h);
  OnWindowDestroyedPaint(w);
  DestroySystemMenu(w);
  // Children that survived (created during destruction) go with their parent.
  std::vector<HWND> late;
  for (TWindow* c : w->children) late.push_back(c->handle);
  for (HWND k : late) FreeTree(k);
  // Windows still owned here are not destroyed, they just lose their owner. The pointer is cleared
  // directly because SetOwner would erase from the list being walked.
  for (TWindow* o : w->owned) o->owner = nullptr;
  w->owned.clear();
  // The owner's and the parent's lists hold plain pointers to w, so both must drop it before the
  // map frees it.
  SetOwner(w, nullptr);
  RemoveChild(w->parent, w);
  if (w->cls) w->cls->windowCount--;
  if (s.focus == h) s.focus = nullptr;
  if (s.active == h) s.active = nullptr;
  if (s.capture == h) s.capture = nullptr;
  // Frees the window: w dangles from here on, so this has to stay last.
  s.windows.erase(h);
}

// Tests one child against a screen point. Flags of 0 (CWP_ALL) leave out no window, hidden and
// disabled ones included.
bool MatchesPoint(TWindow* c, POINT screen, UINT flags) {
  if ((flags & CWP_SKIPINVISIBLE) && !c->Visible()) return false;
  if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) return false;
  if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) return false;
  RECT r = ScreenWindowRect(c);
  if (!PtInRect(&r, screen)) return false;
  // The region is in window coordinates, so the window's origin is taken off first: for a window
  // at (100, 50), screen point (110, 70) is tested as (10, 20).
  if (c->windowRgn && !c->windowRgn->Contains(screen.x - r.left, screen.y - r.top)) return false;
  return true;
}

}  // namespace

// Created on first use, desktop included, so callers never have to check for a missing desktop.
TWinState& WinState() {
  static TWinState state;
  if (!state.desktop) CreateDesktop(state);
  return state;
}

// Turns a handle into its window, or null for a null, unknown or destroyed one. The pointer lasts
// only as long as the window: after a SendMessage, or any call that may run a window procedure,
// look the handle up again instead of using the old pointer.
TWindow* Wnd(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& map = WinState().windows;
  auto it = map.find(hwnd);
  return it == map.end() ? nullptr : it->second.get();
}

namespace {

// Windows placed from form files may sit near the int range's ends: the sums of their origins are
// held there instead of wrapping to the other side of the screen.
RECT SaturatedOffset(RECT r, POINT o) {
  // A left of 2147483000 moved by 1000 becomes 2147483647, not a negative number. Each side is
  // held on its own, so a rectangle at the end of the range can get narrower but not inverted.
  return RECT{SaturatedSum(r.left, o.x), SaturatedSum(r.top, o.y), SaturatedSum(r.right, o.x),
              SaturatedSum(r.bottom, o.y)};
}

}  // namespace

// The screen position of w's client area. Each client rectangle is relative to the parent's client
// area, so they are summed up to the root, which adds nothing: a panel's client at (10, 20) in a
// form whose client is at (104, 130) gives (114, 150).
POINT ClientOrigin(const TWindow* w) {
  POINT p{0, 0};
  for (const TWindow* cur = w; cur && cur->parent; cur = cur->parent) {
    p.x = SaturatedSum(p.x, cur->client.left);
    p.y = SaturatedSum(p.y, cur->client.top);
  }
  return p;
}

// rect is relative to the parent's client area; a root's rect is in screen coordinates already.
RECT ScreenWindowRect(const TWindow* w) {
  if (!w->parent) return w->rect;
  return SaturatedOffset(w->rect, ClientOrigin(w->parent));
}

RECT ScreenClientRect(const TWindow* w) {
  if (!w->parent) return w->client;
  // The offset is the parent's client origin, not w's own, which already contains w->client and
  // would count it twice.
  return SaturatedOffset(w->client, ClientOrigin(w->parent));
}

// Asks more than IsWindowVisible: the chain of parents must also end at the desktop, so a window
// under the HWND_MESSAGE root does not count. A null w gives false.
bool IsReallyVisible(const TWindow* w) {
  for (const TWindow* cur = w; cur; cur = cur->parent)
    if (!cur->Visible()) return false;
  return w && w->parent != nullptr ? IsDescendant(WinState().desktop, w) : w != nullptr;
}

// Stops at the window directly below the desktop. The desktop itself and null come back unchanged.
TWindow* TopLevelOf(TWindow* w) {
  while (w && w->parent && !w->parent->IsDesktop()) w = w->parent;
  return w;
}

// Keeps both ends of the link in step: w->owner and the owner's list. Set the owner through here,
// or a list may keep a pointer to a freed window.
void SetOwner(TWindow* w, TWindow* owner) {
  if (w->owner == owner) return;
  if (w->owner) {
    // Owned windows mostly go last first: looked for from the end.
    auto& list = w->owner->owned;
    auto it = std::find(list.rbegin(), list.rend(), w);
    // A reverse iterator's base() lies one past its element, so it is advanced first: with C found
    // last in [A, B, C], it.base() is the end and std::next(it).base() is C.
    if (it != list.rend()) list.erase(std::next(it).base());
  }
  w->owner = owner;
  // The newest goes last; DestroyWindow reads the list backwards to destroy the last owned first.
  if (owner) owner->owned.push_back(w);
}

// A window counts as its own descendant. The walk follows parent links whatever the styles are,
// unlike IsChild, which stops at a window without WS_CHILD.
bool IsDescendant(const TWindow* ancestor, const TWindow* w) {
  for (const TWindow* cur = w; cur; cur = cur->parent)
    if (cur == ancestor) return true;
  return false;
}

bool WindowContainsPoint(const TWindow* w, POINT screen) {
  RECT r = ScreenWindowRect(w);
  if (!PtInRect(&r, screen)) return false;
  if (w->windowRgn && !w->windowRgn->Contains(screen.x - r.left, screen.y - r.top)) return false;
  // Ancestors clip their children: a button 200 wide in a panel whose client is 100 wide does not
  // contain a point at 150. The root is left out.
  for (const TWindow* p = w->parent; p && p->parent; p = p->parent) {
    RECT c = ScreenClientRect(p);
    if (!PtInRect(&c, screen)) return false;
  }
  return true;
}

// Calls the window's current procedure directly. A dead handle gives 0, and w is not touched
// afterwards, as the procedure may have destroyed it.
LRESULT CallWndProcRaw(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWindow* w = Wnd(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, msg, wParam, lParam);
}

// --- Creation ---

HWND CreateWindowEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parentHandle, HMENU menu, HINSTANCE instance, void* param) {
  // The window enters the map and the tree first, then hears, in order, WM_GETMINMAXINFO (unless a
  // child), WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE and WM_MOVE; then its parents are told
  // and it is shown. A handler may destroy it at each step, so the handle is looked up again and
  // null returned if it is gone.
  WIN_MARSHAL(CreateWindowEx(exStyle, className, windowName, style, x, y, width, height, parentHandle, menu,
                             instance, param));
  TWinState& s = WinState();
  TWndClassEntry* cls = FindWindowClass(NameOf(className));
  if (!cls) return nullptr;

  TWindow* parent = s.desktop;
  TWindow* owner = nullptr;
  static TWindow* messageRoot = nullptr;
  if (parentHandle == HWND_MESSAGE) {
    // Made once, at the first request for a message-only window. This root hangs under no parent,
    // so EnumWindows and FindWindow, which go through the desktop's children, do not meet the
    // windows below it.
    if (!messageRoot) {
      auto root = std::make_unique<TWindow>();
      root->handle = reinterpret_cast<HWND>(s.nextHandle);
      s.nextHandle += 2;
      root->cls = s.desktop->cls;
      root->proc = &DefWindowProc;
      messageRoot = root.get();
      s.windows.emplace(root->handle, std::move(root));
    }
    parent = messageRoot;
    // Without these bits the window is not shown at the end and menu is not taken for a child id.
    style &= ~(WS_CHILD | WS_VISIBLE);
  } else if (style & WS_CHILD) {
    TWindow* p = Wnd(parentHandle);
    if (!p) return nullptr;
    parent = p;
  } else if (parentHandle) {
    TWindow* p = Wnd(parentHandle);
    if (!p) return nullptr;
    // For a window that is not a child, parentHandle names the owner. It is raised to its
    // top-level window, so passing a button makes the form it lies on the owner; passing the
    // desktop means no owner.
    if (p != s.desktop) owner = TopLevelOf(p);
  }
  // Neither child nor popup means an overlapped window, which gets a caption whether asked for or
  // not.
  if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CLIPSIBLINGS | WS_CAPTION;

  RECT screen = ScreenRect();
  if (x == CW_USEDEFAULT) {
    static int cascade = 0;
    // A default x overrides y too. Top-level windows step down the screen by 22 and start over
    // after eight: 0, 22, 44 up to 154, then 0 again.
    x = y = (style & WS_CHILD) ? 0 : 22 * (cascade++ % 8);
  }
  if (width == CW_USEDEFAULT) {
    // A default width replaces the given height as well: on a 1024 x 768 screen, a top-level
    // window gets 768 x 576.
    width = (style & WS_CHILD) ? 0 : (screen.right - screen.left) * 3 / 4;
    height = (style & WS_CHILD) ? 0 : (screen.bottom - screen.top) * 3 / 4;
  }
  if (width < 0) width = 0;
  if (height < 0) height = 0;

  auto owned = std::make_unique<TWindow>();
  TWindow* w = owned.get();
  w->handle = reinterpret_cast<HWND>(s.nextHandle);
  s.nextHandle += 2;
  w->cls = cls;
  w->parent = parent;
  SetOwner(w, owner);
  // Kept hidden until creation is complete; the local style still has the bit, and ShowWindow at
  // the end sets the window visible.
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  // Copied from the class, so that subclassing through GWLP_WNDPROC changes this window alone.
  w->proc = cls->proc;
  w->instance = instance;
  // A child window passes its id in the menu argument.
  w->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(menu) : 0;
  // The byte count is rounded up to whole slots: with 8-byte slots, 12 bytes take (12 + 7) / 8 =
  // 2. All start at 0.
  w->extra.assign((cls->cbWndExtra + sizeof(LONG_PTR) - 1) / sizeof(LONG_PTR), 0);
  w->threadId = GetCurrentThreadId();
  w->rect = {x, y, x + width, y + height};
  w->client = w->rect;
  HWND h = w->handle;
  cls->windowCount++;
  // From here on Wnd(h) finds the window, which has to be so before the first message is sent.
  s.windows.emplace(h, std::move(owned));
  // Children go below their siblings, so that z-order is creation (tab) order.
  InsertChild(parent, w, !(style & WS_CHILD));

  // Lives on the stack and is lent to WM_NCCREATE and WM_CREATE, so a handler must not keep its
  // address. Changes made to it are not read back into the window.
  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parentHandle;
  cs.cx = width;
  cs.cy = height;
  cs.x = x;
  cs.y = y;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;

  if (!(style & WS_CHILD)) {
    MINMAXINFO mmi = DefaultMinMax(w);
    SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (!(w = Wnd(h))) return nullptr;
    // The upper limit holds for every window here, the lower one just for those with a sizing
    // frame, so a fixed dialog may be smaller. The lower limit is applied last and wins if the two
    // conflict.
    if (width > mmi.ptMaxTrackSize.x) width = mmi.ptMaxTrackSize.x;
    if (height > mmi.ptMaxTrackSize.y) height = mmi.ptMaxTrackSize.y;
    if (style & WS_THICKFRAME) {
      width = std::max<int>(width, mmi.ptMinTrackSize.x);
      height = std::max<int>(height, mmi.ptMinTrackSize.y);
    }
    w->rect = {x, y, x + width, y + height};
    w->client = w->rect;
    cs.cx = width;
    cs.cy = height;
  }
  // Set directly, without WM_SETTEXT, and before WM_NCCREATE, so that handler can already read the
  // text.
  if (windowName) w->text = NameOf(windowName);

  // A zero result refuses the window. It has not had WM_CREATE, so it is freed without WM_DESTROY,
  // though WM_NCDESTROY is still sent.
  if (!SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (Wnd(h)) {
      Wnd(h)->destroying = true;
      FreeTree(h);
    }
    return nullptr;
  }
  if (!(w = Wnd(h))) return nullptr;
  RECT r = w->rect;
  // With wParam FALSE, lParam is a plain RECT: the window rectangle goes in and the client
  // rectangle comes back, both in the parent's coordinates.
  SendMessage(h, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
  if (!(w = Wnd(h))) return nullptr;
  w->client = r;
  // A window smaller than its frame would get an inverted client area: 10 wide with insets of 8
  // gives left 8 and right 2, which becomes an empty area at 8.
  if (w->client.right < w->client.left) w->client.right = w->client.left;
  if (w->client.bottom < w->client.top) w->client.bottom = w->client.top;

  if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    // By now the window has had WM_CREATE, so it goes the full way, WM_DESTROY included.
    DestroyWindow(h);
    return nullptr;
  }
  if (!(w = Wnd(h))) return nullptr;
  // Skipped if the first size and move were already reported during WM_CREATE. The flag is set
  // before sending, so that a nested call does not report them twice.
  if (!w->sentSizeMove) {
    w->sentSizeMove = true;
    RECT c = w->client;
    SendMessage(h, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(c.right - c.left), static_cast<WORD>(c.bottom - c.top)));
    if (!(w = Wnd(h))) return nullptr;
    SendMessage(h, WM_MOVE, 0, PointToLParam(w->client.left, w->client.top));
    if (!(w = Wnd(h))) return nullptr;
  }
  PlaceCreatedMinMax(h);
  if (!(w = Wnd(h))) return nullptr;
  SendParentNotify(w, WM_CREATE);
  if (!(w = Wnd(h))) return nullptr;
  if (style & WS_VISIBLE) {
    int cmd = SW_SHOW;
    // With both bits set, minimized wins, as it is tested last.
    if (style & WS_MAXIMIZE) cmd = SW_SHOWMAXIMIZED;
    if (style & WS_MINIMIZE) cmd = SW_SHOWMINIMIZED;
    ShowWindow(h, cmd);
  }
  return Wnd(h) ? h : nullptr;
}

// The order matters: parents are told, the window is hidden, owned windows go, focus leaves, then
// the tree hears WM_DESTROY and is freed. FALSE means that there was nothing to start: an unknown
// window, the desktop, or one already being destroyed. If a handler finishes the job midway, the
// result is still TRUE.
BOOL DestroyWindow(HWND hwnd) {
  WIN_MARSHAL(DestroyWindow(hwnd));
  TWindow* w = Wnd(hwnd);
  if (!w || w->IsDesktop() || w->destroying) return FALSE;
  w->destroying = true;
  SendParentNotify(w, WM_DESTROY);
  if (!(w = Wnd(hwnd))) return TRUE;
  if (w->Visible()) {
    UINT flags = SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER;
    // Hiding a window that is not active must leave the activation where it is.
    if (WinState().active != hwnd) flags |= SWP_NOACTIVATE;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags);
    if (!(w = Wnd(hwnd))) return TRUE;
  }
  // Owned windows go first, the last owned first; what they covered is exposed once they all went.
  if (w->IsTopLevel() && !w->owned.empty()) {
    // Copied as handles, because each DestroyWindow below changes w->owned. One that has gone
    // meanwhile just makes its call return FALSE.
    std::vector<HWND> ownedList;
    for (auto o = w->owned.rbegin(); o != w->owned.rend(); ++o) ownedList.push_back((*o)->handle);
    BeginOwnedDestruction();
    // Pairs with BeginOwnedDestruction however the block is left, and runs before this window's
    // own teardown goes on.
    TScopeExit exposeOnce([] { EndOwnedDestruction(); });
    for (HWND o : ownedList) DestroyWindow(o);
  }
  if (!Wnd(hwnd)) return TRUE;
  // Capture, focus and activation leave the tree before it hears WM_DESTROY.
  OnWindowDestroyedFocus(Wnd(hwnd));
  if (!Wnd(hwnd)) return TRUE;
  // Two passes: the first tells the windows while the tree still stands, the second frees them.
  SendDestroyTree(hwnd);
  FreeTree(hwnd);
  return TRUE;
}

// --- Relations ---

BOOL IsWindow(HWND hwnd) {
  // Off the UI thread the same call is handed over to it, so that the window map is read there.
  if (!IsUiThread()) return MarshalToUi([&] { return IsWindow(hwnd); });
  return Wnd(hwnd) != nullptr;
}

HWND GetDesktopWindow() { return WinState().desktop->handle; }

HWND GetParent(HWND hwnd) {
  WIN_MARSHAL(GetParent(hwnd));
  TWindow* w = Wnd(hwnd);
  if (!w) return nullptr;
  // A child names its parent, a popup its owner. An overlapped window gives null even when it has
  // an owner; GW_OWNER finds that one.
  if (w->style & WS_CHILD) return w->parent && !w->parent->IsDesktop() ? w->parent->handle : nullptr;
  if (w->style & WS_POPUP) return H(w->owner);
  return nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  WIN_MARSHAL(GetAncestor(hwnd, flags));
  TWindow* w = Wnd(hwnd);
  if (!w || w->IsDesktop()) return nullptr;
  switch (flags) {
    case GA_PARENT:
      // Follows the tree link itself, so a top-level window gives the desktop here, where
      // GetParent gives its owner or null.
      return H(w->parent);
    case GA_ROOT:
      return H(TopLevelOf(w));
    case GA_ROOTOWNER: {
      // Follows owner links from the top-level window: a button on a dialog owned by the main form
      // gives the main form.
      TWindow* top = TopLevelOf(w);
      while (top->owner) top = top->owner;
      return H(top);
    }
    default:
      return nullptr;
  }
}

// True at any depth, but the climb ends at the first window without WS_CHILD, so a popup is not a
// child of its owner. A window is not its own child.
BOOL IsChild(HWND parent, HWND hwnd) {
  WIN_MARSHAL(IsChild(parent, hwnd));
  TWindow* p = Wnd(parent);
  TWindow* w = Wnd(hwnd);
  if (!p || !w || p == w) return FALSE;
  for (TWindow* cur = w; cur && (cur->style & WS_CHILD); cur = cur->parent)
    if (cur->parent == p) return TRUE;
  return FALSE;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  WIN_MARSHAL(GetWindow(hwnd, relation));
  TWindow* w = Wnd(hwnd);
  if (!w) return nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front()->handle;
  if (relation == GW_OWNER) return H(w->owner);
  if (relation == GW_ENABLEDPOPUP) {
    // The desktop's children run from top to bottom, so this finds the highest visible, enabled
    // window owned directly by w.
    for (TWindow* c : WinState().desktop->children)
      if (c->owner == w && c->Visible() && !(c->style & WS_DISABLED)) return c->handle;
    return nullptr;
  }
  if (!w->parent) return nullptr;
  auto& list = w->parent->children;
  // The list runs down the z-order: GW_HWNDNEXT is the window below w and GW_HWNDPREV the one
  // above. Both give null at the ends.
  auto it = std::find(list.begin(), list.end(), w);
  switch (relation) {
    case GW_HWNDFIRST:
      return list.front()->handle;
    case GW_HWNDLAST:
      return list.back()->handle;
    case GW_HWNDNEXT:
      return (it != list.end() && it + 1 != list.end()) ? (*(it + 1))->handle : nullptr;
    case GW_HWNDPREV:
      return (it != list.end() && it != list.begin()) ? (*(it - 1))->handle : nullptr;
    default:
      return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) {
  TWindow* w = hwnd ? Wnd(hwnd) : WinState().desktop;
  return w && !w->children.empty() ? w->children.front()->handle : nullptr;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  // A snapshot of handles, since proc may create or destroy windows: those gone by their turn are
  // skipped and new ones are not visited.
  std::vector<HWND> list;
  for (TWindow* c : WinState().desktop->children) list.push_back(c->handle);
  for (HWND h : list)
    if (Wnd(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

namespace {
// Visits each window before its children, and lists the children only after proc has seen their
// parent. False means that proc asked to stop, and is passed up through every level.
bool EnumChildrenRec(TWindow* w, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> list;
  for (TWindow* c : w->children) list.push_back(c->handle);
  for (HWND h : list) {
    if (!Wnd(h)) continue;
    if (!proc(h, lParam)) return false;
    if (TWindow* c = Wnd(h))
      if (!EnumChildrenRec(c, proc, lParam)) return false;
  }
  return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  // A null parent walks everything below the desktop.
  TWindow* p = parent ? Wnd(parent) : WinState().desktop;
  if (!p) return FALSE;
  return EnumChildrenRec(p, proc, lParam) ? TRUE : FALSE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> list;
  for (TWindow* c : WinState().desktop->children)
    if (c->threadId == threadId) list.push_back(c->handle);
  for (HWND h : list)
    if (Wnd(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

HWND FindWindow(LPCWSTR className, LPCWSTR windowName) {
  for (TWindow* c : WinState().desktop->children) {
    // The class name is compared without regard to case, the title exactly; a null argument
    // matches anything. The highest match in z-order wins.
    if (className && FoldCase(c->cls->name) != FoldCase(NameOf(className))) continue;
    if (windowName && c->text != windowName) continue;
    return c->handle;
  }
  return nullptr;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  TWindow* w = Wnd(hwnd);
  // Every window reports process id 1, and it is filled in even for an unknown handle.
  if (processId) *processId = 1;
  return w ? w->threadId : 0;
}

HWND SetParent(HWND child, HWND newParent) {
  WIN_MARSHAL(SetParent(child, newParent));
  TWindow* w = Wnd(child);
  TWindow* p = newParent ? Wnd(newParent) : WinState().desktop;
  // Refuses the window itself or one of its descendants as the new parent, which would close the
  // tree into a loop.
  if (!w || !p || w->IsDesktop() || IsDescendant(w, p)) return nullptr;
  TWindow* old = w->parent;
  HWND oldHandle = old ? old->handle : nullptr;
  if (old == p) return oldHandle;
  bool visible = w->Visible();
  if (visible) ShowWindow(child, SW_HIDE);
  // Hiding runs handlers that may destroy either window, so both are looked up again. oldHandle
  // was copied earlier and needs no lookup.
  if (!(w = Wnd(child)) || !(p = newParent ? Wnd(newParent) : WinState().desktop)) return nullptr;
  // The window keeps its position relative to the old parent's client area.
  RemoveChild(w->parent, w);
  w->parent = p;
  if (p->IsDesktop() && (w->style & WS_CHILD)) SetOwner(w, nullptr);
  // The window arrives above its new siblings, except that on the desktop a normal one stays below
  // the top-most band. Its style bits are left as they were.
  InsertChild(p, w, true);
  if (visible) ShowWindow(child, SW_SHOWNA);
  return oldHandle;
}

// --- State ---

BOOL IsWindowVisible(HWND hwnd) {
  WIN_MARSHAL(IsWindowVisible(hwnd));
  TWindow* w = Wnd(hwnd);
  if (!w) return FALSE;
  // One hidden ancestor is enough to make the answer FALSE, whatever the window's own style says.
  for (TWindow* cur = w; cur; cur = cur->parent)
    if (!cur->Visible()) return FALSE;
  return TRUE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  WIN_MARSHAL(IsWindowEnabled(hwnd));
  TWindow* w = Wnd(hwnd);
  // Looks at the window's own bit alone; an enabled button on a disabled form still gives TRUE.
  // WindowTakesInput climbs the parents for that reason.
  return w && !(w->style & WS_DISABLED);
}

BOOL IsIconic(HWND hwnd) {
  TWindow* w = Wnd(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
  TWindow* w = Wnd(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

// --- Window data ---

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  WIN_MARSHAL(GetWindowLongPtr(hwnd, index));
  TWindow* w = Wnd(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(w->IsChild() ? w->parent->handle : H(w->owner));
    case GWLP_ID:
      return w->id;
    case GWL_STYLE:
      // The cast through LONG extends the sign, so a style with WS_POPUP reads as a negative
      // number; casting back to DWORD restores the bits.
      return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA:
      return w->userData;
    default:
      // The index is a byte offset into the extra data and must fall on a slot: with 8-byte slots,
      // 8 reads the second one while 4 gives 0. The sign is tested first, as a negative index
      // would become a huge size_t.
      if (index >= 0 && index % static_cast<int>(sizeof(LONG_PTR)) == 0 &&
          static_cast<size_t>(index) / sizeof(LONG_PTR) < w->extra.size())
        return w->extra[index / sizeof(LONG_PTR)];
      return 0;
  }
}

// Goes with WM_STYLECHANGING and WM_STYLECHANGED; the same struct serves both messages.
struct STYLESTRUCT {
  DWORD styleOld;
  DWORD styleNew;
};

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  WIN_MARSHAL(SetWindowLongPtr(hwnd, index, value));
  TWindow* w = Wnd(hwnd);
  if (!w) return 0;
  // Read through the getter, so that what is returned can be passed back later to restore the
  // value.
  LONG_PTR old = GetWindowLongPtr(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC:
      w->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_HINSTANCE:
      w->instance = reinterpret_cast<HINSTANCE>(value);
      break;
    case GWLP_HWNDPARENT:
      // Changes the owner of a window that is not a child; a null or unknown handle removes it. A
      // child is left alone, as SetParent is what moves it.
      if (!w->IsChild()) {
        TWindow* o = Wnd(reinterpret_cast<HWND>(value));
        SetOwner(w, o ? TopLevelOf(o) : nullptr);
      }
      break;
    case GWLP_ID:
      w->id = value;
      break;
    case GWLP_USERDATA:
      w->userData = value;
      break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      STYLESTRUCT ss{static_cast<DWORD>(old), static_cast<DWORD>(value)};
      // A handler may alter ss.styleNew, and that altered value is what gets stored. Storing
      // changes the bits alone: nothing is moved or shown here.
      SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      if (!(w = Wnd(hwnd))) return 0;
      if (index == GWL_STYLE)
        w->style = ss.styleNew;
      else {
        // The bit has to agree with the window's place among its siblings, since InsertChild takes
        // the top-most band from it.
        bool wasTopmost = w->exStyle & WS_EX_TOPMOST;
        const bool wasLayered = w->exStyle & WS_EX_LAYERED;
        w->exStyle = ss.styleNew;
        if (wasTopmost)
          w->exStyle |= WS_EX_TOPMOST;  // only SetWindowPos changes the band
        else
          w->exStyle &= ~WS_EX_TOPMOST;
        if (wasLayered != ((w->exStyle & WS_EX_LAYERED) != 0)) LayeredStyleChanged(w);
      }
      SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      break;
    }
    default:
      if (index >= 0 && index % static_cast<int>(sizeof(LONG_PTR)) == 0 &&
          static_cast<size_t>(index) / sizeof(LONG_PTR) < w->extra.size())
        w->extra[index / sizeof(LONG_PTR)] = value;
      else
        return 0;
  }
  return old;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

int GetDlgCtrlID(HWND hwnd) {
  TWindow* w = Wnd(hwnd);
  return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

HWND GetDlgItem(HWND parent, int id) {
  TWindow* p = Wnd(parent);
  if (!p) return nullptr;
  // Looks at direct children only; if several share the id, the highest in z-order is returned.
  for (TWindow* c : p->children)
    if (c->id == id) return c->handle;
  return nullptr;
}

namespace {
// Gives names and atoms one kind of key: atom 49152 becomes "#49152", while text is case-folded,
// so "Data" and "DATA" are the same property.
String PropKey(LPCWSTR name) {
  if (IS_INTRESOURCE(name))
    return u"#" + Utf8ToString(std::to_string(reinterpret_cast<std::uintptr_t>(name)));
  return FoldCase(name);
}
}  // namespace

BOOL SetProp(HWND hwnd, LPCWSTR name, HANDLE data) {
  WIN_MARSHAL(SetProp(hwnd, name, data));
  TWindow* w = Wnd(hwnd);
  if (!w || !name) return FALSE;
  String key = PropKey(name);
  for (auto& p : w->props)
    if (p.first == key) {
      // A second value under the same name replaces the first. The handle it held is not released,
      // so that stays with the caller.
      p.second = data;
      return TRUE;
    }
  w->props.emplace_back(key, data);
  return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCWSTR name) {
  WIN_MARSHAL(GetProp(hwnd, name));
  TWindow* w = Wnd(hwnd);
  if (!w || !name) return nullptr;
  String key = PropKey(name);
  for (auto& p : w->props)
    if (p.first == key) return p.second;
  return nullptr;
}

HANDLE RemoveProp(HWND hwnd, LPCWSTR name) {
  WIN_MARSHAL(RemoveProp(hwnd, name));
  TWindow* w = Wnd(hwnd);
  if (!w || !name) return nullptr;
  String key = PropKey(name);
  for (auto it = w->props.begin(); it != w->props.end(); ++it)
    if (it->first == key) {
      // Handed back so that the caller can release what the handle stands for.
      HANDLE data = it->second;
      w->props.erase(it);
      return data;
    }
  return nullptr;
}

BOOL SetWindowText(HWND hwnd, LPCWSTR text) {
  if (!Wnd(hwnd) && IsUiThread()) return FALSE;
  // Goes through WM_SETTEXT, so the window's own procedure decides what its text is; null is sent
  // as empty text.
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPWSTR buffer, int maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  // Leaves valid empty text in the buffer if the window does not answer WM_GETTEXT.
  buffer[0] = 0;
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

String GetWindowTextString(HWND hwnd) {
  int n = GetWindowTextLength(hwnd);
  // One more character than the length, for the terminating zero. The string is then cut to what
  // was really copied: a length of 5 takes a buffer of 6 and ends as 5.
  String s(static_cast<size_t>(n) + 1, u'\0');
  int got = GetWindowText(hwnd, s.data(), n + 1);
  s.resize(static_cast<size_t>(std::max(got, 0)));
  return s;
}

// --- Placement and coordinates ---

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  WIN_MARSHAL(GetWindowRect(hwnd, rect));
  TWindow* w = Wnd(hwnd);
  if (!w || !rect) return FALSE;
  *rect = ScreenWindowRect(w);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  WIN_MARSHAL(GetClientRect(hwnd, rect));
  TWindow* w = Wnd(hwnd);
  if (!w || !rect) return FALSE;
  *rect = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  WIN_MARSHAL(ClientToScreen(hwnd, point));
  TWindow* w = Wnd(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOrigin(w);
  point->x = SaturatedSum(point->x, o.x);
  point->y = SaturatedSum(point->y, o.y);
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  WIN_MARSHAL(ScreenToClient(hwnd, point));
  TWindow* w = Wnd(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOrigin(w);
  // Widened before the sign is turned, because the lowest int has no positive counterpart.
  point->x = SaturatedSum(point->x, -static_cast<long long>(o.x));
  point->y = SaturatedSum(point->y, -static_cast<long long>(o.y));
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  WIN_MARSHAL(MapWindowPoints(from, to, points, count));
  // A null handle stands for the screen, whose origin is (0, 0). An unknown window ends the call
  // with the points untouched.
  POINT a{0, 0}, b{0, 0};
  if (from) {
    TWindow* w = Wnd(from);
    if (!w) return 0;
    a = ClientOrigin(w);
  }
  if (to) {
    TWindow* w = Wnd(to);
    if (!w) return 0;
    b = ClientOrigin(w);
  }
  // One offset serves all points: from a client area at (114, 150) to one at (100, 130) it is (14,
  // 20), so point (1, 2) becomes (15, 22).
  const int dx = SaturatedSum(a.x, -static_cast<long long>(b.x));
  const int dy = SaturatedSum(a.y, -static_cast<long long>(b.y));
  for (UINT i = 0; i < count; ++i) {
    points[i].x = SaturatedSum(points[i].x, dx);
    points[i].y = SaturatedSum(points[i].y, dy);
  }
  // Packs dx in the low and dy in the high 16 bits. Windows with the same client origin give 0
  // too, so 0 alone does not prove a failure.
  return static_cast<int>(
      MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy))));
}

HWND WindowFromPoint(POINT point) {
  WIN_MARSHAL(WindowFromPoint(point));
  HWND target = nullptr;
  HitTestScreen(point, &target);
  return target;
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
  WIN_MARSHAL(ChildWindowFromPointEx(parent, point, flags));
  TWindow* p = Wnd(parent);
  if (!p) return nullptr;
  POINT screen = point;
  ClientToScreen(parent, &screen);
  RECT pr = ScreenClientRect(p);
  // A point outside the client area but still on the window, such as on its frame, belongs to the
  // parent itself; one outside the window gives null.
  if (!p->IsDesktop() && !PtInRect(&pr, screen)) {
    RECT wr = ScreenWindowRect(p);
    if (!PtInRect(&wr, screen)) return nullptr;
    return parent;
  }
  // From the top of the z-order down, so the uppermost match wins. Children of children are not
  // searched.
  for (TWindow* c : p->children)
    if (MatchesPoint(c, screen, flags)) return c->handle;
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) { return ChildWindowFromPointEx(parent, point, CWP_ALL); }

HWND RealChildWindowFromPoint(HWND parent, POINT point) {
  // Disabled children are still found.
  return ChildWindowFromPointEx(parent, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle) {
  if (!rect) return FALSE;
  // Grows a client rectangle to the window around it: with insets of 4 at the sides and bottom and
  // 23 on top, (0, 0, 100, 50) becomes (-4, -23, 104, 54).
  RECT in = NonClientInsets(style, exStyle, false, false);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  TWindow* w = Wnd(hwnd);
  if (!w || !w->windowRgn || !region) return ERROR;
  GdiRegion* r = RegionFromHandle(region);
  if (!r) return ERROR;
  *r = *w->windowRgn;
  return r->Complexity();
}
