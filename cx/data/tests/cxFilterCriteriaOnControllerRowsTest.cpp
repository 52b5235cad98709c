// Filter trees evaluated on a controller's records: negated groups, case folding and LIKE, and the
// rows that stay while grouping and sorting.
#include <gtest/gtest.h>

#include <functional>

#include "cx/data/tests/UnboundTableFixture.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace filter_criteria_rows {

using Rows = std::vector<int>;

UnboundTable People() {
  UnboundTable t({TcxStringValueType::Class(), TcxIntegerValueType::Class()});
  t.Load({{u"Anna", 30}, {u"boris", 41}, {u"anna", 25}, {u"Пётр", Null()}, {u"ПЁТР", 55}});
  return t;
}

TEST(FilterCriteriaOnRows, TreesAndOptionsDecideTheRows) {
  // The string type holds 8-bit texts in the locale's code page: Cyrillic needs the Russian one,
  // whatever locale an earlier test left.
  const LocaleScope russian("ru-RU");
  struct Case {
    const char* name;
    TcxFilterCriteriaOptions options;
    std::function<void(UnboundTable&, TcxFilterCriteriaItemList*)> build;
    Rows rows;
  };
  const Case cases[] = {
      {"equal is case-sensitive", {},
       [](UnboundTable& t, TcxFilterCriteriaItemList* r) { r->AddItem(t.Column(0), foEqual, u"anna", u"anna"); },
       {2}},
      {"equal folds case", {fcoCaseInsensitive},
       [](UnboundTable& t, TcxFilterCriteriaItemList* r) { r->AddItem(t.Column(0), foEqual, u"anna", u"anna"); },
       {0, 2}},
      {"equal folds Cyrillic case", {fcoCaseInsensitive},
       [](UnboundTable& t, TcxFilterCriteriaItemList* r) { r->AddItem(t.Column(0), foEqual, u"пётр", u"пётр"); },
       {3, 4}},
      {"like folds case", {fcoCaseInsensitive},
       [](UnboundTable& t, TcxFilterCriteriaItemList* r) { r->AddItem(t.Column(0), foLike, u"%NN%", u"NN"); },
       {0, 2}},
      {"not-and", {},
       [](UnboundTable& t, TcxFilterCriteriaItemList* r) {
         r->SetBoolOperatorKind(fgkNotAnd);
         r->AddItem(t.Column(1), foGreater, 20, u"20");
         r->AddItem(t.Column(1), foLess, 50, u"50");
       },
       {3, 4}},
      // No value orders before every value, so it is less than 30.
      {"not-or", {},
       [](UnboundTable& t, TcxFilterCriteriaItemList* r) {
         r->SetBoolOperatorKind(fgkNotOr);
         r->AddItem(t.Column(1), foLess, 30, u"30");
         r->AddItem(t.Column(1), foGreater, 50, u"50");
       },
       {0, 1}},
  };
  for (const Case& c : cases) {
    UnboundTable t = People();
    t->Filter()->SetOptions(c.options);
    c.build(t, t->Filter()->Root());
    t->Filter()->SetActive(true);
    EXPECT_EQ(t.RowRecords(), c.rows) << c.name;
  }
}

TEST(FilterCriteriaOnRows, ANewFilterKeepsEveryRowAndHasNoText) {
  UnboundTable t = People();
  t->Filter()->SetActive(true);
  EXPECT_EQ(t->GetRowCount(), 5);
  EXPECT_TRUE(t->Filter()->FilterText().empty());
}

TEST(FilterCriteriaOnRows, SettingTheSameOptionsAgainReportsNothing) {
  UnboundTable t = People();
  int changes = 0;
  t->Filter()->OnChanged = [&](TObject*) { ++changes; };
  t->Filter()->SetOptions(t->Filter()->Options());
  EXPECT_EQ(changes, 0);
  t->Filter()->BeginUpdate();
  t->Filter()->EndUpdate();
  EXPECT_EQ(changes, 1);
}

}  // namespace filter_criteria_rows
