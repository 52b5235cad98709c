#include <gtest/gtest.h>

#include "cx/foundation/cxButtonGlyph.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/gdi/Text.h"

namespace cx_glyph_layout {

// A 16 x 16 glyph and the caption "AB" (16 x 16 in the fixed font) in a client of W x H.
struct LayoutCase {
  const char* name;
  int width, height;
  const char16_t* caption;
  TButtonLayout layout;
  int margin, spacing;
  UINT bidi;
  POINT glyph;
  int captionLeft, captionTop;
};

TEST(CxButtonGlyphLayoutArithmetic, GlyphAndCaptionPlaces) {
  const LayoutCase cases[] = {
      {"both given", 100, 40, u"AB", blGlyphLeft, 5, 4, 0, {5, 12}, 25, 12},
      {"glyph right", 100, 40, u"AB", blGlyphRight, 5, 4, 0, {79, 12}, 59, 12},
      {"right to left swaps right", 100, 40, u"AB", blGlyphRight, 5, 4, DT_RIGHT, {5, 12}, 25, 12},
      {"right to left swaps left", 100, 40, u"AB", blGlyphLeft, 5, 4, DT_RIGHT, {79, 12}, 59, 12},
      {"glyph bottom", 40, 100, u"AB", blGlyphBottom, 5, 4, 0, {12, 79}, 12, 59},
      // An empty caption: a given spacing becomes 0, the glyph centred by the margin rule.
      {"no caption spacing", 100, 40, u"", blGlyphLeft, -1, 4, 0, {42, 12}, 0, 0},
      // Narrower than glyph and caption: divisions truncate toward zero.
      {"narrow spread", 21, 40, u"AB", blGlyphLeft, -1, -1, 0, {-3, 12}, 10, 12},
      {"narrow spacing", 22, 40, u"AB", blGlyphLeft, -1, 4, 0, {-6, 12}, 14, 12},
      // An odd leftover across the axis: (15 - 16 + 1) / 2 = 0.
      {"low client", 100, 15, u"AB", blGlyphLeft, 5, 4, 0, {5, 0}, 25, 0},
  };
  TTestCanvas canvas(8, 8);
  TcxButtonGlyph glyph;
  auto strip = cxMakeGlyphStrip({clRed});
  glyph.SetGlyph(strip.get());
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    POINT at{};
    RECT text{};
    glyph.CalcLayout(canvas.Cx(), {0, 0, c.width, c.height}, {0, 0}, c.caption, c.layout, c.margin, c.spacing, at,
                     text, c.bidi);
    EXPECT_EQ(at.x, c.glyph.x);
    EXPECT_EQ(at.y, c.glyph.y);
    if (*c.caption) {
      EXPECT_EQ(text.left, c.captionLeft);
      EXPECT_EQ(text.top, c.captionTop);
      EXPECT_EQ(text.right - text.left, 16);
      EXPECT_EQ(text.bottom - text.top, 16);
    }
  }
}

}  // namespace cx_glyph_layout
