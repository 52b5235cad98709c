// A dataset controller driven as a view drives it: columns bound by name, keys and locating with
// grouping and sorting, edits, inserts and deletions through the dataset with and without smart
// refresh, and the typed search of grid mode.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/data/tests/DBControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace cxdbout {

// A people table keyed by an auto-increment number, as a server numbers it.
struct TAutoIncTable {
  // The rows are numbered 1 to 3 here, so the number the dataset gives the next inserted record is
  // 4, the key the tests look up. The source is attached while the dataset is still closed;
  // opening it last is what loads the records.
  TAutoIncTable() {
    data = new TMemoryDataSet(&owner);
    data->AddFieldDef(u"ID", ftAutoInc);
    data->AddFieldDef(u"NAME", ftWideString, 50);
    data->AddRow({1, S("Anna")});
    data->AddRow({2, S("Boris")});
    data->AddRow({3, S("Vera")});
    source = new TDataSource(&owner);
    source->SetDataSet(data);
    dc = cxCreateDataController<TTestDBController>(nullptr);
    id = dc->AddColumn("ID");
    name = dc->AddColumn("NAME");
    dc->SetKeyFieldNames(u"ID");
    dc->DataModeController()->SetSmartRefresh(true);
    dc->SetDataSource(source);
    data->Open();
  }
  // The controller goes first, while the dataset and the source it refers to still exist. The
  // owner is the first member, so it is destroyed last and frees both.
  ~TAutoIncTable() { dc.reset(); }
  TComponent owner{nullptr};
  TMemoryDataSet* data;
  TDataSource* source;
  std::unique_ptr<TTestDBController> dc;
  int id, name;
};

}  // namespace cxdbout

TEST(DBControllerFromOutside, ColumnNamesMatchWithoutCaseInEitherAlphabet) {
  LocaleScope ru("ru-RU");
  TComponent owner(nullptr);
  auto* data = new TMemoryDataSet(&owner);
  data->AddFieldDef(S("ФАМИЛИЯ"), ftWideString, 50);
  data->AddFieldDef(u"Name", ftWideString, 50);
  data->AddRow({S("Иванов"), S("Ivan")});
  auto* source = new TDataSource(&owner);
  source->SetDataSet(data);
  auto dc = cxCreateDataController<TTestDBController>(nullptr);
  // Neither column is spelled like its field: Фамилия against ФАМИЛИЯ, NAME against Name. The
  // lookups below use a third spelling of each, so binding a column and finding one by name both
  // have to ignore case.
  const int surname = dc->AddColumn("Фамилия");
  const int latin = dc->AddColumn("NAME");
  dc->SetDataSource(source);
  data->Open();
  EXPECT_EQ(dc->GetItemByFieldName(S("фамилия")), dc->GetItem(surname));
  EXPECT_EQ(dc->GetItemByFieldName(S("name")), dc->GetItem(latin));
  ASSERT_NE(dc->GetItemField(surname), nullptr);
  EXPECT_EQ(dc->Values(0, surname), Variant(S("Иванов")));
  EXPECT_EQ(dc->Values(0, latin), Variant(S("Ivan")));
  dc.reset();
}

TEST(DBControllerFromOutside, TwoColumnsOnOneFieldShowOneEditedValue) {
  TDBFixture f(FiveCities());
  const int again = f.dc->AddColumn("name");
  f.data->Open();
  ASSERT_TRUE(f.dc->LocateByKey(Variant(2)));
  const int record = f.dc->GetFocusedRecordIndex();
  EXPECT_EQ(f.dc->Values(record, again), Variant(S("Boris")));
  ASSERT_TRUE(f.dc->SetEditValue(again, Variant(S("Bogdan")), evsValue));
  f.dc->Post();
  EXPECT_EQ(f.data->FieldByName(u"NAME")->AsVariant(), Variant(S("Bogdan")));
  // The record index is read again so that the checks don't depend on the old one surviving the
  // post.
  const int after = f.dc->GetFocusedRecordIndex();
  EXPECT_EQ(f.dc->Values(after, f.name), Variant(S("Bogdan")));
  EXPECT_EQ(f.dc->Values(after, again), Variant(S("Bogdan")));
}

