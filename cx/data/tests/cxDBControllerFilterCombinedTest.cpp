// A dataset controller's filter while the dataset changes under it: rows edited, appended and deleted from
// outside, smart refresh, the filter handed to the dataset, grid mode and typed search with an emoji.
#include <gtest/gtest.h>

#include "DBControllerFixture.h"
#include "cx/data/cxDBFilter.h"

namespace {

TcxDBDataFilterCriteria* DBFilter(TTestDBController* ADc) { return static_cast<TcxDBDataFilterCriteria*>(ADc->Filter()); }

void FilterCity(TTestDBController* ADc, int ACityItem, const char* ACity) {
  TcxDataFilterCriteria* f = ADc->Filter();
  f->BeginUpdate();
  f->Clear();
  f->AddItem(nullptr, ADc->GetItem(ACityItem), foEqual, Variant(S(ACity)), S(ACity));
  f->SetActive(true);
  f->EndUpdate();
}

// Rows edited and appended in the dataset (by another control or code) are filtered like the loaded ones,
// with or without smart refresh, also a row the filter hid while it was edited.
TEST(DBFilterCombined, DataSetChangesFromOutsideAreFiltered) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart);
    TDBFixture f(FiveCities());
  f.data->Open();
    f.dc->DataModeController()->SetSmartRefresh(smart);
    FilterCity(f.dc.get(), f.city, "Omsk");
    ASSERT_EQ(f.RowIds(), (std::vector<int>{1, 4}));

    f.data->Locate(u"ID", Variant(2), {});
    f.data->Edit();
    f.data->FieldByName(u"CITY")->SetAsString(S("Omsk"));
    f.data->Post();
    EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 2, 4}));

    f.data->Locate(u"ID", Variant(1), {});
    f.data->Edit();
    f.data->FieldByName(u"CITY")->SetAsString(S("Tomsk"));
    f.data->Post();
    EXPECT_EQ(f.RowIds(), (std::vector<int>{2, 4}));

    f.data->Append();
    f.data->FieldByName(u"ID")->SetAsInteger(6);
    f.data->FieldByName(u"NAME")->SetAsString(S("Egor"));
    f.data->FieldByName(u"CITY")->SetAsString(S("Omsk"));
    f.data->Post();
    EXPECT_EQ(f.RowIds(), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(f.dc->DisplayTexts(f.dc->FindRecordIndexByKey(Variant(2)), f.city), S("Omsk"));
  }
}

// Deleting through the controller under a filter and a grouping removes the focused row's record from the
// dataset, not a neighbour's, and the focus lands on a row that is shown.
TEST(DBFilterCombined, DeleteFocusedUnderFilterAndGroupingDeletesThatRecord) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart);
    TDBFixture f({{1, "Anna", "Omsk"}, {2, "Boris", "Tver"}, {3, "Vera", "Omsk"}, {4, "Gleb", "Tver"},
                  {5, "Dina", "Omsk"}});
  f.data->Open();
    f.dc->DataModeController()->SetSmartRefresh(smart);
    f.dc->Groups()->ChangeGroupIndex(f.city, 0);
    f.dc->Filter()->BeginUpdate();
    f.dc->Filter()->AddItem(nullptr, f.dc->GetItem(f.id), foNotEqual, Variant(3), S("3"));
    f.dc->Filter()->SetActive(true);
    f.dc->Filter()->EndUpdate();
    f.dc->ChangeFocusedRecordIndex(f.dc->FindRecordIndexByKey(Variant(4)));
    ASSERT_EQ(f.CurrentId(), 4);
    f.dc->DeleteFocused();
    EXPECT_EQ(f.DataSetIds(), (std::vector<int>{1, 2, 3, 5}));
    int focused = f.dc->GetFocusedRecordIndex();
    ASSERT_GE(focused, 0);
    EXPECT_NE(f.FocusedId(), 3);
    EXPECT_EQ(f.FocusedId(), f.CurrentId());
  }
}

