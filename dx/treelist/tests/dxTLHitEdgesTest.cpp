// Hit testing at the edges a user aims at: column header edges from both sides, the row edge below
// the last row, parent rows without buttons and a right fixed band over scrolled bands.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class DxTLHitEdgesTest : public DxTreeListTest {
 protected:
  static TdxTreeListHitInfo Hit(TCustomdxTreeList* tl, int X, int Y) {
    TdxTreeListHitInfo hit;
    tl->GetHitInfo(POINT{X, Y}, hit);
    return hit;
  }
  static int Kind(const TdxTreeListHitInfo& H) { return static_cast<int>(H.HitKind); }
};

}  // namespace

TEST_F(DxTLHitEdgesTest, AColumnEdgeIsFoundFromBothSidesAndABandsLastEdgeSizesTheBand) {
  auto* tl = MakeThreeBands(600, 200);
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::ColumnSizing);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::BandSizing);
  tl->SetShowHeader(true);
  Pump();
  const RECT header = DrawInfo(tl).Areas.HeaderPanel;
  const int y = (header.top + header.bottom) / 2;
  struct {
    int X;
    TdxTreeListHitKind Kind;
    int Column;
    int Band;
  } cases[] = {
      {72, tlhHeaderEdge, 0, 0},  // 3 left of c0's right edge
      {78, tlhHeaderEdge, 0, 0},  // 3 right of it, found from c1
      {40, tlhHeader, 0, 0},
      {147, tlhBandEdge, 1, 0},  // the last column of band A
      {153, tlhBandEdge, 2, 0},  // just inside band B: the edge of band A
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.X);
    TdxTreeListHitInfo h = Hit(tl, c.X, y);
    EXPECT_EQ(Kind(h), static_cast<int>(c.Kind));
    EXPECT_EQ(h.Column, c.Column);
    EXPECT_EQ(h.Band, c.Band);
  }
}

TEST_F(DxTLHitEdgesTest, BelowTheLastRowTheIndicatorSizesItAndTheEmptyAreaIsNowhere) {
  auto* tl = MakeThreeBands(600, 300);
  tl->SetShowIndicator(true);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::RowSizing);
  Pump();
  TdxTreeListDrawInfo info = DrawInfo(tl);
  ASSERT_EQ(info.Rows.size(), 3u);
  const int bottom = info.Rows.back().Top + info.Rows.back().Height;
  ASSERT_LT(bottom + 10, info.Areas.Rows.bottom);
  TdxTreeListHitInfo h = Hit(tl, info.Areas.Indicator.left + 2, bottom + 2);
  EXPECT_EQ(Kind(h), static_cast<int>(tlhRowEdge));
  EXPECT_EQ(h.Node, tl->GetItem(2));
  h = Hit(tl, info.Areas.Rows.left + 100, bottom + 10);
  EXPECT_EQ(Kind(h), static_cast<int>(tlhNowhere));
  EXPECT_EQ(h.Node, nullptr);
}

TEST_F(DxTLHitEdgesTest, WithoutButtonsAParentsButtonPlaceIsIndent) {
  auto* tl = MakeThreeBands(600, 200);
  TdxTreeListNode* parent = tl->GetItem(0);
  AddText(tl, parent, "child");
  Pump();
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  const TdxTreeListRowItem* row = info.FindRow(parent);
  ASSERT_NE(row, nullptr);
  const int y = row->Top + row->Height / 2;
  EXPECT_EQ(Kind(Hit(tl, 8, y)), static_cast<int>(tlhButton));
  tl->SetShowButtons(false);
  Pump();
  EXPECT_EQ(Kind(Hit(tl, 8, y)), static_cast<int>(tlhIndent));
}

TEST_F(DxTLHitEdgesTest, TheRightFixedBandIsReportedOverScrolledBands) {
  auto* tl = MakeThreeBands(300, 200);
  tl->Bands()->Items(2)->SetFixed(bfRight);
  Pump();
  tl->SetLeftCoord(100);
  Pump();
  TdxTreeListDrawInfo info = DrawInfo(tl);
  ASSERT_TRUE(info.HasRightFixed);
  const RECT band = info.Bands.back().Rect;
  for (int x : {int(band.left) + 10, int(band.right) - 10}) {
    SCOPED_TRACE(x);
    TdxTreeListHitInfo h = Hit(tl, x, (band.top + band.bottom) / 2);
    EXPECT_EQ(h.Band, 2);
  }
}
