// Colours of the selected rows with multi-selection and invert-select: the focused row shows every
// cell highlighted but the focused one, the other selected rows are highlighted whole.
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/forms/Colors.h"

namespace {

// Selects two of three rows by mouse and counts pixels to see which cells carry the highlight.
// CellPoint gives the screen point to click, CellShows checks a cell's inside against one colour.
// Red highlight on a white background keeps the two outcomes apart, since one cell cannot be
// mostly both.
class TreeListInvertSelectMultiSelectColours : public DxTreeListTest {
 protected:
  // Whether most of a cell's inside shows Colour.
  bool CellShows(TTestTreeList* tl, int Row, int Column, TColor Colour) {
    RECT r;
    tl->GetCellRect(tl->GetItem(Row), Column, r);
    // Leaves out the lines and frames drawn along the cell's border.
    InflateRect(&r, -2, -2);
    // More than half is enough because text covers some pixels: a 44 by 14 cell shrinks to 40 by
    // 10 and needs over 200.
    return CountColour(tl, r, ColorToRGB(Colour)) > (r.right - r.left) * (r.bottom - r.top) / 2;
  }
  POINT CellPoint(TTestTreeList* tl, int Row, int Column) {
    RECT r;
    tl->GetCellRect(tl->GetItem(Row), Column, r);
    return ToScreen(tl, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
};

TEST_F(TreeListInvertSelectMultiSelectColours, FocusedRowHighlightsAllButTheFocusedCell) {
  TTestTreeList* tl = MakeColumnsABC();
  tl->StoresSelection = true;
  // Row selection must be off, or there would be no single focused cell to stand out.
  tl->SetOptionFlags((tl->OptionFlags() | dxtlo::MultiSelect) & ~dxtlo::RowSelect);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::InvertSelect);
  tl->SetColor(clWhite);
  tl->SetHighlightColor(clRed);
  AddText(tl, nullptr, "two");
  AddText(tl, nullptr, "three");
  Pump();
  SimulateClick(TSimButton::Left, CellPoint(tl, 0, 1));
  Pump();
  SimulateKeyDown(VK_CONTROL);
  // Ctrl keeps row 0 selected, adds row 1 and moves the focus to its middle cell.
  SimulateClick(TSimButton::Left, CellPoint(tl, 1, 1));
  SimulateKeyUp(VK_CONTROL);
  Pump();
  ASSERT_EQ(tl->GetItem(1), tl->FocusedNode());
  ASSERT_TRUE(tl->IsNodeSelected(tl->GetItem(0)));
  ASSERT_TRUE(tl->IsNodeSelected(tl->GetItem(1)));

  for (int c = 0; c < 3; ++c) EXPECT_TRUE(CellShows(tl, 0, c, clRed)) << "another selected row, cell " << c;
  EXPECT_TRUE(CellShows(tl, 1, 0, clRed));
  EXPECT_FALSE(CellShows(tl, 1, 1, clRed)) << "the focused cell keeps its colours";
  EXPECT_TRUE(CellShows(tl, 1, 1, clWhite));
  EXPECT_TRUE(CellShows(tl, 1, 2, clRed));
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(CellShows(tl, 2, c, clWhite)) << "an unselected row, cell " << c;
}

}  // namespace
