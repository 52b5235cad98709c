// A filter that stays active while the user groups, ungroups, sorts, deletes and reloads a stored
// layout: the hidden records must stay hidden, come back in their groups and be counted once. Such a
// grid's form is also read back with its properties in other orders.
#include <algorithm>
#include <sstream>

#include "GridTreeText.h"
#include "StaffGridTestSupport.h"
#include "dx/dbgrid/dxDBGridSummaryGroups.h"
#include "dx/dbgrid/dxGrFltr.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/Streams.h"

namespace {

// Five records over three departments; only record 3 (SAL 5) fails "SAL > 6".
const char* const kStaffFive = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'A', 10), (2, 'A', 30), (3, 'B', 5), (4, 'B', 7), (5, 'C', 8);
)";

// The grid all these tests share: column 0 is DEPT and column 1 is SAL, and the tests address them
// by those indexes. Derived classes add helpers for typing into cells and for selecting rows; the
// starting state stays the one set up here.
class FilterMeetsGroupingTest : public StaffGridTest {
 protected:
  // The column names matter as well as the fields, because filter items look a column up by name
  // ("colSal") and the registry test gives its second grid the same names.
  void SetUp() override {
    OpenStaff(kStaffFive);
    NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
      g->Columns(0)->SetName(u"colDept");
      g->Columns(1)->SetName(u"colSal");
      g->Columns(1)->SetSummaryFooterType(cstSum);
      g->SetShowSummaryFooter(true);
      // With the delete confirmation off, the Ctrl+Delete test has no question to answer before
      // the record goes.
      g->SetOptionsDB(g->OptionsDB() - TdxDBGridOptionsDB{edgoConfirmDelete});
    });
    // Records ordered by salary inside their groups, so that a record coming back has one place.
    grid->Columns(1)->SetSorted(csUp);
    Pump();
  }
  // Keeps salaries strictly above Value, so 6 lets 7 through and drops 5. The condition is added
  // to those already at the root, so a test that wants a different bound clears the filter first.
  // Changed() follows the direct edit of the criteria, and the pump lets the grid settle before
  // its rows are read.
  void FilterSalaryAbove(int Value) {
    grid->Filter()->SetActive(true);
    grid->Filter()->Criteria()->Root()->AddItem(u"colSal", fokGreater, Value, IntToStr(Value));
    grid->Filter()->Changed();
    Pump();
  }
  // The SAL footer sum, which the tests use to see that a record is neither counted while hidden
  // nor counted twice. All five records give 10 + 30 + 5 + 7 + 8 = 60; without record 3 it is 55.
  std::string Footer() {
    String text;
    grid->Columns(1)->GetSummaryFooterText(text);
    return StringToUtf8(text);
  }
};

