// The display text a condition of the filter control writes back for an empty text: "equals" and
// "does not equal" keep the text (an empty text is a value, not a blank); the other comparisons and
// a Null value read "blank".
#include "cx/grid/tests/cxFilterControlFixture.h"

namespace {

class CxFilterControlEmptyTextDisplayTest : public FilterControlTest {};

TEST_F(CxFilterControlEmptyTextDisplayTest, OnlyNullReadsBlankForEqualsAndNotEquals) {
  const struct {
    const char* name;
    TcxFilterOperatorKind kind;
    Variant value;
    const char16_t* display;
  } cases[] = {
      {"equals an empty text", foEqual, Variant(String()), u""},
      {"does not equal an empty text", foNotEqual, Variant(String()), u""},
      {"equals a text", foEqual, Variant(String(u"Ann")), u"Ann"},
      {"less than an empty text", foLess, Variant(String()), u"blank"},
      {"like an empty text", foLike, Variant(String()), u"blank"},
      {"equals Null", foEqual, Null(), u"blank"},
      {"does not equal Null", foNotEqual, Null(), u"blank"},
  };
  Link();
  Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewFilter()->Clear();
    ViewFilter()->Root()->AddItem(name_, c.kind, c.value, VarIsNull(c.value) ? String() : VarToStr(c.value));
    filter_->ReadFromLink();
    filter_->ApplyFilter();
    ASSERT_EQ(ViewFilter()->Root()->Count(), 1);
    auto* item = dynamic_cast<TcxFilterCriteriaItem*>(ViewFilter()->Root()->Items(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->OperatorKind(), c.kind);
    EXPECT_EQ(item->DisplayValue(), String(c.display));
  }
}

}  // namespace
