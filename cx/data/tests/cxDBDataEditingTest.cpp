// Editing through the dataset: smart refresh of posted records, deletion of several records and
// inserts that finish a pending edit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cx/data/tests/DBControllerFixture.h"
#include "platform/data/Field.h"
#include "platform/data/FieldDefs.h"
#include "platform/data/FieldTypes.h"

namespace {

void SmartRefresh(TDBFixture& f) { f.dc->DataModeController()->SetSmartRefresh(true); }

// Edits the focused record's column through the controller and posts it.
void EditFocused(TDBFixture& f, int AItem, const Variant& AValue) {
  // Works on whichever record is focused, so callers choose it first. A failed assertion leaves
  // just this helper: Post is skipped, but the calling test goes on.
  ASSERT_TRUE(f.dc->SetEditValue(AItem, AValue, evsValue));
  f.dc->Post();
}

}  // namespace

TEST(cxDBDataEditing, SmartRefreshRereadsOnlyThePostedRecord) {
  TDBFixture f(FiveCities());
  SmartRefresh(f);
  f.data->Open();
  // Nothing is sorted yet, so row 2 is the record with ID 3.
  f.dc->ChangeFocusedRowIndex(2);
  int loads = 0;
  f.dc->OnDataChanged = [&](TObject*) { ++loads; };
  EditFocused(f, f.name, Variant(S("Vika")));
  EXPECT_EQ(f.dc->DisplayTexts(2, f.name), u"Vika");
  EXPECT_EQ(f.dc->GetRecordCount(), 5);
  EXPECT_EQ(f.FocusedId(), 3);
  EXPECT_EQ(f.data->FieldByName(u"NAME")->AsString(), u"Vika");
  // The provider remembers a changed record only until it has been read again; a leftover index
  // would point at the wrong record later.
  EXPECT_EQ(f.dc->DBProvider()->ChangedRecordIndex, NoRecordIndex);
  // The new value is placed among the sorted rows without a reload.
  f.dc->ChangeSorting(f.name, soAscending);
  // By name the first row is Anna, ID 1. Renamed to Zoya she sorts last, so ID 1 moves from the
  // front of the list to its end while keeping the focus.
  f.dc->ChangeFocusedRowIndex(0);
  EditFocused(f, f.name, Variant(S("Zoya")));
  EXPECT_EQ(f.RowIds(), (std::vector<int>{2, 5, 4, 3, 1}));
  EXPECT_EQ(f.FocusedId(), 1);
}

// A post that changed the key keeps the record: it is read again and shows its new key.
TEST(cxDBDataEditing, SmartRefreshKeepsARecordWhoseKeyChanged) {
  TDBFixture f(FiveCities());
  SmartRefresh(f);
  f.data->Open();
  f.dc->ChangeSorting(f.id, soAscending);
  f.dc->ChangeFocusedRowIndex(1);
  // The record with ID 2 becomes ID 7. Searching for the old key after the post would find
  // nothing, so the record has to be reread by other means, and it then moves to the last row.
  EditFocused(f, f.id, Variant(7));
  EXPECT_EQ(f.dc->GetRecordCount(), 5);
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 3, 4, 5, 7}));
  EXPECT_EQ(f.FocusedId(), 7);
  EXPECT_EQ(f.CurrentId(), 7);
  EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(2)), -1);
}

TEST(cxDBDataEditing, SmartRefreshDeletesTheFocusedRecordOnly) {
  TDBFixture f(FiveCities());
  SmartRefresh(f);
  f.data->Open();
  f.dc->ChangeFocusedRowIndex(3);
  f.dc->DeleteFocused();
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(f.DataSetIds(), (std::vector<int>{1, 2, 3, 5}));
  // Which neighbour gets the focus is left open; what matters is that the controller and the
  // dataset agree on it.
  EXPECT_EQ(f.FocusedId(), f.CurrentId());

  // Nothing focused: nothing is deleted.
  f.dc->SetNewItemRowEnabled(true);
  // Focusing the new item row leaves no data record focused, although the dataset still has a
  // current one. Delete must not fall back on that one.
  f.dc->SetNewItemRowFocused(true);
  f.dc->DBProvider()->Delete();
  EXPECT_EQ(f.DataSetIds(), (std::vector<int>{1, 2, 3, 5}));
}

// Without key fields the records are deleted through their own bookmarks; relative moves after
// deleting the dataset's last record would land on the wrong records.
TEST(cxDBDataEditing, DeletingSeveralRecordsByPositionDeletesExactlyTheListedOnes) {
  struct TCase {
    // Record indexes, counted from 0, while Remaining lists IDs, counted from 1: deleting {1, 4}
    // removes IDs 2 and 5 and leaves 1, 3 and 4. The last case is unordered and repeats index 4,
    // which must be deleted once only.
    std::vector<int> Records;
    std::vector<int> Remaining;
  };
  const TCase cases[] = {
      {{1, 4}, {1, 3, 4}},
      {{0, 2, 4}, {2, 4}},
      {{3, 4}, {1, 2, 3}},
      {{0}, {2, 3, 4, 5}},
      {{4, 0, 4}, {2, 3, 4}},
  };
  for (const TCase& c : cases) {
    TDBFixture f(FiveCities(), "");
    f.data->Open();
    f.dc->DBProvider()->DeleteRecords(c.Records);
    EXPECT_EQ(f.DataSetIds(), c.Remaining) << c.Records.size();
    EXPECT_EQ(f.RowIds(), c.Remaining);
  }
}

