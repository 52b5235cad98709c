// Group rows, group and footer summaries and the filter drop-down's values while records are
// edited, deleted and filtered on a grouped controller, in each order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/data/cxData.h"
#include "cx/data/tests/ControllerFixture.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace grpsum {

// The filter used by most tests, amount above 8, passes records 0, 1, 2 and 4 (10 + 20 + 30 + 40 =
// 100). It hides record 3 (Tver, 5) and record 5 (Omsk, null). The locale member is declared first
// so that it is in force before the controller is created and is released only after the
// controller is destroyed; the expected texts such as 40.00 depend on it.
struct TFixture {
  LocaleScope locale{"en-US"};
  TFixture() {
    dc = cxCreateDataController<TTestController>(nullptr);
    city = dc->AddColumn("City", TcxWideStringValueType::Class());
    amount = dc->AddColumn("Amount", TcxIntegerValueType::Class());
    Fill(dc.get(), {{S("Omsk"), 10},
                    {S("Tver"), 20},
                    {S("Omsk"), 30},
                    {S("Tver"), 5},
                    {S("Kursk"), 40},
                    {S("Omsk"), Null()}});
    TcxDataSummary* summary = dc->Summary();
    summary->BeginUpdate();
    // The order of the additions matters: Footer() reads item 0 as the sum and item 1 as the
    // count, and the group texts print SUM before COUNT.
    AddItem(summary->FooterSummaryItems(), skSum);
    AddItem(summary->FooterSummaryItems(), skCount);
    AddItem(summary->DefaultGroupSummaryItems(), skSum);
    AddItem(summary->DefaultGroupSummaryItems(), skCount);
    summary->EndUpdate();
  }
  // The count is linked to the amount column just like the sum, which is why the null amount in
  // record 5 can change a count.
  void AddItem(TcxDataSummaryItems* AItems, TcxSummaryKind AKind) {
    TcxDataSummaryItem* item = AItems->Add();
    item->SetItemLink(dc->GetItem(amount));
    item->SetKind(AKind);
  }
  void GroupByCity() { dc->Groups()->ChangeGroupIndex(city, 0); }
  // The group rows' captions, each with its summary text: "Omsk (SUM=40.00, COUNT=2)".
  std::vector<std::string> GroupRows() {
    std::vector<std::string> result;
    for (int row = 0; row < dc->GetRowCount(); ++row) {
      TcxRowInfo info = dc->GetRowInfo(row);
      // Record rows of an expanded group have a level above 0 and are left out, so the list has
      // one text for each city shown.
      if (info.Level != 0) continue;
      String text;
      dc->GetRowDisplayText(info, city, text);
      // The summary text is asked for by row index, not by the group's position among the groups,
      // so the loop's row is passed on unchanged.
      result.push_back(StringToUtf8(text + u" " + dc->Summary()->GetGroupSummaryText(row)));
    }
    return result;
  }
  // A null sum becomes -1 so that both values fit a pair of ints; no expected sum is negative, so
  // the two cannot be confused.
  std::pair<int, int> Footer() {
    Variant sum = dc->Summary()->GetFooterSummaryValue(0);
    return {VarIsNull(sum) ? -1 : sum.AsInteger(), dc->Summary()->GetFooterSummaryValue(1).AsInteger()};
  }

  std::unique_ptr<TTestController> dc;
  int city, amount;
};

TEST(GroupSummariesFollowEditsUnderFilter, GroupingThenFilteringShowsOnlyPassingRecordsInGroupsAndFooter) {
  for (bool filterFirst : {false, true}) {
    SCOPED_TRACE(filterFirst ? "filter first" : "group first");
    TFixture f;
    if (filterFirst) FilterGreaterThan(f.dc.get(), f.amount, 8);
    f.GroupByCity();
    if (!filterFirst) FilterGreaterThan(f.dc.get(), f.amount, 8);
    // Omsk sums 10 + 30 and counts 2, because its null amount does not pass the filter. Tver keeps
    // 20 and loses 5. Both orders of the steps must end in these same rows.
    EXPECT_EQ(f.GroupRows(), (std::vector<std::string>{"Kursk (SUM=40.00, COUNT=1)", "Omsk (SUM=40.00, COUNT=2)",
                                                       "Tver (SUM=20.00, COUNT=1)"}));
    EXPECT_EQ(f.Footer(), std::make_pair(100, 4));
  }
}

