// An item's button of a radio group: a radio button that hands its keys, drags and clicks to the
// group.
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors/cxEditScopes.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/win/Input.h"

// Hands an item button's input to its group. Keys go to the group first and reach the button only
// if they are not cleared, drags are passed on in the group's coordinates, and a click arrives
// through OnClick. Entering and leaving refresh the group's view info, and leaving an in-place
// group also records which item had the focus.
TRENVIK_IMPLEMENT_CLASS(TcxCustomRadioGroupButton)

TRENVIK_MESSAGE_MAP(TcxCustomRadioGroupButton) {
  M.On(WM_GETDLGCODE, &TcxCustomRadioGroupButton::WMGetDlgCode);
  M.On(CN_COMMAND, &TcxCustomRadioGroupButton::CNCommand);
}

TcxCustomRadioGroupButton::TcxCustomRadioGroupButton(TcxCustomRadioGroup* AGroup)
    : TcxRadioButton(AGroup), group_(AGroup) {
  SetEnabled(AGroup->Enabled());
  SetParentShowHint(false);
  SetVisible(AGroup->Visible());
  OnClick = [this](TObject*) { group_->ButtonClicked(this); };
  SetParent(AGroup);
  LookAndFeel()->SetMasterLookAndFeel(AGroup->Style()->LookAndFeel());
  SetParentColor(true);
}

TcxCustomRadioGroupButton::~TcxCustomRadioGroupButton() = default;

void TcxCustomRadioGroupButton::SetCheckedQuietly(bool Value) {
  // The earlier setting is put back rather than cleared, so a call made while clicks are already
  // disabled leaves them disabled.
  const bool saved = ClicksDisabled();
  SetClicksDisabled(true);
  SetChecked(Value);
  SetClicksDisabled(saved);
}

bool TcxCustomRadioGroupButton::IsInplace() { return group_->IsInplace(); }

TcxContainer* TcxCustomRadioGroupButton::GetContainer() { return group_; }

void TcxCustomRadioGroupButton::KeyDown(WORD& Key, TShiftState Shift) {
  group_->KeyDown(Key, Shift);
  if (Key != 0) inherited::KeyDown(Key, Shift);
}

void TcxCustomRadioGroupButton::KeyPress(Char& Key) {
  group_->KeyPress(Key);
  // In a group that cannot be modified, Space and Backspace stop here; other keys still go on to
  // the button.
  if ((Key == u'\b' || Key == u' ') && !group_->CanModify()) Key = 0;
  if (Key != 0) inherited::KeyPress(Key);
}

void TcxCustomRadioGroupButton::DragDrop(TObject* Source, int X, int Y) {
  // X and Y are relative to the button: (3, 4) in a button at (10, 20) becomes (13, 24) in the
  // group.
  group_->DragDrop(Source, X + Left(), Y + Top());
}

void TcxCustomRadioGroupButton::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  group_->DragOver(Source, X + Left(), Y + Top(), State, Accept);
}

void TcxCustomRadioGroupButton::DoEnter() {
  inherited::DoEnter();
  group_->UpdateViewInfoAtCursor(false);
}

void TcxCustomRadioGroupButton::DoExit() {
  inherited::DoExit();
  group_->UpdateViewInfoAtCursor(false);
  if (!group_->IsInplace()) return;
  // The group's next Activate reads this index to give the focus back to the same item.
  if (auto* data = dynamic_cast<TcxCustomRadioGroupData*>(group_->EditData()))
    data->FocusedItem = group_->IndexOfButton(this);
}

void TcxCustomRadioGroupButton::WndProc(TMessage& Message) {
  const bool press = Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK;
  // With automatic dragging a press starts the group's drag and is not passed on, so the button's
  // own press handling does not run.
  if (press && group_->DragMode() == dmAutomatic && !ComponentState().Contains(csDesigning)) {
    group_->BeginAutoDrag();
    return;
  }
  inherited::WndProc(Message);
}

void TcxCustomRadioGroupButton::WMGetDlgCode(TMessage& Message) {
  inherited::Dispatch(Message);
  // Without this flag a dialog would use the arrow keys for its own navigation and the button
  // would not receive them.
  if (group_->IsInplace()) Message.Result |= DLGC_WANTARROWS;
}

void TcxCustomRadioGroupButton::CNCommand(TWMCommand& Message) {
  const int code = Message.NotifyCode();
  // inClick_ drops a click notification that arrives while an earlier one is still being handled.
  if ((code != BN_CLICKED && code != BN_DOUBLECLICKED) || inClick_) return;
  if (!group_->CanModify() || !group_->DoEditing()) return;
  // The click's handlers may free the group and this button with it.
  const TWeakComponent<TcxCustomRadioGroupButton> self(this);
  TcxFlagScope clicking(inClick_, self);
  try {
    inherited::Dispatch(Message);
  } catch (...) {
    Application->HandleException(this);
  }
}
