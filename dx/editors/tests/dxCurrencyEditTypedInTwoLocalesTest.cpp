// The currency editor on a shown host, typed and pasted through the input queue in ru-RU and en-US,
// with the locale changed while it is shown and with values at the ends of the double range.
#include <gtest/gtest.h>

#include <cfloat>

#include "dx/editors/dxCurrencyEdit.h"
#include "dx/editors/tests/dxEditorHostOnForm.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"

namespace {

// Types and pastes amounts into a currency editor on a real form and checks the text, the value
// and the formatted display text. A guard switches the locale and puts the previous format
// settings back when it goes out of scope. Tests create the guard before the form, so the editor
// is built in the wanted locale and destroyed before the settings return. Further tests change the
// locale under shown editors, try amounts near the limits of a double, and free the editor from
// inside its own change event.
struct TLocaleGuard {
  explicit TLocaleGuard(std::string_view Name) { SetLocale(Name); }
  ~TLocaleGuard() { SetFormatSettings(saved); }
  // Member initialisers run before the constructor body, so this holds the settings from before
  // SetLocale.
  TFormatSettings saved = FormatSettings();
};

// The base supplies the form and host, so it exists before the editor is created and outlives it:
// this destructor's body runs before the base is destroyed. The editor may already be null by
// then, which delete accepts.
struct TCurrencyOnForm : TEditorHostOnForm {
  TCurrencyOnForm() {
    editor = new TdxInplaceCurrencyEdit(host);
    editor->SetParent(host);
    editor->ShowAt(RECT{20, 20, 220, 40});
    RunUntilIdle();
  }
  ~TCurrencyOnForm() { delete editor; }
  // Gives the amount as formatted for display, which can differ from Text(): 1234.5 in the format
  // "0.00" reads "1234.50".
  String DisplayText() {
    Variant v;
    editor->GetEditValue(v, false);
    return v.AsString();
  }
  TdxInplaceCurrencyEdit* editor = nullptr;
};

struct TypedCase {
  const char* name;
  const char* locale;
  String typed;
  String shown;
  double value;
};

class CurrencyEditTyped : public ::testing::TestWithParam<TypedCase> {};

TEST_P(CurrencyEditTyped, EitherSeparatorKeyTypesTheLocalesAndExtraDecimalsAreRefused) {
  const auto& c = GetParam();
  TLocaleGuard locale(c.locale);
  TCurrencyOnForm f;
  f.Type(c.typed);
  EXPECT_EQ(f.editor->Text(), c.shown);
  EXPECT_DOUBLE_EQ(f.editor->GetValue(), c.value);
}

// The third decimal of "1.239" is dropped, not rounded, so the value is 1.23. The names become
// part of the gtest names and must stay unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Locales, CurrencyEditTyped,
    ::testing::Values(TypedCase{"RuDot", "ru-RU", u"12.5", u"12,5", 12.5},
                      TypedCase{"RuComma", "ru-RU", u"12,5", u"12,5", 12.5},
                      TypedCase{"UsComma", "en-US", u"12,5", u"12.5", 12.5},
                      TypedCase{"RuThirdDecimal", "ru-RU", u"1.239", u"1,23", 1.23},
                      TypedCase{"UsThirdDecimal", "en-US", u"1,239", u"1.23", 1.23},
                      TypedCase{"SecondMinus", "en-US", u"--5", u"-5", -5},
                      TypedCase{"Letters", "ru-RU", u"4xy2", u"42", 42}),
    [](const auto& info) { return std::string(info.param.name); });

// Pasting is stricter than typing: a typed comma becomes a point in en-US, but the pasted "7,25"
// is refused there and the 3 stays.
TEST(CurrencyEditPaste, CtrlVTakesANumberOfTheLocaleAndPutsTheOldTextBackForAnythingElse) {
  struct Case {
    const char* locale;
    String clip;
    String shown;
  };
  for (const Case& c : {Case{"ru-RU", u"7,25", u"7,25"}, Case{"en-US", u"7.25", u"7.25"},
                        Case{"ru-RU", u"abc", u"3"}, Case{"en-US", u"7,25", u"3"}}) {
    TLocaleGuard locale(c.locale);
    TCurrencyOnForm f;
    f.Type(u"3");
    // With the 3 selected, an accepted paste replaces it instead of being added to it.
    f.editor->SelectAll();
    Clipboard()->SetAsText(c.clip);
    f.Press('V', 2);
    EXPECT_EQ(f.editor->Text(), c.shown) << c.locale << " pasting " << std::string(c.clip.begin(), c.clip.end());
  }
}

