// Locate (options, several fields, Cyrillic case folding), Lookup, PeekRecord and FieldValues.
#include <gtest/gtest.h>

#include "platform/data/testing/DataTesting.h"
#include "platform/rtl/DateTime.h"

namespace {
// Checks how records are found by key values: Locate moves the cursor, Lookup returns values
// without moving, and PeekRecord runs a callback on another record and then comes back. The
// fixture opens a shared set of people in which the tests identify records by ID. Other tests
// build their own datasets, one to watch link notifications and one whose lookup field points back
// into itself. The last test reads and writes several fields at once through variant arrays.
struct LocateFixture {
  TComponent owner{nullptr};
  TMemoryDataSet* ds = MakePeopleDataSet(&owner);
  LocateFixture() { ds->Open(); }
  int Id() const { return ds->FieldByName(u"ID")->AsInteger(); }
};
}  // namespace

TEST(Locate, OptionsAndSeveralFields) {
  struct Case {
    const char16_t* fields;
    Variant values;
    TLocateOptions options;
    int expected;  // 0: not found
  };
  // Without loPartialKey the whole value must match, so "ИВА" finds nothing until that option is
  // added. An empty partial key is a prefix of anything and stops at the first record. A Null key
  // finds a Null field. Keys are converted to the field's type where they fit: the text "6" finds
  // ID 6, but 4.5 is not rounded to 4 or 5.
  const Case cases[] = {
      {u"FSTNAME", S("Иванов"), {}, 1},
      {u"FSTNAME", S("иванов"), {}, 0},
      {u"FSTNAME", S("иванов"), {loCaseInsensitive}, 1},
      {u"FSTNAME", S("иванова"), {loCaseInsensitive}, 3},
      {u"FSTNAME", S("ИВА"), {loCaseInsensitive}, 0},
      {u"FSTNAME", S("ИВА"), {loCaseInsensitive, loPartialKey}, 1},
      {u"FSTNAME", S("ива"), {loPartialKey}, 3},
      {u"FSTNAME", S("ёлк"), {loCaseInsensitive, loPartialKey}, 5},
      {u"FSTNAME", S("Елк"), {loCaseInsensitive, loPartialKey}, 0},  // е is not ё
      {u"FSTNAME", S("smi"), {loCaseInsensitive, loPartialKey}, 7},
      {u"FSTNAME", S(""), {loPartialKey}, 1},
      {u"FSTNAME;SECNAME;LASTNAME",
       VarArrayOf({S("иванов"), S("иван"), S("петрович")}),
       {loCaseInsensitive},
       8},
      {u"FSTNAME;SECNAME;LASTNAME",
       VarArrayOf({S("ИВАН"), S("ИВ"), S("ИВ")}),
       {loCaseInsensitive, loPartialKey},
       1},
      {u"FSTNAME; SECNAME", VarArrayOf({S("Сидоров"), S("Петр")}), {}, 0},
      {u"LASTNAME", Null(), {}, 7},
      {u"ID", 4, {}, 4},
      {u"ID", 4.5, {}, 0},
      {u"ID", S("6"), {}, 6},
      {u"BIRTHDATE", VarFromDateTime(EncodeDate(1965, 5, 17)), {}, 4},
  };
  for (const Case& c : cases) {
    LocateFixture f;
    // Starting on record 2 proves two things: a hit on record 1 means the search also covers
    // records before the cursor, and a miss must leave the cursor on 2. Each case gets a new
    // fixture, so no earlier hit shifts the start.
    f.ds->SetRecNo(2);
    bool found = f.ds->Locate(c.fields, c.values, c.options);
    EXPECT_EQ(found, c.expected != 0) << StringToUtf8(c.fields) << " " << StringToUtf8(VarToStr(c.values));
    EXPECT_EQ(f.Id(), c.expected ? c.expected : 2) << StringToUtf8(c.fields);
  }
}

