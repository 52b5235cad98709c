// Column widths from a stored layout: a width beyond any screen is not taken, so the header's total
// cannot wrap while the grid is laid out.
#include <limits>

#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

using CxGridStoredWidthTest = CxGridHeaderMouseTest;

TEST_F(CxGridStoredWidthTest, AStoredWidthBeyondAnyScreenKeepsTheColumnsOwn) {
  for (int stored : {std::numeric_limits<int>::max(), 16385, -5}) {
    Column(u"SURNAME")->SetStoredPropertyValue(u"Width", Variant(stored));
    EXPECT_EQ(Column(u"SURNAME")->Width(), 100) << stored;
  }
  Column(u"SURNAME")->SetStoredPropertyValue(u"Width", Variant(16384));
  EXPECT_EQ(Column(u"SURNAME")->Width(), 16384);
  Pump();
}
