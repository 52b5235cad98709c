/*
 * Builds regions as canonical rectangle lists and combines them. Such a list is sorted by top,
 * then left, in bands whose rectangles share top and bottom, do not touch sideways, and are joined
 * with the band above when the spans match. The shape makers turn boxes, ellipses and polygons
 * into spans, and RegionBuilder gathers these into bands. The set operators sweep two lists
 * together through Combine into the same builder. Searches and bounds rely on this order, and the
 * handle functions at the end wrap the class for callers that hold an HRGN.
 */
#include "platform/gdi/Region.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/RegionBuilder.h"

// --- RegionBuilder ---

void RegionBuilder::AddBand(int top, int bottom, std::span<const Span> spans) {
  // Bands must arrive from top to bottom with normalized spans. A skipped empty band leaves a gap,
  // and the test on `bottom` below then keeps its neighbours apart.
  if (bottom <= top || spans.empty()) return;
  const std::size_t count = spans.size();
  // Join with the previous band when it touches and has the same spans.
  if (lastBandStart_ < rects_.size() && rects_[lastBandStart_].bottom == top &&
      rects_.size() - lastBandStart_ == count) {
    bool same = true;
    for (std::size_t i = 0; i < count && same; ++i) {
      const RECT& r = rects_[lastBandStart_ + i];
      same = r.left == spans[i].left && r.right == spans[i].right;
    }
    if (same) {
      // Growing the old rectangles keeps the list short: rows 0 and 1 with the span 5..9 become
      // one rectangle from 0 to 2.
      for (std::size_t i = lastBandStart_; i < rects_.size(); ++i) rects_[i].bottom = bottom;
      return;
    }
  }
  lastBandStart_ = rects_.size();
  for (const Span& s : spans) rects_.push_back({s.left, top, s.right, bottom});
}

// The caller's span list is tidied in place, so its contents may change.
void RegionBuilder::AddRow(int y, SpanList& spans) {
  NormalizeSpans(spans);
  AddBand(y, y + 1, spans);
}

// Drops empty spans, sorts the rest by left edge and merges those that overlap or touch, writing
// the result over the front of the list. {5,8}, {1,3}, {3,5} becomes the single span {1,8}.
void NormalizeSpans(SpanList& spans) {
  spans.resize(static_cast<std::size_t>(
      std::remove_if(spans.begin(), spans.end(), [](const Span& s) { return s.right <= s.left; }) -
      spans.begin()));
  if (spans.size() < 2) return;
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
  std::size_t out = 0;
  for (std::size_t i = 1; i < spans.size(); ++i) {
    if (spans[i].left <= spans[out].right)
      spans[out].right = std::max(spans[out].right, spans[i].right);
    else
      spans[++out] = spans[i];
  }
  spans.resize(out + 1);
}

