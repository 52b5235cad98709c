// The right fixed band's header: a point on it names that band, and beside its left edge sizes the
// band before it only where that band's right edge shows.
#include <string>

#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace dxtl_right_fixed_hit {

std::string Describe(const TdxTreeListHitInfo& H) {
  return "kind " + std::to_string(int(H.HitKind)) + " band " + std::to_string(H.Band) + " column " +
         std::to_string(H.Column);
}
TdxTreeListHitInfo HitAt(TCustomdxTreeList* Tl, int X, int Y) {
  TdxTreeListHitInfo h;
  Tl->GetHitInfo(POINT{X, Y}, h);
  // The short forms answer the same.
  EXPECT_EQ(Tl->GetHitKindAt(X, Y), h.HitKind);
  EXPECT_EQ(Tl->GetNodeAt(X, Y), h.Node);
  return h;
}

int MidY(const RECT& R) { return (R.top + R.bottom) / 2; }

}  // namespace dxtl_right_fixed_hit

using namespace dxtl_right_fixed_hit;

class DxTLRightFixedHitTest : public DxTreeListTest {
 protected:
  // Three bands of 150 (c0 c1 | c2 c3 | c4), sizing on.
  TTestTreeList* Make() {
    TTestTreeList* tl = MakeThreeBands();
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::ColumnSizing);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::BandSizing);
    Pump();
    return tl;
  }
  static RECT HeaderOf(TCustomdxTreeList* Tl, int Column) {
    const TdxTreeListDrawInfo info = DrawInfo(Tl);
    const TdxTreeListHeaderItem* h = info.FindHeader(Column);
    EXPECT_NE(h, nullptr);
    return h ? h->Rect : RECT{};
  }
};

TEST_F(DxTLRightFixedHitTest, RightFixedBandHeaderIsNeverAScrolledBand) {
  TTestTreeList* tl = Make();
  tl->SetBounds(0, 0, 300, 200);
  tl->Bands()->Items(2)->SetFixed(bfRight);
  Pump();
  tl->SetLeftCoord(60);
  Pump();
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  ASSERT_TRUE(info.HasRightFixed);
  const RECT fixed = info.RightFixedArea;
  const int rightPos = tl->GetBandVisibleIndex(2);
  for (int x : {int(fixed.left) + 5, (fixed.left + fixed.right) / 2, int(fixed.right) - 6}) {
    SCOPED_TRACE(x);
    TdxTreeListHitInfo h = HitAt(tl, x, MidY(info.Bands.at(0).Rect));
    EXPECT_EQ(h.Band, rightPos) << Describe(h);
    h = HitAt(tl, x, MidY(HeaderOf(tl, 4)));
    EXPECT_EQ(h.Band, rightPos) << Describe(h);
    EXPECT_EQ(h.Column, 4) << Describe(h);
  }
  // Scrolled to the end, the last scrollable band ends at the fixed band: its edge sizes it there.
  tl->SetLeftCoord(1000);
  Pump();
  const TdxTreeListDrawInfo end = DrawInfo(tl);
  const RECT c4 = HeaderOf(tl, 4);
  const TdxTreeListHitInfo h = HitAt(tl, c4.left + 1, MidY(c4));
  EXPECT_EQ(h.HitKind, tlhBandEdge) << Describe(h);
  EXPECT_EQ(h.Band, rightPos - 1) << Describe(h);
  EXPECT_EQ(end.Bands.at(1).Clip.right, end.Bands.at(1).Rect.right);
}
