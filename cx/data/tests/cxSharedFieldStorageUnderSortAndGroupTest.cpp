// Columns that share one field's storage while the rows are sorted, grouped or filtered by one of
// them: the shared root's type changed under them, and the root's column removed in the middle.
#include <gtest/gtest.h>

#include <memory>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"

namespace {

// Builds four records whose Copy column reads the storage of Root, then changes or removes Root
// while the rows are arranged by Copy. Each test compares Others(), the Other texts in row order,
// before and after the change. Removing Root shifts the later columns down by one, so the tests
// must renumber them before reading again.
struct SharedColumns {
  SharedColumns() {
    dc = cxCreateDataController<TTestController>(nullptr);
    root = dc->AddColumn("Root", TcxIntegerValueType::Class());
    copy = dc->AddColumn("Copy", TcxIntegerValueType::Class());
    other = dc->AddColumn("Other", TcxWideStringValueType::Class());
    // The link is made before Fill, which gives one value per record, so Copy shows 3, 1, 2, 1
    // without being written itself.
    dc->GetItemField(copy)->SetReferenceField(dc->GetItemField(root));
    Fill(dc.get(), {{3}, {1}, {2}, {1}});
    const char* texts[] = {"c", "a", "b", "d"};
    for (int r = 0; r < 4; ++r) dc->SetValue(r, other, Wide(texts[r]));
  }
  std::vector<String> Others() {
    std::vector<String> texts;
    for (int row = 0; row < dc->GetRowCount(); ++row) {
      TcxRowInfo info = dc->GetRowInfo(row);
      String text;
      dc->GetRowDisplayText(info, other, text);
      texts.push_back(text);
    }
    return texts;
  }
  std::unique_ptr<TTestController> dc;
  int root, copy, other;
};

}  // namespace

TEST(cxSharedFieldStorage, SortedByTheCopyWhileTheRootsColumnIsRemoved) {
  SharedColumns s;
  s.dc->ChangeSorting(s.copy, soDescending);
  // Keys 3, 2, 1, 1 give c, b, a, d; the tied records 1 and 3 stay in record order.
  ASSERT_EQ(s.Others(), (std::vector<String>{u"c", u"b", u"a", u"d"}));
  s.dc->ChangeFocusedRecordIndex(2);  // b
  s.dc->RemoveItem(s.dc->items[0].get());
  const int copy = 0, other = 1;
  EXPECT_EQ(s.dc->GetItemSortOrder(copy), soDescending);
  // Others() reads through this member, which would still hold the old index 2 after the removal.
  s.other = other;
  EXPECT_EQ(s.Others(), (std::vector<String>{u"c", u"b", u"a", u"d"}));
  EXPECT_EQ(s.dc->Values(s.dc->GetFocusedRecordIndex(), other).AsString(), u"b");
  s.dc->SetValue(3, copy, 9);
  // Record 3 now has key 9 and moves from last to first, so the surviving column still accepts
  // values and drives the sorting.
  EXPECT_EQ(s.Others(), (std::vector<String>{u"d", u"c", u"b", u"a"}));
}

TEST(cxSharedFieldStorage, GroupedAndFilteredByTheCopyWhileTheRootsColumnIsRemoved) {
  SharedColumns s;
  s.dc->Groups()->ChangeGroupIndex(s.copy, 0);
  FilterGreaterThan(s.dc.get(), s.copy, 1);
  s.dc->Groups()->ChangeExpanding(0, true, false);
  ASSERT_EQ(s.dc->GetRowCount(), 3);  // 2 (open): b; 3
  s.dc->RemoveItem(s.dc->items[0].get());
  s.other = 1;
  EXPECT_EQ(s.dc->Groups()->GetGroupingItemCount(), 1);
  EXPECT_EQ(s.dc->GetFilteredRecordCount(), 2);
  ASSERT_EQ(s.dc->GetRowCount(), 3) << "the open group stays open";
  String group;
  s.dc->GetRowDisplayText(s.dc->GetRowInfo(0), 1, group);
  // The text is asked for through item 1, yet a group row answers with its grouping value.
  EXPECT_EQ(group, u"2");
  EXPECT_EQ(s.Others()[1], u"b");
}

TEST(cxSharedFieldStorage, ChangingTheRootsTypeReachesTheCopyAndItsSorting) {
  SharedColumns s;
  s.dc->ChangeSorting(s.copy, soAscending);
  s.dc->ChangeValueTypeClass(s.root, TcxWideStringValueType::Class());
  EXPECT_EQ(s.dc->GetItemField(s.copy)->GetValueTypeClass(), TcxWideStringValueType::Class());
  EXPECT_EQ(s.dc->GetItemField(s.copy)->GetValueDef(), s.dc->GetItemField(s.root)->GetValueDef());
  s.dc->SetValue(0, s.root, Wide("10"));
  s.dc->SetValue(1, s.root, Wide("9"));
  s.dc->SetValue(2, s.root, Wide("2"));
  s.dc->SetValue(3, s.root, Wide("1"));
  EXPECT_EQ(s.dc->Values(1, s.copy).AsString(), u"9");
  // As texts the order is "1", "10", "2", "9", giving d, c, b, a; as numbers it would be d, b, a,
  // c.
  EXPECT_EQ(s.Others(), (std::vector<String>{u"d", u"c", u"b", u"a"})) << "sorted as texts";
}