TEST(cxDBDataEditing, DeletingByKeySkipsRecordsTheDataSetCannotLocate) {
  for (bool smart : {false, true}) {
    TDBFixture f(FiveCities());
    f.dc->DataModeController()->SetSmartRefresh(smart);
    f.data->Open();
    // Record 2 (ID 3) leaves the dataset while the controller walks it, so it is still loaded.
    f.dc->DBProvider()->Lock();
    ASSERT_TRUE(f.data->Locate(u"ID", Variant(3), TLocateOptions{}));
    f.data->Delete();
    f.dc->DBProvider()->Unlock();
    ASSERT_EQ(f.dc->GetRecordCount(), 5);

    // The indexes stand for IDs 2, 3 and 5. ID 3 can't be located and is passed over; deleting
    // without that check would hit whatever record happened to be current. IDs 1 and 4 remain.
    f.dc->DBProvider()->DeleteRecords({1, 2, 4});
    EXPECT_EQ(f.DataSetIds(), (std::vector<int>{1, 4})) << smart;
    // A full reload brings the rows in line with the dataset before they are compared.
    f.dc->DataChanged(dcTotal);
    EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 4}));
  }
}

TEST(cxDBDataEditing, AnInsertFinishesThePendingEditFirst) {
  for (bool smart : {false, true}) {
    TDBFixture f(FiveCities());
    f.dc->DataModeController()->SetSmartRefresh(smart);
    f.data->Open();
    f.dc->ChangeFocusedRowIndex(1);
    ASSERT_TRUE(f.dc->SetEditValue(f.name, Variant(S("Borya")), evsValue));
    // Inserting while ID 2 has an unposted name must store that name first. The count of 6 already
    // includes the new record, which is not posted yet.
    f.dc->Insert();
    EXPECT_EQ(f.data->State(), dsInsert) << smart;
    EXPECT_EQ(f.dc->GetRecordCount(), 6);
    f.data->FieldByName(u"ID")->SetAsInteger(8);
    f.dc->Post();
    EXPECT_EQ(f.dc->GetRecordCount(), 6);
    EXPECT_EQ(f.FocusedId(), 8);
    EXPECT_EQ(f.data->Lookup(u"ID", Variant(2), u"NAME"), Variant(S("Borya")));
    // The record is looked up by key, because the insertion may have shifted its index.
    EXPECT_EQ(f.dc->DisplayTexts(f.dc->FindRecordIndexByKey(Variant(2)), f.name), u"Borya");
  }
}

TEST(cxDBDataEditing, EditValuesGoThroughTheDataSetFields) {
  TDBFixture f(FiveCities());
  f.data->Open();
  f.dc->ChangeFocusedRowIndex(0);
  // The text and the value of an edit are two views of one field: Perm is entered as text and read
  // back as a value before anything is posted. Cancel then restores Omsk.
  EXPECT_EQ(f.dc->GetEditValue(f.city, evsText), Variant(S("Omsk")));
  ASSERT_TRUE(f.dc->SetEditValue(f.city, Variant(S("Perm")), evsText));
  EXPECT_EQ(f.data->State(), dsEdit);
  EXPECT_EQ(f.dc->GetEditValue(f.city, evsValue), Variant(S("Perm")));
  f.dc->Cancel();
  EXPECT_EQ(f.data->State(), dsBrowse);
  EXPECT_EQ(f.dc->DisplayTexts(0, f.city), u"Omsk");
}

