/*
 * Drives a spin editor on a test host with simulated keys, mouse, wheel and window messages, then
 * checks its text, bounds, modified flag, pressed button and pixels. The fixture builds a focused
 * editor, and the tests steer it through setters or input. Timed behaviour runs on a hand-driven
 * clock: a test advances it and then calls Pump, so a repeat shows in the text only after both.
 * The number format settings are shared beyond a single test, so the fixture puts them back after
 * each one.
 */
#include "dx/editors/dxSpinEdit.h"

#include <functional>

#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/FormatSettings.h"

namespace {

class DxSpinEditTest : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    // Saved before the test body runs, because some tests replace the decimal separator and later
    // tests must not inherit it.
    saved_ = FormatSettings();
  }
  void TearDown() override {
    SetFormatSettings(saved_);
    DxEditorsTest::TearDown();
  }
  // Key and Type name no target, so the focus set here is what brings their input to this editor.
  // The closing Pump lets pending messages run first. The new editor shows 0, which the step
  // counts in the tests start from.
  TdxInplaceSpinEdit* MakeEditor() {
    host_ = MakeHost();
    auto* edit = new TdxInplaceSpinEdit(host_);
    edit->SetParent(host_);
    edit->ShowAt(RECT{10, 10, 160, 30});
    edit->SetFocus();
    Pump();
    return edit;
  }
  // An editor between -100 and 100 showing an unmodified 5.
  TdxInplaceSpinEdit* MakeEditorAtFive() {
    auto* edit = MakeEditor();
    edit->SetMinMax(-100, 100);
    edit->SetValue(5);
    // Cleared after the bounds and the value are set, so that a true flag seen later comes from
    // the action under test and not from this setup.
    edit->SetModified(false);
    return edit;
  }
  static std::string TextOf(TdxInplaceSpinEdit* Edit) { return StringToUtf8(Edit->Text()); }
  // Centre of the up (or down) spin button in screen coordinates.
  static POINT SpinButton(TdxInplaceSpinEdit* Edit, bool Up) {
    // The buttons sit one above the other at the right edge, so the points lie 6 pixels inside
    // that edge and 3 pixels either side of the middle. A window from y 100 to 120 has its middle
    // at 110 and gives 107 for up and 113 for down.
    RECT w;
    GetWindowRect(Edit->Handle(), &w);
    const int middle = (w.top + w.bottom) / 2;
    return POINT{w.right - 6, Up ? middle - 3 : middle + 3};
  }

  // The host made by the latest MakeEditor call; a test that calls it in a loop sees only the last
  // one here.
  TTestContainer* host_ = nullptr;
  TFormatSettings saved_;
};

}  // namespace

TEST_F(DxSpinEditTest, ReadingAndClamping) {
  auto* edit = MakeEditor();
  // Each row is used twice: text is put in and must read back as read, then set is assigned and
  // must show as written. In the second row the empty text reads 2, which is 2.7 truncated, and
  // assigning 11 is clamped to 10.
  struct Case {
    TdxValueType type;
    double min, max;
    const char* text;
    double read;
    double set;
    const char* written;
  } cases[] = {
      {vtInt, 0, 0, "12", 12, 1e6, "1000000"},      // equal bounds: no clamping
      {vtInt, 2.7, 10, "", 2, 11, "10"},            // empty text reads the truncated minimum
      {vtInt, -5, 5, "abc", -5, -9, "-5"},          // unconvertible text reads the minimum
      {vtInt, 0, 100, "3", 3, 2.5, "2"},            // halves to even
      {vtInt, 0, 100, "3", 3, 3.5, "4"},
      {vtFloat, 0, 1, "0.25", 0.25, 0.125, "0.125"},
      {vtFloat, 0, 1, "x", 0, 7, "1"},
  };
  TFormatSettings fs = FormatSettings();
  // The float rows spell their numbers with a point, so the separator is fixed instead of being
  // left to the machine's locale.
  fs.DecimalSeparator = u'.';
  SetFormatSettings(fs);
  for (const Case& c : cases) {
    // Type and bounds go in before the text, since both decide what an empty or unconvertible text
    // reads as.
    edit->SetValueType(c.type);
    edit->SetMinMax(c.min, c.max);
    edit->SetText(Utf8ToString(c.text));
    EXPECT_DOUBLE_EQ(edit->GetValue(), c.read) << c.text;
    edit->SetValue(c.set);
    EXPECT_EQ(TextOf(edit), c.written) << c.set;
  }
}

