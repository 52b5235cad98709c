// The visual-styles painter and the theme handles under it: with styles switched off after handles
// were opened it draws the standard look, element by element; with styles it draws the theme's
// parts in the states of its tables; handles follow a theme change with the class list they had.
#include <functional>
#include <memory>

#include "cx/foundation/cxLookAndFeelPainters.h"
#include "cx/foundation/dxThemeManager.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/VsStyle.h"
#include "platform/gdi/testing/TestThemeProvider.h"
#include "platform/rtl/StrUtils.h"

namespace visual_styles_fallback {

using Paint = std::function<void(TcxLookAndFeelPainterClass, TcxCanvas*)>;

struct PaintCase {
  const char* name;
  Paint paint;
};

std::vector<COLORREF> PixelsOf(TTestCanvas& c) {
  std::vector<COLORREF> result;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) result.push_back(static_cast<COLORREF>(c.Pixel(x, y)));
  return result;
}

std::vector<COLORREF> Draw(TcxLookAndFeelPainterClass APainter, const Paint& APaint) {
  TTestCanvas canvas(60, 40, clWhite);
  APaint(APainter, canvas.Cx());
  return PixelsOf(canvas);
}

const RECT kR{4, 4, 52, 32};

std::vector<PaintCase> Operations() {
  return {
      {"button",
       [](auto p, auto c) { p->PaintButton(c, kR, u"ab", cxbsNormal, true, clRed, clBlue); }},
      {"button background", [](auto p, auto c) { p->PaintButtonBackground(c, kR, cxbsHot); }},
      {"arrow button", [](auto p, auto c) { p->PaintArrowButton(c, kR, cxbsPressed, adLeft); }},
      {"border", [](auto p, auto c) { p->PaintBorder(c, kR); }},
      {"check", [](auto p, auto c) { p->PaintCheck(c, RECT{4, 4, 17, 17}, cxbsNormal, true, clWindow); }},
      {"check border", [](auto p, auto c) { p->PaintCheckBorder(c, RECT{4, 4, 17, 17}, cxbsNormal); }},
      {"expand button", [](auto p, auto c) { p->PaintExpandButton(c, RECT{4, 4, 15, 15}, true); }},
      {"header",
       [](auto p, auto c) {
         p->PaintHeader(c, kR, kR, {}, cxBordersAll, cxbsPressed, taLeftJustify, vaCenter, false, false, u"ab",
                        c->Font(), clBlack, clBtnFace);
       }},
      {"footer cell",
       [](auto p, auto c) {
         p->PaintFooterCell(c, kR, taLeftJustify, vaCenter, false, u"ab", c->Font(), clBlack, clBtnFace);
       }},
      {"footer border", [](auto p, auto c) { p->PaintFooterBorder(c, kR); }},
      {"close button", [](auto p, auto c) { p->PaintCloseButton(c, kR, cxbsHot); }},
      {"drop-down button", [](auto p, auto c) { p->PaintDropDownButton(c, kR, cxbsPressed, true); }},
      {"tab", [](auto p, auto c) { p->PaintTab(c, kR, cxBordersAll, u"ab", cxbsPressed, false, c->Font(), clBlack, clBtnFace); }},
      {"tabs background", [](auto p, auto c) { p->PaintTabsBackground(c, kR, cxBordersAll, false); }},
      {"scroll-bar thumb",
       [](auto p, auto c) { p->PaintScrollBarPart(c, true, kR, sbpThumbnail, cxbsHot); }},
      {"scroll-bar page",
       [](auto p, auto c) { p->PaintScrollBarPart(c, false, kR, sbpPageDown, cxbsPressed); }},
  };
}

TcxLookAndFeelPainterClass XP() { return TcxWinXPLookAndFeelPainter::Class(); }
TcxLookAndFeelPainterClass Standard() { return TcxStandardLookAndFeelPainter::Class(); }

void ThemeChange() { Application->ProcessMessages(); }


