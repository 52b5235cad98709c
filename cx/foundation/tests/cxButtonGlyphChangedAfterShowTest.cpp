// A button's glyph changed after the button is shown (its image count, its strip painted over, its
// transparent colour) and its image count read from a form file before or after the strip.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"

namespace glyph_after_show {

// A strip of 16 x 16 images on white (the corner colour, so transparent), image i holding a 12 x 12
// square of AColors[i].
std::unique_ptr<TBitmap> Strip(const std::vector<TColor>& AColors) {
  auto strip = std::make_unique<TBitmap>();
  strip->SetSize(16 * static_cast<int>(AColors.size()), 16);
  strip->Canvas()->Brush()->SetColor(clWhite);
  strip->Canvas()->FillRect({0, 0, strip->Width(), 16});
  for (size_t i = 0; i < AColors.size(); ++i) {
    strip->Canvas()->Brush()->SetColor(AColors[i]);
    const int left = 16 * static_cast<int>(i);
    strip->Canvas()->FillRect({left + 2, 2, left + 14, 14});
  }
  return strip;
}

class CxButtonGlyphAfterShow : public CxControlsTest {
 protected:
  TcxButton* ShowButton(TBitmap* AStrip) {
    TForm* form = MakeForm(100, 100, 300, 200);
    auto* b = Add<TcxButton>(form, 10, 10, 140, 40);
    b->LookAndFeel()->SetKind(lfStandard);
    b->SetUseSystemPaint(false);
    b->SetCaption(u"");
    b->SetGlyph(AStrip);
    form->Show();
    Pump();
    return b;
  }
  static int Count(TControl* c, TColor AColor) {
    const RECT client = c->ClientRect();
    int n = 0;
    for (TColor p : ScreenPixels(c, client)) n += ColorToRGB(p) == ColorToRGB(AColor);
    return n;
  }
};

// Each change reaches the screen by itself, without a repaint asked for.
TEST_F(CxButtonGlyphAfterShow, AGlyphChangeAfterShowingIsDrawn) {
  struct TCase {
    const char* Name;
    std::function<void(TcxButton*)> Change;
    TColor Gone, Appears;
  };
  const std::vector<TCase> cases = {
      // Two images: the up image is the red one; as one image the blue half shows too.
      {"image count lowered", [](TcxButton* b) { b->SetNumGlyphs(1); }, clNone, clBlue},
      {"strip painted over in place",
       [](TcxButton* b) {
         b->Glyph()->Canvas()->Brush()->SetColor(clLime);
         b->Glyph()->Canvas()->FillRect({2, 2, 14, 14});
       },
       clRed, clLime},
      {"strip replaced", [](TcxButton* b) { b->SetGlyph(Strip({clYellow, clBlue}).get()); }, clRed, clYellow},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto strip = Strip({clRed, clBlue});
    TcxButton* b = ShowButton(strip.get());
    ASSERT_EQ(b->NumGlyphs(), 2);
    ASSERT_EQ(Count(b, clRed), 144);
    ASSERT_EQ(Count(b, clBlue), 0);
    c.Change(b);
    Pump();
    if (c.Gone != clNone) {
      EXPECT_EQ(Count(b, c.Gone), 0);
    }
    EXPECT_EQ(Count(b, c.Appears), 144);
  }
}

// An image count that differs from what the strip's shape suggests comes back from a form file
// whether the form gives it before or after the strip.
TEST_F(CxButtonGlyphAfterShow, AStoredImageCountSurvivesEitherOrderOfTheForm) {
  TForm* form = MakeForm(100, 100, 300, 200);
  auto* written = Add<TcxButton>(form, 10, 10, 140, 40);
  auto strip = Strip({clRed, clBlue, clLime, clYellow});
  written->SetGlyph(strip.get());
  written->SetNumGlyphs(2);
  const String text = FormText(written);
  const String line = u"  NumGlyphs = 2\n";
  const size_t at = text.find(line);
  ASSERT_NE(at, String::npos) << StringToUtf8(text);
  String early = text;
  early.erase(at, line.size());
  early.insert(early.find(u'\n') + 1, line);
  ASSERT_LT(early.find(u"NumGlyphs"), early.find(u"Glyph.Data"));
  for (const String& given : {text, early}) {
    auto read = std::make_unique<TcxButton>(nullptr);
    read->SetParent(form);
    ReadFormText(given, read.get());
    EXPECT_EQ(read->NumGlyphs(), 2);
    EXPECT_EQ(read->Glyph()->Width(), 64);
  }
}

}  // namespace glyph_after_show
