/*
 * Exercises a data controller that keeps its own records, from reading cells to sorting, grouping,
 * focus, selection, filtering and editing. A record index is a position in the stored data and a
 * row index a position in the visible list; sorting, grouping and filtering rearrange rows and
 * leave record indexes alone, while inserting and deleting change them. Tests typically load rows
 * with Fill, change a setting and compare RowRecords, which lists the visible rows from top to
 * bottom. Edits go through SetEditValue and take effect or are undone with Post or Cancel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

// Gives each test a fresh controller with three columns of different value types; the variant
// column is the one that can hold values of mixed kinds. The locale member is declared before the
// controller, so the controller is destroyed while the test's locale still applies.
class ControllerTest : public testing::Test {
 protected:
  // Puts back the settings the test found, so that later tests run under their own.
  LocaleScope locale_{"en-US"};
  void SetUp() override {
    dc = cxCreateDataController<TTestController>(nullptr);
    name = dc->AddColumn("Name", TcxWideStringValueType::Class());
    age = dc->AddColumn("Age", TcxIntegerValueType::Class());
    score = dc->AddColumn("Score", TcxVariantValueType::Class());
  }
  std::unique_ptr<TTestController> dc;
  // Item indexes as returned by AddColumn, valid once SetUp has run.
  int name = 0, age = 0, score = 0;
};

TEST_F(ControllerTest, ValuesTextsAndIndexChecks) {
  Fill(dc.get(), {{Wide("Ann"), 30, 1.5}, {Null(), Null(), Null()}});
  EXPECT_EQ(dc->Values(0, name).AsString(), u"Ann");
  EXPECT_EQ(dc->DisplayTexts(0, age), u"30");
  EXPECT_TRUE(VarIsNull(dc->Values(1, age)));
  EXPECT_EQ(dc->GetRowCount(), 2);
  // Two records make index 2 the first invalid one. ADD_FAILURE is reached only if nothing is
  // thrown; the try block, unlike EXPECT_THROW, lets the message be checked too.
  try {
    dc->Values(2, 0);
    ADD_FAILURE();
  } catch (const EcxInvalidDataControllerOperation& e) {
    EXPECT_EQ(e.Message(), u"RecordIndex out of range");
  }
  try {
    dc->Values(0, 3);
    ADD_FAILURE();
  } catch (const EcxInvalidDataControllerOperation& e) {
    EXPECT_EQ(e.Message(), u"ItemIndex out of range");
  }
  // Inserting at the record count is allowed and adds at the end. With three records now, 3 would
  // be the last valid position, so 4 throws.
  EXPECT_EQ(dc->InsertRecord(2), 2);
  EXPECT_THROW(dc->InsertRecord(4), EcxInvalidDataControllerOperation);
  // The new item row has a record index of its own that passes the check although it belongs to no
  // stored record; the index just below it does not pass.
  EXPECT_NO_THROW(dc->CheckRecordIndex(dc->GetNewItemRecordIndex()));
  EXPECT_THROW(dc->CheckRecordIndex(dc->GetNewItemRecordIndex() - 1), EcxInvalidDataControllerOperation);
  try {
    dc->AddItem(dc->items[0].get());
    ADD_FAILURE();
  } catch (const EcxInvalidDataControllerOperation& e) {
    EXPECT_EQ(e.Message(), u"Item already exists");
  }
  EXPECT_THROW(dc->GetRowInfo(-1), EcxInvalidDataControllerOperation);
}

TEST_F(ControllerTest, SortingIsStableAndFollowsTheOrders) {
  Fill(dc.get(), {{Wide("b"), 2, 0},
                  {Wide("a"), 1, 0},
                  {Wide("b"), 1, 0},
                  {Wide("a"), 2, 0},
                  {Null(), 1, 0},
                  {Wide("b"), 2, 0}});
  // Null sorts first (record 4), then the a's (1, 3) and the b's (0, 2, 5), equal names staying in
  // record order.
  dc->ChangeSorting(name, soAscending);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{4, 1, 3, 0, 2, 5}));
  // Age joins as a second key behind name instead of replacing it: within the a's, record 3 (age
  // 2) now precedes record 1 (age 1), and within the b's record 2 drops to the end.
  dc->ChangeSorting(age, soDescending);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{4, 3, 1, 0, 5, 2}));
  // Dropping the first key leaves age in charge: records 0, 3 and 5 with age 2 come first, then 1,
  // 2 and 4 with age 1.
  dc->ChangeSorting(name, soNone);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{0, 3, 5, 1, 2, 4}));
  EXPECT_EQ(dc->GetItemSortOrder(age), soDescending);
  EXPECT_EQ(dc->GetItemSortOrder(name), soNone);
  dc->ClearSorting(false);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ControllerTest, ComparisonOptionsAndOnCompare) {
  Fill(dc.get(), {{Wide("b"), 0, 0}, {Wide("B"), 0, 0}, {Wide("a"), 0, 0}, {Wide("A"), 0, 0}});
  dc->ChangeSorting(name, soAscending);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{3, 1, 2, 0}));  // ordinal: upper case first
  dc->SetOptions(dc->GetOptions() + TcxDataControllerOptions{dcoCaseInsensitive});
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{2, 3, 0, 1}));  // equal ignoring case: record order
  dc->SetOptions(dc->GetOptions() - TcxDataControllerOptions{dcoCaseInsensitive} +
                 TcxDataControllerOptions{dcoAnsiSort});
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{2, 3, 0, 1}));  // locale: a < A < b < B
  // The handler leaves the result untouched, which must count as equal, so the rows fall back to
  // record order. Refresh makes the rows sort with the handler in place.
  dc->OnCompare = [](TcxCustomDataController*, int, int, int, const Variant&, const Variant&, int&) {};
  dc->Refresh();
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ControllerTest, SortingMixedKindsIsSafe) {
  std::vector<std::vector<Variant>> rows;
  // Numbers, texts, a boolean, Null, NaN and an array have no natural common order. NaN is the
  // hardest: a plain less-than is false both ways, which would make it look equal to every number
  // and break the consistency a sort relies on.
  const Variant kinds[] = {Variant(5),    Ansi("abc"), Null(),       Variant(2.5),      Wide("10"),
                           Variant(true), Ansi("9"),   Variant(NAN), VarArrayOf({1, 2})};
  // Since 7 and 9 share no factor, the index runs through all nine kinds before repeating (0, 7,
  // 5, 3, ...), so equal values lie far apart in record order.
  for (int i = 0; i < 300; ++i) rows.push_back({Wide("x"), i % 7, kinds[(i * 7) % 9]});
  Fill(dc.get(), rows);
  dc->ChangeSorting(score, soAscending);
  std::vector<int> order = RowRecords(dc.get());
  // Sorting the indexes must give 0 to 299 again, which proves that no record was lost or
  // repeated.
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 300; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i);
  // Equal values keep record order, and the order agrees with the comparison.
  for (size_t i = 1; i < order.size(); ++i) {
    int c = dc->CompareRecordValues(order[i - 1], order[i], dc->GetItemField(score));
    EXPECT_LE(c, 0);
    if (c == 0) {
      EXPECT_LT(order[i - 1], order[i]);
    }
  }
}

// Starts from records grouped by name and then by age, with the groups still collapsed, so a test
// first sees a single row.
class GroupingTest : public ControllerTest {
 protected:
  void SetUp() override {
    // Has to run first, because it creates the controller and the column indexes used below.
    ControllerTest::SetUp();
    // One top group (x) with two subgroups (1, 2) of three records each.
    Fill(dc.get(), {{Wide("x"), 2, 1},
                    {Wide("x"), 1, 2},
                    {Wide("x"), 2, 3},
                    {Wide("x"), 1, 4},
                    {Wide("x"), 1, 5},
                    {Wide("x"), 2, 6}});
    dc->Groups()->ChangeGroupIndex(name, 0);
    dc->Groups()->ChangeGroupIndex(age, 1);
  }
};

TEST_F(GroupingTest, GroupsBecomeRowsAsTheyExpand) {
  EXPECT_EQ(dc->GetRowCount(), 1);
  // In these lists a data row appears as its record index and a group row as minus its level minus
  // one: -1 for a top group, -2 for a subgroup.
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1}));
  EXPECT_EQ(dc->GetRowInfo(0).RecordIndex, 1);  // first record of the first subgroup
  // The last argument extends the change to nested groups. One top row, two subgroup rows and six
  // records make nine rows.
  dc->Groups()->ChangeExpanding(0, true, true);
  EXPECT_EQ(dc->GetRowCount(), 9);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -2, 1, 3, 4, -2, 0, 2, 5}));
  String text;
  dc->GetRowDisplayText(dc->GetRowInfo(5), score, text);
  EXPECT_EQ(text, u"2");  // a group row shows its grouping value in every column
  dc->Groups()->ChangeExpanding(1, false, false);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -2, -2, 0, 2, 5}));
  // With false the call only looks, and record 3 is hidden under the collapsed subgroup. With true
  // it expands the groups above the record, which then sits at row 3, after the two group rows and
  // record 1.
  EXPECT_EQ(dc->GetRowIndexByRecordIndex(3, false), -1);
  EXPECT_EQ(dc->GetRowIndexByRecordIndex(3, true), 3);  // made visible again
  EXPECT_EQ(dc->GetRowCount(), 9);
  std::vector<int> records;
  // Asking for a top group's records collects those of its subgroups, in row order rather than
  // record order.
  dc->Groups()->AddRowRecords(records, 0);
  EXPECT_EQ(records, (std::vector<int>{1, 3, 4, 0, 2, 5}));
  EXPECT_EQ(dc->Groups()->GetItemGroupIndex(score), -1);
  EXPECT_EQ(dc->Groups()->GetGroupingItemIndex(1), age);
}

TEST_F(GroupingTest, CollapsingTheFocusedGroupFocusesItsRow) {
  dc->Groups()->ChangeExpanding(0, true, true);
  dc->ChangeFocusedRecordIndex(2);
  EXPECT_EQ(dc->GetFocusedRowIndex(), 7);
  // Row 5 is the subgroup holding the focused record, at row 7. Its rows disappear, so the focus
  // moves up to the group row itself; collapsing the top group moves it up again.
  dc->Groups()->ChangeExpanding(5, false, false);
  EXPECT_EQ(dc->GetFocusedRowIndex(), 5);
  dc->Groups()->ChangeExpanding(0, false, true);
  EXPECT_EQ(dc->GetFocusedRowIndex(), 0);
}

TEST_F(GroupingTest, ExpansionSurvivesAReloadOnlyWhenSaved) {
  dc->Groups()->ChangeExpanding(0, true, false);
  dc->Groups()->ChangeExpanding(2, true, false);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -2, -2, 0, 2, 5}));
  dc->Refresh();
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -2, -2, 0, 2, 5}));
  // Changing the options rebuilds the rows without a call to Refresh, and with the option gone the
  // groups return to their collapsed state.
  dc->SetOptions(dc->GetOptions() - TcxDataControllerOptions{dcoSaveExpanding});
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1}));
}

TEST_F(GroupingTest, SelectedGroupRowSurvivesAResort) {
  dc->SetMultiSelect(true);
  dc->Groups()->ChangeExpanding(0, true, false);
  // Row 2 is the subgroup with age 2, whose first record is 0 at this point.
  dc->ChangeRowSelection(2, true);
  ASSERT_TRUE(dc->IsRowSelected(2));
  dc->ChangeSorting(score, soDescending);
  EXPECT_EQ(dc->GetSelectedCount(), 1);
  EXPECT_TRUE(dc->IsRowSelected(2));
  // Sorting by score puts record 5 first in the subgroup. The selection therefore has to follow
  // the group and not the record that happened to lead it.
  EXPECT_EQ(dc->GetRowInfo(2).RecordIndex, 5);
}

TEST_F(GroupingTest, DeletingAGroupRowAndOneOfItsRecordsDeletesEachOnce) {
  dc->SetMultiSelect(true);
  dc->Groups()->ChangeExpanding(0, true, true);
  dc->ChangeRowSelection(1, true);  // the subgroup 1: records 1, 3, 4
  dc->ChangeRowSelection(3, true);  // record 3, inside it
  // The selection covers record 3 twice, once through its group and once by itself. Deleting it
  // twice would remove another record, so exactly three must remain, all with age 2.
  dc->DeleteSelection();
  EXPECT_EQ(dc->GetRecordCount(), 3);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(dc->Values(r, age).AsInteger(), 2);
}

TEST_F(ControllerTest, ThreeLevelsKeepInnerStatesUnderACollapsedGroup) {
  Fill(dc.get(), {{Wide("x"), 1, Ansi("a")},
                  {Wide("x"), 1, Ansi("b")},
                  {Wide("x"), 2, Ansi("a")},
                  {Wide("y"), 1, Ansi("a")}});
  // The update pair joins the three grouping changes into one, so the rows are looked at only when
  // all levels are in place.
  dc->BeginUpdate();
  dc->Groups()->ChangeGroupIndex(name, 0);
  dc->Groups()->ChangeGroupIndex(age, 1);
  dc->Groups()->ChangeGroupIndex(score, 2);
  dc->EndUpdate();
  EXPECT_EQ(dc->GetRowCount(), 2);
  dc->Groups()->ChangeExpanding(0, true, true);
  // Expanding x has pushed y down from row 1 to row 9, so y is addressed as the last row.
  dc->Groups()->ChangeExpanding(dc->GetRowCount() - 1, true, true);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -2, -3, 0, -3, 1, -2, -3, 2, -1, -2, -3, 3}));
  dc->Groups()->ChangeExpanding(0, false, false);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, -1, -2, -3, 3}));
  EXPECT_FALSE(dc->GetRowInfo(0).Expanded);
  EXPECT_EQ(dc->GetRowInfo(0).Level, 0);
  // The expansion is not recursive, yet all 13 rows return: collapsing x without nested groups
  // left its inner groups marked as expanded.
  dc->Groups()->ChangeExpanding(0, true, false);
  EXPECT_EQ(dc->GetRowCount(), 13);
  // The index -1 stands for the root, whose children are the top groups x and y. Group indexes are
  // separate from row indexes, so a row has to be translated first.
  EXPECT_EQ(dc->Groups()->GetChildCount(-1), 2);
  int x = dc->Groups()->GetGroupIndexOfRow(0);
  EXPECT_EQ(dc->Groups()->GetChildCount(x), 2);
  int x1 = dc->Groups()->GetChildGroupIndex(x, 0);
  EXPECT_EQ(dc->Groups()->GetChildCount(x1), 2);
  // From x through its first subgroup (1) to the second group inside it (b), whose only record is
  // 1.
  EXPECT_EQ(dc->Groups()->GetChildRecordIndex(dc->Groups()->GetChildGroupIndex(x1, 1), 0), 1);
}

TEST_F(ControllerTest, DeletingAGroupRowDeletesExactlyItsRecords) {
  Fill(dc.get(), {{Wide("x"), 1, 0}, {Wide("y"), 2, 0}, {Wide("x"), 3, 0}, {Wide("y"), 4, 0}});
  dc->ChangeSorting(age, soDescending);
  dc->Groups()->ChangeGroupIndex(name, 0);
  ASSERT_EQ(dc->GetRowCount(), 2);
  // Sorting by age makes the group's record order differ from the stored order, so a deletion that
  // mixed up rows and records, or ignored indexes shifting along the way, would hit a y record.
  dc->ChangeFocusedRowIndex(0);  // group x: records 2, 0 in row order
  dc->DeleteFocused();
  ASSERT_EQ(dc->GetRecordCount(), 2);
  // The former records 1 and 3 have moved down to indexes 0 and 1.
  EXPECT_EQ(dc->Values(0, age).AsInteger(), 2);
  EXPECT_EQ(dc->Values(1, age).AsInteger(), 4);
}

TEST_F(ControllerTest, FocusNavigationAndSelection) {
  Fill(dc.get(), {{Wide("a"), 1, 0}, {Wide("b"), 2, 0}, {Wide("c"), 3, 0}});
  EXPECT_EQ(dc->GetSelectedCount(), 0);
  // No row is focused after loading, so the first step forward lands on row 0.
  dc->GotoNext();
  EXPECT_EQ(dc->GetFocusedRowIndex(), 0);
  dc->GotoPrev();
  EXPECT_EQ(dc->GetFocusedRowIndex(), 0);
  EXPECT_TRUE(dc->IsBOF());
  dc->GotoLast();
  dc->GotoNext();
  EXPECT_EQ(dc->GetFocusedRowIndex(), 2);
  EXPECT_TRUE(dc->IsEOF());
  dc->MoveBy(-2);
  EXPECT_EQ(dc->GetFocusedRowIndex(), 0);
  EXPECT_EQ(dc->GetSelectedCount(), 1);
  EXPECT_EQ(dc->GetSelectedRowIndex(0), 0);
  // Unlike GotoPrev, which stops at the first row, MoveBy can leave the rows altogether, and the
  // selection goes with the focus.
  dc->MoveBy(-5);  // clamped to "no row"
  EXPECT_EQ(dc->GetFocusedRowIndex(), -1);
  EXPECT_EQ(dc->GetSelectedCount(), 0);
  dc->GotoFirst();
  // With this off, moving the focus no longer selects, so the row focused just before drops out of
  // the count.
  dc->SetFocusedSelected(false);
  EXPECT_EQ(dc->GetSelectedCount(), 0);
  dc->SetMultiSelect(true);
  // Without an anchor there is no range to select, so nothing happens. Once row 0 is the anchor,
  // the range to row 2 covers three rows.
  dc->SelectFromAnchor(2, false);
  EXPECT_EQ(dc->GetSelectedCount(), 0);
  dc->SetSelectionAnchor(0);
  dc->SelectFromAnchor(2, false);
  EXPECT_EQ(dc->GetSelectedCount(), 3);
  dc->ChangeRowSelection(1, false);
  EXPECT_FALSE(dc->IsRowSelected(1));
  EXPECT_THROW(dc->SetSelectionAnchor(3), EcxInvalidDataControllerOperation);
}

TEST_F(ControllerTest, NotificationsFollowTheUpdateCycle) {
  Fill(dc.get(), {{Wide("a"), 1, 0}, {Wide("b"), 2, 0}});
  int dataChanged = 0, listened = 0;
  dc->OnDataChanged = [&](TObject*) { ++dataChanged; };
  int id = dc->AddDataChangedListener([&](TcxCustomDataController*) { ++listened; });
  dc->Infos.clear();
  dc->BeginUpdate();
  // Ten writes inside one update pair must reach the view, the event and the listener as a single
  // change each.
  for (int i = 0; i < 10; ++i) dc->SetValue(i % 2, age, Variant(i));
  dc->EndUpdate();
  EXPECT_EQ(dc->Count("TcxDataChangedInfo"), 1);
  EXPECT_EQ(dc->Count("TcxFocusedRowChangedInfo"), 0);
  EXPECT_EQ(dataChanged, 1);
  EXPECT_EQ(listened, 1);
  // From here on the listener's count has to stay at 1; the write at the end of the test checks
  // that.
  dc->RemoveDataChangedListener(id);
  dc->ChangeFocusedRowIndex(1);
  EXPECT_EQ(dc->Count("TcxFocusedRowChangedInfo"), 1);
  EXPECT_EQ(dc->Count("TcxFocusedRecordChangedInfo"), 1);
  // Focusing the row that already has the focus sends nothing.
  dc->ChangeFocusedRowIndex(1);
  EXPECT_EQ(dc->Count("TcxFocusedRowChangedInfo"), 1);
  dc->Infos.clear();
  // The column was not sorted, so this request changes nothing and must stay silent.
  dc->ChangeSorting(age, soNone);
  EXPECT_TRUE(dc->Infos.empty());
  int sortingEvents = 0;
  dc->OnSortingChanged = [&](TObject*) { ++sortingEvents; };
  dc->ChangeSorting(age, soDescending);
  EXPECT_EQ(sortingEvents, 1);
  dc->SetValue(0, age, Variant(5));
  EXPECT_EQ(listened, 1);
}

TEST_F(ControllerTest, ValueCompareFlagCanBeClearedAgain) {
  dc->ChangeItemValueCompare(age, true);
  EXPECT_TRUE(dc->GetItemValueCompare(age));
  // The flag set on the item has to reach the comparison of its field, and clearing it has to undo
  // both.
  EXPECT_TRUE(dc->IsValueCompareNeeded(dc->GetItemField(age)));
  dc->ChangeItemValueCompare(age, false);
  EXPECT_FALSE(dc->GetItemValueCompare(age));
  EXPECT_FALSE(dc->IsValueCompareNeeded(dc->GetItemField(age)));
}

TEST_F(ControllerTest, FilterKeepsTheEditedRecord) {
  Fill(dc.get(), {{Wide("a"), 1, 0}, {Wide("b"), 2, 0}, {Wide("c"), 3, 0}});
  dc->Filter()->AddItem(nullptr, dc->items[1].get(), foGreater, Variant(1), u"1");
  dc->Filter()->SetActive(true);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{1, 2}));
  dc->ChangeFocusedRecordIndex(1);
  // The new age 0 fails the condition, but the record being edited stays visible even through a
  // Refresh. Only Post applies the filter to it and hides it.
  ASSERT_TRUE(dc->SetEditValue(age, Variant(0), evsValue));
  dc->Refresh();
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{1, 2}));
  dc->Post();
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{2}));
  EXPECT_EQ(dc->Filter()->FilterCaption(), u"(Age > 1)");
  // The form property is written even for empty criteria.
  dc->Filter()->Clear();
  TMemoryStream stream;
  dc->Filter()->WriteData(&stream);
  EXPECT_EQ(Hex(StreamBytes(stream)), "FF FF FF FF 00 00 00 00 00");
}

TEST_F(ControllerTest, ProviderInsertPostCancelDelete) {
  Fill(dc.get(), {{Wide("a"), 1, 0}, {Wide("b"), 2, 0}});
  dc->ChangeFocusedRowIndex(1);
  dc->Insert();
  // A second Insert while the first new record is still untouched adds no other record: the count
  // is 3, not 4.
  dc->Insert();
  EXPECT_EQ(dc->GetRecordCount(), 3);
  EXPECT_TRUE(dc->Provider()->IsInserting());
  dc->Post();  // never modified: cancelled
  EXPECT_EQ(dc->GetRecordCount(), 2);
  EXPECT_FALSE(dc->Provider()->IsEditing());

  dc->ChangeFocusedRowIndex(0);
  dc->SetEditValue(age, Variant(99), evsValue);
  // Empty text is stored as Null, and the record shows it before the edit is posted.
  dc->SetEditValue(name, Wide(""), evsText);
  EXPECT_TRUE(VarIsNull(dc->Values(0, name)));
  // One Cancel restores all values changed in the edit, not just the last one.
  dc->Cancel();
  EXPECT_EQ(dc->Values(0, age).AsInteger(), 1);
  EXPECT_EQ(dc->Values(0, name).AsString(), u"a");

  dc->Append();
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 2);
  // The edit began with record 0 focused, but the focus ends on record 1, the last one left once
  // the appended record is gone.
  dc->Cancel();
  EXPECT_EQ(dc->GetRecordCount(), 2);
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 1);

  dc->Append();
  dc->SetEditValue(age, Variant(3), evsValue);
  dc->Post();
  EXPECT_EQ(dc->GetRecordCount(), 3);
  EXPECT_EQ(dc->Values(2, age).AsInteger(), 3);
  EXPECT_EQ(dc->GetEditState(), 0);

  dc->ChangeFocusedRowIndex(2);
  // Deleting the last record moves the focus to the new last one.
  dc->DeleteFocused();
  EXPECT_EQ(dc->GetRecordCount(), 2);
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 1);
}

TEST_F(ControllerTest, NewItemRowAppendsWhenPosted) {
  Fill(dc.get(), {{Wide("a"), 1, 0}});
  // The row is enabled before it takes the focus. Focusing it does not yet create a record, so its
  // values read as Null.
  dc->SetNewItemRowEnabled(true);
  dc->SetNewItemRowFocused(true);
  EXPECT_TRUE(dc->IsNewItemRowActive());
  EXPECT_TRUE(VarIsNull(dc->GetEditValue(name, evsValue)));
  ASSERT_TRUE(dc->SetEditValue(name, Wide("new"), evsValue));
  EXPECT_TRUE(dc->Provider()->IsInserting());
  // While the new row is edited, its values are held apart from the stored records: the count
  // stays 1 and the text is read with GetEditValue. Post turns them into record 1.
  EXPECT_EQ(dc->GetRecordCount(), 1);
  EXPECT_EQ(dc->GetEditValue(name, evsValue).AsString(), u"new");
  dc->Post();
  ASSERT_EQ(dc->GetRecordCount(), 2);
  EXPECT_EQ(dc->Values(1, name).AsString(), u"new");
  EXPECT_FALSE(dc->Provider()->IsEditing());
  // An untouched new row is dropped again.
  dc->SetNewItemRowFocused(true);
  dc->Insert();
  dc->Post();
  EXPECT_EQ(dc->GetRecordCount(), 2);
}

TEST_F(ControllerTest, FindRecordIndexByTextWraps) {
  Fill(dc.get(), {{Wide("Bob"), 1, 0}, {Wide("ann"), 2, 0}, {Wide("Bill"), 3, 0}, {Wide("Anna"), 4, 0}});
  // The search begins at the start record itself, ignores case and, without wrapping, stops at the
  // end it is heading for. Going back from record 0 for "an" finds Anna (3) only by wrapping.
  // Without partial matching the whole text must agree, so "ANN" finds ann but "AN" finds nothing.
  // A start outside the records, such as 4 or -1, gives -1 even with wrapping.
  const struct {
    int start;
    bool forward, wrap, partial;
    const char* text;
    int expected;
  } cases[] = {
      {0, true, false, true, "b", 0},  {1, true, false, true, "b", 2},   {3, true, true, true, "b", 0},
      {3, true, false, true, "b", -1}, {0, false, true, true, "an", 3},  {0, false, false, true, "an", -1},
      {2, false, true, true, "x", -1}, {1, true, true, false, "ANN", 1}, {1, true, true, false, "AN", -1},
      {4, true, true, true, "b", -1},  {-1, true, true, true, "b", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dc->FindRecordIndexByText(c.start, name, c.forward, c.wrap, c.partial, S(c.text)), c.expected)
        << c.start << c.text << c.forward;
}

TEST_F(ControllerTest, IncrementalFilterKeepsMatchingTexts) {
  Fill(dc.get(), {{Wide("Smith"), 1, 0}, {Wide("Brown"), 2, 0}, {Wide("smart"), 3, 0}});
  // The match ignores case: "SM" keeps Smith and smart, and the longer "smi" then leaves Smith
  // alone. The second call needs no column because it continues the filter begun here.
  EXPECT_EQ(dc->SetIncrementalFilter(name, u"SM"), 0);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{0, 2}));
  EXPECT_TRUE(dc->RefreshIncrementalFilter(u"smi"));
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{0}));
  dc->ResetIncrementalFilter();
  EXPECT_EQ(dc->GetRowCount(), 3);
}

TEST_F(ControllerTest, FilterValueListOfAColumn) {
  Fill(dc.get(), {{Wide("b"), 2, 0}, {Null(), 1, 0}, {Wide("a"), 2, 0}, {Wide("b"), 3, 0}});
  // The caller owns the list it gets, and the same list can be loaded again for another column.
  std::unique_ptr<TcxDataFilterValueList> list(dc->Filter()->CreateDataValueList());
  list->Load(name);
  std::vector<String> texts;
  for (int i = 0; i < list->Count(); ++i) texts.push_back(list->Items(i).DisplayText);
  EXPECT_EQ(texts, (std::vector<String>{u"(All)", u"(Custom...)", u"(Blanks)", u"(NonBlanks)", u"a", u"b"}));
  list->Load(age);
  // Age has no Null, so the two entries for blanks are left out: two fixed entries plus the values
  // 1, 2 and 3 make five, and the first value is at index 2.
  EXPECT_EQ(list->Count(), 5);
  EXPECT_EQ(list->Items(2).Value.AsInteger(), 1);
}

// Values met again are left out before they are sorted in; fractions that share an integer part
// stay apart.
TEST_F(ControllerTest, FilterValueListKeepsEachDistinctValueOnce) {
  Fill(dc.get(), {{Wide("b"), 2, 1.7}, {Wide("a"), 2, 1.5}, {Wide("b"), 3, 1.7}, {Wide("a"), 1, 1.5}, {Wide("c"), 3, 2}});
  std::unique_ptr<TcxDataFilterValueList> list(dc->Filter()->CreateDataValueList());
  const struct {
    int* column;
    std::vector<String> texts;
  } cases[] = {{&name, {u"a", u"b", u"c"}}, {&age, {u"1", u"2", u"3"}}, {&score, {u"1.5", u"1.7", u"2"}}};
  for (const auto& c : cases) {
    list->Load(*c.column);
    std::vector<String> texts;
    // Starts at 2 to skip the two fixed entries; none of these columns contains a Null, so no
    // entries for blanks follow them.
    for (int i = 2; i < list->Count(); ++i) texts.push_back(list->Items(i).DisplayText);
    EXPECT_EQ(texts, c.texts) << *c.column;
  }
}

}  // namespace
