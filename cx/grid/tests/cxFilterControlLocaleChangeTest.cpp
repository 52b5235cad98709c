// A shown filter control whose condition holds a date: after a locale change while it is shown,
// the text it keeps for drawing the value is written as the new locale writes dates. (The
// fixed-metrics test font draws every character as the same box, so the text is read from the
// value's view information, not from the pixels.)
#include "cx/editors/cxEditViewInfo.h"
#include "cx/grid/tests/cxFilterControlTestUtil.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace cxFilterControlLocaleChange {

struct LocalePair {
  const char* first;
  const char* second;
};

class CxFilterControlLocalePairTest : public CxShownFilterControlTest,
                                      public ::testing::WithParamInterface<LocalePair> {
 protected:
  // The text drawn for the first value of the first condition.
  std::string DrawnValue() {
    Pump();
    for (int i = 0; i < control_->RowCount(); ++i)
      if (auto* c = dynamic_cast<TcxConditionViewInfo*>(control_->Rows(i)))
        if (!c->Values().empty() && c->Values().front().ViewInfo)
          return StringToUtf8(c->Values().front().ViewInfo->Text);
    return "<no value>";
  }
};

TEST_P(CxFilterControlLocalePairTest, DateValueFollowsALocaleChangeWhileShown) {
  LocaleScope first(GetParam().first);
  const Variant date = VarFromDateTime(EncodeDate(2026, 12, 16));
  // The display text left empty, so that the control writes the value itself.
  view_->DataController()->Filter()->Root()->AddItem(Column(u"CITY"), foGreater, date, u"");
  control_->SetLinkComponent(view_);
  ASSERT_EQ(DrawnValue(), StringToUtf8(VarToStr(date)));

  SetLocale(GetParam().second);
  EXPECT_EQ(DrawnValue(), StringToUtf8(VarToStr(date))) << "the value keeps the first locale's date format";
  // The hot value (the mouse over it) is laid out anew and must agree.
  for (int i = 0; i < control_->RowCount(); ++i)
    if (auto* c = dynamic_cast<TcxConditionViewInfo*>(control_->Rows(i)))
      if (!c->Values().empty()) MoveTo(control_, Centre(c->Values().front().Rect).x, Centre(c->Values().front().Rect).y);
  EXPECT_EQ(DrawnValue(), StringToUtf8(VarToStr(date)));
}

INSTANTIATE_TEST_SUITE_P(Locales, CxFilterControlLocalePairTest,
                         ::testing::Values(LocalePair{"en-US", "ru-RU"}, LocalePair{"ru-RU", "en-US"}),
                         [](const ::testing::TestParamInfo<LocalePair>& I) {
                           std::string n = std::string(I.param.first) + "_to_" + I.param.second;
                           for (char& c : n) c = c == '-' ? '_' : c;
                           return n;
                         });

}  // namespace cxFilterControlLocaleChange
