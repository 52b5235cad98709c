// Summary kinds over Null values with and without the Null-ignoring option, the selected-records
// option, the summary event's arguments, group row and group footer texts, date texts and the
// summary groups that claim a grouping column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/data/cxDataStorage.h"
#include "cx/data/tests/ControllerFixture.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/String.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace cx_summary_kinds {

// Checks how a data controller computes footer and group summaries and turns them into text. Each
// test gets a fresh controller with two columns, fills it, attaches summary items to columns, then
// reads results back by item index or row index. Nothing here asks for a recalculation: changes to
// options, selection, kinds, links or cells must show up in the next read. Many inputs are chosen
// so that a total reveals which records went into it.
class SummaryKindsNullsAndTexts : public ::testing::Test {
 protected:
  // Members are built in declaration order and destroyed in reverse, so the locale is in place
  // before the controller exists and outlasts it. Expected texts such as 10.00 depend on its
  // decimal separator.
  LocaleScope locale{"en-US"};
  std::unique_ptr<TTestController> dc = cxCreateDataController<TTestController>(nullptr);
  // The returned column indexes are passed to GetItem and SetValue. Cells in each Fill row follow
  // the order in which columns were added.
  int name = dc->AddColumn("Name", TcxWideStringValueType::Class());
  int amount = dc->AddColumn("Amount", TcxIntegerValueType::Class());

  // Items are read back by position, so the order of the Footer calls fixes the indexes: the first
  // call makes item 0, the next item 1.
  TcxDataSummaryItem* Footer(int AItem, TcxSummaryKind AKind) {
    TcxDataSummaryItem* item = dc->Summary()->FooterSummaryItems()->Add();
    item->SetItemLink(dc->GetItem(AItem));
    item->SetKind(AKind);
    return item;
  }
  // Edits a local copy of the set and hands it back through SetOptions, so the other options keep
  // their state.
  void IgnoreNulls(bool AOn) {
    TcxSummaryOptions options = dc->Summary()->Options();
    dc->Summary()->SetOptions(AOn ? options.Include(soNullIgnore) : options.Exclude(soNullIgnore));
  }
};

TEST_F(SummaryKindsNullsAndTexts, NullValuesCountUnlessIgnored) {
  // The sum is 6 and the maximum 4 either way, since a Null adds nothing. Only the divisor
  // changes: 6 / 3 = 2 with the Null counted, 6 / 2 = 3 with it ignored.
  Fill(dc.get(), {{u"a", 2}, {u"b", Null()}, {u"c", 4}});
  Footer(amount, skCount);
  Footer(amount, skAverage);
  Footer(amount, skSum);
  Footer(amount, skMax);
  struct Case {
    bool ignore;
    const char* count;
    double average;
  } cases[] = {{false, "3", 2.0}, {true, "2", 3.0}};
  // The same four items serve both passes, so switching the option alone has to refresh their
  // values.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ignore);
    IgnoreNulls(c.ignore);
    EXPECT_EQ(VarToStr(dc->Summary()->GetFooterSummaryValue(0)), Utf8ToString(c.count));
    EXPECT_DOUBLE_EQ(dc->Summary()->GetFooterSummaryValue(1).AsDouble(), c.average);
    EXPECT_EQ(VarToStr(dc->Summary()->GetFooterSummaryValue(2)), u"6");
    EXPECT_EQ(VarToStr(dc->Summary()->GetFooterSummaryValue(3)), u"4");
    EXPECT_EQ(dc->Summary()->GetFooterSummaryText(0), Utf8ToString(c.count));
  }
}

TEST_F(SummaryKindsNullsAndTexts, SumStartingAtANullStartsAtZero) {
  // The Null comes first, so the running sum has to start from it and still reach 0 + 7 + 3 = 10.
  // The option is off, so the average divides by three records: 10 / 3 = 3.33.
  Fill(dc.get(), {{u"a", Null()}, {u"b", 7}, {u"c", 3}});
  Footer(amount, skSum);
  Footer(amount, skAverage);
  EXPECT_EQ(VarToStr(dc->Summary()->GetFooterSummaryValue(0)), u"10");
  // The value converts to a plain 10, while the text gets two decimals. In the footer a sum
  // carries no prefix, unlike an average.
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(0), u"10.00");
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(1), u"AVG=3.33");
  // an index outside the footer items gives Null
  EXPECT_TRUE(VarIsNull(dc->Summary()->GetFooterSummaryValue(2)));
  EXPECT_TRUE(VarIsNull(dc->Summary()->GetFooterSummaryValue(-1)));
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(-1), u"");
}

