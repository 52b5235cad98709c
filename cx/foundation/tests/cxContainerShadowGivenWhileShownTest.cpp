// A shadow given to a shown container inside an update bracket or with a whole style copied: the
// control grows by the shadow once (or not at all when the bracket takes it back), the visible frame
// keeps its size, and the screen shows the shadow strips with the parent through the corners.
#include "cx/foundation/cxContainer.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

class CxContainerShadowTest : public CxShownFormTest {
 protected:
  void SetUp() override {
    CxShownFormTest::SetUp();
    form_->SetColor(clBtnFace);
    container_ = Add<TcxContainer>(form_, 10, 10, 100, 24);
    container_->SetTabStop(false);
    Pump();
  }
  void ExpectShadowDrawn(TcxContainer* c) {
    EXPECT_EQ(c->Width(), 103);
    EXPECT_EQ(c->Height(), 27);
    EXPECT_EQ(ScreenPixel(c, 50, 24), ColorToRGB(clBtnShadow)) << "the bottom strip";
    EXPECT_EQ(ScreenPixel(c, 100, 12), ColorToRGB(clBtnShadow)) << "the right strip";
    EXPECT_EQ(ScreenPixel(c, 2, 24), ColorToRGB(clBtnFace)) << "the bottom-left corner shows the form";
    EXPECT_EQ(ScreenPixel(c, 100, 2), ColorToRGB(clBtnFace)) << "the top-right corner shows the form";
    EXPECT_EQ(ScreenPixel(c, 1, 12), ColorToRGB(clBtnShadow)) << "the frame stays where it was";
  }

  TcxContainer* container_ = nullptr;
};

TEST_F(CxContainerShadowTest, ShadowOnAndOffInOneUpdateBracketLeavesTheSize) {
  container_->Style()->BeginUpdate();
  container_->Style()->SetShadow(true);
  container_->Style()->SetBorderColor(clRed);
  container_->Style()->SetShadow(false);
  container_->Style()->EndUpdate();
  Pump();
  EXPECT_EQ(container_->Width(), 100);
  EXPECT_EQ(container_->Height(), 24);
}

TEST_F(CxContainerShadowTest, ShadowCopiedWithAStyleGrowsTheContainerOnce) {
  TcxCustomContainerStyle source(nullptr, false);
  source.SetShadow(true);
  source.SetEdges(cxBordersAll);
  source.SetHotTrack(false);
  container_->SetStyle(&source);
  Pump();
  ExpectShadowDrawn(container_);
  EXPECT_FALSE(container_->Style()->HotTrack());
}

}  // namespace
