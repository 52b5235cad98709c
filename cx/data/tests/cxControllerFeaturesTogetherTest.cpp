// A controller used the way views use it: two or more of its features on at once (grouping with a
// filter, sorting with a selection, editing under a filter, summaries of grouped and filtered rows),
// each checked from the rows, texts and values the controller reports.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/data/cxCustomData.h"
#include "cx/data/cxData.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FormatSettings.h"

namespace {

struct Rec {
  const char16_t* Country;
  const char16_t* City;
  Variant Amount;
};

class ControllerTogether : public ::testing::Test {
 public:
  enum { kCountry = 0, kCity = 1, kAmount = 2 };

  void SetUp() override {
    dc_ = cxCreateDataController<TcxDataController>(nullptr);
    AddItem(TcxStringValueType::Class());
    AddItem(TcxWideStringValueType::Class());
    AddItem(TcxIntegerValueType::Class());
  }
  void TearDown() override { dc_.reset(); }

  void AddItem(TcxValueTypeClass AClass) {
    items_.push_back(std::make_unique<TObject>());
    dc_->AddItem(items_.back().get());
    dc_->ChangeValueTypeClass(static_cast<int>(items_.size()) - 1, AClass);
  }
  TObject* Item(int AIndex) { return items_.at(static_cast<size_t>(AIndex)).get(); }

  void Load(const std::vector<Rec>& ARecs) {
    dc_->BeginUpdate();
    dc_->SetRecordCount(static_cast<int>(ARecs.size()));
    for (size_t i = 0; i < ARecs.size(); ++i) {
      int r = static_cast<int>(i);
      dc_->SetValue(r, kCountry, Variant(ARecs[i].Country));
      dc_->SetValue(r, kCity, Variant(ARecs[i].City));
      dc_->SetValue(r, kAmount, ARecs[i].Amount);
    }
    dc_->EndUpdate();
  }
  // Three cities: Moscow (records 0, 3, 5), Tver (1, 4), Kazan (2).
  void LoadCities() {
    Load({{u"RU", u"Moscow", Variant(10)},
          {u"RU", u"Tver", Variant(20)},
          {u"RU", u"Kazan", Variant(30)},
          {u"RU", u"Moscow", Variant(40)},
          {u"RU", u"Tver", Variant(50)},
          {u"RU", u"Moscow", Variant(60)}});
  }
  // Two countries, the first record's city twice: RU Moscow 10, RU Tver 20, FI Turku 30, RU Moscow 40,
  // FI Oulu 50.
  void LoadTwoCountries() {
    Load({{u"RU", u"Moscow", Variant(10)},
          {u"RU", u"Tver", Variant(20)},
          {u"FI", u"Turku", Variant(30)},
          {u"RU", u"Moscow", Variant(40)},
          {u"FI", u"Oulu", Variant(50)}});
  }
  void GroupBy(int AItem, int AGroupIndex) { dc_->Groups()->ChangeGroupIndex(AItem, AGroupIndex); }
  TcxDataSummaryItem* AddSummary(TcxDataSummaryItems* AItems, int AItem, TcxSummaryKind AKind) {
    TcxDataSummaryItem* item = AItems->Add();
    item->SetItemLink(Item(AItem));
    item->SetKind(AKind);
    return item;
  }
  void FilterAmountGreater(int AValue) {
    dc_->Filter()->BeginUpdate();
    dc_->Filter()->Clear();
    dc_->Filter()->AddItem(dc_->Filter()->Root(), Item(kAmount), foGreater, Variant(AValue), u"");
    dc_->Filter()->SetActive(true);
    dc_->Filter()->EndUpdate();
  }
  // Every row as "G<level>:<text of the grouping item>" for a group row (with "+" when expanded)
  // or "<city>/<amount>" for a data row.
  std::vector<String> Rows() {
    std::vector<String> out;
    for (int r = 0; r < dc_->GetRowCount(); ++r) {
      TcxRowInfo info = dc_->GetRowInfo(r);
      String text;
      if (info.Level < dc_->Groups()->GetGroupingItemCount()) {
        dc_->GetRowDisplayText(info, kAmount, text);
        out.push_back(u"G" + String(1, char16_t(u'0' + info.Level)) + u":" + text +
                      (info.Expanded ? u"+" : u""));
      } else {
        out.push_back(dc_->DisplayTexts(info.RecordIndex, kCity) + u"/" +
                      dc_->DisplayTexts(info.RecordIndex, kAmount));
      }
    }
    return out;
  }
  int RowOfGroup(const String& AText) {
    std::vector<String> rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i] == u"G0:" + AText || rows[i] == u"G0:" + AText + u"+") return static_cast<int>(i);
    return -1;
  }

  std::vector<std::unique_ptr<TObject>> items_;
  std::unique_ptr<TcxDataController> dc_;
};

using RowTexts = std::vector<String>;

// A whole number as the default summary formats show it ("0.00") under the current locale.
String Dec(const String& AWhole) { return AWhole + FormatSettings().DecimalSeparator + u"00"; }

TEST_F(ControllerTogether, FilterWhileGroupedKeepsExpandedGroupsInEachOrder) {
  for (bool filterFirst : {false, true}) {
    SCOPED_TRACE(filterFirst ? "filter, then group" : "group, then filter");
    dc_->Filter()->Clear();
    GroupBy(kCity, -1);
    LoadCities();
    if (filterFirst) FilterAmountGreater(15);
    GroupBy(kCity, 0);
    // Groups sort ascending: Kazan, Moscow, Tver.
    dc_->Groups()->ChangeExpanding(RowOfGroup(u"Tver"), true, false);
    if (!filterFirst) FilterAmountGreater(15);
    if (filterFirst) FilterAmountGreater(25);
    // Moscow lost its 10 (and Tver its 20 in the second pass); Tver stays expanded.
    if (filterFirst)
      EXPECT_EQ(Rows(), (RowTexts{u"G0:Kazan", u"G0:Moscow", u"G0:Tver+", u"Tver/50"}));
    else
      EXPECT_EQ(Rows(), (RowTexts{u"G0:Kazan", u"G0:Moscow", u"G0:Tver+", u"Tver/20", u"Tver/50"}));
    // A filter that empties a group removes its row; the expanded one stays expanded below it.
    FilterAmountGreater(35);
    EXPECT_EQ(Rows(), (RowTexts{u"G0:Moscow", u"G0:Tver+", u"Tver/50"}));
    dc_->Filter()->SetActive(false);
    EXPECT_EQ(Rows(), (RowTexts{u"G0:Kazan", u"G0:Moscow", u"G0:Tver+", u"Tver/20", u"Tver/50"}));
  }
}

TEST_F(ControllerTogether, FilterWhileGroupedCollapsesWithoutSaveExpanding) {
  dc_->SetOptions(dc_->GetOptions() - TcxDataControllerOptions{dcoSaveExpanding});
  LoadCities();
  GroupBy(kCity, 0);
  dc_->Groups()->ChangeExpanding(RowOfGroup(u"Tver"), true, false);
  FilterAmountGreater(15);
  EXPECT_EQ(Rows(), (RowTexts{u"G0:Kazan", u"G0:Moscow", u"G0:Tver"}));
}

TEST_F(ControllerTogether, FocusedRecordFollowsAcrossSortFilterAndCollapse) {
  LoadCities();
  dc_->ChangeFocusedRecordIndex(4);  // Tver/50
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 4);
  dc_->ChangeSorting(kAmount, soDescending);
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 4);
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 1);
  FilterAmountGreater(45);
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 4);
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 1);
  dc_->Filter()->SetActive(false);
  GroupBy(kCity, 0);
  // Grouped, focusing a record makes its group visible: Kazan, Moscow, Tver+, 50, 20.
  dc_->ChangeFocusedRecordIndex(1);
  ASSERT_EQ(Rows(), (RowTexts{u"G0:Kazan", u"G0:Moscow", u"G0:Tver+", u"Tver/50", u"Tver/20"}));
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 4);
  // A re-sort inside the group moves the focused row with its record.
  dc_->ChangeSorting(kAmount, soAscending);
  ASSERT_EQ(Rows(), (RowTexts{u"G0:Kazan", u"G0:Moscow", u"G0:Tver+", u"Tver/20", u"Tver/50"}));
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 1);
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 3);
  // Collapsing the group that holds the focused record puts the focus on the group row.
  dc_->Groups()->ChangeExpanding(2, false, false);
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 2);
  EXPECT_EQ(dc_->GetRowCount(), 3);
}

