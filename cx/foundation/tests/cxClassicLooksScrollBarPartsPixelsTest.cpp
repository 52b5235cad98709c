// Scroll-bar arrows, thumbs and page areas of the three classic looks read back from the pixels:
// the platform's arrow under the standard frame, hot drawn as normal by the standard and flat
// looks, the checker of the page areas, and nothing for a disabled thumb.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/foundation/cxLookAndFeelPainters.h"
#include "cx/foundation/tests/cxPaintedPixelsMap.h"
#include "platform/gdi/Controls.h"

namespace classicscrollbarparts {

using namespace cxpaintedpixels;

// Paints one scroll-bar part at a time on a square bitmap and checks the resulting letter map.
// Frames and checkers are compared with fixed maps, the inside of the standard arrow with a button
// drawn directly by DrawFrameControl, and the arrows of the other two looks by their shape alone.
// States are also compared with one another, which shows where hot differs from normal and where
// it does not.
TcxLookAndFeelPainterClass Standard() { return TcxStandardLookAndFeelPainter::Class(); }
TcxLookAndFeelPainterClass Flat() { return TcxFlatLookAndFeelPainter::Class(); }
TcxLookAndFeelPainterClass UltraFlat() { return TcxUltraFlatLookAndFeelPainter::Class(); }

// The two tint colours get letters of their own, f and p, so that a tinted fill cannot be mistaken
// for the plain face F.
std::string Part(TcxLookAndFeelPainterClass APainter, bool AHorizontal, TcxScrollBarPart APart,
                 TcxButtonState AState, int ASize = 12) {
  PaintedBitmap bitmap(ASize, ASize);
  APainter->PaintScrollBarPart(bitmap.Cx(), AHorizontal, {0, 0, ASize, ASize}, APart, AState);
  return bitmap.Map({{cxFaceTintColor(), 'f'}, {cxHighlightTintColor(), 'p'}});
}

TEST(cxClassicLooksScrollBarPartsPixels, StandardThumbHasTheRaisedFrameInEveryState) {
  DistinctSchemeScope scheme;
  const std::string raised = Rows({"FFFFFD", "FHHHSD", "FHFFSD", "FHFFSD", "FSSSSD", "DDDDDD"});
  for (TcxButtonState state : {cxbsNormal, cxbsHot, cxbsPressed})
    EXPECT_EQ(Part(Standard(), false, sbpThumbnail, state, 6), raised) << state;
}

TEST(cxClassicLooksScrollBarPartsPixels, StandardArrowIsThePlatformsButtonUnderTheLooksFrame) {
  DistinctSchemeScope scheme;
  struct Case {
    bool horizontal;
    TcxScrollBarPart part;
    TcxButtonState state;
    // The flags DrawFrameControl needs for the same picture. Hot adds none, disabled adds
    // DFCS_INACTIVE and pressed adds DFCS_FLAT.
    UINT platformState;
    std::string outerRow;  // the top row of the frame
    std::string innerRow;  // the row below it
  } cases[] = {
      {false, sbpLineUp, cxbsNormal, DFCS_SCROLLUP, "FFFFFFFFFFFD", "FHHHHHHHHHSD"},
      {false, sbpLineDown, cxbsHot, DFCS_SCROLLDOWN, "FFFFFFFFFFFD", "FHHHHHHHHHSD"},
      {true, sbpLineUp, cxbsDisabled, DFCS_SCROLLLEFT | DFCS_INACTIVE, "FFFFFFFFFFFD", "FHHHHHHHHHSD"},
      {true, sbpLineDown, cxbsPressed, DFCS_SCROLLRIGHT | DFCS_FLAT, "SSSSSSSSSSSS", "SFFFFFFFFFFS"},
  };
  for (const Case& c : cases) {
    const std::string drawn = Part(Standard(), c.horizontal, c.part, c.state);
    EXPECT_EQ(drawn.substr(0, 12), c.outerRow) << c.part << " " << c.state;
    // Row 1 starts at 13, after twelve letters and the separator of row 0.
    EXPECT_EQ(drawn.substr(13, 12), c.innerRow) << c.part << " " << c.state;
    // Inside the two frames the platform's own scroll button shows, moved one pixel for pressed.
    PaintedBitmap platform(12, 12);
    RECT r{0, 0, 12, 12};
    // The reference button has to move along with the pressed one, otherwise the inner pixels
    // would be compared one off.
    if (c.state == cxbsPressed) OffsetRect(&r, 1, 1);
    DrawFrameControl(platform.Cx()->Handle(), &r, DFC_SCROLL, c.platformState);
    const std::string expected = platform.Map();
    // The frame is two pixels thick, so rows 2 to 9 and eight columns from column 2 remain of the
    // 12 by 12 part.
    for (int y = 2; y < 10; ++y)
      EXPECT_EQ(drawn.substr(y * 13 + 2, 8), expected.substr(y * 13 + 2, 8)) << c.part << " row " << y;
  }
}

TEST(cxClassicLooksScrollBarPartsPixels, OnlyUltraFlatDrawsTheHotState) {
  DistinctSchemeScope scheme;
  for (TcxScrollBarPart part : {sbpLineUp, sbpThumbnail}) {
    EXPECT_EQ(Part(Standard(), false, part, cxbsHot), Part(Standard(), false, part, cxbsNormal)) << part;
    EXPECT_EQ(Part(Flat(), true, part, cxbsHot), Part(Flat(), true, part, cxbsNormal)) << part;
    EXPECT_NE(Part(UltraFlat(), true, part, cxbsHot), Part(UltraFlat(), true, part, cxbsNormal)) << part;
  }
  // The hot thumb changes both its frame, to h, and its fill, to the tinted f.
  EXPECT_EQ(Part(UltraFlat(), false, sbpThumbnail, cxbsHot, 6),
            Rows({"hhhhhh", "hffffh", "hffffh", "hffffh", "hffffh", "hhhhhh"}));
  EXPECT_EQ(Part(Flat(), false, sbpThumbnail, cxbsNormal, 6),
            Rows({"HHHHHS", "HFFFFS", "HFFFFS", "HFFFFS", "HFFFFS", "SSSSSS"}));
}

TEST(cxClassicLooksScrollBarPartsPixels, FlatAndUltraFlatArrowsPointByBarAndPart) {
  DistinctSchemeScope scheme;
  struct Case {
    bool horizontal;
    TcxScrollBarPart part;
    // One of the two is zero and y grows downwards, so -1 means up or left and 1 means down or
    // right.
    int dx, dy;  // where the arrow points
  } cases[] = {{false, sbpLineUp, 0, -1},
               {false, sbpLineDown, 0, 1},
               {true, sbpLineUp, -1, 0},
               {true, sbpLineDown, 1, 0}};
  for (TcxLookAndFeelPainterClass painter : {Flat(), UltraFlat()})
    for (const Case& c : cases) {
      const std::string map = Part(painter, c.horizontal, c.part, cxbsNormal, 16);
      // The arrow's pixels (inside the frame) line by line along the bar: the apex line is short,
      // the base line long.
      std::vector<int> lines(16, 0);
      // The two outer pixels on the four sides are skipped to keep the frame out of the count.
      // Pixels are summed by column for a horizontal bar and by row for a vertical one, so the
      // sums run along the arrow's direction.
      for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x)
          if (map[y * 17 + x] == 'T') ++lines[c.dx != 0 ? x : y];
      // Dropping the lines without arrow pixels makes the first and last entries the two ends of
      // the arrow, wherever it sits in the part.
      std::erase(lines, 0);
      // With fewer than two lines there are no two ends to compare, and front and back of an empty
      // vector must not be read.
      ASSERT_GE(lines.size(), 2u);
      const bool pointsForward = c.dx + c.dy > 0;
      // The apex is the shorter end. An arrow with sums 7, 5, 3, 1 has it last and so points down
      // or right.
      const bool apexLast = lines.back() < lines.front();
      EXPECT_EQ(pointsForward, apexLast) << c.horizontal << " " << c.part << "\n" << map;
    }
}

