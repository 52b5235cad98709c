// Shares of the width distribution that fall on a half pixel: each running total rounds away from
// zero, so the first of two equal columns takes the odd pixel and the shares still add up.
#include <gtest/gtest.h>

#include <vector>

#include "cx/foundation/cxClasses.h"

namespace autowidthhalves {

std::vector<int> Shares(int AAvailable, const std::vector<int>& AWidths) {
  TcxAutoWidthObject distribution(static_cast<int>(AWidths.size()));
  for (int w : AWidths) distribution.AddItem()->Width = w;
  distribution.AvailableWidth = AAvailable;
  distribution.Calculate();
  std::vector<int> shares;
  for (int i = 0; i < distribution.Count(); ++i) shares.push_back(distribution.Items(i)->AutoWidth);
  return shares;
}

TEST(cxAutoWidthHalves, RunningTotalsOnAHalfRoundAwayFromZero) {
  EXPECT_EQ(Shares(5, {1, 1}), (std::vector<int>{3, 2}));
  // 2.5, 5, 7.5, 10 round to 3, 5, 8, 10 (banker's rounding would give 2, 5, 8, 10).
  EXPECT_EQ(Shares(10, {1, 1, 1, 1}), (std::vector<int>{3, 2, 3, 2}));
  EXPECT_EQ(Shares(7, {1, 1}), (std::vector<int>{4, 3}));
}

}  // namespace autowidthhalves