namespace {

// Spans of the band starting at index `i` of a canonical rectangle list; returns the next band's index.
std::size_t BandSpans(std::span<const RECT> rects, std::size_t i, SpanList& spans) {
  spans.clear();
  const LONG top = rects[i].top;
  for (; i < rects.size() && rects[i].top == top; ++i) spans.push_back({rects[i].left, rects[i].right});
  return i;
}

// Walks the edges of both lists from left to right, flipping inA or inB at each, and opens or
// closes an output span when `op` changes its answer. With a = [0,10), b = [4,6) and a difference,
// the edges 0, 4, 6, 10 give [0,4) and [6,10). An even edge index is a left side, an odd one a
// right side. Both inputs must be normalized.
template <class Op>
void CombineSpans(std::span<const Span> a, std::span<const Span> b, Op op, SpanList& out) {
  out.clear();
  std::size_t ia = 0, ib = 0;
  bool inA = false, inB = false;
  int start = 0;
  bool inside = false;
  while (ia < a.size() * 2 || ib < b.size() * 2) {
    const int xa = ia < a.size() * 2 ? (ia % 2 ? a[ia / 2].right : a[ia / 2].left) : INT32_MAX;
    const int xb = ib < b.size() * 2 ? (ib % 2 ? b[ib / 2].right : b[ib / 2].left) : INT32_MAX;
    const int x = std::min(xa, xb);
    // Edges at the same x are both taken before `op` is asked. Otherwise the union of [0,5) and
    // [5,9) would close and reopen at 5 instead of running on to 9.
    if (xa == x) {
      inA = !inA;
      ++ia;
    }
    if (xb == x) {
      inB = !inB;
      ++ib;
    }
    const bool now = op(inA, inB);
    if (now != inside) {
      if (now) {
        start = x;
      } else if (!out.empty() && out.back().right == start) {
        out.back().right = x;
      } else {
        out.push_back({start, x});
      }
      inside = now;
    }
  }
}

template <class Op>
GdiRegion Combine(std::span<const RECT> a, std::span<const RECT> b, Op op) {
  RegionBuilder builder;
  SpanList spansA, spansB, spans;
  std::size_t ia = 0, ib = 0;
  // The next band of each region starts at index ia/ib; its spans are loaded when it begins.
  std::size_t nextA = 0, nextB = 0;
  bool loadedA = false, loadedB = false;
  LONG y = INT32_MIN;
  while (ia < a.size() || ib < b.size()) {
    const LONG topA = ia < a.size() ? a[ia].top : INT32_MAX;
    const LONG botA = ia < a.size() ? a[ia].bottom : INT32_MAX;
    const LONG topB = ib < b.size() ? b[ib].top : INT32_MAX;
    const LONG botB = ib < b.size() ? b[ib].bottom : INT32_MAX;
    // Jumps over rows where neither region has a band; on the first pass this leaves the INT32_MIN
    // start.
    if (y < std::min(topA, topB)) y = std::min(topA, topB);
    const bool activeA = topA <= y;
    const bool activeB = topB <= y;
    // The other region may cut one band into several strips, so its spans are loaded once and
    // reused until the band ends.
    if (activeA && !loadedA) {
      nextA = BandSpans(a, ia, spansA);
      loadedA = true;
    }
    if (activeB && !loadedB) {
      nextB = BandSpans(b, ib, spansB);
      loadedB = true;
    }
    // A region not yet begun limits the strip at its top, where its spans start to count. A
    // finished one has INT32_MAX here and sets no limit.
    const LONG endA = activeA ? botA : topA;
    const LONG endB = activeB ? botB : topB;
    const LONG yEnd = std::min(endA, endB);
    CombineSpans(activeA ? spansA.View() : std::span<const Span>(),
                 activeB ? spansB.View() : std::span<const Span>(), op, spans);
    builder.AddBand(y, yEnd, spans.View());
    y = yEnd;
    // The index moves on only when the strip reaches the band's bottom; a band cut short stays
    // current for the next strip.
    if (activeA && botA == yEnd) {
      ia = nextA;
      loadedA = false;
    }
    if (activeB && botB == yEnd) {
      ib = nextB;
      loadedB = false;
    }
  }
  return builder.Take();
}

// Half-width of an ellipse of radii rx, ry at vertical offset dy from its centre; < 0 outside.
double EllipseHalfWidth(double rx, double ry, double dy) {
  if (ry <= 0) return -1;
  const double t = 1 - (dy * dy) / (ry * ry);
  return t <= 0 ? -1 : rx * std::sqrt(t);
}

}  // namespace

// --- GdiRegion ---

GdiRegion::GdiRegion(const RECT& r) {
  if (!IsRectEmpty(&r)) rects_.push_back(r);
}

// The list is taken over unchecked, so the caller must supply it in canonical order.
GdiRegion GdiRegion::FromCanonical(Rectangles rects) {
  GdiRegion g;
  g.rects_ = std::move(rects);
  return g;
}

