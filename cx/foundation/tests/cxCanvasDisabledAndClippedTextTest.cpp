// Disabled text aligned right or to the bottom keeps both its copies inside the rectangle, and text
// wider than its rectangle leaves no ink outside it, on one line or broken into lines.
#include "cx/foundation/tests/cxFoundationTestUtil.h"

TEST(CxCanvasText, DisabledTextsHighlightCopyStaysInsideTheRectangleWhenAlignedRightOrBottom) {
  // Rectangle 50 x 30 at (10, 10); "ab" is 16 x 16 in the fixed font.
  const RECT r{10, 10, 60, 40};
  struct Case {
    const char* name;
    int flags;
    RECT shadow;  // the ink of the shadow copy: one pixel further in than enabled text
  } cases[] = {
      {"right", cxtfRight | cxtfTop | cxtfSingleLine, FixedFontInk(43, 10, 2)},
      {"bottom", cxtfLeft | cxtfBottom | cxtfSingleLine, FixedFontInk(10, 23, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestCanvas canvas(80, 60, clBtnFace);
    canvas.Cx()->DrawText(u"ab", r, c.flags, false);
    EXPECT_EQ(canvas.Count(clBlack), 0) << "disabled text is not drawn in the font colour";
    // The shadow copy covers the highlight copy but for its right column and bottom row.
    EXPECT_EQ(canvas.Bounds(clBtnShadow), c.shadow);
    RECT highlight = c.shadow;
    OffsetRect(&highlight, 1, 1);
    EXPECT_EQ(canvas.Bounds(clBtnHighlight), highlight);
    EXPECT_LE(highlight.right, r.right) << "the highlight copy ends inside the rectangle";
    EXPECT_LE(highlight.bottom, r.bottom);
  }
}

TEST(CxCanvasText, TextWiderThanTheRectangleIsClippedToIt) {
  for (int flags : {cxtfLeft | cxtfSingleLine, cxtfLeft | cxtfWordBreak}) {
    SCOPED_TRACE(flags);
    TTestCanvas canvas(120, 40);
    canvas.Cx()->DrawText(u"abcdefgh", RECT{4, 4, 44, 24}, flags | cxtfTop);
    const RECT ink = canvas.Bounds(clBlack);
    EXPECT_EQ(ink.left, 5);
    EXPECT_LE(ink.right, 44) << "no ink beyond the right side";
    EXPECT_LE(ink.bottom, 24);
  }
}