TEST(DBControllerFromOutside, ClosingTheDataSetUnbindsColumnsAndReopeningBindsThemAgain) {
  TDBFixture f(FiveCities());
  f.data->Open();
  ASSERT_NE(f.dc->GetItemField(f.name), nullptr);
  f.data->Close();
  EXPECT_EQ(f.dc->GetItemField(f.name), nullptr);
  EXPECT_EQ(f.dc->GetRecordCount(), 0);
  f.data->Open();
  ASSERT_NE(f.dc->GetItemField(f.name), nullptr);
  // Compared with the field the dataset has now, not with a pointer kept from before the close,
  // since reopening may create the fields anew.
  EXPECT_EQ(f.dc->GetItemField(f.name), f.data->FieldByName(u"NAME"));
  EXPECT_EQ(f.dc->GetRecordCount(), 5);
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(DBControllerFromOutside, LocatingByKeyOpensTheCollapsedGroupAndMovesTheDataSet) {
  TDBFixture f(FiveCities());
  f.data->Open();
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  // Runs from the last row up: collapsing a group removes only rows below it, so the indexes still
  // to be visited stay valid.
  for (int row = f.dc->GetRowCount() - 1; row >= 0; --row)
    if (f.dc->GetRowInfo(row).Level == 0) f.dc->Groups()->ChangeExpanding(row, false, true);
  ASSERT_TRUE(f.dc->LocateByKey(Variant(4)));
  EXPECT_EQ(f.FocusedId(), 4);
  EXPECT_EQ(f.CurrentId(), 4);
  // Level 0 is a group row, so level 1 shows that the focus is on the record itself and not on the
  // header of its group.
  const TcxRowInfo info = f.dc->GetRowInfo(f.dc->GetFocusedRowIndex());
  EXPECT_EQ(info.Level, 1);
  // The focus moved by a user moves the dataset by key, whatever the sorting.
  f.dc->ChangeSorting(f.name, soDescending);
  f.dc->ChangeFocusedRowIndex(f.dc->GetFocusedRowIndex() - 1);
  // The two ids are compared with each other and not with a fixed number; what matters is that
  // focus and dataset agree after the move.
  EXPECT_EQ(f.CurrentId(), f.FocusedId());
}

TEST(DBControllerFromOutside, WithoutSyncModeTheDataSetStaysWhereItIs) {
  TDBFixture f(FiveCities());
  f.data->Open();
  f.dc->DataModeController()->SetSyncMode(false);
  f.data->First();
  // Row 3 is id 4. The dataset was put on id 1 just before, so it would show at once if the focus
  // still moved it.
  f.dc->ChangeFocusedRowIndex(3);
  EXPECT_EQ(f.FocusedId(), 4);
  EXPECT_EQ(f.CurrentId(), 1);
  f.dc->DataModeController()->SetSyncMode(true);
  // With sync mode on again, the next change of focus takes the dataset along: row 2 is id 3.
  f.dc->ChangeFocusedRowIndex(2);
  EXPECT_EQ(f.CurrentId(), 3);
}

TEST(DBControllerFromOutside, CompoundKeysComeAsArraysAndFindTheirRecord) {
  TDBFixture f(FiveCities(), "CITY;ID");
  f.data->Open();
  ASSERT_NE(f.dc->KeyField(), nullptr);
  EXPECT_EQ(f.dc->KeyField()->FieldCount(), 2);
  // The values in the array stand in the order of the key field names, the city first and then the
  // id.
  const int record = f.dc->FindRecordIndexByKey(VarArrayOf({Variant(S("Omsk")), Variant(4)}));
  ASSERT_GE(record, 0);
  EXPECT_EQ(f.dc->Values(record, f.id).AsInteger(), 4);
  const Variant keys = f.dc->GetKeyValues(record);
  ASSERT_TRUE(VarIsArray(keys));
  EXPECT_EQ(VarArrayGet(keys, {0}), Variant(S("Omsk")));
  EXPECT_EQ(VarArrayGet(keys, {1}), Variant(4));
  // Omsk and 2 are both in the table, but Boris, id 2, is not in Omsk, so no single record matches
  // the whole key.
  EXPECT_EQ(f.dc->FindRecordIndexByKey(VarArrayOf({Variant(S("Omsk")), Variant(2)})), -1);
  ASSERT_TRUE(f.dc->LocateByKey(VarArrayOf({Variant(S("Kursk")), Variant(5)})));
  EXPECT_EQ(f.CurrentId(), 5);
  // Five records have the indexes 0 to 4, so 5 is one past the end. An index out of range raises,
  // while a key that isn't found merely gives -1.
  EXPECT_THROW(f.dc->GetKeyValues(5), EcxInvalidDataControllerOperation);
}

TEST(DBControllerFromOutside, LocatingByKeyInGridModeReachesRecordsOutsideTheWindow) {
  TDBFixture f(FiveCities());
  f.dc->DataModeController()->SetGridModeBufferCount(2);
  f.dc->DataModeController()->SetGridMode(true);
  f.data->Open();
  ASSERT_TRUE(f.dc->IsGridMode());
  // The window holds 2 records, so id 5 can't be found among the loaded ones and has to be reached
  // through the dataset.
  ASSERT_TRUE(f.dc->LocateByKey(Variant(5)));
  EXPECT_EQ(f.CurrentId(), 5);
  EXPECT_EQ(f.FocusedId(), 5);
  // A failed search must leave no trace: whatever walking it took, the dataset is on id 5 again
  // afterwards.
  EXPECT_FALSE(f.dc->LocateByKey(Variant(42)));
  EXPECT_EQ(f.CurrentId(), 5);
}

TEST(DBControllerFromOutside, TypedSearchInGridModeWalksTheDataSet) {
  TDBFixture f(FiveCities());
  f.dc->DataModeController()->SetGridModeBufferCount(2);
  f.dc->DataModeController()->SetGridMode(true);
  f.data->Open();
  TcxDataControllerSearch* search = f.dc->Search();
  f.dc->LocateByKey(Variant(4));
  // From Gleb the walk goes round to the top for Anna.
  ASSERT_TRUE(search->Locate(f.name, S("a")));
  EXPECT_EQ(f.CurrentId(), 1);
  EXPECT_EQ(f.FocusedId(), 1);
  ASSERT_TRUE(search->Locate(f.name, S("d")));
  EXPECT_EQ(f.CurrentId(), 5);
  // No other Dina below: the search stays on the last match.
  EXPECT_FALSE(search->LocateNext(true));
  EXPECT_EQ(f.CurrentId(), 5);
  // A next match that isn't found doesn't end the search; the text typed so far stays in force.
  EXPECT_TRUE(search->GetSearching());
  // Unlike a plain miss on the next match, this starts over with new text. It finds nothing
  // either, and the dataset must not be left where the walk ended.
  EXPECT_FALSE(search->Locate(f.name, S("zz")));
  EXPECT_EQ(f.CurrentId(), 5);
}

TEST(DBControllerFromOutside, EditValuesByTextAndWithoutABoundField) {
  TDBFixture f(FiveCities());
  const int unbound = f.dc->AddColumn("PHONE");
  f.data->Open();
  f.dc->LocateByKey(Variant(3));
  // The dataset has no PHONE field, so there is nothing to write the value to and the edit is
  // refused by the result, not by an exception.
  EXPECT_FALSE(f.dc->SetEditValue(unbound, Variant(S("123")), evsValue));
  EXPECT_EQ(f.dc->GetEditValue(f.id, evsText), Variant(S("3")));
  // Vera's city is null in the sample data, and it comes back as null instead of an empty text.
  EXPECT_TRUE(VarIsNull(f.dc->GetEditValue(f.city, evsValue)));
  // Given as text, 33 is converted to the field's integer type. The dataset holds it at once,
  // before any post, and Cancel brings the 3 back.
  ASSERT_TRUE(f.dc->SetEditValue(f.id, Variant(S("33")), evsText));
  EXPECT_EQ(f.data->FieldByName(u"ID")->AsInteger(), 33);
  f.dc->Cancel();
  EXPECT_EQ(f.CurrentId(), 3);
}

TEST(DBControllerFromOutside, AnEmptyDataSetOffersNoDeletion) {
  TDBFixture f({});
  f.data->Open();
  EXPECT_EQ(f.dc->GetEditOperations() & 2, 0);
  EXPECT_NE(f.dc->GetEditOperations() & 4, 0);
  // With no record to act on, both calls return without raising and no deletion reaches the
  // dataset, so its count stays 0.
  EXPECT_NO_THROW(f.dc->DeleteFocused());
  EXPECT_NO_THROW(f.dc->DeleteSelection());
  EXPECT_EQ(f.data->DeleteCount(), 0);
}

TEST(DBProviderFromOutside, AnInsertFinishesTheEditInProgress) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart ? "smart refresh" : "full reload");
    TDBFixture f(FiveCities());
    f.dc->DataModeController()->SetSmartRefresh(smart);
    f.data->Open();
    f.dc->LocateByKey(Variant(2));
    ASSERT_TRUE(f.dc->SetEditValue(f.name, Variant(S("Bogdan")), evsValue));
    // Insert posts the pending name first, which the update count of 1 proves, and only then opens
    // the new record. Cancel below therefore drops just the new record: Bogdan stays and the count
    // is 5 again.
    f.dc->Insert();
    EXPECT_EQ(f.data->UpdateCount(), 1);
    EXPECT_EQ(f.data->State(), dsInsert);
    f.dc->Cancel();
    const int record = f.dc->FindRecordIndexByKey(Variant(2));
    ASSERT_GE(record, 0);
    EXPECT_EQ(f.dc->Values(record, f.name), Variant(S("Bogdan")));
    EXPECT_EQ(f.dc->GetRecordCount(), 5);

    // An edit with nothing changed is dropped, not posted.
    f.dc->LocateByKey(Variant(3));
    f.dc->Edit();
    ASSERT_EQ(f.data->State(), dsEdit);
    f.dc->Insert();
    // The count is still the 1 from the first half, so the untouched edit of id 3 sent no update.
    EXPECT_EQ(f.data->UpdateCount(), 1);
    EXPECT_EQ(f.data->State(), dsInsert);
    f.dc->Cancel();
    EXPECT_EQ(f.dc->GetRecordCount(), 5);
  }
}

