// Hot tracking cut short: a button freed or hidden while the mouse is over it stops its mouse-leave polling,
// and a button shown again does not stay hot once the mouse is elsewhere.
#include "cx/foundation/cxButtons.h"
#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

class HotTrackingCut : public CxControlsTest {
 protected:
  TcxButton* HotButton(TForm*& AForm) {
    AForm = MakeForm(100, 100, 300, 200);
    TcxButton* button = Add<TcxButton>(AForm, 20, 20, 100, 30);
    button->SetUseSystemPaint(false);
    AForm->Show();
    Pump();
    MoveTo(button, 50, 15);
    Advance(30);
    EXPECT_TRUE(button->Hot());
    return button;
  }
};

TEST_F(HotTrackingCut, ButtonFreedWhileHot) {
  TForm* form = nullptr;
  TcxButton* button = HotButton(form);
  const int tracking = cxMouseTrackingTimerCount();
  ASSERT_GE(tracking, 1);
  delete button;
  EXPECT_EQ(cxMouseTrackingTimerCount(), tracking - 1);
  Advance(100);  // the leave polling must not look at the freed button
  MoveTo(form, 250, 150);
  Advance(100);
}

TEST_F(HotTrackingCut, ButtonHiddenWhileHotIsNotHotWhenShownAgain) {
  TForm* form = nullptr;
  TcxButton* button = HotButton(form);
  button->SetVisible(false);
  Advance(50);
  MoveTo(form, 250, 150);
  Advance(50);
  button->SetVisible(true);
  Pump();
  Advance(50);
  EXPECT_FALSE(button->Hot());
}

}  // namespace
