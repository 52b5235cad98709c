#include <gtest/gtest.h>

#include "cx/data/tests/MasterDetailFixture.h"
#include "cx/data/tests/TestHelpers.h"

namespace {

TEST(cxDataDetail, ClonesFollowTheirMasterRecords) {
  auto master = cxCreateDataController<TMasterController>(nullptr);
  auto pattern = cxCreateDataController<TTestController>(nullptr);
  master->AddColumn("Name", TcxWideStringValueType::Class());
  Fill(master.get(), {{Wide("a")}, {Wide("b")}, {Wide("c")}});
  TTestItem level(99, u"Courses");
  TcxCustomDataRelation* relation = master->GetRelations()->Add(&level);
  pattern->LinkToRelation(relation, true);
  EXPECT_EQ(relation->DetailDataController, pattern.get());
  EXPECT_EQ(pattern->GetDetailRole(), 1);
  EXPECT_EQ(master->GetDetailRole(), 0);

  EXPECT_EQ(master->GetDetailActiveRelationIndex(1), 0);
  TcxCustomDataController* clone = master->GetDetailDataController(1, 0);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetDetailRole(), 2);
  EXPECT_EQ(clone->GetMasterRecordIndex(), 1);
  EXPECT_EQ(clone->GetPatternDataController(), pattern.get());
  EXPECT_EQ(master->GetDetailDataController(1, 0), clone);  // made once
  EXPECT_TRUE(master->IsDetailLinkObjectExist(1, -1));

  master->InsertRecord(0);
  EXPECT_EQ(clone->GetMasterRecordIndex(), 2);
  EXPECT_EQ(master->GetDetailDataController(2, 0), clone);
  master->DeleteRecord(0);
  EXPECT_EQ(clone->GetMasterRecordIndex(), 1);

  master->ChangeDetailExpanding(99, true);
  master->ChangeDetailExpanding(1, true);
  EXPECT_TRUE(master->GetDetailExpanding(1));
  master->CollapseDetails();
  EXPECT_FALSE(master->GetDetailExpanding(1));
  EXPECT_EQ(master->Freed, 1);  // collapsing clears the link objects

  master->GetDetailDataController(0, 0);
  delete relation;  // the last relation: the detail field and every detail object go
  EXPECT_EQ(master->Freed, 2);
  EXPECT_EQ(master->GetRelations()->DetailField(), nullptr);
  EXPECT_EQ(pattern->GetDetailRole(), 1);  // still flagged as a pattern
}

TEST(cxDataDetail, LookupListsCannotBecomePatternsInARelation) {
  auto master = cxCreateDataController<TTestController>(nullptr);
  auto detail = cxCreateDataController<TTestController>(nullptr);
  TTestItem level(1, u"Level");
  TcxCustomDataRelation* relation = master->GetRelations()->Add(&level);
  detail->AddLookupLink();
  detail->SetMasterRelation(relation, -1);
  try {
    detail->ChangePatternFlag(true);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"!");
  }
  auto plain = cxCreateDataController<TTestController>(nullptr);
  plain->AddLookupLink();
  plain->ChangePatternFlag(true);
  EXPECT_EQ(plain->GetDetailRole(), 0);
  plain->RemoveLookupLink();
  EXPECT_EQ(plain->GetDetailRole(), 1);
  detail->SetMasterRelation(nullptr, -1);
}

}  // namespace

// A pattern controller freed before its master (a caller's own order, not a view's) leaves the
// relation without a detail controller rather than naming a freed one.
TEST(cxDataDetail, APatternFreedBeforeItsMasterLeavesItsRelation) {
  auto master = cxCreateDataController<TMasterController>(nullptr);
  master->AddColumn("Name", TcxWideStringValueType::Class());
  Fill(master.get(), {{Wide("a")}});
  TTestItem level(7, u"Courses");
  TcxCustomDataRelation* relation = master->GetRelations()->Add(&level);
  auto pattern = cxCreateDataController<TTestController>(nullptr);
  pattern->LinkToRelation(relation, true);
  pattern.reset();
  EXPECT_EQ(relation->DetailDataController, nullptr);
  master->GetRelations()->Changed(relation);
  master.reset();  // its relation goes with it and must not reach the freed pattern
}