TEST(GroupSummariesFollowEditsUnderFilter, ValueChangesMoveRecordsBetweenGroupsAndInAndOutOfTheFilter) {
  TFixture f;
  f.GroupByCity();
  FilterGreaterThan(f.dc.get(), f.amount, 8);
  // Tver's only passing record moves to Omsk: the Tver group goes, Omsk's sums follow.
  f.dc->SetValue(1, f.city, S("Omsk"));
  EXPECT_EQ(f.GroupRows(), (std::vector<std::string>{"Kursk (SUM=40.00, COUNT=1)", "Omsk (SUM=60.00, COUNT=3)"}));
  // The filtered-out Tver record now passes: its group comes back.
  f.dc->SetValue(3, f.amount, 50);
  EXPECT_EQ(f.GroupRows(), (std::vector<std::string>{"Kursk (SUM=40.00, COUNT=1)", "Omsk (SUM=60.00, COUNT=3)",
                                                     "Tver (SUM=50.00, COUNT=1)"}));
  // The passing amounts are now 10, 20, 30, 50 and 40, which sum to 150 over five records. Only
  // the null record is still hidden.
  EXPECT_EQ(f.Footer(), std::make_pair(150, 5));
  // Kursk's only record stops passing the filter.
  f.dc->SetValue(4, f.amount, 1);
  EXPECT_EQ(f.GroupRows(), (std::vector<std::string>{"Omsk (SUM=60.00, COUNT=3)", "Tver (SUM=50.00, COUNT=1)"}));
  // Taking Kursk's 40 out of 150 leaves 110, and the count falls from 5 to 4. The record itself is
  // still there, only hidden.
  EXPECT_EQ(f.Footer(), std::make_pair(110, 4));
}

TEST(GroupSummariesFollowEditsUnderFilter, AnEditPostedThroughTheFocusedRowRegroupsAndResums) {
  TFixture f;
  f.GroupByCity();
  FilterGreaterThan(f.dc.get(), f.amount, 8);
  // Edit, SetEditValue and Post take no record index and work on the focused record, so the focus
  // has to be on record 2 (Omsk, 30) first.
  f.dc->ChangeFocusedRecordIndex(2);
  f.dc->Edit();
  ASSERT_TRUE(f.dc->SetEditValue(f.amount, Variant(3), evsValue));
  f.dc->Post();
  // The posted 3 no longer passes the filter, so Omsk falls from 40 to 10 and the footer from 100
  // to 70.
  EXPECT_EQ(f.GroupRows(), (std::vector<std::string>{"Kursk (SUM=40.00, COUNT=1)", "Omsk (SUM=10.00, COUNT=1)",
                                                     "Tver (SUM=20.00, COUNT=1)"}));
  EXPECT_EQ(f.Footer(), std::make_pair(70, 3));
  // Record 2 still exists, but the filter hides it, so no row stands for it and the lookup gives
  // -1.
  EXPECT_EQ(f.dc->GetRowIndexByRecordIndex(2, false), -1);
}

TEST(GroupSummariesFollowEditsUnderFilter, DeletingTheFocusedRecordResumsItsGroupAndTheFooter) {
  TFixture f;
  FilterGreaterThan(f.dc.get(), f.amount, 8);
  f.GroupByCity();
  // Record 1 (20) is the only Tver record the filter shows, so deleting it must also remove the
  // Tver group row.
  f.dc->ChangeFocusedRecordIndex(1);
  f.dc->DeleteFocused();
  EXPECT_EQ(f.dc->GetRecordCount(), 5);
  EXPECT_EQ(f.GroupRows(), (std::vector<std::string>{"Kursk (SUM=40.00, COUNT=1)", "Omsk (SUM=40.00, COUNT=2)"}));
  EXPECT_EQ(f.Footer(), std::make_pair(80, 3));
  // The filtered-out Tver record stays, hidden; switching the filter off shows it again.
  f.dc->Filter()->SetActive(false);
  // Omsk counts 3 here because its null record is shown again: it adds to the count but nothing to
  // the sum. The footer follows with 10 + 30 + 40 + 5 = 85 over five records.
  EXPECT_EQ(f.GroupRows(), (std::vector<std::string>{"Kursk (SUM=40.00, COUNT=1)", "Omsk (SUM=40.00, COUNT=3)",
                                                     "Tver (SUM=5.00, COUNT=1)"}));
  EXPECT_EQ(f.Footer(), std::make_pair(85, 5));
}

