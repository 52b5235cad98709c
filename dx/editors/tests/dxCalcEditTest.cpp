/*
 * Checks the calculator both as the drop-down of a calc editor and as a control standing on a
 * form. In the drop-down tests F4 opens the pad, keys or clicks go to it, and the result is read
 * back from the editor's text, which serves as the display. The tests on a form have no such text,
 * so they compare the worked calculator's screen pixels with those of an untouched twin and count
 * the keys it reports. The last test frees the editor from within a key click.
 */
#include "dx/editors/dxCalculator.h"

#include <functional>

#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/classes/WeakComponent.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// Fixture that fixes the decimal separator for the length of a test and can open an editor with
// its calculator down.
class DxCalcEditTest : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    // The whole settings are kept for TearDown; the copy changed below differs from them in the
    // decimal separator alone.
    saved_ = FormatSettings();
    TFormatSettings fs = saved_;
    fs.DecimalSeparator = u'.';
    SetFormatSettings(fs);
  }
  void TearDown() override {
    DxEditorsTest::TearDown();
    // Put back last, so the base class tears down under the settings the test ran with, and later
    // tests do not inherit the changed separator.
    SetFormatSettings(saved_);
  }
  // Builds the editor in host_ by hand, so that a test can later click the host beside it. The
  // focus must be on the editor before F4, since the key goes to the focused control.
  TdxInplaceCalcEdit* OpenCalculator() {
    host_ = MakeHost();
    auto* edit = new TdxInplaceCalcEdit(host_);
    edit->SetParent(host_);
    edit->ShowAt(RECT{10, 10, 160, 30});
    edit->SetFocus();
    Pump();
    Key(VK_F4);
    return edit;
  }
  static std::string TextOf(TdxInplaceCalcEdit* Edit) { return StringToUtf8(Edit->Text()); }
  // Counts the pixels of a colour in a client rectangle of a window, as the screen shows them.
  static int CountPixels(HWND Window, const RECT& Rect, TColor Color) {
    // This is the device context of the whole screen, so a window lying over the pad would be
    // counted too. Rect is therefore moved by the client origin, and its right and bottom edges
    // are left out.
    HDC dc = GetDC(nullptr);
    POINT origin{0, 0};
    ClientToScreen(Window, &origin);
    int n = 0;
    for (int y = Rect.top; y < Rect.bottom; ++y)
      for (int x = Rect.left; x < Rect.right; ++x)
        n += GetPixel(dc, origin.x + x, origin.y + y) == static_cast<COLORREF>(ColorToRGB(Color));
    ReleaseDC(nullptr, dc);
    return n;
  }

  TTestContainer* host_ = nullptr;
  TFormatSettings saved_;
};

}  // namespace

TEST_F(DxCalcEditTest, PadMetricsAndLayout) {
  auto* edit = OpenCalculator();
  TdxPopupCalculator* calc = edit->CalculatorPopup();
  ASSERT_NE(calc, nullptr);
  EXPECT_EQ(calc->ClientWidth(), 204);
  EXPECT_EQ(calc->ClientHeight(), 134);
  EXPECT_EQ(calc->WideKeyWidth(), 48);
  const RECT seven = calc->KeyRecord(cbNum7).Bounds;
  // The memory key spans 4 to 32 and a gap of three times 4 follows it, so 7 starts at 44. Its top
  // is the margin of 4 plus a first row of 22 and a gap of 4, which makes 30.
  EXPECT_EQ(seven.left, 28 + 3 * 4 + 4);
  EXPECT_EQ(seven.top, 4 + 26);
  EXPECT_EQ(calc->KeyRecord(cbClear).Bounds.right, calc->KeyRecord(cbEqual).Bounds.right);
  EXPECT_EQ(calc->KeyRecord(cbCancel).Bounds.right, calc->KeyRecord(cbClear).Bounds.left - 4);
  EXPECT_EQ(calc->KeyRecord(cbMC).Bounds.left, 4);
  EXPECT_EQ(calc->KeyAt(POINT{seven.left + 2, seven.top + 2}), cbNum7);
  EXPECT_TRUE(calc->KeyRecord(cbMR).Greyed);
  // Scaled up, keys keep the pad's proportions.
  const int frameW = calc->Width() - calc->ClientWidth(), frameH = calc->Height() - calc->ClientHeight();
  // SetBounds takes the outer size, so the frame is added to ask for a client area of 414 by 274.
  calc->SetBounds(calc->Left(), calc->Top(), 414 + frameW, 274 + frameH);
  EXPECT_EQ(calc->KeyHeight(), 45);
  // The height settles on whole keys and gaps: 225 + 48 = 273, one less than the 274 asked for.
  EXPECT_EQ(calc->ClientHeight(), 5 * 45 + 6 * 8);
}

