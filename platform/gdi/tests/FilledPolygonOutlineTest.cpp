// A polygon filled with the brush and outlined with the pen it is drawn with: the outline encloses
// the fill with nothing of the background left between them, for every small triangle (the shapes
// controls draw as sort marks and arrows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/tests/GdiTestUtil.h"

namespace {
namespace filled_polygon_outline {

constexpr int kLattice = 6;  // vertices on a 6 x 6 lattice
constexpr int kMargin = 3;   // background all round, so the border is outside every shape
constexpr int kSize = kLattice + 2 * kMargin;

// Background pixels that a walk from the border (left, right, up, down) cannot reach: enclosed by
// the drawing, yet painted neither by the pen nor by the brush.
std::vector<POINT> EnclosedBackground(const Canvas& c) {
  std::vector<char> reached(static_cast<size_t>(kSize * kSize), 0);
  std::vector<POINT> stack;
  auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return;
    char& r = reached[static_cast<size_t>(y * kSize + x)];
    if (r || c.At(x, y) != kWhite) return;
    r = 1;
    stack.push_back({x, y});
  };
  for (int i = 0; i < kSize; ++i) {
    visit(i, 0);
    visit(i, kSize - 1);
    visit(0, i);
    visit(kSize - 1, i);
  }
  while (!stack.empty()) {
    const POINT p = stack.back();
    stack.pop_back();
    visit(p.x - 1, p.y);
    visit(p.x + 1, p.y);
    visit(p.x, p.y - 1);
    visit(p.x, p.y + 1);
  }
  std::vector<POINT> holes;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (c.At(x, y) == kWhite && !reached[static_cast<size_t>(y * kSize + x)]) holes.push_back({x, y});
  return holes;
}

std::string Picture(const Canvas& c) {
  std::string s;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const COLORREF p = c.At(x, y);
      s += p == kBlack ? '#' : p == kRed ? 'o' : '.';
    }
    s += '\n';
  }
  return s;
}

std::string Name(const POINT (&t)[3]) {
  std::string s;
  for (const POINT& p : t) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return s;
}

// Every triangle whose corners lie on the lattice, in both windings, drawn with a one-pixel pen.
TEST(FilledPolygonOutline, NoBackgroundIsLeftBetweenTheFillAndTheOutlineOfAnySmallTriangle) {
  Canvas c(kSize, kSize);
  Selected brush(c.dc(), CreateSolidBrush(kRed));
  std::vector<POINT> lattice;
  for (int y = 0; y < kLattice; ++y)
    for (int x = 0; x < kLattice; ++x) lattice.push_back({kMargin + x, kMargin + y});
  int failures = 0;
  for (size_t a = 0; a < lattice.size(); ++a)
    for (size_t b = 0; b < lattice.size(); ++b)
      for (size_t d = b + 1; d < lattice.size(); ++d) {
        if (a == b || a == d) continue;
        const POINT t[3] = {lattice[a], lattice[b], lattice[d]};
        c.Fill(kWhite);
        Polygon(c.dc(), t, 3);
        if (EnclosedBackground(c).empty()) continue;
        ADD_FAILURE() << Name(t) << "\n" << Picture(c);
        if (++failures == 5) return;
      }
}

}  // namespace filled_polygon_outline
}  // namespace