// The filter handed to the dataset: its text, the case option and Filtered follow Active, and clearing the
// conditions clears the dataset's filter.
TEST(DBFilterCombined, AutoDataSetFilterFollowsActiveAndOptions) {
  TDBFixture f(FiveCities());
  f.data->Open();
  TcxDBDataFilterCriteria* filter = DBFilter(f.dc.get());
  filter->SetAutoDataSetFilter(true);
  filter->AddItem(nullptr, f.dc->GetItem(f.city), foEqual, Variant(S("Omsk")), S("Omsk"));
  EXPECT_EQ(f.data->Filter(), S("(CITY = 'Omsk')"));
  EXPECT_FALSE(f.data->Filtered());
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 2, 3, 4, 5}));

  filter->SetOptions(TcxFilterCriteriaOptions{fcoCaseInsensitive});
  filter->SetActive(true);
  EXPECT_TRUE(f.data->Filtered());
  EXPECT_TRUE(f.data->FilterOptions().Contains(foCaseInsensitive));
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 4}));

  filter->SetOptions(TcxFilterCriteriaOptions{});
  EXPECT_FALSE(f.data->FilterOptions().Contains(foCaseInsensitive));
  filter->Clear();
  EXPECT_EQ(f.data->Filter(), String());
  EXPECT_FALSE(f.data->Filtered());
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// With a handler taking the filter, the controller shows every record the dataset gives and the handler
// receives each change's expression.
TEST(DBFilterCombined, BeforeChangeHandlerTakesTheFilterInstead) {
  TDBFixture f(FiveCities());
  f.data->Open();
  std::vector<String> texts;
  DBFilter(f.dc.get())->OnBeforeChange = [&](TcxDBDataFilterCriteria*, TDataSet* ADataSet, const String& AText) {
    EXPECT_EQ(ADataSet, f.data);
    texts.push_back(AText);
  };
  FilterCity(f.dc.get(), f.city, "Omsk");
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 2, 3, 4, 5}));
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), S("(CITY = 'Omsk')"));
}

// Grid mode: the controller does not filter the window, and the value list offers the special entries only.
TEST(DBFilterCombined, GridModeNeitherFiltersNorReadsValues) {
  TDBFixture f(FiveCities());
  f.data->Open();
  f.dc->DataModeController()->SetGridMode(true);
  FilterCity(f.dc.get(), f.city, "Omsk");
  EXPECT_FALSE(f.dc->Filter()->IsFiltering());
  EXPECT_EQ(f.dc->GetFilteredRecordCount(), f.dc->GetRecordCount());
  std::unique_ptr<TcxDataFilterValueList> list(f.dc->Filter()->CreateDataValueList());
  list->Load(f.city);
  std::vector<int> kinds;
  for (int i = 0; i < list->Count(); ++i) kinds.push_back(static_cast<int>(list->Items(i).Kind));
  EXPECT_EQ(kinds, (std::vector<int>{fviAll, fviCustom, fviBlanks, fviNonBlanks}));
}

// Typed search finds a name beginning with an emoji or a letter with a combining mark, in loaded mode and in
// grid mode (where the dataset is walked instead of the loaded records).
TEST(DBFilterCombined, IncrementalSearchWithEmojiInBothModes) {
  for (bool grid : {false, true}) {
    SCOPED_TRACE(grid);
    TDBFixture f({{1, "Anna", "Omsk"},
                  {2, "\xF0\x9F\x98\x80 Smile", "Tver"},
                  {3, "\xD0\xB5\xCC\x88\xD0\xB6", "Omsk"},
                  {4, "\xF0\x9F\x98\x81 Grin", "Tver"}});
  f.data->Open();
    f.dc->DataModeController()->SetGridMode(grid);
    f.dc->ChangeFocusedRowIndex(0);
    EXPECT_TRUE(f.dc->Search()->Locate(f.name, S("\xF0\x9F\x98\x81")));
    EXPECT_EQ(f.CurrentId(), 4);
    EXPECT_TRUE(f.dc->Search()->Locate(f.name, S("\xD0\x95\xCC\x88")));
    EXPECT_EQ(f.CurrentId(), 3);
    EXPECT_TRUE(f.dc->Search()->Locate(f.name, S("\xF0\x9F\x98\x80 s")));
    EXPECT_EQ(f.CurrentId(), 2);
    EXPECT_EQ(f.FocusedId(), 2);
  }
}

// The dataset freed before its controller: the controller lets go of it and keeps working without data.
TEST(DBFilterCombined, DataSetFreedUnderAnActiveFilter) {
  TDBFixture f(FiveCities());
  f.data->Open();
  FilterCity(f.dc.get(), f.city, "Omsk");
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  delete f.data;
  f.data = nullptr;
  EXPECT_EQ(f.dc->GetDataSet(), nullptr);
  EXPECT_EQ(f.dc->GetRowCount(), 0);
  f.dc->Filter()->SetActive(false);
  EXPECT_EQ(f.dc->GetRowCount(), 0);
}

}  // namespace

