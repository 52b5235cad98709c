// A shown container's colour given on the control itself, not through its style: the background is
// painted in the new colour at once, whether the colour is set or follows the parent.
#include "cx/foundation/cxContainer.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

class CxContainerColourGivenWhileShownTest : public CxShownFormTest {
 protected:
  void SetUp() override {
    CxShownFormTest::SetUp();
    container_ = Add<TcxContainer>(form_, 10, 10, 120, 40);
    Pump();
  }
  // Well inside the border, where no inner control covers the background.
  TColor Background() { return ScreenPixel(container_, 60, 20); }

  TcxContainer* container_ = nullptr;
};

TEST_F(CxContainerColourGivenWhileShownTest, TheControlsOwnColourIsPaintedAtOnce) {
  ASSERT_EQ(Background(), ColorToRGB(clWindow));
  container_->SetColor(clYellow);
  Pump();
  EXPECT_EQ(container_->ViewInfo()->BackgroundColor, clYellow);
  EXPECT_EQ(Background(), ColorToRGB(clYellow));
  // The style's colour is the control's: both ways keep showing the last one given.
  container_->Style()->SetColor(clAqua);
  Pump();
  EXPECT_EQ(Background(), ColorToRGB(clAqua));
  container_->SetColor(clLime);
  Pump();
  EXPECT_EQ(Background(), ColorToRGB(clLime));
}

TEST_F(CxContainerColourGivenWhileShownTest, AColourTakenFromTheParentIsPaintedAtOnce) {
  container_->SetParentColor(true);
  Pump();
  form_->SetColor(clFuchsia);
  Pump();
  EXPECT_EQ(container_->Color(), clFuchsia);
  EXPECT_EQ(Background(), ColorToRGB(clFuchsia));
}

}  // namespace
