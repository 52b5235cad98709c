// The sorting and grouping field lists (their notifications) and a group tree built by hand: rows,
// children and record positions as the tree is expanded and collapsed.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cx/data/cxData.h"
#include "cx/data/tests/ControllerFixture.h"

namespace sortgroup {

// Checks the field lists and the group tree as separate objects; the controller here only supplies
// three fields to refer to. The list tests change entries and compare both the resulting order and
// the running number of notifications, so each count depends on all calls before it. The tree
// tests start from one fixed set of groups, whose rows must be renumbered once it is built. They
// then follow its visible rows through expanding and collapsing, or look up children and positions
// while it stays collapsed.
struct TFields {
  TFields() {
    dc = cxCreateDataController<TTestController>(nullptr);
    for (const char* name : {"A", "B", "C"}) fields.push_back(dc->GetItemField(dc->AddColumn(name, TcxIntegerValueType::Class())));
  }
  std::unique_ptr<TTestController> dc;
  std::vector<TcxCustomDataField*> fields;
};

// Turns each entry into the field's index in AFields and its order, so expected lists can be
// written as number pairs. A field not found there gives -1.
std::vector<std::pair<int, int>> SortEntries(const TFields& AFields, const TcxSortingFieldList& AList) {
  std::vector<std::pair<int, int>> result;
  for (int i = 0; i < AList.Count(); ++i) {
    int field = -1;
    for (size_t f = 0; f < AFields.fields.size(); ++f)
      if (AFields.fields[f] == AList.GetEntry(i).Field) field = static_cast<int>(f);
    result.emplace_back(field, static_cast<int>(AList.GetEntry(i).SortOrder));
  }
  return result;
}

TEST(SortingListsAndGroupTreeByHand, EachRealChangeOfTheSortingListNotifiesOnce) {
  TFields f;
  auto [a, b, c] = std::tuple(f.fields[0], f.fields[1], f.fields[2]);
  TcxSortingFieldList list;
  int notified = 0;
  list.OnChanged = [&] { ++notified; };
  using E = std::vector<std::pair<int, int>>;
  const int asc = soAscending, desc = soDescending;
  list.Add(a, soAscending);
  list.Add(b, soDescending);
  list.ChangeSorting(a, soNone);
  list.ChangeSorting(c, soNone);  // absent: nothing
  list.ChangeSorting(c, soAscending);
  EXPECT_EQ(SortEntries(f, list), (E{{1, desc}, {2, asc}}));
  // Two additions, the deletion of a and the addition of c make four; asking for no order on the
  // absent c adds nothing.
  EXPECT_EQ(notified, 4);
  list.SetSortOrder(0, soDescending);  // unchanged
  list.Move(1, 1);
  EXPECT_EQ(notified, 4);
  list.Move(0, 1);
  EXPECT_EQ(SortEntries(f, list), (E{{2, asc}, {1, desc}}));
  list.ChangeGroupIndex(a, 99);
  EXPECT_EQ(SortEntries(f, list), (E{{2, asc}, {1, desc}, {0, asc}}));
  list.ChangeGroupIndex(a, 0);
  list.ChangeGroupIndex(c, 99);  // present: moved to the end
  EXPECT_EQ(SortEntries(f, list), (E{{0, asc}, {1, desc}, {2, asc}}));
  list.ChangeGroupIndex(c, -1);
  EXPECT_EQ(SortEntries(f, list), (E{{0, asc}, {1, desc}}));
  // Five more since the last check: one Move and four ChangeGroupIndex calls, which append a, move
  // a to the front, move c to the end and delete c.
  EXPECT_EQ(notified, 9);
  list.NotifyIfContains(c);
  list.NotifyIfContains(b);
  EXPECT_EQ(notified, 10);
  EXPECT_EQ(list.GetSortOrder(c), soNone);
  list.Clear();
  // Clear reports once per entry, and two entries were left.
  EXPECT_EQ(notified, 12);
}

TEST(SortingListsAndGroupTreeByHand, AGroupingFieldAlwaysHasAnOrder) {
  TFields f;
  auto [a, b, c] = std::tuple(f.fields[0], f.fields[1], f.fields[2]);
  TcxGroupingFieldList grouping;
  grouping.ChangeSorting(a, soNone);
  grouping.ChangeSorting(b, soDescending);
  TcxSortingFieldList sorting;
  sorting.Add(b, soAscending);
  sorting.Add(c, soDescending);
  // Only a is appended; b is already present and keeps its ascending order although the grouping
  // has it descending.
  sorting.AppendMissing(&grouping);
  using E = std::vector<std::pair<int, int>>;
  const int asc = soAscending, desc = soDescending;
  EXPECT_EQ(SortEntries(f, sorting), (E{{1, asc}, {2, desc}, {0, asc}}));
  sorting.SetSortOrder(2, soDescending);
  sorting.Remove(b);
  int notified = 0;
  grouping.OnChanged = [&] { ++notified; };
  grouping.SyncSortOrders(&sorting);
  // Field a takes the descending order from the sorting, while b, no longer sorted, falls back to
  // ascending. Field c is sorted but not grouped, and is not added.
  EXPECT_EQ(SortEntries(f, grouping), (E{{0, desc}, {1, asc}}));
  EXPECT_EQ(notified, 2);
}

// Two top groups: A with subgroups B1 (positions 0-2) and B2 (3-5), C with subgroup D (6).
struct TTree {
  // Items go in with each parent directly before its subgroups, because a top group's range holds
  // item indexes: A is item 0 and covers items 1 to 2. A level 1 range holds record-list positions
  // instead, so B1 covers 0 to 2. RenumberRows comes last, once every item has its level and
  // range.
  TTree() {
    groups.AddField(fields.fields[0]);
    groups.AddField(fields.fields[1]);
    Add(0, 1, 2);
    Add(1, 0, 2);
    Add(1, 3, 5);
    Add(0, 4, 4);
    Add(1, 6, 6);
    groups.RenumberRows();
  }
  void Add(int ALevel, int AFirst, int ALast) {
    TcxDataGroupInfo* item = groups.AddItem();
    item->Level = ALevel;
    item->FirstIndex = AFirst;
    item->LastIndex = ALast;
  }
  // Each row as "g<level>" for a group row or the record-list position of a data row.
  std::vector<std::string> Rows() {
    std::vector<std::string> result;
    for (int row = 0; row < groups.GetRowCount(); ++row) {
      TcxRowInfo info;
      groups.GetRowInfo(row, info);
      // With two grouping fields, levels 0 and 1 are group rows and level 2 is a data row.
      result.push_back(info.Level < 2 ? "g" + std::to_string(info.Level) : std::to_string(info.RecordIndex));
    }
    return result;
  }
  TFields fields;
  TcxDataGroups groups;
};

TEST(SortingListsAndGroupTreeByHand, RowsFollowExpandingAndMakingVisible) {
  TTree t;
  using V = std::vector<std::string>;
  EXPECT_EQ(t.Rows(), (V{"g0", "g0"}));
  t.groups.ChangeExpanding(0, true, true);
  EXPECT_EQ(t.Rows(), (V{"g0", "g1", "0", "1", "2", "g1", "3", "4", "5", "g0"}));
  EXPECT_EQ(t.groups.GetItemIndexByRowIndex(7), 2);
  // The second argument picks the level of the group wanted: row 7 lies in B2, item 2, whose level
  // 0 parent is A, item 0. For a group row, a deeper level gives a subgroup, so row 0 at level 1
  // gives B1.
  EXPECT_EQ(t.groups.GetItemIndexByRowIndex(7, 0), 0);
  EXPECT_EQ(t.groups.GetItemIndexByRowIndex(0, 1), 1);
  EXPECT_EQ(t.groups.GetItemIndexByRowIndex(9, 1), 4);
  // The collapsed C hides D: D shares C's row and the row reports C.
  TcxRowInfo info;
  t.groups.GetRowInfo(9, info);
  EXPECT_EQ(info.Level, 0);
  EXPECT_FALSE(info.Expanded);
  EXPECT_EQ(info.RecordIndex, 6);
  // Opening C is enough to show D's own row, so the repeated call has nothing to change and
  // returns false. Passing true below also opens D, which adds its single record as the twelfth
  // row.
  EXPECT_TRUE(t.groups.MakeVisible(4, false));
  EXPECT_FALSE(t.groups.MakeVisible(4, false));
  EXPECT_EQ(t.Rows(), (V{"g0", "g1", "0", "1", "2", "g1", "3", "4", "5", "g0", "g1"}));
  EXPECT_TRUE(t.groups.MakeVisible(4, true));
  EXPECT_EQ(t.groups.GetRowCount(), 12);
  t.groups.ChangeExpanding(1, false, false);
  EXPECT_EQ(t.Rows(), (V{"g0", "g1", "g1", "3", "4", "5", "g0", "g1", "6"}));
  t.groups.ChangeExpanding(0, false, false);
  // Collapsing A removes its subgroup and record rows but leaves C and D open.
  EXPECT_EQ(t.Rows(), (V{"g0", "g0", "g1", "6"}));
}

TEST(SortingListsAndGroupTreeByHand, ChildrenAndRecordPositionsOfTheTree) {
  TTree t;
  // Index -1 stands for the root, whose children are the top groups. A parent of groups yields a
  // child item and no record position; an innermost group does the reverse, so child 2 of item 2
  // is position 3 + 2 = 5. A child or item out of range gives -1.
  const struct {
    int index, child, count, childIndex, recordPosition;
  } cases[] = {
      {-1, 1, 2, 3, -1}, {0, 1, 2, 2, -1}, {3, 0, 1, 4, -1}, {1, 2, 3, -1, 2},
      {2, 2, 3, -1, 5},  {2, 3, 3, -1, -1}, {9, 0, 0, -1, -1}, {0, -1, 2, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.index) + " child " + std::to_string(c.child));
    EXPECT_EQ(t.groups.GetChildCount(c.index), c.count);
    EXPECT_EQ(t.groups.GetChildIndex(c.index, c.child), c.childIndex);
    EXPECT_EQ(t.groups.GetChildRecordListIndex(c.index, c.child), c.recordPosition);
  }
  EXPECT_EQ(t.groups.FindGroupByRecordListIndex(4, 0), 0);
  EXPECT_EQ(t.groups.FindGroupByRecordListIndex(6, 0), 3);
  EXPECT_EQ(t.groups.FindGroupByRecordListIndex(6, 1), 4);
  // Position 7 lies past the last record, 6, so no group holds it.
  EXPECT_EQ(t.groups.FindGroupByRecordListIndex(7, 1), -1);
  EXPECT_EQ(t.groups.GetLevel(5), -1);
  EXPECT_EQ(t.groups.GetTopLevelCount(), 2);
  EXPECT_EQ(t.groups.GetTopLevelItemIndex(1), 3);
  EXPECT_EQ(t.groups.GetTopLevelItemIndex(2), -1);
}

}  // namespace sortgroup
