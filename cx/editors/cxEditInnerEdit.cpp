// The window control an edit hosts, driven through IcxCustomInnerEdit.
#include "cx/editors/cxEdit.h"

bool TcxCustomEdit::IsEditUnavailable() { return cxContainerDestroying(this) || (expectsInnerEdit_ && !innerEdit_); }

void TcxCustomEdit::InitializeInnerEdit(TWinControl* AControl) {
  // Set before the cast: a control without the inner edit interface leaves the edit expecting one,
  // and so unavailable.
  expectsInnerEdit_ = AControl != nullptr;
  innerEdit_ = dynamic_cast<IcxCustomInnerEdit*>(AControl);
  if (!innerEdit_) {
    SetInnerControl(nullptr);
    return;
  }
  if (isInplace_) SetKeys(Keys() - TcxWantedKeys{wkTab});
  innerEdit_->SetParent(this);
  innerEdit_->SetOnChange([this](TObject* Sender) { ChangeHandler(Sender); });
  SetInnerControl(innerEdit_->GetControl());
}

void TcxCustomEdit::ReleaseInnerEdit() {
  // The callback captures this edit, so it is unhooked before the pointer is dropped.
  // expectsInnerEdit_ stays set, which makes the edit unavailable from here on.
  if (innerEdit_) innerEdit_->SetOnChange(nullptr);
  innerEdit_ = nullptr;
  SetInnerControl(nullptr);
}

void TcxCustomEdit::CreateHandle() {
  inherited::CreateHandle();
  if (innerEdit_ && inherited::Focused()) innerEdit_->SafelySetFocus();
}
