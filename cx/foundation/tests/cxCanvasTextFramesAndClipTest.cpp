// The family canvas as its painters use it: aligned and disabled text placed to the pixel, frames on
// chosen sides, clipping combined through region objects, and the tint colours over odd schemes.
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/win/SysColors.h"

namespace {

// The fixed font's ink of a text of ACells characters on one row whose cells start at (X, Y).
RECT InkAt(int X, int Y, int ACells) { return FixedFontInk(X, Y, ACells); }

// Sets one system colour for the length of a scope and writes the former value back at its end.
// The setting is shared by the whole desktop, so a test that left it changed would affect what
// runs later. Scopes unwind in reverse order, so nested ones on the same index also end at the
// original colour.
class ScopedSysColor {
 public:
  ScopedSysColor(int AIndex, COLORREF AColor) : index_(AIndex), old_(GetSysColor(AIndex)) {
    SetSysColors(1, &index_, &AColor);
  }
  ~ScopedSysColor() { SetSysColors(1, &index_, &old_); }
  // A copy would write the old colour back a second time, possibly after another scope had set a
  // new one.
  ScopedSysColor(const ScopedSysColor&) = delete;
  ScopedSysColor& operator=(const ScopedSysColor&) = delete;

 private:
  int index_;
  COLORREF old_;
};

}  // namespace

