// The image of the glyph strip that a button shows on screen while pressed with the mouse.
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace glyph_pressed {

class CxButtonPressedGlyphTest : public CxControlsTest {};

TEST_F(CxButtonPressedGlyphTest, PressedButtonShowsTheThirdImageOnlyWhenTheStripHasOne) {
  struct PressCase {
    std::initializer_list<TColor> strip;
    TColor pressed;
  };
  // The glyph's centre on a 90 x 30 button without a caption: margin (90 - 16 + 1) / 2, top 7.
  constexpr int kGlyphX = 37 + 8, kGlyphY = 7 + 8;
  for (const PressCase& c : {PressCase{{clRed}, clRed}, PressCase{{clRed, clGreen}, clRed},
                             PressCase{{clRed, clGreen, clBlue}, clBlue},
                             PressCase{{clRed, clGreen, clBlue, clYellow}, clBlue}}) {
    SCOPED_TRACE(c.strip.size());
    TForm* form = MakeForm();
    auto* b = Add<TcxButton>(form, 10, 20, 90, 30);
    b->SetCaption(u"");
    b->SetGlyph(cxMakeGlyphStrip(c.strip).get());
    EXPECT_EQ(b->NumGlyphs(), static_cast<int>(c.strip.size()));
    form->Show();
    Pump();
    EXPECT_EQ(ScreenPixel(b, kGlyphX, kGlyphY), ColorToRGB(clRed));
    Down(b, 10, 10);
    EXPECT_EQ(ScreenPixel(b, kGlyphX, kGlyphY), ColorToRGB(c.pressed));
    Up(b, 10, 10);
    EXPECT_EQ(ScreenPixel(b, kGlyphX, kGlyphY), ColorToRGB(clRed));
    Forget(form);
    delete form;
    Pump();
  }
}

}  // namespace glyph_pressed
