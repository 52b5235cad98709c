// A shown grid that refreshes only the posted record (smart refresh) while it groups, filters and
// sums: after another control edits a record in the dataset, or the grid deletes one, it draws what
// a grid built afterwards draws.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cx/grid/tests/cxGridSideBySideTestUtil.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

class CxGridSmartRefreshWhileGroupedTest : public CxGridSideBySideTest {
 protected:
  // Grouped by city, filtered to the people outside Omsk, a count in the group rows and the footer.
  static void Arrange(TcxGridDBTableView* AView, bool ASmartRefresh) {
    AView->DataController()->DataModeController()->SetSmartRefresh(ASmartRefresh);
    AddFooterAndGroupSummary(AView, u"ID", skCount);
    TcxDataFilterCriteria* filter = AView->DataController()->Filter();
    filter->AddItem(nullptr, AView->GetColumnByFieldName(u"CITY"), foNotEqual, Variant(String(u"Omsk")), u"Omsk");
    filter->SetActive(true);
    AView->GetColumnByFieldName(u"CITY")->SetGroupIndex(0);
    ExpandAll(AView);
  }
  static void ExpandAll(TcxGridDBTableView* AView) {
    TcxCustomDataController* dc = AView->DataController();
    for (int row = 0; row < dc->GetRowCount(); ++row)
      if (dc->GetRowInfo(row).Level == 0) dc->Groups()->ChangeExpanding(row, true, true);
  }
  void EditCity(int AId, const char16_t* ACity) {
    ASSERT_TRUE(people_->Locate(u"ID", Variant(AId), {}));
    people_->Edit();
    people_->FieldByName(u"CITY")->SetAsString(ACity);
    people_->Post();
  }
};

TEST_F(CxGridSmartRefreshWhileGroupedTest, AChangeMadeByTheDataSetDrawsLikeAGridBuiltAfterIt) {
  LocaleScope english("en-US");
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"moved to another group", [this] { EditCity(2, u"Oslo"); }},
      {"moved out of the filter", [this] { EditCity(1, u"Omsk"); }},
      {"moved into the filter", [this] { EditCity(4, u"Kazan"); }},
      {"deleted through the grid", [this] {
         TcxCustomDataController* dc = view_->DataController();
         for (int r = 0; r < dc->GetRecordCount(); ++r)
           if (dc->Values(r, 0).AsInteger() == 3) dc->ChangeFocusedRecordIndex(r);
         dc->DeleteFocused();
       }},
  };
  Arrange(view_, true);
  ShowUnfocused();
  TcxGridDBTableView* twin = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TColor> before = SitePixels(view_);
    c.change();
    Pump();
    ExpandAll(view_);
    if (!twin) {
      twin = AddTwin();
      Arrange(twin, false);
    } else {
      twin->DataController()->Refresh();
      ExpandAll(twin);
    }
    Pump();
    EXPECT_NE(SitePixels(view_), before) << "the change shows";
    EXPECT_EQ(PixelDifference(SitePixels(view_), SitePixels(twin), view_->Site()->ClientWidth()), "none");
  }
}

}  // namespace
