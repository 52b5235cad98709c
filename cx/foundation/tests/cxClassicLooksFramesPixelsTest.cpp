// The frames of the three classic looks read back pixel by pixel: control borders, button frames in
// every state, check box borders, footer borders and the frame under a row of tabs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cx/foundation/cxLookAndFeelPainters.h"
#include "cx/foundation/tests/cxPaintedPixelsMap.h"

namespace classiclooksframes {

using namespace cxpaintedpixels;
using Paint = std::function<void(TcxCanvas*, const RECT&)>;

struct FrameCase {
  const char* what;
  // Draws one frame into the given rectangle; wrapping it in a function lets a single loop run
  // painters with different signatures.
  Paint paint;
  std::string expected;
};

TcxLookAndFeelPainterClass Standard() { return TcxStandardLookAndFeelPainter::Class(); }
TcxLookAndFeelPainterClass Flat() { return TcxFlatLookAndFeelPainter::Class(); }
TcxLookAndFeelPainterClass UltraFlat() { return TcxUltraFlatLookAndFeelPainter::Class(); }

// Binds look and state now and paints later. The capture is by value because the returned function
// outlives both parameters.
Paint ButtonFrame(TcxLookAndFeelPainterClass APainter, TcxButtonState AState) {
  return [=](TcxCanvas* C, const RECT& R) { APainter->PaintButtonFrame(C, R, AState); };
}
Paint CheckBorder(TcxLookAndFeelPainterClass APainter, TcxButtonState AState) {
  return [=](TcxCanvas* C, const RECT& R) { APainter->PaintCheckBorder(C, R, AState); };
}

// Paints every case on a fresh 6 x 6 bitmap and compares the complete map, so a stray pixel inside
// the frame fails as surely as a wrong edge. Six pixels leave a 2 x 2 middle inside a two-pixel
// frame and nothing inside a three-pixel one.
void ExpectFrames(const std::vector<FrameCase>& ACases) {
  DistinctSchemeScope scheme;
  for (const FrameCase& c : ACases) {
    PaintedBitmap bitmap(6, 6);
    c.paint(bitmap.Cx(), {0, 0, 6, 6});
    EXPECT_EQ(bitmap.Map(), c.expected) << c.what;
  }
}

// The standard border is two rings thick, each with one colour for left and top and another for
// right and bottom. The flat border keeps a single ring in two colours, and the ultra-flat one a
// single ring in one colour.
TEST(cxClassicLooksFramesPixels, ControlBordersOfEachLook) {
  ExpectFrames({
      {"standard", [](TcxCanvas* C, const RECT& R) { Standard()->PaintBorder(C, R); },
       Rows({"SSSSSH", "SDDDLH", "SD..LH", "SD..LH", "SLLLLH", "HHHHHH"})},
      {"flat", [](TcxCanvas* C, const RECT& R) { Flat()->PaintBorder(C, R); },
       Rows({"SSSSSH", "S....H", "S....H", "S....H", "S....H", "HHHHHH"})},
      {"ultra-flat", [](TcxCanvas* C, const RECT& R) { UltraFlat()->PaintBorder(C, R); },
       Rows({"SSSSSS", "S....S", "S....S", "S....S", "S....S", "SSSSSS"})},
  });
}

TEST(cxClassicLooksFramesPixels, ButtonFramesOfEachLookAndState) {
  // Normal, hot and disabled share this map: the standard frame changes only for the default and
  // pressed states. In both rings the right and bottom colour also takes the top right and bottom
  // left corners.
  const std::string standardRaised = Rows({"HHHHHD", "HLLLSD", "HL..SD", "HL..SD", "HSSSSD", "DDDDDD"});
  // One ring, the same for normal and hot; the pressed frame has the two colours swapped.
  const std::string flatRaised = Rows({"HHHHHS", "H....S", "H....S", "H....S", "H....S", "SSSSSS"});
  // Hot, pressed and disabled look alike in the frame, so only the fill can tell them apart.
  const std::string ultraHighlighted = Rows({"hhhhhh", "h....h", "h....h", "h....h", "h....h", "hhhhhh"});
  // The default state adds an outer ring to the normal frame. For the standard look that makes
  // three rings, which cover all 36 pixels and leave no middle, while the flat look reaches two.
  // The ultra-flat look has two rings of one colour. A pressed standard button keeps the K ring
  // but has a single flat ring inside it.
  ExpectFrames({
      {"standard default", ButtonFrame(Standard(), cxbsDefault),
       Rows({"KKKKKK", "KHHHDK", "KHLSDK", "KHSSDK", "KDDDDK", "KKKKKK"})},
      {"standard normal", ButtonFrame(Standard(), cxbsNormal), standardRaised},
      {"standard hot", ButtonFrame(Standard(), cxbsHot), standardRaised},
      {"standard disabled", ButtonFrame(Standard(), cxbsDisabled), standardRaised},
      {"standard pressed", ButtonFrame(Standard(), cxbsPressed),
       Rows({"KKKKKK", "KSSSSK", "KS..SK", "KS..SK", "KSSSSK", "KKKKKK"})},
      {"flat default", ButtonFrame(Flat(), cxbsDefault),
       Rows({"KKKKKK", "KHHHSK", "KH..SK", "KH..SK", "KSSSSK", "KKKKKK"})},
      {"flat normal", ButtonFrame(Flat(), cxbsNormal), flatRaised},
      {"flat hot", ButtonFrame(Flat(), cxbsHot), flatRaised},
      {"flat pressed", ButtonFrame(Flat(), cxbsPressed),
       Rows({"SSSSSH", "S....H", "S....H", "S....H", "S....H", "HHHHHH"})},
      {"ultra-flat default", ButtonFrame(UltraFlat(), cxbsDefault),
       Rows({"WWWWWW", "WWWWWW", "WW..WW", "WW..WW", "WWWWWW", "WWWWWW"})},
      {"ultra-flat normal", ButtonFrame(UltraFlat(), cxbsNormal),
       Rows({"TTTTTT", "T....T", "T....T", "T....T", "T....T", "TTTTTT"})},
      {"ultra-flat hot", ButtonFrame(UltraFlat(), cxbsHot), ultraHighlighted},
      {"ultra-flat pressed", ButtonFrame(UltraFlat(), cxbsPressed), ultraHighlighted},
      {"ultra-flat disabled", ButtonFrame(UltraFlat(), cxbsDisabled), ultraHighlighted},
  });
}

// The outer ring belongs to the look and stays the same across states. In the flat and ultra-flat
// looks the inner ring follows the state: w for normal and hot, F for pressed and disabled. The
// standard box has a two-coloured inner ring instead.
TEST(cxClassicLooksFramesPixels, CheckBoxBordersTakeTheInnerColourFromTheState) {
  ExpectFrames({
      {"standard", CheckBorder(Standard(), cxbsNormal),
       Rows({"DDDDDL", "DSSSHL", "DS..HL", "DS..HL", "DHHHHL", "LLLLLL"})},
      {"flat normal", CheckBorder(Flat(), cxbsNormal),
       Rows({"SSSSSH", "SwwwwH", "Sw..wH", "Sw..wH", "SwwwwH", "HHHHHH"})},
      {"flat pressed", CheckBorder(Flat(), cxbsPressed),
       Rows({"SSSSSH", "SFFFFH", "SF..FH", "SF..FH", "SFFFFH", "HHHHHH"})},
      {"ultra-flat hot", CheckBorder(UltraFlat(), cxbsHot),
       Rows({"TTTTTT", "TwwwwT", "Tw..wT", "Tw..wT", "TwwwwT", "TTTTTT"})},
      {"ultra-flat disabled", CheckBorder(UltraFlat(), cxbsDisabled),
       Rows({"TTTTTT", "TFFFFT", "TF..FT", "TF..FT", "TFFFFT", "TTTTTT"})},
  });
}

TEST(cxClassicLooksFramesPixels, FooterBordersOfEachLook) {
  // Raised and sunken are the same ring with H and S exchanged. The standard and flat looks share
  // both maps, so a change to one look's footer shows up as a mismatch for that look alone.
  const std::string raised = Rows({"HHHHHS", "H....S", "H....S", "H....S", "H....S", "SSSSSS"});
  const std::string sunken = Rows({"SSSSSH", "S....H", "S....H", "S....H", "S....H", "HHHHHH"});
  // The ultra-flat footer draws only its right and bottom sides, while its cells get a closed box
  // in one colour.
  ExpectFrames({
      {"standard footer", [](TcxCanvas* C, const RECT& R) { Standard()->PaintFooterBorder(C, R); }, raised},
      {"flat footer", [](TcxCanvas* C, const RECT& R) { Flat()->PaintFooterBorder(C, R); }, raised},
      {"ultra-flat footer", [](TcxCanvas* C, const RECT& R) { UltraFlat()->PaintFooterBorder(C, R); },
       Rows({".....S", ".....S", ".....S", ".....S", ".....S", "SSSSSS"})},
      {"standard footer cell", [](TcxCanvas* C, const RECT& R) { Standard()->PaintFooterCellBorder(C, R); },
       sunken},
      {"flat footer cell", [](TcxCanvas* C, const RECT& R) { Flat()->PaintFooterCellBorder(C, R); }, sunken},
      {"ultra-flat footer cell",
       [](TcxCanvas* C, const RECT& R) { UltraFlat()->PaintFooterCellBorder(C, R); },
       Rows({"SSSSSS", "S....S", "S....S", "S....S", "S....S", "SSSSSS"})},
  });
}

// A side that is not in the set leaves its pixels alone, and the sides that are drawn run the full
// length: with left and top given, the top row reaches the right edge in all 6 pixels.
TEST(cxClassicLooksFramesPixels, TabsBackgroundFramesOnlyTheGivenSides) {
  // The lambdas that use this set copy it, so they do not depend on the lifetime of the local.
  const TcxBorders leftAndTop = {bLeft, bTop};
  ExpectFrames({
      {"standard",
       [=](TcxCanvas* C, const RECT& R) { Standard()->PaintTabsBackground(C, R, leftAndTop, false); },
       Rows({"HHHHHH", "H.....", "H.....", "H.....", "H.....", "H....."})},
      {"flat, right and bottom",
       [](TcxCanvas* C, const RECT& R) {
         // The opposite pair of sides, to show that the set is honoured for right and bottom too;
         // the shared corner is drawn, and the other two corners belong to the one drawn side that
         // touches them.
         Flat()->PaintTabsBackground(C, R, {bRight, bBottom}, false);
       },
       Rows({".....S", ".....S", ".....S", ".....S", ".....S", "SSSSSS"})},
      {"ultra-flat",
       [=](TcxCanvas* C, const RECT& R) { UltraFlat()->PaintTabsBackground(C, R, leftAndTop, false); },
       Rows({"SSSSSS", "S.....", "S.....", "S.....", "S.....", "S....."})},
  });
}

}  // namespace classiclooksframes
