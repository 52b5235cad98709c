// A dataset controller's keys, field binding, grid mode, focus synchronisation and loading, seen
// from the application: values, focus and the dataset's own position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/data/tests/DBControllerFixture.h"

namespace dbkeysgrid_tests {

// The shared fixture over an opened dataset.
struct TDbkeysgridFixture : TDBFixture {
  explicit TDbkeysgridFixture(const char* AKeyFieldNames = "ID") : TDBFixture(FiveCities(), AKeyFieldNames) {
    data->Open();
  }
};

TEST(DBControllerKeys, TwoKeyNamesGiveACompoundKeyAndArrayKeyValues) {
  TDbkeysgridFixture f("ID;NAME");
  ASSERT_NE(f.dc->KeyField(), nullptr);
  EXPECT_EQ(f.dc->KeyField()->FieldCount(), 2);
  int vera = 2;
  ASSERT_EQ(f.dc->Values(vera, f.id).AsInteger(), 3);
  Variant key = f.dc->GetKeyValues(vera);
  ASSERT_TRUE(VarIsArray(key));
  EXPECT_EQ(VarArrayGet(key, {0}).AsInteger(), 3);
  EXPECT_EQ(VarArrayGet(key, {1}), Variant(S("Vera")));
  EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(3)), -1);
  EXPECT_EQ(f.dc->FindRecordIndexByKey(VarArrayOf({Variant(3), Variant(S("Vera"))})), vera);
  EXPECT_EQ(f.dc->FindRecordIndexByKey(VarArrayOf({Variant(3), Variant(S("Gleb"))})), -1);
  ASSERT_TRUE(f.dc->LocateByKey(VarArrayOf({Variant(4), Variant(S("Gleb"))})));
  EXPECT_EQ(f.FocusedId(), 4);
  EXPECT_EQ(f.CurrentId(), 4);
  // Back to one name: a plain key value again.
  f.dc->SetKeyFieldNames(u"ID");
  EXPECT_EQ(f.dc->KeyField()->FieldCount(), 0);
  EXPECT_EQ(f.dc->GetKeyValues(vera).AsInteger(), 3);
  EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(3)), vera);
}

TEST(DBControllerKeys, ItemsAreFoundAndBoundByNameWithoutCase) {
  TDbkeysgridFixture f;
  EXPECT_EQ(f.dc->GetItemByFieldName(u"nAmE"), f.dc->GetItem(f.name));
  EXPECT_EQ(f.dc->GetItemByFieldName(u"SALARY"), nullptr);
  // A second column bound to the same field in other letters shares its value.
  int again = f.dc->AddColumn("name");
  EXPECT_EQ(f.dc->GetItemField(again), f.data->FieldByName(u"NAME"));
  EXPECT_EQ(f.dc->DisplayTexts(1, again), S("Boris"));
  f.dc->ChangeFocusedRecordIndex(1);
  ASSERT_TRUE(f.dc->SetEditValue(f.name, S("Bogdan"), evsValue));
  f.dc->Post();
  EXPECT_EQ(f.dc->DisplayTexts(1, again), S("Bogdan"));
  EXPECT_EQ(f.dc->DisplayTexts(1, f.name), S("Bogdan"));
  for (int bad : {-1, f.dc->GetItemCount()}) {
    EXPECT_THROW(f.dc->ChangeFieldName(bad, u"ID"), EcxInvalidDataControllerOperation);
    EXPECT_THROW(f.dc->GetItemFieldName(bad), EcxInvalidDataControllerOperation);
  }
  EXPECT_THROW(f.dc->GetKeyValues(5), EcxInvalidDataControllerOperation);
}

TEST(DBControllerKeys, RenamingAColumnRebindsItAndItsValues) {
  TDbkeysgridFixture f;
  f.dc->ChangeFieldName(f.city, u"NAME");
  EXPECT_EQ(f.dc->GetItemField(f.city), f.data->FieldByName(u"NAME"));
  EXPECT_EQ(f.dc->DisplayTexts(0, f.city), S("Anna"));
  f.dc->ChangeFieldName(f.city, u"CITY");
  EXPECT_EQ(f.dc->DisplayTexts(0, f.city), S("Omsk"));
  EXPECT_EQ(f.dc->DisplayTexts(0, f.name), S("Anna"));
}

