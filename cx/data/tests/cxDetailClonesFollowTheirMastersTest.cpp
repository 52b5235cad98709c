// Detail roles, clones bound to master records as records come and go, expanding, lookup links
// and the order in which linked controllers are freed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/data/tests/MasterDetailFixture.h"

namespace detailclones_tests {

struct TDetailclonesFixture {
  TDetailclonesFixture() {
    master = cxCreateDataController<TMasterController>(nullptr);
    master->AddColumn("Id", TcxIntegerValueType::Class());
    Fill(master.get(), {{1}, {2}, {3}});
    pattern = cxCreateDataController<TMasterController>(nullptr);
    pattern->AddColumn("Title", TcxStringValueType::Class());
    relation = master->GetRelations()->Add(&level);
    pattern->LinkToRelation(relation, true);
  }
  ~TDetailclonesFixture() {
    master.reset();
    pattern.reset();
  }
  TcxCustomDataController* Clone(int ARecord) { return master->GetDetailDataController(ARecord, 0); }
  TObject level;
  std::unique_ptr<TMasterController> master;
  std::unique_ptr<TMasterController> pattern;
  TcxCustomDataRelation* relation;
};

TEST(DetailClones, RolesOfPlainPatternAndClone) {
  TDetailclonesFixture f;
  EXPECT_EQ(f.master->GetDetailRole(), 0);
  EXPECT_EQ(f.pattern->GetDetailRole(), 1);
  EXPECT_TRUE(f.pattern->IsDetailMode());
  f.master->ChangeDetailExpanding(1, true);
  TcxCustomDataController* clone = f.Clone(1);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetDetailRole(), 2);
  EXPECT_EQ(clone->GetMasterRecordIndex(), 1);
  EXPECT_EQ(clone->GetPatternDataController(), f.pattern.get());
  EXPECT_EQ(clone->GetRootDataController(), f.master.get());
  EXPECT_EQ(f.pattern->GetPatternDataController(), f.pattern.get());
}

TEST(DetailClones, ClonesKeepTheirMasterRecordWhenRecordsAreInsertedOrDeletedBefore) {
  TDetailclonesFixture f;
  f.master->ChangeDetailExpanding(1, true);
  f.master->ChangeDetailExpanding(2, true);
  TcxCustomDataController* second = f.Clone(1);
  TcxCustomDataController* third = f.Clone(2);
  f.master->InsertRecord(1);
  EXPECT_EQ(second->GetMasterRecordIndex(), 2);
  EXPECT_EQ(third->GetMasterRecordIndex(), 3);
  EXPECT_EQ(f.Clone(2), second);
  EXPECT_TRUE(f.master->GetDetailExpanding(2));
  EXPECT_FALSE(f.master->GetDetailExpanding(1));
  f.master->DeleteRecord(0);
  EXPECT_EQ(second->GetMasterRecordIndex(), 1);
  EXPECT_EQ(third->GetMasterRecordIndex(), 2);
  EXPECT_EQ(f.Clone(2), third);
  EXPECT_EQ(f.master->Values(third->GetMasterRecordIndex(), 0).AsInteger(), 3);
}

TEST(DetailClones, ExpandingOutsideTheRecordsDoesNothing) {
  TDetailclonesFixture f;
  f.master->Infos.clear();
  for (int record : {-1, 3, 100}) {
    EXPECT_NO_THROW(f.master->ChangeDetailExpanding(record, true)) << record;
  }
  for (int record = 0; record < 3; ++record) EXPECT_FALSE(f.master->GetDetailExpanding(record));
  EXPECT_EQ(f.master->Made, 0);
  EXPECT_TRUE(f.master->Infos.empty());
}

TEST(DetailClones, ExpandingAndActiveRelationAreReportedAsLayout) {
  TDetailclonesFixture f;
  f.master->Infos.clear();
  f.master->ChangeDetailExpanding(0, true);
  EXPECT_EQ(f.master->Infos, std::vector<String>{u"TcxLayoutChangedInfo"});
  f.master->ChangeDetailExpanding(0, true);
  EXPECT_EQ(f.master->Infos.size(), 1u);
  f.master->ChangeDetailActiveRelationIndex(0, 1);
  EXPECT_EQ(f.master->GetDetailActiveRelationIndex(0), 1);
  EXPECT_EQ(f.master->Count("TcxLayoutChangedInfo"), 2);
}

