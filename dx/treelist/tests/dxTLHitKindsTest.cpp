// What lies under a point of a shown tree list with three bands: band edges from both sides, cells
// by band, the space right of the rows, with the options that change the answer set after the
// control is shown (band-width columns among them), and after a sideways scroll.
#include "dxTreeListTestSupport.h"

namespace {

class DxTLHitKindsTest : public DxTreeListTest {
 protected:
  // Bands A, B, C (0..150, 150..300, 300..450), each column 75 wide.
  TTestTreeList* MakeTree(int Width = 600) {
    TTestTreeList* tl = MakeThreeBands(Width, 200);
    areas = DrawInfo(tl).Areas;
    return tl;
  }
  int BandY() const { return areas.BandPanel.top + 3; }
  int HeaderY() const { return areas.HeaderPanel.top + 3; }
  int RowY(int Row) const { return areas.Rows.top + Row * rowHeight + 3; }
  static TdxTreeListHitInfo Hit(TCustomdxTreeList* tl, int X, int Y) {
    TdxTreeListHitInfo hit;
    tl->GetHitInfo(POINT{X, Y}, hit);
    return hit;
  }
  // A band edge found from a header cell may keep that cell's column: only the band counts there.
  static constexpr int kAnyColumn = -2;
  struct Case {
    const char* What;
    int X, Y;
    TdxTreeListHitKind Kind;
    int Band, Column;
    int Row;  // -1 for no row
  };
  static void Check(TCustomdxTreeList* tl, std::initializer_list<Case> Cases) {
    for (const Case& c : Cases) {
      TdxTreeListHitInfo hit = Hit(tl, c.X, c.Y);
      EXPECT_EQ(int(hit.HitKind), int(c.Kind)) << c.What;
      EXPECT_EQ(hit.Band, c.Band) << c.What;
      if (c.Column != kAnyColumn) {
        EXPECT_EQ(hit.Column, c.Column) << c.What;
      }
      EXPECT_EQ(hit.RowIndex, c.Row) << c.What;
      EXPECT_EQ(hit.Node, c.Row < 0 ? nullptr : tl->GetAbsoluteNode(tl->GetTopIndex() + c.Row)) << c.What;
      EXPECT_EQ(int(tl->GetHitKindAt(c.X, c.Y)), int(c.Kind)) << c.What;
    }
  }

  TdxTreeListRectInfo areas;
  int rowHeight = 0;
};

TEST_F(DxTLHitKindsTest, PanelsAndRowsOfThreeBands) {
  TTestTreeList* tl = MakeTree();
  rowHeight = DrawInfo(tl).Rows.at(0).Height;
  Check(tl, {
                {"header", 40, HeaderY(), tlhHeader, 0, 0, -1},
                {"first column of band B, at its left", 153, HeaderY(), tlhBandEdge, 0, kAnyColumn, -1},
                {"band A", 100, BandY(), tlhBand, 0, -1, -1},
                {"3 left of band A's edge", 147, BandY(), tlhBandEdge, 0, -1, -1},
                {"3 right of band A's edge", 153, BandY(), tlhBandEdge, 0, -1, -1},
                {"right of the last band", 452, BandY(), tlhBandEdge, 2, -1, -1},
                {"cell", 100, RowY(1), tlhCell, 0, 1, 1},
                {"cell of band C", 320, RowY(2), tlhCell, 2, 4, 2},
                {"right of the rows", 500, RowY(1), tlhRowRight, -1, -1, 1},
                {"outside", -1, RowY(1), tlhOutside, -1, -1, -1},
            });
}

// Options and scroll position changed on the shown control change the answers at once.
TEST_F(DxTLHitKindsTest, AnswersFollowOptionsAndScrollingAfterShow) {
  TTestTreeList* tl = MakeTree();
  rowHeight = DrawInfo(tl).Rows.at(0).Height;
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() & ~dxtlox::BandSizing);
  Check(tl, {
                {"band edge without band sizing", 147, BandY(), tlhBand, 0, -1, -1},
                {"header at a band's right without band sizing", 147, HeaderY(), tlhHeader, 0, 1, -1},
                {"column edge inside a band still sizes", 72, HeaderY(), tlhHeaderEdge, 0, 0, -1},
            });

  // Band-width columns: the last column's edge sizes the column, and with it its band.
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::BandSizing | dxtlox::BandHeaderWidth);
  tl->SetShowBands(false);
  areas = DrawInfo(tl).Areas;
  Check(tl, {
                {"last column of band A with band-width columns", 147, HeaderY(), tlhHeaderEdge, 0, 1, -1},
                {"first column of band B with band-width columns", 153, HeaderY(), tlhHeaderEdge, 0, 1, -1},
            });
}

