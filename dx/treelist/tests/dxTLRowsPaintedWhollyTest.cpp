// Uncovered, a tree list paints every pixel of its rows. Nothing is erased behind them, so a pixel no
// step paints keeps what the window over it showed: the level cells left of where a row's grid line
// starts (an expanded node's own cell, the outer levels of a child that is not the last) run down to
// the row's bottom, and those left of a last child's row footers down beside them.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

// A colour the tree list never paints.
constexpr TColor kCoverColour = clFuchsia;

class DxTLRowsPaintedWhollyTest : public DxTreeListTest {
 protected:
  // Roots "one", "two", "three"; "one" expanded over "kid1" and "kid2", "kid1" over "grandkid";
  // "one" focused.
  TTestTreeList* MakeTree() {
    auto* tl = MakeThreeBands();
    TdxTreeListNode* one = tl->GetFirstNode();
    TdxTreeListNode* kid = AddText(tl, one, "kid1");
    AddText(tl, kid, "grandkid");
    AddText(tl, one, "kid2");
    kid->Expand(false);
    one->Expand(false);
    tl->SetFocus();
    tl->SetFocusedNode(one, 0, true);
    Pump();
    return tl;
  }
  // A window of the cover colour shown over the tree list, then hidden.
  void CoverAndUncover(TTestTreeList* tl) {
    TForm* cover = NewForm<TForm>(nullptr);
    forms_.push_back(cover);
    cover->SetBorderStyle(bsNone);
    cover->SetColor(kCoverColour);
    const POINT topLeft = ToScreen(tl, 0, 0);
    cover->SetBounds(topLeft.x, topLeft.y, tl->Width(), tl->Height());
    cover->Show();
    Pump();
    cover->Hide();
    Pump();
  }
};

TEST_F(DxTLRowsPaintedWhollyTest, NoPixelKeepsWhatACoveringWindowShowed) {
  const struct {
    const char* Name;
    bool Grid;
    TdxTreeListPaintStyle Style;
    bool ShowRoot;
    bool RowFooters = false;  // "kid2" closes "one" with a footer, "grandkid" closes "kid1"
  } cases[] = {
      {"grid", true, psStandard, true},
      {"grid without root", true, psStandard, false},
      {"no grid", false, psStandard, true},
      {"outlook grid", true, psOutlook, true},
      {"outlook", false, psOutlook, true},
      {"row footers, grid", true, psStandard, true, true},
      {"row footers, no grid, no root", false, psStandard, false, true},
      {"row footers, outlook", false, psOutlook, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* tl = MakeTree();
    tl->SetShowGrid(c.Grid);
    tl->SetPaintStyle(c.Style);
    tl->SetShowRoot(c.ShowRoot);
    tl->RowFooterLevels = c.RowFooters;
    tl->SetShowRowFooter(c.RowFooters);
    Pump();
    CoverAndUncover(tl);
    const RECT client{0, 0, tl->ClientWidth(), tl->ClientHeight()};
    EXPECT_EQ(CountColour(tl, client, ColorToColorRef(kCoverColour)), 0);
  }
}

// An ancestor with a sibling below keeps its tree line through the whole row of a descendant, the
// row footers it closes included.
TEST_F(DxTLRowsPaintedWhollyTest, AnAncestorsTreeLineRunsOnBesideARowsFooters) {
  auto* tl = MakeTree();
  tl->SetShowLines(true);
  tl->SetTreeLineStyle(tlSolid);
  tl->SetTreeLineColor(clRed);
  tl->RowFooterLevels = true;
  tl->SetShowRowFooter(true);
  Pump();
  // "grandkid" closes "kid1" with a footer; "kid2" below "kid1" continues the level's line.
  TdxTreeListNode* grandkid = tl->GetFirstNode()->GetFirstChild()->GetFirstChild();
  TdxTreeListDrawInfo info;
  tl->CalcDrawInfo(info);
  const auto row = std::find_if(info.Rows.begin(), info.Rows.end(),
                                [&](const TdxTreeListRowItem& r) { return r.Node == grandkid; });
  ASSERT_NE(row, info.Rows.end());
  ASSERT_GT(row->FootersHeight, 0);
  const int x = info.Areas.Rows.left + dxTLLevelIndent + 7;
  const RECT beside{x, row->Top + row->Height - row->FootersHeight, x + 1, row->Top + row->Height - 1};
  EXPECT_EQ(CountColour(tl, beside, RGB(255, 0, 0)), beside.bottom - beside.top);
}

// Two header rows, used only by band B: bands A and C have one, and their part of each row runs on
// below their cells, filled as the header panel is below their headers. The row-mode focus mark
// over it stays the same however often the list is painted.
TEST_F(DxTLRowsPaintedWhollyTest, BandsWithFewerHeaderRowsPaintTheirRowsDown) {
  for (bool grid : {true, false}) {
    SCOPED_TRACE(grid ? "grid" : "no grid");
    auto* tl = MakeTree();
    tl->SetShowGrid(grid);
    tl->SetHeaderPanelRowCount(2);
    tl->GetColumn(3)->SetRowIndex(1);
    Pump();
    ASSERT_EQ(tl->GetBandHeaderRowCount(1), 2);
    CoverAndUncover(tl);
    const RECT client{0, 0, tl->ClientWidth(), tl->ClientHeight()};
    EXPECT_EQ(CountColour(tl, client, ColorToColorRef(kCoverColour)), 0);
    EXPECT_TRUE(ScreenIsRepainted(tl));
    EXPECT_TRUE(ScreenIsRepainted(tl));
  }
}

}  // namespace