TEST(DBProviderFromOutside, SmartRefreshKeepsAServerNumberedRecordInPlace) {
  cxdbout::TAutoIncTable t;
  t.dc->LocateByKey(Variant(3));
  t.dc->Append();
  ASSERT_EQ(t.data->State(), dsInsert);
  // Only the name is set. The record's number is not known until the post, so smart refresh has to
  // take it from the dataset to find the record under key 4.
  ASSERT_TRUE(t.dc->SetEditValue(t.name, Variant(S("Gleb")), evsValue));
  t.dc->Post();
  EXPECT_EQ(t.data->InsertCount(), 1);
  ASSERT_EQ(t.dc->GetRecordCount(), 4);
  const int record = t.dc->FindRecordIndexByKey(Variant(4));
  ASSERT_GE(record, 0);
  EXPECT_EQ(t.dc->Values(record, t.name), Variant(S("Gleb")));
  EXPECT_EQ(t.dc->GetFocusedRecordIndex(), record);
  // Rows are counted besides records: a leftover row for the record as it was before it had its
  // number would make 5.
  EXPECT_EQ(t.dc->GetRowCount(), 4);
}

TEST(DBProviderFromOutside, SmartRefreshShowsARecordUnderItsEditedKey) {
  TDBFixture f(FiveCities());
  f.dc->DataModeController()->SetSmartRefresh(true);
  f.data->Open();
  f.dc->LocateByKey(Variant(2));
  ASSERT_TRUE(f.dc->SetEditValue(f.id, Variant(20), evsValue));
  f.dc->Post();
  EXPECT_EQ(f.data->UpdateCount(), 1);
  // The old key must stop finding the record. Together with the count of 5 below, this shows that
  // the record was rekeyed and not added a second time under 20.
  EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(2)), -1);
  const int record = f.dc->FindRecordIndexByKey(Variant(20));
  ASSERT_GE(record, 0);
  EXPECT_EQ(f.dc->Values(record, f.name), Variant(S("Boris")));
  EXPECT_EQ(f.dc->GetRecordCount(), 5);
  EXPECT_EQ(f.CurrentId(), 20);
  EXPECT_EQ(f.FocusedId(), 20);
}

