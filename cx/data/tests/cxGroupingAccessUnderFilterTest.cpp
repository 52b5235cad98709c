// The controller's grouping access as a view uses it (which items group, at which level, the records
// under a group row), with the filter and the grouping set in either order, and values changed under
// both that move a record to another group or out of the filter.
#include <gtest/gtest.h>

#include "cx/data/tests/ControllerFixture.h"

namespace {

class CxGroupingAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    dc = cxCreateDataController<TTestController>(nullptr);
    city = dc->AddColumn("City", TcxWideStringValueType::Class());
    kind = dc->AddColumn("Kind", TcxIntegerValueType::Class());
    amount = dc->AddColumn("Amount", TcxIntegerValueType::Class());
    Fill(dc.get(), {{S("Omsk"), 1, 10},
                    {S("Tver"), 2, 20},
                    {S("Omsk"), 2, 30},
                    {S("Omsk"), 1, 40},
                    {S("Tver"), 1, 50},
                    {S("Kursk"), 1, 60}});
  }
  void GroupByCityThenKind() {
    dc->BeginUpdate();
    dc->Groups()->ChangeGroupIndex(city, 0);
    dc->Groups()->ChangeGroupIndex(kind, 1);
    dc->EndUpdate();
  }
  // The records under each top-level group row, in row order.
  std::vector<std::vector<int>> RecordsByTopGroup() {
    std::vector<std::vector<int>> result;
    for (int row = 0; row < dc->GetRowCount(); ++row) {
      if (dc->GetRowInfo(row).Level != 0) continue;
      std::vector<int> records;
      dc->Groups()->AddRowRecords(records, row);
      result.push_back(records);
    }
    return result;
  }
  std::unique_ptr<TTestController> dc;
  int city = 0, kind = 0, amount = 0;
};

}  // namespace

TEST_F(CxGroupingAccess, TopGroupRowsGiveTheRecordsOfAllTheirSubgroupsInRowOrder) {
  GroupByCityThenKind();
  EXPECT_EQ(dc->Groups()->GetGroupingItemCount(), 2);
  EXPECT_EQ(dc->Groups()->GetGroupingItemIndex(0), city);
  EXPECT_EQ(dc->Groups()->GetGroupingItemIndex(1), kind);
  EXPECT_EQ(dc->Groups()->GetItemGroupIndex(kind), 1);
  EXPECT_EQ(dc->Groups()->GetItemGroupIndex(amount), -1);
  // Kursk, Omsk (kind 1: 0, 3; kind 2: 2), Tver (kind 1: 4; kind 2: 1).
  EXPECT_EQ(RecordsByTopGroup(), (std::vector<std::vector<int>>{{5}, {0, 3, 2}, {4, 1}}));

  // The group tree behind the second top row.
  const int omsk = dc->Groups()->GetGroupIndexOfRow(1);
  EXPECT_EQ(dc->Groups()->GetLevel(omsk), 0);
  ASSERT_EQ(dc->Groups()->GetChildCount(omsk), 2);
  const int omskKind2 = dc->Groups()->GetChildGroupIndex(omsk, 1);
  EXPECT_EQ(dc->Groups()->GetLevel(omskKind2), 1);
  ASSERT_EQ(dc->Groups()->GetChildCount(omskKind2), 1);
  EXPECT_EQ(dc->Groups()->GetChildRecordIndex(omskKind2, 0), 2);
}

TEST_F(CxGroupingAccess, AFilterAndTheGroupingInEitherOrderGiveTheSameGroupRecords) {
  const std::vector<std::vector<int>> expected{{5}, {3, 2}, {4, 1}};
  for (bool filterFirst : {true, false}) {
    SCOPED_TRACE(filterFirst ? "filter, then grouping" : "grouping, then filter");
    SetUp();
    if (filterFirst) FilterGreaterThan(dc.get(), amount, 15);
    GroupByCityThenKind();
    if (!filterFirst) FilterGreaterThan(dc.get(), amount, 15);
    EXPECT_EQ(RecordsByTopGroup(), expected);
    // Expanding everything shows each kept record once, under its own group.
    for (int row = dc->GetRowCount() - 1; row >= 0; --row)
      if (dc->GetRowInfo(row).Level == 0) dc->Groups()->ChangeExpanding(row, true, true);
    EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -2, 5, -1, -2, 3, -2, 2, -1, -2, 4, -2, 1}));

    // The filter lifted while grouped brings the hidden records back into their groups.
    dc->Filter()->SetActive(false);
    EXPECT_EQ(RecordsByTopGroup(), (std::vector<std::vector<int>>{{5}, {0, 3, 2}, {4, 1}}));
  }
}