// Bounds given in either order clamp alike.
TEST_F(DxSpinEditTest, SetMinMaxTakesTheBoundsInEitherOrder) {
  auto* edit = MakeEditor();
  edit->SetMinMax(10, 1);
  EXPECT_EQ(edit->MinValue(), 1);
  EXPECT_EQ(edit->MaxValue(), 10);
  EXPECT_EQ(TextOf(edit), "1") << "the 0 shown is clamped at once";
  edit->SetValue(50);
  EXPECT_EQ(TextOf(edit), "10");
  edit->SetMinMaxValues(20, -20);
  EXPECT_EQ(edit->MinValue(), -20);
  EXPECT_EQ(edit->MaxValue(), 20);
  EXPECT_TRUE(edit->StoredValues() & dxsvMinValue);
}

// Clamping caused by a new bound is not an edit by the user: 80 becomes 50 in the text, yet the
// modified flag stays false.
TEST_F(DxSpinEditTest, LoweringTheMaximumRewritesTheTextKeepingModified) {
  auto* edit = MakeEditor();
  edit->SetMinMax(0, 100);
  edit->SetValue(80);
  edit->SetModified(false);
  edit->SetMaxValue(50);
  EXPECT_EQ(TextOf(edit), "50");
  EXPECT_FALSE(edit->GetModified());
  edit->SetMinValue(70);  // above the maximum: lowered to it
  EXPECT_EQ(edit->MinValue(), 50);
}

TEST_F(DxSpinEditTest, KeysSpinAndTypedCharactersAreFiltered) {
  auto* edit = MakeEditor();
  edit->SetMinMax(0, 3);
  Key(VK_UP);
  Key(VK_UP);
  EXPECT_EQ(TextOf(edit), "2");
  EXPECT_TRUE(edit->GetModified());
  // From 2 the first press reaches 3 and the second has nowhere to go, so the next Down gives 2
  // and not 3: presses beyond the bound are not saved up.
  Key(VK_UP);
  Key(VK_UP);
  EXPECT_EQ(TextOf(edit), "3") << "clamped";
  Key(VK_DOWN);
  EXPECT_EQ(TextOf(edit), "2");
  EXPECT_TRUE(host_->KeysHandedOver.empty()) << "Up and Down stay with the editor";
  EXPECT_EQ(edit->PressedButton(), dxSpinNone) << "released with the key";

  // From here a plain Up no longer steps; the modifier value 2 in the next call is Ctrl.
  edit->UseCtrlIncrement = true;
  Key(VK_UP);
  EXPECT_EQ(TextOf(edit), "2");
  Key(VK_UP, 2);
  EXPECT_EQ(TextOf(edit), "3");

  TFormatSettings fs = FormatSettings();
  fs.DecimalSeparator = u',';
  SetFormatSettings(fs);
  // Equal bounds lift the 0 to 3 limit set above, leaving the typed number unclamped.
  edit->SetMinMax(0, 0);
  edit->SetValueType(vtFloat);
  edit->SetText(u"");
  const int beeps = Beeps();
  // The typed point is entered as the current separator, a comma, without a beep. Only the x is
  // refused, which accounts for the single beep.
  Type("1.5x");
  EXPECT_EQ(TextOf(edit), "1,5");
  EXPECT_EQ(Beeps() - beeps, 1);
  edit->EditorEnabled = false;
  Type("7");
  Key(VK_BACK);
  EXPECT_EQ(TextOf(edit), "1,5");
}

// The refused step must be audible: the text stays 0 and the key gives exactly one beep.
TEST_F(DxSpinEditTest, ReadOnlySpinBeeps) {
  auto* edit = MakeEditor();
  edit->SetReadOnly(true);
  const int beeps = Beeps();
  Key(VK_UP);
  EXPECT_EQ(TextOf(edit), "0");
  EXPECT_EQ(Beeps() - beeps, 1);
}

