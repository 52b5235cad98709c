// Smart refresh on a dataset controller that is filtered and grouped at the same time: a posted
// record moves in or out of the filter and between groups without a reload, and a controller freed
// by its own handler during the dataset's post leaves the dataset usable.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cx/data/tests/DBControllerFixture.h"

namespace db_smart_refresh_filtered_grouped {

class DBSmartRefreshUnderFilterAndGrouping : public ::testing::Test {
 protected:
  TDBFixture f{{{1, "Анна", "Омск"}, {2, "Борис", "Тверь"}, {3, "Вера", nullptr}, {4, "Глеб", "Омск"},
                {5, "Дина", "Курск"}}};

  void SetUp() override {
    f.dc->DataModeController()->SetSmartRefresh(true);
    f.data->Open();
    TcxDataFilterCriteria* filter = f.dc->Filter();
    filter->BeginUpdate();
    filter->AddItem(nullptr, f.dc->GetItem(f.city), foInList, VarArrayOf({Variant(u"Омск"), Variant(u"Курск")}),
                    u"(Омск, Курск)");
    filter->SetActive(true);
    filter->EndUpdate();
    f.dc->Groups()->ChangeGroupIndex(f.city, 0);
    ExpandAll();
  }

  void ExpandAll() {
    for (int row = 0; row < f.dc->GetRowCount(); ++row)
      if (f.dc->GetRowInfo(row).Level == 0) f.dc->Groups()->ChangeExpanding(row, true, false);
  }

  // Each group's city and the IDs under it, top to bottom.
  std::vector<std::pair<String, std::vector<int>>> Groups() {
    ExpandAll();
    std::vector<std::pair<String, std::vector<int>>> result;
    for (int row = 0; row < f.dc->GetRowCount(); ++row) {
      TcxRowInfo info = f.dc->GetRowInfo(row);
      if (info.Level == 0) {
        Variant v;
        f.dc->GetRowValue(info, f.city, v);
        result.push_back({v.AsString(), {}});
      } else {
        result.back().second.push_back(f.dc->Values(info.RecordIndex, f.id).AsInteger());
      }
    }
    return result;
  }

  // Posts a new city for the record with the given ID through the dataset, as another control would.
  void PostCity(int AId, const char16_t* ACity) {
    ASSERT_TRUE(f.data->Locate(u"ID", AId, {}));
    f.data->Edit();
    f.data->FieldByName(u"CITY")->SetAsString(ACity);
    f.data->Post();
  }

  int LoadedRecords() { return f.dc->GetRecordCount(); }
};

TEST_F(DBSmartRefreshUnderFilterAndGrouping, PostedRecordLeavesTheFilterAndItsGroup) {
  using Groups_t = std::vector<std::pair<String, std::vector<int>>>;
  ASSERT_EQ(Groups(), (Groups_t{{u"Курск", {5}}, {u"Омск", {1, 4}}}));
  const int loaded = LoadedRecords();
  ASSERT_TRUE(f.dc->LocateByKey(4));
  PostCity(4, u"Тверь");
  EXPECT_EQ(Groups(), (Groups_t{{u"Курск", {5}}, {u"Омск", {1}}}));
  EXPECT_EQ(LoadedRecords(), loaded);  // no reload, no record lost: the filter hides it
  EXPECT_EQ(f.dc->Values(f.dc->FindRecordIndexByKey(4), f.city).AsString(), u"Тверь");
}

TEST_F(DBSmartRefreshUnderFilterAndGrouping, PostedRecordEntersTheFilterInItsNewGroup) {
  using Groups_t = std::vector<std::pair<String, std::vector<int>>>;
  ASSERT_TRUE(f.dc->LocateByKey(1));
  PostCity(2, u"Курск");
  EXPECT_EQ(Groups(), (Groups_t{{u"Курск", {2, 5}}, {u"Омск", {1, 4}}}));
  PostCity(3, u"Омск");  // a blank city becomes one the filter lists
  EXPECT_EQ(Groups(), (Groups_t{{u"Курск", {2, 5}}, {u"Омск", {1, 3, 4}}}));
  // The focus stays a record the rows show.
  const int focused = f.dc->GetFocusedRecordIndex();
  ASSERT_GE(focused, 0);
  EXPECT_GE(f.dc->GetRecordListIndex(focused), 0);
}

TEST_F(DBSmartRefreshUnderFilterAndGrouping, ControllerFreedByItsHandlerDuringThePostLeavesTheDataSetUsable) {
  // With and without smart refresh, by the data-changed event and by the view's update call, at
  // the edit's start and at its post.
  for (bool smart : {true, false})
    for (bool byUpdateControl : {false, true})
      for (bool atPost : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "smart " << smart << " update control " << byUpdateControl
                                        << " at post " << atPost);
      TDBFixture g{{{1, "Анна", "Омск"}, {2, "Борис", "Тверь"}, {5, "Дина", "Курск"}}};
      g.dc->DataModeController()->SetSmartRefresh(smart);
      g.data->Open();
      g.dc->Groups()->ChangeGroupIndex(g.city, 0);
      FilterGreaterThan(g.dc.get(), g.id, 1);
      ASSERT_TRUE(g.dc->LocateByKey(5));
      bool freed = false, armed = !atPost;
      auto free = [&] {
        if (freed || !armed) return;
        freed = true;
        g.dc.reset();
      };
      if (byUpdateControl)
        g.dc->OnUpdateControl = [free](TcxUpdateControlInfo*) { free(); };
      else
        g.dc->OnDataChanged = [free](TObject*) { free(); };
      g.data->Edit();
      g.data->FieldByName(u"CITY")->SetAsString(u"Омск");
      armed = true;
      g.data->Post();
      EXPECT_TRUE(freed);
      EXPECT_EQ(g.dc, nullptr);
      g.data->First();
      EXPECT_EQ(g.data->FieldByName(u"NAME")->AsString(), u"Анна");
    }
  bool freed = false;
  f.dc->OnDataChanged = [&](TObject*) {
    if (freed) return;
    freed = true;
    f.dc.reset();
  };
  PostCity(5, u"Омск");
  EXPECT_TRUE(freed);
  EXPECT_EQ(f.dc, nullptr);
  // The dataset goes on without the controller's link.
  f.data->First();
  f.data->Edit();
  f.data->FieldByName(u"NAME")->SetAsString(u"Ёжик \U0001F600");
  f.data->Post();
  EXPECT_EQ(f.data->FieldByName(u"NAME")->AsString(), u"Ёжик \U0001F600");
}

}  // namespace db_smart_refresh_filtered_grouped
