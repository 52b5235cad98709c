// Group rows deleted from a grouped view, alone and with their own records selected, in an
// unbound controller and over a dataset; and the typed search walking a sorted list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/DBControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace cxgroupdel {

// Record index is N minus 1: Omsk holds records 0 and 2, Tver 1 and 4, Kursk 3. N stays with its
// record when a deletion shifts the indexes, so the tests name the survivors by N. The controller
// comes back ungrouped, and the tests group it on column 1 themselves.
std::unique_ptr<TTestController> Towns() {
  auto c = cxCreateDataController<TTestController>(nullptr);
  c->AddColumn("N", TcxIntegerValueType::Class());
  c->AddColumn("Town", TcxWideStringValueType::Class());
  Fill(c.get(), {{1, Wide("Omsk")}, {2, Wide("Tver")}, {3, Wide("Omsk")}, {4, Wide("Kursk")}, {5, Wide("Tver")}});
  return c;
}

// Reads column 0 of the records, not of the rows, so collapsed groups hide nothing from it. The
// sort makes the comparison independent of the order in which the records are stored.
std::vector<int> Numbers(TTestController& AController) {
  std::vector<int> result;
  for (int r = 0; r < AController.GetRecordCount(); ++r) result.push_back(AController.Values(r, 0).AsInteger());
  std::sort(result.begin(), result.end());
  return result;
}

// Finds a top-level group through the value of the record its row points at, so the tests need not
// assume the group order. The result holds only until a row above it is expanded, collapsed or
// deleted, and -1 means the group has no row.
int GroupRowOf(TcxCustomDataController& AController, int AItem, const Variant& AValue) {
  for (int row = 0; row < AController.GetRowCount(); ++row) {
    const TcxRowInfo info = AController.GetRowInfo(row);
    if (info.Level == 0 && cxVariantCompareEqual(AController.Values(info.RecordIndex, AItem), AValue)) return row;
  }
  return -1;
}

}  // namespace cxgroupdel

TEST(GroupRowDeletionFromOutside, AFocusedGroupRowTakesAllItsRecords) {
  auto c = cxgroupdel::Towns();
  c->Groups()->ChangeGroupIndex(1, 0);
  const int group = cxgroupdel::GroupRowOf(*c, 1, Wide("Omsk"));
  ASSERT_GE(group, 0);
  c->ChangeFocusedRowIndex(group);
  // The group was never expanded, so records 1 and 3 have no rows of their own when the deletion
  // reaches them through the group row.
  c->DeleteFocused();
  EXPECT_EQ(cxgroupdel::Numbers(*c), (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(cxgroupdel::GroupRowOf(*c, 1, Wide("Omsk")), -1);
}

TEST(GroupRowDeletionFromOutside, AGroupRowSelectedWithItsOwnRecordDeletesEachRecordOnce) {
  auto c = cxgroupdel::Towns();
  c->SetMultiSelect(true);
  c->Groups()->ChangeGroupIndex(1, 0);
  // Goes bottom up because expanding a group inserts its records below it, which leaves the
  // numbers of the rows still to visit unchanged. Three group rows and five records then make 8
  // rows.
  for (int row = c->GetRowCount() - 1; row >= 0; --row)
    if (c->GetRowInfo(row).Level == 0) c->Groups()->ChangeExpanding(row, true, true);
  ASSERT_EQ(c->GetRowCount(), 8);
  const int group = cxgroupdel::GroupRowOf(*c, 1, Wide("Tver"));
  ASSERT_GE(group, 0);
  // With one grouping column, level 1 is a record row, so the row under Tver is one of its own
  // records.
  ASSERT_EQ(c->GetRowInfo(group + 1).Level, 1);
  // The group row, one of its records and a record of another group, selected bottom up.
  const int other = cxgroupdel::GroupRowOf(*c, 1, Wide("Kursk"));
  ASSERT_GE(other, 0);
  c->ChangeRowSelection(group + 1, true);
  c->ChangeRowSelection(group, true);
  c->ChangeRowSelection(other + 1, true);
  ASSERT_EQ(c->GetSelectedCount(), 3);
  c->DeleteSelection();
  // Tver's 2 and 5 go with the group row although one of them is also selected itself, and Kursk's
  // 4 goes through its own row. A second deletion for the doubly selected record would take a
  // wrong one and leave fewer than two numbers.
  EXPECT_EQ(cxgroupdel::Numbers(*c), (std::vector<int>{1, 3}));
  EXPECT_EQ(c->GetSelectedCount(), 0);
}

TEST(GroupRowDeletionFromOutside, ADataSetGroupRowDeletesItsRecordsFromBoth) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart ? "smart refresh" : "full reload");
    TDBFixture f(FiveCities());
    f.dc->DataModeController()->SetSmartRefresh(smart);
    f.data->Open();
    f.dc->Groups()->ChangeGroupIndex(f.city, 0);
    const int group = cxgroupdel::GroupRowOf(*f.dc, f.city, Variant(S("Omsk")));
    ASSERT_GE(group, 0);
    f.dc->ChangeFocusedRowIndex(group);
    f.dc->DeleteFocused();
    // Two deletions reach the dataset, one for each Omsk record (ids 1 and 4). The checks below
    // look for the same loss in the dataset's ids and in the controller's keys.
    EXPECT_EQ(f.data->DeleteCount(), 2);
    EXPECT_EQ(f.DataSetIds(), (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(f.dc->GetRecordCount(), 3);
    EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(1)), -1);
    EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(4)), -1);
  }
}

TEST(SortedSearchFromOutside, TypedSearchFollowsTheSortedRows) {
  LocaleScope ru("ru-RU");
  auto c = cxCreateDataController<TTestController>(nullptr);
  c->AddColumn("N", TcxIntegerValueType::Class());
  c->AddColumn("Town", TcxWideStringValueType::Class());
  Fill(c.get(), {{1, Wide("Омск")}, {2, Wide("Тверь")}, {3, Wide("Барнаул")}, {4, Wide("Тула")}, {5, Wide("Берлин")}});
  c->ChangeSorting(1, soDescending);
  // Тула, Тверь, Омск, Берлин, Барнаул
  c->ChangeFocusedRowIndex(0);
  TcxDataControllerSearch* search = c->Search();
  // The lower-case letter matches capitalised towns. In the descending rows Берлин (record 4)
  // stands above Барнаул (record 2), so going down from row 0 meets record 4 first, although
  // record 2 comes earlier in the data.
  ASSERT_TRUE(search->Locate(1, S("б")));
  EXPECT_EQ(c->GetFocusedRecordIndex(), 4);
  ASSERT_TRUE(search->LocateNext(true));
  EXPECT_EQ(c->GetFocusedRecordIndex(), 2);
  // Барнаул is the last row and LocateNext does not go round to Берлин. The failed call leaves the
  // focus where it was, which is why the backward step below arrives at Берлин.
  EXPECT_FALSE(search->LocateNext(true));
  ASSERT_TRUE(search->LocateNext(false));
  EXPECT_EQ(c->GetFocusedRecordIndex(), 4);
  // From the bottom the search goes round to the top rows.
  ASSERT_TRUE(search->Locate(1, S("Т")));
  EXPECT_EQ(c->GetFocusedRowIndex(), 0);
  ASSERT_TRUE(search->LocateNext(true));
  EXPECT_EQ(c->GetFocusedRecordIndex(), 1);
}
