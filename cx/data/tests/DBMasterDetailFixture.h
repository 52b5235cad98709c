// A dataset master controller whose detail link objects own dataset detail clones, as a view's
// detail clones do, over a master dataset (ID, NAME) and a detail dataset (ID, MASTER_ID, TITLE)
// ordered by MASTER_ID.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "cx/data/tests/DBControllerFixture.h"

// A detail view clone: the link object of one master record, owning its detail controller.
struct TDBDetailLink : public TObject {
  std::unique_ptr<TTestDBController> Controller;
};

// A detail controller with the detail dataset's columns.
inline void AddDetailColumns(TTestDBController* AController) {
  AController->AddColumn("ID");
  AController->AddColumn("MASTER_ID");
  AController->AddColumn("TITLE");
}
constexpr int DetailIdItem = 0, DetailMasterIdItem = 1, DetailTitleItem = 2;

class TDBMasterController : public TTestDBController {
 public:
  using TTestDBController::TTestDBController;
  ~TDBMasterController() override { BeforeDestruction(); }
  TObject* CreateDetailLinkObject(TcxCustomDataRelation* ARelation, int ARecordIndex) override {
    auto* link = new TDBDetailLink();
    auto clone = cxCreateDataController<TTestDBController>(nullptr);
    AddDetailColumns(clone.get());
    auto* pattern = static_cast<TcxDBDataController*>(ARelation->DetailDataController);
    clone->Assign(pattern);
    clone->SetOptions(pattern->GetOptions());
    clone->SetMultiSelect(pattern->MultiSelect());
    clone->SetMasterRelation(ARelation, ARecordIndex);
    link->Controller = std::move(clone);
    return link;
  }
  TcxCustomDataController* GetDetailDataControllerByLinkObject(TObject* ALinkObject) override {
    return ALinkObject ? static_cast<TDBDetailLink*>(ALinkObject)->Controller.get() : nullptr;
  }
};

struct TDBMasterDetailFixture {
  struct TDetailRow {
    int Id;
    int MasterId;
    const char* Title;
  };
  // Masters 1..3 with their detail rows; master 3 has none.
  static std::vector<TDetailRow> DefaultDetails() {
    return {{11, 1, "a"}, {12, 1, "b"}, {21, 2, "c"}, {22, 2, "d"}, {23, 2, "e"}};
  }
  enum class TNamesSet { BeforeLink, AfterLink };

  explicit TDBMasterDetailFixture(const std::vector<TDetailRow>& ADetails = DefaultDetails(),
                                  TNamesSet AWhen = TNamesSet::BeforeLink, const char16_t* AMasterNames = u"ID",
                                  const char16_t* ADetailNames = u"MASTER_ID")
      : masterNames(AMasterNames), detailNames(ADetailNames) {
    masterData = new TMemoryDataSet(&owner);
    masterData->AddFieldDef(u"ID", ftInteger);
    masterData->AddFieldDef(u"NAME", ftWideString, 20);
    for (int id = 1; id <= 3; ++id) masterData->AddRow({id, S(std::string(1, char('A' + id - 1)).c_str())});
    detailData = new TMemoryDataSet(&owner);
    detailData->AddFieldDef(u"ID", ftInteger);
    detailData->AddFieldDef(u"MASTER_ID", ftInteger);
    detailData->AddFieldDef(u"TITLE", ftWideString, 20);
    for (const TDetailRow& row : ADetails) detailData->AddRow({row.Id, row.MasterId, S(row.Title)});
    masterSource = new TDataSource(&owner);
    masterSource->SetDataSet(masterData);
    detailSource = new TDataSource(&owner);
    detailSource->SetDataSet(detailData);

    master = cxCreateDataController<TDBMasterController>(nullptr);
    master->AddColumn("ID");
    master->AddColumn("NAME");
    master->SetKeyFieldNames(u"ID");
    master->SetDataSource(masterSource);

    pattern = cxCreateDataController<TTestDBController>(nullptr);
    AddDetailColumns(pattern.get());
    pattern->SetKeyFieldNames(u"ID");
    pattern->SetDataSource(detailSource);
    if (AWhen == TNamesSet::BeforeLink) SetKeyNames();
    relation = master->GetRelations()->Add(&level);
    pattern->LinkToRelation(relation, true);
    if (AWhen == TNamesSet::AfterLink) SetKeyNames();
    masterData->Open();
    detailData->Open();
  }
  ~TDBMasterDetailFixture() {
    master.reset();
    pattern.reset();
  }
  void SetKeyNames() {
    pattern->SetMasterKeyFieldNames(masterNames);
    pattern->SetDetailKeyFieldNames(detailNames);
  }

  int MasterRecord(int AId) { return master->FindRecordIndexByKey(Variant(AId)); }
  // The detail clone of the master with that ID, expanded first.
  TTestDBController* Expand(int AMasterId) {
    int record = MasterRecord(AMasterId);
    master->ChangeDetailExpanding(record, true);
    return Clone(AMasterId);
  }
  TTestDBController* Clone(int AMasterId) {
    return static_cast<TTestDBController*>(master->GetDetailDataController(MasterRecord(AMasterId), 0));
  }
  // A controller's values of one item in row order (data rows only).
  static std::vector<int> Ids(TcxCustomDataController* AController, int AItem = 0) {
    std::vector<int> result;
    for (int row = 0; row < AController->GetRowCount(); ++row) {
      int record = AController->GetRowRecordIndex(row);
      if (record >= 0) result.push_back(AController->Values(record, AItem).AsInteger());
    }
    return result;
  }
  // Inserts a record with that ID through the clone and posts it; then the dataset stands on it.
  void InsertDetail(TTestDBController* AClone, int AId) {
    AClone->Insert();
    AClone->SetEditValue(DetailIdItem, Variant(AId), evsValue);
    AClone->Post();
    EXPECT_TRUE(detailData->Locate(u"ID", Variant(AId), {}));
  }
  int DetailMasterId() { return detailData->FieldByName(u"MASTER_ID")->AsInteger(); }
  static int FocusedId(TcxCustomDataController* AController) {
    int record = AController->GetFocusedRecordIndex();
    return record < 0 ? -1 : AController->Values(record, 0).AsInteger();
  }

  String masterNames;
  String detailNames;
  TComponent owner{nullptr};
  TMemoryDataSet* masterData;
  TMemoryDataSet* detailData;
  TDataSource* masterSource;
  TDataSource* detailSource;
  TObject level;
  std::unique_ptr<TDBMasterController> master;
  std::unique_ptr<TTestDBController> pattern;
  TcxCustomDataRelation* relation = nullptr;
};
