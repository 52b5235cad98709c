// The time, currency, date and calc editors made read-only (before Show or once shown) keep their
// value against every path a user has: typing, the editing and clipboard keys, the spin keys and
// wheel, and a day chosen in the calendar.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/data/cxVariants.h"
#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCalendar.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/DateTime.h"

namespace {

// Runs a table of editors against a table of user paths, twice over: with read-only set before the
// form is shown, and after. Each round makes a new form with one editor, reads its value once, and
// then compares the value with that reading after each path. The paths run in order on the same
// editor, so the caret, selection and clipboard that one leaves pass on to the next.
class CxValueEditorsReadOnlyPathsTest : public CxControlsTest {};

// Make is a factory, not a ready editor, because each round deletes its form and the editor with
// it.
struct ReadOnlyEditor {
  const char* Case;
  std::function<TcxCustomEdit*(TForm*)> Make;
};

// The form is both owner and parent, so deleting it frees the editor. The value is given here
// while the editor can still be written to, ahead of SetReadOnly in both rounds.
template <class T>
T* Placed(TForm* AForm, const Variant& AValue) {
  auto* edit = new T(AForm);
  edit->SetParent(AForm);
  edit->SetBounds(10, 10, 160, 21);
  edit->SetEditValue(AValue);
  return edit;
}

struct UserPath {
  const char* Case;
  std::function<void(TcxCustomEdit*)> Run;
};

TEST_F(CxValueEditorsReadOnlyPathsTest, NoPathChangesTheValue) {
  const TDateTime day = EncodeDate(2005, 6, 1) + EncodeTime(14, 30, 0, 0);
  const std::vector<ReadOnlyEditor> editors = {
      {"time edit", [&](TForm* f) -> TcxCustomEdit* { return Placed<TcxTimeEdit>(f, VarFromDateTime(day)); }},
      {"currency edit", [](TForm* f) -> TcxCustomEdit* { return Placed<TcxCurrencyEdit>(f, Variant(12.5)); }},
      {"date edit", [&](TForm* f) -> TcxCustomEdit* { return Placed<TcxDateEdit>(f, VarFromDateTime(day)); }},
      {"calc edit", [](TForm* f) -> TcxCustomEdit* { return Placed<TcxCalcEdit>(f, Variant(7.25)); }},
  };
  // The second argument of Key is the modifier: 1 for Shift, 2 for Ctrl, 4 for Alt. The cut and
  // paste paths select the text first, so a cut would have something to take.
  const std::vector<UserPath> paths = {
      {"typing", [](TcxCustomEdit*) { SimulateText(u"1"); }},
      {"Delete", [](TcxCustomEdit*) { Key(VK_DELETE); }},
      {"Backspace", [](TcxCustomEdit*) { Key(VK_END); Key(VK_BACK); }},
      {"Ctrl+X", [](TcxCustomEdit*) { Key('A', 2); Key('X', 2); }},
      {"Shift+Del", [](TcxCustomEdit*) { Key(VK_HOME); Key(VK_END, 1); Key(VK_DELETE, 1); }},
      {"Ctrl+V", [](TcxCustomEdit*) { Clipboard()->SetAsText(u"3"); Key('A', 2); Key('V', 2); }},
      {"Shift+Ins", [](TcxCustomEdit*) { Clipboard()->SetAsText(u"3"); Key('A', 2); Key(VK_INSERT, 1); }},
      {"Up", [](TcxCustomEdit*) { Key(VK_UP); }},
      {"wheel", [](TcxCustomEdit* e) { SimulateWheel(120, e->ClientToScreen(POINT{20, 10})); }},
      {"calendar day", [](TcxCustomEdit* e) {
         auto* date = dynamic_cast<TcxDateEdit*>(e);
         if (!date) return;
         Key(VK_DOWN, 4);
         // Right moves off the value's day, so Return would choose 2 June 2005 instead of 1 June.
         Key(VK_RIGHT);
         Key(VK_RETURN);
         Key(VK_ESCAPE);
       }},
      {"calendar Today", [](TcxCustomEdit* e) {
         auto* date = dynamic_cast<TcxDateEdit*>(e);
         if (!date) return;
         Key(VK_DOWN, 4);
         // If the list stays closed there is no button to click; the value is still compared
         // afterwards.
         if (!date->DroppedDown()) return;
         TcxButton* today = date->Calendar()->TodayButton();
         SimulateClick(TSimButton::Left, today->ClientToScreen(POINT{5, 5}));
         Key(VK_ESCAPE);
       }},
  };
  for (bool afterShow : {false, true}) {
    for (const ReadOnlyEditor& e : editors) {
      SCOPED_TRACE(std::string(e.Case) + (afterShow ? ", read-only after Show" : ", read-only before Show"));
      TForm* form = MakeForm(100, 100, 500, 400);
      TcxCustomEdit* edit = e.Make(form);
      if (!afterShow) edit->GetActiveProperties()->SetReadOnly(true);
      form->Show();
      Pump();
      if (afterShow) {
        edit->GetActiveProperties()->SetReadOnly(true);
        Pump();
      }
      const Variant value = edit->EditValue();
      for (const UserPath& p : paths) {
        Click(edit, 20, 10);
        p.Run(edit);
        Pump();
        EXPECT_TRUE(cxVariantsEqual(edit->EditValue(), value)) << p.Case;
      }
      // Leaving the editor posts nothing either.
      auto* after = Add<TcxButtonEdit>(form, 10, 300, 160, 21);
      // Takes the focus away, the moment at which a changed text would become the value.
      Click(after, 20, 10);
      EXPECT_TRUE(cxVariantsEqual(edit->EditValue(), value)) << "left";
      delete form;
      Forget(form);
      Pump();
    }
  }
}

}  // namespace
