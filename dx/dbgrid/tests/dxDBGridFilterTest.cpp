// The grid's filter over a real SQLite dataset: conditions bound to columns, load-all node
// filtering (hidden records back into their groups, emptied groups freed, the focus and the
// current record), the dataset's own filter, the engine's filter questions and the stored form.
#include <functional>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/editors/dxRegIniWrapper.h"
#include "platform/classes/Filer.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/Registry.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"

namespace {

// Омск has IDs 1 and 3, Тула has 2 and 4, and ID 5 has no city. ID 3 has neither age nor finish
// date. The tests use these gaps to tell blanks from values.
const char* const kFilterPeople = R"(
CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(40), CITY NVARCHAR(40), AGE INTEGER,
  "DATE FINISH" DATE);
INSERT INTO PEOPLE VALUES (1, 'Петров', 'Омск', 10, '2024-03-09'), (2, 'Абаев', 'Тула', 20, '2023-01-15'),
  (3, 'Сидоров', 'Омск', NULL, NULL), (4, 'Иванова', 'Тула', 30, '2024-05-01'),
  (5, 'Кузнецов', NULL, 40, '2022-12-31');
)";

// Column indexes, in the order in which MakeGrid passes the fields to NewBoundGrid; the two lists
// must change together.
enum { kFilterId, kFilterName, kFilterCity, kFilterAge };

// MakeGrid fills the query and grid pointers that the helpers read, so a test calls it before
// Column, Criteria, Keys or CurrentId.
class DxDBGridFilterTest : public DbGridTest {
 protected:
  void SetUp() override { OpenDatabase(kFilterPeople); }
  // With LoadAll the grid holds all records and hides nodes itself; without it a test can have the
  // data set do the filtering. Setup runs after the common settings and can therefore override
  // them.
  TdxDBGrid* MakeGrid(
      bool LoadAll = true, const std::function<void(TdxDBGrid*)>& Setup = [](TdxDBGrid*) {}) {
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
    grid = NewBoundGrid(people, {u"ID", u"NAME", u"CITY", u"AGE"}, [&](TdxDBGrid* g) {
      const char16_t* names[] = {u"colId", u"colName", u"colCity", u"colAge"};
      for (int i = 0; i < 4; ++i) g->Columns(i)->SetName(names[i]);
      // The city alone gets a caption that differs from its field name, which lets the tests tell
      // the text shown to the user (Город) from the expression for the data set (CITY).
      g->Columns(kFilterCity)->SetCaption(u"Город");
      g->SetKeyField(u"ID");
      if (LoadAll) g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->Filter()->SetActive(true);
      Setup(g);
    });
    return grid;
  }
  TdxDBTreeListColumn* Column(int Index) const { return grid->Columns(Index); }
  TdxDBGridCriteria* Criteria() const { return grid->Filter()->Criteria(); }
  // The key of every row in row order, group rows as "[value]".
  std::string Keys() const {
    std::string s;
    // The walk covers the rows on display, so the records of a closed group are missing from the
    // result. Tests that want to see them expand the groups first.
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i) {
      auto* node = static_cast<TdxDBGridNode*>(grid->GetAbsoluteNode(i));
      s += (i ? "," : "") + (node->HasChildren()
                                 ? "[" + StringToUtf8(VarToStrDef(node->Group().Value, u"null")) + "]"
                                 : StringToUtf8(VarToStr(node->KeyValue)));
    }
    return s;
  }
  // Read from the data set and not from the grid, to show that the current record followed the
  // focus.
  int CurrentId() const { return people->FieldByName(u"ID")->AsInteger(); }

  TADOQuery* people = nullptr;
  TdxDBGrid* grid = nullptr;
};

