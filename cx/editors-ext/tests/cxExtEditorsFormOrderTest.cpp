// The specialised editors read from form files whose values come in another order than the
// writer's: each value moved before all the others (a value before its format, precision, items or
// bounds) must read back to the same form text, value and shown text.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors/tests/cxFormOrderCheck.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/DateTime.h"

namespace cx_ext_editors_form_order_test {

std::vector<FormOrderCase> Cases() {
  return {
      {"time",
       [](TForm* f) {
         auto* e = NamedEdit<TcxTimeEdit>(f);
         e->ActiveProperties()->SetTimeFormat(tfHourMin);
         e->ActiveProperties()->SetUse24HourFormat(false);
         e->SetTime(EncodeTime(21, 45, 0, 0));
         return e;
       }},
      {"currency",
       [](TForm* f) {
         auto* e = NamedEdit<TcxCurrencyEdit>(f);
         e->ActiveProperties()->SetDecimalPlaces(3);
         e->ActiveProperties()->SetMinValue(-5);
         e->ActiveProperties()->SetMaxValue(500);
         e->SetValue(123.456);
         return e;
       }},
      {"date",
       [](TForm* f) {
         auto* e = NamedEdit<TcxDateEdit>(f);
         e->ActiveProperties()->SetSaveTime(true);
         e->ActiveProperties()->SetShowTime(true);
         e->SetDate(EncodeDate(2024, 2, 29) + EncodeTime(14, 30, 0, 0));
         return e;
       }},
      {"calc",
       [](TForm* f) {
         auto* e = NamedEdit<TcxCalcEdit>(f);
         e->ActiveProperties()->SetPrecision(4);
         e->SetValue(12.5);
         return e;
       }},
      {"image combo",
       [](TForm* f) {
         auto* e = NamedEdit<TcxImageComboBox>(f);
         e->ActiveProperties()->Items()->Add(u"one \U0001F600", 1, -1);
         e->ActiveProperties()->Items()->Add(u"\u0435\u0308", 2, -1);
         e->ActiveProperties()->SetDefaultDescription(u"none");
         e->SetEditValue(2);
         return e;
       }},
      {"mru",
       [](TForm* f) {
         auto* e = NamedEdit<TcxMRUEdit>(f);
         for (auto* s : {u"c", u"b", u"a"}) e->ActiveProperties()->Items()->Add(s);
         e->ActiveProperties()->SetMaxItemCount(3);
         e->ActiveProperties()->SetShowEllipsis(false);
         e->SetEditValue(u"b");
         return e;
       }},
      {"mru masked after its value",
       [](TForm* f) {
         // The mask shows the kept value as far as it fits; the value itself, no item of the fixed
         // list, stays what it was.
         auto* e = NamedEdit<TcxMRUEdit>(f);
         for (auto* s : {u"c", u"b", u"a"}) e->ActiveProperties()->Items()->Add(s);
         e->SetEditValue(u"cab");
         e->ActiveProperties()->SetDropDownListStyle(lsFixedList);
         e->ActiveProperties()->SetEditMask(u"LL");
         return e;
       }},
      {"hyperlink",
       [](TForm* f) {
         auto* e = NamedEdit<TcxHyperLinkEdit>(f);
         e->ActiveProperties()->SetLinkColor(clRed);
         e->ActiveProperties()->SetSingleClick(true);
         e->SetText(u"www.\U0001F600.example");
         return e;
       }},
  };
}

class ExtEditorsFormOrder : public CxControlsTest {};

TEST_F(ExtEditorsFormOrder, EveryValueReadFirstGivesTheSameEditor) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.editor);
    ExpectEveryValueReadFirstGivesTheSameEdit(c.make);
  }
}

}  // namespace cx_ext_editors_form_order_test
