// Pens and brushes kept across a change of the system colours: a control keeps its own brush and its
// canvas's for its whole life, and must paint in the new scheme once the colours changed.
#include "platform/forms/Graphic.h"
#include "platform/forms/tests/FormsTestUtil.h"
#include "platform/gdi/Objects.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/SysColors.h"

namespace {

constexpr COLORREF kChangedFace = RGB(200, 220, 200);
constexpr COLORREF kChangedShadow = RGB(90, 110, 90);

COLORREF BrushColour(TBrush& brush) {
  LOGBRUSH made{};
  GetObject(brush.Handle(), sizeof made, &made);
  return made.lbColor;
}

COLORREF PenColour(TPen& pen) {
  LOGPEN made{};
  GetObject(pen.Handle(), sizeof made, &made);
  return made.lopnColor;
}

TEST(SystemColourHandles, PenAndBrushMadeBeforeAColourChangeTakeTheNewColours) {
  TBrush face;
  face.SetColor(clBtnFace);
  TPen shadow;
  shadow.SetColor(clBtnShadow);
  TBrush fixed;
  fixed.SetColor(clRed);
  ASSERT_EQ(BrushColour(face), GetSysColor(COLOR_BTNFACE));
  ASSERT_EQ(PenColour(shadow), GetSysColor(COLOR_BTNSHADOW));
  const HBRUSH fixedHandle = fixed.Handle();

  TScopeExit classic([] { ResetSysColors(); });
  const int indexes[] = {COLOR_BTNFACE, COLOR_BTNSHADOW};
  const COLORREF changed[] = {kChangedFace, kChangedShadow};
  SetSysColors(2, indexes, changed);

  EXPECT_EQ(BrushColour(face), kChangedFace);
  EXPECT_EQ(PenColour(shadow), kChangedShadow);
  // A colour of its own is no system colour: the brush keeps its handle.
  EXPECT_EQ(fixed.Handle(), fixedHandle);
}

// A bitmap's canvas keeps its pen and brush selected between paints: drawn again with the same
// system colours after the change, it draws in the new ones.
TEST(SystemColourHandles, ACanvasKeptBetweenPaintsDrawsInTheNewColours) {
  TBitmap bitmap;
  bitmap.SetSize(8, 8);
  TCanvas* canvas = bitmap.Canvas();
  canvas->Brush()->SetColor(clBtnFace);
  canvas->Pen()->SetColor(clBtnShadow);
  auto paint = [canvas] {
    canvas->FillRect(RECT{0, 0, 8, 4});
    canvas->MoveTo(0, 6);
    canvas->LineTo(8, 6);
  };
  paint();
  ASSERT_EQ(ColorToColorRef(canvas->Pixels(2, 2)), GetSysColor(COLOR_BTNFACE));
  ASSERT_EQ(ColorToColorRef(canvas->Pixels(2, 6)), GetSysColor(COLOR_BTNSHADOW));

  TScopeExit classic([] { ResetSysColors(); });
  const int indexes[] = {COLOR_BTNFACE, COLOR_BTNSHADOW};
  const COLORREF changed[] = {kChangedFace, kChangedShadow};
  SetSysColors(2, indexes, changed);
  paint();

  EXPECT_EQ(ColorToColorRef(canvas->Pixels(2, 2)), kChangedFace);
  EXPECT_EQ(ColorToColorRef(canvas->Pixels(2, 6)), kChangedShadow);
}

}  // namespace
