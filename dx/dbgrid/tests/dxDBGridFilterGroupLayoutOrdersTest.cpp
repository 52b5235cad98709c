// A filter met by grouping, sorting, a stored layout, added or deleted records and grouped columns
// freed or rebound, in each order: the rows, group row texts and footers come out as the shown
// records say, whichever came first.
#include <string>

#include "GridTreeText.h"
#include "GroupedStaffTestSupport.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

namespace {

// Two cities across three departments: A (1 X 10, 2 Y 30), B (3 X 5, 4 Y 7), C (5 X 20).
const char* const kFglStaffCities = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), CITY NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'A', 'X', 10), (2, 'A', 'Y', 30), (3, 'B', 'X', 5), (4, 'B', 'Y', 7),
  (5, 'C', 'X', 20);
)";

enum { kFglDept, kFglCity, kFglSal };

class DxDBGridFilterGroupLayoutOrdersTest : public GroupedStaffTest {
 protected:
  // A grid of DEPT, CITY and SAL: DEPT and CITY sum SAL in their group rows ("0.00"), SAL sums
  // itself in the footer ("0.00"), CITY counts the records there ("0").
  TdxDBGrid* NewCityGrid() {
    return NewStaffGrid({u"DEPT", u"CITY", u"SAL"}, [](TdxDBGrid* g) {
      g->SetName(u"Grid1");
      for (int i : {kFglDept, kFglCity}) {
        g->Columns(i)->SetSummaryType(cstSum);
        g->Columns(i)->SetSummaryField(u"SAL");
        g->Columns(i)->SetSummaryFormat(u"0.00");
      }
      g->Columns(kFglSal)->SetSummaryFooterType(cstSum);
      g->Columns(kFglSal)->SetSummaryFooterFormat(u"0.00");
      g->Columns(kFglCity)->SetSummaryFooterType(cstCount);
      g->Columns(kFglCity)->SetSummaryFooterFormat(u"0");
      g->SetShowSummaryFooter(true);
    });
  }
  // The city grid grouped by DEPT, its filter keeping salaries above 10.
  TdxDBGrid* GroupedByDeptWithSalariesAbove10() {
    OpenStaff(kFglStaffCities);
    TdxDBGrid* g = NewCityGrid();
    g->Columns(kFglDept)->SetGroupIndex(0);
    Pump();
    FilterSalOf(g, fokGreater, 10);
    return g;
  }
  static void FilterSalOf(TdxDBGrid* Grid, TdxFilterOperatorKind Operator, int Value) {
    Grid->Filter()->SetActive(true);
    Grid->Filter()->Criteria()->AddColumnCondition(nullptr, Grid->Columns(kFglSal), Operator, Value,
                                                   Utf8ToString(std::to_string(Value)), false);
    Grid->Filter()->Changed();
    Pump();
  }
  static void ClearFilterOf(TdxDBGrid* Grid) {
    Grid->Filter()->Clear();
    Pump();
  }
  static std::string TextsOf(TdxDBGrid* Grid) {
    std::string s;
    for (int i = 0; i < Grid->GetAbsoluteCount(); ++i) {
      TdxDBGridNode* node = GridNode(Grid->GetAbsoluteNode(i));
      if (!node->HasChildren()) continue;
      std::string text = StringToUtf8(Grid->GetGroupRowText(node));
      while (!text.empty() && text.back() == ' ') text.pop_back();
      s += (s.empty() ? "" : "|") + text;
    }
    return s;
  }
  static void ExpandEvery(TdxDBGrid* Grid) {
    for (int i = 0; i < Grid->GetCount(); ++i) Grid->GetItem(i)->Expand(true);
    Pump();
  }
  // The STAFF table laid anew (the database is made once per test) and reopened.
  void FreshStaff() {
    if (!staff) {
      OpenStaff(kFglStaffCities);
      return;
    }
    Execute("DROP TABLE STAFF;");
    Execute(kFglStaffCities);
    staff = Query("SELECT * FROM STAFF ORDER BY ID");
    staff->Open();
  }
  static std::string SalFooter(TdxDBGrid* Grid) {
    return StringToUtf8(Grid->GetFooterCellText(nullptr, kFglSal, -1));
  }
  static std::string CountFooter(TdxDBGrid* Grid) {
    return StringToUtf8(Grid->GetFooterCellText(nullptr, kFglCity, -1));
  }
  String IniPath() { return folder_.File("edu.ini"); }
  // The table numbers the record: the next key.
  void AppendStaff(const char16_t* Dept, const char16_t* City, int Sal) {
    staff->Append();
    staff->FieldByName(u"DEPT")->SetAsString(Dept);
    staff->FieldByName(u"CITY")->SetAsString(City);
    staff->FieldByName(u"SAL")->SetAsInteger(Sal);
    staff->Post();
    Pump();
  }
};

