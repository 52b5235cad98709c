// A double click on a spin button is a second press and click of it: two steps, two OnClick, no
// OnDblClick and no repeat left running; a double click on the text is the control's OnDblClick
// and steps nothing.
#include <gtest/gtest.h>

#include "cx/editors/tests/cxSpinEditButtonsFixture.h"

namespace spin_edit_double_click {

class SpinEditDoubleClick : public SpinEditButtonsFixture {
 protected:
  void DoubleClickAt(POINT P) {
    clock_->Advance(1000);
    const POINT screen = At(spin, P.x, P.y);
    SimulateMouseMove(screen);
    SimulateClick(TSimButton::Left, screen);
    SimulateClick(TSimButton::Left, screen);
    Pump();
  }
};

TEST_F(SpinEditDoubleClick, OnAButtonItStepsTwiceAndOnTheTextItIsTheControlsDoubleClick) {
  int doubleClicks = 0, clicks = 0;
  spin->OnDblClick = [&doubleClicks](TObject*) { ++doubleClicks; };
  spin->OnClick = [&clicks](TObject*) { ++clicks; };
  form->Show();
  Pump();
  spin->SetFocus();
  Pump();

  DoubleClickAt(Centre(1));
  EXPECT_EQ(spin->Text(), u"2");
  EXPECT_EQ(doubleClicks, 0);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(spin->IsRepeatTimerRunning());
  Advance(600);
  EXPECT_EQ(spin->Text(), u"2");

  DoubleClickAt(Centre(0));
  EXPECT_EQ(spin->Text(), u"0");

  DoubleClickAt(POINT{8, 12});
  EXPECT_EQ(spin->Text(), u"0");
  EXPECT_EQ(doubleClicks, 1);
}

}  // namespace spin_edit_double_click
