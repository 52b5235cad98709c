// Records and items of a controller: index checks, the comparison options and the compare event
// as sorting and grouping see them, editing against deletions, and copying one controller to another.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cx/data/tests/UnboundTableFixture.h"

namespace records_and_comparison {

using Rows = std::vector<int>;

int GroupCount(UnboundTable& t) {
  int groups = 0;
  // The comparison adds 1 for a row at level 0 and 0 for deeper rows, so expanded groups do not
  // change the result.
  for (int row = 0; row < t->GetRowCount(); ++row) groups += t->GetRowInfo(row).Level == 0;
  return groups;
}

TEST(ControllerRecords, InsertPositionsUpToTheCountAreAcceptedAndBeyondRefused) {
  UnboundTable t({TcxIntegerValueType::Class()});
  t.Load({{10}, {20}});
  EXPECT_EQ(t->InsertRecord(2), 2) << "the count itself appends";
  // An insert at the front pushes the loaded records up by one: 10 is then read at index 1, and
  // index 0 holds an empty record.
  EXPECT_EQ(t->InsertRecord(0), 0);
  EXPECT_EQ(t->GetRecordCount(), 4);
  EXPECT_EQ(t->Values(1, 0), Variant(10));
  EXPECT_TRUE(VarIsNull(t->Values(0, 0)));
  // With four records, 4 would still append, so 5 is the first index refused above the range and
  // -1 the first below it.
  for (int index : {5, -1}) EXPECT_THROW(t->InsertRecord(index), EcxInvalidDataControllerOperation) << index;
  EXPECT_EQ(t->GetRecordCount(), 4);
}

TEST(ControllerRecords, RecordAndItemChecksAcceptOnlyRealRecordsAndTheNewItemRecord) {
  UnboundTable t({TcxIntegerValueType::Class()});
  t.Load({{1}});
  const int newItem = t->GetNewItemRecordIndex();
  ASSERT_LT(newItem, 0);
  // One below the new-item index, one past the single record, and the constant for no record: each
  // lies just outside what is accepted.
  for (int record : {newItem - 1, 1, NoRecordIndex})
    EXPECT_THROW(t->Values(record, 0), EcxInvalidDataControllerOperation) << record;
  for (int item : {-1, 1}) EXPECT_THROW(t->Values(0, item), EcxInvalidDataControllerOperation) << item;
  // The new-item record takes values through its negative index like a stored record, but is left
  // out of the record count.
  t->SetValue(newItem, 0, 7);
  EXPECT_EQ(t->Values(newItem, 0), Variant(7));
  EXPECT_EQ(t->GetRecordCount(), 1) << "the new-item record is not a record";
}

TEST(ControllerRecords, TheSameItemAddedTwiceIsRefused) {
  UnboundTable t({TcxIntegerValueType::Class()});
  // The column joined the controller when the table was built. The refusal must leave the item
  // list as it was.
  EXPECT_THROW(t->AddItem(t.Column(0)), EcxInvalidDataControllerOperation);
  EXPECT_EQ(t->GetItemCount(), 1);
}

TEST(ControllerRecords, ARecordCountBelowZeroEmptiesAndDropsTheSelection) {
  UnboundTable t({TcxIntegerValueType::Class()});
  t.Load({{1}, {2}, {3}});
  t->SetMultiSelect(true);
  // Row 2 is the last record, exactly the one that the cut to two records removes.
  t->ChangeRowSelection(2, true);
  t->SetRecordCount(2);
  EXPECT_EQ(t->GetSelectedCount(), 0) << "the selected record is gone";
  EXPECT_EQ(t->GetRowCount(), 2);
  // A negative count is taken as zero and raises nothing.
  t->SetRecordCount(-5);
  EXPECT_EQ(t->GetRecordCount(), 0);
  EXPECT_EQ(t->GetRowCount(), 0);
}

// Sorting and grouping of texts that differ in case, under each comparison option.
TEST(ControllerComparison, CaseOptionsDecideWhichTextsShareAGroup) {
  struct Case {
    TcxDataControllerOptions options;
    int groups;
  };
  // The data holds three letters in two cases each. Ignoring case gives three groups, and a
  // case-sensitive locale sort keeps all six texts apart.
  for (const Case& c : {Case{{dcoCaseInsensitive}, 3}, Case{{dcoAnsiSort}, 6},
                        Case{{dcoAnsiSort, dcoCaseInsensitive}, 3}}) {
    UnboundTable t({TcxStringValueType::Class()});
    t.Load({{u"b"}, {u"Я"}, {u"B"}, {u"a"}, {u"я"}, {u"A"}});
    t->SetOptions(c.options);
    t->Groups()->ChangeGroupIndex(0, 0);
    EXPECT_EQ(GroupCount(t), c.groups) << c.options.Bits();
    // Runs from the last row up, because expanding a group inserts rows below it. Going down, the
    // indexes of the groups still to be expanded would shift.
    for (int row = t->GetRowCount() - 1; row >= 0; --row) t->Groups()->ChangeExpanding(row, true, false);
    Rows records;
    for (int row = 0; row < t->GetRowCount(); ++row)
      if (t->GetRowInfo(row).Level == 1) records.push_back(t->GetRowInfo(row).RecordIndex);
    // Stops the test when a record row is missing, since the checks below index up to element 5.
    ASSERT_EQ(records.size(), 6u);
    // a/A before b/B before я/Я whatever the case order
    EXPECT_EQ(Rows(records.begin(), records.begin() + 2) == (Rows{3, 5}) ||
                  Rows(records.begin(), records.begin() + 2) == (Rows{5, 3}),
              true)
        << c.options.Bits();
    // Records 1 and 4 hold the two cases of the last letter. Which comes first is left open, as it
    // depends on the options.
    EXPECT_TRUE((records[4] == 1 && records[5] == 4) || (records[4] == 4 && records[5] == 1));
    if (c.groups == 3) {
      // With case ignored the order is fully fixed: a (3) before A (5), b (0) before B (2), and
      // the last letter as 1 before 4.
      EXPECT_EQ(records, (Rows{3, 5, 0, 2, 1, 4})) << "equal texts keep record order";
    }
  }
}

TEST(ControllerComparison, ChangingTheCaseOptionRegroupsAtOnce) {
  UnboundTable t({TcxStringValueType::Class()});
  t.Load({{u"x"}, {u"X"}});
  t->SetOptions({dcoCaseInsensitive, dcoSaveExpanding});
  t->Groups()->ChangeGroupIndex(0, 0);
  ASSERT_EQ(GroupCount(t), 1);
  // dcoSaveExpanding is in both sets, so only the comparison options change. The group count must
  // follow without a further call to regroup.
  t->SetOptions({dcoAnsiSort, dcoSaveExpanding});
  EXPECT_EQ(GroupCount(t), 2);
}

TEST(ControllerComparison, ACompareEventThatDecidesNothingKeepsRecordOrder) {
  UnboundTable t({TcxIntegerValueType::Class()});
  t.Load({{3}, {1}, {2}});
  int calls = 0;
  // The last argument carries the result and is left untouched, so the handler never says which
  // value is smaller.
  t->OnCompare = [&](TcxCustomDataController*, int, int, int AItemIndex, const Variant&, const Variant&, int&) {
    ++calls;
    EXPECT_EQ(AItemIndex, 0);
  };
  for (TcxDataSortOrder order : {soAscending, soDescending}) {
    t->ChangeSorting(0, order);
    // Even the descending sort gives 0, 1, 2, so the tie-break by record order is not reversed
    // with the direction.
    EXPECT_EQ(t.RowRecords(), (Rows{0, 1, 2})) << static_cast<int>(order);
  }
  // Proves that the event was really asked; the order alone would not show who decided it.
  EXPECT_GT(calls, 0);
}

TEST(ControllerComparison, TheCompareEventOrdersRowsWithTheValuesItIsGiven) {
  UnboundTable t({TcxIntegerValueType::Class()});
  t.Load({{3}, {-1}, {2}, {-4}});
  t->OnCompare = [](TcxCustomDataController*, int, int, int, const Variant& V1, const Variant& V2, int& Compare) {
    // Orders by distance from zero: 1, 2, 3, 4 are records 1, 2, 0, 3. Plain numeric order would
    // give 3, 1, 2, 0, so the two cannot be confused.
    const int a = std::abs(V1.AsInteger()), b = std::abs(V2.AsInteger());
    Compare = a < b ? -1 : a > b ? 1 : 0;
  };
  t->ChangeSorting(0, soAscending);
  EXPECT_EQ(t.RowRecords(), (Rows{1, 2, 0, 3}));
}

// Deleting a record at or before the edited one ends the edit (the values already written stay),
// so a later cancel cannot copy the saved values into the record that moved into its place.
TEST(ControllerEditing, DeletingARecordBeforeTheEditedOneEndsTheEdit) {
  UnboundTable t({TcxIntegerValueType::Class()});
  t.Load({{10}, {20}, {30}, {40}});
  t->ChangeFocusedRecordIndex(2);
  ASSERT_TRUE(t->SetEditValue(0, 99, evsValue));
  ASSERT_NE(t->GetEditState() & dceEdit, 0);
  // The values become 20, 99, 40. A cancel that still aimed at index 2 would write the saved 30
  // over the 40.
  t->DeleteRecord(0);
  EXPECT_EQ(t->GetEditState(), 0);
  t->Cancel();
  EXPECT_EQ(t->Values(0, 0), Variant(20));
  EXPECT_EQ(t->Values(1, 0), Variant(99));
  EXPECT_EQ(t->Values(2, 0), Variant(40));
}

TEST(ControllerEditing, DeletingARecordAfterTheEditedOneKeepsTheEdit) {
  UnboundTable t({TcxIntegerValueType::Class()});
  t.Load({{10}, {20}, {30}});
  t->ChangeFocusedRecordIndex(0);
  ASSERT_TRUE(t->SetEditValue(0, 99, evsValue));
  // Index 0 of the edited record is not affected by a removal behind it, so the edit may stay open
  // until the post.
  t->DeleteRecord(2);
  EXPECT_NE(t->GetEditState() & dceEdit, 0);
  t->Post();
  EXPECT_EQ(t->Values(0, 0), Variant(99));
  EXPECT_EQ(t->Values(1, 0), Variant(20));
}

TEST(ControllerEditing, EditStateReportsEditingChangingAndModified) {
  UnboundTable t({TcxIntegerValueType::Class()});
  t.Load({{10}});
  t->ChangeFocusedRowIndex(0);
  EXPECT_EQ(t->GetEditState(), 0);
  ASSERT_TRUE(t->SetEditValue(0, 11, evsValue));
  // The mask drops other state flags. dceInsert must be clear, because the value goes into an
  // existing record.
  EXPECT_EQ(t->GetEditState() & (dceInsert | dceEdit | dceModified), dceEdit | dceModified);
  EXPECT_EQ(t->GetEditValue(0, evsValue), Variant(11));
  // Takes back the 11 that the edit already reported and leaves the stored 10.
  t->Cancel();
  EXPECT_EQ(t->GetEditState(), 0);
  EXPECT_EQ(t->Values(0, 0), Variant(10));
}

TEST(ControllerAssign, CopiesFilterSummaryAndEventsButKeepsItsOwnOptions) {
  UnboundTable source({TcxIntegerValueType::Class()});
  UnboundTable target({TcxIntegerValueType::Class()});
  source->Filter()->Root()->AddItem(source.Column(0), foGreater, 1, u"1");
  source->Summary()->FooterSummaryItems()->Add();
  int sorted = 0;
  // The lambda holds a reference to the counter, so the copy that Assign gives the target counts
  // in the same variable.
  source->OnSortingChanged = [&](TObject*) { ++sorted; };
  source->SetOptions({dcoAnsiSort});
  target->SetOptions({dcoCaseInsensitive});

  // Dereferencing the fixture and taking the address yields the controller that it wraps.
  target->Assign(&*source);
  EXPECT_EQ(target->Filter()->Root()->Count(), 1);
  EXPECT_EQ(target->Summary()->FooterSummaryItems()->Count(), 1);
  EXPECT_EQ(target->GetOptions(), TcxDataControllerOptions{dcoCaseInsensitive});
  target.Load({{2}, {1}});
  target->ChangeSorting(0, soAscending);
  // The source is never sorted here, so the one count can come only from the target's sort.
  EXPECT_EQ(sorted, 1) << "the copied handler fires for the target";
}

}  // namespace records_and_comparison
