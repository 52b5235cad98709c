/*
 * Runs a test data controller with four typed columns and checks the summaries it computes for
 * footers, group rows and group footers. A test fills records, adds summary items that link a
 * column to a kind, and reads values or texts by the item's place in its list. Options, sorting,
 * cell values and selection then change, and the next read must already reflect the change, with
 * no call to recalculate. The final test reaches filter and summary settings through their
 * published property names.
 */
#include <gtest/gtest.h>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

class SummaryTest : public testing::Test {
 protected:
  // Puts back the settings the test found, so that later tests run under their own.
  LocaleScope locale_{"en-US"};
  // The order of these calls fixes the column indexes and the order of cells in the rows given to
  // Fill: group, value, money, date. Tests also use the index directly, so items[1] is the Value
  // column.
  void SetUp() override {
    dc = cxCreateDataController<TTestController>(nullptr);
    group = dc->AddColumn("Group", TcxWideStringValueType::Class());
    value = dc->AddColumn("Value", TcxIntegerValueType::Class());
    money = dc->AddColumn("Money", TcxCurrencyValueType::Class());
    when = dc->AddColumn("When", TcxDateTimeValueType::Class());
  }
  // Items are read back by index in the order they were added, so the first call in a test makes
  // summary 0.
  TcxDataSummaryItem* Footer(int AItem, TcxSummaryKind AKind) {
    TcxDataSummaryItem* item = dc->Summary()->FooterSummaryItems()->Add();
    item->SetItemLink(dc->items[static_cast<size_t>(AItem)].get());
    item->SetKind(AKind);
    return item;
  }
  std::unique_ptr<TTestController> dc;
  int group = 0, value = 0, money = 0, when = 0;
};

TEST_F(SummaryTest, FooterKindsWithAndWithoutNulls) {
  Fill(dc.get(), {{Wide("a"), Null()}, {Wide("a"), 3}, {Wide("b"), 1}, {Wide("b"), Null()}, {Wide("b"), 5}});
  const TcxSummaryKind kinds[] = {skCount, skSum, skMin, skMax, skAverage};
  for (TcxSummaryKind kind : kinds) Footer(value, kind);
  // Without soNullIgnore, Nulls count; min and max start from the first value that is not Null.
  const char* expected[] = {"5", "9.00", "MIN=1.00", "MAX=5.00", "AVG=1.80"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dc->Summary()->GetFooterSummaryText(i), S(expected[i])) << i;
  EXPECT_EQ(dc->Summary()->GetFooterSummaryValue(2).AsInteger(), 1);
  // Leaving out the two Nulls changes only the count and the average: 3 values instead of 5, and 9
  // / 3 = 3.00 instead of 9 / 5 = 1.80.
  dc->Summary()->SetOptions({soNullIgnore});
  const char* ignored[] = {"3", "9.00", "MIN=1.00", "MAX=5.00", "AVG=3.00"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dc->Summary()->GetFooterSummaryText(i), S(ignored[i])) << i;
  // There are only five items, and an index past the end gives Null.
  EXPECT_TRUE(VarIsNull(dc->Summary()->GetFooterSummaryValue(7)));
}

TEST_F(SummaryTest, MinAndMaxDoNotDependOnRecordOrder) {
  Fill(dc.get(), {{Wide("a"), 3}, {Wide("a"), Null()}, {Wide("a"), 1}});
  Footer(value, skMin);
  Footer(value, skMax);
  EXPECT_EQ(dc->Summary()->GetFooterSummaryValue(0).AsInteger(), 1);
  // A minimum that simply started from the first record in view would now be Null instead of 1.
  dc->ChangeSorting(value, soAscending);  // the Null comes first now
  EXPECT_EQ(dc->Summary()->GetFooterSummaryValue(0).AsInteger(), 1);
  EXPECT_EQ(dc->Summary()->GetFooterSummaryValue(1).AsInteger(), 3);
  // Cells are addressed by record, not by sorted row: records 0 and 2 hold 3 and 1 whatever the
  // sorting. With both cleared no value is left, so the result is Null and its text is empty,
  // without even the MIN= prefix.
  dc->SetValue(0, value, Null());
  dc->SetValue(2, value, Null());
  EXPECT_TRUE(VarIsNull(dc->Summary()->GetFooterSummaryValue(0)));
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(0), u"");
}

