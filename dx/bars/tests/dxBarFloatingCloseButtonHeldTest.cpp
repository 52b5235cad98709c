// The close button of a floating bar held down: it shows pressed only under the mouse, and a press
// that lost the mouse capture closes nothing when the button goes up over it.
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/gdi/Objects.h"

namespace {

class DxBarFloatingCloseButtonHeldTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    manager->SetStyle(bmsFlat);
    floating = MakeFloatingBar(300, 300, {u"One", u"Two"});
    manager->OnBarClose = [this](TObject*, TdxBar*) { ++closed; };
    button = CloseButtonOf(floating);
  }
  // Inside the button's frame, away from its cross.
  COLORREF ButtonFace() const {
    NONCLIENTMETRICS metrics;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    const int half = metrics.iSmCaptionHeight / 2;
    return ScreenPixel(button.x - half + 2, button.y - half + 2);
  }
  static COLORREF BrushColour(HBRUSH Brush) {
    LOGBRUSH info{};
    GetObject(Brush, sizeof(info), &info);
    return info.lbColor;
  }

  TdxBar* floating = nullptr;
  POINT button{};
  int closed = 0;
};

TEST_F(DxBarFloatingCloseButtonHeldTest, HeldAwayFromTheButtonItShowsNeitherPressedNorHot) {
  TdxBarControl* control = floating->Control();
  MoveTo(button);
  ASSERT_EQ(ButtonFace(), BrushColour(control->GetSelectedBrush()));
  SimulateMouseDown(TSimButton::Left, button);
  Pump();
  EXPECT_EQ(ButtonFace(), BrushColour(control->GetDownBrush()));
  SimulateMouseMove(POINT{button.x - 60, button.y + 40});
  Pump();
  EXPECT_EQ(ButtonFace(), GetSysColor(COLOR_INACTIVECAPTION));
  SimulateMouseMove(button);
  Pump();
  EXPECT_EQ(ButtonFace(), BrushColour(control->GetDownBrush()));
  SimulateMouseUp(TSimButton::Left, button);
  Pump();
  EXPECT_FALSE(floating->Visible());
  EXPECT_EQ(closed, 1);
}

TEST_F(DxBarFloatingCloseButtonHeldTest, APressThatLostTheCaptureClosesNothing) {
  MoveTo(button);
  SimulateMouseDown(TSimButton::Left, button);
  Pump();
  ASSERT_EQ(GetCapture(), floating->Control()->Handle());
  ReleaseCapture();
  Pump();
  SimulateMouseUp(TSimButton::Left, button);
  Pump();
  EXPECT_TRUE(floating->Visible());
  EXPECT_EQ(closed, 0);
  // A new press and release still closes it.
  ClickAt(button);
  EXPECT_FALSE(floating->Visible());
  EXPECT_EQ(closed, 1);
}

}  // namespace
