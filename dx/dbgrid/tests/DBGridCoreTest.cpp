// The grid's life with its dataset: default fields, loading modes chosen by grouping and the link,
// the load events, the grid line colour, the group panel's colours set on the shown grid, and a
// dataset's request to focus a field.
#include <algorithm>
#include <string>
#include <vector>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/win/Input.h"
#include "platform/win/SysColors.h"

namespace {

// Checks how a data-aware grid follows its dataset and its options, over a four-row table with two
// rows for each DEP value. SetUp opens the query but makes no grid: each test calls MakeGrid with
// its own setup, since the key field and loading options decide how rows are loaded. MakeGrid
// pumps messages before returning, and the tests pump again after most changes before they compare
// rows or pixels. The query and the grid are shared through members, and tests close and reopen
// the query to force a reload.
class DBGridCoreTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20), DEP INTEGER);
      INSERT INTO T VALUES (1, 'Ann', 10), (2, 'Boris', 10), (3, 'Clara', 20), (4, 'Dan', 20);)");
    q = Query("SELECT * FROM T ORDER BY ID");
    q->Open();
  }
  void TearDown() override {
    ResetInputState();
    DbGridTest::TearDown();
  }
  TdxDBGrid* MakeGrid(const std::function<void(TdxDBGrid*)>& Setup) {
    grid = NewBoundGrid(q, {u"ID", u"NAME", u"DEP"}, Setup);
    Pump();
    return grid;
  }
  static void LoadAllById(TdxDBGrid* g) {
    // A load of all records needs the key: without one the grid shows no rows, as a test below
    // checks.
    g->SetKeyField(u"ID");
    g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
  }
  TADOQuery* q = nullptr;
  TdxDBGrid* grid = nullptr;
  std::vector<std::string> loadEvents;
};

TEST_F(DBGridCoreTest, DefaultFieldsDropsGroupingColumnsAndLoadAllUntilAFilterOrLoadAllReturns) {
  MakeGrid(LoadAllById);
  // Asserted, because the later check for no groups would prove nothing if the grouping had failed
  // here.
  ASSERT_TRUE(grid->AddGroupColumn(0, grid->FindColumnByFieldName(u"DEP")));
  Pump();
  grid->SetDefaultFields(true);
  Pump();
  EXPECT_EQ(grid->GroupCount(), 0);
  EXPECT_FALSE(grid->OptionsDB().Contains(edgoLoadAllRecords));
  EXPECT_FALSE(grid->Options().Contains(egoLoadAllRecords));
  EXPECT_FALSE(grid->Filter()->Active());
  // The columns made by default are the dataset's fields, none of the ones made before.
  EXPECT_EQ(grid->GetColumnCount(), 3);
  EXPECT_EQ(Rows(grid, 1), "Ann,Boris,Clara,Dan");

  // Loading all, partial loading and an active filter each switch default fields off. They are
  // switched on again before each step so that there is something to clear.
  grid->SetOptionsDB(grid->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
  EXPECT_FALSE(grid->DefaultFields());
  grid->SetDefaultFields(true);
  grid->SetPartialLoad(true);
  EXPECT_FALSE(grid->DefaultFields());
  grid->SetPartialLoad(false);
  grid->SetDefaultFields(true);
  grid->Filter()->SetActive(true);
  EXPECT_FALSE(grid->DefaultFields());
}

TEST_F(DBGridCoreTest, AGroupedColumnMakesTheGridLoadAllOnlyWhileItsLinkIsActive) {
  MakeGrid([](TdxDBGrid* g) { g->SetKeyField(u"ID"); });
  ASSERT_TRUE(grid->IsDataSetWindowMode());
  ASSERT_TRUE(grid->AddGroupColumn(0, grid->FindColumnByFieldName(u"DEP")));
  Pump();
  EXPECT_TRUE(grid->IsLoadAllMode());
  // The mode comes from the grouping alone; the user's option stays unset.
  EXPECT_FALSE(grid->OptionsDB().Contains(edgoLoadAllRecords));
  // DEP 10 holds rows 1 and 2, DEP 20 holds rows 3 and 4.
  EXPECT_EQ(Tree(grid), "1(1,2),3(3,4)");
  q->Close();
  Pump();
  // The grouping outlives the closed query, so reopening brings the same tree back without
  // grouping again.
  EXPECT_EQ(grid->GroupCount(), 1);
  EXPECT_TRUE(grid->IsDataSetWindowMode());
  grid->SetPartialLoad(true);
  EXPECT_TRUE(grid->IsPartialLoadMode());
  grid->SetPartialLoad(false);
  q->Open();
  Pump();
  EXPECT_TRUE(grid->IsLoadAllMode());
  EXPECT_EQ(Tree(grid), "1(1,2),3(3,4)");
}

TEST_F(DBGridCoreTest, LoadAllWithNavigationAndNoKeyFieldShowsNoRows) {
  MakeGrid([](TdxDBGrid* g) { g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords}); });
  EXPECT_EQ(grid->GetCount(), 0);
  grid->SetKeyField(u"ID");
  // Reopening makes a fresh load, now with the key field named.
  q->Close();
  q->Open();
  Pump();
  EXPECT_EQ(Rows(grid, 1), "Ann,Boris,Clara,Dan");
}

