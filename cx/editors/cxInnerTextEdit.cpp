#include "cx/editors/cxTextEdit.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomInnerTextEdit)

TcxCustomInnerTextEdit::TcxCustomInnerTextEdit(TcxCustomTextEdit* AOwner)
    : inherited(AOwner) {
  // The editor is the tab stop; its inner edit is reached through it (a tab-stop-less editor is
  // skipped by Tab).
  SetTabStop(false);
  SetBorderStyle(bsNone);
  SetAutoSize(false);
  SetParentFont(true);
}


void TcxCustomInnerTextEdit::SetAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  KeepingSelection([this] { RecreateWnd(); });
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

void TcxCustomInnerTextEdit::KeyUp(WORD& Key, TShiftState Shift) {
  if (Key == VK_TAB) Key = 0;
  if (Key != 0) inherited::KeyUp(Key, Shift);
}
