// The band and header panels end at the bands' right: the strip just right of the last band sizes
// it, and the rest of the width is the empty area.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

struct PanelEdgeCase {
  const char* Where;
  bool BandSizing;
  bool BandWidthColumns;  // the band header width option on and the bands hidden
  int Dx;                 // from the bands' right
  bool InBandPanel;       // else in the header panel
  TdxTreeListHitKind Kind;
  int Band;
  int Column;
};

class DxTLPanelEdgeTest : public DxTreeListTest {};

}  // namespace

TEST_F(DxTLPanelEdgeTest, ThePanelsEndAtTheBandsRightAndTheEmptyAreaTakesTheRest) {
  auto* tl = MakeThreeBands(600, 200);
  tl->SetShowHeader(true);
  Pump();
  TdxTreeListDrawInfo info = DrawInfo(tl);
  EXPECT_EQ(info.Areas.BandPanel.right, 450);
  EXPECT_EQ(info.Areas.HeaderPanel.right, 450);
  EXPECT_EQ(info.EmptyRight.left, 450);
  EXPECT_EQ(info.EmptyRight.right, 600);
  EXPECT_EQ(info.EmptyRight.top, info.Areas.BandPanel.top);
  EXPECT_EQ(info.EmptyRight.bottom, info.Areas.Rows.bottom);
  // Set after showing: the panels' old right part must be repainted as the empty area.
  tl->SetColor(clYellow);
  Pump();
  KeepCheckedWindow(tl->Handle(), "empty-right");
  const COLORREF yellow = ColorToColorRef(clYellow);
  for (const RECT* panel : {&info.Areas.BandPanel, &info.Areas.HeaderPanel}) {
    int y = (panel->top + panel->bottom) / 2;
    EXPECT_EQ(Pixel(tl, 460, y), yellow) << "y " << y;
    EXPECT_EQ(Pixel(tl, 599, y), yellow) << "y " << y;
    EXPECT_NE(Pixel(tl, 449, y), yellow) << "y " << y;
  }
}

TEST_F(DxTLPanelEdgeTest, TheStripRightOfTheLastBandSizesIt) {
  const PanelEdgeCase cases[] = {
      {"band panel, just right of the edge", true, false, 1, true, tlhBandEdge, 2, -1},
      {"band panel, last pixel of the strip", true, false, 3, true, tlhBandEdge, 2, -1},
      {"band panel, past the strip", true, false, 5, true, tlhNowhere, -1, -1},
      {"header panel, just right of the edge", true, false, 1, false, tlhBandEdge, 2, -1},
      {"header panel, last pixel of the strip", true, false, 3, false, tlhBandEdge, 2, -1},
      {"header panel, past the strip", true, false, 5, false, tlhNowhere, -1, -1},
      {"header panel, band sizing off", false, false, 1, false, tlhNowhere, 2, -1},
      {"header panel, band-width columns size the last column", true, true, 1, false, tlhHeaderEdge, 2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Where);
    auto* tl = MakeThreeBands(600, 200);
    DWORD ex = tl->OptionFlagsEx() & ~(dxtlox::BandSizing | dxtlox::BandHeaderWidth);
    if (c.BandSizing) ex |= dxtlox::BandSizing;
    if (c.BandWidthColumns) ex |= dxtlox::BandHeaderWidth;
    tl->SetOptionFlagsEx(ex);
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::ColumnSizing);
    tl->SetShowBands(!c.BandWidthColumns);
    tl->SetShowHeader(true);
    Pump();
    TdxTreeListDrawInfo info = DrawInfo(tl);
    const RECT& panel = c.InBandPanel ? info.Areas.BandPanel : info.Areas.HeaderPanel;
    ASSERT_LT(panel.top, panel.bottom);
    ASSERT_EQ(panel.right, info.TotalBandsWidth);
    TdxTreeListHitInfo hit;
    tl->GetHitInfo(POINT{int(panel.right) + c.Dx, (panel.top + panel.bottom) / 2}, hit);
    EXPECT_EQ(static_cast<int>(hit.HitKind), static_cast<int>(c.Kind));
    if (c.Kind != tlhNowhere) {
      EXPECT_EQ(hit.Band, c.Band);
      EXPECT_EQ(hit.Column, c.Column);
    }
    EXPECT_EQ(hit.Node, nullptr);
  }
}
