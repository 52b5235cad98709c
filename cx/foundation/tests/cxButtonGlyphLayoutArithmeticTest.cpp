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
      // Both spread: three equal gaps of (100 - 32) / 3.
      {"even gaps", 100, 40, u"AB", blGlyphLeft, -1, -1, 0, {22, 12}, 60, 12},
      {"spacing given", 100, 40, u"AB", blGlyphLeft, -1, 4, 0, {32, 12}, 52, 12},
      {"margin given", 100, 40, u"AB", blGlyphLeft, 5, -1, 0, {5, 12}, 52, 12},
      {"both given", 100, 40, u"AB", blGlyphLeft, 5, 4, 0, {5, 12}, 25, 12},
      {"glyph right", 100, 40, u"AB", blGlyphRight, 5, 4, 0, {79, 12}, 59, 12},
      {"right to left swaps right", 100, 40, u"AB", blGlyphRight, 5, 4, DT_RIGHT, {5, 12}, 25, 12},
      {"right to left swaps left", 100, 40, u"AB", blGlyphLeft, 5, 4, DT_RIGHT, {79, 12}, 59, 12},
      {"glyph top", 40, 100, u"AB", blGlyphTop, -1, -1, 0, {12, 22}, 12, 60},
      {"glyph bottom", 40, 100, u"AB", blGlyphBottom, 5, 4, 0, {12, 79}, 12, 59},
      // An empty caption: spacing 0, the glyph centred by the margin rule.
      {"no caption spread", 100, 40, u"", blGlyphLeft, -1, -1, 0, {42, 12}, 0, 0},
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

TEST(CxButtonGlyphLayoutArithmetic, ClientOriginAndOffsetMoveBoth) {
  TTestCanvas canvas(8, 8);
  TcxButtonGlyph glyph;
  auto strip = cxMakeGlyphStrip({clRed, clGreen});
  glyph.SetGlyph(strip.get());
  ASSERT_EQ(glyph.NumGlyphs(), 2);
  POINT at{};
  RECT text{};
  glyph.CalcLayout(canvas.Cx(), {10, 20, 110, 60}, {2, 2}, u"AB", blGlyphLeft, 5, 4, at, text, 0);
  EXPECT_EQ(at.x, 10 + 5 + 2);
  EXPECT_EQ(at.y, 20 + 12 + 2);
  EXPECT_EQ(text.left, 5 + 16 + 4 + 2);
  EXPECT_EQ(text.top, 12 + 2);
}

TEST(CxButtonGlyphLayoutArithmetic, ImageCountFromTheStripsShape) {
  struct {
    int width, height, numGlyphsBefore, expected;
  } const cases[] = {
      {64, 16, 1, 4}, {80, 16, 2, 1}, {50, 16, 3, 3}, {16, 16, 4, 1}, {32, 0, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    TcxButtonGlyph glyph;
    glyph.SetNumGlyphs(c.numGlyphsBefore);
    TBitmap strip;
    strip.SetSize(c.width, c.height);
    glyph.SetGlyph(&strip);
    EXPECT_EQ(glyph.NumGlyphs(), c.expected);
  }
  TcxButtonGlyph glyph;
  glyph.SetNumGlyphs(3);
  glyph.SetNumGlyphs(0);  // ignored
  EXPECT_EQ(glyph.NumGlyphs(), 3);
}

TEST(CxButtonGlyphLayoutArithmetic, GlyphsOfOneSizeShareAListFreedWithTheLast) {
  auto strip = cxMakeGlyphStrip({clRed});
  auto small = cxMakeGlyphStrip({clBlue});
  {
    TcxButtonGlyph a, b;
    a.SetGlyph(strip.get());
    b.SetGlyph(small.get());
    ASSERT_GE(a.GetGlyphIndex(cxbsNormal), 0);
    ASSERT_GE(b.GetGlyphIndex(cxbsNormal), 0);
    EXPECT_EQ(a.GlyphList(), b.GlyphList());
    EXPECT_EQ(a.GlyphList()->UsedCount(), 2);
    // A new strip gives the image back; the slot is reused.
    const int slot = a.GetGlyphIndex(cxbsNormal);
    a.SetGlyph(strip.get());
    EXPECT_EQ(b.GlyphList()->UsedCount(), 1);
    EXPECT_EQ(a.GetGlyphIndex(cxbsNormal), slot);
    ASSERT_NE(cxGlyphCache(), nullptr);
    EXPECT_EQ(cxGlyphCache()->Count(), 1);
  }
  EXPECT_EQ(cxGlyphCache(), nullptr);
}

}  // namespace cx_glyph_layout
