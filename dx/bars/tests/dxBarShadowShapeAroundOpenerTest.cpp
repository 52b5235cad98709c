// The strips of a shadow around a menu and the element it hangs from, in each place the menu can
// stand beside it: below, above, to the right, flipped to the left.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "dx/bars/dxBarShadow.h"

namespace {

std::string Text(const TdxBarShadowPiece& p) {
  std::ostringstream os;
  os << "{(" << p.Rect.left << ',' << p.Rect.top << ',' << p.Rect.right << ',' << p.Rect.bottom << ") kind " << p.Kind
     << " corners " << p.Corners << '}';
  return os.str();
}

std::string Describe(std::vector<TdxBarShadowPiece> pieces) {
  // The order the strips are made in does not show on the screen.
  std::sort(pieces.begin(), pieces.end(), [](const TdxBarShadowPiece& a, const TdxBarShadowPiece& b) {
    return std::tie(a.Rect.left, a.Rect.top, a.Rect.right, a.Rect.bottom, a.Kind) <
           std::tie(b.Rect.left, b.Rect.top, b.Rect.right, b.Rect.bottom, b.Kind);
  });
  std::string text;
  for (const auto& p : pieces) text += Text(p);
  return text;
}

constexpr int H = 0;  // horizontal strip
constexpr int V = 1;  // vertical strip
constexpr int L = kShadowFadeLeft;
constexpr int R = kShadowFadeRight;
constexpr int T = kShadowFadeTop;

struct TShapeCase {
  const char* Name;
  RECT Owner;
  RECT Control;
  std::vector<TdxBarShadowPiece> Expected;
};

class ShadowShapeAroundOpener : public testing::TestWithParam<TShapeCase> {};

TEST_P(ShadowShapeAroundOpener, StripsJoinTheOpenerAndTheWindowIntoOneShape) {
  const auto& c = GetParam();
  EXPECT_EQ(Describe(CalcShadowPieces(c.Owner, c.Control, 4)), Describe(c.Expected)) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShadowShapeAroundOpener,
    testing::Values(
        TShapeCase{"button narrower than the menu",
                   {100, 80, 140, 100},
                   {100, 100, 200, 180},
                   {{{140, 84, 144, 100}, V, T}, {{104, 180, 204, 184}, H, L | R}, {{200, 104, 204, 180}, V, T}}},
        // Opened upwards: the button below is the lower piece of the shape.
        TShapeCase{"menu above its button",
                   {100, 300, 140, 320},
                   {100, 200, 200, 300},
                   {{{200, 204, 204, 300}, V, T},
                    {{104, 320, 144, 324}, H, L | R},
                    {{140, 300, 204, 304}, H, R},
                    {{140, 300, 144, 320}, V, 0}}},
        // A cascaded menu to the right of its entry, reaching below it.
        TShapeCase{"cascade to the right",
                   {100, 100, 200, 120},
                   {200, 95, 300, 200},
                   {{{300, 99, 304, 200}, V, T}, {{104, 120, 200, 124}, H, L}, {{204, 200, 304, 204}, H, L | R}}},
        // A cascaded menu flipped to the left of its entry: the entry becomes the right-hand piece;
        // the strip of 1 pixel above the entry is smaller than S x S and is left out.
        TShapeCase{"cascade flipped to the left",
                   {300, 100, 400, 120},
                   {200, 95, 300, 200},
                   {{{400, 104, 404, 120}, V, T},
                    {{204, 200, 304, 204}, H, L | R},
                    {{300, 120, 304, 200}, V, 0},
                    {{300, 120, 404, 124}, H, R}}}),
    [](const auto& info) {
      std::string n = info.param.Name;
      std::replace_if(n.begin(), n.end(), [](char ch) { return !isalnum(static_cast<unsigned char>(ch)); }, '_');
      return n;
    });

}  // namespace
