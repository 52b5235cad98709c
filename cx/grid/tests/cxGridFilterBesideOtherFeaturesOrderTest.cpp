// A filter on a shown DB table view beside grouping and sorting in every order of the three,
// beside records the grid itself adds and deletes while grouped, and beside a grouping restored
// from a stored layout before or after the filter.
#include <algorithm>
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace filter_order_test {

class CxGridFilterBesideFeaturesTest : public CxGridDBTableViewTest {
 public:
  // Public: a test orders these steps through member pointers.
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    view_->OptionsData()->SetDeletingConfirmation(false);
    ShowPlainRows(40, 100, 80, 360, 240);
  }
  TcxGridDBDataController* DC() { return view_->DataController(); }
  void FilterOslo() {
    DC()->Filter()->AddItem(nullptr, Column(u"CITY"), foEqual, Variant(String(u"Oslo")), u"Oslo");
    DC()->Filter()->SetActive(true);
    Pump();
  }
  void GroupByCity() {
    Column(u"CITY")->SetGroupIndex(0);
    Pump();
  }
  void SortBySurnameDown() {
    Column(u"SURNAME")->SetSortOrder(soDescending);
    Pump();
  }
  void Reset() {
    DC()->Filter()->Clear();
    DC()->Filter()->SetActive(false);
    Column(u"CITY")->SetGroupIndex(-1);
    Column(u"SURNAME")->SetSortOrder(soNone);
    Pump();
  }
  using Rows = std::vector<std::string>;
};

TEST_F(CxGridFilterBesideFeaturesTest, FilterGroupingAndSortingGiveTheSameRowsInEveryOrder) {
  struct Step {
    const char* name;
    void (CxGridFilterBesideFeaturesTest::*run)();
  };
  const auto byName = [](const Step& a, const Step& b) { return std::string(a.name) < b.name; };
  std::vector<Step> steps = {{"filter", &CxGridFilterBesideFeaturesTest::FilterOslo},
                             {"group", &CxGridFilterBesideFeaturesTest::GroupByCity},
                             {"sort", &CxGridFilterBesideFeaturesTest::SortBySurnameDown}};
  std::sort(steps.begin(), steps.end(), byName);
  do {
    std::string order;
    for (const Step& s : steps) order += std::string(s.name) + " ";
    SCOPED_TRACE(order);
    Reset();
    ASSERT_EQ(ShownRows(), (Rows{"Orlova", "Belov", "Abramov", "Zotov", "Kim"}));
    for (const Step& s : steps) (this->*s.run)();
    EXPECT_EQ(ShownRows(), (Rows{"[CITY : Oslo]", "Orlova", "Kim", "Abramov"}));
  } while (std::next_permutation(steps.begin(), steps.end(), byName));
}

TEST_F(CxGridFilterBesideFeaturesTest, ClearingTheFilterOfAGroupedViewBringsBackTheOtherGroups) {
  FilterOslo();
  GroupByCity();
  ASSERT_EQ(ShownRows(), (Rows{"[CITY : Oslo]", "Orlova", "Abramov", "Kim"}));
  DC()->Filter()->Clear();
  Pump();
  EXPECT_EQ(ShownRows(),
            (Rows{"[CITY : Omsk]", "Zotov", "[CITY : Oslo]", "Orlova", "Abramov", "Kim", "[CITY : Tver]", "Belov"}));
}

