// Asking the grouping for a position that holds no record answers -1 (or nothing) instead of
// reading past the record list: a child past a group's last record, before its first, a record
// child of an upper-level group, a group index outside the tree.
#include <gtest/gtest.h>

#include "cx/data/tests/ControllerFixture.h"

namespace {

class CxGroupPositionsWithoutRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    dc = cxCreateDataController<TTestController>(nullptr);
    city = dc->AddColumn("City", TcxStringValueType::Class());
    kind = dc->AddColumn("Kind", TcxIntegerValueType::Class());
    Fill(dc.get(), {{Variant(u"Omsk"), Variant(1)},
                    {Variant(u"Tver"), Variant(2)},
                    {Variant(u"Omsk"), Variant(2)},
                    {Variant(u"Omsk"), Variant(1)},
                    {Variant(u"Tver"), Variant(2)}});
    dc->Groups()->ChangeGroupIndex(city, 0);
    dc->Groups()->ChangeGroupIndex(kind, 1);
  }
  // The index of the first item of the tree at that level.
  int FirstGroupAtLevel(int ALevel) {
    for (int group = 0;; ++group) {
      int level = dc->Groups()->GetLevel(group);
      if (level == -1) return -1;
      if (level == ALevel) return group;
    }
  }
  std::unique_ptr<TTestController> dc;
  int city = 0, kind = 0;
};

TEST_F(CxGroupPositionsWithoutRecords, ChildPositionsOutsideAGroupAnswerMinusOne) {
  TcxDataControllerGroups* groups = dc->Groups();
  int top = FirstGroupAtLevel(0);
  int deepest = FirstGroupAtLevel(1);
  ASSERT_GE(top, 0);
  ASSERT_GE(deepest, 0);
  int count = groups->GetChildCount(deepest);
  ASSERT_EQ(count, 2);  // Omsk, kind 1: records 0 and 3
  EXPECT_EQ(groups->GetChildRecordIndex(deepest, 0), 0);
  EXPECT_EQ(groups->GetChildRecordIndex(deepest, 1), 3);

  struct TCase {
    const char* What;
    int Group;
    int Child;
  } cases[] = {
      {"past the last record", deepest, count},
      {"far past the record list", deepest, 1000},
      {"before the first", deepest, -1},
      {"a record child of an upper-level group", top, 0},
      {"a group index past the tree", 1000, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(groups->GetChildRecordIndex(c.Group, c.Child), -1);
  }
  // An upper-level group has no group child past its last one, and the deepest level none at all.
  EXPECT_EQ(groups->GetChildGroupIndex(top, groups->GetChildCount(top)), -1);
  EXPECT_EQ(groups->GetChildGroupIndex(deepest, 0), -1);
}

TEST_F(CxGroupPositionsWithoutRecords, RecordsOfAGroupOutsideTheTreeAreNone) {
  std::vector<int> records;
  dc->Groups()->AddGroupRecords(records, 1000);
  EXPECT_TRUE(records.empty());
  // A filter that hides every record leaves no group and no records under any row.
  FilterGreaterThan(dc.get(), kind, 5);
  ASSERT_EQ(dc->GetRowCount(), 0);
  EXPECT_EQ(dc->Groups()->GetChildRecordIndex(0, 0), -1);
  dc->Groups()->AddGroupRecords(records, 0);
  EXPECT_TRUE(records.empty());
}

// The last position of each deepest group maps to the group's last record in row order, also with
// the filter hiding some records, so no group runs into its neighbour's records.
TEST_F(CxGroupPositionsWithoutRecords, UnderAFilterEachGroupsLastChildIsItsOwnLastRecord) {
  FilterGreaterThan(dc.get(), kind, 1);  // records 1, 2, 4 are left
  TcxDataControllerGroups* groups = dc->Groups();
  std::vector<std::vector<int>> byGroup;
  for (int group = 0; groups->GetLevel(group) != -1; ++group) {
    if (groups->GetLevel(group) != 1) continue;
    std::vector<int> records;
    int count = groups->GetChildCount(group);
    for (int child = 0; child <= count; ++child) records.push_back(groups->GetChildRecordIndex(group, child));
    byGroup.push_back(records);
  }
  EXPECT_EQ(byGroup, (std::vector<std::vector<int>>{{2, -1}, {1, 4, -1}}));
}

}  // namespace
