// A dataset controller loading its records, following the dataset's cursor both ways, switching
// grid mode with grouping, and surviving the dataset closed, edited or freed under it.
#include <gtest/gtest.h>

#include "cx/data/tests/DataSetTableFixture.h"

namespace db_load_and_focus {

using Ids = std::vector<int>;
constexpr int kDept = DataSetTable::kDept, kKey = DataSetTable::kKey, kId = DataSetTable::kId;

// IDs run from 1 to 5 in the order of the rows. Department A holds IDs 2 and 4, B holds 1 and 3, C
// holds 5. The keys are all different, so a sort by key has one possible result.
DataSetTable Table() {
  return DataSetTable({{u"B", 3}, {u"A", 1}, {u"B", 2}, {u"A", 4}, {u"C", 0}});
}

TEST(DBControllerLoad, LoadsEveryRecordAndFocusesTheDataSetsCurrentOne) {
  DataSetTable t = Table();
  EXPECT_EQ(t->GetRecordCount(), 5);
  EXPECT_EQ(t.RowIds(), (Ids{1, 2, 3, 4, 5}));
  EXPECT_EQ(t.FocusedId(), 1);
  // Three steps from the first record lead to ID 4.
  t.DataSet()->MoveBy(3);
  EXPECT_EQ(t.FocusedId(), 4) << "the focus follows the dataset";
}

TEST(DBControllerLoad, FocusMovesTheDataSetUnderSortingAndGrouping) {
  DataSetTable t = Table();
  t->ChangeSorting(kKey, soAscending);  // ids 5 2 3 1 4
  // Row 1 of the sorted view is ID 2, which is the dataset's second record only by coincidence of
  // the data; the later steps use positions where row and record differ.
  t->ChangeFocusedRowIndex(1);
  EXPECT_EQ(t.CurrentId(), 2);
  t->Groups()->ChangeGroupIndex(kDept, 0);
  EXPECT_EQ(t.FocusedId(), 2) << "grouping keeps the focused record";
  // A record index does not depend on sorting or grouping, so 2 still means the third record, ID
  // 3.
  t->ChangeFocusedRecordIndex(2);  // id 3, group B
  EXPECT_EQ(t.CurrentId(), 3);
  t.DataSet()->First();
  EXPECT_EQ(t.FocusedId(), 1);
  // The focused row and the focused record are kept separately, and under grouping they must still
  // name the same place.
  EXPECT_EQ(t->GetRowIndexByRecordIndex(t->GetFocusedRecordIndex(), false), t->GetFocusedRowIndex());
}

TEST(DBGridModeWithGrouping, GroupingSwitchesGridModeOffAndBack) {
  DataSetTable t = Table();
  // A window of two is smaller than the five records, so the record count alone tells whether grid
  // mode is in effect.
  t->DataModeController()->SetGridModeBufferCount(2);
  t->DataModeController()->SetGridMode(true);
  ASSERT_TRUE(t->IsGridMode());
  EXPECT_EQ(t->GetRecordCount(), 2) << "a window of the buffer's size";
  // Grouping suspends grid mode without clearing the setting. The full load gives three closed
  // group rows, A, B and C; index -1 ungroups the column, and the window of two returns.
  t->Groups()->ChangeGroupIndex(kDept, 0);
  EXPECT_FALSE(t->IsGridMode());
  EXPECT_EQ(t->GetRecordCount(), 5) << "grouped rows need every record";
  EXPECT_EQ(t->GetRowCount(), 3);
  t->Groups()->ChangeGroupIndex(kDept, -1);
  EXPECT_TRUE(t->IsGridMode());
  EXPECT_EQ(t->GetRecordCount(), 2);
}

TEST(DBGridModeWithGrouping, BufferCountBelowOneIsStoredAsOne) {
  DataSetTable t = Table();
  // Zero and a negative count are raised to 1, so the window holds at least one record.
  for (int count : {0, -3}) {
    t->DataModeController()->SetGridModeBufferCount(count);
    EXPECT_EQ(t->DataModeController()->GridModeBufferCount(), 1) << count;
  }
  EXPECT_EQ(t->GetRecordCount(), 5) << "grid mode is off: nothing else changes";
}

TEST(DBControllerLoad, ChangesMadeInTheDataSetReachTheRows) {
  DataSetTable t = Table();
  t->Groups()->ChangeGroupIndex(kDept, 0);
  // The record is added through the dataset, not the controller, so the rows can learn of it only
  // from the dataset's notifications.
  t.DataSet()->Append();
  t.DataSet()->FieldByName(u"DEPT")->SetAsString(u"A");
  t.DataSet()->FieldByName(u"KEY")->SetAsInteger(9);
  t.DataSet()->FieldByName(u"ID")->SetAsInteger(6);
  t.DataSet()->Post();
  EXPECT_EQ(t->GetRecordCount(), 6);
  EXPECT_EQ(t.FocusedId(), 6);
  EXPECT_EQ(t->Values(t->GetFocusedRecordIndex(), kDept), Variant(u"A"));
  EXPECT_NE(t->GetFocusedRowIndex(), -1) << "the new record's group is opened to show it";

  // The dataset is still on ID 6, so this edit moves that record from group A to group C. The
  // focus must go with the record rather than stay at its old row.
  t.DataSet()->Edit();
  t.DataSet()->FieldByName(u"DEPT")->SetAsString(u"C");
  t.DataSet()->Post();
  EXPECT_EQ(t.FocusedId(), 6);
  EXPECT_EQ(t->Values(t->GetFocusedRecordIndex(), kDept), Variant(u"C"));
}

TEST(DBControllerLoad, EditsThroughTheControllerArePostedToTheDataSet) {
  DataSetTable t = Table();
  // Nothing is sorted, so row 2 is record 2, ID 3.
  t->ChangeFocusedRowIndex(2);
  // Setting a value puts the dataset into edit mode at once; the record is written when Post is
  // called, which returns it to browsing.
  ASSERT_TRUE(t->SetEditValue(kKey, 42, evsValue));
  EXPECT_EQ(t.DataSet()->State(), dsEdit);
  t->Post();
  EXPECT_EQ(t.DataSet()->State(), dsBrowse);
  EXPECT_EQ(t.DataSet()->FieldByName(u"KEY")->AsVariant(), Variant(42));
  EXPECT_EQ(t->Values(2, kKey), Variant(42));
  EXPECT_EQ(t.CurrentId(), 3);
}

TEST(DBControllerLoad, AFullLoadCancelsThePendingDataSetEdit) {
  DataSetTable t = Table();
  t->DataModeController()->SetGridMode(true);
  // The edit of ID 1 is left open on purpose: its key, 3, is overwritten with 77 but not posted.
  t.DataSet()->Edit();
  t.DataSet()->FieldByName(u"KEY")->SetAsInteger(77);
  t->Groups()->ChangeGroupIndex(kDept, 0);  // grid mode ends: every record is read
  ASSERT_EQ(t->GetRecordCount(), 5);
  EXPECT_EQ(t.DataSet()->State(), dsBrowse);
  // Returns to ID 1, the record that was being edited. The stored 3 shows that the 77 was dropped
  // and not silently posted.
  t.DataSet()->First();
  EXPECT_EQ(t.DataSet()->FieldByName(u"KEY")->AsVariant(), Variant(3));
}

TEST(DBControllerLoad, ClosingAndReopeningTheDataSetEmptiesAndRefillsTheRows) {
  DataSetTable t = Table();
  t->Groups()->ChangeGroupIndex(kDept, 0);
  t.DataSet()->Close();
  EXPECT_EQ(t->GetRowCount(), 0);
  EXPECT_EQ(t->GetRecordCount(), 0);
  // The grouping belongs to the controller and outlives the closed dataset, so reopening yields
  // the same three group rows without grouping again.
  t.DataSet()->Open();
  EXPECT_EQ(t->GetRecordCount(), 5);
  EXPECT_EQ(t->GetRowCount(), 3);
  EXPECT_EQ(t->Values(4, kDept), Variant(u"C"));
}

TEST(DBControllerTwoViews, BothFollowTheDataSetAndSeeEachOthersEdits) {
  DataSetTable t = Table();
  auto other = t.MakeController();
  other->ChangeSorting(kKey, soDescending);  // ids 4 1 3 2 5
  // Focus passes from one view through the dataset to the other: row 3 here is ID 4, which is row
  // 0 in the view sorted downwards.
  t->ChangeFocusedRowIndex(3);               // id 4
  EXPECT_EQ(other->Values(other->GetFocusedRecordIndex(), kId), Variant(4));
  EXPECT_EQ(other->GetFocusedRowIndex(), 0);

  // The new key, -1, is lower than the other four, 3, 2, 1 and 0, so ID 4 drops from the first row
  // to the last. The other view sees the value although it did not make the edit.
  ASSERT_TRUE(other->SetEditValue(kKey, -1, evsValue));
  other->Post();
  EXPECT_EQ(t->Values(3, kKey), Variant(-1));
  EXPECT_EQ(other->GetFocusedRowIndex(), 4) << "re-sorted to the end, focus kept on the record";
}

TEST(DBControllerTwoViews, SelectingAllInOneViewDoesNotDisturbTheOther) {
  DataSetTable t = Table();
  auto other = t.MakeController();
  // Starting on ID 3, away from both ends, makes a walk that failed to restore the position
  // visible.
  t.DataSet()->MoveBy(2);
  t->SetMultiSelect(true);
  t->SelectAll();
  EXPECT_EQ(t->GetSelectedCount(), 5);
  EXPECT_EQ(t.CurrentId(), 3) << "the walk puts the dataset back";
  EXPECT_EQ(other->Values(other->GetFocusedRecordIndex(), kId), Variant(3));
  EXPECT_EQ(other->GetRecordCount(), 5);
}

// Each freed before the other; the sanitizers watch what is left behind.
TEST(DBControllerLifetime, DataSetFreedBeforeTheControllerAndTheOtherWayRound) {
  {
    DataSetTable t = Table();
    t->Groups()->ChangeGroupIndex(kDept, 0);
    // The controller is alive and grouped when its dataset disappears. It must drop its rows and
    // its pointer to the dataset.
    t.OwnedDataSet().reset();
    EXPECT_EQ(t->GetRowCount(), 0);
    EXPECT_EQ(t->GetDataSet(), nullptr);
    // Nothing is checked after this call: it has to return normally when there is no dataset left
    // to read.
    t->Refresh();
  }
  {
    DataSetTable t = Table();
    t.OwnedController().reset();
    // Moving and closing send notifications, which would reach the freed controller if it were
    // still registered with the dataset.
    t.DataSet()->MoveBy(1);
    t.DataSet()->Close();
  }
}

}  // namespace db_load_and_focus
