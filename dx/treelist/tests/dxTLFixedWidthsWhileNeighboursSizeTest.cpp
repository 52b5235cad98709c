// Columns and bands that cannot be sized keep their widths while the user sizes their neighbours:
// the widths handed out by a sizing drag pass them by, shown or hidden.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

// Drags column and band edges with simulated mouse input and compares widths before and after. The
// fixture lays out columns with automatic width, so room given to one has to come from others, and
// its drag helper presses, moves and releases on a header's edge. Each test turns sizing off for
// one column or band and expects its width to stay, while sizable ones take up the change.
class DxTLFixedWidthsTest : public DxTreeListTest {
 public:
  // The right edge of a shown column's header pressed, dragged Dx pixels and released.
  static void SizeColumnEdge(TCustomdxTreeList* tl, int Column, int Dx) {
    const TdxTreeListDrawInfo info = DrawInfo(tl);
    const TdxTreeListHeaderItem* h = info.FindHeader(Column);
    ASSERT_NE(nullptr, h);
    // Two pixels inside the right edge, in screen coordinates worked out once, so the moves and
    // the release keep to a fixed path while the header itself changes under the mouse.
    const POINT edge = ToScreen(tl, h->Rect.right - 2, (h->Rect.top + h->Rect.bottom) / 2);
    SimulateMouseDown(TSimButton::Left, edge);
    Pump();
    // Proves that the press caught the edge. In a helper it ends only this call, so the test's own
    // checks still run.
    ASSERT_EQ(tsColumnSizing, tl->State());
    SimulateMouseMove({edge.x + Dx, edge.y});
    Pump();
    SimulateMouseUp(TSimButton::Left, {edge.x + Dx, edge.y});
    Pump();
  }
  // Columns A, B, C filling the width (automatic width, columns sized within their row).
  TTestTreeList* MakeAutoWidthColumns() {
    TTestTreeList* tl = MakeColumnsABC();
    tl->SetDefaultLayout(false);
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::ColumnSizing | dxtlo::AutoWidth);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() & ~dxtlox::BandHeaderWidth);
    return tl;
  }
};

TEST_F(DxTLFixedWidthsTest, AShownColumnWithoutSizingKeepsItsWidthWhenTheColumnBeforeItIsSized) {
  TTestTreeList* tl = MakeAutoWidthColumns();
  TdxTreeListColumn* fixed = tl->GetColumn(1);
  fixed->SetSizing(false);
  Pump();
  // Automatic width may show a column wider or narrower than its stored 100, so the stored and the
  // shown width are checked separately.
  const int shownBefore = tl->GetColumnHeaderWidth(1);

  SizeColumnEdge(tl, 0, 40);

  EXPECT_EQ(100, fixed->Width());
  EXPECT_EQ(shownBefore, tl->GetColumnHeaderWidth(1));
  EXPECT_GT(tl->GetColumn(0)->Width(), tl->GetColumn(2)->Width()) << "the sizable neighbour gave the room";
}

TEST_F(DxTLFixedWidthsTest, HiddenColumnsAreScaledWithTheirRowOnlyWhenTheyMayBeSized) {
  TTestTreeList* tl = MakeAutoWidthColumns();
  TdxTreeListColumn* hiddenSizable = tl->CreateColumnOf<TdxTreeListColumn>();
  TdxTreeListColumn* hiddenFixed = tl->CreateColumnOf<TdxTreeListColumn>();
  hiddenSizable->SetVisible(false);
  hiddenFixed->SetVisible(false);
  hiddenFixed->SetSizing(false);
  Pump();

  SizeColumnEdge(tl, 0, 40);

  EXPECT_NE(100, hiddenSizable->Width());
  EXPECT_EQ(100, hiddenFixed->Width());
}

TEST_F(DxTLFixedWidthsTest, HiddenBandsAreScaledWithTheBandsOnlyWhenTheyMayBeSized) {
  TTestTreeList* tl = MakeThreeBands(450, 200);
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoWidth);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::BandSizing);
  TdxTreeListBand* hiddenSizable = tl->Bands()->Add();
  TdxTreeListBand* hiddenFixed = tl->Bands()->Add();
  for (TdxTreeListBand* b : {hiddenSizable, hiddenFixed}) {
    b->SetWidth(150);
    b->SetVisible(false);
  }
  hiddenFixed->SetSizing(false);
  Pump();
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  const RECT panel = info.Areas.BandPanel;
  const POINT edge = ToScreen(tl, info.Bands.at(1).Rect.right - 1, (panel.top + panel.bottom) / 2);
  SimulateMouseDown(TSimButton::Left, edge);
  Pump();
  // Without a sizing drag under way, the fixed band would keep its 150 trivially and prove
  // nothing.
  ASSERT_EQ(tsBandSizing, tl->State());
  SimulateMouseMove({edge.x + 30, edge.y});
  Pump();
  SimulateMouseUp(TSimButton::Left, {edge.x + 30, edge.y});
  Pump();

  EXPECT_NE(150, hiddenSizable->Width());
  EXPECT_EQ(150, hiddenFixed->Width());
}

}  // namespace
