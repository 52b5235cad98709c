// The system colours changed while a container is shown: its frame and its disabled fill are drawn
// in the new colours without anything but the change itself.
#include "cx/foundation/cxContainer.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/SysColors.h"

namespace {

// Puts the system colours back when a test ends, also after a failed ASSERT, so that no later test
// reads a changed colour. It cannot be copied, because a copy's destructor would reset the colours
// too early.
class SysColoursRestored {
 public:
  SysColoursRestored() = default;
  ~SysColoursRestored() { ResetSysColors(); }
  SysColoursRestored(const SysColoursRestored&) = delete;
  SysColoursRestored& operator=(const SysColoursRestored&) = delete;
};

class CxContainerSystemColoursTest : public CxShownFormTest {
 protected:
  void SetUp() override {
    CxShownFormTest::SetUp();
    container_ = Add<TcxContainer>(form_, 10, 10, 100, 24);
    container_->SetTabStop(false);
    Pump();
  }
  // Only pumps messages after the change, with no Invalidate or Repaint, so a new pixel colour
  // shows that the control itself reacted.
  static void SetSysColour(int AIndex, COLORREF AColour) {
    SetSysColors(1, &AIndex, &AColour);
    Pump();
  }

  SysColoursRestored restored_;
  TcxContainer* container_ = nullptr;
};

TEST_F(CxContainerSystemColoursTest, IdleUltraFlatFrameTakesTheNewShadowColour) {
  ASSERT_EQ(container_->ViewInfo()->BorderColor, clBtnShadow);
  SetSysColour(COLOR_BTNSHADOW, RGB(0, 128, 0));
  // Column 1 crosses the left side of the frame halfway down, and row 1 crosses its top side.
  EXPECT_EQ(ScreenPixel(container_, 1, 12), RGB(0, 128, 0));
  EXPECT_EQ(ScreenPixel(container_, 50, 1), RGB(0, 128, 0));
}

TEST_F(CxContainerSystemColoursTest, DisabledFillTakesTheNewFaceColour) {
  container_->SetEnabled(false);
  Pump();
  EXPECT_EQ(ScreenPixel(container_, 50, 12), ColorToRGB(clBtnFace));
  SetSysColour(COLOR_BTNFACE, RGB(200, 100, 50));
  EXPECT_EQ(ScreenPixel(container_, 50, 12), RGB(200, 100, 50));
}

}  // namespace
