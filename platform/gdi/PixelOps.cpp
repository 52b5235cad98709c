/*
 * Fills rectangles and regions of a DC's surface with a brush under a ternary raster operation. A
 * PatternSource first resolves the brush against the DC's colours, mode and origin. FillRectRop
 * then cuts the rectangle by the clip region, asks the pattern for its pixels and mixes them into
 * the surface rows, and at the end passes the bounds of what it touched to Damage.
 */
#include "platform/gdi/PixelOps.h"

#include <cstring>

namespace {

// The caller must bring x and y into 0..7 first, since the tests compare with fixed cells of an 8
// x 8 tile.
bool HatchBit(int hatch, int x, int y) {
  switch (hatch) {
    case HS_HORIZONTAL:
      return y == 7;
    case HS_VERTICAL:
      return x == 7;
    case HS_FDIAGONAL:
      return x == y;
    case HS_BDIAGONAL:
      return x + y == 7;
    case HS_CROSS:
      return x == 7 || y == 7;
    case HS_DIAGCROSS:
      return x == y || x + y == 7;
    default:
      return false;
  }
}

// A solid fill copies runs where a loop would store each pixel: the sanitizers check a copy's
// range once, a loop's every store, and forms repaint their backgrounds all the time. The first
// row doubles a run of itself; every other row is a copy of the one above.
void FillSolid(TSurface& s, const RECT& part, Pixel p) {
  const std::size_t width = static_cast<std::size_t>(part.right - part.left);
  if (width == 0 || part.bottom <= part.top) return;
  Pixel* first = s.Row(part.top) + part.left;
  // At most 16 pixels are stored one by one, then the finished run is copied behind itself. A
  // width of 100 grows 16, 32, 64, 100. A run is never longer than what is done, so memcpy's
  // ranges do not overlap.
  std::size_t done = std::min<std::size_t>(width, 16);
  std::fill(first, first + done, p);
  while (done < width) {
    const std::size_t run = std::min(done, width - done);
    std::memcpy(first + done, first, run * sizeof(Pixel));
    done += run;
  }
  for (int y = part.top + 1; y < part.bottom; ++y) std::memcpy(s.Row(y) + part.left, first, width * sizeof(Pixel));
}

// The % operator keeps the sign of `a`: -3 % 8 is -3, which becomes 5, so tiles continue unbroken
// left of and above the origin.
int PositiveMod(int a, int m) {
  const int r = a % m;
  return r < 0 ? r + m : r;
}

}  // namespace

// The mode less one is a four-entry truth table indexed by pattern and destination bit. Mode 13
// gives binary 1100, set where the pattern bit is 1, so bits 4 to 7 are set and the result is
// 0xF0.
std::uint8_t Rop2ToRop3(int rop2) {
  const int t = rop2 - 1;
  std::uint8_t rop = 0;
  for (int i = 0; i < 8; ++i) {
    const int p = (i >> 2) & 1, d = i & 1;
    if ((t >> ((p << 1) | d)) & 1) rop |= static_cast<std::uint8_t>(1 << i);
  }
  return rop;
}

PatternSource::PatternSource(TDC* dc, TBrushObject* brush) {
  const bool monoTarget = dc->Target() && dc->Target()->Monochrome();
  auto convert = [&](COLORREF c) {
    const Pixel p = ColorToPixel(ResolveDcColor(dc, c));
    return monoTarget ? ToMono(p) : p;
  };
  // Tiles are anchored to the DC and brush origins, not to the filled rectangle, so adjoining
  // fills line up.
  orgX_ = dc->origin.x + dc->st.brushOrg.x;
  orgY_ = dc->origin.y + dc->st.brushOrg.y;
  if (!brush || brush->style == BS_NULL) {
    valid_ = false;
    return;
  }
  switch (brush->style) {
    case BS_HATCHED:
      hatch_ = brush->hatch;
      fore_ = convert(brush->color);
      back_ = convert(dc->st.bkColor);
      transparentGaps_ = dc->st.bkMode == TRANSPARENT;
      break;
    case BS_PATTERN:
    case BS_PATTERN8X8:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
      if (!brush->pattern) {
        valid_ = false;
        return;
      }
      // The pointer is borrowed: the brush's pattern must outlive this object.
      pattern_ = brush->pattern.get();
      monoPattern_ = pattern_->Monochrome();
      // 0 bits take the text colour, 1 bits the background colour.
      fore_ = convert(dc->st.textColor);
      back_ = convert(dc->st.bkColor);
      break;
    default:
      solid_ = true;
      color_ = convert(brush->dcBrush ? dc->st.dcBrushColor : brush->color);
      break;
  }
}

bool PatternSource::At(int x, int y, Pixel* out) const {
  if (solid_) {
    *out = color_;
    return true;
  }
  if (hatch_ >= 0) {
    if (HatchBit(hatch_, PositiveMod(x - orgX_, 8), PositiveMod(y - orgY_, 8))) {
      *out = fore_;
      return true;
    }
    *out = back_;
    return !transparentGaps_;
  }
  const Pixel p =
      pattern_->At(PositiveMod(x - orgX_, pattern_->Width()), PositiveMod(y - orgY_, pattern_->Height()));
  if (monoPattern_)
    *out = (p & 0xFFFFFF) ? back_ : fore_;
  else
    *out = p | 0xFF000000u;
  return true;
}

void FillRectRop(TDC* dc, const RECT& r, const PatternSource& pattern, std::uint8_t rop3) {
  TSurface* s = dc->Target();
  if (!s || !pattern.valid()) return;
  // UnionRect ignores an empty rectangle, so the first part replaces this zero one.
  RECT touched{};
  ForEachClipped(dc->Clip(), r, [&](const RECT& part) {
    UnionRect(&touched, &touched, &part);
    if (pattern.solid() && rop3 == 0xF0) {
      FillSolid(*s, part, pattern.color());
      return;
    }
    for (int y = part.top; y < part.bottom; ++y) {
      Pixel* row = s->Row(y);
      if (pattern.solid()) {
        const Pixel p = pattern.color();
        for (int x = part.left; x < part.right; ++x) row[x] = ApplyRop3(rop3, p, 0, row[x]);
      } else {
        Pixel p;
        for (int x = part.left; x < part.right; ++x)
          if (pattern.At(x, y, &p)) row[x] = ApplyRop3(rop3, p, 0, row[x]);
      }
    }
  });
  if (!IsRectEmpty(&touched)) Damage(dc, touched);
}

void FillRegionRop(TDC* dc, const GdiRegion& shape, const PatternSource& pattern, std::uint8_t rop3) {
  // A region's rectangles do not overlap, so inverting modes change each pixel just once.
  for (const RECT& r : shape.Rects()) FillRectRop(dc, r, pattern, rop3);
}
