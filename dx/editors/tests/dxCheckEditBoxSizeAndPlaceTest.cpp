// The check box's size (a glyph strip's cell, or the system's box) and its place beside the caption
// by the alignment, with the side of the text it takes.
#include <memory>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxEditorRoutines.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Graphic.h"

namespace {

// Calls the two static layout functions of the in-place check box directly, with no form or
// window. One gives the size of the box and tells whether it came from the glyph; the other places
// a box of that size in a rectangle and cuts the text's rectangle down to what is left.
TEST(DxCheckEditBoxSizeAndPlace, TheBoxIsAGlyphCellOrTheSystemsBox) {
  const SIZE system = dxDefaultCheckSize();
  ASSERT_GT(system.cx, 0);
  TBitmap strip;
  // The width is split by the count: 36 / 3 gives cells 12 wide, 36 / 6 gives 6. The height of 14
  // is kept whole.
  strip.SetSize(36, 14);
  TBitmap empty;
  struct Row {
    const char* name;
    TBitmap* glyph;
    int count;
    bool fromGlyph;
    int width, height;
  };
  const Row rows[] = {
      {"no glyph", nullptr, 6, false, int(system.cx), int(system.cy)},
      {"an empty glyph", &empty, 3, false, int(system.cx), int(system.cy)},
      {"three cells", &strip, 3, true, 12, 14},
      {"six cells", &strip, 6, true, 6, 14},
      {"no count", &strip, 0, false, int(system.cx), int(system.cy)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Starting from -1 shows that both sizes are written even when the function returns false.
    int w = -1, h = -1;
    EXPECT_EQ(TdxInplaceCheckEdit::GetGlyphSize(row.glyph, row.count, w, h), row.fromGlyph);
    EXPECT_EQ(w, row.width);
    EXPECT_EQ(h, row.height);
  }
}

// Worked for a 13 x 13 box in 100 x 21: the top is (21 - 13) / 2 = 4. On the left the box starts 2
// in and ends at 15, and the text starts 3 further, at 18. On the right it starts at 100 - 2 - 13
// = 85 and the text ends at 82. Centred, 87 / 2 is cut to 43.
TEST(DxCheckEditBoxSizeAndPlace, TheBoxSitsByTheAlignmentAndTheTextLosesItsSide) {
  struct Row {
    TAlignment alignment;
    RECT box;
    int textLeft, textRight;  // -1: not checked
  };
  const Row rows[] = {
      {taLeftJustify, {2, 4, 15, 17}, 18, -1},
      {taRightJustify, {85, 4, 98, 17}, -1, 82},
      {taCenter, {43, 4, 56, 17}, -1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.alignment));
    // Made anew for each row, because CalcCheckRect changes the rectangle it is given.
    RECT text{0, 0, 100, 21};
    const RECT box = TdxInplaceCheckEdit::CalcCheckRect(13, 13, text, row.alignment);
    EXPECT_EQ(box.left, row.box.left);
    EXPECT_EQ(box.top, row.box.top);
    EXPECT_EQ(box.right, row.box.right);
    EXPECT_EQ(box.bottom, row.box.bottom);
    if (row.textLeft >= 0) {
      EXPECT_EQ(text.left, row.textLeft);
    }
    if (row.textRight >= 0) {
      EXPECT_EQ(text.right, row.textRight);
    }
  }
}

}  // namespace
