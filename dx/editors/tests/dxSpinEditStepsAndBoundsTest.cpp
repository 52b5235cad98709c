// The spin editor's value: read from its text, clamped when set, stepped by keys, wheel and its
// buttons (held down it repeats on the virtual clock), and refused where it may not change.
#include "dx/editors/dxSpinEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

class DxSpinEditStepsTest : public DxEditorsTest {
 protected:
  // Sets no bounds of its own, so a test that depends on them sets them in SetUp or later.
  TdxInplaceSpinEdit* ShowSpin(const std::function<void(TdxInplaceSpinEdit*)>& SetUp) {
    return ShowOnNewHost<TdxInplaceSpinEdit>(SetUp);
  }
  // The up (or down) button of a shown spin editor, on screen: the right end of its window.
  static POINT SpinButtonPoint(TdxInplaceSpinEdit* Edit, bool Up) {
    RECT w{};
    GetWindowRect(Edit->Handle(), &w);
    return POINT{w.right - 4, Up ? w.top + 3 : w.bottom - 3};
  }
  // Up keys the host heard or was handed (to move to another row).
  int UpKeysAtHost() const {
    // Adds up both lists, so a key press recorded in both would count twice.
    const auto& a = shownHost_->KeysReported;
    const auto& b = shownHost_->KeysHandedOver;
    return static_cast<int>(std::count(a.begin(), a.end(), VK_UP) + std::count(b.begin(), b.end(), VK_UP));
  }
  // Fixes the decimal separator while a test runs, so that texts such as 0.3 can be compared
  // literally.
  LocaleScope locale_{"en-US"};
};

TEST_F(DxSpinEditStepsTest, ValueReadFromTextFallsBackToTheMinimumAndSetValueClampsAndRounds) {
  // A case with a text tests reading: the text is put in and only GetValue is checked. A case
  // without one tests SetValue, and there the text written back is checked as well.
  struct Case {
    const char* trace;
    TdxValueType type;
    double min, max;
    const char16_t* text;  // nullptr: set Value instead
    double value;
    double expectedValue;      // read back with GetValue
    const char16_t* expected;  // the text after SetValue (nullptr: not checked)
  } cases[] = {
      {"int, empty text reads the minimum truncated", vtInt, 2.7, 10, u"", 0, 2, nullptr},
      {"int, a text that is no number reads the minimum", vtInt, 2.7, 10, u"abc", 0, 2, nullptr},
      {"float, empty text reads the minimum", vtFloat, 2.5, 10, u"", 0, 2.5, nullptr},
      {"equal bounds do not clamp", vtInt, 0, 0, nullptr, 123456, 123456, u"123456"},
      {"above the maximum", vtInt, 1, 10, nullptr, 25, 10, u"10"},
      {"below the minimum", vtInt, 1, 10, nullptr, -3, 1, u"1"},
      {"half rounds to even, down", vtInt, 0, 0, nullptr, 2.5, 2, u"2"},
      {"half rounds to even, up", vtInt, 0, 0, nullptr, 3.5, 4, u"4"},
      {"float keeps 15 digits", vtFloat, 0, 0, nullptr, 0.1 + 0.2, 0.3, u"0.3"},
  };
  // One editor serves all the cases, so each starts with the text of the one before. Type and
  // bounds are set first, and whatever they do to the old text is then overwritten by the case's
  // own text or value.
  TdxInplaceSpinEdit* edit = ShowSpin(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    edit->SetIsFloat(c.type == vtFloat);
    edit->SetMinMaxValues(c.min, c.max);
    if (c.text) {
      edit->SetText(c.text);
    } else {
      edit->SetValue(c.value);
      EXPECT_EQ(StringToUtf8(edit->GetEditText()), StringToUtf8(c.expected));
    }
    EXPECT_DOUBLE_EQ(edit->GetValue(), c.expectedValue);
  }
}

TEST_F(DxSpinEditStepsTest, UpAndDownKeysStepByIncrementWithinTheBounds) {
  TdxInplaceSpinEdit* edit = ShowSpin([](TdxInplaceSpinEdit* e) {
    e->SetIsFloat(true);
    e->SetMinMaxValues(0, 2);
    e->Increment = 0.5;
    // A value set by code leaves Modified false, while the first key step below turns it on.
    e->SetEditValue(Variant(1.5));
  });
  EXPECT_FALSE(edit->GetModified());
  Key(VK_UP);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "2");
  EXPECT_TRUE(edit->GetModified());
  // 1.5 and one step make 2, the maximum; this second step has no room and leaves it at 2. Two
  // steps down then give 1.
  Key(VK_UP);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "2");
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "1");
  // The keys never reach the host: the container would move to another row with them.
  EXPECT_EQ(UpKeysAtHost(), 0);
}

