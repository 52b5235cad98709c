// The currency editor as the user types an amount: the characters that keep it a number with at
// most DecimalPlaces decimals, the bounds applied on validation, an empty nullable amount and a
// pasted text that is no number.
#include "dx/editors/dxCurrencyEdit.h"
#include "dx/editors/dxEditorRoutines.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/NumberText.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

// Drives a currency editor through simulated keys and compares its edit text, beep count, value
// and display text with what is expected. The text being edited comes from GetEditText, the amount
// from GetValue or GetEditingValue, and the formatted display text from GetEditValue with false.
// This fixture runs in en-US, where the point separates decimals; the later ones cover ru-RU and a
// locale switched while editors are shown. Keys are sent without naming an editor, so a test first
// shows the one that is to receive them.
class DxCurrencyEditTypingRulesTest : public DxEditorsTest {
 protected:
  // The "0.00" format is set before SetUp runs, so a test can still replace it there.
  TdxInplaceCurrencyEdit* ShowCurrency(const std::function<void(TdxInplaceCurrencyEdit*)>& SetUp = nullptr) {
    return ShowOnNewHost<TdxInplaceCurrencyEdit>([&](TdxInplaceCurrencyEdit* e) {
      e->SetDisplayFormat(u"0.00");
      if (SetUp) SetUp(e);
    });
  }
  // Home, Shift+End and Delete select and remove the whole text by the same key route as typing,
  // so the next Type starts from an empty text.
  static void CurrencyClearAll() {
    Key(VK_HOME);
    Key(VK_END, 1);
    Key(VK_DELETE);
  }
  LocaleScope locale_{"en-US"};
};

TEST_F(DxCurrencyEditTypingRulesTest, TypedCharactersKeepTheTextANumberWithinTheDecimals) {
  // A refused character costs one beep and leaves the text alone: "1.234" keeps "1.23" and beeps
  // once for the 4, while "ab" after "5" beeps twice.
  struct Case {
    const char* trace;
    const char* start;
    int caret;  // -1: at the end
    const char* typed;
    bool thousands;
    const char* expected;
    int beeps;
  } cases[] = {
      {"a third decimal beeps", "", -1, "1.234", false, "1.23", 1},
      {"comma is the decimal separator too", "", -1, "1,5", false, "1.5", 0},
      {"exponent at the end does not convert", "12", -1, "e", false, "12", 1},
      {"exponent between digits converts", "12", 1, "e", false, "1e2", 0},
      {"decimals are counted up to the exponent", "1.2e5", 3, "3", false, "1.23e5", 0},
      {"a lone minus goes into an empty text", "", -1, "-", false, "-", 0},
      {"a second minus is refused", "", -1, "--", false, "-", 1},
      {"letters are refused", "5", -1, "ab", false, "5", 2},
      {"thousands separator when allowed", "", -1, "1,234.5", true, "1,234.5", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    TdxInplaceCurrencyEdit* edit = ShowCurrency([&c](TdxInplaceCurrencyEdit* e) {
      e->UseThousandSeparator = c.thousands;
      e->SetText(Utf8ToString(c.start));
    });
    // The beep counter runs on from case to case, so the difference is what counts.
    const int beepsBefore = Beeps();
    // With start "1.2e5" and caret 3 the typed 3 lands before the e and gives "1.23e5"; -1 becomes
    // the length of the start text, 2 for "12".
    const int caret = c.caret < 0 ? static_cast<int>(Utf8ToString(c.start).size()) : c.caret;
    edit->SetSelectionRange(caret, caret);
    Type(c.typed);
    EXPECT_EQ(StringToUtf8(edit->GetEditText()), c.expected);
    EXPECT_EQ(Beeps() - beepsBefore, c.beeps);
  }
}

TEST_F(DxCurrencyEditTypingRulesTest, ThousandsSeparatorsAreIgnoredWhenTheAmountIsRead) {
  TdxInplaceCurrencyEdit* edit = ShowCurrency([](TdxInplaceCurrencyEdit* e) { e->UseThousandSeparator = true; });
  CurrencyClearAll();
  Type("12,345.5");
  EXPECT_DOUBLE_EQ(edit->GetValue(), 12345.5);
}

TEST_F(DxCurrencyEditTypingRulesTest, ValidationClampsIntoTheBoundsUnlessTheyAreEqual) {
  TdxInplaceCurrencyEdit* edit = ShowCurrency([](TdxInplaceCurrencyEdit* e) { e->SetMinMaxValues(10, 20); });
  CurrencyClearAll();
  // Typing is not held to the bounds: 25 stays in the text until ValidateEdit brings it down to
  // 20.
  Type("25");
  edit->ValidateEdit();
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "20");
  CurrencyClearAll();
  Type("3");
  edit->ValidateEdit();
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "10");

  // Equal bounds mean no bounds, so 1000000 passes validation unchanged instead of becoming 0.
  edit->SetMinMaxValues(0, 0);
  CurrencyClearAll();
  Type("1000000");
  edit->ValidateEdit();
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "1000000");
}

