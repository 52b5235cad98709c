// A record inserted into a shown grid that groups, filters and sums, with the grouping values of
// the focused record assigned and its key given by the database: it lands in that group, and the
// grid draws what a grid built afterwards draws, with and without smart refresh.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxGridSideBySideTestUtil.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace gridGroupedInsertTakesGroupValues {

class CxGridGroupedInsertTest : public CxGridSideBySideTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Grouped by city and expanded, filtered to the people outside Omsk, a count in the group rows
  // and the footer.
  static void Arrange(TcxGridDBTableView* AView, bool ASmartRefresh) {
    TcxDBDataController* dc = AView->DataController();
    dc->DataModeController()->SetSmartRefresh(ASmartRefresh);
    dc->SetOptions(dc->GetOptions() + TcxDataControllerOptions{dcoAssignGroupingValues});
    AddFooterAndGroupSummary(AView, u"ID", skCount);
    TcxDataFilterCriteria* filter = dc->Filter();
    filter->AddItem(nullptr, AView->GetColumnByFieldName(u"CITY"), foNotEqual, Variant(String(u"Omsk")),
                    u"Omsk");
    filter->SetActive(true);
    AView->GetColumnByFieldName(u"CITY")->SetGroupIndex(0);
    ExpandAll(AView);
  }
  static void ExpandAll(TcxGridDBTableView* AView) {
    TcxCustomDataController* dc = AView->DataController();
    for (int row = 0; row < dc->GetRowCount(); ++row)
      if (dc->GetRowInfo(row).Level == 0) dc->Groups()->ChangeExpanding(row, true, true);
  }
};

TEST_P(CxGridGroupedInsertTest, InsertedRecordJoinsTheFocusedGroupAndDrawsLikeARebuiltGrid) {
  LocaleScope english("en-US");
  Arrange(view_, GetParam());
  ShowUnfocused();
  TcxDBDataController* dc = view_->DataController();
  for (int r = 0; r < dc->GetRecordCount(); ++r)
    if (dc->Values(r, 0).AsInteger() == 2) dc->ChangeFocusedRecordIndex(r);
  ASSERT_EQ(dc->Values(dc->GetFocusedRecordIndex(), 2).AsString(), u"Tver");
  const std::vector<TColor> before = SitePixels(view_);
  dc->Insert();
  ASSERT_EQ(people_->State(), dsInsert);
  EXPECT_EQ(people_->FieldByName(u"CITY")->AsString(), u"Tver");
  people_->FieldByName(u"SURNAME")->SetAsString(u"Nova");
  dc->Post();
  Pump();
  EXPECT_EQ(dc->Values(dc->GetFocusedRecordIndex(), 1).AsString(), u"Nova");
  ExpandAll(view_);
  TcxGridDBTableView* twin = AddTwin();
  Arrange(twin, false);
  Pump();
  EXPECT_NE(SitePixels(view_), before) << "the new record shows";
  EXPECT_EQ(PixelDifference(SitePixels(view_), SitePixels(twin), view_->Site()->ClientWidth()), "none");
}

INSTANTIATE_TEST_SUITE_P(SmartRefresh, CxGridGroupedInsertTest, ::testing::Bool());

}  // namespace gridGroupedInsertTakesGroupValues