TEST_F(DxCalcEditTest, KeysTypedIntoThePadRewriteTheEditorsText) {
  auto* edit = OpenCalculator();
  ASSERT_TRUE(edit->DropDownShown);
  TdxPopupCalculator* calc = edit->CalculatorPopup();
  EXPECT_EQ(GetFocus(), calc->Handle());
  Type("12+3");
  // After the operator the display holds only the second operand; the 12 waits in the calculator
  // until Enter adds it.
  EXPECT_EQ(TextOf(edit), "3");
  Key(VK_RETURN);  // "=" and close
  EXPECT_EQ(TextOf(edit), "15");
  EXPECT_FALSE(IsWindowVisible(calc->Handle()));
  EXPECT_EQ(GetFocus(), edit->Handle());
  EXPECT_TRUE(edit->GetModified());
}

TEST_F(DxCalcEditTest, ErrorBecomesZeroWhenTheCalculatorCloses) {
  auto* edit = OpenCalculator();
  Type("5/0=");
  EXPECT_EQ(TextOf(edit), "Error");
  Key(VK_ESCAPE);
  EXPECT_EQ(TextOf(edit), "0");
  EXPECT_FALSE(IsWindowVisible(edit->CalculatorPopup()->Handle()));
}

// The editor is set up here and not by OpenCalculator, because the text has to be typed before the
// pad opens. The pad then meets "abc" where it needs a number, and must show the error on its
// display without raising anything.
TEST_F(DxCalcEditTest, TextTypedIntoTheEditorIsAnErrorNotAnException) {
  host_ = MakeHost();
  auto* edit = new TdxInplaceCalcEdit(host_);
  edit->SetParent(host_);
  edit->ShowAt(RECT{10, 10, 160, 30});
  edit->SetFocus();
  Pump();
  Type("abc");
  Key(VK_F4);
  Type("+");
  EXPECT_TRUE(exceptions_.empty());
  EXPECT_EQ(TextOf(edit), "Error");
}

TEST_F(DxCalcEditTest, MouseClicksOnKeysAndClosingByAClickOutside) {
  auto* edit = OpenCalculator();
  TdxPopupCalculator* calc = edit->CalculatorPopup();
  const RECT seven = calc->KeyRecord(cbNum7).Bounds;
  // A TColor keeps red in its lowest byte, so this value is blue.
  EXPECT_GT(CountPixels(calc->Handle(), seven, static_cast<TColor>(0xFF0000)), 0) << "blue caption";
  KeepCheckedScreen("calculator");
  Click(calc, seven.left + 5, seven.top + 5);
  const RECT plus = calc->KeyRecord(cbAdd).Bounds;
  Click(calc, plus.left + 5, plus.top + 5);
  Click(calc, seven.left + 5, seven.top + 5);
  const RECT equals = calc->KeyRecord(cbEqual).Bounds;
  Click(calc, equals.left + 5, equals.top + 5);
  EXPECT_EQ(TextOf(edit), "14");
  EXPECT_TRUE(IsWindowVisible(calc->Handle())) << "a click on the pad keeps it open";
  // A point of the host clear of the editor's cell, which ends at 160 across and 30 down.
  Click(host_, 250, 150);
  EXPECT_FALSE(IsWindowVisible(calc->Handle()));
  EXPECT_FALSE(edit->DropDownShown);
}

// Two calculators standing on a shown form, one to work and an untouched twin beside it, and an
// edit below them that holds the focus.
struct TCalculatorsOnAForm {
  // The form owns the three controls below, so FreeForm on it leaves every pointer here dangling.
  TForm* Form;
  TCustomdxCalculator* Worked;
  TCustomdxCalculator* Twin;
  TEdit* Edit;
  // Whether the worked calculator shows on the screen what its twin shows.
  bool WorkedLooksAsTwin() const {
    // The window rectangle is already in screen coordinates, as the pixel reader needs it. Both
    // calculators keep their default size, so their pixel lists can be compared directly.
    auto shown = [](TWinControl* c) {
      RECT r;
      GetWindowRect(c->Handle(), &r);
      return ReadScreenPixels(r);
    };
    return shown(Worked) == shown(Twin);
  }
};

class DxCalculatorOnAFormTest : public DxCalcEditTest {
 protected:
  TCalculatorsOnAForm MakeCalculators() {
    TForm* form = MakeForm(100, 100, 520, 260);
    auto place = [form](TControl* c, int Left, int Top) {
      c->SetParent(form);
      // Only the position changes; the control keeps the size it was created with.
      c->SetBounds(Left, Top, c->Width(), c->Height());
    };
    TCalculatorsOnAForm made{form, new TCustomdxCalculator(form), new TCustomdxCalculator(form), new TEdit(form)};
    place(made.Worked, 10, 10);
    place(made.Twin, 260, 10);
    place(made.Edit, 10, 180);
    form->Show();
    // The focus starts on the edit, so neither calculator has it and both begin in the same state.
    Click(made.Edit);
    return made;
  }
};

