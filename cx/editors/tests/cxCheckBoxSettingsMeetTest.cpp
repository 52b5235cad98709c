// Check-box settings where they meet: the drawing settings given to a shown check box draw what they
// draw when given before it was shown, a glyph without cells, and read-only against the accelerator.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxSettingAfterShowCheck.h"

namespace cx_check_box_settings_meet_test {

class CheckBoxSettingsMeet : public CxControlsTest {};

struct DrawnSetting {
  const char* name;
  std::function<void(TcxCheckBox*)> apply;
};

// Each setting given to one box before the form is shown and to its twin after: both draw alike,
// and the setting draws something (the twin differs before it is given).
TEST_F(CheckBoxSettingsMeet, DrawingSettingsGivenAfterShowDrawAsGivenBefore) {
  auto glyph = std::make_shared<TBitmap>();
  glyph->SetSize(36, 12);
  glyph->Canvas()->Brush()->SetColor(clRed);
  glyph->Canvas()->FillRect({0, 0, 12, 12});
  glyph->Canvas()->Brush()->SetColor(clLime);
  glyph->Canvas()->FillRect({12, 0, 24, 12});
  glyph->Canvas()->Brush()->SetColor(clBlue);
  glyph->Canvas()->FillRect({24, 0, 36, 12});
  const DrawnSetting settings[] = {
      {"right alignment", [](TcxCheckBox* b) { b->ActiveProperties()->SetHorzAlignment(taRightJustify); }},
      {"centred", [](TcxCheckBox* b) { b->ActiveProperties()->SetHorzAlignment(taCenter); }},
      {"null style unchecked", [](TcxCheckBox* b) { b->ActiveProperties()->SetNullStyle(nssUnchecked); }},
      {"null style inactive", [](TcxCheckBox* b) { b->ActiveProperties()->SetNullStyle(nssInactive); }},
      {"multi-line", [](TcxCheckBox* b) { b->ActiveProperties()->SetMultiLine(true); }},
      {"style font", [](TcxCheckBox* b) { b->Style()->Font()->SetHeight(-20); }},
      {"font colour", [](TcxCheckBox* b) { b->Style()->Font()->SetColor(clRed); }},
      {"disabled", [](TcxCheckBox* b) { b->SetEnabled(false); }},
      {"glyph",
       [glyph](TcxCheckBox* b) {
         b->ActiveProperties()->SetGlyph(glyph.get());
         b->ActiveProperties()->SetGlyphCount(3);
       }},
  };
  for (const DrawnSetting& s : settings) {
    SCOPED_TRACE(s.name);
    auto* form = MakeForm();
    auto make = [form](int ATop) {
      auto* b = Add<TcxCheckBox>(form, 10, ATop, 160, 44);
      b->SetAutoSize(false);
      b->SetBounds(10, ATop, 160, 44);
      b->ActiveProperties()->SetCaption(u"A caption long enough to wrap");
      b->SetEditValue(u"maybe");  // no state value: grayed, drawn by the null style
      return b;
    };
    TcxCheckBox* before = make(10);
    TcxCheckBox* after = make(70);
    auto* focusHolder = Add<TcxCheckBox>(form, 10, 200, 150, 24);
    setting_after_show::ExpectDrawnAsWhenGivenBefore<TcxCheckBox>(before, after, s.apply,
                                                                  [&] { ShowFocused(form, focusHolder); });
    EXPECT_EQ(before->State(), after->State());
  }
}

// A glyph strip with no cells (a count of 0 or below) is no glyph: the box draws the system check.
TEST_F(CheckBoxSettingsMeet, AGlyphWithoutCellsDrawsTheSystemCheck) {
  TBitmap strip;
  strip.SetSize(36, 12);
  strip.Canvas()->Brush()->SetColor(clRed);
  strip.Canvas()->FillRect({0, 0, 36, 12});
  for (int count : {0, -1, -2147483647 - 1}) {
    SCOPED_TRACE(count);
    auto* form = MakeForm();
    auto* plain = Add<TcxCheckBox>(form, 10, 10, 150, 24);
    auto* glyphed = Add<TcxCheckBox>(form, 10, 50, 150, 24);
    for (TcxCheckBox* b : {plain, glyphed}) b->SetChecked(true);
    auto* focusHolder = Add<TcxCheckBox>(form, 10, 100, 150, 24);
    ShowFocused(form, focusHolder);
    glyphed->ActiveProperties()->SetGlyph(&strip);
    glyphed->ActiveProperties()->SetGlyphCount(count);
    Pump();
    const RECT r{0, 0, 150, 24};
    EXPECT_EQ(ScreenPixels(plain, r), ScreenPixels(glyphed, r));
    delete form;
    Forget(form);
  }
}

// Read-only from the properties, or the control disabled: the caption's accelerator still focuses
// an enabled box but never changes its state.
TEST_F(CheckBoxSettingsMeet, TheAcceleratorOfAReadOnlyCheckBoxChangesNothing) {
  auto* form = MakeForm();
  auto* holder = Add<TcxCheckBox>(form, 10, 10, 150, 24);
  auto* box = Add<TcxCheckBox>(form, 10, 50, 150, 24);
  box->ActiveProperties()->SetCaption(u"&Staff");
  box->ActiveProperties()->SetAllowGrayed(true);
  int changes = 0;
  box->ActiveProperties()->OnChange = [&](TObject*) { ++changes; };
  ShowFocused(form, holder);
  box->ActiveProperties()->SetReadOnly(true);
  SimulateKeyPress('S', 4);  // Alt+S
  Pump();
  EXPECT_TRUE(box->Focused());
  EXPECT_EQ(box->State(), cbsUnchecked);
  holder->SetFocus();
  Pump();
  box->ActiveProperties()->SetReadOnly(false);
  box->SetEnabled(false);
  SimulateKeyPress('S', 4);
  Pump();
  EXPECT_TRUE(holder->Focused());
  EXPECT_EQ(box->State(), cbsUnchecked);
  EXPECT_EQ(changes, 0);
}

}  // namespace cx_check_box_settings_meet_test
