// A column removed while the search, the incremental filter and the filter use it; records
// deleted under an edit; groups found by their values when they sort by display text; and a
// dataset that other code edits, inserts into and deletes from while a controller shows it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/DBControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"

namespace cxpartsout {

// Numbers that a view sorts and groups by their display text ("10" before "9").
class TTextSortedController : public TTestController {
 public:
  using TTestController::TTestController;
  // Answers true for whatever item it is asked about, so the integer column of the grouping test
  // is ordered as text: "100" comes before "2".
  bool GetItemSortByDisplayText(int) override { return true; }
};

}  // namespace cxpartsout

TEST(ControllerPartsRemovedFromOutside, RemovingAColumnEndsTheSearchFilterAndConditionsOnIt) {
  auto c = cxCreateDataController<TTestController>(nullptr);
  c->AddColumn("N", TcxIntegerValueType::Class());
  c->AddColumn("Name", TcxWideStringValueType::Class());
  Fill(c.get(), {{1, Wide("Anna")}, {2, Wide("Boris")}, {3, Wide("Alla")}, {4, Wide("Vera")}});
  TObject* name = c->GetItem(1);
  c->Filter()->BeginUpdate();
  // Leaves out Vera only. Anna, Boris and Alla pass, and the incremental filter "A" below then
  // drops Boris, which gives the two rows asserted.
  c->Filter()->AddItem(nullptr, name, foNotEqual, Variant(S("Vera")), S("Vera"));
  c->Filter()->SetActive(true);
  c->Filter()->EndUpdate();
  c->SetIncrementalFilter(1, S("A"));
  ASSERT_EQ(c->GetRowCount(), 2);
  // Matches Alla, so the search is really running on column 1 when that column goes away. Without
  // this the checks after the removal would prove nothing.
  ASSERT_TRUE(c->Search()->Locate(1, S("Al")));
  c->Infos.clear();

  // The filter condition, the incremental filter and the search all refer to this column, so the
  // removal has to detach it from the three of them.
  c->RemoveItem(name);
  EXPECT_EQ(c->GetItemCount(), 1);
  EXPECT_FALSE(c->Search()->GetSearching());
  EXPECT_EQ(c->Search()->GetItemIndex(), -1);
  EXPECT_FALSE(c->IsIncrementalFilterActive());
  EXPECT_TRUE(c->Filter()->IsEmpty());
  // Boris and Vera are back, which shows that the rows were rebuilt and not just that the
  // conditions were erased.
  EXPECT_EQ(c->GetRowCount(), 4);
  EXPECT_FALSE(c->Search()->LocateNext(true));
}

// The value typed is already in the record; the edit ends, so a later cancel restores nothing
// into the record that moved into the edited one's place.
TEST(ControllerPartsRemovedFromOutside, DeletingARecordBeforeTheEditedOneEndsTheEdit) {
  auto c = cxCreateDataController<TTestController>(nullptr);
  const int item = c->AddColumn("N", TcxIntegerValueType::Class());
  Fill(c.get(), {{1}, {2}, {3}});
  c->ChangeFocusedRowIndex(1);
  // Row 1 is the record holding 2, so the edit saves 2 for a cancel and writes 20.
  ASSERT_TRUE(c->SetEditValue(item, Variant(20), evsValue));
  // The edited record moves from index 1 to 0 and the record with 3 takes index 1. An edit still
  // tied to index 1 would put the saved 2 over that 3 on cancel.
  c->DeleteRecord(0);
  EXPECT_EQ(c->GetEditState(), 0);
  c->Cancel();
  ASSERT_EQ(c->GetRecordCount(), 2);
  EXPECT_EQ(c->Values(0, item).AsInteger(), 20);
  EXPECT_EQ(c->Values(1, item).AsInteger(), 3);
  // Deleting the edited record itself leaves no edit behind either.
  c->ChangeFocusedRowIndex(1);
  // Two records remain, 20 and 3, and the focused one with 3 is edited.
  ASSERT_TRUE(c->SetEditValue(item, Variant(30), evsValue));
  c->DeleteRecord(1);
  EXPECT_EQ(c->GetEditState(), 0);
  c->Cancel();
  ASSERT_EQ(c->GetRecordCount(), 1);
  EXPECT_EQ(c->Values(0, item).AsInteger(), 20);
}

