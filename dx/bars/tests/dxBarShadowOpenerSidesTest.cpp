// The shadow strips of a menu whose opener sticks out at its left, and of one hanging at the left of
// its entry (the rectangles are exchanged and the outline is computed as for an entry at the left).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "dx/bars/dxBarShadow.h"

namespace bar_shadow_opener_sides {

std::vector<TdxBarShadowPiece> Sorted(std::vector<TdxBarShadowPiece> Pieces) {
  std::sort(Pieces.begin(), Pieces.end(), [](const TdxBarShadowPiece& A, const TdxBarShadowPiece& B) {
    return std::tie(A.Rect.left, A.Rect.top, A.Rect.right, A.Rect.bottom, A.Kind) <
           std::tie(B.Rect.left, B.Rect.top, B.Rect.right, B.Rect.bottom, B.Kind);
  });
  return Pieces;
}

std::string Describe(const std::vector<TdxBarShadowPiece>& Pieces) {
  std::string s;
  for (const TdxBarShadowPiece& p : Pieces)
    s += "(" + std::to_string(p.Rect.left) + "," + std::to_string(p.Rect.top) + "," +
         std::to_string(p.Rect.right) + "," + std::to_string(p.Rect.bottom) + " k" + std::to_string(p.Kind) +
         " c" + std::to_string(p.Corners) + ") ";
  return s;
}

constexpr int H = 0, V = 1, L = kShadowFadeLeft, R = kShadowFadeRight, T = kShadowFadeTop;

TEST(BarShadowOpenerSides, PiecesForOpenersStickingOutLeftAndForMenusLeftOfTheirEntry) {
  struct Case {
    const char* name;
    RECT owner, control;
    std::vector<TdxBarShadowPiece> pieces;
  } cases[] = {
      {"button above, starting left of the menu: its bottom left of the menu is shadowed",
       {60, 80, 150, 100},
       {100, 100, 200, 300},
       {{{150, 84, 154, 100}, V, T},
        {{104, 300, 204, 304}, H, L | R},
        {{64, 100, 100, 104}, H, L},
        {{200, 104, 204, 300}, V, T}}},
      {"menu at the left of its entry: as if the entry hung at the menu's left",
       {300, 100, 350, 120},
       {100, 90, 300, 250},
       {{{350, 104, 354, 120}, V, T},
        {{300, 94, 304, 100}, V, T},
        {{104, 250, 304, 254}, H, L | R},
        {{300, 120, 304, 250}, V, 0},
        {{300, 120, 354, 124}, H, R}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = Sorted(CalcShadowPieces(c.owner, c.control, 4));
    EXPECT_EQ(got, Sorted(c.pieces)) << Describe(got);
  }
}

}  // namespace bar_shadow_opener_sides