TEST(cxClassicLooksScrollBarPartsPixels, PageAreasShowTheCheckerOfTheState) {
  DistinctSchemeScope scheme;
  for (TcxLookAndFeelPainterClass painter : {Standard(), Flat(), UltraFlat()}) {
    // The checker starts with F in the top left corner and alternates with H in both directions;
    // pressed swaps the pair for K and D.
    EXPECT_EQ(Part(painter, false, sbpPageUp, cxbsNormal, 4), Rows({"FHFH", "HFHF", "FHFH", "HFHF"}));
    EXPECT_EQ(Part(painter, true, sbpPageDown, cxbsPressed, 4), Rows({"KDKD", "DKDK", "KDKD", "DKDK"}));
  }
}

TEST(cxClassicLooksScrollBarPartsPixels, DisabledThumbAndEmptyPartsDrawNothing) {
  DistinctSchemeScope scheme;
  const std::string untouched = Rows({"......", "......", "......", "......", "......", "......"});
  for (TcxLookAndFeelPainterClass painter : {Standard(), Flat(), UltraFlat()}) {
    EXPECT_EQ(Part(painter, false, sbpThumbnail, cxbsDisabled, 6), untouched);
    PaintedBitmap bitmap(6, 6);
    // The rectangle is three pixels high but has no width, so a part that checked only the height
    // would still draw. The parts share one bitmap, and a stray pixel from any of them fails the
    // comparison after the loop.
    for (TcxScrollBarPart part : {sbpLineUp, sbpThumbnail, sbpPageDown})
      painter->PaintScrollBarPart(bitmap.Cx(), true, {3, 3, 3, 6}, part, cxbsNormal);
    EXPECT_EQ(bitmap.Map(), untouched);
  }
}

}  // namespace classicscrollbarparts
