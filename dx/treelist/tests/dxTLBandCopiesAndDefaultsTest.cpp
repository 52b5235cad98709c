// Band settings copied from another band (also of the same tree list, where a fixed side moves the
// band), reset to their defaults, and the band collection replaced by another control's, on a
// shown tree list whose columns stay in their bands.
#include <string>

#include "dx/treelist/tests/dxTLCellOwnersSupport.h"

using namespace dxtl_cell_owners;

namespace dxtl_band_copies {

// The band captions in collection order, a fixed band marked < or >, a hidden one -.
std::string Bands(TTestTreeList* tl) {
  std::string s;
  for (int b = 0; b < tl->Bands()->Count(); ++b) {
    TdxTreeListBand* band = tl->Bands()->Items(b);
    s += (b ? " " : "") + StringToUtf8(band->Caption());
    s += band->Fixed() == bfLeft ? "<" : band->Fixed() == bfRight ? ">" : "";
    s += band->Visible() ? "" : "-";
  }
  return s;
}

}  // namespace dxtl_band_copies

using namespace dxtl_band_copies;

TEST_F(DxTreeListTest, BandAssignCopiesLookAndPlaceButNotCustomizingFlags) {
  TTestTreeList* tl = MakeThreeBands();
  TdxTreeListBand* a = tl->Bands()->Items(0);
  a->SetAlignment(taRightJustify);
  a->SetMinWidth(60);
  a->SetWidth(170);
  a->SetSizing(false);
  a->SetOnlyOwnColumns(true);
  a->SetDisableCustomizing(true);
  a->SetDisableDragging(true);
  a->SetFixed(bfLeft);
  TdxTreeListBand* c = tl->Bands()->Items(2);
  c->Assign(a);
  // C took A's place at the left (and its caption); A is no longer fixed; every band keeps its
  // columns.
  ASSERT_EQ(tl->Bands()->Items(0), c);
  EXPECT_EQ(tl->Bands()->Items(1), a);
  EXPECT_EQ(Bands(tl), "A< A B");
  EXPECT_EQ(a->Fixed(), bfNone);
  EXPECT_EQ(tl->GetColumn(4)->BandIndex(), 0);
  EXPECT_EQ(tl->GetColumn(0)->BandIndex(), 1);
  EXPECT_EQ(tl->GetColumn(2)->BandIndex(), 2);
  EXPECT_EQ(c->Alignment(), taRightJustify);
  EXPECT_EQ(c->MinWidth(), 60);
  EXPECT_EQ(c->Width(), 170);
  EXPECT_FALSE(c->Sizing());
  EXPECT_TRUE(c->OnlyOwnColumns());
  EXPECT_FALSE(c->DisableCustomizing());
  EXPECT_FALSE(c->DisableDragging());
  Pump();
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

TEST_F(DxTreeListTest, BandRestoreDefaultsKeepsCaptionVisibilityAndFlags) {
  TTestTreeList* tl = MakeThreeBands();
  TdxTreeListBand* b = tl->Bands()->Items(1);
  b->SetAlignment(taLeftJustify);
  b->SetMinWidth(50);
  b->SetWidth(90);
  b->SetSizing(false);
  b->SetOnlyOwnColumns(true);
  b->SetDisableCustomizing(true);
  b->SetFixed(bfRight);
  b->RestoreDefaults();
  EXPECT_EQ(b->Alignment(), taCenter);
  EXPECT_EQ(b->MinWidth(), 30);
  EXPECT_EQ(b->Width(), 250);
  EXPECT_TRUE(b->Sizing());
  EXPECT_FALSE(b->OnlyOwnColumns());
  EXPECT_EQ(b->Fixed(), bfNone);
  EXPECT_EQ(StringToUtf8(b->Caption()), "B");
  EXPECT_TRUE(b->DisableCustomizing());
  Pump();
  EXPECT_EQ(tl->GetBandWidth(b->GetVisibleIndex()), 250);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// More than one band ends the default layout; going back to it leaves one band holding every
// column.
TEST_F(DxTreeListTest, SecondBandEndsTheDefaultLayout) {
  TTestTreeList* tl = MakeTreeList();
  ASSERT_TRUE(tl->DefaultLayout());
  tl->CreateColumn(TdxTreeListColumn::StaticClass());
  tl->Bands()->Add();
  EXPECT_FALSE(tl->DefaultLayout());
  tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetBandIndex(1);
  delete tl->Bands()->Items(1);
  EXPECT_FALSE(tl->DefaultLayout());
  EXPECT_EQ(tl->GetColumn(1)->BandIndex(), -1);
  tl->SetDefaultLayout(true);
  EXPECT_EQ(tl->Bands()->Count(), 1);
  EXPECT_EQ(tl->GetColumn(1)->BandIndex(), 0);
  EXPECT_TRUE(tl->IsColumnShown(1));
}

// Bands copied from another tree list: this one's columns stay in bands that exist.
TEST_F(DxTreeListTest, BandsCopiedFromAnotherControl) {
  TTestTreeList* tl = MakeThreeBands();
  TTestTreeList* other = MakeTreeList();
  other->Bands()->Items(0)->SetCaption(u"X");
  other->Bands()->Items(0)->SetWidth(200);
  other->Bands()->Add()->SetCaption(u"Y");
  tl->SetBands(other->Bands());
  Pump();
  EXPECT_EQ(Bands(tl), "X Y");
  EXPECT_EQ(tl->Bands()->Items(0)->Width(), 200);
  for (int c = 0; c < tl->GetColumnCount(); ++c) EXPECT_LT(tl->GetColumn(c)->BandIndex(), 2) << c;
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// A band deleted inside an update bracket, as structural changes are made: the columns that
// followed it still move one band down, and those it held are in no band.
TEST_F(DxTreeListTest, BandDeletedInsideAnUpdateBracketRenumbersColumns) {
  TTestTreeList* tl = MakeThreeBands();
  tl->BeginUpdate();
  delete tl->Bands()->Items(1);
  tl->EndUpdate();
  Pump();
  EXPECT_EQ(tl->GetColumn(0)->BandIndex(), 0);
  EXPECT_EQ(tl->GetColumn(2)->BandIndex(), -1);
  EXPECT_EQ(tl->GetColumn(3)->BandIndex(), -1);
  EXPECT_EQ(tl->GetColumn(4)->BandIndex(), 1);
  EXPECT_TRUE(tl->IsColumnShown(4));
  String headers;
  tl->GetHeadersText(headers);
  EXPECT_EQ(StringToUtf8(headers), "c0\tc1\tc4\r\n");
  EXPECT_TRUE(ScreenIsRepainted(tl));
}
