// A text edit, a memo or a combo box freed by a handler of its own event, fired by the user's keys:
// nothing of it is touched afterwards (the sanitizers tell) and the form goes on taking keys.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/ShownEditForm.h"
#include "platform/forms/Clipboard.h"

namespace {

// Runs one scenario over a table of cases: make an edit, hook a handler that deletes it to one
// event, focus it, and let simulated keys fire that event. A second edit on the same form then
// takes the focus and typed text, which shows that the form still works. The case's event picks
// the hook and its act must be what fires it, so the two have to be chosen together.
enum class FreeingEvent { Change, EditValueChanged, Exit };

struct FreedCase {
  const char* name;
  std::function<TcxCustomTextEdit*(TForm*)> make;
  FreeingEvent event;
  // What the user does to fire the event in the focused edit.
  std::function<void()> act;
};

TcxCustomTextEdit* PlaceOn(TForm* AForm, TcxCustomTextEdit* AEdit) {
  AEdit->SetParent(AForm);
  AEdit->SetBounds(10, 10, 160, AEdit->Height());
  return AEdit;
}
TcxCustomTextEdit* MakeTextEdit(TForm* AForm) { return PlaceOn(AForm, new TcxTextEdit(AForm)); }
TcxCustomTextEdit* MakeMemo(TForm* AForm) { return PlaceOn(AForm, new TcxMemo(AForm)); }
TcxCustomTextEdit* MakeComboBox(TForm* AForm) {
  auto* combo = new TcxComboBox(AForm);
  combo->ActiveProperties()->Items()->Add(u"one");
  combo->ActiveProperties()->Items()->Add(u"two");
  PlaceOn(AForm, combo);
  // "one" current: Down moves to "two".
  combo->SetItemIndex(0);
  return combo;
}

class TextEditFreedFromItsEvent : public ShownEditForm, public testing::WithParamInterface<FreedCase> {};

TEST_P(TextEditFreedFromItsEvent, FormGoesOnTakingKeys) {
  const FreedCase& c = GetParam();
  TcxCustomTextEdit* edit = c.make(Form());
  auto* other = Place<TcxTextEdit>(10, 150);
  // The text is set before the handler is hooked, so this change cannot free the edit early.
  edit->SetText(u"one");
  bool freed = false;
  auto freeIt = [&](TObject*) {
    if (freed) return;
    // Set before the delete, so an event raised again while the edit is being destroyed returns at
    // once and does not delete twice. The delete stays the last statement because the hooked copy
    // of this handler may go with the edit.
    freed = true;
    delete edit;
  };
  switch (c.event) {
    case FreeingEvent::Change: edit->ActiveProperties()->OnChange = freeIt; break;
    case FreeingEvent::EditValueChanged: edit->ActiveProperties()->OnEditValueChanged = freeIt; break;
    case FreeingEvent::Exit: edit->OnExit = freeIt; break;
  }
  Settle();
  edit->SetFocus();
  Settle();
  c.act();
  // Checked before the focus is moved by code, as that would fire OnExit by itself and hide an act
  // that did nothing. From here on the edit pointer must not be used.
  ASSERT_TRUE(freed);
  other->SetFocus();
  Settle();
  Type(u"ok");
  EXPECT_EQ(other->Text(), u"ok");
}

void TypeLetter() { ShownEditForm::Type(u"z"); }
void PressDown() { ShownEditForm::Press(VK_DOWN); }
void PressTab() { ShownEditForm::Press(VK_TAB); }
void PasteWithCtrlV() {
  Clipboard()->SetAsText(u"pasted");
  ShownEditForm::Press('V', 2);
}
void CutAllWithCtrlX() {
  // End and then Shift+Home select the whole line wherever the caret was, so the cut has "one" to
  // remove and the text does change.
  ShownEditForm::Press(VK_END);
  ShownEditForm::Press(VK_HOME, 1);
  ShownEditForm::Press('X', 2);
}

// The combo box has OnChange twice because a cut edits its text while Down moves to another item.
// OnExit is paired with Tab, the one act here that moves the focus away.
INSTANTIATE_TEST_SUITE_P(
    Events, TextEditFreedFromItsEvent,
    testing::Values(FreedCase{"TextEditOnEditValueChangedTyped", MakeTextEdit, FreeingEvent::EditValueChanged,
                              TypeLetter},
                    FreedCase{"MemoOnEditValueChangedPasted", MakeMemo, FreeingEvent::EditValueChanged,
                              PasteWithCtrlV},
                    FreedCase{"ComboOnChangeCut", MakeComboBox, FreeingEvent::Change, CutAllWithCtrlX},
                    FreedCase{"TextEditOnExitByTab", MakeTextEdit, FreeingEvent::Exit, PressTab},
                    FreedCase{"MemoOnChangeTyped", MakeMemo, FreeingEvent::Change, TypeLetter},
                    FreedCase{"MemoOnEditValueChangedTyped", MakeMemo, FreeingEvent::EditValueChanged, TypeLetter},
                    FreedCase{"ComboOnChangeByDown", MakeComboBox, FreeingEvent::Change, PressDown},
                    FreedCase{"ComboOnEditValueChangedByDown", MakeComboBox, FreeingEvent::EditValueChanged,
                              PressDown},
                    FreedCase{"ComboOnExitByTab", MakeComboBox, FreeingEvent::Exit, PressTab}),
    [](const testing::TestParamInfo<FreedCase>& info) { return std::string(info.param.name); });

}  // namespace