// Records the grid posts or deletes itself while filtered and grouped: one the filter rejects
// stays out, and deleting the last record of the only group left empties the view.
TEST_F(CxGridFilterBesideFeaturesTest, RecordsPostedAndDeletedThroughTheGridWhileFilteredAndGrouped) {
  GroupByCity();
  FilterOslo();
  DC()->Append();
  DC()->SetEditValue(Column(u"SURNAME")->Index(), Variant(String(u"Berg")), evsValue);
  DC()->SetEditValue(Column(u"CITY")->Index(), Variant(String(u"Omsk")), evsValue);
  DC()->Post();
  Pump();
  EXPECT_EQ(ShownRows(), (Rows{"[CITY : Oslo]", "Orlova", "Abramov", "Kim"}));
  EXPECT_EQ(people_->RecordCount(), 6);

  view_->Site()->SetFocus();
  for (const char* gone : {"Orlova", "Abramov", "Kim"}) {
    SCOPED_TRACE(gone);
    const Rows rows = ShownRows();
    ASSERT_EQ(rows.at(1), gone);
    DC()->ChangeFocusedRowIndex(1);
    Pump();
    ASSERT_EQ(FocusedText(u"SURNAME"), gone);
    Key(VK_DELETE, 2);  // Ctrl+Del, as the user deletes the focused record
  }
  EXPECT_EQ(ShownRows(), Rows{});
  EXPECT_EQ(people_->RecordCount(), 3);
  DC()->Filter()->SetActive(false);
  Pump();
  EXPECT_EQ(ShownRows(), (Rows{"[CITY : Omsk]", "Zotov", "Berg", "[CITY : Tver]", "Belov"}));
}

// A stored layout that gives the grouping (a column's "GroupIndex") before or after the filter.
TEST_F(CxGridFilterBesideFeaturesTest, StoredGroupingRestoredBeforeOrAfterTheStoredFilter) {
  view_->SetStorageOptions(TcxGridStorageOptions{gsoFilter});
  FilterOslo();
  Variant storedFilter;
  view_->GetStoredPropertyValue(u"Filter", storedFilter);
  const auto restoreFilter = [&] {
    view_->SetStoredPropertyValue(u"Filter", storedFilter);
    view_->SetStoredPropertyValue(u"FilterActive", Variant(String(u"TRUE")));
  };
  const auto restoreGrouping = [&] { Column(u"CITY")->SetStoredPropertyValue(u"GroupIndex", Variant(0)); };
  for (bool filterFirst : {true, false}) {
    SCOPED_TRACE(filterFirst ? "filter first" : "grouping first");
    Reset();
    if (filterFirst) restoreFilter();
    restoreGrouping();
    if (!filterFirst) restoreFilter();
    Pump();
    EXPECT_EQ(ShownRows(), (Rows{"[CITY : Oslo]", "Orlova", "Abramov", "Kim"}));
    EXPECT_EQ(Column(u"CITY")->GroupIndex(), 0);
  }
}

// A record the user inserts with the keys while the view is filtered (and grouped): it stays in
// sight while typed into, and once posted with a city the filter rejects it leaves the rows.
TEST_F(CxGridFilterBesideFeaturesTest, ARecordTypedInUnderTheFilterLeavesTheRowsWhenPostedOutsideIt) {
  for (bool grouped : {false, true}) {
    SCOPED_TRACE(grouped ? "grouped" : "not grouped");
    Reset();
    FilterOslo();
    if (grouped) GroupByCity();
    const Rows shown = ShownRows();
    FocusCell(grouped ? 1 : 0, u"SURNAME");
    Key(VK_INSERT);
    ASSERT_NE(DC()->GetEditState() & dceInsert, 0);
    SimulateText(grouped ? u"Dahl" : u"Lund");
    Pump();
    Key(VK_RETURN);
    Key(VK_RIGHT);
    SimulateText(u"Tver");
    Pump();
    Key(VK_RETURN);
    EXPECT_NE(DC()->GetEditState() & dceInsert, 0) << "still being typed into";
    Key(VK_DOWN);
    EXPECT_EQ(DC()->GetEditState(), 0);
    EXPECT_EQ(ShownRows(), shown);
    EXPECT_NE(FocusedText(u"SURNAME"), "<none>");
    ASSERT_TRUE(people_->Locate(u"SURNAME", Variant(String(grouped ? u"Dahl" : u"Lund")), {}));
    EXPECT_EQ(people_->FieldByName(u"CITY")->AsString(), u"Tver");
  }
  EXPECT_EQ(people_->RecordCount(), 7);
}

}  // namespace filter_order_test
