// Summaries as an application combines them: a per-record handler, several grouping levels with their
// own summary groups, a copy into another controller, the after-summary event and selections.
#include <gtest/gtest.h>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

namespace summary_combined {

class SummaryCombined : public testing::Test {
 protected:
  void SetUp() override {
    saved = FormatSettings();
    SetLocale("en-US");
    dc = Make();
  }
  void TearDown() override {
    dc.reset();
    SetFormatSettings(saved);
  }
  static std::unique_ptr<TTestController> Make() {
    auto c = cxCreateDataController<TTestController>(nullptr);
    c->AddColumn("Dept", TcxWideStringValueType::Class());
    c->AddColumn("City", TcxWideStringValueType::Class());
    c->AddColumn("Age", TcxIntegerValueType::Class());
    Fill(c.get(), {{Wide("Sales"), Wide("Omsk"), 30},
                   {Wide("Sales"), Wide("Tver"), 45},
                   {Wide("IT"), Wide("Omsk"), 25},
                   {Wide("IT"), Wide("Omsk"), 50},
                   {Wide("IT"), Wide("Tver"), Null()}});
    return c;
  }
  TObject* Item(TTestController* c, int AIndex) { return c->items[static_cast<size_t>(AIndex)].get(); }
  TcxDataSummaryItem* Add(TcxDataSummaryItems* AItems, int AItem, TcxSummaryKind AKind, const char* AFormat = "0") {
    TcxDataSummaryItem* item = AItems->Add();
    item->SetItemLink(Item(dc.get(), AItem));
    item->SetKind(AKind);
    item->SetFormat(S(AFormat));
    return item;
  }
  // The group summary text of each group row of the level, in row order.
  std::vector<String> GroupTexts(TTestController* c, int ALevel) {
    std::vector<String> texts;
    for (int row = 0; row < c->GetRowCount(); ++row)
      if (c->GetRowInfo(row).Level == ALevel) texts.push_back(c->Summary()->GetGroupSummaryText(row));
    return texts;
  }
  void ExpandAll(TTestController* c) {
    for (int row = c->GetRowCount() - 1; row >= 0; --row) c->Groups()->ChangeExpanding(row, true, true);
  }
  TFormatSettings saved;
  std::unique_ptr<TTestController> dc;
  const int dept = 0, city = 1, age = 2;
};

// The per-record handler may replace the record's value, take over the running result, or leave the
// record out; what it returns is what the kinds then work with.
TEST_F(SummaryCombined, TheRecordHandlerShapesWhatEachKindAdds) {
  struct TCase {
    const char* Name;
    TcxSummaryKind Kind;
    std::function<void(const TcxSummaryEventArguments&, TcxSummaryEventOutArguments&)> Handler;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      {"record value doubled", skSum,
       [](const TcxSummaryEventArguments&, TcxSummaryEventOutArguments& out) {
         if (!VarIsNull(out.RecordValue)) out.RecordValue = Variant(out.RecordValue.AsInteger() * 2);
       },
       "300"},
      {"nulls replaced before the average", skAverage,
       [](const TcxSummaryEventArguments&, TcxSummaryEventOutArguments& out) {
         if (VarIsNull(out.RecordValue)) out.RecordValue = Variant(0);
       },
       "30"},
      {"handled records are left out", skCount,
       [](const TcxSummaryEventArguments& args, TcxSummaryEventOutArguments& out) {
         out.Handled = args.RecordIndex % 2 == 1;
       },
       "3"},
      {"the handler keeps its own total", skNone,
       [](const TcxSummaryEventArguments&, TcxSummaryEventOutArguments& out) {
         out.SummaryValue = Variant(VarIsEmpty(out.SummaryValue) ? 1 : out.SummaryValue.AsInteger() + 1);
         out.Handled = true;
       },
       "5"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TcxDataFooterSummaryItems* footer = dc->Summary()->FooterSummaryItems();
    footer->Clear();
    footer->OnSummary = [&](TcxDataSummaryItems*, const TcxSummaryEventArguments& args,
                            TcxSummaryEventOutArguments& out) { c.Handler(args, out); };
    Add(footer, age, c.Kind);
    EXPECT_EQ(dc->Summary()->GetFooterSummaryText(0), S(c.Expected));
  }
}

// Each grouping level takes the items of the summary group that owns its grouping column, the
// default items otherwise, also after the grouping order is swapped.
TEST_F(SummaryCombined, EachGroupingLevelTakesItsOwnSummaryGroup) {
  Add(dc->Summary()->DefaultGroupSummaryItems(), age, skCount, "n=0");
  TcxDataSummaryGroup* byCity = dc->Summary()->SummaryGroups()->Add();
  byCity->Links()->Add()->SetItemLink(Item(dc.get(), city));
  Add(byCity->SummaryItems(), age, skMax, "max=0");
  byCity->SummaryItems()->SetBeginText(u"[");
  byCity->SummaryItems()->SetEndText(u"]");

  dc->Groups()->ChangeGroupIndex(dept, 0);
  dc->Groups()->ChangeGroupIndex(city, 1);
  ExpandAll(dc.get());
  // IT: Omsk (25, 50), Tver (null); Sales: Omsk (30), Tver (45).
  EXPECT_EQ(GroupTexts(dc.get(), 0), (std::vector<String>{u"(n=3)", u"(n=2)"}));
  EXPECT_EQ(GroupTexts(dc.get(), 1), (std::vector<String>{u"[max=50]", u"", u"[max=30]", u"[max=45]"}));

  dc->Groups()->ChangeGroupIndex(city, 0);
  ExpandAll(dc.get());
  // Omsk: IT (25, 50), Sales (30); Tver: IT (null), Sales (45).
  EXPECT_EQ(GroupTexts(dc.get(), 0), (std::vector<String>{u"[max=50]", u"[max=45]"}));
  EXPECT_EQ(GroupTexts(dc.get(), 1), (std::vector<String>{u"(n=2)", u"(n=1)", u"(n=1)", u"(n=1)"}));
}

// A column removed while it groups the rows and is bound in a summary group, as a link and as an
// item, leaves the group's link and items unbound and the remaining grouping with the default items.
TEST_F(SummaryCombined, AGroupingColumnRemovedLeavesItsSummaryGroupUnbound) {
  Add(dc->Summary()->DefaultGroupSummaryItems(), age, skCount, "n=0");
  TcxDataSummaryGroup* byCity = dc->Summary()->SummaryGroups()->Add();
  byCity->Links()->Add()->SetItemLink(Item(dc.get(), city));
  Add(byCity->SummaryItems(), city, skCount, "cities=0");
  Add(byCity->SummaryItems(), age, skMax, "max=0");
  dc->Groups()->ChangeGroupIndex(city, 0);
  dc->Groups()->ChangeGroupIndex(dept, 1);
  ASSERT_EQ(GroupTexts(dc.get(), 0), (std::vector<String>{u"(cities=3, max=50)", u"(cities=2, max=45)"}));

  dc->RemoveItem(Item(dc.get(), city));
  EXPECT_EQ(byCity->Links()->GetItem(0)->GetItemLink(), nullptr);
  EXPECT_EQ(byCity->SummaryItems()->GetItem(0)->GetItemLink(), nullptr);
  EXPECT_EQ(byCity->SummaryItems()->GetItem(1)->GetItemLink(), Item(dc.get(), age));
  ASSERT_EQ(dc->Groups()->GetGroupingItemCount(), 1);
  EXPECT_EQ(dc->Summary()->GetGroupSummaryItems(0), dc->Summary()->DefaultGroupSummaryItems());
  ExpandAll(dc.get());
  EXPECT_EQ(GroupTexts(dc.get(), 0), (std::vector<String>{u"(n=3)", u"(n=2)"}));
}

// A summary copied into another controller finds its columns there by ID, keeps its options and
// events, and calculates over the other controller's records.
TEST_F(SummaryCombined, ACopiedSummaryCalculatesInTheOtherController) {
  TcxDataSummary* summary = dc->Summary();
  Add(summary->FooterSummaryItems(), age, skSum);
  int perRecord = 0, after = 0;
  summary->FooterSummaryItems()->OnSummary = [&](TcxDataSummaryItems*, const TcxSummaryEventArguments&,
                                                  TcxSummaryEventOutArguments&) { ++perRecord; };
  summary->OnAfterSummary = [&](TObject*) { ++after; };
  TcxDataSummaryGroup* byDept = summary->SummaryGroups()->Add();
  byDept->Links()->Add()->SetItemLink(Item(dc.get(), dept));
  Add(byDept->SummaryItems(), age, skMin)->SetPosition(spFooter);
  summary->DefaultGroupSummaryItems()->SetSeparator(u";");
  summary->SetOptions({soNullIgnore});

  auto other = Make();
  Fill(other.get(), {{Wide("HR"), Wide("Kursk"), 100}});
  perRecord = after = 0;
  other->Summary()->Assign(summary);
  EXPECT_GT(perRecord, 0);
  EXPECT_GT(after, 0);
  EXPECT_EQ(other->Summary()->Options(), TcxSummaryOptions{soNullIgnore});
  EXPECT_EQ(other->Summary()->DefaultGroupSummaryItems()->Separator(), u";");
  ASSERT_EQ(other->Summary()->FooterSummaryItems()->Count(), 1);
  EXPECT_EQ(other->Summary()->FooterSummaryItems()->GetItem(0)->GetItemLink(), Item(other.get(), age));
  EXPECT_EQ(other->Summary()->GetFooterSummaryText(0), u"250");
  TcxDataSummaryGroup* copied = other->Summary()->SummaryGroups()->GetItem(0);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Links()->GetItem(0)->GetItemLink(), Item(other.get(), dept));
  EXPECT_EQ(copied->SummaryItems()->GetItem(0)->Position(), spFooter);

  other->Groups()->ChangeGroupIndex(dept, 0);
  String text;
  ASSERT_TRUE(other->Summary()->GetGroupFooterSummaryText(0, 0, text, 0));
  EXPECT_EQ(text, u"100");  // HR, the first group
  // The original is untouched by the copy's work.
  EXPECT_EQ(summary->GetFooterSummaryText(0), u"150");
  other.reset();
}

// The after-summary handler sees the new values, and a change it makes to the summary does not
// start another calculation from inside it.
TEST_F(SummaryCombined, TheAfterSummaryHandlerSeesNewValuesAndDoesNotRecurse) {
  TcxDataSummaryItem* sum = Add(dc->Summary()->FooterSummaryItems(), age, skSum);
  std::vector<String> seen;
  dc->Summary()->OnAfterSummary = [&](TObject*) {
    seen.push_back(dc->Summary()->GetFooterSummaryText(0));
    sum->SetFormat(u"0 years");
    dc->Summary()->SetOptions({soNullIgnore});
  };
  Fill(dc.get(), {{Wide("HR"), Wide("Kursk"), 10}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], u"160");
  EXPECT_EQ(dc->Summary()->GetFooterSummaryText(0), u"160 years");
  seen.clear();
  FilterGreaterThan(dc.get(), age, 40);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), u"95 years");
}