TEST_F(ControllerTogether, SelectedRowsFollowTheirRecordsThroughAResort) {
  LoadCities();
  dc_->SetMultiSelect(true);
  dc_->ChangeRowSelection(0, true);  // record 0, amount 10
  dc_->ChangeRowSelection(4, true);  // record 4, amount 50
  ASSERT_EQ(dc_->GetSelectedCount(), 2);
  dc_->ChangeSorting(kAmount, soDescending);
  // Rows now 60, 50, 40, 30, 20, 10.
  EXPECT_EQ(dc_->GetSelectedCount(), 2);
  EXPECT_TRUE(dc_->IsRowSelected(1));
  EXPECT_TRUE(dc_->IsRowSelected(5));
  EXPECT_FALSE(dc_->IsRowSelected(0));
  EXPECT_EQ(dc_->GetSelectedRowIndex(0), 1);
  EXPECT_EQ(dc_->GetSelectedRowIndex(1), 5);
}

TEST_F(ControllerTogether, SelectedGroupRowStaysSelectedThroughAResort) {
  LoadCities();
  GroupBy(kCity, 0);
  dc_->SetMultiSelect(true);
  dc_->ChangeRowSelection(RowOfGroup(u"Tver"), true);
  ASSERT_EQ(RowOfGroup(u"Tver"), 2);
  dc_->ChangeSorting(kCity, soDescending);
  ASSERT_EQ(Rows(), (RowTexts{u"G0:Tver", u"G0:Moscow", u"G0:Kazan"}));
  EXPECT_EQ(dc_->GetSelectedCount(), 1);
  EXPECT_TRUE(dc_->IsRowSelected(0));
  EXPECT_FALSE(dc_->IsRowSelected(2));
}

TEST_F(ControllerTogether, RecordBeingEditedStaysVisibleUnderTheFilterUntilPosted) {
  LoadCities();
  FilterAmountGreater(15);
  ASSERT_EQ(dc_->GetRowCount(), 5);
  dc_->ChangeFocusedRecordIndex(1);  // Tver/20
  dc_->Edit();
  ASSERT_TRUE(dc_->SetEditValue(kAmount, Variant(5), evsValue));
  dc_->Refresh();
  EXPECT_EQ(dc_->GetRowCount(), 5);
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 1);
  dc_->Post();
  EXPECT_EQ(dc_->Values(1, kAmount).AsInteger(), 5);
  EXPECT_EQ(dc_->GetRowCount(), 4);
  EXPECT_EQ(dc_->GetRowIndexByRecordIndex(1, false), -1);
}

TEST_F(ControllerTogether, GroupSummariesFollowTheFilterAndTheGrouping) {
  LoadCities();
  TcxDataSummaryItem* sum = AddSummary(dc_->Summary()->DefaultGroupSummaryItems(), kAmount, skSum);
  AddSummary(dc_->Summary()->DefaultGroupSummaryItems(), kAmount, skCount);
  AddSummary(dc_->Summary()->FooterSummaryItems(), kAmount, skSum);
  GroupBy(kCity, 0);
  ASSERT_EQ(RowOfGroup(u"Moscow"), 1);
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(1), u"(SUM=" + Dec(u"110") + u", COUNT=3)");
  EXPECT_EQ(dc_->Summary()->GetFooterSummaryText(0), Dec(u"210"));
  FilterAmountGreater(15);
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(1), u"(SUM=" + Dec(u"100") + u", COUNT=2)");
  EXPECT_EQ(dc_->Summary()->GetFooterSummaryText(0), Dec(u"200"));
  // Regrouped by country under the same filter: one group with every filtered record.
  GroupBy(kCountry, 0);
  GroupBy(kCity, -1);
  ASSERT_EQ(dc_->GetRowCount(), 1);
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(0), u"(SUM=" + Dec(u"200") + u", COUNT=5)");
  // Placed in the group footer, the same items show the bare values.
  sum->SetPosition(spFooter);
  String text;
  ASSERT_TRUE(dc_->Summary()->GetGroupFooterSummaryText(0, 0, text, 0));
  EXPECT_EQ(text, Dec(u"200"));
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(0), u"(COUNT=5)");
  // The texts are made when asked for, so a locale change shows at once.
  TFormatSettings saved = FormatSettings();
  for (const char* locale : {"en-US", "ru-RU"}) {
    SCOPED_TRACE(locale);
    SetLocale(locale);
    ASSERT_TRUE(dc_->Summary()->GetGroupFooterSummaryText(0, 0, text, 0));
    EXPECT_EQ(text, Dec(u"200"));
    EXPECT_EQ(dc_->Summary()->GetFooterSummaryText(0), Dec(u"200"));
  }
  SetFormatSettings(saved);
}

TEST_F(ControllerTogether, FilterValueListPutsTheSpecialEntriesFirst) {
  Load({{u"RU", u"Tver", Variant(20)},
        {u"RU", u"Kazan", Null()},
        {u"RU", u"Moscow", Variant(10)},
        {u"RU", u"Tver", Variant(20)}});
  // The filter hides records; the value list still offers all of them.
  FilterAmountGreater(15);
  std::unique_ptr<TcxDataFilterValueList> list(dc_->Filter()->CreateDataValueList());
  int calls = 0;
  dc_->Filter()->OnGetValueList = [&](TcxFilterCriteria* ASender, int AItemIndex,
                                      TcxDataFilterValueList* AList) {
    ++calls;
    EXPECT_EQ(ASender, dc_->Filter());
    EXPECT_EQ(AItemIndex, kAmount);
    EXPECT_EQ(AList, list.get());
  };
  list->Load(kAmount);
  EXPECT_EQ(calls, 1);
  dc_->Filter()->OnGetValueList = nullptr;
  std::vector<String> texts;
  for (int i = 0; i < list->Count(); ++i) texts.push_back(list->Items(i).DisplayText);
  EXPECT_EQ(texts,
            (std::vector<String>{u"(All)", u"(Custom...)", u"(Blanks)", u"(NonBlanks)", u"10", u"20"}));

  list->Load(kCity);
  texts.clear();
  for (int i = 0; i < list->Count(); ++i) texts.push_back(list->Items(i).DisplayText);
  EXPECT_EQ(texts, (std::vector<String>{u"(All)", u"(Custom...)", u"Kazan", u"Moscow", u"Tver"}));

  dc_->Filter()->SetMaxValueListCount(3);
  list->Load(kAmount);
  texts.clear();
  for (int i = 0; i < list->Count(); ++i) texts.push_back(list->Items(i).DisplayText);
  EXPECT_EQ(texts, (std::vector<String>{u"(All)", u"(Custom...)", u"(Blanks)", u"(NonBlanks)", u"20"}));
}

// Backward from the first position, a wrapping search goes on from the last one.
TEST_F(ControllerTogether, BackwardTextSearchFromTheFirstRecordWraps) {
  Load({{u"RU", u"Anna", Variant(1)},
        {u"RU", u"Boris", Variant(2)},
        {u"RU", u"Clara", Variant(3)},
        {u"RU", u"Bella", Variant(4)}});
  const struct {
    int Start;
    bool Wrap, Partial;
    const char16_t* Text;
    int Expected;
  } cases[] = {
      {0, true, true, u"CLARA", 2}, {0, true, true, u"b", 3},    {0, false, true, u"b", -1},
      {0, true, false, u"Bel", -1}, {0, true, true, u"anna", 0}, {0, true, true, u"zz", -1},
      {-1, true, true, u"a", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.Start << " wrap " << c.Wrap);
    EXPECT_EQ(dc_->FindRecordIndexByText(c.Start, kCity, false, c.Wrap, c.Partial, c.Text), c.Expected);
  }
}