// Filter first, grouping second. Building the groups goes over the records again, and that must
// not let record 3 back in.
TEST_F(FilterMeetsGroupingTest, HiddenRecordStaysHiddenThroughGroupingAndReturnsToItsGroup) {
  FilterSalaryAbove(6);
  // Ascending salary gives 7, 8, 10, 30, which are the keys 4, 5, 1, 2.
  EXPECT_EQ(GridTreeText(grid), "4 5 1 2");
  EXPECT_EQ(Footer(), "55,00");

  grid->Columns(0)->SetGroupIndex(0);
  Pump();
  EXPECT_EQ(GridTreeText(grid), "A(1 2) B(4) C(5)");
  EXPECT_EQ(Footer(), "55,00");
  EXPECT_TRUE(ScreenIsCurrent(grid));

  grid->Filter()->Clear();
  Pump();
  // Record 3 comes back ahead of 4 because the salary sort also holds inside a group: 5 before 7.
  EXPECT_EQ(GridTreeText(grid), "A(1 2) B(3 4) C(5)");
  EXPECT_EQ(Footer(), "60,00");
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

// The reverse path: the filter is set on a grouped grid and the grouping is then taken away. Group
// index -1 takes the column out of the grouping, and the rows fall back to one flat list in salary
// order.
TEST_F(FilterMeetsGroupingTest, HiddenRecordStaysHiddenWhenUngroupedAndReturnsInSortOrder) {
  grid->Columns(0)->SetGroupIndex(0);
  Pump();
  FilterSalaryAbove(6);
  EXPECT_EQ(GridTreeText(grid), "A(1 2) B(4) C(5)");

  grid->Columns(0)->SetGroupIndex(-1);
  Pump();
  EXPECT_EQ(GridTreeText(grid), "4 5 1 2");
  EXPECT_EQ(Footer(), "55,00");

  grid->Filter()->Clear();
  Pump();
  // Record 3 has the lowest salary, so it returns to the head of the flat list and not to the end
  // or to its key's place.
  EXPECT_EQ(GridTreeText(grid), "3 4 5 1 2");
  EXPECT_EQ(Footer(), "60,00");
}

// The sort direction is reversed while record 3 is hidden. Salaries 30, 10, 8, 7 give 2 1 5 4, and
// the returning 5 must go last; a place remembered from the ascending sort would put it first.
TEST_F(FilterMeetsGroupingTest, SortChangedWhileFilteredOrdersTheReturningRecordToo) {
  FilterSalaryAbove(6);
  grid->Columns(1)->SetSorted(csDown);
  Pump();
  EXPECT_EQ(GridTreeText(grid), "2 1 5 4");
  grid->Filter()->Clear();
  Pump();
  EXPECT_EQ(GridTreeText(grid), "2 1 5 4 3");
}

// Group B holds a shown record (4) and a hidden one (3), which makes it the group where a delete
// that took in the whole group would lose a record the user can't see.
TEST_F(FilterMeetsGroupingTest, CtrlDeleteInAFilteredGroupDeletesOnlyTheFocusedRecord) {
  grid->Columns(0)->SetGroupIndex(0);
  Pump();
  FilterSalaryAbove(6);
  // Item 1 at the top level is group B, after A. It is expanded so that its record row can take
  // the focus.
  grid->GetItem(1)->SetExpanded(true);
  Pump();
  // The record row of 4, the only record shown in group B.
  TdxTreeListNode* row = grid->GetItem(1)->GetItem(0);
  ASSERT_EQ(VarToStr(static_cast<TdxDBTreeListControlNode*>(row)->KeyValue), u"4");
  row->SetFocused(true);
  Pump();
  grid->SetFocus();
  SimulateKeyPress(VK_DELETE, 2);
  Pump();

  // Four of five records are left in the table itself, so the hidden record 3 was not deleted
  // along with 4.
  EXPECT_EQ(StaffCount(), 4);
  // Group B, its one shown record gone, leaves the tree; its hidden record waits for the filter.
  EXPECT_EQ(GridTreeText(grid), "A(1 2) C(5)");
  // 55 less the 7 of record 4 is 48; when record 3 returns below, its 5 makes 53.
  EXPECT_EQ(Footer(), "48,00");
  grid->Filter()->Clear();
  Pump();
  EXPECT_EQ(GridTreeText(grid), "A(1 2) B(3) C(5)");
  EXPECT_EQ(Footer(), "53,00");
}

// A registry layout carries the filter as well as the grouping, unlike the INI layout tested
// further down. The receiving grid starts grouped by SAL with no filter, so both must come from
// the stored layout.
TEST_F(FilterMeetsGroupingTest, RegistryLayoutBringsGroupingAndFilterToOtherwiseGroupedGrid) {
  grid->Columns(0)->SetGroupIndex(0);
  Pump();
  FilterSalaryAbove(6);
  grid->SaveToRegistry(u"Software\\Trenvik\\Test\\FilterMeetsGrouping");

  // A second query over the same table gives the other grid a dataset of its own, with a current
  // record independent of the first grid's.
  auto* staff2 = Query("SELECT * FROM STAFF ORDER BY ID");
  staff2->Open();
  TdxDBGrid* other = NewBoundGrid(staff2, {u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
    g->SetKeyField(u"ID");
    // Loading all records lets the grid filter its own nodes, which NodeFilterActive checks below.
    // A grid bound without this option works in dataset window mode, as the window grid test near
    // the end asserts.
    g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    g->Columns(0)->SetName(u"colDept");
    g->Columns(1)->SetName(u"colSal");
    g->Columns(1)->SetGroupIndex(0);
  });
  other->Columns(1)->SetSorted(csUp);
  Pump();
  ASSERT_EQ(other->GroupCount(), 1);

  other->LoadFromRegistry(u"Software\\Trenvik\\Test\\FilterMeetsGrouping");
  Pump();
  // The stored grouping replaces the old one and is not added to it: DEPT is at level 0 and SAL
  // has left the grouping altogether.
  EXPECT_EQ(other->GetGroupColumn(0), other->Columns(0));
  EXPECT_EQ(other->Columns(1)->GroupIndex(), -1);
  EXPECT_TRUE(other->Filter()->Active());
  EXPECT_TRUE(other->NodeFilterActive());
  EXPECT_EQ(GridTreeText(other), "A(1 2) B(4) C(5)");
  EXPECT_TRUE(ScreenIsCurrent(other));

  // Clearing the loaded filter brings record 3 back, which shows that the load hid the record and
  // did not drop it.
  other->Filter()->Clear();
  Pump();
  EXPECT_EQ(GridTreeText(other), "A(1 2) B(3 4) C(5)");
}

}  // namespace

