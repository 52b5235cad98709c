// How group rows are ordered and merged: letter case, Null values, the group column's sort order and
// a click on a group box of the panel.
#include <gtest/gtest.h>

#include "StaffGridTestSupport.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

namespace {

const char* const kGroupOrderStaff = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'abc', 10), (2, 'ABC', 30), (3, NULL, 5), (4, 'b', 7);
)";

class DxDBGridGroupOrderTest : public StaffGridTest {
 protected:
  void SetUp() override { OpenStaff(kGroupOrderStaff); }
  void MakeGrid() {
    NewStaffGrid({u"ID", u"DEPT", u"SAL"}, [](TdxDBGrid* g) {
      g->SetShowGroupPanel(true);
      g->Columns(1)->SetGroupIndex(0);
    });
  }
  // The group values of the root rows, "<null>" for Null.
  std::string Groups() {
    std::string s;
    for (TdxTreeListNode* node : RootNodes(grid)) {
      const Variant& v = GridNode(node)->Group().Value;
      s += (s.empty() ? "" : ",") + (VarIsNull(v) ? std::string("<null>") : StringToUtf8(VarToStr(v)));
    }
    return s;
  }
  // Pixels of the group panel: those in Fill, and the reddish ones (text in clRed).
  void CountPanelPixels(COLORREF Fill, int& Filled, int& Red) {
    grid->Repaint();
    Pump();
    const RECT panel = grid->GetGroupPanelRect();
    HDC dc = GetDC(grid->Handle());
    Filled = Red = 0;
    for (int y = panel.top; y < panel.bottom; ++y)
      for (int x = panel.left; x < panel.right; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        Filled += c == Fill;
        Red += GetRValue(c) > 150 && GetGValue(c) < 100 && GetBValue(c) < 100;
      }
    ReleaseDC(grid->Handle(), dc);
  }
};

TEST_F(DxDBGridGroupOrderTest, CaseDecidesWhetherTextsShareAGroupAndNullComesFirstAscending) {
  MakeGrid();
  EXPECT_EQ(Groups(), "<null>,ABC,abc,b");
  grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoCaseInsensitive});
  grid->ReloadGrid();
  Pump();
  ASSERT_EQ(grid->GetCount(), 3);
  EXPECT_EQ(grid->GetItem(1)->GetCount(), 2);
  EXPECT_EQ(grid->GetItem(0)->GetCount(), 1);
}

TEST_F(DxDBGridGroupOrderTest, ADescendingGroupColumnPutsNullLast) {
  MakeGrid();
  grid->Columns(1)->SetSorted(csDown);
  grid->ReloadGrid();
  Pump();
  EXPECT_EQ(Groups(), "b,abc,ABC,<null>");
}

TEST_F(DxDBGridGroupOrderTest, AClickOnAGroupBoxTogglesItsLevelsOrder) {
  MakeGrid();
  const RECT box = grid->GetGroupBoxRect(0);
  const POINT at = grid->ClientToScreen(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
  SimulateClick(TSimButton::Left, at);
  Pump();
  EXPECT_EQ(grid->Columns(1)->Sorted(), csDown);
  EXPECT_EQ(Groups(), "b,abc,ABC,<null>");
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, at);
  Pump();
  EXPECT_EQ(grid->Columns(1)->Sorted(), csUp);
  EXPECT_EQ(Groups(), "<null>,ABC,abc,b");
}

TEST_F(DxDBGridGroupOrderTest, ThePanelsHeightFollowsTheGroupingAndItsSwitch) {
  MakeGrid();
  const int headerRow = grid->GetGroupPanelHeight() - 16;
  grid->Columns(1)->SetGroupIndex(-1);
  Pump();
  EXPECT_EQ(grid->GetGroupPanelHeight(), headerRow - headerRow / 2 + 16);
  grid->SetShowGroupPanel(false);
  Pump();
  EXPECT_EQ(grid->GetGroupPanelHeight(), 0);
}

TEST_F(DxDBGridGroupOrderTest, TheEmptyPanelShowsItsHintInItsColoursAndAGroupedOneItsBoxes) {
  NewStaffGrid({u"ID", u"DEPT", u"SAL"});
  // Set on the shown grid.
  grid->SetShowGroupPanel(true);
  grid->SetGroupPanelColor(clYellow);
  grid->SetGroupPanelFontColor(clRed);
  int filled = 0, red = 0;
  CountPanelPixels(RGB(255, 255, 0), filled, red);
  EXPECT_TRUE(KeepCheckedWindow(grid->Handle(), "hint"));
  EXPECT_GT(filled, 0);
  EXPECT_GT(red, 20);  // the hint's letters

  grid->Columns(1)->SetGroupIndex(0);
  Pump();
  CountPanelPixels(RGB(255, 255, 0), filled, red);
  EXPECT_TRUE(KeepCheckedWindow(grid->Handle(), "box"));
  EXPECT_GT(filled, 0);
  EXPECT_EQ(red, 0);  // no hint once a column is grouped
  // The box is painted as a header over the panel's colour.
  const RECT box = grid->GetGroupBoxRect(0);
  HDC dc = GetDC(grid->Handle());
  int yellowInBox = 0;
  for (int y = box.top + 2; y < box.bottom - 2; ++y)
    for (int x = box.left + 2; x < box.right - 2; ++x) yellowInBox += GetPixel(dc, x, y) == RGB(255, 255, 0);
  ReleaseDC(grid->Handle(), dc);
  EXPECT_EQ(yellowInBox, 0);
}

TEST_F(DxDBGridGroupOrderTest, GroupRowsStartAtTheLeftOfARightAlignedColumn) {
  NewStaffGrid({u"ID", u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->Columns(1)->SetGroupIndex(0); });
  grid->Columns(0)->SetWidth(160);
  Pump();
  TdxTreeListNode* group = grid->GetItem(1);  // "DEPT : ABC" under the integer column ID
  ASSERT_TRUE(group->HasChildren());
  EXPECT_EQ(grid->GetCellAlignment(group, 0), taLeftJustify);
  EXPECT_EQ(grid->GetCellAlignment(group->GetFirstChild(), 0), taRightJustify);
  grid->Repaint();
  Pump();
  RECT cell;
  grid->GetCellRect(group, 0, cell);
  HDC dc = GetDC(grid->Handle());
  int left = INT_MAX, right = INT_MIN;
  for (int y = cell.top + 1; y < cell.bottom - 1; ++y)
    for (int x = cell.left; x < cell.right - 1; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 200) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  ReleaseDC(grid->Handle(), dc);
  EXPECT_TRUE(KeepCheckedWindow(grid->Handle()));
  ASSERT_LE(left, right);
  // The text's end lies in the cell's left half, far from its right edge.
  EXPECT_LT(right, (cell.left + cell.right) / 2 + 20);
}

}  // namespace