TEST_F(DxSpinEditTest, HeldButtonRepeatsOnTheClockAndPausesOffTheButton) {
  auto* edit = MakeEditor();
  const POINT up = SpinButton(edit, true);
  SimulateMouseMove(up);
  SimulateMouseDown(TSimButton::Left, up);
  Pump();
  EXPECT_EQ(TextOf(edit), "1") << "once at the press";
  KeepCheckedWindow(edit->Handle(), "up pressed");
  // One millisecond short of the 400 ms delay, so that the next single millisecond pins the exact
  // moment of the first repeat.
  clock_->Advance(399);
  Pump();
  EXPECT_EQ(TextOf(edit), "1");
  clock_->Advance(1);
  Pump();
  EXPECT_EQ(TextOf(edit), "2") << "400 ms later";
  // Pumped after each 100 ms so that every repeat is delivered on its own: 2 goes to 3, 4 and 5.
  for (int i = 0; i < 3; ++i) {
    clock_->Advance(100);
    Pump();
  }
  EXPECT_EQ(TextOf(edit), "5") << "then every 100 ms";
  const POINT down = SpinButton(edit, false);
  SimulateMouseMove(down);
  Pump();
  // Long enough for two repeats, had the pointer stayed on the up button.
  clock_->Advance(200);
  Pump();
  EXPECT_EQ(TextOf(edit), "5") << "paused over the other button";
  SimulateMouseMove(up);
  Pump();
  clock_->Advance(100);
  Pump();
  EXPECT_EQ(TextOf(edit), "6") << "resumed";
  SimulateMouseUp(TSimButton::Left, up);
  Pump();
  clock_->Advance(500);
  Pump();
  EXPECT_EQ(TextOf(edit), "6");
  EXPECT_EQ(edit->PressedButton(), dxSpinNone);

  // Separates this click from the earlier press, so that it counts as a single click and steps
  // once, from 6 to 5.
  clock_->Advance(1000);
  SimulateMouseMove(down);
  SimulateClick(TSimButton::Left, down);
  Pump();
  EXPECT_EQ(TextOf(edit), "5");
}

TEST_F(DxSpinEditTest, WheelSpinsAndStaysWithTheEditor) {
  auto* edit = MakeEditor();
  RECT w;
  GetWindowRect(edit->Handle(), &w);
  // The point lies near the top left corner, away from the buttons, so it is the wheel alone that
  // spins. Two notches up and one down from 0 leave 1, even though the last two are sent without a
  // Pump between them.
  SimulateWheel(120, POINT{w.left + 5, w.top + 5});
  Pump();
  SimulateWheel(120, POINT{w.left + 5, w.top + 5});
  SimulateWheel(-120, POINT{w.left + 5, w.top + 5});
  Pump();
  EXPECT_EQ(TextOf(edit), "1");
}

TEST_F(DxSpinEditTest, ButtonsAreDrawnWithTheirArrows) {
  auto* edit = MakeEditor();
  // A null window gives the device context of the whole screen, which is why the loops can use the
  // screen coordinates from GetWindowRect directly.
  HDC dc = GetDC(nullptr);
  int ink = 0;
  RECT w;
  GetWindowRect(edit->Handle(), &w);
  const int width = GetSystemMetrics(SM_CXVSCROLL);
  for (int y = w.top; y < w.bottom; ++y)
    for (int x = w.right - width; x < w.right; ++x) ink += GetPixel(dc, x, y) == static_cast<COLORREF>(ColorToRGB(clBtnText));
  ReleaseDC(nullptr, dc);
  EXPECT_GE(ink, 4) << "two arrows in the button-text colour";
  KeepCheckedWindow(edit->Handle(), "spin");
}

