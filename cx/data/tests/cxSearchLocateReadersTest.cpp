// Typing into a column to find rows, finding records by key or group values through a scratch
// record, the readers that fill records, and the dataset walk of the grid-mode search.
#include <gtest/gtest.h>

#include <memory>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/DBControllerFixture.h"

namespace {

// Names in record order; a sorted view shows them by name.
struct SlrNames {
  SlrNames() {
    dc = cxCreateDataController<TTestController>(nullptr);
    name = dc->AddColumn("NAME", TcxWideStringValueType::Class());
    age = dc->AddColumn("AGE", TcxIntegerValueType::Class());
    Fill(dc.get(), {{Wide("Boris"), 30}, {Wide("anna"), 20}, {Wide("Vera"), 30}, {Wide("Bella"), 40},
                    {Wide("Anton"), 20}});
  }
  // Reads through the focused record, so a test needs a focused record before calling it.
  String Focused() { return dc->DisplayTexts(dc->GetFocusedRecordIndex(), name); }
  std::unique_ptr<TTestController> dc;
  int name, age;
};

}  // namespace

TEST(cxSearchLocateReaders, TheSearchFollowsTheSortedRowsAndCancelsOnce) {
  SlrNames s;
  s.dc->ChangeSorting(s.name, soAscending);  // anna Anton Bella Boris Vera
  TcxDataControllerSearch* search = s.dc->Search();
  s.dc->ChangeFocusedRecordIndex(1);  // anna, the first row
  // In record order Boris would be found first; Bella shows that the search walks the sorted rows.
  ASSERT_TRUE(search->Locate(s.name, u"b"));
  EXPECT_EQ(s.Focused(), u"Bella");
  EXPECT_TRUE(search->LocateNext(true));
  EXPECT_EQ(s.Focused(), u"Boris");
  // LocateNext does not wrap as Locate does. The failed call leaves the focus on Boris, from where
  // the backward step reaches Bella.
  EXPECT_FALSE(search->LocateNext(true));
  EXPECT_TRUE(search->LocateNext(false));
  EXPECT_EQ(s.Focused(), u"Bella");
  EXPECT_FALSE(search->LocateNext(false));
  EXPECT_EQ(search->GetSearchText(), u"b");
  s.dc->ChangeFocusedRecordIndex(2);  // Vera, the last row: Locate wraps to the first rows
  ASSERT_TRUE(search->Locate(s.name, u"AN"));
  EXPECT_EQ(s.Focused(), u"anna");

  // Emptied so that the count below covers the notifications of Cancel and not those of the
  // searches above.
  s.dc->Infos.clear();
  search->Cancel();
  EXPECT_FALSE(search->GetSearching());
  EXPECT_EQ(search->GetSearchText(), u"");
  EXPECT_EQ(s.dc->Count("TcxSearchChangedInfo"), 1);
  search->Cancel();  // not searching: nothing
  EXPECT_EQ(s.dc->Count("TcxSearchChangedInfo"), 1);
  EXPECT_FALSE(search->LocateNext(true));
}

TEST(cxSearchLocateReaders, LocateOpensTheCollapsedGroupOfTheRecordFound) {
  SlrNames s;
  s.dc->Groups()->ChangeGroupIndex(s.age, 0);  // 20: anna Anton; 30: Boris Vera; 40: Bella
  ASSERT_EQ(s.dc->GetRowCount(), 3);
  s.dc->GotoFirst();
  // Vera sits in the collapsed group 30, so she has no row of her own until the search opens it.
  ASSERT_TRUE(s.dc->Search()->Locate(s.name, u"ve"));
  EXPECT_EQ(s.Focused(), u"Vera");
  int row = s.dc->GetFocusedRowIndex();
  ASSERT_GE(row, 0);
  EXPECT_EQ(s.dc->GetRowRecordIndex(row), s.dc->GetFocusedRecordIndex());
  EXPECT_EQ(s.dc->GetRowInfo(row).Level, 1);  // a record row, inside its opened group
  ASSERT_TRUE(s.dc->Search()->Locate(s.name, u"bo"));  // the group order: Boris comes before Vera
  EXPECT_EQ(s.Focused(), u"Boris");
  // Boris is the one name starting with "bo", so there is nothing further to find.
  EXPECT_TRUE(s.dc->Search()->LocateNext(true) == false);
}