// A column on a lookup field works with the lookup's key fields: edited through the key value
// source, filtered and grouped by the key.
TEST(cxDBDataEditing, ALookupFieldColumnWorksThroughItsKeyFields) {
  TComponent owner(nullptr);
  auto* cities = new TMemoryDataSet(&owner);
  cities->AddFieldDef(u"CITYID", ftInteger);
  cities->AddFieldDef(u"CITYNAME", ftWideString, 50);
  cities->AddRow({1, S("Omsk")});
  cities->AddRow({2, S("Tver")});
  cities->Open();
  auto* people = new TMemoryDataSet(&owner);
  people->AddFieldDef(u"ID", ftInteger);
  people->AddFieldDef(u"CITYID", ftInteger);
  people->AddRow({1, 1});
  people->AddRow({2, 2});
  // The stored columns get field objects explicitly, so that they exist next to the lookup field
  // when the dataset is opened.
  for (const char16_t* name : {u"ID", u"CITYID"}) people->FieldDefs()->Find(name)->CreateField(&owner, people);
  auto* lookup = new TWideStringField(&owner);
  lookup->SetFieldName(u"CITY");
  lookup->SetFieldKind(fkLookup);
  lookup->SetKeyFields(u"CITYID");
  lookup->SetLookupDataSet(cities);
  lookup->SetLookupKeyFields(u"CITYID");
  lookup->SetLookupResultField(u"CITYNAME");
  lookup->SetDataSet(people);
  auto* source = new TDataSource(&owner);
  source->SetDataSet(people);
  auto dc = cxCreateDataController<TTestDBController>(nullptr);
  dc->AddColumn("ID");
  int city = dc->AddColumn("CITY");
  dc->KeyItem = city;
  dc->SetKeyFieldNames(u"ID");
  dc->SetDataSource(source);
  people->Open();

  TcxDBDataField* field = dc->GetDBField(city);
  ASSERT_EQ(field->FieldCount(), 1);
  // The column shows CITY, but the field it works with is the key field behind it, CITYID. Filter
  // value and filter name follow from this: 2 and CITYID for the second person.
  EXPECT_EQ(field->Fields(0)->Field(), people->FieldByName(u"CITYID"));
  EXPECT_EQ(dc->DisplayTexts(1, city), u"Tver");
  Variant filterValue;
  dc->GetFilterValue(1, field, filterValue);
  EXPECT_EQ(filterValue.AsInteger(), 2);
  EXPECT_EQ(dc->GetItemFilterName(dc->GetItem(city)), u"CITYID");
  // The displayed name is derived from the key, so it can't be edited itself; the key can.
  EXPECT_FALSE(field->CanEditValue(evsValue));
  EXPECT_TRUE(field->CanEditValue(evsKey));

  dc->ChangeFocusedRowIndex(0);
  EXPECT_EQ(dc->GetEditValue(city, evsKey).AsInteger(), 1);
  // Writing key 2 for person 1 changes the stored CITYID from 1 to 2. The shown name turns from
  // Omsk to Tver through the lookup alone.
  ASSERT_TRUE(dc->SetEditValue(city, Variant(2), evsKey));
  dc->Post();
  EXPECT_EQ(people->Lookup(u"ID", Variant(1), u"CITYID").AsInteger(), 2);
  EXPECT_EQ(dc->DisplayTexts(0, city), u"Tver");
  dc.reset();
}

// Whether the dataset cancels an edit on its own or refuses a post that is then cancelled, the
// record shows its stored values again, with smart refresh as after a reload.
TEST(cxDBDataEditing, AnEditTheDataSetCancelsShowsTheStoredValuesAgain) {
  struct TCase {
    const char* Name;
    // Each action starts an edit of the focused record and must end with that edit cancelled, as
    // the checks after it are common to the three cases.
    std::function<void(TDBFixture&)> Cancelled;
  } cases[] = {
      {"the dataset's own edit, cancelled",
       [](TDBFixture& f) {
         // The edit starts in the dataset, so the controller learns of both the typed text and the
         // cancellation through notifications.
         f.data->Edit();
         f.data->FieldByName(u"NAME")->SetAsString(u"Typed");
         EXPECT_EQ(f.dc->DisplayTexts(f.dc->GetFocusedRecordIndex(), f.name), u"Typed") << "mirrored while edited";
         f.data->Cancel();
       }},
      {"the controller's edit, cancelled by the dataset",
       [](TDBFixture& f) {
         ASSERT_TRUE(f.dc->SetEditValue(f.name, Variant(S("Typed")), evsValue));
         f.data->Cancel();
       }},
      {"a refused post, then cancelled",
       [](TDBFixture& f) {
         // An exception before the post keeps the dataset in edit mode with the typed text intact,
         // so the controller has to be able to cancel afterwards.
         f.data->BeforePost = [](TDataSet*) { throw Exception(u"Refused"); };
         ASSERT_TRUE(f.dc->SetEditValue(f.name, Variant(S("Typed")), evsValue));
         EXPECT_THROW(f.dc->Post(), Exception);
         EXPECT_EQ(f.data->State(), dsEdit);
         f.dc->Cancel();
       }},
  };
  // Three cases under two refresh modes make six runs, each with a new fixture, so a handler such
  // as the refusing one does not carry over to the next run.
  for (bool smart : {false, true})
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (smart ? ", smart refresh" : ""));
      TDBFixture f(FiveCities());
      f.dc->DataModeController()->SetSmartRefresh(smart);
      f.data->Open();
      // Row 1 is ID 2, Boris, the name that must be shown again after each cancellation.
      f.dc->ChangeFocusedRowIndex(1);
      c.Cancelled(f);
      EXPECT_EQ(f.data->State(), dsBrowse);
      EXPECT_EQ(f.dc->GetRecordCount(), 5);
      EXPECT_EQ(f.FocusedId(), 2);
      EXPECT_EQ(f.dc->DisplayTexts(f.dc->GetFocusedRecordIndex(), f.name), u"Boris");
    }
}
