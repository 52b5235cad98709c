// A highlighted range drawn together with another feature of the text layout: an end ellipsis on a
// cut row, a centred second row, a row limit. Fixed-metrics font: 8 x 16 cells.
#include <gtest/gtest.h>

#include "cx/foundation/cxTextLayout.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"

namespace text_highlight_combined {

int RedFrom(TTestCanvas& C, int AFromX, int ARow) {
  int n = 0;
  for (int y = ARow * 16; y < ARow * 16 + 16; ++y)
    for (int x = AFromX; x < C.Width(); ++x) n += C.Pixel(x, y) == ColorToRGB(clRed);
  return n;
}

}  // namespace text_highlight_combined

using namespace text_highlight_combined;

// The cut row keeps as many characters as leave room for "...": the highlight covers those only and
// the ellipsis is drawn after them in the text's own colour.
TEST(CxTextHighlightCombined, HighlightStopsWhereTheEllipsisBegins) {
  for (int flags : {cxtlSingleLine | cxtlEndEllipsis, cxtlWordBreak | cxtlEndEllipsis}) {
    SCOPED_TRACE(flags);
    TTestCanvas t(64, 16);
    RECT r{0, 0, 48, 16};
    cxDrawMultilineTextEx(t.Canvas(), u"abcdefghij", r, flags, 0, 10, clRed, clYellow);
    EXPECT_EQ(t.Pixel(0, 8), ColorToRGB(clRed));
    EXPECT_EQ(t.Pixel(23, 8), ColorToRGB(clRed));
    EXPECT_EQ(t.Pixel(20, 8), ColorToRGB(clYellow));
    EXPECT_EQ(RedFrom(t, 24, 0), 0) << "highlight under the ellipsis";
    EXPECT_EQ(t.Pixel(27, 8), ColorToRGB(clBlack)) << "the first dot";
    EXPECT_EQ(t.Pixel(43, 8), ColorToRGB(clBlack)) << "the last dot";
    EXPECT_EQ(t.Pixel(50, 8), ColorToRGB(clWhite));
  }
}

// The second row of a centred text starts at its own X: its highlight starts there too.
TEST(CxTextHighlightCombined, HighlightOnACentredSecondRow) {
  TTestCanvas t(48, 32);
  RECT r{0, 0, 48, 32};
  const int h = cxDrawMultilineTextEx(t.Canvas(), u"aaaa bb", r, cxtlWordBreak | cxtlCenter, 5, 2, clRed, clYellow);
  EXPECT_EQ(h, 32);
  EXPECT_EQ(RedFrom(t, 0, 0), 0);
  EXPECT_EQ(t.Pixel(15, 20), ColorToRGB(clWhite));
  EXPECT_EQ(t.Pixel(16, 20), ColorToRGB(clRed));
  EXPECT_EQ(t.Pixel(20, 20), ColorToRGB(clYellow));
  EXPECT_EQ(t.Pixel(31, 20), ColorToRGB(clRed));
  EXPECT_EQ(t.Pixel(32, 20), ColorToRGB(clWhite));
}

// A row limit with whole rows and an ellipsis: the last kept row ends with "..." and a highlight
// running past the limit stays on the rows drawn.
TEST(CxTextHighlightCombined, RowLimitWithEllipsisAndAHighlightPastIt) {
  TTestCanvas t(48, 64);
  RECT r{0, 0, 48, 64};
  const int rows = cxDrawMultilineTextEx(t.Canvas(), u"aaaa bbbb cccc dddd", r,
                                         cxtlWordBreak | cxtlEndEllipsis | cxtlWholeRows | cxtlVCenter |
                                             cxtlRowCountResult,
                                         5, 14, clRed, clYellow, 2);
  EXPECT_EQ(rows, 2);
  // Two rows centred in 64: from 16 to 48; the highlight starts on the second, cut to "bbb...".
  EXPECT_EQ(RedFrom(t, 0, 0), 0);
  EXPECT_EQ(RedFrom(t, 0, 1), 0);
  EXPECT_EQ(t.Pixel(0, 40), ColorToRGB(clRed));
  EXPECT_EQ(t.Pixel(4, 40), ColorToRGB(clYellow));
  EXPECT_EQ(RedFrom(t, 24, 2), 0);
  EXPECT_EQ(t.Pixel(27, 40), ColorToRGB(clBlack));
  EXPECT_EQ(RedFrom(t, 0, 3), 0);
}
