// A detail re-queried by its master's key (SQL mode): a record added through a detail clone takes
// its master's key, is posted into that master's rows and shows in that clone only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "cx/data/tests/DBMasterDetailFixture.h"
#include "platform/data/Params.h"

namespace {

using IdList = std::vector<int>;

enum class TNewRecordWay { Insert, Append, NewItemRow };

// The detail dataset shows only the rows of the master named by its MASTER_ID parameter.
void ReadDetailsByQuery(TDBMasterDetailFixture& AFixture, bool ASmartRefresh) {
  AFixture.detailData->Close();
  AFixture.detailData->Params()->CreateParam(ftInteger, u"MASTER_ID", ptInput);
  AFixture.pattern->DataModeController()->DetailInSQLMode = true;
  AFixture.pattern->DataModeController()->SetSmartRefresh(ASmartRefresh);
  AFixture.detailData->Open();
}

void StartNewRecord(TTestDBController* AClone, TNewRecordWay AWay) {
  switch (AWay) {
    case TNewRecordWay::Insert: AClone->Insert(); break;
    case TNewRecordWay::Append: AClone->Append(); break;
    case TNewRecordWay::NewItemRow:
      AClone->SetNewItemRowEnabled(true);
      AClone->SetNewItemRowFocused(true);
      ASSERT_TRUE(AClone->CanInitEditing(DetailIdItem));
      break;
  }
}

IdList SortedIds(TcxCustomDataController* AController) {
  IdList ids = TDBMasterDetailFixture::Ids(AController);
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<TNewRecordWay, bool>>& AInfo) {
  static const char* const ways[] = {"Insert", "Append", "NewItemRow"};
  return std::string(ways[static_cast<int>(std::get<0>(AInfo.param))]) +
         (std::get<1>(AInfo.param) ? "WithSmartRefresh" : "");
}

class CxDBSqlDetailNewRecordKeys : public ::testing::TestWithParam<std::tuple<TNewRecordWay, bool>> {};

TEST_P(CxDBSqlDetailNewRecordKeys, TheNewRecordTakesTheMasterKeyAndStaysInItsClone) {
  const auto [way, smartRefresh] = GetParam();
  TDBMasterDetailFixture f;
  ReadDetailsByQuery(f, smartRefresh);
  ASSERT_EQ(SortedIds(f.Expand(1)), (IdList{11, 12}));

  StartNewRecord(f.Clone(1), way);
  ASSERT_EQ(f.detailData->State(), dsInsert);
  EXPECT_EQ(f.DetailMasterId(), 1);
  f.Clone(1)->SetEditValue(DetailIdItem, Variant(19), evsValue);
  f.Clone(1)->Post();

  EXPECT_EQ(SortedIds(f.Clone(1)), (IdList{11, 12, 19}));
  ASSERT_TRUE(f.detailData->Locate(u"ID", Variant(19), {}));
  EXPECT_EQ(f.DetailMasterId(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOfAdding, CxDBSqlDetailNewRecordKeys,
    ::testing::Combine(::testing::Values(TNewRecordWay::Insert, TNewRecordWay::Append, TNewRecordWay::NewItemRow),
                       ::testing::Bool()),
    CaseName);

TEST(CxDBSqlDetailNewRecordKeysShared, ACloneThatTookTheQueryBackAddsToItsOwnMaster) {
  TDBMasterDetailFixture f;
  ReadDetailsByQuery(f, false);
  f.Expand(1);
  f.Expand(2);
  // The second expansion re-queried for master 2; focusing the first clone's row re-queries back.
  ASSERT_TRUE(f.Clone(1)->ChangeFocusedRowIndex(1));
  ASSERT_EQ(TDBMasterDetailFixture::FocusedId(f.Clone(1)), 12);

  f.Clone(1)->Insert();
  EXPECT_EQ(f.DetailMasterId(), 1);
  f.Clone(1)->SetEditValue(DetailIdItem, Variant(19), evsValue);
  f.Clone(1)->Post();

  EXPECT_EQ(SortedIds(f.Clone(1)), (IdList{11, 12, 19}));
  EXPECT_EQ(SortedIds(f.Clone(2)), (IdList{21, 22, 23}));
}

}  // namespace
