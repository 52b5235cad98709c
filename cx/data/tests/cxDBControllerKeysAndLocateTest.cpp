// Key fields of a dataset controller: finding and locating records by key values, the dataset
// moved by key while sorted, grouped or filtered, and columns sharing one dataset field.
#include <gtest/gtest.h>

#include "cx/data/tests/DataSetTableFixture.h"

namespace db_keys_and_locate {

using Ids = std::vector<int>;
constexpr int kDept = DataSetTable::kDept, kKey = DataSetTable::kKey, kId = DataSetTable::kId;

// Ids run 1 to 5 in row order, so a record's index is its id less one until something is deleted.
// The id lists expected below follow from the KEY values: id 1 holds 3, id 2 holds 1, id 3 holds
// 2, id 4 holds 4 and id 5 holds 0.
DataSetTable KeyedTable(const String& AKeys = u"ID") {
  DataSetTable t({{u"B", 3}, {u"A", 1}, {u"B", 2}, {u"A", 4}, {u"C", 0}});
  t->SetKeyFieldNames(AKeys);
  return t;
}

TEST(DBKeyedRecords, OneOrTwoKeyFieldsFindRecordsByTheirValues) {
  DataSetTable t = KeyedTable();
  EXPECT_EQ(t->FindRecordIndexByKey(4), 3);
  EXPECT_EQ(t->FindRecordIndexByKey(99), -1);
  EXPECT_EQ(t->GetKeyValues(2), Variant(3));

  t->SetKeyFieldNames(u"DEPT;KEY");
  EXPECT_EQ(t->FindRecordIndexByKey(VarArrayOf({u"B", 2})), 2);
  // Both B and 4 occur in the table, but 4 belongs to a record of A; the key parts have to match
  // within one record.
  EXPECT_EQ(t->FindRecordIndexByKey(VarArrayOf({u"B", 4})), -1);
  EXPECT_EQ(t->FindRecordIndexByKey(u"B"), -1) << "one value for two key fields";
  const Variant keys = t->GetKeyValues(3);
  ASSERT_TRUE(VarIsArray(keys));
  EXPECT_EQ(keys.Element(0), Variant(u"A"));
  EXPECT_EQ(keys.Element(1), Variant(4));
}

TEST(DBKeyedRecords, LocatingARecordInACollapsedGroupOpensItAndMovesTheDataSet) {
  DataSetTable t = KeyedTable();
  t->Groups()->ChangeGroupIndex(kDept, 0);
  // The groups A, B and C start collapsed, so 3 rows show. Opening B adds its two records, ids 1
  // and 3, which gives the 5 rows below while A and C stay shut.
  ASSERT_EQ(t->GetRowCount(), 3);
  EXPECT_TRUE(t->LocateByKey(3));
  EXPECT_EQ(t.FocusedId(), 3);
  EXPECT_EQ(t.CurrentId(), 3);
  EXPECT_EQ(t->GetRowCount(), 5) << "group B opened";
  // In sync mode the dataset always has a current record, so a key not found leaves the focus
  // where the dataset is.
  EXPECT_FALSE(t->LocateByKey(99));
  EXPECT_EQ(t.FocusedId(), 3);
  EXPECT_EQ(t.CurrentId(), 3);
}

TEST(DBKeyedRecords, TheDataSetMovedByKeyWhileSortedFollowsTheFocusAndBack) {
  DataSetTable t = KeyedTable();
  t->ChangeSorting(kKey, soDescending);  // ids 4 1 3 2 5
  for (int row = 0; row < 5; ++row) {
    t->ChangeFocusedRowIndex(row);
    EXPECT_EQ(t.CurrentId(), (Ids{4, 1, 3, 2, 5})[static_cast<size_t>(row)]) << row;
  }
  t.DataSet()->First();  // id 1
  EXPECT_EQ(t->GetFocusedRowIndex(), 1);
  t.DataSet()->Last();  // id 5
  EXPECT_EQ(t->GetFocusedRowIndex(), 4);
}

TEST(DBKeyedRecords, ADataSetDeletionKeepsTheFocusOnTheDataSetsNewRecord) {
  DataSetTable t = KeyedTable();
  t->ChangeSorting(kKey, soAscending);  // ids 5 2 3 1 4
  t->ChangeFocusedRowIndex(2);          // id 3
  t.DataSet()->Delete();
  EXPECT_EQ(t->GetRecordCount(), 4);
  // Which record the dataset moves to after a deletion is left to it; the test asks only that the
  // focus agrees.
  EXPECT_EQ(t.FocusedId(), t.CurrentId());
  EXPECT_EQ(t.RowIds(), (Ids{5, 2, 1, 4}));
}

TEST(DBKeyedRecords, LocateInGridModeOutsideTheBufferMovesTheDataSet) {
  DataSetTable t = KeyedTable();
  t->DataModeController()->SetGridModeBufferCount(2);
  t->DataModeController()->SetGridMode(true);
  ASSERT_EQ(t->GetRecordCount(), 2);
  EXPECT_TRUE(t->LocateByKey(5));
  EXPECT_EQ(t.CurrentId(), 5);
  EXPECT_EQ(t.FocusedId(), 5);
  EXPECT_FALSE(t->LocateByKey(99));
  EXPECT_EQ(t.CurrentId(), 5);
}

TEST(DBKeyedRecords, TwoColumnsOnOneFieldShareItsValue) {
  DataSetTable t = KeyedTable();
  // Declared after the table, this object is destroyed before it, so the item is removed at the
  // end while the object still exists.
  TObject second;
  t->AddItem(&second);
  const int item = t->GetItemCount() - 1;
  t->ChangeFieldName(item, u"key");  // names match whatever their case
  EXPECT_EQ(t->Values(1, item), Variant(1));
  // With two columns on one field, the lookup by name answers with the first.
  EXPECT_EQ(t->GetItemByFieldName(u"Key"), t->GetItem(kKey));
  t->ChangeFocusedRowIndex(1);
  // Written through the second column, 8 lands in the shared field, so after Post both columns
  // read it.
  ASSERT_TRUE(t->SetEditValue(item, 8, evsValue));
  t->Post();
  EXPECT_EQ(t->Values(1, kKey), Variant(8));
  EXPECT_EQ(t->Values(1, item), Variant(8));
  t->RemoveItem(&second);
  EXPECT_EQ(t->Values(1, kKey), Variant(8)) << "the first column keeps the shared field";
}

}  // namespace db_keys_and_locate
