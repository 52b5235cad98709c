// A dataset controller checked as a grid over a dataset meets it: keys and locating, changes made
// to the dataset by other code, sorting and filtering of the loaded records.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/data/tests/DBControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"

TEST(DBControllerByHand, KeysFindAndLocateRecords) {
  TDBFixture f(FiveCities());
  f.data->Open();
  EXPECT_EQ(f.dc->GetItemByFieldName(S("name")), f.dc->GetItem(f.name));
  EXPECT_EQ(f.dc->GetItemByFieldName(S("NOPE")), nullptr);

  int record = f.dc->FindRecordIndexByKey(Variant(4));
  ASSERT_GE(record, 0);
  EXPECT_EQ(f.dc->Values(record, f.id).AsInteger(), 4);
  EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(42)), -1);

  ASSERT_TRUE(f.dc->LocateByKey(Variant(3)));
  EXPECT_EQ(f.FocusedId(), 3);
  EXPECT_EQ(f.CurrentId(), 3);
  EXPECT_FALSE(f.dc->LocateByKey(Variant(42)));
  EXPECT_EQ(f.FocusedId(), 3);

  TDBFixture compound(FiveCities(), "ID;NAME");
  compound.data->Open();
  EXPECT_EQ(compound.dc->FindRecordIndexByKey(Variant(2)), -1);
  int boris = compound.dc->FindRecordIndexByKey(VarArrayOf({Variant(2), Variant(S("Boris"))}));
  ASSERT_GE(boris, 0);
  EXPECT_EQ(compound.dc->Values(boris, compound.id).AsInteger(), 2);
  EXPECT_EQ(compound.dc->FindRecordIndexByKey(VarArrayOf({Variant(2), Variant(S("Vera"))})), -1);
}

TEST(DBControllerByHand, ChangesMadeToTheDataSetReachTheRows) {
  TDBFixture f(FiveCities());
  f.data->Open();
  f.data->Append();
  f.data->FieldByName(u"ID")->SetAsInteger(6);
  f.data->FieldByName(u"NAME")->SetAsString(S("Egor"));
  f.data->Post();
  EXPECT_EQ(f.RowIds(), f.DataSetIds());
  EXPECT_EQ(f.dc->GetRowCount(), 6);
  EXPECT_EQ(f.FocusedId(), 6);

  ASSERT_TRUE(f.data->Locate(u"ID", Variant(2), {}));
  EXPECT_EQ(f.FocusedId(), 2);
  f.data->Edit();
  f.data->FieldByName(u"CITY")->SetAsString(S("Perm"));
  f.data->Post();
  EXPECT_EQ(StringToUtf8(f.dc->Values(f.dc->FindRecordIndexByKey(Variant(2)), f.city).AsString()), "Perm");

  f.data->Delete();
  EXPECT_EQ(f.dc->GetRowCount(), 5);
  EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(2)), -1);
  EXPECT_EQ(f.FocusedId(), f.CurrentId());
}

TEST(DBControllerByHand, SortingAndFilteringWorkOnTheLoadedRecords) {
  TDBFixture f(FiveCities());
  f.data->Open();
  f.dc->ChangeSorting(f.name, soDescending);
  EXPECT_EQ(f.RowIds(), (std::vector<int>{3, 4, 5, 2, 1}));
  // A blank city sorts first.
  f.dc->ChangeSorting(f.name, soNone);
  f.dc->ChangeSorting(f.city, soAscending);
  EXPECT_EQ(f.RowIds(), (std::vector<int>{3, 5, 1, 4, 2}));

  f.dc->Filter()->AddItem(nullptr, f.dc->GetItem(f.city), foEqual, Variant(S("Omsk")), S("Omsk"));
  f.dc->Filter()->SetActive(true);
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 4}));
  // The dataset itself is not filtered.
  EXPECT_EQ(f.DataSetIds().size(), 5u);
  // Focusing a filtered row moves the dataset to it.
  f.dc->ChangeFocusedRowIndex(1);
  EXPECT_EQ(f.CurrentId(), 4);
}

