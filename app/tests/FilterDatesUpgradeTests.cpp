// The filter's age and end-date conditions on a database whose dates an earlier version stored as
// day numbers: once upgraded it selects the same people as the database made with dates as text.
#include <gtest/gtest.h>

#include "app/FilterStatement.h"
#include "db/DemoData.h"
#include "db/UpgradeDatabase.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/SqliteDriver.h"
#include "platform/ado/testing/EarlierDates.h"
#include "platform/ado/testing/QueryRows.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/String.h"

namespace {

// What names the filter in failure messages; Settings is handed to BuildFilterTexts unchanged.
struct TDatedFilter {
  const char* What;
  TFilterSettings Settings;
};

// Builds the same filters in the same order on each call. The test pairs results by index across
// separate calls, so a filter added here needs no other change, but index 0 must stay an age
// filter.
std::vector<TDatedFilter> DatedFilters() {
  std::vector<TDatedFilter> filters;
  auto person = [](const char16_t* item, const char16_t* from, const char16_t* to) {
    TFilterSettings s;
    s.Person = TFilterCheck::Ticked;
    s.Age = {TFilterCheck::Ticked, item, from, to};
    return s;
  };
  auto training = [](const char16_t* item, TDateTime from, TDateTime to, bool latest) {
    TFilterSettings s;
    s.Edu = TFilterCheck::Ticked;
    s.EndDate = {TFilterCheck::Ticked, item, from, to, latest};
    return s;
  };
  filters.push_back({"age within", person(u"в пределах", u"30", u"45")});
  filters.push_back({"age from", person(u"с", u"50", u"")});
  filters.push_back({"age not up to", person(u"по", u"", u"40")});
  // Grayed negates the condition, so this filter keeps out whoever "по 40" would select. It edits
  // the entry pushed last and must stay directly below it.
  filters.back().Settings.Age.Apply = TFilterCheck::Grayed;
  filters.push_back(
      {"end date within", training(u"в пределах", EncodeDate(2010, 1, 1), EncodeDate(2015, 12, 31), false)});
  // With "по" the upper date is the bound; the 0 just fills the unused lower one.
  filters.push_back({"end date up to", training(u"по", 0, EncodeDate(2008, 6, 30), false)});
  filters.push_back({"latest end date from", training(u"с", EncodeDate(2020, 1, 1), 0, true)});
  return filters;
}

// The people a filter selects, in key order.
std::string SelectedPeople(TDbConnection& c, const TFilterSettings& s) {
  // The rows come back as one string, so the fixed key order lets two selections be compared with
  // ==.
  const TFilterTexts t = BuildFilterTexts(s, String());
  return QueryRows(c, ComposeListStatement(u"select distinct O_PEOPLE.O_PEOPLEID from O_PEOPLE ", t.JoinText,
                                           t.WhereText, u"O_PEOPLE.O_PEOPLEID"));
}

// With tool set, the connection gets the option for reading day-number dates; without it, the file
// is opened with the data source alone.
std::unique_ptr<TDbConnection> OpenFilterDatabase(const String& file, bool tool = false) {
  TDbConnectParams p;
  p.DataSource = file;
  if (tool) p.Options.emplace_back(kEarlierDatesOption, kEarlierDatesRead);
  return CreateDbDriver(u"SQLite")->Connect(p);
}

TEST(FilterDates, AgeAndEndDateFiltersSelectTheSamePeopleAfterTheDatesAreUpgraded) {
  // One fixed date for the whole test, since an age depends on the day it is worked out.
  VirtualClockScope clock{EncodeDate(2026, 12, 10)};
  TTempFolder folder;
  const String file = folder.File("edu.db");
  TDemoDataOptions options;
  options.People = 120;
  CreateDemoDatabase(file, options);
  std::vector<std::string> asText;
  {
    auto c = OpenFilterDatabase(file);
    const std::string everyone = QueryRows(*c, u"select O_PEOPLEID from O_PEOPLE order by 1");
    for (auto& f : DatedFilters()) {
      asText.push_back(SelectedPeople(*c, f.Settings));
      // A filter that selected nobody, or everybody, could match before and after the upgrade
      // without its dates having been compared at all.
      EXPECT_NE(asText.back(), "") << f.What << " selects somebody";
      EXPECT_NE(asText.back(), everyone) << f.What << " leaves somebody out";
    }
    // The temporary connection lasts until the end of this statement, and c closes with the block,
    // so neither is open during the upgrade.
    StoreDatesAsDayNumbers(*OpenFilterDatabase(file, true));
  }
  {
    // The age is computed from the birth date whichever form it holds.
    auto tool = OpenFilterDatabase(file, true);
    EXPECT_EQ(SelectedPeople(*tool, DatedFilters()[0].Settings), asText[0]);
  }
  // Stops here if nothing was upgraded, as the comparison below would then prove nothing about the
  // upgrade.
  ASSERT_TRUE(UpgradeDatabase(file).Upgraded);
  auto c = OpenFilterDatabase(file);
  const std::vector<TDatedFilter> filters = DatedFilters();
  for (size_t i = 0; i < filters.size(); ++i)
    EXPECT_EQ(SelectedPeople(*c, filters[i].Settings), asText[i]) << filters[i].What;
}

}  // namespace