TEST_F(DxDBGridFilterTest, ConditionsBindToColumnsByNameAndNameTheirFields) {
  MakeGrid();
  // Without a parent list the condition goes into the root, where conditions are joined by AND.
  TdxDBGridCriteriaItem* city = Criteria()->AddColumnCondition(nullptr, Column(kFilterCity), fokEqual,
                                                               Variant(String(u"Омск")), u"Омск", false);
  TdxDBGridCriteriaItem* gone = static_cast<TdxDBGridCriteriaItem*>(
      Criteria()->Root()->AddItem(u"colRemoved", fokGreater, Variant(1), u"1"));
  // Bound case-insensitively by component name.
  Criteria()->Root()->AddItem(u"COLAGE", fokLess, Variant(35), u"35");
  // AddItem was given only names, so the items are bound to columns here. No column is called
  // colRemoved, and that item stays unbound.
  Criteria()->LinkItems();
  EXPECT_EQ(city->Column, Column(kFilterCity));
  EXPECT_EQ(gone->Column, nullptr);
  // Captions are used for display, the field name where no caption was set, and nothing for the
  // unbound condition, hence "( > 1)".
  EXPECT_EQ(Criteria()->GetDisplayText(), u"(Город = Омск) AND ( > 1) AND (AGE < 35)");
  // A condition without a column stays in the tree but not in the expression.
  EXPECT_EQ(Criteria()->GetFilterText(), u"(CITY = 'Омск') AND (AGE < 35)");
  Variant value;
  gone->GetNodeValue(grid->GetItem(0), value);
  EXPECT_TRUE(VarIsNull(value));

  // Plain Latin identifiers stay bare. A space, a Cyrillic letter or a leading digit calls for
  // brackets. A name that itself contains a closing bracket cannot be put in brackets, so it gets
  // double quotes with the inner quote doubled.
  struct Case {
    const char16_t* fieldName;
    const char16_t* expected;
  } names[] = {
      {u"AGE", u"AGE"}, {u"DATE FINISH", u"[DATE FINISH]"}, {u"Фамилия", u"[Фамилия]"}, {u"_x1", u"_x1"},
      {u"1x", u"[1x]"}, {u"A]B\"", u"\"A]B\"\"\""},
  };
  for (const Case& c : names) EXPECT_EQ(QuoteFilterFieldName(c.fieldName), c.expected);
  // The field's origin is written as it stands.
  Column(kFilterAge)->Field()->SetOrigin(u"PEOPLE.AGE");
  EXPECT_EQ(Criteria()->GetFilterText(), u"(CITY = 'Омск') AND (PEOPLE.AGE < 35)");
}

TEST_F(DxDBGridFilterTest, CaseInsensitiveAndCurrencyComparisons) {
  MakeGrid();
  TdxDBGridCriteria& criteria = *Criteria();
  criteria.Root()->AddItem(u"x", fokEqual, VarFromAnsiString(StringToAnsi(u"омск")), u"");
  // Both sides pass through PrepareValue before they are compared. Texts, ANSI or wide, become
  // equal across case only when case is ignored. A currency of 25000 ten-thousandths is 2.5 and
  // must equal the floating-point 2.5.
  struct Case {
    Variant a, b;
    bool caseInsensitive, equal;
  } cases[] = {
      {VarFromAnsiString(StringToAnsi(u"Омск")), VarFromAnsiString(StringToAnsi(u"ОМСК")), true, true},
      {VarFromAnsiString(StringToAnsi(u"Омск")), VarFromAnsiString(StringToAnsi(u"ОМСК")), false, false},
      {Variant(String(u"Омск")), Variant(String(u"оМСК")), true, true},
      {Variant(String(u"Омск")), Variant(String(u"оМСК")), false, false},
      {Variant(Currency::FromScaled(25000)), Variant(2.5), false, true},
  };
  for (const Case& c : cases) {
    criteria.SetCaseInsensitive(c.caseInsensitive);
    Variant a, b;
    criteria.PrepareValue(c.a, a);
    criteria.PrepareValue(c.b, b);
    EXPECT_EQ(a == b, c.equal) << StringToUtf8(VarToStr(c.a)) << " " << c.caseInsensitive;
  }
}

// The rows are filtered with the condition's text and every row's text in upper case, or neither.
TEST_F(DxDBGridFilterTest, ACaseInsensitiveFilterShowsTextsOfEitherCase) {
  MakeGrid();
  grid->Filter()->SetCaseInsensitive(true);
  // The text matches no stored city letter for letter, so IDs 1 and 3 show only because case is
  // ignored. Once case counts again, the same condition finds nothing.
  grid->Filter()->SetColumnValue(Column(kFilterCity), Variant(String(u"оМСК")), u"оМСК");
  EXPECT_EQ(Keys(), "1,3");
  grid->Filter()->SetCaseInsensitive(false);
  grid->Filter()->Changed();
  EXPECT_EQ(Keys(), "");
}