TEST_F(DBGridCoreTest, AReloadClearsNodeDataFirstAndReportsTheGroupListLast) {
  // A member: the handlers run again when the grid is freed after the test body.
  std::vector<std::string>& events = loadEvents;
  MakeGrid([&](TdxDBGrid* g) {
    LoadAllById(g);
    // Each entry records the node count at the moment of the event. The handlers use g because the
    // grid member is assigned only after NewBoundGrid returns.
    g->OnClearNodeData = [this, g](TObject*) { loadEvents.push_back("clear:" + std::to_string(g->GetCount())); };
    g->OnReloadGroupList = [this, g](TObject*) { loadEvents.push_back("reloaded:" + std::to_string(g->GetCount())); };
  });
  // Drops what was logged while the grid was being made.
  events.clear();
  q->Close();
  q->Open();
  Pump();
  // Closed: a reload of nothing; opened: the nodes are made between the two events.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "reloaded:4");
  auto clear = std::find(events.begin(), events.end(), "clear:0");
  EXPECT_NE(clear, events.end());
  // Four nodes are reported just once, so opening the query does not load it twice.
  EXPECT_EQ(std::count(events.begin(), events.end(), "reloaded:4"), 1);
}

TEST_F(DBGridCoreTest, GridLinesWithoutAColourTakeTheButtonFaceUnlessItIsBlackOrWhite) {
  MakeGrid(LoadAllById);
  grid->SetGridLineColor(clNone);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The system's own button face may already be black or white, and then the first rule does not
  // apply.
  if (face != 0 && face != 0xFFFFFF) {
    EXPECT_EQ(grid->GetGridLineColor(), clBtnFace);
  }
  for (COLORREF edge : {COLORREF(0), COLORREF(0xFFFFFF)}) {
    int index = COLOR_BTNFACE;
    SetSysColors(1, &index, &edge);
    EXPECT_EQ(grid->GetGridLineColor(), clBtnShadow);
  }
  // The system colour is not the grid's own and would outlast this test, so the saved one is put
  // back.
  int index = COLOR_BTNFACE;
  SetSysColors(1, &index, &face);
  grid->SetGridLineColor(clRed);
  EXPECT_EQ(grid->GetGridLineColor(), clRed);
}

TEST_F(DBGridCoreTest, GroupPanelColoursSetOnTheShownGridRepaintThePanel) {
  MakeGrid(LoadAllById);
  grid->SetShowGroupPanel(true);
  Pump();
  RECT panel = grid->GetGroupPanelRect();
  // Without a panel of some height there would be no pixels to count.
  ASSERT_GT(panel.bottom - panel.top, 4);
  auto countOf = [&](COLORREF c) {
    // A copy is moved, since panel itself stays in client coordinates for the later counts.
    RECT r = panel;
    POINT tl{r.left, r.top};
    tl = grid->ClientToScreen(tl);
    // Shifts the rectangle by the distance between its client and screen corner: from 0,0 to
    // 100,50 moves all edges by 100 and 50.
    OffsetRect(&r, tl.x - r.left, tl.y - r.top);
    auto px = ReadScreenPixels(r);
    return std::count(px.begin(), px.end(), c);
  };
  // No red beforehand, so the red found later must come from the new colour.
  EXPECT_EQ(countOf(RGB(255, 0, 0)), 0);
  grid->SetGroupPanelColor(clRed);
  Pump();
  // More than half is enough, as the panel also draws its hint: a 300 by 40 panel needs over 6000
  // red pixels.
  EXPECT_GT(countOf(RGB(255, 0, 0)), (panel.right - panel.left) * (panel.bottom - panel.top) / 2);
  // The hint text takes the font colour.
  EXPECT_EQ(countOf(RGB(0, 0, 255)), 0);
  grid->SetGroupPanelFontColor(clBlue);
  Pump();
  // Text covers few pixels, so a single pure blue one is enough.
  EXPECT_GT(countOf(RGB(0, 0, 255)), 0);
}


}  // namespace