TEST(cxSearchLocateReaders, WhatLocateRefuses) {
  SlrNames s;
  TcxDataControllerSearch* search = s.dc->Search();
  EXPECT_FALSE(search->Locate(s.name, u""));
  EXPECT_FALSE(search->GetSearching());
  // With two columns the valid indexes are 0 and 1; these are the values just outside each end.
  for (int bad : {-1, 2}) {
    try {
      search->SetItemIndex(bad);
      ADD_FAILURE() << bad;
    } catch (const EcxInvalidDataControllerOperation& e) {
      EXPECT_EQ(e.Message(), u"ItemIndex out of range");
    }
    EXPECT_THROW(search->Locate(bad, u"a"), EcxInvalidDataControllerOperation);
  }
  // Choosing a column is allowed without starting a search.
  search->SetItemIndex(s.age);
  EXPECT_EQ(search->GetItemIndex(), s.age);

  // Nothing passes the filter: nothing to find.
  s.dc->Filter()->AddItem(nullptr, s.dc->GetItem(s.age), foGreater, Variant(100), S("100"));
  s.dc->Filter()->SetActive(true);
  // The highest age is 40, so no record is above 100.
  ASSERT_EQ(s.dc->GetFilteredRecordCount(), 0);
  EXPECT_FALSE(search->Locate(s.name, u"a"));
  EXPECT_FALSE(search->GetSearching());
}

TEST(cxSearchLocateReaders, LocateInMultiSelectionLeavesOnlyTheFoundRowSelected) {
  SlrNames s;
  s.dc->SetMultiSelect(true);
  s.dc->SelectAll();
  ASSERT_EQ(s.dc->GetSelectedCount(), 5);
  ASSERT_TRUE(s.dc->Search()->Locate(s.name, u"vE"));
  EXPECT_EQ(s.Focused(), u"Vera");
  ASSERT_EQ(s.dc->GetSelectedCount(), 1);
  EXPECT_EQ(s.dc->GetSelectedRowIndex(0), s.dc->GetFocusedRowIndex());
  // Selects everything again, so that the final count of 1 proves the searches narrowed the
  // selection. The rows are unsorted here: Boris, anna, Vera, Bella, Anton.
  s.dc->SelectAll();
  ASSERT_TRUE(s.dc->Search()->Locate(s.name, u"b"));  // below Vera: Bella
  ASSERT_TRUE(s.dc->Search()->LocateNext(false));      // above: Boris
  EXPECT_EQ(s.Focused(), u"Boris");
  EXPECT_EQ(s.dc->GetSelectedCount(), 1);
}

TEST(cxSearchLocateReaders, KeyLocateObjectsFindRecordsThroughAScratchRecord) {
  SlrNames s;
  TcxDataStorage* storage = s.dc->DataStorage();
  int scratch = 0;
  TcxValueDef* nameDef = s.dc->GetItemField(s.name)->GetValueDef();
  TcxValueDef* ageDef = s.dc->GetItemField(s.age)->GetValueDef();
  {
    // Lives in its own block so that it is gone before the storage is asked for another internal
    // record below.
    TcxDataControllerKeyLocateObject locate(s.dc.get());
    locate.Fields = {s.dc->GetItemField(s.age), s.dc->GetItemField(s.name)};
    EXPECT_EQ(locate.FindRecordIndex(), -1);  // nothing read yet
    TcxValueDefUnboundReader reader;
    reader.SetValue(ageDef, 20);
    reader.SetValue(nameDef, Wide("Anton"));
    locate.ReadValues(&reader);
    scratch = locate.RecordIndex();
    // Scratch records have negative indexes, which keeps them apart from the real ones counted
    // from 0.
    EXPECT_LT(scratch, 0);
    EXPECT_EQ(locate.FindRecordIndex(), 4);
    // The reader still holds age 20, so changing the name is enough to describe record 1.
    reader.SetValue(nameDef, Wide("anna"));
    locate.ReadValues(&reader);
    EXPECT_EQ(locate.FindRecordIndex(), 1);
    reader.SetValue(ageDef, 30);
    locate.ReadValues(&reader);
    // Both fields must match: anna exists, but with age 20, not 30.
    EXPECT_EQ(locate.FindRecordIndex(), -1);
    locate.ReleaseRecord();
    // Here 0 means that no scratch record is held, not the real record 0, so the find that follows
    // gives -1.
    EXPECT_EQ(locate.RecordIndex(), 0);
    EXPECT_EQ(locate.FindRecordIndex(), -1);
  }
  // The scratch records were given back: the next one takes the first internal entry again.
  EXPECT_EQ(storage->AddInternalRecord(), scratch);
}

