// A between or in-list condition read from the view's criteria carries one display text for all its
// values: each value row still shows its own text when a value holds the separator itself (a comma,
// the word "and") or a character of more than one unit, and applying the rows unchanged gives the
// view the same condition back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/data/cxVariants.h"
#include "cx/grid/tests/cxFilterControlTestUtil.h"

namespace cx_filter_list_value_texts_test {

class CxFilterControlListValueTextsTest : public CxShownFilterControlTest {
 protected:
  TcxFilterCriteria* Criteria() { return view_->DataController()->Filter(); }
  std::vector<std::string> ValueTexts() {
    std::vector<std::string> texts;
    auto* condition = dynamic_cast<TcxConditionViewInfo*>(control_->Rows(1));
    if (!condition) return {"<no condition>"};
    for (const TcxValueInfo& v : condition->Values()) texts.push_back(StringToUtf8(v.ValueText));
    return texts;
  }
  static Variant Text(const String& S) { return Variant(S); }
};

TEST_F(CxFilterControlListValueTextsTest, EachValueShowsItsOwnText) {
  const String emoji = String(kTypedEmoji) + u", x";
  const struct {
    const char* what;
    TcxFilterOperatorKind kind;
    std::vector<String> values;
  } cases[] = {
      {"in with a comma in a value", foInList, {u"Smith, Jr", u"Kim"}},
      {"in with an emoji and a comma", foInList, {u"Kim", emoji, u"Zotov"}},
      {"in with an empty text", foInList, {u"", u"Kim"}},
      {"between with the word and", foBetween, {u"Rock and Roll", u"Zed"}},
      {"not between with an and at the end", foNotBetween, {u"A and", u"B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    control_->SetLinkComponent(nullptr);
    Criteria()->Clear();
    Variant value;
    if (c.kind == foInList) {
      cxVarListArrayCreate(Text(c.values[0]), value);
      for (size_t i = 1; i < c.values.size(); ++i) cxVarListArrayAddValue(value, Text(c.values[i]));
    } else {
      cxVarBetweenArrayCreate(Text(c.values[0]), Text(c.values[1]), value);
    }
    const String display = c.kind == foInList ? cxFilterInListDisplayText(value) : cxFilterBetweenDisplayText(value);
    Criteria()->Root()->AddItem(Column(u"SURNAME"), c.kind, value, display);
    control_->SetLinkComponent(view_);
    Pump();
    std::vector<std::string> expected;
    for (const String& v : c.values) expected.push_back(StringToUtf8(v));
    EXPECT_EQ(expected, ValueTexts());

    control_->ApplyFilter();
    Pump();
    ASSERT_EQ(1, Criteria()->Root()->Count());
    auto* item = dynamic_cast<TcxFilterCriteriaItem*>(Criteria()->Root()->Items(0));
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(StringToUtf8(display), StringToUtf8(item->DisplayValue()));
    EXPECT_EQ(expected, ValueTexts());
  }
}

}  // namespace cx_filter_list_value_texts_test
