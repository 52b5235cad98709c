// Validation, posting and reverting of an edit's value.
#include "cx/editors/cxEdit.h"
#include "cx/editors/cxEditScopes.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Shell.h"

bool TcxCustomEdit::ValidateEdit(bool ARaiseException) {
  if (!modifiedAfterEnter_ || validated_) return true;
  Variant displayValue;
  GetDisplayValue(displayValue);
  bool error = false;
  String errorText;
  TcxCustomEditProperties* properties = GetActiveProperties();
  // OnValidate and the change events of the validated value may free the edit: it then counts as
  // not validated, and nothing of it is touched.
  const TWeakComponent<TcxCustomEdit> self(this);
  if (properties->CanValidate()) properties->ValidateDisplayValue(displayValue, errorText, error, this);
  if (!self) return false;
  if (!error) {
    validated_ = true;
    SetInternalDisplayValue(displayValue);
    if (!self) return false;
    // A value validated on the way out stays modified until DoExit has posted it.
    if (!isInplace_ && !Focused() && !leaving_) SetModifiedAfterEnter(false);
    return true;
  }
  if (ARaiseException) {
    HandleValidationError(errorText);
    if (Application) Application->ProcessMessages();
  }
  return false;
}

void TcxCustomEdit::HandleValidationError(const String& ErrorText) {
  if (!Focused() && Visible()) {
    TcxFlagScope focusingForError(focusingForError_);
    TWinControl* target = InnerControl() ? InnerControl() : this;
    if (target->CanFocus()) target->SetFocus();
    SelectAll();
  }
  if (GetActiveProperties()->BeepOnError()) MessageBeep(MB_OK);
  if (!ErrorText.empty()) throw Exception(ErrorText);
}

void TcxCustomEdit::PostEditValue() {
  BeginPosting();
  // The grid's post handler may close the cell by freeing the editor: nothing is touched after it.
  const TWeakComponent<TcxCustomEdit> self(this);
  const TScopeExit endPosting([&] {
    if (self) self->EndPosting();
  });
  if (isInplace_) {
    // A failing in-place post keeps the value modified and reaches the grid's error path.
    if (OnInplacePost) OnInplacePost(this);
    if (self) SetModified(false);
    return;
  }
  try {
    Variant value;
    GetEditValue(value);
    dataBinding_->SetStoredValue(value);
  } catch (...) {
    HandleValidationError(String());
    throw;
  }
}

void TcxCustomEdit::Reset() {
  TcxCustomEditProperties* properties = GetActiveProperties();
  if (!modifiedAfterEnter_ || !properties->CanRevertEditValue()) return;
  modifiedAfterEnter_ = false;
  // The reverted value's change events may free the edit.
  const TWeakComponent<TcxCustomEdit> self(this);
  SetEditValue(savedValue_);
  if (!self) return;
  SetModified(true);
  SelectAll();
  if (properties->ImmediatePost() && CanPostEditValue()) PostEditValue();
}
