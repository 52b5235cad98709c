// Appearance settings after the list is shown: a panel font changed through its own object lays the
// list out again and ends the parent-font link; the outlook style always shows the root.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class DxTLAppearanceTest : public DxTreeListTest {};

}  // namespace

TEST_F(DxTLAppearanceTest, APanelFontChangedInPlaceRelaysTheListAndEndsTheParentFont) {
  auto* tl = MakeThreeBands(600, 200);
  tl->SetParentFont(true);
  Pump();
  ASSERT_TRUE(tl->ParentFont());
  const int bandPanel = tl->Layout().BandPanelHeight;
  const int headerRow = tl->Layout().HeaderRowHeight;
  tl->BandFont()->SetSize(tl->BandFont()->Size() * 2);
  Pump();
  EXPECT_FALSE(tl->ParentFont());
  EXPECT_GT(tl->Layout().BandPanelHeight, bandPanel);
  EXPECT_EQ(tl->Layout().HeaderRowHeight, headerRow);
  // The header panel moved down with the taller band panel.
  EXPECT_EQ(DrawInfo(tl).Areas.HeaderPanel.top, tl->Layout().BandPanelHeight);
  tl->HeaderFont()->SetSize(tl->HeaderFont()->Size() * 2);
  Pump();
  EXPECT_GT(tl->Layout().HeaderRowHeight, headerRow);
}

TEST_F(DxTLAppearanceTest, OutlookStyleReadsShowRootWhateverIsStored) {
  auto* tl = MakeThreeBands(600, 200);
  tl->SetShowRoot(false);
  EXPECT_FALSE(tl->ShowRoot());
  tl->SetPaintStyle(psOutlook);
  EXPECT_TRUE(tl->ShowRoot());
  tl->SetPaintStyle(psStandard);
  EXPECT_FALSE(tl->ShowRoot());
}
