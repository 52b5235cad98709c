// Before a detail clone's focus moves, the pending edits up its master chain are posted; when
// posting rebuilds the master's details and frees the clone, the focus change is refused.
#include <gtest/gtest.h>

#include "cx/data/tests/DBMasterDetailFixture.h"

namespace {

TEST(CxDBDetailFocusAfterMasterPost, AMasterPostThatReloadsAndFreesTheCloneRefusesItsFocusChange) {
  TDBMasterDetailFixture f;
  f.master->ChangeFocusedRecordIndex(f.MasterRecord(2));
  TTestDBController* clone = f.Expand(2);
  ASSERT_NE(clone, nullptr);
  ASSERT_TRUE(clone->ChangeFocusedRowIndex(0));
  f.masterData->Edit();
  f.masterData->FieldByName(u"NAME")->SetValue(Variant(S("Bee")));

  // Without smart refresh the post reloads the master and its details are made anew.
  EXPECT_FALSE(clone->ChangeFocusedRowIndex(1));

  EXPECT_EQ(f.masterData->State(), dsBrowse);
  TTestDBController* again = f.Clone(2);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(TDBMasterDetailFixture::Ids(again), (std::vector<int>{21, 22, 23}));
  EXPECT_TRUE(f.master->GetDetailExpanding(f.MasterRecord(2)));
}

}  // namespace
