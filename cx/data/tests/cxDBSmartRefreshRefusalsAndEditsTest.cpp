// Dataset editing through the controller, with and without smart refresh: deletions the dataset
// refuses midway, group rows deleted under a filter, and inserts into a grouped view.
#include <gtest/gtest.h>

#include "cx/data/tests/DBControllerFixture.h"
#include "platform/rtl/Exceptions.h"

namespace dbSmartRefreshRefusals {

void SetSmartRefresh(TDBFixture& AFx, bool AValue) {
  AFx.dc->DataModeController()->SetSmartRefresh(AValue);
  AFx.data->Close();
  AFx.data->Open();
}

// The row that shows the group of the city, -1 when none.
int GroupRowOf(TDBFixture& AFx, const String& ACity) {
  for (int row = 0; row < AFx.dc->GetRowCount(); ++row) {
    String text;
    AFx.dc->GetRowDisplayText(AFx.dc->GetRowInfo(row), AFx.city, text);
    if (text == ACity) return row;
  }
  return -1;
}

}  // namespace dbSmartRefreshRefusals

using namespace dbSmartRefreshRefusals;

TEST(cxDBSmartRefreshRefusalsAndEdits, DeletionRefusedMidwayLeavesControllerInStepWithDataSet) {
  // Without key fields the records are deleted by their position, last first.
  for (const char* keys : {"ID", ""}) {
    for (bool smart : {false, true}) {
      SCOPED_TRACE(std::string(smart ? "smart refresh, keys: " : "reload, keys: ") + keys);
      TDBFixture fx(FiveCities(), keys);
      SetSmartRefresh(fx, smart);
      fx.data->BeforeDelete = [&](TDataSet*) {
        if (fx.CurrentId() == 4) throw Exception(u"refused");
      };
      fx.dc->SetMultiSelect(true);
      fx.dc->ChangeRowSelection(1, true);
      fx.dc->ChangeRowSelection(3, true);
      fx.dc->ChangeRowSelection(4, true);
      EXPECT_THROW(fx.dc->DeleteSelection(), Exception);
      EXPECT_FALSE(fx.data->ControlsDisabled());
      // By key the walk goes first to last and stops at 4; by position last to first, after 5.
      const std::vector<int> left = *keys ? std::vector<int>{1, 3, 4, 5} : std::vector<int>{1, 2, 3, 4};
      EXPECT_EQ(fx.DataSetIds(), left);
      EXPECT_EQ(fx.RowIds(), left);
      // The dataset is usable afterwards: a refused step must not leave it half-edited.
      EXPECT_EQ(fx.data->State(), dsBrowse);
    }
  }
}

// A selected group row deletes the records the group shows: those the controller's filter hides
// stay in the dataset.
TEST(cxDBSmartRefreshRefusalsAndEdits, SelectedGroupRowUnderAFilterDeletesOnlyItsShownRecords) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart ? "smart refresh" : "reload");
    TDBFixture fx(FiveCities());
    SetSmartRefresh(fx, smart);
    TcxDataFilterCriteria* filter = fx.dc->Filter();
    filter->BeginUpdate();
    filter->AddItem(nullptr, fx.dc->GetItem(fx.name), foNotEqual, Variant(S("Gleb")), u"Gleb");
    filter->SetActive(true);
    filter->EndUpdate();
    fx.dc->Groups()->ChangeGroupIndex(fx.city, 0);
    int omsk = GroupRowOf(fx, u"Omsk");
    ASSERT_NE(omsk, -1);
    fx.dc->SetMultiSelect(true);
    fx.dc->ChangeFocusedRowIndex(omsk);
    fx.dc->ChangeRowSelection(omsk, true);
    fx.dc->DeleteSelection();
    EXPECT_EQ(fx.DataSetIds(), (std::vector<int>{2, 3, 4, 5}));
    fx.dc->Groups()->ChangeGroupIndex(fx.city, -1);
    EXPECT_EQ(fx.RowIds(), (std::vector<int>{2, 3, 5}));
  }
}

// An insert started by the grouped view takes the grouping values of the record it starts from; one
// the dataset starts by itself is left alone.
TEST(cxDBSmartRefreshRefusalsAndEdits, InsertIntoAGroupedViewTakesItsGroupsValues) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart ? "smart refresh" : "reload");
    TDBFixture fx(FiveCities());
    SetSmartRefresh(fx, smart);
    fx.dc->SetOptions(fx.dc->GetOptions() + TcxDataControllerOptions{dcoAssignGroupingValues});
    fx.dc->Groups()->ChangeGroupIndex(fx.city, 0);
    int tver = GroupRowOf(fx, u"Tver");
    ASSERT_NE(tver, -1);
    fx.dc->Groups()->ChangeExpanding(tver, true, false);
    fx.dc->ChangeFocusedRowIndex(tver + 1);
    ASSERT_EQ(fx.FocusedId(), 2);
    fx.dc->Insert();
    ASSERT_EQ(fx.data->State(), dsInsert);
    EXPECT_EQ(fx.data->FieldByName(u"CITY")->AsString(), u"Tver");
    fx.data->FieldByName(u"ID")->SetAsInteger(9);
    fx.dc->Post();
    EXPECT_EQ(fx.FocusedId(), 9);
    EXPECT_EQ(fx.dc->DisplayTexts(fx.dc->GetFocusedRecordIndex(), fx.city), u"Tver");

    fx.data->Insert();
    EXPECT_TRUE(fx.data->FieldByName(u"CITY")->IsNull());
    fx.data->Cancel();
  }
}