TEST(ControllerPartsRemovedFromOutside, DisablingTheNewItemRowDropsWhatWasTypedThere) {
  auto c = cxCreateDataController<TTestController>(nullptr);
  const int item = c->AddColumn("N", TcxIntegerValueType::Class());
  Fill(c.get(), {{1}, {2}});
  c->SetNewItemRowEnabled(true);
  c->SetNewItemRowFocused(true);
  ASSERT_TRUE(c->SetEditValue(item, Variant(9), evsValue));
  // Switching the row off discards the typed 9, so the count below stays at two. Nothing is posted
  // on the way out.
  c->SetNewItemRowEnabled(false);
  EXPECT_EQ(c->GetEditState(), 0);
  EXPECT_FALSE(c->IsNewItemRowActive());
  EXPECT_EQ(c->GetRecordCount(), 2);
}

TEST(ControllerPartsRemovedFromOutside, FocusAfterDeleteTakesTheLastRow) {
  auto c = cxCreateDataController<TTestController>(nullptr);
  const int item = c->AddColumn("N", TcxIntegerValueType::Class());
  Fill(c.get(), {{1}, {2}, {3}});
  c->ChangeFocusedRowIndex(2);
  c->DeleteRecord(2);
  // Row 2 no longer exists, so the focus falls back to the new last row: row 1, whose record holds
  // 2.
  c->FocusAfterDelete();
  ASSERT_GE(c->GetFocusedRecordIndex(), 0);
  EXPECT_EQ(c->Values(c->GetFocusedRecordIndex(), item).AsInteger(), 2);
  EXPECT_EQ(c->GetFocusedRowIndex(), 1);
}

TEST(ControllerRecordsLocatedFromOutside, GroupsSortedByTextAreFoundByTheirValues) {
  auto c = cxCreateDataController<cxpartsout::TTextSortedController>(nullptr);
  const int item = c->AddColumn("N", TcxIntegerValueType::Class());
  c->AddColumn("Name", TcxWideStringValueType::Class());
  Fill(c.get(), {{9, Wide("a")}, {10, Wide("b")}, {100, Wide("c")}, {2, Wide("d")}, {10, Wide("e")}, {30, Wide("f")}});
  // Set before the grouping, so the groups are built in text order from the start.
  c->SetOptions(TcxDataControllerOptions{dcoSortByDisplayText});
  c->Groups()->ChangeGroupIndex(item, 0);
  // The groups follow the texts: 10, 100, 2, 30, 9.
  std::vector<int> groupValues;
  for (int row = 0; row < c->GetRowCount(); ++row) {
    const TcxRowInfo info = c->GetRowInfo(row);
    // Takes group rows only. The record a group row points to carries the value of its group, and
    // the two records with 10 give a single entry.
    if (info.Level == 0) groupValues.push_back(c->Values(info.RecordIndex, item).AsInteger());
  }
  ASSERT_EQ(groupValues, (std::vector<int>{10, 100, 2, 30, 9}));

  // Numeric comparison would not suit this order. Halving 10, 100, 2, 30, 9 in search of 9 goes
  // right from 2, then left from 30, and misses it.
  for (int value : {9, 10, 100, 2, 30}) {
    TcxDataControllerGroupLocateObject locate(c.get());
    TcxValueDefUnboundReader reader;
    // The reader files the value under the column's value definition, and the locate object picks
    // up its group values from there.
    reader.SetValue(c->GetItemField(item)->GetValueDef(), Variant(value));
    locate.ReadValues(&reader);
    const int record = locate.FindRecordIndex();
    ASSERT_GE(record, 0) << value;
    // Compares values and not record indexes, because records 1 and 4 both hold 10 and either may
    // be returned.
    EXPECT_EQ(c->Values(record, item).AsInteger(), value);
    // Checked while the locate object is still alive: the controller must not stay in its locating
    // state once the lookup has returned.
    EXPECT_FALSE(c->Locating());
  }
  TcxDataControllerGroupLocateObject missing(c.get());
  // Nothing has been read into the object yet, so there is no group to look for and the result is
  // -1.
  EXPECT_EQ(missing.FindRecordIndex(), -1);
  TcxValueDefUnboundReader reader;
  // No group holds 11. The lookup must answer -1 and not settle for a neighbour such as 10.
  reader.SetValue(c->GetItemField(item)->GetValueDef(), Variant(11));
  missing.ReadValues(&reader);
  EXPECT_EQ(missing.FindRecordIndex(), -1);
}

