// Footer and group summaries and the filter drop-down's value list while the filter, the grouping and the
// records change under them, and the summary texts after the locale changes.
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "cx/data/cxDataStorage.h"
#include "platform/rtl/FormatSettings.h"

namespace {

class SummaryUnderFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = FormatSettings();
    SetLocale("en-US");
    dc = cxCreateDataController<TTestController>(nullptr);
    dept = dc->AddColumn("Dept", TcxWideStringValueType::Class());
    age = dc->AddColumn("Age", TcxIntegerValueType::Class());
    Fill(dc.get(), {{Variant(S("Sales")), Variant(30)},
                    {Variant(S("Sales")), Variant(45)},
                    {Variant(S("IT")), Variant(25)},
                    {Variant(S("IT")), Variant(50)},
                    {Variant(S("HR")), Variant(Null())}});
  }
  void TearDown() override {
    dc.reset();
    SetFormatSettings(saved);
  }
  TcxDataSummaryItem* AddFooter(TcxSummaryKind AKind) {
    TcxDataSummaryItem* item = dc->Summary()->FooterSummaryItems()->Add();
    item->SetItemLink(dc->GetItem(age));
    item->SetKind(AKind);
    return item;
  }
  TFormatSettings saved;
  std::unique_ptr<TTestController> dc;
  int dept = 0, age = 0;
};

// The footer counts only the records the filter lets through, and follows an appended record and the
// filter being switched off.
TEST_F(SummaryUnderFilter, FooterFollowsFilterAndAppendedRecords) {
  AddFooter(skSum);
  AddFooter(skCount);
  EXPECT_EQ(dc->Summary()->GetFooterSummaryValue(0).AsInteger(), 150);
  FilterGreaterThan(dc.get(), age, 28);
  EXPECT_EQ(dc->Summary()->GetFooterSummaryValue(0).AsInteger(), 125);
  EXPECT_EQ(dc->Summary()->GetFooterSummaryValue(1).AsInteger(), 3);
  dc->Append();
  dc->SetEditValue(dept, Variant(S("HR")), evsValue);
  dc->SetEditValue(age, Variant(60), evsValue);
  dc->Post();
  EXPECT_EQ(dc->Summary()->GetFooterSummaryValue(0).AsInteger(), 185);
  dc->Filter()->SetActive(false);
  EXPECT_EQ(dc->Summary()->GetFooterSummaryValue(0).AsInteger(), 210);
  EXPECT_EQ(dc->Summary()->GetFooterSummaryValue(1).AsInteger(), 6);
}

// Group summaries under a filter cover only the group's passed records, in whichever order the two come.
TEST_F(SummaryUnderFilter, GroupSummariesCoverOnlyPassedRecordsInEitherOrder) {
  TcxDataSummaryItem* item = dc->Summary()->DefaultGroupSummaryItems()->Add();
  item->SetItemLink(dc->GetItem(age));
  item->SetKind(skSum);
  item->SetFormat(S("0"));
  auto groupTexts = [&] {
    std::vector<String> texts;
    for (int row = 0; row < dc->GetRowCount(); ++row)
      if (dc->GetRowInfo(row).Level == 0) texts.push_back(dc->Summary()->GetGroupSummaryText(row));
    return texts;
  };
  dc->Groups()->ChangeGroupIndex(dept, 0);
  FilterGreaterThan(dc.get(), age, 28);
  std::vector<String> groupFirst = groupTexts();
  dc->Filter()->Clear();
  dc->Groups()->ChangeGroupIndex(dept, -1);
  FilterGreaterThan(dc.get(), age, 28);
  dc->Groups()->ChangeGroupIndex(dept, 0);
  std::vector<String> filterFirst = groupTexts();
  std::vector<String> expected = {S("(50)"), S("(75)")};  // IT: 50; Sales: 30 + 45; HR has no passed record
  EXPECT_EQ(groupFirst, expected);
  EXPECT_EQ(filterFirst, expected);
}

// A footer text follows the locale's decimal separator after a settings change, without a recalculation.
TEST_F(SummaryUnderFilter, FooterTextFollowsALocaleChange) {
  TcxDataSummaryItem* average = AddFooter(skAverage);
  average->SetFormat(S("0.0"));
  FilterGreaterThan(dc.get(), age, 28);  // 30, 45, 50: 41.666...
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(0), S("41.7"));
  SetLocale("ru-RU");
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(0), S("41,7"));
}

// The drop-down's values come from every record, also those the filter hides; the blank entries come
// before the values, and a cap on the count still leaves them in.
TEST_F(SummaryUnderFilter, ValueListReadsHiddenRecordsAndKeepsBlankEntriesUnderACap) {
  FilterGreaterThan(dc.get(), age, 40);
  std::unique_ptr<TcxDataFilterValueList> list(dc->Filter()->CreateDataValueList());
  list->Load(age);
  std::vector<int> kinds;
  std::vector<String> texts;
  for (int i = 0; i < list->Count(); ++i) {
    kinds.push_back(static_cast<int>(list->Items(i).Kind));
    texts.push_back(list->Items(i).DisplayText);
  }
  EXPECT_EQ(kinds, (std::vector<int>{fviAll, fviCustom, fviBlanks, fviNonBlanks, fviValue, fviValue, fviValue,
                                     fviValue}));
  EXPECT_EQ(texts.back(), S("50"));
  EXPECT_EQ(texts[4], S("25"));

  dc->Filter()->SetMaxValueListCount(3);
  list->Load(age);
  ASSERT_EQ(list->Count(), 5);
  EXPECT_EQ(list->Items(2).Kind, fviBlanks);
  EXPECT_EQ(list->Items(3).Kind, fviNonBlanks);
  EXPECT_EQ(list->Items(4).Kind, fviValue);
}

}  // namespace
