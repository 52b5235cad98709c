// The currency editor under typing (decimals, exponent, sign, thousands separators), pasting,
// validation into its bounds, its empty value, and its display format changed on a shown editor.
#include <gtest/gtest.h>

#include "dx/editors/dxCurrencyEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/win/Clipboard.h"

namespace currency_edit_typing {

// Runs the currency editor through typing, pasting, validation and display in both ru-RU and en-US
// where the separator matters. Tests switch the locale first, then show an editor that has been
// emptied by keys, type into it and often press Return to validate. Expected numbers are written
// with a point and passed through NumberInLocale, so one table serves both locales. The drawing
// test compares pixels of the shown editor before and after a format change.
class DxCurrencyEditTypingTest : public DxEditorsLocaleTest {
 protected:
  TdxInplaceCurrencyEdit* ShowCurrency(const std::function<void(TdxInplaceCurrencyEdit&)>& SetUp = nullptr) {
    auto* edit = ShowOnNewHost<TdxInplaceCurrencyEdit>([&](TdxInplaceCurrencyEdit* e) {
      if (SetUp) SetUp(*e);
    });
    // Ctrl+A and Delete remove the initial text, so a test types into an empty editor. A value set
    // in SetUp would be removed too; settings such as bounds and formats remain.
    Key('A', 2);
    Key(VK_DELETE);
    return edit;
  }
  // Gives the display text, with the format or null string applied, where Text() gives the text
  // being edited.
  static String Shown(TdxInplaceCurrencyEdit* E) {
    Variant v;
    E->GetEditValue(v, false);
    return VarToStr(v);
  }
  // Pixels of the editor's client area that differ from its top-left corner.
  static int Ink(TControl* C) {
    const std::vector<COLORREF> px = ClientPixels(C);
    int n = 0;
    // With pixels stored row by row, index Width + 1 is the second pixel of the second row, which
    // serves as the background colour. The control therefore needs at least two rows.
    for (COLORREF p : px) n += p != px[C->Width() + 1];
    return n;
  }
};

TEST_F(DxCurrencyEditTypingTest, TypingKeepsTheTextANumberWithAtMostDecimalPlacesDecimals) {
  struct Case {
    const char* name;
    const char* typed;
    // When set, the caret goes this many places right of Home and an "e" is typed: "12" with 1
    // gives "1e2".
    int caretFromHome;  // -1: at the end
    const char16_t* text;
    int beeps;
  };
  const Case cases[] = {
      {"a third decimal", "1.234", -1, u"1.23", 1},
      {"an exponent at the end", "12e", -1, u"12", 1},
      {"a lone minus", "-", -1, u"-", 0},
      {"a second minus", "--", -1, u"-", 1},
      {"a letter", "1x", -1, u"1", 1},
      {"an exponent between digits", "12", 1, u"1e2", 0},
  };
  for (const char* locale : {"ru-RU", "en-US"}) {
    SwitchLocale(locale);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + ": " + c.name);
      auto* edit = ShowCurrency();
      // Read after ShowCurrency, so beeps while the editor is being shown and emptied do not
      // count.
      const int beeps = Beeps();
      Type(c.typed);
      if (c.caretFromHome >= 0) {
        Key(VK_HOME);
        for (int i = 0; i < c.caretFromHome; ++i) Key(VK_RIGHT);
        Type("e");
      }
      EXPECT_EQ(edit->Text(), NumberInLocale(c.text));
      EXPECT_EQ(Beeps() - beeps, c.beeps);
    }
  }
}

TEST_F(DxCurrencyEditTypingTest, ThousandsSeparatorsAreTypedAndIgnoredWhenRead) {
  SwitchLocale("en-US");
  auto* edit = ShowCurrency([](TdxInplaceCurrencyEdit& e) { e.UseThousandSeparator = true; });
  Type("1,234.5");
  EXPECT_EQ(edit->Text(), u"1,234.5");
  EXPECT_DOUBLE_EQ(edit->GetValue(), 1234.5);
}

