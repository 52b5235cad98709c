// A menu on a work area that does not start at the screen's origin (a second monitor, a taskbar at
// the top) is kept inside that work area, not the first monitor's.
#include <gtest/gtest.h>

#include "dx/bars/dxBarSubMenuControl.h"

namespace {

TEST(MenuPlacementOnWorkArea, KeepsToTheWorkAreaOfASecondMonitor) {
  const RECT work{1024, 40, 2048, 768};
  EXPECT_EQ(TdxBarSubMenuControl::CalcPosition({1000, 10}, {200, 100}, 0, 0, work), (RECT{1024, 40, 1224, 140}));
  EXPECT_EQ(TdxBarSubMenuControl::CalcPosition({2000, 300}, {200, 100}, 0, 0, work), (RECT{1848, 300, 2048, 400}));
}

}  // namespace
