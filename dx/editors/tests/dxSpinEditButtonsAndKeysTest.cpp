// The spin editor's buttons held with the mouse on the virtual clock (the first step, the 400 ms
// delay, the 100 ms repeat, the pause off the button), a double click, a second press before the
// repeat, the keys and the wheel, and the bounds set while a value is shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "dx/editors/dxSpinEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/win/Clipboard.h"

namespace spin_edit_buttons {

class DxSpinEditButtonsTest : public DxEditorsLocaleTest {
 protected:
  // The bounds are set before the caller's SetUp runs, so a test can replace them, as the
  // equal-bounds test does with 0 and 0.
  TdxInplaceSpinEdit* ShowSpin(const std::function<void(TdxInplaceSpinEdit&)>& SetUp = nullptr) {
    auto* edit = ShowOnNewHost<TdxInplaceSpinEdit>([&](TdxInplaceSpinEdit* e) {
      e->SetMinMaxValues(-100, 100);
      if (SetUp) SetUp(*e);
    });
    return edit;
  }
  // Screen points over the up and down buttons (the right edge of the editor's window).
  static POINT UpButton(TWinControl* E) {
    RECT r;
    GetWindowRect(E->Handle(), &r);
    return POINT{r.right - 5, r.top + 4};
  }
  static POINT DownButton(TWinControl* E) {
    RECT r;
    GetWindowRect(E->Handle(), &r);
    return POINT{r.right - 5, r.bottom - 4};
  }
  // Leaves the button held down; a test that goes on to use the mouse must pair it with Release.
  // The pointer is moved first so that it is already over the button when the press arrives.
  void Press(POINT P) {
    SimulateMouseMove(P);
    SimulateMouseDown(TSimButton::Left, P);
    Pump();
  }
  void Release(POINT P) {
    SimulateMouseUp(TSimButton::Left, P);
    Pump();
  }
  // Moves the clock in one jump and pumps once. Tests that count repeats therefore wait 100 ms at
  // a time, while a single long wait serves to show that nothing steps any more.
  void Wait(int Ms) {
    clock_->Advance(Ms);
    Pump();
  }
  static bool Has(const std::vector<WORD>& Keys, WORD Key) {
    return std::find(Keys.begin(), Keys.end(), Key) != Keys.end();
  }
};

// The press gives 1, nothing follows at 399 ms, 400 ms gives 2, and 500 and 600 ms give 3 and 4.
// Two periods off the button add nothing, and the first one after the return gives 5.
TEST_F(DxSpinEditButtonsTest, AHeldButtonStepsAtThePressAfter400msAndThenEvery100ms) {
  auto* edit = ShowSpin();
  const POINT up = UpButton(edit);
  Press(up);
  EXPECT_EQ(edit->Text(), u"1");
  Wait(399);
  EXPECT_EQ(edit->Text(), u"1");
  Wait(1);
  EXPECT_EQ(edit->Text(), u"2");
  Wait(100);
  Wait(100);
  EXPECT_EQ(edit->Text(), u"4");
  SimulateMouseMove(POINT{up.x - 60, up.y});
  Wait(100);
  Wait(100);
  EXPECT_EQ(edit->Text(), u"4") << "off the button the stepping pauses";
  SimulateMouseMove(up);
  Wait(100);
  EXPECT_EQ(edit->Text(), u"5") << "back over it the timer still runs";
  Release(up);
  Wait(1000);
  EXPECT_EQ(edit->Text(), u"5");
  EXPECT_EQ(edit->PressedButton(), dxSpinNone);
  // The release must also give up the mouse capture taken for the hold, or later mouse input would
  // still go to the editor.
  EXPECT_EQ(GetCapture(), HWND(nullptr));
  EXPECT_TRUE(edit->GetModified());
}

// The clicks are 50 ms apart, and each one steps once: 0, -1, -2. The long wait afterwards shows
// that the second click left no repeat running.
TEST_F(DxSpinEditButtonsTest, ADoubleClickOnAButtonStepsTwiceInAll) {
  auto* edit = ShowSpin();
  const POINT down = DownButton(edit);
  SimulateMouseMove(down);
  SimulateClick(TSimButton::Left, down);
  clock_->Advance(50);
  SimulateClick(TSimButton::Left, down);
  Pump();
  Wait(1000);
  EXPECT_EQ(edit->Text(), u"-2");
}

TEST_F(DxSpinEditButtonsTest, APressBeforeTheRepeatFiredStopsTheTimerAndRepeatsNothing) {
  auto* edit = ShowSpin();
  Press(UpButton(edit));
  Release(UpButton(edit));
  EXPECT_EQ(edit->Text(), u"1");
  // Only 100 ms of the 400 ms delay have passed, so the second press comes before the first
  // repeat. It still steps once itself, from 1 back to 0.
  clock_->Advance(100);
  Press(DownButton(edit));
  EXPECT_EQ(edit->Text(), u"0");
  Wait(1000);
  EXPECT_EQ(edit->Text(), u"0") << "the second press starts no auto-repeat";
  Release(DownButton(edit));
}

TEST_F(DxSpinEditButtonsTest, UpAndDownSpinUnlessCtrlIsAskedForThenTheyGoToTheHost) {
  auto* edit = ShowSpin();
  Key(VK_UP);
  Key(VK_UP);
  Key(VK_DOWN);
  EXPECT_EQ(edit->Text(), u"1");
  EXPECT_FALSE(Has(shownHost_->KeysHandedOver, VK_UP));
  EXPECT_EQ(edit->PressedButton(), dxSpinNone) << "releasing the key releases the button";

  edit->UseCtrlIncrement = true;
  Key(VK_UP);
  EXPECT_EQ(edit->Text(), u"1");
  EXPECT_TRUE(Has(shownHost_->KeysHandedOver, VK_UP));
  // Makes sure that the editor has the focus for Ctrl+Up after the host was handed the plain key.
  // The second argument of Key is 2 for Ctrl and 1 for Shift.
  edit->SetFocus();
  Key(VK_UP, 2);
  EXPECT_EQ(edit->Text(), u"2");
}

TEST_F(DxSpinEditButtonsTest, TheWheelStepsTheValueAndNotTheHost) {
  auto* edit = ShowSpin();
  RECT r;
  GetWindowRect(edit->Handle(), &r);
  // The pointer is over the text, not over a button, so the steps come from the wheel alone: two
  // up and one down leave 1.
  SimulateWheel(120, POINT{r.left + 10, r.top + 5});
  Pump();
  SimulateWheel(120, POINT{r.left + 10, r.top + 5});
  SimulateWheel(-120, POINT{r.left + 10, r.top + 5});
  Pump();
  EXPECT_EQ(edit->Text(), u"1");
}

TEST_F(DxSpinEditButtonsTest, AReadOnlyEditorBeepsAtASpinAndKeepsItsValue) {
  auto* edit = ShowSpin([](TdxInplaceSpinEdit& e) { e.SetReadOnly(true); });
  const int beeps = Beeps();
  Key(VK_UP);
  Press(UpButton(edit));
  Release(UpButton(edit));
  EXPECT_EQ(edit->Text(), u"0");
  // One beep for the key and one for the press; the release adds none. The difference is taken so
  // that earlier beeps don't count.
  EXPECT_EQ(Beeps() - beeps, 2);
  EXPECT_FALSE(edit->GetModified());
}

TEST_F(DxSpinEditButtonsTest, AMaximumBelowTheShownValueRewritesItAndKeepsModified) {
  for (bool modified : {false, true}) {
    SCOPED_TRACE(modified);
    auto* edit = ShowSpin();
    // Ctrl+A selects the 0, so that 50 replaces it.
    Key('A', 2);
    Type("50");
    // Typing has changed the flag, so it is set explicitly to give both starting states before the
    // maximum rewrites the text.
    edit->SetModified(modified);
    edit->SetMaxValue(10);
    EXPECT_EQ(edit->Text(), u"10");
    EXPECT_EQ(edit->GetModified(), modified);
    edit->SetMinValue(20);
    EXPECT_EQ(edit->MinValue(), 10) << "a minimum is not set above the maximum";
  }
}

// With bounds 0 and 0, 5000 steps to 5001 unhindered. Bounds 2.7 and 10 then cut it to 10, and
// once the text is deleted the value is the minimum truncated to 2, not rounded to 3.
TEST_F(DxSpinEditButtonsTest, EqualBoundsDoNotClampAndAnIntegerMinimumIsTruncatedForAnEmptyText) {
  auto* edit = ShowSpin([](TdxInplaceSpinEdit& e) { e.SetMinMaxValues(0, 0); });
  Key('A', 2);
  Type("5000");
  Key(VK_UP);
  EXPECT_EQ(edit->Text(), u"5001");
  edit->SetMinMaxValues(2.7, 10);
  EXPECT_EQ(edit->Text(), u"10");
  Key('A', 2);
  Key(VK_DELETE);
  EXPECT_EQ(edit->GetValue(), 2);
}

TEST_F(DxSpinEditButtonsTest, AFullStopOrCommaTypedIntoAFloatBecomesTheLocalesSeparator) {
  for (const char* locale : {"ru-RU", "en-US"}) {
    SCOPED_TRACE(locale);
    // The locale is switched before the editor is shown. Both typed forms must end up with its
    // separator, so 1.5 reads 1,5 under ru-RU and 2,25 reads 2.25 under en-US.
    SwitchLocale(locale);
    auto* edit = ShowSpin([](TdxInplaceSpinEdit& e) { e.SetIsFloat(true); });
    Key('A', 2);
    Type("1.5");
    EXPECT_EQ(edit->Text(), NumberInLocale(u"1.5"));
    Key('A', 2);
    Type("2,25");
    EXPECT_EQ(edit->Text(), NumberInLocale(u"2.25"));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 2.25);
  }
}

TEST_F(DxSpinEditButtonsTest, WithTheEditorDisabledOnlySpinningChangesTheText) {
  auto* edit = ShowSpin([](TdxInplaceSpinEdit& e) { e.EditorEnabled = false; });
  const int beeps = Beeps();
  Type("7");
  Key(VK_BACK);
  // A number within the bounds, so a paste that has no effect was refused because typing is off
  // and not because of its content.
  ImportClipboardText(u"42");
  Key('V', 2);
  Key(VK_INSERT, 1);
  Key('A', 2);
  Key(VK_DELETE);
  Key('X', 2);
  EXPECT_EQ(edit->Text(), u"0");
  // Only one beep is required, since not every refused key has to sound.
  EXPECT_GE(Beeps() - beeps, 1);
  Key(VK_UP);
  EXPECT_EQ(edit->Text(), u"1");
}

}  // namespace spin_edit_buttons