// The rectangles may overlap and come in any order. Their distinct tops and bottoms cut the plane
// into bands, and the rectangles crossing a band supply its spans.
GdiRegion GdiRegion::FromRects(const RECT* rects, int count) {
  // Paint batches and window cuts are a few dozen rectangles at most; those stay on the stack.
  SmallVector<const RECT*, 32> pending;
  SmallVector<LONG, 64> ys;
  for (int i = 0; i < count; ++i) {
    if (IsRectEmpty(&rects[i])) continue;
    // Pointers into the caller's array are enough, as they are used only during this call.
    pending.push_back(&rects[i]);
    ys.push_back(rects[i].top);
    ys.push_back(rects[i].bottom);
  }
  std::sort(ys.begin(), ys.end());
  ys.resize(static_cast<std::size_t>(std::unique(ys.begin(), ys.end()) - ys.begin()));
  // Swept from the top: a band looks only at the rectangles that span it (a long stroked line
  // gives thousands of rectangles, one or two per band).
  std::sort(pending.begin(), pending.end(), [](const RECT* a, const RECT* b) { return a->top < b->top; });
  SmallVector<const RECT*, 32> active;
  std::size_t next = 0;
  RegionBuilder builder;
  SpanList spans;
  for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
    // Finished rectangles leave before new ones enter, so `active` holds just those that cover the
    // whole band. None can start or end inside it, because every top and bottom is in `ys`.
    active.resize(static_cast<std::size_t>(
        std::remove_if(active.begin(), active.end(), [&](const RECT* r) { return r->bottom <= ys[k]; }) -
        active.begin()));
    while (next < pending.size() && pending[next]->top <= ys[k]) active.push_back(pending[next++]);
    spans.clear();
    for (const RECT* r : active) spans.push_back({r->left, r->right});
    NormalizeSpans(spans);
    builder.AddBand(ys[k], ys[k + 1], spans.View());
  }
  return builder.Take();
}

GdiRegion GdiRegion::Ellipse(const RECT& box) {
  RegionBuilder builder;
  const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
  SpanList row;
  for (int y = box.top; y < box.bottom; ++y) {
    const double hw = EllipseHalfWidth(rx, ry, y + 0.5 - cy);
    if (hw < 0) continue;
    // A pixel belongs when its centre lies inside.
    row.resize(1);
    // The span holds the pixels whose centre is strictly between cx - hw and cx + hw. For a 10 x
    // 10 box at 0,0, row 0 has a half-width of about 2.18, so the span is 3..7 and pixels 3 to 6
    // are set.
    row[0] = {static_cast<int>(std::floor(cx - hw - 0.5)) + 1, static_cast<int>(std::ceil(cx + hw - 0.5))};
    if (row[0].right <= row[0].left) {
      // Thin ellipses keep their middle pixel(s) so the shape stays connected.
      const int mid = static_cast<int>(std::floor(cx));
      // A whole-number centre lies between two pixels, so both are kept: a box from 0 to 2 gives
      // {0,2}, one from 0 to 3 gives {1,2}.
      row[0] = mid == cx ? Span{mid - 1, mid + 1} : Span{mid, mid + 1};
    }
    builder.AddRow(y, row);
  }
  return builder.Take();
}

// The ellipse sizes are full diameters of the corner curve, limited to the box so that opposite
// corners cannot overlap.
GdiRegion GdiRegion::RoundRect(const RECT& box, int ellipseWidth, int ellipseHeight) {
  const int w = std::min(std::abs(ellipseWidth), static_cast<int>(box.right - box.left));
  const int h = std::min(std::abs(ellipseHeight), static_cast<int>(box.bottom - box.top));
  if (w < 2 || h < 2) return GdiRegion(box);
  RegionBuilder builder;
  const double rx = w / 2.0, ry = h / 2.0;
  SpanList row;
  for (int y = box.top; y < box.bottom; ++y) {
    const double yc = y + 0.5;
    // Rows between the corners keep dy at 0, which makes hw equal rx and the span the full width.
    // In a box 20 high with h = 8, that holds for rows 4 to 15, while row 0 has dy = -3.5 and is
    // shortened.
    double dy = 0;
    if (yc < box.top + ry)
      dy = yc - (box.top + ry);
    else if (yc > box.bottom - ry)
      dy = yc - (box.bottom - ry);
    const double hw = EllipseHalfWidth(rx, ry, dy);
    if (hw < 0) continue;
    row.resize(1);
    row[0] = {static_cast<int>(std::floor(box.left + rx - hw - 0.5)) + 1,
              static_cast<int>(std::ceil(box.right - rx + hw - 0.5))};
    builder.AddRow(y, row);
  }
  return builder.Take();
}

