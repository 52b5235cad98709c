// Frames on chosen sides, two-colour and bevelled frames and inversion, read pixel by pixel from a
// small bitmap: each row of a picture is one row of the canvas.
#include <string>
#include <vector>

#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/win/SysColors.h"

namespace cx_canvas_frames {

// '.' white, 'r' red, 'b' blue, 'y' yellow, '?' anything else.
char Letter(TColor c) {
  if (c == ColorToRGB(clWhite)) return '.';
  if (c == ColorToRGB(clRed)) return 'r';
  if (c == ColorToRGB(clBlue)) return 'b';
  if (c == ColorToRGB(clYellow)) return 'y';
  return '?';
}

// Reads the canvas from the top row down, one string a row and one letter a pixel, so a failed
// comparison prints both pictures and the wrong pixel can be found by eye.
std::vector<std::string> Picture(TTestCanvas& c) {
  std::vector<std::string> rows;
  for (int y = 0; y < c.Height(); ++y) {
    std::string row;
    for (int x = 0; x < c.Width(); ++x) row += Letter(c.Pixel(x, y));
    rows.push_back(row);
  }
  return rows;
}

// The picture needs one string for each canvas row and one letter for each column, here 5 strings
// of 6 letters, because the vectors are compared whole.
struct FrameCase {
  const char* name;
  TColor color;
  int width;
  TcxBorders borders;
  std::vector<std::string> picture;
};

TEST(CxCanvasFrames, FrameRectDrawsTheChosenSidesInTheirWidth) {
  const FrameCase cases[] = {
      {"all sides", clRed, 1, cxBordersAll, {"rrrrrr", "r....r", "r....r", "r....r", "rrrrrr"}},
      {"left and bottom, 2 wide", clRed, 2, {bLeft, bBottom}, {"rr....", "rr....", "rr....", "rrrrrr", "rrrrrr"}},
      {"top and right", clRed, 1, {bTop, bRight}, {"rrrrrr", ".....r", ".....r", ".....r", ".....r"}},
      {"no side", clRed, 3, {}, {"......", "......", "......", "......", "......"}},
      {"clDefault keeps the brush", clDefault, 1, {bRight}, {".....y", ".....y", ".....y", ".....y", ".....y"}},
  };
  for (const FrameCase& fc : cases) {
    SCOPED_TRACE(fc.name);
    TTestCanvas c(6, 5);
    // The brush is yellow in each case, so a red picture proves that the given colour wins over
    // the brush, and a yellow one that clDefault fell back to it.
    c.Cx()->Brush()->SetColor(clYellow);
    c.Cx()->FrameRect({0, 0, 6, 5}, fc.color, fc.width, fc.borders);
    EXPECT_EQ(Picture(c), fc.picture);
  }
}

TEST(CxCanvasFrames, TwoColourFrameGivesTheLeftTopColourOnlyTheTopLeftCorner) {
  TTestCanvas c(5, 4);
  c.Cx()->DrawTwoColorFrame({0, 0, 5, 4}, clRed, clBlue);
  EXPECT_EQ(Picture(c), (std::vector<std::string>{"rrrrb", "r...b", "r...b", "bbbbb"}));

  TTestCanvas wide(6, 6);
  // With no bottom side the left strip runs down to the last row. Where the top and right strips
  // meet, the whole 2 x 2 corner in columns 4 and 5 goes to the right-bottom colour.
  wide.Cx()->DrawTwoColorFrame({0, 0, 6, 6}, clRed, clBlue, {bLeft, bTop, bRight}, 2);
  EXPECT_EQ(Picture(wide), (std::vector<std::string>{"rrrrbb", "rrrrbb", "rr..bb", "rr..bb", "rr..bb", "rr..bb"}));
}

TEST(CxCanvasFrames, BevelFrameTakesTheSystemColoursOfItsKind) {
  struct Case {
    bool sunken, outer;
    TColor leftTop, rightBottom;
  } cases[] = {
      {true, true, clBtnShadow, clBtnHighlight},
      {true, false, cl3DDkShadow, cl3DLight},
      {false, true, cl3DLight, cl3DDkShadow},
      {false, false, clBtnHighlight, clBtnShadow},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "sunken " << k.sunken << ", outer " << k.outer);
    TTestCanvas c(5, 5, clRed);
    c.Cx()->DrawBevelFrame({0, 0, 5, 5}, k.sunken, k.outer);
    EXPECT_EQ(c.Pixel(0, 0), ColorToRGB(k.leftTop));
    // Index 3 is the last pixel before the corner at 4, so these checks pin the exact place where
    // one colour gives way to the other.
    EXPECT_EQ(c.Pixel(0, 3), ColorToRGB(k.leftTop));
    EXPECT_EQ(c.Pixel(3, 0), ColorToRGB(k.leftTop));
    EXPECT_EQ(c.Pixel(4, 0), ColorToRGB(k.rightBottom));
    EXPECT_EQ(c.Pixel(0, 4), ColorToRGB(k.rightBottom));
    EXPECT_EQ(c.Pixel(4, 4), ColorToRGB(k.rightBottom));
    EXPECT_EQ(c.Pixel(2, 2), ColorToRGB(clRed));
  }
}

TEST(CxCanvasFrames, InvertRectInvertsOnlyTheRectangleAndLeavesTheCopyModeAsItWas) {
  TTestCanvas c(6, 3, clWhite);
  c.Cx()->Brush()->SetColor(clRed);
  c.Cx()->FillRect({0, 0, 3, 3});
  // Covers columns 1 to 4 of row 1, two pixels on red and two on white. The right side is
  // exclusive, so (5, 1) lies just outside, as does (1, 0) above. Red (255, 0, 0) inverts to (0,
  // 255, 255), which is aqua.
  c.Cx()->InvertRect({1, 1, 5, 2});
  EXPECT_EQ(c.Pixel(1, 1), ColorToRGB(clAqua));  // red inverted
  EXPECT_EQ(c.Pixel(4, 1), ColorToRGB(clBlack));  // white inverted
  EXPECT_EQ(c.Pixel(5, 1), ColorToRGB(clWhite));
  EXPECT_EQ(c.Pixel(1, 0), ColorToRGB(clRed));
  EXPECT_EQ(c.Canvas()->CopyMode(), cmSrcCopy);
}

TEST(CxCanvasFrames, SetBrushColorKeepsTheBrushWhenTheColourIsTheSame) {
  TTestCanvas c(2, 2);
  c.Cx()->Brush()->SetColor(clRed);
  const HDC dc = c.Cx()->Handle();
  // The selected GDI object is compared, not the colour: a colour check would also pass if an
  // equal brush had been selected in its place.
  const HGDIOBJ before = GetCurrentObject(dc, OBJ_BRUSH);
  c.Cx()->SetBrushColor(clRed);
  EXPECT_EQ(GetCurrentObject(c.Cx()->Handle(), OBJ_BRUSH), before);
  c.Cx()->SetBrushColor(clBlue);
  c.Cx()->FillRect({0, 0, 2, 2});
  EXPECT_EQ(c.Pixel(1, 1), ColorToRGB(clBlue));
}

}  // namespace cx_canvas_frames
