// Where a menu stands on the work area for the point its opener asks for and the element it hangs
// from: flipped to the other side of that element, shortened, or moved inside.
#include <gtest/gtest.h>

#include "dx/bars/dxBarSubMenuControl.h"

namespace {

struct TPlacementCase {
  const char* Name;
  POINT Requested;
  SIZE Size;
  int OwnerWidth, OwnerHeight;
  RECT Expected;
};

TEST(MenuPlacementOnWorkArea, FlipsShortensOrMovesInside) {
  const RECT work{0, 0, 1024, 768};
  const TPlacementCase cases[] = {
      {"fits", {100, 100}, {150, 200}, 0, 20, {100, 100, 250, 300}},
      {"cascade at the right edge opens left of its entry", {900, 100}, {200, 100}, 150, 0, {550, 100, 750, 200}},
      {"popup at the right edge moves in", {900, 100}, {200, 100}, 0, 0, {824, 100, 1024, 200}},
      {"popup left of the work area moves in", {-50, 100}, {200, 100}, 0, 0, {0, 100, 200, 200}},
      {"button near the bottom opens above it", {100, 720}, {150, 200}, 0, 20, {100, 500, 250, 700}},
      {"more room below the button: shorter", {100, 300}, {150, 600}, 0, 290, {100, 300, 250, 768}},
      {"popup near the bottom opens upwards", {100, 700}, {150, 200}, 0, 0, {100, 500, 250, 700}},
      {"popup with no room above moves up to the bottom", {100, 150}, {150, 700}, 0, 0, {100, 68, 250, 768}},
      {"cascade near the bottom moves up", {300, 700}, {150, 200}, 100, 0, {300, 568, 450, 768}},
      {"taller than the screen: limited to it", {100, 0}, {150, 1000}, 0, 0, {100, 0, 250, 768}},
      {"flipped above the button and still too tall: shortened", {100, 700}, {150, 800}, 0, 20, {100, 0, 250, 680}},
  };
  for (const auto& c : cases) {
    const RECT r = TdxBarSubMenuControl::CalcPosition(c.Requested, c.Size, c.OwnerWidth, c.OwnerHeight, work);
    EXPECT_EQ(r, c.Expected) << c.Name << ": got (" << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom
                             << ')';
  }
}

TEST(MenuPlacementOnWorkArea, KeepsToTheWorkAreaOfASecondMonitor) {
  const RECT work{1024, 40, 2048, 768};
  EXPECT_EQ(TdxBarSubMenuControl::CalcPosition({1000, 10}, {200, 100}, 0, 0, work), (RECT{1024, 40, 1224, 140}));
  EXPECT_EQ(TdxBarSubMenuControl::CalcPosition({2000, 300}, {200, 100}, 0, 0, work), (RECT{1848, 300, 2048, 400}));
}

}  // namespace