TEST_F(SummaryKindsNullsAndTexts, OnlySelectedRecordsCountWithTheOption) {
  // Each amount is a different power of ten, so the digits of a sum name its records: 1010 can
  // only be rows 1 and 3.
  Fill(dc.get(), {{u"a", 1}, {u"b", 10}, {u"c", 100}, {u"d", 1000}});
  Footer(amount, skSum);
  Footer(amount, skCount);
  dc->SetMultiSelect(true);
  dc->ClearSelection();
  dc->ChangeRowSelection(1, true);
  dc->ChangeRowSelection(3, true);
  dc->Summary()->SetOptions(TcxSummaryOptions{soSelectedRecords});
  EXPECT_EQ(VarToStr(dc->Summary()->GetFooterSummaryValue(0)), u"1010");
  EXPECT_EQ(VarToStr(dc->Summary()->GetFooterSummaryValue(1)), u"2");
  // An empty option set brings the unselected records back although the selection itself is
  // unchanged: 1 + 10 + 100 + 1000 = 1111.
  dc->Summary()->SetOptions(TcxSummaryOptions{});
  EXPECT_EQ(VarToStr(dc->Summary()->GetFooterSummaryValue(0)), u"1111");
}

TEST_F(SummaryKindsNullsAndTexts, SummaryEventSeesEachRecordAndMayTakeOver) {
  Fill(dc.get(), {{u"a", 5}, {u"b", 6}, {u"c", 7}});
  // Drops record 0, because 5 is not greater than 5. The event must then report record indexes 1
  // and 2, not the row positions 0 and 1.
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
    // Handled arrives false on each call, even after an earlier call set it to true.
    EXPECT_FALSE(AOut.Handled);
    // Copied before the handler changes anything, so each entry holds the running value and count
    // as they stood before this record was added.
    seen.push_back({AArgs.RecordIndex, AArgs.Item, AOut.RecordValue, AOut.SummaryValue, AOut.Count});
    if (AArgs.RecordIndex == 2) {
      // the handler adds 1000 itself and keeps the record out of the count
      AOut.SummaryValue = Variant(AOut.SummaryValue.AsInteger() + 1000);
      // Stops the default step for this item and record: 7 is not added and the count does not
      // grow, so the sum ends at 6 + 1000 = 1006.
      AOut.Handled = true;
    }
  };
  Footer(amount, skCount);  // a membership change recalculates
  // Moving to another kind first makes the later return to skSum a real change. The log is cleared
  // in between, so it holds one pass only.
  sum->SetKind(skMax);
  seen.clear();
  sum->SetKind(skSum);  // a kind change recalculates
  // records 1 and 2 pass the filter; two items each
  ASSERT_EQ(seen.size(), 4u);
  // Calls go record by record and, within a record, item by item. Entries 0 and 1 belong to record
  // 1, entries 2 and 3 to record 2, with the sum item first in each pair.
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

TEST_F(SummaryKindsNullsAndTexts, AfterSummaryFiresOnEachRecalculation) {
  Fill(dc.get(), {{u"a", 5}, {u"b", 6}});
  Footer(amount, skSum);
  int fired = 0;
  Variant valueSeen;
  dc->Summary()->OnAfterSummary = [&](TObject* ASender) {
    EXPECT_EQ(ASender, dc->Summary());
    ++fired;
    // Reading the value inside the handler shows that the new total, 50 + 6 = 56, is already in
    // place when the event fires.
    valueSeen = dc->Summary()->GetFooterSummaryValue(0);
  };
  dc->SetValue(0, amount, Variant(50));
  // Asks for at least one call, since one cell change may lead to more than one recalculation.
  EXPECT_GE(fired, 1);
  EXPECT_EQ(VarToStr(valueSeen), u"56");
}

