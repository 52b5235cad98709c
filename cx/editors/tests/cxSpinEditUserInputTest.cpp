// A spin edit's read-only state against every path a user steps it by (keys, wheel, buttons,
// typing), and characters of several units typed into its numeric text.
#include <gtest/gtest.h>

#include "cx/editors/cxEditViewInfo.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_spin_edit_user_input_test {

// Each test puts a new spin edit on a form and works it with simulated input and a clock advanced
// by hand. ButtonCentre reads the button's bounds to find where to press, and is called once the
// form is shown. Refused input is judged against the value and text noted just before it, a
// stopped repeat by a value that stands still while time passes.
class SpinEditUserInput : public CxControlsTest {
 protected:
  static POINT ButtonCentre(TcxSpinEdit* e, int index) {
    const RECT b = e->EditViewInfo()->Button(index)->Bounds;
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }
};

// The setting may come before the edit is shown, while it is shown without focus, or after the
// user has begun to step.
enum class ReadOnlyMoment { BeforeShow, AfterShow, WhileEditing };

TEST_F(SpinEditUserInput, ReadOnlyRefusesKeysWheelButtonsAndTyping) {
  for (auto moment : {ReadOnlyMoment::BeforeShow, ReadOnlyMoment::AfterShow, ReadOnlyMoment::WhileEditing}) {
    SCOPED_TRACE(static_cast<int>(moment));
    auto* form = MakeForm();
    auto* spin = Add<TcxSpinEdit>(form, 10, 10, 120, 24);
    spin->SetValue(5);
    if (moment == ReadOnlyMoment::BeforeShow) spin->ActiveProperties()->SetReadOnly(true);
    form->Show();
    Pump();
    if (moment == ReadOnlyMoment::AfterShow) spin->ActiveProperties()->SetReadOnly(true);
    spin->SetFocus();
    Pump();
    // The step from 5 to 6 proves that the edit took input until now; 6 is then the value that
    // must stay.
    if (moment == ReadOnlyMoment::WhileEditing) {
      Key(VK_UP);
      ASSERT_EQ(spin->Value(), Variant(6));
      spin->ActiveProperties()->SetReadOnly(true);
    }
    const Variant before = spin->Value();
    const String text = spin->Text();
    for (UINT vk : {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT}) Key(vk);
    SimulateWheel(120, At(spin, 20, 12));
    Pump();
    SimulateWheel(-120, At(spin, 20, 12));
    Pump();
    ASSERT_GE(spin->EditViewInfo()->ButtonCount(), 2);
    for (int b : {0, 1}) {
      const POINT p = ButtonCentre(spin, b);
      Down(spin, p.x, p.y);
      // The timer is checked while the button is still down, and 600 ms would be enough for
      // repeats on an editable edit.
      EXPECT_FALSE(spin->IsRepeatTimerRunning());
      Advance(600);
      Up(spin, p.x, p.y);
    }
    // With the caret after the digits, an accepted 7 would turn 5 into 57.
    Key(VK_END);
    SimulateText(u"7");
    Pump();
    EXPECT_EQ(spin->Value(), before);
    EXPECT_EQ(spin->Text(), text);
    delete form;
    Forget(form);
    Pump();
  }
}

TEST_F(SpinEditUserInput, EmojiAndCombiningMarkTypedIntoTheNumberAreDropped) {
  auto* form = MakeForm();
  auto* spin = Add<TcxSpinEdit>(form, 10, 10, 120, 24);
  ShowFocused(form, spin);
  spin->SetText(String());
  // The emoji takes two UTF-16 units and the combining mark one; none may reach the text or break
  // up the digits around them.
  SimulateText(u"1\U0001F600" u"2\u0308" u"3");
  Pump();
  EXPECT_EQ(spin->Text(), u"123");
  Key(VK_UP);
  EXPECT_EQ(spin->Value(), Variant(124));
}

TEST_F(SpinEditUserInput, ButtonHeldThenOwnerHiddenStopsTheRepeat) {
  auto* form = MakeForm();
  auto* spin = Add<TcxSpinEdit>(form, 10, 10, 120, 24);
  ShowFocused(form, spin);
  const POINT p = ButtonCentre(spin, 0);
  Down(spin, p.x, p.y);
  Advance(450);
  const Variant held = spin->Value();
  // A value other than 0 shows that the press did step, so the later comparison means something.
  EXPECT_NE(held.AsDouble(), 0);
  form->Hide();
  Pump();
  Advance(1000);
  EXPECT_EQ(spin->Value(), held);
  EXPECT_FALSE(spin->IsRepeatTimerRunning());
  // The release comes when the form is already hidden, and no mouse capture may remain.
  SimulateMouseUp(TSimButton::Left, At(spin, p.x, p.y));
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace cx_spin_edit_user_input_test
