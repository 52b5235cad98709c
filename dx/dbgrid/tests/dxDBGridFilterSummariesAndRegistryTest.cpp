// The filter together with footer summaries and with a layout stored in the registry while grouped:
// what the footer counts and what a layout brings back onto another grid that has its own filter.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridFilter.h"

namespace {

// City X has the ages 10, 30 and 50 (IDs 1, 3, 5), Y has 20 and 40, and Z has 60. The average is
// 35 over all six records and 30 over X, so a footer that ignored the filter gives a different
// number.
class DxDBGridFilterSummariesAndRegistryTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(
        "CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), CITY VARCHAR(20), AGE INTEGER);"
        "INSERT INTO PEOPLE VALUES (1, 'a', 'X', 10), (2, 'b', 'Y', 20), (3, 'c', 'X', 30),"
        " (4, 'd', 'Y', 40), (5, 'e', 'X', 50), (6, 'f', 'Z', 60);");
  }
  // Each call opens a query of its own and builds a new grid on it, so two grids in one test share
  // the table but not their rows. They use the same column names, by which filter conditions find
  // their columns.
  TdxDBGrid* Grid() {
    TADOQuery* people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
    auto* g = NewBoundGrid(people, {u"NAME", u"CITY", u"AGE"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      const char16_t* names[] = {u"colName", u"colCity", u"colAge"};
      for (int i = 0; i < 3; ++i) g->Columns(i)->SetName(names[i]);
    });
    return g;
  }
  static void FilterCity(TdxDBGrid* g, const char16_t* City) {
    g->Filter()->SetColumnValue(g->Columns(1), Variant(String(City)), City);
    Pump();
  }
  static std::string Footer(TdxDBGrid* g) { return StringToUtf8(g->GetFooterCellText(nullptr, 2, -1)); }
  // The average footer, "AVG=" and the value.
  static std::string Average(TdxDBGrid* g) { return StringToUtf8(g->GetFooterCellText(nullptr, 0, -1)); }
  // Writes the keys of the records in row order and puts brackets round the children of a group:
  // "[135]" is one group of three records, "24" two ungrouped ones. A node without children counts
  // as a record. The keys have one digit, so they need no separator.
  static std::string Records(TCustomdxTreeList* Grid) {
    std::string s;
    // A std::function, because the lambda has to call itself for nested groups.
    std::function<void(TdxTreeListNode*)> walk = [&](TdxTreeListNode* n) {
      if (!n->GetCount()) {
        s += StringToUtf8(VarToStr(static_cast<TdxDBTreeListControlNode*>(n)->KeyValue));
        return;
      }
      s += "[";
      for (int i = 0; i < n->GetCount(); ++i) walk(n->GetItem(i));
      s += "]";
    };
    for (int i = 0; i < Grid->GetCount(); ++i) walk(Grid->GetItem(i));
    return s;
  }
};

TEST_F(DxDBGridFilterSummariesAndRegistryTest, TheFooterCountsAndAveragesTheRecordsTheFilterShows) {
  using Step = std::function<void(TdxDBGrid*)>;
  const Step filter = [](TdxDBGrid* g) { FilterCity(g, u"X"); };
  const Step group = [](TdxDBGrid* g) { g->Columns(1)->SetGroupIndex(0); };
  const Step sort = [](TdxDBGrid* g) { g->Columns(2)->SetSorted(csDown); };
  // The same records must be counted whichever comes first, the grouping or the filter, and also
  // after a sort.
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
    auto* g = Grid();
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
    // The number has to start right after the three letters of "AVG": (10 + 30 + 50) / 3 = 30.
    // After the clearing below it is 210 / 6 = 35.
    EXPECT_EQ(Average(g).find("=30"), 3u) << Average(g);
    g->Filter()->Clear();
    Pump();
    EXPECT_EQ(Footer(g), "6");
    EXPECT_EQ(Average(g).find("=35"), 3u) << Average(g);
    // The form made for this case goes before the next case builds its own, and its pointer is
    // dropped so that forms_ does not keep a deleted form.
    delete forms_.back();
    forms_.pop_back();
  }
}

TEST_F(DxDBGridFilterSummariesAndRegistryTest, ARegistryLayoutBringsItsFilterAndGroupsOntoAFilteredGrid) {
  const String path = u"Software\\TrenvikTests\\FilterLayout";
  auto* a = Grid();
  a->Columns(1)->SetGroupIndex(0);
  a->Filter()->SetCaseInsensitive(true);
  a->Filter()->SetDropDownCount(5);
  FilterCity(a, u"X");
  ASSERT_EQ(Records(a), "[135]");
  a->SaveToRegistry(path);
  auto* b = Grid();
  // The second grid filters on another city first. If the load merged the two filters, no record
  // could be in both X and Y; if it left the filter alone, "24" would remain.
  FilterCity(b, u"Y");
  ASSERT_EQ(Records(b), "24");
  b->LoadFromRegistry(path);
  Pump();
  EXPECT_EQ(b->GroupCount(), 1);
  EXPECT_TRUE(b->Filter()->CaseInsensitive());
  EXPECT_EQ(b->Filter()->DropDownCount(), 5);
  EXPECT_EQ(Records(b), "[135]");
  EXPECT_EQ(StringToUtf8(b->GetFilterText()), StringToUtf8(a->GetFilterText()));
}

}  // namespace