TEST(ControllerRecordsLocatedFromOutside, TheUnboundReaderKeepsOneValuePerDefinition) {
  auto c = cxCreateDataController<TTestController>(nullptr);
  c->AddColumn("N", TcxIntegerValueType::Class());
  c->AddColumn("Name", TcxWideStringValueType::Class());
  TcxValueDef* number = c->GetItemField(0)->GetValueDef();
  TcxValueDef* name = c->GetItemField(1)->GetValueDef();
  TcxValueDefUnboundReader reader;
  // A definition that was given no value reads as Null.
  EXPECT_TRUE(VarIsNull(reader.GetValue(number)));
  reader.SetValue(number, Variant(1));
  // The second value for the same definition replaces the first, so the count stays at 1 and 2 is
  // read back.
  reader.SetValue(number, Variant(2));
  EXPECT_EQ(reader.Count(), 1);
  EXPECT_EQ(reader.GetValue(number), Variant(2));
  // Storing a value for one definition leaves the other one Null.
  EXPECT_TRUE(VarIsNull(reader.GetValue(name)));
  reader.SetValue(name, Wide("Ё"));
  EXPECT_EQ(reader.GetValue(name), Wide("Ё"));
  EXPECT_FALSE(reader.IsValueSkipped(number));
}

TEST(DBControllerFollowsOtherCode, EditsInsertsAndDeletesMadeOnTheDataSet) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart ? "smart refresh" : "full reload");
    TDBFixture f(FiveCities());
    // Chosen before the dataset opens, so the first load already runs in the mode under test.
    f.dc->DataModeController()->SetSmartRefresh(smart);
    f.data->Open();
    // Sorting by the edited field means that a post can move the row, so the focus has to follow
    // the key and not the row number.
    f.dc->ChangeSorting(f.name, soDescending);
    f.dc->LocateByKey(Variant(3));

    // The edit goes straight to the dataset, past the controller, which must still show the new
    // name and keep key 3 focused.
    f.data->Edit();
    f.data->FieldByName(u"NAME")->SetValue(S("Valentina"));
    f.data->Post();
    int record = f.dc->FindRecordIndexByKey(Variant(3));
    ASSERT_GE(record, 0);
    EXPECT_EQ(f.dc->Values(record, f.name), Variant(S("Valentina")));
    EXPECT_EQ(f.FocusedId(), 3);

    // An append makes the new record the dataset's current one, so the controller's focus is
    // expected to go from 3 to 6.
    f.data->Append();
    f.data->FieldByName(u"ID")->SetValue(6);
    f.data->FieldByName(u"NAME")->SetValue(S("Egor"));
    f.data->Post();
    EXPECT_EQ(f.dc->GetRecordCount(), 6);
    record = f.dc->FindRecordIndexByKey(Variant(6));
    ASSERT_GE(record, 0);
    EXPECT_EQ(f.dc->Values(record, f.name), Variant(S("Egor")));
    EXPECT_EQ(f.FocusedId(), 6);

    // Deletes the current record, 6. Whichever record the dataset moves to, the controller must
    // have the same one focused in both modes.
    f.data->Delete();
    EXPECT_EQ(f.CurrentId(), f.FocusedId());
    // Smart refresh re-reads only what was posted through the controller.
    if (smart) continue;
    EXPECT_EQ(f.dc->GetRecordCount(), 5);
    EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(6)), -1);
  }
}

TEST(DBControllerFollowsOtherCode, WithoutKeysTheFocusMovesTheDataSetByPositionUnderSorting) {
  // The empty second argument leaves the controller without a key field, which the assertion on
  // KeyField confirms.
  TDBFixture f(FiveCities(), "");
  f.data->Open();
  ASSERT_EQ(f.dc->KeyField(), nullptr);
  f.dc->ChangeSorting(f.name, soAscending);
  // Anna, Boris, Dina, Gleb, Vera
  for (int row : {2, 0, 4, 1}) {
    // Sorted rows and dataset positions differ here, so a focused row has to be turned into its
    // record's position before the dataset can move.
    f.dc->ChangeFocusedRowIndex(row);
    EXPECT_EQ(f.CurrentId(), f.FocusedId()) << row;
  }
  f.data->First();
  EXPECT_EQ(f.FocusedId(), 1);
  // Counts three records on in the dataset's own order, from ID 1 to ID 4, whatever the sorted
  // rows show between them.
  f.data->MoveBy(3);
  EXPECT_EQ(f.FocusedId(), 4);
}