TEST_F(SummaryTest, AverageOfTwoNullAndFour) {
  Fill(dc.get(), {{Wide("a"), 2}, {Wide("a"), Null()}, {Wide("a"), 4}});
  Footer(value, skAverage);
  // By default the Null counts as a record, giving 6 / 3 = 2; ignoring it gives 6 / 2 = 3.
  EXPECT_DOUBLE_EQ(dc->Summary()->GetFooterSummaryValue(0).AsDouble(), 2.0);
  dc->Summary()->SetOptions({soNullIgnore});
  EXPECT_DOUBLE_EQ(dc->Summary()->GetFooterSummaryValue(0).AsDouble(), 3.0);
}

TEST_F(SummaryTest, DefaultFormatsByValueType) {
  Fill(dc.get(), {{Wide("a"), 1, Currency(2.5), VarFromDateTime(EncodeDate(2024, 3, 1))},
                  {Wide("a"), 2, Currency(1), VarFromDateTime(EncodeDate(2024, 5, 2) + 0.5)}});
  Footer(money, skSum);
  Footer(money, skMax);
  Footer(when, skMax);
  Footer(when, skCount);
  // A sum shows the bare amount, 2.50 + 1.00, while a maximum carries a prefix. Both take the
  // currency format from the column's type.
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(0), u"$3.50");
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(1), u"MAX=$2.50");
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(2), u"MAX=" + DateTimeToStr(EncodeDate(2024, 5, 2) + 0.5));
  // A count is a plain number even on a date column.
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(3), u"2");
  TcxDataSummaryItem* custom = Footer(value, skSum);
  // An item's own format replaces the default one; the 0 in it stands for the sum, 1 + 2 = 3.
  custom->SetFormat(u"Total 0");
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(4), u"Total 3");
}

TEST_F(SummaryTest, GroupRowTextsAndGroupFooters) {
  Fill(dc.get(), {{Wide("a"), 3}, {Wide("b"), 1}, {Wide("a"), 4}, {Wide("b"), Null()}});
  TcxDataGroupSummaryItems* items = dc->Summary()->DefaultGroupSummaryItems();
  TcxDataSummaryItem* sum = items->Add();
  sum->SetItemLink(dc->items[1].get());
  sum->SetKind(skSum);
  TcxDataSummaryItem* count = items->Add();
  count->SetItemLink(dc->items[1].get());
  count->SetKind(skCount);
  // Grouping by the first column turns four records into two group rows: a with 3 and 4, b with 1
  // and Null. The Null still counts, so b shows COUNT=2.
  dc->Groups()->ChangeGroupIndex(group, 0);
  ASSERT_EQ(dc->GetRowCount(), 2);
  EXPECT_EQ(dc->Summary()->GetGroupSummaryText(0), u"(SUM=7.00, COUNT=2)");
  EXPECT_EQ(dc->Summary()->GetGroupSummaryText(1), u"(SUM=1.00, COUNT=2)");
  // An item moved to the footer leaves the group row's text and appears in the group footer
  // instead, without its SUM= prefix.
  sum->SetPosition(spFooter);
  EXPECT_EQ(dc->Summary()->GetGroupSummaryText(0), u"(COUNT=2)");
  String text;
  EXPECT_TRUE(dc->Summary()->GetGroupFooterSummaryText(0, 0, text, 0));
  EXPECT_EQ(text, u"7.00");
  EXPECT_EQ(dc->Summary()->GetGroupFooterItemIndex(0, dc->items[1].get()), 0);
  // The separator is given without a space, yet the text below has one after it.
  items->SetSeparator(u";");
  sum->SetPosition(spGroup);
  EXPECT_EQ(dc->Summary()->GetGroupSummaryText(0), u"(SUM=7.00; COUNT=2)");
}

