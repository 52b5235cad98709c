// What the visual-styles painter asks the theme to draw (class, part and state for each element and
// state), the sizes it reads from the theme, where its themed text lands, and the standard look it
// falls back to, pixel for pixel, when the theme has no handle.
#include <functional>
#include <vector>

#include "cx/foundation/cxLookAndFeelPainters.h"
#include "cx/foundation/dxThemeManager.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/gdi/VsStyle.h"
#include "platform/gdi/testing/TestThemeProvider.h"

namespace cx_vs_painter_parts {

TcxLookAndFeelPainterClass XP() { return TcxWinXPLookAndFeelPainter::Class(); }
TcxLookAndFeelPainterClass Standard() { return TcxStandardLookAndFeelPainter::Class(); }

const RECT kR{2, 2, 42, 22};

struct Drawn {
  const char16_t* cls;
  int part, state;
};

struct DrawCase {
  const char* name;
  std::function<void(TcxCanvas*)> paint;
  std::vector<Drawn> drawn;
};

TEST(CxVisualStylesPainterParts, EachElementAndStateDrawsItsPartAndState) {
  auto Button = [](TcxButtonState s) { return [s](TcxCanvas* c) { XP()->PaintButtonBackground(c, kR, s); }; };
  auto Check = [](TcxButtonState s, bool on) {
    return [s, on](TcxCanvas* c) { XP()->PaintCheck(c, kR, s, on, clRed); };
  };
  auto Arrow = [](TcxArrowDirection d, TcxButtonState s) {
    return [d, s](TcxCanvas* c) { XP()->PaintArrowButton(c, kR, s, d); };
  };
  auto Bar = [](bool horz, TcxScrollBarPart part, TcxButtonState s) {
    return [=](TcxCanvas* c) { XP()->PaintScrollBarPart(c, horz, kR, part, s); };
  };
  const DrawCase cases[] = {
      {"default push button", Button(cxbsDefault), {{u"Button", BP_PUSHBUTTON, 5}}},
      {"normal push button", Button(cxbsNormal), {{u"Button", BP_PUSHBUTTON, 1}}},
      {"hot push button", Button(cxbsHot), {{u"Button", BP_PUSHBUTTON, 2}}},
      {"pressed push button", Button(cxbsPressed), {{u"Button", BP_PUSHBUTTON, 3}}},
      {"disabled push button", Button(cxbsDisabled), {{u"Button", BP_PUSHBUTTON, 4}}},
      {"check box off, default", Check(cxbsDefault, false), {{u"Button", BP_CHECKBOX, 1}}},
      {"check box off, hot", Check(cxbsHot, false), {{u"Button", BP_CHECKBOX, 2}}},
      {"check box on, normal", Check(cxbsNormal, true), {{u"Button", BP_CHECKBOX, 5}}},
      {"check box on, pressed", Check(cxbsPressed, true), {{u"Button", BP_CHECKBOX, 7}}},
      {"check box on, disabled", Check(cxbsDisabled, true), {{u"Button", BP_CHECKBOX, 8}}},
      {"close button, hot", [](TcxCanvas* c) { XP()->PaintCloseButton(c, kR, cxbsHot); },
       {{u"Window", WP_SMALLCLOSEBUTTON, 2}}},
      {"drop-down button, disabled", [](TcxCanvas* c) { XP()->PaintDropDownButton(c, kR, cxbsDisabled, true); },
       {{u"ComboBox", CP_DROPDOWNBUTTON, 4}}},
      {"expanded glyph", [](TcxCanvas* c) { XP()->PaintExpandButton(c, kR, true); }, {{u"TreeView", TVP_GLYPH, 2}}},
      {"collapsed glyph", [](TcxCanvas* c) { XP()->PaintExpandButton(c, kR, false); },
       {{u"TreeView", TVP_GLYPH, 1}}},
      {"arrow up, normal", Arrow(adUp, cxbsNormal), {{u"ScrollBar", SBP_ARROWBTN, 1}}},
      {"arrow down, hot", Arrow(adDown, cxbsHot), {{u"ScrollBar", SBP_ARROWBTN, 6}}},
      {"arrow left, pressed", Arrow(adLeft, cxbsPressed), {{u"ScrollBar", SBP_ARROWBTN, 11}}},
      {"arrow right, disabled", Arrow(adRight, cxbsDisabled), {{u"ScrollBar", SBP_ARROWBTN, 16}}},
      {"arrow right, default", Arrow(adRight, cxbsDefault), {{u"ScrollBar", SBP_ARROWBTN, 13}}},
      {"horizontal thumb, hot", Bar(true, sbpThumbnail, cxbsHot), {{u"ScrollBar", 2, 2}, {u"ScrollBar", 8, 0}}},
      {"vertical thumb, default", Bar(false, sbpThumbnail, cxbsDefault),
       {{u"ScrollBar", 3, 1}, {u"ScrollBar", 9, 0}}},
      {"horizontal page up, pressed", Bar(true, sbpPageUp, cxbsPressed), {{u"ScrollBar", 4, 3}}},
      {"horizontal page down", Bar(true, sbpPageDown, cxbsNormal), {{u"ScrollBar", 5, 1}}},
      {"vertical page up, disabled", Bar(false, sbpPageUp, cxbsDisabled), {{u"ScrollBar", 6, 4}}},
      {"vertical page down", Bar(false, sbpPageDown, cxbsNormal), {{u"ScrollBar", 7, 1}}},
      {"vertical line down", Bar(false, sbpLineDown, cxbsHot), {{u"ScrollBar", SBP_ARROWBTN, 6}}},
      {"horizontal line up", Bar(true, sbpLineUp, cxbsNormal), {{u"ScrollBar", SBP_ARROWBTN, 9}}},
      {"empty scroll-bar part", [](TcxCanvas* c) { XP()->PaintScrollBarPart(c, true, {5, 5, 5, 20}, sbpThumbnail, cxbsNormal); },
       {}},
      {"disabled header", [](TcxCanvas* c) {
         XP()->PaintHeader(c, kR, kR, {}, cxBordersAll, cxbsDisabled, taLeftJustify, vaTop, false, false, u"",
                           c->Font(), clBlack, clWhite);
       },
       {{u"Header", HP_HEADERITEM, 1}}},
      {"hot header", [](TcxCanvas* c) {
         XP()->PaintHeader(c, kR, kR, {}, cxBordersAll, cxbsHot, taLeftJustify, vaTop, false, false, u"",
                           c->Font(), clBlack, clWhite);
       },
       {{u"Header", HP_HEADERITEM, 2}}},
      {"footer cell", [](TcxCanvas* c) {
         XP()->PaintFooterCell(c, kR, taLeftJustify, vaTop, false, u"", c->Font(), clBlack, clWhite);
       },
       {{u"TrackBar", TKP_TRACK, 1}}},
      {"hot tab", [](TcxCanvas* c) {
         XP()->PaintTab(c, kR, cxBordersAll, u"", cxbsHot, false, c->Font(), clBlack, clWhite);
       },
       {{u"Tab", TABP_TABITEM, 2}}},
      {"vertical tab", [](TcxCanvas* c) {
         XP()->PaintTab(c, kR, cxBordersAll, u"", cxbsHot, true, c->Font(), clBlack, clWhite);
       },
       {}},
  };
  TestThemeProvider p;
  ScopedThemeProvider scope(&p);
  for (const DrawCase& k : cases) {
    SCOPED_TRACE(k.name);
    TTestCanvas c(60, 40);
    p.ClearDraws();
    k.paint(c.Cx());
    ASSERT_EQ(p.Draws().size(), k.drawn.size());
    for (size_t i = 0; i < k.drawn.size(); ++i) {
      EXPECT_EQ(p.Draws()[i].className, String(k.drawn[i].cls));
      EXPECT_EQ(p.Draws()[i].part, k.drawn[i].part);
      EXPECT_EQ(p.Draws()[i].state, k.drawn[i].state);
    }
  }
}

TEST(CxVisualStylesPainterParts, SizesComeFromTheTheme) {
  TestThemeProvider p;
  p.SetPartSize(u"Button", BP_CHECKBOX, 5, SIZE{17, 15});
  p.SetPartSize(u"Window", WP_SMALLCLOSEBUTTON, 1, SIZE{11, 9});
  p.SetPartSize(u"TreeView", TVP_GLYPH, 2, SIZE{10, 12});
  p.SetContentMargins(u"Button", BP_PUSHBUTTON, MARGINS{3, 1, 1, 1});
  p.SetContentMargins(u"Header", HP_HEADERITEM, MARGINS{3, 1, 4, 1});  // left 3, top 4
  p.SetContentMargins(u"TrackBar", TKP_TRACK, MARGINS{5, 1, 1, 1});
  ScopedThemeProvider scope(&p);
  EXPECT_EQ(XP()->GetCheckBorderSize(), 0);
  EXPECT_EQ(XP()->GetCheckButtonSize().cx, 17);
  EXPECT_EQ(XP()->GetCheckButtonSize().cy, 15);
  EXPECT_EQ(XP()->GetCloseButtonSize().cx, 15);
  EXPECT_EQ(XP()->GetCloseButtonSize().cy, 13);
  EXPECT_EQ(XP()->GetExpandButtonSize(), 10);
  EXPECT_EQ(XP()->GetButtonBorderSize(cxbsHot), 3);
  EXPECT_EQ(XP()->GetHeaderBorderSize(), 3);  // (3 + 4) div 2
  EXPECT_EQ(XP()->GetFooterCellBorderSize(), 5);
  EXPECT_EQ(XP()->GetBorderSize(), 1);
  TTestCanvas c(10, 10);
  EXPECT_EQ(XP()->GetButtonContentBounds(c.Cx(), {0, 0, 50, 20}), (RECT{3, 1, 49, 19}));
}

TEST(CxVisualStylesPainterParts, WithoutAHandleEverySizeIsTheStandardOne) {
  TestThemeProvider p(std::vector<String>{u"Edit"});  // no Button, Window, TreeView, Header, ListView
  ScopedThemeProvider scope(&p);
  EXPECT_EQ(XP()->GetCheckBorderSize(), 2);
  EXPECT_EQ(XP()->GetCheckButtonSize().cx, 13);
  EXPECT_EQ(XP()->GetCloseButtonSize().cx, 16);
  EXPECT_EQ(XP()->GetCloseButtonSize().cy, 14);
  EXPECT_EQ(XP()->GetExpandButtonSize(), Standard()->GetExpandButtonSize());
  EXPECT_EQ(XP()->GetButtonBorderSize(cxbsPressed), Standard()->GetButtonBorderSize(cxbsNormal));
  EXPECT_EQ(XP()->GetHeaderBorderSize(), Standard()->GetHeaderBorderSize());
  EXPECT_EQ(XP()->GetBorderSize(), Standard()->GetBorderSize());
  EXPECT_EQ(XP()->GetButtonColor(cxbsNormal), clBtnFace);
  EXPECT_FALSE(XP()->IsTabThemed(false));
  EXPECT_TRUE(XP()->IsButtonHotTrack());
  TTestCanvas c(10, 10);
  EXPECT_EQ(XP()->GetButtonContentBounds(c.Cx(), {0, 0, 50, 20}), (RECT{4, 4, 46, 16}));
}

// Each paints the same on two canvases through two painters.
struct FallbackCase {
  const char* name;
  std::function<void(TcxLookAndFeelPainterClass, TcxCanvas*)> paint;
};

TEST(CxVisualStylesPainterParts, WithVisualStylesOffItDrawsTheStandardLook) {
  const FallbackCase cases[] = {
      {"border", [](auto P, TcxCanvas* c) { P->PaintBorder(c, kR); }},
      {"hot button", [](auto P, TcxCanvas* c) { P->PaintButton(c, kR, u"OK", cxbsHot, true, clRed, clBlue); }},
      {"check", [](auto P, TcxCanvas* c) { P->PaintCheck(c, kR, cxbsNormal, true, clWindow); }},
      {"check border", [](auto P, TcxCanvas* c) { P->PaintCheckBorder(c, kR, cxbsNormal); }},
      {"expand button", [](auto P, TcxCanvas* c) { P->PaintExpandButton(c, {2, 2, 11, 11}, true); }},
      {"pressed arrow", [](auto P, TcxCanvas* c) { P->PaintArrowButton(c, kR, cxbsPressed, adLeft); }},
      {"drop-down", [](auto P, TcxCanvas* c) { P->PaintDropDownButton(c, kR, cxbsHot, false); }},
      {"thumb", [](auto P, TcxCanvas* c) { P->PaintScrollBarPart(c, false, kR, sbpThumbnail, cxbsNormal); }},
      {"page", [](auto P, TcxCanvas* c) { P->PaintScrollBarPart(c, false, kR, sbpPageDown, cxbsPressed); }},
      {"footer border", [](auto P, TcxCanvas* c) { P->PaintFooterBorder(c, kR); }},
      {"tabs background", [](auto P, TcxCanvas* c) { P->PaintTabsBackground(c, kR, cxBordersAll, false); }},
  };
  for (bool providerWithoutClasses : {false, true}) {
    TestThemeProvider p(std::vector<String>{u"Clock"});
    std::unique_ptr<ScopedThemeProvider> scope;
    if (providerWithoutClasses) scope = std::make_unique<ScopedThemeProvider>(&p);
    for (const FallbackCase& k : cases) {
      SCOPED_TRACE(testing::Message() << k.name << (providerWithoutClasses ? ", classes missing" : ", themes off"));
      TTestCanvas xp(60, 40, clYellow), standard(60, 40, clYellow);
      k.paint(XP(), xp.Cx());
      k.paint(Standard(), standard.Cx());
      int differing = 0;
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) differing += xp.Pixel(x, y) != standard.Pixel(x, y);
      EXPECT_EQ(differing, 0);
      EXPECT_NE(standard.Bounds(), RECT{}) << "the element draws nothing";
    }
  }
}

