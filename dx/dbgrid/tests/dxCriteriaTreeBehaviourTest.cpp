// Criteria values the other criteria checks leave out: an ordering between values that cannot be
// compared, and the integer kinds the stream writes as text.
#include <gtest/gtest.h>

#include "dx/dbgrid/dxFilter.h"
#include "platform/rtl/Streams.h"

namespace criteria_tree_behaviour {

TEST(CriteriaTree, OrderingValuesThatCannotBeComparedCountsTheNodeValueLess) {
  EXPECT_EQ(CompareFilterValues(VarFromAnsiString("abc"), 5), -1);
  EXPECT_EQ(CompareFilterValues(5, VarFromAnsiString("abc")), -1);
  EXPECT_TRUE(FilterOperator(fokLess).Evaluate(VarFromAnsiString("abc"), 5));
  EXPECT_FALSE(FilterOperator(fokGreaterEqual).Evaluate(VarFromAnsiString("abc"), 5));
}

TEST(CriteriaTree, IntegerKindsOutsideTheRangeChoiceAreWrittenAsText) {
  struct Case {
    const char* Name;
    Variant Value;
    std::vector<Byte> Bytes;
  };
  const Case cases[] = {
      {"word", uint16_t(7), {6, 1, '7'}},
      {"long word", uint32_t(4000000000u), {6, 10, '4', '0', '0', '0', '0', '0', '0', '0', '0', '0'}},
      {"int64", Int64(-12), {6, 3, '-', '1', '2'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemoryStream stream;
    WriteFilterVariant(&stream, c.Value);
    const auto* data = static_cast<const Byte*>(stream.Memory());
    EXPECT_EQ(std::vector<Byte>(data, data + stream.Size()), c.Bytes);
    stream.SetPosition(0);
    EXPECT_EQ(VarType(ReadFilterVariant(&stream)), varString);
  }
}

}  // namespace criteria_tree_behaviour
