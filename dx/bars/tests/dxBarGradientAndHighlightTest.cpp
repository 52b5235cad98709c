// The shared painting routines on pixels: the 256-band gradient (band edges and colours for
// heights that 256 does not divide) and the one-pixel highlight frame.
#include <gtest/gtest.h>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Graphic.h"

namespace {

constexpr TColor kBackground = static_cast<TColor>(RGB(10, 200, 30));

// A bitmap of the size filled with kBackground.
std::unique_ptr<TBitmap> Sheet(int Width, int Height) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf24bit);
  bitmap->SetSize(Width, Height);
  bitmap->Canvas()->Brush()->SetColor(kBackground);
  bitmap->Canvas()->FillRect(RECT{0, 0, Width, Height});
  return bitmap;
}

class DxBarGradientAndHighlightTest : public DxBarUiTest {};

// With red rising 0..255 and green falling 255..0 each row's red is the index of its band. Rows
// map to bands as bottom edges Top + (i + 1) * height / 256 put them: below 256 rows the first
// bands are empty, above it some bands take two rows.
TEST_F(DxBarGradientAndHighlightTest, GradientRowsTakeTheColourOfTheirBand) {
  struct Row {
    int y;  // within the gradient
    int band;
  };
  struct Case {
    int height;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {100, {{0, 2}, {1, 5}, {50, 130}, {98, 253}, {99, 255}}},
      {300, {{0, 0}, {1, 1}, {4, 4}, {5, 5}, {6, 5}, {7, 6}, {150, 128}, {297, 254}, {298, 255}, {299, 255}}},
  };
  const TColor top = static_cast<TColor>(RGB(0, 255, 77));
  const TColor bottom = static_cast<TColor>(RGB(255, 0, 77));
  for (const Case& c : cases) {
    const RECT area{5, 10, 25, 10 + c.height};
    auto sheet = Sheet(30, c.height + 20);
    DrawGradient(sheet->Canvas(), area, top, bottom);
    for (const Row& row : c.rows) {
      const COLORREF seen = static_cast<COLORREF>(sheet->Canvas()->Pixels(15, area.top + row.y));
      EXPECT_EQ(GetRValue(seen), row.band) << "height " << c.height << " row " << row.y;
      EXPECT_EQ(GetGValue(seen), 255 - row.band) << "height " << c.height << " row " << row.y;
      EXPECT_EQ(GetBValue(seen), 77) << "height " << c.height << " row " << row.y;
    }
    // Nothing outside the rectangle.
    for (POINT outside : {POINT{15, area.top - 1}, POINT{15, area.bottom}, POINT{area.left - 1, 40}, POINT{area.right, 40}})
      EXPECT_EQ(sheet->Canvas()->Pixels(outside.x, outside.y), kBackground)
          << "height " << c.height << " at " << outside.x << "," << outside.y;
  }
}

// Channels between the ends are top + i * (bottom - top) / 255, rounded as a multiply-divide does.
TEST_F(DxBarGradientAndHighlightTest, GradientChannelsAreScaledByTheBandIndex) {
  auto sheet = Sheet(10, 256);
  DrawGradient(sheet->Canvas(), RECT{0, 0, 10, 256}, static_cast<TColor>(RGB(200, 0, 100)),
               static_cast<TColor>(RGB(0, 100, 100)));
  struct Band {
    int i;
    COLORREF colour;
  };
  // i = 2: red 200 - 400/255 (1.57 -> 2), green 200/255 (0.78 -> 1); i = 128: red 200 - 100.4,
  // green 50.2.
  const Band bands[] = {{0, RGB(200, 0, 100)}, {2, RGB(198, 1, 100)}, {128, RGB(100, 50, 100)}, {255, RGB(0, 100, 100)}};
  for (const Band& b : bands)
    EXPECT_EQ(static_cast<COLORREF>(sheet->Canvas()->Pixels(5, b.i)), b.colour) << "band " << b.i;
}

TEST_F(DxBarGradientAndHighlightTest, HighlightFrameIsOnePixelOfTheHighlightColour) {
  auto sheet = Sheet(20, 20);
  FrameHighlight(sheet->Canvas()->Handle(), RECT{4, 4, 14, 12});
  const TColor highlight = static_cast<TColor>(GetSysColor(COLOR_HIGHLIGHT));
  for (POINT edge : {POINT{4, 4}, POINT{13, 4}, POINT{4, 11}, POINT{13, 11}, POINT{8, 4}, POINT{4, 8}})
    EXPECT_EQ(sheet->Canvas()->Pixels(edge.x, edge.y), highlight) << edge.x << "," << edge.y;
  for (POINT off : {POINT{5, 5}, POINT{8, 8}, POINT{3, 4}, POINT{14, 4}, POINT{4, 12}})
    EXPECT_EQ(sheet->Canvas()->Pixels(off.x, off.y), kBackground) << off.x << "," << off.y;
}

}  // namespace
