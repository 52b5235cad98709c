// Group row and group footer summary texts in their default formats (a currency sum, a date maximum,
// a float average) follow the locale when it changes while the rows are shown, with no recalculation.
#include <gtest/gtest.h>

#include "cx/data/tests/ControllerFixture.h"
#include "platform/rtl/FormatSettings.h"

namespace group_summary_locale {

class CxGroupSummaryTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = FormatSettings();
    SetLocale("en-US");
    dc = cxCreateDataController<TTestController>(nullptr);
    dept = dc->AddColumn("Dept", TcxWideStringValueType::Class());
    amount = dc->AddColumn("Amount", TcxCurrencyValueType::Class());
    day = dc->AddColumn("Day", TcxDateTimeValueType::Class());
    rate = dc->AddColumn("Rate", TcxFloatValueType::Class());
    // 15 March 2024 is day 45366.
    Fill(dc.get(), {{S("Sales"), Variant(Currency::FromScaled(12345000)), VarFromDateTime(45366.0), 1.25},
                    {S("Sales"), Variant(Currency::FromScaled(10000)), VarFromDateTime(45300.0), 2.5},
                    {S("IT"), Variant(Currency::FromScaled(20000)), VarFromDateTime(45000.0), 0.5}});
    TcxDataGroupSummaryItems* items = dc->Summary()->DefaultGroupSummaryItems();
    for (auto [item, kind] : {std::pair{amount, skSum}, {day, skMax}, {rate, skAverage}}) {
      TcxDataSummaryItem* s = items->Add();
      s->SetItemLink(dc->GetItem(item));
      s->SetKind(kind);
    }
    dc->Groups()->ChangeGroupIndex(dept, 0);
  }
  void TearDown() override {
    dc.reset();
    SetFormatSettings(saved);
  }
  // The group row text of the Sales group (the second group row: IT comes first).
  String SalesRowText() { return dc->Summary()->GetGroupSummaryText(1); }

  TFormatSettings saved;
  std::unique_ptr<TTestController> dc;
  int dept = 0, amount = 0, day = 0, rate = 0;
};

TEST_F(CxGroupSummaryTexts, TheGroupRowTextFollowsALocaleChangeWhileShown) {
  const String english = SalesRowText();
  EXPECT_EQ(english, S("(SUM=$1,235.50, MAX=3/15/2024, AVG=1.88)"));
  SetLocale("ru-RU");
  const String russian = SalesRowText();
  EXPECT_NE(russian, english);
  EXPECT_NE(russian.find(u"15.03.2024"), String::npos) << StringToUtf8(russian);
  EXPECT_NE(russian.find(u"AVG=1,88"), String::npos) << StringToUtf8(russian);
  EXPECT_NE(russian.find(u"235,50"), String::npos) << StringToUtf8(russian);
  EXPECT_EQ(russian.find(u"$"), String::npos) << StringToUtf8(russian);
  SetLocale("en-US");
  EXPECT_EQ(SalesRowText(), english) << "and back";
}

TEST_F(CxGroupSummaryTexts, GroupFooterTextsFollowALocaleChangeWhileShown) {
  for (int i = 0; i < dc->Summary()->DefaultGroupSummaryItems()->Count(); ++i)
    dc->Summary()->DefaultGroupSummaryItems()->GetItem(i)->SetPosition(spFooter);
  auto footerText = [&](int AItem) {
    String text;
    // The Sales group row, level 0, summary item AItem.
    dc->Summary()->GetGroupFooterSummaryText(1, 0, text, AItem);
    return text;
  };
  EXPECT_EQ(footerText(1), S("MAX=3/15/2024"));
  EXPECT_EQ(footerText(2), S("AVG=1.88"));
  SetLocale("ru-RU");
  EXPECT_EQ(footerText(1), S("MAX=15.03.2024"));
  EXPECT_EQ(footerText(2), S("AVG=1,88"));
  EXPECT_NE(footerText(0).find(u"235,50"), String::npos) << StringToUtf8(footerText(0));
}

}  // namespace group_summary_locale