// Filter first or grouping (and a descending sort) first: one result, summaries over the shown
// records only.
TEST_F(DxDBGridFilterGroupLayoutOrdersTest, FilterAndGroupingAndSortAgreeInEveryOrder) {
  enum Step { kFilter, kGroup, kSort };
  const std::vector<std::vector<Step>> orders = {
      {kFilter, kGroup, kSort}, {kFilter, kSort, kGroup}, {kGroup, kFilter, kSort},
      {kGroup, kSort, kFilter}, {kSort, kFilter, kGroup}, {kSort, kGroup, kFilter}};
  for (const auto& order : orders) {
    FreshStaff();
    TdxDBGrid* g = NewCityGrid();
    std::string trace;
    for (Step step : order) {
      trace += step == kFilter ? "filter " : step == kGroup ? "group " : "sort ";
      if (step == kFilter) FilterSalOf(g, fokGreaterEqual, 7);
      if (step == kGroup) {
        g->Columns(kFglDept)->SetGroupIndex(0);
        Pump();
      }
      if (step == kSort) {
        g->Columns(kFglSal)->SetSorted(csDown);
        Pump();
      }
    }
    SCOPED_TRACE(trace);
    EXPECT_EQ(GridTreeText(g), "A(2 1) B(4) C(5)");
    ExpandEvery(g);
    EXPECT_EQ(TextsOf(g), "DEPT : A 40.00|DEPT : B 7.00|DEPT : C 20.00");
    EXPECT_EQ(SalFooter(g), "67.00");
    EXPECT_EQ(CountFooter(g), "4");
    EXPECT_EQ(g->RecordCount(), 4);
    EXPECT_TRUE(ScreenIsCurrent(g));

    // Clearing the criteria brings each hidden record back into its group, in the sorted place.
    ClearFilterOf(g);
    EXPECT_EQ(GridTreeText(g), "A(2 1) B(4 3) C(5)");
    EXPECT_EQ(TextsOf(g), "DEPT : A 40.00|DEPT : B 12.00|DEPT : C 20.00");
    EXPECT_EQ(SalFooter(g), "72.00");
    EXPECT_EQ(g->RecordCount(), 5);
    EXPECT_TRUE(ScreenIsCurrent(g));
  }
}

