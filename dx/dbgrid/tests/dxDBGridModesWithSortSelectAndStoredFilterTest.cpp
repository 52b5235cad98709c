// The partial-load and dataset-window modes meeting sorting, grouping and range selection, and a
// registry layout (which carries the filter) loaded onto a grid that is grouped and filtered
// otherwise.
#include <gtest/gtest.h>

#include <string>

#include "GroupedStaffTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/tests/GridTreeText.h"
#include "platform/rtl/Variant.h"
#include "platform/win/Input.h"

namespace {

class ModesWithSortAndSelection : public GroupedStaffTest {
 protected:
  void SetMode(TdxDBGrid* g, bool Partial) {
    auto db = g->OptionsDB();
    db.Exclude(edgoLoadAllRecords);
    if (Partial) db.Include(edgoPartialLoad);
    g->SetOptionsDB(db);
  }
  // The rows as text (GridTreeText).
  std::string Shown() const { return GridTreeText(grid); }
};

// Record sort marks mean nothing where the dataset gives the order: leaving load-all mode drops
// them, and so does ungrouping back into such a mode; a grouped column keeps ordering its groups.
class RecordSortMarksInOtherModes : public ModesWithSortAndSelection,
                                    public ::testing::WithParamInterface<bool> {};

TEST_P(RecordSortMarksInOtherModes, LeavingLoadAllModeDropsThemButGroupedOnesSort) {
  const bool partial = GetParam();
  {
    NewSummedGrid();
    grid->Columns(1)->SetSorted(csDown);
    Pump();
    ASSERT_EQ(DbGridTest::Rows(grid, 1), "30,20,10,7,5");
    SetMode(grid, partial);
    Pump();
    EXPECT_EQ(grid->Columns(1)->Sorted(), csNone);
    EXPECT_EQ(DbGridTest::Rows(grid, 1), "10,30,5,7,20");

    grid->Columns(0)->SetSorted(csDown);
    GroupByDept();
    ASSERT_TRUE(grid->IsLoadAllMode());
    EXPECT_EQ(Shown(), "C(5) B(3 4) A(1 2)") << "the grouped column's own order orders its groups";
    grid->Columns(0)->SetGroupIndex(-1);
    Pump();
    EXPECT_EQ(grid->Columns(0)->Sorted(), csNone);
    EXPECT_EQ(DbGridTest::Rows(grid, 1), "10,30,5,7,20");
  }
}

INSTANTIATE_TEST_SUITE_P(WindowAndPartial, RecordSortMarksInOtherModes, ::testing::Bool());

TEST_F(ModesWithSortAndSelection, GroupBoxDraggedOffIntoWindowModeDropsTheRecordSortMark) {
  NewSummedGrid([&](TdxDBGrid* g) {
    SetMode(g, false);
    g->SetShowGroupPanel(true);
  });
  GroupByDept();
  grid->Columns(1)->SetSorted(csDown);
  Pump();
  ASSERT_EQ(Shown(), "A(2 1) B(4 3) C(5)");
  const RECT panel = grid->GetGroupPanelRect();
  RECT rows{};
  grid->GetRowsRect(rows);
  clock_->Advance(1000);
  DragIn(grid, POINT{panel.left + 60, panel.top + 12}, POINT{rows.left + 60, rows.top + 30});
  ASSERT_EQ(grid->GroupCount(), 0);
  ASSERT_TRUE(grid->IsDataSetWindowMode());
  EXPECT_EQ(grid->Columns(1)->Sorted(), csNone) << "the dataset's order is shown, so no mark may claim another";
  EXPECT_EQ(DbGridTest::Rows(grid, 1), "10,30,5,7,20");
}

// Shift+End in dataset-window mode selects from the anchor to the last record; Ctrl+Delete then
// asks nothing (no confirmation set) and deletes exactly those records.
TEST_F(ModesWithSortAndSelection, WindowShiftEndThenCtrlDeleteDeletesTheRangeOnly) {
  NewSummedGrid([&](TdxDBGrid* g) {
    SetMode(g, false);
    g->SetOptions(g->Options() + TdxDBGridOptions{egoMultiSelect} - TdxDBGridOptions{egoConfirmDelete});
  });
  ASSERT_TRUE(grid->IsDataSetWindowMode());
  grid->SetFocus();
  SimulateKeyPress(VK_DOWN);
  SimulateKeyPress(VK_DOWN);
  Pump();
  ASSERT_EQ(staff->FieldByName(u"ID")->AsInteger(), 3);
  SimulateKeyPress(VK_END, 1);  // Shift
  Pump();
  EXPECT_TRUE(staff->Eof() || staff->FieldByName(u"ID")->AsInteger() == 5);
  EXPECT_EQ(grid->GetSelectedCount(), 3);
  SimulateKeyPress(VK_DELETE, 2);  // Ctrl
  Pump();
  EXPECT_EQ(StaffCount(), 2);
  EXPECT_EQ(DbGridTest::Rows(grid, 1), "10,30");
  EXPECT_EQ(grid->GetSelectedCount(), 0);
}

// Shift with Down in partial-load mode reloads the stretch around the current record keeping the
// anchor; the records between are selected and Ctrl+Delete deletes exactly them.
TEST_F(ModesWithSortAndSelection, PartialShiftDownThenCtrlDeleteDeletesTheRangeOnly) {
  NewSummedGrid([&](TdxDBGrid* g) {
    SetMode(g, true);
    g->SetOptions(g->Options() + TdxDBGridOptions{egoMultiSelect} - TdxDBGridOptions{egoConfirmDelete});
  });
  ASSERT_TRUE(grid->IsPartialLoadMode());
  grid->SetFocus();
  SimulateKeyPress(VK_DOWN);
  Pump();
  SimulateKeyPress(VK_DOWN, 1);  // Shift
  SimulateKeyPress(VK_DOWN, 1);
  Pump();
  ASSERT_EQ(staff->FieldByName(u"ID")->AsInteger(), 4);
  EXPECT_EQ(grid->GetSelectedCount(), 3);
  SimulateKeyPress(VK_DELETE, 2);  // Ctrl
  Pump();
  EXPECT_EQ(StaffCount(), 2);
  EXPECT_EQ(DbGridTest::Rows(grid, 1), "10,20");
}

// A registry layout carries the filter: loaded onto a grid grouped by another column with another
// filter, it brings its own grouping and criteria, and the hidden records follow them.
TEST_F(ModesWithSortAndSelection, RegistryLayoutLoadedWhileGroupedAndFilteredBringsItsOwnFilter) {
  NewSummedGrid();
  const String path = u"Software\\TrenvikTests\\GridFilterLayout" + folder_.Path().substr(folder_.Path().size() - 6);
  GroupByDept();
  HideSmallSalaries();
  ASSERT_EQ(Shown(), "A(1 2) C(5)");
  grid->SaveToRegistry(path);

  // Another grouping and the opposite filter.
  grid->Columns(0)->SetGroupIndex(-1);
  grid->Filter()->Clear();
  grid->Filter()->Criteria()->Root()->AddItem(grid->Columns(1)->Name(), fokLess, Variant(10), u"10");
  grid->Filter()->Changed();
  grid->Columns(1)->SetGroupIndex(0);
  Pump();
  ASSERT_EQ(Shown(), "5(3) 7(4)");

  grid->LoadFromRegistry(path);
  Pump();
  EXPECT_EQ(grid->GroupCount(), 1);
  EXPECT_EQ(grid->Columns(0)->GroupIndex(), 0);
  EXPECT_EQ(grid->Columns(1)->GroupIndex(), -1);
  EXPECT_EQ(Shown(), "A(1 2) C(5)");
  EXPECT_EQ(grid->Columns(1)->FooterValue(), 60.0L);
  grid->Filter()->Clear();
  Pump();
  EXPECT_EQ(Shown(), "A(1 2) B(3 4) C(5)");
}

}  // namespace

namespace {

// A grouped grid with an active link loads every record whatever edgoLoadAllRecords says: turning
// the option off or on changes no mode, so the groups stay as the user left them.
TEST_F(ModesWithSortAndSelection, LoadAllOptionChangedWhileGroupedKeepsTheGroupsAsTheyWere) {
  NewSummedGrid();
  GroupByDept();
  auto group = [&](int i) { return GridNode(grid->GetItem(i)); };
  group(0)->SetExpanded(false);
  group(2)->SetExpanded(true);
  Pump();
  const UInt64 made = grid->NodesMade();
  for (bool loadAll : {false, true}) {
    auto db = grid->OptionsDB();
    loadAll ? db.Include(edgoLoadAllRecords) : db.Exclude(edgoLoadAllRecords);
    grid->SetOptionsDB(db);
    Pump();
    ASSERT_TRUE(grid->IsLoadAllMode());
    EXPECT_FALSE(group(0)->Expanded());
    EXPECT_TRUE(group(2)->Expanded());
  }
  EXPECT_EQ(grid->NodesMade(), made) << "no node was made again";
}

}  // namespace