TEST_F(ControllerTogether, IncrementalFilterMatchesTypedPrefixCaseInsensitivelyWhileGrouped) {
  Load({{u"RU", u"Москва", Variant(1)},
        {u"RU", u"мост", Variant(2)},
        {u"RU", u"Tver", Variant(3)},
        {u"RU", u"😀smile", Variant(4)},
        {u"RU", u"е\u0301ж", Variant(5)}});
  GroupBy(kCountry, 0);
  dc_->Groups()->ChangeExpanding(0, true, false);
  EXPECT_EQ(dc_->SetIncrementalFilter(kCity, u"МОС"), 0);
  EXPECT_EQ(Rows(), (RowTexts{u"G0:RU+", u"Москва/1", u"мост/2"}));
  EXPECT_TRUE(dc_->RefreshIncrementalFilter(u"😀"));
  EXPECT_EQ(Rows(), (RowTexts{u"G0:RU+", u"😀smile/4"}));
  EXPECT_TRUE(dc_->RefreshIncrementalFilter(u"е\u0301"));
  EXPECT_EQ(Rows(), (RowTexts{u"G0:RU+", u"е\u0301ж/5"}));
  EXPECT_FALSE(dc_->RefreshIncrementalFilter(u"е\u0301"));
  EXPECT_EQ(dc_->SetIncrementalFilter(kCity, u"x"), -1);
  EXPECT_EQ(dc_->GetRowCount(), 0);
  dc_->ResetIncrementalFilter();
  EXPECT_FALSE(dc_->IsIncrementalFilterActive());
  EXPECT_EQ(dc_->GetFilteredRecordCount(), 5);
}

TEST_F(ControllerTogether, GroupingItemFallsBackToAscendingWhenItsSortIsDropped) {
  LoadCities();
  GroupBy(kCity, 0);
  dc_->ChangeSorting(kCity, soDescending);
  EXPECT_EQ(dc_->GetItemSortOrder(kCity), soDescending);
  EXPECT_EQ(Rows(), (RowTexts{u"G0:Tver", u"G0:Moscow", u"G0:Kazan"}));
  dc_->ChangeSorting(kCity, soNone);
  EXPECT_EQ(dc_->GetItemSortOrder(kCity), soAscending);
  EXPECT_EQ(Rows(), (RowTexts{u"G0:Kazan", u"G0:Moscow", u"G0:Tver"}));
  dc_->ChangeSorting(kCity, soDescending);
  dc_->ClearSorting(false);
  EXPECT_EQ(dc_->GetItemSortOrder(kCity), soAscending);
}

TEST_F(ControllerTogether, RecordIndexesAndItemsAreChecked) {
  LoadCities();
  EXPECT_EQ(dc_->InsertRecord(6), 6);
  EXPECT_EQ(dc_->GetRecordCount(), 7);
  EXPECT_THROW(dc_->InsertRecord(8), EcxInvalidDataControllerOperation);
  EXPECT_THROW(dc_->InsertRecord(-1), EcxInvalidDataControllerOperation);
  EXPECT_THROW(dc_->Values(-5, kCity), EcxInvalidDataControllerOperation);
  EXPECT_THROW(dc_->Values(0, 3), EcxInvalidDataControllerOperation);
  EXPECT_NO_THROW(dc_->CheckRecordIndex(dc_->GetNewItemRecordIndex()));
  EXPECT_THROW(dc_->AddItem(Item(kCity)), EcxInvalidDataControllerOperation);
}

// Selected record rows of one group keep their selection while another group above them is collapsed
// and expanded again.
TEST_F(ControllerTogether, SelectedRowsFollowCollapseAndExpandOfAGroupAbove) {
  LoadCities();
  GroupBy(kCity, 0);
  dc_->SetMultiSelect(true);
  dc_->Groups()->ChangeExpanding(RowOfGroup(u"Moscow"), true, false);
  dc_->Groups()->ChangeExpanding(RowOfGroup(u"Tver"), true, false);
  ASSERT_EQ(Rows(), (RowTexts{u"G0:Kazan", u"G0:Moscow+", u"Moscow/10", u"Moscow/40", u"Moscow/60",
                              u"G0:Tver+", u"Tver/20", u"Tver/50"}));
  dc_->ChangeRowSelection(3, true);
  dc_->ChangeRowSelection(7, true);
  auto selectedRows = [&] {
    std::vector<int> out;
    for (int r = 0; r < dc_->GetRowCount(); ++r)
      if (dc_->IsRowSelected(r)) out.push_back(r);
    return out;
  };
  dc_->Groups()->ChangeExpanding(1, false, false);
  ASSERT_EQ(Rows(), (RowTexts{u"G0:Kazan", u"G0:Moscow", u"G0:Tver+", u"Tver/20", u"Tver/50"}));
  EXPECT_EQ(selectedRows(), (std::vector<int>{4}));
  // The records hidden by the collapse left the selection (with dcoSaveExpanding the selection is
  // rebuilt from the visible rows).
  dc_->Groups()->ChangeExpanding(1, true, false);
  EXPECT_EQ(selectedRows(), (std::vector<int>{7}));
  dc_->ChangeRowSelection(3, true);
  // A re-sort of the groups moves both rows with their records.
  dc_->ChangeSorting(kCity, soDescending);
  ASSERT_EQ(Rows(), (RowTexts{u"G0:Tver+", u"Tver/20", u"Tver/50", u"G0:Moscow+", u"Moscow/10", u"Moscow/40",
                              u"Moscow/60", u"G0:Kazan"}));
  EXPECT_EQ(selectedRows(), (std::vector<int>{2, 5}));
}

// Records added and deleted while the rows are grouped, filtered, focused and selected: the
// expanded group, the focus and the selection stay with what they were on.
TEST_F(ControllerTogether, RecordsAddedAndDeletedUnderGroupingFilterFocusAndSelection) {
  LoadCities();
  GroupBy(kCity, 0);
  FilterAmountGreater(15);
  dc_->Groups()->ChangeExpanding(RowOfGroup(u"Tver"), true, false);
  dc_->Groups()->ChangeExpanding(RowOfGroup(u"Moscow"), true, false);
  dc_->SetMultiSelect(true);
  dc_->ChangeFocusedRecordIndex(4);  // Tver/50
  ASSERT_EQ(Rows(), (RowTexts{u"G0:Kazan", u"G0:Moscow+", u"Moscow/40", u"Moscow/60", u"G0:Tver+", u"Tver/20",
                              u"Tver/50"}));
  dc_->ChangeRowSelection(3, true);  // Moscow/60, record 5

  dc_->BeginUpdate();
  int added = dc_->AppendRecord();
  dc_->SetValue(added, kCountry, Variant(u"RU"));
  dc_->SetValue(added, kCity, Variant(u"Abakan"));
  dc_->SetValue(added, kAmount, Variant(70));
  int hidden = dc_->AppendRecord();
  dc_->SetValue(hidden, kCountry, Variant(u"RU"));
  dc_->SetValue(hidden, kCity, Variant(u"Tver"));
  dc_->SetValue(hidden, kAmount, Variant(5));
  dc_->EndUpdate();
  EXPECT_EQ(Rows(), (RowTexts{u"G0:Abakan", u"G0:Kazan", u"G0:Moscow+", u"Moscow/40", u"Moscow/60",
                              u"G0:Tver+", u"Tver/20", u"Tver/50"}));
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 4);
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 7);

  // Any record filtered out clears the selection at a reload, so select with the filter off.
  dc_->Filter()->SetActive(false);
  auto rowOf = [&](const String& AText) {
    RowTexts rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i] == AText) return static_cast<int>(i);
    return -1;
  };
  dc_->ChangeRowSelection(rowOf(u"Moscow/60"), true);
  ASSERT_EQ(dc_->GetFocusedRowIndex(), rowOf(u"Tver/50"));
  // Deleting record 0 (Moscow/10) moves every later record up one index.
  dc_->DeleteRecord(0);
  EXPECT_EQ(Rows(), (RowTexts{u"G0:Abakan", u"G0:Kazan", u"G0:Moscow+", u"Moscow/40", u"Moscow/60",
                              u"G0:Tver+", u"Tver/20", u"Tver/50", u"Tver/5"}));
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 7);
  EXPECT_EQ(dc_->DisplayTexts(dc_->GetFocusedRecordIndex(), kAmount), u"50");
  ASSERT_EQ(dc_->GetSelectedCount(), 1);
  EXPECT_EQ(dc_->GetSelectedRowIndex(0), 4);
}

