// A shown container whose style listens to a style controller: the controller's look reaches the
// screen without a forced repaint, and the controller freed while the container is shown leaves it
// drawn in its own look again.
#include <memory>

#include "cx/foundation/cxContainer.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

class CxContainerFollowsControllerTest : public CxShownFormTest {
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

  TcxContainer* container_ = nullptr;
};

TEST_F(CxContainerFollowsControllerTest, TheControllersLookGivenAfterShowIsDrawnAndGoesWithTheController) {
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

}  // namespace