TEST_F(SummaryKindsNullsAndTexts, GroupRowAndGroupFooterTexts) {
  Fill(dc.get(), {{u"Ёж", 3}, {u"Ёж", 4}, {u"\U0001F600", 10}});
  TcxDataGroupSummaryItems* groupItems = dc->Summary()->DefaultGroupSummaryItems();
  TcxDataSummaryItem* sum = groupItems->Add();
  sum->SetItemLink(dc->GetItem(amount));
  sum->SetKind(skSum);
  TcxDataSummaryItem* count = groupItems->Add();
  count->SetItemLink(dc->GetItem(amount));
  count->SetKind(skCount);
  dc->Groups()->ChangeGroupIndex(name, 0);
  int hedgehog = -1;
  // Finds the group row by its value, so the test does not depend on which of the two groups sorts
  // first.
  for (int row = 0; row < dc->GetRowCount(); ++row) {
    Variant v;
    dc->GetRowValue(dc->GetRowInfo(row), name, v);
    if (VarToStr(v) == u"Ёж") hedgehog = row;
  }
  ASSERT_NE(hedgehog, -1);
  EXPECT_EQ(dc->Summary()->GetGroupSummaryText(hedgehog), u"(SUM=7.00, COUNT=2)");

  groupItems->SetBeginText(u"[");
  groupItems->SetEndText(u"");
  groupItems->SetSeparator(u";");
  // A space follows the separator although only a semicolon was set, and an empty end text closes
  // with nothing.
  EXPECT_EQ(dc->Summary()->GetGroupSummaryText(hedgehog), u"[SUM=7.00; COUNT=2");

  // moved to the group footer: the row text loses them and the footer shows bare values
  sum->SetPosition(spFooter);
  count->SetPosition(spFooter);
  // With no items left for the row, the begin text is dropped too, so the result is empty rather
  // than a lone bracket.
  EXPECT_EQ(dc->Summary()->GetGroupSummaryText(hedgehog), u"");
  int sumIndex = dc->Summary()->GetGroupFooterItemIndex(0, dc->GetItem(amount));
  EXPECT_EQ(sumIndex, 0);
  String text;
  // The last argument picks the item within the group footer: 0 is the sum, 1 the count, and 2 is
  // past the end and returns false.
  EXPECT_TRUE(dc->Summary()->GetGroupFooterSummaryText(hedgehog, 0, text, 0));
  EXPECT_EQ(text, u"7.00");
  EXPECT_TRUE(dc->Summary()->GetGroupFooterSummaryText(hedgehog, 0, text, 1));
  EXPECT_EQ(text, u"2");
  EXPECT_FALSE(dc->Summary()->GetGroupFooterSummaryText(hedgehog, 0, text, 2));
  EXPECT_EQ(dc->Summary()->GetGroupFooterItemIndex(0, dc->GetItem(name)), -1);
  // a level outside the grouping has no items
  EXPECT_EQ(dc->Summary()->GetGroupSummaryItems(1), nullptr);
  EXPECT_EQ(dc->Summary()->GetGroupSummaryItems(-1), nullptr);
}

TEST_F(SummaryKindsNullsAndTexts, DateMaximumTextByTheValuesParts) {
  int when = dc->AddColumn("When", TcxDateTimeValueType::Class());
  TDateTime day = EncodeDate(2024, 3, 5);
  TDateTime time = EncodeTime(13, 45, 0, 0);
  // The three values have only a date part, both parts, and only a time part. The text shows just
  // the parts present.
  struct Case {
    TDateTime value;
    String expected;
  } cases[] = {{day, u"MAX=" + DateToStr(day)},
               {day + time, u"MAX=" + DateTimeToStr(day + time)},
               {time, u"MAX=" + TimeToStr(time)}};
  TcxDataSummaryItem* max = Footer(when, skMax);
  // With a single record the maximum is whatever SetValue last stored, so each case replaces the
  // one before.
  Fill(dc.get(), {{u"a", 1, Null()}});
  for (const Case& c : cases) {
    dc->SetValue(0, when, VarFromDateTime(c.value));
    EXPECT_EQ(dc->Summary()->GetFooterSummaryText(0), c.expected);
  }
  // The format has no pattern for the value, so it takes the place of the MAX= prefix and the
  // value is still appended. The column still holds the time from the last case.
  max->SetFormat(u"Last: ");
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(0), u"Last: " + TimeToStr(time));
}

