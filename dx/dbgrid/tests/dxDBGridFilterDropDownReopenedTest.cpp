// The column filter drop-down opened from the header button on a grid already filtered, grouped or
// changed since the list was last open: what it lists, how it looks, and what it takes.
#include <gtest/gtest.h>

#include <string>

#include "StaffGridTestSupport.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "dx/dbgrid/dxDBGridFilterDropDown.h"
#include "platform/display/testing/ScreenPixels.h"

namespace dx_filter_reopened {

// The drop-down's entries joined by ",".
std::string Entries(TdxDBGrid* Grid) {
  std::string s;
  TStrings* items = Grid->FilterDropDown()->Items();
  for (int i = 0; i < items->Count(); ++i) s += (i ? "," : "") + StringToUtf8(items->Strings(i));
  return s;
}

std::string FilterText(TdxDBGrid* Grid) {
  String s;
  Grid->Filter()->GetDisplayText(s);
  return StringToUtf8(s);
}

}  // namespace dx_filter_reopened

using namespace dx_filter_reopened;

class DxDBGridFilterDropDownReopenedTest : public StaffGridTest {};

// Hidden records and grouped records still give their values: the list shows what the user may
// choose, not only what the current filter lets through; group rows give none.
TEST_F(DxDBGridFilterDropDownReopenedTest, AGroupedFilteredGridListsTheHiddenRecordsValuesToo) {
  OpenStaff(kStaffTwoDepartments);
  NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->Filter()->SetActive(true); });
  ASSERT_NO_FATAL_FAILURE(OpenFilterList(0));
  EXPECT_EQ(Entries(grid), "(All),(Custom...),A,B");
  TakeFilterEntry(3);  // B
  ASSERT_FALSE(grid->FilterDropDownVisible());
  EXPECT_EQ(FilterText(grid), "(DEPT = B)");

  grid->Columns(0)->SetGroupIndex(0);
  Pump();
  ASSERT_NO_FATAL_FAILURE(OpenFilterList(1));
  EXPECT_EQ(Entries(grid), "(All),(Custom...),5,7,10,30");
  TakeFilterEntry(3);  // 7
  const std::string text = FilterText(grid);
  EXPECT_NE(text.find("DEPT = B"), std::string::npos) << text;
  EXPECT_NE(text.find("SAL = 7"), std::string::npos) << text;
  // Both conditions hold for one record only: record 4 under group B.
  EXPECT_EQ(Tree(grid), "4(4)");  // a group row carries its first record's key

  // Ungrouped again, the DEPT list still offers A although no shown record holds it, and marks B.
  grid->Columns(0)->SetGroupIndex(-1);
  Pump();
  ASSERT_NO_FATAL_FAILURE(OpenFilterList(0));
  EXPECT_EQ(Entries(grid), "(All),(Custom...),A,B");
  EXPECT_EQ(grid->FilterDropDown()->ItemIndex(), 3);
  SimulateKeyPress(VK_ESCAPE);
  Pump();
  EXPECT_EQ(Rows(grid, 0), "B");
}

// The list box is made once and reused: the grid's colour changed after it was first shown must
// reach it the next time it opens.
TEST_F(DxDBGridFilterDropDownReopenedTest, TheListTakesTheGridsColourChangedSinceItWasLastOpen) {
  OpenStaff(kStaffTwoDepartments);
  NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->Filter()->SetActive(true); });
  ASSERT_NO_FATAL_FAILURE(OpenFilterList(0));
  SimulateKeyPress(VK_ESCAPE);
  Pump();
  ASSERT_FALSE(grid->FilterDropDownVisible());

  const TColor colour = static_cast<TColor>(RGB(0x20, 0xC0, 0x60));
  grid->SetColor(colour);
  Pump();
  ASSERT_NO_FATAL_FAILURE(OpenFilterList(0));
  TdxDBGridFilterPopupListBox* list = grid->FilterDropDown();
  // The right end of the last entry: background only, no text there.
  RECT client{};
  GetClientRect(list->Handle(), &client);
  POINT p = list->ClientToScreen(POINT{client.right - 3, list->ItemHeight() * 3 + list->ItemHeight() / 2});
  EXPECT_EQ(ReadScreenPixels(RECT{p.x, p.y, p.x + 1, p.y + 1})[0], ColorToRGB(colour));
  SimulateKeyPress(VK_ESCAPE);
  Pump();
}

