// The plus / minus box of the three classic looks: its frame and face on the pixels, the sign, and
// the box kept out of whatever the same paint pass draws afterwards.
#include <gtest/gtest.h>

#include <string>

#include "cx/foundation/cxLookAndFeelPainters.h"
#include "cx/foundation/tests/cxPaintedPixelsMap.h"

namespace classicexpandbutton {

using namespace cxpaintedpixels;

// The map with every pixel inside AInner (where the sign goes) shown as '*'.
std::string WithoutInside(std::string AMap, int AWidth, const RECT& AInner) {
  for (int y = AInner.top; y < AInner.bottom; ++y)
    for (int x = AInner.left; x < AInner.right; ++x) AMap[y * (AWidth + 1) + x] = '*';
  return AMap;
}

TEST(cxClassicLooksExpandButtonPixels, FrameFaceAndSignOfEachLook) {
  DistinctSchemeScope scheme;
  struct Case {
    const char* what;
    TcxLookAndFeelPainterClass painter;
    std::string frame;
  } cases[] = {
      {"standard", TcxStandardLookAndFeelPainter::Class(),
       Rows({"HHHHHHHHD", "HFFFFFFSD", "HF*****SD", "HF*****SD", "HF*****SD", "HF*****SD", "HF*****SD",
             "HSSSSSSSD", "DDDDDDDDD"})},
      {"flat", TcxFlatLookAndFeelPainter::Class(),
       Rows({"HHHHHHHHS", "HFFFFFFFS", "HF*****FS", "HF*****FS", "HF*****FS", "HF*****FS", "HF*****FS",
             "HFFFFFFFS", "SSSSSSSSS"})},
      {"ultra-flat", TcxUltraFlatLookAndFeelPainter::Class(),
       Rows({"SSSSSSSSS", "SFFFFFFFS", "SF*****FS", "SF*****FS", "SF*****FS", "SF*****FS", "SF*****FS",
             "SFFFFFFFS", "SSSSSSSSS"})},
  };
  for (const Case& c : cases)
    for (bool expanded : {false, true}) {
      PaintedBitmap bitmap(9, 9);
      c.painter->PaintExpandButton(bitmap.Cx(), {0, 0, 9, 9}, expanded);
      EXPECT_EQ(WithoutInside(bitmap.Map(), 9, {2, 2, 7, 7}), c.frame) << c.what;
      EXPECT_EQ(ColorToRGB(bitmap.Pixel(4, 4)), ColorToRGB(clBtnText)) << c.what;
      EXPECT_EQ(ColorToRGB(bitmap.Pixel(3, 4)), ColorToRGB(clBtnText)) << c.what;
      // The vertical stroke makes the plus; an expanded node shows the minus alone.
      EXPECT_EQ(ColorToRGB(bitmap.Pixel(4, 3)) == ColorToRGB(clBtnText), !expanded) << c.what;
    }
}

TEST(cxClassicLooksExpandButtonPixels, LaterDrawingOfThePassLeavesTheBoxAlone) {
  DistinctSchemeScope scheme;
  for (TcxLookAndFeelPainterClass painter :
       {TcxStandardLookAndFeelPainter::Class(), TcxFlatLookAndFeelPainter::Class(),
        TcxUltraFlatLookAndFeelPainter::Class()}) {
    PaintedBitmap bitmap(20, 20);
    painter->PaintExpandButton(bitmap.Cx(), {4, 4, 13, 13}, false);
    PaintedBitmap reference(20, 20);
    painter->PaintExpandButton(reference.Cx(), {4, 4, 13, 13}, false);
    bitmap.Cx()->Brush()->SetColor(clRed);
    bitmap.Cx()->FillRect({0, 0, 20, 20});
    bitmap.Unclip();
    reference.Unclip();
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool inBox = x >= 4 && x < 13 && y >= 4 && y < 13;
        ASSERT_EQ(ColorToRGB(bitmap.Pixel(x, y)),
                  inBox ? ColorToRGB(reference.Pixel(x, y)) : static_cast<TColor>(clRed))
            << x << "," << y;
      }
  }
}

}  // namespace classicexpandbutton