TEST(GroupSummariesFollowEditsUnderFilter, DeletingASelectedGroupRowKeepsItsRecordsTheFilterHides) {
  TFixture f;
  FilterGreaterThan(f.dc.get(), f.amount, 8);
  f.GroupByCity();
  f.dc->SetMultiSelect(true);
  // The groups are collapsed, so the rows are 0 Kursk, 1 Omsk and 2 Tver. Row 1 stands for Omsk's
  // two visible records, 0 and 2.
  f.dc->ChangeFocusedRowIndex(1);
  f.dc->SelectRows(1, 1);
  f.dc->DeleteSelection();
  // Six records less the two visible Omsk ones leave 4. The count covers hidden records too, so it
  // would be 3 if the null Omsk record had gone with its group.
  ASSERT_EQ(f.dc->GetRecordCount(), 4);
  EXPECT_EQ(f.GroupRows(), (std::vector<std::string>{"Kursk (SUM=40.00, COUNT=1)", "Tver (SUM=20.00, COUNT=1)"}));
  f.dc->Filter()->SetActive(false);
  // Omsk comes back with its null record alone: one record counted, and a sum shown as 0.00 rather
  // than as an empty text. Tver adds its hidden 5 to the 20.
  EXPECT_EQ(f.GroupRows(), (std::vector<std::string>{"Kursk (SUM=40.00, COUNT=1)", "Omsk (SUM=0.00, COUNT=1)",
                                                     "Tver (SUM=25.00, COUNT=2)"}));
}

TEST(GroupSummariesFollowEditsUnderFilter, NullIgnoreChangesTheCountsOfTheGroupHoldingANull) {
  TFixture f;
  f.GroupByCity();
  // With the option on, the null amount of record 5 is not counted: Omsk shows 2 instead of 3 and
  // the footer 5 instead of 6. The sums are 40 and 105 either way. No filter is set, so all six
  // records take part.
  f.dc->Summary()->SetOptions(TcxSummaryOptions{soNullIgnore});
  EXPECT_EQ(f.GroupRows()[1], "Omsk (SUM=40.00, COUNT=2)");
  EXPECT_EQ(f.Footer(), std::make_pair(105, 5));
  f.dc->Summary()->SetOptions(TcxSummaryOptions{});
  EXPECT_EQ(f.GroupRows()[1], "Omsk (SUM=40.00, COUNT=3)");
  EXPECT_EQ(f.Footer(), std::make_pair(105, 6));
}

TEST(GroupSummariesFollowEditsUnderFilter, SortingInsideGroupsUnderAFilterOrdersOnlyThePassingRecords) {
  for (bool sortFirst : {false, true}) {
    SCOPED_TRACE(sortFirst ? "sort first" : "filter first");
    TFixture f;
    f.GroupByCity();
    if (sortFirst) f.dc->ChangeSorting(f.amount, soDescending);
    FilterGreaterThan(f.dc.get(), f.amount, 8);
    if (!sortFirst) f.dc->ChangeSorting(f.amount, soDescending);
    f.dc->Groups()->ChangeExpanding(1, true, false);
    // In this list -1 stands for a top-level group row and other values are record indexes. Omsk,
    // opened at row 1, shows record 2 (30) before record 0 (10), and its null record 5 has no row.
    EXPECT_EQ(RowRecords(f.dc.get()), (std::vector<int>{-1, -1, 2, 0, -1}));
    // A grouping column dropped from the sorting keeps its ascending group order.
    f.dc->ChangeSorting(f.city, soNone);
    EXPECT_EQ(f.dc->GetItemSortOrder(f.city), soAscending);
  }
}

