// A shown spin edit stepped as a user steps it: arrow keys (with and without Ctrl), the wheel and
// a held button on the virtual clock; refused steps at the bounds; typed characters in both
// locales; read-only and CanEdit against every path; leaving with a value out of bounds.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/String.h"
#include "platform/win/Shell.h"

namespace spin_edit_shown_steps {

// Each test builds a form with two spin edits through ShownSpin, drives the first with simulated
// keys, wheel turns, mouse presses or clock advances, and compares its text or value. The form and
// both edits sit in fixture members that ShownSpin overwrites, so a test that shows several forms
// deletes each one and calls Forget on it before the next. Properties are set in the callback
// before the form shows, or on the shown edit. The locale and the application's exception handler
// outlive a test, so TearDown resets both.
constexpr UINT kCtrl = 2;

class SpinEditShownSteps : public CxControlsTest {
 protected:
  // The handler goes first because it can hold a reference to a vector local to the test, which no
  // longer exists when TearDown runs.
  void TearDown() override {
    Application->OnException = nullptr;
    CxControlsTest::TearDown();
    SetLocale("ru-RU");
  }
  // ABeforeShow runs once the edit is on the form but before it is shown and focused, so its
  // settings are in force from the first paint. The second edit, moved down to 60, gives Tab
  // somewhere to go.
  TcxSpinEdit* ShownSpin(const std::function<void(TcxSpinEdit*)>& ABeforeShow = nullptr) {
    form_ = MakeForm();
    spin_ = PlacedEdit<TcxSpinEdit>(form_);
    other_ = PlacedEdit<TcxSpinEdit>(form_);
    other_->SetTop(60);
    if (ABeforeShow) ABeforeShow(spin_);
    ShowFocused(form_, spin_);
    return spin_;
  }
  TcxCustomSpinEditProperties* P() { return spin_->ActiveProperties(); }
  String Text() { return spin_->Text(); }
  // The point is in the edit's own coordinates. Button 0 steps down and button 1 steps up.
  POINT ButtonMiddle(int AIndex) {
    const RECT b = spin_->EditViewInfo()->Button(AIndex)->Bounds;
    return POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }
  void Wheel(int ADelta, UINT AModifiers = 0) {
    // Ctrl goes down before the wheel turns and comes up after it, as when a user holds the key.
    if (AModifiers & kCtrl) SimulateKeyDown(VK_CONTROL);
    SimulateWheel(ADelta, At(spin_, 20, 10));
    if (AModifiers & kCtrl) SimulateKeyUp(VK_CONTROL);
    Pump();
  }
  // Everything one user gesture of each kind can do to the value.
  void TryEveryPath() {
    // On an edit that takes input, up and down steps can cancel out, so unchanged text alone does
    // not prove a refusal; the caller checks ModifiedAfterEnter as well.
    Key(VK_UP);
    Key(VK_DOWN, kCtrl);
    Wheel(120);
    Wheel(-120);
    const POINT up = ButtonMiddle(1);
    Click(spin_, up.x, up.y);
    SimulateText(u"7");
    Key(VK_BACK);
    Pump();
  }

