// Header and band drops where the bands' places on screen differ from their collection indexes (a
// hidden band, a band moved): each drop lands in the band shown at the place it names.
#include <gtest/gtest.h>

#include "dx/treelist/tests/dxTLShownSelectingList.h"

namespace {

// Bands X (hidden), Z, Y in the collection, so Z and Y on screen. Columns in list order: A in Z,
// B in Y, C in Z, D hidden in Z.
struct TDroppedOnReorderedBands : TShownSelectingList {
  TDroppedOnReorderedBands() : TShownSelectingList(4) {
    LayOutReorderedBands({u"A", u"B", u"C", u"D"}, {2, 1, 2, 2}, 150, 50);
    list->FindColumnByName(u"D")->SetVisible(false);
    list->Add();
    RunUntilIdle();
  }
  // The bands on screen, each with its shown columns: "Z(AC) Y(B)".
  String Screen() {
    String text;
    for (int v = 0; v < list->GetVisibleBandCount(); ++v) {
      TdxTreeListBand* band = list->Bands()->Items(list->GetBandIndex(v));
      text += band->Caption() + u"(";
      for (int c = 0; c < list->GetVisibleColumnCount(); ++c) {
        TdxTreeListColumn* column = list->GetColumn(list->GetAbsoluteColumnIndex(c));
        if (column->BandIndex() == band->Index()) text += column->Name();
      }
      text += u") ";
    }
    return text;
  }
  int Abs(const char16_t* Name) { return list->FindColumnByName(Name)->GetDataIndex(); }
  int BandAt(const char16_t* Caption) {
    for (int i = 0; i < list->Bands()->Count(); ++i)
      if (list->Bands()->Items(i)->Caption() == Caption) return i;
    return -1;
  }
};

TEST(dxTLDropsOverReorderedBands, ColumnMovedOrShownToAPlaceGoesToTheBandShownThere) {
  TDroppedOnReorderedBands s;
  ASSERT_EQ(s.Screen(), u"Z(AC) Y(B) ");

  s.list->MoveColumn(s.Abs(u"B"), 0, 1, 0);
  EXPECT_EQ(s.Screen(), u"Z(ABC) Y() ");

  s.list->ShowColumn(1, 0, s.Abs(u"D"), 0);
  EXPECT_EQ(s.Screen(), u"Z(ABC) Y(D) ");
}

TEST(dxTLDropsOverReorderedBands, BandMovedOrShownToAPlaceStandsThere) {
  TDroppedOnReorderedBands s;
  s.list->MoveBand(0, 1);
  EXPECT_EQ(s.Screen(), u"Y(B) Z(AC) ");

  s.list->ShowBand(1, s.BandAt(u"X"));
  EXPECT_EQ(s.Screen(), u"Y(B) X() Z(AC) ");
}

// The same drop given with the mouse: B's header dragged into the first band on screen.
TEST(dxTLDropsOverReorderedBands, HeaderDraggedIntoTheFirstBandOnScreenLandsThere) {
  TDroppedOnReorderedBands s;
  TdxTreeListHitInfo hit;
  POINT from{-1, -1}, to{-1, -1};
  for (int y = 0; y < 80 && (from.x < 0 || to.x < 0); ++y)
    for (int x = 0; x < 300; x += 3) {
      s.list->GetHitInfo({x, y}, hit);
      if (hit.HitKind != tlhHeader) continue;
      if (hit.Column == s.Abs(u"B") && from.x < 0) from = {x + 10, y + 2};
      if (hit.Column == s.Abs(u"C") && to.x < 0) to = {x + 40, y + 2};
    }
  ASSERT_GE(from.x, 0);
  ASSERT_GE(to.x, 0);
  POINT start = s.list->ClientToScreen(from), end = s.list->ClientToScreen(to);
  SimulateMouseDown(TSimButton::Left, start);
  RunUntilIdle();
  for (int step = 1; step <= 6; ++step) {
    SimulateMouseMove({start.x + (end.x - start.x) * step / 6, start.y + (end.y - start.y) * step / 6});
    RunUntilIdle();
  }
  SimulateMouseUp(TSimButton::Left, end);
  RunUntilIdle();
  EXPECT_EQ(s.Screen(), u"Z(ACB) Y() ");
}

}  // namespace
