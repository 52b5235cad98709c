// Loading a dataset into the controller, fields bound by name, keys and the focus that follows the
// dataset both ways.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cx/data/tests/DBControllerFixture.h"
#include "platform/data/Field.h"

// Binds a controller to an in-memory dataset and checks that records, column fields and focus stay
// in step with it. Opening the dataset binds columns by field name and loads the records; from
// then on a dataset move shifts the view's focus, and a focus change moves the dataset, by key
// where key fields are set and by position otherwise. Edits, deletions and reopening go through
// the same binding, so the tests compare the dataset's current ID with the focused one after each
// kind of change.
TEST(cxDBDataLoad, OpeningTheDataSetLoadsEveryRecordAndFollowsItsCurrentRecord) {
  TDBFixture f(FiveCities());
  f.data->Open();
  ASSERT_EQ(f.dc->GetRecordCount(), 5);
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(f.dc->DisplayTexts(1, f.name), u"Boris");
  EXPECT_TRUE(VarIsNull(f.dc->Values(2, f.city)));
  EXPECT_EQ(f.FocusedId(), 1);

  f.data->MoveBy(3);
  EXPECT_EQ(f.FocusedId(), 4);

  f.dc->ChangeFocusedRowIndex(1);
  EXPECT_EQ(f.CurrentId(), 2);

  // Sorted rows: the focus still moves the dataset by key.
  f.dc->ChangeSorting(f.name, soDescending);
  // Row 0 now shows the record with ID 3, so taking the row index for a dataset position would
  // land on ID 1 instead.
  f.dc->ChangeFocusedRowIndex(0);
  EXPECT_EQ(f.CurrentId(), 3);
}

TEST(cxDBDataLoad, WithoutKeyFieldsTheFocusMovesTheDataSetByPosition) {
  TDBFixture f(FiveCities(), "");
  f.data->Open();
  f.data->MoveBy(2);
  // A full load walks the dataset, and without a key the focus has to find its way back to the
  // third record by position alone.
  f.dc->DataChanged(dcTotal);
  EXPECT_EQ(f.FocusedId(), 3);
  f.dc->ChangeFocusedRowIndex(4);
  EXPECT_EQ(f.CurrentId(), 5);
  f.dc->ChangeFocusedRowIndex(0);
  EXPECT_EQ(f.CurrentId(), 1);
}

TEST(cxDBDataLoad, ValueTypesComeFromTheDataSetFieldTypes) {
  // The owner frees the dataset and the source. The controller is declared after it and so is
  // destroyed first, while the source it is bound to still exists.
  TComponent owner(nullptr);
  auto* data = new TMemoryDataSet(&owner);
  struct TCase {
    const char* Name;
    TFieldType Type;
    TcxValueTypeClass Expected;
  };
  const TCase cases[] = {
      {"S", ftString, TcxStringValueType::Class()},       {"SI", ftSmallint, TcxSmallintValueType::Class()},
      {"I", ftInteger, TcxIntegerValueType::Class()},     {"A", ftAutoInc, TcxIntegerValueType::Class()},
      {"B", ftBoolean, TcxBooleanValueType::Class()},     {"F", ftFloat, TcxFloatValueType::Class()},
      {"C", ftCurrency, TcxCurrencyValueType::Class()},   {"D", ftDate, TcxDateTimeValueType::Class()},
      {"W", ftWideString, TcxWideStringValueType::Class()}, {"L", ftLargeint, TcxLargeIntValueType::Class()},
      {"M", ftMemo, TcxVariantValueType::Class()},
  };
  for (const TCase& c : cases) data->AddFieldDef(Utf8ToString(c.Name), c.Type, c.Type == ftString ? 10 : 0);
  auto* source = new TDataSource(&owner);
  source->SetDataSet(data);
  auto dc = cxCreateDataController<TTestDBController>(nullptr);
  // Columns are added in table order, so item i can be checked against cases[i] below.
  for (const TCase& c : cases) dc->AddColumn(c.Name);
  dc->SetDataSource(source);
  data->Open();
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
    EXPECT_EQ(dc->GetItemValueTypeClass(i), cases[i].Expected) << cases[i].Name;
}

