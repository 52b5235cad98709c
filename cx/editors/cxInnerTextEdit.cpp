#include "cx/editors/cxTextEdit.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomInnerTextEdit)

TcxCustomInnerTextEdit::TcxCustomInnerTextEdit(TcxCustomTextEdit* AOwner)
    : inherited(AOwner) {
  SetBorderStyle(bsNone);
  SetAutoSize(false);
  SetParentFont(true);
}


void TcxCustomInnerTextEdit::SetAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  RecreateWnd();
}

void TcxCustomInnerTextEdit::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  if (alignment_ == taRightJustify) Params.Style |= ES_RIGHT;
  if (alignment_ == taCenter) Params.Style |= ES_CENTER;
}

void TcxCustomInnerTextEdit::OwnerKeyPressed(Char& Key) {
  auto* edit = static_cast<TcxCustomTextEdit*>(Owner());
  if (Key == u'\r' && (edit->IsInplace() || !edit->BeepOnEnter())) Key = 0;
}

LRESULT TcxCustomInnerTextEdit::DialogCode(LRESULT ABaseCode) {
  auto* edit = static_cast<TcxCustomTextEdit*>(Owner());
  LRESULT code = inherited::DialogCode(ABaseCode) | DLGC_WANTCHARS;
  // In a cell, or with its list open, the edit decides about every key before its container.
  if (edit->IsInplace() || edit->HasPopupWindow()) code |= DLGC_WANTALLKEYS;
  return code;
}

void TcxCustomInnerTextEdit::KeyPress(Char& Key) {
  if (Key == u'\t') Key = 0;
  if (Key != 0) inherited::KeyPress(Key);
}

void TcxCustomInnerTextEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // The edit's handlers may free it, and this control with it.
  const TWeakComponent<TControl> self(this);
  inherited::KeyDown(Key, Shift);
  if (self && Key == 0) keyHandled_ = true;
}

void TcxCustomInnerTextEdit::WndProc(TMessage& Message) {
  // Only keys going down in an edit whose container listens (an in-place one) are watched.
  auto* edit = Message.Msg == WM_KEYDOWN ? static_cast<TcxCustomTextEdit*>(Owner()) : nullptr;
  if (!edit || !edit->OnInplaceKeyDown) {
    inherited::WndProc(Message);
    return;
  }
  const String text = Text();
  const int selStart = SelStart(), selLength = SelLength();
  keyHandled_ = false;
  const TWeakComponent<TControl> self(this);
  inherited::WndProc(Message);
  if (!self || keyHandled_ || Message.WParam == 0 || !HandleAllocated() || !edit->OnInplaceKeyDown) return;
  if (SelStart() != selStart || SelLength() != selLength || Text() != text) return;
  // A key that types a character is used by its character message, still waiting in the queue.
  MSG typed;
  if (PeekMessage(&typed, Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE)) return;
  WORD key = static_cast<WORD>(Message.WParam);
  edit->OnInplaceKeyDown(edit, key, KeyDataToShiftState(static_cast<LONG>(Message.LParam)));
}

void TcxCustomInnerTextEdit::KeyUp(WORD& Key, TShiftState Shift) {
  if (Key == VK_TAB) Key = 0;
  if (Key != 0) inherited::KeyUp(Key, Shift);
}
