// The visual-styles painter's calls to the theme, as the style records them: the scroll-bar parts
// with the thumb's gripper (a disabled thumb too), a tab clipped to its own place on the pixels,
// and the classic sizes the painter answers while the style is away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/foundation/cxLookAndFeelPainters.h"
#include "cx/foundation/dxThemeManager.h"
#include "cx/foundation/tests/cxPaintedPixelsMap.h"
#include "platform/gdi/VsStyle.h"
#include "platform/gdi/testing/TestThemeProvider.h"

namespace visualstylesthemeparts {

using namespace cxpaintedpixels;

TcxLookAndFeelPainterClass XP() { return TcxWinXPLookAndFeelPainter::Class(); }

// Holds just what the scroll-bar cases compare from the style's record; the rectangle is left out
// and is read through DrawnRects instead.
struct Draw {
  std::string className;
  int part, state;
  bool operator==(const Draw&) const = default;
};
// GoogleTest finds this operator through the namespace of Draw and uses it to print both lists
// when a comparison fails.
std::ostream& operator<<(std::ostream& AOut, const Draw& ADraw) {
  return AOut << ADraw.className << " " << ADraw.part << "/" << ADraw.state;
}

class ThemedCanvas {
 public:
  ThemedCanvas() : scope_(&style_), bitmap_(60, 30) {}
  // The body of a destructor runs before the members go, so the theme handles are closed while the
  // style that gave them is still alive and installed.
  ~ThemedCanvas() { dxCloseAllThemes(); }
  // scope_ was built with the address of this object's own style_, so a copy would be tied to the
  // style of another object.
  ThemedCanvas(const ThemedCanvas&) = delete;
  ThemedCanvas& operator=(const ThemedCanvas&) = delete;

  TcxCanvas* Canvas() { return bitmap_.Cx(); }
  PaintedBitmap& Bitmap() { return bitmap_; }
  TestThemeProvider& Style() { return style_; }
  // Reading the draws also clears the record, so each call gives only what was painted since the
  // last one. DrawnRects leaves the record alone and has to be called first when both are wanted.
  std::vector<Draw> Draws() {
    std::vector<Draw> draws;
    for (const auto& d : style_.Draws()) {
      std::string name;
      // The plain cast is enough for the ASCII class names compared here; other characters would
      // be cut to one byte.
      for (char16_t c : d.className) name += static_cast<char>(c);
      draws.push_back({name, d.part, d.state});
    }
    style_.ClearDraws();
    return draws;
  }
  std::vector<RECT> DrawnRects() {
    std::vector<RECT> rects;
    for (const auto& d : style_.Draws()) rects.push_back(d.rect);
    return rects;
  }

