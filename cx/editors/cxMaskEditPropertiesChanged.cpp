#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMaskEditRegExprMode.h"
#include "platform/rtl/ScopeExit.h"

void TcxCustomMaskEdit::ReplaceModeIfKindChanged(bool& AMaskCleared) {
  TcxCustomMaskEditProperties* properties = ActiveProperties();
  const TcxEditMaskKind oldKind = mode_->GetMaskKind();
  const TcxEditMaskKind newKind = properties->MaskKind();
  if (oldKind == newKind) return;
  mode_.reset();
  mode_ = cxCreateMaskEditMode(newKind, this, properties);
  // A standard mask means nothing to an expression and back; the two expression kinds share one.
  if ((oldKind == emkStandard) != (newKind == emkStandard)) {
    properties->SetEditMask(String());
    AMaskCleared = true;
  }
  const String mask = properties->GetEditMask();
  mode_->Compile(mask);
  if (!cxIsBlankMask(mask)) mode_->SynchronizeEditValue();
  UpdateEmptyMaskText();
}

void TcxCustomMaskEdit::PropertiesChanged(TObject* Sender) {
  if (!mode_) {
    inherited::PropertiesChanged(Sender);
    return;
  }
  TcxCustomMaskEditProperties* properties = ActiveProperties();
  // A descendant may have replaced the properties object since the mode was made.
  mode_->Properties = properties;
  bool echoChanged = false;
  int savedSelStart = 0;
  int savedSelLength = 0;
  {
    properties->SetChangedLocked(true);
    TScopeExit unlock([properties] { properties->SetChangedLocked(false); });
    const String mask = properties->GetEditMask();
    const bool maskChanged = !mode_->IsCompiled(mask);
    const bool wasMasked = !cxIsBlankMask(mode_->MaskText);
    bool maskCleared = false;
    ReplaceModeIfKindChanged(maskCleared);
    if (maskChanged) {
      properties->SetMaxLength(0);
      mode_->Compile(mask);
      // Setting the kind and the mask together keeps the mask.
      if (maskCleared) properties->SetEditMask(mask);
      if (!cxIsBlankMask(mask))
        mode_->SynchronizeEditValue();
      else if (mode_->GetMaskKind() == emkStandard && MaskSelLength() == 1)
        InnerTextEdit()->SetSelLength(0);
      UpdateEmptyMaskText();
    }
    if (properties->CharCase() != mode_->CharCase) {
      if (properties->CharCase() == ecNormal) {
        InnerTextEdit()->SetCharCase(ecNormal);
        // Without a mask there is nothing to show the text through again: an empty mask formats
        // any text to nothing, and the text being typed would be lost.
        if (IsMasked()) mode_->SynchronizeEditValue();
      }
      mode_->CharCase = properties->CharCase();
      // The inner edit converts the text it holds to the new case: the split must hold it alike.
      if (auto* expressionMode = dynamic_cast<TcxMaskEditRegExprMode*>(mode_.get())) {
        expressionMode->Left = mode_->InEditCase(expressionMode->Left);
        expressionMode->Right = mode_->InEditCase(expressionMode->Right);
      }
    }
    echoChanged = static_cast<int>(properties->EchoMode()) != mode_->EchoMode;
    if (echoChanged) {
      savedSelStart = MaskSelStart();
      savedSelLength = MaskSelLength();
    }
    // A mask taken away leaves the text it formatted: the value is shown plain again, unless the
    // user is typing it.
    if (wasMasked && !IsMasked() && !ModifiedAfterEnter()) SynchronizeDisplayValue();
    if (IsMasked() && (IsEditUnavailable() || !VarIsNull(EditValue()))) mode_->ApplyInitialText();
  }
  if (auto* expressionMode = dynamic_cast<TcxMaskEditRegExprMode*>(mode_.get()))
    expressionMode->RegExpr->SetCaseInsensitive(properties->CaseInsensitive());
  inherited::PropertiesChanged(Sender);
  if (echoChanged) {
    InnerTextEdit()->SetSelStart(savedSelStart);
    InnerTextEdit()->SetSelLength(savedSelLength);
    mode_->EchoMode = static_cast<int>(properties->EchoMode());
  }
}
