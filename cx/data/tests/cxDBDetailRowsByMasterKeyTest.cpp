// Dataset details reading their master record's rows: by positioning a detail dataset ordered by
// its key, or by re-querying it with the master's key as parameters, one clone per expanded master
// record sharing one dataset.
#include <gtest/gtest.h>

#include <memory>

#include "cx/data/tests/DBControllerFixture.h"
#include "platform/data/Params.h"

namespace db_detail_rows {

// A link object owns one detail clone through its unique_ptr, so deleting the link deletes the
// clone. The master sees it just as a TObject and casts it back in
// GetDetailDataControllerByLinkObject.
class TDetailClone : public TObject {
 public:
  std::unique_ptr<TTestDBController> Controller;
};

// A master whose detail clones are made like the pattern: same columns, keys and data source.
class TDBMaster : public TTestDBController {
 public:
  using TTestDBController::TTestDBController;
  // Called here, while the object is still a TDBMaster, so that virtual calls made during the
  // teardown still reach the two overrides below. From a base class destructor they would no
  // longer do so.
  ~TDBMaster() override { BeforeDestruction(); }
  // Builds the clone step by step and attaches the data source last, when its columns, key names,
  // reading mode and master record are already in place. The link is returned as a raw pointer
  // that the caller takes over.
  TObject* CreateDetailLinkObject(TcxCustomDataRelation* ARelation, int ARecordIndex) override {
    auto* pattern = static_cast<TTestDBController*>(ARelation->DetailDataController);
    auto* link = new TDetailClone;
    auto clone = cxCreateDataController<TTestDBController>(nullptr);
    // Columns are added in the pattern's order, so a column index means the same in both:
    // DetailIds reads column 1 of a clone and gets ID.
    for (const auto& item : pattern->items) clone->AddColumn(StringToUtf8(item->Caption).c_str());
    clone->SetMasterKeyFieldNames(pattern->MasterKeyFieldNames());
    clone->SetDetailKeyFieldNames(pattern->DetailKeyFieldNames());
    clone->DataModeController()->DetailInSQLMode = pattern->DataModeController()->DetailInSQLMode;
    // The handler is copied when the clone is made. One assigned to the pattern later does not
    // reach clones that already exist.
    clone->DataModeController()->OnDetailFirst = pattern->DataModeController()->OnDetailFirst;
    clone->SetMasterRelation(ARelation, ARecordIndex);
    clone->SetDataSource(pattern->DataSource());
    link->Controller = std::move(clone);
    return link;
  }
  TcxCustomDataController* GetDetailDataControllerByLinkObject(TObject* ALinkObject) override {
    return ALinkObject ? static_cast<TDetailClone*>(ALinkObject)->Controller.get() : nullptr;
  }
};

class CxDBDetailRows : public ::testing::Test {
 protected:
  // Masters 1 to 4; details ordered by their master's key, none for master 3.
  void Make(bool ASQLMode, const char* AMasterKeys = "ID") {
    masters = new TMemoryDataSet(&owner);
    masters->AddFieldDef(u"ID", ftInteger);
    masters->AddFieldDef(u"NAME", ftWideString, 20);
    for (int id = 1; id <= 4; ++id) masters->AddRow({id, S("M") + IntToStr(id)});
    details = new TMemoryDataSet(&owner);
    details->AddFieldDef(u"MASTER_ID", ftInteger);
    details->AddFieldDef(u"ID", ftInteger);
    details->AddFieldDef(u"TEXT", ftWideString, 20);
    for (auto [m, id] : {std::pair{1, 11}, {1, 12}, {2, 21}, {4, 41}, {4, 42}, {4, 43}})
      details->AddRow({m, id, S("\U0001F600")});
    // The parameter bears the name of the detail key field. It starts at 0, the ID of no master,
    // so a 2 or a 4 found in it later was put there by reading a detail.
    if (ASQLMode) details->Params()->CreateParam(ftInteger, u"MASTER_ID", ptInput)->SetValue(Variant(0));
    masterSource = new TDataSource(&owner);
    masterSource->SetDataSet(masters);
    detailSource = new TDataSource(&owner);
    detailSource->SetDataSet(details);

    master = cxCreateDataController<TDBMaster>(nullptr);
    master->AddColumn("ID");
    master->AddColumn("NAME");
    master->SetKeyFieldNames(u"ID");
    pattern = cxCreateDataController<TTestDBController>(nullptr);
    pattern->AddColumn("MASTER_ID");
    pattern->AddColumn("ID");
    pattern->AddColumn("TEXT");
    pattern->DataModeController()->DetailInSQLMode = ASQLMode;
    relation = master->GetRelations()->Add(&relationItem);
    // The pattern is linked before it has key names or a data source, so the names reach a
    // relation that already exists.
    pattern->LinkToRelation(relation, true);
    pattern->SetDetailKeyFieldNames(u"MASTER_ID");
    pattern->SetMasterKeyFieldNames(Utf8ToString(AMasterKeys));
    pattern->SetDataSource(detailSource);
    master->SetDataSource(masterSource);
    // Both datasets open last, when the controllers are fully set up, and the masters open before
    // their details.
    masters->Open();
    details->Open();
  }
  // The controllers go first, while the datasets and data sources they use are still alive. Those
  // belong to owner, which is destroyed with the fixture's members afterwards.
  void TearDown() override {
    master.reset();
    pattern.reset();
  }
  // The detail IDs an expanded master record's clone holds, in its row order.
  std::vector<int> DetailIds(int AMasterId) {
    // Masters 1 to 4 were added in that order and are not sorted, so master 4 is record 3.
    const int record = AMasterId - 1;
    master->ChangeDetailExpanding(record, true);
    TcxCustomDataController* clone = master->GetDetailDataController(record, 0);
    // EXPECT is used because ASSERT needs a void function. A missing clone gives an empty list,
    // the same as a master without details, but the failure is already recorded by then.
    EXPECT_NE(clone, nullptr);
    std::vector<int> ids;
    if (!clone) return ids;
    for (int row = 0; row < clone->GetRowCount(); ++row)
      ids.push_back(clone->Values(clone->GetRowRecordIndex(row), 1).AsInteger());
    return ids;
  }