TEST(DBProviderFromOutside, SmartDeletionsLeaveTheDataSetAndTheRowsAlike) {
  TDBFixture f(FiveCities());
  f.dc->DataModeController()->SetSmartRefresh(true);
  f.data->Open();
  f.dc->SetMultiSelect(true);
  f.dc->LocateByKey(Variant(2));
  f.dc->ChangeSorting(f.name, soDescending);
  // Cleared so that a row selected by the locating above can't add to the count; only the three
  // chosen keys may be deleted.
  f.dc->ClearSelection();
  // The path goes from key to record to row because the sorting makes them differ: by name
  // descending the ids stand as 3, 4, 5, 2, 1, so id 1 is record 0 but row 4.
  for (int key : {1, 4, 5}) f.dc->ChangeRowSelection(f.dc->GetRowIndexByRecordIndex(f.dc->FindRecordIndexByKey(Variant(key)), false), true);
  ASSERT_EQ(f.dc->GetSelectedCount(), 3);
  f.dc->DeleteSelection();
  EXPECT_EQ(f.data->DeleteCount(), 3);
  EXPECT_EQ(f.DataSetIds(), (std::vector<int>{2, 3}));
  EXPECT_EQ(f.dc->GetRecordCount(), 2);
  EXPECT_EQ(f.dc->GetRowCount(), 2);
  EXPECT_EQ(f.CurrentId(), f.FocusedId());
  // Either of ids 2 and 3 may have the focus here, so the checks look at how many records remain
  // and at the focus agreeing with the dataset.
  f.dc->DeleteFocused();
  EXPECT_EQ(f.DataSetIds().size(), 1u);
  EXPECT_EQ(f.dc->GetRecordCount(), 1);
  EXPECT_EQ(f.CurrentId(), f.FocusedId());
}

