// Painting over one framebuffer: visible regions, update regions (kept in screen coordinates),
// WM_NCPAINT / WM_ERASEBKGND / WM_PAINT, exposure when windows move or hide, save-bits, window
// and screen DCs, scrolling and layered composition.
#include "platform/win/Paint.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/win/Metrics.h"
#include "platform/win/WinInternal.h"

namespace {

std::unordered_map<HDC, HWND>& DcOwners() {
  static std::unordered_map<HDC, HWND> owners;
  return owners;
}
std::vector<HWND> g_touched;  // windows invalidated by the current placement change
bool g_recording = false;
unsigned long long g_shapeTests = 0;

// Windows destroyed with their owner: what each uncovered is exposed once, after all of them went,
// rather than window by window against all the others still there.
struct TOwnedDestruction {
  int depth = 0;
  std::vector<HWND> order;  // the top-level windows as they lay, the first on top
  std::unordered_map<HWND, GdiRegion> exposed;
};
TOwnedDestruction g_ownedDestruction;

// A top-level layered window is blended over the framebuffer when the screen is shown; it does not
// hide what lies below it there.
bool Composed(const TWindow* top) { return top && top->IsTopLevel() && (top->exStyle & WS_EX_LAYERED); }

const TWindow* TopOf(const TWindow* w) {
  while (w && w->parent && !w->parent->IsDesktop()) w = w->parent;
  return w;
}

// The top-level window whose own surface `w` paints into: one made layered by
// SetLayeredWindowAttributes. Null for windows that paint into the framebuffer.
TWindow* AttributeLayer(const TWindow* w) {
  const TWindow* top = TopOf(w);
  return Composed(top) && top->layeredByAttributes ? const_cast<TWindow*>(top) : nullptr;
}

// UpdateLayeredWindow supplies the image (or nothing yet): the window itself paints nothing.
bool HasLayerImage(const TWindow* w) {
  const TWindow* top = TopOf(w);
  return Composed(top) && !top->layeredByAttributes;
}

// A child of p at the top level may hold a layer image of its own, which nothing paints into.
bool Paints(const TWindow* p, const TWindow* s) { return !(p->IsDesktop() && HasLayerImage(s)); }

// Where the window's pixels go, and the screen position of that surface's (0, 0).
TSurface* PaintTarget(const TWindow* w, POINT* at) {
  TWindow* top = AttributeLayer(w);
  if (!top) {
    *at = POINT{0, 0};
    return ScreenSurface();
  }
  const RECT r = ScreenWindowRect(top);
  const int width = std::max<LONG>(r.right - r.left, 1), height = std::max<LONG>(r.bottom - r.top, 1);
  if (!top->layer)
    top->layer = std::make_unique<TSurface>(width, height);
  else
    top->layer->Resize(width, height);
  *at = POINT{r.left, r.top};
  return top->layer.get();
}

GdiRegion ShapeScreen(const TWindow* w) {
  RECT r = ScreenWindowRect(w);
  GdiRegion g(r);
  if (w->windowRgn) {
    GdiRegion s = *w->windowRgn;
    s.Offset(r.left, r.top);
    g &= s;
  }
  return g;
}

// A region cut down window by window. A window whose rectangle cannot meet it costs no region work,
// and the cuts are made some at a time, so a region cut by many windows is not rebuilt for each.
class TShrinkingRegion {
 public:
  explicit TShrinkingRegion(GdiRegion Region) : region_(std::move(Region)), bounds_(region_.Bounds()) {}
  // True once nothing is left; cuts not made yet may still leave it false a while.
  bool IsEmpty() const { return region_.IsEmpty(); }
  const GdiRegion& Region() {
    Flush();
    return region_;
  }
  // What of it lies under the window.
  GdiRegion Under(const TWindow* w) {
    if (!Meets(w)) return {};
    Flush();
    return region_ & ShapeScreen(w);
  }
  void Cut(const TWindow* w) {
    if (!Meets(w)) return;
    if (w->windowRgn) {
      const GdiRegion shape = ShapeScreen(w);
      const std::span<const RECT> parts = shape.Rects();
      cuts_.insert(cuts_.end(), parts.begin(), parts.end());
    } else {
      cuts_.push_back(ScreenWindowRect(w));
    }
    if (cuts_.size() >= kCutsAtOnce) Flush();
  }
  void Add(const GdiRegion& More) {
    Flush();
    region_ |= More;
    bounds_ = region_.Bounds();
  }