TEST_F(SummaryTest, SummaryGroupsOwnTheirGroupingColumns) {
  TcxDataSummaryGroup* first = dc->Summary()->SummaryGroups()->Add();
  TcxDataSummaryGroup* second = dc->Summary()->SummaryGroups()->Add();
  first->Links()->Add()->SetItemLink(dc->items[0].get());
  EXPECT_EQ(dc->Summary()->SummaryGroups()->FindByItemLink(dc->items[0].get()), first);
  // A column belongs to one summary group at a time: linking it to the second group takes it away
  // from the first, whose link list no longer finds it.
  second->Links()->Add()->SetItemLink(dc->items[0].get());
  EXPECT_EQ(dc->Summary()->SummaryGroups()->FindByItemLink(dc->items[0].get()), second);
  EXPECT_EQ(first->Links()->IndexOfItemLink(dc->items[0].get()), -1);
  Fill(dc.get(), {{Wide("a"), 3}, {Wide("a"), 4}});
  TcxDataSummaryItem* item = second->SummaryItems()->Add();
  item->SetItemLink(dc->items[1].get());
  item->SetKind(skMax);
  dc->Groups()->ChangeGroupIndex(group, 0);
  // Grouping by a column that a summary group holds makes that level use the group's items.
  EXPECT_EQ(dc->Summary()->GetGroupSummaryItems(0), second->SummaryItems());
  EXPECT_EQ(dc->Summary()->GetGroupSummaryText(0), u"(MAX=4.00)");
}

TEST_F(SummaryTest, SelectedRecordsOnlyAndRemovedItems) {
  Fill(dc.get(), {{Wide("a"), 1}, {Wide("b"), 2}, {Wide("c"), 4}});
  Footer(value, skSum);
  Footer(value, skCount);
  dc->SetMultiSelect(true);
  dc->Summary()->SetOptions({soSelectedRecords});
  // With multiple selection on and no row selected yet, no record takes part and the count is 0.
  EXPECT_EQ(dc->Summary()->GetFooterSummaryValue(1).AsInteger(), 0);
  dc->ChangeRowSelection(0, true);
  dc->ChangeRowSelection(2, true);
  // Rows 0 and 2 hold 1 and 4, so the sum is 5 and the unselected 2 stays out.
  EXPECT_EQ(dc->Summary()->GetFooterSummaryValue(0).AsInteger(), 5);
  EXPECT_EQ(dc->Summary()->GetFooterSummaryValue(1).AsInteger(), 2);
  dc->RemoveItem(dc->items[1].get());
  // Removing a column keeps the summary items linked to it but clears their link, and an item
  // without a link gives Null.
  EXPECT_EQ(dc->Summary()->FooterSummaryItems()->GetItem(0)->GetItemLink(), nullptr);
  EXPECT_TRUE(VarIsNull(dc->Summary()->GetFooterSummaryValue(0)));
}

}  // namespace

namespace {

TEST(cxDataPublished, SettingsAreReachableByName) {
  auto dc = cxCreateDataController<TTestController>(nullptr);
  SetSetProp(dc->Filter(), u"Options", u"[fcoCaseInsensitive,fcoSoftNull]");
  EXPECT_EQ(dc->Filter()->Options(), (TcxFilterCriteriaOptions{fcoCaseInsensitive, fcoSoftNull}));
  SetOrdProp(dc->Filter(), u"Active", 1);
  EXPECT_TRUE(dc->Filter()->Active());
  TcxDataSummaryItem* item = dc->Summary()->FooterSummaryItems()->Add();
  SetEnumProp(item, u"Kind", u"skAverage");
  EXPECT_EQ(item->Kind(), skAverage);
  SetStrProp(item, u"Format", u"0.0");
  EXPECT_EQ(item->Format(), u"0.0");
  EXPECT_FALSE(GetPropInfo(item, u"Position")->IsStored(item));  // footer items never store it
  TcxDataGroupSummaryItems* group = dc->Summary()->DefaultGroupSummaryItems();
  // The separator is stored only once it differs from its default.
  EXPECT_FALSE(GetPropInfo(group, u"Separator")->IsStored(group));
  group->SetSeparator(u";");
  EXPECT_TRUE(GetPropInfo(group, u"Separator")->IsStored(group));
  EXPECT_EQ(GetObjectProp(dc->Summary(), u"FooterSummaryItems"), dc->Summary()->FooterSummaryItems());
}

}  // namespace
