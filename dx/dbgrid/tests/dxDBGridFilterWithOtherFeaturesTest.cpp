// The grid's node filter with the features a user combines with it: records changed through the
// dataset under it, grouping and sorting read from a form file whose properties come in another
// order, footer summaries, and a layout stored in the registry loaded onto a grid with its own filter.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridFilter.h"

namespace {

// Runs a grid's filter over six people in three cities and checks which records stay when the
// data, grouping, sorting or a stored layout changes. The fixture opens one dataset, and the grids
// the tests build on it stay bound to it, so an edit made through the dataset reaches the grid by
// itself. Tests change something, let the message queue run, then compare the tree written as a
// short string of keys, or the footer texts. City X holds records 1, 3 and 5, Y holds 2 and 4, Z
// holds 6.
class DxDBGridFilterWithOtherFeaturesTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(
        "CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), CITY VARCHAR(20), AGE INTEGER);"
        "INSERT INTO PEOPLE VALUES (1, 'a', 'X', 10), (2, 'b', 'Y', 20), (3, 'c', 'X', 30),"
        " (4, 'd', 'Y', 40), (5, 'e', 'X', 50), (6, 'f', 'Z', 60);");
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
  }
  TdxDBGrid* LoadAllGrid() {
    // The column order fixed here is relied on by index below: 0 is the name, 1 the city, 2 the
    // age.
    return NewBoundGrid(people, {u"NAME", u"CITY", u"AGE"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords, edgoCanNavigation});
      const char16_t* names[] = {u"colName", u"colCity", u"colAge"};
      // Grids built here get the same column names, so a layout saved from one meets columns of
      // those names in another.
      for (int i = 0; i < 3; ++i) g->Columns(i)->SetName(names[i]);
    });
  }
  // The record rows' keys in tree order, groups shown as "[" ... "]".
  static std::string Records(TCustomdxTreeList* Grid) {
    // Keys are joined without a separator, so the string is unambiguous only while the keys have
    // one digit.
    std::string s;
    // A std::function rather than auto, because the lambda has to call itself for nested groups.
    std::function<void(TdxTreeListNode*)> walk = [&](TdxTreeListNode* n) {
      if (n->GetCount()) {
        s += "[";
        for (int i = 0; i < n->GetCount(); ++i) walk(n->GetItem(i));
        s += "]";
      } else {
        // The cast relies on a node without children being a record row, since a group row has at
        // least one record under it.
        s += StringToUtf8(VarToStr(static_cast<TdxDBTreeListControlNode*>(n)->KeyValue));
      }
    };
    for (int i = 0; i < Grid->GetCount(); ++i) walk(Grid->GetItem(i));
    return s;
  }
  static void FilterCity(TdxDBGrid* g, const char16_t* City) {
    // The city serves both as the value compared and as the text shown for it in the filter.
    g->Filter()->SetColumnValue(g->Columns(1), Variant(String(City)), City);
    Pump();
  }
  static std::string Footer(TdxDBGrid* g) { return StringToUtf8(g->GetFooterCellText(nullptr, 2, -1)); }
  // The average footer, "AVG=" and the value.
  static std::string Average(TdxDBGrid* g) { return StringToUtf8(g->GetFooterCellText(nullptr, 0, -1)); }
  void MoveToCity(int Id, const char16_t* City) {
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(people->Locate(u"ID", Variant(Id), {}));
    people->Edit();
    people->FieldByName(u"CITY")->SetAsString(City);
    people->Post();
    Pump();
  }
  // No ID is set, so the database assigns the next one: the first person added gets 7, the second
  // 8. The caller pumps the messages itself.
  void AddPerson(const char16_t* Name, const char16_t* City) {
    people->Append();
    people->FieldByName(u"NAME")->SetAsString(Name);
    people->FieldByName(u"CITY")->SetAsString(City);
    people->Post();
  }
  TADOQuery* people = nullptr;
};

TEST_F(DxDBGridFilterWithOtherFeaturesTest, RecordsAddedOrChangedUnderAFilterShowOnlyWhenTheyMeetIt) {
  auto* g = LoadAllGrid();
  g->Columns(1)->SetGroupIndex(0);
  FilterCity(g, u"X");
  ASSERT_EQ(Records(g), "[135]");
  AddPerson(u"g", u"Y");
  Pump();
  // Record 7 is in Y, so the tree must look as it did before the insert.
  EXPECT_EQ(Records(g), "[135]");
  AddPerson(u"h", u"X");
  Pump();
  EXPECT_EQ(Records(g), "[1358]");
  // A shown record moved out of the filter goes; one moved into it comes.
  MoveToCity(3, u"Z");
  EXPECT_EQ(Records(g), "[158]");
  MoveToCity(2, u"X");
  EXPECT_EQ(Records(g), "[1258]");
  ASSERT_TRUE(people->Locate(u"ID", Variant(1), {}));
  people->Delete();
  Pump();
  EXPECT_EQ(Records(g), "[258]");
  g->Filter()->Clear();
  Pump();
  // Without the filter the moves show in full: X has 2, 5 and 8, Y has 4 and 7, and Z has 6 and
  // the moved 3.
  EXPECT_EQ(Records(g), "[258][47][36]");
}

