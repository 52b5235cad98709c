// A dataset controller's keys, field binding, grid mode, focus synchronisation and loading, seen
// from the application: values, focus and the dataset's own position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/data/tests/DBControllerFixture.h"
#include "platform/data/Field.h"
#include "platform/data/FieldDefs.h"
#include "platform/data/FieldTypes.h"

namespace dbkeysgrid_tests {

// The shared fixture over an opened dataset.
struct TDbkeysgridFixture : TDBFixture {
  // The base fixture is fully built before the body opens the dataset, so opening happens with the
  // controller already in place. The key names pass through unchanged; a test that needs a
  // compound key hands in "ID;NAME".
  explicit TDbkeysgridFixture(const char* AKeyFieldNames = "ID") : TDBFixture(FiveCities(), AKeyFieldNames) {
    data->Open();
  }
};

TEST(DBControllerKeys, ItemsAreFoundAndBoundByNameWithoutCase) {
  TDbkeysgridFixture f;
  // Lookup by name returns the very item object that the column index gives, so the two ways of
  // addressing a column can be mixed.
  EXPECT_EQ(f.dc->GetItemByFieldName(u"nAmE"), f.dc->GetItem(f.name));
  // An unknown field name gives null rather than an exception, unlike the bad column indexes
  // further down.
  EXPECT_EQ(f.dc->GetItemByFieldName(u"SALARY"), nullptr);
  // A second column bound to the same field in other letters shares its value.
  int again = f.dc->AddColumn("name");
  EXPECT_EQ(f.dc->GetItemField(again), f.data->FieldByName(u"NAME"));
  EXPECT_EQ(f.dc->DisplayTexts(1, again), S("Boris"));
  f.dc->ChangeFocusedRecordIndex(1);
  // The edit goes to the focused record, which is why record 1 is focused first. After Post both
  // columns must show the new text, because they read one field and keep no value of their own.
  ASSERT_TRUE(f.dc->SetEditValue(f.name, S("Bogdan"), evsValue));
  f.dc->Post();
  EXPECT_EQ(f.dc->DisplayTexts(1, again), S("Bogdan"));
  EXPECT_EQ(f.dc->DisplayTexts(1, f.name), S("Bogdan"));
  // These are the nearest invalid indexes on either side: columns run from 0 to GetItemCount() -
  // 1.
  for (int bad : {-1, f.dc->GetItemCount()}) {
    EXPECT_THROW(f.dc->ChangeFieldName(bad, u"ID"), EcxInvalidDataControllerOperation);
    EXPECT_THROW(f.dc->GetItemFieldName(bad), EcxInvalidDataControllerOperation);
  }
  // Five records have indexes 0 to 4, so 5 is the first one past the end.
  EXPECT_THROW(f.dc->GetKeyValues(5), EcxInvalidDataControllerOperation);
}

// Case folding has to work beyond ASCII, both when an item is looked up and when a column is bound
// to its field.
TEST(DBControllerKeys, CyrillicFieldNamesAreFoundAndSharedWithoutCase) {
  TComponent owner(nullptr);
  auto* data = new TMemoryDataSet(&owner);
  data->AddFieldDef(u"КОД", ftInteger);
  data->AddFieldDef(u"ИМЯ", ftWideString, 20);
  data->AddRow({1, S("Анна")});
  auto* source = new TDataSource(&owner);
  source->SetDataSet(data);
  // Here the dataset is open before the controller gets its source, so the columns are bound on
  // connecting rather than on opening.
  data->Open();
  auto dc = cxCreateDataController<TTestDBController>(nullptr);
  int name = dc->AddColumn("ИМЯ");
  dc->SetKeyFieldNames(u"КОД");
  dc->SetDataSource(source);
  EXPECT_EQ(dc->GetItemByFieldName(u"имя"), dc->GetItem(name));
  EXPECT_EQ(dc->GetItemByFieldName(u"Имя"), dc->GetItem(name));
  // A second column by the same name in other letters shares the first one's value.
  int again = dc->AddColumn("имя");
  // Two columns now match the name, and the lookup still answers with the one added first.
  EXPECT_EQ(dc->GetItemByFieldName(u"ИМЯ"), dc->GetItem(name));
  EXPECT_EQ(dc->GetItemField(name), data->FieldByName(u"ИМЯ"));
  EXPECT_EQ(dc->GetItemField(again), dc->GetItemField(name));
  EXPECT_EQ(dc->DisplayTexts(0, again), S("Анна"));
  EXPECT_EQ(dc->FindRecordIndexByKey(Variant(1)), 0);
  // The controller goes while the dataset and source, which belong to owner, still exist.
  dc.reset();
}

// People whose CITY is a lookup over a compound key (REGION;CITYID) into a list of cities.
struct TDbkeysgridLookupFixture {
  TDbkeysgridLookupFixture() {
    cities = new TMemoryDataSet(&owner);
    cities->AddFieldDef(u"REGION", ftInteger);
    cities->AddFieldDef(u"CITYID", ftInteger);
    cities->AddFieldDef(u"CITYNAME", ftWideString, 30);
    // Both cities have CITYID 1 and differ only in REGION, so a lookup that used CITYID alone
    // could not tell Omsk from Tver.
    cities->AddRow({1, 1, S("Omsk")});
    cities->AddRow({2, 1, S("Tver")});
    cities->Open();
    people = new TMemoryDataSet(&owner);
    people->AddFieldDef(u"ID", ftInteger);
    people->AddFieldDef(u"REGION", ftInteger);
    people->AddFieldDef(u"CITYID", ftInteger);
    people->AddRow({1, 1, 1});
    people->AddRow({2, 2, 1});
    // Person 3 repeats the key pair of person 1. Grouped by city, the three people therefore give
    // two groups: Omsk with persons 1 and 3, Tver with person 2.
    people->AddRow({3, 1, 1});
    // The stored columns get their field objects here, beside the lookup field made below, so that
    // all four exist before the dataset is opened.
    for (const char16_t* name : {u"ID", u"REGION", u"CITYID"})
      people->FieldDefs()->Find(name)->CreateField(&owner, people);
    auto* lookup = new TWideStringField(&owner);
    lookup->SetFieldName(u"CITY");
    lookup->SetFieldKind(fkLookup);
    // The names in the two key lists pair up by position: REGION with REGION, then CITYID with
    // CITYID. Both lists must keep the same order and length.
    lookup->SetKeyFields(u"REGION;CITYID");
    lookup->SetLookupDataSet(cities);
    lookup->SetLookupKeyFields(u"REGION;CITYID");
    lookup->SetLookupResultField(u"CITYNAME");
    lookup->SetDataSet(people);
    source = new TDataSource(&owner);
    source->SetDataSet(people);
    dc = cxCreateDataController<TTestDBController>(nullptr);
    id = dc->AddColumn("ID");
    city = dc->AddColumn("CITY");
    dc->KeyItem = city;
    dc->SetKeyFieldNames(u"ID");
    dc->SetDataSource(source);
    // People open last, when the lookup field, the columns and the source are connected. The
    // cities must be open already for the lookup to find names.
    people->Open();
  }
  // The controller is released before the members are destroyed, so it never outlives the datasets
  // it is attached to.
  ~TDbkeysgridLookupFixture() { dc.reset(); }
  // Declared first and so destroyed last. It owns the datasets, fields and source, and the plain
  // pointers below must not be deleted separately.
  TComponent owner{nullptr};
  TMemoryDataSet* cities;
  TMemoryDataSet* people;
  TDataSource* source;
  std::unique_ptr<TTestDBController> dc;
  int id, city;
};

TEST(DBControllerKeys, ACompoundLookupColumnGroupsAndFiltersByItsKeys) {
  TDbkeysgridLookupFixture f;
  TcxDBDataField* field = f.dc->GetDBField(f.city);
  ASSERT_EQ(field->FieldCount(), 2);
  EXPECT_EQ(f.dc->DisplayTexts(1, f.city), S("Tver"));
  Variant value;
  // Record 1 is person 2, whose keys are REGION 2 and CITYID 1. Grouping needs the whole key, so
  // the value is an array, {2, 1}, in the order of the key fields.
  f.dc->GetGroupingValue(1, field, value);
  ASSERT_TRUE(VarIsArray(value));
  EXPECT_EQ(VarArrayGet(value, {0}).AsInteger(), 2);
  EXPECT_EQ(VarArrayGet(value, {1}).AsInteger(), 1);
  // A filter works on a single field, so only the first key is returned: the same variant now
  // holds the plain number 2, and the filter name is REGION to match.
  f.dc->GetFilterValue(1, field, value);
  EXPECT_EQ(value.AsInteger(), 2);
  EXPECT_EQ(f.dc->GetItemFilterName(f.dc->GetItem(f.city)), S("REGION"));
}

TEST(DBControllerKeys, AnInsertIntoAGroupOfALookupColumnTakesItsKeys) {
  TDbkeysgridLookupFixture f;
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  ASSERT_EQ(f.dc->GetRowCount(), 2);
  // Row 1 is the Tver group; opening it adds row 2 beneath, the row that gets the focus.
  f.dc->Groups()->ChangeExpanding(1, true, false);
  // Rows: Omsk, Tver, person 2.
  ASSERT_EQ(f.dc->GetRowRecordIndex(2), 1);
  f.dc->ChangeFocusedRowIndex(2);
  // The new record is inserted while a Tver row is focused, so it takes that group's key fields,
  // REGION 2 and CITYID 1. Only ID is entered by hand; the city name then follows from the lookup.
  f.dc->Insert();
  f.dc->SetEditValue(f.id, Variant(4), evsValue);
  f.dc->Post();
  // Puts the dataset on the posted record, since the field reads below return values of the
  // current one.
  ASSERT_TRUE(f.people->Locate(u"ID", Variant(4), {}));
  EXPECT_EQ(f.people->FieldByName(u"REGION")->AsInteger(), 2);
  EXPECT_EQ(f.people->FieldByName(u"CITYID")->AsInteger(), 1);
  EXPECT_EQ(f.people->FieldByName(u"CITY")->AsString(), S("Tver"));
}

TEST(DBControllerKeys, RenamingAColumnRebindsItAndItsValues) {
  TDbkeysgridFixture f;
  // Two columns are bound to NAME until the column is renamed back. The last check shows that the
  // NAME column was not disturbed by either change.
  f.dc->ChangeFieldName(f.city, u"NAME");
  EXPECT_EQ(f.dc->GetItemField(f.city), f.data->FieldByName(u"NAME"));
  EXPECT_EQ(f.dc->DisplayTexts(0, f.city), S("Anna"));
  f.dc->ChangeFieldName(f.city, u"CITY");
  EXPECT_EQ(f.dc->DisplayTexts(0, f.city), S("Omsk"));
  EXPECT_EQ(f.dc->DisplayTexts(0, f.name), S("Anna"));
}

TEST(DBControllerSync, FocusAndTheDatasetFollowEachOther) {
  TDbkeysgridFixture f;
  f.dc->ChangeSorting(f.name, soDescending);
  // Sorted by name downwards, the first row is ID 3, so focusing row 0 has to move the dataset to
  // that record and not to its first one.
  f.dc->ChangeFocusedRowIndex(0);
  EXPECT_EQ(f.CurrentId(), 3);
  f.data->Locate(u"ID", Variant(2), {});
  EXPECT_EQ(f.FocusedId(), 2);
  // With synchronisation off the focus goes to row 0, ID 3, while the dataset stays on ID 2. The
  // two now differ, which gives the switch back on something to repair.
  f.dc->DataModeController()->SetSyncMode(false);
  f.dc->ChangeFocusedRowIndex(0);
  EXPECT_EQ(f.CurrentId(), 2);
  // Switched on again, the focus follows the dataset at once.
  f.dc->DataModeController()->SetSyncMode(true);
  EXPECT_EQ(f.FocusedId(), 2);
}

TEST(DBControllerSync, LoadingKeepsTheDatasetPositionAndFocusesIt) {
  TDbkeysgridFixture f;
  f.data->Locate(u"ID", Variant(4), {});
  // The new view reads all five records through the dataset that the first controller also
  // follows. The position, ID 4, has to come out unchanged, and both views must focus it.
  auto view = f.SecondView();
  EXPECT_EQ(view->GetRecordCount(), 5);
  EXPECT_EQ(f.CurrentId(), 4);
  EXPECT_EQ(view->Values(view->GetFocusedRecordIndex(), 0).AsInteger(), 4);
  EXPECT_EQ(f.FocusedId(), 4);
}

TEST(DBControllerGridMode, WritesAreIgnoredAndReadsComeFromTheBuffer) {
  TDbkeysgridFixture f;
  // The buffer count is set before grid mode is turned on, so the controller starts with a window
  // of three records.
  f.dc->DataModeController()->SetGridModeBufferCount(3);
  f.dc->DataModeController()->SetGridMode(true);
  // Writing by record index has no effect in grid mode, but it must not throw either. The checks
  // below confirm it: still three records, record 1 still Boris, and the dataset keeps its five.
  EXPECT_NO_THROW(f.dc->SetValue(1, f.name, S("X")));
  EXPECT_NO_THROW(f.dc->SetDisplayText(1, f.name, u"Y"));
  EXPECT_NO_THROW(f.dc->SetRecordCount(0));
  EXPECT_EQ(f.dc->GetRecordCount(), 3);
  EXPECT_EQ(f.dc->DisplayTexts(1, f.name), S("Boris"));
  EXPECT_TRUE(VarIsNull(f.dc->Values(2, f.city)));
  EXPECT_EQ(f.DataSetIds(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(DBControllerGridMode, AnotherViewsLoadKeepsTheWindowAndItsCurrentRow) {
  // With a window of three, the moves cover the first row, the last row that fits without
  // scrolling, and a record, ID 5, that forces the window to scroll.
  for (int move : {0, 2, 4}) {
    TDbkeysgridFixture f;
    f.dc->DataModeController()->SetGridModeBufferCount(3);
    f.dc->DataModeController()->SetGridMode(true);
    f.data->MoveBy(move);
    // The window and the active row within it are noted before the second view loads. Comparing
    // the current ID alone would miss a window that had shifted around the same record.
    std::vector<int> window = f.RowIds();
    int active = f.data->ActiveRecord();
    auto view = f.SecondView();
    EXPECT_EQ(view->GetRecordCount(), 5) << move;
    EXPECT_EQ(f.RowIds(), window) << move;
    EXPECT_EQ(f.data->ActiveRecord(), active) << move;
    // IDs start at 1, so a move of 2 from the first record leads to ID 3.
    EXPECT_EQ(f.CurrentId(), move + 1) << move;
    EXPECT_EQ(f.FocusedId(), move + 1) << move;
  }
}

TEST(DBControllerKeys, ABoundFieldKeepsTheValueTypeOfItsDatasetField) {
  TDbkeysgridFixture f;
  // The request is ignored without an error: the column stays an integer one, and record 2 still
  // reads as the number 3.
  f.dc->ChangeValueTypeClass(f.id, TcxStringValueType::Class());
  EXPECT_EQ(f.dc->GetItemValueTypeClass(f.id), TcxIntegerValueType::Class());
  EXPECT_EQ(f.dc->Values(2, f.id).AsInteger(), 3);
  // An unbound column takes the class it is given.
  int loose = f.dc->AddColumn("NOT_THERE");
  f.dc->ChangeValueTypeClass(loose, TcxFloatValueType::Class());
  EXPECT_EQ(f.dc->GetItemValueTypeClass(loose), TcxFloatValueType::Class());
}

// A view that says whether it focused the editor of an item asked for by a dataset field.
class TDbkeysgridFocusView : public TTestDBController {
 public:
  using TTestDBController::TTestDBController;
  // Called while the object is still of this class, so virtual calls made from it reach the
  // override below. Once the base destructor runs they no longer would.
  ~TDbkeysgridFocusView() override { BeforeDestruction(); }
  // Notes the request even when it is declined, so a test can tell a refusal from a request that
  // never arrived.
  void FocusControl(int AItemIndex, bool& ADone) override {
    Asked.push_back(AItemIndex);
    ADone = Focuses;
  }
  // Item indexes in the order in which they were requested.
  std::vector<int> Asked;
  bool Focuses = true;
};

TEST(DBControllerKeys, AFieldsFocusRequestReachesTheViewOfItsItem) {
  TDbkeysgridFixture f;
  auto view = cxCreateDataController<TDbkeysgridFocusView>(nullptr);
  view->AddColumn("NAME");
  int city = view->AddColumn("CITY");
  view->SetKeyFieldNames(u"ID");
  view->SetDataSource(f.source);
  f.data->FieldByName(u"CITY")->FocusControl();
  // The fixture's own controller listens to the same dataset; this view must still be asked
  // exactly once, with the index of its own CITY column.
  EXPECT_EQ(view->Asked, std::vector<int>{city});
  // The key field is internal: a request for ID reaches no item.
  f.data->FieldByName(u"ID")->FocusControl();
  EXPECT_EQ(view->Asked, std::vector<int>{city});
  // A view that declines is still asked once, so NAME, column 0, is added to the list: {1, 0}.
  view->Focuses = false;
  f.data->FieldByName(u"NAME")->FocusControl();
  EXPECT_EQ(view->Asked, (std::vector<int>{city, 0}));
  view.reset();
}

TEST(DBControllerSync, AWalkInsideALookupListsLocateLeavesAnotherViewFollowingTheDataset) {
  TDbkeysgridFixture f;
  // Two records fit the window while the dataset has five, so selecting all of them has to go
  // beyond what is loaded.
  f.dc->DataModeController()->SetGridModeBufferCount(2);
  f.dc->DataModeController()->SetGridMode(true);
  f.dc->SetMultiSelect(true);
  auto view = f.SecondView();
  f.data->MoveBy(3);
  // A grid-mode lookup list keeps a locate open while it walks the dataset.
  f.dc->BeginLocate();
  f.dc->SelectAll();
  EXPECT_EQ(f.dc->GetSelectedCount(), 5);
  f.dc->EndLocate();
  EXPECT_EQ(f.CurrentId(), 4);
  EXPECT_EQ(view->Values(view->GetFocusedRecordIndex(), 0).AsInteger(), 4);
  // A later move shows that the other view was not left detached: its focus still follows, and it
  // still holds all five records.
  f.data->Locate(u"ID", Variant(2), {});
  EXPECT_EQ(view->Values(view->GetFocusedRecordIndex(), 0).AsInteger(), 2);
  EXPECT_EQ(view->GetRecordCount(), 5);
}

TEST(DBControllerAssign, AssignTakesTheDatasetSettings) {
  TDbkeysgridFixture f("ID;NAME");
  f.dc->DataModeController()->SetGridModeBufferCount(4);
  f.dc->DataModeController()->SetSmartRefresh(true);
  // These two names are only stored and compared as text here; no master relation is set up.
  f.dc->SetMasterKeyFieldNames(u"M");
  f.dc->SetDetailKeyFieldNames(u"D");
  auto other = cxCreateDataController<TTestDBController>(nullptr);
  other->AddColumn("ID");
  // The target had one column and no source. Assign gives it the source as well as the settings,
  // so it loads the five records at once. The buffer count of 4 does not limit them, as grid mode
  // is off.
  other->Assign(f.dc.get());
  EXPECT_EQ(other->DataSource(), f.source);
  EXPECT_EQ(other->KeyFieldNames(), S("ID;NAME"));
  EXPECT_EQ(other->MasterKeyFieldNames(), S("M"));
  EXPECT_EQ(other->DetailKeyFieldNames(), S("D"));
  EXPECT_EQ(other->DataModeController()->GridModeBufferCount(), 4);
  EXPECT_TRUE(other->DataModeController()->SmartRefresh());
  EXPECT_EQ(other->GetRecordCount(), 5);
  // Freeing the copy must leave the shared source and the first controller's records untouched.
  other.reset();
  EXPECT_EQ(f.dc->GetRecordCount(), 5);
}

TEST(DBControllerFree, ControllersAndTheDatasetFreedInEachOrder) {
  for (int order = 0; order < 2; ++order) {
    // Held by pointer so that the whole fixture, dataset included, can be freed in the middle of
    // the test.
    auto f = std::make_unique<TDbkeysgridFixture>();
    auto view = f->SecondView();
    if (order == 0) {
      view.reset();
      EXPECT_EQ(f->dc->GetRecordCount(), 5);
      f.reset();
    } else {
      // The dataset and its source go first; the view outlives them.
      f.reset();
      // The view has to notice that its dataset is gone. Its column still exists, so index 0 stays
      // valid, but it is no longer bound to a field.
      EXPECT_EQ(view->GetDataSet(), nullptr);
      EXPECT_EQ(view->GetItemField(0), nullptr);
      view.reset();
    }
  }
}

}  // namespace dbkeysgrid_tests
