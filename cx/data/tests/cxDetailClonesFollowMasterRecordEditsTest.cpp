// Unbound detail clones while their master's records are inserted, deleted, sorted, filtered and
// re-counted: each clone stays bound to its own master record, and a clone whose master goes is freed.
#include <gtest/gtest.h>

#include "cx/data/tests/MasterDetailFixture.h"

namespace detail_clones_follow_masters {

// Keeps four master records and a linked detail pattern, and checks which clones survive changes
// to the master's records. Expand finds a record by its id, expands it and returns the clone.
// BoundId goes the other way, from a clone through its master record index back to an id. Record
// indexes shift on an insert or delete, so the tests look them up again by id and compare clone
// pointers and the master's Made and Freed counters.
struct Masters {
  std::unique_ptr<TMasterController> master = cxCreateDataController<TMasterController>(nullptr);
  std::unique_ptr<TTestController> pattern = cxCreateDataController<TTestController>(nullptr);
  TObject level;
  Masters() {
    master->AddColumn("ID", TcxIntegerValueType::Class());
    master->BeginUpdate();
    for (int id : {10, 20, 30, 40}) master->SetValue(master->AppendRecord(), 0, id);
    master->EndUpdate();
    pattern->LinkToRelation(master->GetRelations()->Add(&level), true);
  }
  // Frees the master while the pattern and level still exist. Members are destroyed in reverse
  // order, so without this the pattern would go first.
  ~Masters() { master.reset(); }
  // The clone of the master record holding AId, expanded first; and the master id it is bound to.
  TcxCustomDataController* Expand(int AId) {
    const int record = RecordOf(AId);
    master->ChangeDetailExpanding(record, true);
    return master->GetDetailDataController(record, 0);
  }
  // Scans records, not rows, so a record hidden by a filter is still found. Returns -1 for an
  // unknown id.
  int RecordOf(int AId) {
    for (int r = 0; r < master->GetRecordCount(); ++r)
      if (master->Values(r, 0) == Variant(AId)) return r;
    return -1;
  }
  int BoundId(TcxCustomDataController* AClone) { return master->Values(AClone->GetMasterRecordIndex(), 0).AsInteger(); }
};

TEST(DetailClonesFollowMasters, InsertingAndDeletingMastersBeforeAClonesMasterMoveItsIndex) {
  Masters m;
  TcxCustomDataController* thirty = m.Expand(30);
  TcxCustomDataController* ten = m.Expand(10);
  ASSERT_NE(thirty, nullptr);
  m.master->SetValue(m.master->InsertRecord(1), 0, 15);  // before 30, after 10
  EXPECT_EQ(m.BoundId(thirty), 30);
  EXPECT_EQ(m.BoundId(ten), 10);
  EXPECT_EQ(m.master->GetDetailDataController(m.RecordOf(30), 0), thirty);

  // Before the delete the ids are 10, 15, 20, 30, 40. Removing 20 moves 30 from index 3 to 2 and
  // 40 into index 3, so expansion tied to an index would now show on 40.
  m.master->DeleteRecord(m.RecordOf(20));
  EXPECT_EQ(m.BoundId(thirty), 30);
  EXPECT_TRUE(m.master->GetDetailExpanding(m.RecordOf(30)));
  EXPECT_FALSE(m.master->GetDetailExpanding(m.RecordOf(40)));
}

TEST(DetailClonesFollowMasters, DeletingAnExpandedMasterFreesOnlyItsClone) {
  Masters m;
  m.Expand(20);
  TcxCustomDataController* forty = m.Expand(40);
  const int freedBefore = m.master->Freed;
  m.master->DeleteRecord(m.RecordOf(20));
  EXPECT_EQ(m.master->Freed, freedBefore + 1);
  EXPECT_EQ(m.BoundId(forty), 40);
  EXPECT_EQ(m.master->GetDetailDataController(m.RecordOf(40), 0), forty);
}

TEST(DetailClonesFollowMasters, FewerMastersByRecordCountFreeTheClonesOfTheRecordsCut) {
  Masters m;
  m.Expand(10);
  m.Expand(40);
  const int freedBefore = m.master->Freed;
  // Keeps 10 and 20. The clone of 40 goes and that of 10 stays, hence one more freed.
  m.master->SetRecordCount(2);
  EXPECT_EQ(m.master->Freed, freedBefore + 1);
  EXPECT_EQ(m.master->GetRowCount(), 2);
  m.master->SetRecordCount(4);
  // Index 3 held the expanded 40 before the cut.
  EXPECT_FALSE(m.master->GetDetailExpanding(3)) << "a new record starts collapsed";
}

TEST(DetailClonesFollowMasters, SortingFilteringAndGroupingMastersKeepEveryClone) {
  Masters m;
  TcxCustomDataController* twenty = m.Expand(20);
  m.master->ChangeSorting(0, soDescending);
  FilterGreaterThan(m.master.get(), 0, 25);  // hides 20
  m.master->Groups()->ChangeGroupIndex(0, 0);
  m.master->Filter()->Clear();
  m.master->Groups()->ChangeGroupIndex(0, -1);
  EXPECT_TRUE(m.master->GetDetailExpanding(m.RecordOf(20)));
  EXPECT_EQ(m.master->GetDetailDataController(m.RecordOf(20), 0), twenty);
  EXPECT_EQ(m.BoundId(twenty), 20);
}

TEST(DetailClonesFollowMasters, ExpandingOutsideTheRecordsDoesNothing) {
  Masters m;
  // Valid indexes are 0 to 3, so 4 is the first one past the end.
  for (int record : {-1, 4, 100}) m.master->ChangeDetailExpanding(record, true);
  for (int record = 0; record < 4; ++record) EXPECT_FALSE(m.master->GetDetailExpanding(record)) << record;
  EXPECT_EQ(m.master->Made, 0);
  EXPECT_EQ(m.master->GetRecordCount(), 4);
}

}  // namespace detail_clones_follow_masters