TEST_F(DxDBGridFilterWithOtherFeaturesTest, GroupingFromAFormFileIgnoresThePropertyOrder) {
  people->SetName(u"People");
  // The options stand before the data source, and the city's group level and order stand before
  // its field name, so these values are read while the column has no field yet.
  const String text =
      u"object Form1: TForm\n"
      u"  object Grid1: TdxDBGrid\n"
      u"    ShowGroupPanel = True\n"
      u"    OptionsDB = [edgoCanNavigation, edgoLoadAllRecords, edgoUseBookmarks]\n"
      u"    DataSource = PeopleSource\n"
      u"    KeyField = 'ID'\n"
      u"    object Grid1Age: TdxDBGridColumn\n"
      u"      Sorted = csDown\n"
      u"      FieldName = 'AGE'\n"
      u"    end\n"
      u"    object Grid1City: TdxDBGridColumn\n"
      u"      GroupIndex = 0\n"
      u"      Sorted = csDown\n"
      u"      FieldName = 'CITY'\n"
      u"    end\n"
      u"    object Grid1Name: TdxDBGridColumn\n"
      u"      FieldName = 'NAME'\n"
      u"    end\n"
      u"  end\n"
      u"end\n";
  auto* g = ReadGridForm(people, text);
  ASSERT_NE(g, nullptr);
  Pump();
  EXPECT_EQ(g->GroupCount(), 1);
  EXPECT_EQ(g->GetGroupColumn(0), g->Columns(1));
  // Both orders are descending: cities run Z, Y, X, and inside Y age 40 (record 4) precedes age 20
  // (record 2).
  EXPECT_EQ(Records(g), "[6][42][531]");
  FilterCity(g, u"Y");
  EXPECT_EQ(Records(g), "[42]");
}

TEST_F(DxDBGridFilterWithOtherFeaturesTest, TheFooterCountsAndAveragesTheRecordsTheFilterShows) {
  using Step = std::function<void(TdxDBGrid*)>;
  const Step filter = [](TdxDBGrid* g) { FilterCity(g, u"X"); };
  const Step group = [](TdxDBGrid* g) { g->Columns(1)->SetGroupIndex(0); };
  const Step sort = [](TdxDBGrid* g) { g->Columns(2)->SetSorted(csDown); };
  // The first two cases apply the same steps in opposite order and must end with the same totals.
  const struct {
    const char* Name;
    std::vector<Step> Steps;
  } cases[] = {
      {"grouped, then filtered", {group, filter}},
      {"filtered, then grouped", {filter, group}},
      {"filtered, then sorted", {filter, sort}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* g = LoadAllGrid();
    g->SetShowSummaryFooter(true);
    g->Columns(2)->SetSummaryFooterType(cstCount);
    g->Columns(2)->SetSummaryFooterField(u"AGE");
    g->Columns(0)->SetSummaryFooterType(cstAvg);
    g->Columns(0)->SetSummaryFooterField(u"AGE");
    Pump();
    EXPECT_EQ(Footer(g), "6");
    for (const auto& step : c.Steps) step(g);
    Pump();
    EXPECT_EQ(Footer(g), "3");
    // Finding "=30" at position 3 means it follows the three letters of "AVG"; whatever comes
    // after the number is ignored. The ages in X are 10, 30 and 50, so the average is 30.
    EXPECT_EQ(Average(g).find("=30"), 3u) << Average(g);
    g->Filter()->Clear();
    Pump();
    EXPECT_EQ(Footer(g), "6");
    // All six ages sum to 210, which gives 35.
    EXPECT_EQ(Average(g).find("=35"), 3u) << Average(g);
    // The form is deleted and its pointer dropped from the list together, so no dangling entry
    // remains and the next case starts with a new grid.
    delete forms_.back();
    forms_.pop_back();
  }
}

TEST_F(DxDBGridFilterWithOtherFeaturesTest, ARegistryLayoutBringsItsFilterAndGroupsOntoAFilteredGrid) {
  const String path = u"Software\\TrenvikTests\\FilterLayout";
  auto* a = LoadAllGrid();
  a->Columns(1)->SetGroupIndex(0);
  a->Filter()->SetCaseInsensitive(true);
  a->Filter()->SetDropDownCount(5);
  FilterCity(a, u"X");
  ASSERT_EQ(Records(a), "[135]");
  a->SaveToRegistry(path);
  auto* b = LoadAllGrid();
  FilterCity(b, u"Y");
  // No brackets here: this grid is not grouped until the layout is loaded.
  ASSERT_EQ(Records(b), "24");
  b->LoadFromRegistry(path);
  Pump();
  EXPECT_EQ(b->GroupCount(), 1);
  EXPECT_TRUE(b->Filter()->CaseInsensitive());
  EXPECT_EQ(b->Filter()->DropDownCount(), 5);
  // The stored filter replaces the grid's own. Were the two combined, no record could be in both X
  // and Y and the tree would be empty.
  EXPECT_EQ(Records(b), "[135]");
  EXPECT_EQ(StringToUtf8(b->GetFilterText()), StringToUtf8(a->GetFilterText()));
}

}  // namespace