namespace {

// Adds typing into cells to the shared grid, to see records change group or stop passing the
// filter through an edit.
class EditUnderFilterTest : public FilterMeetsGroupingTest {
 protected:
  // Types Text into the cell of Key's record row in Column, through the cell editor; the record is
  // then posted from outside, as a navigator's Post button does.
  void TypeInto(int Key, int Column, const String& Text) {
    // Group rows are passed over before the key is compared. The record must have a row in the
    // tree's absolute list, so callers expand the groups first.
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i) {
      auto* node = static_cast<TdxDBTreeListControlNode*>(grid->GetAbsoluteNode(i));
      if (!IsGroup(node) && VarToStr(node->KeyValue) == IntToStr(Key)) {
        node->SetFocused(true);
        break;
      }
    }
    // Stops the helper when Key had no row, before the text is typed into some other record. An
    // ASSERT here leaves this helper and not the calling test, which goes on to its own checks.
    ASSERT_EQ(FocusedNodeKey(grid), Key);
    // Column is an index into Columns, while the focused column is a position among the visible
    // ones. The two differ as soon as a column before it is hidden.
    grid->SetFocusedColumn(grid->GetVisibleColumnIndex(Column));
    grid->SetFocus();
    Pump();
    SimulateKeyPress(VK_RETURN);
    // Selects the old cell text, so that the typed text replaces it instead of being added to it.
    SimulateKeyPress('A', 2);
    SimulateText(Text);
    SimulateKeyPress(VK_RETURN);
    Pump();
    staff->CheckBrowseMode();
    Pump();
  }
  bool IsGroup(TdxTreeListNode* Node) { return grid->IsGroupNode(Node); }
  // Expands the top-level rows, which is enough here because the grid is grouped by a single
  // column.
  void ExpandAll() {
    for (int i = 0; i < grid->GetCount(); ++i) grid->GetItem(i)->SetExpanded(true);
    Pump();
  }
};

TEST_F(EditUnderFilterTest, EditedRecordsMoveBetweenGroupsAndLeaveByTheFilter) {
  // A grouped column is otherwise hidden, and DEPT has to stay visible here for its cell to be
  // typed into.
  grid->SetOptionsCustomize(grid->OptionsCustomize() + TdxDBGridOptionsCustomize{edgoNotHideColumn});
  grid->Columns(0)->SetGroupIndex(0);
  Pump();
  FilterSalaryAbove(6);
  ExpandAll();
  ASSERT_EQ(GridTreeText(grid), "A(1 2) B(4) C(5)");

  // Record 1 moves to group C.
  TypeInto(1, 0, u"C");
  ExpandAll();
  // Record 1 (10) goes after record 5 (8) in group C. The move changes no salary, so the footer
  // below stays at 55.
  EXPECT_EQ(GridTreeText(grid), "A(2) B(4) C(5 1)");
  EXPECT_EQ(Footer(), "55,00");

  // Record 5 falls below the filter's bound and leaves; its group keeps record 1.
  TypeInto(5, 1, u"2");
  ExpandAll();
  EXPECT_EQ(GridTreeText(grid), "A(2) B(4) C(1)");
  // The old salary of 8 leaves the sum, 55 - 8 = 47, and the new 2 is not added because it fails
  // the filter.
  EXPECT_EQ(Footer(), "47,00");
  EXPECT_TRUE(ScreenIsCurrent(grid));

  grid->Filter()->Clear();
  Pump();
  ExpandAll();
  EXPECT_EQ(GridTreeText(grid), "A(2) B(3 4) C(5 1)");
  // Both hidden records return with their present values: 47 + 5 for record 3 + 2 for record 5 =
  // 54. Record 5 still precedes 1 in group C, now with 2 before 10.
  EXPECT_EQ(Footer(), "54,00");
}

}  // namespace

namespace {

// The filter's condition is on SAL, so DEPT losing its field ends the grouping and must leave the
// condition alone. The column also becomes visible again, having been hidden while it was grouped.
TEST_F(FilterMeetsGroupingTest, GroupedColumnBoundToAMissingFieldLeavesTheGroupingNotTheFilter) {
  grid->Columns(0)->SetGroupIndex(0);
  Pump();
  FilterSalaryAbove(6);
  ASSERT_EQ(GridTreeText(grid), "A(1 2) B(4) C(5)");

  grid->Columns(0)->SetFieldName(u"NOPE");
  Pump();
  EXPECT_EQ(grid->GroupCount(), 0);
  EXPECT_EQ(grid->Columns(0)->GroupIndex(), -1);
  EXPECT_TRUE(grid->Columns(0)->Visible());
  EXPECT_EQ(GridTreeText(grid), "4 5 1 2");
  EXPECT_EQ(Footer(), "55,00");
  EXPECT_TRUE(ScreenIsCurrent(grid));

  grid->Filter()->Clear();
  Pump();
  EXPECT_EQ(GridTreeText(grid), "3 4 5 1 2");
}

}  // namespace