TEST(CxVisualStylesPainterParts, AThemedButtonIgnoresTheColoursItIsGiven) {
  TestThemeProvider p;
  ScopedThemeProvider scope(&p);
  TTestCanvas a(60, 40), b(60, 40);
  XP()->PaintButton(a.Cx(), kR, u"OK", cxbsNormal, true, clRed, clBlue);
  XP()->PaintButton(b.Cx(), kR, u"OK", cxbsNormal, false, clLime, clYellow);
  EXPECT_EQ(a.Count(clRed) + a.Count(clBlue), 0);
  EXPECT_EQ(a.Bounds(), b.Bounds());
  EXPECT_EQ(a.Count(p.FillColor(u"Button", BP_PUSHBUTTON, 1)), b.Count(p.FillColor(u"Button", BP_PUSHBUTTON, 1)));
  EXPECT_GT(a.Count(clBlack), 0) << "the caption is drawn";
}

TEST(CxVisualStylesPainterParts, APressedThemedHeaderMovesItsCaptionOnePixel) {
  TestThemeProvider p;
  ScopedThemeProvider scope(&p);
  RECT ink[2];
  const TcxButtonState states[] = {cxbsNormal, cxbsPressed};
  for (int i = 0; i < 2; ++i) {
    TTestCanvas c(80, 40);
    XP()->PaintHeader(c.Cx(), {0, 0, 80, 40}, {4, 4, 76, 36}, {}, cxBordersAll, states[i], taLeftJustify, vaTop,
                      false, false, u"AB", c.Cx()->Font(), clBlack, clWhite);
    ink[i] = c.Bounds(clBlack);
  }
  EXPECT_EQ(ink[0], FixedFontInk(4, 4, 2));
  EXPECT_EQ(ink[1], FixedFontInk(5, 5, 2));
}

TEST(CxVisualStylesPainterParts, ThemedTextTakesTheAlignmentAndTheTextColour) {
  TestThemeProvider p;
  ScopedThemeProvider scope(&p);
  struct Case {
    TAlignment horz;
    TcxAlignmentVert vert;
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
    RECT drawn;
  } cases[] = {
      {cxBordersAll, cxbsNormal, {10, 10, 40, 30}},
      {{bTop, bRight, bBottom}, cxbsNormal, {8, 10, 40, 30}},
      {{bLeft, bTop}, cxbsPressed, {10, 10, 42, 31}},
  };
  for (const Case& k : cases) {
    p.ClearDraws();
    XP()->PaintTab(c.Cx(), {10, 10, 40, 30}, k.borders, u"", k.state, false, c.Cx()->Font(), clBlack, clWhite);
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
  EXPECT_EQ(c.Count(clRed), 20 * 4 - 4);
  EXPECT_EQ(c.Bounds(clRed), (RECT{5, 5, 25, 25}));
  c.Cx()->Brush()->SetColor(clBlue);
  c.Cx()->FillRect({0, 0, 30, 30});
  EXPECT_EQ(c.Count(clBlue), 900) << "the clip was restored";
}

}  // namespace cx_vs_painter_parts