TEST(DBControllerSync, FocusAndTheDatasetFollowEachOther) {
  TDbkeysgridFixture f;
  f.dc->ChangeSorting(f.name, soDescending);
  f.dc->ChangeFocusedRowIndex(0);
  EXPECT_EQ(f.CurrentId(), 3);
  f.data->Locate(u"ID", Variant(2), {});
  EXPECT_EQ(f.FocusedId(), 2);
  f.dc->DataModeController()->SetSyncMode(false);
  f.dc->ChangeFocusedRowIndex(0);
  EXPECT_EQ(f.CurrentId(), 2);
  // Switched on again, the focus follows the dataset at once.
  f.dc->DataModeController()->SetSyncMode(true);
  EXPECT_EQ(f.FocusedId(), 2);
}

TEST(DBControllerSync, LoadingKeepsTheDatasetPositionAndFocusesIt) {
  TDbkeysgridFixture f;
  f.data->Locate(u"ID", Variant(4), {});
  auto view = f.SecondView();
  EXPECT_EQ(view->GetRecordCount(), 5);
  EXPECT_EQ(f.CurrentId(), 4);
  EXPECT_EQ(view->Values(view->GetFocusedRecordIndex(), 0).AsInteger(), 4);
  EXPECT_EQ(f.FocusedId(), 4);
}

TEST(DBControllerLoad, APendingDatasetEditIsCancelledByAFullLoad) {
  TDbkeysgridFixture f;
  f.data->Locate(u"ID", Variant(2), {});
  f.data->Edit();
  f.data->FieldByName(u"NAME")->SetAsString(u"Changed");
  auto view = f.SecondView();
  view->AddColumn("NAME");
  EXPECT_EQ(f.data->State(), dsBrowse);
  EXPECT_EQ(f.data->FieldByName(u"NAME")->AsString(), S("Boris"));
  EXPECT_EQ(view->DisplayTexts(view->FindRecordIndexByKey(Variant(2)), 1), S("Boris"));
  EXPECT_EQ(f.dc->DisplayTexts(1, f.name), S("Boris"));
}

TEST(DBControllerLoad, ClosingUnbindsDynamicFieldsAndReopeningBindsThemAgain) {
  TDbkeysgridFixture f;
  ASSERT_TRUE(f.data->DefaultFields());
  f.data->Close();
  for (int item : {f.id, f.name, f.city}) EXPECT_EQ(f.dc->GetItemField(item), nullptr) << item;
  f.data->AddRow({6, S("Ivan"), S("Tula")});
  f.data->Open();
  EXPECT_EQ(f.dc->GetItemField(f.name), f.data->FieldByName(u"NAME"));
  EXPECT_EQ(f.dc->GetRecordCount(), 6);
  EXPECT_EQ(f.dc->DisplayTexts(5, f.city), S("Tula"));
}

TEST(DBControllerLoad, ADatasetReopenedWhileItsControlsAreDisabledIsReboundOnEnable) {
  TDbkeysgridFixture f;
  f.data->DisableControls();
  f.data->Close();
  f.data->AddRow({6, S("Ivan"), S("Tula")});
  f.data->Open();
  f.data->EnableControls();
  EXPECT_EQ(f.dc->GetItemField(f.city), f.data->FieldByName(u"CITY"));
  EXPECT_EQ(f.dc->GetRecordCount(), 6);
  EXPECT_EQ(f.dc->DisplayTexts(5, f.city), S("Tula"));
  EXPECT_EQ(f.dc->DisplayTexts(0, f.name), S("Anna"));
}

