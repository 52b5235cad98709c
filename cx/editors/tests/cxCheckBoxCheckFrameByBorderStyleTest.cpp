// The 2-pixel frame a stand-alone check box draws around its check without a theme: the style's
// border against the check, the background outside it.
#include <gtest/gtest.h>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxEditStyle.h"
#include "cx/editors/tests/ShownEditForm.h"

namespace {

class CxCheckBoxCheckFrame : public ShownEditForm {
 protected:
  // The colour of the pixel AOffset pixels left of the check, halfway down it.
  static COLORREF LeftOfCheck(TcxCheckBox* ABox, int AOffset) {
    const RECT check = static_cast<TcxCustomCheckBoxViewInfo*>(ABox->EditViewInfo())->CheckRect;
    const std::vector<COLORREF> pixels = Pixels(ABox);
    return pixels[(check.top + check.bottom) / 2 * ABox->ClientWidth() + check.left - AOffset];
  }
};

TEST_F(CxCheckBoxCheckFrame, EachBorderStyleIsDrawnAgainstTheCheck) {
  struct Case {
    const char* what;
    TcxEditBorderStyle style;
    TColor borderColor;   // clNone: not assigned
    TColor outer, inner;  // 2 and 1 pixels left of the check
  };
  const Case cases[] = {
      {"single, no colour given", ebsSingle, clNone, clWhite, clBtnShadow},
      {"single, red", ebsSingle, clRed, clWhite, clRed},
      {"thick, red", ebsThick, clRed, clRed, clRed},
      {"flat", ebsFlat, clNone, clBtnShadow, clBtnFace},
      {"3-D", ebs3D, clNone, clBtnShadow, cl3DDkShadow},
  };
  for (const Case& c : cases) {
    auto* box = Place<TcxCheckBox>(10, 10);
    box->Properties()->SetCaption(u"Box");
    box->Style()->SetColor(clWhite);
    box->Style()->SetBorderStyle(c.style);
    if (c.borderColor != clNone) box->Style()->SetBorderColor(c.borderColor);
    Settle();
    EXPECT_EQ(LeftOfCheck(box, 2), ColorToRGB(c.outer)) << c.what;
    EXPECT_EQ(LeftOfCheck(box, 1), ColorToRGB(c.inner)) << c.what;
    delete box;
  }
}

TEST_F(CxCheckBoxCheckFrame, ASingleBorderTakesTheColourItsStyleControllerGives) {
  auto* controller = new TcxEditStyleController(Form());
  controller->Style()->SetBorderColor(clRed);
  auto* box = Place<TcxCheckBox>(10, 10);
  box->Style()->SetColor(clWhite);
  box->Style()->SetBorderStyle(ebsSingle);
  box->Style()->SetStyleController(controller);
  Settle();
  EXPECT_EQ(LeftOfCheck(box, 1), ColorToRGB(clRed));
}

}  // namespace