 private:
  static constexpr size_t kCutsAtOnce = 32;
  bool Meets(const TWindow* w) const {
    RECT r = ScreenWindowRect(w), common;
    return !region_.IsEmpty() && IntersectRect(&common, &r, &bounds_);
  }
  void Flush() {
    if (cuts_.empty()) return;
    region_ -= GdiRegion::FromRects(cuts_.data(), static_cast<int>(cuts_.size()));
    cuts_.clear();
    bounds_ = region_.Bounds();
  }
  GdiRegion region_;
  RECT bounds_;
  std::vector<RECT> cuts_;
};

// What of `rgn` (screen coordinates) w may show: less what its ancestors clip and what the windows
// above it, and above each of its ancestors, cover; w's own shape is the caller's to apply.
GdiRegion ClipToShown(GdiRegion rgn, const TWindow* w) {
  rgn &= GdiRegion(ScreenRect());
  for (const TWindow* cur = w; cur->parent; cur = cur->parent) {
    const TWindow* p = cur->parent;
    if (!p->IsDesktop()) {
      rgn &= GdiRegion(ScreenClientRect(p));
      if (p->windowRgn) rgn &= ShapeScreen(p);
    }
    TShrinkingRegion left(std::move(rgn));
    for (TWindow* s : p->children) {
      if (s == cur || left.IsEmpty()) break;
      ++g_shapeTests;
      if (s->Visible() && !Composed(s)) left.Cut(s);
    }
    rgn = left.Region();
    if (p->IsDesktop()) break;
  }
  return rgn;
}

bool NeedsPaint(const TWindow* w) { return !w->update.IsEmpty() || w->internalPaint; }

// Windows that took save-bits; looked through only while some hold them.
std::vector<HWND> g_saveBitsHolders;

// A change below a save-bits window makes that part of its saved bits stale: at its hiding the
// windows below paint it again instead.
void MarkSavedBitsStale(const TWindow* changed, const GdiRegion& area) {
  if (g_saveBitsHolders.empty()) return;
  const TWindow* changedTop = TopOf(changed);
  std::erase_if(g_saveBitsHolders, [&](HWND h) {
    TWindow* holder = Wnd(h);
    if (!holder || !holder->savedBits || !holder->savedBits->valid) return true;
    if (holder != changedTop) holder->savedBits->stale |= area & GdiRegion(holder->savedBits->rect);
    return false;
  });
}

// True when a window outside `except`'s tree still has to paint part of `r`.
bool PaintPendingIn(const TWindow* w, const TWindow* except, const GdiRegion& r) {
  if (w == except || (!w->Visible() && !w->IsDesktop())) return false;
  if (NeedsPaint(w) && !(w->update & r).IsEmpty()) return true;
  for (const TWindow* c : w->children)
    if (PaintPendingIn(c, except, r)) return true;
  return false;
}

// `add` is already limited to what of the window shows.
void AddShownUpdate(TWindow* w, const GdiRegion& add, bool erase, bool frame) {
  if (add.IsEmpty()) return;
  w->update |= add;
  if (erase) w->needErase = true;
  if (frame) w->needNcPaint = true;
  if (g_recording) g_touched.push_back(w->handle);
  WakeUiThread(QS_PAINT);
}

void AddUpdate(TWindow* w, const GdiRegion& area, bool erase, bool frame) {
  MarkSavedBitsStale(w, area);
  AddShownUpdate(w, VisibleRegion(w, !frame, (w->style & WS_CLIPCHILDREN) != 0, &area), erase, frame);
}

// What of `rgn` (screen coordinates) survives w's own child windows. They show inside its client
// area only: what one overhangs of the frame (a window sized smaller than its bottom-aligned bar)
// stays the frame's.
GdiRegion LessChildren(GdiRegion rgn, const TWindow* w) {
  const RECT client = ScreenClientRect(w);
  const RECT bounds = rgn.Bounds();
  RECT inside{};
  GdiRegion frame;
  if (!rgn.IsEmpty() && (!IntersectRect(&inside, &bounds, &client) || !EqualRect(&inside, &bounds))) {
    frame = rgn - GdiRegion(client);
    rgn &= GdiRegion(client);
  }
  TShrinkingRegion left(std::move(rgn));
  for (TWindow* c : w->children) {
    if (left.IsEmpty()) break;
    ++g_shapeTests;
    if (c->Visible()) left.Cut(c);
  }
  if (frame.IsEmpty()) return left.Region();
  return left.Region() | frame;
}

// `inClient`: what shows of an area in w's client area, its children not taken out.
void InvalidateChildrenShown(TWindow* w, const GdiRegion& inClient, bool erase);

// `shown`: the part of the area that shows of the whole window w (its children not taken out). The
// children's parts follow from it going down, so no window's visibility is worked out from the top
// again.
void InvalidateShown(TWindow* w, const GdiRegion& shown, bool erase, bool frame, bool children) {
  if (shown.IsEmpty()) return;
  GdiRegion add = frame ? shown : shown & GdiRegion(ScreenClientRect(w));
  if (w->style & WS_CLIPCHILDREN) add = LessChildren(std::move(add), w);
  AddShownUpdate(w, add, erase, frame);
  if (children) InvalidateChildrenShown(w, shown & GdiRegion(ScreenClientRect(w)), erase);
}

void InvalidateChildrenShown(TWindow* w, const GdiRegion& inClient, bool erase) {
  TShrinkingRegion inside(inClient);
  for (TWindow* c : w->children) {
    if (inside.IsEmpty()) break;
    ++g_shapeTests;
    if (!c->Visible()) continue;
    if (Paints(w, c)) InvalidateShown(c, inside.Under(c), erase, true, true);
    if (!Composed(c)) inside.Cut(c);
  }
}

void InvalidateTree(TWindow* w, const GdiRegion& area, bool erase, bool frame, bool children) {
  if (!IsReallyVisible(w) || HasLayerImage(w)) return;
  const GdiRegion inWindow = area & ShapeScreen(w);
  // Also what windows above hide of it has changed.
  MarkSavedBitsStale(w, inWindow);
  InvalidateShown(w, ClipToShown(inWindow, w), erase, frame, children);
}

void ValidateTree(TWindow* w, const GdiRegion* area, bool noErase, bool noFrame, bool children) {
  if (area)
    w->update -= *area;
  else
    w->update.Clear();
  if (w->update.IsEmpty() || noErase) w->needErase = false;
  if (w->update.IsEmpty() || noFrame) w->needNcPaint = false;
  if (!children) return;
  for (TWindow* c : w->children) ValidateTree(c, area, noErase, noFrame, true);
}

void ClearTree(TWindow* w) {
  w->update.Clear();
  w->needErase = w->needNcPaint = w->internalPaint = w->eraseFailed = false;
  for (TWindow* c : w->children) ClearTree(c);
}

GdiRegion ClientToScreenRegion(TWindow* w, const GdiRegion& r) {
  GdiRegion s = r;
  POINT o = ClientOrigin(w);
  const RECT bounds = r.Bounds();
  const auto fits = [](Int64 v) { return v >= INT_MIN && v <= INT_MAX; };
  if (fits(Int64(bounds.left) + o.x) && fits(Int64(bounds.right) + o.x) && fits(Int64(bounds.top) + o.y) &&
      fits(Int64(bounds.bottom) + o.y)) {
    s.Offset(o.x, o.y);
    return s;
  }
  // An area reaching past the coordinates a screen point can take (a control's huge extent) is
  // held to them: no window lies out there.
  std::vector<RECT> held;
  for (const RECT& q : r.Rects()) {
    const auto move = [](int v, int by) {
      return static_cast<int>(std::clamp<Int64>(Int64(v) + by, INT_MIN, INT_MAX));
    };
    held.push_back(RECT{move(q.left, o.x), move(q.top, o.y), move(q.right, o.x), move(q.bottom, o.y)});
  }
  return GdiRegion::FromRects(held.data(), static_cast<int>(held.size()));
}

// WM_NCPAINT and WM_ERASEBKGND now, for what is pending.
void SyncPaint(HWND h) {
  TWindow* w = Wnd(h);
  if (!w || !IsReallyVisible(w)) return;
  if (w->needNcPaint) {
    w->needNcPaint = false;
    HRGN rgn = CreateRgnFromRegion(w->update);
    SendMessage(h, WM_NCPAINT, reinterpret_cast<WPARAM>(rgn), 0);
    DeleteObject(rgn);
    if (!(w = Wnd(h))) return;
  }
  if (w->needErase) {
    w->needErase = false;
    HRGN rgn = CreateRgnFromRegion(w->update);
    HDC dc = GetDCEx(h, rgn, DCX_INTERSECTRGN | DCX_CACHE);
    DeleteObject(rgn);
    LRESULT erased = SendMessage(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(h, dc);
    if ((w = Wnd(h))) w->eraseFailed = erased == 0;
  }
}

void SyncPaintTree(HWND h) {
  SyncPaint(h);
  TWindow* w = Wnd(h);
  if (!w) return;
  std::vector<HWND> kids;
  for (TWindow* c : w->children) kids.push_back(c->handle);
  for (HWND k : kids) SyncPaintTree(k);
}

// What of `area` could show inside p's client area, its ancestors and the windows above them
// considered: what p's children may get of it.
GdiRegion ShownInside(TWindow* p, const GdiRegion& area) {
  if (p->IsDesktop()) return area & GdiRegion(ScreenRect());
  if (!IsReallyVisible(p) || HasLayerImage(p)) return {};
  GdiRegion inside = area & GdiRegion(ScreenClientRect(p));
  if (p->windowRgn) inside &= ShapeScreen(p);
  return ClipToShown(std::move(inside), p);
}

// One walk down the siblings: each one below w gets what of the area the ones above it left.
void ExposeBelow(TWindow* w, const GdiRegion& area) {
  TWindow* p = w->parent;
  if (!p) return;
  MarkSavedBitsStale(w, area);
  TShrinkingRegion left(ShownInside(p, area));
  bool below = false;
  for (TWindow* s : p->children) {
    if (left.IsEmpty()) break;
    ++g_shapeTests;
    if (s == w) below = true;
    if (!s->Visible()) continue;
    if (below && s != w && Paints(p, s)) InvalidateShown(s, left.Under(s), true, true, true);
    if (!Composed(s)) left.Cut(s);
  }
  AddUpdate(p, area, true, false);  // children never cover their parent's frame
}

void ExposeAbove(TWindow* w, const GdiRegion& area) {
  TWindow* p = w->parent;
  if (!p) return;
  TShrinkingRegion left(ShownInside(p, area));
  for (TWindow* s : p->children) {
    if (s == w || left.IsEmpty()) break;
    ++g_shapeTests;
    if (!s->Visible()) continue;
    if (Paints(p, s)) InvalidateShown(s, left.Under(s), true, true, true);
    if (!Composed(s)) left.Cut(s);
  }
}

TWindow* FindPaintable(TWindow* w, HWND filter) {
  if (!w->Visible() && !w->IsDesktop()) return nullptr;
  if (NeedsPaint(w) && (!filter || w->handle == filter || IsChild(filter, w->handle))) return w;
  for (TWindow* c : w->children)
    if (TWindow* found = FindPaintable(c, filter)) return found;
  return nullptr;
}

GdiRegion AboveAtTopLevel(const TWindow* top) {
  GdiRegion above;
  for (TWindow* s : WinState().desktop->children) {
    if (s == top) break;
    ++g_shapeTests;
    if (s->Visible() && !Composed(s)) above |= ShapeScreen(s);
  }
  return above;
}

// A window layered by attributes over `out`: pixels of the colour key leave what is below, the others
// mix with it by the constant alpha.
void BlendAttributeLayer(TSurface& out, const TSurface& layer, POINT at, const GdiRegion& area, DWORD flags,
                         COLORREF key, BYTE alpha) {
  const Pixel keyPixel = ColorToPixel(key) & 0xFFFFFF;
  const unsigned a = (flags & LWA_ALPHA) ? alpha : 255, inv = 255 - a;
  const RECT shown{at.x, at.y, at.x + layer.Width(), at.y + layer.Height()};
  const GdiRegion visible = area & shown & out.Bounds();
  for (const RECT& part : visible.Rects()) {
    for (int y = part.top; y < part.bottom; ++y) {
      const Pixel* src = layer.Row(y - at.y);
      Pixel* dst = out.Row(y);
      for (int x = part.left; x < part.right; ++x) {
        const Pixel s = src[x - at.x];
        if ((flags & LWA_COLORKEY) && (s & 0xFFFFFF) == keyPixel) continue;
        const Pixel d = dst[x];
        auto mix = [&](int shift) {
          return (((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * inv + 127) / 255;
        };
        dst[x] = 0xFF000000u | (mix(16) << 16) | (mix(8) << 8) | mix(0);
      }
    }
  }
}

}  // namespace

TSurface* ScreenSurface() {
  static std::unique_ptr<TSurface> screen;
  RECT r = ScreenRect();
  if (!screen) {
    screen = std::make_unique<TSurface>(r.right - r.left, r.bottom - r.top, ColorToPixel(RGB(58, 110, 165)));
    screen->SetTrackDamage(true);
  } else if (screen->Width() != r.right - r.left || screen->Height() != r.bottom - r.top) {
    screen->Resize(r.right - r.left, r.bottom - r.top, ColorToPixel(RGB(58, 110, 165)));
  }
  return screen.get();
}

GdiRegion VisibleRegion(const TWindow* w, bool client, bool clipChildren, const GdiRegion* within) {
  if (!w || !IsReallyVisible(w) || HasLayerImage(w)) return {};
  GdiRegion rgn = client ? GdiRegion(ScreenClientRect(w)) : ShapeScreen(w);
  if (client && w->windowRgn) rgn &= ShapeScreen(w);
  if (within) rgn &= *within;
  rgn = ClipToShown(std::move(rgn), w);
  return clipChildren ? LessChildren(std::move(rgn), w) : rgn;
}

unsigned long long WindowShapeTests() { return g_shapeTests; }

// --- DCs ---

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  WIN_MARSHAL(GetDCEx(hwnd, clip, flags));
  TWindow* w = hwnd ? Wnd(hwnd) : WinState().desktop;
  if (!w) return nullptr;
  // The screen DC draws over everything; the desktop's own painting stays under the windows.
  if (w->IsDesktop() && !(flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN | DCX_CLIPCHILDREN |
                                   DCX_INTERSECTUPDATE | DCX_EXCLUDEUPDATE))) {
    HDC dc = CreateSurfaceDC(ScreenSurface(), POINT{0, 0}, nullptr);
    DcOwners()[dc] = nullptr;
    return dc;
  }
  bool window = flags & DCX_WINDOW;
  RECT wr = ScreenWindowRect(w);
  POINT origin = window ? POINT{wr.left, wr.top} : ClientOrigin(w);
  bool clipChildren = (flags & DCX_CLIPCHILDREN) || (w->style & WS_CLIPCHILDREN);
  // Only the part asked for is worked out: a screen of many windows makes a complex region.
  GdiRegion* intersect = clip && (flags & DCX_INTERSECTRGN) ? RegionFromHandle(clip) : nullptr;
  std::optional<GdiRegion> within;
  if (intersect) within = *intersect;
  if (flags & DCX_INTERSECTUPDATE) within = within ? *within & w->update : w->update;
  GdiRegion vis = VisibleRegion(w, !window, clipChildren, within ? &*within : nullptr);
  if (clip && (flags & DCX_EXCLUDERGN) && !(flags & DCX_INTERSECTRGN))
    if (GdiRegion* r = RegionFromHandle(clip)) vis -= *r;
  if (flags & DCX_EXCLUDEUPDATE) vis -= w->update;
  POINT at;
  TSurface* target = PaintTarget(w, &at);
  vis.Offset(-at.x, -at.y);
  HDC dc = CreateSurfaceDC(target, POINT{origin.x - at.x, origin.y - at.y}, &vis);
  DcOwners()[dc] = hwnd;
  // What is drawn through it changes the window under any save-bits window above it, which the
  // DC leaves out.
  GdiRegion drawable(window ? wr : ScreenClientRect(w));
  MarkSavedBitsStale(w, within ? drawable & *within : drawable);
  return dc;
}

HDC GetDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_CACHE); }
HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_WINDOW | DCX_CACHE); }

