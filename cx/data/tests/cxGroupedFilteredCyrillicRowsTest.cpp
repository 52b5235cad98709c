// Grouping, a filter, sorting and summaries on one controller over Cyrillic and emoji texts, set in
// each order and under en-US and ru-RU: the rows, their group values and their sums must agree.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/data/cxDataStorage.h"
#include "cx/data/tests/ControllerFixture.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/String.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace grouped_filtered_cyrillic {

// The sum stays a Variant, as the group stores it, and is compared with cxVariantCompareEqual, so
// its numeric type need not match the int written in a test.
struct GroupRow {
  String value;
  Variant sum;
};

class GroupedFilteredCyrillicRows : public ::testing::Test {
 protected:
  // The controller must stay the first member, because the two column indexes below are
  // initialised by calls on it.
  std::unique_ptr<TTestController> dc = cxCreateDataController<TTestController>(nullptr);
  int city = dc->AddColumn("City", TcxWideStringValueType::Class());
  int age = dc->AddColumn("Age", TcxIntegerValueType::Class());

  void SetUp() override {
    Fill(dc.get(), {{u"Москва", 25},
                    {u"Лондон", 40},
                    {u"Москва", 50},
                    {u"Лондон", 20},
                    {u"\U0001F600 Смайл", 35},
                    {u"москва", 60},
                    {u"Ёлки", 45}});
    // One group summary item and one footer item, both sums of the age. GroupRows() and the footer
    // checks read item 0, so an item added ahead of either would change what they compare.
    TcxDataSummaryItem* groupSum = dc->Summary()->DefaultGroupSummaryItems()->Add();
    groupSum->SetItemLink(dc->GetItem(age));
    groupSum->SetKind(skSum);
    TcxDataSummaryItem* footerSum = dc->Summary()->FooterSummaryItems()->Add();
    footerSum->SetItemLink(dc->GetItem(age));
    footerSum->SetKind(skSum);
  }

  void Group() { dc->Groups()->ChangeGroupIndex(city, 0); }
  void Filter() { FilterGreaterThan(dc.get(), age, 30); }
  // Starts from the options now set and adds one, so the others are kept.
  void CaseInsensitive() { dc->SetOptions(TcxDataControllerOptions(dc->GetOptions()).Include(dcoCaseInsensitive)); }

  // The top-level group rows: each one's group value and its summed age.
  std::vector<GroupRow> GroupRows() {
    std::vector<GroupRow> rows;
    for (int row = 0; row < dc->GetRowCount(); ++row) {
      TcxRowInfo info = dc->GetRowInfo(row);
      if (info.Level != 0) continue;
      Variant value;
      dc->GetRowValue(info, city, value);
      // Group positions and row positions part once a group is expanded, since record rows are
      // numbered too, so the row is translated before the group tree is read.
      const int group = dc->Groups()->GetGroupIndexOfRow(row);
      const Variant& sums = dc->DataControllerInfo()->DataGroups()->GetItem(group)->SummaryValues;
      // The stored value may be an array with an element for each summary item or a bare value.
      // Element 0 is the age sum, the only group item.
      rows.push_back({value.AsString(), VarIsArray(sums) ? VarArrayGet(sums, {0}) : sums});
    }
    return rows;
  }

  void ExpectGroups(const std::vector<GroupRow>& expected, const char* context) {
    const std::vector<GroupRow> rows = GroupRows();
    // Stops here on a wrong group count, since the loop indexes both lists together. It leaves
    // only this function, so the calling test goes on.
    ASSERT_EQ(rows.size(), expected.size()) << context;
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].value, expected[i].value) << context << " group " << i;
      EXPECT_TRUE(cxVariantCompareEqual(rows[i].sum, expected[i].sum))
          << context << " group " << i << " sum " << StringToUtf8(rows[i].sum.AsString());
    }
  }
};