TEST(cxSearchLocateReaders, UnboundAndRecordReadersGiveTheirValues) {
  SlrNames s;
  TcxValueDef* nameDef = s.dc->GetItemField(s.name)->GetValueDef();
  TcxValueDef* ageDef = s.dc->GetItemField(s.age)->GetValueDef();
  // The storage keeps its own definition linked to the column's one; the reader is asked for both
  // below.
  TcxValueDef* internalAge = s.dc->DataStorage()->InternalValueDefs()->FindByLink(ageDef);
  ASSERT_NE(internalAge, nullptr);

  TcxValueDefUnboundReader reader;
  EXPECT_TRUE(VarIsNull(reader.GetValue(ageDef)));
  reader.SetValue(ageDef, 5);
  reader.SetValue(ageDef, 6);
  // Setting a definition twice replaces its value instead of adding a second entry.
  EXPECT_EQ(reader.Count(), 1);
  EXPECT_EQ(reader.GetValue(ageDef).AsInteger(), 6);
  EXPECT_EQ(reader.GetValue(internalAge).AsInteger(), 6);  // stands for the definition it mirrors
  EXPECT_TRUE(VarIsNull(reader.GetValue(nameDef)));
  EXPECT_FALSE(reader.IsValueSkipped(ageDef));
  reader.ClearValues();
  EXPECT_TRUE(VarIsNull(reader.GetValue(ageDef)));

  // A record read from another: values and texts of the item fields.
  TcxValueDefRecordReader copy(s.dc.get(), 3);
  EXPECT_EQ(copy.GetValue(nameDef).AsString(), u"Bella");
  EXPECT_EQ(copy.GetDisplayText(ageDef), u"40");
  int target = s.dc->AppendRecord();
  // The new record has no values of its own yet, so what is read back can only have come from
  // record 3.
  s.dc->DataStorage()->ReadRecord(target, &copy, true);
  EXPECT_EQ(s.dc->DisplayTexts(target, s.name), u"Bella");
  EXPECT_EQ(s.dc->Values(target, s.age).AsInteger(), 40);

  // An internal field gives no text and is skipped as unbound.
  TcxCustomDataField* internal = s.dc->CreateInternalField();
  internal->SetValueTypeClass(TcxIntegerValueType::Class());
  ASSERT_NE(internal->GetValueDef(), nullptr);
  // Stores a real value first, so the empty text below is not due to an empty field.
  s.dc->SetFieldValueToStorage(3, internal, 77);
  TcxValueDefRecordReader internalReader(s.dc.get(), 3);
  EXPECT_EQ(internalReader.GetDisplayText(internal->GetValueDef()), u"");
  EXPECT_TRUE(internalReader.IsValueSkipped(internal->GetValueDef()));
  EXPECT_TRUE(reader.IsValueSkipped(internal->GetValueDef()));
}

namespace {
class SlrByTextController : public TTestController {
 public:
  using TTestController::TTestController;
  // With ByText left at -1 no column matches and sorting goes by value.
  bool GetItemSortByDisplayText(int AItemIndex) override { return AItemIndex == ByText; }
  int ByText = -1;
};
}  // namespace