int ReleaseDC(HWND hwnd, HDC dc) {
  WIN_MARSHAL(ReleaseDC(hwnd, dc));
  auto it = DcOwners().find(dc);
  if (it == DcOwners().end()) return 0;
  // What was drawn on a layer shows when the screen is composed next.
  if (TWindow* top = AttributeLayer(Wnd(it->second))) ScreenSurface()->AddDamage(ScreenWindowRect(top));
  DcOwners().erase(it);
  DeleteDC(dc);
  return 1;
}

HWND WindowFromDC(HDC dc) {
  auto it = DcOwners().find(dc);
  return it == DcOwners().end() ? nullptr : it->second;
}

// --- Paint messages ---

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  WIN_MARSHAL(BeginPaint(hwnd, ps));
  TWindow* w = Wnd(hwnd);
  if (!w || !ps) return nullptr;
  HideCaretForPaint(hwnd);
  if (w->needNcPaint) SyncPaint(hwnd);
  if (!(w = Wnd(hwnd))) return nullptr;
  GdiRegion area = VisibleRegion(w, true, (w->style & WS_CLIPCHILDREN) != 0, &w->update);
  bool erase = w->needErase || w->eraseFailed;
  ++w->paintsBegun;
  w->update.Clear();
  w->needErase = w->needNcPaint = w->internalPaint = w->eraseFailed = false;
  // Painting over its children, the window covers frames they drew when they were exposed, before
  // this paint: they draw again after it, frames too.
  if (!(w->style & WS_CLIPCHILDREN)) InvalidateChildrenShown(w, area, true);
  HRGN rgn = CreateRgnFromRegion(area);
  HDC dc = GetDCEx(hwnd, rgn, DCX_INTERSECTRGN);
  DeleteObject(rgn);
  ps->hdc = dc;
  ps->fErase = FALSE;
  if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  RECT box = area.Bounds();
  if (!area.IsEmpty() && (w = Wnd(hwnd))) {
    POINT o = ClientOrigin(w);
    OffsetRect(&box, -o.x, -o.y);
  } else {
    box = RECT{};
  }
  ps->rcPaint = box;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  WIN_MARSHAL(EndPaint(hwnd, ps));
  if (ps && ps->hdc) ReleaseDC(hwnd, ps->hdc);
  ShowCaretAfterPaint(hwnd);
  return TRUE;
}

