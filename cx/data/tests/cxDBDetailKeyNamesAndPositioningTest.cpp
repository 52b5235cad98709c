// Dataset details: which rows a clone reads for its master by the key names, a replaced way of
// positioning the detail dataset, key names changed while clones are shown, and freeing order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cx/data/tests/DBMasterDetailFixture.h"

namespace detailkeynames_tests {

using TDetailkeynamesRows = std::vector<int>;

TEST(DBDetailKeys, EachCloneReadsTheRowsOfItsMasterKey) {
  TDBMasterDetailFixture f;
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Expand(2)), (TDetailkeynamesRows{21, 22, 23}));
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Expand(1)), (TDetailkeynamesRows{11, 12}));
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Expand(3)), TDetailkeynamesRows{});
  // The first clone still holds its rows after the others read theirs.
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Clone(2)), (TDetailkeynamesRows{21, 22, 23}));
  EXPECT_EQ(f.Clone(2)->MasterKeyValues().AsInteger(), 2);
  EXPECT_TRUE(VarIsEmpty(f.pattern->MasterKeyValues()));
  EXPECT_EQ(f.pattern->GetRecordCount(), 0);
}

TEST(DBDetailKeys, KeyNamesSetAfterLinkingWorkAsBefore) {
  TDBMasterDetailFixture f(TDBMasterDetailFixture::DefaultDetails(), TDBMasterDetailFixture::TNamesSet::AfterLink);
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Expand(1)), (TDetailkeynamesRows{11, 12}));
}

TEST(DBDetailKeys, WithoutMasterKeyNamesADetailReadsNothing) {
  TDBMasterDetailFixture f(TDBMasterDetailFixture::DefaultDetails(), TDBMasterDetailFixture::TNamesSet::BeforeLink,
                           u"");
  EXPECT_EQ(f.pattern->EffectiveDetailKeyFieldNames(), String());
  TTestDBController* clone = f.Expand(1);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetRecordCount(), 0);
}

TEST(DBDetailKeys, ChangingTheKeyNamesDropsTheShownClones) {
  TDBMasterDetailFixture f;
  ASSERT_NE(f.Expand(1), nullptr);
  int record = f.MasterRecord(1);
  ASSERT_TRUE(f.master->IsDetailLinkObjectExist(record, 0));
  f.pattern->SetDetailKeyFieldNames(u"ID");
  EXPECT_FALSE(f.master->IsDetailLinkObjectExist(record, 0));
  // A clone made afterwards reads by the new names: detail ID 1 does not exist.
  TTestDBController* clone = f.Clone(1);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetRecordCount(), 0);
  f.pattern->SetDetailKeyFieldNames(u"MASTER_ID");
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Clone(1)), (TDetailkeynamesRows{11, 12}));
}

TEST(DBDetailKeys, AReplacedDetailFirstIsAskedWithTheNamesAndValues) {
  TDBMasterDetailFixture f;
  std::vector<std::string> calls;
  f.pattern->DataModeController()->OnDetailFirst = [&](TObject* ASender, TDataSet* ADataSet, const String& ANames,
                                                       const Variant& AValues, bool& AReopened) {
    calls.push_back(StringToUtf8(ANames) + "=" + std::to_string(AValues.AsInteger()));
    EXPECT_EQ(ADataSet, f.detailData);
    EXPECT_NE(ASender, nullptr);
    EXPECT_FALSE(AReopened);
    // The rows of master 2 start at the third record.
    ADataSet->First();
    ADataSet->MoveBy(2);
  };
  TTestDBController* clone = f.Expand(2);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"MASTER_ID=2"});
  EXPECT_EQ(TDBMasterDetailFixture::Ids(clone), (TDetailkeynamesRows{21, 22, 23}));
}

TEST(DBDetailKeys, ANewDetailRecordGetsItsMasterKey) {
  TDBMasterDetailFixture f;
  TTestDBController* clone = f.Expand(3);
  f.InsertDetail(clone, 31);
  EXPECT_EQ(f.DetailMasterId(), 3);
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Clone(3)), (TDetailkeynamesRows{31}));
}

TEST(DBDetailKeys, FocusingADetailRowOfAnotherMasterMovesTheMaster) {
  TDBMasterDetailFixture f;
  f.masterData->Locate(u"ID", Variant(1), {});
  ASSERT_EQ(TDBMasterDetailFixture::FocusedId(f.master.get()), 1);
  // The detail dataset moves by itself to a row of master 2.
  f.detailData->Locate(u"ID", Variant(22), {});
  EXPECT_EQ(f.masterData->FieldByName(u"ID")->AsInteger(), 2);
  EXPECT_EQ(TDBMasterDetailFixture::FocusedId(f.master.get()), 2);
  int record = f.MasterRecord(2);
  EXPECT_TRUE(f.master->GetDetailExpanding(record));
  EXPECT_EQ(f.master->GetDetailActiveRelationIndex(record), 0);
  TTestDBController* clone = f.Clone(2);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(TDBMasterDetailFixture::FocusedId(clone), 22);
}

TEST(DBDetailKeys, MasterPatternAndClonesFreedInEachOrder) {
  for (int order = 0; order < 3; ++order) {
    auto f = std::make_unique<TDBMasterDetailFixture>();
    ASSERT_NE(f->Expand(1), nullptr);
    ASSERT_NE(f->Expand(2), nullptr);
    if (order == 0) {
      f->pattern.reset();
      f->masterData->Locate(u"ID", Variant(3), {});
      EXPECT_EQ(TDBMasterDetailFixture::FocusedId(f->master.get()), 3);
    } else if (order == 1) {
      f->master.reset();
      f->detailData->Locate(u"ID", Variant(21), {});
      EXPECT_EQ(f->pattern->GetMasterRelation(), nullptr);
    } else {
      f->detailData->Close();
      f->masterData->Close();
    }
    f.reset();
  }
}

}  // namespace detailkeynames_tests
