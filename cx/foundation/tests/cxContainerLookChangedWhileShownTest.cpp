// A shown container's look changed from outside it, reaching the screen without a forced repaint: the
// style controller its style listens to (given after Show, and freed while shown, which leaves it drawn
// in its own look again), and the system colours.
#include <memory>

#include "cx/foundation/cxContainer.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/SysColors.h"

namespace {

class SysColoursRestored {
 public:
  SysColoursRestored() = default;
  ~SysColoursRestored() { ResetSysColors(); }
  SysColoursRestored(const SysColoursRestored&) = delete;
  SysColoursRestored& operator=(const SysColoursRestored&) = delete;
};

class CxContainerLookChangedWhileShownTest : public CxShownFormTest {
 protected:
  void SetUp() override {
    CxShownFormTest::SetUp();
    container_ = Add<TcxContainer>(form_, 10, 10, 100, 24);
    container_->SetTabStop(false);
    Pump();
  }
  // One pixel in from the control's left side: the one-pixel frame's line, or the dark inner bevel of a
  // three-dimensional frame.
  TColor InsideLeftLine() { return ScreenPixel(container_, 1, 12); }
  static void SetSysColour(int AIndex, COLORREF AColour) {
    SetSysColors(1, &AIndex, &AColour);
    Pump();
  }

  SysColoursRestored restored_;
  TcxContainer* container_ = nullptr;
};

TEST_F(CxContainerLookChangedWhileShownTest, TheControllersLookGivenAfterShowIsDrawnAndGoesWithTheController) {
  auto controller = std::make_unique<TcxStyleController>(nullptr);
  container_->Style()->SetStyleController(controller.get());
  Pump();
  ASSERT_EQ(container_->ViewInfo()->BorderStyle, cbsSingle);
  const TColor ownLook = InsideLeftLine();
  EXPECT_EQ(ownLook, ColorToRGB(clBtnShadow));

  controller->Style()->LookAndFeel()->SetKind(lfStandard);
  Pump();
  EXPECT_EQ(container_->ViewInfo()->BorderStyle, cbs3D);
  EXPECT_EQ(InsideLeftLine(), ColorToRGB(cl3DDkShadow));

  controller.reset();
  Pump();
  EXPECT_EQ(container_->Style()->StyleController(), nullptr);
  EXPECT_EQ(container_->Style()->LookAndFeel()->MasterLookAndFeel(), RootLookAndFeel());
  EXPECT_EQ(container_->ViewInfo()->BorderStyle, cbsSingle);
  EXPECT_EQ(InsideLeftLine(), ownLook);
}

TEST_F(CxContainerLookChangedWhileShownTest, IdleUltraFlatFrameTakesTheNewShadowColour) {
  ASSERT_EQ(container_->ViewInfo()->BorderColor, clBtnShadow);
  SetSysColour(COLOR_BTNSHADOW, RGB(0, 128, 0));
  EXPECT_EQ(ScreenPixel(container_, 1, 12), RGB(0, 128, 0));
  EXPECT_EQ(ScreenPixel(container_, 50, 1), RGB(0, 128, 0));
}

TEST_F(CxContainerLookChangedWhileShownTest, DisabledFillTakesTheNewFaceColour) {
  container_->SetEnabled(false);
  Pump();
  EXPECT_EQ(ScreenPixel(container_, 50, 12), ColorToRGB(clBtnFace));
  SetSysColour(COLOR_BTNFACE, RGB(200, 100, 50));
  EXPECT_EQ(ScreenPixel(container_, 50, 12), RGB(200, 100, 50));
}

}  // namespace