TEST(cxDBDataLoad, CompositeKeysGiveVariantArraysAndNeedThemToBeFound) {
  TDBFixture f(FiveCities(), "CITY;ID");
  f.data->Open();
  ASSERT_NE(f.dc->KeyField(), nullptr);
  EXPECT_EQ(f.dc->KeyField()->FieldCount(), 2);
  // Record index 3 is the fourth record, and the array follows the order of the key names: city
  // Omsk at 0, ID 4 at 1.
  Variant key = f.dc->GetKeyValues(3);
  ASSERT_TRUE(VarIsArray(key));
  EXPECT_EQ(VarToStr(VarArrayGet(key, {0})), u"Omsk");
  EXPECT_EQ(VarArrayGet(key, {1}).AsInteger(), 4);

  EXPECT_EQ(f.dc->FindRecordIndexByKey(VarArrayOf({Variant(S("Omsk")), Variant(4)})), 3);
  EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(4)), -1);  // one value for two key fields
  // Both parts exist, but in different records, and a match needs them in the same one.
  EXPECT_EQ(f.dc->FindRecordIndexByKey(VarArrayOf({Variant(S("Omsk")), Variant(2)})), -1);

  EXPECT_TRUE(f.dc->LocateByKey(VarArrayOf({Variant(S("Kursk")), Variant(5)})));
  EXPECT_EQ(f.CurrentId(), 5);
  EXPECT_FALSE(f.dc->LocateByKey(VarArrayOf({Variant(S("Kursk")), Variant(6)})));
  EXPECT_EQ(f.FocusedId(), 5);  // in sync mode the focus stays on the dataset's record

  // With a single key field the compound list is empty, so FieldCount is 0 rather than 1, and the
  // key value is a plain value again instead of an array.
  f.dc->SetKeyFieldNames(u"ID");
  EXPECT_EQ(f.dc->KeyField()->FieldCount(), 0);
  EXPECT_EQ(f.dc->GetKeyValues(1).AsInteger(), 2);
}

TEST(cxDBDataLoad, ASingleKeyWidenedToACompoundOneWorksAsOneSetDirectly) {
  TDBFixture f(FiveCities(), "ID");
  f.data->Open();
  ASSERT_EQ(f.dc->FindRecordIndexByKey(Variant(4)), 3);
  // The key changes while the dataset is open, so the lookups below must work without a reopen or
  // an explicit reload.
  f.dc->SetKeyFieldNames(u"CITY;ID");
  ASSERT_NE(f.dc->KeyField(), nullptr);
  EXPECT_EQ(f.dc->KeyField()->FieldCount(), 2);
  EXPECT_EQ(f.dc->KeyField()->Field(), nullptr) << "no dataset field is named by both";
  EXPECT_EQ(f.dc->FindRecordIndexByKey(VarArrayOf({Variant(S("Omsk")), Variant(4)})), 3);
  EXPECT_TRUE(f.dc->LocateByKey(VarArrayOf({Variant(S("Kursk")), Variant(5)})));
  EXPECT_EQ(f.CurrentId(), 5);
  f.dc->SetKeyFieldNames(u"ID");
  EXPECT_EQ(f.dc->KeyField()->FieldCount(), 0);
  EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(4)), 3);
}

TEST(cxDBDataLoad, TwoColumnsOnOneFieldShareOneValue) {
  TDBFixture f(FiveCities());
  int second = f.dc->AddColumn("name");  // differs in letter case only
  f.data->Open();
  // The second column refers to the first one's field instead of holding its own value, which is
  // why an edit made through either shows in both.
  EXPECT_EQ(f.dc->GetDBField(second)->ReferenceField(), f.dc->GetDBField(f.name));
  EXPECT_EQ(f.dc->GetItemByFieldName(u"Name"), f.dc->GetItem(f.name));

  f.dc->ChangeFocusedRowIndex(1);
  ASSERT_TRUE(f.dc->SetEditValue(second, Variant(S("Bob")), evsValue));
  f.dc->Post();
  EXPECT_EQ(f.dc->DisplayTexts(1, f.name), u"Bob");
  EXPECT_EQ(f.dc->DisplayTexts(1, second), u"Bob");
  EXPECT_EQ(f.data->FieldByName(u"NAME")->AsString(), u"Bob");
}

TEST(cxDBDataLoad, ClosingADataSetWithDynamicFieldsUnbindsTheColumnsAndReopeningBindsThem) {
  TDBFixture f(FiveCities());
  f.data->Open();
  ASSERT_NE(f.dc->GetItemField(f.name), nullptr);
  f.data->Close();
  // Closing destroys fields that were created on opening, so a column that kept its pointer would
  // be left with a dangling one.
  for (int i = 0; i < f.dc->GetItemCount(); ++i) EXPECT_EQ(f.dc->GetItemField(i), nullptr) << i;
  EXPECT_EQ(f.dc->GetRecordCount(), 0);
  f.data->Open();
  EXPECT_EQ(f.dc->GetItemField(f.name), f.data->FieldByName(u"NAME"));
  EXPECT_EQ(f.dc->GetRecordCount(), 5);
}

TEST(cxDBDataLoad, AFullLoadGivesUpAPendingEditOfTheDataSet) {
  TDBFixture f(FiveCities());
  f.data->Open();
  f.data->Edit();
  f.data->FieldByName(u"NAME")->SetAsString(u"Changed");
  // The load has to walk the records, so the dataset must leave edit mode first; the edit is
  // cancelled, not posted, and Anna comes back.
  f.dc->DataChanged(dcTotal);
  EXPECT_EQ(f.data->State(), dsBrowse);
  EXPECT_EQ(f.data->FieldByName(u"NAME")->AsString(), u"Anna");
  EXPECT_EQ(f.dc->DisplayTexts(0, f.name), u"Anna");
}