// Records added and deleted while grouped under a filter: a record that passes lands in its group
// (a new one when needed), one that fails stays hidden until the criteria are cleared; deleting
// the last record of a group removes the group; the footer follows every step.
TEST_F(DxDBGridFilterGroupLayoutOrdersTest, RecordsAddedAndDeletedWhileGroupedUnderFilter) {
  TdxDBGrid* g = GroupedByDeptWithSalariesAbove10();
  ASSERT_EQ(GridTreeText(g), "A(2) C(5)");

  AppendStaff(u"B", u"X", 50);
  EXPECT_EQ(GridTreeText(g), "A(2) B(6) C(5)");
  EXPECT_EQ(SalFooter(g), "100.00");

  AppendStaff(u"D", u"X", 1);
  EXPECT_EQ(GridTreeText(g), "A(2) B(6) C(5)");
  EXPECT_EQ(SalFooter(g), "100.00");

  ASSERT_TRUE(staff->Locate(u"ID", Variant(5), TLocateOptions{}));
  staff->Delete();
  Pump();
  EXPECT_EQ(GridTreeText(g), "A(2) B(6)");
  EXPECT_EQ(SalFooter(g), "80.00");
  EXPECT_EQ(CountFooter(g), "2");
  ExpandEvery(g);
  EXPECT_EQ(TextsOf(g), "DEPT : A 30.00|DEPT : B 50.00");

  ClearFilterOf(g);
  EXPECT_EQ(GridTreeText(g), "A(1 2) B(3 4 6) D(7)");
  EXPECT_EQ(SalFooter(g), "103.00");
  EXPECT_EQ(CountFooter(g), "6");
  EXPECT_TRUE(ScreenIsCurrent(g));
}

