// A spin edit stepped as a user steps it: the arrow keys and the wheel with each value type and
// increment, steps refused at the bounds, Ctrl required by UseCtrlIncrement, and a typed value
// brought into bounds set after it.
#include <gtest/gtest.h>

#include "cx/editors/cxSpinEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/FormatSettings.h"

namespace editors_outside_spin_steps_test {

// Drives a live spin edit with simulated keys, wheel turns and typing, then compares the text it
// shows. ShownSpin builds the form and gives the edit the focus, the test sets properties and a
// starting value, and input is sent before the text is read. Typing and wheel turns are followed
// by Pump, so that waiting messages are handled first. Tests that loop over cases delete the form
// at the end of each pass, so that no value or bound carries over. The constant here is the second
// argument of Key that holds Ctrl down.
constexpr UINT kOutsideSpinCtrl = 2;

class OutsideSpinSteps : public CxControlsTest {
 protected:
  // The form is shown before the focus is set, because a hidden window cannot take the focus and
  // the keys go to the focused control. Each call overwrites form_, so a loop must delete the old
  // form first.
  TcxSpinEdit* ShownSpin() {
    form_ = MakeForm();
    auto* edit = Add<TcxSpinEdit>(form_, 10, 10, 120, 24);
    form_->Show();
    edit->SetFocus();
    Pump();
    return edit;
  }
  // The point lies inside the 120 by 24 edit. One wheel notch is 120, and a positive delta steps
  // up.
  void Wheel(TcxSpinEdit* AEdit, int ADelta) {
    SimulateWheel(ADelta, At(AEdit, 20, 10));
    Pump();
  }
  TForm* form_ = nullptr;
};

TEST_F(OutsideSpinSteps, KeysStepByTheIncrementOfTheValueType) {
  struct {
    const char* name;
    TcxSpinEditValueType type;
    // An integer edit rounds the increment half to even: 2.5 steps by 2 and 3.5 by 4.
    double increment;
    // Equal bounds of 0 and 0 mean no bounds, which is why two steps down from 0 reach -2.
    double min, max;
    double start;
    UINT key;
    // Extra presses show that the value stays at a bound: from 9 the first press gives 10 and the
    // next two change nothing. A step that would pass the bound is dropped, not cut short: 9.5 + 1
    // is over 10, so 9.5 stays.
    int presses;
    const char16_t* shown;
  } cases[] = {
      {"int rounds 2.5 to 2", vtInt, 2.5, 0, 0, 0, VK_UP, 1, u"2"},
      {"int rounds 3.5 to 4", vtInt, 3.5, 0, 0, 0, VK_UP, 1, u"4"},
      {"float tenths show no residue", vtFloat, 0.1, 0, 0, 0, VK_UP, 3, u"0.3"},
      {"no bounds: below zero", vtInt, 1, 0, 0, 0, VK_DOWN, 2, u"-2"},
      {"a step past the bound is refused", vtFloat, 1, 0, 10, 9.5, VK_UP, 1, u"9.5"},
      {"a step onto the bound is taken", vtInt, 1, 0, 10, 9, VK_UP, 3, u"10"},
      {"down to the lower bound", vtInt, 5, -10, 10, 0, VK_DOWN, 3, u"-10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* edit = ShownSpin();
    auto* p = edit->ActiveProperties();
    p->SetValueType(c.type);
    p->Increment = c.increment;
    p->SetMinValue(c.min);
    p->SetMaxValue(c.max);
    // The value is set after the type and bounds, so the start is judged under the settings of its
    // own case.
    edit->SetValue(Variant(c.start));
    Pump();
    for (int i = 0; i < c.presses; ++i) Key(c.key);
    // The decimal separator is the locale's.
    String shown = c.shown;
    for (auto& ch : shown)
      if (ch == u'.') ch = FormatSettings().DecimalSeparator;
    EXPECT_EQ(edit->Text(), shown);
    delete form_;
    Forget(form_);
  }
}

TEST_F(OutsideSpinSteps, CtrlIncrementWantsCtrlForKeysButNotForTheWheel) {
  auto* edit = ShownSpin();
  // From here a plain arrow key does nothing, Ctrl with the arrow steps by 1, and the wheel steps
  // without Ctrl.
  edit->ActiveProperties()->UseCtrlIncrement = true;
  Key(VK_UP);
  EXPECT_EQ(edit->Text(), String(u"0"));
  Key(VK_UP, kOutsideSpinCtrl);
  EXPECT_EQ(edit->Text(), String(u"1"));
  Wheel(edit, 120);
  EXPECT_EQ(edit->Text(), String(u"2"));
  // Two notches down take 2 back to 0, one step for each notch.
  Wheel(edit, -120);
  Wheel(edit, -120);
  EXPECT_EQ(edit->Text(), String(u"0"));
}

TEST_F(OutsideSpinSteps, NoEditingLeavesKeysWheelAndTypingWithoutEffect) {
  auto* edit = ShownSpin();
  edit->ActiveProperties()->CanEdit = false;
  Key(VK_UP);
  Wheel(edit, 120);
  SimulateText(u"7");
  Pump();
  EXPECT_EQ(edit->Text(), String(u"0"));
  // CanEdit holds back only the user's input; a value set by the program still arrives.
  edit->SetValue(Variant(5));
  Pump();
  EXPECT_EQ(edit->Text(), String(u"5"));
}

TEST_F(OutsideSpinSteps, TypedValueMovedIntoBoundsSetAfterIt) {
  auto* edit = ShownSpin();
  edit->SelectAll();
  SimulateText(u"50");
  Pump();
  EXPECT_EQ(edit->Text(), String(u"50"));
  // Setting a bound corrects the value already typed: 50 is over 20 and becomes 20, with no key
  // pressed in between.
  edit->ActiveProperties()->SetMaxValue(20);
  Pump();
  EXPECT_EQ(edit->Text(), String(u"20"));
  // The correction must not clear the mark that the user changed the text.
  EXPECT_TRUE(edit->ModifiedAfterEnter());
}

TEST_F(OutsideSpinSteps, TypedValueStaysWithoutBounds) {
  auto* edit = ShownSpin();
  edit->SelectAll();
  SimulateText(u"-50");
  Pump();
  // A properties change with no bounds set moves nothing.
  edit->ActiveProperties()->SetValueType(vtInt);
  Pump();
  EXPECT_EQ(edit->Text(), String(u"-50"));
}

TEST_F(OutsideSpinSteps, LettersAndSeparatorOfAnIntegerAreDropped) {
  auto* edit = ShownSpin();
  edit->SelectAll();
  // Both the point and the comma are typed, so the result does not depend on which one the locale
  // uses.
  SimulateText(u"1a.,2");
  Pump();
  EXPECT_EQ(edit->Text(), String(u"12"));
}

TEST_F(OutsideSpinSteps, StepFromAnEmptyOrUnreadableTextStartsAtTheMinimum) {
  for (const char16_t* typed : {u"", u"-"}) {
    SCOPED_TRACE(StringToUtf8(String(typed)));
    auto* edit = ShownSpin();
    edit->ActiveProperties()->SetMinValue(5);
    edit->ActiveProperties()->SetMaxValue(10);
    edit->SelectAll();
    Key(VK_DELETE);
    // For the empty case this types nothing, and the text stays as the Delete key left it.
    SimulateText(typed);
    Pump();
    EXPECT_EQ(edit->Text(), String(typed));
    Key(VK_UP);
    // A text that gives no number counts as the minimum, so the step runs from 5 to 6.
    EXPECT_EQ(edit->Text(), String(u"6"));
    delete form_;
    Forget(form_);
  }
}

TEST_F(OutsideSpinSteps, IntegerStepsStopAtTheEndsOfTheType) {
  struct {
    const char* name;
    // Both ends of the 32-bit range are exact in a double, so the start value loses nothing. With
    // no bounds set, only the type itself can stop the step.
    double start;
    UINT key;
    const char16_t* shown;
  } cases[] = {
      {"largest up", 2147483647.0, VK_UP, u"2147483647"},
      {"smallest down", -2147483648.0, VK_DOWN, u"-2147483648"},
      {"largest down", 2147483647.0, VK_DOWN, u"2147483646"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* edit = ShownSpin();
    edit->SetValue(Variant(c.start));
    Pump();
    Key(c.key);
    EXPECT_EQ(edit->Text(), String(c.shown));
    delete form_;
    Forget(form_);
  }
}

TEST_F(OutsideSpinSteps, IntegerBoundsBeyondTheTypeGiveNoWrappedValue) {
  auto* edit = ShownSpin();
  auto* p = edit->ActiveProperties();
  // Both bounds lie far outside the 32-bit range of about 2.1 billion either way.
  p->SetMinValue(-1e12);
  p->SetMaxValue(1e12);
  edit->SelectAll();
  Key(VK_DELETE);
  EXPECT_EQ(edit->Text(), String());
  const Variant value = edit->GetValue();
  ASSERT_TRUE(VarIsNumeric(value));
  // The emptied edit must not give a positive value. Keeping just the low 32 bits of -1e12 would
  // give 727379968, which this check catches.
  EXPECT_LE(value.AsDouble(), 0);
  Key(VK_UP);
  const String shown = edit->Text();
  EXPECT_TRUE(shown.empty() || shown[0] == u'-') << StringToUtf8(shown);
}

}  // namespace editors_outside_spin_steps_test