namespace {

// Selected records and summary items as the grouping changes on a shown grid, by keys and clicks.
class SelectionThroughRegroupingTest : public FilterMeetsGroupingTest {
 protected:
  // Selects the rows of Keys with real clicks: a plain click on the first, which replaces an
  // earlier selection, and Ctrl+click on the rest, which adds to it. A key without a row is passed
  // over, and the next one found is still treated as the first.
  void SelectKeys(std::initializer_list<int> Keys) {
    grid->SetFocus();
    bool first = true;
    for (int key : Keys) {
      for (int i = 0; i < grid->GetAbsoluteCount(); ++i) {
        auto* node = static_cast<TdxDBTreeListControlNode*>(grid->GetAbsoluteNode(i));
        if (grid->IsGroupNode(node) || VarToStr(node->KeyValue) != IntToStr(key)) continue;
        RECT r{};
        grid->GetNodeRect(node, r);
        const POINT at = grid->ClientToScreen(POINT{60, (r.top + r.bottom) / 2});
        if (!first) SimulateKeyDown(VK_CONTROL);
        SimulateClick(TSimButton::Left, at);
        if (!first) SimulateKeyUp(VK_CONTROL);
        Pump();
        first = false;
        break;
      }
    }
  }
  // The selected keys in ascending order, then a slash and the grid's own count, as in "2,4/2". A
  // null node adds no key but is still counted, so a stale selection entry shows up as a mismatch
  // such as "2,4/3".
  std::string SelectedKeys() {
    std::vector<int> keys;
    for (int i = 0; i < grid->GetSelectedCount(); ++i)
      if (auto* node = static_cast<TdxDBTreeListControlNode*>(grid->GetSelectedNode(i)))
        keys.push_back(node->KeyValue.AsInteger());
    std::sort(keys.begin(), keys.end());
    std::string s;
    for (int k : keys) s += (s.empty() ? "" : ",") + std::to_string(k);
    return s + "/" + std::to_string(grid->GetSelectedCount());
  }
  void ExpandAll() {
    // The count is read again on each pass, so rows that appear under a group just expanded are
    // visited as well.
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i)
      if (grid->IsGroupNode(grid->GetAbsoluteNode(i))) grid->GetAbsoluteNode(i)->SetExpanded(true);
    Pump();
  }
};

TEST_F(SelectionThroughRegroupingTest, SelectedRecordsAndSummaryItemsFollowEachGroupingChange) {
  // Multi-select lets Ctrl+click add a row, and with editing off a click on a cell selects the row
  // without opening an editor.
  grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect} -
                           TdxDBGridOptionsBehavior{edgoEditing});
  TdxDBGridSummaryGroup* totals = grid->SummaryGroups()->Add();
  totals->SetName(u"Totals");
  totals->SetDefaultGroup(true);
  // The item names no column, so its text belongs in the group row and not in a footer cell. It
  // has no format of its own either, and the text looked for below is "COUNT=2", for records 1 and
  // 2 of group A.
  TdxDBGridSummaryItem* count = totals->SummaryItems()->Add();
  count->SetSummaryField(u"SAL");
  count->SetSummaryType(cstCount);
  Pump();
  SelectKeys({2, 4});
  ASSERT_EQ(SelectedKeys(), "2,4/2");

  // Twice: the second time over the rows the first changes left.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    grid->Columns(0)->SetGroupIndex(0);
    Pump();
    ExpandAll();
    EXPECT_EQ(SelectedKeys(), "2,4/2");
    EXPECT_NE(grid->GetGroupRowText(GridNode(grid->GetItem(0))).find(u"COUNT=2"), String::npos)
        << StringToUtf8(grid->GetGroupRowText(GridNode(grid->GetItem(0))));
    EXPECT_TRUE(ScreenIsCurrent(grid));

    grid->Columns(0)->SetGroupIndex(-1);
    Pump();
    EXPECT_EQ(GridTreeText(grid), "3 4 5 1 2");
    EXPECT_EQ(SelectedKeys(), "2,4/2");
    EXPECT_TRUE(ScreenIsCurrent(grid));
    // Clicks the rows that ungrouping left, so the next round starts from a selection made on them
    // and not from one merely carried over.
    SelectKeys({2, 4});
  }
}

}  // namespace

namespace {

// The layout is stored while the grid is grouped and unfiltered, then both grouping and panel are
// undone so that loading has something to restore. The filter set in between must come through the
// load with the same text.
TEST_F(FilterMeetsGroupingTest, IniLayoutGroupsTheFilteredGridAndLeavesItsFilter) {
  grid->Columns(0)->SetGroupIndex(0);
  grid->SetShowGroupPanel(true);
  Pump();
  const String ini = folder_.File("layout.ini");
  grid->SaveToIniFile(ini);
  grid->Columns(0)->SetGroupIndex(-1);
  grid->SetShowGroupPanel(false);
  Pump();

  FilterSalaryAbove(6);
  const String filterText = grid->GetFilterText();
  grid->LoadFromIniFile(ini);
  Pump();
  EXPECT_EQ(grid->GroupCount(), 1);
  EXPECT_TRUE(grid->ShowGroupPanel());
  EXPECT_TRUE(grid->NodeFilterActive());
  EXPECT_EQ(grid->GetFilterText(), filterText);
  EXPECT_EQ(GridTreeText(grid), "A(1 2) B(4) C(5)");
  EXPECT_EQ(Footer(), "55,00");
  EXPECT_TRUE(ScreenIsCurrent(grid));
}

}  // namespace