TEST(DBProviderFromOutside, ARefusedPostKeepsTheRecordsAsTheyWere) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart ? "smart refresh" : "full reload");
    TDBFixture f(FiveCities());
    f.dc->DataModeController()->SetSmartRefresh(smart);
    f.data->Open();
    f.dc->LocateByKey(Variant(4));
    ASSERT_TRUE(f.dc->SetEditValue(f.name, Variant(S("Gennady")), evsValue));
    // Makes one post fail the way a server refuses a duplicate key. The exception has to come out
    // of Post, and the dataset stays in edit so that the user's change can be corrected or
    // cancelled.
    f.data->FailNextResolve = S("Violation of UNIQUE KEY");
    EXPECT_ANY_THROW(f.dc->Post());
    EXPECT_EQ(f.data->State(), dsEdit);
    EXPECT_EQ(f.dc->GetRecordCount(), 5);
    f.dc->Cancel();
    const int record = f.dc->FindRecordIndexByKey(Variant(4));
    ASSERT_GE(record, 0);
    // Cancel undoes the refused name in the loaded records too, not only in the dataset.
    EXPECT_EQ(f.dc->Values(record, f.name), Variant(S("Gleb")));
    EXPECT_EQ(f.FocusedId(), 4);
  }
}

TEST(DBProviderFromOutside, TheNewItemRowPostsAServerNumberedRecordOnce) {
  for (bool smart : {true, false}) {
    SCOPED_TRACE(smart ? "smart refresh" : "full reload");
    cxdbout::TAutoIncTable t;
    t.dc->DataModeController()->SetSmartRefresh(smart);
    t.dc->LocateByKey(Variant(2));
    t.dc->SetNewItemRowEnabled(true);
    t.dc->SetNewItemRowFocused(true);
    ASSERT_TRUE(t.dc->IsNewItemRowActive());
    // The first value typed into the new item row is what puts the dataset into insert.
    ASSERT_TRUE(t.dc->SetEditValue(t.name, Variant(S("Gleb")), evsValue));
    EXPECT_EQ(t.data->State(), dsInsert);
    t.dc->Post();
    EXPECT_EQ(t.data->InsertCount(), 1);
    EXPECT_EQ(t.dc->GetRecordCount(), 4);
    // The new item row is still enabled but isn't counted among the rows.
    EXPECT_EQ(t.dc->GetRowCount(), 4);
    const int record = t.dc->FindRecordIndexByKey(Variant(4));
    ASSERT_GE(record, 0);
    EXPECT_EQ(t.dc->Values(record, t.name), Variant(S("Gleb")));
    EXPECT_EQ(t.dc->GetFocusedRecordIndex(), record);
    // Counts the records by name, since one could arrive twice, from the insert and again from the
    // refresh, and a lookup by key would stop at the first.
    int gleb = 0;
    for (int r = 0; r < t.dc->GetRecordCount(); ++r) gleb += t.dc->Values(r, t.name) == Variant(S("Gleb")) ? 1 : 0;
    EXPECT_EQ(gleb, 1);
  }
}

