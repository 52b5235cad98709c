// Push, close and drop-down buttons of the three classic looks read back from the pixels: the fill
// inside each frame width, the ultra-flat tints, and where a pressed caption or cross goes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cx/foundation/cxLookAndFeelPainters.h"
#include "cx/foundation/tests/cxPaintedPixelsMap.h"

namespace classiclooksbuttons {

using namespace cxpaintedpixels;

TcxLookAndFeelPainterClass Standard() { return TcxStandardLookAndFeelPainter::Class(); }
TcxLookAndFeelPainterClass Flat() { return TcxFlatLookAndFeelPainter::Class(); }
TcxLookAndFeelPainterClass UltraFlat() { return TcxUltraFlatLookAndFeelPainter::Class(); }

// The smallest rectangle holding every pixel of Area that differs from ABackground.
RECT InkBounds(PaintedBitmap& ABitmap, const RECT& AArea, TColor ABackground) {
  // Starts inside out, with left at the right edge and top at the bottom, so the first differing
  // pixel sets all four sides. If there is none it stays inverted, with left greater than right,
  // which callers can test for.
  RECT ink{AArea.right, AArea.bottom, AArea.left, AArea.top};
  for (int y = AArea.top; y < AArea.bottom; ++y)
    for (int x = AArea.left; x < AArea.right; ++x)
      if (ColorToRGB(ABitmap.Pixel(x, y)) != ColorToRGB(ABackground)) {
        ink.left = std::min<LONG>(ink.left, x);
        ink.top = std::min<LONG>(ink.top, y);
        // Right and bottom are exclusive, as usual for a RECT, hence the added 1.
        ink.right = std::max<LONG>(ink.right, x + 1);
        ink.bottom = std::max<LONG>(ink.bottom, y + 1);
      }
  return ink;
}

// Answers whether a colour occurs at all, for text and arrows whose exact pixels the tests do not
// fix. Both sides go through ColorToRGB so that system colours compare by their actual value.
bool HasColour(PaintedBitmap& ABitmap, const RECT& AArea, TColor AColor) {
  for (int y = AArea.top; y < AArea.bottom; ++y)
    for (int x = AArea.left; x < AArea.right; ++x)
      if (ColorToRGB(ABitmap.Pixel(x, y)) == ColorToRGB(AColor)) return true;
  return false;
}

TEST(cxClassicLooksButtonsPixels, FillStartsInsideTheFrameWidthInTheLooksColour) {
  DistinctSchemeScope scheme;
  struct Case {
    const char* what;
    TcxLookAndFeelPainterClass painter;
    TcxButtonState state;
    // Pixels from the outer edge to the first pixel of the fill.
    int frameWidth;
    TColor fill;
  } cases[] = {
      {"standard default", Standard(), cxbsDefault, 3, clBtnFace},
      {"standard normal", Standard(), cxbsNormal, 2, clBtnFace},
      {"standard pressed", Standard(), cxbsPressed, 2, clBtnFace},
      {"flat default", Flat(), cxbsDefault, 2, clBtnFace},
      {"flat hot", Flat(), cxbsHot, 1, clBtnFace},
      {"flat pressed", Flat(), cxbsPressed, 1, clBtnFace},
      {"ultra-flat default", UltraFlat(), cxbsDefault, 2, clBtnFace},
      {"ultra-flat normal", UltraFlat(), cxbsNormal, 1, clBtnFace},
      {"ultra-flat hot", UltraFlat(), cxbsHot, 1, cxFaceTintColor()},
      {"ultra-flat pressed", UltraFlat(), cxbsPressed, 1, cxHighlightTintColor()},
      {"ultra-flat disabled", UltraFlat(), cxbsDisabled, 1, clBtnFace},
  };
  for (const Case& c : cases) {
    PaintedBitmap bitmap(12, 12);
    // The caption is empty so that no text can cover the pixels probed below.
    c.painter->PaintButton(bitmap.Cx(), {0, 0, 12, 12}, u"", c.state);
    const int n = c.frameWidth;
    // Probes the diagonal on both sides of the border. For a frame of 2 on the 12 x 12 button,
    // pixels 1 and 10 belong to the frame, while 2 and 9 are the first and last of the fill.
    EXPECT_NE(ColorToRGB(bitmap.Pixel(n - 1, n - 1)), ColorToRGB(c.fill)) << c.what;
    EXPECT_EQ(ColorToRGB(bitmap.Pixel(n, n)), ColorToRGB(c.fill)) << c.what;
    EXPECT_EQ(ColorToRGB(bitmap.Pixel(11 - n, 11 - n)), ColorToRGB(c.fill)) << c.what;
    EXPECT_NE(ColorToRGB(bitmap.Pixel(12 - n, 12 - n)), ColorToRGB(c.fill)) << c.what;
  }
}

TEST(cxClassicLooksButtonsPixels, GivenColoursWinOverTheLooksOwn) {
  DistinctSchemeScope scheme;
  PaintedBitmap bitmap(40, 20);
  // This look and state would otherwise use cxHighlightTintColor and clHighlightText, so both
  // overrides show up against a known default.
  UltraFlat()->PaintButton(bitmap.Cx(), {0, 0, 40, 20}, u"W", cxbsPressed, true, clRed, clLime);
  // Just inside the one-pixel frame and clear of the centred letter.
  EXPECT_EQ(ColorToRGB(bitmap.Pixel(2, 2)), clRed);
  EXPECT_TRUE(HasColour(bitmap, {1, 1, 39, 19}, clLime));
  EXPECT_FALSE(HasColour(bitmap, {1, 1, 39, 19}, clHighlightText));
}

TEST(cxClassicLooksButtonsPixels, PressedCaptionMovesByTheLooksOffsetInTheLooksColour) {
  DistinctSchemeScope scheme;
  struct Case {
    const char* what;
    TcxLookAndFeelPainterClass painter;
    int shift;
    TColor pressedTextColour;
  } cases[] = {
      {"standard", Standard(), 1, clBtnText},
      {"flat", Flat(), 1, clBtnText},
      {"ultra-flat", UltraFlat(), 0, clHighlightText},
  };
  // Leaves out 4 pixels on each side of the 40 x 24 button, because frame pixels differ from the
  // fill and would count as ink.
  const RECT inside{4, 4, 36, 20};
  for (const Case& c : cases) {
    PaintedBitmap normal(40, 24);
    c.painter->PaintButton(normal.Cx(), {0, 0, 40, 24}, u"W", cxbsNormal);
    PaintedBitmap pressed(40, 24);
    c.painter->PaintButton(pressed.Cx(), {0, 0, 40, 24}, u"W", cxbsPressed);
    const RECT a = InkBounds(normal, inside, c.painter->GetButtonColor(cxbsNormal));
    // Each bitmap is measured against the fill of its own state. The ultra-flat look changes its
    // fill when pressed, and with the normal colour as background the whole area would count as
    // ink.
    const RECT b = InkBounds(pressed, inside, c.painter->GetButtonColor(cxbsPressed));
    // Without this check two blank buttons would give equal inverted bounds, and a shift of 0
    // would pass with no caption drawn.
    ASSERT_LT(a.left, a.right) << c.what;
    EXPECT_EQ(b.left - a.left, c.shift) << c.what;
    EXPECT_EQ(b.top - a.top, c.shift) << c.what;
    EXPECT_TRUE(HasColour(pressed, inside, c.pressedTextColour)) << c.what;
  }
}

TEST(cxClassicLooksButtonsPixels, UltraFlatCloseCrossStaysWhenPressed) {
  DistinctSchemeScope scheme;
  struct Case {
    const char* what;
    TcxLookAndFeelPainterClass painter;
    int shift;
  } cases[] = {{"standard", Standard(), 1}, {"ultra-flat", UltraFlat(), 0}};
  for (const Case& c : cases) {
    const SIZE size = c.painter->GetCloseButtonSize();
    const RECT r{0, 0, size.cx, size.cy};
    // Cuts off the frame, as for captions, but relative to a size that each look chooses for
    // itself.
    const RECT inside{3, 3, size.cx - 3, size.cy - 3};
    PaintedBitmap normal(size.cx, size.cy);
    c.painter->PaintCloseButton(normal.Cx(), r, cxbsNormal);
    PaintedBitmap pressed(size.cx, size.cy);
    c.painter->PaintCloseButton(pressed.Cx(), r, cxbsPressed);
    const RECT a = InkBounds(normal, inside, c.painter->GetButtonColor(cxbsNormal));
    const RECT b = InkBounds(pressed, inside, c.painter->GetButtonColor(cxbsPressed));
    ASSERT_LT(a.left, a.right) << c.what;
    // Comparing the left and top edges is enough to measure the move; the right and bottom edges
    // are not looked at.
    EXPECT_EQ(b.left - a.left, c.shift) << c.what;
    EXPECT_EQ(b.top - a.top, c.shift) << c.what;
  }
  EXPECT_EQ(UltraFlat()->GetCloseButtonSize().cy, 15);
  EXPECT_EQ(Standard()->GetCloseButtonSize().cy, 14);
}

TEST(cxClassicLooksButtonsPixels, DropDownButtonsFrameFillAndArrowByLookAndState) {
  DistinctSchemeScope scheme;
  struct Case {
    const char* what;
    TcxLookAndFeelPainterClass painter;
    TcxButtonState state;
    // Changes the arrow to clBlue in the cases below, while fill and frame stay those of the
    // state.
    bool highlightArrow;
    // The last character of each string is the corner shared with the neighbouring side. In the
    // standard look the right and bottom edges own these corners, so a raised button ends both
    // strings in S and a pressed one in H.
    std::string topRow, leftColumn;  // of a 12 x 10 button
    TColor fill, arrow;
  } cases[] = {
      {"standard normal", Standard(), cxbsNormal, false, "HHHHHHHHHHHS", "HHHHHHHHHS", clBtnFace, clBtnText},
      {"standard pressed", Standard(), cxbsPressed, false, "SSSSSSSSSSSH", "SSSSSSSSSH", clBtnFace,
       clBtnText},
      {"flat highlighted", Flat(), cxbsNormal, true, "HHHHHHHHHHHS", "HHHHHHHHHS", clBtnFace, clBlue},
      {"ultra-flat normal", UltraFlat(), cxbsNormal, false, "SSSSSSSSSSSS", "SSSSSSSSSS", clBtnFace,
       clBtnText},
      {"ultra-flat hot", UltraFlat(), cxbsHot, false, "hhhhhhhhhhhh", "hhhhhhhhhh", cxFaceTintColor(),
       clBtnText},
      {"ultra-flat pressed", UltraFlat(), cxbsPressed, false, "hhhhhhhhhhhh", "hhhhhhhhhh",
       cxHighlightTintColor(), clHighlightText},
      {"ultra-flat highlighted", UltraFlat(), cxbsHot, true, "hhhhhhhhhhhh", "hhhhhhhhhh", cxFaceTintColor(),
       clBlue},
  };
  for (const Case& c : cases) {
    PaintedBitmap bitmap(12, 10);
    c.painter->PaintDropDownButton(bitmap.Cx(), {0, 0, 12, 10}, c.state, c.highlightArrow);
    const std::string map = bitmap.Map();
    std::string left;
    // A map row is 12 pixels followed by a line separator, so the first column of row y is at y *
    // 13: 0, 13, 26 and so on up to 117.
    for (int y = 0; y < 10; ++y) left += map[y * 13];
    EXPECT_EQ(map.substr(0, 12), c.topRow) << c.what;
    EXPECT_EQ(left, c.leftColumn) << c.what;
    EXPECT_EQ(ColorToRGB(bitmap.Pixel(1, 1)), ColorToRGB(c.fill)) << c.what;
    // One pixel is cut off all round, so a frame pixel of the same colour cannot stand in for the
    // arrow.
    EXPECT_TRUE(HasColour(bitmap, {1, 1, 11, 9}, c.arrow)) << c.what;
  }
}

}  // namespace classiclooksbuttons