TEST(DBControllerByHand, SmartRefreshDeletesNothingWithoutAFocusedRecord) {
  TDBFixture f(FiveCities());
  f.data->Open();
  f.dc->DataModeController()->SetSmartRefresh(true);
  f.dc->Filter()->AddItem(nullptr, f.dc->GetItem(f.id), foGreater, Variant(10), S("10"));
  f.dc->Filter()->SetActive(true);
  ASSERT_EQ(f.dc->GetRowCount(), 0);
  ASSERT_EQ(f.dc->GetFocusedRowIndex(), -1);
  f.dc->DeleteFocused();
  EXPECT_EQ(f.DataSetIds().size(), 5u);
}

namespace {

std::vector<int> DbbhSelectedIds(TDBFixture& f) {
  std::vector<int> ids;
  for (int i = 0; i < f.dc->GetSelectedCount(); ++i)
    ids.push_back(f.dc->Values(f.dc->GetRowRecordIndex(f.dc->GetSelectedRowIndex(i)), f.id).AsInteger());
  return ids;
}

}  // namespace

// A reload of every record keeps the selected rows: by key where keys are set, by position without.
TEST(DBControllerByHand, AFullReloadKeepsTheSelection) {
  for (const char* keys : {"ID", ""}) {
    TDBFixture f(FiveCities(), keys);
    f.data->Open();
    f.dc->SetMultiSelect(true);
    f.dc->ChangeRowSelection(0, true);
    f.dc->ChangeRowSelection(2, true);
    f.dc->ChangeRowSelection(4, true);
    ASSERT_EQ(DbbhSelectedIds(f), (std::vector<int>{1, 3, 5})) << keys;
    ASSERT_TRUE(f.data->Locate(u"ID", Variant(3), {}));
    f.data->Delete();
    if (*keys)
      EXPECT_EQ(DbbhSelectedIds(f), (std::vector<int>{1, 5}));
    else
      for (int i = 0; i < f.dc->GetSelectedCount(); ++i) EXPECT_LT(f.dc->GetSelectedRowIndex(i), 4);
    EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 2, 4, 5})) << keys;
  }
}

namespace {

struct TDbbhCloneLink : public TObject {
  std::unique_ptr<TTestController> Controller;
};

// A dataset master whose detail clones are plain controllers: enough to see which master records
// keep their details open.
class TDbbhMaster : public TTestDBController {
 public:
  using TTestDBController::TTestDBController;
  ~TDbbhMaster() override { BeforeDestruction(); }
  TObject* CreateDetailLinkObject(TcxCustomDataRelation* ARelation, int ARecordIndex) override {
    auto* link = new TDbbhCloneLink;
    link->Controller = cxCreateDataController<TTestController>(nullptr);
    link->Controller->SetMasterRelation(ARelation, ARecordIndex);
    return link;
  }
  TcxCustomDataController* GetDetailDataControllerByLinkObject(TObject* ALinkObject) override {
    return ALinkObject ? static_cast<TDbbhCloneLink*>(ALinkObject)->Controller.get() : nullptr;
  }
};

}  // namespace

// A full reload opens the details of the same master records again, found by key.
TEST(DBControllerByHand, AFullReloadKeepsDetailsOpenByKey) {
  TComponent owner(nullptr);
  auto* data = new TMemoryDataSet(&owner);
  data->AddFieldDef(u"ID", ftInteger);
  for (int id = 1; id <= 5; ++id) data->AddRow({id});
  auto* source = new TDataSource(&owner);
  source->SetDataSet(data);
  auto master = cxCreateDataController<TDbbhMaster>(nullptr);
  int id = master->AddColumn("ID");
  master->SetKeyFieldNames(u"ID");
  master->SetDataSource(source);
  auto pattern = cxCreateDataController<TTestController>(nullptr);
  TTestItem level(99, u"Courses");
  pattern->LinkToRelation(master->GetRelations()->Add(&level), true);
  data->Open();

  auto ExpandedIds = [&] {
    std::vector<int> ids;
    for (int r = 0; r < master->GetRecordCount(); ++r)
      if (master->GetDetailExpanding(r)) ids.push_back(master->Values(r, id).AsInteger());
    return ids;
  };
  master->ChangeDetailExpanding(master->FindRecordIndexByKey(Variant(2)), true);
  master->ChangeDetailExpanding(master->FindRecordIndexByKey(Variant(5)), true);
  ASSERT_EQ(ExpandedIds(), (std::vector<int>{2, 5}));
  ASSERT_TRUE(data->Locate(u"ID", Variant(3), {}));
  data->Delete();
  EXPECT_EQ(master->GetRecordCount(), 4);
  EXPECT_EQ(ExpandedIds(), (std::vector<int>{2, 5}));
  master.reset();
}

