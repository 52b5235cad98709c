#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarPaintStyleTest : public DxBarUiTest {};

// On a toolbar a button is as long as what its paint style shows: the caption (its text plus the
// font's 12 points), the glyph (ButtonWidth, 23), or both (text + 4 + 23); a plain button without a
// glyph shows its caption, whatever else lacks a glyph keeps the glyph's room.
TEST_F(DxBarPaintStyleTest, AToolbarButtonIsAsLongAsWhatItsPaintStyleShows) {
  struct TCase {
    TdxBarPaintStyle style;
    bool glyph;
    int length;
  };
  const int text = 4 * 8;  // "Open" in the fixed font
  const TCase cases[] = {
      {psStandard, false, text + 12},     {psStandard, true, 23},         {psCaption, true, text + 12},
      {psCaption, false, text + 12},      {psCaptionInMenu, true, 23},    {psCaptionInMenu, false, 23},
      {psCaptionGlyph, true, text + 27},  {psCaptionGlyph, false, text + 27},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.style) << " " << c.glyph);
    TdxBar* bar = manager->Bars()->Add();
    bar->SetFloatLeft(200);
    bar->SetFloatTop(150);
    TdxBarButton* button = AddButton(bar, u"Open");
    button->SetPaintStyle(c.style);
    if (c.glyph) button->Glyph()->SetSize(16, 16);
    bar->SetVisible(true);
    Pump();
    RECT r = bar->ItemLinks()->Items(0)->ItemRect();
    EXPECT_EQ(r.right - r.left, c.length);
    delete bar;
  }
}

}  // namespace