// The plain Up is counted once at the host and leaves 5 alone. Ctrl+Up makes it 6, and two
// Ctrl+Down make it 4.
TEST_F(DxSpinEditStepsTest, WithCtrlIncrementOnlyCtrlArrowsSpinAndPlainArrowsGoToTheHost) {
  TdxInplaceSpinEdit* edit = ShowSpin([](TdxInplaceSpinEdit* e) {
    e->UseCtrlIncrement = true;
    e->SetEditValue(Variant(5));
  });
  Key(VK_UP);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "5");
  EXPECT_EQ(UpKeysAtHost(), 1);
  Key(VK_UP, 2);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "6");
  Key(VK_DOWN, 2);
  Key(VK_DOWN, 2);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "4");
}

TEST_F(DxSpinEditStepsTest, WheelStepsUpForAPositiveDeltaAndDownOtherwise) {
  TdxInplaceSpinEdit* edit = ShowSpin([](TdxInplaceSpinEdit* e) { e->SetEditValue(Variant(5)); });
  // A point over the text, well away from the buttons at the right end, so only the wheel can step
  // the value.
  const POINT over = At(edit, 20, 5);
  SimulateWheel(120, over);
  Pump();
  SimulateWheel(120, over);
  Pump();
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "7");
  SimulateWheel(-120, over);
  Pump();
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "6");
}

TEST_F(DxSpinEditStepsTest, ReadOnlyEditorBeepsAndKeepsItsValueOnKeysWheelAndButtons) {
  TdxInplaceSpinEdit* edit = ShowSpin([](TdxInplaceSpinEdit* e) {
    e->SetEditValue(Variant(5));
    e->SetReadOnly(true);
  });
  Key(VK_UP);
  SimulateWheel(120, At(edit, 20, 5));
  Pump();
  const POINT up = SpinButtonPoint(edit, true);
  SimulateMouseMove(up);
  Pump();
  SimulateClick(TSimButton::Left, up);
  Pump();
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "5");
  EXPECT_FALSE(edit->GetModified());
  // At least one beep each for the key, the wheel and the click. It is a lower bound, so extra
  // beeps from a single action don't fail the test.
  EXPECT_GE(Beeps(), 3);
}

// The maximum of 50 cuts 80 to 50 and leaves the editor unmodified. After the user's step to 49,
// the maximum of 20 cuts the value again, and this time Modified stays true: rewriting the text
// for new bounds neither sets nor clears the flag.
TEST_F(DxSpinEditStepsTest, LoweringTheMaximumBelowTheValueRewritesTheTextAndKeepsModified) {
  TdxInplaceSpinEdit* edit = ShowSpin([](TdxInplaceSpinEdit* e) {
    e->SetMinMaxValues(0, 100);
    e->SetEditValue(Variant(80));
  });
  edit->SetMaxValue(50);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "50");
  EXPECT_FALSE(edit->GetModified());
  Key(VK_DOWN);  // 49, modified by the user
  ASSERT_TRUE(edit->GetModified());
  edit->SetMaxValue(20);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "20");
  EXPECT_TRUE(edit->GetModified());
  // A maximum below the minimum is raised to it.
  edit->SetMinValue(10);
  edit->SetMaxValue(5);
  EXPECT_DOUBLE_EQ(edit->MaxValue(), 10);
}

