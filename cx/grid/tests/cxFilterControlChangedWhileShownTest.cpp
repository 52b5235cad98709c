// A filter control changed while it is shown paints what a control given the same setting before it
// was shown paints: level lines, enabling, fonts, colour, the null text, and the regional settings.
#include <functional>
#include <string>

#include "cx/data/cxVariants.h"
#include "cx/grid/tests/cxFilterControlFixture.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

class FilterControlChangedWhileShownTest : public FilterControlTest {
 protected:
  void SetUp() override {
    FilterControlTest::SetUp();
    // Room for every row in the largest font: no scroll position tells the two controls apart.
    form_->SetBounds(20, 20, 960, 440);
    filter_->SetBounds(8, 8, 460, 400);
    // A nested group (level lines), an in-list, a between, a float value and a null value.
    Variant list;
    cxVarListArrayCreate(Variant(String(u"Ёж")), list);
    cxVarListArrayAddValue(list, Variant(String(u"😀")));
    ViewFilter()->AddItem(nullptr, name_, foInList, list, u"(Ёж, 😀)");
    TcxFilterCriteriaItemList* group = ViewFilter()->Root()->AddItemList(fgkOr);
    Variant pair;
    cxVarBetweenArrayCreate(Variant(1.5), Variant(2.25), pair);
    ViewFilter()->AddItem(group, rate_, foBetween, pair, u"1.5 and 2.25");
    ViewFilter()->AddItem(group, age_, foEqual, Variant(7), u"7");
    Link();
  }

  // A second control beside the first, linked to the same view.
  TcxFilterControl* AddTwin() {
    auto* twin = new TcxFilterControl(form_);
    twin->SetParent(form_);
    twin->SetBounds(476, 8, 460, 400);
    twin->SetLinkComponent(view_);
    return twin;
  }
  static std::vector<TColor> Pixels(TcxFilterControl* c) { return ScreenPixels(c, c->ClientRect()); }
  static int Differences(const std::vector<TColor>& A, const std::vector<TColor>& B) {
    if (A.size() != B.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < A.size(); ++i) n += A[i] != B[i];
    return n;
  }
};

TEST_F(FilterControlChangedWhileShownTest, APropertySetWhileShownPaintsAsWhenSetBefore) {
  struct {
    const char* Name;
    std::function<void(TcxFilterControl*)> Set;
  } const cases[] = {
      {"level lines off", [](TcxFilterControl* c) { c->SetShowLevelLines(false); }},
      {"disabled", [](TcxFilterControl* c) { c->SetEnabled(false); }},
      {"value font larger", [](TcxFilterControl* c) { c->FontValue()->SetSize(14); }},
      {"item font bold", [](TcxFilterControl* c) { c->FontItem()->SetStyle(TFontStyles{fsBold}); }},
      {"control font larger", [](TcxFilterControl* c) { c->Font()->SetSize(12); }},
      {"colour", [](TcxFilterControl* c) { c->SetColor(clInfoBk); }},
      {"null text", [](TcxFilterControl* c) { c->SetNullString(u"<пусто>"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TcxFilterControl* before = filter_;
    c.Set(before);
    TcxFilterControl* after = AddTwin();
    // Both show a null value: a new condition has one.
    for (TcxFilterControl* f : {before, after}) f->AddCondition(nullptr);
    Show();
    const std::vector<TColor> unchanged = Pixels(after);
    c.Set(after);
    Pump();
    EXPECT_NE(0, Differences(unchanged, Pixels(after))) << "the setting shows";
    EXPECT_EQ(0, Differences(Pixels(before), Pixels(after)));
    EXPECT_EQ(before->ViewInfo()->RowHeight(), after->ViewInfo()->RowHeight());
    form_->Hide();
    delete after;
    delete filter_;
    filter_ = new TcxFilterControl(form_);
    filter_->SetParent(form_);
    filter_->SetBounds(8, 8, 460, 400);
    Link();
  }
}

TEST_F(FilterControlChangedWhileShownTest, ARegionalSettingsChangeWhileShownReTextsTheValues) {
  LocaleScope english("en-US");
  Show();
  const std::vector<TColor> inEnglish = Pixels(filter_);
  {
    LocaleScope russian("ru-RU");
    Pump();
    TcxFilterControl* madeInRussian = AddTwin();
    Pump();
    EXPECT_NE(0, Differences(inEnglish, Pixels(filter_))) << "1,5 and 2,25 in place of 1.5 and 2.25";
    EXPECT_EQ(0, Differences(Pixels(madeInRussian), Pixels(filter_)));
    delete madeInRussian;
  }
  Pump();
  EXPECT_EQ(0, Differences(inEnglish, Pixels(filter_))) << "back in en-US";
}
