// A grid filter combined with what else changes the rows: a stored layout loaded while grouped and
// filtered, the partial-load and dataset-window modes entered and left by grouping, and the record
// keys (Ctrl+Delete, Down on the last row, Esc) on a grouped and filtered grid.
#include <gtest/gtest.h>

#include <string>

#include "GroupedStaffTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/tests/GridTreeText.h"
#include "platform/rtl/Variant.h"
#include "platform/win/Input.h"

namespace {

class FilterAcrossLayoutAndModes : public GroupedStaffTest {
 protected:
  // The rows as text (GridTreeText).
  std::string Shown() const { return GridTreeText(grid); }
  String IniPath(const char* Name) { return folder_.Path() + u"/" + Utf8ToString(Name); }
  long double FooterSum() { return grid->Columns(1)->FooterValue(); }
};

TEST_F(FilterAcrossLayoutAndModes, LayoutLoadedWhileFilteredRegroupsWithoutBringingHiddenRecordsBack) {
  NewSummedGrid();
  GroupByDept();
  const String grouped = IniPath("grouped.ini");
  grid->SaveToIniFile(grouped);
  grid->Columns(0)->SetGroupIndex(-1);
  Pump();
  const String flat = IniPath("flat.ini");
  grid->SaveToIniFile(flat);

  HideSmallSalaries();
  ASSERT_EQ(Shown(), "1 2 5");

  grid->LoadFromIniFile(grouped);
  Pump();
  EXPECT_EQ(grid->GroupCount(), 1);
  EXPECT_EQ(Shown(), "A(1 2) C(5)");
  EXPECT_EQ(FooterSum(), 60.0L);
  EXPECT_TRUE(grid->Filter()->Active()) << "an INI layout leaves the filter alone";

  grid->LoadFromIniFile(flat);
  Pump();
  EXPECT_EQ(grid->GroupCount(), 0);
  EXPECT_EQ(Shown(), "1 2 5");
  EXPECT_EQ(FooterSum(), 60.0L);

  grid->Filter()->Clear();
  Pump();
  EXPECT_EQ(Shown(), "1 2 3 4 5");
  EXPECT_EQ(FooterSum(), 72.0L);
}

// Grouping puts a partial-load or dataset-window grid into load-all mode, where the filter hides
// nodes; ungrouping returns it to its mode, where only the dataset filters.
class FilterWhileGroupingOtherModes : public FilterAcrossLayoutAndModes,
                                      public ::testing::WithParamInterface<bool> {};

TEST_P(FilterWhileGroupingOtherModes, HidesOnlyWhileGroupedInLoadAllMode) {
  const bool partial = GetParam();
  NewSummedGrid([&](TdxDBGrid* g) {
    auto db = g->OptionsDB();
    db.Exclude(edgoLoadAllRecords);
    if (partial) db.Include(edgoPartialLoad);
    g->SetOptionsDB(db);
  });
  HideSmallSalaries();
  ASSERT_EQ(grid->IsPartialLoadMode(), partial);
  EXPECT_EQ(DbGridTest::Rows(grid, 1), "10,30,5,7,20") << "outside load-all mode the dataset alone filters";

  GroupByDept();
  EXPECT_TRUE(grid->IsLoadAllMode());
  EXPECT_EQ(Shown(), "A(1 2) C(5)");
  EXPECT_EQ(FooterSum(), 60.0L);

  grid->Columns(0)->SetGroupIndex(-1);
  Pump();
  EXPECT_EQ(grid->IsPartialLoadMode(), partial);
  EXPECT_EQ(DbGridTest::Rows(grid, 1), "10,30,5,7,20");
  grid->Filter()->Clear();
  Pump();
  EXPECT_EQ(DbGridTest::Rows(grid, 1), "10,30,5,7,20");
}

// With AutoDataSetFilter the dataset filters in these modes, and the grid's rows, summaries and
// grouping follow it.
TEST_P(FilterWhileGroupingOtherModes, DataSetFilterShowsInRowsWhileUngroupedAndGrouped) {
  const bool partial = GetParam();
  NewSummedGrid([&](TdxDBGrid* g) {
    auto db = g->OptionsDB();
    db.Exclude(edgoLoadAllRecords);
    if (partial) db.Include(edgoPartialLoad);
    g->SetOptionsDB(db);
    g->Filter()->SetAutoDataSetFilter(true);
  });
  HideSmallSalaries();
  EXPECT_TRUE(staff->Filtered());
  EXPECT_EQ(DbGridTest::Rows(grid, 1), "10,30,20");
  GroupByDept();
  EXPECT_EQ(Shown(), "A(1 2) C(5)");
  EXPECT_EQ(FooterSum(), 60.0L);
  grid->Columns(0)->SetGroupIndex(-1);
  Pump();
  EXPECT_EQ(DbGridTest::Rows(grid, 1), "10,30,20");
  grid->Filter()->Clear();
  Pump();
  EXPECT_FALSE(staff->Filtered());
  EXPECT_EQ(DbGridTest::Rows(grid, 1), "10,30,5,7,20");
}

INSTANTIATE_TEST_SUITE_P(WindowAndPartial, FilterWhileGroupingOtherModes, ::testing::Bool());

TEST_F(FilterAcrossLayoutAndModes, CtrlDeleteOnAGroupedFilteredGridDeletesTheFocusedRecordOnly) {
  NewSummedGrid([](TdxDBGrid* g) {
    auto db = g->OptionsDB();
    db.Exclude(edgoConfirmDelete);
    g->SetOptionsDB(db);
  });
  GroupByDept();
  HideSmallSalaries();
  ASSERT_EQ(Shown(), "A(1 2) C(5)");
  staff->Locate(u"ID", Variant(2), {});
  Pump();
  ASSERT_EQ(FocusedNodeKey(grid), 2);
  grid->SetFocus();
  SimulateKeyPress(VK_DELETE, 2);  // Ctrl
  Pump();
  EXPECT_EQ(StaffCount(), 4);
  EXPECT_EQ(Shown(), "A(1) C(5)");
  EXPECT_EQ(FooterSum(), 30.0L);
  grid->Filter()->Clear();
  Pump();
  EXPECT_EQ(Shown(), "A(1) B(3 4) C(5)");
  EXPECT_EQ(FooterSum(), 42.0L);
}

TEST_F(FilterAcrossLayoutAndModes, DownOnTheLastRowAppendsIntoTheLastGroupAndEscGivesItUp) {
  NewSummedGrid([](TdxDBGrid* g) {
    auto db = g->OptionsDB();
    db.Include(edgoCanAppend);
    g->SetOptionsDB(db);
  });
  GroupByDept();
  HideSmallSalaries();
  staff->Last();
  Pump();
  ASSERT_EQ(FocusedNodeKey(grid), 5);
  grid->SetFocus();
  for (bool withEditor : {false, true}) {
    SCOPED_TRACE(withEditor ? "edit field shown" : "no edit field");
    if (withEditor) {
      // The cancelled record gave the focus to its group's row (its first record's row was not
      // focused); the record row is one row down.
      if (grid->FocusedNode()->HasChildren()) SimulateKeyPress(VK_DOWN);
      Pump();
      ASSERT_EQ(FocusedNodeKey(grid), 5);
      ASSERT_FALSE(grid->FocusedNode()->HasChildren());
      grid->ShowEditor();
      Pump();
      ASSERT_EQ(grid->State(), tsEditing);
    }
    SimulateKeyPress(VK_DOWN);
    Pump();
    EXPECT_EQ(staff->State(), dsInsert);
    EXPECT_EQ(staff->FieldByName(u"DEPT")->AsString(), u"C") << "the new record takes its group's value";
    SimulateKeyPress(VK_ESCAPE);
    Pump();
    if (staff->State() == dsInsert) {
      SimulateKeyPress(VK_ESCAPE);
      Pump();
    }
    EXPECT_EQ(staff->State(), dsBrowse);
    EXPECT_EQ(StaffCount(), 5);
    EXPECT_EQ(Shown(), "A(1 2) C(5)");
    EXPECT_EQ(FooterSum(), 60.0L);
  }
}

}  // namespace
