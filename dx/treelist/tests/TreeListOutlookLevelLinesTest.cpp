// The lines between the level cells of the tree part: the Outlook style draws one right of every
// level above the node, in the grid colour with grid lines and in the background colour without;
// the standard style draws them, its own level included, only with grid lines.
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/forms/Colors.h"

namespace {

class TreeListOutlookLevelLines : public DxTreeListTest {};

TEST_F(TreeListOutlookLevelLines, EachLevelCellEndsInALine) {
  constexpr TColor kGrid = static_cast<TColor>(RGB(30, 60, 220));
  constexpr TColor kGroup = static_cast<TColor>(RGB(200, 208, 212));
  constexpr TColor kBackground = static_cast<TColor>(RGB(255, 255, 250));
  struct Case {
    TdxTreeListPaintStyle Style;
    bool Grid;
    TColor Line;        // the colour of the lines at x = 15 and x = 31
    bool OwnLevelLine;  // a line at x = 47, right of the grandchild's own level cell
  } cases[] = {
      {psOutlook, true, kGrid, false},
      {psOutlook, false, kBackground, false},
      {psStandard, true, kGrid, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "outlook " << (c.Style == psOutlook) << " grid " << c.Grid);
    TTestTreeList* tl = MakeColumnsABC();
    tl->SetColor(kBackground);
    tl->SetGroupNodeColor(kGroup);
    tl->SetGridLineColor(kGrid);
    tl->SetPaintStyle(c.Style);
    tl->SetShowGrid(c.Grid);
    TdxTreeListNode* child = AddText(tl, tl->GetItem(0), "child");
    TdxTreeListNode* grandchild = AddText(tl, child, "grandchild");
    AddText(tl, child, "last");
    tl->GetItem(0)->SetExpanded(true);
    child->SetExpanded(true);
    tl->Invalidate();
    Pump();

    RECT row{};
    tl->GetNodeRect(grandchild, row);
    const int left = DrawInfo(tl).Areas.Rows.left;
    const int middle = (row.top + row.bottom) / 2;
    for (int x : {left + 15, left + 31})
      EXPECT_EQ(ColorToRGB(c.Line), static_cast<TColor>(Pixel(tl, x, middle))) << "x " << x - left;
    if (c.Style == psOutlook) {
      EXPECT_EQ(ColorToRGB(kGroup), static_cast<TColor>(Pixel(tl, left + 14, middle)))
          << "inside a level cell";
    }
    if (c.OwnLevelLine) {
      EXPECT_EQ(ColorToRGB(c.Line), static_cast<TColor>(Pixel(tl, left + 47, middle)));
    }
    delete forms_.back();
    forms_.pop_back();
  }
}

}  // namespace
