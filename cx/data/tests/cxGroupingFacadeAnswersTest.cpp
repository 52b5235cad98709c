// The grouping facade of a controller: which items group, at which position, the records under
// a group row, and what a change of grouping reports.
#include <gtest/gtest.h>

#include <vector>

#include "cx/data/tests/ControllerFixture.h"

namespace groupfacade_tests {

// Builds a five-record controller for each test and puts questions about grouping to the object
// that Groups() returns. The tests change group positions, sorting, expansion or the filter, then
// compare item positions, row counts and the record lists collected under a group row. Number
// equals the record index, so the expected lists can be read straight against the data. Change
// notices are counted and the recorded infos cleared after filling, so a test sees just what its
// own steps caused.
struct TGroupfacadeFixture {
  TGroupfacadeFixture() {
    dc = cxCreateDataController<TTestController>(nullptr);
    country = dc->AddColumn("Country", TcxStringValueType::Class());
    city = dc->AddColumn("City", TcxStringValueType::Class());
    number = dc->AddColumn("Number", TcxIntegerValueType::Class());
    Fill(dc.get(), {{S("RU"), S("Omsk"), 0},
                    {S("FI"), S("Oulu"), 1},
                    {S("RU"), S("Tver"), 2},
                    {S("RU"), S("Omsk"), 3},
                    {S("FI"), S("Turku"), 4}});
    dc->OnGroupingChanged = [this](TObject*) { ++groupingEvents; };
    dc->Infos.clear();
  }
  TcxDataControllerGroups* Groups() { return dc->Groups(); }
  std::unique_ptr<TTestController> dc;
  int country, city, number;
  int groupingEvents = 0;
};

TEST(GroupingFacade, GroupIndexesFollowChangesAndRemoval) {
  TGroupfacadeFixture f;
  EXPECT_EQ(f.Groups()->GetGroupingItemCount(), 0);
  for (int item : {f.country, f.city, f.number}) EXPECT_EQ(f.Groups()->GetItemGroupIndex(item), -1);
  f.Groups()->ChangeGroupIndex(f.city, 0);
  // Taking position 0 pushes City to 1, so the later call decides the outer group.
  f.Groups()->ChangeGroupIndex(f.country, 0);
  EXPECT_EQ(f.Groups()->GetGroupingItemCount(), 2);
  EXPECT_EQ(f.Groups()->GetGroupingItemIndex(0), f.country);
  EXPECT_EQ(f.Groups()->GetGroupingItemIndex(1), f.city);
  EXPECT_EQ(f.Groups()->GetItemGroupIndex(f.city), 1);
  f.Groups()->ChangeGroupIndex(f.country, 1);
  EXPECT_EQ(f.Groups()->GetGroupingItemIndex(0), f.city);
  EXPECT_EQ(f.Groups()->GetItemGroupIndex(f.country), 1);
  // Removing the outer item closes the gap, and Country moves from 1 to 0.
  f.Groups()->ChangeGroupIndex(f.city, -1);
  EXPECT_EQ(f.Groups()->GetGroupingItemCount(), 1);
  EXPECT_EQ(f.Groups()->GetItemGroupIndex(f.city), -1);
  EXPECT_EQ(f.Groups()->GetItemGroupIndex(f.country), 0);
  // With three columns, -1 and 3 lie just outside the valid items. As an item -1 is an error,
  // while as a group index it means not grouped.
  for (int bad : {-1, 3}) {
    EXPECT_THROW(f.Groups()->ChangeGroupIndex(bad, 0), EcxInvalidDataControllerOperation) << bad;
    EXPECT_THROW(f.Groups()->GetItemGroupIndex(bad), EcxInvalidDataControllerOperation) << bad;
  }
}

TEST(GroupingFacade, TheSameGroupIndexChangesNothing) {
  TGroupfacadeFixture f;
  f.Groups()->ChangeGroupIndex(f.country, 0);
  EXPECT_EQ(f.groupingEvents, 1);
  // Cleared after the one real change, so the final check covers the two repeated calls alone.
  // City was never grouped, so -1 is its present index too.
  f.dc->Infos.clear();
  f.Groups()->ChangeGroupIndex(f.country, 0);
  f.Groups()->ChangeGroupIndex(f.city, -1);
  EXPECT_EQ(f.groupingEvents, 1);
  EXPECT_TRUE(f.dc->Infos.empty());
}

TEST(GroupingFacade, RowRecordsOfATopGroupSpanItsSubgroupsInRowOrder) {
  TGroupfacadeFixture f;
  f.Groups()->ChangeGroupIndex(f.country, 0);
  f.Groups()->ChangeGroupIndex(f.city, 1);
  f.dc->ChangeSorting(f.number, soDescending);
  // FI, then RU; cities ascending inside; numbers descending inside a city.
  std::vector<int> records;
  f.Groups()->AddRowRecords(records, 0);
  // City order outranks the descending numbers: Oulu (1) comes before Turku (4).
  EXPECT_EQ(records, (std::vector<int>{1, 4}));
  records.clear();
  f.Groups()->AddRowRecords(records, 1);
  // Both countries are collapsed, so row 1 is RU. Omsk gives 3, 0 by descending number, then Tver
  // gives 2.
  EXPECT_EQ(records, (std::vector<int>{3, 0, 2}));
  // A second call appends.
  f.Groups()->AddRowRecords(records, 0);
  EXPECT_EQ(records, (std::vector<int>{3, 0, 2, 1, 4}));
  // The tree underneath: RU has the subgroups Omsk and Tver.
  int ru = f.Groups()->GetGroupIndexOfRow(1);
  EXPECT_EQ(f.Groups()->GetLevel(ru), 0);
  ASSERT_EQ(f.Groups()->GetChildCount(ru), 2);
  int omsk = f.Groups()->GetChildGroupIndex(ru, 0);
  EXPECT_EQ(f.Groups()->GetLevel(omsk), 1);
  ASSERT_EQ(f.Groups()->GetChildCount(omsk), 2);
  EXPECT_EQ(f.Groups()->GetChildRecordIndex(omsk, 0), 3);
  EXPECT_EQ(f.Groups()->GetChildRecordIndex(omsk, 1), 0);
}

TEST(GroupingFacade, ExpandingThroughTheFacadeShowsTheChildRows) {
  TGroupfacadeFixture f;
  f.Groups()->ChangeGroupIndex(f.country, 0);
  f.Groups()->ChangeGroupIndex(f.city, 1);
  ASSERT_EQ(f.dc->GetRowCount(), 2);
  f.Groups()->ChangeExpanding(1, true, false);
  // Expanding without recursion adds the two cities of RU but none of their records.
  EXPECT_EQ(f.dc->GetRowCount(), 4);
  // Collapsed again so that the recursive call starts from a closed group.
  f.Groups()->ChangeExpanding(1, false, false);
  f.Groups()->ChangeExpanding(1, true, true);
  // Two countries, two cities of RU and its three records; FI stays closed.
  EXPECT_EQ(f.dc->GetRowCount(), 2 + 2 + 3);
  std::vector<int> records;
  f.Groups()->AddRowRecords(records, 1);
  EXPECT_EQ(records, (std::vector<int>{0, 3, 2}));
}

TEST(GroupingFacade, RowRecordsFollowAFilterSetAfterGrouping) {
  TGroupfacadeFixture f;
  f.Groups()->ChangeGroupIndex(f.country, 0);
  // Drops record 0 alone. FI keeps its records, so RU is still row 1 before and after the filter
  // is lifted.
  FilterGreaterThan(f.dc.get(), f.number, 0);
  std::vector<int> records;
  f.Groups()->AddRowRecords(records, 1);
  EXPECT_EQ(records, (std::vector<int>{2, 3}));
  f.dc->Filter()->SetActive(false);
  records.clear();
  f.Groups()->AddRowRecords(records, 1);
  EXPECT_EQ(records, (std::vector<int>{0, 2, 3}));
}

}  // namespace groupfacade_tests