// A text column's rows keep their texts, a NULL keeps a value and an empty text reads as one: the
// conditions read stored texts in place and must answer as they do for values.
TEST_F(DxDBGridFilterTest, TextConditionsTreatEmptyTextsAsNullAndCompareExactly) {
  // Done before the grid opens its query, so ID 2 is loaded with an empty city while ID 5 keeps
  // its NULL.
  Execute("UPDATE PEOPLE SET CITY = '' WHERE ID = 2");
  MakeGrid();
  // A negated equality is the plain opposite of the equality, so records without a city pass it (2
  // and 5 beside 4), unlike SQL, where a comparison with NULL is not true. The last two cases show
  // that neither another case nor a mere beginning of the text matches.
  struct TCase {
    TdxFilterOperatorKind Operator;
    const char16_t* Value;  // nullptr: Is Null
    bool IsNot;
    const char* Keys;
  } cases[] = {
      {fokEqual, u"Омск", false, "1,3"},  {fokEqual, u"Омск", true, "2,4,5"},
      {fokIsNull, nullptr, false, "2,5"}, {fokIsNull, nullptr, true, "1,3,4"},
      {fokEqual, u"омск", false, ""},     {fokEqual, u"Омс", false, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Keys) + (c.IsNot ? " (not)" : ""));
    const Variant value = c.Value ? Variant(String(c.Value)) : Null();
    // The previous case's condition has to go first, or the two would be joined by AND.
    Criteria()->Clear();
    Criteria()->AddColumnCondition(nullptr, Column(kFilterCity), c.Operator, value, String(), c.IsNot);
    grid->Filter()->Changed();
    EXPECT_EQ(Keys(), c.Keys);
    // Asked one at a time, outside a refilter, the rows shown pass too.
    for (int i = 0; i < grid->GetCount(); ++i) EXPECT_TRUE(grid->Filter()->EvaluateNode(grid->GetItem(i)));
  }
}

TEST_F(DxDBGridFilterTest, ChoosingValuesHidesRecordsAndClearingBringsThemBackInOrder) {
  MakeGrid();
  // Makes a record current that the next filter hides, so that the focus has to move.
  people->Locate(u"ID", Variant(4), {});
  Pump();
  grid->Filter()->SetColumnValue(Column(kFilterCity),
                                 grid->Columns(kFilterCity)->GetNodeValue(grid->GetItem(0)), u"Омск");
  EXPECT_EQ(Keys(), "1,3");
  // The nodes of IDs 2, 4 and 5 are set aside, not freed, so clearing the filter can put them back
  // without a reload.
  EXPECT_EQ(grid->PendingNodes().size(), 3u);
  // The focused record was hidden: the first row is focused and the dataset follows it.
  EXPECT_EQ(static_cast<TdxDBGridNode*>(grid->FocusedNode())->KeyValue, Variant(1));
  EXPECT_EQ(CurrentId(), 1);
  EXPECT_TRUE(grid->IsFilterStatusVisible());
  EXPECT_EQ(grid->GetFilterText(), u"(Город = Омск)");
  // The city has a condition and its button state has bit 8 set; the name column has none and the
  // bit is clear.
  EXPECT_EQ(grid->GetHeaderFilterButtonState(kFilterCity) & 8, 8);
  EXPECT_EQ(grid->GetHeaderFilterButtonState(kFilterName) & 8, 0);

  // A narrower filter keeps the focused record where it still shows.
  grid->SetFocusedNode(grid->GetItem(1), kFilterName, true);
  EXPECT_EQ(CurrentId(), 3);
  // False keeps the blank values and true the others. ID 3 is the one record in Омск without an
  // age, so the focus can stay on it.
  grid->Filter()->SetColumnBlanks(Column(kFilterAge), false);
  EXPECT_EQ(Keys(), "3");
  EXPECT_EQ(CurrentId(), 3);

  grid->ClearFilter();
  EXPECT_EQ(Keys(), "1,2,3,4,5");
  EXPECT_TRUE(grid->PendingNodes().empty());
  EXPECT_FALSE(grid->IsFilterStatusVisible());
  EXPECT_EQ(CurrentId(), 3);
  // A reload filters each record as its node is made.
  grid->Filter()->SetColumnBlanks(Column(kFilterCity), true);
  grid->ReloadGrid();
  EXPECT_EQ(Keys(), "1,2,3,4");
  // ID 5 has no city. It is set aside during the load just as a later change of filter would have
  // done.
  EXPECT_EQ(grid->PendingNodes().size(), 1u);
}