bool PeekPaintMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool) {
  if (!(filterMin == 0 && filterMax == 0) && (WM_PAINT < filterMin || WM_PAINT > filterMax)) return false;
  if (hwnd == reinterpret_cast<HWND>(-1)) return false;
  TWindow* w = FindPaintable(WinState().desktop, hwnd);
  if (!w) return false;
  POINT pt{};
  *msg = MSG{w->handle, WM_PAINT, 0, 0, CurrentTickCount(), pt};
  return true;
}

unsigned PaintsBegun(HWND hwnd) {
  const TWindow* w = Wnd(hwnd);
  return w ? w->paintsBegun : 0;
}

void ValidateAfterPaintDispatch(HWND hwnd, unsigned PaintsBegunBefore) {
  TWindow* w = Wnd(hwnd);
  if (!w || !NeedsPaint(w) || w->paintsBegun != PaintsBegunBefore) return;
  // A procedure that did not paint would otherwise get WM_PAINT for ever.
  SyncPaint(hwnd);
  if ((w = Wnd(hwnd))) {
    w->update.Clear();
    w->needErase = w->needNcPaint = w->internalPaint = w->eraseFailed = false;
  }
}

// --- Invalidation ---

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags) {
  WIN_MARSHAL(RedrawWindow(hwnd, rect, rgn, flags));
  TWindow* w = hwnd ? Wnd(hwnd) : WinState().desktop;
  if (!w) return FALSE;
  bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (w->IsDesktop() && !hwnd) children = (flags & RDW_NOCHILDREN) == 0;
  std::optional<GdiRegion> area;
  if (rgn) {
    if (GdiRegion* r = RegionFromHandle(rgn)) area = ClientToScreenRegion(w, *r);
  } else if (rect) {
    area = ClientToScreenRegion(w, GdiRegion(*rect));
  }
  if (flags & RDW_INVALIDATE) {
    GdiRegion a = area ? *area : (flags & RDW_FRAME) ? ShapeScreen(w) : GdiRegion(ScreenClientRect(w));
    InvalidateTree(w, a, (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0, children);
  }
  if (flags & RDW_VALIDATE)
    ValidateTree(w, area ? &*area : nullptr, flags & RDW_NOERASE, flags & RDW_NOFRAME, children);
  if (flags & RDW_INTERNALPAINT) {
    w->internalPaint = true;
    WakeUiThread(QS_PAINT);
  }
  if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
  const HWND self = w->handle;
  if (flags & (RDW_ERASENOW | RDW_UPDATENOW)) {
    if (children)
      SyncPaintTree(self);
    else
      SyncPaint(self);
  }
  // The messages sent may have destroyed the window.
  if (!(w = hwnd ? Wnd(hwnd) : WinState().desktop)) return TRUE;
  if (flags & RDW_UPDATENOW) {
    UpdateWindow(self);
    if (!(w = hwnd ? Wnd(hwnd) : WinState().desktop)) return TRUE;
    if (children) {
      std::vector<HWND> kids;
      for (TWindow* c : w->children) kids.push_back(c->handle);
      for (HWND k : kids) RedrawWindow(k, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
  }
  return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd)
    return RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  return RedrawWindow(hwnd, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
  return RedrawWindow(hwnd, nullptr, rgn, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  WIN_MARSHAL(GetUpdateRect(hwnd, rect, erase));
  TWindow* w = Wnd(hwnd);
  if (!w) return FALSE;
  if (erase) SyncPaint(hwnd);
  if (!(w = Wnd(hwnd))) return FALSE;
  GdiRegion client = w->update & GdiRegion(ScreenClientRect(w));
  if (rect) {
    if (client.IsEmpty()) {
      *rect = RECT{};
    } else {
      *rect = client.Bounds();
      POINT o = ClientOrigin(w);
      OffsetRect(rect, -o.x, -o.y);
    }
  }
  return client.IsEmpty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  WIN_MARSHAL(GetUpdateRgn(hwnd, rgn, erase));
  TWindow* w = Wnd(hwnd);
  GdiRegion* out = RegionFromHandle(rgn);
  if (!w || !out) return ERROR;
  if (erase) SyncPaint(hwnd);
  if (!(w = Wnd(hwnd))) return ERROR;
  GdiRegion client = w->update & GdiRegion(ScreenClientRect(w));
  POINT o = ClientOrigin(w);
  client.Offset(-o.x, -o.y);
  *out = client;
  return out->Complexity();
}

BOOL UpdateWindow(HWND hwnd) {
  WIN_MARSHAL(UpdateWindow(hwnd));
  TWindow* w = Wnd(hwnd);
  if (!w) return FALSE;
  if (NeedsPaint(w) && IsReallyVisible(w)) {
    const unsigned begun = w->paintsBegun;
    SendMessage(hwnd, WM_PAINT, 0, 0);
    ValidateAfterPaintDispatch(hwnd, begun);
  }
  return TRUE;
}

// --- Placement changes ---

void WindowGeometryChanged(TWindow* w, const RECT& oldScreen, bool wasVisible, UINT flags,
                           const RECT& oldClient) {
  g_recording = true;
  bool nowVisible = IsReallyVisible(w);
  RECT newScreen = ScreenWindowRect(w);
  bool movedOrSized = newScreen != oldScreen;
  bool zChanged = flags & 0x10000;
  bool restored = flags & 0x20000;
  if (!nowVisible) ClearTree(w);
  if (wasVisible && !Composed(w)) {
    GdiRegion exposed(oldScreen);
    if (w->parent && !w->parent->IsDesktop()) exposed &= GdiRegion(ScreenClientRect(w->parent));
    if (nowVisible) exposed -= ShapeScreen(w);
    if (restored) {
      TWindow* top = TopLevelOf(w);
      exposed -= GdiRegion(oldScreen) - AboveAtTopLevel(top);
    }
    TOwnedDestruction& batch = g_ownedDestruction;
    if (batch.depth > 0 && w->destroying && w->IsTopLevel() && !nowVisible)
      batch.exposed[w->handle] |= exposed;
    else if (!exposed.IsEmpty())
      ExposeBelow(w, exposed);
    // Lowered in the z-order: what it covered of the siblings now above it shows again.
    if (zChanged) ExposeAbove(w, GdiRegion(oldScreen));
  }
  RECT newClient = ScreenClientRect(w);
  bool widthChanged = newClient.right - newClient.left != oldClient.right - oldClient.left;
  bool heightChanged = newClient.bottom - newClient.top != oldClient.bottom - oldClient.top;
  bool keepsOrigin = newClient.left == oldClient.left && newClient.top == oldClient.top;
  bool redrawAll =
      (widthChanged && (w->cls->style & CS_HREDRAW)) || (heightChanged && (w->cls->style & CS_VREDRAW));
  if (nowVisible && !HasLayerImage(w) && wasVisible && !zChanged && keepsOrigin && !redrawAll &&
      movedOrSized && !(flags & SWP_FRAMECHANGED)) {
    // Resized in place without CS_HREDRAW / CS_VREDRAW: the client keeps its pixels; only the
    // frame and the newly uncovered part of the client need painting.
    AddUpdate(w, ShapeScreen(w) - GdiRegion(newClient), true, true);
    InvalidateTree(w, GdiRegion(newClient) - GdiRegion(oldClient), true, false, true);
  } else if (nowVisible && !HasLayerImage(w)) {
    if (!wasVisible || movedOrSized || zChanged)
      InvalidateTree(w, ShapeScreen(w), true, true, true);
    else if ((flags & SWP_FRAMECHANGED) && newClient != oldClient)
      // A new frame that moves or resizes the client area moves what the client shows, its
      // children with it: all of it is painted anew.
      InvalidateTree(w, ShapeScreen(w), true, true, true);
    else if (flags & SWP_FRAMECHANGED)
      AddUpdate(w, ShapeScreen(w) - GdiRegion(newClient), false, true);
  }
  if (Composed(w)) ScreenSurface()->AddDamage(newScreen), ScreenSurface()->AddDamage(oldScreen);
}

GdiRegion WindowShapeOnScreen(const TWindow* w) { return ShapeScreen(w); }

void PaintNewlyShaped(TWindow* w, const GdiRegion& oldShape) {
  InvalidateTree(w, ShapeScreen(w) - oldShape, true, true, true);
}

void BeginOwnedDestruction() {
  TOwnedDestruction& batch = g_ownedDestruction;
  if (batch.depth++ > 0) return;
  batch.order.clear();
  for (TWindow* s : WinState().desktop->children) batch.order.push_back(s->handle);
}

void EndOwnedDestruction() {
  TOwnedDestruction& batch = g_ownedDestruction;
  if (--batch.depth > 0) return;
  std::unordered_map<HWND, GdiRegion> exposed;
  exposed.swap(batch.exposed);
  std::vector<HWND> order;
  order.swap(batch.order);
  if (exposed.empty()) return;
  g_recording = true;
  // Uncovered by the destroyed windows above the window reached, less the survivors above it.
  std::vector<RECT> uncovered;
  auto take = [&](const GdiRegion& r) {
    const std::span<const RECT> parts = r.Rects();
    uncovered.insert(uncovered.end(), parts.begin(), parts.end());
  };
  // A window made during the destruction and gone with it lay above all the others.
  {
    const std::unordered_set<HWND> listed(order.begin(), order.end());
    for (const auto& [h, r] : exposed)
      if (!listed.count(h)) take(r);
  }
  GdiRegion all;
  TShrinkingRegion pending{GdiRegion()};
  auto gather = [&] {
    if (uncovered.empty()) return;
    const GdiRegion more = GdiRegion::FromRects(uncovered.data(), static_cast<int>(uncovered.size()));
    uncovered.clear();
    all |= more;
    pending.Add(more);
  };
  for (HWND h : order) {
    ++g_shapeTests;
    if (auto it = exposed.find(h); it != exposed.end()) {
      take(it->second);
      continue;
    }
    TWindow* s = Wnd(h);
    if (!s || !s->IsTopLevel() || !s->Visible()) continue;
    gather();
    if (pending.IsEmpty()) continue;
    if (!HasLayerImage(s)) InvalidateShown(s, pending.Under(s) & GdiRegion(ScreenRect()), true, true, true);
    if (!Composed(s)) pending.Cut(s);
  }
  gather();
  AddUpdate(WinState().desktop, all, true, false);  // also makes saved bits over it stale
  if (!PlacementChangeRunning()) EraseNowForExposed();
}

void EraseNowForExposed() {
  std::vector<HWND> list;
  list.swap(g_touched);
  g_recording = false;
  for (HWND h : list)
    if (std::count(list.begin(), list.end(), h) >= 1) SyncPaint(h);
}

void OnWindowDestroyedPaint(TWindow* w) {
  std::erase(g_touched, w->handle);
  for (auto it = DcOwners().begin(); it != DcOwners().end();)
    if (it->second == w->handle) {
      DeleteDC(it->first);
      it = DcOwners().erase(it);
    } else {
      ++it;
    }
}

void SaveBitsBeforeShow(TWindow* w) {
  TSurface* screen = ScreenSurface();
  RECT r = ScreenWindowRect(w);
  RECT bounds = screen->Bounds();
  IntersectRect(&r, &r, &bounds);
  w->savedBits = std::make_unique<TWindow::TSavedBits>();
  if (IsRectEmpty(&r)) return;
  w->savedBits->rect = r;
  w->savedBits->pixels.resize(static_cast<size_t>(r.right - r.left) * (r.bottom - r.top));
  for (int y = r.top; y < r.bottom; ++y)
    std::copy_n(screen->Row(y) + r.left, r.right - r.left,
                w->savedBits->pixels.begin() + static_cast<std::ptrdiff_t>(y - r.top) * (r.right - r.left));
  // What lies below and has yet to paint would come back unpainted.
  w->savedBits->valid = !PaintPendingIn(WinState().desktop, w, GdiRegion(r));
  if (w->savedBits->valid) g_saveBitsHolders.push_back(w->handle);
}

bool RestoreSavedBits(TWindow* w) {
  if (!w->savedBits || !w->savedBits->valid) {
    w->savedBits.reset();
    return false;
  }
  TSurface* screen = ScreenSurface();
  const RECT r = w->savedBits->rect;
  GdiRegion allowed = GdiRegion(r) - AboveAtTopLevel(TopLevelOf(w));
  const GdiRegion stale = allowed & w->savedBits->stale;
  allowed -= stale;
  for (const RECT& band : allowed.Rects())
    for (int y = band.top; y < band.bottom; ++y)
      std::copy_n(w->savedBits->pixels.begin() + static_cast<std::ptrdiff_t>(y - r.top) * (r.right - r.left) +
                      (band.left - r.left),
                  band.right - band.left, screen->Row(y) + band.left);
  screen->AddDamage(r);
  w->savedBits.reset();
  if (!stale.IsEmpty()) ExposeBelow(w, stale);
  return true;
}

// --- Scrolling ---

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* updateRect, UINT flags) {
  WIN_MARSHAL(ScrollWindowEx(hwnd, dx, dy, scroll, clip, update, updateRect, flags));
  TWindow* w = Wnd(hwnd);
  if (!w) return ERROR;
  RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  RECT sr = scroll ? *scroll : client;
  RECT cr = clip ? *clip : client;
  IntersectRect(&cr, &cr, &client);
  POINT o = ClientOrigin(w);
  RECT srS = sr, crS = cr;
  OffsetRect(&srS, o.x, o.y);
  OffsetRect(&crS, o.x, o.y);
  const GdiRegion clipArea(crS);
  MarkSavedBitsStale(w, GdiRegion(srS) & clipArea);
  GdiRegion vis = VisibleRegion(w, true, (w->style & WS_CLIPCHILDREN) != 0, &clipArea);
  GdiRegion source = GdiRegion(srS) & GdiRegion(crS) & vis;
  GdiRegion dest = source;
  dest.Offset(dx, dy);
  dest &= GdiRegion(crS) & vis;
  if (!dest.IsEmpty()) {
    POINT at;
    TSurface* target = PaintTarget(w, &at);
    GdiRegion local = dest;
    local.Offset(-at.x, -at.y);
    RECT from = srS;
    OffsetRect(&from, -at.x, -at.y);
    CopySurface(*target, from.left + dx, from.top + dy, *target, from, &local);
    ScreenSurface()->AddDamage(dest.Bounds());
  }
  GdiRegion invalid = ((GdiRegion(srS) & GdiRegion(crS)) & vis) - dest;
  if (!w->update.IsEmpty()) {
    GdiRegion inside = w->update & GdiRegion(srS);
    w->update -= inside;
    inside.Offset(dx, dy);
    w->update |= inside & GdiRegion(crS);
  }
  if (flags & SW_SCROLLCHILDREN) {
    std::vector<HWND> kids;
    for (TWindow* c : w->children) {
      RECT cr2 = c->rect, i;
      if (!scroll || IntersectRect(&i, &cr2, &sr)) kids.push_back(c->handle);
    }
    for (HWND k : kids) {
      TWindow* c = Wnd(k);
      if (!c) continue;
      SetWindowPos(k, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (!(w = Wnd(hwnd))) return ERROR;
  if (flags & SW_INVALIDATE)
    InvalidateTree(w, invalid, (flags & SW_ERASE) != 0, false, (flags & SW_SCROLLCHILDREN) != 0);
  GdiRegion local = invalid;
  local.Offset(-o.x, -o.y);
  if (GdiRegion* out = update ? RegionFromHandle(update) : nullptr) *out = local;
  if (updateRect) *updateRect = local.IsEmpty() ? RECT{} : local.Bounds();
  return local.Complexity();
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != ERROR;
}

BOOL ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect) {
  RECT box{};
  GetClipBox(dc, &box);
  RECT sr = scroll ? *scroll : box;
  RECT cr = clip ? *clip : sr;
  RECT src;
  IntersectRect(&src, &sr, &cr);
  BitBlt(dc, src.left + dx, src.top + dy, src.right - src.left, src.bottom - src.top, dc, src.left, src.top,
         SRCCOPY);
  // Pixels copied from where the DC does not reach (under a window above) are not the content:
  // their destination is uncovered too.
  POINT origin{};
  GetDCSurface(dc, &origin);
  GdiRegion vis = GetDCVisibleRegion(dc);
  vis.Offset(-origin.x, -origin.y);
  const GdiRegion reached = GdiRegion(src) & vis;
  GdiRegion moved = reached;
  moved.Offset(dx, dy);
  GdiRegion invalid = reached - (moved & GdiRegion(cr) & vis);
  if (GdiRegion* out = update ? RegionFromHandle(update) : nullptr) *out = invalid;
  if (updateRect) *updateRect = invalid.IsEmpty() ? RECT{} : invalid.Bounds();
  return TRUE;
}

// --- Layered windows ---

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
  WIN_MARSHAL(SetLayeredWindowAttributes(hwnd, key, alpha, flags));
  TWindow* w = Wnd(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
  w->layeredKey = key;
  w->layeredAlpha = alpha;
  w->layeredFlags = flags;
  if (!w->layeredByAttributes) {
    w->layeredByAttributes = true;
    w->layer.reset();
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  if ((w = Wnd(hwnd))) ScreenSurface()->AddDamage(ScreenWindowRect(w));
  return TRUE;
}

void LayeredStyleChanged(TWindow* w) {
  // DCs still drawing on the layer go with it.
  for (auto it = DcOwners().begin(); it != DcOwners().end();) {
    if (w->layeredByAttributes && TopOf(Wnd(it->second)) == w) {
      DeleteDC(it->first);
      it = DcOwners().erase(it);
    } else {
      ++it;
    }
  }
  w->layer.reset();
  w->layeredByAttributes = false;
  w->layeredAlpha = 255;
  w->layeredKey = 0;
  w->layeredFlags = 0;
  if (!w->IsTopLevel() || !IsReallyVisible(w)) return;
  ScreenSurface()->AddDamage(ScreenWindowRect(w));
  if (w->exStyle & WS_EX_LAYERED)
    ExposeBelow(w, ShapeScreen(w));  // no longer covers what lies below
  else
    InvalidateTree(w, ShapeScreen(w), true, true, true);  // now paints into the framebuffer
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
  TWindow* w = Wnd(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
  if (key) *key = w->layeredKey;
  if (alpha) *alpha = w->layeredAlpha;
  if (flags) *flags = w->layeredFlags;
  return TRUE;
}

BOOL UpdateLayeredWindow(HWND hwnd, HDC, const POINT* dstPos, const SIZE* size, HDC srcDC,
                         const POINT* srcPos, COLORREF, const BLENDFUNCTION* blend, DWORD flags) {
  WIN_MARSHAL(UpdateLayeredWindow(hwnd, nullptr, dstPos, size, srcDC, srcPos, 0, blend, flags));
  TWindow* w = Wnd(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED) || !w->IsTopLevel() || w->layeredByAttributes) return FALSE;
  RECT r = ScreenWindowRect(w);
  SIZE s = size ? *size : SIZE{r.right - r.left, r.bottom - r.top};
  if (srcDC) {
    POINT origin{};
    TSurface* src = GetDCSurface(srcDC, &origin);
    if (!src) return FALSE;
    auto layer = std::make_unique<TSurface>(std::max<LONG>(s.cx, 1), std::max<LONG>(s.cy, 1), 0);
    POINT sp = srcPos ? *srcPos : POINT{0, 0};
    RECT from{origin.x + sp.x, origin.y + sp.y, origin.x + sp.x + s.cx, origin.y + sp.y + s.cy};
    CopySurface(*layer, 0, 0, *src, from, nullptr);
    w->layer = std::move(layer);
  }
  w->layerBlend = blend ? *blend : BLENDFUNCTION{};
  if (flags & ULW_OPAQUE) w->layerBlend = BLENDFUNCTION{};
  ScreenSurface()->AddDamage(r);
  if (dstPos || size) {
    POINT p = dstPos ? *dstPos : POINT{r.left, r.top};
    SetWindowPos(hwnd, nullptr, p.x, p.y, s.cx, s.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (size ? 0 : SWP_NOSIZE));
  }
  if ((w = Wnd(hwnd))) ScreenSurface()->AddDamage(ScreenWindowRect(w));
  return TRUE;
}

void ComposeScreen(TSurface& out) { ComposeScreen(out, GdiRegion(ScreenSurface()->Bounds())); }

void ComposeScreen(TSurface& out, const GdiRegion& only) {
  TSurface* screen = ScreenSurface();
  if (out.Width() != screen->Width() || out.Height() != screen->Height())
    out.Resize(screen->Width(), screen->Height());
  CopySurface(out, 0, 0, *screen, screen->Bounds(), &only);
  auto& tops = WinState().desktop->children;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    TWindow* w = *it;
    if (!Composed(w) || !w->layer || !w->Visible()) continue;
    const RECT r = ScreenWindowRect(w);
    // Opaque windows above stay on top; layered ones above are blended after this one.
    const GdiRegion area = (ShapeScreen(w) - AboveAtTopLevel(w)) & only;
    if (area.IsEmpty()) continue;
    if (w->layeredByAttributes) {
      BlendAttributeLayer(out, *w->layer, POINT{r.left, r.top}, area, w->layeredFlags, w->layeredKey,
                          w->layeredAlpha);
      continue;
    }
    RECT src{0, 0, std::min<LONG>(w->layer->Width(), r.right - r.left),
             std::min<LONG>(w->layer->Height(), r.bottom - r.top)};
    BlendSurface(out, r.left, r.top, *w->layer, src, w->layerBlend, &area);
  }
}
