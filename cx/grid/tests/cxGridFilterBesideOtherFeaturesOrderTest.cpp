// A filter active on a shown DB table view together with grouping, sorting, records added and
// deleted, and a stored layout restored: whatever the order the user (or the storage) gives them
// in, the rows the view shows are the same.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cx/grid/cxGridTableView.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace filter_order_test {

class CxGridFilterBesideFeaturesTest : public CxGridDBTableViewTest {
 public:
  // Public: a test orders these steps through member pointers.
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 100, 80, 360, 240);
  }

  TcxGridDBDataController* DC() { return view_->DataController(); }

  void FilterOslo() {
    DC()->Filter()->AddItem(DC()->Filter()->Root(), Column(u"CITY"), foEqual, Variant(String(u"Oslo")), u"Oslo");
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
  void ExpandAll() {
    for (int row = DC()->GetRowCount() - 1; row >= 0; --row)
      if (!DC()->GetRowInfo(row).Expanded && DC()->GetRowInfo(row).Level < view_->GroupedItemCount())
        DC()->Groups()->ChangeExpanding(row, true, true);
    Pump();
  }

  // The rows as the view's records give them: "[City]" for a group row, the surname for a data row.
  std::string Rows() {
    std::string out;
    TcxCustomGridTableViewData* data = view_->ViewData();
    for (int i = 0; i < data->RecordCount(); ++i) {
      const TcxRowInfo info = DC()->GetRowInfo(i);
      const bool group = info.Level < view_->GroupedItemCount();
      String text;
      DC()->GetRowDisplayText(info, Column(group ? u"CITY" : u"SURNAME")->Index(), text);
      if (!out.empty()) out += " ";
      out += group ? "[" + StringToUtf8(text) + "]" : StringToUtf8(text);
    }
    return out;
  }
};

TEST_F(CxGridFilterBesideFeaturesTest, FilterGroupingAndSortingGiveTheSameRowsInEveryOrder) {
  struct Step {
    const char* name;
    void (CxGridFilterBesideFeaturesTest::*run)();
  };
  std::vector<Step> steps = {{"filter", &CxGridFilterBesideFeaturesTest::FilterOslo},
                             {"group", &CxGridFilterBesideFeaturesTest::GroupByCity},
                             {"sort", &CxGridFilterBesideFeaturesTest::SortBySurnameDown}};
  std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return std::string(a.name) < b.name; });
  do {
    std::string order;
    for (const Step& s : steps) order += std::string(s.name) + " ";
    SCOPED_TRACE(order);
    DC()->Filter()->Clear();
    DC()->Filter()->SetActive(false);
    Column(u"CITY")->SetGroupIndex(-1);
    Column(u"SURNAME")->SetSortOrder(soNone);
    Pump();
    ASSERT_EQ(Rows(), "Orlova Belov Abramov Zotov Kim");
    for (const Step& s : steps) (this->*s.run)();
    ExpandAll();
    EXPECT_EQ(Rows(), "[Oslo] Orlova Kim Abramov");
  } while (std::next_permutation(steps.begin(), steps.end(),
                                 [](const Step& a, const Step& b) { return std::string(a.name) < b.name; }));
}

TEST_F(CxGridFilterBesideFeaturesTest, ClearingTheFilterOfAGroupedViewBringsBackTheOtherGroups) {
  FilterOslo();
  GroupByCity();
  ExpandAll();
  ASSERT_EQ(Rows(), "[Oslo] Orlova Abramov Kim");
  DC()->Filter()->Clear();
  Pump();
  ExpandAll();
  EXPECT_EQ(Rows(), "[Omsk] Zotov [Oslo] Orlova Abramov Kim [Tver] Belov");
}

