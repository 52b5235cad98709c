// A record typed into a dataset detail's new-item row belongs to the master under which the row
// stands: it takes that master's key in the detail key fields, and shows among its rows only.
#include <gtest/gtest.h>

#include <algorithm>

#include "cx/data/tests/DBMasterDetailFixture.h"

TEST(CxDBDetailNewItemRowKeys, ARecordTypedIntoTheNewItemRowGetsItsMastersKey) {
  TDBMasterDetailFixture f;
  TTestDBController* clone = f.Expand(1);
  ASSERT_NE(clone, nullptr);
  ASSERT_EQ(TDBMasterDetailFixture::Ids(clone), (std::vector<int>{11, 12}));

  clone->SetNewItemRowEnabled(true);
  clone->SetNewItemRowFocused(true);
  clone->Edit();  // on the new-item row an edit starts an insert
  ASSERT_TRUE(f.detailData->State() == dsInsert);
  clone->SetEditValue(DetailIdItem, Variant(15), evsValue);
  clone->SetEditValue(DetailTitleItem, Variant(S("f")), evsValue);
  clone->Post();

  ASSERT_TRUE(f.detailData->Locate(u"ID", Variant(15), {}));
  EXPECT_EQ(f.DetailMasterId(), 1);
  std::vector<int> first = TDBMasterDetailFixture::Ids(f.Expand(1));
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, (std::vector<int>{11, 12, 15}));
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Expand(2)), (std::vector<int>{21, 22, 23}));
}