namespace {

// Groups are ordered by their salary sums, which the filter changes. Unfiltered, the sums are A
// 40, B 12, C 8, hence C B A.
TEST_F(FilterMeetsGroupingTest, GroupsSortedBySummaryReorderAsTheFilterChanges) {
  TdxDBTreeListColumn* dept = grid->Columns(0);
  dept->SetSummaryType(cstSum);
  dept->SetSummaryField(u"SAL");
  dept->SetSortBySummary(true);
  // Lists the group values alone in their shown order, since the records inside the groups have no
  // bearing on this test.
  auto groups = [&] {
    std::string s;
    for (int i = 0; i < grid->GetCount(); ++i)
      s += (i ? " " : "") + StringToUtf8(VarToStr(GridNode(grid->GetItem(i))->Group().Value));
    return s;
  };
  // Grouped over records in the dataset's order, and over records the grid sorts itself.
  for (TdxTreeListColumnSort salarySort : {csNone, csUp}) {
    SCOPED_TRACE(static_cast<int>(salarySort));
    grid->Columns(1)->SetSorted(salarySort);
    dept->SetGroupIndex(0);
    Pump();
    EXPECT_EQ(groups(), "C B A");
    EXPECT_TRUE(ScreenIsCurrent(grid));

    FilterSalaryAbove(6);
    // Losing record 3 takes B from 12 to 7, below the 8 of C, so the first two groups change
    // places.
    EXPECT_EQ(groups(), "B C A");

    grid->Filter()->Clear();
    // This condition is added without SetActive, relying on Clear having emptied the criteria
    // while leaving the filter active. Salaries below 20 drop record 2, so A falls from 40 to 10,
    // between C with 8 and B with 12.
    grid->Filter()->Criteria()->Root()->AddItem(u"colSal", fokLess, 20, u"20");
    grid->Filter()->Changed();
    Pump();
    EXPECT_EQ(groups(), "C A B");

    grid->Filter()->Clear();
    Pump();
    EXPECT_EQ(groups(), "C B A");
    // Ungroups so that the second round builds its groups anew over the other kind of record
    // order.
    dept->SetGroupIndex(-1);
    Pump();
  }
}

}  // namespace

namespace {

// Three spellings of one word with salaries 10, 7 and 8, so that dataset order (1 4 5) and salary
// order (4 5 1) tell the load paths apart, and one NULL department.
const char* const kLetterCases = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'abc', 10), (2, 'b', 30), (3, NULL, 5), (4, 'ABC', 7), (5, 'Abc', 8);
)";

// Prepares no table or grid of its own; its tests open the records they need and bind their own
// grids.
class GroupValueEdgesTest : public StaffGridTest {};

TEST_F(GroupValueEdgesTest, LetterCaseAndNullGroupsInEachLoadPathAndDirection) {
  OpenStaff(kLetterCases);
  struct Case {
    const char* name;
    TdxTreeListColumnSort salarySort;
    TdxTreeListColumnSort groupSort;
    const char* groups;
  };
  // A column grouped without a sort of its own is grouped over the rows already loaded.
  for (const Case& c : {Case{"rows kept, unsorted column", csNone, csNone, "(3) abc(1 4 5) b(2)"},
                        Case{"dataset order, ascending", csNone, csUp, "(3) abc(1 4 5) b(2)"},
                        Case{"dataset order, descending", csNone, csDown, "b(2) abc(1 4 5) (3)"},
                        Case{"grid order, ascending", csUp, csUp, "(3) abc(4 5 1) b(2)"},
                        Case{"grid order, descending", csUp, csDown, "b(2) abc(4 5 1) (3)"}}) {
    SCOPED_TRACE(c.name);
    NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
      // Makes 'abc', 'ABC' and 'Abc' one group; compared by exact case they would form separate
      // groups and the count of 3 below would not hold.
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
    });
    grid->Columns(0)->SetSorted(c.groupSort);
    grid->Columns(0)->SetGroupIndex(0);
    grid->Columns(1)->SetSorted(c.salarySort);
    Pump();
    // Grouping needs an order, so a column grouped while unsorted ends up ascending; a direction
    // chosen beforehand is kept. The NULL group comes first when ascending and last when
    // descending.
    EXPECT_EQ(grid->Columns(0)->Sorted(), c.groupSort == csNone ? csUp : c.groupSort);
    std::string tree = GridTreeText(grid);
    EXPECT_EQ(tree, c.groups);
    EXPECT_EQ(grid->GetCount(), 3);
  }
}

}  // namespace

