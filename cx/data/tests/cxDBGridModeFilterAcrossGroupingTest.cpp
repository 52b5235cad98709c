// Grid mode and an active filter on one dataset controller: the controller filters only while it
// holds every record, which grouping forces and ungrouping ends; a dataset filter, handed over by
// AutoDataSetFilter, holds in both.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cx/data/cxDBFilter.h"
#include "cx/data/tests/DBControllerFixture.h"

namespace db_grid_mode_filter_grouping {

class DBGridModeFilterAcrossGrouping : public ::testing::Test {
 protected:
  TDBFixture f{{{1, "Анна", "Омск"}, {2, "Борис", "Тверь"}, {3, "Вера", nullptr}, {4, "Глеб", "Омск"},
                {5, "Дина", "Курск"}}};

  void SetUp() override {
    f.dc->DataModeController()->SetGridMode(true);
    f.data->Open();
  }

  void FilterOmsk() {
    TcxDataFilterCriteria* filter = f.dc->Filter();
    filter->BeginUpdate();
    filter->AddItem(nullptr, f.dc->GetItem(f.city), foEqual, Variant(u"Омск"), u"Омск");
    filter->SetActive(true);
    filter->EndUpdate();
  }

  // The IDs of the data rows, in ID order (group rows left out, groups expanded first).
  std::vector<int> DataIds() {
    for (int row = 0; row < f.dc->GetRowCount(); ++row)
      if (f.dc->GetRowInfo(row).Level < f.dc->Groups()->GetGroupingItemCount())
        f.dc->Groups()->ChangeExpanding(row, true, false);
    std::vector<int> ids;
    for (int row = 0; row < f.dc->GetRowCount(); ++row) {
      TcxRowInfo info = f.dc->GetRowInfo(row);
      if (info.Level == f.dc->Groups()->GetGroupingItemCount())
        ids.push_back(f.dc->Values(info.RecordIndex, f.id).AsInteger());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

TEST_F(DBGridModeFilterAcrossGrouping, ControllerFilterAppliesOnlyWhileGroupingTurnsGridModeOff) {
  FilterOmsk();
  ASSERT_TRUE(f.dc->IsGridMode());
  EXPECT_EQ(DataIds(), (std::vector<int>{1, 2, 3, 4, 5}));  // the window is the dataset's

  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  EXPECT_FALSE(f.dc->IsGridMode());
  EXPECT_EQ(DataIds(), (std::vector<int>{1, 4}));

  f.dc->Groups()->ChangeGroupIndex(f.city, -1);
  EXPECT_TRUE(f.dc->IsGridMode());
  EXPECT_EQ(DataIds(), (std::vector<int>{1, 2, 3, 4, 5}));

  // The filter set while grouped, in the other order, gives the same rows.
  f.dc->Filter()->Clear();
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  FilterOmsk();
  EXPECT_EQ(DataIds(), (std::vector<int>{1, 4}));
}

TEST_F(DBGridModeFilterAcrossGrouping, DataSetFilterHoldsInGridModeAndWhileGrouped) {
  auto* filter = dynamic_cast<TcxDBDataFilterCriteria*>(f.dc->Filter());
  ASSERT_NE(filter, nullptr);
  filter->SetAutoDataSetFilter(true);
  FilterOmsk();
  EXPECT_TRUE(f.data->Filtered());
  EXPECT_EQ(DataIds(), (std::vector<int>{1, 4}));
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  EXPECT_EQ(DataIds(), (std::vector<int>{1, 4}));
  f.dc->Groups()->ChangeGroupIndex(f.city, -1);
  EXPECT_EQ(DataIds(), (std::vector<int>{1, 4}));
  // Deactivating the filter lets every record back in, whichever mode holds them.
  filter->SetActive(false);
  EXPECT_FALSE(f.data->Filtered());
  EXPECT_EQ(DataIds(), (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace db_grid_mode_filter_grouping
