// Proportional column widths at the edges a grid reaches: columns of width 0, minimums that take more
// than the space, a space of 0 and of 32,000 pixels.
#include <gtest/gtest.h>

#include <vector>

#include "cx/foundation/cxClasses.h"

namespace {

struct Column {
  int minWidth;
  int width;
  bool fixed;
};

// The widths come back in the order of AColumns, since AddItem is called once for each column in
// turn. AvailableWidth is set before Calculate, which works out the AutoWidth values from it.
std::vector<int> Distribute(int AAvailable, const std::vector<Column>& AColumns) {
  TcxAutoWidthObject widths(static_cast<int>(AColumns.size()));
  for (const Column& c : AColumns) {
    TcxAutoWidthItem* item = widths.AddItem();
    item->MinWidth = c.minWidth;
    item->Width = c.width;
    item->Fixed = c.fixed;
  }
  widths.AvailableWidth = AAvailable;
  widths.Calculate();
  std::vector<int> result;
  for (int i = 0; i < widths.Count(); ++i) result.push_back(widths.Items(i)->AutoWidth);
  return result;
}

TEST(AutoWidthEdges, WidthsAtTheEdges) {
  struct Case {
    const char* name;
    int available;
    std::vector<Column> columns;
    std::vector<int> expected;
  };
  // Minimums and fixed widths win over the space: two minimums of 20 take 40 where 30 is
  // available, and a fixed 80 in a space of 50 leaves the other column its minimum of 10.
  // Otherwise the weights decide: 32000 at 1, 1 and 2 parts of 4 gives 8000, 8000 and 16000.
  const Case cases[] = {
      {"zero-width columns share nothing", 100, {{0, 0, false}, {0, 0, false}}, {0, 0}},
      {"a zero-width column beside a wide one", 100, {{0, 0, false}, {10, 50, false}}, {0, 100}},
      {"minimums larger than the space", 30, {{20, 10, false}, {20, 10, false}}, {20, 20}},
      {"no space at all", 0, {{5, 10, false}, {5, 30, false}}, {5, 5}},
      {"the widest screen", 32000, {{10, 1, false}, {10, 1, false}, {10, 2, false}}, {8000, 8000, 16000}},
      {"fixed columns wider than the space", 50, {{0, 80, true}, {10, 20, false}}, {80, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Distribute(c.available, c.columns), c.expected);
  }
}

}  // namespace