namespace {

TEST_F(GroupValueEdgesTest, GroupFooterItemsFollowEachWayTheGroupingIsMade) {
  OpenStaff(kStaffFive);
  for (TdxTreeListColumnSort salarySort : {csNone, csUp}) {
    SCOPED_TRACE(static_cast<int>(salarySort));
    NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
      g->Columns(1)->SetName(u"colSal");
      g->SetShowRowFooter(true);
      TdxDBGridSummaryGroup* totals = g->SummaryGroups()->Add();
      totals->SetName(u"Totals");
      totals->SetDefaultGroup(true);
      TdxDBGridSummaryItem* item = totals->SummaryItems()->Add();
      // Naming a column sends the item to the group footer cell under it. No summary field is
      // given, and the sums are still expected over that column's SAL: 40, 12 and 8.
      item->SetColumnName(u"colSal");
      item->SetSummaryType(cstSum);
    });
    grid->Columns(1)->SetSorted(salarySort);
    grid->Columns(0)->SetGroupIndex(0);
    Pump();
    for (int i = 0; i < grid->GetCount(); ++i) grid->GetItem(i)->SetExpanded(true);
    Pump();
    // The last record row of each group carries the group's footer.
    std::string footers;
    for (int i = 0; i < grid->GetCount(); ++i) {
      TdxTreeListNode* last = grid->GetItem(i)->GetItem(grid->GetItem(i)->GetCount() - 1);
      // One grouping level gives one footer row below the last record. The footer cell exists
      // under SAL (column 1) and not under DEPT (column 0).
      ASSERT_EQ(grid->GetRowFooterCount(last), 1);
      EXPECT_TRUE(grid->IsExistRowFooterCell(last, 1, 0));
      EXPECT_FALSE(grid->IsExistRowFooterCell(last, 0, 0));
      footers += (i ? " " : "") + StringToUtf8(grid->GetFooterCellText(last, 1, 0));
    }
    EXPECT_EQ(footers, "40,00 12,00 8,00");
    // The sum of group A must not also appear in its group row, as it would for an item without a
    // column.
    EXPECT_EQ(grid->GetGroupRowText(GridNode(grid->GetItem(0))).find(u"40"), String::npos);
    EXPECT_TRUE(ScreenIsCurrent(grid));
  }
}

}  // namespace

namespace {

// The grid has to let go of a dataset or data source destroyed before it, while it still holds
// groups, a filter, a footer and a group panel. The query and the grid are made afresh in each
// round because the round may destroy them.
TEST_F(GroupValueEdgesTest, LinkedComponentsFreedUnderAGroupedFilteredGrid) {
  OpenStaff(kStaffFive);
  enum class Freed { DataSet, Source, DataSetClosedThenReopened };
  for (Freed freed : {Freed::DataSet, Freed::Source, Freed::DataSetClosedThenReopened}) {
    SCOPED_TRACE(static_cast<int>(freed));
    TADOQuery* query = Query("SELECT * FROM STAFF ORDER BY ID");
    query->Open();
    TdxDBGrid* g = NewBoundGrid(query, {u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      g->Columns(1)->SetName(u"colSal");
      g->Columns(1)->SetSummaryFooterType(cstSum);
      g->SetShowSummaryFooter(true);
      g->SetShowGroupPanel(true);
    });
    g->Columns(0)->SetGroupIndex(0);
    g->Filter()->SetActive(true);
    g->Filter()->Criteria()->Root()->AddItem(u"colSal", fokGreater, 6, u"6");
    g->Filter()->Changed();
    Pump();
    ASSERT_EQ(GridTreeText(g), "A(1 2) B(4) C(5)");
    switch (freed) {
      case Freed::DataSet:
        delete query;
        break;
      case Freed::Source:
        delete g->DataSource();
        break;
      case Freed::DataSetClosedThenReopened:
        query->Close();
        Pump();
        // Closing empties the rows, but grouping and filter belong to the grid, so reopening must
        // give the same filtered groups without setting either again.
        EXPECT_EQ(g->GetCount(), 0);
        query->Open();
        break;
    }
    Pump();
    // Forces a repaint after the link is gone, so that painting from rows or fields that no longer
    // exist would come to light.
    g->Invalidate();
    Pump();
    if (freed == Freed::DataSetClosedThenReopened) {
      EXPECT_EQ(GridTreeText(g), "A(1 2) B(4) C(5)");
      EXPECT_EQ(g->GroupCount(), 1);
    } else {
      EXPECT_EQ(g->GetCount(), 0);
    }
    EXPECT_TRUE(ScreenIsCurrent(g));
    // The grid goes last, so its own destruction is also exercised after its dataset or source has
    // been freed.
    delete g;
    Pump();
  }
}

}  // namespace

