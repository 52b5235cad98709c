// OnGetLevelColor colours a level everywhere it is painted: the tree part, the cells of a row with
// children in the Outlook style, and the row footers of that level.
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/forms/Colors.h"

namespace {

// Paints small trees with an OnGetLevelColor handler and counts the pixels of chosen rectangles.
// Count and Area are compared to tell a wholly filled area from a partly filled one. The list's
// own colour is yellow and the handler's is aqua, so it shows which of the two was used.
class TreeListLevelColours : public DxTreeListTest {
 protected:
  static int Count(TTestTreeList* tl, RECT R, TColor Colour) { return CountColour(tl, R, ColorToRGB(Colour)); }
  static int Area(const RECT& R) { return (R.right - R.left) * (R.bottom - R.top); }
};

TEST_F(TreeListLevelColours, ARowWithChildrenShowsItsLevelColour) {
  TTestTreeList* tl = MakeColumnsABC();
  tl->SetColor(clWhite);
  tl->SetPaintStyle(psOutlook);
  tl->SetGroupNodeColor(clYellow);
  TdxTreeListNode* child = AddText(tl, tl->GetItem(0), "child");
  // Gives the child a child of its own, since the level colour is tested on rows with children.
  AddText(tl, child, "grandchild");
  TdxTreeListNode* other = AddText(tl, nullptr, "other");
  tl->GetItem(0)->SetExpanded(true);
  child->SetExpanded(true);
  tl->SetFocus();
  // Moves the focus to a row outside the tested ones, so that no focus or selection colour covers
  // them.
  tl->SetFocusedNode(other, 0, true);
  // Level 0 leaves Color as it was passed in, which keeps the group colour there.
  tl->OnGetLevelColor = [](TObject*, int Level, TColor& Color) {
    if (Level == 1) Color = clAqua;
  };
  tl->Invalidate();
  Pump();

  RECT root{}, inner{};
  tl->GetCellRect(tl->GetItem(0), 1, root);
  tl->GetCellRect(child, 1, inner);
  InflateRect(&root, -2, -2);
  InflateRect(&inner, -2, -2);
  EXPECT_EQ(Area(root), Count(tl, root, clYellow)) << "level 0 keeps the group colour";
  EXPECT_EQ(Area(inner), Count(tl, inner, clAqua)) << "level 1 shows its own colour";
}

TEST_F(TreeListLevelColours, RowFootersShowTheirLevelColour) {
  TTestTreeList* tl = MakeColumnsABC();
  tl->SetColor(clWhite);
  tl->SetRowFooterColor(clYellow);
  tl->RowFooterLevels = true;
  tl->SetShowRowFooter(true);
  TdxTreeListNode* last = AddText(tl, tl->GetItem(0), "child");
  tl->GetItem(0)->SetExpanded(true);
  tl->OnGetLevelColor = [](TObject*, int, TColor& Color) { Color = clAqua; };
  tl->Invalidate();
  Pump();

  RECT row{}, cell{};
  tl->GetNodeRect(last, row);
  tl->GetCellRect(last, 1, cell);
  // The node's rectangle takes in the footer below its cells, so it must end clearly lower than
  // the cell.
  ASSERT_GT(row.bottom, cell.bottom + 4) << "the last child carries a row footer";
  // With a cell ending at 40 and a row ending at 60, the strip runs from 41 to 59.
  const RECT footer{cell.left, cell.bottom + 1, cell.right, row.bottom - 1};
  // A quarter is enough, as borders may take part of the strip, but no pixel may keep the yellow.
  EXPECT_GT(Count(tl, footer, clAqua), Area(footer) / 4);
  EXPECT_EQ(0, Count(tl, footer, clYellow));
}

}  // namespace
