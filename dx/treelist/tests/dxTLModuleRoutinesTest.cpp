// The tree list module's shared routines: word-wrapped measuring in the font's line height, and the
// expand button and indicator glyphs as they come out in pixels.
#include <set>

#include "dx/treelist/dxTLRoutines.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Graphic.h"
#include "dxTreeListTestSupport.h"

namespace {

class DxTLModuleRoutinesTest : public DxTreeListTest {
 protected:
  // A white bitmap of Size x Size pixels, drawn on by Draw, as its pixels.
  static std::vector<COLORREF> Drawn(int Size, const std::function<void(HDC, const RECT&)>& Draw) {
    TBitmap bitmap;
    bitmap.SetSize(Size, Size);
    HDC dc = bitmap.Canvas()->Handle();
    RECT r{0, 0, Size, Size};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Draw(dc, r);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) pixels.push_back(GetPixel(dc, x, y));
    return pixels;
  }
};

// A line height of 0 measures in the font's own; no lines allowed gives none.
TEST_F(DxTLModuleRoutinesTest, MeasuredLinesInTheFontsLineHeightAndWithoutLines) {
  TFont font;
  font.Assign(MakeTreeList()->Font());
  const int lineHeight = FontTextHeight(&font);
  const int charWidth = FontDigitWidth(&font);
  ASSERT_GT(lineHeight, 0);
  // One four-letter word fits a line, two do not: five words wrap to five lines.
  const String text = u"aaaa bbbb cccc dddd eeee";
  const int width = 4 + 6 * charWidth;
  int height = 0;
  EXPECT_EQ(MeasureTextLines(text, width, 0, height, 0, false, &font, -1), 5);
  EXPECT_EQ(height, 5 * lineHeight + 3);
  EXPECT_EQ(MeasureTextLines(text, width, 0, height, 0, false, &font, 3), 3);
  EXPECT_EQ(height, 3 * lineHeight + 3);
  EXPECT_EQ(MeasureTextLines(text, width, lineHeight, height, 0, false, &font, 0), 0);
}

// The flat button: a 9 x 9 frame in the grey-text colour, a minus in the window-text colour, and the
// plus's vertical bar only when collapsed.
TEST_F(DxTLModuleRoutinesTest, FlatExpandButtonPixels) {
  const COLORREF frame = ColorToRGB(clGrayText), bar = ColorToRGB(clWindowText);
  for (bool collapsed : {false, true}) {
    SCOPED_TRACE(collapsed ? "collapsed" : "expanded");
    const int size = 21;
    auto px = Drawn(size, [&](HDC dc, const RECT& r) { DrawFlatExpandButton(dc, r, 10, collapsed); });
    int left = size, top = size, right = -1, bottom = -1;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (px[y * size + x] == frame) {
          left = std::min(left, x), top = std::min(top, y);
          right = std::max(right, x), bottom = std::max(bottom, y);
        }
    ASSERT_EQ(right - left + 1, 9);
    ASSERT_EQ(bottom - top + 1, 9);
    EXPECT_EQ(top, 6);
    auto at = [&](int dx, int dy) { return px[(top + dy) * size + left + dx]; };
    EXPECT_EQ(at(4, 4), bar);
    EXPECT_EQ(at(2, 4), bar);
    EXPECT_EQ(at(6, 4), bar);
    EXPECT_EQ(at(4, 2) == bar, collapsed);
    EXPECT_EQ(at(4, 6) == bar, collapsed);
    EXPECT_NE(at(1, 1), bar);
  }
}

// Indicator glyphs 1 to 5 are five different images; 0 is none.
TEST_F(DxTLModuleRoutinesTest, IndicatorGlyphsAreDistinct) {
  std::set<std::vector<COLORREF>> seen;
  const auto blank = Drawn(16, [](HDC, const RECT&) {});
  for (int glyph = 1; glyph <= 5; ++glyph) {
    auto px = Drawn(16, [&](HDC dc, const RECT& r) { EXPECT_TRUE(DrawIndicatorGlyph(dc, r, glyph)); });
    EXPECT_NE(px, blank) << glyph;
    seen.insert(px);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Drawn(16, [](HDC dc, const RECT& r) { DrawIndicatorGlyph(dc, r, 0); }), blank);
}

}  // namespace
