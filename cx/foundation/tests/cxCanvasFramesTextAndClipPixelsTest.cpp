// The cx canvas read back from the pixels: frames on chosen sides, the corners of two-colour
// frames, embossed disabled text, multi-line text placed by its measured height, clipping through
// regions, and the two tint colours blended from the system colours.
#include <gtest/gtest.h>

#include <memory>

#include "cx/foundation/cxGraphics.h"
#include "cx/foundation/tests/cxPaintedPixelsMap.h"
#include "platform/gdi/Region.h"

namespace canvasframestextclip {

using namespace cxpaintedpixels;

TEST(cxCanvasPixels, FramesDrawOnlyTheChosenSidesInTheirWidth) {
  DistinctSchemeScope scheme;
  PaintedBitmap kept(6, 6);
  kept.Canvas()->Brush()->SetColor(clRed);
  // Width and sides are left to their defaults, which the picture shows to be one pixel on all
  // four sides. clDefault leaves the colour to the brush set above.
  kept.Canvas()->FrameRect({0, 0, 6, 6}, clDefault);
  EXPECT_EQ(kept.Map({{clRed, 'R'}}), Rows({"RRRRRR", "R....R", "R....R", "R....R", "R....R", "RRRRRR"}));

  PaintedBitmap wide(6, 6);
  // The left strip fills columns 0 and 1 over the full height and the bottom strip rows 4 and 5
  // over the full width; the strips overlap in the bottom-left corner.
  wide.Canvas()->FrameRect({0, 0, 6, 6}, clBtnShadow, 2, {bLeft, bBottom});
  EXPECT_EQ(wide.Map(), Rows({"SS....", "SS....", "SS....", "SS....", "SSSSSS", "SSSSSS"}));

  PaintedBitmap none(6, 6);
  none.Canvas()->FrameRect({0, 0, 6, 6}, clBtnShadow, 1, {});
  EXPECT_EQ(none.Map(), Rows({"......", "......", "......", "......", "......", "......"}));
}

// In the pictures S is clBtnShadow, H clBtnHighlight, D cl3DDkShadow and L cl3DLight. In a 4 x 4
// frame the left-top colour gets three pixels of the top row and three of the left column; the
// top-right, bottom-left and bottom-right corners go to the other colour.
TEST(cxCanvasPixels, TwoColourFramesGiveThreeCornersToTheRightBottomColour) {
  DistinctSchemeScope scheme;
  struct Case {
    bool sunken, outer;
    std::string expected;
  } cases[] = {
      {true, true, Rows({"SSSH", "S..H", "S..H", "HHHH"})},
      {true, false, Rows({"DDDL", "D..L", "D..L", "LLLL"})},
      {false, true, Rows({"LLLD", "L..D", "L..D", "DDDD"})},
      {false, false, Rows({"HHHS", "H..S", "H..S", "SSSS"})},
  };
  for (const Case& c : cases) {
    PaintedBitmap bitmap(4, 4);
    bitmap.Canvas()->DrawBevelFrame({0, 0, 4, 4}, c.sunken, c.outer);
    EXPECT_EQ(bitmap.Map(), c.expected) << c.sunken << c.outer;
  }
  PaintedBitmap wide(6, 6);
  // Without a left side, rows 2 to 5 stay untouched in columns 0 to 3. The top strip ends at
  // column 3, because the 2 x 2 corner belongs to the right side.
  wide.Canvas()->DrawTwoColorFrame({0, 0, 6, 6}, clBtnHighlight, clBtnShadow, {bTop, bRight}, 2);
  EXPECT_EQ(wide.Map(), Rows({"HHHHSS", "HHHHSS", "....SS", "....SS", "....SS", "....SS"}));
}

// The smallest rectangle holding the pixels drawn on (text is smoothed: its colour is not exact).
RECT InkOf(PaintedBitmap& ABitmap) {
  // Starts inside out, so the first drawn pixel sets all four sides. A bitmap without ink keeps
  // left greater than right, for example {60, 20, 0, 0}, so callers must check for that before
  // they trust the result.
  RECT ink{ABitmap.Width(), ABitmap.Height(), 0, 0};
  for (int y = 0; y < ABitmap.Height(); ++y)
    for (int x = 0; x < ABitmap.Width(); ++x)
      if (ColorToRGB(ABitmap.Pixel(x, y)) != kUntouched) {
        ink.left = std::min<LONG>(ink.left, x);
        ink.top = std::min<LONG>(ink.top, y);
        // The right and bottom sides are exclusive, as usual for a RECT: a single pixel at (3, 2)
        // gives {3, 2, 4, 3}.
        ink.right = std::max<LONG>(ink.right, x + 1);
        ink.bottom = std::max<LONG>(ink.bottom, y + 1);
      }
  return ink;
}

TEST(cxCanvasPixels, DisabledRightAlignedTextKeepsItsHighlightInsideAndRestoresTheCanvas) {
  DistinctSchemeScope scheme;
  const int flags = cxtfRight | cxtfVertCenter | cxtfSingleLine;
  PaintedBitmap enabled(60, 20);
  enabled.Canvas()->Font()->SetColor(clBtnText);
  // A clear brush keeps the text background from being painted, which InkOf would otherwise count
  // as ink.
  enabled.Canvas()->Brush()->SetStyle(bsClear);
  enabled.Canvas()->DrawText(u"Ik", {0, 0, 60, 20}, flags);
  PaintedBitmap disabled(60, 20);
  TcxCanvas* canvas = disabled.Canvas();
  canvas->Font()->SetColor(clBlue);
  // The solid red brush is deliberate: if the disabled text painted its background, the ink box
  // would grow past the letters and the comparisons below would fail.
  canvas->Brush()->SetColor(clRed);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->DrawText(u"Ik", {0, 0, 60, 20}, flags, false);

  // The shadow copy ends one pixel left of the enabled text, the highlight copy right of it ends
  // where the enabled text does; the background stays (the brush went clear for the copies).
  const RECT text = InkOf(enabled);
  ASSERT_LT(text.left, text.right);
  // This box joins both copies. If the enabled ink spans 45 to 59, the shadow spans 44 to 58 and
  // the highlight 45 to 59, so the union is 44 to 59: one pixel more on the left and the same
  // right side.
  const RECT embossed = InkOf(disabled);
  EXPECT_EQ(embossed.right, text.right);
  EXPECT_EQ(embossed.left, text.left - 1);
  EXPECT_EQ(canvas->Brush()->Style(), bsSolid);
  EXPECT_EQ(canvas->Font()->Color(), clBlue);
}

TEST(cxCanvasPixels, EmptyTextDrawsNothingAndLeavesBrushAndFont) {
  PaintedBitmap bitmap(20, 20);
  TcxCanvas* canvas = bitmap.Canvas();
  canvas->Brush()->SetColor(clRed);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Font()->SetColor(clLime);
  // Both ways of drawing are run, and the solid red brush would show up in the map if either
  // filled the rectangle.
  for (bool enabled : {true, false}) canvas->DrawText(u"", {0, 0, 20, 20}, cxtfSingleLine, enabled);
  std::string blank;
  for (int y = 0; y < 20; ++y) blank += std::string(20, '.') + '\n';
  EXPECT_EQ(bitmap.Map(), blank);
  EXPECT_EQ(canvas->Brush()->Style(), bsSolid);
  EXPECT_EQ(canvas->Brush()->Color(), clRed);
  EXPECT_EQ(canvas->Font()->Color(), clLime);
}

TEST(cxCanvasPixels, MultiLineTextIsPlacedByItsMeasuredHeight) {
  DistinctSchemeScope scheme;
  const String text = u"Ik\nIk";
  // Goes in with a width of 60 and no height; CalcTextRect fills in the height, which depends on
  // the font, so the expected positions are worked out from it and not written as constants.
  RECT measured{0, 0, 60, 0};
  PaintedBitmap probe(60, 100);
  probe.Canvas()->CalcTextRect(text, measured, cxtfLeft);
  const int h = measured.bottom - measured.top;
  ASSERT_GT(h, 0);
  struct Case {
    int flag;
    // With a measured height of 26, for example, the three values are 0, 37 and 74.
    int areaTop;  // where the text's measured block starts in a rectangle 100 pixels high
  } cases[] = {{cxtfTop, 0}, {cxtfVertCenter, (100 - h) / 2}, {cxtfBottom, 100 - h}};
  PaintedBitmap reference(60, 100);
  reference.Canvas()->Font()->SetColor(clBtnText);
  reference.Canvas()->Brush()->SetStyle(bsClear);
  reference.Canvas()->DrawText(text, {0, 0, 60, 100}, cxtfTop);
  // Ink starts somewhat below the top of its block, by an amount that depends on the font.
  // Measuring the other drawings against this one cancels that gap, and comparing both top and
  // bottom shows that the block moved as a whole.
  const RECT atTop = InkOf(reference);
  for (const Case& c : cases) {
    PaintedBitmap bitmap(60, 100);
    bitmap.Canvas()->Font()->SetColor(clBtnText);
    bitmap.Canvas()->Brush()->SetStyle(bsClear);
    bitmap.Canvas()->DrawText(text, {0, 0, 60, 100}, c.flag);
    const RECT ink = InkOf(bitmap);
    EXPECT_EQ(ink.top - atTop.top, c.areaTop) << c.flag;
    EXPECT_EQ(ink.bottom - atTop.bottom, c.areaTop) << c.flag;
  }
}

TEST(cxCanvasPixels, ClipRegionsCombineWithTheUnclippedCanvas) {
  PaintedBitmap bitmap(8, 8);
  TcxCanvas* canvas = bitmap.Canvas();
  // The caller owns the region that GetClipRegion returns, hence the unique_ptr.
  std::unique_ptr<TcxRegion> all(canvas->GetClipRegion());
  RECT box{};
  GetRgnBox(all->Handle(), &box);
  EXPECT_EQ(box.right, 107374182);
  EXPECT_EQ(box.bottom, 107374182);

  // The order matters. The intersection comes first because the canvas starts unclipped, and
  // adding to that would still leave everything. It leaves pixels 1 to 2 each way, the addition
  // brings in 5 to 6, and the subtraction of 2 to 5 removes (2, 2) and (5, 5), so three pixels of
  // each square remain. The regions are handed over to the canvas, so nothing here deletes them.
  canvas->SetClipRegion(new TcxRegion(1, 1, 3, 3), roIntersect);
  canvas->SetClipRegion(new TcxRegion(5, 5, 7, 7), roAdd);
  canvas->SetClipRegion(new TcxRegion(2, 2, 6, 6), roSubtract);
  canvas->Brush()->SetColor(clRed);
  canvas->FillRect({0, 0, 8, 8});
  EXPECT_EQ(bitmap.Map({{clRed, 'R'}}),
            Rows({"........", ".RR.....", ".R......", "........", "........", "......R.", ".....RR.",
                  "........"}));
}

// Each share is rounded on its own before the sum. For the first case in red, the face tint is -4
// + 3 + 173 = 172 and the highlight tint 30 + 4 + 96 = 130. In the third case the face tint is -5
// + 77 + 184 = 256, clamped to 255. A face of 254 is close to white but still takes the blending
// path.
TEST(cxCanvasPixels, TintColoursBlendClampAndFallBackToTheHighlight) {
  const DistinctSchemeScope scheme;  // put back afterwards
  const int indexes[] = {COLOR_BTNFACE, COLOR_HIGHLIGHT, COLOR_WINDOW};
  struct Case {
    COLORREF face, highlight, window;
    COLORREF faceTint, highlightTint;
  } cases[] = {
      {RGB(212, 208, 200), RGB(10, 36, 106), RGB(240, 255, 240), RGB(172, 191, 201), RGB(130, 147, 171)},
      // A negative share below 0 and a sum above 255 are clamped.
      {RGB(254, 254, 254), RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(36, 36, 36)},
      {RGB(254, 254, 254), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(250, 250, 250)},
      // A black or white face gives the highlight itself.
      {RGB(0, 0, 0), RGB(10, 36, 106), RGB(240, 255, 240), RGB(10, 36, 106), RGB(10, 36, 106)},
      {RGB(255, 255, 255), RGB(10, 36, 106), RGB(240, 255, 240), RGB(10, 36, 106), RGB(10, 36, 106)},
  };
  for (const Case& c : cases) {
    // Must stay in the same order as indexes, since SetSysColors pairs the two arrays by position.
    const COLORREF colours[] = {c.face, c.highlight, c.window};
    // This changes the colours of the whole desktop session and not just of this process, so the
    // scope object above must outlive the loop.
    SetSysColors(3, indexes, colours);
    EXPECT_EQ(static_cast<COLORREF>(cxFaceTintColor()), c.faceTint) << std::hex << c.face;
    EXPECT_EQ(static_cast<COLORREF>(cxHighlightTintColor()), c.highlightTint) << std::hex << c.face;
  }
}

}  // namespace canvasframestextclip