namespace {

// A double click on a button steps twice in all; a press that comes while the previous press's
// repeat delay is still running cancels that delay and repeats nothing.
TEST_F(DxSpinEditTest, DoubleClicksAndQuickPressesStepOncePerPress) {
  auto* edit = MakeEditor();
  const POINT up = SpinButton(edit, true);
  SimulateMouseMove(up);
  SimulateClick(TSimButton::Left, up);
  // The clock does not move between the two clicks, so the second arrives as a double click.
  SimulateClick(TSimButton::Left, up);
  Pump();
  EXPECT_EQ(TextOf(edit), "2") << "the press and the replayed press of the double click";
  clock_->Advance(1000);
  Pump();
  EXPECT_EQ(TextOf(edit), "2") << "no repeat after a double click";

  clock_->Advance(1000);  // well past the double-click time
  Pump();
  SimulateClick(TSimButton::Left, up);
  Pump();
  EXPECT_EQ(TextOf(edit), "3");
  // Only 100 of the 400 ms have passed, so the delay begun by the click above is still pending
  // when the down button is pressed.
  clock_->Advance(100);  // the other button, while the up button's delay still runs
  const POINT down = SpinButton(edit, false);
  SimulateMouseMove(down);
  SimulateMouseDown(TSimButton::Left, down);
  Pump();
  EXPECT_EQ(TextOf(edit), "2");
  clock_->Advance(1000);
  Pump();
  EXPECT_EQ(TextOf(edit), "2") << "held, but the cancelled delay starts no repeat";
  SimulateMouseUp(TSimButton::Left, down);
  Pump();
}

// A handler of the change may free the editor from each way a user spins it: nothing of it is read
// afterwards (the sanitizers watch), the held button's repeat included.
TEST_F(DxSpinEditTest, EachWayOfSpinningMayFreeTheEditor) {
  struct Way {
    const char* name;
    std::function<void(TdxInplaceSpinEdit*)> spin;
  };
  const Way ways[] = {
      {"the up button held", [](TdxInplaceSpinEdit* edit) {
         const POINT up = SpinButton(edit, true);
         SimulateMouseMove(up);
         SimulateMouseDown(TSimButton::Left, up);
       }},
      {"the Up key", [](TdxInplaceSpinEdit*) { SimulateKeyPress(VK_UP); }},
      {"the wheel", [](TdxInplaceSpinEdit* edit) {
         RECT w;
         GetWindowRect(edit->Handle(), &w);
         SimulateWheel(120, POINT{w.left + 5, w.top + 5});
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Every way needs its own editor, since the previous one was deleted by its handler.
    auto* edit = MakeEditor();
    TWeakComponent<TdxInplaceSpinEdit> alive(edit);
    // Deleting through the weak reference keeps a second call harmless: once the editor is gone
    // Get gives null, and deleting null does nothing. After the spin, edit itself must not be
    // used.
    edit->OnChange = [&alive](TObject*) { delete alive.Get(); };
    way.spin(edit);
    Pump();
    clock_->Advance(1000);  // past the repeat's delay
    Pump();
    EXPECT_EQ(alive.Get(), nullptr);
    // Ends the press that the held-button way leaves down, so it cannot carry over into the next
    // way.
    SimulateMouseUp(TSimButton::Left, POINT{1000, 700});
    Pump();
  }
}

}  // namespace

// A spin-only editor refuses every way of changing its text but spinning.
TEST_F(DxSpinEditTest, ASpinOnlyEditorChangesByNothingButSpinning) {
  auto* edit = MakeEditorAtFive();
  edit->EditorEnabled = false;
  // Serves twice: it gives the paste commands something to insert, and it shows afterwards that no
  // cut replaced it.
  Clipboard()->SetAsText(u"42");
  struct Way {
    const char* name;
    UINT key, modifiers;  // a key, or 0 for the message
    UINT message;
  } ways[] = {
      {"Ctrl+V", 'V', 2, 0},        {"Shift+Insert", VK_INSERT, 1, 0}, {"Ctrl+X", 'X', 2, 0},
      {"Shift+Delete", VK_DELETE, 1, 0}, {"Delete", VK_DELETE, 0, 0},   {"Backspace", VK_BACK, 0, 0},
      {"a digit", '7', 0, 0},       {"paste command", 0, 0, WM_PASTE}, {"cut command", 0, 0, WM_CUT},
      {"clear command", 0, 0, WM_CLEAR},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    // With everything selected, a cut, delete or paste that got through would visibly change the
    // 5.
    edit->SelectAll();
    if (w.key)
      Key(w.key, w.modifiers);
    else
      SendMessage(edit->Handle(), w.message, 0, 0);
    Pump();
    EXPECT_EQ(TextOf(edit), "5");
    EXPECT_FALSE(edit->GetModified());
  }
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), "42") << "nothing was cut";
  Key(VK_UP);
  EXPECT_EQ(TextOf(edit), "6") << "spinning still works";
  EXPECT_TRUE(edit->GetModified());
}

