// The currency edit as a user meets it: pasting through each clipboard key, the text that stands
// for Null, the display format given to the shown edit, and a value written from code.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/forms/Clipboard.h"

namespace ext_outside_currency_edit_test {

// Drives a currency edit with keys, the clipboard or property setters, then reads back the text
// shown and, in most tests, the value stored. ShowEdit supplies a lone edit; the test that needs
// somewhere else to put the focus builds its own form with a text edit beside it. The form is kept
// in form_, so a test that loops over cases deletes the old form before it shows the next.
class ExtOutsideCurrencyEditTest : public CxShownEditTest<TcxCurrencyEdit> {};

struct ExtOutsideCurrencyPasteKey {
  const char* name;
  std::function<void()> paste;
};

const std::vector<ExtOutsideCurrencyPasteKey>& ExtOutsideCurrencyPasteKeys() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // second argument of SimulateKeyPress carries the modifiers: 2 goes with Ctrl, 1 with Shift.
  static const std::vector<ExtOutsideCurrencyPasteKey> keys = {
      {"Ctrl+V", [] { SimulateKeyPress('V', 2); }},
      {"Shift+Ins", [] { SimulateKeyPress(VK_INSERT, 1); }},
  };
  return keys;
}

TEST_F(ExtOutsideCurrencyEditTest, PastedTextThatIsNoNumberIsPutBackAndSelectedByEachPasteKey) {
  for (const auto& key : ExtOutsideCurrencyPasteKeys()) {
    SCOPED_TRACE(key.name);
    TcxCurrencyEdit* edit = ShowEdit(12.5);
    Key(VK_END);
    Clipboard()->SetAsText(u"abc");
    key.paste();
    Pump();
    // The refused paste leaves no part of abc behind, and all 4 characters of 12.5 are selected,
    // ready to be typed over.
    EXPECT_EQ(edit->Text(), u"12.5");
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelLength(), 4);
    // A number pasted at the caret stays.
    Key(VK_END);
    // End has dropped that selection; with it still there the 7 would replace 12.5 instead of
    // making 12.57.
    Clipboard()->SetAsText(u"7");
    key.paste();
    Pump();
    EXPECT_EQ(edit->Text(), u"12.57");
    Leave();
    EXPECT_DOUBLE_EQ(edit->Value(), 12.57);
    delete form_;
    Forget(form_);
    Pump();
  }
}

TEST_F(ExtOutsideCurrencyEditTest, TypingTheNullTextStoresNullOrZero) {
  struct Case {
    bool nullable;
    bool isNull;
    const char16_t* shownAfter;
  };
  // The typed text equals the null text in both cases, so Nullable alone decides: true stores
  // Null, false stores the number 0.
  const std::vector<Case> cases = {{true, true, u"0"}, {false, false, u"0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nullable);
    form_ = MakeForm(100, 100, 500, 400);
    auto* edit = Add<TcxCurrencyEdit>(form_, 10, 10, 160, 21);
    edit->Properties()->SetDisplayFormat(u"0.00");
    edit->Properties()->SetNullString(u"0");
    edit->Properties()->SetNullable(c.nullable);
    edit->SetEditValue(5.0);
    auto* other = Add<TcxTextEdit>(form_, 260, 10, 160, 21);
    form_->Show();
    Pump();
    Focus(edit);
    TypeOver(u"0");
    // Moving the focus away ends the entry; the stored value and the unfocused text are checked
    // only after that.
    Focus(other);
    EXPECT_EQ(VarIsNull(edit->EditValue()), c.isNull);
    if (!c.isNull) {
      EXPECT_DOUBLE_EQ(edit->EditValue().AsDouble(), 0.0);
    }
    // Null shows the null text, 0 its display format.
    EXPECT_EQ(edit->Text(), c.nullable ? String(u"0") : String(u"0.00"));
    delete form_;
    Forget(form_);
    Pump();
  }
}

TEST_F(ExtOutsideCurrencyEditTest, DisplayFormatAndNullTextGivenToTheShownEditAreShownAtOnce) {
  TcxCurrencyEdit* edit = ShowEdit(12.5);
  Leave();
  edit->Properties()->SetDisplayFormat(u"0.000");
  Pump();
  EXPECT_EQ(edit->Text(), u"12.500");
  edit->SetEditValue(Null());
  edit->Properties()->SetNullString(u"none");
  Pump();
  EXPECT_EQ(edit->Text(), u"none");
  // Null can no longer be shown as none. The text becomes a plain 0, not 0.000, although the
  // display format is still set.
  edit->Properties()->SetNullable(false);
  Pump();
  EXPECT_EQ(edit->Text(), u"0");
}

TEST_F(ExtOutsideCurrencyEditTest, ValueWrittenOutsideTheBoundsStoresTheNearerBound) {
  TcxCurrencyEdit* edit = ShowEdit(Null());
  Leave();
  edit->Properties()->SetMinValue(10);
  edit->Properties()->SetMaxValue(20);
  // Bounds 10 to 20: 5 is raised to 10, 25 lowered to 20, 15.5 kept, and even -1e300 ends at 10.
  const std::vector<std::pair<double, double>> cases = {{5, 10}, {25, 20}, {15.5, 15.5}, {-1e300, 10}};
  for (auto [written, stored] : cases) {
    edit->SetValue(written);
    EXPECT_DOUBLE_EQ(edit->EditValue().AsDouble(), stored) << written;
    EXPECT_DOUBLE_EQ(edit->Value(), stored) << written;
  }
}

TEST_F(ExtOutsideCurrencyEditTest, AnEmojiOrACombiningMarkTypedIsRefusedWhole) {
  TcxCurrencyEdit* edit = ShowEdit(3.0);
  Key(VK_END);
  // In UTF-16 this emoji is two code units, so refusing it must cover both halves.
  SimulateText(u"\U0001F600");
  SimulateText(u"\u0301");
  SimulateText(u"5");
  Pump();
  EXPECT_EQ(edit->Text(), u"35");
  // One Backspace takes the 5 and leaves 3, which shows that no invisible character was stored
  // between the two digits.
  Key(VK_BACK);
  EXPECT_EQ(edit->Text(), u"3");
}

}  // namespace ext_outside_currency_edit_test