TEST_F(DxCurrencyEditTypingTest, ValidatingClampsIntoTheBoundsUnlessTheyAreEqual) {
  struct Case {
    double min, max;
    const char* typed;
    const char16_t* after;
  };
  // Both sides of the range are tried, 25 down to 20 and 5 up to 10. With equal bounds even -7
  // stays as typed.
  for (const Case& c : {Case{10, 20, "25", u"20"}, Case{10, 20, "5", u"10"}, Case{0, 0, "25", u"25"},
                        Case{0, 0, "-7", u"-7"}}) {
    SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(c.min) + ".." + std::to_string(c.max));
    auto* edit = ShowCurrency([&](TdxInplaceCurrencyEdit& e) { e.SetMinMaxValues(c.min, c.max); });
    Type(c.typed);
    Key(VK_RETURN);
    EXPECT_EQ(edit->Text(), c.after);
    // A value out of bounds is corrected silently, not reported as an error.
    EXPECT_TRUE(exceptions_.empty());
  }
}

TEST_F(DxCurrencyEditTypingTest, AnEmptyNullableValueIsNullAndShowsTheNullString) {
  for (bool nullable : {true, false}) {
    SCOPED_TRACE(nullable);
    auto* edit = ShowCurrency([&](TdxInplaceCurrencyEdit& e) {
      e.SetMinMaxValues(10, 20);
      e.SetNullable(nullable);
      e.SetNullString(u"<none>");
      e.SetDisplayFormat(u"0.00");
    });
    // Typing and deleting a digit leaves an empty text that the user has edited, which Return then
    // validates.
    Type("5");
    Key(VK_BACK);
    Key(VK_RETURN);
    Variant value;
    edit->GetEditingValue(value);
    if (nullable) {
      EXPECT_TRUE(VarIsNull(value));
      EXPECT_EQ(edit->Text(), u"") << "an empty nullable text stays empty";
      EXPECT_EQ(Shown(edit), u"<none>");
    } else {
      EXPECT_FALSE(VarIsNull(value));
      // Without null the empty text has to become an amount, and the bounds 10 to 20 raise it to
      // 10.
      EXPECT_EQ(Shown(edit), NumberInLocale(u"10.00")) << "validated into the bounds";
    }
  }
}

TEST_F(DxCurrencyEditTypingTest, PastingLettersPutsThePreviousTextBack) {
  auto* edit = ShowCurrency();
  Type("12");
  ImportClipboardText(u"abc");
  Key('V', 2);
  EXPECT_EQ(edit->Text(), u"12");
  EXPECT_EQ(edit->GetSelectionLength(), 2) << "the whole text selected";
  ImportClipboardText(NumberInLocale(u"3.5"));
  // End drops the selection left by the refused paste, so Shift+Insert adds "3.5" after "12" and
  // gives 123.5 instead of replacing the text.
  Key(VK_END);
  Key(VK_INSERT, 1);
  EXPECT_EQ(edit->Text(), NumberInLocale(u"123.5"));
}

TEST_F(DxCurrencyEditTypingTest, ADisplayFormatSetOnAShownInactiveEditorIsDrawn) {
  auto* edit = ShowCurrency([](TdxInplaceCurrencyEdit& e) { e.SetDisplayFormat(u"0"); });
  Type("12");
  Key(VK_RETURN);
  // Moving the focus to the host makes the editor inactive, so it draws the formatted amount and
  // not the text being edited.
  shownHost_->SetFocus();
  Pump();
  const int before = Ink(edit);
  EXPECT_EQ(Shown(edit), u"12");
  edit->SetDisplayFormat(u"0.0000");
  EXPECT_EQ(Shown(edit), NumberInLocale(u"12.0000"));
  // "12.0000" covers more pixels than "12", so a larger count shows that the new format was drawn
  // without any further action.
  EXPECT_GT(Ink(edit), before) << "the shown editor draws the longer text";
}

}  // namespace currency_edit_typing
