// Grouping of an unbound controller checked as a grid view meets it: rows of the group tree as
// groups expand and collapse, grouping access by item, and the records under a group row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cx/data/cxData.h"
#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// Departments A and B, towns x and y: A/x holds records 0, 3, 6; A/y 2, 5; B/x 4; B/y 1.
class CgbhGrouping : public ::testing::Test {
 protected:
  void SetUp() override {
    dc = cxCreateDataController<TTestController>(nullptr);
    dept = dc->AddColumn("Dept", TcxWideStringValueType::Class());
    town = dc->AddColumn("Town", TcxWideStringValueType::Class());
    pay = dc->AddColumn("Pay", TcxIntegerValueType::Class());
    Fill(dc.get(), {{Wide("A"), Wide("x"), Variant(10)},
                    {Wide("B"), Wide("y"), Variant(20)},
                    {Wide("A"), Wide("y"), Variant(30)},
                    {Wide("A"), Wide("x"), Variant(40)},
                    {Wide("B"), Wide("x"), Variant(50)},
                    {Wide("A"), Wide("y"), Variant(60)},
                    {Wide("A"), Wide("x"), Variant(70)}});
    dc->OnGroupingChanged = [this](TObject*) { ++groupingChanges; };
    dc->Groups()->ChangeGroupIndex(dept, 0);
    dc->Groups()->ChangeGroupIndex(town, 1);
  }
  // A group row's sum as the default format writes it, with the locale's decimal separator.
  static std::string SumText(int AWhole) {
    std::string separator = StringToUtf8(String(1, FormatSettings().DecimalSeparator));
    return "(SUM=" + std::to_string(AWhole) + separator + "00)";
  }
  std::vector<int> RecordsOfRow(int ARow) {
    std::vector<int> records;
    dc->Groups()->AddRowRecords(records, ARow);
    return records;
  }

  std::unique_ptr<TTestController> dc;
  int dept = 0, town = 0, pay = 0;
  int groupingChanges = 0;
};

// Group rows read -1 (top level) and -2 (second level); data rows their record.
TEST_F(CgbhGrouping, RowsFollowExpandingLevelByLevel) {
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -1}));
  dc->Groups()->ChangeExpanding(0, true, false);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -2, -2, -1}));
  dc->Groups()->ChangeExpanding(1, true, false);
  dc->Groups()->ChangeExpanding(5, true, false);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -2, 0, 3, 6, -2, 2, 5, -1}));
  ASSERT_EQ(dc->GetRowCount(), 9);

  // A collapsed group row reports itself and its first record, not a hidden child.
  TcxRowInfo last = dc->GetRowInfo(8);
  EXPECT_EQ(last.Level, 0);
  EXPECT_FALSE(last.Expanded);
  EXPECT_EQ(last.RecordIndex, 4);
  TcxRowInfo record = dc->GetRowInfo(7);
  EXPECT_EQ(record.Level, 2);
  EXPECT_EQ(record.RecordIndex, 5);

  // Collapsing the top group hides its subgroups, which come back as they were.
  dc->Groups()->ChangeExpanding(0, false, false);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -1}));
  EXPECT_FALSE(dc->GetRowInfo(0).Expanded);
  dc->Groups()->ChangeExpanding(0, true, false);
  EXPECT_EQ(dc->GetRowCount(), 9);

  // A recursive expansion opens the subgroups too.
  dc->Groups()->ChangeExpanding(8, true, true);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -2, 0, 3, 6, -2, 2, 5, -1, -2, 4, -2, 1}));
  EXPECT_EQ(dc->GetRowIndexByRecordIndex(1, false), 12);
  EXPECT_THROW(dc->GetRowInfo(13), EcxInvalidDataControllerOperation);
}

TEST_F(CgbhGrouping, RecordsUnderAGroupRowComeInRowOrder) {
  EXPECT_EQ(RecordsOfRow(0), (std::vector<int>{0, 3, 6, 2, 5}));
  EXPECT_EQ(RecordsOfRow(1), (std::vector<int>{4, 1}));
  dc->Groups()->ChangeExpanding(1, true, false);
  EXPECT_EQ(RecordsOfRow(2), (std::vector<int>{4}));
  EXPECT_EQ(RecordsOfRow(3), (std::vector<int>{1}));

  // Sorting inside the groups and a descending top level reorder both the rows and the lists.
  dc->Groups()->ChangeExpanding(1, false, false);
  dc->ChangeSorting(pay, soDescending);
  dc->ChangeSorting(dept, soDescending);
  EXPECT_EQ(RecordsOfRow(0), (std::vector<int>{4, 1}));
  EXPECT_EQ(RecordsOfRow(1), (std::vector<int>{6, 3, 0, 5, 2}));
}

