// Multi-line text as the screen shows it: the end ellipsis never cuts what reads as one character
// (a letter with its combining mark, a surrogate pair), and the alignments and the justification
// put the ink where they say.
#include <gtest/gtest.h>

#include <algorithm>

#include "cx/foundation/cxTextLayout.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"

namespace cx_text_layout_clusters_test {

const String kSmile = u"\U0001F600";   // a surrogate pair
const String kAcuteE = u"e\u0301";     // e and a combining acute accent

// The columns of a canvas row that hold ink.
RECT InkOfRow(TTestCanvas& ACanvas, int ATop) {
  RECT ink{};
  for (int y = ATop; y < ATop + 16; ++y)
    for (int x = 0; x < ACanvas.Width(); ++x)
      if (ACanvas.Pixel(x, y) != clWhite) {
        RECT p{x, y, x + 1, y + 1};
        UnionRect(&ink, &ink, &p);
      }
  return ink;
}

// A cut row keeps what fits whole before the ellipsis: a letter whose mark would not fit goes with
// the mark; at least one whole character stays, its mark included. Nothing is drawn past the
// rectangle (Right).
TEST(cxTextLayoutClusters, TheEndEllipsisNeverCutsACharacterInTwo) {
  struct Case {
    const char* Name;
    String Text;
    int Right;
    int KeptCells;
  };
  const Case cases[] = {
      {"plain", u"abcdef", 40, 2},
      {"mark not fitting", u"a" + kAcuteE + u"bcdef", 40, 1},
      {"pair fitting", u"a" + kSmile + u"bcdef", 40, 2},
      {"a lettered mark kept whole", kAcuteE + u"bcd", 36, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestCanvas canvas(100, 20);
    RECT r{0, 0, c.Right, 16};
    cxDrawMultilineText(canvas.Canvas(), c.Text, r, cxtlSingleLine | cxtlEndEllipsis);
    // The kept cells, then "..." right after them; the fixed font inks each cell one pixel in.
    RECT expected = FixedFontInk(0, 0, c.KeptCells + 3);
    expected.right = std::min<LONG>(expected.right, c.Right);
    EXPECT_EQ(InkOfRow(canvas, 0), expected);
  }
}

TEST(cxTextLayoutAlignment, TheInkStandsWhereTheAlignmentSays) {
  struct Case {
    const char* Name;
    int Flags;
    int X, Y;
  };
  const Case cases[] = {
      {"left top", cxtlLeft | cxtlTop, 0, 0},
      {"centre", cxtlCenter | cxtlVCenter, 28, 16},
      {"right bottom", cxtlRight | cxtlBottom, 56, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestCanvas canvas(80, 48);
    RECT r{0, 0, 80, 48};
    cxDrawMultilineText(canvas.Canvas(), u"Мир", r, c.Flags | cxtlWordBreak);
    EXPECT_EQ(canvas.Bounds(), FixedFontInk(c.X, c.Y, 3));
  }
}

// "ab cd" / "ef gh" in seven cells: justified, the first row reaches the right edge and the last row
// of the paragraph stays as typed; distributed, both rows reach it.
TEST(cxTextLayoutAlignment, JustifiedRowsReachTheRightEdge) {
  for (const auto& [flags, lastRowStretched] : {std::pair{cxtlJustify, false}, std::pair{cxtlDistribute, true}}) {
    SCOPED_TRACE(flags);
    TTestCanvas canvas(56, 32);
    RECT r{0, 0, 56, 32};
    cxDrawMultilineText(canvas.Canvas(), u"ab cd ef gh", r, flags | cxtlWordBreak);
    EXPECT_EQ(InkOfRow(canvas, 0), FixedFontInk(0, 0, 7));
    EXPECT_EQ(canvas.Pixel(25, 8), clWhite) << "the second word moved to the edge";
    EXPECT_EQ(InkOfRow(canvas, 16), lastRowStretched ? FixedFontInk(0, 16, 7) : FixedFontInk(0, 16, 5));
  }
}

}  // namespace cx_text_layout_clusters_test
