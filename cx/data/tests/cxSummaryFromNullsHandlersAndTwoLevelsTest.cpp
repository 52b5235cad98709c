// Summaries starting at a Null, the record handler's arguments under a filter, and group summaries
// of two levels whether record values are read once for all levels or level by level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/data/cxDataStorage.h"
#include "cx/data/tests/ControllerFixture.h"
#include "platform/rtl/String.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace cx_summary_nulls_levels {

class SummaryFromNullsHandlersAndTwoLevels : public ::testing::Test {
 protected:
  LocaleScope locale{"en-US"};
  std::unique_ptr<TTestController> dc = cxCreateDataController<TTestController>(nullptr);
  int name = dc->AddColumn("Name", TcxWideStringValueType::Class());
  int amount = dc->AddColumn("Amount", TcxIntegerValueType::Class());

  TcxDataSummaryItem* Footer(int AItem, TcxSummaryKind AKind) {
    TcxDataSummaryItem* item = dc->Summary()->FooterSummaryItems()->Add();
    item->SetItemLink(dc->GetItem(AItem));
    item->SetKind(AKind);
    return item;
  }
};

TEST_F(SummaryFromNullsHandlersAndTwoLevels, SumStartingAtANullStartsAtZero) {
  Fill(dc.get(), {{u"a", Null()}, {u"b", 7}, {u"c", 3}});
  Footer(amount, skSum);
  Footer(amount, skAverage);
  EXPECT_EQ(VarToStr(dc->Summary()->GetFooterSummaryValue(0)), u"10");
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(0), u"10.00");
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(1), u"AVG=3.33");
  // an index outside the footer items gives Null
  EXPECT_TRUE(VarIsNull(dc->Summary()->GetFooterSummaryValue(2)));
  EXPECT_TRUE(VarIsNull(dc->Summary()->GetFooterSummaryValue(-1)));
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(-1), u"");
}

TEST_F(SummaryFromNullsHandlersAndTwoLevels, SummaryEventSeesEachRecordAndMayTakeOver) {
  Fill(dc.get(), {{u"a", 5}, {u"b", 6}, {u"c", 7}});
  FilterGreaterThan(dc.get(), amount, 5);
  TcxDataSummaryItem* sum = Footer(amount, skSum);
  struct Seen {
    int record;
    TcxDataSummaryItem* item;
    Variant recordValue;
    Variant summaryValue;
    int count;
  };
  std::vector<Seen> seen;
  TcxDataFooterSummaryItems* items = dc->Summary()->FooterSummaryItems();
  items->OnSummary = [&](TcxDataSummaryItems* ASender, const TcxSummaryEventArguments& AArgs,
                         TcxSummaryEventOutArguments& AOut) {
    EXPECT_EQ(ASender, items);
    EXPECT_FALSE(AOut.Handled);
    seen.push_back({AArgs.RecordIndex, AArgs.Item, AOut.RecordValue, AOut.SummaryValue, AOut.Count});
    if (AArgs.RecordIndex == 2) {
      // the handler adds 1000 itself and keeps the record out of the count
      AOut.SummaryValue = Variant(AOut.SummaryValue.AsInteger() + 1000);
      AOut.Handled = true;
    }
  };
  Footer(amount, skCount);  // a membership change recalculates
  sum->SetKind(skMax);
  seen.clear();
  sum->SetKind(skSum);  // a kind change recalculates
  // records 1 and 2 pass the filter; two items each
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].record, 1);
  EXPECT_EQ(seen[0].item, sum);
  EXPECT_EQ(seen[0].recordValue, Variant(6));
  EXPECT_EQ(seen[0].count, 0);
  EXPECT_EQ(seen[2].record, 2);
  EXPECT_EQ(seen[2].item, sum);
  EXPECT_EQ(seen[2].summaryValue, Variant(6));
  EXPECT_EQ(seen[2].count, 1);
  EXPECT_EQ(VarToStr(dc->Summary()->GetFooterSummaryValue(0)), u"1006");
  // the handler handled record 2 for the count item too; a count ends as the number counted
  EXPECT_EQ(VarToStr(dc->Summary()->GetFooterSummaryValue(1)), u"1");
}

// Two grouping levels under a filter: each level's group rows sum their own records, whether the
// record values are read once for all levels or level by level (a summary handler is assigned).
TEST_F(SummaryFromNullsHandlersAndTwoLevels, TwoLevelGroupSummariesUnderAFilterWithAndWithoutAHandler) {
  int team = dc->AddColumn("Team", TcxWideStringValueType::Class());
  Fill(dc.get(), {{u"Б", 1, u"x"},
                  {u"А", 2, u"y"},
                  {u"Б", 4, u"y"},
                  {u"А", 8, u"x"},
                  {u"Б", 16, u"x"},
                  {u"А", 32, u"y"},
                  {Null(), 64, Null()}});
  TcxDataSummaryItem* sum = dc->Summary()->DefaultGroupSummaryItems()->Add();
  sum->SetItemLink(dc->GetItem(amount));
  sum->SetKind(skSum);
  // the team level counts instead, through a summary group
  TcxDataSummaryGroup* byTeam = dc->Summary()->SummaryGroups()->Add();
  byTeam->Links()->Add()->SetItemLink(dc->GetItem(team));
  TcxDataSummaryItem* count = byTeam->SummaryItems()->Add();
  count->SetItemLink(dc->GetItem(amount));
  count->SetKind(skCount);
  FilterGreaterThan(dc.get(), amount, 1);
  dc->Groups()->ChangeGroupIndex(name, 0);
  dc->Groups()->ChangeGroupIndex(team, 1);
  for (int row = dc->GetRowCount() - 1; row >= 0; --row) dc->Groups()->ChangeExpanding(row, true, true);

  auto texts = [&] {
    std::vector<std::string> result;
    for (int row = 0; row < dc->GetRowCount(); ++row) {
      TcxRowInfo info = dc->GetRowInfo(row);
      if (info.Level >= 2) continue;
      Variant v;
      dc->GetRowValue(info, info.Level == 0 ? name : team, v);
      result.push_back(std::to_string(info.Level) + " " + StringToUtf8(VarToStr(v)) + " " +
                       StringToUtf8(dc->Summary()->GetGroupSummaryText(row)));
    }
    return result;
  };
  std::vector<std::string> onePass = texts();
  std::vector<std::string> want = {"0  (SUM=64.00)", "1  (COUNT=1)",      "0 А (SUM=42.00)",
                                   "1 x (COUNT=1)",  "1 y (COUNT=2)",     "0 Б (SUM=20.00)",
                                   "1 x (COUNT=1)",  "1 y (COUNT=1)"};
  EXPECT_EQ(onePass, want);
  int calls = 0;
  dc->Summary()->DefaultGroupSummaryItems()->OnSummary =
      [&](TcxDataSummaryItems*, const TcxSummaryEventArguments&, TcxSummaryEventOutArguments&) { ++calls; };
  sum->SetKind(skMax);
  sum->SetKind(skSum);
  EXPECT_GT(calls, 0);
  EXPECT_EQ(texts(), want);
}

}  // namespace cx_summary_nulls_levels
