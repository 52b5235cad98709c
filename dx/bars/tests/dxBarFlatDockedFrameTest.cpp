// The frame of a docked bar in the flat look: an outer ring in the button-face colour and an inner
// ring in the bar's background whose corners take the outer colour, rounding the frame off.
#include "dx/bars/tests/ShownToolbarFixture.h"
#include "platform/gdi/Objects.h"

namespace {

class DxBarFlatDockedFrameTest : public ShownToolbarTest {};

TEST_F(DxBarFlatDockedFrameTest, TheInnerRingsCornersRoundTheFrameOff) {
  AddItem<TdxBarButton>(u"Open");
  manager->SetStyle(bmsFlat);
  Pump();
  RECT window;
  GetWindowRect(Toolbar()->Handle(), &window);
  LOGBRUSH background{};
  GetObject(Toolbar()->GetBackgroundBrush(), sizeof(background), &background);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  ASSERT_NE(background.lbColor, face);
  const int right = window.right - 1, bottom = window.bottom - 1, middle = (window.left + window.right) / 2;
  EXPECT_EQ(ScreenPixel(middle, window.top), face);
  EXPECT_EQ(ScreenPixel(middle, window.top + 1), background.lbColor);
  for (POINT corner : {POINT{window.left + 1, window.top + 1}, POINT{right - 1, window.top + 1},
                       POINT{window.left + 1, bottom - 1}, POINT{right - 1, bottom - 1}})
    EXPECT_EQ(ScreenPixel(corner.x, corner.y), face) << corner.x - window.left << "," << corner.y - window.top;
}

}  // namespace
