// The dataset controller's mode settings meeting the filter, grouping, a copy of the settings and a
// second view on the same dataset.
#include <gtest/gtest.h>

#include "cx/data/cxDBFilter.h"
#include "cx/data/tests/DBControllerFixture.h"
#include "platform/data/Field.h"

namespace db_mode_settings {

std::vector<TDBFixture::TRow> SixRows() {
  return {{1, "a", "Omsk"}, {2, "b", "Tver"}, {3, "c", "Omsk"},
          {4, "d", "Tver"}, {5, "e", "Omsk"}, {6, "f", "Kursk"}};
}

void FilterCity(TDBFixture& f, const char* ACity) {
  TcxDataFilterCriteria* filter = f.dc->Filter();
  filter->BeginUpdate();
  filter->AddItem(nullptr, f.dc->GetItem(f.city), foEqual, Variant(S(ACity)), S(ACity));
  filter->SetActive(true);
  filter->EndUpdate();
}

int ValueCount(TDBFixture& f, int AItem) {
  std::unique_ptr<TcxDataFilterValueList> list(f.dc->Filter()->CreateDataValueList());
  list->Load(AItem);
  int values = 0;
  for (int i = 0; i < list->Count(); ++i) values += list->Items(i).Kind == fviValue ? 1 : 0;
  return values;
}

}  // namespace db_mode_settings
using namespace db_mode_settings;

// While grouped, grid mode is off: the controller filters and lists values; ungrouped, the window
// is back and neither happens. The order in which grid mode, the filter and the grouping arrive
// does not matter.
TEST(cxDBDataModeSettingsTogether, GroupingSuspendsGridModeUnderAFilterInEveryOrder) {
  enum TStep { stGridMode, stFilter, stGroup };
  const std::vector<std::vector<TStep>> orders = {
      {stGridMode, stFilter, stGroup}, {stGroup, stFilter, stGridMode}, {stFilter, stGroup, stGridMode}};
  for (const auto& order : orders) {
    SCOPED_TRACE(testing::Message() << "first step " << order[0] << ", last " << order[2]);
    TDBFixture f(SixRows());
    f.data->Open();
    for (TStep step : order) {
      if (step == stGridMode) {
        f.dc->DataModeController()->SetGridModeBufferCount(2);
        f.dc->DataModeController()->SetGridMode(true);
      } else if (step == stFilter) {
        FilterCity(f, "Omsk");
      } else {
        f.dc->Groups()->ChangeGroupIndex(f.city, 0);
      }
    }
    EXPECT_FALSE(f.dc->IsGridMode());
    EXPECT_TRUE(f.dc->Filter()->IsFiltering());
    EXPECT_EQ(f.dc->GetRecordCount(), 6);
    f.dc->Groups()->ChangeExpanding(0, true, true);
    std::vector<int> records = RowRecords(f.dc.get());
    EXPECT_EQ(records.size(), 4u);  // one group row and the three Omsk records
    EXPECT_EQ(ValueCount(f, f.city), 3);

    f.dc->Groups()->ChangeGroupIndex(f.city, -1);
    EXPECT_TRUE(f.dc->IsGridMode());
    EXPECT_FALSE(f.dc->Filter()->IsFiltering());
    EXPECT_EQ(f.dc->GetRecordCount(), 2);
    EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(ValueCount(f, f.city), 0);
  }
}

// Copying the mode settings copies every switch and both events, and the copy takes effect.
TEST(cxDBDataModeSettingsTogether, CopiedSettingsTakeEffect) {
  TDBFixture source(SixRows());
  TcxDBDataModeController* from = source.dc->DataModeController();
  from->SetGridModeBufferCount(3);
  from->SetGridMode(true);
  from->SetSmartRefresh(true);
  from->SetSyncMode(false);
  from->DetailInSQLMode = true;
  from->SyncDetails = false;
  from->SyncDataSetInsert = false;
  int firsts = 0, queries = 0;
  from->OnDetailFirst = [&](TObject*, TDataSet*, const String&, const Variant&, bool&) { ++firsts; };
  from->OnDetailIsCurrentQuery = [&](TObject*, TDataSet*, const String&, const Variant&) {
    ++queries;
    return true;
  };

  TDBFixture f(SixRows());
  f.data->Open();
  ASSERT_EQ(f.dc->GetRecordCount(), 6);
  TcxDBDataModeController* to = f.dc->DataModeController();
  to->Assign(from);
  EXPECT_TRUE(to->GridMode());
  EXPECT_EQ(to->GridModeBufferCount(), 3);
  EXPECT_TRUE(to->SmartRefresh());
  EXPECT_FALSE(to->SyncMode());
  EXPECT_TRUE(to->DetailInSQLMode);
  EXPECT_FALSE(to->SyncDetails);
  EXPECT_FALSE(to->SyncDataSetInsert);
  ASSERT_TRUE(to->OnDetailFirst && to->OnDetailIsCurrentQuery);
  bool reopened = false;
  to->OnDetailFirst(nullptr, nullptr, String(), Variant(), reopened);
  to->OnDetailIsCurrentQuery(nullptr, nullptr, String(), Variant());
  EXPECT_EQ(firsts, 1);
  EXPECT_EQ(queries, 1);
  EXPECT_TRUE(f.dc->IsGridMode());
  EXPECT_EQ(f.dc->GetRecordCount(), 3);
}

