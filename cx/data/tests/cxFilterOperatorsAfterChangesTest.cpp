// Filter operators evaluated again after the condition, the criteria's settings or the record
// changed, and the texts they give for values of each kind.
#include <gtest/gtest.h>

#include "cx/data/cxFilter.h"
#include "cx/data/tests/FilterFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace filter_operators_after_changes_test {

// Adds the condition to the root group and returns the item, so that a test can change it
// afterwards. A single value gets its own text as display value, an array an empty one.
TcxFilterCriteriaItem* AddCondition(TTestCriteria& c, TTestColumn* column, TcxFilterOperatorKind kind,
                                    const Variant& value) {
  return c.AddItem(c.Root(), column, kind, value, VarIsArray(value) ? String() : VarToStr(value));
}

}  // namespace filter_operators_after_changes_test

using namespace filter_operators_after_changes_test;

TEST(cxFilterOperatorsAfterChanges, LikeFollowsANewValueOfTheSameNumberAsADate) {
  TTestCriteria c;
  auto* item = AddCondition(c, c.Name(), foLike, Variant(45000));
  c.SetRecord(c.Name(), Ansi("45000"));
  EXPECT_TRUE(c.Satisfies());
  // The same number as a date reads as a date, so the text "45000" no longer matches it.
  Variant date = VarFromDateTime(45000.0);
  // The first evaluation matched against the text "45000". The new value is the same number, so a
  // test of numeric equality alone would see no change and keep the old pattern; as a date, 45000
  // is 15 March 2023.
  item->SetValue(date);
  EXPECT_FALSE(c.Satisfies());
  // The record's text comes from VarToStr and not from a literal, because this test fixes no
  // locale.
  c.SetRecord(c.Name(), Variant(VarToStr(date)));
  EXPECT_TRUE(c.Satisfies());
}

TEST(cxFilterOperatorsAfterChanges, NotOperatorsNegateForEveryRecordValue) {
  struct Case {
    TcxFilterOperatorKind Kind;
    Variant Value;
    Variant Record;
    bool Expected;
  };
  // Bounds are taken as given, not swapped: between 5 and 1 needs 5 <= 3 and 3 <= 1, so it fails
  // and its negation holds. Null orders below 5, and it matches the pattern % as an empty text
  // would.
  const Case cases[] = {
      {foBetween, VarArrayOf({5, 1}), Variant(3), false},
      {foNotBetween, VarArrayOf({5, 1}), Variant(3), true},
      {foBetween, VarArrayOf({1, 5}), Null(), false},
      {foNotBetween, VarArrayOf({1, 5}), Null(), true},
      {foInList, VarArrayOf({Null(), 2}), Null(), true},
      {foNotInList, VarArrayOf({1, 2}), Null(), true},
      {foInList, VarArrayOf({2, Ansi("x")}), Variant(2.0), true},
      {foLess, Variant(5), Null(), true},
      {foGreaterEqual, Variant(5), Null(), false},
      {foNotEqual, Variant(5), Null(), true},
      {foNotLike, Ansi("a%"), Null(), true},
      {foLike, Ansi("%"), Null(), true},
  };
  for (const Case& k : cases) {
    // A new criteria for each row keeps earlier conditions from joining the one under test.
    TTestCriteria c;
    AddCondition(c, c.Age(), k.Kind, k.Value);
    c.SetRecord(c.Age(), k.Record);
    EXPECT_EQ(c.Satisfies(), k.Expected) << static_cast<int>(k.Kind) << " " << StringToUtf8(VarToStr(k.Record));
  }
}

TEST(cxFilterOperatorsAfterChanges, ExpressionTextsOfValuesOfEachKind) {
  LocaleScope scope("en-US");
  struct Case {
    TcxFilterOperatorKind Kind;
    Variant Value;
    const char* Expected;
  };
  // A null value turns NOT LIKE into <> NULL, and a single value after IN stands without
  // parentheses.
  const Case cases[] = {
      {foEqual, Variant(1.5), "(F = 1.5)"},
      {foNotEqual, Null(), "(F <> NULL)"},
      {foNotLike, Null(), "(F <> NULL)"},
      {foInList, VarArrayOf({1, Ansi("b"), Null()}), "(F IN (1, 'b', NULL))"},
      {foNotBetween, VarArrayOf({Variant(Currency(2.5)), Variant(7)}), "(F NOT BETWEEN 2.5 AND 7)"},
      {foInList, Variant(3), "(F IN 3)"},
      {foGreater, Variant(true), "(F > True)"},
  };
  for (const Case& k : cases) {
    TTestCriteria c;
    AddCondition(c, c.F(), k.Kind, k.Value);
    EXPECT_EQ(StringToUtf8(c.FilterText()), k.Expected);
  }
}

// The criteria is not changed between the two calls, so a text kept from the first would still
// show the decimal comma.
TEST(cxFilterOperatorsAfterChanges, NumbersInExpressionsFollowTheLocaleShownNow) {
  TTestCriteria c;
  AddCondition(c, c.F(), foBetween, VarArrayOf({Variant(1.5), Variant(2.25)}));
  {
    LocaleScope scope("ru-RU");
    EXPECT_EQ(StringToUtf8(c.FilterText()), "(F BETWEEN 1,5 AND 2,25)");
  }
  LocaleScope scope("en-US");
  EXPECT_EQ(StringToUtf8(c.FilterText()), "(F BETWEEN 1.5 AND 2.25)");
}