// Keys the editor does not use for spinning must reach the host, the reverse of the default, where
// Up and Down stay with the editor.
TEST_F(DxSpinEditTest, WithCtrlAskedForPlainUpAndDownGoToTheHost) {
  auto* edit = MakeEditorAtFive();
  edit->UseCtrlIncrement = true;
  Key(VK_UP);
  Key(VK_DOWN);
  EXPECT_EQ(TextOf(edit), "5");
  const auto& reported = host_->KeysHandedOver;
  EXPECT_NE(std::find(reported.begin(), reported.end(), VK_UP), reported.end());
  EXPECT_NE(std::find(reported.begin(), reported.end(), VK_DOWN), reported.end());
  Key(VK_DOWN, 2);
  EXPECT_EQ(TextOf(edit), "4");
}

// The down button held with the mouse, then Up pressed: one step up, the capture released, and
// neither the repeat timer nor the later release steps again.
TEST_F(DxSpinEditTest, AKeySpinEndsTheHeldMousePress) {
  auto* edit = MakeEditorAtFive();
  const POINT down = SpinButton(edit, false);
  SimulateMouseMove(down);
  SimulateMouseDown(TSimButton::Left, down);
  Pump();
  // The rest makes sense only if the press has already stepped from 5 to 4, so the test stops here
  // otherwise.
  ASSERT_EQ(TextOf(edit), "4");
  Key(VK_UP);
  EXPECT_EQ(TextOf(edit), "5");
  EXPECT_NE(GetCapture(), edit->Handle());
  // Covers the 400 ms delay and several repeats, so a timer still running would show in the text.
  clock_->Advance(1000);
  Pump();
  EXPECT_EQ(TextOf(edit), "5") << "the held press no longer repeats";
  SimulateMouseUp(TSimButton::Left, down);
  Pump();
  EXPECT_EQ(TextOf(edit), "5");
  EXPECT_EQ(edit->PressedButton(), dxSpinNone);
}

// Each button setting changed on a shown editor changes the buttons the screen shows; buttons that
// hide while inactive go when the focus leaves.
TEST_F(DxSpinEditTest, ButtonSettingsChangedOnAShownEditorRedrawTheButtons) {
  // Pumps first, so that repaints still pending are on the screen before its pixels are read.
  auto windowPixels = [](TWinControl* C) {
    Pump();
    RECT w;
    GetWindowRect(C->Handle(), &w);
    return ReadScreenPixels(w);
  };
  struct Case {
    const char* name;
    std::function<void(TdxInplaceSpinEdit*)> change;
  } cases[] = {
      {"flat buttons", [](TdxInplaceSpinEdit* e) { e->Style()->SetButtonStyle(btsFlat); }},
      {"simple buttons", [](TdxInplaceSpinEdit* e) { e->Style()->SetButtonStyle(btsSimple); }},
      {"hot flat buttons", [](TdxInplaceSpinEdit* e) { e->Style()->SetButtonStyle(btsHotFlat); }},
      {"transparent buttons", [](TdxInplaceSpinEdit* e) { e->Style()->SetButtonTransparence(ebtAlways); }},
      {"disabled", [](TdxInplaceSpinEdit* e) { e->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new editor for each case keeps one setting from adding to the next; before is taken from
    // that same editor.
    auto* edit = MakeEditorAtFive();
    const auto before = windowPixels(edit);
    c.change(edit);
    EXPECT_NE(windowPixels(edit), before);
    FreeForm(GetParentForm(edit));
  }

  auto* edit = MakeEditorAtFive();
  edit->Style()->SetButtonTransparence(ebtHideInactive);
  const auto focused = windowPixels(edit);
  // Moving the focus to the host makes the editor inactive while it stays visible.
  host_->SetFocus();
  const auto unfocused = windowPixels(edit);
  EXPECT_NE(unfocused, focused) << "the buttons hide";
  edit->SetFocus();
  // The whole window is compared, so coming back means the same picture pixel for pixel.
  EXPECT_EQ(windowPixels(edit), focused) << "and come back";
}
