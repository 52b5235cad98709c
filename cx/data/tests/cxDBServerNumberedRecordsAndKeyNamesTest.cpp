// A dataset controller as a view drives it: key names changed on an open dataset, what an empty
// dataset allows, a refused post, and records that the server numbers posted with smart refresh,
// from the controller's append and from the new-item row.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/data/tests/DBControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"

namespace cxdbnumbered {

// A people table keyed by an auto-increment number, as a server numbers it.
struct TAutoIncTable {
  // Rows 1 to 3 are in place before the dataset opens, so the next number it hands out is 4, the
  // key the tests look for. Key name and smart refresh are set before the source is attached, and
  // opening comes last, so the first load already uses them.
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
  // The controller must go while owner still holds the source and dataset it is attached to.
  // Member order would give the same sequence, as dc is declared after owner.
  ~TAutoIncTable() { dc.reset(); }
  TComponent owner{nullptr};
  // Both objects belong to owner, which frees them; these are plain pointers and must not be
  // deleted here.
  TMemoryDataSet* data;
  TDataSource* source;
  std::unique_ptr<TTestDBController> dc;
  int id, name;
};

}  // namespace cxdbnumbered

TEST(DBControllerOnItsDataSet, AnEmptyDataSetOffersNoDeletion) {
  TDBFixture f({});
  f.data->Open();
  EXPECT_EQ(f.dc->GetEditOperations() & 2, 0);
  EXPECT_NE(f.dc->GetEditOperations() & 4, 0);
  // With no record to delete, both calls must return quietly without reaching the dataset, which
  // the delete count of 0 confirms.
  EXPECT_NO_THROW(f.dc->DeleteFocused());
  EXPECT_NO_THROW(f.dc->DeleteSelection());
  EXPECT_EQ(f.data->DeleteCount(), 0);
}

TEST(DBProviderPosting, SmartRefreshKeepsAServerNumberedRecordInPlace) {
  cxdbnumbered::TAutoIncTable t;
  t.dc->LocateByKey(Variant(3));
  t.dc->Append();
  ASSERT_EQ(t.data->State(), dsInsert);
  // Only the name is typed; the ID is left for the dataset to fill in on posting.
  ASSERT_TRUE(t.dc->SetEditValue(t.name, Variant(S("Gleb")), evsValue));
  t.dc->Post();
  EXPECT_EQ(t.data->InsertCount(), 1);
  ASSERT_EQ(t.dc->GetRecordCount(), 4);
  // Finding the record under 4 shows that the controller took over the number assigned during the
  // post, though smart refresh is on.
  const int record = t.dc->FindRecordIndexByKey(Variant(4));
  // A failed lookup gives -1, so the test stops here rather than read values at that index.
  ASSERT_GE(record, 0);
  EXPECT_EQ(t.dc->Values(record, t.name), Variant(S("Gleb")));
  EXPECT_EQ(t.dc->GetFocusedRecordIndex(), record);
  EXPECT_EQ(t.dc->GetRowCount(), 4);
}

TEST(DBProviderPosting, ARefusedPostKeepsTheRecordsAsTheyWere) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart ? "smart refresh" : "full reload");
    TDBFixture f(FiveCities());
    f.dc->DataModeController()->SetSmartRefresh(smart);
    f.data->Open();
    f.dc->LocateByKey(Variant(4));
    ASSERT_TRUE(f.dc->SetEditValue(f.name, Variant(S("Gennady")), evsValue));
    // Makes the coming post fail after the edit has begun. The dataset then stays in dsEdit with
    // the typed name pending, and only Cancel brings Gleb back.
    f.data->FailNextResolve = S("Violation of UNIQUE KEY");
    EXPECT_ANY_THROW(f.dc->Post());
    EXPECT_EQ(f.data->State(), dsEdit);
    EXPECT_EQ(f.dc->GetRecordCount(), 5);
    f.dc->Cancel();
    const int record = f.dc->FindRecordIndexByKey(Variant(4));
    ASSERT_GE(record, 0);
    EXPECT_EQ(f.dc->Values(record, f.name), Variant(S("Gleb")));
    EXPECT_EQ(f.FocusedId(), 4);
  }
}