namespace {

// A grid in dataset window mode can't hide rows it has not loaded, so its filter has to reach the
// dataset. The layout is stored by a grid that loads all records and read by one that does not.
TEST_F(GroupValueEdgesTest, RegistryFilterLoadedIntoAWindowGridFiltersItsDataSet) {
  OpenStaff(kLetterCases);
  NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->Columns(0)->SetName(u"colDept"); });
  grid->Filter()->SetActive(true);
  grid->Filter()->SetAutoDataSetFilter(true);
  grid->Filter()->SetCaseInsensitive(true);
  grid->Filter()->SetDropDownCount(5);
  grid->Filter()->SetColumnValue(grid->Columns(0), Variant(String(u"abc")), u"abc");
  Pump();
  grid->SaveToRegistry(u"Software\\Trenvik\\Test\\WindowFilterLayout");

  TADOQuery* other = Query("SELECT * FROM STAFF ORDER BY ID");
  other->Open();
  TdxDBGrid* window = NewBoundGrid(other, {u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
    g->SetKeyField(u"ID");
    g->Columns(0)->SetName(u"colDept");
  });
  ASSERT_TRUE(window->IsDataSetWindowMode());
  std::string filterText;
  // The handler is attached before the load, so it catches the filter text that the load itself
  // produces; that text is compared with the storing grid's expression below.
  window->OnFilterChanged = [&](TObject*, TDataSet*, const String& Text) { filterText = StringToUtf8(Text); };
  window->LoadFromRegistry(u"Software\\Trenvik\\Test\\WindowFilterLayout");
  Pump();
  EXPECT_TRUE(window->Filter()->Active());
  EXPECT_TRUE(window->Filter()->CaseInsensitive());
  EXPECT_EQ(window->Filter()->DropDownCount(), 5);
  String expression;
  grid->Filter()->GetFilterText(expression);
  EXPECT_EQ(filterText, StringToUtf8(expression));
  EXPECT_FALSE(filterText.empty());
  EXPECT_TRUE(other->Filtered());
  EXPECT_TRUE(other->FilterOptions().Contains(foCaseInsensitive));
  // The dataset's filter keeps every letter case of "abc".
  EXPECT_EQ(other->RecordCount(), 3);
  EXPECT_EQ(window->GetAbsoluteCount(), 3);
  EXPECT_TRUE(ScreenIsCurrent(window));

  window->Filter()->Clear();
  Pump();
  // Clearing must switch the dataset's filter off too, or the two other records would stay away
  // from the grid.
  EXPECT_FALSE(other->Filtered());
  EXPECT_EQ(window->GetAbsoluteCount(), 5);
}

}  // namespace