TEST(CxCanvasText, SingleLineAlignmentsPlaceTheInkAndDisabledTextStaysInside) {
  // Rectangle 50 x 30 at (10, 10); "ab" is 16 x 16 in the fixed font.
  const RECT r{10, 10, 60, 40};
  // The text is 16 x 16, so right alignment starts at 60 - 16 = 44, bottom at 40 - 16 = 24, and
  // centring at 10 + (50 - 16) / 2 = 27 across and 10 + (30 - 16) / 2 = 17 down. Disabled text
  // starts one pixel earlier, at 43 or 23, to leave room for the highlight copy that is shifted by
  // one.
  struct Case {
    const char* name;
    int flags;
    bool enabled;
    RECT shadowOrInk;  // the ink of the enabled text, or of the disabled text's shadow copy
  } cases[] = {
      {"left", cxtfLeft | cxtfTop | cxtfSingleLine, true, InkAt(10, 10, 2)},
      {"right", cxtfRight | cxtfTop | cxtfSingleLine, true, InkAt(44, 10, 2)},
      {"centre", cxtfHorzCenter | cxtfVertCenter | cxtfSingleLine, true, InkAt(27, 17, 2)},
      {"bottom", cxtfLeft | cxtfBottom | cxtfSingleLine, true, InkAt(10, 24, 2)},
      {"right disabled", cxtfRight | cxtfTop | cxtfSingleLine, false, InkAt(43, 10, 2)},
      {"bottom disabled", cxtfLeft | cxtfBottom | cxtfSingleLine, false, InkAt(10, 23, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestCanvas canvas(80, 60, clBtnFace);
    canvas.Cx()->DrawText(u"ab", r, c.flags, c.enabled);
    if (c.enabled) {
      EXPECT_EQ(canvas.Bounds(clBlack), c.shadowOrInk);
      continue;
    }
    EXPECT_EQ(canvas.Count(clBlack), 0) << "disabled text is not drawn in the font colour";
    // The shadow copy covers the highlight copy but for its right column and bottom row.
    EXPECT_EQ(canvas.Bounds(clBtnShadow), c.shadowOrInk);
    RECT highlight = c.shadowOrInk;
    OffsetRect(&highlight, 1, 1);
    EXPECT_EQ(canvas.Bounds(clBtnHighlight), highlight);
    EXPECT_LE(highlight.right, r.right) << "the highlight copy ends inside the rectangle";
    EXPECT_LE(highlight.bottom, r.bottom);
  }
}

TEST(CxCanvasText, MultiLineTextIsPlacedVerticallyByItsMeasuredHeight) {
  // Two rows of two cells: 16 x 32, in a rectangle 40 wide and 80 high at (0, 10).
  const RECT r{0, 10, 40, 90};
  struct Case {
    const char* name;
    int flags;
    int firstRowTop;
  } cases[] = {
      {"top", cxtfTop, 10},
      {"centre", cxtfVertCenter, 34},  // (10 + 90 - 32) div 2
      {"bottom", cxtfBottom, 58},      // 90 - 32
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestCanvas canvas(40, 100);
    // The carriage return and line feed count as a single break; two breaks would give three rows
    // and a height of 48.
    canvas.Cx()->DrawText(u"ab\r\ncd", r, c.flags | cxtfLeft);
    EXPECT_EQ(canvas.Bounds(clBlack), FixedFontInk(0, c.firstRowTop, 2, 2));
  }
}

TEST(CxCanvasText, TextWiderThanTheRectangleIsClippedToIt) {
  for (int flags : {cxtfLeft | cxtfSingleLine, cxtfLeft | cxtfWordBreak}) {
    SCOPED_TRACE(flags);
    TTestCanvas canvas(120, 40);
    // Eight cells of 8 pixels would run from 4 to 68, well past the right side at 44. The text is
    // one word without a place to break, so word breaking alone cannot keep it inside and clipping
    // has to.
    canvas.Cx()->DrawText(u"abcdefgh", RECT{4, 4, 44, 24}, flags | cxtfTop);
    const RECT ink = canvas.Bounds(clBlack);
    // The cell starts at 4 and the glyph's ink one pixel further in, so clipping took nothing from
    // the left.
    EXPECT_EQ(ink.left, 5);
    EXPECT_LE(ink.right, 44) << "no ink beyond the right side";
    EXPECT_LE(ink.bottom, 24);
  }
}

TEST(CxCanvasText, DrawingPutsBackTheBrushStyleAndFontColourAndEmptyTextDrawsNothing) {
  TTestCanvas canvas(80, 40);
  canvas.Canvas()->Brush()->SetColor(clRed);
  canvas.Canvas()->Brush()->SetStyle(bsSolid);
  canvas.Canvas()->Font()->SetColor(clBlue);
  // The counts after this call have to come before the loop, because the enabled text there is
  // drawn in blue and would be counted too.
  canvas.Cx()->DrawText(u"", RECT{0, 0, 80, 40}, cxtfLeft | cxtfSingleLine, false);
  EXPECT_EQ(canvas.Count(clRed), 0);
  EXPECT_EQ(canvas.Count(clBlue), 0);
  // Brush and font are not set again between the passes, so a change left behind by the enabled
  // drawing would also show in the disabled one.
  for (bool enabled : {true, false}) {
    canvas.Cx()->DrawText(u"ab", RECT{0, 0, 80, 20}, cxtfLeft | cxtfSingleLine, enabled);
    EXPECT_EQ(canvas.Canvas()->Brush()->Style(), bsSolid) << enabled;
    EXPECT_EQ(canvas.Canvas()->Font()->Color(), clBlue) << enabled;
  }
}

TEST(CxCanvasMeasure, CalcTextRectPlacesTheMeasuredSizeByTheAlignment) {
  TTestCanvas canvas(10, 10);
  struct Case {
    int flags;
    RECT expected;
  } cases[] = {
      {cxtfLeft | cxtfTop | cxtfSingleLine, {0, 0, 16, 16}},
      {cxtfHorzCenter | cxtfVertCenter | cxtfSingleLine, {42, 17, 58, 33}},
      {cxtfRight | cxtfBottom | cxtfSingleLine, {84, 34, 100, 50}},
  };
  for (const Case& c : cases) {
    // The rectangle is both input and output: it goes in as the area to align within and comes
    // back as the place of the text. It is therefore made anew for each case. Centred, 16 x 16 in
    // 100 x 50 starts at (42, 17).
    RECT r{0, 0, 100, 50};
    canvas.Cx()->CalcTextRect(u"ab", r, c.flags);
    EXPECT_EQ(r, c.expected) << c.flags;
  }
}

TEST(CxCanvasFrames, SidesCornersAndTheKeptBrushColour) {
  {
    TTestCanvas canvas(20, 20);
    canvas.Canvas()->Brush()->SetColor(clLime);
    canvas.Cx()->FrameRect(RECT{2, 2, 12, 12}, clDefault, 2, {bLeft, bBottom});
    // The two strips together still touch all four sides: the left one reaches the top and the
    // bottom one the right. The bounds alone would not tell this from a full frame, which is why
    // the count and the pixel follow.
    EXPECT_EQ(canvas.Bounds(clLime), (RECT{2, 2, 12, 12}));
    EXPECT_EQ(canvas.Count(clLime), 2 * 10 + 2 * 10 - 4) << "left and bottom strips of two pixels";
    EXPECT_EQ(canvas.Pixel(11, 2), ColorToRGB(clWhite)) << "no right side";
    // Red has not been used on this canvas, so one stray pixel of this frame would make the count
    // fail.
    canvas.Cx()->FrameRect(RECT{14, 14, 19, 19}, clRed, 1, {});
    EXPECT_EQ(canvas.Count(clRed), 0) << "no side chosen";
  }
  {
    TTestCanvas canvas(20, 20);
    canvas.Cx()->DrawTwoColorFrame(RECT{2, 2, 12, 12}, clRed, clBlue);
    // The rectangle ends at 12 exclusive, so its last column and row are 11.
    EXPECT_EQ(canvas.Pixel(2, 2), ColorToRGB(clRed)) << "top-left";
    EXPECT_EQ(canvas.Pixel(11, 2), ColorToRGB(clBlue)) << "top-right";
    EXPECT_EQ(canvas.Pixel(2, 11), ColorToRGB(clBlue)) << "bottom-left";
    EXPECT_EQ(canvas.Pixel(11, 11), ColorToRGB(clBlue)) << "bottom-right";
    EXPECT_EQ(canvas.Pixel(6, 6), ColorToRGB(clWhite));
  }
}

TEST(CxCanvasClip, RegionsCombineWithTheContextsClipping) {
  TTestCanvas canvas(60, 60);
  {
    // GetClipRegion hands the region to the caller; the block frees it before the clipping is
    // changed.
    std::unique_ptr<TcxRegion> everything(canvas.Cx()->GetClipRegion());
    RECT box;
    ASSERT_NE(GetRgnBox(everything->Handle(), &box), NULLREGION);
    EXPECT_EQ(box, (RECT{0, 0, 107374182, 107374182})) << "no clipping stands for everything";
  }
  // Intersecting first turns the unlimited clipping into a 20 x 20 square; adding to the unlimited
  // one would have no effect. The second square lies apart from the first, and the subtraction
  // takes a quarter of the first.
  canvas.Cx()->SetClipRegion(new TcxRegion(10, 10, 30, 30), roIntersect);
  canvas.Cx()->SetClipRegion(new TcxRegion(40, 40, 50, 50), roAdd);
  canvas.Cx()->SetClipRegion(new TcxRegion(10, 10, 20, 20), roSubtract);
  canvas.Canvas()->Brush()->SetColor(clRed);
  canvas.Cx()->FillRect(RECT{0, 0, 60, 60});
  // Pixels outside the clipping cannot be read back: lift it to look.
  SelectClipRgn(canvas.Canvas()->Handle(), nullptr);
  EXPECT_EQ(canvas.Count(clRed), 20 * 20 - 10 * 10 + 10 * 10);
  EXPECT_EQ(canvas.Pixel(15, 15), ColorToRGB(clWhite)) << "subtracted";
  EXPECT_EQ(canvas.Pixel(25, 25), ColorToRGB(clRed));
  EXPECT_EQ(canvas.Pixel(45, 45), ColorToRGB(clRed)) << "added";
  EXPECT_EQ(canvas.Pixel(35, 35), ColorToRGB(clWhite));

  // A region kept by the caller stays usable after roSet.
  TcxRegion kept(0, 0, 5, 5);
  // Passing false leaves the region with the caller. That is required here, because kept is a
  // local object that destroys itself and must not be deleted by the canvas.
  canvas.Cx()->SetClipRegion(&kept, roSet, false);
  EXPECT_FALSE(kept.IsEmpty());
  canvas.Cx()->FillRect(RECT{0, 0, 60, 60});
  SelectClipRgn(canvas.Canvas()->Handle(), nullptr);
  // The 400 red pixels of the first fill are still there, and the 5 x 5 region overlaps none of
  // them, so the total is 425.
  EXPECT_EQ(canvas.Count(clRed), 20 * 20 + 25);
}

TEST(CxCanvasColours, TintsFollowTheSchemeAndFallBackToTheHighlightOnBlackOrWhiteFaces) {
  for (COLORREF face : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
    // Declared inside the loop, so each pass restores the real face colour before the next one
    // saves it.
    ScopedSysColor faceColour(COLOR_BTNFACE, face);
    EXPECT_EQ(ColorToRGB(cxHighlightTintColor()), ColorToRGB(cxGetNearestColor(clHighlight))) << face;
    EXPECT_EQ(ColorToRGB(cxFaceTintColor()), ColorToRGB(cxGetNearestColor(clHighlight))) << face;
  }
  // These three stay in force up to the end of the test. For the face tint the blue parts are -1 +
  // 75 + 184 = 258, which is over the limit and gives the 255 expected below.
  ScopedSysColor faceColour(COLOR_BTNFACE, RGB(200, 100, 50));
  ScopedSysColor highlight(COLOR_HIGHLIGHT, RGB(0, 50, 250));
  ScopedSysColor window(COLOR_WINDOW, RGB(255, 255, 255));
  // 14 % face + 44 % highlight + 40 % window; -2 % face + 30 % highlight + 72 % window, clamped.
  EXPECT_EQ(ColorToRGB(cxHighlightTintColor()), RGB(28 + 0 + 102, 14 + 22 + 102, 7 + 110 + 102));
  // MulDiv rounds: 72 % of 255 is 184.
  EXPECT_EQ(ColorToRGB(cxFaceTintColor()), RGB(-4 + 0 + 184, -2 + 15 + 184, 255));
}