// Group summaries over selected records follow the selection as the user changes it.
TEST_F(SummaryCombined, GroupSummariesOfSelectedRecordsFollowTheSelection) {
  Add(dc->Summary()->DefaultGroupSummaryItems(), age, skSum);
  dc->SetMultiSelect(true);
  dc->Summary()->SetOptions({soSelectedRecords});
  dc->Groups()->ChangeGroupIndex(dept, 0);
  ExpandAll(dc.get());
  // Rows: IT group, 25, 50, null, Sales group, 30, 45.
  ASSERT_EQ(dc->GetRowCount(), 7);
  EXPECT_EQ(GroupTexts(dc.get(), 0), (std::vector<String>{u"", u""}));
  dc->ChangeRowSelection(2, true);
  dc->ChangeRowSelection(6, true);
  EXPECT_EQ(GroupTexts(dc.get(), 0), (std::vector<String>{u"(50)", u"(45)"}));
  dc->ChangeRowSelection(2, false);
  EXPECT_EQ(GroupTexts(dc.get(), 0), (std::vector<String>{u"", u"(45)"}));
}

// Date values read as dates for every kind but the count, in the form their time part asks for.
TEST_F(SummaryCombined, DateSummariesReadAsDatesInTheFormTheirTimeAsks) {
  auto c = cxCreateDataController<TTestController>(nullptr);
  int when = c->AddColumn("When", TcxDateTimeValueType::Class());
  struct TCase {
    TDateTime Value;
    TcxSummaryKind Kind;
    bool Footer;
    String Expected;
  };
  const TDateTime day = EncodeDate(2024, 3, 1), noon = EncodeTime(12, 30, 0, 0);
  const std::vector<TCase> cases = {
      {day, skMax, true, u"MAX=" + DateToStr(day)},
      {day + noon, skMin, false, u"MIN=" + DateTimeToStr(day + noon)},
      {noon, skMax, true, u"MAX=" + TimeToStr(noon)},
      {day, skCount, true, u"1"},
      {day, skCount, false, u"COUNT=1"},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << t.Kind << (t.Footer ? " footer" : " group row"));
    c->SetRecordCount(0);
    Fill(c.get(), {{VarFromDateTime(t.Value)}});
    c->Summary()->FooterSummaryItems()->Clear();
    TcxDataSummaryItem* item = c->Summary()->FooterSummaryItems()->Add();
    item->SetItemLink(c->items[static_cast<size_t>(when)].get());
    item->SetKind(t.Kind);
    String text;
    item->FormatValue(c->Summary()->GetFooterSummaryValue(0), t.Footer, text);
    EXPECT_EQ(text, t.Expected);
  }
}

}  // namespace summary_combined
