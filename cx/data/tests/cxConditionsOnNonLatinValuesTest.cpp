// Conditions evaluated on Cyrillic, emoji and combining-mark values under en-US and under ru-RU:
// a text the settings' code page cannot hold must not turn into question marks that match each
// other, and case folding follows the criteria's option.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "cx/data/tests/FilterFixture.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace non_latin_conditions {

struct ConditionCase {
  TcxFilterOperatorKind kind;
  const char16_t* condition;
  bool caseInsensitive;
  std::vector<int> satisfied;  // rows of kNames
};

const char16_t* const kNames[] = {u"Москва", u"МОСКВА", u"Лондон", u"\U0001F600x", u"\U0001F601x",
                                  u"cafe\u0301", u"café"};

const ConditionCase kCases[] = {
    {foLike, u"Мос%", false, {0}},
    {foLike, u"Лон%", false, {2}},
    {foLike, u"%КВА", false, {1}},
    {foNotLike, u"Лон%", false, {0, 1, 3, 4, 5, 6}},
    {foLike, u"\U0001F600%", false, {3}},
    {foLike, u"_x", false, {3, 4}},
    {foLike, u"caf_", false, {5, 6}},
    {foEqual, u"Москва", false, {0}},
    {foEqual, u"\U0001F601x", false, {4}},
    {foInList, nullptr, false, {2, 3}},  // IN ('Лондон', '😀x')
};

TEST(ConditionsOnNonLatinValues, EachRowMatchesOnlyItsOwnTextInEitherLocale) {
  for (const char* locale : {"en-US", "ru-RU"}) {
    LocaleScope guard(locale);
    for (const ConditionCase& c : kCases) {
      TTestCriteria criteria;
      Variant value = c.condition ? Variant(c.condition) : VarArrayOf({Variant(u"Лондон"), Variant(u"\U0001F600x")});
      criteria.AddItem(nullptr, criteria.Name(), c.kind, value, String());
      std::vector<int> satisfied;
      for (size_t i = 0; i < std::size(kNames); ++i) {
        criteria.SetRecord(criteria.Name(), Variant(kNames[i]));
        if (criteria.Satisfies()) satisfied.push_back(static_cast<int>(i));
      }
      EXPECT_EQ(satisfied, c.satisfied) << locale << " case " << (&c - kCases);
    }
  }
}

TEST(ConditionsOnNonLatinValues, CaseInsensitiveOptionFoldsCyrillicInItsOwnCodePage) {
  // 8-bit values, as a dataset's string fields give them, in each locale's own code page.
  struct FoldCase {
    const char* locale;
    const char16_t* stored;
    const char16_t* condition;
    TcxFilterOperatorKind kind;
  };
  const FoldCase cases[] = {
      {"ru-RU", u"МОСКВА", u"москва", foEqual},
      {"ru-RU", u"Ёлка", u"ёл%", foLike},
      {"en-US", u"ÉCOLE", u"école", foEqual},
  };
  for (const FoldCase& c : cases) {
    LocaleScope guard(c.locale);
    TTestCriteria criteria;
    criteria.SetRecord(criteria.Name(), VarFromAnsiString(StringToAnsi(c.stored)));
    criteria.AddItem(nullptr, criteria.Name(), c.kind, VarFromAnsiString(StringToAnsi(c.condition)), String());
    EXPECT_FALSE(criteria.Satisfies()) << c.locale << " without the option";
    criteria.SetOptions(TcxFilterCriteriaOptions{fcoCaseInsensitive});
    EXPECT_TRUE(criteria.Satisfies()) << c.locale << " with the option";
  }
}

}  // namespace non_latin_conditions