TEST(cxDBDataLoad, ADataSetChangeFollowsWithAFullReload) {
  TDBFixture f(FiveCities());
  f.data->Open();
  // Deleting the last record makes ID 4 the dataset's current one, and the focus must follow it
  // through the reload.
  f.data->Last();
  f.data->Delete();
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(f.FocusedId(), 4);
  f.data->Append();
  f.data->FieldByName(u"ID")->SetAsInteger(9);
  f.data->FieldByName(u"NAME")->SetAsString(u"Ilya");
  f.data->Post();
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 2, 3, 4, 9}));
  EXPECT_EQ(f.FocusedId(), 9);
}

// Closed and reopened while its controls were disabled, the dataset has new field objects: the
// controller rebinds its columns instead of reading through the freed ones.
TEST(cxDBDataLoad, ADataSetReopenedWhileItsControlsWereDisabledRebindsTheColumns) {
  TDBFixture f(FiveCities());
  f.data->Open();
  f.data->DisableControls();
  f.data->Close();
  f.data->Open();
  f.data->MoveBy(2);
  f.data->EnableControls();
  // The pending layout change must already be dealt with when EnableControls returns, because the
  // reads below go through the rebound fields.
  EXPECT_FALSE(f.dc->DBProvider()->DataLink()->LayoutChangePending);
  EXPECT_EQ(f.dc->GetItemField(f.name), f.data->FieldByName(u"NAME"));
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 2, 3, 4, 5}));
  // The move made while controls were disabled counts as well: two steps from ID 1 give ID 3.
  EXPECT_EQ(f.FocusedId(), 3);
  EXPECT_EQ(f.dc->DisplayTexts(4, f.name), u"Dina");
}

// The focus follows every kind of dataset move to the record a full scan by key finds, wherever the
// move lands and however the rows are sorted.
TEST(cxDBDataLoad, EveryMoveOfTheDataSetFocusesTheRecordAScanByKeyFinds) {
  std::vector<std::string> names;
  std::vector<TDBFixture::TRow> rows;
  // 17 and 40 share no factor, so the 40 names are all different, and they run N17, N34, N11 and
  // so on, out of step with the IDs. Sorting by name therefore really reorders the rows.
  for (int i = 1; i <= 40; ++i) names.push_back("N" + std::to_string((i * 17) % 40));
  // The rows keep pointers into the names, so the list of names must be complete first; growing it
  // later could move the strings and leave the pointers dangling.
  for (int i = 1; i <= 40; ++i) rows.push_back({i, names[i - 1].c_str(), "Omsk"});
  TDBFixture f(rows);
  f.data->Open();
  std::vector<TcxDBDataField*> keyFields;
  f.dc->KeyField()->GetFieldList(keyFields);
  struct TMove {
    const char* Name;
    std::function<void(TDBFixture&)> Apply;
  };
  // The moves share one fixture and each starts where the previous one ended, so their order
  // matters: next goes to ID 2, page down to 14, prior to 13, page up to 6. The sort also stays on
  // for the moves after it, where MoveBy still counts in dataset order and not in sorted rows.
  const std::vector<TMove> moves = {
      {"next", [](TDBFixture& x) { x.data->Next(); }},
      {"page down", [](TDBFixture& x) { x.data->MoveBy(12); }},
      {"prior", [](TDBFixture& x) { x.data->Prior(); }},
      {"page up", [](TDBFixture& x) { x.data->MoveBy(-7); }},
      {"last", [](TDBFixture& x) { x.data->Last(); }},
      {"first", [](TDBFixture& x) { x.data->First(); }},
      {"locate far away", [](TDBFixture& x) { x.data->Locate(u"ID", Variant(33), TLocateOptions{}); }},
      {"grid row far away", [](TDBFixture& x) { x.dc->ChangeFocusedRowIndex(21); }},
      {"grid row after a sort", [](TDBFixture& x) {
         x.dc->ChangeSorting(x.name, soDescending);
         x.dc->ChangeFocusedRowIndex(5);
       }},
      {"page down after a sort", [](TDBFixture& x) { x.data->MoveBy(9); }},
      {"grid page after a sort", [](TDBFixture& x) { x.dc->ChangeFocusedRowIndex(x.dc->GetFocusedRowIndex() + 10); }},
  };
  for (const TMove& move : moves) {
    SCOPED_TRACE(move.Name);
    move.Apply(f);
    int scanned = f.dc->FindRecordIndexByKey(Variant(f.CurrentId()));
    // Checked first, since two failed lookups would both give -1 and pass as agreement.
    ASSERT_NE(scanned, -1);
    EXPECT_EQ(f.dc->GetFocusedRecordIndex(), scanned);
    // This lookup takes no key value, only the key fields, and must arrive at the same record as
    // the scan.
    EXPECT_EQ(f.dc->FindRecordIndexByFields(keyFields), scanned);
  }
}
