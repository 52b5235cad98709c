/*
 * Draws text through the GDI calls onto small canvases and compares measurements and inked pixels
 * with values worked out by hand. The FixedFont, DrawText and RotatedText groups rely on a test
 * font with 8 x 16 cells, so a position follows from counting cells. The RealFonts group checks
 * mapped faces, mostly by ranges, and flips a switch that maps every face to the test font. That
 * switch is not tied to a canvas, so a test that turns it on has to turn it off again. Within a
 * test, alignment, spacing and background settings stay on the device context until changed, so
 * the order of steps matters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/gdi/tests/GdiTestUtil.h"
#include "platform/rtl/String.h"

namespace {

// The fixed-metrics font inks each non-blank 8 x 16 cell from (1, 2) to (7, 13).
RECT InkOfLine(int x, int y, int cells) { return {x + 1, y + 2, x + 8 * (cells - 1) + 7, y + 13}; }

TEST(FixedFont, MetricsAndExtents) {
  Canvas c(10, 10);
  Selected font(c.dc(), TestFont());
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmAscent, 13);
  EXPECT_EQ(tm.tmDescent, 3);
  EXPECT_EQ(tm.tmAveCharWidth, 8);
  EXPECT_EQ(tm.tmMaxCharWidth, 8);
  // GDI names this bit the wrong way round: it is set for variable-pitch fonts, so zero means
  // fixed pitch.
  EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
  SIZE s;
  ASSERT_TRUE(GetTextExtentPoint32(c.dc(), u"abc", 3, &s));
  EXPECT_EQ(s, (SIZE{24, 16}));
  // Ten characters, the space included, at 8 pixels each. Cyrillic letters take the same cell as
  // Latin ones.
  EXPECT_EQ(TextExtent(c.dc(), S("Привет мир")), (SIZE{80, 16}));
  int fit = 0, dx[5];
  // The characters end at 8, 16, 24, 32 and 40, so two fit within 20 pixels. The array is still
  // expected to hold the ends of the characters that do not fit.
  GetTextExtentExPoint(c.dc(), u"abcde", 5, 20, &fit, dx, &s);
  EXPECT_EQ(fit, 2);
  EXPECT_EQ(dx[4], 40);
  // A surrogate pair is one character.
  EXPECT_EQ(TextExtent(c.dc(), u"a\U0001F600b").cx, 24);
  // The extra is added after each character, the last one too: 3 * (8 + 2) = 30.
  SetTextCharacterExtra(c.dc(), 2);
  EXPECT_EQ(TextExtent(c.dc(), u"abc").cx, 30);
  SetTextCharacterExtra(c.dc(), 0);
  // Five extra pixels are shared between two break characters, here the spaces: 5 * 8 + 5 = 45.
  SetTextJustification(c.dc(), 5, 2);
  EXPECT_EQ(TextExtent(c.dc(), u"a b c").cx, 45);
  SetTextJustification(c.dc(), 0, 0);
  WCHAR face[40];
  GetTextFace(c.dc(), 40, face);
  EXPECT_EQ(String(face), String(kFixedTestFontName));
  // Height follows the request: 20 pixels tall, 10 wide.
  Selected big(c.dc(), TestFont(-20));
  GetTextMetrics(c.dc(), &tm);
  EXPECT_EQ(tm.tmHeight, 20);
  EXPECT_EQ(tm.tmAveCharWidth, 10);
}

TEST(FixedFont, TextOutAlignmentAndBackground) {
  Canvas c(60, 40);
  Selected font(c.dc(), TestFont());
  SetBkMode(c.dc(), TRANSPARENT);
  TextOut(c.dc(), 10, 5, u"a b", 3);
  // The third cell starts at 10 + 16 = 26 and its ink ends 7 pixels in, at 33. Right and bottom
  // are exclusive, as in any RECT.
  EXPECT_EQ(c.InkBounds(), (RECT{11, 7, 33, 18}));
  EXPECT_EQ(c.At(20, 10), kWhite);  // the blank cell

  // Each case names a reference point and the ink expected from it. The two-cell run is 16 wide,
  // so right alignment at 40 starts it at 24 and centring on 30 starts it at 22. Vertically, a
  // baseline at 20 puts the top at 20 - 13 = 7, and a bottom at 30 puts it at 14.
  struct Case {
    UINT align;
    int x, y;
    RECT ink;
  } cases[] = {
      {TA_LEFT | TA_TOP, 10, 5, InkOfLine(10, 5, 2)},
      {TA_RIGHT | TA_TOP, 40, 5, InkOfLine(24, 5, 2)},
      {TA_CENTER | TA_TOP, 30, 5, InkOfLine(22, 5, 2)},
      {TA_LEFT | TA_BASELINE, 10, 20, InkOfLine(10, 7, 2)},
      {TA_LEFT | TA_BOTTOM, 10, 30, InkOfLine(10, 14, 2)},
  };
  for (const Case& k : cases) {
    // The bounds cover the whole canvas, so ink left from the previous case would widen them.
    c.Fill(kWhite);
    SetTextAlign(c.dc(), k.align);
    TextOut(c.dc(), k.x, k.y, u"ab", 2);
    EXPECT_EQ(c.InkBounds(), k.ink) << "align " << k.align;
  }
  // The current position moves with TA_UPDATECP.
  c.Fill(kWhite);
  SetTextAlign(c.dc(), TA_UPDATECP);
  MoveToEx(c.dc(), 4, 4, nullptr);
  // With TA_UPDATECP the coordinates passed are ignored. The first character starts at the current
  // position (4, 4) and leaves it at (12, 4) for the second.
  TextOut(c.dc(), 0, 0, u"a", 1);
  TextOut(c.dc(), 0, 0, u"b", 1);
  EXPECT_EQ(c.InkBounds(), InkOfLine(4, 4, 2));
  POINT p;
  GetCurrentPositionEx(c.dc(), &p);
  EXPECT_EQ(p, (POINT{20, 4}));
  // Without this reset the next TextOut would go on from the current position instead of (0, 0).
  SetTextAlign(c.dc(), TA_TOP | TA_LEFT);
  // Opaque mode fills the cells in the background colour.
  c.Fill(kWhite);
  SetBkMode(c.dc(), OPAQUE);
  SetBkColor(c.dc(), kRed);
  TextOut(c.dc(), 0, 0, u"a ", 2);
  // The trailing blank has no glyph ink, yet its cell is filled, so the bounds are two full cells:
  // 16 x 16.
  EXPECT_EQ(c.InkBounds(), (RECT{0, 0, 16, 16}));
  EXPECT_EQ(c.At(0, 0), kRed);
  EXPECT_EQ(c.At(3, 5), kBlack);
}

TEST(FixedFont, ExtTextOutOpaqueClippedAndUnderline) {
  Canvas c(60, 30);
  Selected font(c.dc(), TestFont());
  SetBkColor(c.dc(), kRed);
  RECT r{5, 5, 20, 25};
  ExtTextOut(c.dc(), 5, 5, ETO_OPAQUE | ETO_CLIPPED, &r, u"abcd", 4, nullptr);
  // Four cells from x = 5 would reach 37; the clip stops them at 20. Downwards the cells end at
  // 21, and ETO_OPAQUE fills the rest of the rectangle to 25.
  EXPECT_EQ(c.InkBounds(), r);
  // Red and black together make up all 300 pixels of the rectangle, so no pixel inside keeps the
  // canvas white.
  EXPECT_EQ(c.Count(kRed) + c.Count(kBlack), 15 * 20);
  // Given advances place the characters.
  c.Fill(kWhite);
  const int dx[] = {20, 20};
  SetBkMode(c.dc(), TRANSPARENT);
  ExtTextOut(c.dc(), 0, 0, 0, nullptr, u"ab", 2, dx);
  // The second character starts at 20 and its ink at 21. With the font's own advance it would have
  // inked x = 9, which must stay white.
  EXPECT_EQ(c.At(21, 5), kBlack);
  EXPECT_EQ(c.At(9, 5), kWhite);
  // Underline and strike-out fonts draw a line across the run.
  LOGFONT lf;
  SetLogFontFaceName(lf, kFixedTestFontName);
  lf.lfUnderline = 1;
  lf.lfStrikeOut = 1;
  Selected styled(c.dc(), CreateFontIndirect(&lf));
  c.Fill(kWhite);
  TextOut(c.dc(), 0, 0, u"a b", 3);
  // Row 14 lies below the glyph ink, which ends before row 13, so it shows the underline alone:
  // three cells of 8 pixels, the blank one included, then 36 untouched pixels.
  EXPECT_EQ(c.Row(14), std::string(24, '#') + std::string(36, '.'));
  EXPECT_EQ(c.At(12, 7), kBlack);  // strike-out through the blank cell
}

// One row of the layout table: a DrawText call and what it must return and ink.
struct DrawTextCase {
  // Becomes the suffix of the test's name, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  const char16_t* text;
  RECT rect;
  UINT format;
  // Measured from the rectangle's top to the bottom of the text, so it includes the offset of
  // centred or bottom-aligned text: 12 + 16 = 28 for a centred line in a 40 pixel box.
  int height;  // return value
  RECT ink;    // drawn pixels (empty for none)
};

// Carries no state of its own; it ties the table of cases to the test body.
class DrawTextLayout : public testing::TestWithParam<DrawTextCase> {};

TEST_P(DrawTextLayout, InkAndHeight) {
  const DrawTextCase& k = GetParam();
  Canvas c(120, 60);
  Selected font(c.dc(), TestFont());
  SetBkMode(c.dc(), TRANSPARENT);
  // DrawText takes a writable rectangle, so it gets a copy and the original stays for the
  // comparison at the end.
  RECT r = k.rect;
  EXPECT_EQ(DrawText(c.dc(), k.text, -1, &r, k.format), k.height);
  EXPECT_EQ(c.InkBounds(), k.ink);
  EXPECT_EQ(r, k.rect) << "DrawText keeps the rectangle unless asked to calculate";
}

// Holds twelve whole cells across (96 of 100 pixels) and two whole lines down (32 of 40).
constexpr RECT kBox{0, 0, 100, 40};

// Some of the sums: three centred cells start at (100 - 24) / 2 = 38. "aaa bbb" takes 56 of 60
// pixels, so "ccc" wraps. An end ellipsis takes three of the twelve cells that fit, leaving nine
// letters. The default tab stop is eight characters, so the "b" after a tab starts at 64. In the
// partial-line case the third line would span 32 to 48 in a box 40 tall: it is not drawn but still
// counts in the returned 48.
INSTANTIATE_TEST_SUITE_P(
    Flags, DrawTextLayout,
    testing::Values(
        DrawTextCase{"TopLeft", u"abc", kBox, DT_LEFT | DT_TOP, 16, InkOfLine(0, 0, 3)},
        DrawTextCase{"Centred", u"abc", kBox, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 28,
                     InkOfLine(38, 12, 3)},
        DrawTextCase{"BottomRight", u"abc", kBox, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 40,
                     InkOfLine(76, 24, 3)},
        DrawTextCase{"VCenterNeedsSingleLine", u"abc", kBox, DT_VCENTER, 16, InkOfLine(0, 0, 3)},
        DrawTextCase{"TwoLines", u"ab\r\ncd", kBox, DT_LEFT, 32, RECT{1, 2, 15, 29}},
        DrawTextCase{"SingleLineJoins", u"ab\ncd", kBox, DT_SINGLELINE, 16, InkOfLine(0, 0, 4)},
        DrawTextCase{"WordBreak", u"aaa bbb ccc", RECT{0, 0, 60, 40}, DT_WORDBREAK, 32, RECT{1, 2, 55, 29}},
        DrawTextCase{"LongWordStaysWhole", u"abcdefghij", RECT{0, 0, 40, 40}, DT_WORDBREAK, 16,
                     RECT{1, 2, 39, 13}},
        DrawTextCase{"EditControlBreaksWords", u"abcdefghij", RECT{0, 0, 40, 60},
                     DT_WORDBREAK | DT_EDITCONTROL, 32, RECT{1, 2, 39, 29}},
        DrawTextCase{"EditControlHidesPartialLine", u"aaaa bbbb cccc", RECT{0, 0, 40, 40},
                     DT_WORDBREAK | DT_EDITCONTROL, 48, RECT{1, 2, 31, 29}},
        DrawTextCase{"EndEllipsis", u"abcdefghijklm", kBox, DT_SINGLELINE | DT_END_ELLIPSIS, 16,
                     InkOfLine(0, 0, 12)},
        // "aaaa..." at a word's end, where the end ellipsis would give "aaaa bb...".
        DrawTextCase{"WordEllipsis", u"aaaa bbbbbb", RECT{0, 0, 80, 40}, DT_SINGLELINE | DT_WORD_ELLIPSIS, 16,
                     InkOfLine(0, 0, 7)},
        DrawTextCase{"EndEllipsisMidWord", u"aaaa bbbbbb", RECT{0, 0, 80, 40},
                     DT_SINGLELINE | DT_END_ELLIPSIS, 16, InkOfLine(0, 0, 10)},
        DrawTextCase{"PathEllipsis", u"c:\\dir\\sub\\file.txt", kBox, DT_SINGLELINE | DT_PATH_ELLIPSIS, 16,
                     InkOfLine(0, 0, 12)},
        DrawTextCase{"Clipped", u"abcdefghijklm", RECT{0, 0, 40, 40}, DT_SINGLELINE, 16, RECT{1, 2, 39, 13}},
        DrawTextCase{"NoClip", u"abcdefghijklm", RECT{0, 0, 40, 40}, DT_SINGLELINE | DT_NOCLIP, 16,
                     InkOfLine(0, 0, 13)},
        DrawTextCase{"ExpandTabs", u"a\tb", kBox, DT_EXPANDTABS, 16, RECT{1, 2, 71, 13}},
        // "&xy" with y underlined below its cell's baseline.
        DrawTextCase{"PrefixRemoved", u"&&x&y", kBox, 0, 16, RECT{1, 2, 24, 15}},
        DrawTextCase{"NoPrefix", u"&x", kBox, DT_NOPREFIX, 16, InkOfLine(0, 0, 2)},
        DrawTextCase{"HidePrefix", u"&xy", kBox, DT_HIDEPREFIX, 16, InkOfLine(0, 0, 2)},
        DrawTextCase{"Empty", u"", kBox, 0, 0, RECT{}}),
    [](const auto& info) { return std::string(info.param.name); });

// A text of ten thousand characters is cut where its short start would be.
TEST(DrawText, ALongTextIsCutLikeItsStart) {
  String text;
  while (text.size() < 10000) text += u"ab cd ";
  // The last field is the text whose plain drawing must equal the cut one. At 80 pixels ten cells
  // fit: seven characters and three dots. At 100 twelve fit, but the ninth character is a space
  // and is dropped. The word ellipsis goes back from "ab cd a" to the end of "cd".
  struct Case {
    UINT format;
    int width;
    const char16_t* shown;
  } cases[] = {
      {DT_END_ELLIPSIS, 80, u"ab cd a..."},
      {DT_END_ELLIPSIS, 100, u"ab cd ab..."},  // no space before the ellipsis
      {DT_WORD_ELLIPSIS, 80, u"ab cd..."},
      {DT_END_ELLIPSIS, 16, u"..."},  // clipped: not even the ellipsis fits
  };
  for (const Case& k : cases) {
    Canvas cut(120, 16), plain(120, 16);
    Selected cutFont(cut.dc(), TestFont()), plainFont(plain.dc(), TestFont());
    RECT r{0, 0, k.width, 16};
    DrawText(cut.dc(), text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | k.format);
    // The reference is drawn in an equal rectangle without an ellipsis flag, so both drawings are
    // clipped alike. That matters at width 16, where only two of the three dots' cells fit.
    RECT same{0, 0, k.width, 16};
    DrawText(plain.dc(), k.shown, -1, &same, DT_SINGLELINE);
    for (int y = 0; y < 16; ++y) EXPECT_EQ(cut.Row(y), plain.Row(y)) << StringToUtf8(k.shown) << " row " << y;
  }
}

TEST(DrawText, PrefixUnderlinesItsCharacter) {
  Canvas c(60, 20);
  Selected font(c.dc(), TestFont());
  RECT r{0, 0, 60, 20};
  DrawText(c.dc(), u"a&bc", -1, &r, DT_SINGLELINE);
  // The ampersand takes no cell, so "b" is the second one and its underline covers x = 8 to 15.
  EXPECT_EQ(c.Row(14), "........########" + std::string(44, '.'));
  c.Fill(kWhite);
  // DT_PREFIXONLY draws the underline without the letters: one row, 8 pixels wide.
  DrawText(c.dc(), u"a&bc", -1, &r, DT_SINGLELINE | DT_PREFIXONLY);
  EXPECT_EQ(c.InkBounds(), (RECT{8, 14, 16, 15}));
}

TEST(DrawText, CalcRect) {
  Canvas c(10, 10);
  Selected font(c.dc(), TestFont());
  // The calculated rectangle keeps its top left corner and shrinks or grows to the text.
  // "ab\ncdef" at (5, 5) is 4 cells by 2 lines, so it ends at 5 + 32 = 37 both ways. With word
  // breaks the right edge comes back to the widest line, 56 rather than 60, and a zero width puts
  // each word on its own line. Empty text collapses the rectangle to its corner.
  struct Case {
    const char16_t* text;
    RECT in;
    UINT format;
    RECT out;
    int height;
  } cases[] = {
      {u"ab\ncdef", {5, 5, 6, 6}, DT_CALCRECT, {5, 5, 37, 37}, 32},
      {u"aaa bbb ccc", {0, 0, 60, 0}, DT_CALCRECT | DT_WORDBREAK, {0, 0, 56, 32}, 32},
      {u"aaa bbb ccc", {0, 0, 0, 0}, DT_CALCRECT | DT_WORDBREAK, {0, 0, 24, 48}, 48},
      {u"&Save", {0, 0, 0, 0}, DT_CALCRECT | DT_SINGLELINE, {0, 0, 32, 16}, 16},
      {u"", {3, 3, 50, 50}, DT_CALCRECT, {3, 3, 3, 3}, 0},
  };
  for (const Case& k : cases) {
    RECT r = k.in;
    EXPECT_EQ(DrawText(c.dc(), k.text, -1, &r, k.format), k.height);
    EXPECT_EQ(r, k.out);
  }
  // All the cases share this canvas, so one check at the end covers them.
  EXPECT_EQ(c.InkBounds(), RECT{}) << "DT_CALCRECT draws nothing";
}

TEST(DrawText, TabbedTextOut) {
  Canvas c(100, 20);
  Selected font(c.dc(), TestFont());
  const int stops[] = {40};
  const LONG ext = TabbedTextOut(c.dc(), 0, 0, u"a\tb", 3, 1, stops, 0);
  // The result packs the width in the low word and the height in the high word. The tab moves "b"
  // to the stop at 40, and its cell ends at 48.
  EXPECT_EQ(LOWORD(ext), 48);
  EXPECT_EQ(HIWORD(ext), 16);
  EXPECT_EQ(c.At(42, 5), kBlack);
  // With no stops given, tabs fall on multiples of eight average widths: "ab" ends at 16, the tab
  // goes to 64 and "c" ends at 72.
  EXPECT_EQ(GetTabbedTextExtent(c.dc(), u"ab\tc", 4, 0, nullptr), MAKELONG(72, 16));
}

TEST(DrawText, RotatedFont) {
  Canvas c(40, 40);
  LOGFONT lf;
  SetLogFontFaceName(lf, kFixedTestFontName);
  lf.lfEscapement = -900;  // text runs downwards
  Selected font(c.dc(), CreateFontIndirect(&lf));
  SetBkMode(c.dc(), TRANSPARENT);
  TextOut(c.dc(), 30, 0, u"ab", 2);
  // Upright the run is 16 wide and 16 tall; turned clockwise it lies left of x = 30, below y = 0.
  const RECT ink = c.InkBounds();
  // Upright the ink is 14 wide (1 to 15) and 11 tall (2 to 13); a quarter turn swaps the two.
  EXPECT_EQ(ink.right - ink.left, 11);
  EXPECT_EQ(ink.bottom - ink.top, 14);
  EXPECT_LE(ink.right, 30);
  EXPECT_GE(ink.left, 14);
}

// A turned run is the upright one turned about the reference point, pixel for pixel: (du, dv) from
// the point upright lands at turn(du, dv) from it. That holds for the alignments, which move the
// cell along and across the text, for an opaque background and for a prefix's underline.
TEST(RotatedText, EachQuarterTurnIsTheUprightRunTurnedAboutItsReferencePoint) {
  struct TTurn {
    const char* name;
    LONG escapement;
    // Offsets name pixels, not the lines between them, hence the -1 on a reversed axis: pixel du
    // covers du to du + 1, which mirrors to -du - 1 to -du. The pixel at offset 0 therefore lands
    // at -1.
    POINT (*turn)(int du, int dv);
  } turns[] = {
      {"up", 900, [](int du, int dv) { return POINT{dv, -1 - du}; }},
      {"upside down", 1800, [](int du, int dv) { return POINT{-1 - du, -1 - dv}; }},
      {"down", 2700, [](int du, int dv) { return POINT{-1 - dv, du}; }},
      {"down, negative", -900, [](int du, int dv) { return POINT{-1 - dv, du}; }},
  };
  // The blank third cell makes the run lopsided, so a mirrored turn shows.
  struct TRun {
    const char* name;
    // Called with the font selected and the background transparent; a run may change alignment and
    // background, since each drawing gets a canvas of its own.
    void (*draw)(HDC dc, POINT at);
  } runs[] = {
      {"top left", [](HDC dc, POINT at) { TextOut(dc, at.x, at.y, u"ab c", 4); }},
      {"baseline, right, opaque",
       [](HDC dc, POINT at) {
         SetTextAlign(dc, TA_BASELINE | TA_RIGHT);
         SetBkMode(dc, OPAQUE);
         SetBkColor(dc, kRed);
         TextOut(dc, at.x, at.y, u"ab c", 4);
       }},
      {"bottom, centre", [](HDC dc, POINT at) {
         SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
         TextOut(dc, at.x, at.y, u"ab c", 4);
       }},
      {"prefix", [](HDC dc, POINT at) {
         // The rectangle only supplies the reference corner. DT_NOCLIP lets the text run past its
         // single pixel.
         RECT r{at.x, at.y, at.x + 1, at.y + 1};
         DrawText(dc, u"a&b c", -1, &r, DT_SINGLELINE | DT_NOCLIP);
       }},
  };
  // The run is 32 pixels long and 16 tall, so either point leaves room for it in each alignment,
  // and the pivot in each direction too.
  const POINT origin{40, 25}, pivot{50, 50};
  for (const TRun& run : runs) {
    SCOPED_TRACE(run.name);
    Canvas upright(80, 50);
    {
      Selected font(upright.dc(), TestFont());
      SetBkMode(upright.dc(), TRANSPARENT);
      run.draw(upright.dc(), origin);
    }
    const int ink = 80 * 50 - upright.Count(kWhite);
    // Guards against a blank upright canvas, which would match a blank turned one.
    ASSERT_GT(ink, 3 * 50);
    for (const TTurn& t : turns) {
      SCOPED_TRACE(t.name);
      Canvas turned(100, 100);
      LOGFONT lf;
      SetLogFontFaceName(lf, kFixedTestFontName);
      lf.lfEscapement = lf.lfOrientation = t.escapement;
      Selected font(turned.dc(), CreateFontIndirect(&lf));
      SetBkMode(turned.dc(), TRANSPARENT);
      run.draw(turned.dc(), pivot);
      // Equal counts, together with no mismatch below, mean the turned canvas has no ink beyond
      // the turned run.
      EXPECT_EQ(100 * 100 - turned.Count(kWhite), ink);
      int mismatches = 0;
      for (int v = 0; v < upright.height(); ++v)
        for (int u = 0; u < upright.width(); ++u) {
          if (upright.At(u, v) == kWhite) continue;
          // Turning down, the upright pixel (41, 27) has offset (1, 2), which becomes (-3, 1), so
          // it is looked up at (47, 51).
          const POINT p = t.turn(u - origin.x, v - origin.y);
          mismatches += turned.At(pivot.x + p.x, pivot.y + p.y) != upright.At(u, v);
        }
      EXPECT_EQ(mismatches, 0);
    }
  }
}

// The current position moves along the turned text.
TEST(RotatedText, UpdatingTheCurrentPositionFollowsTheTurn) {
  Canvas c(60, 60);
  LOGFONT lf;
  SetLogFontFaceName(lf, kFixedTestFontName);
  lf.lfEscapement = -900;
  Selected font(c.dc(), CreateFontIndirect(&lf));
  SetTextAlign(c.dc(), TA_UPDATECP);
  MoveToEx(c.dc(), 30, 5, nullptr);
  TextOut(c.dc(), 0, 0, u"ab", 2);
  POINT at{};
  GetCurrentPositionEx(c.dc(), &at);
  // Two cells of 8 pixels move the position down from 5 to 21, while x stays at 30.
  EXPECT_EQ(at, (POINT{30, 21}));
}

TEST(RealFonts, FaceMappingAndCyrillic) {
  EXPECT_NE(ResolveFontFile(u"MS Sans Serif", FW_NORMAL, false).find("Liberation"), std::string::npos);
  EXPECT_NE(ResolveFontFile(u"Tahoma", FW_BOLD, false).find("Bold"), std::string::npos);
  Canvas c(120, 30);
  SelectObject(c.dc(), GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRIC tm;
  GetTextMetrics(c.dc(), &tm);
  // Real faces get a range, as their exact metrics depend on the font file.
  EXPECT_GE(tm.tmHeight, 12);
  EXPECT_LE(tm.tmHeight, 15);
  const String hello = S("Привет");
  const SIZE s = TextExtent(c.dc(), hello);
  EXPECT_GT(s.cx, 25);
  EXPECT_LT(s.cx, 60);
  SetBkMode(c.dc(), TRANSPARENT);
  TextOut(c.dc(), 2, 2, hello.c_str(), static_cast<int>(hello.size()));
  const RECT ink = c.InkBounds();
  EXPECT_FALSE(IsRectEmpty(&ink)) << "Cyrillic glyphs are drawn";
  // The text starts at x = 2; one pixel of ink past its advance width is allowed.
  EXPECT_LE(ink.right, 2 + s.cx + 1);
  // Bold is wider than regular.
  LOGFONT lf;
  // A negative height asks for the character height, without the internal leading a positive one
  // includes.
  lf.lfHeight = -11;
  SetLogFontFaceName(lf, u"MS Sans Serif");
  lf.lfWeight = FW_BOLD;
  Selected bold(c.dc(), CreateFontIndirect(&lf));
  EXPECT_GT(TextExtent(c.dc(), hello).cx, s.cx);
}

TEST(RealFonts, TestSwitchMapsEveryFace) {
  Canvas c(10, 10);
  SelectObject(c.dc(), GetStockObject(DEFAULT_GUI_FONT));
  // The GUI font is already selected here, so the switch has to reach fonts in use and not only
  // those selected later.
  SetFixedTestFontForAllFaces(true);
  // The GUI font asks for 11 pixels: cells 11 tall and 5 wide.
  EXPECT_EQ(TextExtent(c.dc(), u"abc"), (SIZE{15, 11}));
  SetFixedTestFontForAllFaces(false);
  // Different widths for narrow and wide letters show that the proportional face is back.
  EXPECT_NE(TextExtent(c.dc(), u"iii").cx, TextExtent(c.dc(), u"WWW").cx);
}

// A height at either end of the int range (a form file may hold any) is drawn at the largest a
// font is realised at, in the real faces and in the fixed test font alike.
TEST(RealFonts, HeightsAtTheIntEdgesAreDrawnAtTheLargestSize) {
  for (bool testFont : {false, true}) {
    // The minimum is the harder edge: its magnitude does not fit in a LONG, so it cannot simply be
    // negated.
    for (LONG height : {std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::min()}) {
      SCOPED_TRACE(std::to_string(height) + (testFont ? " test font" : " real face"));
      Canvas c(20, 20);
      SetFixedTestFontForAllFaces(testFont);
      LOGFONT lf;
      lf.lfHeight = height;
      SetLogFontFaceName(lf, u"MS Sans Serif");
      Selected big(c.dc(), CreateFontIndirect(&lf));
      TEXTMETRIC tm;
      ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
      EXPECT_GT(tm.tmHeight, 500);
      EXPECT_LE(tm.tmHeight, 2048);
      SetBkMode(c.dc(), OPAQUE);
      // Black behind black text makes the result independent of the glyph's shape: the cell alone
      // must cover the canvas.
      SetBkColor(c.dc(), RGB(0, 0, 0));
      TextOut(c.dc(), -2, -2, u"W", 1);
      EXPECT_EQ(c.InkBounds(), (RECT{0, 0, 20, 20})) << "the character's cell covers the small canvas";
      SetFixedTestFontForAllFaces(false);
    }
  }
}

}  // namespace
