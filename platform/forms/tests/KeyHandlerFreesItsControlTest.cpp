// A control freed by a handler of the key it is given: the key ends there, and what is left of
// the keystroke (its character, its release) finds the control gone without touching it.
#include <functional>
#include <utility>

#include "platform/forms/tests/FormsTestSupport.h"

namespace key_handler_frees_control {

using KeyHandlerFreesItsControlTest = FormsTest;

void FreeEdit(TEdit** Slot) { delete std::exchange(*Slot, nullptr); }

TEST_F(KeyHandlerFreesItsControlTest, EachKeyEventMayFreeItsEdit) {
  struct TRow {
    const char* name;
    std::function<void(TEdit*, TEdit**)> arm;
  };
  const TRow rows[] = {
      {"key down", [](TEdit* E, TEdit** S) { E->OnKeyDown = [S](TObject*, WORD&, TShiftState) { FreeEdit(S); }; }},
      {"key press", [](TEdit* E, TEdit** S) { E->OnKeyPress = [S](TObject*, Char&) { FreeEdit(S); }; }},
      {"key up", [](TEdit* E, TEdit** S) { E->OnKeyUp = [S](TObject*, WORD&, TShiftState) { FreeEdit(S); }; }},
  };
  TForm* form = MakeForm();
  auto* keep = Add<TEdit>(form, "Keep", 10, 60, 150, 24);
  form->Show();
  Pump();
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto* edit = Add<TEdit>(form, "Freed", 10, 10, 150, 24);
    Pump();
    edit->SetFocus();
    Pump();
    ASSERT_TRUE(edit->Focused());
    TEdit* slot = edit;
    row.arm(edit, &slot);
    Key('A');
    EXPECT_EQ(nullptr, slot);
    // The form goes on taking keys.
    keep->SetFocus();
    Pump();
    Key('B');
    EXPECT_EQ(u"b", keep->Text());
    keep->SetText(u"");
  }
}

}  // namespace key_handler_frees_control