// A calculator standing on a form is no drop-down: clicked into and then left for an edit, it shows
// what an untouched twin beside it shows, its keys drawn.
TEST_F(DxCalculatorOnAFormTest, ItStaysDrawnOnceTheFocusHasLeftIt) {
  const TCalculatorsOnAForm calcs = MakeCalculators();
  // Makes sure the click below lands on no key; a key worked by it would change the calculator in
  // more than its focus.
  ASSERT_EQ(calcs.Worked->KeyAt(POINT{2, 2}), cbNone);
  Click(calcs.Worked, 2, 2);  // between the keys: the focus only
  EXPECT_TRUE(calcs.Worked->Focused());
  Click(calcs.Edit);
  ASSERT_TRUE(calcs.Edit->Focused());
  EXPECT_TRUE(calcs.WorkedLooksAsTwin());
}

// A press on a key cut short before the button comes up, whatever took the mouse away, lets the key
// up unpressed and unused, however the release ends.
TEST_F(DxCalculatorOnAFormTest, AKeyPressCutShortComesUpUnpressedAndUnused) {
  struct TCase {
    const char* Name;
    // Cut runs while the button is down. Restore runs after the release and brings the calculator
    // back into view or use for the pixel comparison; it is null where nothing has to be undone.
    std::function<void(const TCalculatorsOnAForm&)> Cut, Restore;
  };
  const TCase cases[] = {
      {"the cancel-mode message", [](const TCalculatorsOnAForm&) { SendMessage(GetCapture(), WM_CANCELMODE, 0, 0); },
       nullptr},
      {"the mouse taken by another window",
       [](const TCalculatorsOnAForm& c) {
         // Capture goes to the edit and is then given up, so the later release is not held by the
         // edit and can reach the calculator under the mouse.
         SetCapture(c.Edit->Handle());
         ReleaseCapture();
       },
       nullptr},
      {"the form hidden", [](const TCalculatorsOnAForm& c) { c.Form->Hide(); },
       [](const TCalculatorsOnAForm& c) {
         c.Form->Show();
         // Hiding the form gave up its activation, so it is made active again before the edit is
         // clicked.
         SetActiveWindow(c.Form->Handle());
       }},
      {"the calculator disabled", [](const TCalculatorsOnAForm& c) { c.Worked->SetEnabled(false); },
       [](const TCalculatorsOnAForm& c) { c.Worked->SetEnabled(true); }},
  };
  for (const TCase& cut : cases) {
    SCOPED_TRACE(cut.Name);
    const TCalculatorsOnAForm calcs = MakeCalculators();
    int keys = 0;
    calcs.Worked->Arithmetic().OnCalcButton = [&keys](TdxCalcButtonKind&) { ++keys; };
    const RECT seven = calcs.Worked->KeyRecord(cbNum7).Bounds;
    const POINT on = At(calcs.Worked, seven.left + 5, seven.top + 5);
    clock_->Advance(1000);
    SimulateMouseDown(TSimButton::Left, on);
    Pump();
    // Without a key really held down here, the checks after the cut would pass without testing
    // anything.
    ASSERT_TRUE(calcs.Worked->KeyRecord(cbNum7).Pressed);
    cut.Cut(calcs);
    Pump();
    // The release comes over the same key, so it would count as a click if the press had outlived
    // the cut.
    SimulateMouseUp(TSimButton::Left, on);
    Pump();
    if (cut.Restore) cut.Restore(calcs);
    // Takes the focus off the calculator, so a focus difference cannot spoil the comparison with
    // the twin.
    Click(calcs.Edit);
    EXPECT_FALSE(calcs.Worked->KeyRecord(cbNum7).Pressed);
    EXPECT_EQ(keys, 0) << "the key was used";
    EXPECT_TRUE(calcs.WorkedLooksAsTwin());
    FreeForm(calcs.Form);
  }
}

// A key of the pad clicked while the editor's change handler frees the editor: the calculator
// ends the key without reading the editor, then goes too.
TEST_F(DxCalcEditTest, AKeyOfThePadMayFreeTheEditor) {
  auto* edit = OpenCalculator();
  TdxPopupCalculator* calc = edit->CalculatorPopup();
  ASSERT_NE(calc, nullptr);
  // These weak references turn null when their component is freed; the plain pointers edit and
  // calc must not be used once the click is done.
  TWeakComponent<TdxInplaceCalcEdit> alive(edit);
  TWeakComponent<TdxPopupCalculator> pad(calc);
  // The 7 changes the editor's text, which calls this handler in the middle of the key's work.
  // Should it be called again, alive is null by then and the delete does nothing.
  edit->OnChange = [&alive](TObject*) { delete alive.Get(); };
  const RECT seven = calc->KeyRecord(cbNum7).Bounds;
  Click(calc, seven.left + 5, seven.top + 5);
  Pump();
  EXPECT_EQ(alive.Get(), nullptr);
  EXPECT_EQ(pad.Get(), nullptr) << "the calculator freed once its key ended";
}
