// Editing through an unbound controller and its update cycle, as a grid view's editors and a lookup
// list's listener meet them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/data/cxData.h"
#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"

namespace {

// Tests a data controller through its own edit, update, filter and selection calls, with no data
// source behind it. Before each test SetUp builds a fresh controller with a text column and an
// integer column and three records, so record indexes 0, 1 and 2 mean Ann 30, Bob 40 and Cid 50.
// The editing tests focus a row first, because SetEditValue takes a column but no record. The
// later tests change data or filters and then read back notifications, value lists, visible rows
// or the selection.
class CebhEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    dc = cxCreateDataController<TTestController>(nullptr);
    name = dc->AddColumn("Name", TcxWideStringValueType::Class());
    age = dc->AddColumn("Age", TcxIntegerValueType::Class());
    Fill(dc.get(), {{Wide("Ann"), Variant(30)}, {Wide("Bob"), Variant(40)}, {Wide("Cid"), Variant(50)}});
  }
  std::string NameOf(int ARecord) { return StringToUtf8(dc->Values(ARecord, name).AsString()); }

  std::unique_ptr<TTestController> dc;
  int name = 0, age = 0;
};

TEST_F(CebhEditing, CancelRestoresEveryEditedValue) {
  dc->ChangeFocusedRowIndex(1);
  // The edited value can be read through Values before any Post, so Cancel has to put back the old
  // one, here Bob and 40.
  ASSERT_TRUE(dc->SetEditValue(name, Wide("Zed"), evsValue));
  ASSERT_TRUE(dc->SetEditValue(age, Variant(99), evsValue));
  EXPECT_EQ(NameOf(1), "Zed");
  EXPECT_EQ(dc->GetEditValue(age, evsValue).AsInteger(), 99);
  // The bits are tested one by one, since others may be set during an edit; after Cancel the whole
  // state must be 0.
  EXPECT_EQ(dc->GetEditState() & 2, 2);
  EXPECT_EQ(dc->GetEditState() & 8, 8);
  dc->Cancel();
  EXPECT_EQ(NameOf(1), "Bob");
  EXPECT_EQ(dc->Values(1, age).AsInteger(), 40);
  EXPECT_EQ(dc->GetEditState(), 0);
  Variant none;
  EXPECT_THROW(dc->Provider()->GetEditValue(-2147483647, dc->GetItemField(name), none, evsValue),
               EcxInvalidDataControllerOperation);
}

TEST_F(CebhEditing, PostKeepsValuesAndAnEmptyTextBecomesNull) {
  dc->ChangeFocusedRowIndex(2);
  // The value goes in as text here, and an empty text is stored as Null, not as an empty string.
  ASSERT_TRUE(dc->SetEditValue(name, Wide(""), evsText));
  ASSERT_TRUE(dc->SetEditValue(age, Variant(51), evsValue));
  dc->Post();
  EXPECT_TRUE(VarIsNull(dc->Values(2, name)));
  EXPECT_EQ(dc->Values(2, age).AsInteger(), 51);
  EXPECT_EQ(dc->GetEditState(), 0);
  // A later cancel has nothing to undo.
  dc->Cancel();
  EXPECT_EQ(dc->Values(2, age).AsInteger(), 51);
}

TEST_F(CebhEditing, InsertsThatWereNeverTouchedLeaveNothingBehind) {
  dc->ChangeFocusedRowIndex(0);
  dc->Insert();
  EXPECT_EQ(dc->GetRecordCount(), 4);
  // The second insert drops the untouched record of the first before adding its own, so the count
  // stays 4 instead of reaching 5. Post then drops that one too, leaving 3.
  dc->Insert();
  EXPECT_EQ(dc->GetRecordCount(), 4);
  dc->Post();
  EXPECT_EQ(dc->GetRecordCount(), 3);
  EXPECT_EQ(NameOf(0), "Ann");

  // A touched append is kept; cancelling the next one focuses the new last record.
  dc->Append();
  dc->SetEditValue(name, Wide("Dan"), evsValue);
  dc->Post();
  ASSERT_EQ(dc->GetRecordCount(), 4);
  EXPECT_EQ(NameOf(3), "Dan");
  dc->Append();
  dc->SetEditValue(name, Wide("Eve"), evsValue);
  // The cancelled append was record 4; once it is gone, the focus falls on record 3, Dan.
  dc->Cancel();
  EXPECT_EQ(dc->GetRecordCount(), 4);
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 3);
}

