// A record added in a dataset detail takes its master's key in the detail key fields, so that it
// belongs to the master under which the user added it.
#include <gtest/gtest.h>

#include "cx/data/tests/DBMasterDetailFixture.h"

namespace {

struct TNewRecordCase {
  const char* Name;
  bool AssignKeys;
  TDBMasterDetailFixture::TNamesSet NamesSet;
};

class CxDBDetailNewRecordKeys : public ::testing::TestWithParam<TNewRecordCase> {};

TEST_P(CxDBDetailNewRecordKeys, ANewDetailRecordGetsItsMastersKeyOnlyWithTheOption) {
  const TNewRecordCase& c = GetParam();
  TDBMasterDetailFixture f(TDBMasterDetailFixture::DefaultDetails(), c.NamesSet);
  TcxDataControllerOptions options = f.pattern->GetOptions();
  if (c.AssignKeys) options.Include(dcoAssignMasterDetailKeys);
  else options.Exclude(dcoAssignMasterDetailKeys);
  f.pattern->SetOptions(options);
  TTestDBController* clone = f.Expand(2);
  ASSERT_NE(clone, nullptr);
  ASSERT_EQ(TDBMasterDetailFixture::Ids(clone), (std::vector<int>{21, 22, 23}));

  // The user stands on the clone's first row, so the record goes in among its master's rows.
  ASSERT_TRUE(clone->ChangeFocusedRowIndex(0));
  clone->Insert();
  ASSERT_TRUE(f.detailData->State() == dsInsert);
  clone->SetEditValue(DetailIdItem, Variant(24), evsValue);
  clone->SetEditValue(DetailTitleItem, Variant(S("f")), evsValue);
  clone->Post();

  ASSERT_TRUE(f.detailData->Locate(u"ID", Variant(24), {}));
  Variant masterId = f.detailData->FieldByName(u"MASTER_ID")->Value();
  if (c.AssignKeys) {
    EXPECT_EQ(masterId.AsInteger(), 2);
    EXPECT_EQ(TDBMasterDetailFixture::Ids(clone), (std::vector<int>{24, 21, 22, 23}));
  } else {
    EXPECT_TRUE(VarIsNull(masterId));
  }
  // The other masters' rows are untouched.
  EXPECT_EQ(TDBMasterDetailFixture::Ids(f.Expand(1)), (std::vector<int>{11, 12}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CxDBDetailNewRecordKeys,
    ::testing::Values(TNewRecordCase{"WithOption", true, TDBMasterDetailFixture::TNamesSet::BeforeLink},
                      TNewRecordCase{"NamesSetAfterLink", true, TDBMasterDetailFixture::TNamesSet::AfterLink},
                      TNewRecordCase{"WithoutOption", false, TDBMasterDetailFixture::TNamesSet::BeforeLink}),
    [](const ::testing::TestParamInfo<TNewRecordCase>& AInfo) { return std::string(AInfo.param.Name); });

// The master key is given to the record of the clone the user adds in, even when another master's
// clone was the last to read the shared detail dataset.
TEST(CxDBDetailNewRecordKeysShared, TheKeyIsTheAddingClonesMasterNotTheLastOneRead) {
  TDBMasterDetailFixture f;
  TTestDBController* first = f.Expand(1);
  TTestDBController* second = f.Expand(2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(TDBMasterDetailFixture::Ids(first), (std::vector<int>{11, 12}));

  ASSERT_TRUE(first->ChangeFocusedRowIndex(1));
  f.InsertDetail(first, 13);

  EXPECT_EQ(f.DetailMasterId(), 1);
}

// With two key names the record gets both of its master's values, in the names' order.
TEST(CxDBDetailNewRecordKeysShared, TwoKeyNamesGiveBothMasterValues) {
  // Master 2 is named "B": its detail rows are those with MASTER_ID 2 and TITLE "B".
  TDBMasterDetailFixture f({{11, 1, "A"}, {21, 2, "B"}, {22, 2, "B"}, {23, 2, "X"}},
                           TDBMasterDetailFixture::TNamesSet::BeforeLink, u"ID;NAME", u"MASTER_ID;TITLE");
  TTestDBController* clone = f.Expand(2);
  ASSERT_NE(clone, nullptr);
  ASSERT_EQ(TDBMasterDetailFixture::Ids(clone), (std::vector<int>{21, 22}));
  ASSERT_TRUE(clone->ChangeFocusedRowIndex(1));
  f.InsertDetail(clone, 24);
  EXPECT_EQ(f.DetailMasterId(), 2);
  EXPECT_EQ(f.detailData->FieldByName(u"TITLE")->AsString(), S("B"));
  EXPECT_EQ(TDBMasterDetailFixture::Ids(clone), (std::vector<int>{21, 24, 22}));
}

// A master with no detail rows yet gets its first one.
TEST(CxDBDetailNewRecordKeysShared, AMasterWithoutDetailRowsGetsItsFirstRecord) {
  TDBMasterDetailFixture f;
  TTestDBController* clone = f.Expand(3);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetRowCount(), 0);
  f.InsertDetail(clone, 31);
  EXPECT_EQ(f.DetailMasterId(), 3);
  EXPECT_EQ(TDBMasterDetailFixture::Ids(clone), (std::vector<int>{31}));
}

// An insert that code or another control starts on the detail dataset itself is mirrored by the
// detail holding the dataset, and stays open for the values to be typed.
TEST(CxDBDetailNewRecordKeysShared, AnInsertTheDataSetStartsItselfStaysOpenInTheDetail) {
  TDBMasterDetailFixture f;
  TTestDBController* clone = f.Expand(2);
  ASSERT_NE(clone, nullptr);
  ASSERT_EQ(clone->GetRowCount(), 3);

  f.detailData->Append();

  EXPECT_EQ(f.detailData->State(), dsInsert);
  EXPECT_EQ(clone->GetRowCount(), 4);
  f.detailData->FieldByName(u"ID")->SetValue(Variant(24));
  f.detailData->FieldByName(u"MASTER_ID")->SetValue(Variant(2));
  f.detailData->Post();
  EXPECT_EQ(TDBMasterDetailFixture::Ids(clone), (std::vector<int>{21, 22, 23, 24}));
}

}  // namespace