// With sync mode off the focus stays where the user left it while the dataset moves; switching it
// back on brings the focus to the dataset's current record.
TEST(cxDBDataModeSettingsTogether, SyncModeSwitchedBackOnFollowsTheDataSet) {
  TDBFixture f(SixRows());
  f.data->Open();
  f.dc->DataModeController()->SetSyncMode(false);
  f.dc->ChangeFocusedRowIndex(1);
  int focused = f.FocusedId();
  f.data->Last();
  EXPECT_EQ(f.CurrentId(), 6);
  EXPECT_EQ(f.FocusedId(), focused);
  f.dc->DataModeController()->SetSyncMode(true);
  EXPECT_EQ(f.FocusedId(), 6);
  f.data->First();
  EXPECT_EQ(f.FocusedId(), 1);
}

// A view on the same dataset that is freed while the other walks the dataset (from the walker's
// selection notification) is not notified afterwards.
TEST(cxDBDataModeSettingsTogether, AViewFreedDuringAnotherViewsWalkIsForgotten) {
  TDBFixture f(SixRows());
  f.dc->DataModeController()->SetGridModeBufferCount(2);
  f.dc->DataModeController()->SetGridMode(true);
  f.dc->SetMultiSelect(true);
  auto other = f.SecondView();
  f.data->Open();
  int notifications = 0;
  f.dc->OnUpdateControl = [&](TcxUpdateControlInfo* AInfo) {
    if (dynamic_cast<TcxSelectionChangedInfo*>(AInfo) && other) {
      ++notifications;
      other.reset();
    }
  };
  f.dc->SelectAll();
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(f.dc->GetSelectedCount(), 6);
  f.data->Last();
  EXPECT_EQ(f.FocusedId(), 6);
}

// The window grows and shrinks with the buffer count while grid mode is on, around the dataset's
// current record, which stays focused.
TEST(cxDBDataModeSettingsTogether, TheWindowFollowsTheBufferCountAroundTheCurrentRecord) {
  TDBFixture f(SixRows());
  f.data->Open();
  f.dc->DataModeController()->SetGridModeBufferCount(2);
  f.dc->DataModeController()->SetGridMode(true);
  f.data->MoveBy(2);
  ASSERT_EQ(f.CurrentId(), 3);
  ASSERT_EQ(f.FocusedId(), 3);
  f.dc->DataModeController()->SetGridModeBufferCount(4);
  EXPECT_EQ(f.dc->GetRecordCount(), 4);
  std::vector<int> window = f.RowIds();
  EXPECT_NE(std::find(window.begin(), window.end(), 3), window.end());
  EXPECT_EQ(f.CurrentId(), 3);
  EXPECT_EQ(f.FocusedId(), 3);
  f.dc->DataModeController()->SetGridModeBufferCount(1);
  EXPECT_EQ(f.RowIds(), (std::vector<int>{3}));
  EXPECT_EQ(f.FocusedId(), 3);
}

// The dataset, or its data source, freed under a view in grid mode with every record selected leaves
// a view without records that still answers.
TEST(cxDBDataModeSettingsTogether, ADataSetFreedUnderAGridModeSelectionLeavesAnEmptyView) {
  for (bool sourceFirst : {false, true}) {
    SCOPED_TRACE(sourceFirst ? "data source freed" : "dataset freed");
    TDBFixture f(SixRows());
    f.dc->DataModeController()->SetGridModeBufferCount(2);
    f.dc->DataModeController()->SetGridMode(true);
    f.dc->SetMultiSelect(true);
    f.data->Open();
    f.dc->SelectAll();
    ASSERT_EQ(f.dc->GetSelectedCount(), 6);
    if (sourceFirst) delete f.source;
    delete f.data;
    EXPECT_EQ(f.dc->GetRecordCount(), 0);
    EXPECT_EQ(f.dc->GetRowCount(), 0);
    f.dc->SelectAll();
    EXPECT_EQ(f.dc->GetSelectedCount(), 0);
    f.dc->GotoLast();
    EXPECT_EQ(f.dc->GetFocusedRecordIndex(), -1);
  }
}