 private:
  // The order of these members matters: style_ must exist before scope_ installs it, and it must
  // outlive scope_, which is destroyed first.
  TestThemeProvider style_;
  ScopedThemeProvider scope_;
  PaintedBitmap bitmap_;
};

TEST(cxVisualStylesPainterThemeParts, ScrollBarPartsByBarPartAndState) {
  ThemedCanvas themed;
  struct Case {
    bool horizontal;
    TcxScrollBarPart part;
    TcxButtonState state;
    // The draws in painting order: the thumb comes first and its gripper on top of it. The arrows
    // share one part for both directions, so their state number carries the direction as well, 1
    // for the vertical up arrow at rest and 11 for the pressed horizontal one. Thumb and track
    // have a part per direction and count 1 to 4 from normal to disabled.
    std::vector<Draw> expected;
  } cases[] = {
      {false, sbpLineUp, cxbsDefault, {{"ScrollBar", SBP_ARROWBTN, 1}}},
      {true, sbpLineUp, cxbsPressed, {{"ScrollBar", SBP_ARROWBTN, 11}}},
      {true, sbpThumbnail, cxbsHot, {{"ScrollBar", SBP_THUMBBTNHORZ, 2}, {"ScrollBar", SBP_GRIPPERHORZ, 0}}},
      // Unlike the classic looks, the themed thumb is drawn when disabled.
      {false,
       sbpThumbnail,
       cxbsDisabled,
       {{"ScrollBar", SBP_THUMBBTNVERT, 4}, {"ScrollBar", SBP_GRIPPERVERT, 0}}},
      {true, sbpPageUp, cxbsNormal, {{"ScrollBar", SBP_LOWERTRACKHORZ, 1}}},
      {true, sbpPageDown, cxbsPressed, {{"ScrollBar", SBP_UPPERTRACKHORZ, 3}}},
      {false, sbpPageUp, cxbsHot, {{"ScrollBar", SBP_LOWERTRACKVERT, 2}}},
      {false, sbpPageDown, cxbsDefault, {{"ScrollBar", SBP_UPPERTRACKVERT, 1}}},
  };
  // One canvas serves all cases, since Draws() empties the record after each.
  for (const Case& c : cases) {
    XP()->PaintScrollBarPart(themed.Canvas(), c.horizontal, {0, 0, 16, 16}, c.part, c.state);
    EXPECT_EQ(themed.Draws(), c.expected) << c.horizontal << " " << c.part << " " << c.state;
  }
  // A part of no width draws nothing at all, neither the thumb nor its gripper.
  XP()->PaintScrollBarPart(themed.Canvas(), true, {0, 0, 0, 16}, sbpThumbnail, cxbsNormal);
  EXPECT_TRUE(themed.Draws().empty());
}

TEST(cxVisualStylesPainterThemeParts, TabsGrowPastMissingSidesAndAreClippedToTheirPlace) {
  struct Case {
    const char* what;
    TcxBorders borders;
    TcxButtonState state;
    RECT drawn;    // the rectangle given to the style
    RECT visible;  // what the clipping lets show
  } cases[] = {
      {"all sides, normal", cxBordersAll, cxbsNormal, {10, 2, 50, 22}, {10, 2, 50, 21}},
      {"no left side, hot", {bTop, bRight, bBottom}, cxbsHot, {8, 2, 50, 22}, {10, 2, 50, 21}},
      {"no right side, selected", {bLeft, bTop, bBottom}, cxbsPressed, {10, 2, 52, 23}, {10, 2, 50, 22}},
  };
  // Each case gets a fresh canvas, because pixels painted by the case before would be counted as
  // fill outside the visible place.
  for (const Case& c : cases) {
    ThemedCanvas themed;
    TFont font;
    XP()->PaintTab(themed.Canvas(), {10, 2, 50, 22}, c.borders, u"", c.state, false, &font, clBtnText,
                   clBtnFace);
    // The tab is drawn larger than the place it may show in. Without a left side the style gets
    // left 8 but pixels start at 10; the selected tab without a right side gets {10, 2, 52, 23}
    // and shows {10, 2, 50, 22}. Unless selected, a tab also loses its last row, 22 becoming 21.
    const std::vector<RECT> rects = themed.DrawnRects();
    ASSERT_EQ(rects.size(), 1u) << c.what;
    EXPECT_EQ(rects[0], c.drawn) << c.what;
    const TColor fill = themed.Style().FillColor(u"Tab", TABP_TABITEM,
                                                 c.state == cxbsPressed ? 3
                                                 : c.state == cxbsHot   ? 2
                                                                        : 1);
    PaintedBitmap& b = themed.Bitmap();
    // All 60 * 30 pixels are looked at, so both a gap inside the visible place and a spill outside
    // it fail. The assertion stops at the first wrong pixel instead of reporting hundreds.
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 60; ++x) {
        const bool inside =
            x >= c.visible.left && x < c.visible.right && y >= c.visible.top && y < c.visible.bottom;
        ASSERT_EQ(ColorToRGB(b.Pixel(x, y)) == ColorToRGB(fill), inside) << c.what << " at " << x << "," << y;
      }
  }
  ThemedCanvas themed;
  TFont font;
  // The same rectangle and sides as in the first case, but with the vertical flag set.
  XP()->PaintTab(themed.Canvas(), {10, 2, 50, 22}, cxBordersAll, u"", cxbsNormal, true, &font, clBtnText,
                 clBtnFace);
  EXPECT_TRUE(themed.Draws().empty()) << "vertical tabs are never themed";
}

TEST(cxVisualStylesPainterThemeParts, WithoutTheStyleTheButtonFrameIsTheStandardNormalOne) {
  PaintedBitmap bitmap(4, 4);
  // No provider is installed in this test, so the sizes cannot come from a style, and the border
  // is 2 whatever the state.
  for (TcxButtonState state : {cxbsDefault, cxbsNormal, cxbsPressed})
    EXPECT_EQ(XP()->GetButtonBorderSize(state), 2) << state;
  EXPECT_EQ(XP()->GetCheckBorderSize(), 2);
  EXPECT_EQ(XP()->GetExpandButtonSize(), 12);
  EXPECT_EQ(XP()->GetCloseButtonSize().cx, 16);
  EXPECT_EQ(XP()->GetCloseButtonSize().cy, 14);
}

}  // namespace visualstylesthemeparts
