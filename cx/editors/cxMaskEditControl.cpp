#include "cx/editors/cxEditScopes.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMaskEditRegExprMode.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/win/MessageIds.h"
#include "platform/win/Messages.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomMaskEdit)
TRENVIK_PUBLISHED(TcxMaskEdit) { PublishTextEditControl(P); }

TcxCustomMaskEdit::TcxCustomMaskEdit(TComponent* AOwner) : TcxCustomTextEdit(AOwner) {
  CreateProperties();
  mode_ = cxCreateMaskEditMode(emkStandard, this, ActiveProperties());
  UpdateEmptyMaskText();
  PropertiesChanged(Properties());
}

TcxCustomMaskEdit::~TcxCustomMaskEdit() { mode_.reset(); }

void TcxCustomMaskEdit::UpdateEmptyMaskText() {
  ActiveProperties()->SetEmptyMaskText(IsMasked() && mode_ ? mode_->GetEmptyString() : String());
}

void TcxCustomMaskEdit::SetSelStart(int Value) {
  TcxCustomTextEdit::SetSelStart(Value);
  mode_->CaretChanged();
}

void TcxCustomMaskEdit::SetSelLength(int Value) {
  TcxCustomTextEdit::SetSelLength(Value);
  mode_->CaretChanged();
}

void TcxCustomMaskEdit::SetSelText(const String& Value) {
  if (!IsMasked()) {
    InnerTextEdit()->SetSelText(Value);
    return;
  }
  mode_->InsertLength = static_cast<int>(Value.size());
  mode_->BeforePaste();
  // The insertion's change may free the edit (its OnChange), the mode with it.
  const TWeakComponent<TcxCustomMaskEdit> self(this);
  InnerTextEdit()->SetSelText(Value);
  if (self) mode_->AfterPaste();
}

int TcxCustomMaskEdit::CaretIndex() {
  // The inner edit reports its selection only; a selection is taken as made rightwards.
  return MaskSelStart() + MaskSelLength();
}

String TcxCustomMaskEdit::BindingDisplayText() {
  Variant value;
  DataBinding()->GetDisplayValue(value);
  return VarToStr(value);
}

bool TcxCustomMaskEdit::SetInnerEditDisplayText(const String& Value) {
  const TWeakComponent<TcxCustomMaskEdit> self(this);
  SetInnerEditDisplayValue(Variant(Value));
  return self;
}

bool TcxCustomMaskEdit::SetBindingDisplayText(const String& Value) {
  const TWeakComponent<TcxCustomMaskEdit> self(this);
  DataBinding()->SetDisplayValue(Variant(Value));
  return self;
}

bool TcxCustomMaskEdit::SendInternalKeyDown(WORD Key) {
  const TWeakComponent<TcxCustomMaskEdit> self(this);
  TcxFlagScope internal(internalKey_, self);
  SendMessage(InnerTextEdit()->Handle(), WM_KEYDOWN, Key, 0);
  return self;
}

bool TcxCustomMaskEdit::SendInternalKeyPress(Char Key) {
  const TWeakComponent<TcxCustomMaskEdit> self(this);
  TcxFlagScope internal(internalKey_, self);
  SendMessage(InnerTextEdit()->Handle(), WM_CHAR, Key, 0);
  return self;
}

String TcxCustomMaskEdit::ClipboardText() {
  String text;
  if (!HandleAllocated() || !GetClipboardText(Handle(), &text)) text.clear();
  return text;
}

String TcxCustomMaskEdit::PreparedDisplayText() {
  Variant display;
  ActiveProperties()->PrepareDisplayValue(EditValue(), display, IsEditFocused());
  return VarToStr(display);
}

void TcxCustomMaskEdit::InternalSetDisplayValue(const Variant& Value) {
  if (!IsMasked() || IsLoading()) {
    inherited::InternalSetDisplayValue(Value);
    return;
  }
  inherited::InternalSetDisplayValue(Variant(mode_->Format(VarToStr(Value))));
  mode_->SetText(Text());
}

void TcxCustomMaskEdit::SynchronizeDisplayValue() {
  if (InnerTextChanging()) return;
  const TWeakComponent<TcxCustomMaskEdit> self(this);
  inherited::SynchronizeDisplayValue();
  if (self && mode_ && IsMasked()) mode_->SetText(Text());
}

void TcxCustomMaskEdit::CutToClipboard() {
  if (!IsMasked()) {
    inherited::CutToClipboard();
    return;
  }
  // An editor that refuses the edit (read-only, or its OnEditing) only copies.
  CopyToClipboard();
  if (DoEditing()) mode_->PressDelete();
}

void TcxCustomMaskEdit::PasteFromClipboard() {
  if (!IsMasked()) {
    inherited::PasteFromClipboard();
    return;
  }
  const String clip = ClipboardText();
  if (clip.empty()) return;
  if (!DoEditing()) return;
  SyncModeWithCaret();
  if (mode_->Paste(clip)) return;
  mode_->InsertLength = static_cast<int>(clip.size());
  mode_->BeforePaste();
  const TWeakComponent<TcxCustomMaskEdit> self(this);
  inherited::PasteFromClipboard();
  if (self) mode_->AfterPaste();
}

void TcxCustomMaskEdit::RepositoryItemChanged() {
  inherited::RepositoryItemChanged();
  if (mode_) mode_->Properties = ActiveProperties();
}

void TcxCustomMaskEdit::DblClick() {
  if (IsMasked()) mode_->SeekEnd();
  inherited::DblClick();
}

void TcxCustomMaskEdit::DoEnter() {
  if (IsMasked() && ActiveProperties()->AutoSelect()) mode_->SeekEnd();
  inherited::DoEnter();
}

namespace {

// Whether a form file holds the edit's text, or its value instead (or neither, for a bound edit).
bool KeepsItsTextInFormFiles(TcxCustomMaskEdit* AEdit) {
  const TPropInfo* text = GetPropInfo(AEdit, u"Text");
  return text && text->IsStored(AEdit);
}

}  // namespace

void TcxCustomMaskEdit::Loaded() {
  inherited::Loaded();
  if (!IsMasked()) return;
  // A text loaded with the form is shown through the mask and gives the value. A value the form
  // keeps instead, and one of the edit's own type (a date, a time), is shown from itself: read back
  // from the text it would come back as what the mask made of it (a value from no value at all),
  // or go through a mask whose mode may not be made yet (a date edit makes it with its window).
  const Variant& value = EditValue();
  const bool text = VarIsNull(value) || VarIsEmpty(value) || VarIsStr(value);
  if (text && KeepsItsTextInFormFiles(this))
    InternalSetDisplayValue(Variant(Text()));
  else if (VarIsStr(value))
    // A kept text value is shown through the mask as a mask set on the edit shows it, valid for the
    // properties or not (a fixed list's text that is no item).
    mode_->SynchronizeEditValue();
  else
    SynchronizeDisplayValue();
}