namespace {

// Field names that are not identifiers are bracketed in the expression the dataset parses, and a value
// holding an emoji and a combining mark reaches the dataset's filter whole.
TEST(DBFilterCombined, DataSetFilterWithBracketedNamesAndEmojiValues) {
  TComponent owner(nullptr);
  auto* data = new TMemoryDataSet(&owner);
  data->AddFieldDef(u"ID", ftInteger);
  data->AddFieldDef(S("Last Name"), ftWideString, 50);
  data->AddFieldDef(S("\xD0\x93\xD0\x9E\xD0\xA0\xD0\x9E\xD0\x94"), ftWideString, 50);  // a Cyrillic name
  data->AddRow({1, S("\xF0\x9F\x98\x80 Smile"), S("\xD0\xB5\xCC\x88")});
  data->AddRow({2, S("Plain"), S("Omsk")});
  data->AddRow({3, S("\xF0\x9F\x98\x80 Smile"), S("Omsk")});
  auto* source = new TDataSource(&owner);
  source->SetDataSet(data);
  data->Open();
  auto dc = cxCreateDataController<TTestDBController>(nullptr);
  int id = dc->AddColumn("ID");
  int last = dc->AddColumn("Last Name");
  int city = dc->AddColumn("\xD0\x93\xD0\x9E\xD0\xA0\xD0\x9E\xD0\x94");
  dc->SetKeyFieldNames(u"ID");
  dc->SetDataSource(source);
  auto* filter = static_cast<TcxDBDataFilterCriteria*>(dc->Filter());
  filter->SetAutoDataSetFilter(true);
  filter->BeginUpdate();
  filter->AddItem(nullptr, dc->GetItem(last), foEqual, Variant(S("\xF0\x9F\x98\x80 Smile")), S("x"));
  filter->AddItem(nullptr, dc->GetItem(city), foNotEqual, Variant(S("Omsk")), S("Omsk"));
  filter->SetActive(true);
  filter->EndUpdate();
  EXPECT_TRUE(data->Filtered());
  std::vector<int> ids;
  for (int row = 0; row < dc->GetRowCount(); ++row) ids.push_back(dc->Values(dc->GetRowRecordIndex(row), id).AsInteger());
  EXPECT_EQ(ids, (std::vector<int>{1}));
  dc.reset();
}

}  // namespace

namespace {

// A text key holding an emoji and a combining mark finds its record, and locating it moves the dataset;
// a look-alike key (precomposed letter, another emoji) finds nothing.
TEST(DBFilterCombined, TextKeyWithEmojiLocatesItsRecord) {
  TDBFixture f({{1, "\xF0\x9F\x98\x80 Smile", "Omsk"},
                {2, "\xD0\xB5\xCC\x88\xD0\xB6", "Tver"},
                {3, "Anna", "Omsk"}},
               "NAME");
  f.data->Open();
  struct Case {
    const char* key;
    int id;
  };
  const Case cases[] = {
      {"\xD0\xB5\xCC\x88\xD0\xB6", 2},
      {"\xF0\x9F\x98\x80 Smile", 1},
      {"\xF0\x9F\x98\x81 Smile", -1},
      {"\xD1\x91\xD0\xB6", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    int record = f.dc->FindRecordIndexByKey(Variant(S(c.key)));
    EXPECT_EQ(record < 0 ? -1 : f.dc->Values(record, f.id).AsInteger(), c.id);
    if (c.id < 0) continue;
    EXPECT_TRUE(f.dc->LocateByKey(Variant(S(c.key))));
    EXPECT_EQ(f.CurrentId(), c.id);
    EXPECT_EQ(f.FocusedId(), c.id);
  }
}

}  // namespace

namespace {

// Grid mode with the filter handed to the dataset: the window holds only the records the dataset lets
// through, navigation walks them, and clearing the filter brings the others back.
TEST(DBFilterCombined, GridModeWindowFollowsTheDataSetFilter) {
  TDBFixture f({{1, "Anna", "Omsk"}, {2, "Boris", "Tver"}, {3, "Vera", "Omsk"}, {4, "Gleb", "Omsk"},
                {5, "Dina", "Kursk"}, {6, "Egor", "Omsk"}});
  f.data->Open();
  f.dc->DataModeController()->SetGridModeBufferCount(3);
  f.dc->DataModeController()->SetGridMode(true);
  auto* filter = DBFilter(f.dc.get());
  filter->SetAutoDataSetFilter(true);
  FilterCity(f.dc.get(), f.city, "Omsk");
  ASSERT_TRUE(f.data->Filtered());
  f.dc->GotoFirst();
  EXPECT_EQ(f.CurrentId(), 1);
  std::vector<int> walked{f.FocusedId()};
  for (;;) {
    f.dc->GotoNext();  // the dataset reports its end only after a move past the last record
    if (f.dc->IsEOF()) break;
    walked.push_back(f.FocusedId());
  }
  EXPECT_EQ(walked, (std::vector<int>{1, 3, 4, 6}));
  filter->Clear();
  EXPECT_FALSE(f.data->Filtered());
  f.dc->GotoLast();
  EXPECT_EQ(f.CurrentId(), 6);
  f.dc->GotoPrev();
  EXPECT_EQ(f.FocusedId(), 5);
}

}  // namespace
