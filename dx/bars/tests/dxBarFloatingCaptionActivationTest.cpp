// A floating bar kept on the screen while its form is inactive (HideFloatingBarsWhenInactive False)
// draws its caption in the inactive caption colour then, and in the active one once the form is
// active again.
#include <memory>

#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarFloatingCaptionActivationTest : public DxBarUiTest {
 protected:
  // What a person sees in the middle of the bar's caption, as a colour.
  static COLORREF CaptionColour(TdxBar* Bar) {
    RECT window;
    GetWindowRect(Bar->Control()->Handle(), &window);
    const int x = (window.left + window.right) / 2;
    const int y = window.top + GetSystemMetrics(SM_CYFRAME) + 1;
    const unsigned seen = SeenPixels(RECT{x, y, x + 1, y + 1})[0];
    return RGB((seen >> 16) & 0xFF, (seen >> 8) & 0xFF, seen & 0xFF);
  }
};

TEST_F(DxBarFloatingCaptionActivationTest, TheCaptionColourFollowsTheFormsActivation) {
  manager->SetHideFloatingBarsWhenInactive(false);
  TdxBar* floating = MakeFloatingBar(600, 400, {u"Alpha", u"Beta", u"Gamma"});
  const COLORREF active = GetSysColor(COLOR_ACTIVECAPTION);
  const COLORREF inactive = GetSysColor(COLOR_INACTIVECAPTION);
  ASSERT_NE(active, inactive);
  ASSERT_EQ(CaptionColour(floating), active);

  std::unique_ptr<TForm> other(OtherForm());
  other->Show();
  Pump();
  ASSERT_TRUE(IsWindowVisible(floating->Control()->Handle()));
  EXPECT_EQ(CaptionColour(floating), inactive);

  ClickAt(form->ClientToScreen(POINT{250, 300}));
  EXPECT_EQ(CaptionColour(floating), active);
}

}  // namespace