TEST_F(DxDBGridFilterTest, GroupedRecordsLeaveEmptiedGroupsAndComeBackIntoTheirGroups) {
  MakeGrid();
  Column(kFilterCity)->SetGroupIndex(0);
  Pump();
  // The groups are opened so that Keys lists their records.
  for (int i = 0; i < grid->GetCount(); ++i) grid->GetItem(i)->Expand(true);
  EXPECT_EQ(Keys(), "[null],5,[Омск],1,3,[Тула],2,4");
  grid->Filter()->SetColumnBlanks(Column(kFilterAge), true);
  EXPECT_EQ(Keys(), "[null],5,[Омск],1,[Тула],2,4");
  TdxDBGridCriteria& criteria = *Criteria();
  // An OR list inside the root gives: age not blank AND (age = 10 OR age = 30). The values are
  // texts, yet they must match the integer field.
  TdxCriteriaItemList* either = criteria.Root()->AddList(fboOr);
  criteria.AddColumnCondition(either, Column(kFilterAge), fokEqual, Variant(String(u"10")), u"10", false);
  criteria.AddColumnCondition(either, Column(kFilterAge), fokEqual, Variant(String(u"30")), u"30", false);
  grid->Filter()->Changed();
  // The null city's group and its record are gone; the others keep what passes.
  EXPECT_EQ(Keys(), "[Омск],1,[Тула],4");
  // The group row stands for its first shown record.
  EXPECT_EQ(static_cast<TdxDBGridNode*>(grid->GetItem(1))->KeyValue, Variant(4));
  // Removes the conditions on the age wherever they stand, the two in the nested list as well as
  // the one in the root.
  grid->Filter()->ClearColumn(Column(kFilterAge));
  // Records come back into their open groups in record order; a freed group comes back closed.
  EXPECT_EQ(Keys(), "[null],[Омск],1,3,[Тула],2,4");
}

// Every group freed, the first record back finds no group row to stand before: its new groups must
// not be taken for the record.
TEST_F(DxDBGridFilterTest, RecordsComeBackIntoNewGroupsAfterAFilterHidAllOfThem) {
  MakeGrid();
  grid->BeginGroupUpdate();
  Column(kFilterCity)->SetGroupIndex(0);
  Column(kFilterName)->SetGroupIndex(1);
  grid->EndGroupUpdate();
  Pump();
  TdxDBGridCriteria& criteria = *Criteria();
  // No record has this name, so all of them are hidden and the groups on both levels go with them.
  criteria.AddColumnCondition(criteria.Root(), Column(kFilterName), fokEqual, Variant(String(u"Никто")),
                              u"Никто", false);
  grid->Filter()->Changed();
  EXPECT_EQ(grid->GetCount(), 0);
  EXPECT_EQ(grid->GetAbsoluteCount(), 0);
  grid->Filter()->ClearColumn(Column(kFilterName));
  // The returning groups are closed, so they are opened with their inner groups before the rows
  // are compared.
  for (int i = 0; i < grid->GetCount(); ++i) grid->GetItem(i)->Expand(true);
  EXPECT_EQ(Keys(), "[null],[Кузнецов],5,[Омск],[Петров],1,[Сидоров],3,[Тула],[Абаев],2,[Иванова],4");
  // A top-level row with a parent would mean that a new group had been hung under another node.
  for (int i = 0; i < grid->GetCount(); ++i) EXPECT_EQ(grid->GetItem(i)->Parent(), nullptr);
}

