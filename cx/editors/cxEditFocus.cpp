// Focus entry and exit of an edit: the value saved for Esc, validation and posting on the way out.
#include "cx/editors/cxEdit.h"
#include "cx/editors/cxEditScopes.h"
#include "platform/forms/Forms.h"

bool TcxCustomEdit::Focused() {
  return inherited::Focused() || (InnerControl() && InnerControl()->Focused());
}

void TcxCustomEdit::SetFocus() {
  if (IsDesigning()) return;
  const TWeakComponent<TcxCustomEdit> self(this);
  inherited::SetFocus();
  if (!self) return;
  TWinControl* inner = InnerControl();
  // Handlers run by the focus change may have moved it elsewhere, so it is passed on only if the
  // edit itself still has it.
  if (inner && inner->HandleAllocated() && inherited::Focused() && inner->CanFocus()) {
    inner->SetFocus();
    if (TCustomForm* form = GetParentForm(this)) form->SetActiveControl(inner);
  }
}

bool TcxCustomEdit::IsActiveControl() {
  if (Focused()) return true;
  TCustomForm* form = GetParentForm(this);
  return form &&
         (form->ActiveControl() == this || (InnerControl() && form->ActiveControl() == InnerControl()));
}

void TcxCustomEdit::DoEnter() {
  if (ContainerDestroying()) return;
  // When focus returns because of an error, the saved value and the modified flags stay as they
  // were before it.
  if (!focusingForError_) {
    SaveModified();
    // OnEnter may free the edit.
    const TWeakComponent<TcxCustomEdit> self(this);
    inherited::DoEnter();
    if (!self) return;
    dataBinding_->UpdateDisplayValue();
    if (GetActiveProperties()->CanRevertEditValue()) GetEditValue(savedValue_);
    SynchronizeDisplayValue();
    RestoreModified();
    // Starts clean, so leaving without a change skips validation and posting in DoExit.
    modifiedAfterEnter_ = false;
  }
  UpdateDrawValue();
  UpdateViewInfoAtCursor(false);
}

void TcxCustomEdit::DoExit() {
  if (ContainerDestroying() || focusingForError_) return;
  SaveModified();
  // Validation, posting and OnExit may run handlers that free the edit.
  const TWeakComponent<TcxCustomEdit> self(this);
  // Restores the flag on every way out of the block below, early returns included, and before
  // OnExit runs; a freed edit is skipped.
  struct RestoreGuard {
    const TWeakComponent<TcxCustomEdit>& edit;
    ~RestoreGuard() {
      if (edit) edit->RestoreModified();
    }
  };
  {
    RestoreGuard restore{self};
    if (modifiedAfterEnter_) {
      TcxFlagScope leaving(leaving_, self);
      // A failed validation returns before the inherited DoExit, and modifiedAfterEnter_ stays
      // set, so the next exit validates again.
      if (!ValidateEdit(true) || !self) return;
      if (CanPostEditValue()) PostEditValue();
      if (!self) return;
    }
    dataBinding_->UpdateDisplayValue();
    if (!self) return;
    UpdateDrawValue();
    UpdateViewInfoAtCursor(false);
  }
  if (!self) return;
  inherited::DoExit();
  if (self) SetModifiedAfterEnter(false);
}

void TcxCustomEdit::FocusChanged() {
  if (IsDestroying() || focusingForError_) return;
  // Focus in an inactive application counts as lost. Comparing with the last result keeps repeated
  // calls from raising OnFocusChanged twice.
  const bool focusedActive = Focused() && (!Application || Application->Active());
  if (focusedActive == lastFocusedActive_) return;
  lastFocusedActive_ = focusedActive;
  inherited::FocusChanged();
  if (OnFocusChanged) OnFocusChanged(this);
  UpdateDrawValue();
}
