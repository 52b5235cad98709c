// The record operations of an unbound controller as a calling program sees them: record bounds,
// comparisons under the options and a second locale, copies of a controller, editing through the
// provider with the focus and the new-item row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace cxrecout {

// Walks the rows as shown and maps each one to its record first, so the texts come out in sorted
// and filtered order, not in storage order.
std::vector<String> RowTexts(TTestController& AController, int AItem) {
  std::vector<String> result;
  for (int row = 0; row < AController.GetRowCount(); ++row)
    result.push_back(AController.DisplayTexts(AController.GetRowInfo(row).RecordIndex, AItem));
  return result;
}

// A comparison promises only the sign of its result, not its size, so results are reduced to -1, 0
// or 1 before they are compared with a constant.
int Sign(int AValue) { return AValue < 0 ? -1 : AValue > 0 ? 1 : 0; }

}  // namespace cxrecout

TEST(ControllerRecordsSeenFromACaller, InsertAtTheCountAppendsAndBeyondItRaises) {
  auto cOwned = cxCreateDataController<TTestController>(nullptr);
  TTestController& c = *cOwned;
  int item = c.AddColumn("A", TcxIntegerValueType::Class());
  Fill(&c, {{1}, {2}, {3}});
  EXPECT_EQ(c.InsertRecord(3), 3);
  EXPECT_EQ(c.GetRecordCount(), 4);
  EXPECT_EQ(c.GetRowCount(), 4);
  try {
    // The append above made the count 4, so index 5 is one past the last position accepted.
    // ADD_FAILURE is reached only if no error is raised.
    c.InsertRecord(5);
    ADD_FAILURE() << "an insert past the count was accepted";
  } catch (const EcxInvalidDataControllerOperation& e) {
    EXPECT_EQ(e.Message(), S("RecordIndex out of range"));
  }
  EXPECT_EQ(c.GetRecordCount(), 4);
  // The new-item row's own record is readable; any other negative index is refused.
  const int newItem = c.GetNewItemRecordIndex();
  EXPECT_LT(newItem, 0);
  // The row itself was not enabled in this test, and its record can be read all the same.
  EXPECT_NO_THROW(c.Values(newItem, item));
  EXPECT_THROW(c.Values(newItem - 1, item), EcxInvalidDataControllerOperation);
  EXPECT_THROW(c.Values(newItem - 7, item), EcxInvalidDataControllerOperation);
  EXPECT_THROW(c.Values(4, item), EcxInvalidDataControllerOperation);
}

TEST(ControllerRecordsSeenFromACaller, CaseInsensitiveSortingTreatsCyrillicAndLatinCaseAlike) {
  for (const char* locale : {"ru-RU", "en-US"}) {
    SCOPED_TRACE(locale);
    // Declared before the controller, so it is destroyed after it and the controller lives wholly
    // inside the chosen locale.
    LocaleScope scope(locale);
    auto cOwned = cxCreateDataController<TTestController>(nullptr);
    TTestController& c = *cOwned;
    int item = c.AddColumn("A", TcxWideStringValueType::Class());
    Fill(&c, {{Wide("бета")}, {Wide("Альфа")}, {Wide("ABC")}, {Wide("Бета")}, {Wide("альфа")}, {Wide("abc")}});
    c.SetOptions(TcxDataControllerOptions{dcoCaseInsensitive});
    TcxCustomDataField* field = c.GetItemField(item);
    // The pairs 0 and 3, 1 and 4, 2 and 5 differ in case alone and must compare as equal, in the
    // Cyrillic texts as in the Latin ones.
    EXPECT_EQ(c.CompareRecordValues(0, 3, field), 0);
    EXPECT_EQ(c.CompareRecordValues(1, 4, field), 0);
    EXPECT_EQ(c.CompareRecordValues(2, 5, field), 0);
    EXPECT_LT(c.CompareRecordValues(1, 0, field), 0);
    c.ChangeSorting(item, soAscending);
    // Equal texts keep their record order.
    EXPECT_EQ(cxrecout::RowTexts(c, item),
              (std::vector<String>{S("ABC"), S("abc"), S("Альфа"), S("альфа"), S("бета"), S("Бета")}));

    // A locale's case-sensitive order tells the cases apart but keeps the letters together.
    c.SetOptions(TcxDataControllerOptions{dcoAnsiSort});
    // The same pairs must now differ. Which case comes first is not checked, only that the result
    // is not zero.
    EXPECT_NE(c.CompareRecordValues(0, 3, field), 0);
    EXPECT_NE(c.CompareRecordValues(1, 4, field), 0);
    EXPECT_EQ(cxrecout::Sign(c.CompareRecordValues(1, 0, field)), -1);
    // A lower-case text against a capitalised one: the first letter decides, and case counts only
    // between texts that are otherwise equal.
    EXPECT_EQ(cxrecout::Sign(c.CompareRecordValues(4, 3, field)), -1);
    // Under both locales the Latin text sorts before the Cyrillic one.
    EXPECT_EQ(cxrecout::Sign(c.CompareRecordValues(2, 1, field)), -1);
  }
}