TEST_F(SummaryKindsNullsAndTexts, AGroupingColumnBelongsToOneSummaryGroup) {
  Fill(dc.get(), {{u"x", 1}, {u"x", 2}, {u"y", 4}});
  dc->Groups()->ChangeGroupIndex(name, 0);
  TcxDataSummaryGroup* first = dc->Summary()->SummaryGroups()->Add();
  // Linking the grouping column makes level 0 use this group's items. Row 0 is the group x, with 1
  // + 2 = 3.
  first->Links()->Add()->SetItemLink(dc->GetItem(name));
  TcxDataSummaryItem* firstSum = first->SummaryItems()->Add();
  firstSum->SetItemLink(dc->GetItem(amount));
  firstSum->SetKind(skSum);
  EXPECT_EQ(dc->Summary()->GetGroupSummaryItems(0), first->SummaryItems());
  EXPECT_EQ(dc->Summary()->GetGroupSummaryText(0), u"(SUM=3.00)");

  TcxDataSummaryGroup* second = dc->Summary()->SummaryGroups()->Add();
  TcxDataSummaryItem* secondCount = second->SummaryItems()->Add();
  secondCount->SetItemLink(dc->GetItem(amount));
  secondCount->SetKind(skCount);
  // The second link to the same column takes it over. The first group keeps its link object, but
  // that link's item becomes null, and level 0 switches from the sum to the count.
  second->Links()->Add()->SetItemLink(dc->GetItem(name));
  EXPECT_EQ(first->Links()->GetItem(0)->GetItemLink(), nullptr);
  EXPECT_EQ(dc->Summary()->SummaryGroups()->FindByItemLink(dc->GetItem(name)), second);
  EXPECT_EQ(dc->Summary()->GetGroupSummaryItems(0), second->SummaryItems());
  EXPECT_EQ(dc->Summary()->GetGroupSummaryText(0), u"(COUNT=2)");
}

}  // namespace cx_summary_kinds

namespace cx_summary_kinds {

TEST_F(SummaryKindsNullsAndTexts, SelectingRowsUpdatesSelectedRecordsSummary) {
  Fill(dc.get(), {{u"a", 1}, {u"b", 10}, {u"c", 100}});
  Footer(amount, skSum);
  dc->SetMultiSelect(true);
  dc->ClearSelection();
  // The option is set before any row is selected, so each selection change must itself refresh the
  // sum: 1 + 100 = 101, then 100 once row 0 is deselected.
  dc->Summary()->SetOptions(TcxSummaryOptions{soSelectedRecords});
  dc->ChangeRowSelection(0, true);
  dc->ChangeRowSelection(2, true);
  EXPECT_EQ(VarToStr(dc->Summary()->GetFooterSummaryValue(0)), u"101");
  dc->ChangeRowSelection(0, false);
  EXPECT_EQ(VarToStr(dc->Summary()->GetFooterSummaryValue(0)), u"100");
}

// Two grouping levels under a filter: each level's group rows sum their own records, whether the
// record values are read once for all levels or level by level (a summary handler is assigned).
TEST_F(SummaryKindsNullsAndTexts, TwoLevelGroupSummariesUnderAFilterWithAndWithoutAHandler) {
  int team = dc->AddColumn("Team", TcxWideStringValueType::Class());
  // Amounts are distinct powers of two, so each sum identifies its records. The filter drops the
  // first one, leaving 2 + 8 + 32 = 42 for А, 4 + 16 = 20 for Б and 64 for the Null name.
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
  // Runs from the bottom up because expanding a row inserts rows below it, which would shift the
  // rows still to be visited in a downward loop.
  for (int row = dc->GetRowCount() - 1; row >= 0; --row) dc->Groups()->ChangeExpanding(row, true, true);

  auto texts = [&] {
    std::vector<std::string> result;
    for (int row = 0; row < dc->GetRowCount(); ++row) {
      TcxRowInfo info = dc->GetRowInfo(row);
      // Levels 0 and 1 are the name and team group rows; deeper rows are the records themselves
      // and have no group text.
      if (info.Level >= 2) continue;
      Variant v;
      dc->GetRowValue(info, info.Level == 0 ? name : team, v);
      result.push_back(std::to_string(info.Level) + " " + StringToUtf8(VarToStr(v)) + " " +
                       StringToUtf8(dc->Summary()->GetGroupSummaryText(row)));
    }
    return result;
  };
  std::vector<std::string> onePass = texts();
  // The Null group comes first, and its name and team turn into empty strings, hence the two
  // spaces after the level.
  std::vector<std::string> want = {"0  (SUM=64.00)", "1  (COUNT=1)",      "0 А (SUM=42.00)",
                                   "1 x (COUNT=1)",  "1 y (COUNT=2)",     "0 Б (SUM=20.00)",
                                   "1 x (COUNT=1)",  "1 y (COUNT=1)"};
  EXPECT_EQ(onePass, want);
  int calls = 0;
  // The handler only counts calls and leaves Handled alone, so the totals must match those
  // computed without it. The two kind changes below force new passes with the handler attached.
  dc->Summary()->DefaultGroupSummaryItems()->OnSummary =
      [&](TcxDataSummaryItems*, const TcxSummaryEventArguments&, TcxSummaryEventOutArguments&) { ++calls; };
  sum->SetKind(skMax);
  sum->SetKind(skSum);
  EXPECT_GT(calls, 0);
  EXPECT_EQ(texts(), want);
}

}  // namespace cx_summary_kinds

