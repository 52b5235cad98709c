// The proportional width distribution: shares by weight with rounded running totals, minimums that
// settle an item and start another pass, fixed items, and a second calculation on one object.
#include <memory>
#include <vector>

#include "cx/foundation/cxClasses.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"

namespace cx_auto_width_shares {

struct Item {
  int width, minWidth;
  bool fixed;
};

// A new object for each call keeps one case from inheriting widths that another has settled.
std::vector<int> Shares(int available, std::initializer_list<Item> items) {
  TcxAutoWidthObject o(static_cast<int>(items.size()));
  for (const Item& i : items) {
    TcxAutoWidthItem* a = o.AddItem();
    a->Width = i.width;
    a->MinWidth = i.minWidth;
    a->Fixed = i.fixed;
  }
  o.AvailableWidth = available;
  o.Calculate();
  std::vector<int> r;
  for (int n = 0; n < o.Count(); ++n) r.push_back(o.Items(n)->AutoWidth);
  return r;
}

// An item whose share does not exceed its minimum takes the minimum, and the rest divide what
// remains: 30 over three equal weights is 10 each, 10 is below 12, so the middle item takes 12 and
// the others 18 / 2 = 9. With a room of 20 and a minimum of 25 the other item is left 20 - 25 =
// -5, which stands because its own minimum is -100.
TEST(CxAutoWidthShares, SharesFollowTheWeightsMinimumsAndFixedItems) {
  struct Case {
    const char* name;
    // Shares runs while the table is built, so got is already filled when the loop starts
    // comparing.
    std::vector<int> got, expected;
  } cases[] = {
      {"only fixed items keep their widths", Shares(500, {{20, 0, true}, {30, 50, true}}), {20, 30}},
      {"running totals 3.33, 6.67, 10", Shares(10, {{1, 0, false}, {1, 0, false}, {1, 0, false}}), {3, 4, 3}},
      {"a half rounds away from zero", Shares(3, {{1, 0, false}, {1, 0, false}}), {2, 1}},
      {"fixed items first, the rest by weight", Shares(60, {{20, 0, true}, {10, 0, false}, {30, 0, false}}),
       {20, 10, 30}},
      {"a share at the minimum settles it and the rest share what is left",
       Shares(30, {{10, 0, false}, {10, 12, false}, {10, 0, false}}), {9, 12, 9}},
      // Unsettled the shares would be 4, 3, 4; settled, the other two share 7 from their own start.
      {"a share equal to the minimum settles it", Shares(11, {{1, 4, false}, {1, 0, false}, {1, 0, false}}),
       {4, 4, 3}},
      {"minimums over the room leave a share below 0, not clamped",
       Shares(20, {{10, -100, false}, {10, 25, false}}), {-5, 25}},
      {"the final shares fill the room exactly", Shares(100, {{7, 0, false}, {13, 0, false}, {3, 0, false}}),
       {30, 57, 13}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.got, k.expected);
  }
}

TEST(CxAutoWidthShares, ASecondCalculationKeepsWhatTheFirstSettled) {
  TcxAutoWidthObject o(2);
  TcxAutoWidthItem* fixed = o.AddItem();
  fixed->Width = 40;
  fixed->Fixed = true;
  TcxAutoWidthItem* free = o.AddItem();
  free->Width = 10;
  EXPECT_EQ(free->AutoWidth, -1);
  EXPECT_EQ(o.TotalWidth(), 50);
  o.AvailableWidth = 100;
  o.Calculate();
  EXPECT_EQ(fixed->AutoWidth, 40);
  EXPECT_EQ(free->AutoWidth, 60);
  // The free item got 100 - 40 = 60 from the first calculation. Worked out anew from 300 it would
  // get 260, so the 60 expected below shows that a width once settled is kept.
  o.AvailableWidth = 300;
  o.Calculate();
  EXPECT_EQ(fixed->AutoWidth, 40);
  EXPECT_EQ(free->AutoWidth, 60);
}

}  // namespace cx_auto_width_shares