TEST_F(DxSpinEditStepsTest, HeldUpButtonStepsAtThePressAfter400MsAndThenEvery100MsWhileThePointerStaysOnIt) {
  TdxInplaceSpinEdit* edit = ShowSpin([](TdxInplaceSpinEdit* e) { e->SetEditValue(Variant(0)); });
  const POINT up = SpinButtonPoint(edit, true);
  // Reads the text anew at each call, so every check sees the value after the latest pump.
  auto value = [&] { return StringToUtf8(edit->GetEditText()); };
  clock_->Advance(1000);
  SimulateMouseMove(up);
  Pump();
  SimulateMouseDown(TSimButton::Left, up);
  Pump();
  EXPECT_EQ(value(), "1");
  // 399 ms and then 1 ms pin the first repeat to exactly 400 ms after the press.
  clock_->Advance(399);
  Pump();
  EXPECT_EQ(value(), "1");
  clock_->Advance(1);
  Pump();
  EXPECT_EQ(value(), "2");
  // Each period gets its own pump, so that each repeat is handled before the next one falls due:
  // 3, then 4.
  clock_->Advance(100);
  Pump();
  clock_->Advance(100);
  Pump();
  EXPECT_EQ(value(), "4");
  // Off the button the stepping pauses; back on it, it goes on.
  SimulateMouseMove(At(edit, 10, 5));
  Pump();
  // Three periods pass off the button. Back on it, one more period adds a single step, from 4 to
  // 5, so the missed steps are not made up for.
  for (int i = 0; i < 3; ++i) {
    clock_->Advance(100);
    Pump();
  }
  EXPECT_EQ(value(), "4");
  SimulateMouseMove(up);
  Pump();
  clock_->Advance(100);
  Pump();
  EXPECT_EQ(value(), "5");
  SimulateMouseUp(TSimButton::Left, up);
  Pump();
  for (int i = 0; i < 5; ++i) {
    clock_->Advance(100);
    Pump();
  }
  EXPECT_EQ(value(), "5");
  EXPECT_EQ(edit->PressedButton(), dxSpinNone);
  // Once the button is up the editor must no longer hold the mouse capture, just as it must report
  // no pressed button.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DxSpinEditStepsTest, DoubleClickOnTheDownButtonStepsTwiceAndDoesNotRepeat) {
  TdxInplaceSpinEdit* edit = ShowSpin([](TdxInplaceSpinEdit* e) { e->SetEditValue(Variant(10)); });
  const POINT down = SpinButtonPoint(edit, false);
  clock_->Advance(1000);
  SimulateMouseMove(down);
  Pump();
  // The clock stands still between the two clicks, so the second one falls within the double-click
  // time. The steps are 10, 9, 8.
  SimulateClick(TSimButton::Left, down);
  Pump();
  SimulateClick(TSimButton::Left, down);
  Pump();
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "8");
  // Ten periods make 1000 ms, well past the 400 ms delay, so a repeat left running by either click
  // would show.
  for (int i = 0; i < 10; ++i) {
    clock_->Advance(100);
    Pump();
  }
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "8");
}

TEST_F(DxSpinEditStepsTest, CaptureLostWhileHoldingReleasesTheButtonAndStopsStepping) {
  TdxInplaceSpinEdit* edit = ShowSpin([](TdxInplaceSpinEdit* e) { e->SetEditValue(Variant(0)); });
  const POINT up = SpinButtonPoint(edit, true);
  clock_->Advance(1000);
  SimulateMouseMove(up);
  Pump();
  SimulateMouseDown(TSimButton::Left, up);
  Pump();
  // The rest means something only if the button is really held at this point, hence an assertion
  // that ends the test.
  ASSERT_EQ(edit->PressedButton(), dxSpinUp);
  // Takes the capture away while the mouse button is still down, as another window could. The
  // editor has to end the hold without ever getting a release.
  ReleaseCapture();
  Pump();
  EXPECT_EQ(edit->PressedButton(), dxSpinNone);
  for (int i = 0; i < 10; ++i) {
    clock_->Advance(100);
    Pump();
  }
  // Only the step made by the press itself remains.
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "1");
  // Lets the simulated mouse button up again, so that it isn't left held after the test.
  SimulateMouseUp(TSimButton::Left, up);
  Pump();
}

class DxSpinEditTypingTest : public DxEditorsTest {
 protected:
  // Here the decimal separator is a comma, so a typed full stop has to be converted to be
  // accepted.
  LocaleScope locale_{"ru-RU"};
};

TEST_F(DxSpinEditTypingTest, PointTypesTheLocaleDecimalSeparatorAndLettersBeep) {
  TdxInplaceSpinEdit* edit = ShowOnNewHost<TdxInplaceSpinEdit>([](TdxInplaceSpinEdit* e) {
    e->SetIsFloat(true);
    e->SetEditValue(Variant(0));
  });
  Key(VK_HOME);
  // Home and then Shift+End select the whole text, so the typing replaces the 0.
  Key(VK_END, 1);
  Type("1.5x");
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "1,5");
  // Exactly one beep, for the x: the full stop is converted to a comma without a sound.
  EXPECT_EQ(Beeps(), 1);
  EXPECT_DOUBLE_EQ(edit->GetValue(), 1.5);
}

TEST_F(DxSpinEditTypingTest, WithTypingOffOnlySpinningChangesTheValue) {
  TdxInplaceSpinEdit* edit = ShowOnNewHost<TdxInplaceSpinEdit>([](TdxInplaceSpinEdit* e) {
    e->EditorEnabled = false;
    e->SetEditValue(Variant(12));
  });
  // The caret keys put something within reach of each edit: at the end Backspace could remove the
  // 2, at the start Delete could remove the 1, and a typed 3 would make 123. The text must stay 12
  // throughout.
  Key(VK_END);
  Type("3");
  Key(VK_BACK);
  Key(VK_HOME);
  Key(VK_DELETE);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "12");
  Key(VK_UP);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "13");
}
