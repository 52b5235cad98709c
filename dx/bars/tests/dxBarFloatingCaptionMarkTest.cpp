// A floating toolbar's mark sits in its caption: hot under the mouse, and a click opens and closes
// the quick-customizing window below it.
#include <gtest/gtest.h>

#include "dx/bars/dxBarQuickCustomizing.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace floating_caption_mark {

class DxBarFloatingCaptionMarkTest : public DxBarUiTest, public testing::WithParamInterface<TdxBarManagerStyle> {
 protected:
  // The mark's rectangle on the screen.
  static RECT MarkOnScreen(TdxBarControl* Control) {
    RECT mark = Control->GetMarkRect();
    const POINT origin = Control->ClientToScreen(POINT{0, 0});
    OffsetRect(&mark, origin.x, origin.y);
    return mark;
  }
};

TEST_P(DxBarFloatingCaptionMarkTest, TheCaptionMarkOpensTheQuickCustomizingWindow) {
  manager->SetStyle(GetParam());
  TdxBar* bar = MakeFloatingBar(200, 250, {u"Cut", u"Copy"});
  auto* control = static_cast<TdxBarControl*>(bar->Control());
  const RECT mark = MarkOnScreen(control);
  ASSERT_FALSE(IsRectEmpty(&mark)) << "a floating bar shows no mark";
  RECT window;
  GetWindowRect(control->Handle(), &window);
  NONCLIENTMETRICS metrics;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  const int captionTop = window.top + GetSystemMetrics(SM_CYFRAME);
  EXPECT_EQ(mark.top, captionTop) << "the mark is not in the caption";
  EXPECT_EQ(mark.bottom, captionTop + metrics.iSmCaptionHeight);
  // The triangle pointing down, in the middle of the mark, in the caption's text colour.
  const POINT middle = CentreOf(mark);
  EXPECT_EQ(ScreenPixel(middle.x, middle.y - 1), GetSysColor(COLOR_CAPTIONTEXT));

  MoveTo(middle);
  EXPECT_EQ(control->MarkState(), 1);
  ClickAt(middle);
  EXPECT_EQ(control->MarkState(), 2);
  TdxBarQuickControl* quick = OpenQuickControl();
  ASSERT_NE(quick, nullptr);
  ASSERT_TRUE(quick->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(quick->Handle()));
  RECT shown;
  GetWindowRect(quick->Handle(), &shown);
  EXPECT_GE(shown.top, mark.bottom - 1) << "the window does not hang below the mark";
  EXPECT_EQ(bar->DockingStyle(), dsNone) << "the click moved the bar";

  ClickAt(middle);
  EXPECT_EQ(OpenQuickControl(), nullptr);
  EXPECT_NE(control->MarkState(), 2);
  MoveTo(POINT{900, 700});
  EXPECT_EQ(control->MarkState(), 0);
}

INSTANTIATE_TEST_SUITE_P(Looks, DxBarFloatingCaptionMarkTest, testing::Values(bmsEnhanced, bmsFlat));

}  // namespace floating_caption_mark

namespace floating_caption_mark {

using DxBarFloatingCloseButtonHotTest = DxBarUiTest;

// In the flat look the caption's close button lights up under the mouse and goes dark after it.
TEST_F(DxBarFloatingCloseButtonHotTest, TheFlatCloseButtonIsHotUnderTheMouse) {
  manager->SetStyle(bmsFlat);
  TdxBar* bar = MakeFloatingBar(200, 250, {u"Cut", u"Copy"});
  const POINT centre = CloseButtonOf(bar);
  RECT window;
  GetWindowRect(bar->Control()->Handle(), &window);
  // The button's top left corner: its frame when hot, the caption otherwise.
  NONCLIENTMETRICS metrics;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  const POINT corner{window.right - GetSystemMetrics(SM_CXFRAME) - metrics.iSmCaptionHeight,
                     window.top + GetSystemMetrics(SM_CYFRAME)};
  const COLORREF dark = ScreenPixel(corner.x, corner.y);
  ASSERT_NE(dark, GetSysColor(COLOR_HIGHLIGHT));
  MoveTo(centre);
  EXPECT_EQ(ScreenPixel(corner.x, corner.y), GetSysColor(COLOR_HIGHLIGHT)) << "not hot under the mouse";
  MoveTo(POINT{900, 700});
  EXPECT_EQ(ScreenPixel(corner.x, corner.y), dark) << "still hot after the mouse left";
  EXPECT_TRUE(bar->Visible());
}

}  // namespace floating_caption_mark
