// The outlook look's expand buttons: a plus and a minus glyph shared by every tree list, drawn from
// the system colours, and drawn again by each tree list made and on each system colour change.
#include <memory>

#include "dx/treelist/dxTLRoutines.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Graphic.h"
#include "platform/gdi/Controls.h"
#include "platform/win/SysColors.h"

namespace {

constexpr int kExpandGlyphSize = 12;

struct TExpandGlyphs {
  TBitmap plus, minus;
};

std::unique_ptr<TExpandGlyphs>& ExpandGlyphs() {
  static std::unique_ptr<TExpandGlyphs> glyphs;
  return glyphs;
}

void DrawExpandButtonGlyph(TBitmap& Bitmap, bool Plus) {
  Bitmap.SetSize(kExpandGlyphSize, kExpandGlyphSize);
  HDC dc = Bitmap.Canvas()->Handle();
  RECT r{0, 0, kExpandGlyphSize, kExpandGlyphSize};
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &r, BDR_RAISEDINNER, BF_LEFT | BF_TOP);
  DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM);
  InflateRect(&r, -1, -1);
  DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RIGHT | BF_BOTTOM);
  HBRUSH text = GetSysColorBrush(COLOR_BTNTEXT);
  const RECT bar{3, 5, 8, 6};
  FillRect(dc, &bar, text);
  if (Plus) {
    const RECT upright{5, 3, 6, 8};
    FillRect(dc, &upright, text);
  }
}

}  // namespace

void RecreateExpandButtonGlyphs() {
  if (!ExpandGlyphs()) return;  // before start-up or after shutdown
  DrawExpandButtonGlyph(ExpandGlyphs()->plus, true);
  DrawExpandButtonGlyph(ExpandGlyphs()->minus, false);
}

void CreateExpandButtonGlyphs() {
  ExpandGlyphs() = std::make_unique<TExpandGlyphs>();
  RecreateExpandButtonGlyphs();
}

void FreeExpandButtonGlyphs() { ExpandGlyphs().reset(); }

void DrawGlyphExpandButton(HDC DC, const RECT& Rect, bool Collapsed) {
  if (!ExpandGlyphs()) return;
  TBitmap& glyph = Collapsed ? ExpandGlyphs()->plus : ExpandGlyphs()->minus;
  const int x = (Rect.left + Rect.right - kExpandGlyphSize + 1) / 2;
  const int y = (Rect.top + Rect.bottom - kExpandGlyphSize + 1) / 2;
  BitBlt(DC, x, y, kExpandGlyphSize, kExpandGlyphSize, glyph.Canvas()->Handle(), 0, 0, SRCCOPY);
}