TEST_F(CxGroupingAccess, ChangingTheGroupIndexMovesRemovesOrKeepsAndChecksTheItem) {
  GroupByCityThenKind();
  dc->Infos.clear();
  dc->Groups()->ChangeGroupIndex(kind, 1);
  EXPECT_TRUE(dc->Infos.empty()) << "the same group index changes nothing";

  dc->Groups()->ChangeGroupIndex(kind, 0);
  EXPECT_FALSE(dc->Infos.empty());
  EXPECT_EQ(dc->Groups()->GetItemGroupIndex(kind), 0);
  EXPECT_EQ(dc->Groups()->GetItemGroupIndex(city), 1);
  // Kind 1 (Omsk: 0, 3; Kursk: 5; Tver: 4), kind 2 (Omsk: 2; Tver: 1).
  EXPECT_EQ(RecordsByTopGroup(), (std::vector<std::vector<int>>{{5, 0, 3, 4}, {2, 1}}));

  dc->Groups()->ChangeGroupIndex(kind, -1);
  EXPECT_EQ(dc->Groups()->GetItemGroupIndex(kind), -1);
  EXPECT_EQ(dc->Groups()->GetGroupingItemCount(), 1);
  EXPECT_EQ(dc->Groups()->GetItemGroupIndex(city), 0);
  EXPECT_EQ(RecordsByTopGroup(), (std::vector<std::vector<int>>{{5}, {0, 2, 3}, {1, 4}}));

  EXPECT_THROW(dc->Groups()->ChangeGroupIndex(dc->GetItemCount(), 0), EcxInvalidDataControllerOperation);
  EXPECT_THROW(dc->Groups()->GetItemGroupIndex(-1), EcxInvalidDataControllerOperation);
}

TEST_F(CxGroupingAccess, AChangedValueMovesTheRecordAcrossGroupsAndTheFilterWithTheFocusAndTotals) {
  TcxDataSummaryItem* total = dc->Summary()->DefaultGroupSummaryItems()->Add();
  total->SetItemLink(dc->GetItem(amount));
  total->SetKind(skSum);
  total->SetFormat(S("0"));
  // The group rows' totals, in row order.
  auto totals = [&] {
    std::vector<String> result;
    for (int row = 0; row < dc->GetRowCount(); ++row)
      if (dc->GetRowInfo(row).Level == 0) result.push_back(dc->Summary()->GetGroupSummaryText(row));
    return result;
  };
  FilterGreaterThan(dc.get(), amount, 15);
  dc->Groups()->ChangeGroupIndex(city, 0);
  for (int row = dc->GetRowCount() - 1; row >= 0; --row) dc->Groups()->ChangeExpanding(row, true, false);
  // Kursk 5; Omsk 2, 3; Tver 1, 4.
  ASSERT_EQ(RecordsByTopGroup(), (std::vector<std::vector<int>>{{5}, {2, 3}, {1, 4}}));
  dc->ChangeFocusedRecordIndex(3);

  EXPECT_EQ(totals(), (std::vector<String>{S("(60)"), S("(70)"), S("(70)")}));
  dc->SetValue(3, city, S("Tver"));
  EXPECT_EQ(RecordsByTopGroup(), (std::vector<std::vector<int>>{{5}, {2}, {1, 3, 4}}));
  EXPECT_EQ(totals(), (std::vector<String>{S("(60)"), S("(30)"), S("(110)")}));
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 3) << "the focus goes with the record";
  EXPECT_EQ(dc->GetRowInfo(dc->GetFocusedRowIndex()).RecordIndex, 3);

  // The last record of a group leaves the filter: the group goes, and comes back with it.
  dc->SetValue(2, amount, 5);
  EXPECT_EQ(RecordsByTopGroup(), (std::vector<std::vector<int>>{{5}, {1, 3, 4}}));
  EXPECT_EQ(totals(), (std::vector<String>{S("(60)"), S("(110)")}));
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 3);
  dc->SetValue(2, amount, 35);
  EXPECT_EQ(RecordsByTopGroup(), (std::vector<std::vector<int>>{{5}, {2}, {1, 3, 4}}));
  EXPECT_EQ(totals(), (std::vector<String>{S("(60)"), S("(35)"), S("(110)")}));
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 3);
  // The other groups stay expanded; the one that came back lost its expansion when it went.
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, 5, -1, -1, 1, 3, 4}));
}
