// The drop-down button's glyph given to an editor that is already shown: the button shows it at
// once, at its own width, and shows the arrow again when the glyph is taken away.
#include "dx/editors/dxDropDownEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Graphic.h"

namespace {

class DxDropDownGlyphOnShownEditorTest : public DxEditorsTest {
 protected:
  // The pixels of the editor's right end, as wide as a scroll bar, that are exactly Colour.
  static int CountAtRightEnd(TControl* Edit, TColor Colour) {
    RECT w;
    GetWindowRect(static_cast<TWinControl*>(Edit)->Handle(), &w);
    w.left = w.right - GetSystemMetrics(SM_CXVSCROLL) - 2;
    int n = 0;
    for (COLORREF c : ReadScreenPixels(w)) n += c == static_cast<COLORREF>(ColorToRGB(Colour));
    return n;
  }
};

}  // namespace

TEST_F(DxDropDownGlyphOnShownEditorTest, AGlyphGivenToAShownEditorIsDrawnAtOnceAndTakenAwayAgain) {
  auto* edit = ShowOnNewHost<TdxInplaceDropDownEdit>();
  const int arrowInk = CountAtRightEnd(edit, clBtnText);
  ASSERT_GT(arrowInk, 0) << "the arrow";
  ASSERT_EQ(CountAtRightEnd(edit, clRed), 0);

  TBitmap glyph;
  glyph.SetSize(8, 8);
  glyph.Canvas()->Brush()->SetColor(clWhite);  // the bottom-left colour: transparent
  glyph.Canvas()->FillRect(RECT{0, 0, 8, 8});
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect(RECT{2, 2, 6, 6});
  edit->SetButtonGlyph(&glyph);
  Pump();
  EXPECT_EQ(CountAtRightEnd(edit, clRed), 16) << "the glyph's red square";
  auto view = edit->CreateViewData(false);
  auto* data = static_cast<TdxDropDownEditViewData*>(view.get());
  TdxEditViewInfo info;
  edit->EditClass()->CalcViewInfo(data, false, info);
  ASSERT_EQ(data->ButtonCount, 1);
  EXPECT_EQ(data->Buttons[0].Width, 8 + 4) << "a 3-D button around the glyph";

  edit->SetButtonGlyph(nullptr);
  Pump();
  EXPECT_EQ(CountAtRightEnd(edit, clRed), 0);
  EXPECT_EQ(CountAtRightEnd(edit, clBtnText), arrowInk) << "the arrow again";
}
