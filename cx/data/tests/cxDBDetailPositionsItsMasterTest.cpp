// Moving the shared detail dataset to another master's row brings the master there: the master
// dataset and the master's focus move, that master's detail opens and its clone focuses the row.
#include <gtest/gtest.h>

#include "cx/data/tests/DBMasterDetailFixture.h"

namespace {

// The key names arrive after the detail was linked, as a stored layout may give them.
TEST(CxDBDetailPositionsItsMaster, KeyNamesSetAfterTheLinkStillBringTheMasterOfTheDetailRow) {
  TDBMasterDetailFixture f(TDBMasterDetailFixture::DefaultDetails(), TDBMasterDetailFixture::TNamesSet::AfterLink);
  f.master->ChangeFocusedRecordIndex(f.MasterRecord(1));
  TTestDBController* first = f.Expand(1);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(TDBMasterDetailFixture::Ids(first), (std::vector<int>{11, 12}));
  int second = f.MasterRecord(2);
  ASSERT_FALSE(f.master->GetDetailExpanding(second));

  ASSERT_TRUE(f.detailData->Locate(u"ID", Variant(22), {}));

  EXPECT_EQ(f.masterData->FieldByName(u"ID")->AsInteger(), 2);
  EXPECT_EQ(TDBMasterDetailFixture::FocusedId(f.master.get()), 2);
  EXPECT_TRUE(f.master->GetDetailExpanding(second));
  EXPECT_EQ(f.master->GetDetailActiveRelationIndex(second), 0);
  TTestDBController* clone = f.Clone(2);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(TDBMasterDetailFixture::Ids(clone), (std::vector<int>{21, 22, 23}));
  EXPECT_EQ(TDBMasterDetailFixture::FocusedId(clone), 22);
  // The dataset stays where it was moved to.
  EXPECT_EQ(f.detailData->FieldByName(u"ID")->AsInteger(), 22);
}

// A row of the same master moves only the clone's focus.
TEST(CxDBDetailPositionsItsMaster, ARowOfTheSameMasterMovesOnlyTheClonesFocus) {
  TDBMasterDetailFixture f;
  f.master->ChangeFocusedRecordIndex(f.MasterRecord(2));
  TTestDBController* clone = f.Expand(2);
  ASSERT_NE(clone, nullptr);
  ASSERT_TRUE(f.detailData->Locate(u"ID", Variant(23), {}));
  EXPECT_EQ(TDBMasterDetailFixture::FocusedId(f.master.get()), 2);
  EXPECT_EQ(f.Clone(2), clone);
  EXPECT_EQ(TDBMasterDetailFixture::FocusedId(clone), 23);
  EXPECT_FALSE(f.master->GetDetailExpanding(f.MasterRecord(1)));
}

// The master's filter hides the master of the row the dataset moved to: no other master's detail
// is opened in its stead, and nothing claims a row it does not hold.
TEST(CxDBDetailPositionsItsMaster, AMasterHiddenByTheFilterIsNotReplacedByTheFocusedOne) {
  TDBMasterDetailFixture f;
  TcxDataFilterCriteria* filter = f.master->Filter();
  filter->BeginUpdate();
  filter->AddItem(nullptr, f.master->GetItem(0), foNotEqual, Variant(2), u"2");
  filter->SetActive(true);
  filter->EndUpdate();
  ASSERT_EQ(TDBMasterDetailFixture::Ids(f.master.get()), (std::vector<int>{1, 3}));
  f.master->ChangeFocusedRecordIndex(f.MasterRecord(3));
  ASSERT_EQ(TDBMasterDetailFixture::FocusedId(f.master.get()), 3);

  ASSERT_TRUE(f.detailData->Locate(u"ID", Variant(21), {}));

  EXPECT_FALSE(f.master->GetDetailExpanding(f.MasterRecord(3)));
  EXPECT_FALSE(f.master->GetDetailExpanding(f.MasterRecord(1)));
  EXPECT_NE(TDBMasterDetailFixture::FocusedId(f.master.get()), 1);
}

// Empty master key names leave the relation unlinked; names given back link it again.
TEST(CxDBDetailPositionsItsMaster, MasterKeyNamesGivenBackLinkTheDetailAgain) {
  TDBMasterDetailFixture f;
  f.pattern->SetMasterKeyFieldNames(u"");
  auto* relation = static_cast<TcxDBDataRelation*>(f.relation);
  EXPECT_FALSE(relation->IsLinked());
  ASSERT_NE(f.Expand(1), nullptr);
  // Names given back link it again.
  f.pattern->SetMasterKeyFieldNames(u"ID");
  EXPECT_TRUE(relation->IsLinked());
  TTestDBController* again = f.Expand(1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(TDBMasterDetailFixture::Ids(again), (std::vector<int>{11, 12}));
}

}  // namespace