TEST_F(CebhEditing, OneBracketGivesOneRebuildAndOneNotification) {
  int events = 0, heard = 0, heardOther = 0;
  dc->OnDataChanged = [&](TObject*) { ++events; };
  int first = dc->AddDataChangedListener([&](TcxCustomDataController*) { ++heard; });
  dc->AddDataChangedListener([&](TcxCustomDataController*) { ++heardOther; });
  // Forgets what building and filling the controller recorded, so that the count below covers the
  // bracket alone.
  dc->Infos.clear();
  dc->BeginUpdate();
  dc->BeginUpdate();
  for (int i = 0; i < 10; ++i) dc->SetValue(i % 3, age, Variant(i));
  // This closes only the inner level; notifications wait until the outermost EndUpdate.
  dc->EndUpdate();
  EXPECT_EQ(events, 0);
  dc->EndUpdate();
  EXPECT_EQ(dc->Count("TcxDataChangedInfo"), 1);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(heardOther, 1);

  dc->RemoveDataChangedListener(first);
  // Outside a bracket a single change notifies at once, and only the listener still registered
  // hears it.
  dc->SetValue(0, age, Variant(77));
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(heardOther, 2);

  // A sort and a group change inside one bracket fire their events once each, at the end.
  int sorted = 0, grouped = 0;
  dc->OnSortingChanged = [&](TObject*) { ++sorted; };
  dc->OnGroupingChanged = [&](TObject*) { ++grouped; };
  dc->BeginUpdate();
  dc->ChangeSorting(age, soDescending);
  dc->Groups()->ChangeGroupIndex(name, 0);
  // Both counters only ever grow, so a zero sum proves that neither event has fired yet.
  EXPECT_EQ(sorted + grouped, 0);
  dc->EndUpdate();
  EXPECT_EQ(sorted, 1);
  EXPECT_EQ(grouped, 1);
}

// A column's filter drop-down: specials first, blanks only when a blank was seen, the limit on values.
TEST_F(CebhEditing, FilterValueListOfAColumnWithBlanksAndALimit) {
  auto Kinds = [](TcxFilterValueList* AList) {
    std::vector<int> kinds;
    for (int i = 0; i < AList->Count(); ++i) kinds.push_back(static_cast<int>(AList->Items(i).Kind));
    return kinds;
  };
  const int all = fviAll, custom = fviCustom, blanks = fviBlanks, nonBlanks = fviNonBlanks, value = fviValue;
  std::unique_ptr<TcxDataFilterValueList> list(dc->Filter()->CreateDataValueList());
  list->Load(age);
  EXPECT_EQ(Kinds(list.get()), (std::vector<int>{all, custom, value, value, value}));

  // Fill adds to the records already there, making five. The ages 30, 40, 50, Null and 30 give
  // three distinct values at entries 4 to 6, and the Null brings in both blank entries.
  Fill(dc.get(), {{Wide("Dan"), Null()}, {Wide("Eve"), Variant(30)}});
  list->Load(age);
  EXPECT_EQ(Kinds(list.get()), (std::vector<int>{all, custom, blanks, nonBlanks, value, value, value}));
  EXPECT_EQ(list->Items(4).Value.AsInteger(), 30);
  EXPECT_EQ(list->Items(6).Value.AsInteger(), 50);

  // Records the filter hides still offer their values.
  dc->Filter()->AddItem(nullptr, dc->GetItem(age), foEqual, Variant(40), S("40"));
  dc->Filter()->SetActive(true);
  ASSERT_EQ(dc->GetRowCount(), 1);
  // The limit shortens the values but not the special entries: all four stay, and only 30 is left
  // of the three values.
  dc->Filter()->SetMaxValueListCount(3);
  list->Load(age);
  EXPECT_EQ(Kinds(list.get()), (std::vector<int>{all, custom, blanks, nonBlanks, value}));
  EXPECT_EQ(list->Items(4).Value.AsInteger(), 30);
}

// A filter copied into another controller with the same items filters it the same way.
TEST_F(CebhEditing, AFilterCopiedToAnotherControllerFiltersAlike) {
  TcxFilterCriteriaItemList* group = dc->Filter()->Root()->AddItemList(fgkOr);
  group->AddItem(dc->GetItem(age), foGreater, Variant(45), S("45"));
  group->AddItem(dc->GetItem(name), foEqual, Wide("Ann"), S("Ann"));
  dc->Filter()->SetActive(true);
  // Cid passes by age (50 is over 45) and Ann by name, so one true condition is enough in an fgkOr
  // group.
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{0, 2}));

  auto other = cxCreateDataController<TTestController>(nullptr);
  other->AddColumn("Name", TcxWideStringValueType::Class());
  other->AddColumn("Age", TcxIntegerValueType::Class());
  // The records differ from the first controller's on purpose: Cid and Ann now sit at 0 and 1, so
  // a result of 0 and 2 would show the filter still working on the old data.
  Fill(other.get(), {{Wide("Cid"), Variant(50)}, {Wide("Ann"), Variant(10)}, {Wide("Bob"), Variant(20)}});
  other->SetFilter(dc->Filter());
  EXPECT_EQ(StringToUtf8(other->Filter()->FilterText()), StringToUtf8(dc->Filter()->FilterText()));
  EXPECT_EQ(RowRecords(other.get()), (std::vector<int>{0, 1}));
}

// Rows that a new filter hides leave the selection.
TEST_F(CebhEditing, FilteringRowsAwayClearsTheSelection) {
  dc->SetMultiSelect(true);
  dc->ChangeRowSelection(0, true);
  dc->ChangeRowSelection(2, true);
  dc->Filter()->AddItem(nullptr, dc->GetItem(age), foLess, Variant(45), S("45"));
  dc->Filter()->SetActive(true);
  EXPECT_EQ(dc->GetRowCount(), 2);
  // Ann's row still passes the filter, yet it is deselected as well: hiding one selected row
  // empties the whole selection.
  EXPECT_EQ(dc->GetSelectedCount(), 0);
}

}  // namespace