TEST(Locate, FoundRecordIsCentredAndScrollEventsRun) {
  TComponent owner(nullptr);
  TMemoryDataSet* ds = MakeNumberedDataSet(&owner, 100);
  auto* src = new TDataSource(&owner);
  src->SetDataSet(ds);
  TRecordingLink grid(5);
  grid.SetDataSource(src);
  ds->Open();
  int before = 0, after = 0;
  ds->BeforeScroll = [&](TDataSet*) { ++before; };
  ds->AfterScroll = [&](TDataSet*) { ++after; };
  // Opening and linking have already written to the log, so it is emptied to leave just what
  // Locate causes.
  grid.Log.clear();
  EXPECT_TRUE(ds->Locate(u"ID", 50, {}));
  // Index 2 is the middle of the five-row window, so the found record has two rows on either side.
  EXPECT_EQ(grid.ActiveRecord(), 2);
  // The jump reaches the link as one Changed, not as a Scrolled with a distance.
  EXPECT_EQ(grid.Take(), "CheckBrowse, Changed");
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(ds->Locate(u"ID", 500, {}));
  // A failed search does not run AfterScroll, and the cursor stays on record 50.
  EXPECT_EQ(after, 1);
  EXPECT_EQ(ds->FieldByName(u"ID")->AsInteger(), 50);
  // An unknown field name is an error, not a "not found" answer of false.
  EXPECT_THROW(ds->Locate(u"NOPE", 1, {}), EDatabaseError);
}

TEST(Locate, FilteredRecordsAreNotFound) {
  LocateFixture f;
  f.ds->SetFilter(u"ID > 4");
  f.ds->SetFiltered(true);
  // Record 2 exists but fails ID > 4, so it is invisible to Locate while the filter is on.
  EXPECT_FALSE(f.ds->Locate(u"ID", 2, {}));
  EXPECT_TRUE(f.ds->Locate(u"ID", 6, {}));
}

TEST(Locate, LookupDoesNotMove) {
  LocateFixture f;
  f.ds->SetRecNo(3);
  EXPECT_EQ(f.ds->Lookup(u"ID", 5, u"SECNAME"), Variant(S("Семён")));
  // Lookup compares case exactly. Record 1 is Иванов Иван and would be met first if case were
  // ignored, but the key "ИВАНОВ" goes on to record 8. Several result fields come back as an array
  // in the order they were named.
  Variant both = f.ds->Lookup(u"FSTNAME;SECNAME", VarArrayOf({S("ИВАНОВ"), S("Иван")}), u"ID;LASTNAME");
  ASSERT_TRUE(VarIsArray(both));
  EXPECT_EQ(both.Element(0), Variant(8));
  EXPECT_EQ(both.Element(1), Variant(S("Петрович")));
  // Null stands for "no such record", so a caller cannot tell it from a found record whose result
  // field is Null.
  EXPECT_TRUE(VarIsNull(f.ds->Lookup(u"ID", 99, u"SECNAME")));
  EXPECT_EQ(f.Id(), 3);
}

TEST(Locate, PeekRecordReadsAnotherRecordWhileOneIsEdited) {
  LocateFixture f;
  auto* src = new TDataSource(&f.owner);
  src->SetDataSet(f.ds);
  TRecordingLink grid(3);
  grid.SetDataSource(src);
  f.ds->SetRecNo(2);
  f.ds->Edit();
  f.ds->FieldByName(u"SECNAME")->SetAsString(S("Игорь"));
  grid.Log.clear();
  TField* secName = f.ds->FieldByName(u"SECNAME");
  struct Case {
    int id;
    const char* read;  // nullptr: not found, Read not run
  };
  // The edited record itself reads as last posted.
  for (const Case& c : {Case{5, "Семён"}, Case{2, "Анна"}, Case{99, nullptr}}) {
    SCOPED_TRACE(c.id);
    std::string read;
    bool ran = false;
    // Inside the callback the dataset's fields read the found record, which is why the same
    // secName pointer gives its text. Once PeekRecord returns, the checks below see the edit
    // again: state dsEdit, ID 2 and the unposted "Игорь".
    EXPECT_EQ(c.read != nullptr, f.ds->PeekRecord(u"ID", c.id, [&] {
      ran = true;
      read = StringToUtf8(secName->Text());
      EXPECT_EQ(c.id, f.Id());
    }));
    EXPECT_EQ(c.read != nullptr, ran);
    EXPECT_EQ(c.read ? c.read : "", read);
    EXPECT_EQ(dsEdit, f.ds->State());
    EXPECT_EQ(2, f.Id());
    EXPECT_EQ(S("Игорь"), secName->AsString());
  }
  // The visit to other records is silent: the link hears nothing, so controls do not flicker or
  // post the edit.
  EXPECT_EQ("", grid.Take());
  EXPECT_THROW(f.ds->PeekRecord(u"NOPE", 1, [] {}), EDatabaseError);
  EXPECT_EQ(dsEdit, f.ds->State());
  f.ds->Post();
  EXPECT_EQ(f.ds->Lookup(u"ID", 2, u"SECNAME"), Variant(S("Игорь")));
}