TEST(DetailClones, CollapsingAllFreesEveryCloneOnce) {
  TDetailclonesFixture f;
  for (int record = 0; record < 3; ++record) f.master->ChangeDetailExpanding(record, true);
  for (int record = 0; record < 3; ++record) ASSERT_NE(f.Clone(record), nullptr);
  EXPECT_EQ(f.master->Made, 3);
  f.master->Infos.clear();
  f.master->CollapseDetails();
  EXPECT_EQ(f.master->Freed, 3);
  for (int record = 0; record < 3; ++record) {
    EXPECT_FALSE(f.master->GetDetailExpanding(record));
    EXPECT_FALSE(f.master->IsDetailLinkObjectExist(record, -1));
  }
  EXPECT_EQ(f.master->Count("TcxLayoutChangedInfo"), 1);
}

TEST(DetailClones, ALinkAskedForWhileOneIsBeingMadeIsNotStored) {
  TDetailclonesFixture f;
  TObject* nested = reinterpret_cast<TObject*>(1);
  f.master->OnCreating = [&](int ARecord) {
    f.master->OnCreating = nullptr;
    nested = f.master->GetDetailLinkObject(ARecord, 0);
  };
  TObject* link = f.master->GetDetailLinkObject(0, 0);
  EXPECT_EQ(nested, nullptr);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(f.master->GetDetailLinkObject(0, 0), link);
  EXPECT_EQ(f.master->Made, 1);
}

TEST(DetailClones, ALookupListIsNotMadeAPatternInsideARelation) {
  TDetailclonesFixture f;
  f.pattern->LinkToRelation(nullptr, false);
  f.pattern->AddLookupLink();
  // Without a master relation the request waits for the last lookup link.
  f.pattern->ChangePatternFlag(true);
  EXPECT_EQ(f.pattern->GetDetailRole(), 0);
  f.pattern->AddLookupLink();
  f.pattern->RemoveLookupLink();
  EXPECT_EQ(f.pattern->GetDetailRole(), 0);
  f.pattern->RemoveLookupLink();
  EXPECT_EQ(f.pattern->GetDetailRole(), 1);
  // Inside a relation the request fails at once.
  f.pattern->ChangePatternFlag(false);
  f.pattern->AddLookupLink();
  f.pattern->LinkToRelation(f.relation, false);
  try {
    f.pattern->ChangePatternFlag(true);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "!");
  }
  f.pattern->RemoveLookupLink();
}

TEST(DetailClones, TheUnboundControllerIsActiveAndCountsAtOnce) {
  auto dc = cxCreateDataController<TcxDataController>(nullptr);
  EXPECT_TRUE(dc->Active());
  dc->CreateField()->SetValueTypeClass(TcxIntegerValueType::Class());
  dc->BeginUpdate();
  dc->SetRecordCount(3);
  dc->SetRecordCount(5);
  dc->EndUpdate();
  EXPECT_EQ(dc->GetRowCount(), 5);
  dc->SetRecordCount(2);
  EXPECT_EQ(dc->GetRowCount(), 2);
  EXPECT_EQ(dc->AppendRecord(), 2);
  EXPECT_EQ(dc->GetRowCount(), 3);
}

TEST(DetailClones, LinkedControllersFreedInEachOrder) {
  for (int order = 0; order < 3; ++order) {
    auto f = std::make_unique<TDetailclonesFixture>();
    f->master->ChangeDetailExpanding(0, true);
    f->master->ChangeDetailExpanding(2, true);
    ASSERT_NE(f->Clone(0), nullptr);
    ASSERT_NE(f->Clone(2), nullptr);
    if (order == 0) {
      f->pattern.reset();
      EXPECT_EQ(f->master->GetRecordCount(), 3);
      f->master->ChangeDetailExpanding(1, true);
    } else if (order == 1) {
      f->master.reset();
      EXPECT_FALSE(f->pattern->IsDetailMode());
      EXPECT_EQ(f->pattern->GetMasterRelation(), nullptr);
    } else {
      f->master->DeleteRecord(2);
      EXPECT_EQ(f->master->Freed, 1);
      f->master->SetRecordCount(0);
      EXPECT_EQ(f->master->Freed, 2);
    }
    f.reset();
  }
}

}  // namespace detailclones_tests
