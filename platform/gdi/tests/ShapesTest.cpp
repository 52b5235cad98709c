/*
 * Draws lines, shapes, fills and pixels through the GDI calls onto small canvases and compares the
 * resulting pixels with rows, counts and bounds worked out by hand. Later tests cover the state
 * around drawing: raster modes, palettes, clipping, origins, SaveDC levels, object lifetime and
 * refused allocations. Most tests rely on a canvas starting white and on the DC's initial black
 * pen. The last one draws straight onto a TSurface through a DC with a given origin and visible
 * region.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/tests/GdiTestUtil.h"

namespace {

TEST(Lines, LastPixelIsNotDrawn) {
  Canvas c(12, 12);
  // The line from 1 to 6 paints 1..5; the end pixel is left out.
  MoveToEx(c.dc(), 1, 2, nullptr);
  LineTo(c.dc(), 6, 2);
  EXPECT_EQ(c.Row(2), ".#####......");
  // Backwards: from 6 to 1 covers 6..2.
  MoveToEx(c.dc(), 6, 4, nullptr);
  LineTo(c.dc(), 1, 4);
  EXPECT_EQ(c.Row(4), "..#####.....");
  // Vertical and diagonal.
  MoveToEx(c.dc(), 9, 0, nullptr);
  LineTo(c.dc(), 9, 3);
  EXPECT_EQ(c.Column(9), "###.........");
  c.Fill(kWhite);
  MoveToEx(c.dc(), 0, 0, nullptr);
  LineTo(c.dc(), 4, 4);
  // The count shows that (4, 4) stayed unpainted.
  EXPECT_EQ(c.Count(kBlack), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c.At(i, i), kBlack);
  POINT pos;
  GetCurrentPositionEx(c.dc(), &pos);
  // The position still moves to the end point, so a following LineTo would paint that pixel as its
  // start.
  EXPECT_EQ(pos, (POINT{4, 4}));
}

TEST(Lines, VeryLongLinesThroughASmallSurface) {
  // A line far longer than the surface is as cheap as its length, and lands where it crosses.
  Canvas c(10, 10);
  MoveToEx(c.dc(), -100000, -100000, nullptr);
  LineTo(c.dc(), 100000, 100000);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(c.At(i, i), kBlack) << i;
  // The diagonal crosses the canvas through exactly ten pixels, so any other black pixel is an
  // error.
  EXPECT_EQ(c.Count(kBlack), 10);
  POINT zigzag[] = {{-50000, 0}, {50000, 9}, {-50000, 9}};
  Polygon(c.dc(), zigzag, 3);
  // The polygon's closing edge runs along row 9 from one far end to the other, so it must cross
  // the whole canvas.
  EXPECT_EQ(c.At(0, 9), kBlack);
}

TEST(Lines, PolylineJoinsDrawEachPixelOnce) {
  // With XOR, a pixel drawn twice would vanish: corners must stay.
  Canvas c(10, 10);
  // On the white canvas, white XOR white gives black, and a second pass over the same pixel would
  // give white again.
  SetROP2(c.dc(), R2_XORPEN);
  Selected pen(c.dc(), CreatePen(PS_SOLID, 1, kWhite));
  // The path ends where it began. Each segment leaves out its end pixel, which the next one paints
  // as its start; the last end, (1, 1), was painted first of all.
  const POINT pts[] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}, {1, 1}};
  Polyline(c.dc(), pts, 5);
  EXPECT_EQ(c.Row(1), ".######...");
  EXPECT_EQ(c.Row(6), ".######...");
  EXPECT_EQ(c.Column(1), ".######...");
  EXPECT_EQ(c.Column(6), ".######...");
}

TEST(Lines, PolyPolylineDrawsEachPart) {
  Canvas c(10, 6);
  const POINT pts[] = {{0, 1}, {10, 1}, {0, 3}, {10, 3}, {2, 0}, {2, 6}};
  // The counts cut the six points into three separate lines, so nothing joins (10, 1) to (0, 3).
  const DWORD counts[] = {2, 2, 2};
  ASSERT_TRUE(PolyPolyline(c.dc(), pts, counts, 3));
  EXPECT_EQ(c.Row(1), "##########");
  EXPECT_EQ(c.Row(3), "##########");
  EXPECT_EQ(c.Column(2), "######");
}

TEST(Lines, StyledPens) {
  // The patterns are built from steps of three pixels: a dot is 3 on and 3 off, a dash 18 on and 6
  // off, a dash-dot 9 on, 6 off, 3 on, 6 off. A row of 24 pixels holds a whole period of each.
  // With OPAQUE the gaps take the background colour instead of being left alone.
  struct Case {
    int style;
    int bkMode;
    const char* row;
  } cases[] = {
      {PS_DOT, TRANSPARENT, "###...###...###...###..."},
      {PS_DASH, TRANSPARENT, "##################......"},
      {PS_DASHDOT, TRANSPARENT, "#########......###......"},
      {PS_DOT, OPAQUE, "###rrr###rrr###rrr###rrr"},
  };
  for (const Case& k : cases) {
    Canvas c(24, 3);
    SetBkMode(c.dc(), k.bkMode);
    SetBkColor(c.dc(), kRed);
    Selected pen(c.dc(), CreatePen(k.style, 1, kBlack));
    MoveToEx(c.dc(), 0, 1, nullptr);
    LineTo(c.dc(), 24, 1);
    std::string row;
    for (int x = 0; x < 24; ++x) row += c.At(x, 1) == kBlack ? '#' : c.At(x, 1) == kRed ? 'r' : '.';
    EXPECT_EQ(row, k.row) << "style " << k.style << " mode " << k.bkMode;
  }
}

TEST(Lines, AlternatePenAndWidePen) {
  Canvas c(10, 10);
  LOGBRUSH lb{BS_SOLID, kBlack, 0};
  {
    // This pen paints every other pixel, starting with the line's first, so x 0, 2, 4, 6 and 8 are
    // black. The inner block ends the pen's use before the wide one is selected.
    Selected pen(c.dc(), ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr));
    MoveToEx(c.dc(), 0, 0, nullptr);
    LineTo(c.dc(), 10, 0);
  }
  EXPECT_EQ(c.Row(0), "#.#.#.#.#.");
  {
    Selected pen(c.dc(), CreatePen(PS_SOLID, 3, kBlack));
    MoveToEx(c.dc(), 2, 5, nullptr);
    LineTo(c.dc(), 8, 5);
  }
  // A width of 3 puts one extra row on either side of y 5.
  EXPECT_EQ(c.Column(5), "....###...");
}

TEST(Lines, AWidePenPaintsItsSquareTipAtEveryPixelOfTheThinLineAlsoWhenTheLineRunsFarOff) {
  struct Case {
    const char* what;
    POINT from, to;
    int width;
  };
  // The widths include an even one, whose tip cannot be centred. In the last case the thin line
  // follows x + y = 2, so it touches the canvas only at (0, 2), (1, 1) and (2, 0), while the wide
  // tip reaches further in.
  const Case cases[] = {
      {"steep", {3, 2}, {9, 27}, 3},
      {"shallow, even width", {1, 20}, {28, 12}, 4},
      {"diagonal, wide", {2, 2}, {26, 26}, 7},
      {"far off at both ends", {-30000, -20000}, {30000, 20000}, 5},
      {"far off, passing a corner", {-30000, 30002}, {30002, -30000}, 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Canvas wide(30, 30);
    {
      Selected pen(wide.dc(), CreatePen(PS_SOLID, k.width, kBlack));
      MoveToEx(wide.dc(), k.from.x, k.from.y, nullptr);
      LineTo(wide.dc(), k.to.x, k.to.y);
    }
    // The thin line's pixels inside the canvas and a pen width around it are enough: draw it once
    // more on a canvas grown by the width to know them all.
    const int pad = k.width;
    Canvas reference(30 + 2 * pad, 30 + 2 * pad);
    // Both ends shift by pad, so canvas pixel (x, y) is found at (x + pad, y + pad). The pen is
    // the DC's initial one, which is one pixel wide.
    MoveToEx(reference.dc(), k.from.x + pad, k.from.y + pad, nullptr);
    LineTo(reference.dc(), k.to.x + pad, k.to.y + pad);
    // A tip at t covers t - half to t - half + width - 1. The loops turn this round and visit the
    // tips that could cover a pixel: for width 4, half is 2, a tip covers t - 2..t + 1, and pixel
    // x is reached from x - 1..x + 2. These reads stay within the padding.
    const int half = k.width / 2;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        bool covered = false;
        for (int ty = y - k.width + 1 + half; ty <= y + half && !covered; ++ty)
          for (int tx = x - k.width + 1 + half; tx <= x + half && !covered; ++tx)
            covered = reference.At(tx + pad, ty + pad) == kBlack;
        // ASSERT stops at the first wrong pixel, where EXPECT could report up to 900.
        ASSERT_EQ(wide.At(x, y) == kBlack, covered) << "at " << x << ", " << y;
      }
    // Two blank canvases would agree everywhere, so something must have been drawn.
    EXPECT_GT(wide.Count(kBlack), 0);
  }
}

TEST(Shapes, RectangleOutlineAndInterior) {
  Canvas c(10, 10);
  Selected brush(c.dc(), CreateSolidBrush(kRed));
  Rectangle(c.dc(), 1, 1, 6, 5);
  EXPECT_EQ(c.Row(1), ".#####....");
  EXPECT_EQ(c.Row(4), ".#####....");
  EXPECT_EQ(c.At(1, 2), kBlack);
  EXPECT_EQ(c.At(5, 2), kBlack);
  // The outline takes columns 1 and 5 and rows 1 and 4, leaving columns 2..4 and rows 2..3 for the
  // brush.
  EXPECT_EQ(c.Count(kRed), 3 * 2);
  EXPECT_EQ(c.At(6, 2), kWhite);  // right edge exclusive
  // A null pen fills one pixel less on the right and bottom.
  c.Fill(kWhite);
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  Rectangle(c.dc(), 1, 1, 6, 5);
  // Without a pen the fill covers columns 1..4 and rows 1..3, twelve pixels.
  EXPECT_EQ(c.InkBounds(), (RECT{1, 1, 5, 4}));
  EXPECT_EQ(c.Count(kRed), 4 * 3);
  SelectObject(c.dc(), GetStockObject(BLACK_PEN));
}

TEST(Shapes, EllipseAndRoundRect) {
  Canvas c(21, 21);
  Selected brush(c.dc(), CreateSolidBrush(kRed));
  // An odd size has a true middle at 10, so the outline must touch the box at (10, 0), (0, 10) and
  // (20, 10).
  Ellipse(c.dc(), 0, 0, 21, 21);
  EXPECT_EQ(c.InkBounds(), (RECT{0, 0, 21, 21}));
  EXPECT_EQ(c.At(10, 10), kRed);
  EXPECT_EQ(c.At(0, 10), kBlack);
  EXPECT_EQ(c.At(10, 0), kBlack);
  EXPECT_EQ(c.At(20, 10), kBlack);
  EXPECT_EQ(c.At(0, 0), kWhite);
  // The outline is closed: every interior row starts and ends with pen pixels.
  for (int y = 1; y < 20; ++y) {
    const std::string row = c.Row(y, kRed);
    const auto first = row.find('#'), last = row.rfind('#');
    // Rows near the top and bottom may hold outline only, with no red pixel whose neighbours could
    // be checked.
    if (first == std::string::npos) continue;
    EXPECT_EQ(c.At(static_cast<int>(first) - 1, y), kBlack) << y;
    EXPECT_EQ(c.At(static_cast<int>(last) + 1, y), kBlack) << y;
  }
  c.Fill(kWhite);
  RoundRect(c.dc(), 0, 0, 20, 12, 8, 8);
  EXPECT_EQ(c.At(0, 0), kWhite);
  EXPECT_EQ(c.At(10, 0), kBlack);
  EXPECT_EQ(c.At(0, 6), kBlack);
  EXPECT_EQ(c.At(10, 6), kRed);
  EXPECT_EQ(c.InkBounds(), (RECT{0, 0, 20, 12}));
}

TEST(Shapes, PolygonFillsAndOutlines) {
  Canvas c(12, 12);
  Selected brush(c.dc(), CreateSolidBrush(kRed));
  // The slanted edge follows x + y = 11: (3, 3) lies inside it, (9, 9) well outside.
  const POINT tri[] = {{1, 1}, {10, 1}, {1, 10}};
  Polygon(c.dc(), tri, 3);
  EXPECT_EQ(c.At(1, 1), kBlack);
  EXPECT_EQ(c.At(9, 1), kBlack);
  EXPECT_EQ(c.At(1, 9), kBlack);
  EXPECT_EQ(c.At(3, 3), kRed);
  EXPECT_EQ(c.At(9, 9), kWhite);
}

TEST(Fills, FillFrameInvert) {
  Canvas c(10, 10);
  RECT r{2, 2, 8, 6};
  // A system colour index plus one may stand in for a brush handle.
  FillRect(c.dc(), &r, reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOWTEXT + 1)));
  EXPECT_EQ(c.Count(kBlack), 6 * 4);
  HBRUSH red = CreateSolidBrush(kRed);
  FrameRect(c.dc(), &r, red);
  // The frame is one pixel wide: two rows of 6 and, between them, two sides of 2, 16 in all. The 4
  // by 2 middle stays black.
  EXPECT_EQ(c.Count(kRed), 6 * 2 + 2 * 2);
  EXPECT_EQ(c.Count(kBlack), 4 * 2);
  InvertRect(c.dc(), &r);
  EXPECT_EQ(c.Count(RGB(0, 255, 255)), 16);
  // Inverting turns the 8 black pixels white, which adds them to the 76 that were outside the
  // rectangle.
  EXPECT_EQ(c.Count(kWhite), 100 - 24 + 8);
  DeleteObject(red);
}

TEST(Fills, SolidFillCoversExactlyItsClippedRectangleAtEveryWidth) {
  // A solid fill copies runs of its first row and rows of the first: each width around the run's
  // doublings, clipped to two parts with a gap, must cover its rectangle in the clip and nothing else.
  constexpr int kWidth = 140, kHeight = 7;
  HBRUSH red = CreateSolidBrush(kRed);
  for (const int width : {1, 2, 15, 16, 17, 31, 32, 33, 47, 100, 130}) {
    Canvas c(kWidth, kHeight);
    HRGN clip = CreateRectRgn(0, 0, 60, kHeight);
    // The gap at x 60..64 interrupts the widths 100 and 130. Starting the right part one row lower
    // gives the clip two bands.
    HRGN right = CreateRectRgn(64, 1, kWidth, kHeight);
    CombineRgn(clip, clip, right, RGN_OR);
    SelectClipRgn(c.dc(), clip);
    const RECT r{3, 1, 3 + width, 6};
    FillRect(c.dc(), &r, red);
    for (int y = 0; y < kHeight; ++y) {
      std::string expected;
      for (int x = 0; x < kWidth; ++x) {
        // The expected row is computed from the clip and the rectangle directly, without using a
        // region.
        const bool inClip = x < 60 || (x >= 64 && y >= 1);
        expected += inClip && x >= r.left && x < r.right && y >= r.top && y < r.bottom ? '#' : '.';
      }
      EXPECT_EQ(c.Row(y, kRed), expected) << "width " << width << ", row " << y;
    }
    // The clip is taken off the DC before its regions are deleted.
    SelectClipRgn(c.dc(), nullptr);
    DeleteObject(right);
    DeleteObject(clip);
  }
  DeleteObject(red);
}

TEST(Fills, HugeRectanglesUnderAnOriginCoverTheSurface) {
  // "Everything" rectangles must not overflow when the DC's origin is added.
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const RECT all{kMin, kMin, kMax, kMax};
  Canvas c(10, 10);
  // Adding 5 to kMax would wrap to a negative right edge and make the rectangle look empty.
  SetViewportOrgEx(c.dc(), 5, 5, nullptr);
  HBRUSH red = CreateSolidBrush(kRed);
  FillRect(c.dc(), &all, red);
  EXPECT_EQ(c.Count(kRed), 100);
  // The opposite origin tests the other end, where kMin - 5 would wrap to a large positive left
  // edge.
  SetViewportOrgEx(c.dc(), -5, -5, nullptr);
  c.Fill(kWhite);
  FrameRect(c.dc(), &all, red);
  InvertRect(c.dc(), &all);
  EXPECT_EQ(c.Count(kBlack), 100) << "the frame lies far outside; everything inverts";
  SetBkColor(c.dc(), kRed);
  // With no text, ETO_OPAQUE still fills the rectangle with the background colour.
  ExtTextOut(c.dc(), 0, 0, ETO_OPAQUE | ETO_CLIPPED, &all, nullptr, 0, nullptr);
  EXPECT_EQ(c.Count(kRed), 100);
  DeleteObject(red);
}

TEST(Fills, RegionsFillFrameInvertPaint) {
  Canvas c(12, 12);
  HRGN rgn = CreateRectRgn(2, 2, 10, 10);
  HBRUSH red = CreateSolidBrush(kRed);
  // The frame is 2 pixels wide at the sides but 1 high at top and bottom, so row 2 is solid while
  // row 5 shows just the two sides.
  FrameRgn(c.dc(), rgn, red, 2, 1);
  EXPECT_EQ(c.Row(2, kRed), "..########..");
  EXPECT_EQ(c.Row(5, kRed), "..##....##..");
  FillRgn(c.dc(), rgn, red);
  EXPECT_EQ(c.Count(kRed), 64);
  InvertRgn(c.dc(), rgn);
  EXPECT_EQ(c.Count(RGB(0, 255, 255)), 64);
  // PaintRgn mixes the selected brush with the ROP2 mode.
  SetROP2(c.dc(), R2_NOT);
  PaintRgn(c.dc(), rgn);
  EXPECT_EQ(c.Count(kRed), 64);
  DeleteObject(rgn);
  DeleteObject(red);
}

TEST(Fills, PatternBrushUsesTextAndBackgroundColours) {
  // 8x8 monochrome checkerboard: rows of alternating bits.
  const WORD bits[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  HBITMAP mono = CreateBitmap(8, 8, 1, 1, bits);
  HBRUSH brush = CreatePatternBrush(mono);
  DeleteObject(mono);  // the brush keeps its own copy
  Canvas c(8, 2);
  SetTextColor(c.dc(), kBlue);  // 0 bits
  SetBkColor(c.dc(), kRed);     // 1 bits
  RECT r{0, 0, 8, 2};
  FillRect(c.dc(), &r, brush);
  EXPECT_EQ(c.Row(0, kRed), "#.#.#.#.");
  EXPECT_EQ(c.Row(0, kBlue), ".#.#.#.#");
  // Moving the brush origin shifts the pattern.
  SetBrushOrgEx(c.dc(), 1, 0, nullptr);
  FillRect(c.dc(), &r, brush);
  EXPECT_EQ(c.Row(0, kRed), ".#.#.#.#");
  DeleteObject(brush);
}

TEST(Fills, HatchBrush) {
  Canvas c(8, 8);
  Selected brush(c.dc(), CreateHatchBrush(HS_CROSS, kBlack));
  SetBkMode(c.dc(), TRANSPARENT);
  PatBlt(c.dc(), 0, 0, 8, 8, PATCOPY);
  // One full row and one full column of the 8 by 8 cell share a pixel: 8 + 8 - 1. The TRANSPARENT
  // mode leaves the other 49 white.
  EXPECT_EQ(c.Count(kBlack), 15);
  EXPECT_EQ(c.Count(kWhite), 49);
}

TEST(Rop2, TruthTable) {
  // Pen bits 1100, destination bits 1010 in every channel: the result is the mode's table.
  for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
    Canvas c(2, 1, RGB(0xAA, 0xAA, 0xAA));
    SetROP2(c.dc(), mode);
    Selected pen(c.dc(), CreatePen(PS_SOLID, 1, RGB(0xCC, 0xCC, 0xCC)));
    MoveToEx(c.dc(), 0, 0, nullptr);
    LineTo(c.dc(), 1, 0);
    // Bit i of (mode - 1) is the result for pen bit (i >> 1) and destination bit (i & 1).
    int expected = 0;
    // Take R2_COPYPEN, 13: mode - 1 is 12, binary 1100, which is set for p = 1 whatever d is, so
    // the expected byte is 0xCC, the pen itself. The two patterns repeat the four pairs of p and d
    // over the eight bits.
    for (int bit = 0; bit < 8; ++bit) {
      const int p = (0xCC >> bit) & 1, d = (0xAA >> bit) & 1;
      if (((mode - 1) >> (p * 2 + d)) & 1) expected |= 1 << bit;
    }
    EXPECT_EQ(c.At(0, 0), RGB(expected, expected, expected)) << "mode " << mode;
    // The line's end pixel is not drawn and keeps its colour in each mode.
    EXPECT_EQ(c.At(1, 0), RGB(0xAA, 0xAA, 0xAA));
  }
}

TEST(Xor, DrawingTwiceRestoresEveryPixel) {
  Canvas c(40, 30);
  // A picture to draw over.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) SetPixel(c.dc(), x, y, RGB(x * 6, y * 8, (x * y) & 0xFF));
  const auto before = c.Snapshot();
  // The check after the first draw matters: a call that did nothing would also leave the picture
  // as it was.
  auto twice = [&](auto draw) {
    draw();
    EXPECT_NE(c.Snapshot(), before);
    draw();
    EXPECT_EQ(c.Snapshot(), before);
  };
  RECT r{3, 4, 30, 25};
  twice([&] { DrawFocusRect(c.dc(), &r); });
  twice([&] { InvertRect(c.dc(), &r); });
  // This mode gives NOT (D XOR P), and applying it twice with the same pen yields D again.
  SetROP2(c.dc(), R2_NOTXORPEN);
  twice([&] {
    const POINT pts[] = {{0, 0}, {39, 10}, {5, 29}, {20, 2}};
    Polyline(c.dc(), pts, 4);
  });
  // R2_NOT inverts under both pen and brush, so filled shapes can be undone too.
  SetROP2(c.dc(), R2_NOT);
  twice([&] { Rectangle(c.dc(), 2, 2, 35, 28); });
  twice([&] { Ellipse(c.dc(), 2, 2, 35, 28); });
  SetROP2(c.dc(), R2_COPYPEN);
  HBRUSH b = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
  HGDIOBJ old = SelectObject(c.dc(), b);
  twice([&] { PatBlt(c.dc(), 5, 5, 20, 3, PATINVERT); });
  // Negative sizes extend the area left and up from (25, 25).
  twice([&] { PatBlt(c.dc(), 25, 25, -20, -3, DSTINVERT); });
  // The brush is taken out of the DC before it is deleted.
  SelectObject(c.dc(), old);
  DeleteObject(b);
}

TEST(Focus, FocusRectIsDottedFrame) {
  Canvas c(8, 6);
  RECT r{0, 0, 8, 6};
  DrawFocusRect(c.dc(), &r);
  // The dots fall where x + y is even, so row 5 starts with a gap. In row 2 the left edge is black
  // at 0 + 2, but the right edge is blank at 7 + 2.
  EXPECT_EQ(c.Row(0), "#.#.#.#.");
  EXPECT_EQ(c.Row(5), ".#.#.#.#");
  EXPECT_EQ(c.Column(0), "#.#.#.");
  EXPECT_EQ(c.Row(2), "#.......");
}

TEST(Pixels, SetGetAndClip) {
  Canvas c(4, 4);
  EXPECT_EQ(SetPixel(c.dc(), 1, 1, kRed), kRed);
  EXPECT_EQ(GetPixel(c.dc(), 1, 1), kRed);
  // Column 4 is the first one outside the canvas; reading there gives CLR_INVALID, as does writing
  // outside the surface or the clip.
  EXPECT_EQ(GetPixel(c.dc(), 4, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(c.dc(), -1, 0, kRed), CLR_INVALID);
  ExcludeClipRect(c.dc(), 0, 0, 2, 2);
  EXPECT_EQ(SetPixel(c.dc(), 0, 0, kBlue), CLR_INVALID);
  EXPECT_EQ(c.At(0, 0), kWhite);
  EXPECT_EQ(GetNearestColor(c.dc(), RGB(1, 2, 3)), RGB(1, 2, 3));
}

TEST(Palettes, ABrushOfAPaletteIndexFillsWithTheSelectedPalettesEntry) {
  Canvas c(4, 1);
  LOGPALETTE one;
  one.palNumEntries = 1;
  one.palPalEntry[0] = PALETTEENTRY{10, 20, 30, 0};
  HPALETTE palette = CreatePalette(&one);
  // The brush is created before the palette is selected, yet the fill must show the palette's
  // entry, so the index is resolved when drawing.
  HBRUSH indexed = CreateSolidBrush(PALETTEINDEX(0));
  HBRUSH pastTheEnd = CreateSolidBrush(PALETTEINDEX(3));
  RECT left{0, 0, 1, 1}, second{1, 0, 2, 1}, third{2, 0, 3, 1};
  // Without a palette of its own the DC has the default one, which has no such entry here.
  FillRect(c.dc(), &left, pastTheEnd);
  HPALETTE old = SelectPalette(c.dc(), palette, FALSE);
  RealizePalette(c.dc());
  FillRect(c.dc(), &second, indexed);
  // Index 3 lies beyond the single entry, and the expected colour is black rather than a skipped
  // fill.
  FillRect(c.dc(), &third, pastTheEnd);
  // The earlier palette goes back into the DC before the test's own is deleted.
  SelectPalette(c.dc(), old, FALSE);
  EXPECT_EQ(c.At(0, 0), kBlack);
  EXPECT_EQ(c.At(1, 0), RGB(10, 20, 30));
  EXPECT_EQ(c.At(2, 0), kBlack);
  EXPECT_EQ(c.At(3, 0), kWhite);
  // PALETTERGB sets a flag in the high byte, which must not appear in the answer.
  EXPECT_EQ(GetNearestColor(c.dc(), PALETTERGB(1, 2, 3)), RGB(1, 2, 3));
  DeleteObject(indexed);
  DeleteObject(pastTheEnd);
  DeleteObject(palette);
}

TEST(DeviceContext, ClippingCalls) {
  Canvas c(20, 20);
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 20, 20}));
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  // Zero means that no clip region is set, although GetClipBox above still reports the whole
  // surface.
  EXPECT_EQ(GetClipRgn(c.dc(), probe), 0);
  EXPECT_EQ(IntersectClipRect(c.dc(), 2, 2, 12, 12), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(c.dc(), 5, 5, 8, 8), COMPLEXREGION);
  EXPECT_EQ(GetClipRgn(c.dc(), probe), 1);
  EXPECT_TRUE(PtInRegion(probe, 2, 2));
  EXPECT_FALSE(PtInRegion(probe, 6, 6));
  GetClipBox(c.dc(), &box);
  // The box spans the outer bounds and does not show the 3 by 3 hole.
  EXPECT_EQ(box, (RECT{2, 2, 12, 12}));
  // The first rectangle is a pixel within the hole; the second overlaps the clip just at (2, 2).
  RECT inside{6, 6, 7, 7}, edge{0, 0, 3, 3};
  EXPECT_FALSE(RectVisible(c.dc(), &inside));
  EXPECT_TRUE(RectVisible(c.dc(), &edge));
  RECT all{0, 0, 20, 20};
  FillRect(c.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The clip is 10 by 10 less the hole, so 91 pixels turn black.
  EXPECT_EQ(c.Count(kBlack), 100 - 9);
  EXPECT_EQ(c.At(6, 6), kWhite);
  // SaveDC keeps the clip; RestoreDC brings it back.
  const int saved = SaveDC(c.dc());
  SelectClipRgn(c.dc(), nullptr);
  EXPECT_EQ(GetClipRgn(c.dc(), probe), 0);
  EXPECT_TRUE(RestoreDC(c.dc(), saved));
  EXPECT_EQ(GetClipRgn(c.dc(), probe), 1);
  EXPECT_FALSE(RestoreDC(c.dc(), saved));  // already popped
  // Combining modes start from the whole device when there is no clip region.
  SelectClipRgn(c.dc(), nullptr);
  HRGN hole = CreateRectRgn(0, 0, 10, 10);
  // The 20 by 20 canvas without its top left quarter is an L shape, which needs more than one
  // rectangle.
  EXPECT_EQ(ExtSelectClipRgn(c.dc(), hole, RGN_DIFF), COMPLEXREGION);
  EXPECT_FALSE(PtVisible(c.dc(), 5, 5));
  EXPECT_TRUE(PtVisible(c.dc(), 15, 5));
  DeleteObject(hole);
  DeleteObject(probe);
}

TEST(DeviceContext, OriginsMoveDrawingAndClipping) {
  Canvas c(20, 20);
  SetViewportOrgEx(c.dc(), 5, 5, nullptr);
  SetPixel(c.dc(), 0, 0, kRed);
  EXPECT_EQ(c.At(5, 5), kRed);
  SetWindowOrgEx(c.dc(), 2, 0, nullptr);
  // Device = logical - window origin + viewport origin, so x is 2 - 2 + 5 and y is 1 - 0 + 5.
  SetPixel(c.dc(), 2, 1, kBlue);
  EXPECT_EQ(c.At(5, 6), kBlue);
  // Clip rectangles are logical, clip regions are device coordinates.
  IntersectClipRect(c.dc(), 2, 0, 4, 2);  // device 5..7, 5..7
  RECT box;
  GetClipBox(c.dc(), &box);
  // GetClipBox answers in logical units, while the region read below holds the same area in device
  // units.
  EXPECT_EQ(box, (RECT{2, 0, 4, 2}));
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  GetClipRgn(c.dc(), probe);
  GetRgnBox(probe, &box);
  EXPECT_EQ(box, (RECT{5, 5, 7, 7}));
  POINT p{0, 0};
  LPtoDP(c.dc(), &p, 1);
  // Logical (0, 0) gives 0 - 2 + 5 and 0 - 0 + 5.
  EXPECT_EQ(p, (POINT{3, 5}));
  DeleteObject(probe);
}

TEST(DeviceContext, SaveRestoreObjectsAndAttributes) {
  Canvas c(4, 4);
  HPEN red = CreatePen(PS_SOLID, 1, kRed);
  const int level = SaveDC(c.dc());
  SelectObject(c.dc(), red);
  SetTextColor(c.dc(), kBlue);
  SetBkMode(c.dc(), TRANSPARENT);
  SetROP2(c.dc(), R2_XORPEN);
  // This second level saves the blue text colour, so that the two ways of restoring can be told
  // apart.
  SaveDC(c.dc());
  SetTextColor(c.dc(), kRed);
  // A negative number counts back from the newest save, so -1 undoes just the change to red.
  ASSERT_TRUE(RestoreDC(c.dc(), -1));
  EXPECT_EQ(GetTextColor(c.dc()), kBlue);
  // A positive number names the level itself and brings back the state from before the pen was
  // selected.
  ASSERT_TRUE(RestoreDC(c.dc(), level));
  EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetTextColor(c.dc()), kBlack);
  EXPECT_EQ(GetBkMode(c.dc()), OPAQUE);
  EXPECT_EQ(GetROP2(c.dc()), R2_COPYPEN);
  DeleteObject(red);
}

TEST(Objects, DescriptionsAndLifetime) {
  GetStockObject(BLACK_PEN);  // the stock objects exist before counting
  DeleteDC(CreateCompatibleDC(nullptr));  // and so do the objects a fresh DC selects
  // The baseline is taken before the canvas exists, which is why the last check allows two more
  // objects.
  const std::size_t live = LiveGdiObjectCount();
  HPEN pen = CreatePen(PS_DASH, 3, kRed);
  LOGPEN lp;
  // GetObject returns the number of bytes written.
  ASSERT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(lp.lopnColor, kRed);
  HBITMAP bm = CreateBitmap(5, 3, 1, 1, nullptr);
  BITMAP info;
  GetObject(bm, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 5);
  EXPECT_EQ(info.bmHeight, 3);
  EXPECT_EQ(info.bmBitsPixel, 1);
  EXPECT_EQ(GetObjectType(bm), OBJ_BITMAP);
  EXPECT_EQ(GetObjectType(pen), OBJ_PEN);

  // An object deleted while selected stays usable until deselected.
  Canvas c(4, 4);
  HGDIOBJ old = SelectObject(c.dc(), pen);
  EXPECT_TRUE(DeleteObject(pen));
  // The handle is dead at once, yet the line below is still drawn in red because the DC holds the
  // pen until another is selected.
  EXPECT_EQ(GetObjectType(pen), 0u);
  MoveToEx(c.dc(), 0, 1, nullptr);
  LineTo(c.dc(), 4, 1);
  EXPECT_EQ(c.At(0, 1), kRed);
  SelectObject(c.dc(), old);
  // A bitmap goes into one DC at a time.
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  EXPECT_NE(SelectObject(a, bm), nullptr);
  // The bitmap is still in a, so b refuses it; deleting a releases it.
  EXPECT_EQ(SelectObject(b, bm), nullptr);
  DeleteDC(a);
  EXPECT_NE(SelectObject(b, bm), nullptr);
  DeleteDC(b);
  DeleteObject(bm);
  // Stock objects are never freed.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
  EXPECT_EQ(LiveGdiObjectCount(), live + 2);  // the canvas's DC and bitmap, and nothing leaked
}

TEST(Objects, BitmapsThatCannotBeAllocatedAreRefused) {
  HDC dc = CreateCompatibleDC(nullptr);
  const std::size_t live = LiveGdiObjectCount();
  // 2^20 by 2^20 is 2^40 pixels; computed in 32 bits the product would wrap to 0 and look
  // harmless.
  EXPECT_EQ(CreateCompatibleBitmap(dc, 1 << 20, 1 << 20), nullptr);
  EXPECT_EQ(CreateBitmap(1 << 20, 1 << 20, 1, 32, nullptr), nullptr);
  BITMAPINFO bi{};
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biWidth = 4;
  // A negative height means top-down rows, but the smallest LONG has no positive counterpart, so
  // it cannot simply be negated.
  bi.bmiHeader.biHeight = std::numeric_limits<LONG>::min();
  // The pointer starts non-null so that the test can see the failed call clear it.
  void* bits = &bi;
  EXPECT_EQ(CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  // A very wide bitmap of few rows is still allowed, so the width alone is no reason to refuse.
  HBITMAP fine = CreateCompatibleBitmap(dc, 16384, 16);
  EXPECT_NE(fine, nullptr);
  DeleteObject(fine);
  // The refused calls must leave no half-made object behind.
  EXPECT_EQ(LiveGdiObjectCount(), live);
  DeleteDC(dc);
}

TEST(SurfaceDC, OriginAndVisibleRegion) {
  TSurface screen(40, 30, ColorToPixel(kWhite));
  screen.SetTrackDamage(true);
  // Taking the damage empties the record, so what is read later comes from the fill alone.
  screen.TakeDamage();
  // A window at (10, 5) of 20 x 10, whose right half is covered by another window.
  GdiRegion vis(10, 5, 30, 15);
  // Only screen x 10..20 stays visible.
  vis -= GdiRegion(20, 5, 30, 15);
  // The origin maps the DC's (0, 0) to screen (10, 5), while the visible region is given in screen
  // coordinates.
  HDC dc = CreateSurfaceDC(&screen, {10, 5}, &vis);
  RECT all{0, 0, 20, 10};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(PixelToColor(screen.At(10, 5)), kBlack);
  EXPECT_EQ(PixelToColor(screen.At(19, 14)), kBlack);
  EXPECT_EQ(PixelToColor(screen.At(20, 5)), kWhite);
  EXPECT_EQ(PixelToColor(screen.At(9, 5)), kWhite);
  RECT box;
  GetClipBox(dc, &box);
  // The clip box is relative to the window: screen 10..20 becomes 0..10.
  EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
  // Damage is recorded for the visible part, not for the full 20 by 10 that the fill asked for.
  EXPECT_EQ(screen.TakeDamage(), GdiRegion(10, 5, 20, 15));
  EXPECT_FALSE(screen.HasDamage());
  // The window moves: the same DC follows.
  GdiRegion moved(0, 0, 20, 10);
  SetSurfaceDCOrigin(dc, {0, 0}, &moved);
  // (19, 9) is the last pixel of the window at its new place and lay in the covered half before.
  SetPixel(dc, 19, 9, kRed);
  EXPECT_EQ(PixelToColor(screen.At(19, 9)), kRed);
  POINT org;
  GetDCOrgEx(dc, &org);
  EXPECT_EQ(org, (POINT{0, 0}));
  EXPECT_EQ(GetDCSurface(dc), &screen);
  DeleteDC(dc);
  EXPECT_FALSE(IsDC(dc));
}

}  // namespace