  TComponent owner{nullptr};
  TObject relationItem;
  TMemoryDataSet* masters = nullptr;
  TMemoryDataSet* details = nullptr;
  TDataSource* masterSource = nullptr;
  TDataSource* detailSource = nullptr;
  std::unique_ptr<TDBMaster> master;
  std::unique_ptr<TTestDBController> pattern;
  TcxCustomDataRelation* relation = nullptr;
};

}  // namespace db_detail_rows

using namespace db_detail_rows;

TEST_F(CxDBDetailRows, InSqlModeEachMasterReQueriesTheSharedDatasetAndTheClonesReadBeforeKeepTheirRows) {
  Make(true);
  EXPECT_EQ(DetailIds(2), (std::vector<int>{21}));
  // Expanding master 2 left its key in the parameter, which shows that the rows came from a query
  // for that master and not from positioning.
  EXPECT_EQ(details->Params()->ParamByName(u"MASTER_ID")->Value().AsInteger(), 2);
  EXPECT_EQ(DetailIds(4), (std::vector<int>{41, 42, 43}));
  EXPECT_EQ(details->Params()->ParamByName(u"MASTER_ID")->Value().AsInteger(), 4);
  EXPECT_EQ(DetailIds(3), (std::vector<int>{}));
  // The dataset now holds another master's rows: the clones read before keep theirs.
  EXPECT_EQ(master->GetDetailDataController(1, 0)->GetRecordCount(), 1);
  // The arguments are record indexes: 1 is master 2 with its single row, and 3 is master 4 with
  // its three rows. Master 3 was read last and left the dataset without rows, yet neither count
  // drops.
  EXPECT_EQ(master->GetDetailDataController(3, 0)->GetRecordCount(), 3);
}

// Here the dataset has no parameter and SQL mode is off, so the handler finds the master's first
// row itself. The clone then reads from that row and has to stop where the key changes: master 1
// gets 11 and 12 but not 21.
TEST_F(CxDBDetailRows, AHandlerOfTheDetailsFirstRecordServesADatasetWithoutParameters) {
  Make(false);
  std::vector<int> asked;
  auto first = [&](TObject*, TDataSet* ADataSet, const String& ANames, const Variant& AValues,
                   bool& AReopened) {
    EXPECT_EQ(ANames, u"MASTER_ID");
    asked.push_back(AValues.AsInteger());
    // Tells the caller that the dataset was merely moved and not opened again with other rows.
    AReopened = false;
    ADataSet->Locate(ANames, AValues, {});
  };
  // Set before the first DetailIds call, because that call makes a clone and the clone takes its
  // handler from the pattern.
  pattern->DataModeController()->OnDetailFirst = first;
  EXPECT_EQ(DetailIds(4), (std::vector<int>{41, 42, 43}));
  EXPECT_EQ(DetailIds(1), (std::vector<int>{11, 12}));
  // The handler ran once for each of the two expanded masters, in the order of expanding, and got
  // that master's own key.
  EXPECT_EQ(asked, (std::vector<int>{4, 1}));
}
