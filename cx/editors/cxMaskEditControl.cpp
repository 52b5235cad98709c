#include <algorithm>
#include <iterator>
#include <optional>

#include "cx/editors/cxEditScopes.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMaskEditRegExprMode.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/win/Input.h"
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

namespace {

// The inner edit takes a control character typed with Ctrl held for a shortcut and drops it; an
// internal Backspace sent while the user's Ctrl+X cuts must still delete. Ctrl is lifted around it.
class TCtrlLifted {
 public:
  TCtrlLifted() {
    GetKeyboardState(saved_);
    BYTE lifted[256];
    std::copy(std::begin(saved_), std::end(saved_), lifted);
    for (UINT vk : {VK_CONTROL, VK_LCONTROL, VK_RCONTROL}) lifted[vk] &= static_cast<BYTE>(~0x80);
    SetKeyboardState(lifted);
  }
  ~TCtrlLifted() { SetKeyboardState(saved_); }
  TCtrlLifted(const TCtrlLifted&) = delete;
  TCtrlLifted& operator=(const TCtrlLifted&) = delete;

 private:
  BYTE saved_[256]{};
};

}  // namespace

bool TcxCustomMaskEdit::SendInternalKeyPress(Char Key) {
  const TWeakComponent<TcxCustomMaskEdit> self(this);
  TcxFlagScope internal(internalKey_, self);
  std::optional<TCtrlLifted> ctrlLifted;
  if (Key < 0x20 && GetKeyState(VK_CONTROL) < 0) ctrlLifted.emplace();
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
  PrepareDisplayValue(EditValue(), display, IsEditFocused());
  return VarToStr(display);
}

void TcxCustomMaskEdit::InternalSetDisplayValue(const Variant& Value) {
  if (!IsMasked() || IsLoading()) {
    inherited::InternalSetDisplayValue(Value);
    return;
  }
  // The text's change handler may free the edit.
  const TWeakComponent<TcxCustomMaskEdit> self(this);
  inherited::InternalSetDisplayValue(Variant(mode_->Format(VarToStr(Value))));
  if (self) mode_->SetText(Text());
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
  if (MaskSelLength() == 0 || !DoEditing()) return;
  DeleteSelectionThroughMode();
}

void TcxCustomMaskEdit::ClearSelection() {
  if (!IsMasked()) {
    inherited::ClearSelection();
    return;
  }
  if (ActiveProperties()->ReadOnly() || MaskSelLength() == 0 || !DoEditing()) return;
  DeleteSelectionThroughMode();
}

void TcxCustomMaskEdit::DeleteSelectionThroughMode() {
  SyncModeWithCaret();
  // A mode that lets the deletion through (the text after the selection still fits) leaves it to
  // the default processing, which a cut or a menu command has not got: the inner edit is sent the
  // Delete it would do.
  const TWeakComponent<TcxCustomMaskEdit> self(this);
  if (mode_->PressDelete() && self) SendInternalKeyDown(VK_DELETE);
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

void TcxCustomMaskEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && IsMasked()) SyncModeWithCaret();
  inherited::MouseDown(Button, Shift, X, Y);
}

void TcxCustomMaskEdit::MouseMove(TShiftState Shift, int X, int Y) {
  if (Shift.Contains(ssLeft) && IsMasked()) SyncModeWithCaret();
  inherited::MouseMove(Shift, X, Y);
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

