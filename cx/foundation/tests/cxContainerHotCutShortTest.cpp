// A hot-tracked container as the screen shows it: the hot frame is drawn under the pointer, not while
// a key is held, and a container hidden or freed while hot neither stays hot nor keeps polling.
#include <gtest/gtest.h>

#include "cx/foundation/cxContainer.h"
#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace cx_container_hot_cut_short_test {

class ContainerHotCutShort : public CxControlsTest {
 protected:
  TcxContainer* MakeContainer() {
    form = MakeForm(100, 100, 300, 200);
    auto* c = new TcxContainer(form);
    c->Style()->LookAndFeel()->SetKind(lfUltraFlat);
    c->SetParent(form);
    c->SetBounds(20, 20, 120, 40);
    auto* other = Add<TButton>(form, 20, 150, 80, 24);
    form->Show();
    Pump();
    other->SetFocus();
    Pump();
    return c;
  }
  // The ultra-flat frame's left side, one pixel in from the bounds.
  static TColor Frame(TcxContainer* c) { return ScreenPixel(c, 1, 20); }
  TForm* form = nullptr;
};

TEST_F(ContainerHotCutShort, TheHotFrameIsDrawnUnderThePointerButNotWhileAKeyIsHeld) {
  TcxContainer* c = MakeContainer();
  ASSERT_EQ(Frame(c), ColorToRGB(clBtnShadow));
  SimulateKeyDown(VK_SHIFT);
  MoveTo(c, 60, 20);
  MoveTo(c, 62, 20);
  EXPECT_EQ(Frame(c), ColorToRGB(clBtnShadow)) << "no hot look while Shift is held";
  SimulateKeyUp(VK_SHIFT);
  MoveTo(c, 64, 20);
  EXPECT_EQ(Frame(c), ColorToRGB(clHighlight));
  MoveTo(form, 250, 150);
  Advance(30);
  EXPECT_EQ(Frame(c), ColorToRGB(clBtnShadow));
}

TEST_F(ContainerHotCutShort, HiddenWhileHotItIsNotHotWhenShownAgain) {
  TcxContainer* c = MakeContainer();
  MoveTo(c, 60, 20);
  ASSERT_EQ(Frame(c), ColorToRGB(clHighlight));
  c->SetVisible(false);
  Advance(30);
  MoveTo(form, 250, 150);
  Advance(30);
  EXPECT_FALSE(cxIsMouseTracking(c));
  c->SetVisible(true);
  Pump();
  Advance(30);
  EXPECT_FALSE(c->ViewInfo()->ContainerState.Contains(cstHot));
  EXPECT_EQ(Frame(c), ColorToRGB(clBtnShadow));
}

TEST_F(ContainerHotCutShort, FreedWhileHotItStopsPolling) {
  TcxContainer* c = MakeContainer();
  MoveTo(c, 60, 20);
  ASSERT_TRUE(cxIsMouseTracking(c));
  const int timers = cxMouseTrackingTimerCount();
  delete c;
  EXPECT_EQ(cxMouseTrackingTimerCount(), timers - 1);
  Advance(50);  // the leave polling must not look at the freed container
  MoveTo(form, 250, 150);
  Advance(50);
}

}  // namespace cx_container_hot_cut_short_test
