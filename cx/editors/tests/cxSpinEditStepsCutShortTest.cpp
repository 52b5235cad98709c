// Stepping a spin edit cut short: Esc pressed while a button is held or after steps, the focus taken
// away while an arrow key holds a button, and the edit freed while its button repeats.
#include <gtest/gtest.h>

#include "cx/editors/tests/cxSpinEditButtonsFixture.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace cx_spin_edit_steps_cut_short_test {

class SpinEditStepsCutShort : public SpinEditButtonsFixture {
 protected:
  void SetUp() override {
    SpinEditButtonsFixture::SetUp();
    other = Add<TEdit>(form, 200, 10, 80, 21);
    spin->SetValue(5);
    ShowFocused(form, spin);
  }
  TEdit* other = nullptr;
};

// Esc is a key other than a stepping arrow: the held button lets go at once, though the mouse is
// still down on it, and the steps made since the focus came are abandoned.
TEST_F(SpinEditStepsCutShort, EscWhileAButtonIsHeldEndsTheRepeatAndRestoresTheValue) {
  const POINT up = Centre(1);
  MoveTo(spin, up.x, up.y);
  Down(spin, up.x, up.y);
  Advance(410);
  ASSERT_EQ(spin->Value().AsInteger(), 7);
  Key(VK_ESCAPE);
  EXPECT_FALSE(spin->IsRepeatTimerRunning());
  EXPECT_EQ(State(1), ebsNormal);
  EXPECT_EQ(spin->Value().AsInteger(), 5);
  EXPECT_EQ(spin->Text(), u"5");
  Advance(500);
  EXPECT_EQ(spin->Value().AsInteger(), 5) << "no step after Esc while the mouse stays down";
  Up(spin, up.x, up.y);
  EXPECT_EQ(spin->Value().AsInteger(), 5);
  EXPECT_EQ(GetCapture(), nullptr);
}

// Steps by key, wheel and button, then Esc: the value and text of the focus entry come back, and
// leaving the edit stores nothing.
TEST_F(SpinEditStepsCutShort, EscAfterStepsOfEveryKindGivesBackTheValueOfTheFocusEntry) {
  Key(VK_UP);
  Key(VK_UP);
  SimulateWheel(-120, At(spin, 20, 12));
  Pump();
  Click(spin, Centre(1).x, Centre(1).y);
  ASSERT_EQ(spin->Text(), u"7");
  Key(VK_ESCAPE);
  EXPECT_EQ(spin->Text(), u"5");
  EXPECT_EQ(spin->Value().AsInteger(), 5);
  other->SetFocus();
  Pump();
  EXPECT_EQ(spin->EditValue(), Variant(5));
  EXPECT_EQ(spin->Text(), u"5");
}

TEST_F(SpinEditStepsCutShort, FocusTakenWhileAnArrowKeyHoldsAButtonDrawsItNormal) {
  SimulateKeyDown(VK_DOWN);
  Pump();
  ASSERT_EQ(State(0), ebsPressed);
  Click(other, 5, 5);
  ASSERT_TRUE(other->Focused());
  EXPECT_EQ(spin->ArrowKeyState(), 0);
  EXPECT_EQ(State(0), ebsNormal);
  SimulateKeyUp(VK_DOWN);
  Pump();
  EXPECT_EQ(spin->Value().AsInteger(), 4);
}

// Freed while its button repeats: the timer and the mouse capture go with it.
TEST_F(SpinEditStepsCutShort, FreedWhileAButtonRepeats) {
  const POINT down = Centre(0);
  Down(spin, down.x, down.y);
  Advance(450);
  ASSERT_TRUE(spin->IsRepeatTimerRunning());
  ASSERT_EQ(GetCapture(), spin->Handle());
  delete spin;
  spin = nullptr;
  Advance(500);
  EXPECT_EQ(GetCapture(), nullptr);
  SimulateMouseUp(TSimButton::Left, At(form, 10 + down.x, 10 + down.y));
  Pump();
  Click(other, 5, 5);
  EXPECT_TRUE(other->Focused()) << "the form takes the mouse again";
}

}  // namespace cx_spin_edit_steps_cut_short_test