  TForm* form_ = nullptr;
  TcxSpinEdit* spin_ = nullptr;
  TcxSpinEdit* other_ = nullptr;
};

// Halves go to the even neighbour: 2.5 steps to 2, not 3, while 3.5 steps to 4. Three additions of
// 0.1 in binary give slightly more than 0.3, yet the text has to read 0.3.
TEST_F(SpinEditShownSteps, StepsRoundTheIncrementForIntegersAndShowCleanFloats) {
  struct TCase {
    TcxSpinEditValueType Type;
    double Increment;
    int Ups;
    const char16_t* Expected;
  };
  const TCase cases[] = {
      {vtInt, 2.5, 1, u"2"},
      {vtInt, 3.5, 1, u"4"},
      {vtInt, 1, 3, u"3"},
      {vtFloat, 0.1, 3, u"0.3"},
  };
  SetLocale("en-US");
  for (const TCase& c : cases) {
    ShownSpin([&c](TcxSpinEdit* s) {
      s->ActiveProperties()->SetValueType(c.Type);
      s->ActiveProperties()->Increment = c.Increment;
    });
    for (int i = 0; i < c.Ups; ++i) Key(VK_UP);
    EXPECT_EQ(Text(), String(c.Expected)) << c.Increment;
    EXPECT_TRUE(spin_->ModifiedAfterEnter());
    // Each case gets a new form, so no value, setting or focus carries over.
    delete form_;
    Forget(form_);
  }
}

// From 9.5 a step of 1 would give 10.5, above 10, so the value stays at 9.5 and does not move to
// 10. The step down to 8.5 shows that the refused steps left nothing behind.
TEST_F(SpinEditShownSteps, AStepLeavingTheRangeIsRefusedNotClamped) {
  SetLocale("en-US");
  ShownSpin([](TcxSpinEdit* s) {
    s->ActiveProperties()->SetValueType(vtFloat);
    s->ActiveProperties()->SetMinValue(0);
    s->ActiveProperties()->SetMaxValue(10);
  });
  spin_->SetValue(9.5);
  Key(VK_UP);
  EXPECT_EQ(Text(), u"9.5");
  Wheel(120);
  EXPECT_EQ(Text(), u"9.5");
  Key(VK_DOWN);
  EXPECT_EQ(Text(), u"8.5");
}

TEST_F(SpinEditShownSteps, WithoutBoundsTheValueStepsBelowZero) {
  ShownSpin();
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(Text(), u"-2");
  EXPECT_EQ(VarToStr(spin_->Value()), u"-2");
}

// Plain Up leaves 0 and Ctrl+Up gives 1. The two wheel turns then reach -1 only if both step, with
// Ctrl and without.
TEST_F(SpinEditShownSteps, CtrlIncrementLeavesThePlainArrowsAlone) {
  ShownSpin([](TcxSpinEdit* s) { s->ActiveProperties()->UseCtrlIncrement = true; });
  Key(VK_UP);
  EXPECT_EQ(Text(), u"0");
  Key(VK_UP, kCtrl);
  EXPECT_EQ(Text(), u"1");
  Wheel(-120, kCtrl);
  Wheel(-120);
  EXPECT_EQ(Text(), u"-1");
}

// The button's pixels are compared before, during and after the hold, so the drawing is checked
// along with the state. The one press makes one step.
TEST_F(SpinEditShownSteps, AHeldUpKeyDrawsTheUpperButtonPressedUntilItsRelease) {
  ShownSpin();
  const RECT up = spin_->EditViewInfo()->Button(1)->Bounds;
  const std::vector<TColor> normal = ScreenPixels(spin_, up);
  SimulateKeyDown(VK_UP);
  Pump();
  EXPECT_EQ(spin_->ArrowKeyState(), 1);
  EXPECT_NE(ScreenPixels(spin_, up), normal);
  SimulateKeyUp(VK_UP);
  Pump();
  EXPECT_EQ(spin_->ArrowKeyState(), 0);
  EXPECT_EQ(ScreenPixels(spin_, up), normal);
  EXPECT_EQ(Text(), u"1");
}

// The press steps at once to -1. Nothing more happens by 390 ms, the second step has come by 410
// ms, and the next 300 ms add three, giving -5. Away from the button 300 ms add nothing; back on
// it, 200 ms add two, giving -7, without the longer first wait.
TEST_F(SpinEditShownSteps, AHeldButtonRepeatsOnTheClockOnlyWhileThePointerIsOnIt) {
  ShownSpin();
  const POINT down = ButtonMiddle(0);
  MoveTo(spin_, down.x, down.y);
  Down(spin_, down.x, down.y);
  EXPECT_EQ(Text(), u"-1");
  Advance(390);
  EXPECT_EQ(Text(), u"-1");
  Advance(20);
  EXPECT_EQ(Text(), u"-2");
  Advance(300);
  EXPECT_EQ(Text(), u"-5");
  MoveTo(spin_, down.x, -40);
  Advance(300);
  EXPECT_EQ(Text(), u"-5");
  MoveTo(spin_, down.x, down.y);
  Advance(200);
  EXPECT_EQ(Text(), u"-7");
  Up(spin_, down.x, down.y);
  EXPECT_FALSE(spin_->IsRepeatTimerRunning());
  Advance(500);
  EXPECT_EQ(Text(), u"-7");
}

TEST_F(SpinEditShownSteps, ReadOnlyAndCanEditRefuseEveryPathButCode) {
  const std::function<void(TcxSpinEdit*)> refusals[] = {
      [](TcxSpinEdit* s) { s->ActiveProperties()->SetReadOnly(true); },
      [](TcxSpinEdit* s) { s->ActiveProperties()->CanEdit = false; },
  };
  // Each refusal is tried both as a setting made before the form shows and as one made on the
  // focused edit.
  for (bool afterShow : {false, true}) {
    for (const auto& refuse : refusals) {
      if (afterShow) {
        ShownSpin();
        refuse(spin_);
      } else {
        ShownSpin(refuse);
      }
      // SetValue works despite the refusal and does not count as a user's change, so
      // ModifiedAfterEnter must still be false after the gestures.
      spin_->SetValue(5);
      TryEveryPath();
      EXPECT_EQ(Text(), u"5") << afterShow;
      EXPECT_FALSE(spin_->IsRepeatTimerRunning());
      EXPECT_FALSE(spin_->ModifiedAfterEnter());
      spin_->SetValue(6);
      EXPECT_EQ(VarToStr(spin_->Value()), u"6");
      delete form_;
      Forget(form_);
    }
  }
}

// For floats either separator turns into the locale's own without a beep. For integers it is
// dropped with one beep and the digits around it join, so 1.5 becomes 15.
TEST_F(SpinEditShownSteps, TypedSeparatorsFollowTheLocaleAndLettersBeep) {
  struct TCase {
    const char* Locale;
    TcxSpinEditValueType Type;
    const char16_t* Typed;
    const char16_t* Shown;
    int Beeps;
  };
  const TCase cases[] = {
      {"ru-RU", vtFloat, u"1.5", u"1,5", 0}, {"ru-RU", vtFloat, u"1,5", u"1,5", 0},
      {"en-US", vtFloat, u"1,5", u"1.5", 0}, {"en-US", vtInt, u"1.5", u"15", 1},
      {"ru-RU", vtInt, u"1,5", u"15", 1},    {"en-US", vtInt, u"1x2", u"12", 1},
  };
  for (const TCase& c : cases) {
    SetLocale(c.Locale);
    ShownSpin([&c](TcxSpinEdit* s) { s->ActiveProperties()->SetValueType(c.Type); });
    // With everything selected, the typed text replaces the number already there.
    spin_->SelectAll();
    // The beep count runs on across cases, so only the difference is compared.
    const int beeps = MessageBeepCount();
    SimulateText(c.Typed);
    Pump();
    EXPECT_EQ(Text(), String(c.Shown)) << c.Locale << " " << StringToUtf8(c.Typed);
    EXPECT_EQ(MessageBeepCount() - beeps, c.Beeps) << c.Locale << " " << StringToUtf8(c.Typed);
    delete form_;
    Forget(form_);
  }
}

TEST_F(SpinEditShownSteps, LeavingWithAValueAboveTheMaximumFailsOutOfBounds) {
  std::vector<String> errors;
  // The failed validation on Tab arrives here as an exception. Exactly one is expected, and the
  // focus must stay on the edit.
  Application->OnException = [&errors](TObject*, Exception& E) { errors.push_back(E.Message()); };
  ShownSpin([](TcxSpinEdit* s) { s->ActiveProperties()->SetMaxValue(999); });
  spin_->SelectAll();
  SimulateText(u"5000");
  Key(VK_TAB);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], u"Value out of bounds");
  EXPECT_TRUE(spin_->Focused());
}

TEST_F(SpinEditShownSteps, AnEmptiedTextIsNullAndAChangedBoundFitsAModifiedValue) {
  ShownSpin();
  spin_->SelectAll();
  Key(VK_DELETE);
  Key(VK_TAB);
  EXPECT_TRUE(VarIsNull(spin_->EditValue()));

  // Tab moved the focus away, so the edit is entered again before 50 is typed. The new range of 0
  // to 20 then pulls the value to 20 while the user is still in the edit.
  spin_->SetFocus();
  Pump();
  spin_->SelectAll();
  SimulateText(u"50");
  Pump();
  P()->SetMinValue(0);
  P()->SetMaxValue(20);
  EXPECT_EQ(VarToStr(spin_->Value()), u"20");
}

}  // namespace spin_edit_shown_steps
