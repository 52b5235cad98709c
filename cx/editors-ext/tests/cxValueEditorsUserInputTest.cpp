// The value editors of this folder (time, currency, calculator and date edits) with characters of
// several units typed into them, and read-only from their properties, given before or after Show or
// while the user edits, against keys, the wheel and typing.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/DateTime.h"

namespace cx_value_editors_user_input_test {

// Puts four value editors through input that must leave their text as it was: an emoji with a
// combining mark, then keys, typing, the wheel and the clipboard on an editor made read-only.
// Cases supplies a factory and an accepted digit for each editor. Both tests loop over it,
// building a fresh form for every pass and deleting it at the end. The text is recorded before the
// input and compared after it, and the read-only test also compares the edit value after Tab.
constexpr UINT kShift = 1, kCtrl = 2;

struct ValueEditorCase {
  const char* name;
  std::function<TcxCustomTextEdit*(TForm*)> make;  // placed, with a value
  const char16_t* digit;                           // a character the editor accepts at its end
};

std::vector<ValueEditorCase> Cases() {
  return {
      {"time",
       [](TForm* f) {
         auto* e = PlacedEdit<TcxTimeEdit>(f);
         e->SetTime(EncodeTime(9, 15, 0, 0));
         return e;
       },
       u"1"},
      {"currency",
       [](TForm* f) {
         auto* e = PlacedEdit<TcxCurrencyEdit>(f);
         e->SetValue(12);
         return e;
       },
       u"3"},
      {"calc",
       [](TForm* f) {
         auto* e = PlacedEdit<TcxCalcEdit>(f);
         e->SetValue(12);
         return e;
       },
       u"3"},
      {"date",
       [](TForm* f) {
         auto* e = PlacedEdit<TcxDateEdit>(f);
         e->SetDate(EncodeDate(2024, 3, 15));
         return e;
       },
       u"1"},
  };
}

class ValueEditorsUserInput : public CxControlsTest {};

TEST_F(ValueEditorsUserInput, EmojiAndCombiningMarkTypedAreRefusedWhole) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto* form = MakeForm();
    auto* edit = c.make(form);
    ShowFocused(form, edit);
    Key(VK_END);
    const String before = edit->Text();
    // Three UTF-16 units at once: the surrogate pair of U+1F600 and the mark U+0308. Filtering
    // unit by unit could let half a pair through, which the loop over the text below looks for.
    SimulateText(u"\U0001F600\u0308");
    Pump();
    EXPECT_EQ(edit->Text(), before);
    // The calculator's paste turns any text it cannot read into 0, as its own paste does.
    if (std::string(c.name) != "calc") {
      Clipboard()->SetAsText(u"\U0001F600");
      Key('V', kCtrl);
      EXPECT_EQ(edit->Text(), before);
    }
    for (Char ch : edit->Text()) EXPECT_FALSE(ch >= 0xD800 && ch <= 0xDFFF);
    delete form;
    Forget(form);
    Pump();
  }
}

enum class ReadOnlyMoment { BeforeShow, AfterShow, WhileEditing };

TEST_F(ValueEditorsUserInput, ReadOnlyRefusesKeysWheelTypingAndClipboard) {
  for (const auto& c : Cases()) {
    for (auto moment : {ReadOnlyMoment::BeforeShow, ReadOnlyMoment::AfterShow, ReadOnlyMoment::WhileEditing}) {
      // The moment is traced by its place in the enum, so "currency moment 2" is the currency edit
      // made read-only while editing.
      SCOPED_TRACE(std::string(c.name) + " moment " + std::to_string(static_cast<int>(moment)));
      auto* form = MakeForm();
      auto* edit = c.make(form);
      if (moment == ReadOnlyMoment::BeforeShow) edit->GetActiveProperties()->SetReadOnly(true);
      form->Show();
      Pump();
      if (moment == ReadOnlyMoment::AfterShow) edit->GetActiveProperties()->SetReadOnly(true);
      edit->SetFocus();
      Pump();
      // The digit goes in first so that an edit is under way when the editor turns read-only, such
      // as a 3 typed after the currency value 12.
      if (moment == ReadOnlyMoment::WhileEditing) {
        Key(VK_END);
        SimulateText(c.digit);
        Pump();
        edit->GetActiveProperties()->SetReadOnly(true);
      }
      // Taken after the digit, so whatever was typed before the switch belongs to the expected
      // state and must survive too.
      const Variant value = edit->EditValue();
      const String text = edit->Text();
      // With a digit on the clipboard, Ctrl+V and Shift+Insert have something to paste, so an
      // unchanged text means more than an empty clipboard.
      Clipboard()->SetAsText(u"7");
      for (auto [vk, mods] : std::initializer_list<std::pair<UINT, UINT>>{
               {VK_UP, 0}, {VK_DOWN, 0}, {VK_BACK, 0}, {VK_DELETE, 0}, {'X', kCtrl}, {'V', kCtrl},
               {VK_DELETE, kShift}, {VK_INSERT, kShift}, {VK_HOME, 0}}) {
        Key(vk, mods);
        // Compared after each key so that a failure names the one at fault: 88/2 is X with Ctrl.
        EXPECT_EQ(edit->Text(), text) << vk << "/" << mods;
      }
      SimulateText(c.digit);
      Pump();
      // 120 is one wheel notch forward; the later -120 is one notch back.
      SimulateWheel(120, At(edit, 20, 12));
      Pump();
      SimulateWheel(-120, At(edit, 20, 12));
      Pump();
      EXPECT_EQ(edit->Text(), text);
      Key(VK_TAB);
      EXPECT_EQ(edit->EditValue(), value);
      delete form;
      Forget(form);
      Pump();
    }
  }
}

}  // namespace cx_value_editors_user_input_test
