// Master records with detail clones: roles, linking, expanding, the clones' master record indexes as
// master records come and go, and the guard against a link object made twice.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "cx/data/tests/MasterDetailFixture.h"

namespace {

// A master of three records (ID 1, 2, 3) with one relation and its pattern controller.
struct MdtFixture {
  // The relation added here is the master's first, so its index is 0, the relation index that
  // Clone passes on. The pattern gets its column before it is linked.
  MdtFixture() {
    master = cxCreateDataController<TMasterController>(nullptr);
    master->AddColumn("ID", TcxIntegerValueType::Class());
    Fill(master.get(), {{1}, {2}, {3}});
    relation = master->GetRelations()->Add(&level);
    pattern = cxCreateDataController<TTestController>(nullptr);
    pattern->AddColumn("D", TcxIntegerValueType::Class());
    pattern->LinkToRelation(relation, true);
  }
  // Asking for a detail also makes it when the record has none yet. Later calls return the same
  // controller for as long as that record keeps its link, so tests use this both to create and to
  // look up.
  TcxCustomDataController* Clone(int ARecordIndex) { return master->GetDetailDataController(ARecordIndex, 0); }
  // The pattern outlives the master, whose relation unlinks it (a view unlinks its own before it goes).
  TObject level;
  // Members are destroyed from the bottom up: master first, then pattern, then level. Declaring
  // master above pattern would reverse that and free the pattern while the master's relation is
  // still linked to it.
  std::unique_ptr<TTestController> pattern;
  std::unique_ptr<TMasterController> master;
  // Borrowed from the master's relations and not deleted here, so it is of no use once master is
  // gone.
  TcxCustomDataRelation* relation;
};

}  // namespace

TEST(cxMasterDetail, ClonesFindTheirRootAndPattern) {
  MdtFixture f;
  EXPECT_FALSE(f.master->IsDetailMode());
  EXPECT_TRUE(f.pattern->IsDetailMode());
  // A pattern is in detail mode but belongs to no single master record, hence -1. Only clones have
  // a record index.
  EXPECT_EQ(f.pattern->GetMasterRecordIndex(), -1);
  TcxCustomDataController* clone = f.Clone(1);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetMasterRelation(), f.relation);
  EXPECT_EQ(clone->GetRootDataController(), f.master.get());
  EXPECT_EQ(f.pattern->GetRootDataController(), f.master.get());
  EXPECT_EQ(f.pattern->GetPatternDataController(), f.pattern.get());
  EXPECT_EQ(f.master->GetPatternDataController(), f.master.get());
  EXPECT_TRUE(f.master->IsDetailLinkObjectExist(1, 0));
  // Record 0 was never asked for its detail, and the existence check must not make one, so Made
  // stays at the one link of record 1.
  EXPECT_FALSE(f.master->IsDetailLinkObjectExist(0, -1));
  EXPECT_EQ(f.master->Made, 1);
}

// IDs by record index: 1 2 3 at the start, then new 1 2 3 after the insert, new 2 3 after the
// first delete and new 3 after the second. The clone of ID 3 therefore reports 2, 3, 2 and 1 in
// turn.
TEST(cxMasterDetail, ClonesFollowTheirMasterRecordAsRecordsComeAndGo) {
  MdtFixture f;
  f.master->ChangeDetailExpanding(1, true);
  TcxCustomDataController* second = f.Clone(1);
  TcxCustomDataController* third = f.Clone(2);
  f.master->InsertRecord(0);
  EXPECT_EQ(second->GetMasterRecordIndex(), 2);
  EXPECT_EQ(third->GetMasterRecordIndex(), 3);
  // The expanded flag was set at index 1 and moves with its record to index 2. Index 1 now holds
  // ID 1, which was never expanded.
  EXPECT_TRUE(f.master->GetDetailExpanding(2));
  EXPECT_FALSE(f.master->GetDetailExpanding(1));
  EXPECT_EQ(f.master->Values(2, 0).AsInteger(), 2);
  f.master->DeleteRecord(1);  // the record with ID 1
  EXPECT_EQ(second->GetMasterRecordIndex(), 1);
  EXPECT_EQ(third->GetMasterRecordIndex(), 2);
  // The same pointer shows that the link moved with its record. A lookup by the old index would
  // have made another clone or returned the wrong one.
  EXPECT_EQ(f.Clone(1), second);
  // The pointer second must not be used past this line, as its link is freed together with the
  // record.
  f.master->DeleteRecord(1);  // the record of the second clone goes with its detail
  EXPECT_EQ(f.master->Freed, 1);
  EXPECT_EQ(third->GetMasterRecordIndex(), 1);
  EXPECT_EQ(f.Clone(1), third);
}