TEST_F(DxDBGridFilterTest, SummariesFollowTheShownRecordsWithoutAReload) {
  MakeGrid(true, [](TdxDBGrid* g) {
    g->SetShowSummaryFooter(true);
    g->Columns(kFilterAge)->SetSummaryFooterType(cstSum);
    g->Columns(kFilterId)->SetSummaryFooterType(cstCount);
    // The group summary averages AGE although the grouping is by city, so the summary field
    // differs from the grouped one.
    g->Columns(kFilterCity)->SetSummaryType(cstAvg);
    g->Columns(kFilterCity)->SetSummaryField(u"AGE");
  });
  Column(kFilterCity)->SetGroupIndex(0);
  Pump();
  for (int i = 0; i < grid->GetCount(); ++i) grid->GetItem(i)->Expand(true);
  struct TShown {
    long double AgeSum;
    long double Count;
    long double TulaAverage;
  };
  // Reads the numbers afresh on each call. Тула sorts last among the groups and keeps a record
  // under the filter used here, so the last top-level row is its group both before and after.
  auto shown = [&]() {
    auto* tula = static_cast<TdxDBGridNode*>(grid->GetItem(grid->GetCount() - 1));
    return TShown{Column(kFilterAge)->FooterValue(), Column(kFilterId)->FooterValue(), tula->Group().SummaryValue};
  };
  // 10 + 20 + 30 + 40, where the missing age of ID 3 adds nothing. The average for Тула is (20 +
  // 30) / 2 = 25.
  EXPECT_EQ(shown().AgeSum, 100);
  EXPECT_EQ(shown().TulaAverage, 25);
  int reloads = 0;
  // Counts rebuilds of the group list. The count has to stay 0, which shows that the summaries
  // were brought up to date in place.
  grid->OnReloadGroupList = [&](TObject*) { ++reloads; };
  Criteria()->AddColumnCondition(nullptr, Column(kFilterAge), fokGreater, Variant(25), u"25", false);
  grid->Filter()->Changed();
  ASSERT_EQ(Keys(), "[null],5,[Тула],4");
  // 30 + 40 over two records; Tula keeps only 30.
  EXPECT_EQ(shown().AgeSum, 70);
  EXPECT_EQ(shown().Count, 2);
  EXPECT_EQ(shown().TulaAverage, 30);
  grid->Filter()->ClearColumn(Column(kFilterAge));
  EXPECT_EQ(shown().AgeSum, 100);
  // The count is taken on ID, so the record without an age is included.
  EXPECT_EQ(shown().Count, 5);
  EXPECT_EQ(reloads, 0);
  // The handler refers to the local counter, so it is detached before that counter goes out of
  // scope.
  grid->OnReloadGroupList = nullptr;
}

TEST_F(DxDBGridFilterTest, ApplyFilterAnnouncesAndFiltersTheDataSet) {
  // Without load-all, hiding is left to the data set's own filter, which is what this test looks
  // at.
  MakeGrid(false);
  std::vector<String> announced;
  grid->OnFilterChanged = [&](TObject*, TDataSet* DataSet, const String& Text) {
    EXPECT_EQ(DataSet, people);
    announced.push_back(Text);
  };
  grid->Filter()->SetAutoDataSetFilter(true);
  grid->Filter()->SetCaseInsensitive(true);
  grid->Filter()->SetColumnValue(Column(kFilterName), Variant(String(u"иванова")), u"иванова");
  // The expression uses the field name and keeps the text as typed. The lower-case name still
  // finds its record because the case option is passed to the data set too.
  EXPECT_EQ(announced.back(), u"(NAME = 'иванова')");
  EXPECT_TRUE(people->Filtered());
  EXPECT_TRUE(people->FilterOptions().Contains(foCaseInsensitive));
  EXPECT_EQ(people->RecordCount(), 1);
  // Numbers and dates written so that the dataset's parser reads them.
  grid->Filter()->Criteria()->Clear();
  // MakeGrid has no column for the date, and a condition needs one to know its field.
  auto* date = static_cast<TdxDBTreeListColumn*>(grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid));
  date->SetName(u"colDate");
  date->SetFieldName(u"DATE FINISH");
  // IDs 1 and 4 finish in 2024 or later, and IDs 1 and 2 are younger than 25.5, so only ID 1 meets
  // both conditions.
  Criteria()->AddColumnCondition(nullptr, date, fokGreaterEqual, VarFromDateTime(EncodeDate(2024, 1, 1)), u"",
                                 false);
  Criteria()->AddColumnCondition(nullptr, Column(kFilterAge), fokLess, Variant(25.5), u"", false);
  grid->Filter()->Changed();
  EXPECT_EQ(people->Filter(), u"([DATE FINISH] >= '2024-01-01') AND (AGE < 25.5)");
  EXPECT_EQ(people->RecordCount(), 1);
  EXPECT_EQ(CurrentId(), 1);
  // The option reaches the data set at once, with no call to Changed.
  grid->Filter()->SetCaseInsensitive(false);
  EXPECT_FALSE(people->FilterOptions().Contains(foCaseInsensitive));
  grid->ClearFilter();
  EXPECT_FALSE(people->Filtered());
  EXPECT_EQ(people->Filter(), u"");
  EXPECT_EQ(people->RecordCount(), 5);
  // Switched off, the dataset's filter is dropped at once.
  grid->Filter()->SetColumnValue(Column(kFilterName), Variant(String(u"Абаев")), u"Абаев");
  EXPECT_TRUE(people->Filtered());
  grid->Filter()->SetAutoDataSetFilter(false);
  EXPECT_FALSE(people->Filtered());
  EXPECT_EQ(people->Filter(), u"");
}