// A re-sort while a record is being edited keeps the edit and the focus on that record.
TEST_F(ControllerTogether, SortWhileEditingKeepsTheEditAndTheFocus) {
  LoadCities();
  dc_->ChangeSorting(kAmount, soAscending);
  dc_->ChangeFocusedRecordIndex(0);  // 10, row 0
  dc_->Edit();
  ASSERT_TRUE(dc_->SetEditValue(kAmount, Variant(55), evsValue));
  dc_->ChangeSorting(kAmount, soDescending);
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 0);
  EXPECT_TRUE((dc_->GetEditState() & dceEdit) != 0);
  dc_->Post();
  EXPECT_EQ(dc_->Values(0, kAmount).AsInteger(), 55);
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 0);
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 1);  // 60, 55, 50, ...
}

// Expanded groups of two levels survive a reload of the values with dcoSaveExpanding, also when the
// first record of an expanded group moves into another group; without the option all collapse.
TEST_F(ControllerTogether, TwoLevelExpansionSurvivesValueChanges) {
  for (bool save : {true, false}) {
    SCOPED_TRACE(save ? "saving" : "not saving");
    dc_->SetOptions(save ? dc_->GetOptions() + TcxDataControllerOptions{dcoSaveExpanding}
                         : dc_->GetOptions() - TcxDataControllerOptions{dcoSaveExpanding});
    GroupBy(kCountry, -1);
    GroupBy(kCity, -1);
    LoadTwoCountries();
    GroupBy(kCountry, 0);
    GroupBy(kCity, 1);
    // FI, RU+, Moscow+, 10, 40, Tver.
    dc_->Groups()->ChangeExpanding(1, true, false);
    dc_->Groups()->ChangeExpanding(2, true, false);
    ASSERT_EQ(dc_->GetRowCount(), 6);
    dc_->SetValue(0, kCity, Variant(u"Tver"));  // Moscow's first record joins Tver
    dc_->SetValue(2, kAmount, Variant(35));
    if (save) {
      EXPECT_EQ(dc_->GetRowCount(), 5);  // FI, RU+, Moscow+, 40, Tver
      EXPECT_TRUE(dc_->GetRowInfo(2).Expanded);
      EXPECT_EQ(dc_->GetRowInfo(3).RecordIndex, 3);
      EXPECT_FALSE(dc_->GetRowInfo(4).Expanded);
    } else {
      EXPECT_EQ(dc_->GetRowCount(), 2);
    }
  }
}

TEST_F(ControllerTogether, GroupSummariesCountOnlySelectedRecords) {
  LoadCities();
  AddSummary(dc_->Summary()->DefaultGroupSummaryItems(), kAmount, skCount);
  dc_->Summary()->SetOptions(TcxSummaryOptions{soSelectedRecords});
  GroupBy(kCity, 0);
  dc_->SetMultiSelect(true);
  dc_->Groups()->ChangeExpanding(RowOfGroup(u"Moscow"), true, false);
  dc_->ChangeRowSelection(3, true);  // Moscow/40
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(1), u"(COUNT=1)");
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(5), u"(COUNT=0)");
  // The selection follows a re-sort, and so does the count.
  dc_->ChangeSorting(kCity, soDescending);
  ASSERT_EQ(RowOfGroup(u"Moscow"), 1);
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(1), u"(COUNT=1)");
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(0), u"(COUNT=0)");
}

// A focused group row stays focused while rows above it come and go and the groups re-sort; a
// focused subgroup row hands the focus to its parent when the parent collapses.
TEST_F(ControllerTogether, FocusedGroupRowFollowsExpandingAboveAndResort) {
  LoadTwoCountries();
  GroupBy(kCountry, 0);
  GroupBy(kCity, 1);
  // FI, RU: focus RU, then open FI above it.
  dc_->ChangeFocusedRowIndex(1);
  ASSERT_EQ(dc_->GetRowInfo(1).Level, 0);
  dc_->Groups()->ChangeExpanding(0, true, false);  // FI+, Oulu, Turku, RU
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 3);
  EXPECT_EQ(dc_->GetRowInfo(dc_->GetFocusedRowIndex()).Level, 0);
  dc_->ChangeSorting(kCountry, soDescending);  // RU, FI+, Oulu, Turku
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 0);
  dc_->Groups()->ChangeExpanding(0, true, false);  // RU+, Moscow, Tver, FI+, Oulu, Turku
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 0);

  // The Tver subgroup row focused; collapsing RU moves the focus to RU.
  dc_->ChangeFocusedRowIndex(2);
  ASSERT_EQ(dc_->GetRowInfo(2).Level, 1);
  dc_->Groups()->ChangeExpanding(3, false, false);  // FI collapsed below: no change
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 2);
  dc_->Groups()->ChangeExpanding(0, false, false);
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 0);
  EXPECT_EQ(dc_->GetRowCount(), 2);
}

// Three levels: focusing a record deep inside collapsed groups opens exactly its ancestors; a
// recursive collapse closes the subtree, and a plain expand then shows its children collapsed.
TEST_F(ControllerTogether, FocusingADeepRecordOpensOnlyItsAncestors) {
  Load({{u"RU", u"Moscow", Variant(1)},
        {u"RU", u"Moscow", Variant(2)},
        {u"RU", u"Tver", Variant(1)},
        {u"FI", u"Oulu", Variant(1)},
        {u"RU", u"Moscow", Variant(1)}});
  GroupBy(kCountry, 0);
  GroupBy(kCity, 1);
  GroupBy(kAmount, 2);
  ASSERT_EQ(dc_->GetRowCount(), 2);
  EXPECT_EQ(dc_->GetRowIndexByRecordIndex(1, false), -1);
  dc_->ChangeFocusedRecordIndex(1);  // RU / Moscow / 2
  // FI, RU+, Moscow+, 1, 2+, record 1, Tver
  EXPECT_EQ(dc_->GetRowCount(), 7);
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 5);
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 1);
  EXPECT_FALSE(dc_->GetRowInfo(3).Expanded);
  EXPECT_EQ(dc_->GetRowInfo(3).Level, 2);
  EXPECT_EQ(dc_->GetRowInfo(6).Level, 1);
  EXPECT_FALSE(dc_->GetRowInfo(6).Expanded);

  dc_->Groups()->ChangeExpanding(1, false, true);
  EXPECT_EQ(dc_->GetRowCount(), 2);
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 1);
  dc_->Groups()->ChangeExpanding(1, true, false);
  EXPECT_EQ(dc_->GetRowCount(), 4);  // FI, RU+, Moscow, Tver
  EXPECT_FALSE(dc_->GetRowInfo(2).Expanded);
  dc_->Groups()->ChangeExpanding(1, true, true);
  EXPECT_EQ(dc_->GetRowCount(), 11);  // FI, RU+, Moscow+, 1+, r0, r4, 2+, r1, Tver+, 1+, r2
}

