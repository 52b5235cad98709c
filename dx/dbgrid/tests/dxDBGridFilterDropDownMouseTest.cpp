// The column filter drop-down worked with the mouse, as a user does: the header's filter button
// opens it, a click on a value chooses it, and the keyboard then works the grid again.
#include <gtest/gtest.h>

#include "GridGestures.h"
#include "StaffGridTestSupport.h"
#include "dx/dbgrid/dxDBGridFilterDropDown.h"
#include "platform/win/Focus.h"

namespace {

// Drives the filter list of the DEPT column with simulated clicks and keys, then checks the grid's
// rows, the keyboard focus and the entry highlighted on reopening. The fixture loads the table and
// builds a focused grid; its click helpers pump messages, so an assertion sees the finished
// effect. The expected row lists rest on the data: A on records 1, 3 and 4, B on 2 and 5, null on
// 6.
const char* const kDropMouseStaff = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'A', 10), (2, 'B', 30), (3, 'A', 5), (4, 'A', 7), (5, 'B', 1), (6, NULL, 2);
)";

class DxDBGridFilterDropDownMouseTest : public StaffGridTest {
 protected:
  void SetUp() override {
    OpenStaff(kDropMouseStaff);
    NewStaffGrid({u"ID", u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->Filter()->SetActive(true); });
    grid->SetFocus();
    Pump();
  }
  void Click(POINT Screen) {
    SimulateClick(TSimButton::Left, Screen);
    Pump();
  }
  // Entry is an index in the list, fixed entries included, not a record. The list must be open,
  // since the click goes to the screen point at the middle of that entry.
  void ChooseWithMouse(int Entry) {
    TdxDBGridFilterPopupListBox* list = grid->FilterDropDown();
    const RECT r = list->ItemRect(Entry);
    Click(list->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
  }
};

TEST_F(DxDBGridFilterDropDownMouseTest, AfterAValueIsChosenWithTheMouseTheKeysMoveTheGridsRows) {
  Click(FilterButtonOf(grid, 1));
  ASSERT_TRUE(grid->FilterDropDownVisible());
  TdxDBGridFilterPopupListBox* list = grid->FilterDropDown();
  ASSERT_EQ(StringToUtf8(list->Items()->Strings(list->FirstValueIndex())), "A");

  ChooseWithMouse(list->FirstValueIndex());
  EXPECT_FALSE(grid->FilterDropDownVisible());
  EXPECT_FALSE(list->Visible());
  EXPECT_EQ(Rows(grid), "1,3,4");
  EXPECT_EQ(GetFocus(), grid->Handle());

  // Compared with the row focused after filtering, so the test doesn't depend on which one that
  // is, only on a row below it.
  const int before = grid->GetFocusedAbsoluteIndex();
  SimulateKeyPress(VK_DOWN);
  Pump();
  EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), before + 1);
  EXPECT_EQ(staff->FieldByName(u"ID")->AsInteger(), FocusedNodeKey(grid));
}

TEST_F(DxDBGridFilterDropDownMouseTest, AClickOutsideTheListClosesItWithoutChoosingAndKeepsTheFocus) {
  Click(FilterButtonOf(grid, 1));
  ASSERT_TRUE(grid->FilterDropDownVisible());
  RECT cell;
  // Row 3 counts from zero, so this is record 4.
  grid->GetCellRect(grid->GetAbsoluteNode(3), 0, cell);
  Click(grid->ClientToScreen(POINT{cell.left + 5, (cell.top + cell.bottom) / 2}));
  EXPECT_FALSE(grid->FilterDropDownVisible());
  EXPECT_EQ(Rows(grid), "1,2,3,4,5,6");
  // The grid, or the editor its click opened on the cell.
  const HWND focus = GetFocus();
  EXPECT_TRUE(focus == grid->Handle() || (grid->InplaceEditor() && focus == grid->InplaceEditor()->Handle()));
  SimulateKeyPress(VK_UP);
  Pump();
  // Only a bound: Up from row 3 gives 2, and an earlier row passes too.
  EXPECT_LT(grid->GetFocusedAbsoluteIndex(), 3);
}

TEST_F(DxDBGridFilterDropDownMouseTest, ReopeningTheListPreselectsTheChoiceMadeBefore) {
  Click(FilterButtonOf(grid, 1));
  // This pointer is used again after each reopening, so the grid must keep the same list object.
  TdxDBGridFilterPopupListBox* list = grid->FilterDropDown();
  // Record 6 has a null DEPT; entry 3 below depends on the blanks entries being listed.
  ASSERT_TRUE(list->HasBlanks());
  EXPECT_EQ(list->ItemIndex(), 0);  // (All)
  ChooseWithMouse(3);               // (NonBlanks)
  EXPECT_EQ(Rows(grid), "1,2,3,4,5");
  EXPECT_EQ(StringToUtf8(grid->GetFilterText()), "(NOT (DEPT Is Null))");

  Click(FilterButtonOf(grid, 1));
  ASSERT_TRUE(grid->FilterDropDownVisible());
  EXPECT_EQ(list->ItemIndex(), 3);
  // The keys reach the list while it is open: Down to the first value, Enter chooses it.
  SimulateKeyPress(VK_DOWN);
  // Down moves from entry 3 to 4, the value A, hence records 1, 3 and 4.
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_FALSE(grid->FilterDropDownVisible());
  EXPECT_EQ(Rows(grid), "1,3,4");

  Click(FilterButtonOf(grid, 1));
  EXPECT_EQ(list->ItemIndex(), list->FirstValueIndex());
  SimulateKeyPress(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(grid->FilterDropDownVisible());
  EXPECT_EQ(Rows(grid), "1,3,4");
}

}  // namespace