TEST(DBControllerLoad, AReloadInsideAnUpdateBracketIsDoneWhenTheBracketCloses) {
  TDbkeysgridFixture f;
  f.dc->BeginUpdate();
  f.data->Close();
  f.data->AddRow({6, S("Ivan"), S("Tula")});
  f.data->Open();
  f.dc->EndUpdate();
  EXPECT_EQ(f.dc->DataControllerInfo()->LockCount(), 0);
  EXPECT_EQ(f.dc->GetRecordCount(), 6);
  EXPECT_EQ(f.dc->GetRowCount(), 6);
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(DBControllerGridMode, BufferCountIsAtLeastOne) {
  TDbkeysgridFixture f;
  struct TCase {
    int Set, Stored;
  };
  for (const TCase& c : {TCase{0, 1}, TCase{-5, 1}, TCase{3, 3}}) {
    f.dc->DataModeController()->SetGridModeBufferCount(c.Set);
    EXPECT_EQ(f.dc->DataModeController()->GridModeBufferCount(), c.Stored) << c.Set;
    EXPECT_EQ(f.dc->GetRecordCount(), 5) << c.Set;
  }
}

TEST(DBControllerGridMode, GroupingSwitchesGridModeOffAndUngroupingOnAgain) {
  TDbkeysgridFixture f;
  f.dc->DataModeController()->SetGridModeBufferCount(2);
  f.dc->DataModeController()->SetGridMode(true);
  EXPECT_TRUE(f.dc->IsGridMode());
  EXPECT_EQ(f.dc->GetRecordCount(), 2);
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  EXPECT_FALSE(f.dc->IsGridMode());
  EXPECT_EQ(f.dc->GetRecordCount(), 5);
  EXPECT_EQ(f.dc->DataControllerInfo()->DataGroups()->GetLevelCount(), 1);
  f.dc->Groups()->ChangeGroupIndex(f.city, -1);
  EXPECT_TRUE(f.dc->IsGridMode());
  EXPECT_EQ(f.dc->GetRecordCount(), 2);
  EXPECT_EQ(f.dc->DisplayTexts(0, f.name), S("Anna"));
}

TEST(DBControllerGridMode, LocateByKeyOutsideTheBufferMovesTheDataset) {
  TDbkeysgridFixture f;
  f.dc->DataModeController()->SetGridModeBufferCount(2);
  f.dc->DataModeController()->SetGridMode(true);
  ASSERT_EQ(f.dc->FindRecordIndexByKey(Variant(5)), -1);
  EXPECT_TRUE(f.dc->LocateByKey(Variant(5)));
  EXPECT_EQ(f.CurrentId(), 5);
  EXPECT_EQ(f.FocusedId(), 5);
  EXPECT_EQ(f.dc->GetSelectedCount(), 1);
  EXPECT_FALSE(f.dc->LocateByKey(Variant(9)));
  EXPECT_EQ(f.CurrentId(), 5);
}

TEST(DBControllerGridMode, WritesAreIgnoredAndReadsComeFromTheBuffer) {
  TDbkeysgridFixture f;
  f.dc->DataModeController()->SetGridModeBufferCount(3);
  f.dc->DataModeController()->SetGridMode(true);
  EXPECT_NO_THROW(f.dc->SetValue(1, f.name, S("X")));
  EXPECT_NO_THROW(f.dc->SetDisplayText(1, f.name, u"Y"));
  EXPECT_NO_THROW(f.dc->SetRecordCount(0));
  EXPECT_EQ(f.dc->GetRecordCount(), 3);
  EXPECT_EQ(f.dc->DisplayTexts(1, f.name), S("Boris"));
  EXPECT_TRUE(VarIsNull(f.dc->Values(2, f.city)));
  EXPECT_EQ(f.DataSetIds(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(DBControllerAssign, AssignTakesTheDatasetSettings) {
  TDbkeysgridFixture f("ID;NAME");
  f.dc->DataModeController()->SetGridModeBufferCount(4);
  f.dc->DataModeController()->SetSmartRefresh(true);
  f.dc->SetMasterKeyFieldNames(u"M");
  f.dc->SetDetailKeyFieldNames(u"D");
  auto other = cxCreateDataController<TTestDBController>(nullptr);
  other->AddColumn("ID");
  other->Assign(f.dc.get());
  EXPECT_EQ(other->DataSource(), f.source);
  EXPECT_EQ(other->KeyFieldNames(), S("ID;NAME"));
  EXPECT_EQ(other->MasterKeyFieldNames(), S("M"));
  EXPECT_EQ(other->DetailKeyFieldNames(), S("D"));
  EXPECT_EQ(other->DataModeController()->GridModeBufferCount(), 4);
  EXPECT_TRUE(other->DataModeController()->SmartRefresh());
  EXPECT_EQ(other->GetRecordCount(), 5);
  other.reset();
  EXPECT_EQ(f.dc->GetRecordCount(), 5);
}

TEST(DBControllerFree, ControllersAndTheDatasetFreedInEachOrder) {
  for (int order = 0; order < 2; ++order) {
    auto f = std::make_unique<TDbkeysgridFixture>();
    auto view = f->SecondView();
    if (order == 0) {
      view.reset();
      EXPECT_EQ(f->dc->GetRecordCount(), 5);
      f.reset();
    } else {
      // The dataset and its source go first; the view outlives them.
      f.reset();
      EXPECT_EQ(view->GetDataSet(), nullptr);
      EXPECT_EQ(view->GetItemField(0), nullptr);
      view.reset();
    }
  }
}

}  // namespace dbkeysgrid_tests