// Records the dataset gains or loses while the view is filtered and grouped: only those that pass
// the filter take a place in their group, and a group emptied by a deletion goes away.
TEST_F(CxGridFilterBesideFeaturesTest, RecordsAddedAndDeletedUnderAFilterWhileGrouped) {
  GroupByCity();
  FilterOslo();
  ExpandAll();
  ASSERT_EQ(Rows(), "[Oslo] Orlova Abramov Kim");

  people_->AppendRecord({Variant(), Variant(String(u"Lund")), Variant(String(u"Tver"))});
  people_->AppendRecord({Variant(), Variant(String(u"Dahl")), Variant(String(u"Oslo"))});
  Pump();
  ExpandAll();
  EXPECT_EQ(Rows(), "[Oslo] Orlova Abramov Kim Dahl");

  // Through the grid: a record appended in the view and posted with a city the filter rejects.
  DC()->Append();
  DC()->SetEditValue(Column(u"SURNAME")->Index(), Variant(String(u"Berg")), evsValue);
  DC()->SetEditValue(Column(u"CITY")->Index(), Variant(String(u"Omsk")), evsValue);
  DC()->Post();
  Pump();
  ExpandAll();
  EXPECT_EQ(Rows(), "[Oslo] Orlova Abramov Kim Dahl");

  DC()->Filter()->SetActive(false);
  Pump();
  ExpandAll();
  EXPECT_EQ(Rows(), "[Omsk] Zotov Berg [Oslo] Orlova Abramov Kim Dahl [Tver] Belov Lund");

  // Deleting under the filter: every Oslo row but one, then the last, which empties the view.
  DC()->Filter()->SetActive(true);
  Pump();
  ExpandAll();
  for (const char* gone : {"Orlova", "Abramov", "Kim"}) {
    SCOPED_TRACE(gone);
    const std::string rows = Rows();
    int row = 0;
    for (; row < DC()->GetRowCount(); ++row) {
      String text;
      DC()->GetRowDisplayText(DC()->GetRowInfo(row), Column(u"SURNAME")->Index(), text);
      if (StringToUtf8(text) == gone && DC()->GetRowInfo(row).Level == 1) break;
    }
    ASSERT_LT(row, DC()->GetRowCount()) << rows;
    DC()->ChangeFocusedRowIndex(row);
    DC()->DeleteFocused();
    Pump();
    ExpandAll();
  }
  EXPECT_EQ(Rows(), "[Oslo] Dahl");
  ASSERT_TRUE(people_->Locate(u"SURNAME", Variant(String(u"Dahl")), {}));
  people_->Delete();
  Pump();
  EXPECT_EQ(Rows(), "");
  EXPECT_EQ(people_->RecordCount(), 4);
}

// A stored layout (the filter and the grouping) restored into a view that is already grouped or
// already filtered, in each order a storage gives the values.
TEST_F(CxGridFilterBesideFeaturesTest, StoredFilterAndGroupingRestoredInEitherOrder) {
  view_->SetStorageOptions(TcxGridStorageOptions{gsoFilter});
  FilterOslo();
  Variant storedFilter;
  view_->GetStoredPropertyValue(u"Filter", storedFilter);
  Variant storedActive;
  view_->GetStoredPropertyValue(u"FilterActive", storedActive);
  DC()->Filter()->Clear();
  DC()->Filter()->SetActive(false);
  Pump();

  const auto restoreFilter = [&] {
    view_->SetStoredPropertyValue(u"Filter", storedFilter);
    view_->SetStoredPropertyValue(u"FilterActive", Variant(String(u"TRUE")));
  };
  const auto restoreGrouping = [&] { Column(u"CITY")->SetStoredPropertyValue(u"GroupIndex", Variant(0)); };
  for (bool filterFirst : {true, false}) {
    SCOPED_TRACE(filterFirst ? "filter first" : "grouping first");
    DC()->Filter()->Clear();
    DC()->Filter()->SetActive(false);
    Column(u"CITY")->SetGroupIndex(-1);
    Pump();
    if (filterFirst) {
      restoreFilter();
      restoreGrouping();
    } else {
      restoreGrouping();
      restoreFilter();
    }
    Pump();
    ExpandAll();
    EXPECT_EQ(Rows(), "[Oslo] Orlova Abramov Kim");
    EXPECT_TRUE(DC()->Filter()->Active());
  }
}

}  // namespace filter_order_test