TEST(CurrencyEditLocale, DisplayFormatFollowsASettingsChangeWhileShownUnlessStored) {
  TLocaleGuard locale("ru-RU");
  TCurrencyOnForm stored;
  TCurrencyOnForm f;  // shown last: its form is the active one that takes the keys
  stored.editor->SetDisplayFormat(u"0.00");
  f.editor->SetValue(1234.5);
  stored.editor->SetValue(1234.5);
  EXPECT_EQ(f.DisplayText(), FormatFloat(CurrencyFormatPicture(FormatSettings()), 1234.5));

  SetLocale("en-US");
  RunUntilIdle();
  EXPECT_EQ(f.DisplayText(), FormatFloat(CurrencyFormatPicture(FormatSettings()), 1234.5));
  // Makes sure that the text no longer comes from the ru-RU picture, which the comparison above
  // could not tell if both pictures were alike.
  EXPECT_NE(f.DisplayText(), FormatFloat(CurrencyFormatPicture(LocaleFormatSettings("ru-RU")), 1234.5));
  EXPECT_EQ(stored.editor->DisplayFormat(), u"0.00");
  EXPECT_EQ(stored.DisplayText(), u"1234.50");
  // Typing after the change uses the new separator.
  f.editor->SetValue(0);
  f.editor->SelectAll();
  f.Type(u"2,5");
  EXPECT_EQ(f.editor->Text(), u"2.5");
}

TEST(CurrencyEditEdges, ExponentOnlyBetweenDigitsAndNeverPastTheLargestDouble) {
  TLocaleGuard locale("en-US");
  TCurrencyOnForm f;
  f.Type(u"1308e");  // an exponent letter at the end does not make a number
  EXPECT_EQ(f.editor->Text(), u"1308");
  f.Press(VK_HOME);
  // The caret now stands after the 1, so the e falls between digits and turns 1308 into 1e308.
  f.Press(VK_RIGHT);
  f.Type(u"e");
  EXPECT_EQ(f.editor->Text(), u"1e308");
  f.Press(VK_END);
  // One more digit would make 1e3089, far past the largest double of about 1.8e308, so the key is
  // refused.
  f.Type(u"9");
  EXPECT_EQ(f.editor->Text(), u"1e308");
  EXPECT_DOUBLE_EQ(f.editor->GetValue(), 1e308);
}

TEST(CurrencyEditEdges, LargeAndSmallDoublesSurviveAndBoundsClampOnValidation) {
  TLocaleGuard locale("en-US");
  TCurrencyOnForm f;
  // 15 significant digits: values that keep within the double range once rounded.
  for (double v : {1e308, -1e308, 1e-307, 999999999999999.0, 0.0}) {
    f.editor->SetValue(v);
    EXPECT_DOUBLE_EQ(f.editor->GetValue(), v) << f.editor->Text().size();
  }
  // Bounds come after the loop so that the large and small values above are tested without them.
  f.editor->SetMinMaxValues(10, 20);
  f.editor->SetValue(0);
  f.editor->SelectAll();
  f.Type(u"25");
  f.editor->ValidateEdit();
  EXPECT_EQ(f.editor->Text(), u"20");
}

TEST(CurrencyEditFreedFromItsOwnEvent, ChangeHandlerFreesTheEditorOnATypedOrPastedCharacter) {
  for (bool paste : {false, true}) {
    TLocaleGuard locale("ru-RU");
    TCurrencyOnForm f;
    f.editor->OnChange = [&f](TObject*) {
      TdxInplaceCurrencyEdit* e = f.editor;
      // Cleared before the delete, so that the destructor of f does not free the editor a second
      // time. The delete stays last because it also destroys the handler that is running.
      f.editor = nullptr;
      delete e;
    };
    if (paste) {
      // A number in ru-RU, so the paste is accepted and reaches OnChange; refused text would not
      // test the same path.
      Clipboard()->SetAsText(u"5,5");
      f.Press('V', 2);
    } else {
      f.Type(u"5");
    }
    EXPECT_EQ(f.editor, nullptr) << (paste ? "paste" : "typed");
    f.Type(u"6");  // the next keys find no editor
  }
}

}  // namespace