TEST(Locate, LookupFieldIntoItsOwnDataSetOverALoopInTheData) {
  TComponent owner(nullptr);
  auto* ds = new TMemoryDataSet(&owner);
  for (const char16_t* name : {u"ID", u"PARENT_ID"}) {
    auto* field = new TIntegerField(&owner);
    field->SetFieldName(name);
    field->SetDataSet(ds);
  }
  auto* name = new TStringField(&owner);
  name->SetFieldName(u"NAME");
  name->SetDataSet(ds);
  auto* parent = new TStringField(&owner);
  parent->SetFieldName(u"PARENT");
  parent->SetFieldKind(fkLookup);
  parent->SetKeyFields(u"PARENT_ID");
  // The lookup dataset is the one that owns the field. Reading PARENT therefore searches the
  // records being walked, and must neither move that walk nor follow the parent links without end.
  parent->SetLookupDataSet(ds);
  parent->SetLookupKeyFields(u"ID");
  parent->SetLookupResultField(u"NAME");
  parent->SetDataSet(ds);
  ds->AddFieldDef(u"ID", ftInteger);
  ds->AddFieldDef(u"PARENT_ID", ftInteger);
  ds->AddFieldDef(u"NAME", ftString, 20);
  // Root is its own parent; A and B are each other's.
  ds->AddRow({1, 1, S("Root")});
  ds->AddRow({2, 3, S("A")});
  ds->AddRow({3, 2, S("B")});
  ds->AddRow({4, 1, S("Leaf")});
  ds->Open();
  std::string parents;
  for (ds->First(); !ds->Eof(); ds->Next()) parents += StringToUtf8(parent->AsString()) + " ";
  // Each record takes one step along PARENT_ID: A points to 3 and reads "B", while B points to 2
  // and reads "A".
  EXPECT_EQ("Root B A Root ", parents);
  // Here the result field is itself a lookup field, so finding record 4 leads to a second search
  // for its parent, record 1.
  EXPECT_EQ(Variant(S("Root")), ds->Lookup(u"ID", 4, u"PARENT"));
}

TEST(Locate, FieldValuesWithVariantArrays) {
  LocateFixture f;
  EXPECT_EQ(f.ds->FieldValues(u"SECNAME"), Variant(S("Иван")));
  Variant v = f.ds->FieldValues(u"ID;FSTNAME");
  ASSERT_TRUE(VarIsArray(v));
  // Arrays count from 0, so a high bound of 1 means two elements, one per field named.
  EXPECT_EQ(VarArrayHighBound(v, 1), 1);
  EXPECT_EQ(v.Element(1), Variant(S("Иванов")));
  f.ds->Edit();
  f.ds->SetFieldValues(u"SECNAME;LASTNAME", VarArrayOf({S("Игорь"), Null()}));
  f.ds->Post();
  EXPECT_EQ(f.ds->FieldByName(u"SECNAME")->AsString(), S("Игорь"));
  EXPECT_TRUE(f.ds->FieldByName(u"LASTNAME")->IsNull());
  std::vector<TField*> list;
  // A blank after the semicolon in a field list is not taken as part of the name.
  f.ds->GetFieldList(list, u"ID; LASTNAME");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1]->FieldName(), u"LASTNAME");
}