TEST(ControllerRecordsSeenFromACaller, ACompareHandlerThatDecidesNothingKeepsRecordOrder) {
  auto cOwned = cxCreateDataController<TTestController>(nullptr);
  TTestController& c = *cOwned;
  int item = c.AddColumn("A", TcxIntegerValueType::Class());
  Fill(&c, {{3}, {1}, {2}, {1}});
  int calls = 0;
  // The handler records the call but writes no result, so the values compare as equal and the
  // record order decides.
  c.OnCompare = [&](TcxCustomDataController*, int, int, int AItem, const Variant&, const Variant&, int&) {
    EXPECT_EQ(AItem, item);
    ++calls;
  };
  for (TcxDataSortOrder order : {soAscending, soDescending}) {
    c.ChangeSorting(item, order);
    // Values 3, 1, 2, 1 stay as stored in both directions, so descending does not turn equal
    // records round.
    EXPECT_EQ(RowRecords(&c), (std::vector<int>{0, 1, 2, 3})) << static_cast<int>(order);
  }
  EXPECT_GT(calls, 0);
}

TEST(ControllerRecordsSeenFromACaller, AssignCopiesFilterAndHandlersButKeepsOwnOptions) {
  auto sourceOwned = cxCreateDataController<TTestController>(nullptr);
  TTestController& source = *sourceOwned;
  int item = source.AddColumn("A", TcxIntegerValueType::Class());
  Fill(&source, {{1}, {5}, {9}});
  FilterGreaterThan(&source, item, 4);
  int sourceEvents = 0;
  source.OnDataChanged = [&](TObject*) { ++sourceEvents; };
  source.SetOptions(TcxDataControllerOptions{dcoCaseInsensitive});
  // The item already belongs to this controller, and a second registration must raise an error.
  EXPECT_THROW(source.AddItem(source.GetItem(item)), EcxInvalidDataControllerOperation);

  auto targetOwned = cxCreateDataController<TTestController>(nullptr);
  TTestController& target = *targetOwned;
  target.AddColumn("A", TcxIntegerValueType::Class());
  Fill(&target, {{2}, {6}, {8}, {3}});
  // Taken before the copy, to show later that the target's options did not become those of the
  // source.
  const TcxDataControllerOptions before = target.GetOptions();
  target.Assign(&source);
  EXPECT_TRUE(target.Filter()->Active());
  EXPECT_EQ(target.Filter()->Root()->Count(), 1);
  // Of 2, 6, 8 and 3, the copied condition "greater than 4" passes 6 and 8. The filter works on
  // the target's own records.
  EXPECT_EQ(target.GetFilteredRecordCount(), 2);
  EXPECT_TRUE(target.GetOptions() == before);
  // The base is taken after Assign, so events fired by the copying itself are not mistaken for the
  // one caused by SetValue.
  const int eventsBefore = sourceEvents;
  // Changing 2 to 7 makes record 0 pass the filter, which raises the count from two to three, and
  // the copied handler reports the change.
  target.SetValue(0, 0, Variant(7));
  EXPECT_GT(sourceEvents, eventsBefore);
  EXPECT_EQ(target.GetFilteredRecordCount(), 3);
}