// A layout stored from one grid and loaded into another that is grouped otherwise and filtered
// (before or after the load): the target ends grouped as stored, its filter kept (an INI file holds
// no filter), with the same rows, texts and footer as the grid the layout came from.
TEST_F(DxDBGridFilterGroupLayoutOrdersTest, LayoutLoadedWhileGroupedAndFilteredMatchesItsSource) {
  struct Case {
    const char* name;
    std::vector<int> stored, before;  // grouped columns, level 0 first
    bool filterBeforeLoad;
  };
  const Case cases[] = {
      {"city,dept over dept", {kFglCity, kFglDept}, {kFglDept}, true},
      {"city,dept over dept, filtered after", {kFglCity, kFglDept}, {kFglDept}, false},
      {"dept,city over city,dept", {kFglDept, kFglCity}, {kFglCity, kFglDept}, true},
      {"dept over city,dept", {kFglDept}, {kFglCity, kFglDept}, false},
      {"none over dept", {}, {kFglDept}, true},
      {"dept over none", {kFglDept}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStaff();
    TdxDBGrid* source = NewCityGrid();
    for (size_t i = 0; i < c.stored.size(); ++i) source->Columns(c.stored[i])->SetGroupIndex(int(i));
    source->Columns(kFglSal)->SetSorted(csDown);
    Pump();
    FilterSalOf(source, fokGreaterEqual, 7);
    ExpandEvery(source);
    const String ini = IniPath();
    source->SaveToIniFile(ini);

    TdxDBGrid* target = NewCityGrid();
    for (size_t i = 0; i < c.before.size(); ++i) target->Columns(c.before[i])->SetGroupIndex(int(i));
    Pump();
    if (c.filterBeforeLoad) FilterSalOf(target, fokGreaterEqual, 7);
    target->LoadFromIniFile(ini);
    Pump();
    if (!c.filterBeforeLoad) FilterSalOf(target, fokGreaterEqual, 7);
    ExpandEvery(target);

    EXPECT_EQ(target->GroupCount(), int(c.stored.size()));
    for (size_t i = 0; i < c.stored.size() && i < size_t(target->GroupCount()); ++i)
      EXPECT_EQ(target->GetGroupColumn(int(i))->FieldName(), source->Columns(c.stored[i])->FieldName());
    EXPECT_FALSE(target->Filter()->IsEmpty());
    EXPECT_EQ(GridTreeText(target), GridTreeText(source));
    EXPECT_EQ(TextsOf(target), TextsOf(source));
    EXPECT_EQ(SalFooter(target), "67.00");
    EXPECT_EQ(CountFooter(target), "4");
    EXPECT_EQ(target->RecordCount(), 4);
    EXPECT_TRUE(ScreenIsCurrent(target));
  }
}

// Two levels under a filter: a level-1 group whose records all fail goes, and so does its level-0
// group when nothing else is left in it; each outer sum is the sum over its inner groups.
TEST_F(DxDBGridFilterGroupLayoutOrdersTest, EmptiedGroupsGoAtEveryLevelAndComeBack) {
  OpenStaff(kFglStaffCities);
  TdxDBGrid* g = NewCityGrid();
  g->Columns(kFglDept)->SetGroupIndex(0);
  g->Columns(kFglCity)->SetGroupIndex(1);
  Pump();
  FilterSalOf(g, fokGreater, 10);
  EXPECT_EQ(GridTreeText(g), "A(Y(2)) C(X(5))");
  ExpandEvery(g);
  for (int i = 0; i < g->GetAbsoluteCount(); ++i) g->GetAbsoluteNode(i)->Expand(true);
  Pump();
  EXPECT_EQ(TextsOf(g), "DEPT : A 30.00|CITY : Y 30.00|DEPT : C 20.00|CITY : X 20.00");
  EXPECT_EQ(CountFooter(g), "2");

  ClearFilterOf(g);
  EXPECT_EQ(GridTreeText(g), "A(X(1) Y(2)) B(X(3) Y(4)) C(X(5))");
  EXPECT_EQ(CountFooter(g), "5");
  EXPECT_TRUE(ScreenIsCurrent(g));
}

// Summary items of the default group under a filter, filtered before or after grouping: the row
// text joins the items without a column (skipping a cstNone item and its separator), the item
// with a column shows in the group footer row; a new separator and a second locale reach both.
TEST_F(DxDBGridFilterGroupLayoutOrdersTest, SummaryItemsUnderFilterFollowSeparatorAndLocale) {
  for (bool filterFirst : {true, false}) {
    SCOPED_TRACE(filterFirst ? "filter first" : "group first");
    FreshStaff();
    TdxDBGrid* g = NewStaffGrid({u"DEPT", u"CITY", u"SAL"}, [](TdxDBGrid* grid) {
      grid->SetShowRowFooter(true);
      TdxDBGridSummaryGroup* group = grid->SummaryGroups()->Add();
      group->SetName(u"Totals");
      group->SetDefaultGroup(true);
      group->SetBeginSummaryText(u"(");
      group->SetEndSummaryText(u")");
      const struct {
        TdxSummaryType type;
        const char16_t* format;
        bool underColumn;
      } items[] = {{cstSum, u"0", false},
                   {cstNone, u"0", false},
                   {cstMax, u"0", false},
                   {cstCount, u"0", false},
                   {cstAvg, u"0.0", true}};
      for (const auto& it : items) {
        TdxDBGridSummaryItem* item = group->SummaryItems()->Add();
        item->SetSummaryType(it.type);
        item->SetSummaryField(u"SAL");
        item->SetSummaryFormat(it.format);
        if (it.underColumn) item->SetColumnName(grid->Columns(kFglSal)->Name());
      }
    });
    auto group = [&] {
      g->Columns(kFglDept)->SetGroupIndex(0);
      Pump();
    };
    if (!filterFirst) group();
    FilterSalOf(g, fokGreaterEqual, 7);
    if (filterFirst) group();
    ExpandEvery(g);
    // The group footer cell under SAL, drawn below the last record row of Dept.
    const int salColumn = g->Columns(kFglSal)->Index();
    auto rowFooterSal = [&](const char16_t* Dept) {
      for (TdxTreeListNode* root : RootNodes(g))
        if (VarToStr(GridNode(root)->Group().Value) == Dept && root->GetCount())
          return StringToUtf8(g->GetFooterCellText(root->GetItem(root->GetCount() - 1), salColumn, 0));
      return std::string("no group ") + StringToUtf8(Dept);
    };
    EXPECT_EQ(TextsOf(g), "DEPT : A (40, 30, 2)|DEPT : B (7, 7, 1)|DEPT : C (20, 20, 1)");
    EXPECT_EQ(rowFooterSal(u"A"), "20.0");
    EXPECT_EQ(rowFooterSal(u"B"), "7.0");
    EXPECT_TRUE(ScreenIsCurrent(g));

    g->SetSummarySeparator(u"; ");
    Pump();
    EXPECT_EQ(TextsOf(g), "DEPT : A (40; 30; 2)|DEPT : B (7; 7; 1)|DEPT : C (20; 20; 1)");
    EXPECT_TRUE(ScreenIsCurrent(g));

    SetLocale("ru-RU");
    Pump();
    EXPECT_EQ(rowFooterSal(u"A"), "20,0");
    EXPECT_TRUE(ScreenIsCurrent(g));
    SetLocale("en-US");
    Pump();
  }
}

// A column both grouped and filtered on, freed: the grouping and its conditions go with it, so
// every record is back as a plain row and counted.
TEST_F(DxDBGridFilterGroupLayoutOrdersTest, FreeingAGroupedFilteredColumnUngroupsAndUnfilters) {
  OpenStaff(kFglStaffCities);
  TdxDBGrid* g = NewCityGrid();
  g->Columns(kFglCity)->SetGroupIndex(0);
  Pump();
  g->Filter()->SetActive(true);
  g->Filter()->Criteria()->AddColumnCondition(nullptr, g->Columns(kFglCity), fokEqual, Variant(u"Y"), u"Y", false);
  g->Filter()->Changed();
  Pump();
  ASSERT_EQ(GridTreeText(g), "Y(2 4)");

  delete g->Columns(kFglCity);
  Pump();
  EXPECT_EQ(g->GroupCount(), 0);
  EXPECT_TRUE(g->Filter()->IsEmpty());
  EXPECT_EQ(GridTreeText(g), "1 2 3 4 5");
  EXPECT_EQ(StringToUtf8(g->GetFooterCellText(nullptr, g->FindColumnByFieldName(u"SAL")->Index(), -1)), "72.00");
  EXPECT_EQ(g->RecordCount(), 5);
  EXPECT_TRUE(ScreenIsCurrent(g));
}

// A grouped column given another field while a filter hides records: it groups by the new field's
// values, a field the dataset lacks ungroups it, and the hidden records stay hidden throughout.
TEST_F(DxDBGridFilterGroupLayoutOrdersTest, GroupedColumnRebindKeepsTheFilter) {
  TdxDBGrid* g = GroupedByDeptWithSalariesAbove10();
  ASSERT_EQ(GridTreeText(g), "A(2) C(5)");

  g->Columns(kFglDept)->SetFieldName(u"CITY");
  Pump();
  EXPECT_EQ(GridTreeText(g), "X(5) Y(2)");
  EXPECT_EQ(SalFooter(g), "50.00");

  g->Columns(kFglDept)->SetFieldName(u"NOPE");
  Pump();
  EXPECT_EQ(g->GroupCount(), 0);
  EXPECT_EQ(GridTreeText(g), "2 5");
  EXPECT_EQ(SalFooter(g), "50.00");
  EXPECT_EQ(CountFooter(g), "2");
}

// The outer of two grouped columns freed: the rows are grouped by the one left at once, each group
// row naming that column.
TEST_F(DxDBGridFilterGroupLayoutOrdersTest, FreeingTheOuterGroupedColumnRegroupsByTheInnerAtOnce) {
  OpenStaff(kFglStaffCities);
  TdxDBGrid* g = NewCityGrid();
  g->BeginGroupUpdate();
  g->Columns(kFglCity)->SetGroupIndex(0);
  g->Columns(kFglDept)->SetGroupIndex(1);
  g->EndGroupUpdate();
  Pump();
  ASSERT_EQ(GridTreeText(g), "X(A(1) B(3) C(5)) Y(A(2) B(4))");

  delete g->Columns(kFglCity);
  Pump();
  EXPECT_EQ(GridTreeText(g), "A(1 2) B(3 4) C(5)");
  ExpandEvery(g);
  EXPECT_EQ(TextsOf(g), "DEPT : A 40.00|DEPT : B 12.00|DEPT : C 20.00");
  EXPECT_TRUE(ScreenIsCurrent(g));
}

}  // namespace
