// Master/detail with a filter on the detail, combined with a filter on the master and with records
// inserted through a filtered detail: each detail clone shows its own master's rows that pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cx/data/tests/DBMasterDetailFixture.h"

namespace db_detail_filtered {

class DBDetailFilteredUnderFilteredMaster : public ::testing::Test {
 protected:
  TDBMasterDetailFixture f{{{11, 1, "Альфа"}, {12, 1, "бета"}, {21, 2, "Гамма"}, {22, 2, "дельта"}, {23, 2, "Эпсилон"}}};

  // TITLE LIKE a leading capital: the detail rows whose title starts with an upper-case letter.
  static void FilterCapitalised(TcxCustomDataController* AController) {
    TcxDataFilterCriteria* filter = AController->Filter();
    filter->BeginUpdate();
    TcxFilterCriteriaItemList* anyOf = filter->Root()->AddItemList(fgkOr);
    for (const char16_t* start : {u"А%", u"Г%", u"Э%"})
      anyOf->AddItem(AController->GetItem(DetailTitleItem), foLike, Variant(start), start);
    filter->SetActive(true);
    filter->EndUpdate();
  }
};

TEST_F(DBDetailFilteredUnderFilteredMaster, ClonesTakeThePatternsFilterAndKeepItUnderTheMastersFilter) {
  FilterCapitalised(f.pattern.get());
  TTestDBController* one = f.Expand(1);
  TTestDBController* two = f.Expand(2);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(TDBMasterDetailFixture::Ids(one), (std::vector<int>{11}));
  EXPECT_EQ(TDBMasterDetailFixture::Ids(two), (std::vector<int>{21, 23}));

  // The master's own filter hides master 1; master 2's clone keeps its rows and its filter.
  FilterGreaterThan(f.master.get(), 0, 1);
  ASSERT_EQ(TDBMasterDetailFixture::Ids(f.master.get()), (std::vector<int>{2, 3}));
  two = f.Clone(2);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(TDBMasterDetailFixture::Ids(two), (std::vector<int>{21, 23}));
  EXPECT_TRUE(two->Filter()->Active());
}

TEST_F(DBDetailFilteredUnderFilteredMaster, RecordInsertedThroughAFilteredCloneGetsItsMasterKey) {
  FilterCapitalised(f.pattern.get());
  TTestDBController* two = f.Expand(2);
  ASSERT_NE(two, nullptr);
  ASSERT_TRUE(two->ChangeFocusedRowIndex(0));  // the user adds from a row of the detail
  // A title the filter hides: the record goes to the dataset under master 2 and leaves the rows.
  two->Insert();
  two->SetEditValue(DetailIdItem, Variant(24), evsValue);
  two->SetEditValue(DetailTitleItem, Variant(u"омега"), evsValue);
  two->Post();
  ASSERT_TRUE(f.detailData->Locate(u"ID", Variant(24), {}));
  EXPECT_EQ(f.DetailMasterId(), 2);
  two = f.Clone(2);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(TDBMasterDetailFixture::Ids(two), (std::vector<int>{21, 23}));
  // One that passes shows among them.
  two->Insert();
  two->SetEditValue(DetailIdItem, Variant(25), evsValue);
  two->SetEditValue(DetailTitleItem, Variant(u"Эта"), evsValue);
  two->Post();
  two = f.Clone(2);
  ASSERT_NE(two, nullptr);
  std::vector<int> ids = TDBMasterDetailFixture::Ids(two);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{21, 23, 25}));
  // Master 1's rows never took either record.
  TTestDBController* one = f.Expand(1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(TDBMasterDetailFixture::Ids(one), (std::vector<int>{11}));
}

}  // namespace db_detail_filtered
