// A controller linked as a detail of itself, or of one of its own details: the link that would close
// the circle is ignored, and the controllers keep working and are freed in either order.
#include <gtest/gtest.h>

#include "cx/data/tests/DBMasterDetailFixture.h"

namespace {

// One dataset serves as both master and detail: row 2 names row 1 through MASTER_ID 1, while row 1
// holds 0, which is no row's ID. The owner is declared first because the initializers of the
// dataset and the source already use it.
struct DobcTable {
  TComponent owner{nullptr};
  TMemoryDataSet* data = new TMemoryDataSet(&owner);
  TDataSource* source = new TDataSource(&owner);
  DobcTable() {
    data->AddFieldDef(u"ID", ftInteger);
    data->AddFieldDef(u"MASTER_ID", ftInteger);
    data->AddFieldDef(u"TITLE", ftWideString, 20);
    data->AddRow({1, 0, S("Глава")});
    data->AddRow({2, 1, S("\U0001F600")});
    source->SetDataSet(data);
  }
  // Controllers made here share the source and carry both key lists, so either one can stand as
  // master or as detail. The caller owns the result but the table owns the source, so declare the
  // table before its controllers.
  std::unique_ptr<TDBMasterController> Controller() {
    auto c = cxCreateDataController<TDBMasterController>(nullptr);
    AddDetailColumns(c.get());
    c->SetKeyFieldNames(u"ID");
    c->SetDataSource(source);
    c->SetMasterKeyFieldNames(u"ID");
    c->SetDetailKeyFieldNames(u"MASTER_ID");
    return c;
  }
};

}  // namespace

TEST(DataControllerAsItsOwnDetail, LinkToItsOwnRelationIsIgnored) {
  DobcTable t;
  auto controller = t.Controller();
  TObject level;
  TcxCustomDataRelation* relation = controller->GetRelations()->Add(&level);
  controller->LinkToRelation(relation, true);
  EXPECT_EQ(controller->GetMasterRelation(), nullptr);
  EXPECT_EQ(relation->DetailDataController, nullptr);
  // Opened after the refused link, so the two rows are loaded by a controller that has already
  // been through it.
  t.data->Open();
  EXPECT_EQ(controller->GetRowCount(), 2);
  EXPECT_EQ(controller->GetRootDataController(), controller.get());
}

TEST(DataControllerAsItsOwnDetail, LinkClosingACircleThroughADetailIsIgnored) {
  for (int detailFirst = 0; detailFirst < 2; ++detailFirst) {
    SCOPED_TRACE(detailFirst ? "detail freed first" : "master freed first");
    DobcTable t;
    auto master = t.Controller();
    auto detail = t.Controller();
    TObject level, back;
    TcxCustomDataRelation* relation = master->GetRelations()->Add(&level);
    detail->LinkToRelation(relation, true);
    ASSERT_EQ(detail->GetMasterRelation(), relation);
    TcxCustomDataRelation* backRelation = detail->GetRelations()->Add(&back);
    master->LinkToRelation(backRelation, true);
    EXPECT_EQ(master->GetMasterRelation(), nullptr);
    EXPECT_EQ(backRelation->DetailDataController, nullptr);
    // The refusal leaves the first link alone: the detail still climbs to the master as its root.
    EXPECT_EQ(detail->GetRootDataController(), master.get());

    t.data->Open();
    const int boss = master->FindRecordIndexByKey(Variant(1));
    master->ChangeDetailExpanding(boss, true);
    auto* clone = master->GetDetailDataController(boss, 0);
    ASSERT_NE(clone, nullptr);
    // Only the row with ID 2 has MASTER_ID 1, so the clone for boss 1 holds just that row.
    EXPECT_EQ(TDBMasterDetailFixture::Ids(clone), (std::vector<int>{2}));
    // In the second pass the detail goes before its master, and the last reset then finds an empty
    // pointer and does nothing.
    if (detailFirst) detail.reset();
    master.reset();
    detail.reset();
  }
}