TEST_F(CgbhGrouping, GroupIndexesMoveAppendAndRemove) {
  TcxDataControllerGroups* groups = dc->Groups();
  EXPECT_EQ(groups->GetItemGroupIndex(dept), 0);
  EXPECT_EQ(groups->GetItemGroupIndex(town), 1);
  EXPECT_EQ(groups->GetItemGroupIndex(pay), -1);
  EXPECT_THROW(groups->GetItemGroupIndex(3), EcxInvalidDataControllerOperation);
  EXPECT_THROW(groups->ChangeGroupIndex(-1, 0), EcxInvalidDataControllerOperation);

  int changes = groupingChanges;
  size_t infos = dc->Infos.size();
  groups->ChangeGroupIndex(town, 1);
  EXPECT_EQ(groupingChanges, changes);
  EXPECT_EQ(dc->Infos.size(), infos);

  groups->ChangeGroupIndex(pay, 99);
  EXPECT_EQ(groups->GetGroupingItemCount(), 3);
  EXPECT_EQ(groups->GetGroupingItemIndex(2), pay);
  EXPECT_GT(groupingChanges, changes);

  groups->ChangeGroupIndex(town, 0);
  EXPECT_EQ(groups->GetGroupingItemIndex(0), town);
  EXPECT_EQ(groups->GetGroupingItemIndex(1), dept);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -1}));
  EXPECT_EQ(RecordsOfRow(0), (std::vector<int>{0, 3, 6, 4}));

  groups->ChangeGroupIndex(town, -1);
  groups->ChangeGroupIndex(pay, -1);
  EXPECT_EQ(groups->GetGroupingItemCount(), 1);
  EXPECT_EQ(groups->GetItemGroupIndex(town), -1);
  // The grouping field keeps an ascending order when the sorting drops it.
  dc->ClearSorting(false);
  EXPECT_EQ(dc->GetItemSortOrder(dept), soAscending);
  groups->ChangeGroupIndex(dept, -1);
  EXPECT_EQ(dc->GetRowCount(), 7);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(CgbhGrouping, AFilterRebuildsTheGroupsFromThePassingRecords) {
  dc->Filter()->AddItem(nullptr, dc->GetItem(pay), foGreater, Variant(35), S("35"));
  dc->Filter()->SetActive(true);
  // A keeps x {3, 6} and y {5}; B keeps x {4}.
  EXPECT_EQ(RecordsOfRow(0), (std::vector<int>{3, 6, 5}));
  EXPECT_EQ(RecordsOfRow(1), (std::vector<int>{4}));
  dc->Groups()->ChangeExpanding(1, true, true);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -1, -2, 4}));
}

// Summaries follow the filter, edits and regrouping without being asked again.
TEST_F(CgbhGrouping, SummariesFollowFilterEditsAndRegrouping) {
  TcxDataSummary* summary = dc->Summary();
  TcxDataSummaryItem* total = summary->FooterSummaryItems()->Add();
  total->SetItemLink(dc->GetItem(pay));
  total->SetKind(skSum);
  TcxDataSummaryItem* count = summary->FooterSummaryItems()->Add();
  count->SetItemLink(dc->GetItem(pay));
  count->SetKind(skCount);
  TcxDataSummaryItem* groupSum = summary->DefaultGroupSummaryItems()->Add();
  groupSum->SetItemLink(dc->GetItem(pay));
  groupSum->SetKind(skSum);
  EXPECT_EQ(summary->GetFooterSummaryValue(0).AsInteger(), 280);
  EXPECT_EQ(summary->GetFooterSummaryValue(1).AsInteger(), 7);
  // A 210, B 70.
  EXPECT_EQ(StringToUtf8(summary->GetGroupSummaryText(0)), SumText(210));
  EXPECT_EQ(StringToUtf8(summary->GetGroupSummaryText(1)), SumText(70));

  dc->SetValue(4, pay, Variant(5));
  EXPECT_EQ(summary->GetFooterSummaryValue(0).AsInteger(), 235);
  EXPECT_EQ(StringToUtf8(summary->GetGroupSummaryText(1)), SumText(25));

  dc->Filter()->AddItem(nullptr, dc->GetItem(pay), foGreater, Variant(35), S("35"));
  dc->Filter()->SetActive(true);
  EXPECT_EQ(summary->GetFooterSummaryValue(0).AsInteger(), 170);
  EXPECT_EQ(summary->GetFooterSummaryValue(1).AsInteger(), 3);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1}));
  EXPECT_EQ(StringToUtf8(summary->GetGroupSummaryText(0)), SumText(170));

  // Grouped by town alone: x holds 40 and 70, y 60.
  dc->Groups()->ChangeGroupIndex(dept, -1);
  EXPECT_EQ(StringToUtf8(summary->GetGroupSummaryText(0)), SumText(110));
  EXPECT_EQ(StringToUtf8(summary->GetGroupSummaryText(1)), SumText(60));
  EXPECT_TRUE(VarIsNull(summary->GetFooterSummaryValue(2)));
}

}  // namespace
