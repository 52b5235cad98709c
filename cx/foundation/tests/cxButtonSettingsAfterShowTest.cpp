// A button's layout settings given after it is shown (glyph layout, margin, spacing, look, kind,
// caption, font) draw what they draw when given before; and the dialog keys reach an owner-drawn
// default or cancel button from a focused edit field on the same form.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxSettingAfterShowCheck.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace cx_button_settings_after_show_test {

std::unique_ptr<TBitmap> BlueGlyph() {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(12, 12);
  b->Canvas()->Brush()->SetColor(clBlue);
  b->Canvas()->FillRect({0, 0, 12, 12});
  b->Canvas()->SetPixels(0, 11, clWhite);  // the bottom-left pixel names the transparent colour
  return b;
}

class ButtonSettingsAfterShow : public CxControlsTest {
 protected:
  TcxButton* AddButton(TForm* AForm, int ATop, TBitmap* AGlyph) {
    auto* b = Add<TcxButton>(AForm, 10, ATop, 160, 40);
    b->SetUseSystemPaint(false);
    b->LookAndFeel()->SetKind(lfFlat);
    b->SetCaption(u"Caption");
    b->Font()->SetName(kFixedTestFontName);
    b->Font()->SetHeight(-16);
    b->SetGlyph(AGlyph);
    return b;
  }
};

struct Setting {
  const char* name;
  std::function<void(TcxButton*)> apply;
};

TEST_F(ButtonSettingsAfterShow, LayoutSettingsGivenAfterShowDrawAsGivenBefore) {
  auto glyph = BlueGlyph();
  const Setting settings[] = {
      {"glyph right", [](TcxButton* b) { b->SetLayout(blGlyphRight); }},
      {"glyph top", [](TcxButton* b) { b->SetLayout(blGlyphTop); }},
      {"glyph bottom", [](TcxButton* b) { b->SetLayout(blGlyphBottom); }},
      {"margin 0", [](TcxButton* b) { b->SetMargin(0); }},
      {"spacing 20", [](TcxButton* b) { b->SetSpacing(20); }},
      {"ultra-flat look", [](TcxButton* b) { b->LookAndFeel()->SetKind(lfUltraFlat); }},
      {"drop-down arrow part", [](TcxButton* b) { b->SetKind(cxbkDropDownButton); }},
      {"caption", [](TcxButton* b) { b->SetCaption(u"\U0001F600 e\u0301"); }},
      {"font", [](TcxButton* b) { b->Font()->SetHeight(-24); }},
  };
  for (const Setting& s : settings) {
    SCOPED_TRACE(s.name);
    TForm* form = MakeForm(100, 100, 300, 200);
    TcxButton* before = AddButton(form, 10, glyph.get());
    TcxButton* after = AddButton(form, 60, glyph.get());
    auto* focusHolder = Add<TEdit>(form, 10, 120, 80, 21);
    setting_after_show::ExpectDrawnAsWhenGivenBefore<TcxButton>(before, after, s.apply, [&] {
      form->Show();
      Pump();
      focusHolder->SetFocus();
      Pump();
    });
    delete form;
    Forget(form);
  }
}

// An image count of 0 or below, given by code or a form file, is no count: the strip keeps the
// count it had and the button draws as before.
TEST_F(ButtonSettingsAfterShow, AnImageCountBelowOneIsIgnored) {
  auto strip = std::make_unique<TBitmap>();
  strip->SetSize(24, 12);
  strip->Canvas()->Brush()->SetColor(clBlue);
  strip->Canvas()->FillRect({0, 0, 12, 12});
  strip->Canvas()->Brush()->SetColor(clRed);
  strip->Canvas()->FillRect({12, 0, 24, 12});
  TForm* form = MakeForm(100, 100, 300, 200);
  TcxButton* b = AddButton(form, 10, strip.get());
  form->Show();
  Pump();
  ASSERT_EQ(b->NumGlyphs(), 2);
  const RECT r{0, 0, 160, 40};
  const std::vector<TColor> shown = ScreenPixels(b, r);
  for (int count : {0, -1, -2147483647 - 1}) {
    SCOPED_TRACE(count);
    b->SetNumGlyphs(count);
    Pump();
    EXPECT_EQ(b->NumGlyphs(), 2);
    EXPECT_EQ(ScreenPixels(b, r), shown);
  }
}

// Enter clicks the default button and Esc the cancel button while the focus is in an edit field; a
// drop-down button made the default one still clicks on Enter (its main part is a plain button).
TEST_F(ButtonSettingsAfterShow, EnterAndEscReachTheDefaultAndCancelButtonsFromAnEditField) {
  for (TcxButtonKind kind : {cxbkStandard, cxbkDropDownButton}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TForm* form = MakeForm(100, 100, 300, 200);
    auto* edit = Add<TEdit>(form, 10, 120, 80, 21);
    TcxButton* ok = AddButton(form, 10, nullptr);
    TcxButton* cancel = AddButton(form, 60, nullptr);
    ok->SetKind(kind);
    ok->SetDefault(true);
    cancel->SetCancel(true);
    int okClicks = 0, cancelClicks = 0;
    ok->OnClick = [&](TObject*) { ++okClicks; };
    cancel->OnClick = [&](TObject*) { ++cancelClicks; };
    form->Show();
    Pump();
    edit->SetFocus();
    Pump();
    Key(VK_RETURN);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(cancelClicks, 0);
    Key(VK_ESCAPE);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_TRUE(edit->Focused());
    delete form;
    Forget(form);
  }
}

}  // namespace cx_button_settings_after_show_test