// A grouped, sorted, filtered grid with a footer summary written to a form and read back with its
// properties in other orders: the same groups, rows, texts and marks, and a current screen.
namespace {

// The lines of a form text cut into blocks: a property with its continuation lines, or a whole
// child object. Order lets a test put the properties of one object in another order.
struct TFormBlock {
  std::vector<std::string> Lines;
  bool IsObject = false;
};

// Counts leading spaces. A blank line has no other character and gives -1, which is less than any
// real indent and so ends a block.
int IndentOf(const std::string& Line) { return static_cast<int>(Line.find_first_not_of(' ')); }

// Reverses the order of the property blocks directly inside every object at Indent (child
// objects stay after the properties, as the format wants).
std::string ReversePropertiesAt(const std::string& Text, int Indent) {
  std::vector<std::string> lines;
  std::istringstream in(Text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string out;
  size_t i = 0;
  while (i < lines.size()) {
    // Only the properties of an object, not the items of a collection property.
    const bool opensObject =
        i > 0 && IndentOf(lines[i - 1]) == Indent - 2 && lines[i - 1].compare(Indent - 2, 7, "object ") == 0;
    // Lines outside such a run are copied unchanged. Indent is two more than that of the object
    // line: at 4 the properties of an object at indent 2 are reversed, at 6 those of an object at
    // indent 4.
    if (IndentOf(lines[i]) != Indent || !opensObject) {
      out += lines[i++] + "\n";
      continue;
    }
    // A run of blocks at Indent, ended by the parent's "end".
    std::vector<TFormBlock> props, objects;
    while (i < lines.size() && IndentOf(lines[i]) >= Indent) {
      TFormBlock block;
      block.IsObject = lines[i].compare(Indent, 7, "object ") == 0;
      block.Lines.push_back(lines[i++]);
      while (i < lines.size() && IndentOf(lines[i]) > Indent) block.Lines.push_back(lines[i++]);
      // A child object's "end" stands at the same indent as its first line, so the loop above
      // stops before it. Left there, it would be taken for a property block and moved away from
      // its object.
      if (block.IsObject && i < lines.size() && IndentOf(lines[i]) == Indent &&
          lines[i].substr(Indent) == "end")
        block.Lines.push_back(lines[i++]);
      (block.IsObject ? objects : props).push_back(block);
    }
    // Only the properties are reversed. Child objects keep their order, so the columns are read in
    // the same sequence and Columns(0) is still DEPT.
    std::reverse(props.begin(), props.end());
    for (const auto* list : {&props, &objects})
      for (const TFormBlock& b : *list)
        for (const std::string& l : b.Lines) out += l + "\n";
  }
  return out;
}

class GroupedFormOrderTest : public StaffGridTest {
 protected:
  TdxDBGrid* NewGroupedGrid() {
    TForm* form = NewShownForm();
    auto* a = new TdxDBGrid(form);
    a->SetName(u"Grid1");
    a->SetParent(form);
    a->SetBounds(0, 0, 400, 300);
    // The form owns the columns, like the grid and the source, so writing the form later takes
    // them all along.
    a->CreateColumnEx(TdxDBGridColumn::StaticClass(), form)->SetFieldName(u"DEPT");
    a->CreateColumnEx(TdxDBGridColumn::StaticClass(), form)->SetFieldName(u"SAL");
    a->Columns(0)->SetName(u"Grid1Dept");
    a->Columns(1)->SetName(u"Grid1Sal");
    a->SetKeyField(u"ID");
    a->SetOptionsDB(a->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    a->Columns(0)->SetGroupIndex(0);
    a->Columns(0)->SetSorted(csDown);
    a->Columns(1)->SetSorted(csUp);
    a->Columns(1)->SetSummaryFooterType(cstSum);
    a->SetShowSummaryFooter(true);
    a->SetShowGroupPanel(true);
    a->Filter()->SetActive(true);
    // The condition finds its column by name, so it comes after the columns have been named.
    a->Filter()->Criteria()->Root()->AddItem(u"Grid1Sal", fokGreater, 6, u"6");
    a->Filter()->Changed();
    auto* source = new TDataSource(form);
    source->SetName(u"PeopleSource");
    source->SetDataSet(staff);
    // The data is attached last: the first load of the rows already meets the grouping, both sorts
    // and the filter, much as when a form is read.
    a->SetDataSource(source);
    Pump();
    return a;
  }
  static std::string FooterOf(TdxDBGrid* Grid) {
    String text;
    Grid->Columns(1)->GetSummaryFooterText(text);
    return StringToUtf8(text);
  }
};

TEST_F(GroupedFormOrderTest, PropertiesReadInAnotherOrderGiveTheSameGrid) {
  OpenStaff(kStaffFive);
  TdxDBGrid* a = NewGroupedGrid();
  // Departments run downward and salaries upward, and record 3 (5) is filtered out of B.
  ASSERT_EQ(GridTreeText(a), "C(5) B(4) A(1 2)");
  TMemoryStream binary;
  WriteComponent(&binary, a->Owner());
  binary.SetPosition(0);
  std::string text = StringToUtf8(ObjectBinaryToText(&binary));
  // The reading form brings its own source of that name.
  const std::string source = "  object PeopleSource: TDataSource\n  end\n";
  ASSERT_NE(text.find(source), std::string::npos);
  text.erase(text.find(source), source.size());

  struct Order {
    const char* name;
    // Indent 4 holds the properties of the grid and 6 those of its columns. With both, the second
    // pass works on the text the first one produced, which is still well formed because whole
    // blocks were moved.
    std::vector<int> reversedIndents;
  };
  for (const Order& order : {Order{"as written", {}}, Order{"grid reversed", {4}},
                             Order{"columns reversed", {6}}, Order{"both reversed", {4, 6}}}) {
    SCOPED_TRACE(order.name);
    std::string permuted = text;
    for (int indent : order.reversedIndents) permuted = ReversePropertiesAt(permuted, indent);
    TdxDBGrid* b = ReadGridForm(staff, Utf8ToString(permuted));
    ASSERT_NE(b, nullptr);
    Pump();
    EXPECT_EQ(GridTreeText(b), GridTreeText(a));
    EXPECT_EQ(b->GroupCount(), 1);
    EXPECT_EQ(b->Columns(0)->Sorted(), csDown);
    EXPECT_EQ(b->Columns(1)->Sorted(), csUp);
    EXPECT_FALSE(b->Columns(0)->Visible());
    EXPECT_TRUE(b->NodeFilterActive());
    EXPECT_EQ(StringToUtf8(b->GetFilterText()), StringToUtf8(a->GetFilterText()));
    EXPECT_EQ(FooterOf(b), FooterOf(a));
    EXPECT_EQ(b->OptionsDB(), a->OptionsDB());
    EXPECT_EQ(b->Options(), a->Options());
    EXPECT_EQ(b->OptionsEx(), a->OptionsEx());
    EXPECT_EQ(b->GetGroupPanelHeight(), a->GetGroupPanelHeight());
    EXPECT_TRUE(ScreenIsCurrent(b));
    // Clears the filter of the grid just read and not of a, which remains the model for the orders
    // still to come.
    b->Filter()->Clear();
    Pump();
    EXPECT_EQ(GridTreeText(b), "C(5) B(3 4) A(1 2)");
    auto* readForm = static_cast<TCustomForm*>(b->Owner());
    // The form leaves the list before it is deleted, so the list keeps no pointer to a destroyed
    // form.
    forms_.erase(std::remove(forms_.begin(), forms_.end(), readForm), forms_.end());
    delete readForm;
    Pump();
  }
}

}  // namespace
