// Each value type's values at their edges sorted and grouped as rows: Null first, then the
// values in their own order, whatever the order they were stored in.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "cx/data/tests/UnboundTableFixture.h"
#include "platform/rtl/Currency.h"

namespace value_type_order {

using Rows = std::vector<int>;

// One column type with the values for its single field. A value's position in `values` is its
// record index, which is what `ascending` lists. `groups` counts distinct values, with Null as one
// of them: LargeInt stores five values, but its two maxima share a group, so it expects 4.
struct Case {
  const char* name;
  TcxValueTypeClass type;
  std::vector<Variant> values;  // stored in this order
  Rows ascending;               // record indexes in ascending order
  int groups;
};

TEST(ValueTypeOrderInRows, EdgeValuesSortAndGroupByTheirTypesOrder) {
  const Int64 maxI64 = std::numeric_limits<Int64>::max(), minI64 = std::numeric_limits<Int64>::min();
  const Case cases[] = {
      {"Integer", TcxIntegerValueType::Class(), {0, INT32_MAX, Null(), INT32_MIN, -1}, {2, 3, 4, 0, 1}, 5},
      {"LargeInt", TcxLargeIntValueType::Class(), {maxI64, 0, minI64, Null(), maxI64}, {3, 2, 1, 0, 4}, 4},
      {"Smallint", TcxSmallintValueType::Class(), {32767, -32768, 0}, {1, 2, 0}, 3},
      {"Word", TcxWordValueType::Class(), {65535, 0, 1}, {1, 2, 0}, 3},
      {"Float", TcxFloatValueType::Class(), {0.1, -1e300, Null(), 1e300, 0.1, -0.5}, {2, 1, 5, 0, 4, 3}, 5},
      {"Currency",
       TcxCurrencyValueType::Class(),
       {Currency::FromScaled(maxI64), Currency::FromScaled(1), Currency::FromScaled(minI64), Currency::FromScaled(-1)},
       {2, 3, 1, 0},
       4},
      {"Boolean", TcxBooleanValueType::Class(), {true, Null(), false, true}, {1, 2, 0, 3}, 3},
      {"String", TcxStringValueType::Class(), {u"b", u"", Null(), u"a", u""}, {2, 1, 4, 3, 0}, 4},
      {"WideString", TcxWideStringValueType::Class(), {u"я", u"", Null(), u"a"}, {2, 1, 3, 0}, 4},
  };
  for (const Case& c : cases) {
    UnboundTable t({c.type});
    // Records are appended in list order, so record i holds values[i] and the indexes in
    // `ascending` stay meaningful.
    for (const Variant& v : c.values) t->SetValue(t->AppendRecord(), 0, v);
    t->ChangeSorting(0, soAscending);
    // Equal values keep their stored order: the two 0.1 values of the Float case are records 0 and
    // 4 and come out in that order.
    EXPECT_EQ(t.RowRecords(), c.ascending) << c.name;
    // Sorting is cleared first, so the group count comes from grouping alone. The row count equals
    // the number of groups because the groups are collapsed and their records add no rows.
    t->ChangeSorting(0, soNone);
    t->Groups()->ChangeGroupIndex(0, 0);
    EXPECT_EQ(t->GetRowCount(), c.groups) << c.name;
  }
}

TEST(ValueTypeOrderInRows, AnEmptyTextAndNoTextAreTwoValues) {
  UnboundTable t({TcxStringValueType::Class()});
  t.Load({{u""}, {Null()}});
  EXPECT_FALSE(VarIsNull(t->Values(0, 0)));
  EXPECT_EQ(t->Values(0, 0), Variant(u""));
  EXPECT_TRUE(VarIsNull(t->Values(1, 0)));
  // Filtering for Null must leave out the empty text, so record 1 alone remains. If the filter
  // treated the two as equal, both records would be listed.
  t->Filter()->Root()->AddItem(t.Column(0), foEqual, Null(), u"");
  t->Filter()->SetActive(true);
  EXPECT_EQ(t.RowRecords(), (Rows{1}));
}

}  // namespace value_type_order