TEST(cxMasterDetail, ExpandingAndActiveRelationPerRecord) {
  MdtFixture f;
  TObject otherLevel;
  f.master->GetRelations()->Add(&otherLevel);
  // Counts the layout notifications and clears the list, so each call reports only what came since
  // the last one. The calls that ignore the result throw away what the setup caused.
  auto layoutChanges = [&] {
    int n = f.master->Count("TcxLayoutChangedInfo");
    f.master->Infos.clear();
    return n;
  };
  layoutChanges();
  EXPECT_EQ(f.master->GetDetailActiveRelationIndex(0), 0);
  f.master->ChangeDetailActiveRelationIndex(0, 1);
  EXPECT_EQ(layoutChanges(), 1);
  // Setting the index it already has must send no notification.
  f.master->ChangeDetailActiveRelationIndex(0, 1);
  EXPECT_EQ(layoutChanges(), 0);
  EXPECT_EQ(f.master->GetDetailActiveRelationIndex(0), 1);
  EXPECT_EQ(f.master->GetDetailActiveRelationIndex(1), 0);

  // Valid indexes are 0 to 2, so these lie just below, just above and far beyond the range.
  for (int outside : {-1, 3, 100}) {
    f.master->ChangeDetailExpanding(outside, true);  // nothing, and no error
    EXPECT_FALSE(f.master->GetDetailExpanding(0));
  }
  // Locked holds the index of the record whose expanding is refused. It stays set, but the steps
  // below expand only records 0 and 1.
  f.master->Locked = 2;
  f.master->ChangeDetailExpanding(2, true);
  EXPECT_FALSE(f.master->GetDetailExpanding(2));  // refused by the owner
  EXPECT_EQ(layoutChanges(), 0);
  f.master->ChangeDetailExpanding(0, true);
  EXPECT_EQ(layoutChanges(), 1);
  f.master->ChangeDetailExpanding(0, true);
  EXPECT_EQ(layoutChanges(), 0);
  f.master->ChangeDetailExpanding(1, true);
  // Links are made for records 0 and 1 so that both ways of freeing can be counted: clearing one
  // brings Freed to 1, and collapsing everything frees the other and brings it to 2.
  f.Clone(0);
  f.Clone(1);
  EXPECT_TRUE(f.master->GetDetailExpanding(0));

  f.master->ClearDetailLinkObject(0, 0);
  EXPECT_EQ(f.master->Freed, 1);
  EXPECT_FALSE(f.master->IsDetailLinkObjectExist(0, 0));
  EXPECT_TRUE(f.master->GetDetailExpanding(0));  // clearing a link keeps the expanding

  layoutChanges();
  // Records 0 and 1 are both still expanded here, yet collapsing them must send a single
  // notification.
  f.master->CollapseDetails();
  EXPECT_EQ(layoutChanges(), 1);  // one bracket
  EXPECT_EQ(f.master->Freed, 2);
  for (int r = 0; r < 3; ++r) {
    EXPECT_FALSE(f.master->GetDetailExpanding(r));
    EXPECT_FALSE(f.master->IsDetailLinkObjectExist(r, -1));
  }
}

TEST(cxMasterDetail, ForEachDetailVisitsTheClonesOfARelation) {
  MdtFixture f;
  TcxCustomDataController* first = f.Clone(0);
  TcxCustomDataController* third = f.Clone(2);
  std::vector<TcxCustomDataController*> visited;
  // Only the address matters: it is handed through the call untouched and compared in the
  // callback.
  int token = 0;
  f.master->ForEachDetail(
      f.relation,
      [&](void* AData, TcxCustomDataController* ADetail) {
        EXPECT_EQ(AData, &token);
        visited.push_back(ADetail);
      },
      &token);
  // Clones come in record order, and record 1, which has none, is skipped without one being made
  // for it.
  EXPECT_EQ(visited, (std::vector<TcxCustomDataController*>{first, third}));
}

TEST(cxMasterDetail, ChangingThePatternsRelationsDropsTheClones) {
  MdtFixture f;
  f.Clone(0);
  f.Clone(1);
  TObject subLevel;
  // Clones are built after their pattern, so a new level on the pattern makes the existing ones
  // out of date.
  f.pattern->GetRelations()->Add(&subLevel);
  EXPECT_EQ(f.master->Freed, 2);
  EXPECT_FALSE(f.master->IsDetailLinkObjectExist(0, -1));
  EXPECT_NE(f.Clone(0), nullptr);  // made again on demand
}

TEST(cxMasterDetail, ALinkObjectIsMadeOnceEvenWhenAskedForWhileMaking) {
  MdtFixture f;
  // A marker that is not null and is never dereferenced. It lets the check below tell a nested
  // call that returned null from one that never ran.
  TObject* inner = reinterpret_cast<TObject*>(1);
  f.master->OnCreating = [&](int ARecordIndex) {
    f.master->OnCreating = nullptr;
    inner = f.master->GetDetailLinkObject(ARecordIndex, 0);
  };
  TObject* outer = f.master->GetDetailLinkObject(1, 0);
  // The nested request meets a link already in the making and gets null, while the outer one
  // finishes. Without that guard two links would be made for one record.
  EXPECT_EQ(inner, nullptr);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(f.master->Made, 1);
  EXPECT_EQ(f.master->GetDetailLinkObject(1, 0), outer);

  // A link made for a record that was replaced meanwhile is dropped, and one is made for the new one.
  f.master->OnCreating = [&](int ARecordIndex) {
    f.master->OnCreating = nullptr;
    f.master->DeleteRecord(ARecordIndex);
    f.master->AppendRecord();
  };
  // The first link is made for a record that is deleted meanwhile, and the appended record takes
  // over index 2. That link is freed and another made, so Made goes from 1 to 3 and Freed to 1.
  TObject* replaced = f.master->GetDetailLinkObject(2, 0);
  EXPECT_EQ(f.master->Made, 3);
  EXPECT_EQ(f.master->Freed, 1);
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(f.master->GetDetailLinkObject(2, 0), replaced);
}