TEST_F(GroupedFilteredCyrillicRows, FilterAndGroupingGiveTheSameRowsInEitherOrderAndLocale) {
  using Step = std::function<void()>;
  const std::vector<std::pair<const char*, std::vector<Step>>> orders = {
      {"group, filter", {[&] { Group(); }, [&] { Filter(); }}},
      {"filter, group", {[&] { Filter(); }, [&] { Group(); }}},
  };
  for (const char* locale : {"en-US", "ru-RU"}) {
    for (const auto& [name, steps] : orders) {
      LocaleScope guard(locale);
      // All passes share one controller, so the filter and grouping left by the pass before are
      // taken off first; otherwise the order of the steps would not be tested. Index -1 ungroups
      // the column.
      dc->Filter()->Clear();
      dc->Groups()->ChangeGroupIndex(city, -1);
      for (const Step& step : steps) step();
      const std::string context = std::string(locale) + " " + name;
      // Records 0 (25) and 3 (20) are filtered out; Лондон keeps only 40.
      ExpectGroups({{u"Ёлки", 45}, {u"Лондон", 40}, {u"Москва", 50}, {u"москва", 60}, {u"\U0001F600 Смайл", 35}},
                   context.c_str());
      // 45 + 40 + 50 + 60 + 35 = 230, the five records above 30.
      EXPECT_TRUE(cxVariantCompareEqual(dc->Summary()->GetFooterSummaryValue(0), 230)) << context;
    }
  }
}

TEST_F(GroupedFilteredCyrillicRows, CaseInsensitiveGroupingJoinsCyrillicCasesInEitherLocale) {
  for (const char* locale : {"en-US", "ru-RU"}) {
    LocaleScope guard(locale);
    // The pass before left the option on. Without taking it off, the second locale would group
    // without regard to case from the start, and setting the option last would change nothing.
    dc->SetOptions(TcxDataControllerOptions(dc->GetOptions()).Exclude(dcoCaseInsensitive));
    dc->Filter()->Clear();
    dc->Groups()->ChangeGroupIndex(city, -1);
    Filter();
    Group();
    CaseInsensitive();  // set last: the groups are rebuilt with the option
    const std::vector<GroupRow> rows = GroupRows();
    // Five records pass the filter. With case respected they would make five groups, so 4 shows
    // that the two spellings of Москва were joined.
    ASSERT_EQ(rows.size(), 4u) << locale;
    EXPECT_EQ(rows[0].value, u"Ёлки") << locale;
    EXPECT_EQ(rows[1].value, u"Лондон") << locale;
    // Москва (50) and москва (60) form one group whatever case its first record has.
    EXPECT_TRUE(rows[2].value == u"Москва" || rows[2].value == u"москва") << locale;
    EXPECT_TRUE(cxVariantCompareEqual(rows[2].sum, 110)) << locale;
    EXPECT_EQ(rows[3].value, u"\U0001F600 Смайл") << locale;
  }
}

TEST_F(GroupedFilteredCyrillicRows, SortingInsideFilteredGroupsFollowsEditsThatMoveARecordAcross) {
  Group();
  Filter();
  dc->ChangeSorting(age, soDescending);
  // Record 3 (Лондон, 20) enters the filter and record 2 (Москва, 50) moves to Лондон.
  dc->SetValue(3, age, 70);
  dc->SetValue(2, city, Variant(u"Лондон"));
  // Лондон now sums 40 + 70 + 50 = 160. The capitalised Москва group is gone, because record 2 has
  // left it and its other record, 0 (25), is hidden. Lower-case москва is a group of its own and
  // keeps its 60.
  ExpectGroups({{u"Ёлки", 45}, {u"Лондон", 160}, {u"москва", 60}, {u"\U0001F600 Смайл", 35}}, "after edits");
  // Inside Лондон the records run by age, highest first: 3 (70), 2 (50), 1 (40).
  const int london = [&] {
    for (int row = 0; row < dc->GetRowCount(); ++row) {
      Variant v;
      dc->GetRowValue(dc->GetRowInfo(row), city, v);
      if (dc->GetRowInfo(row).Level == 0 && v.AsString() == u"Лондон") return row;
    }
    return -1;
  }();
  ASSERT_GE(london, 0);
  // The group must be open before its records have rows; they then take the three rows right below
  // it.
  dc->Groups()->ChangeExpanding(london, true, false);
  EXPECT_EQ(dc->GetRowInfo(london + 1).RecordIndex, 3);
  EXPECT_EQ(dc->GetRowInfo(london + 2).RecordIndex, 2);
  EXPECT_EQ(dc->GetRowInfo(london + 3).RecordIndex, 1);
  // The total goes from 230 to 300 only through the 70 that entered the filter; moving record 2
  // between cities leaves it unchanged.
  EXPECT_TRUE(cxVariantCompareEqual(dc->Summary()->GetFooterSummaryValue(0), 45 + 160 + 60 + 35));
}

}  // namespace grouped_filtered_cyrillic
