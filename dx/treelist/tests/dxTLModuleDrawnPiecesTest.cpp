// The tree list module's drawn pieces in their pixels: the raised expand button, the embossed sort
// mark, and the filter button's face and wedge in each state.
#include <gtest/gtest.h>

#include <string>

#include "dx/treelist/dxTLRoutines.h"
#include "platform/gdi/tests/GdiTestUtil.h"
#include "platform/win/SysColors.h"

namespace {
namespace tl_module_pieces {

COLORREF Sys(int Index) { return GetSysColor(Index); }

// Rows of a rectangle of the canvas as characters: '#' for Ink, '.' otherwise.
std::string Picture(const Canvas& C, RECT R, COLORREF Ink) {
  std::string s;
  for (int y = R.top; y < R.bottom; ++y) {
    for (int x = R.left; x < R.right; ++x) s += C.At(x, y) == Ink ? '#' : '.';
    s += '\n';
  }
  return s;
}

TEST(TreeListModulePieces, TheRaisedExpandButtonHasItsBarsInTheFrameColour) {
  for (bool collapsed : {false, true}) {
    SCOPED_TRACE(collapsed ? "collapsed" : "expanded");
    Canvas c(15, 15, kGreen);
    Draw3DExpandButton(c.dc(), RECT{0, 0, 15, 15}, collapsed);
    // An 11 x 11 box from (2, 2): its bars at its row and column 5, from 3 to 7.
    const std::string plus = collapsed ? "..#.." : ".....";
    EXPECT_EQ(Picture(c, RECT{5, 5, 10, 10}, Sys(COLOR_WINDOWFRAME)),
              plus + "\n" + plus + "\n#####\n" + plus + "\n" + plus + "\n");
    EXPECT_EQ(c.At(2, 2), Sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(c.At(1, 7), kGreen);
    EXPECT_EQ(c.At(7, 1), kGreen);
  }
}

// Shadow on the upper-left sides, highlight on the lower-right ones, inside an 8 x 7 box centred.
TEST(TreeListModulePieces, TheSortMarkIsEmbossedAndCentred) {
  for (bool up : {true, false}) {
    SCOPED_TRACE(up ? "up" : "down");
    Canvas c(20, 17, kGreen);
    DrawSortMark(c.dc(), RECT{0, 0, 20, 17}, up);
    const RECT ink = c.InkBounds(kGreen);
    EXPECT_GE(ink.left, 6);
    EXPECT_LE(ink.right, 14);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 12);
    const COLORREF shadow = Sys(COLOR_BTNSHADOW), light = Sys(COLOR_BTNHIGHLIGHT);
    // The middle row: the left side in shadow, the right side lit.
    const int mid = (ink.top + ink.bottom) / 2;
    int first = ink.left, last = ink.right - 1;
    while (first < last && c.At(first, mid) == kGreen) ++first;
    while (last > first && c.At(last, mid) == kGreen) --last;
    EXPECT_EQ(c.At(first, mid), shadow) << Picture(c, ink, shadow);
    EXPECT_EQ(c.At(last, mid), light) << Picture(c, ink, light);
    // The flat side: at the bottom of a mark pointing up (lit), at the top of one pointing down.
    const int flat = up ? ink.bottom - 1 : ink.top;
    const COLORREF flatColour = up ? light : shadow, other = up ? shadow : light;
    EXPECT_GE(c.Count(flatColour, RECT{ink.left + 1, flat, ink.right - 1, flat + 1}), 4) << Picture(c, ink, flatColour);
    EXPECT_EQ(c.Count(other, RECT{ink.left + 1, flat, ink.right - 1, flat + 1}), 0) << Picture(c, ink, other);
  }
}

// The filter button's face and triangle by state; the triangle a whole downward wedge, centred.
TEST(TreeListModulePieces, TheFilterButtonFollowsItsState) {
  const struct {
    const char* name;
    int state;
    COLORREF face, triangle;
  } states[] = {
      {"normal", 0, Sys(COLOR_BTNFACE), Sys(COLOR_BTNTEXT)},
      {"hot", 2, Sys(COLOR_BTNSHADOW), Sys(COLOR_WINDOW)},
      {"pressed", 4, Sys(COLOR_BTNTEXT), Sys(COLOR_WINDOW)},
      {"filtering", 8, Sys(COLOR_BTNFACE), kBlue},
  };
  for (const auto& s : states) {
    SCOPED_TRACE(s.name);
    Canvas c(15, 17, kGreen);
    DrawFilterButton(c.dc(), RECT{0, 0, 15, 17}, s.state);
    EXPECT_EQ(c.At(0, 0), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(14, 16), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(2, 2), s.face);
    // Each row of the triangle one run, two pixels narrower than the row above, about the middle.
    int lastWidth = 0, rows = 0;
    for (int y = 1; y < 16; ++y) {
      const std::string row = Picture(c, RECT{1, y, 14, y + 1}, s.triangle);
      const auto from = row.find('#');
      if (from == std::string::npos) continue;
      const auto to = row.rfind('#');
      const int width = static_cast<int>(to - from) + 1;
      EXPECT_EQ(row.substr(from, width), std::string(static_cast<size_t>(width), '#')) << "row " << y;
      EXPECT_EQ(static_cast<int>(from) + 1 + static_cast<int>(to) + 1, 14) << "row " << y << " is centred";
      if (rows++) {
        EXPECT_EQ(width, lastWidth - 2) << "row " << y;
      }
      lastWidth = width;
    }
    EXPECT_GE(rows, 3);
    EXPECT_EQ(lastWidth, 1) << "the wedge ends in its point";
  }
}

}  // namespace tl_module_pieces
}  // namespace