TEST(cxMasterDetail, TwoLevelsOfClonesAreVisitedAndClearedByLevel) {
  // Root -> level A (pattern P) -> level B (pattern Q); the patterns outlive the root.
  TObject levelA, levelB, levelC;
  auto q = cxCreateDataController<TTestController>(nullptr);
  auto p = cxCreateDataController<TMasterController>(nullptr);
  auto root = cxCreateDataController<TMasterController>(nullptr);
  root->AddColumn("ID", TcxIntegerValueType::Class());
  Fill(root.get(), {{1}, {2}, {3}});
  p->LinkToRelation(root->GetRelations()->Add(&levelA), true);
  TcxCustomDataRelation* b = p->GetRelations()->Add(&levelB);
  q->LinkToRelation(b, true);

  // The casts rely on a clone having the class of its pattern, here TMasterController, which gives
  // it details and a Freed counter of its own.
  auto* first = static_cast<TMasterController*>(root->GetDetailDataController(0, 0));
  auto* third = static_cast<TMasterController*>(root->GetDetailDataController(2, 0));
  ASSERT_TRUE(first && third);
  // Level B hangs on the records of each level A clone, so these need records before their details
  // can be asked for.
  for (TMasterController* clone : {first, third}) {
    clone->AddColumn("D", TcxIntegerValueType::Class());
    Fill(clone, {{10}, {20}});
  }
  TcxCustomDataController* firstOfFirst = first->GetDetailDataController(0, 0);
  TcxCustomDataController* secondOfFirst = first->GetDetailDataController(1, 0);
  TcxCustomDataController* secondOfThird = third->GetDetailDataController(1, 0);
  ASSERT_TRUE(firstOfFirst && secondOfFirst && secondOfThird);
  EXPECT_EQ(secondOfThird->GetPatternDataController(), q.get());
  EXPECT_EQ(secondOfThird->GetRootDataController(), root.get());

  std::vector<TcxCustomDataController*> visited;
  // The relation b belongs to P, not to the root, so the walk has to go down through the level A
  // clones. It finishes the first clone's details before it turns to the third's.
  root->ForEachDetail(b, [&](void*, TcxCustomDataController* ADetail) { visited.push_back(ADetail); }, nullptr);
  EXPECT_EQ(visited, (std::vector<TcxCustomDataController*>{firstOfFirst, secondOfFirst, secondOfThird}));

  // A change of Q's levels drops the clones of level B everywhere, and only those.
  q->GetRelations()->Add(&levelC);
  // Each controller counts the links it freed itself: two under first, one under third and none in
  // the root, whose level A clones stay valid.
  EXPECT_EQ(first->Freed, 2);
  EXPECT_EQ(third->Freed, 1);
  EXPECT_EQ(root->Freed, 0);
  EXPECT_EQ(root->GetDetailDataController(2, 0), third);
  EXPECT_FALSE(first->IsDetailLinkObjectExist(0, -1));
}

TEST(cxMasterDetail, TheUnboundControllersRowsFollowItsRecordsAtOnce) {
  auto dc = cxCreateDataController<TTestController>(nullptr);
  dc->AddColumn("A", TcxIntegerValueType::Class());
  EXPECT_TRUE(dc->Active());
  EXPECT_EQ(dc->GetRowCount(), 0);
  dc->SetRecordCount(4);
  // No refresh is called: outside an update bracket the rows match the records after each change.
  EXPECT_EQ(dc->GetRowCount(), 4);
  dc->AppendRecord();
  EXPECT_EQ(dc->GetRowCount(), 5);
  dc->DeleteRecord(0);
  EXPECT_EQ(dc->GetRowCount(), 4);

  dc->Infos.clear();
  dc->BeginUpdate();
  dc->SetRecordCount(10);
  // Record 9 exists only inside the bracket. The next line cuts it off again, so what is pending
  // at EndUpdate must cope with a changed record that is gone.
  dc->SetValue(9, 0, 1);
  dc->SetRecordCount(2);
  EXPECT_EQ(dc->Infos.size(), 0u);
  dc->EndUpdate();
  EXPECT_EQ(dc->GetRowCount(), 2);
  // Three changes inside the bracket end in one notification.
  EXPECT_EQ(dc->Count("TcxDataChangedInfo"), 1);
}
