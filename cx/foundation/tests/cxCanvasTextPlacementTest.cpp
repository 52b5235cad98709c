// Where the canvas puts text by the family's flags, enabled and embossed, on one line and several,
// and what it gives back of the canvas's brush and font. The fixed test font has 8 x 16 cells.
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/win/SysColors.h"

namespace cx_canvas_text {

struct PlaceCase {
  const char* name;
  const char16_t* text;
  RECT rect;
  int flags;
  RECT ink;  // FixedFontInk of where the text must stand
};

TEST(CxCanvasText, FlagsPlaceTheTextInsideTheRectangle) {
  const PlaceCase cases[] = {
      {"left top", u"AB", {4, 2, 60, 40}, cxtfSingleLine, FixedFontInk(4, 2, 2)},
      {"right", u"AB", {4, 2, 60, 40}, cxtfSingleLine | cxtfRight, FixedFontInk(44, 2, 2)},
      {"centred across, odd room", u"AB", {0, 0, 41, 40}, cxtfSingleLine | cxtfHorzCenter, FixedFontInk(12, 0, 2)},
      {"bottom", u"AB", {0, 0, 60, 40}, cxtfSingleLine | cxtfBottom, FixedFontInk(0, 24, 2)},
      {"centred down", u"AB", {0, 0, 60, 40}, cxtfSingleLine | cxtfVertCenter, FixedFontInk(0, 12, 2)},
      // Several lines: the platform centres only a single line, so the canvas measures them.
      {"two lines centred down", u"AB\nCD", {0, 0, 60, 64}, cxtfVertCenter, FixedFontInk(0, 16, 2, 2)},
      {"two lines at the bottom", u"AB\nCD", {0, 0, 60, 64}, cxtfBottom, FixedFontInk(0, 32, 2, 2)},
      {"broken at a word, centred down", u"AAAA BBBB", {0, 0, 40, 64}, cxtfWordBreak | cxtfVertCenter,
       FixedFontInk(0, 16, 4, 2)},
      {"prefix shown, right", u"A&B", {0, 0, 60, 40}, cxtfSingleLine | cxtfShowPrefix | cxtfRight,
       RECT{45, 2, 60, 15}},  // B underlined across its cell
  };
  for (const PlaceCase& pc : cases) {
    SCOPED_TRACE(pc.name);
    TTestCanvas c(80, 80);
    c.Cx()->DrawText(pc.text, pc.rect, pc.flags);
    EXPECT_EQ(c.Bounds(clBlack), pc.ink);
  }
}

TEST(CxCanvasText, TextLargerThanTheRectangleIsClippedToIt) {
  for (int flags : {cxtfSingleLine, cxtfSingleLine | cxtfShowPrefix, 0}) {
    SCOPED_TRACE(flags);
    TTestCanvas c(80, 40);
    c.Cx()->DrawText(u"ABCD", {0, 0, 20, 8}, flags);
    const RECT ink = c.Bounds(clBlack);
    EXPECT_LE(ink.right, 20);
    EXPECT_LE(ink.bottom, 8);
    EXPECT_GT(ink.right, 0) << "nothing drawn";
  }
  TTestCanvas unclipped(80, 40);
  unclipped.Cx()->DrawText(u"ABCD", {0, 0, 20, 8}, cxtfSingleLine | cxtfNoClip);
  EXPECT_EQ(unclipped.Bounds(clBlack), FixedFontInk(0, 0, 4));
}

TEST(CxCanvasText, EmbossedTextStaysInsideARightOrBottomAlignedRectangle) {
  // Enabled "AB" right- and bottom-aligned in (0, 0, 40, 40) ends at the rectangle's edges; the
  // embossed look draws its highlight one pixel right of and below its shadow and keeps it inside.
  // On several lines the platform aligns across, so only the bottom is kept inside there.
  struct Case {
    int flags;
    int shadowDx, lightDx;
  } cases[] = {
      {cxtfSingleLine | cxtfRight | cxtfBottom, -1, 0},
      {cxtfRight | cxtfBottom, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    TTestCanvas enabled(60, 60, clYellow);
    enabled.Cx()->DrawText(u"AB", {0, 0, 40, 40}, k.flags);
    const RECT ink = enabled.Bounds(clBlack);
    EXPECT_EQ(ink, FixedFontInk(24, 24, 2));

    TTestCanvas disabled(60, 60, clYellow);
    disabled.Cx()->DrawText(u"AB", {0, 0, 40, 40}, k.flags, false);
    const RECT shadow = disabled.Bounds(clBtnShadow);
    const RECT light = disabled.Bounds(clBtnHighlight);
    EXPECT_EQ(shadow, (RECT{ink.left + k.shadowDx, ink.top - 1, ink.right + k.shadowDx, ink.bottom - 1}));
    EXPECT_EQ(light.right, ink.right + k.lightDx);
    EXPECT_EQ(light.bottom, ink.bottom);
    EXPECT_EQ(disabled.Count(clBlack), 0);
  }
}

TEST(CxCanvasText, BrushAndFontComeBackAsTheyWere) {
  TTestCanvas c(60, 30, clYellow);
  c.Cx()->Brush()->SetColor(clRed);
  c.Cx()->Brush()->SetStyle(bsSolid);
  c.Cx()->Font()->SetColor(clBlue);
  c.Cx()->DrawText(u"AB", {0, 0, 60, 30}, cxtfSingleLine, false);
  EXPECT_EQ(c.Cx()->Brush()->Style(), bsSolid);
  EXPECT_EQ(c.Cx()->Brush()->Color(), clRed);
  EXPECT_EQ(c.Cx()->Font()->Color(), clBlue);
  // The embossed text is drawn without a background.
  EXPECT_EQ(c.Count(clRed), 0);

  c.Cx()->Brush()->SetStyle(bsClear);
  c.Cx()->DrawText(u"AB", {0, 0, 60, 30}, cxtfSingleLine | cxtfWordBreak, false);
  EXPECT_EQ(c.Cx()->Brush()->Style(), bsClear);
  EXPECT_EQ(c.Cx()->Font()->Color(), clBlue);
}

TEST(CxCanvasText, EmptyTextDrawsNothing) {
  TTestCanvas c(40, 20, clYellow);
  c.Cx()->Brush()->SetColor(clRed);
  c.Cx()->DrawText(u"", {0, 0, 40, 20}, cxtfSingleLine, true);
  c.Cx()->DrawText(u"", {0, 0, 40, 20}, 0, false);
  EXPECT_EQ(c.Bounds(), RECT{});
  EXPECT_EQ(c.Cx()->Brush()->Style(), bsSolid);
}

TEST(CxCanvasText, CalcTextRectPlacesTheTextSizeByTheAlignment) {
  struct Case {
    int flags;
    RECT expected;
  } cases[] = {
      {cxtfSingleLine, {10, 10, 26, 26}},
      {cxtfSingleLine | cxtfRight | cxtfBottom, {94, 44, 110, 60}},
      {cxtfSingleLine | cxtfHorzCenter | cxtfVertCenter, {52, 27, 68, 43}},
      {cxtfWordBreak | cxtfVertCenter, {10, 27, 26, 43}},
  };
  TTestCanvas c(10, 10);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    RECT r{10, 10, 110, 60};
    c.Cx()->CalcTextRect(u"AB", r, k.flags);
    EXPECT_EQ(r, k.expected);
  }
}

TEST(CxCanvasText, FontHeightTakesTheGivenFont) {
  TTestCanvas c(10, 10);
  TFont big;
  big.SetName(kFixedTestFontName);
  big.SetHeight(-32);
  EXPECT_EQ(c.Cx()->FontHeight(&big), 32);
  EXPECT_EQ(c.Cx()->TextHeight(u"x"), 32);
  EXPECT_EQ(c.Cx()->TextWidth(u"xyz"), 48);
}

}  // namespace cx_canvas_text