TEST_F(DxDBGridFilterTest, FilterKindsAndActiveOff) {
  MakeGrid();
  TdxDBGridFilter& filter = *grid->Filter();
  Variant value;
  // The kinds as the steps below produce them: 0 without a condition, 1 for blanks, 2 for
  // non-blanks, 3 for a single value, which is also handed back in value, and 4 for a condition
  // inside a nested list.
  EXPECT_EQ(filter.GetColumnFilterKind(Column(kFilterCity), value), 0);
  filter.SetColumnBlanks(Column(kFilterCity), false);
  EXPECT_EQ(filter.GetColumnFilterKind(Column(kFilterCity), value), 1);
  // Replaces the column's earlier condition instead of joining it; otherwise blanks and non-blanks
  // together would hide everything and the text would show both.
  filter.SetColumnBlanks(Column(kFilterCity), true);
  EXPECT_EQ(filter.GetColumnFilterKind(Column(kFilterCity), value), 2);
  EXPECT_EQ(grid->GetFilterText(), u"(NOT (Город Is Null))");
  filter.SetColumnValue(Column(kFilterCity), Variant(String(u"Тула")), u"Тула");
  EXPECT_EQ(filter.GetColumnFilterKind(Column(kFilterCity), value), 3);
  EXPECT_EQ(value, Variant(String(u"Тула")));
  Criteria()->AddColumnCondition(Criteria()->Root()->AddList(fboOr), Column(kFilterName), fokEqual,
                                 Variant(String(u"Абаев")), u"Абаев", false);
  EXPECT_EQ(filter.GetColumnFilterKind(Column(kFilterName), value), 4);
  filter.SetActive(false);
  // A filter that is switched off reports itself as empty, the rows come back and the header
  // buttons show no state.
  EXPECT_TRUE(filter.IsEmpty());
  EXPECT_EQ(Keys(), "1,2,3,4,5");
  EXPECT_EQ(grid->GetHeaderFilterButtonState(kFilterCity), 0);
}

TEST_F(DxDBGridFilterTest, RemovingAColumnDropsItsConditions) {
  MakeGrid();
  grid->Filter()->SetColumnValue(Column(kFilterCity), Variant(String(u"Тула")), u"Тула");
  EXPECT_EQ(Keys(), "2,4");
  // Deleting the column is enough: its condition goes and the hidden rows return without a call to
  // Changed. A condition left behind would refer to a column that no longer exists.
  delete Column(kFilterCity);
  EXPECT_TRUE(grid->Filter()->IsEmpty());
  EXPECT_EQ(Keys(), "1,2,3,4,5");
}