TEST(DBControllerFromOutside, KeysAndColumnNamesChangedOnAnOpenDataSet) {
  TDBFixture f(FiveCities());
  f.data->Open();
  f.dc->SetKeyFieldNames(u"name");
  EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(S("Vera"))), 2);
  ASSERT_TRUE(f.dc->LocateByKey(Variant(S("Gleb"))));
  EXPECT_EQ(f.CurrentId(), 4);
  // Empty names remove the key altogether. Vera is still loaded, yet nothing can be found by key
  // until names are set again.
  f.dc->SetKeyFieldNames(u"");
  EXPECT_EQ(f.dc->KeyField(), nullptr);
  EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(S("Vera"))), -1);
  f.dc->SetKeyFieldNames(u"ID");
  EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(5)), 4);

  // Rebinding a column on an open dataset reloads its values: record 0 shows Omsk in both columns,
  // then Anna again once the name is restored, while the city column stays as it was.
  f.dc->ChangeFieldName(f.name, u"CITY");
  EXPECT_EQ(f.dc->GetItemFieldName(f.name), S("CITY"));
  EXPECT_EQ(f.dc->Values(0, f.name), Variant(S("Omsk")));
  EXPECT_EQ(f.dc->Values(0, f.city), Variant(S("Omsk")));
  f.dc->ChangeFieldName(f.name, u"NAME");
  EXPECT_EQ(f.dc->Values(0, f.name), Variant(S("Anna")));
  EXPECT_EQ(f.dc->Values(0, f.city), Variant(S("Omsk")));
  EXPECT_THROW(f.dc->ChangeFieldName(7, u"NAME"), EcxInvalidDataControllerOperation);
}

TEST(DBControllerFromOutside, AReopenInsideABracketLoadsOnceWhenItCloses) {
  TDBFixture f(FiveCities());
  f.data->Open();
  int changed = 0;
  // Set after the first open, so that load isn't counted.
  f.dc->OnDataChanged = [&](TObject*) { ++changed; };
  f.dc->BeginUpdate();
  f.dc->BeginUpdate();
  f.data->Close();
  f.data->AddRow({6, S("Egor"), S("Omsk")});
  f.data->Open();
  f.dc->EndUpdate();
  // Brackets nest: the inner end still leaves one open, so nothing is loaded yet. The outer one
  // then raises a single event for the close and the open together, and Egor, added while closed,
  // is there.
  EXPECT_EQ(changed, 0);
  f.dc->EndUpdate();
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(f.dc->GetRecordCount(), 6);
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(DBControllerFromOutside, GridModeNavigationMovesTheDataSet) {
  TDBFixture f(FiveCities());
  f.dc->DataModeController()->SetGridModeBufferCount(2);
  f.dc->DataModeController()->SetGridMode(true);
  f.data->Open();
  f.dc->GotoFirst();
  EXPECT_TRUE(f.dc->IsBOF());
  EXPECT_EQ(f.CurrentId(), 1);
  // Two steps from id 1 lead past the window of 2 records, so the window has to move along with
  // the dataset.
  f.dc->GotoNext();
  f.dc->GotoNext();
  EXPECT_EQ(f.CurrentId(), 3);
  EXPECT_EQ(f.FocusedId(), 3);
  f.dc->GotoLast();
  EXPECT_EQ(f.CurrentId(), 5);
  EXPECT_EQ(f.FocusedId(), 5);
  // The end is reported after a move past the last record, and that move leaves the dataset on id
  // 5. From there, three back is id 2.
  f.dc->GotoNext();
  EXPECT_TRUE(f.dc->IsEOF());
  EXPECT_EQ(f.CurrentId(), 5);
  f.dc->MoveBy(-3);
  EXPECT_EQ(f.CurrentId(), 2);
  EXPECT_EQ(f.FocusedId(), 2);
  // The first step reaches id 1; the second has nowhere to go, stays there and sets the beginning
  // flag.
  f.dc->GotoPrev();
  f.dc->GotoPrev();
  EXPECT_EQ(f.CurrentId(), 1);
  EXPECT_TRUE(f.dc->IsBOF());
}
