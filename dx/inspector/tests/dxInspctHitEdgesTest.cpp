// Inspector hit testing where the user aims: the divider's grip on value rows but not on category
// rows, the row bottom with and without row sizing, and the first band clamped to the end.
#include "dx/inspector/tests/InspectorTestSupport.h"

namespace {

class InspctHitEdgesTest : public InspectorTest {};

}  // namespace

TEST_F(InspctHitEdgesTest, TheDividerIsGrippedOnValueRowsOnlyAndRowBottomsNeedRowSizing) {
  auto* insp = MakeInspector();
  insp->SetPaintStyle(ipsStandard);
  insp->SetDividerPos(100);
  TTextNode* plain = insp->Add("plain", "v");
  TTextNode* cat = insp->Add("category");
  cat->Category = true;
  Pump();
  const RECT p = insp->GetNodeRect(plain), c = insp->GetNodeRect(cat);
  const int py = (p.top + p.bottom) / 2, cy = (c.top + c.bottom) / 2;
  for (int x = 98; x <= 101; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(insp->HitTest(POINT{x, py}).Kind, ihkDivider);
    TdxInspectorHitInfo h = insp->HitTest(POINT{x, cy});
    EXPECT_EQ(h.Kind, ihkCaption);
    EXPECT_EQ(h.Node, cat);
  }
  EXPECT_EQ(insp->HitTest(POINT{250, cy}).Kind, ihkCaption) << "a category row has no value cell";

  insp->SetOptionFlags(insp->OptionFlags() & ~(1 << inoRowSizing));
  EXPECT_EQ(insp->HitTest(POINT{250, int(p.bottom) - 1}).Kind, ihkValue);
  insp->SetOptionFlags(insp->OptionFlags() | (1 << inoRowSizing));
  EXPECT_EQ(insp->HitTest(POINT{250, int(p.bottom) - 1}).Kind, ihkRowBottom);
}

TEST_F(InspctHitEdgesTest, AFirstBandPastTheEndShowsTheLastFullBands) {
  auto* insp = MakeInspector(300, 100);
  insp->SetOptionFlags(insp->OptionFlags() | (1 << inoAutoBandCount));
  insp->SetBandWidth(100);
  for (int i = 0; i < 30; ++i) insp->Add("row", "v");
  Pump();
  const int full = insp->FullyVisibleBandCount();
  ASSERT_GE(full, 1);
  const int bands = insp->BandCount();
  ASSERT_GT(bands, full);
  insp->SetFirstBand(bands + 5);
  EXPECT_EQ(insp->FirstBand(), bands - full);
}