TEST(ControllerRecordsSeenFromACaller, LeavingAnEditedRowPostsItsValue) {
  auto cOwned = cxCreateDataController<TTestController>(nullptr);
  TTestController& c = *cOwned;
  int item = c.AddColumn("A", TcxIntegerValueType::Class());
  Fill(&c, {{1}, {2}, {3}});
  c.ChangeFocusedRowIndex(0);
  ASSERT_TRUE(c.SetEditValue(item, Variant(10), evsValue));
  EXPECT_EQ(c.GetEditState() & 2, 2);
  EXPECT_EQ(c.GetEditState() & 8, 8);
  EXPECT_EQ(c.GetEditValue(item, evsValue).AsInteger(), 10);
  // Moving the focus to another record closes the edit and stores the 10, with no explicit Post.
  c.ChangeFocusedRowIndex(2);
  EXPECT_EQ(c.GetEditState(), 0);
  EXPECT_EQ(c.Values(0, item).AsInteger(), 10);

  // A cancelled edit keeps the stored value.
  ASSERT_TRUE(c.SetEditValue(item, Variant(30), evsValue));
  // The focus is on row 2 by now, so this edit concerns record 2. The 30 is dropped and the 3
  // stays.
  c.Cancel();
  EXPECT_EQ(c.GetEditState(), 0);
  EXPECT_EQ(c.Values(2, item).AsInteger(), 3);
}

TEST(ControllerRecordsSeenFromACaller, TheNewItemRowAppendsWhatWasTypedWhenItLosesTheFocus) {
  auto cOwned = cxCreateDataController<TTestController>(nullptr);
  TTestController& c = *cOwned;
  int item = c.AddColumn("A", TcxIntegerValueType::Class());
  Fill(&c, {{1}, {2}});
  c.ChangeFocusedRowIndex(1);
  c.SetNewItemRowEnabled(true);
  // Takes the focus off row 1. While the new-item row has it, the focused row index is -1.
  c.SetNewItemRowFocused(true);
  EXPECT_TRUE(c.IsNewItemRowActive());
  EXPECT_EQ(c.GetFocusedRowIndex(), -1);
  // The row starts empty and does not take over the 2 of the record focused before.
  EXPECT_TRUE(VarIsNull(c.GetEditValue(item, evsValue)));
  ASSERT_TRUE(c.SetEditValue(item, Variant(42), evsValue));
  EXPECT_EQ(c.GetEditState() & 1, 1);
  // Leaving the row posts what was typed: 42 is appended as record 2. Disabling the row instead
  // would discard it.
  c.SetNewItemRowFocused(false);
  EXPECT_FALSE(c.IsNewItemRowActive());
  ASSERT_EQ(c.GetRecordCount(), 3);
  EXPECT_EQ(c.Values(2, item).AsInteger(), 42);
  EXPECT_EQ(c.GetRowCount(), 3);
}

TEST(ControllerRecordsSeenFromACaller, NegativeRecordCountEmptiesTheTable) {
  auto cOwned = cxCreateDataController<TTestController>(nullptr);
  TTestController& c = *cOwned;
  c.AddColumn("A", TcxIntegerValueType::Class());
  Fill(&c, {{1}, {2}});
  c.ChangeFocusedRowIndex(1);
  // Forgets the notifications of the setup, so the count at the end covers the SetRecordCount call
  // alone.
  c.Infos.clear();
  // Taken as zero. Records, rows and focus are all reset, yet the change is announced just once.
  c.SetRecordCount(-3);
  EXPECT_EQ(c.GetRecordCount(), 0);
  EXPECT_EQ(c.GetRowCount(), 0);
  EXPECT_EQ(c.GetFocusedRowIndex(), -1);
  EXPECT_EQ(c.Count("TcxDataChangedInfo"), 1);
}
