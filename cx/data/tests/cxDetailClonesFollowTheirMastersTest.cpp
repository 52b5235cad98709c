// Detail roles, clones bound to master records as records come and go, expanding, lookup links
// and the order in which linked controllers are freed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/data/tests/MasterDetailFixture.h"

namespace detailclones_tests {

// Builds a three-record master whose relation links to a pattern controller, and checks when
// clones are made and freed. Expanding a record makes its clone, which Clone then looks up through
// relation 0. The tests read the master's Made and Freed counters and its Infos list of
// notifications, which they clear first so that setup does not count.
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
  // The explicit order matters: by default the pattern, declared after the master, would be
  // destroyed before it.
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
  // Three records collapse under one layout notification, not one for each record.
  EXPECT_EQ(f.master->Count("TcxLayoutChangedInfo"), 1);
}

TEST(DetailClones, LinkedControllersFreedInEachOrder) {
  // Order 0 frees the pattern first, 1 the master first, and 2 removes the master's records before
  // either controller goes.
  for (int order = 0; order < 3; ++order) {
    auto f = std::make_unique<TDetailclonesFixture>();
    f->master->ChangeDetailExpanding(0, true);
    f->master->ChangeDetailExpanding(2, true);
    ASSERT_NE(f->Clone(0), nullptr);
    ASSERT_NE(f->Clone(2), nullptr);
    if (order == 0) {
      f->pattern.reset();
      EXPECT_EQ(f->master->GetRecordCount(), 3);
      // Expanding a record that has no clone yet must not fail once the pattern is gone.
      f->master->ChangeDetailExpanding(1, true);
    } else if (order == 1) {
      f->master.reset();
      EXPECT_FALSE(f->pattern->IsDetailMode());
      EXPECT_EQ(f->pattern->GetMasterRelation(), nullptr);
    } else {
      f->master->DeleteRecord(2);
      EXPECT_EQ(f->master->Freed, 1);
      // Record 2 is already deleted, so cutting the count to zero frees the remaining clone, that
      // of record 0, and brings Freed to 2.
      f->master->SetRecordCount(0);
      EXPECT_EQ(f->master->Freed, 2);
    }
    // Runs the fixture's destructor. A controller released above is a null pointer by now, and
    // resetting it again does nothing.
    f.reset();
  }
}

}  // namespace detailclones_tests