// The group facade answers in record indexes, through the record list, also when a filter and a
// sort make record-list positions differ from record indexes.
TEST_F(ControllerTogether, GroupFacadeAnswersRecordIndexesUnderFilterAndSort) {
  Load({{u"RU", u"Tver", Variant(5)},
        {u"FI", u"Oulu", Variant(60)},
        {u"RU", u"Moscow", Variant(30)},
        {u"RU", u"Tver", Variant(40)},
        {u"RU", u"Moscow", Variant(20)},
        {u"FI", u"Oulu", Variant(10)},
        {u"RU", u"Tver", Variant(50)}});
  FilterAmountGreater(8);
  dc_->ChangeSorting(kAmount, soDescending);
  GroupBy(kCountry, 0);
  GroupBy(kCity, 1);
  TcxDataControllerGroups* groups = dc_->Groups();
  // Items: FI(0) Oulu(1) RU(2) Moscow(3) Tver(4).
  int ru = groups->GetGroupIndexOfRow(1);
  ASSERT_EQ(groups->GetLevel(ru), 0);
  ASSERT_EQ(groups->GetChildCount(ru), 2);
  int moscow = groups->GetChildGroupIndex(ru, 0);
  int tver = groups->GetChildGroupIndex(ru, 1);
  EXPECT_EQ(groups->GetLevel(tver), 1);
  EXPECT_EQ(groups->GetChildCount(moscow), 2);
  EXPECT_EQ(groups->GetChildRecordIndex(moscow, 0), 2);  // 30
  EXPECT_EQ(groups->GetChildRecordIndex(moscow, 1), 4);  // 20
  EXPECT_EQ(groups->GetChildCount(tver), 2);             // 5 is filtered out
  EXPECT_EQ(groups->GetChildRecordIndex(tver, 0), 6);    // 50
  EXPECT_EQ(groups->GetChildRecordIndex(tver, 1), 3);    // 40
  EXPECT_EQ(groups->GetChildRecordIndex(tver, 2), -1);
  EXPECT_EQ(groups->GetChildGroupIndex(tver, 0), -1);
  std::vector<int> records;
  groups->AddRowRecords(records, 1);
  EXPECT_EQ(records, (std::vector<int>{2, 4, 6, 3}));
  records.clear();
  groups->AddRowRecords(records, 0);
  EXPECT_EQ(records, (std::vector<int>{1, 5}));
  // A data row belongs to its deepest group.
  dc_->Groups()->ChangeExpanding(1, true, true);  // FI, RU+, Moscow+, 30, 20, Tver+, 50, 40
  EXPECT_EQ(groups->GetGroupIndexOfRow(7), tver);
  EXPECT_EQ(groups->GetGroupIndexOfRow(5), tver);
  EXPECT_EQ(dc_->GetRowInfo(7).RecordIndex, 3);
}

// A record edited while the typed (incremental) filter is on stays in the rows even when its new
// text no longer starts with what was typed; it leaves them once posted.
TEST_F(ControllerTogether, RecordEditedUnderTheTypedFilterStaysUntilPosted) {
  LoadCities();
  ASSERT_EQ(dc_->SetIncrementalFilter(kCity, u"mo"), 0);
  ASSERT_EQ(dc_->GetRowCount(), 3);
  dc_->ChangeFocusedRecordIndex(3);
  dc_->Edit();
  ASSERT_TRUE(dc_->SetEditValue(kCity, Variant(u"Omsk"), evsValue));
  dc_->Refresh();
  EXPECT_EQ(dc_->GetRowCount(), 3);
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 3);
  dc_->Post();
  EXPECT_EQ(dc_->GetRowCount(), 2);
  EXPECT_EQ(dc_->DisplayTexts(3, kCity), u"Omsk");
}

// The incremental search over wide texts: a combining mark and an emoji are matched as typed, the
// focused record is tried first, Locate wraps and LocateNext does not.
TEST_F(ControllerTogether, SearchMatchesTypedTextBeyondLatinAndWrapsOnlyOnLocate) {
  Load({{u"RU", u"е\u0301ж", Variant(1)},
        {u"RU", u"😀a", Variant(2)},
        {u"RU", u"Ёлка", Variant(3)},
        {u"RU", u"😀b", Variant(4)},
        {u"RU", u"ёж", Variant(5)}});
  TcxDataControllerSearch* search = dc_->Search();
  EXPECT_TRUE(search->Locate(kCity, u"😀"));
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 1);
  EXPECT_TRUE(search->Locate(kCity, u"😀"));
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 1);
  EXPECT_TRUE(search->LocateNext(true));
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 3);
  EXPECT_FALSE(search->LocateNext(true));
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 3);
  EXPECT_TRUE(search->Locate(kCity, u"ё"));  // wraps from the focused record to the start
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 4);
  EXPECT_TRUE(search->LocateNext(false));
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 2);
  EXPECT_TRUE(search->Locate(kCity, u"Е\u0301"));
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 0);
  EXPECT_EQ(search->GetSearchText(), u"Е\u0301");
  EXPECT_FALSE(search->Locate(kCity, u"x"));
  EXPECT_EQ(dc_->GetFocusedRecordIndex(), 0);
}

TEST_F(ControllerTogether, SortingListsNotifyEveryRealChange) {
  TcxCustomDataField* a = dc_->GetItemField(kCountry);
  TcxCustomDataField* b = dc_->GetItemField(kCity);
  TcxCustomDataField* c = dc_->GetItemField(kAmount);
  TcxSortingFieldList list;
  int notes = 0;
  list.OnChanged = [&] { ++notes; };
  list.ChangeSorting(a, soNone);
  EXPECT_EQ(list.Count(), 0);
  list.ChangeSorting(a, soDescending);
  list.Add(b, soAscending);
  list.Insert(0, c, soAscending);
  EXPECT_EQ(notes, 3);
  list.Move(1, 1);
  list.SetSortOrder(0, soAscending);
  EXPECT_EQ(notes, 3);
  list.ChangeGroupIndex(c, 99);  // present: moved to the end
  EXPECT_EQ(list.IndexOf(c), 2);
  list.ChangeGroupIndex(b, -1);
  EXPECT_EQ(list.IndexOf(b), -1);
  EXPECT_EQ(list.GetSortOrder(b), soNone);
  notes = 0;
  list.Clear();
  EXPECT_EQ(notes, 2);

  TcxGroupingFieldList grouping;
  grouping.ChangeSorting(a, soNone);  // a grouping field always has an order
  ASSERT_EQ(grouping.Count(), 1);
  EXPECT_EQ(grouping.GetSortOrder(a), soAscending);
  grouping.ChangeGroupIndex(b, 0);
  EXPECT_EQ(grouping.GetGroupIndex(b), 0);
  EXPECT_EQ(grouping.GetSortOrder(a), soAscending);
  TcxSortingFieldList sorting;
  sorting.Add(a, soDescending);
  grouping.SyncSortOrders(&sorting);
  EXPECT_EQ(grouping.GetSortOrder(a), soDescending);
  EXPECT_EQ(grouping.GetSortOrder(b), soAscending);
  grouping.ChangeSorting(a, soNone);
  EXPECT_EQ(grouping.GetSortOrder(a), soAscending);
  EXPECT_EQ(grouping.IndexOf(a), 1);
}

// Two grouping levels, each with its own group summary items: the level grouped by a column of a
// summary group uses that group's items, the other the default ones, in group rows and footers.
TEST_F(ControllerTogether, EachGroupingLevelSummarisesWithItsOwnItems) {
  LoadTwoCountries();
  TcxDataSummaryGroup* byCountry = dc_->Summary()->SummaryGroups()->Add();
  byCountry->Links()->Add()->SetItemLink(Item(kCountry));
  AddSummary(byCountry->SummaryItems(), kAmount, skCount);
  TcxDataSummaryItem* sum = AddSummary(dc_->Summary()->DefaultGroupSummaryItems(), kAmount, skSum);
  sum->SetPosition(spFooter);
  AddSummary(dc_->Summary()->DefaultGroupSummaryItems(), kAmount, skMax);
  GroupBy(kCountry, 0);
  GroupBy(kCity, 1);
  dc_->Groups()->ChangeExpanding(1, true, true);  // FI, RU+, Moscow+, 10, 40, Tver+, 20
  ASSERT_EQ(dc_->GetRowCount(), 7);
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryItems(0), byCountry->SummaryItems());
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryItems(1), dc_->Summary()->DefaultGroupSummaryItems());
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryItems(2), nullptr);
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(0), u"(COUNT=2)");
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(1), u"(COUNT=3)");
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(2), u"(MAX=" + Dec(u"40") + u")");
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(5), u"(MAX=" + Dec(u"20") + u")");
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(3), u"");  // a data row
  EXPECT_EQ(dc_->Summary()->GetGroupFooterItemIndex(1, Item(kAmount)), 0);
  EXPECT_EQ(dc_->Summary()->GetGroupFooterItemIndex(0, Item(kAmount)), -1);
  // The footer of the Moscow group, asked from one of its records.
  String text;
  ASSERT_TRUE(dc_->Summary()->GetGroupFooterSummaryText(4, 1, text, 0));
  EXPECT_EQ(text, Dec(u"50"));
  ASSERT_TRUE(dc_->Summary()->GetGroupFooterSummaryText(6, 1, text, 0));
  EXPECT_EQ(text, Dec(u"20"));
  // The grouping levels swapped: the city level comes first and uses the default items.
  GroupBy(kCity, 0);
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryItems(0), dc_->Summary()->DefaultGroupSummaryItems());
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryItems(1), byCountry->SummaryItems());
  ASSERT_EQ(dc_->GetRowInfo(0).Level, 0);  // Moscow
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(RowOfGroup(u"Moscow")), u"(MAX=" + Dec(u"40") + u")");
}