TEST(cxSearchLocateReaders, GroupLocateObjectsFindTheFirstRecordOfAGroup) {
  for (bool byText : {false, true}) {
    SCOPED_TRACE(byText ? "sorted by display text" : "sorted by value");
    auto dc = cxCreateDataController<SlrByTextController>(nullptr);
    int age = dc->AddColumn("AGE", TcxIntegerValueType::Class());
    int name = dc->AddColumn("NAME", TcxWideStringValueType::Class());
    // Set before the records are grouped, so that the groups are built in text order from the
    // start.
    if (byText) dc->ByText = age;
    // By text 100 sorts before 9; by value after.
    Fill(dc.get(), {{9, Wide("a")}, {100, Wide("b")}, {9, Wide("c")}, {20, Wide("d")}, {100, Wide("e")}});
    dc->Groups()->ChangeGroupIndex(age, 0);
    dc->Groups()->ChangeGroupIndex(name, 1);
    TcxDataControllerGroupLocateObject locate(dc.get());
    ASSERT_EQ(locate.GroupingFields().size(), 2u);
    EXPECT_EQ(locate.FindRecordIndex(), -1);
    TcxValueDefUnboundReader reader;
    reader.SetValue(dc->GetItemField(age)->GetValueDef(), 100);
    reader.SetValue(dc->GetItemField(name)->GetValueDef(), Wide("e"));
    locate.ReadValues(&reader);
    int found = locate.FindRecordIndex();
    ASSERT_GE(found, 0);
    // At the top level the name is not compared, so the test accepts any record with age 100,
    // either 1 or 4.
    EXPECT_EQ(dc->Values(found, age).AsInteger(), 100);
    // The values already read are reused; the level decides how many grouping fields must match.
    // Level 1 adds the name, which leaves record 4.
    locate.SetLevel(1);
    EXPECT_EQ(locate.Level(), 1);
    EXPECT_EQ(locate.FindRecordIndex(), 4);
    EXPECT_FALSE(dc->Locating());
    // No record has 21, though it falls between existing groups in both orders: 20 and 100 by
    // value, "20" and "9" by text. Landing on a neighbour must not count as found.
    reader.SetValue(dc->GetItemField(age)->GetValueDef(), 21);
    locate.ReadValues(&reader);
    locate.SetLevel(0);
    EXPECT_EQ(locate.FindRecordIndex(), -1);
  }
}

TEST(cxSearchLocateReaders, GridModeSearchFromTheDataSetsEndWrapsToItsStart) {
  TDBFixture f({{1, "Anna", "Omsk"}, {2, "Boris", "Tver"}, {3, "Anton", "Omsk"}, {4, "Gleb", "Tver"},
                {5, "Bella", "Kursk"}});
  f.dc->DataModeController()->SetGridMode(true);
  f.data->Open();
  ASSERT_TRUE(f.dc->IsGridMode());
  TcxDataControllerSearch* search = f.dc->Search();
  f.data->Last();  // Bella, with the dataset at its end
  // Bella is the last record, so Boris can only be reached by going on from the start of the
  // dataset.
  ASSERT_TRUE(search->Locate(f.name, u"bo"));
  EXPECT_EQ(f.CurrentId(), 2);
  f.dc->GotoLast();
  EXPECT_FALSE(search->Locate(f.name, u"zz"));
  // A search without a match puts the dataset back on the record it started from.
  EXPECT_EQ(f.CurrentId(), 5);
  ASSERT_TRUE(search->Locate(f.name, u"be"));  // the current record itself
  EXPECT_EQ(f.CurrentId(), 5);

  // Backwards a next search stops at the first match.
  f.data->First();
  // Anna is current and matches, so Locate stays on her; LocateNext has to move on to Anton.
  ASSERT_TRUE(search->Locate(f.name, u"a"));
  ASSERT_TRUE(search->LocateNext(true));
  EXPECT_EQ(f.CurrentId(), 3);
  EXPECT_TRUE(search->LocateNext(false));
  EXPECT_EQ(f.CurrentId(), 1);
  // There is no match before Anna, and the search neither wraps nor moves the dataset.
  EXPECT_FALSE(search->LocateNext(false));
  EXPECT_EQ(f.CurrentId(), 1);
}
