// Inserting, appending and deleting through the unbound provider while the rows are grouped,
// sorted or selected: where the new record lands, what it is given and where the focus goes.
#include <gtest/gtest.h>

#include "cx/data/tests/UnboundTableFixture.h"

namespace provider_in_grouped_rows {

using Rows = std::vector<int>;
// Item indexes, which must match the order of the column types in Table.
constexpr int kDept = 0, kKey = 1;

// Tests rely on this order. By record index the rows are 0: B 3, 1: A 1, 2: B 2, 3: A 4, so group
// A holds records 1 and 3, group B records 0 and 2, and sorting by key gives records 1 2 0 3.
UnboundTable Table() {
  UnboundTable t({TcxStringValueType::Class(), TcxIntegerValueType::Class()});
  t.Load({{u"B", 3}, {u"A", 1}, {u"B", 2}, {u"A", 4}});
  return t;
}

TEST(ProviderInGroupedRows, InsertedRecordTakesTheGroupValuesOfTheFocusedRecord) {
  for (bool assign : {true, false}) {
    UnboundTable t = Table();
    // The option is on by default, so only the second pass has to change it.
    if (!assign) t->SetOptions(t->GetOptions() - TcxDataControllerOptions{dcoAssignGroupingValues});
    t->Groups()->ChangeGroupIndex(kDept, 0);
    t->ChangeFocusedRecordIndex(2);
    t->Insert();
    const int inserted = t->GetFocusedRecordIndex();
    ASSERT_EQ(t->GetRecordCount(), 5);
    ASSERT_NE(t->GetEditState() & dceInsert, 0);
    if (assign) {
      EXPECT_EQ(t->Values(inserted, kDept), Variant(u"B"));
    } else {
      EXPECT_TRUE(VarIsNull(t->Values(inserted, kDept)));
    }
    // Only the grouping column is copied from the neighbour; the key stays Null in both passes.
    EXPECT_TRUE(VarIsNull(t->Values(inserted, kKey)));
    EXPECT_EQ(t->GetRowIndexByRecordIndex(inserted, false), t->GetFocusedRowIndex()) << "the new row is shown";
  }
}

TEST(ProviderInGroupedRows, AnUntouchedInsertIsDroppedByPostAndByASecondInsert) {
  UnboundTable t = Table();
  t->ChangeFocusedRecordIndex(1);
  t->Insert();
  t->Insert();
  EXPECT_EQ(t->GetRecordCount(), 5) << "an untouched new record stays the only one";
  t->Post();
  EXPECT_EQ(t->GetRecordCount(), 4);
  EXPECT_EQ(t->GetEditState(), 0);
  // The insert had pushed this record to index 2, and dropping the new one brings it back to 1.
  EXPECT_EQ(t->Values(1, kKey), Variant(1));
}

TEST(ProviderInGroupedRows, CancelledInsertGivesTheFocusBackToTheRecordBelow) {
  UnboundTable t = Table();
  t->ChangeFocusedRecordIndex(2);
  t->Insert();
  // The new record takes index 2 and pushes the old one to 3. After the cancel the old record is
  // at 2 again and has the focus.
  ASSERT_EQ(t->GetFocusedRecordIndex(), 2);
  ASSERT_TRUE(t->SetEditValue(kKey, 9, evsValue));
  t->Cancel();
  EXPECT_EQ(t->GetRecordCount(), 4);
  EXPECT_EQ(t->GetFocusedRecordIndex(), 2);
  EXPECT_EQ(t->Values(2, kKey), Variant(2));
}

TEST(ProviderInGroupedRows, CancelledAppendFocusesTheLastRecord) {
  UnboundTable t = Table();
  t->ChangeFocusedRecordIndex(0);
  t->Append();
  ASSERT_EQ(t->GetFocusedRecordIndex(), 4);
  // A typed value makes this a changed record, so it is Cancel that discards it and not the rule
  // for untouched inserts.
  ASSERT_TRUE(t->SetEditValue(kKey, 9, evsValue));
  t->Cancel();
  EXPECT_EQ(t->GetRecordCount(), 4);
  // The focus goes to the last record, not back to record 0, where it was before the append.
  EXPECT_EQ(t->GetFocusedRecordIndex(), 3);
}

TEST(ProviderInGroupedRows, PostedAppendMovesToItsSortedPlaceWithTheFocus) {
  UnboundTable t = Table();
  t->ChangeSorting(kKey, soAscending);  // 1 2 0 3
  t->ChangeFocusedRowIndex(3);
  t->Append();
  ASSERT_TRUE(t->SetEditValue(kKey, 0, evsValue));
  ASSERT_TRUE(t->SetEditValue(kDept, u"C", evsValue));
  t->Post();
  // Key 0 sorts before all others, so record 4 moves to row 0. Sorting moves rows only: the record
  // index stays 4 and the focus follows the record.
  EXPECT_EQ(t.RowRecords(), (Rows{4, 1, 2, 0, 3}));
  EXPECT_EQ(t->GetFocusedRecordIndex(), 4);
  EXPECT_EQ(t->GetFocusedRowIndex(), 0);
}

TEST(ProviderInGroupedRows, NewItemRowPostAppendsItsValuesAsARecord) {
  UnboundTable t = Table();
  t->SetNewItemRowEnabled(true);
  t->ChangeFocusedRecordIndex(1);
  t->SetNewItemRowFocused(true);
  EXPECT_EQ(t->GetFocusedRowIndex(), -1);
  ASSERT_TRUE(t->IsNewItemRowActive());
  // No Edit call is needed: setting a value on the focused new-item row starts the editing.
  ASSERT_TRUE(t->SetEditValue(kDept, u"Z", evsValue));
  ASSERT_TRUE(t->SetEditValue(kKey, 7, evsValue));
  EXPECT_EQ(t->GetRecordCount(), 4) << "nothing is added before the post";
  t->Post();
  ASSERT_EQ(t->GetRecordCount(), 5);
  EXPECT_EQ(t->Values(4, kDept), Variant(u"Z"));
  EXPECT_EQ(t->Values(4, kKey), Variant(7));
}

TEST(ProviderInGroupedRows, DeletingAGroupRowAndOneOfItsRecordsDeletesEachRecordOnce) {
  UnboundTable t = Table();
  t->SetMultiSelect(true);
  t->Groups()->ChangeGroupIndex(kDept, 0);
  t->Groups()->ChangeExpanding(0, true, false);  // A, 1, 3, B
  t->ChangeRowSelection(0, true);
  // Row 2 is record 3, which the selected group row A already covers. Deleting by index twice
  // could take a B record as well, which the checks below would show.
  t->ChangeRowSelection(2, true);
  t->DeleteSelection();
  EXPECT_EQ(t->GetRecordCount(), 2);
  EXPECT_EQ(t->GetSelectedCount(), 0);
  for (int record = 0; record < t->GetRecordCount(); ++record) EXPECT_EQ(t->Values(record, kDept), Variant(u"B"));
}

TEST(ProviderInGroupedRows, DeletingTheFocusedLastRowFocusesTheNewLastRow) {
  UnboundTable t = Table();
  t->ChangeSorting(kKey, soAscending);  // 1 2 0 3
  t->ChangeFocusedRowIndex(3);
  t->DeleteFocused();
  EXPECT_EQ(t->GetRecordCount(), 3);
  // Row 3 is gone, so the focus drops to row 2, which is record 0 with key 3.
  EXPECT_EQ(t->GetFocusedRowIndex(), 2);
  EXPECT_EQ(t->Values(t->GetFocusedRecordIndex(), kKey), Variant(3));
}

}  // namespace provider_in_grouped_rows
