// Dataset detail clones while their master view is sorted, grouped, focused from the detail side,
// loses records or gets new detail rows from its dataset.
#include <gtest/gtest.h>

#include "cx/data/tests/DBMasterDetailFixture.h"

namespace db_detail_clones {

using Ids = std::vector<int>;
using F = TDBMasterDetailFixture;

// The master is sorted 3, 2, 1 and expanded in yet another order, so a clone that took its rows by
// position instead of by key would show the wrong ones. Master 3 has no detail rows and still gets
// a clone, an empty one.
TEST(DBDetailClones, EachCloneShowsItsMastersRowsWhateverTheMasterOrder) {
  F f;
  f.master->ChangeSorting(0, soDescending);
  TTestDBController* two = f.Expand(2);
  TTestDBController* one = f.Expand(1);
  TTestDBController* three = f.Expand(3);
  EXPECT_EQ(F::Ids(one), (Ids{11, 12}));
  EXPECT_EQ(F::Ids(two), (Ids{21, 22, 23}));
  EXPECT_EQ(F::Ids(three), Ids{});
  f.master->ChangeSorting(0, soAscending);
  EXPECT_EQ(F::Ids(f.Clone(2)), (Ids{21, 22, 23})) << "a re-sort keeps each master's clone";
}

// The master dataset stands on 1 when row 22 of master 2 is focused, so both datasets and the
// master's focus have to move. The clone must be the same object afterwards: following the focus
// may not rebuild it.
TEST(DBDetailClones, ADetailRowOfAnotherMasterMovesTheMasterWhenFocused) {
  F f;
  TTestDBController* two = f.Expand(2);
  f.master->ChangeFocusedRecordIndex(f.MasterRecord(1));
  ASSERT_EQ(f.masterData->FieldByName(u"ID")->AsInteger(), 1);
  ASSERT_TRUE(two->ChangeFocusedRowIndex(1));  // detail 22
  EXPECT_EQ(f.detailData->FieldByName(u"ID")->AsInteger(), 22);
  EXPECT_EQ(f.masterData->FieldByName(u"ID")->AsInteger(), 2);
  EXPECT_EQ(F::FocusedId(&*f.master), 2);
  EXPECT_TRUE(f.master->GetDetailExpanding(f.MasterRecord(2)));
  EXPECT_EQ(f.Clone(2), two);
  EXPECT_EQ(F::FocusedId(two), 22);
}

// With no master field to supply a value for MASTER_ID, the clone is still created but stays empty
// instead of showing every master's rows.
TEST(DBDetailClones, WithoutMasterKeyNamesADetailReadsNothing) {
  F f(F::DefaultDetails(), F::TNamesSet::BeforeLink, u"", u"MASTER_ID");
  TTestDBController* one = f.Expand(1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->GetRecordCount(), 0);
}

TEST(DBDetailClones, ARowAddedToTheDetailDataSetShowsInItsMastersClone) {
  F f;
  f.Expand(1);
  f.Expand(2);
  // Appended behind master 2's rows, so the dataset stays ordered by its detail key.
  f.detailData->Append();
  f.detailData->FieldByName(u"ID")->SetAsInteger(24);
  f.detailData->FieldByName(u"MASTER_ID")->SetAsInteger(2);
  f.detailData->FieldByName(u"TITLE")->SetAsString(u"z");
  f.detailData->Post();
  // The clones are asked for again by master ID, so the test does not depend on the earlier
  // pointers surviving the post.
  ASSERT_NE(f.Clone(2), nullptr);
  EXPECT_EQ(F::Ids(f.Clone(2)), (Ids{21, 22, 23, 24}));
  EXPECT_EQ(F::Ids(f.Clone(1)), (Ids{11, 12}));
}

TEST(DBDetailClones, DeletingAMasterRecordKeepsTheOtherClonesOnTheirMasters) {
  F f;
  f.Expand(2);
  f.Expand(3);
  f.master->ChangeFocusedRecordIndex(f.MasterRecord(1));
  f.master->DeleteFocused();
  ASSERT_EQ(f.master->GetRecordCount(), 2);
  TTestDBController* two = f.Clone(2);
  ASSERT_NE(two, nullptr);
  // The deletion can change the record indexes of the remaining masters, so the clone's index is
  // compared with a fresh lookup of ID 2.
  EXPECT_EQ(two->GetMasterRecordIndex(), f.MasterRecord(2));
  EXPECT_EQ(F::Ids(two), (Ids{21, 22, 23}));
  EXPECT_TRUE(f.master->GetDetailExpanding(f.MasterRecord(3)));
  EXPECT_TRUE(f.master->GetDetailExpanding(f.MasterRecord(2)));
}

TEST(DBDetailClones, GroupingTheMasterKeepsExpandedDetails) {
  F f;
  TTestDBController* two = f.Expand(2);
  ASSERT_EQ(F::Ids(two), (Ids{21, 22, 23}));
  f.master->Groups()->ChangeGroupIndex(1, 0);  // by NAME
  EXPECT_TRUE(f.master->GetDetailExpanding(f.MasterRecord(2)));
  EXPECT_EQ(F::Ids(f.Clone(2)), (Ids{21, 22, 23}));
}

}  // namespace db_detail_clones
