// The visual-styles painter with styles switched off after its theme handles were opened draws the
// standard look, element by element; a theme-change subscriber may free itself in its own call.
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

// One painter call with its arguments fixed, so the same drawing can be run through different
// painter classes; the name labels a failure.
struct PaintCase {
  const char* name;
  Paint paint;
};

// Reads the canvas row by row, so pixel (x, y) lands at index y * width + x and two canvases of
// equal size can be compared with a plain vector comparison.
std::vector<COLORREF> PixelsOf(TTestCanvas& c) {
  std::vector<COLORREF> result;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) result.push_back(static_cast<COLORREF>(c.Pixel(x, y)));
  return result;
}

// Each drawing gets its own white 60 by 40 canvas, so nothing is carried over from an earlier
// operation and any difference comes from the painter.
std::vector<COLORREF> Draw(TcxLookAndFeelPainterClass APainter, const Paint& APaint) {
  TTestCanvas canvas(60, 40, clWhite);
  APaint(APainter, canvas.Cx());
  return PixelsOf(canvas);
}

// Lies inside the 60 by 40 canvas with 4 pixels free at the left and top and 8 at the right and
// bottom, so paint that strays outside the rectangle is compared too.
const RECT kR{4, 4, 52, 32};

// Builds the list anew on each call, always in the same order. The first test relies on that order
// when it matches results by index.
std::vector<PaintCase> Operations() {
  return {
      {"button", [](auto p, auto c) { p->PaintButton(c, kR, u"ab", cxbsNormal, true, clRed, clBlue); }},
      {"button background", [](auto p, auto c) { p->PaintButtonBackground(c, kR, cxbsHot); }},
      {"arrow button", [](auto p, auto c) { p->PaintArrowButton(c, kR, cxbsPressed, adLeft); }},
      {"border", [](auto p, auto c) { p->PaintBorder(c, kR); }},
      {"check",
       [](auto p, auto c) {
         p->PaintCheck(c, RECT{4, 4, 17, 17}, cxbsNormal, true, clWindow);
       }},
      {"check border",
       [](auto p, auto c) {
         p->PaintCheckBorder(c, RECT{4, 4, 17, 17}, cxbsNormal);
       }},
      {"expand button",
       [](auto p, auto c) {
         p->PaintExpandButton(c, RECT{4, 4, 15, 15}, true);
       }},
      {"header",
       [](auto p, auto c) {
         p->PaintHeader(c, kR, kR, {}, cxBordersAll, cxbsPressed, taLeftJustify, vaCenter, false, false,
                        u"ab", c->Font(), clBlack, clBtnFace);
       }},
      {"footer cell",
       [](auto p, auto c) {
         p->PaintFooterCell(c, kR, taLeftJustify, vaCenter, false, u"ab", c->Font(), clBlack, clBtnFace);
       }},
      {"footer border", [](auto p, auto c) { p->PaintFooterBorder(c, kR); }},
      {"close button", [](auto p, auto c) { p->PaintCloseButton(c, kR, cxbsHot); }},
      {"drop-down button", [](auto p, auto c) { p->PaintDropDownButton(c, kR, cxbsPressed, true); }},
      {"tab",
       [](auto p, auto c) {
         p->PaintTab(c, kR, cxBordersAll, u"ab", cxbsPressed, false, c->Font(), clBlack, clBtnFace);
       }},
      {"tabs background", [](auto p, auto c) { p->PaintTabsBackground(c, kR, cxBordersAll, false); }},
      {"scroll-bar thumb", [](auto p, auto c) { p->PaintScrollBarPart(c, true, kR, sbpThumbnail, cxbsHot); }},
      {"scroll-bar page",
       [](auto p, auto c) { p->PaintScrollBarPart(c, false, kR, sbpPageDown, cxbsPressed); }},
  };
}

TcxLookAndFeelPainterClass XP() { return TcxWinXPLookAndFeelPainter::Class(); }
TcxLookAndFeelPainterClass Standard() { return TcxStandardLookAndFeelPainter::Class(); }

// Runs the message queue; the tests call it after the provider is installed or removed so that the
// painters and subscribers learn of the change.
void ThemeChange() { Application->ProcessMessages(); }

TEST(CxVisualStylesPainter, StylesSwitchedOffAfterUseDrawTheStandardLookEverywhere) {
  // The reference pictures come from the standard painter before any provider is installed, so no
  // theme can influence them.
  std::vector<std::vector<COLORREF>> standard;
  for (const PaintCase& op : Operations()) standard.push_back(Draw(Standard(), op.paint));
  {
    // The provider is declared before the scope that installs it, so it is destroyed after that
    // scope has ended.
    TestThemeProvider theme;
    ScopedThemeProvider on(&theme);
    ThemeChange();
    // Every class the operations use is opened and cached while styles are on.
    for (const PaintCase& op : Operations()) Draw(XP(), op.paint);
    // Proves that the painter really drew through the theme. Without this, the comparison below
    // could pass for a painter that never used one.
    EXPECT_FALSE(theme.Draws().empty());
  }
  ThemeChange();
  // Stops here if styles still count as available, since the comparisons below would then not
  // exercise the fallback.
  ASSERT_FALSE(dxThemesAvailable());
  const std::vector<PaintCase> ops = Operations();
  // Compares whole canvases, so a single differing pixel fails the operation named in the message.
  for (size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(Draw(XP(), ops[i].paint), standard[i]) << ops[i].name;

  // The measurements are taken when this array is initialised, after the styles have gone, and are
  // held against fixed numbers rather than against the standard painter's own answers.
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

TEST(CxThemeHandles, ASubscriberFreedInItsOwnCallIsNotCalledAgainAndTheOthersAre) {
  std::vector<int> calls;
  auto first = std::make_unique<TdxThemeChangedNotificator>();
  auto second = std::make_unique<TdxThemeChangedNotificator>();
  auto third = std::make_unique<TdxThemeChangedNotificator>();
  first->OnThemeChanged = [&] { calls.push_back(1); };
  // The reset destroys the notificator, and with it the function being run, so it has to stay the
  // last statement: nothing captured may be used after it. The number is recorded first for that
  // reason.
  second->OnThemeChanged = [&] {
    calls.push_back(2);
    second.reset();  // a subscriber freeing itself in its own call
  };
  third->OnThemeChanged = [&] { calls.push_back(3); };
  {
    TestThemeProvider theme;
    ScopedThemeProvider on(&theme);
    ThemeChange();
    // All three are called in the order they were created, so freeing the second during its call
    // does not cut off the third.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    // Emptied so that the next check sees only the calls of the second change.
    calls.clear();
  }
  // Leaving the block removed the provider, which makes a second theme change. Only the first and
  // third subscribers still exist to hear it.
  ThemeChange();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

}  // namespace visual_styles_fallback