// The group tree's own questions on a partly expanded tree of two levels.
TEST_F(ControllerTogether, GroupTreeAnswersForVisibleAndHiddenItems) {
  LoadTwoCountries();
  GroupBy(kCountry, 0);
  GroupBy(kCity, 1);
  // Record list 4 2 0 3 1; items FI(0) Oulu(1) Turku(2) RU(3) Moscow(4) Tver(5).
  dc_->Groups()->ChangeExpanding(1, true, false);
  dc_->Groups()->ChangeExpanding(2, true, false);  // FI, RU+, Moscow+, r0, r3, Tver
  TcxDataGroups* g = dc_->DataControllerInfo()->DataGroups();
  ASSERT_EQ(g->GetCount(), 6);
  ASSERT_EQ(g->GetRowCount(), 6);
  EXPECT_EQ(g->GetTopLevelCount(), 2);
  EXPECT_EQ(g->GetTopLevelItemIndex(1), 3);
  EXPECT_EQ(g->GetTopLevelItemIndex(2), -1);
  const struct {
    const char* What;
    int Got, Expected;
  } cases[] = {
      {"children of the top", g->GetChildCount(-1), 2},
      {"children of FI", g->GetChildCount(0), 2},
      {"records of Moscow", g->GetChildCount(4), 2},
      {"children of nothing", g->GetChildCount(99), 0},
      {"second top item", g->GetChildIndex(-1, 1), 3},
      {"second child of RU", g->GetChildIndex(3, 1), 5},
      {"child of a deepest item", g->GetChildIndex(4, 0), -1},
      {"negative child", g->GetChildIndex(3, -1), -1},
      {"child past the end", g->GetChildIndex(3, 2), -1},
      {"second record of Moscow", g->GetChildRecordListIndex(4, 1), 3},
      {"third record of Moscow", g->GetChildRecordListIndex(4, 2), -1},
      {"record of an upper item", g->GetChildRecordListIndex(3, 0), -1},
      {"item of row 0", g->GetItemIndexByRowIndex(0), 0},
      {"item of a data row", g->GetItemIndexByRowIndex(4), 4},
      {"level 0 of a data row", g->GetItemIndexByRowIndex(4, 0), 3},
      {"level 1 of RU's row", g->GetItemIndexByRowIndex(1, 1), 4},
      {"item of Tver's row", g->GetItemIndexByRowIndex(5), 5},
      {"level 0 group of position 3", g->FindGroupByRecordListIndex(3, 0), 3},
      {"level 1 group of position 3", g->FindGroupByRecordListIndex(3, 1), 4},
      {"level 1 group of position 0", g->FindGroupByRecordListIndex(0, 1), 1},
      {"group of a position past the end", g->FindGroupByRecordListIndex(9, 0), -1},
      {"level of Tver", g->GetLevel(5), 1},
      {"level outside", g->GetLevel(6), -1},
      {"hidden Oulu", g->IsVisibleItem(1), 0},
      {"FI", g->IsVisibleItem(0), 1},
      {"Moscow", g->IsVisibleItem(4), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.What;
  TcxDataGroupInfo* item = nullptr;
  EXPECT_EQ(g->Find(2, item), 4);
  EXPECT_EQ(g->Find(4, item), -1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item, g->GetItem(4));
  EXPECT_EQ(g->Find(0, item), 0);
  TcxRowInfo info;
  g->GetRowInfo(4, info);
  EXPECT_EQ(info.Level, 2);
  EXPECT_EQ(info.RecordIndex, 3);
  g->GetRowInfo(1, info);
  EXPECT_TRUE(info.Expanded);
  EXPECT_EQ(info.RecordIndex, 2);
  // Making a hidden item visible expands its ancestors only.
  EXPECT_TRUE(g->MakeVisible(2, false));
  EXPECT_FALSE(g->GetItem(2)->Expanded);
  EXPECT_EQ(g->GetItem(2)->RowIndex, 2);
  EXPECT_FALSE(g->MakeVisible(2, false));
}

// Expanded and selected group rows are found again after a reload by the grouping values of their
// whole path: a subgroup of the same name under another parent stays as it was, a Null group and
// descending groups are found too.
TEST_F(ControllerTogether, GroupStatesComeBackByTheirWholeValuePath) {
  for (TcxDataSortOrder order : {soAscending, soDescending}) {
    SCOPED_TRACE(order == soAscending ? "ascending" : "descending");
    GroupBy(kCountry, -1);
    GroupBy(kCity, -1);
    dc_->ClearSorting(false);
    dc_->SetMultiSelect(false);
    Load({{u"RU", u"Center", Variant(1)},
          {u"FI", u"Center", Variant(2)},
          {u"RU", u"", Variant(3)},
          {u"FI", u"North", Variant(4)},
          {u"RU", u"Center", Variant(5)}});
    dc_->SetValue(2, kCity, Null());
    GroupBy(kCountry, 0);
    GroupBy(kCity, 1);
    dc_->ChangeSorting(kCountry, order);
    dc_->ChangeSorting(kCity, order);
    dc_->SetMultiSelect(true);
    dc_->Groups()->ChangeExpanding(0, true, true);
    dc_->Groups()->ChangeExpanding(dc_->GetRowCount() - 1, true, true);
    // Collapse everything but RU's Center and RU's Null group; select FI's North row.
    auto find = [&](const String& ACountry, bool ANullCity, const String& ACity) {
      for (int r = 0; r < dc_->GetRowCount(); ++r) {
        TcxRowInfo info = dc_->GetRowInfo(r);
        if (info.Level != 1) continue;
        Variant city = dc_->Values(info.RecordIndex, kCity);
        if (dc_->DisplayTexts(info.RecordIndex, kCountry) == ACountry &&
            (ANullCity ? VarIsNull(city) : (!VarIsNull(city) && VarToStr(city) == ACity)))
          return r;
      }
      return -1;
    };
    dc_->Groups()->ChangeExpanding(find(u"FI", false, u"Center"), false, false);
    dc_->Groups()->ChangeExpanding(find(u"FI", false, u"North"), false, false);
    dc_->ChangeRowSelection(find(u"FI", false, u"North"), true);
    auto state = [&] {
      RowTexts out;
      for (int r = 0; r < dc_->GetRowCount(); ++r) {
        TcxRowInfo info = dc_->GetRowInfo(r);
        String text = dc_->DisplayTexts(info.RecordIndex, kCountry) + u"/" +
                      (info.Level == 0 ? String() : dc_->DisplayTexts(info.RecordIndex, kCity));
        if (info.Level == 2) text += u"/" + dc_->DisplayTexts(info.RecordIndex, kAmount);
        if (info.Expanded) text += u"+";
        if (dc_->IsRowSelected(r)) text += u"*";
        out.push_back(text);
      }
      return out;
    };
    RowTexts before = state();
    ASSERT_EQ(before.size(), 9u);
    // A reload (values changed in records outside those groups) restores the same states.
    dc_->SetValue(3, kAmount, Variant(44));
    EXPECT_EQ(state(), before);
    dc_->Refresh();
    EXPECT_EQ(state(), before);
  }
}

// The new-item row of a grouped, filtered view: what is typed there becomes a record of its group
// when the focus moves to a row; switching the row off while typing leaves no record.
TEST_F(ControllerTogether, NewItemRowPostsIntoItsGroupWhenTheFocusMoves) {
  LoadCities();
  GroupBy(kCity, 0);
  FilterAmountGreater(15);
  dc_->SetNewItemRowEnabled(true);
  dc_->SetNewItemRowFocused(true);
  EXPECT_TRUE(dc_->IsNewItemRowActive());
  EXPECT_EQ(dc_->GetFocusedRowIndex(), -1);
  ASSERT_TRUE(dc_->SetEditValue(kCountry, Variant(u"RU"), evsValue));
  ASSERT_TRUE(dc_->SetEditValue(kCity, Variant(u"Abakan"), evsValue));
  ASSERT_TRUE(dc_->SetEditValue(kAmount, Variant(70), evsValue));
  EXPECT_EQ(dc_->GetRecordCount(), 6);
  dc_->ChangeFocusedRowIndex(1);  // Kazan
  EXPECT_FALSE(dc_->IsNewItemRowActive());
  ASSERT_EQ(dc_->GetRecordCount(), 7);
  EXPECT_EQ(dc_->DisplayTexts(6, kCity), u"Abakan");
  EXPECT_EQ(Rows(), (RowTexts{u"G0:Abakan", u"G0:Kazan", u"G0:Moscow", u"G0:Tver"}));
  EXPECT_EQ(dc_->GetFocusedRowIndex(), RowOfGroup(u"Kazan"));
  EXPECT_TRUE(VarIsNull(dc_->Values(dc_->GetNewItemRecordIndex(), kCity)));

  dc_->SetNewItemRowFocused(true);
  ASSERT_TRUE(dc_->SetEditValue(kCity, Variant(u"Omsk"), evsValue));
  dc_->SetNewItemRowEnabled(false);
  EXPECT_EQ(dc_->GetRecordCount(), 7);
  EXPECT_FALSE(dc_->IsNewItemRowActive());
  EXPECT_EQ(RowOfGroup(u"Omsk"), -1);
}

// A summary step that fails (a handler refusing, a kind the values cannot take) fails the change
// that ran it, and the controller goes on rebuilding its rows at the next change.
TEST_F(ControllerTogether, AFailedSummaryLeavesTheRowsRebuildingAfterwards) {
  LoadCities();
  AddSummary(dc_->Summary()->FooterSummaryItems(), kAmount, skSum);
  auto firstAmount = [&] { return dc_->Values(dc_->GetRowInfo(0).RecordIndex, kAmount).AsInteger(); };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "after-summary handler throws" : "summary handler throws");
    bool fail = true;
    if (round == 0) {
      dc_->Summary()->OnAfterSummary = [&](TObject*) {
        if (fail) throw Exception("refused");
      };
    } else {
      dc_->Summary()->OnAfterSummary = nullptr;
      dc_->Summary()->FooterSummaryItems()->OnSummary =
          [&](TcxDataSummaryItems*, const TcxSummaryEventArguments&, TcxSummaryEventOutArguments&) {
            if (fail) throw Exception("refused");
          };
    }
    EXPECT_THROW(dc_->SetValue(2, kAmount, Variant(35)), Exception);
    EXPECT_EQ(dc_->Values(2, kAmount).AsInteger(), 35);
    fail = false;
    dc_->ChangeSorting(kAmount, round == 0 ? soDescending : soAscending);
    EXPECT_EQ(firstAmount(), round == 0 ? 60 : 10);
    dc_->SetValue(2, kAmount, Variant(round == 0 ? 99 : 30));
    EXPECT_EQ(dc_->Summary()->GetFooterSummaryValue(0).AsInteger(), round == 0 ? 279 : 210);
    GroupBy(kCity, 0);
    EXPECT_EQ(dc_->GetRowCount(), 3);
    GroupBy(kCity, -1);
    EXPECT_EQ(dc_->GetRowCount(), 6);
  }
  // The same inside an update bracket: the bracket closes, and the next change rebuilds.
  bool fail = true;
  dc_->Summary()->FooterSummaryItems()->OnSummary = nullptr;
  dc_->Summary()->OnAfterSummary = [&](TObject*) {
    if (fail) throw Exception("refused");
  };
  dc_->BeginUpdate();
  dc_->SetValue(0, kAmount, Variant(1));
  EXPECT_THROW(dc_->EndUpdate(), Exception);
  EXPECT_EQ(dc_->DataControllerInfo()->LockCount(), 0);
  fail = false;
  dc_->SetValue(1, kAmount, Variant(2));
  EXPECT_EQ(dc_->Summary()->GetFooterSummaryValue(0).AsInteger(), 183);
}