// A column freed while its list is open leaves a list that can no longer choose: Enter then
// closes it and changes nothing.
TEST_F(DxDBGridFilterDropDownReopenedTest, EnterAfterTheColumnWasFreedClosesWithoutChoosing) {
  OpenStaff(kStaffTwoDepartments);
  NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->Filter()->SetActive(true); });
  ASSERT_NO_FATAL_FAILURE(OpenFilterList(1));
  SimulateKeyPress(VK_DOWN);
  SimulateKeyPress(VK_DOWN);
  Pump();
  delete grid->Columns(1);
  Pump();
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_FALSE(grid->FilterDropDownVisible());
  EXPECT_TRUE(grid->Filter()->IsEmpty());
  EXPECT_EQ(Rows(grid, 0), "A,A,B,B");
}

// CaseInsensitive switched on after the list was first open folds texts differing only in case
// into one entry the next time, and that entry filters both.
TEST_F(DxDBGridFilterDropDownReopenedTest, CaseInsensitiveSetSinceTheLastOpeningFoldsTheEntries) {
  OpenStaff(R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT VARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'b', 10), (2, 'A', 30), (3, 'B', 5), (4, 'a', 7);
)");
  NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->Filter()->SetActive(true); });
  ASSERT_NO_FATAL_FAILURE(OpenFilterList(0));
  EXPECT_EQ(Entries(grid), "(All),(Custom...),A,B,a,b");
  SimulateKeyPress(VK_ESCAPE);
  Pump();

  grid->Filter()->SetCaseInsensitive(true);
  ASSERT_NO_FATAL_FAILURE(OpenFilterList(0));
  EXPECT_EQ(Entries(grid), "(All),(Custom...),A,B");
  TakeFilterEntry(3);  // B
  EXPECT_EQ(Rows(grid, 0), "b,B");
}

// Sizes set on the filter after the list was first open reach it the next time it opens.
TEST_F(DxDBGridFilterDropDownReopenedTest, SizesSetSinceTheLastOpeningShapeTheList) {
  OpenStaff(kStaffTwoDepartments);
  NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->Filter()->SetActive(true); });
  ASSERT_NO_FATAL_FAILURE(OpenFilterList(1));
  TdxDBGridFilterPopupListBox* list = grid->FilterDropDown();
  const int itemHeight = list->ItemHeight();
  EXPECT_EQ(list->ClientHeight(), 6 * itemHeight);
  SimulateKeyPress(VK_ESCAPE);
  Pump();

  grid->Filter()->SetDropDownCount(3);
  grid->Filter()->SetDropDownWidth(300);
  ASSERT_NO_FATAL_FAILURE(OpenFilterList(1));
  EXPECT_EQ(list->ClientHeight(), 3 * itemHeight);
  EXPECT_EQ(list->ClientWidth(), 304);
  SimulateKeyPress(VK_ESCAPE);
  Pump();
}

// Another form activated by a click while the list is open closes the list without taking its
// highlighted entry, and the list opens and works again afterwards.
TEST_F(DxDBGridFilterDropDownReopenedTest, AnotherFormClickedClosesTheListWithoutChoosing) {
  OpenStaff(kStaffTwoDepartments);
  NewStaffGrid({u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->Filter()->SetActive(true); });
  TForm* other = NewShownForm();
  other->SetBounds(grid->ClientToScreen(POINT{0, 0}).x + 500, 40, 200, 150);
  Pump();
  ASSERT_NO_FATAL_FAILURE(OpenFilterList(0));
  SimulateKeyPress(VK_DOWN);
  SimulateKeyPress(VK_DOWN);
  SimulateKeyPress(VK_DOWN);
  Pump();
  ClickAt(other->ClientToScreen(POINT{100, 75}));
  EXPECT_FALSE(grid->FilterDropDownVisible());
  EXPECT_EQ(Screen->ActiveForm(), other);
  EXPECT_FALSE(IsWindowVisible(grid->FilterDropDown()->Handle()));
  EXPECT_TRUE(grid->Filter()->IsEmpty());

  ASSERT_NO_FATAL_FAILURE(OpenFilterList(0));
  TakeFilterEntry(2);  // A
  EXPECT_EQ(Rows(grid, 0), "A,A");
}