namespace cx_summary_kinds {

TEST_F(SummaryKindsNullsAndTexts, RemovingABoundColumnUnbindsItsSummaries) {
  int team = dc->AddColumn("Team", TcxWideStringValueType::Class());
  Fill(dc.get(), {{u"a", 1, u"x"}, {u"b", 2, u"x"}});
  TcxDataSummaryItem* footer = Footer(amount, skSum);
  TcxDataSummaryItem* groupSum = dc->Summary()->DefaultGroupSummaryItems()->Add();
  groupSum->SetItemLink(dc->GetItem(amount));
  groupSum->SetKind(skSum);
  TcxDataSummaryGroup* byTeam = dc->Summary()->SummaryGroups()->Add();
  TcxDataSummaryGroupItemLink* link = byTeam->Links()->Add();
  link->SetItemLink(dc->GetItem(team));
  dc->Groups()->ChangeGroupIndex(team, 0);
  EXPECT_EQ(dc->Summary()->GetGroupSummaryItems(0), byTeam->SummaryItems());

  // Both pointers are fetched before anything is removed, so the team column is not looked up by
  // an index that predates the first removal.
  TObject* amountItem = dc->GetItem(amount);
  TObject* teamItem = dc->GetItem(team);
  dc->RemoveItem(amountItem);
  // The summary items outlive their column: they stay in their collections with a null link, and
  // the footer value reads as Null.
  EXPECT_EQ(footer->GetItemLink(), nullptr);
  EXPECT_EQ(groupSum->GetItemLink(), nullptr);
  EXPECT_TRUE(VarIsNull(dc->Summary()->GetFooterSummaryValue(0)));
  dc->RemoveItem(teamItem);
  EXPECT_EQ(link->GetItemLink(), nullptr);
  // Removing the grouping column also takes it out of the grouping, so the rows below are the two
  // plain records.
  EXPECT_EQ(dc->Groups()->GetGroupingItemCount(), 0);
  dc->SetValue(0, name, Variant(String(u"c")));  // a rebuild after both are gone
  EXPECT_EQ(dc->GetRowCount(), 2);
}

TEST_F(SummaryKindsNullsAndTexts, AssignCopiesItemsByItemIDOptionsAndEvent) {
  Fill(dc.get(), {{u"a", 1}, {Null(), 2}});
  TcxDataSummaryItem* count = Footer(name, skCount);
  count->SetFormat(u"n=0");
  dc->Summary()->SetOptions(TcxSummaryOptions{soNullIgnore});
  int fired = 0;
  dc->Summary()->OnAfterSummary = [&](TObject*) { ++fired; };

  auto other = cxCreateDataController<TTestController>(nullptr);
  int otherName = other->AddColumn("Name", TcxWideStringValueType::Class());
  other->AddColumn("Amount", TcxIntegerValueType::Class());
  // The target has two non-Null names and the source only one, so the final text n=2 shows that
  // the copied item counts the target's own records.
  Fill(other.get(), {{u"x", 1}, {u"y", 2}, {Null(), 3}});
  other->Summary()->Assign(dc->Summary());
  ASSERT_EQ(other->Summary()->FooterSummaryItems()->Count(), 1);
  TcxDataSummaryItem* copied = other->Summary()->FooterSummaryItems()->GetItem(0);
  // The copied link points to the target's own Name column, not to the source's item.
  EXPECT_EQ(copied->GetItemLink(), other->GetItem(otherName));
  EXPECT_EQ(copied->Kind(), skCount);
  EXPECT_TRUE(other->Summary()->Options().Contains(soNullIgnore));
  EXPECT_TRUE(static_cast<bool>(other->Summary()->OnAfterSummary));
  EXPECT_EQ(other->Summary()->GetFooterSummaryText(0), u"n=2");
}

}  // namespace cx_summary_kinds
