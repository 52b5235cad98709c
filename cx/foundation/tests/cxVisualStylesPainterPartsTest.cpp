// Where the visual-styles painter puts its themed text (alignment and colour), where its tabs and tab
// pane stand, and the one-pixel ring its themed border draws.

#include "cx/foundation/cxLookAndFeelPainters.h"
#include "cx/foundation/dxThemeManager.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/gdi/VsStyle.h"
#include "platform/gdi/testing/TestThemeProvider.h"

namespace cx_vs_painter_parts {

TcxLookAndFeelPainterClass XP() { return TcxWinXPLookAndFeelPainter::Class(); }

const RECT kR{2, 2, 42, 22};

TEST(CxVisualStylesPainterParts, ThemedTextTakesTheAlignmentAndTheTextColour) {
  TestThemeProvider p;
  ScopedThemeProvider scope(&p);
  struct Case {
    TAlignment horz;
    TcxAlignmentVert vert;
    // The expected ink follows from the text area {12, 12, 68, 48}, the cell {9, 9, 71, 51} less 3
    // on each side. "AB" takes 16 by 16 pixels, so right and bottom alignment start it at 68 - 16
    // = 52 and 48 - 16 = 32, and centring starts it at 40 - 8 = 32 and 30 - 8 = 22.
    RECT ink;
  } cases[] = {
      // The text area is the cell less the theme's border (1) and 2 more.
      {taLeftJustify, vaTop, FixedFontInk(12, 12, 2)},
      {taRightJustify, vaBottom, FixedFontInk(52, 32, 2)},
      {taCenter, vaCenter, FixedFontInk(32, 22, 2)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.horz);
    TTestCanvas c(80, 60);
    XP()->PaintFooterCell(c.Cx(), {9, 9, 71, 51}, k.horz, k.vert, false, u"AB", c.Cx()->Font(), clRed, clWhite);
    EXPECT_EQ(c.Bounds(clRed), k.ink);
  }
  TTestCanvas empty(80, 60);
  p.ClearDraws();
  const HTHEME h = dxOpenThemeByType(tcHeader);
  static_cast<const TcxWinXPLookAndFeelPainter*>(XP())->PaintNativeText(
      empty.Cx(), h, HP_HEADERITEM, 1, {0, 0, 80, 60}, {0, 0, 80, 60}, taLeftJustify, vaTop, false, false, u"",
      empty.Cx()->Font(), clRed, clWhite);
  // An empty text leaves no red pixel, so the bounds of red stay the zero rectangle.
  EXPECT_EQ(empty.Bounds(), RECT{});
}

TEST(CxVisualStylesPainterParts, TabsAndTheirPaneStandWhereTheThemeWantsThem) {
  TestThemeProvider p;
  p.SetContentMargins(u"Tab", TABP_PANE, MARGINS{3, 5, 1, 1});  // left 3, right 5
  ScopedThemeProvider scope(&p);
  TTestCanvas c(80, 60);
  struct Case {
    TcxBorders borders;
    TcxButtonState state;
    // A missing left or right side moves that edge out by 2 (10 to 8, 40 to 42), and the pressed
    // tab reaches 1 lower (30 to 31).
    RECT drawn;
  } cases[] = {
      {cxBordersAll, cxbsNormal, {10, 10, 40, 30}},
      {{bTop, bRight, bBottom}, cxbsNormal, {8, 10, 40, 30}},
      {{bLeft, bTop}, cxbsPressed, {10, 10, 42, 31}},
  };
  for (const Case& k : cases) {
    p.ClearDraws();
    XP()->PaintTab(c.Cx(), {10, 10, 40, 30}, k.borders, u"", k.state, false, c.Cx()->Font(), clBlack, clWhite);
    // This must be an assertion that stops the test, because the next line reads the first record.
    ASSERT_EQ(p.Draws().size(), 1u);
    EXPECT_EQ(p.Draws()[0].rect, k.drawn);
  }
  p.ClearDraws();
  XP()->PaintTabsBackground(c.Cx(), {10, 10, 40, 30}, cxBordersAll, false);
  ASSERT_EQ(p.Draws().size(), 1u);
  EXPECT_EQ(p.Draws()[0].part, TABP_PANE);
  // Right: 40 + (10 - 13) + (40 - 35); bottom 10 below.
  EXPECT_EQ(p.Draws()[0].rect, (RECT{10, 10, 42, 40}));
}

TEST(CxVisualStylesPainterParts, AThemedBorderDrawsOnlyItsOuterRing) {
  TestThemeProvider p;
  p.SetColor(u"ListView", 5, 0, TMT_FILLCOLOR, RGB(255, 0, 0));
  ScopedThemeProvider scope(&p);
  TTestCanvas c(30, 30);
  XP()->PaintBorder(c.Cx(), {5, 5, 25, 25});
  // The ring of a 20 by 20 square has 4 * 20 pixels less the 4 corners counted twice, which is 76.
  EXPECT_EQ(c.Count(clRed), 20 * 4 - 4);
  EXPECT_EQ(c.Bounds(clRed), (RECT{5, 5, 25, 25}));
  // Filling the whole canvas through the same TcxCanvas shows a clip left behind by PaintBorder:
  // all 30 * 30 = 900 pixels turn blue only if none remains.
  c.Cx()->Brush()->SetColor(clBlue);
  c.Cx()->FillRect({0, 0, 30, 30});
  EXPECT_EQ(c.Count(clBlue), 900) << "the clip was restored";
}

}  // namespace cx_vs_painter_parts