TEST_F(DxCurrencyEditTypingRulesTest, EmptyNullableAmountPostsNullAndShowsTheNullString) {
  TdxInplaceCurrencyEdit* edit = ShowCurrency([](TdxInplaceCurrencyEdit* e) {
    e->SetNullable(true);
    e->SetNullString(u"(none)");
    e->SetMinMaxValues(10, 20);
    e->SetEditValue(Variant(12.5));
  });
  // The bounds 10 to 20 are set on purpose: an empty nullable text must stay empty on validation
  // and not be raised to 10.
  CurrencyClearAll();
  edit->ValidateEdit();
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "");
  Variant v;
  edit->GetEditingValue(v);
  EXPECT_TRUE(VarIsNull(v));
  edit->GetEditValue(v, false);
  EXPECT_EQ(StringToUtf8(VarToStr(v)), "(none)");

  // Once null is not allowed, the same empty text displays as zero in the "0.00" format.
  // ValidateEdit is not called again here, so the lower bound plays no part.
  edit->SetNullable(false);
  edit->GetEditValue(v, false);
  EXPECT_EQ(StringToUtf8(VarToStr(v)), "0.00");
  edit->SetText(u"12.5");
  edit->GetEditValue(v, false);
  EXPECT_EQ(StringToUtf8(VarToStr(v)), "12.50");
}

TEST_F(DxCurrencyEditTypingRulesTest, PastedLettersPutThePreviousTextBack) {
  TdxInplaceCurrencyEdit* edit = ShowCurrency([](TdxInplaceCurrencyEdit* e) { e->SetText(u"12.5"); });
  Clipboard()->SetAsText(u"abc");
  Key(VK_END);
  Key('V', 2);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "12.5");
  int s = -1, e = -1;
  edit->GetSelectionRange(s, e);
  // The refused paste leaves the whole restored text selected, 0 to 4 for the four characters of
  // "12.5", which is why the next paste replaces it.
  EXPECT_EQ(s, 0);
  EXPECT_EQ(e, 4);
  Clipboard()->SetAsText(u"7");
  Key('V', 2);  // over the whole text
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "7");
}

class DxCurrencyEditCommaLocaleTest : public DxEditorsTest {
 protected:
  LocaleScope locale_{"ru-RU"};
};

TEST_F(DxCurrencyEditCommaLocaleTest, PointTypesTheCommaAndTheAmountReadsInTheLocale) {
  TdxInplaceCurrencyEdit* edit = ShowOnNewHost<TdxInplaceCurrencyEdit>();
  Key(VK_HOME);
  Key(VK_END, 1);
  Type("3.75");
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "3,75");
  EXPECT_DOUBLE_EQ(edit->GetValue(), 3.75);
  // The text already has two decimals, so this third one is refused and "3,75" stays.
  Type("1");
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "3,75");
}

class DxCurrencyEditSettingsChangeTest : public DxEditorsLocaleTest {};

TEST_F(DxCurrencyEditSettingsChangeTest, UnstatedDisplayFormatFollowsASettingsChangeAndAStatedOneStays) {
  SwitchLocale("en-US");
  TdxInplaceCurrencyEdit* followed = MakeShown<TdxInplaceCurrencyEdit>();
  followed->SetEditValue(Variant(12.5));
  TdxInplaceCurrencyEdit* stated = MakeShown<TdxInplaceCurrencyEdit>([](TdxInplaceCurrencyEdit& e) {
    e.SetDisplayFormat(u"0.000");
    e.SetEditValue(Variant(12.5));
  });
  Variant v;
  followed->GetEditValue(v, false);
  EXPECT_EQ(StringToUtf8(VarToStr(v)), StringToUtf8(FormatFloat(GetDefaultCurrencyDisplayFormat(), 12.5)));
  // Kept to show below that the text really changes; comparing with the current default format
  // alone would also pass if both locales gave the same text.
  const std::string before = StringToUtf8(VarToStr(v));

  SwitchLocale("ru-RU");
  followed->GetEditValue(v, false);
  EXPECT_EQ(StringToUtf8(VarToStr(v)), StringToUtf8(FormatFloat(GetDefaultCurrencyDisplayFormat(), 12.5)));
  EXPECT_NE(StringToUtf8(VarToStr(v)), before);
  EXPECT_EQ(StringToUtf8(stated->DisplayFormat()), "0.000");
  stated->GetEditValue(v, false);
  // The point in the format "0.000" stands for the decimal separator of the locale, so the
  // unchanged format now gives a comma.
  EXPECT_EQ(StringToUtf8(VarToStr(v)), "12,500");
}