TEST_F(DxDBGridFilterTest, TheStoredFormCarriesSettingsAndCriteria) {
  MakeGrid();
  TdxDBGridFilter& filter = *grid->Filter();
  filter.SetCaseInsensitive(true);
  filter.SetDropDownCount(5);
  filter.SetFilterStatus(fsAlways);
  filter.SetColumnValue(Column(kFilterCity), Variant(String(u"Тула")), u"Тула");
  // This copy belongs to no grid, so Assign has to work without columns to bind to. The condition
  // can still be found by its column's name.
  TdxDBGridFilter copy(nullptr);
  copy.Assign(&filter);
  EXPECT_TRUE(copy.Active());
  EXPECT_TRUE(copy.CaseInsensitive());
  EXPECT_TRUE(copy.Criteria()->CaseInsensitive());
  EXPECT_EQ(copy.DropDownCount(), 5);
  EXPECT_EQ(copy.FilterStatus(), fsAlways);
  EXPECT_EQ(copy.Criteria()->FindItem(u"colCity")->DisplayText, u"Тула");
}

TEST_F(DxDBGridFilterTest, TheRegistryLayoutKeepsTheFilterAndAnIniFileDoesNot) {
  // Keeps the registry in a file inside the test's folder. The scope exit puts the default back
  // even when an assertion ends the test early.
  SetRegistryStoreFileName(folder_.File("registry"));
  TScopeExit resetStore([] { SetRegistryStoreFileName(String()); });
  MakeGrid();
  TdxDBGridFilter& filter = *grid->Filter();
  filter.SetCaseInsensitive(true);
  filter.SetDropDownCount(7);
  filter.SetColumnValue(Column(kFilterCity), Variant(String(u"Тула")), u"Тула");
  grid->SaveToRegistry(u"Software\\Test\\People");
  const String ini = folder_.File("layout.ini");
  grid->SaveToIniFile(ini);
  {
    TMemIniFile file(ini);
    TStringList sections;
    file.ReadSections(&sections);
    // No section of the INI file may hold a Filter value, whatever the section is called.
    for (int i = 0; i < sections.Count(); ++i)
      EXPECT_FALSE(file.ValueExists(sections.Strings(i), u"Filter")) << StringToUtf8(sections.Strings(i));
  }
  // Moves the grid away from what was stored, so that each load below shows whether it touched the
  // filter.
  filter.SetActive(false);
  filter.SetCaseInsensitive(false);
  EXPECT_EQ(Keys(), "1,2,3,4,5");
  // An INI layout leaves the filter as it is.
  grid->LoadFromIniFile(ini);
  EXPECT_FALSE(filter.Active());
  // The stored layout also switches the filter back on, so Тула's records 2 and 4 are the only
  // ones left without a further call.
  grid->LoadFromRegistry(u"Software\\Test\\People");
  EXPECT_TRUE(filter.Active());
  EXPECT_TRUE(filter.CaseInsensitive());
  EXPECT_EQ(filter.DropDownCount(), 7);
  EXPECT_EQ(grid->GetFilterText(), u"(Город = Тула)");
  EXPECT_EQ(Keys(), "2,4");

  // A damaged stored filter raises its stream error to the caller; the grid's own filter stays whole
  // and the grid takes later layouts and changes.
  {
    TRegIniFile registry{String()};
    TdxRegIniWrapper wrapper;
    wrapper.SetIniObject(&registry);
    const Byte damaged[] = {'T', 'P', 'F', '0', 14, 'T', 'F', 'i', 'l', 't', 'e', 'r', 0xFF};
    // Overwrites just the filter value under the key saved above; the rest of the stored layout
    // stays as it was.
    wrapper.WriteBinaryData(u"\\Software\\Test\\People", u"Filter", sizeof damaged, damaged);
    registry.CloseKey();
  }
  // Adds a condition that was never stored. Its presence after the failed load shows that the grid
  // kept its own filter and did not fall back to a stored or half-read one.
  filter.SetColumnValue(Column(kFilterName), Variant(String(u"Абаев")), u"Абаев");
  EXPECT_THROW(grid->LoadFromRegistry(u"Software\\Test\\People"), EReadError);
  EXPECT_EQ(grid->GetFilterText(), u"(Город = Тула) AND (NAME = Абаев)");
  // Тула has IDs 2 and 4, and only ID 2 is called Абаев.
  EXPECT_EQ(Keys(), "2");
  // The grid must still accept changes after the error: dropping one condition brings ID 4 back,
  // and the INI layout loads without disturbing the filter.
  filter.ClearColumn(Column(kFilterName));
  EXPECT_EQ(Keys(), "2,4");
  grid->LoadFromIniFile(ini);
  EXPECT_EQ(Keys(), "2,4");
}

}  // namespace
