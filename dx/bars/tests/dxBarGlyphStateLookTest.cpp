// A button's own glyph shows its state: its transparent colour (the bottom-left pixel) leaves the
// button showing, a disabled one is embossed, and in the flat look an inactive one is lightened and
// a hot one raised over its shadow.
#include <string>

#include "dx/bars/dxBarGlyphLook.h"
#include "dx/bars/tests/ShownToolbarFixture.h"
#include "platform/forms/ImgList.h"

namespace {

class DxBarGlyphStateLookTest : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    button = AddItem<TdxBarButton>(u"Cut");
    AddItem<TdxBarButton>(u"Copy");
    TBitmap glyph;
    RedBlock(glyph, 8);
    button->SetGlyph(&glyph);
    Pump();
  }

  // Fuchsia around a red block of the middle half of the columns: the bottom-left pixel makes
  // fuchsia transparent.
  static void RedBlock(TBitmap& Glyph, int Size) {
    Glyph.SetSize(Size, Size);
    Glyph.Canvas()->Brush()->SetColor(clFuchsia);
    Glyph.Canvas()->FillRect(RECT{0, 0, Size, Size});
    Glyph.Canvas()->Brush()->SetColor(clRed);
    Glyph.Canvas()->FillRect(RECT{Size / 4, 0, Size - Size / 4, Size});
  }

  // The glyph along the button's middle row: r red, l red lightened, s shadow, h highlight,
  // f the glyph's transparent fuchsia; anything else (the button) is left out.
  std::string GlyphRow() {
    Pump();
    const RECT r = ScreenRectOf(bar->ItemLinks()->Items(0));
    const int y = (r.top + r.bottom) / 2;
    std::string row;
    for (int x = r.left + 2; x < r.right - 2; ++x) {  // inside the button's frame
      const COLORREF c = ScreenPixel(x, y);
      if (c == RGB(255, 0, 0))
        row += 'r';
      else if (c == RGB(255, 76, 76))
        row += 'l';
      else if (c == RGB(255, 0, 255))
        row += 'f';
      else if (c == GetSysColor(COLOR_BTNSHADOW))
        row += 's';
      else if (c == GetSysColor(COLOR_BTNHIGHLIGHT))
        row += 'h';
    }
    return row;
  }

  TdxBarButton* button = nullptr;
};

TEST_F(DxBarGlyphStateLookTest, TheGlyphShowsTheButtonsState) {
  struct TCase {
    const char* name;
    TdxBarManagerStyle style;
    bool enabled, hot;
    const char* expected;
  } cases[] = {
      {"standard", bmsStandard, true, false, "rrrr"},
      {"standard, hot", bmsStandard, true, true, "rrrr"},
      {"standard, disabled: embossed", bmsStandard, false, false, "ssssh"},
      {"flat, inactive: lightened", bmsFlat, true, false, "llll"},
      {"flat, hot: raised one pixel over its shadow two pixels further", bmsFlat, true, true, "rrrrss"},
      {"flat, disabled: the shadow colour alone", bmsFlat, false, false, "ssss"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    manager->SetStyle(c.style);
    button->SetEnabled(c.enabled);
    MoveTo(c.hot ? Centre(bar->ItemLinks()->Items(0)) : form->ClientToScreen(POINT{400, 300}));
    Wait(100);
    EXPECT_EQ(GlyphRow(), c.expected);
  }
}

TEST_F(DxBarGlyphStateLookTest, AListsImageTakesTheFlatLookToo) {
  auto* images = new TImageList(form);
  images->SetWidth(8);
  images->SetHeight(8);
  TBitmap image;
  RedBlock(image, 8);
  images->AddMasked(&image, clFuchsia);
  manager->SetImages(images);
  button->SetGlyph(nullptr);
  button->SetImageIndex(0);
  manager->SetStyle(bmsFlat);
  EXPECT_EQ(GlyphRow(), "llll") << "inactive";
  MoveTo(Centre(bar->ItemLinks()->Items(0)));
  EXPECT_EQ(GlyphRow(), "rrrrss") << "hot";
  manager->SetStyle(bmsStandard);
  EXPECT_EQ(GlyphRow(), "rrrr") << "the list's own rendering";
}

TEST_F(DxBarGlyphStateLookTest, LighteningInactiveGlyphsCanBeTurnedOff) {
  manager->SetStyle(bmsFlat);
  SetLightenInactiveGlyphs(false);
  Toolbar()->Invalidate();
  EXPECT_EQ(GlyphRow(), "rrrr");
  SetLightenInactiveGlyphs(true);
  Toolbar()->Invalidate();
  EXPECT_EQ(GlyphRow(), "llll");
}

TEST_F(DxBarGlyphStateLookTest, AGlyphOfOneColourIsDrawnWhole) {
  TBitmap solid;
  solid.SetSize(8, 8);
  solid.Canvas()->Brush()->SetColor(clRed);
  solid.Canvas()->FillRect(RECT{0, 0, 8, 8});
  button->SetGlyph(&solid);
  EXPECT_EQ(GlyphRow(), "rrrrrrrr");
}

}  // namespace