TEST_F(DxTLHitKindsTest, AScrolledControlAnswersForWhatItShows) {
  TTestTreeList* tl = MakeTree(300);
  rowHeight = DrawInfo(tl).Rows.at(0).Height;
  tl->SetLeftCoord(40);
  ASSERT_EQ(tl->LeftCoord(), 40);
  Check(tl, {
                {"c0's edge moved left", 75 - 40 - 3, HeaderY(), tlhHeaderEdge, 0, 0, -1},
                {"band A's edge moved left", 150 - 40 - 3, BandY(), tlhBandEdge, 0, kAnyColumn, -1},
                {"cell c2", 200 - 40, RowY(1), tlhCell, 1, 2, 1},
            });
}

TEST_F(DxTLHitKindsTest, RowEdgesWithRowSizingAndAnIndicator) {
  TTestTreeList* tl = MakeTree();
  tl->SetShowIndicator(true);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::RowSizing);
  Pump();
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  areas = info.Areas;
  const int x = areas.Indicator.left + 3;
  const auto& last = info.Rows.back();
  const int lastRow = static_cast<int>(info.Rows.size()) - 1;
  const int bottom = last.Top + last.Height;
  Check(tl, {
                {"indicator of row 1", x, info.Rows[1].Top + info.Rows[1].Height / 2, tlhIndicator, -1, -1, 1},
                {"top edge of row 1 is row 0's", x, info.Rows[1].Top + 1, tlhRowEdge, -1, -1, 0},
                {"bottom edge of the last row", x, bottom - 2, tlhRowEdge, -1, -1, lastRow},
            });
}

// A row's preview, its row footers and the summary footer each answer as themselves; the footers
// with the column above them.
TEST_F(DxTLHitKindsTest, PreviewRowFooterAndFooter) {
  TTestTreeList* tl = MakeTree();
  AddText(tl, tl->GetItem(0), "child");
  tl->GetItem(0)->SetExpanded(true);
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::Preview);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() & ~dxtlox::AutoCalcPreviewLines);
  tl->SetPreviewLines(1);
  tl->RowFooterLevels = true;
  tl->SetShowRowFooter(true);
  tl->SetShowFooter(true);
  Pump();
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  areas = info.Areas;
  const TdxTreeListRowItem& child = info.Rows.at(1);
  ASSERT_EQ(Text(child.Node), "child");
  ASSERT_EQ(child.FooterCount, 1);
  ASSERT_GT(child.PreviewLines, 0);
  const int footersTop = child.Top + child.Height - child.FootersHeight;
  const int previewY = footersTop - info.GridLineWidth - 3;
  const int x = 100;  // inside c1, past the tree part
  TdxTreeListHitInfo preview = Hit(tl, x, previewY);
  EXPECT_EQ(int(preview.HitKind), int(tlhPreview));
  EXPECT_EQ(preview.Node, child.Node);
  EXPECT_EQ(Text(Hit(tl, x, child.Top + 3).Node), "child");
  EXPECT_EQ(int(Hit(tl, x, child.Top + 3).HitKind), int(tlhCell));
  TdxTreeListHitInfo rowFooter = Hit(tl, x, footersTop + 3);
  EXPECT_EQ(int(rowFooter.HitKind), int(tlhRowFooter));
  EXPECT_EQ(rowFooter.FooterLevel, 0);
  EXPECT_EQ(rowFooter.Column, 1);
  TdxTreeListHitInfo footer = Hit(tl, x, areas.Footer.top + 4);
  EXPECT_EQ(int(footer.HitKind), int(tlhFooter));
  EXPECT_EQ(footer.Column, 1);
  EXPECT_EQ(footer.Band, 0);
}

TEST_F(DxTLHitKindsTest, AControlWithoutBandsHasNothingToHit) {
  TTestTreeList* tl = MakeTreeList(300, 200);
  while (tl->Bands()->Count() > 0) tl->Bands()->Delete(0);
  AddText(tl, nullptr, "one");
  Pump();
  areas = DrawInfo(tl).Areas;
  EXPECT_EQ(Hit(tl, 50, areas.HeaderPanel.top + 2).HitKind, tlhNowhere);
  EXPECT_EQ(Hit(tl, 50, areas.Rows.top + 3).HitKind, tlhNowhere);
  EXPECT_EQ(Hit(tl, 50, areas.Rows.top + 3).Column, -1);
}

}  // namespace