// In grid mode only a window of records is loaded: the drop-down offers the special entries alone and
// footer summaries are not computed from the window.
TEST(DBControllerByHand, GridModeOffersNoValuesAndNoFooterTotals) {
  TDBFixture f(FiveCities());
  f.dc->DataModeController()->SetGridMode(true);
  f.dc->DataModeController()->SetGridModeBufferCount(2);
  f.data->Open();
  ASSERT_TRUE(f.dc->IsGridMode());
  std::unique_ptr<TcxDataFilterValueList> list(f.dc->Filter()->CreateDataValueList());
  list->Load(f.city);
  ASSERT_EQ(list->Count(), 4);
  EXPECT_EQ(list->Items(0).Kind, fviAll);
  EXPECT_EQ(list->Items(1).Kind, fviCustom);
  EXPECT_EQ(list->Items(2).Kind, fviBlanks);
  EXPECT_EQ(list->Items(3).Kind, fviNonBlanks);

  TcxDataSummaryItem* count = f.dc->Summary()->FooterSummaryItems()->Add();
  count->SetItemLink(f.dc->GetItem(f.id));
  count->SetKind(skCount);
  TcxDataSummaryItem* total = f.dc->Summary()->FooterSummaryItems()->Add();
  total->SetItemLink(f.dc->GetItem(f.id));
  total->SetKind(skSum);
  EXPECT_EQ(f.dc->Summary()->GetFooterSummaryValue(0).AsInteger(), 0);
  EXPECT_TRUE(VarIsNull(f.dc->Summary()->GetFooterSummaryValue(1)));
}

// A dataset change inside an update bracket is read when the last bracket closes.
TEST(DBControllerByHand, AReloadAskedForWhileLockedRunsAtTheEnd) {
  TDBFixture f(FiveCities());
  f.data->Open();
  int changes = 0;
  f.dc->OnDataChanged = [&](TObject*) { ++changes; };
  f.dc->BeginUpdate();
  f.dc->BeginUpdate();
  f.data->Append();
  f.data->FieldByName(u"ID")->SetAsInteger(6);
  f.data->Post();
  f.dc->EndUpdate();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(f.dc->GetRowCount(), 5);
  f.dc->EndUpdate();
  EXPECT_EQ(f.dc->GetRowCount(), 6);
  EXPECT_EQ(f.RowIds(), f.DataSetIds());
  EXPECT_GE(changes, 1);
}

// Grouped by city and fully expanded, the groups stay open and a selected record stays selected
// across a reload that shifted the records.
TEST(DBControllerByHand, AGroupedReloadKeepsTheSelectedRecord) {
  TDBFixture f(FiveCities());
  f.data->Open();
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  for (int row = f.dc->GetRowCount() - 1; row >= 0; --row) f.dc->Groups()->ChangeExpanding(row, true, true);
  f.dc->SetMultiSelect(true);
  int row = f.dc->GetRowIndexByRecordIndex(f.dc->FindRecordIndexByKey(Variant(5)), false);
  ASSERT_GE(row, 0);
  f.dc->ChangeRowSelection(row, true);
  ASSERT_EQ(DbbhSelectedIds(f), (std::vector<int>{5}));
  ASSERT_TRUE(f.data->Locate(u"ID", Variant(1), {}));
  f.data->Delete();
  EXPECT_EQ(f.dc->GetRecordCount(), 4);
  // Tver, blank, Omsk and Kursk, each still expanded.
  EXPECT_EQ(f.dc->GetRowCount(), 8);
  EXPECT_EQ(DbbhSelectedIds(f), (std::vector<int>{5}));
}

TEST(DBControllerByHand, AGroupedReloadKeepsTheGroupsOpen) {
  // Without a selection as well: the group states do not ride on the selection's save.
  TDBFixture f(FiveCities());
  f.data->Open();
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  for (int row = f.dc->GetRowCount() - 1; row >= 0; --row) f.dc->Groups()->ChangeExpanding(row, true, true);
  ASSERT_TRUE(f.data->Locate(u"ID", Variant(1), {}));
  f.data->Delete();
  EXPECT_EQ(f.dc->GetRowCount(), 8);
}
