// Copying criteria goes through their stream, but the copy is of criteria the program holds: the
// limit on what a stored stream may claim does not refuse it.
#include <gtest/gtest.h>

#include <vector>

#include "cx/data/cxVariants.h"
#include "cx/data/tests/FilterFixture.h"

namespace {

// An "in list" of ACount ages 0..ACount-1.
Variant AgesUpTo(int ACount) {
  std::vector<Variant> values;
  values.reserve(static_cast<size_t>(ACount));
  for (int i = 0; i < ACount; ++i) values.emplace_back(i);
  return VarArrayOf(values);
}

}  // namespace

TEST(cxCriteriaCopy, AssignCopiesFiltersLargerThanAStoredStreamMayClaim) {
  const struct {
    const char* what;
    int listValues;
    int conditions;
  } cases[] = {
      {"an in list of 20,000 values", 20000, 0},
      {"12,000 conditions", 0, 12000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestCriteria source;
    source.BeginUpdate();
    if (c.listValues) source.AddItem(nullptr, source.Age(), foInList, AgesUpTo(c.listValues), u"");
    for (int i = 0; i < c.conditions; ++i) source.AddItem(nullptr, source.Age(), foNotEqual, i, u"");
    source.EndUpdate();
    ASSERT_GT(c.listValues + c.conditions, cxMaxFilterValues);

    TTestCriteria copy;
    copy.AddItem(nullptr, copy.Name(), foEqual, 1, u"1");
    copy.Assign(&source);

    EXPECT_EQ(copy.Root()->Count(), source.Root()->Count());
    EXPECT_TRUE(copy.FilterText() == source.FilterText());
    // The copy filters as the source does, down to the last value.
    for (int age : {0, c.listValues + c.conditions - 1, c.listValues + c.conditions}) {
      source.SetRecord(source.Age(), age);
      copy.SetRecord(copy.Age(), age);
      EXPECT_EQ(copy.Satisfies(), source.Satisfies()) << age;
    }
  }
}