TEST(CxVisualStylesPainter, StylesSwitchedOffAfterUseDrawTheStandardLookEverywhere) {
  std::vector<std::vector<COLORREF>> standard;
  for (const PaintCase& op : Operations()) standard.push_back(Draw(Standard(), op.paint));
  {
    TestThemeProvider theme;
    ScopedThemeProvider on(&theme);
    ThemeChange();
    // Every class the operations use is opened and cached while styles are on.
    for (const PaintCase& op : Operations()) Draw(XP(), op.paint);
    EXPECT_FALSE(theme.Draws().empty());
  }
  ThemeChange();
  ASSERT_FALSE(dxThemesAvailable());
  const std::vector<PaintCase> ops = Operations();
  for (size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(Draw(XP(), ops[i].paint), standard[i]) << ops[i].name;

  struct Size {
    const char* name;
    int xp, standard;
  } sizes[] = {
      {"border", XP()->GetBorderSize(), 2},
      {"button border, pressed", XP()->GetButtonBorderSize(cxbsPressed), 2},
      {"check border", XP()->GetCheckBorderSize(), 2},
      {"expand button", XP()->GetExpandButtonSize(), 12},
      {"header border", XP()->GetHeaderBorderSize(), 1},
      {"check button width", XP()->GetCheckButtonSize().cx, 13},
      {"close button width", XP()->GetCloseButtonSize().cx, 16},
      {"close button height", XP()->GetCloseButtonSize().cy, 14},
      {"button colour", static_cast<int>(XP()->GetButtonColor(cxbsHot)), static_cast<int>(clBtnFace)},
  };
  for (const Size& s : sizes) EXPECT_EQ(s.xp, s.standard) << s.name;
}

TEST(CxVisualStylesPainter, ThemedPartsAreDrawnInTheStatesOfTheTables) {
  TestThemeProvider theme;
  ScopedThemeProvider on(&theme);
  ThemeChange();
  struct Case {
    const char* name;
    Paint paint;
    const char16_t* cls;
    int part, state;
  } cases[] = {
      {"push default", [](auto p, auto c) { p->PaintButton(c, kR, u"", cxbsDefault); }, u"Button", BP_PUSHBUTTON, 5},
      {"push hot", [](auto p, auto c) { p->PaintButton(c, kR, u"", cxbsHot); }, u"Button", BP_PUSHBUTTON, 2},
      {"push disabled", [](auto p, auto c) { p->PaintButtonBackground(c, kR, cxbsDisabled); }, u"Button",
       BP_PUSHBUTTON, 4},
      {"check, checked, pressed", [](auto p, auto c) { p->PaintCheck(c, kR, cxbsPressed, true, clRed); }, u"Button",
       BP_CHECKBOX, 7},
      {"check, unchecked, default", [](auto p, auto c) { p->PaintCheck(c, kR, cxbsDefault, false, clRed); },
       u"Button", BP_CHECKBOX, 1},
      {"arrow up, normal", [](auto p, auto c) { p->PaintArrowButton(c, kR, cxbsNormal, adUp); }, u"ScrollBar",
       SBP_ARROWBTN, 1},
      {"arrow down, pressed", [](auto p, auto c) { p->PaintArrowButton(c, kR, cxbsPressed, adDown); },
       u"ScrollBar", SBP_ARROWBTN, 7},
      {"arrow left, disabled", [](auto p, auto c) { p->PaintArrowButton(c, kR, cxbsDisabled, adLeft); },
       u"ScrollBar", SBP_ARROWBTN, 12},
      {"arrow right, hot", [](auto p, auto c) { p->PaintArrowButton(c, kR, cxbsHot, adRight); }, u"ScrollBar",
       SBP_ARROWBTN, 14},
      {"header, disabled", [](auto p, auto c) {
         p->PaintHeader(c, kR, kR, {}, cxBordersAll, cxbsDisabled, taLeftJustify, vaCenter, false, false, u"",
                        c->Font(), clBlack, clBtnFace);
       }, u"Header", HP_HEADERITEM, 1},
      {"vertical page up, hot", [](auto p, auto c) { p->PaintScrollBarPart(c, false, kR, sbpPageUp, cxbsHot); },
       u"ScrollBar", 6, 2},
      {"horizontal page down, pressed",
       [](auto p, auto c) { p->PaintScrollBarPart(c, true, kR, sbpPageDown, cxbsPressed); }, u"ScrollBar", 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    theme.ClearDraws();
    TTestCanvas canvas(60, 40);
    c.paint(XP(), canvas.Cx());
    ASSERT_FALSE(theme.Draws().empty());
    const auto& d = theme.Draws().front();
    EXPECT_EQ(LowerCase(d.className), LowerCase(String(c.cls)));
    EXPECT_EQ(d.part, c.part);
    EXPECT_EQ(d.state, c.state);
  }
}

TEST(CxVisualStylesPainter, ThemedLooksIgnoreColoursAndVerticalTabsNeverUseTheTheme) {
  TestThemeProvider theme;
  theme.SetPartSize(u"Button", BP_CHECKBOX, CBS_CHECKEDNORMAL, SIZE{15, 17});
  ScopedThemeProvider on(&theme);
  ThemeChange();
  EXPECT_EQ(Draw(XP(), [](auto p, auto c) { p->PaintButton(c, kR, u"ab", cxbsNormal, true, clRed, clBlue); }),
            Draw(XP(), [](auto p, auto c) { p->PaintButton(c, kR, u"ab", cxbsNormal, true, clLime, clYellow); }));
  EXPECT_EQ(XP()->GetCheckBorderSize(), 0);
  EXPECT_EQ(XP()->GetCheckButtonSize().cx, 15);
  EXPECT_EQ(XP()->GetCheckButtonSize().cy, 17);

  theme.ClearDraws();
  TTestCanvas canvas(60, 40);
  XP()->PaintTab(canvas.Cx(), kR, cxBordersAll, u"ab", cxbsPressed, true, canvas.Cx()->Font(), clBlack, clBtnFace);
  XP()->PaintTabsBackground(canvas.Cx(), kR, cxBordersAll, true);
  EXPECT_TRUE(theme.Draws().empty()) << "vertical tabs";
  EXPECT_FALSE(XP()->IsTabThemed(true));
  EXPECT_TRUE(XP()->IsTabThemed(false));
}

TEST(CxVisualStylesPainter, APressedThemedHeaderMovesItsCaptionOnePixelRightAndDown) {
  TestThemeProvider theme;
  ScopedThemeProvider on(&theme);
  ThemeChange();
  auto captionInk = [](TcxButtonState AState) {
    TTestCanvas canvas(60, 40);
    XP()->PaintHeader(canvas.Cx(), kR, RECT{8, 8, 48, 28}, {}, cxBordersAll, AState, taLeftJustify, vaTop, false,
                      false, u"ab", canvas.Cx()->Font(), clBlack, clBtnFace);
    return canvas.Bounds(clBlack);
  };
  RECT normal = captionInk(cxbsNormal);
  ASSERT_FALSE(IsRectEmpty(&normal));
  OffsetRect(&normal, 1, 1);
  EXPECT_EQ(captionInk(cxbsPressed), normal);
}

TEST(CxThemeHandles, OffThemesOpenNothingAndAChangeReopensWithTheKeptClassList) {
  {
    TestThemeProvider theme;
    ScopedThemeProvider on(&theme);
    ThemeChange();
    EXPECT_NE(dxOpenThemeByType(tcButton), nullptr);
    // The Tab class entry opened with a list whose first known class is Edit.
    EXPECT_NE(dxOpenThemeByType(tcTab, u"NoSuchClass;Edit"), nullptr);
    EXPECT_EQ(dxOpenThemeByType(tcTab), dxOpenThemeByType(tcTab)) << "cached";
  }
  ThemeChange();
  EXPECT_EQ(dxOpenThemeByType(tcButton), nullptr) << "styles off: nothing, even for a class opened before";
  EXPECT_EQ(dxCloseThemeByType(tcButton), 1) << "closing while styles are off";

  // A style that knows Edit and not Tab: the Tab entry opens again through the list it had.
  TestThemeProvider editOnly({u"Edit"});
  ScopedThemeProvider on(&editOnly);
  ThemeChange();
  EXPECT_NE(dxOpenThemeByType(tcTab), nullptr);
  EXPECT_EQ(dxOpenThemeByType(tcButton), nullptr);
  EXPECT_EQ(dxCloseThemeByType(tcButton), 0) << "no handle to close";
  EXPECT_TRUE(dxThemesAvailable({tcEdit, tcTab}));
  EXPECT_FALSE(dxThemesAvailable({tcEdit, tcButton}));
}

TEST(CxThemeHandles, SubscribersAreCalledInOrderAndOneFreedInItsCallIsNotCalledAgain) {
  std::vector<int> calls;
  auto first = std::make_unique<TdxThemeChangedNotificator>();
  auto second = std::make_unique<TdxThemeChangedNotificator>();
  auto third = std::make_unique<TdxThemeChangedNotificator>();
  first->OnThemeChanged = [&] { calls.push_back(1); };
  second->OnThemeChanged = [&] {
    calls.push_back(2);
    second.reset();  // a subscriber freeing itself in its own call
  };
  third->OnThemeChanged = [&] { calls.push_back(3); };
  {
    TestThemeProvider theme;
    ScopedThemeProvider on(&theme);
    ThemeChange();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    calls.clear();
  }
  ThemeChange();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

}  // namespace visual_styles_fallback