TEST(GroupSummariesFollowEditsUnderFilter, TwoLevelsExpandedNumberGroupAndRecordRows) {
  auto dc = cxCreateDataController<TTestController>(nullptr);
  int a = dc->AddColumn("A", TcxIntegerValueType::Class());
  int b = dc->AddColumn("B", TcxIntegerValueType::Class());
  int v = dc->AddColumn("V", TcxIntegerValueType::Class());
  // Column B alternates, so under A = 1 the records 0, 2 and 4 form the subgroup B = 1, and 1, 3
  // and 5 form B = 2.
  Fill(dc.get(), {{1, 1, 0}, {1, 2, 1}, {1, 1, 2}, {1, 2, 3}, {1, 1, 4}, {1, 2, 5}});
  dc->Groups()->ChangeGroupIndex(a, 0);
  dc->Groups()->ChangeGroupIndex(b, 1);
  EXPECT_EQ(dc->GetRowCount(), 1);
  // The last argument set to true opens the subgroups as well: one group row, two subgroup rows
  // and six records make the 9 rows below, where -2 marks a subgroup.
  dc->Groups()->ChangeExpanding(0, true, true);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -2, 0, 2, 4, -2, 1, 3, 5}));
  // Collapsing the first subgroup leaves the second's rows right after it.
  dc->Groups()->ChangeExpanding(1, false, false);
  // Closing row 1 takes away its three record rows, so 9 rows become 6 and the second subgroup
  // moves from row 5 to row 2.
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -2, -2, 1, 3, 5}));
  // A collapsed group's row reports the group, not a hidden child.
  dc->Groups()->ChangeExpanding(0, false, false);
  TcxRowInfo info = dc->GetRowInfo(0);
  EXPECT_EQ(info.Level, 0);
  EXPECT_FALSE(info.Expanded);
  EXPECT_EQ(dc->GetRowCount(), 1);
  (void)v;
}

// The filter drop-down's values: blanks, duplicates and the soft-null option.
TEST(GroupSummariesFollowEditsUnderFilter, FilterValueListOfBlanksAndDuplicates) {
  struct TCase {
    const char* name;
    std::vector<Variant> cities;
    bool softNull;
    std::vector<std::string> expected;
  };
  // The blank and non-blank entries appear together, and only when some value counts as blank. A
  // blank adds no entry of its own, repeated values are listed once, and the texts come in sorted
  // order, not in record order.
  const std::vector<TCase> cases = {
      {"no blanks", {S("Tver"), S("Omsk"), S("Tver")}, false, {"(All)", "(Custom...)", "Omsk", "Tver"}},
      {"a null",
       {S("Tver"), Null(), S("Omsk"), Null()},
       false,
       {"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "Omsk", "Tver"}},
      {"an empty text, hard null", {S("Tver"), S("")}, false, {"(All)", "(Custom...)", "", "Tver"}},
      {"an empty text, soft null", {S("Tver"), S("")}, true, {"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "Tver"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto dc = cxCreateDataController<TTestController>(nullptr);
    int city = dc->AddColumn("City", TcxWideStringValueType::Class());
    std::vector<std::vector<Variant>> rows;
    for (const Variant& value : c.cities) rows.push_back({value});
    Fill(dc.get(), rows);
    // The option makes an empty text count as blank, and it has to be set before the list is
    // loaded. The last two cases use the same records and differ in this option only.
    if (c.softNull) dc->Filter()->SetOptions(TcxFilterCriteriaOptions{fcoSoftNull});
    // A filter hiding every record does not narrow the list.
    dc->Filter()->AddItem(nullptr, dc->GetItem(city), foEqual, Variant(S("Nowhere")), u"Nowhere");
    dc->Filter()->SetActive(true);
    // Without this check a filter that let rows through would go unnoticed, and the full list
    // below would prove nothing.
    ASSERT_EQ(dc->GetRowCount(), 0);
    // The caller owns the list. It is declared after the controller, so it is destroyed first.
    std::unique_ptr<TcxDataFilterValueList> list(dc->Filter()->CreateDataValueList());
    list->Load(city);
    std::vector<std::string> texts;
    for (int i = 0; i < list->Count(); ++i) texts.push_back(StringToUtf8(list->Items(i).DisplayText));
    EXPECT_EQ(texts, c.expected);
  }
}

}  // namespace grpsum