TEST(DBProviderPosting, TheNewItemRowPostsAServerNumberedRecordOnce) {
  for (bool smart : {true, false}) {
    SCOPED_TRACE(smart ? "smart refresh" : "full reload");
    cxdbnumbered::TAutoIncTable t;
    t.dc->DataModeController()->SetSmartRefresh(smart);
    t.dc->LocateByKey(Variant(2));
    t.dc->SetNewItemRowEnabled(true);
    t.dc->SetNewItemRowFocused(true);
    ASSERT_TRUE(t.dc->IsNewItemRowActive());
    ASSERT_TRUE(t.dc->SetEditValue(t.name, Variant(S("Gleb")), evsValue));
    // Typing into the new-item row has put the dataset itself into insert state.
    EXPECT_EQ(t.data->State(), dsInsert);
    t.dc->Post();
    EXPECT_EQ(t.data->InsertCount(), 1);
    EXPECT_EQ(t.dc->GetRecordCount(), 4);
    EXPECT_EQ(t.dc->GetRowCount(), 4);
    const int record = t.dc->FindRecordIndexByKey(Variant(4));
    ASSERT_GE(record, 0);
    EXPECT_EQ(t.dc->Values(record, t.name), Variant(S("Gleb")));
    EXPECT_EQ(t.dc->GetFocusedRecordIndex(), record);
    // Counts the name over all records, because a lookup by key would not notice a second copy
    // left over from the new-item row.
    int gleb = 0;
    for (int r = 0; r < t.dc->GetRecordCount(); ++r) gleb += t.dc->Values(r, t.name) == Variant(S("Gleb")) ? 1 : 0;
    EXPECT_EQ(gleb, 1);
  }
}

TEST(DBControllerOnItsDataSet, KeyNamesChangedOnAnOpenDataSet) {
  TDBFixture f(FiveCities());
  f.data->Open();
  // The lower-case name still finds the NAME field. Vera is the third record, hence index 2.
  f.dc->SetKeyFieldNames(u"name");
  EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(S("Vera"))), 2);
  ASSERT_TRUE(f.dc->LocateByKey(Variant(S("Gleb"))));
  EXPECT_EQ(f.CurrentId(), 4);
  // Without key names there is no key field, and a lookup reports -1 instead of still answering by
  // the former key.
  f.dc->SetKeyFieldNames(u"");
  EXPECT_EQ(f.dc->KeyField(), nullptr);
  EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(S("Vera"))), -1);
  // Setting a key again makes lookups work at once, with no reopening: ID 5 is at index 4.
  f.dc->SetKeyFieldNames(u"ID");
  EXPECT_EQ(f.dc->FindRecordIndexByKey(Variant(5)), 4);
  ASSERT_TRUE(f.dc->LocateByKey(Variant(2)));
  EXPECT_EQ(f.CurrentId(), 2);
}

TEST(DBProviderPosting, AnInsertInTheMiddleGetsItsServerNumberInPlace) {
  cxdbnumbered::TAutoIncTable t;
  // Starts the insert from the second of three records, so the new one is not simply added at the
  // end.
  t.dc->LocateByKey(Variant(2));
  t.dc->Insert();
  ASSERT_EQ(t.data->State(), dsInsert);
  ASSERT_TRUE(t.dc->SetEditValue(t.name, Variant(S("Gleb")), evsValue));
  t.dc->Post();
  EXPECT_EQ(t.dc->GetRecordCount(), 4);
  const int record = t.dc->FindRecordIndexByKey(Variant(4));
  ASSERT_GE(record, 0);
  EXPECT_EQ(t.dc->Values(record, t.name), Variant(S("Gleb")));
  EXPECT_EQ(t.dc->GetFocusedRecordIndex(), record);
  // The dataset's cursor must stand on the new record too, not just the controller's focus.
  EXPECT_EQ(t.data->FieldByName(u"ID")->AsInteger(), 4);
}

