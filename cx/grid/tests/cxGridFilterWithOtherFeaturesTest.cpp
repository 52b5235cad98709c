// A filter on a DB table view combined with grouping, sorting, a restored layout and records added
// or deleted, in either order: the rows shown must not depend on which came first.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <tuple>
#include <string>
#include <vector>

#include "cx/grid/cxGridRows.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridFilterWithOtherFeaturesTest : public CxGridDBTableViewTest {
 public:
  using CxGridDBTableViewTest::Column;
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }
  // The stored "Filter" and "FilterActive" values given back in either order.
  void RestoreFilter(const Variant& AFilter, const char16_t* AActive, bool AActiveFirst) {
    if (AActiveFirst) view_->SetStoredPropertyValue(u"FilterActive", Variant(String(AActive)));
    view_->SetStoredPropertyValue(u"Filter", AFilter);
    if (!AActiveFirst) view_->SetStoredPropertyValue(u"FilterActive", Variant(String(AActive)));
  }
  void FilterCity(const char16_t* ACity) {
    Filter()->BeginUpdate();
    Filter()->Clear();
    Filter()->AddItem(nullptr, Column(u"CITY"), foEqual, Variant(String(ACity)), ACity);
    Filter()->EndUpdate();
    Filter()->SetActive(true);
  }
  void AddPerson(const char16_t* ASurname, const char16_t* ACity) {
    people_->Append();
    people_->FieldByName(u"SURNAME")->SetAsString(ASurname);
    people_->FieldByName(u"CITY")->SetAsString(ACity);
    people_->Post();
    Pump();
  }
  void DeletePerson(const char16_t* ASurname) {
    ASSERT_TRUE(people_->Locate(u"SURNAME", Variant(String(ASurname)), {}));
    people_->Delete();
    Pump();
  }
};

struct Step {
  const char* name;
  std::function<void(CxGridFilterWithOtherFeaturesTest*)> run;
  std::vector<std::string> expected;  // with the Oslo filter, every group expanded
};

const Step kOtherFeatures[] = {
    {"GroupByCity", [](auto* t) { t->Column(u"CITY")->SetGroupIndex(0); }, {"[City : Oslo]", "Orlova", "Abramov", "Kim"}},
    {"SortSurnameDescending", [](auto* t) { t->Column(u"SURNAME")->SetSortOrder(soDescending); },
     {"Orlova", "Kim", "Abramov"}},
    {"GroupByCityAndSortSurname",
     [](auto* t) {
       t->Column(u"CITY")->SetGroupIndex(0);
       t->Column(u"SURNAME")->SetSortOrder(soAscending);
     },
     {"[City : Oslo]", "Abramov", "Kim", "Orlova"}},
    {"AddAnOsloAndATverPerson",
     [](auto* t) {
       t->AddPerson(u"Lind", u"Oslo");
       t->AddPerson(u"Sokol", u"Tver");
     },
     {"Orlova", "Abramov", "Kim", "Lind"}},
    {"DeleteAShownPerson", [](auto* t) { t->DeletePerson(u"Abramov"); }, {"Orlova", "Kim"}},
    {"DeleteAFilteredOutPerson", [](auto* t) { t->DeletePerson(u"Belov"); }, {"Orlova", "Abramov", "Kim"}},
};

class CxGridFilterAndFeatureOrderTest : public CxGridFilterWithOtherFeaturesTest,
                                        public ::testing::WithParamInterface<std::tuple<int, bool>> {
};

// Each feature runs with the filter, the filter first and then last; both orders show the same rows.
TEST_P(CxGridFilterAndFeatureOrderTest, ShowsTheSameRowsWhicheverCameFirst) {
  const Step& other = kOtherFeatures[std::get<0>(GetParam())];
  const bool filterFirst = std::get<1>(GetParam());
  Column(u"CITY")->SetCaption(u"City");
  ShowLaidOut(360, 240);
  if (filterFirst) FilterCity(u"Oslo");
  other.run(this);
  if (!filterFirst) FilterCity(u"Oslo");
  Pump();
  EXPECT_EQ(ShownRows(), other.expected);
}

INSTANTIATE_TEST_SUITE_P(FilterWith, CxGridFilterAndFeatureOrderTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kOtherFeatures))),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(kOtherFeatures[std::get<0>(info.param)].name) +
                                  (std::get<1>(info.param) ? "_FilterFirst" : "_FilterLast");
                         });

// A layout restored by name/value pairs while the view is grouped and filtered: the restored
// filter replaces the old one whichever of "FilterActive" and "Filter" the storage gives first.
TEST_F(CxGridFilterWithOtherFeaturesTest, RestoredFilterReplacesTheActiveOneInEitherOrderWhileGrouped) {
  view_->SetStorageOptions(TcxGridStorageOptions{gsoFilter});
  Column(u"CITY")->SetCaption(u"City");
  ShowLaidOut(360, 240);
  FilterCity(u"Tver");
  Variant storedTver, storedActive;
  view_->GetStoredPropertyValue(u"Filter", storedTver);
  view_->GetStoredPropertyValue(u"FilterActive", storedActive);
  ASSERT_EQ(storedActive, Variant(true));

  for (bool activeFirst : {true, false}) {
    SCOPED_TRACE(activeFirst ? "FilterActive first" : "Filter first");
    FilterCity(u"Oslo");
    Column(u"CITY")->SetGroupIndex(0);
    Pump();
    ASSERT_EQ(ShownRows().size(), 4u);
    RestoreFilter(storedTver, u"TRUE", activeFirst);
    Pump();
    EXPECT_TRUE(Filter()->Active());
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"[City : Tver]", "Belov"}));
    Column(u"CITY")->SetGroupIndex(-1);
  }

  // A layout saved without any filter stores an empty criteria stream: it clears the filter.
  Filter()->Clear();
  Variant storedEmpty;
  view_->GetStoredPropertyValue(u"Filter", storedEmpty);
  FilterCity(u"Oslo");
  view_->SetStoredPropertyValue(u"Filter", storedEmpty);
  Pump();
  EXPECT_TRUE(Filter()->IsEmpty());
  EXPECT_EQ(ShownRows().size(), 5u);
}

// A layout saved with its filter switched off: the criteria come back, still off, whichever of
// "FilterActive" and "Filter" the storage gives first.
TEST_F(CxGridFilterWithOtherFeaturesTest, RestoredInactiveFilterStaysOffInEitherOrder) {
  view_->SetStorageOptions(TcxGridStorageOptions{gsoFilter});
  ShowLaidOut(360, 240);
  FilterCity(u"Tver");
  Filter()->SetActive(false);
  Variant storedTver, storedActive;
  view_->GetStoredPropertyValue(u"Filter", storedTver);
  view_->GetStoredPropertyValue(u"FilterActive", storedActive);
  ASSERT_EQ(storedActive, Variant(false));

  for (bool activeFirst : {true, false}) {
    SCOPED_TRACE(activeFirst ? "FilterActive first" : "Filter first");
    FilterCity(u"Oslo");
    Pump();
    ASSERT_EQ(ShownRows().size(), 3u);
    RestoreFilter(storedTver, u"false", activeFirst);
    Pump();
    EXPECT_FALSE(Filter()->Active());
    EXPECT_FALSE(Filter()->IsEmpty()) << "the criteria are kept";
    EXPECT_EQ(ShownRows().size(), 5u);
    Filter()->SetActive(true);
    Pump();
    EXPECT_EQ(ShownRows(), std::vector<std::string>{"Belov"}) << "they are Tver's";
  }
}

}  // namespace