// Scan-converts closed polygons row by row: finds where the edges cross the row's sample line,
// sorts the crossings and keeps the stretches the fill mode calls inside. All polygons share one
// edge list, so they interact, and one may cut a hole in another.
GdiRegion GdiRegion::PolyPolygon(const POINT* points, const int* counts, int polygons, int fillMode,
                                  Sample sample) {
  const double at = sample == Sample::Centre ? 0.5 : 0.0;
  struct Edge {
    double x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  LONG minY = INT32_MAX, maxY = INT32_MIN;
  const POINT* p = points;
  for (int k = 0; k < polygons; ++k) {
    const int n = counts[k];
    for (int i = 0; i < n; ++i) {
      // The remainder joins the last point back to the first, so callers need not repeat it.
      const POINT a = p[i], b = p[(i + 1) % n];
      minY = std::min(minY, a.y);
      maxY = std::max(maxY, a.y);
      // A horizontal edge has no single crossing, and would divide by zero below. The edges beside
      // it bound the shape.
      if (a.y == b.y) continue;
      // Edges are stored from top to bottom, and `dir` remembers the direction they were drawn in
      // for the winding count.
      if (a.y < b.y)
        edges.push_back({double(a.x), double(a.y), double(b.x), double(b.y), 1});
      else
        edges.push_back({double(b.x), double(b.y), double(a.x), double(a.y), -1});
    }
    p += n;
  }
  RegionBuilder builder;
  struct Cross {
    double x;
    int dir;
  };
  std::vector<Cross> crossings;
  SpanList row;
  for (LONG y = minY; y < maxY; ++y) {
    const double yc = y + at;
    crossings.clear();
    for (const Edge& e : edges) {
      // The top is included and the bottom is not, so a vertex where two edges meet going down
      // counts once, not twice.
      if (yc < e.y0 || yc >= e.y1) continue;
      crossings.push_back({e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Cross& a, const Cross& b) { return a.x < b.x; });
    row.clear();
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
      // Take crossings at 2, 4, 6, 8 with directions 1, 1, -1, -1. Alternate filling counts 1, 2,
      // 3 and keeps 2..4 and 6..8. Winding sums to 1, 2, 1 and keeps 2..8.
      winding += fillMode == WINDING ? crossings[i].dir : 1;
      const bool inside = fillMode == WINDING ? winding != 0 : (winding % 2) != 0;
      if (!inside) continue;
      // Both ends round by the same rule, to the first pixel whose sample point is at or past the
      // crossing. Shapes that share an edge therefore neither overlap nor leave a gap.
      row.push_back({static_cast<int>(std::ceil(crossings[i].x - at)),
                     static_cast<int>(std::ceil(crossings[i + 1].x - at))});
    }
    builder.AddRow(y, row);
  }
  return builder.Take();
}

GdiRegion GdiRegion::Polygon(const POINT* points, int count, int fillMode) {
  return PolyPolygon(points, &count, 1, fillMode);
}

int GdiRegion::Complexity() const {
  if (rects_.empty()) return NULLREGION;
  return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT GdiRegion::Bounds() const {
  if (rects_.empty()) return {};
  // Band order gives the top from the first rectangle and the bottom from the last, but the left
  // and right extremes can be in any band.
  RECT b{rects_.front().left, rects_.front().top, rects_.front().right, rects_.back().bottom};
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.right = std::max(b.right, r.right);
  }
  return b;
}

bool GdiRegion::Contains(int x, int y) const {
  for (const RECT& r : rects_) {
    // Tops never decrease along the list, so no later rectangle can reach this row.
    if (r.top > y) break;
    if (y < r.bottom && x >= r.left && x < r.right) return true;
  }
  return false;
}

bool GdiRegion::Intersects(const RECT& q) const {
  if (IsRectEmpty(&q)) return false;
  for (const RECT& r : rects_) {
    if (r.top >= q.bottom) break;
    if (r.bottom > q.top && r.left < q.right && r.right > q.left) return true;
  }
  return false;
}

bool GdiRegion::ContainsRect(const RECT& r) const {
  // Subtracting the region leaves nothing when it covers `r`, even if several rectangles are
  // needed to do so.
  return !IsRectEmpty(&r) && (GdiRegion(r) - *this).IsEmpty();
}

void GdiRegion::Offset(int dx, int dy) {
  // All rectangles move alike, so their order and joins stay canonical.
  for (RECT& r : rects_) OffsetRect(&r, dx, dy);
}

// Windows' visible regions are mostly rectangles clipped by rectangles: those skip the band sweep.
GdiRegion GdiRegion::operator&(const GdiRegion& o) const {
  if (rects_.empty() || o.rects_.empty()) return {};
  if (o.rects_.size() == 1) return *this & o.rects_[0];
  // Intersection is symmetric, so the operands can change places to use the overload for a
  // rectangle.
  if (rects_.size() == 1) return o & rects_[0];
  return Combine(rects_.View(), o.rects_.View(), [](bool a, bool b) { return a && b; });
}
GdiRegion GdiRegion::operator|(const GdiRegion& o) const {
  if (o.rects_.empty()) return *this;
  if (rects_.empty()) return o;
  return Combine(rects_.View(), o.rects_.View(), [](bool a, bool b) { return a || b; });
}
GdiRegion GdiRegion::operator^(const GdiRegion& o) const {
  return Combine(rects_.View(), o.rects_.View(), [](bool a, bool b) { return a != b; });
}
GdiRegion GdiRegion::operator-(const GdiRegion& o) const {
  if (rects_.empty() || o.rects_.empty()) return *this;
  RECT mine = Bounds(), theirs = o.Bounds(), common;
  // Bounds that do not meet leave nothing to cut away, which saves the sweep.
  if (!IntersectRect(&common, &mine, &theirs)) return *this;
  return Combine(rects_.View(), o.rects_.View(), [](bool a, bool b) { return a && !b; });
}

GdiRegion GdiRegion::operator&(const RECT& q) const {
  if (rects_.size() == 1) {
    RECT r;
    IntersectRect(&r, &rects_[0], &q);
    return GdiRegion(r);
  }
  if (rects_.empty()) return {};
  const RECT b = Bounds();
  // A rectangle around the whole region changes nothing, so the list is returned as it is.
  if (q.left <= b.left && q.top <= b.top && q.right >= b.right && q.bottom >= b.bottom) return *this;
  if (IsRectEmpty(&q)) return {};
  // The rectangle serves as a list of one. The test above keeps out an empty one, which would not
  // be a canonical list.
  return Combine(rects_.View(), std::span<const RECT>(&q, 1), [](bool a, bool b) { return a && b; });
}

// --- Handles ---

namespace {

class TRegionObject : public TGdiObject {
 public:
  explicit TRegionObject(GdiRegion r) : TGdiObject(GdiKind::Region), region(std::move(r)) {}
  GdiRegion region;
};

}  // namespace

// The pointer leads into the object behind the handle, so changes through it alter the region
// itself. It must not be kept after the object is deleted.
GdiRegion* RegionFromHandle(HRGN rgn) {
  auto* o = LookupGdi<TRegionObject>(rgn, GdiKind::Region);
  return o ? &o->region : nullptr;
}

// The new object holds its own copy, so later changes to `region` do not reach the handle.
HRGN CreateRgnFromRegion(const GdiRegion& region) {
  return static_cast<HRGN>(RegisterGdiObject(new TRegionObject(region)));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  // The platform orders the corners.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return CreateRgnFromRegion(GdiRegion(left, top, right, bottom));
}

HRGN CreateRectRgnIndirect(const RECT* r) {
  return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  // Corners in reverse order would otherwise make an inverted box, for which the row loop never
  // runs or the widths turn negative.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return CreateRgnFromRegion(GdiRegion::RoundRect({left, top, right, bottom}, ellipseWidth, ellipseHeight));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return CreateRgnFromRegion(GdiRegion::Ellipse({left, top, right, bottom}));
}

HRGN CreateEllipticRgnIndirect(const RECT* r) {
  return r ? CreateEllipticRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  // Two points are accepted although they enclose no area: both edges cross at the same x, the
  // spans are empty, and the handle refers to an empty region.
  if (!points || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  return CreateRgnFromRegion(GdiRegion::Polygon(points, count, fillMode));
}

HRGN CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode) {
  if (!points || !counts || polygons < 1 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  // One polygon with too few points refuses the whole call before any region is made.
  for (int i = 0; i < polygons; ++i)
    if (counts[i] < 2) return nullptr;
  return CreateRgnFromRegion(GdiRegion::PolyPolygon(points, counts, polygons, fillMode));
}

// `dest` must already be a region handle, and its contents are replaced. It may also be one of the
// sources, since the operators build their result apart before it is assigned.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  GdiRegion* d = RegionFromHandle(dest);
  GdiRegion* a = RegionFromHandle(src1);
  if (!d || !a) return ERROR;
  // Copying is handled before `src2` is looked up, so that handle may be null in this mode.
  if (mode == RGN_COPY) {
    *d = *a;
    return d->Complexity();
  }
  GdiRegion* b = RegionFromHandle(src2);
  if (!b) return ERROR;
  switch (mode) {
    case RGN_AND:
      *d = *a & *b;
      break;
    case RGN_OR:
      *d = *a | *b;
      break;
    case RGN_XOR:
      *d = *a ^ *b;
      break;
    case RGN_DIFF:
      *d = *a - *b;
      break;
    default:
      // An unknown mode leaves `dest` as it was.
      return ERROR;
  }
  return d->Complexity();
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  GdiRegion* r = RegionFromHandle(rgn);
  if (!r) return ERROR;
  r->Offset(dx, dy);
  return r->Complexity();
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  GdiRegion* r = RegionFromHandle(rgn);
  return r && r->Contains(x, y);
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
  GdiRegion* r = RegionFromHandle(rgn);
  if (!r || !rect) return 0;
  // Works on a copy because the input is const. Intersects treats an inverted rectangle as empty,
  // so the sides are put in order first.
  RECT q = *rect;
  if (q.left > q.right) std::swap(q.left, q.right);
  if (q.top > q.bottom) std::swap(q.top, q.bottom);
  return r->Intersects(q);
}

// An empty region gives a zero rectangle and NULLREGION, which is distinct from ERROR for a bad
// handle.
int GetRgnBox(HRGN rgn, RECT* rect) {
  GdiRegion* r = RegionFromHandle(rgn);
  if (!r || !rect) return ERROR;
  *rect = r->Bounds();
  return r->Complexity();
}

BOOL EqualRgn(HRGN a, HRGN b) {
  GdiRegion* ra = RegionFromHandle(a);
  GdiRegion* rb = RegionFromHandle(b);
  // ERROR is 0 on the platform, so a bad handle reads as not equal.
  if (!ra || !rb) return ERROR;
  return *ra == *rb;
}

// Replaces the contents in place, so the handle stays the same for everyone who holds it.
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  GdiRegion* r = RegionFromHandle(rgn);
  if (!r) return 0;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  *r = GdiRegion(left, top, right, bottom);
  return 1;
}
