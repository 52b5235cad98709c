// Header cells, sort marks and tab sides of the three classic looks read back from the pixels,
// with and without neighbouring cells.
#include <gtest/gtest.h>

#include <string>

#include "cx/foundation/cxLookAndFeelPainters.h"
#include "cx/foundation/tests/cxPaintedPixelsMap.h"

namespace classicheaderstabs {

using namespace cxpaintedpixels;

// Paints single elements of the classic looks on small fresh bitmaps and compares them, pixel by
// pixel, with maps of letters. The two helpers, one for a header's border and one for a tab side,
// return such a map, in which a dot is a pixel the painter left alone. A DistinctSchemeScope is
// opened before any painting and stays alive through the comparisons. Standard and flat are mostly
// checked in one loop against the same map, since their headers and tabs come out alike, while
// ultra-flat has its own expectations.
TcxLookAndFeelPainterClass Standard() { return TcxStandardLookAndFeelPainter::Class(); }
TcxLookAndFeelPainterClass Flat() { return TcxFlatLookAndFeelPainter::Class(); }
TcxLookAndFeelPainterClass UltraFlat() { return TcxUltraFlatLookAndFeelPainter::Class(); }

// Only the border is painted, so the inside stays dotted. Neighbours and borders are passed
// separately because the looks use them differently: the raised bevel reacts to the neighbours,
// ultra-flat to the borders.
std::string HeaderBorder(TcxLookAndFeelPainterClass APainter, TcxNeighbors ANeighbors, TcxBorders ABorders) {
  PaintedBitmap bitmap(6, 6);
  APainter->PaintHeaderBorder(bitmap.Cx(), {0, 0, 6, 6}, ANeighbors, ABorders);
  return bitmap.Map();
}

TEST(cxClassicLooksHeadersPixels, ClassicHeaderCornersSoftenTowardsNeighbours) {
  DistinctSchemeScope scheme;
  const std::string alone = Rows({"HHHHHS", "H....S", "H....S", "H....S", "H....S", "SSSSSS"});
  for (TcxLookAndFeelPainterClass painter : {Standard(), Flat()}) {
    EXPECT_EQ(HeaderBorder(painter, {}, cxBordersAll), alone);
    // The borders asked for do not matter to the raised bevel.
    EXPECT_EQ(HeaderBorder(painter, {}, {bBottom}), alone);
    // With a cell on the left, only the pixels next to the corners change: rows 1 and 4 of the
    // left column turn from H to F, and the corners themselves stay.
    EXPECT_EQ(HeaderBorder(painter, {bLeft}, cxBordersAll),
              Rows({"HHHHHS", "F....S", "H....S", "H....S", "F....S", "SSSSSS"}));
    // On the right the top corner changes too, from S to H, so the highlight runs on into the next
    // cell.
    EXPECT_EQ(HeaderBorder(painter, {bRight}, cxBordersAll),
              Rows({"HHHHHH", "H....F", "H....S", "H....S", "H....F", "SSSSSS"}));
  }
}

TEST(cxClassicLooksHeadersPixels, UltraFlatHeaderDrawsLeftAndTopOnlyWhenAsked) {
  DistinctSchemeScope scheme;
  EXPECT_EQ(HeaderBorder(UltraFlat(), {}, cxBordersAll),
            Rows({"TTTTTT", "T....T", "T....T", "T....T", "T....T", "TTTTTT"}));
  EXPECT_EQ(HeaderBorder(UltraFlat(), {}, {bLeft}),
            Rows({"T....T", "T....T", "T....T", "T....T", "T....T", "TTTTTT"}));
  // The right and bottom lines are there even for an empty set.
  EXPECT_EQ(HeaderBorder(UltraFlat(), {}, {}),
            Rows({".....T", ".....T", ".....T", ".....T", ".....T", "TTTTTT"}));
  // A neighbour on the left or top removes that side, because the neighbour's own right or bottom
  // line already separates the two cells. Neighbours on the right or bottom remove nothing.
  EXPECT_EQ(UltraFlat()->GetHeaderBorders({bLeft, bTop}), (TcxBorders{bRight, bBottom}));
  EXPECT_EQ(UltraFlat()->GetHeaderBorders({bRight, bBottom}), cxBordersAll);
  EXPECT_EQ(Standard()->GetHeaderBorders({bLeft, bTop}), cxBordersAll);
}

TEST(cxClassicLooksHeadersPixels, AdjacentUltraFlatHeadersShareOneLine) {
  DistinctSchemeScope scheme;
  PaintedBitmap bitmap(12, 6);
  TcxLookAndFeelPainterClass p = UltraFlat();
  // Right edges are exclusive, so the cells touch without overlapping: the first draws its right
  // line in column 5 and the second starts at column 6 with no left line. Column 5 is therefore
  // the one shared line.
  const RECT first{0, 0, 6, 6}, second{6, 0, 12, 6};
  const TcxBorders firstBorders = p->GetHeaderBorders({bRight});
  const TcxBorders secondBorders = p->GetHeaderBorders({bLeft});
  // The content bounds are worked out from the same border set that is painted; with different
  // sets the fill and the lines would not meet.
  p->PaintHeader(bitmap.Cx(), first, p->GetHeaderContentBounds(first, firstBorders), {bRight}, firstBorders,
                 cxbsNormal, taLeftJustify, vaTop, false, false, u"", nullptr, clNone, clWindow);
  p->PaintHeader(bitmap.Cx(), second, p->GetHeaderContentBounds(second, secondBorders), {bLeft},
                 secondBorders, cxbsNormal, taLeftJustify, vaTop, false, false, u"", nullptr, clNone,
                 clWindow);
  EXPECT_EQ(bitmap.Map(), Rows({"TTTTTTTTTTTT", "TwwwwTwwwwwT", "TwwwwTwwwwwT", "TwwwwTwwwwwT",
                                "TwwwwTwwwwwT", "TTTTTTTTTTTT"}));
}

TEST(cxClassicLooksHeadersPixels, SortMarksTakeTheLooksColoursAndPointTheRightWay) {
  DistinctSchemeScope scheme;
  struct Case {
    const char* what;
    TcxLookAndFeelPainterClass painter;
    // Whether the mark also has H pixels; the ultra-flat mark must have none.
    bool highlightSide;
  } cases[] = {{"standard", Standard(), true}, {"flat", Flat(), true}, {"ultra-flat", UltraFlat(), false}};
  for (const Case& c : cases)
    for (bool ascending : {true, false}) {
      PaintedBitmap bitmap(16, 16);
      c.painter->PaintSortingMark(bitmap.Cx(), {0, 0, 16, 16}, ascending);
      const std::string map = bitmap.Map();
      EXPECT_NE(map.find('S'), std::string::npos) << c.what;
      EXPECT_EQ(map.find('H') != std::string::npos, c.highlightSide) << c.what;
      // The widest row of the outline is its base: at the bottom when ascending, at the top otherwise.
      int firstRow = -1, lastRow = -1, firstWidth = 0, lastWidth = 0;
      for (int y = 0; y < 16; ++y) {
        // A map row is 16 letters and a separator, hence the stride of 17: row 3 starts at 51.
        const std::string row = map.substr(y * 17, 16);
        // The width is the span between the outermost painted pixels, so a hollow outline counts
        // as wide as a filled one.
        const size_t l = row.find_first_not_of('.'), r = row.find_last_not_of('.');
        if (l == std::string::npos) continue;
        if (firstRow < 0) firstRow = y, firstWidth = static_cast<int>(r - l + 1);
        lastRow = y, lastWidth = static_cast<int>(r - l + 1);
      }
      // Without this stop an empty map would leave both rows at -1 and pass for a mark one row
      // high.
      ASSERT_GE(firstRow, 0) << c.what;
      EXPECT_EQ(lastRow - firstRow + 1, c.painter->GetSortingMarkSize().cy) << c.what;
      if (ascending)
        EXPECT_LT(firstWidth, lastWidth) << c.what;
      else
        EXPECT_GT(firstWidth, lastWidth) << c.what;
    }
}

// The rectangle is the strip of the one side, not the whole tab, so its size sets the side's
// thickness and length.
std::string TabSide(TcxLookAndFeelPainterClass APainter, TcxBorder ABorder, TcxNeighbors ANeighbors,
                    bool AVertical, int AWidth, int AHeight) {
  PaintedBitmap bitmap(AWidth, AHeight);
  APainter->PaintTabBorder(bitmap.Cx(), {0, 0, AWidth, AHeight}, ABorder, ANeighbors, AVertical);
  return bitmap.Map();
}

TEST(cxClassicLooksTabsPixels, TabSidesOfEachLook) {
  DistinctSchemeScope scheme;
  for (TcxLookAndFeelPainterClass painter : {Standard(), Flat()}) {
    EXPECT_EQ(TabSide(painter, bTop, {}, false, 6, 2), Rows({".HHHH.", "HHHHHH"}));
    EXPECT_EQ(TabSide(painter, bRight, {}, false, 2, 6), Rows({"SS", "SS", "SS", "SS", "SS", "SS"}));
    // Neighbours shorten the side: two rows are left free at the top and one at the bottom,
    // leaving rows 2 to 4.
    EXPECT_EQ(TabSide(painter, bLeft, {bTop, bBottom}, false, 2, 6),
              Rows({"..", "..", "HH", "HH", "HH", ".."}));
    EXPECT_EQ(TabSide(painter, bLeft, {}, true, 2, 6), Rows({".H", "HH", "HH", "HH", "HH", ".H"}));
    // On vertical tabs the neighbours take one row at both ends and the softened corner moves
    // inwards, to rows 1 and 5.
    EXPECT_EQ(TabSide(painter, bLeft, {bTop, bBottom}, true, 2, 7),
              Rows({"..", ".H", "HH", "HH", "HH", ".H", ".."}));
    EXPECT_EQ(TabSide(painter, bBottom, {bLeft}, true, 6, 2), Rows({".SSSSS", ".SSSSS"}));
  }
  EXPECT_EQ(TabSide(UltraFlat(), bTop, {}, false, 6, 2), Rows({"SSSSSS", "SSSSSS"}));
  // The last row stays free here, unlike the right side of a vertical tab below.
  EXPECT_EQ(TabSide(UltraFlat(), bRight, {}, false, 2, 6), Rows({"TT", "TT", "TT", "TT", "TT", ".."}));
  EXPECT_EQ(TabSide(UltraFlat(), bBottom, {}, true, 6, 2), Rows({"TTTTTT", "TTTTTT"}));
  EXPECT_EQ(TabSide(UltraFlat(), bRight, {}, true, 2, 6), Rows({"SS", "SS", "SS", "SS", "SS", "SS"}));
}

}  // namespace classicheaderstabs
