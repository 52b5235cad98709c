// The geometry queries callers use: bringing a band or column into view, the two column numberings,
// the tree part of a node's first cell and the on-screen cell rectangle.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

// Checks the list's geometry answers against pixel positions worked out by hand or read from the
// layout. Each test builds the same three-band list: c0 and c1 in the first band, c2 and c3 in the
// second, c4 alone in the third. Scrolling is judged by LeftCoord after a call, column numbers by
// mapping them both ways, and cell rectangles by the header and row items of the draw info.
// Changes to bands, header rows or bounds are followed by Pump, so that pending messages are
// handled before the next query.
class DxTLGeometryQueriesTest : public DxTreeListTest {};

struct GeometryVisibleCase {
  const char* What;
  // LeftCoord before the call; it has to lie within 0 to 250, or the check after SetLeftCoord
  // stops the test.
  int StartLeft;
  bool Band;  // else a column (absolute index)
  int Index;
  // LeftCoord after the call, equal to StartLeft where nothing may move.
  int Expected;
};

}  // namespace

// Three 150-pixel bands seen through a 200-pixel window: 250 is the furthest LeftCoord.
TEST_F(DxTLGeometryQueriesTest, MakingABandOrColumnVisibleScrollsJustEnough) {
  // Coming from the left, the new LeftCoord is the item's right edge less the window: band 1 ends
  // at 300, so 300 - 200 = 100. Coming from the right, it is the item's left edge: c1 starts at
  // 75, so 175 becomes 75. Bad indexes leave the position alone.
  const GeometryVisibleCase cases[] = {
      {"band right of the view: its right edge comes in", 0, true, 1, 100},
      {"band left of the view: its left edge comes in", 100, true, 0, 0},
      {"band already whole in the view", 100, true, 1, 100},
      {"last band", 0, true, 2, 250},
      {"negative band index", 100, true, -1, 100},
      {"band index past the end", 100, true, 3, 100},
      {"column in the middle of its band", 0, false, 3, 100},
      {"a band's only column is as wide as its band", 0, false, 4, 250},
      {"column left of the view", 175, false, 1, 75},
      {"first column from the far right", 175, false, 0, 0},
      {"column already in view", 100, false, 2, 100},
      {"column index out of range", 100, false, 9, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // A new list for each case keeps one case's scroll position out of the next.
    auto* tl = MakeThreeBands(200, 150);
    tl->SetLeftCoord(c.StartLeft);
    ASSERT_EQ(tl->LeftCoord(), c.StartLeft);
    if (c.Band)
      tl->MakeBandVisible(c.Index);
    else
      tl->MakeColumnVisible(c.Index);
    EXPECT_EQ(tl->LeftCoord(), c.Expected);
  }
}

TEST_F(DxTLGeometryQueriesTest, ASingleBandIsNeverScrolledIntoView) {
  auto* tl = MakeThreeBands(200, 150);
  tl->SetLeftCoord(50);
  tl->Bands()->Items(1)->SetVisible(false);
  tl->Bands()->Items(2)->SetVisible(false);
  Pump();
  // Read after the two bands are hidden, since the narrower content may itself have changed
  // LeftCoord; the check concerns MakeBandVisible alone.
  int before = tl->LeftCoord();
  tl->MakeBandVisible(0);
  EXPECT_EQ(tl->LeftCoord(), before);
}

TEST_F(DxTLGeometryQueriesTest, VisibleColumnNumbersRunHeaderRowByHeaderRow) {
  auto* tl = MakeThreeBands(600, 200);
  for (int a = 0; a < 5; ++a) EXPECT_EQ(tl->GetVisibleColumnIndex(a), a);
  // The two directions answer a bad index differently: -1 for the absolute number, but 0 for the
  // visible one, which cannot be told from a real first column.
  EXPECT_EQ(tl->GetAbsoluteColumnIndex(5), -1);
  EXPECT_EQ(tl->GetAbsoluteColumnIndex(-1), -1);
  EXPECT_EQ(tl->GetVisibleColumnIndex(5), 0);
  EXPECT_EQ(tl->GetVisibleColumnIndex(-1), 0);

  // c1 moves to a second header row: row 0 is c0, c2, c3, c4 across the bands, then c1.
  tl->SetHeaderPanelRowCount(2);
  tl->GetColumn(1)->SetRowIndex(1);
  Pump();
  // Indexed by visible number, with the absolute number as value: visible 1 is c2, and c1 comes
  // last as visible 4.
  const int order[] = {0, 2, 3, 4, 1};
  for (int v = 0; v < 5; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(tl->GetAbsoluteColumnIndex(v), order[v]);
    EXPECT_EQ(tl->GetVisibleColumnIndex(order[v]), v);
  }
}

TEST_F(DxTLGeometryQueriesTest, TheTreePartFollowsLevelChildrenStyleAndRoot) {
  auto* tl = MakeThreeBands(600, 200);
  TdxTreeListNode* parent = tl->GetItem(0);
  TdxTreeListNode* child = AddText(tl, parent, "child");
  parent->SetExpanded(true);
  // Each indent step is 16 pixels. With the root shown a node at level 1 has two steps, 32;
  // without it one step, 16. In the outlook style the childless node gives up its own button step,
  // so 32 becomes 16.
  struct {
    const char* What;
    TdxTreeListNode* Node;
    TdxTreeListPaintStyle Style;
    bool Root;
    int ButtonRight;
  } cases[] = {
      {"parent at level 0", parent, psStandard, true, 16},
      {"childless at level 1, standard", child, psStandard, true, 32},
      {"childless at level 1, outlook", child, psOutlook, true, 16},
      {"parent at level 0 without root", parent, psStandard, false, 0},
      {"childless at level 1 without root", child, psStandard, false, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    tl->SetPaintStyle(c.Style);
    tl->SetShowRoot(c.Root);
    // Starting from -1 makes a call that sets nothing fail even where 0 is expected.
    int buttonRight = -1, contentLeft = -1;
    tl->GetTreeIndent(c.Node, buttonRight, contentLeft);
    EXPECT_EQ(buttonRight, c.ButtonRight);
    EXPECT_EQ(contentLeft, c.ButtonRight);  // no image lists
  }
}

TEST_F(DxTLGeometryQueriesTest, CellRectanglesSitUnderTheirHeadersAndSkipTheTreePart) {
  auto* tl = MakeThreeBands(600, 200);
  TdxTreeListNode* second = tl->GetItem(1);
  TdxTreeListDrawInfo info = DrawInfo(tl);
  const TdxTreeListRowItem* row = info.FindRow(second);
  ASSERT_NE(row, nullptr);
  RECT r{};
  tl->GetCellRect(second, 2, r);  // c2: band B's first column
  const TdxTreeListHeaderItem* h = info.FindHeader(2);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(r.left, h->Rect.left);
  EXPECT_EQ(r.right, h->Rect.right);
  EXPECT_EQ(r.top, row->Top);
  // The cell is one pixel lower than the row when both grid options are on, which leaves room for
  // the grid line.
  EXPECT_EQ(r.bottom - r.top, tl->DefaultRowHeight() - (tl->ShowGrid() && tl->ShowPreviewGrid() ? 1 : 0));

  int buttonRight = 0, contentLeft = 0;
  tl->GetTreeIndent(second, buttonRight, contentLeft);
  tl->GetCellRect(second, 0, r);
  // Column 0 holds the tree, so its cell starts after the indent, while its right edge still meets
  // the header's.
  EXPECT_EQ(r.left, info.Areas.Rows.left + contentLeft);
  EXPECT_EQ(r.right, info.FindHeader(0)->Rect.right);

  // A row or a column that is not on screen.
  TdxTreeListNode* hidden = AddText(tl, second, "hidden");
  // The new node is a child of a node that was not expanded, so it has no row, and the whole
  // rectangle comes back as -1.
  tl->GetCellRect(hidden, 0, r);
  EXPECT_EQ(r.left, -1);
  EXPECT_EQ(r.top, -1);
  EXPECT_EQ(r.right, -1);
  EXPECT_EQ(r.bottom, -1);
  tl->SetLeftCoord(0);
  // At 200 pixels wide and scrolled to the left end, the list no longer reaches c4 in the last
  // band.
  tl->SetBounds(0, 0, 200, 200);
  Pump();
  tl->GetCellRect(second, 4, r);
  EXPECT_EQ(r.left, -1);
  EXPECT_EQ(r.bottom, -1);
}
