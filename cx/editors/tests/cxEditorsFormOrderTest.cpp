// The core editors read from form files whose values come in another order than the writer's: each
// value moved before all the others (a value before the bounds, mask, items or style it depends
// on) must read back to the same form text and the same shown text.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxPopupEdit.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxFormOrderCheck.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_editors_form_order_test {

// Each case sets values that depend on one another, because only those can go wrong when one of
// them is read early. The lambdas build a new edit on the form they are given.
std::vector<FormOrderCase> Cases() {
  return {
      {"text",
       [](TForm* f) {
         auto* e = NamedEdit<TcxTextEdit>(f, 60);
         e->ActiveProperties()->SetHorzAlignment(taRightJustify);
         e->ActiveProperties()->SetCharCase(ecUpperCase);
         e->ActiveProperties()->SetMaxLength(12);
         e->ActiveProperties()->SetReadOnly(true);
         e->Style()->SetColor(clYellow);
         // Already upper case and, with the emoji taking two UTF-16 units, 6 units long, so
         // neither the character case nor the limit of 12 alters it.
         e->SetText(u"ABC \U0001F600");
         return e;
       }},
      {"spin",
       [](TForm* f) {
         auto* e = NamedEdit<TcxSpinEdit>(f, 60);
         // The value 50.5 and the increment 2.5 need the float type; read ahead of it, they must
         // not lose their fraction.
         e->ActiveProperties()->SetValueType(vtFloat);
         // The value lies between 10 and 100, so a limit or the value may come first without a
         // lasting correction.
         e->ActiveProperties()->SetMinValue(10);
         e->ActiveProperties()->SetMaxValue(100);
         e->ActiveProperties()->SetIncrement(2.5);
         e->SetValue(50.5);
         return e;
       }},
      {"combo",
       [](TForm* f) {
         auto* e = NamedEdit<TcxComboBox>(f, 60);
         for (auto* s : {u"one", u"two", u"\U0001F600"}) e->ActiveProperties()->Items()->Add(s);
         e->ActiveProperties()->SetDropDownListStyle(lsFixedList);
         e->ActiveProperties()->SetDropDownRows(2);
         // Index 2 is the third item, the emoji. In a fixed list the text has to match an item, so
         // a value read before the items is the hard order.
         e->SetItemIndex(2);
         return e;
       }},
      {"mask",
       [](TForm* f) {
         auto* e = NamedEdit<TcxMaskEdit>(f, 60);
         // The text "(123)456" fits this mask with its brackets included: three digits inside them
         // and three after.
         e->ActiveProperties()->SetEditMask(u"!(999)000;1;_");
         e->SetText(u"(123)456");
         return e;
       }},
      {"regexpr mask",
       [](TForm* f) {
         auto* e = NamedEdit<TcxMaskEdit>(f, 60);
         e->ActiveProperties()->SetMaskKind(emkRegExpr);
         // The doubled backslash is C++ escaping; the mask is \d+, one or more digits, which "123"
         // satisfies.
         e->ActiveProperties()->SetEditMask(u"\\d+");
         e->SetText(u"123");
         return e;
       }},
      {"popup",
       [](TForm* f) {
         // Sizes under the default minimums, each with its own smaller minimum.
         auto* e = NamedEdit<TcxPopupEdit>(f, 60);
         e->ActiveProperties()->SetPopupMinWidth(40);
         // A width of 50 is allowed by the minimum of 40, and a height of 60 by the minimum of 30.
         e->ActiveProperties()->SetPopupWidth(50);
         e->ActiveProperties()->SetPopupMinHeight(30);
         e->ActiveProperties()->SetPopupHeight(60);
         e->ActiveProperties()->SetPopupSysPanelStyle(true);
         e->ActiveProperties()->SetPopupSizeable(false);
         e->SetText(u"всплывающий \U0001F600");
         return e;
       }},
      {"memo",
       [](TForm* f) {
         auto* e = NamedEdit<TcxMemo>(f, 60);
         e->ActiveProperties()->SetScrollBars(ssVertical);
         e->ActiveProperties()->SetWantTabs(true);
         e->ActiveProperties()->SetWordWrap(false);
         // Two lines, the second a letter followed by a combining mark: two code units that show
         // as one character and must both survive.
         e->SetText(u"line \U0001F600\r\n\u0435\u0308");
         return e;
       }},
  };
}

class EditorsFormOrder : public CxControlsTest {};

TEST_F(EditorsFormOrder, EveryValueReadFirstGivesTheSameEditor) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.editor);
    // The name is turned into a std::string because comparing two char pointers would compare
    // addresses. Only the memo may come back with an extra line break at the end.
    ExpectEveryValueReadFirstGivesTheSameEdit(c.make, std::string(c.editor) == "memo");
  }
}

}  // namespace cx_editors_form_order_test
