/*
 * Drives the amount editor by keystrokes, text set from code and a paste message, and checks the
 * text it keeps, its beeps, its bounds and how it shows empty and null values. The fixture saves
 * the format settings, switches to Russian ones and puts the saved ones back at the end, so the
 * expected texts use a decimal comma. Typing tests need the focused editor that MakeEditor
 * returns, while the parsing limits are checked directly through the static TextToValue. Tests of
 * validation set the text, mark it modified and then call ValidateEdit, in that order.
 */
#include "dx/editors/dxCurrencyEdit.h"

#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/FormatSettings.h"

namespace {

class DxCurrencyEditTest : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    // Saved before SetLocale, or TearDown would put the Russian settings back.
    saved_ = FormatSettings();
    SetLocale("ru-RU");
  }
  void TearDown() override {
    DxEditorsTest::TearDown();
    SetFormatSettings(saved_);
  }
  // Each call builds a new host and editor, so every case of a loop starts with an empty text;
  // host_ refers to the latest one. The focus matters because Type and Key name no target control.
  TdxInplaceCurrencyEdit* MakeEditor() {
    host_ = MakeHost();
    auto* edit = new TdxInplaceCurrencyEdit(host_);
    edit->SetParent(host_);
    edit->ShowAt(RECT{10, 10, 160, 30});
    edit->SetFocus();
    Pump();
    return edit;
  }
  static std::string TextOf(TdxInplaceCurrencyEdit* Edit) { return StringToUtf8(Edit->Text()); }

  TTestContainer* host_ = nullptr;
  TFormatSettings saved_;
};

}  // namespace

TEST_F(DxCurrencyEditTest, TypedCharactersKeepTheTextANumber) {
  struct Case {
    const char* typed;
    const char* text;
    int beeps;
  } cases[] = {
      {"12.345", "12,34", 1},  // a third decimal beeps; "." becomes the decimal separator
      {"-5", "-5", 0},         // a lone minus into an empty text
      {"--5", "-5", 1},
      {"1e", "1", 1},          // an exponent letter at the end does not convert
      {"12a", "12", 1},
  };
  for (const Case& c : cases) {
    auto* edit = MakeEditor();
    // Beeps is a running total over the whole test, so each case compares the difference.
    const int beeps = Beeps();
    Type(c.typed);
    EXPECT_EQ(TextOf(edit), c.text) << c.typed;
    EXPECT_EQ(Beeps() - beeps, c.beeps) << c.typed;
  }
}

TEST_F(DxCurrencyEditTest, ExponentBetweenDigitsIsAccepted) {
  auto* edit = MakeEditor();
  Type("15");
  // Puts the caret between 1 and 5. The text is judged as it would stand after the key: "1e5" is a
  // number, while the "1e" of the previous test is not.
  Key(VK_LEFT);
  Type("e");
  EXPECT_EQ(TextOf(edit), "1e5");
}

// A number too small for a double would read as 0: refused as one too large is.
TEST_F(DxCurrencyEditTest, ExponentBelowTheSmallestDoubleIsRefused) {
  // The exponent is inserted in the middle so that each step stays a number: "140", "1e40",
  // "1e-40". The last zero would make 1e-400, below the smallest double, and is refused with a
  // beep. With "040" the same keys give 0e-400, which is truly zero, so it is accepted.
  struct Case {
    const char* mantissa;
    const char* text;
    int beeps;
  } cases[] = {{"140", "1e-40", 1}, {"040", "0e-400", 0}};
  for (const Case& c : cases) {
    auto* edit = MakeEditor();
    Type(c.mantissa);
    Key(VK_HOME);
    Key(VK_RIGHT);
    Type("e-");
    Key(VK_END);
    // Read just before the last key, so only that key's beep is counted.
    const int beeps = Beeps();
    Type("0");
    EXPECT_EQ(TextOf(edit), c.text) << c.mantissa;
    EXPECT_EQ(Beeps() - beeps, c.beeps) << c.mantissa;
  }
  double value = 0;
  // A nonzero mantissa that would shrink to zero fails; the zero mantissa on the next line
  // succeeds.
  EXPECT_FALSE(TdxInplaceCurrencyEdit::TextToValue(u"-2,5e-400", value));
  EXPECT_TRUE(TdxInplaceCurrencyEdit::TextToValue(u"0,000e-400", value));
  EXPECT_EQ(value, 0);
}

TEST_F(DxCurrencyEditTest, BoundsInEitherOrderAndClampingOnValidation) {
  auto* edit = MakeEditor();
  // Given in reverse order, the bounds are swapped, so 25 is later cut to 20.
  edit->SetMinMax(20, 10);
  EXPECT_EQ(edit->MinValue(), 10);
  EXPECT_EQ(edit->MaxValue(), 20);
  edit->SetText(u"25");
  edit->SetModified(true);
  edit->ValidateEdit();
  EXPECT_EQ(TextOf(edit), "20");
  // Equal bounds mean no limits, which is why 1000 is not cut to 0.
  edit->SetMinMax(0, 0);
  edit->SetText(u"1000");
  edit->SetModified(true);
  edit->ValidateEdit();
  EXPECT_EQ(TextOf(edit), "1000") << "equal bounds do not clamp";
}

TEST_F(DxCurrencyEditTest, DisplayTextAndNullValues) {
  auto* edit = MakeEditor();
  edit->SetDisplayFormat(u"0.00 \"р.\"");
  edit->SetText(u"1234,5");
  Variant shown;
  edit->GetEditValue(shown, false);
  EXPECT_EQ(StringToUtf8(shown.AsString()), "1234,50 р.");
  // While the editor is not nullable, an empty text is displayed as a formatted zero.
  edit->SetText(u"");
  edit->GetEditValue(shown, false);
  EXPECT_EQ(StringToUtf8(shown.AsString()), "0,00 р.");
  // From here an empty text means Null: the null string replaces the formatted zero, and
  // validation must not write a 0 into the text.
  edit->SetNullable(true);
  edit->SetNullString(u"(нет)");
  edit->GetEditValue(shown, false);
  EXPECT_EQ(StringToUtf8(shown.AsString()), "(нет)");
  Variant value;
  edit->GetEditingValue(value);
  EXPECT_TRUE(VarIsNull(value));
  edit->SetModified(true);
  edit->ValidateEdit();
  EXPECT_EQ(TextOf(edit), "") << "an empty nullable text stays empty";
}

TEST_F(DxCurrencyEditTest, ThousandsSeparatorsAndPaste) {
  auto* edit = MakeEditor();
  double v = 0;
  TFormatSettings fs = FormatSettings();
  // The separator comes from the current settings, so the test does not depend on which space
  // character the locale uses.
  EXPECT_TRUE(TdxInplaceCurrencyEdit::TextToValue(String(u"1") + fs.ThousandSeparator + u"234,5", v));
  EXPECT_DOUBLE_EQ(v, 1234.5);
  // Above the largest double, about 1.8e308, so the conversion fails instead of giving infinity.
  EXPECT_FALSE(TdxInplaceCurrencyEdit::TextToValue(u"1e400", v));
  Type("42");
  Clipboard()->SetAsText(u"abc");
  // Sent straight to the window, so no shortcut key is involved. Inserting "abc" would leave a
  // text that is not a number, so the paste is refused as a whole.
  SendMessage(edit->Handle(), WM_PASTE, 0, 0);
  Pump();
  EXPECT_EQ(TextOf(edit), "42");
}