TEST(DBProviderPosting, ANewItemRowLeftUnpostedLeavesNoRecord) {
  for (bool smart : {true, false}) {
    SCOPED_TRACE(smart ? "smart refresh" : "full reload");
    cxdbnumbered::TAutoIncTable t;
    t.dc->DataModeController()->SetSmartRefresh(smart);
    t.dc->LocateByKey(Variant(2));
    t.dc->SetNewItemRowEnabled(true);
    t.dc->SetNewItemRowFocused(true);
    ASSERT_TRUE(t.dc->SetEditValue(t.name, Variant(S("Gleb")), evsValue));
    // The typed name is dropped before any post, so the insert count stays 0 and the three
    // original records remain.
    t.dc->Cancel();
    EXPECT_EQ(t.data->State(), dsBrowse);
    EXPECT_EQ(t.data->InsertCount(), 0);
    EXPECT_EQ(t.dc->GetRecordCount(), 3);
    EXPECT_EQ(t.dc->GetRowCount(), 3);
    // Typed again and posted, the one record arrives with its number.
    t.dc->SetNewItemRowFocused(true);
    ASSERT_TRUE(t.dc->IsNewItemRowActive());
    ASSERT_TRUE(t.dc->SetEditValue(t.name, Variant(S("Dina")), evsValue));
    t.dc->Post();
    EXPECT_EQ(t.dc->GetRecordCount(), 4);
    // The key is 4, not 5: the abandoned row used up no number.
    const int record = t.dc->FindRecordIndexByKey(Variant(4));
    ASSERT_GE(record, 0);
    EXPECT_EQ(t.dc->Values(record, t.name), Variant(S("Dina")));
  }
}

TEST(DBProviderPosting, ASecondViewOnTheDataSetShowsWhatTheFirstPosted) {
  for (bool smart : {true, false}) {
    SCOPED_TRACE(smart ? "smart refresh" : "full reload");
    cxdbnumbered::TAutoIncTable t;
    auto other = cxCreateDataController<TTestDBController>(nullptr);
    const int otherId = other->AddColumn("ID");
    const int otherName = other->AddColumn("NAME");
    other->SetKeyFieldNames(u"ID");
    // Only this second view changes mode between the passes; the first keeps the smart refresh set
    // by its constructor.
    other->DataModeController()->SetSmartRefresh(smart);
    // The dataset is already open, so attaching the source loads the three records right away.
    other->SetDataSource(t.source);
    ASSERT_EQ(other->GetRecordCount(), 3);

    t.dc->LocateByKey(Variant(2));
    ASSERT_TRUE(t.dc->SetEditValue(t.name, Variant(S("Bogdan")), evsValue));
    t.dc->Post();
    // The second view gets no call of its own between the post and this lookup; the change has to
    // reach it through the shared dataset.
    int record = other->FindRecordIndexByKey(Variant(2));
    ASSERT_GE(record, 0);
    EXPECT_EQ(other->Values(record, otherName), Variant(S("Bogdan")));

    t.dc->SetNewItemRowEnabled(true);
    t.dc->SetNewItemRowFocused(true);
    ASSERT_TRUE(t.dc->SetEditValue(t.name, Variant(S("Gleb")), evsValue));
    t.dc->Post();
    EXPECT_EQ(t.dc->GetRecordCount(), 4);
    EXPECT_EQ(other->GetRecordCount(), 4);
    // Looked up afresh, since the index found earlier belongs to record 2.
    record = other->FindRecordIndexByKey(Variant(4));
    ASSERT_GE(record, 0);
    EXPECT_EQ(other->Values(record, otherName), Variant(S("Gleb")));
    EXPECT_EQ(other->Values(record, otherId), Variant(4));
    // Lets go of the second view while t still holds the source it is attached to.
    other.reset();
  }
}