// A minimum or maximum of a text column shows the text with the kind's label; it cannot take a
// number format.
TEST_F(ControllerTogether, MinAndMaxOfATextColumnShowTheText) {
  LoadCities();
  AddSummary(dc_->Summary()->FooterSummaryItems(), kCity, skMin);
  TcxDataSummaryItem* max = AddSummary(dc_->Summary()->DefaultGroupSummaryItems(), kCity, skMax);
  AddSummary(dc_->Summary()->DefaultGroupSummaryItems(), kCity, skCount);
  EXPECT_EQ(dc_->Summary()->GetFooterSummaryText(0), u"MIN=Kazan");
  GroupBy(kCountry, 0);
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(0), u"(MAX=Tver, COUNT=6)");
  max->SetFormat(u"Last: ");
  EXPECT_EQ(dc_->Summary()->GetGroupSummaryText(0), u"(Last: Tver, COUNT=6)");
}

// A handler that throws once fails that change only: the same event fires at the next change and
// the rows keep following the changes.
TEST_F(ControllerTogether, AHandlerThatThrowsOnceStillHearsTheNextChange) {
  struct Case {
    const char* Name;
    std::function<void(ControllerTogether&, std::function<void()>)> Hook;
    std::function<void(ControllerTogether&, int)> Change;
  };
  const Case cases[] = {
      {"sorting changed",
       [](ControllerTogether& t, std::function<void()> f) {
         t.dc_->OnSortingChanged = [f](TObject*) { f(); };
       },
       [](ControllerTogether& t, int i) {
         t.dc_->ChangeSorting(kAmount, i % 2 ? soAscending : soDescending);
       }},
      {"grouping changed",
       [](ControllerTogether& t, std::function<void()> f) {
         t.dc_->OnGroupingChanged = [f](TObject*) { f(); };
       },
       [](ControllerTogether& t, int i) { t.GroupBy(kCity, i % 2 ? -1 : 0); }},
      {"data changed",
       [](ControllerTogether& t, std::function<void()> f) { t.dc_->OnDataChanged = [f](TObject*) { f(); }; },
       [](ControllerTogether& t, int i) { t.dc_->SetValue(0, kAmount, Variant(100 + i)); }},
      {"data-changed listener",
       [](ControllerTogether& t, std::function<void()> f) {
         t.dc_->AddDataChangedListener([f](TObject*) { f(); });
       },
       [](ControllerTogether& t, int i) { t.dc_->SetValue(0, kAmount, Variant(100 + i)); }},
      {"update control",
       [](ControllerTogether& t, std::function<void()> f) {
         t.dc_->OnUpdateControl = [f](TcxUpdateControlInfo*) { f(); };
       },
       [](ControllerTogether& t, int i) { t.dc_->ChangeFocusedRowIndex(i % 3); }},
      {"filter changed",
       [](ControllerTogether& t, std::function<void()> f) {
         t.dc_->Filter()->OnChanged = [f](TObject*) { f(); };
       },
       [](ControllerTogether& t, int i) { t.FilterAmountGreater(i % 2 ? 5 : 15); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    dc_.reset();
    items_.clear();
    SetUp();
    LoadCities();
    int calls = 0;
    bool fail = true;
    c.Hook(*this, [&] {
      ++calls;
      if (fail) {
        fail = false;
        throw Exception("refused");
      }
    });
    try {
      c.Change(*this, 0);
    } catch (const Exception&) {
    }
    ASSERT_EQ(calls, 1);
    for (int i = 1; i <= 2; ++i) {
      int before = calls;
      c.Change(*this, i);
      EXPECT_GT(calls, before) << "change " << i;
    }
    // The rows still follow: a new sort shows at once.
    dc_->ChangeSorting(kCountry, soNone);
    dc_->ChangeSorting(kAmount, soNone);
    dc_->Filter()->SetActive(false);
    GroupBy(kCity, -1);
    dc_->ChangeSorting(kCity, soDescending);
    EXPECT_EQ(dc_->DisplayTexts(dc_->GetRowInfo(0).RecordIndex, kCity), u"Tver");
  }
}

// The record count cut below the focused and selected records, and row indexes past either end.
TEST_F(ControllerTogether, RecordCountCutBelowTheFocusAndTheSelection) {
  LoadCities();
  dc_->SetMultiSelect(true);
  dc_->ChangeFocusedRowIndex(100);
  EXPECT_EQ(dc_->GetFocusedRowIndex(), 5);
  dc_->ChangeFocusedRowIndex(-5);
  EXPECT_EQ(dc_->GetFocusedRowIndex(), -1);
  dc_->ChangeRowSelection(1, true);
  dc_->ChangeRowSelection(4, true);
  dc_->ChangeRowSelection(5, true);
  dc_->ChangeFocusedRowIndex(5);
  dc_->SetRecordCount(3);
  EXPECT_EQ(dc_->GetRowCount(), 3);
  EXPECT_EQ(dc_->GetSelectedCount(), 1);
  EXPECT_TRUE(dc_->IsRowSelected(1));
  EXPECT_LT(dc_->GetFocusedRowIndex(), 3);
  EXPECT_LT(dc_->GetFocusedRecordIndex(), 3);
  dc_->SetRecordCount(-1);
  EXPECT_EQ(dc_->GetRecordCount(), 0);
  EXPECT_EQ(dc_->GetRowCount(), 0);
  EXPECT_EQ(dc_->GetSelectedCount(), 0);
  EXPECT_EQ(dc_->GetFocusedRowIndex(), -1);
  dc_->GotoNext();
  EXPECT_EQ(dc_->GetFocusedRowIndex(), -1);
  dc_->SelectAll();
  EXPECT_EQ(dc_->GetSelectedCount(), 0);
}

// A view freed by the per-record summary handler (its form closed there): the change that ran the
// summary ends without touching the freed controller, for footer and group items alike.
TEST_F(ControllerTogether, ControllerFreedFromThePerRecordSummaryHandler) {
  for (bool footer : {true, false}) {
    SCOPED_TRACE(footer ? "footer item" : "group item");
    dc_.reset();
    items_.clear();
    SetUp();
    LoadCities();
    GroupBy(kCity, 0);
    TcxDataSummaryItems* items = footer
                                     ? static_cast<TcxDataSummaryItems*>(dc_->Summary()->FooterSummaryItems())
                                     : dc_->Summary()->DefaultGroupSummaryItems();
    for (TcxSummaryKind kind : {skSum, skCount}) {
      AddSummary(items, kAmount, kind);
    }
    int calls = 0;
    items->OnSummary = [&](TcxDataSummaryItems*, const TcxSummaryEventArguments&,
                           TcxSummaryEventOutArguments&) {
      ++calls;
      dc_.reset();
    };
    TcxDataController* controller = dc_.get();
    EXPECT_NO_THROW(controller->SetValue(0, kAmount, Variant(11)));
    EXPECT_EQ(dc_, nullptr);
    EXPECT_EQ(calls, 1);
  }
}

// Row operations whose notifications reach a view that closes its form (and frees the controller)
// there: each operation ends without touching the freed controller.
TEST_F(ControllerTogether, RowOperationsEndCleanlyWhenTheirNotificationFreesTheController) {
  struct Case {
    const char* Name;
    std::function<void(TcxDataController*)> Operation;
    std::function<void(TcxDataController*)> Prepare = nullptr;
  };
  const Case cases[] = {
      {"typed search", [](TcxDataController* c) { c->Search()->Locate(kCity, u"Tv"); }},
      {"typed search, next", [](TcxDataController* c) { c->Search()->LocateNext(true); }},
      {"incremental filter", [](TcxDataController* c) { c->SetIncrementalFilter(kCity, u"Mo"); }},
      {"incremental filter refreshed", [](TcxDataController* c) { c->RefreshIncrementalFilter(u"T"); }},
      {"focus by record", [](TcxDataController* c) { c->ChangeFocusedRecordIndex(4); }},
      {"collapse", [](TcxDataController* c) { c->Groups()->ChangeExpanding(0, false, true); }},
      {"expand", [](TcxDataController* c) { c->Groups()->ChangeExpanding(0, true, true); }},
      {"select all", [](TcxDataController* c) { c->SelectAll(); }},
      {"select from anchor", [](TcxDataController* c) { c->SelectFromAnchor(3, false); }},
      {"reset selection to focus", [](TcxDataController* c) { c->ResetSelectionToFocused(); }},
      {"clear sorting", [](TcxDataController* c) { c->ClearSorting(false); }},
      {"goto last", [](TcxDataController* c) { c->GotoLast(); }},
      {"delete record", [](TcxDataController* c) { c->DeleteRecord(1); }},
      {"insert record", [](TcxDataController* c) { c->InsertRecord(0); }},
      {"focus after delete", [](TcxDataController* c) { c->FocusAfterDelete(); },
       [](TcxDataController* c) { c->ChangeFocusedRowIndex(-1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    dc_.reset();
    items_.clear();
    SetUp();
    LoadCities();
    GroupBy(kCountry, 0);
    dc_->ChangeSorting(kAmount, soDescending);
    dc_->Groups()->ChangeExpanding(0, true, false);
    dc_->SetMultiSelect(true);
    dc_->ChangeFocusedRowIndex(1);
    dc_->SetSelectionAnchor(1);
    dc_->Search()->Locate(kCity, u"M");
    dc_->SetIncrementalFilter(kCity, u"");
    if (c.Prepare) c.Prepare(dc_.get());
    bool freed = false;
    auto free = [&] {
      if (!freed) {
        freed = true;
        dc_.reset();
      }
    };
    dc_->OnUpdateControl = [free](TcxUpdateControlInfo*) { free(); };
    dc_->OnDataChanged = [free](TObject*) { free(); };
    TcxDataController* controller = dc_.get();
    EXPECT_NO_THROW(c.Operation(controller));
    EXPECT_TRUE(freed);
  }
}

// What a view asks while painting, with levels and indexes outside what exists: empty answers.
TEST_F(ControllerTogether, SummaryTextsForRowsAndIndexesOutsideAnswerEmpty) {
  LoadCities();
  TcxDataSummaryItem* sum = AddSummary(dc_->Summary()->DefaultGroupSummaryItems(), kAmount, skSum);
  sum->SetPosition(spFooter);
  AddSummary(dc_->Summary()->FooterSummaryItems(), kAmount, skCount);
  GroupBy(kCity, 0);
  TcxDataSummary* summary = dc_->Summary();
  String text = u"x";
  for (int row : {-1, 3, 999}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(summary->GetGroupFooterSummaryText(row, 0, text, 0));
    // A row that is not there is no group row: no text, as for its footer.
    EXPECT_EQ(summary->GetGroupSummaryText(row), u"");
  }
  dc_->Groups()->ChangeExpanding(0, true, false);  // Kazan+, 30, Moscow, Tver
  EXPECT_EQ(summary->GetGroupSummaryText(1), u"");
  EXPECT_FALSE(summary->GetGroupFooterSummaryText(0, 1, text, 0));
  EXPECT_FALSE(summary->GetGroupFooterSummaryText(0, -1, text, 0));
  EXPECT_FALSE(summary->GetGroupFooterSummaryText(0, 0, text, 5));
  EXPECT_FALSE(summary->GetGroupFooterSummaryText(0, 0, text, -1));
  EXPECT_EQ(summary->GetGroupFooterItemIndex(-1, Item(kAmount)), -1);
  EXPECT_EQ(summary->GetGroupFooterItemIndex(3, Item(kAmount)), -1);
  EXPECT_EQ(summary->GetFooterSummaryText(-1), u"");
  EXPECT_EQ(summary->GetFooterSummaryText(1), u"");
  EXPECT_TRUE(VarIsNull(summary->GetFooterSummaryValue(-1)));
  ASSERT_TRUE(summary->GetGroupFooterSummaryText(0, 0, text, 0));
  EXPECT_EQ(text, Dec(u"30"));
}

}  // namespace
