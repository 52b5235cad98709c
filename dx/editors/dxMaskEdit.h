// The text editor with an edit mask, and the base of the editors with buttons. Without a mask it is
// the text editor; with one it types over a text of fixed length, skipping literals, shows the caret
// as a one-character selection and refuses an incomplete text.
#pragma once

#include "dx/editors/dxMaskRoutines.h"
#include "dx/editors/dxNumberTextForm.h"
#include "dx/editors/dxTextEdit.h"
#include "platform/rtl/TextChars.h"

class TdxInplaceMaskEdit : public TdxInplaceTextEdit {
  TRENVIK_CLASS(TdxInplaceMaskEdit, TdxInplaceTextEdit);
  TRENVIK_MESSAGES(TdxInplaceMaskEdit);

 public:
  explicit TdxInplaceMaskEdit(TComponent* AOwner, TdxInplaceEditClass Class = StaticEditClass());
  static TdxInplaceEditClass StaticEditClass();

  // --- Overridable operations added by the mask editor ---
  virtual void GetSelectionBounds(int& Start, int& Stop);  // 1
  virtual void ApplyEditMask(const String& Mask);          // 2
  virtual void GetDefaultEditMask(String& Mask) { Mask.clear(); }  // 3
  // Whether a paste may put this masked text in place of the current one (the editor's own rules
  // beyond the mask's, such as a time of day that exists).
  virtual bool AcceptsPastedText(const String&) { return true; }

  // --- Overrides ---
  void SetEditValue(const Variant& Value) override;
  void GetEditingValue(Variant& Value) override;
  void GetEditingText(String& Text) override;
  void UpdateDataDefaults() override;
  bool GetDisableCloseEditor() override;
  void ValidateEdit() override;
  int GetDefaultMaxLength() override;
  void SetMaxLengthValue(int Value) override;
  bool UsesOleCallback() override { return IsMasked(); }

  // --- Properties ---
  const String& EditMask() const { return editMask_; }
  void SetEditMask(const String& Value);
  bool IgnoreMaskBlank() const { return ignoreMaskBlank_; }
  void SetIgnoreMaskBlank(bool Value) { ignoreMaskBlank_ = Value; }
  bool IsMasked() const { return masked_; }
  // The text through the mask (literals kept or dropped as the mask says); hides the raw text.
  String Text();
  void SetText(const String& Value);
  int GetTextLength() { return static_cast<int>(Text().size()); }
  // The raw window text.
  String GetEditText() { return TdxInplaceTextEdit::Text(); }
  int CharCount() const { return charCount_; }
  bool IsEditMaskStored() const { return StoredValues() & dxsvEditMask; }
  // Also when not stated, unless it is the one the editor is made with (which reading leaves).
  bool IsEditMaskWritten() const;

 protected:
  // An empty mask is not written: a form file that says the mask was set, and holds none, set it
  // empty (an editor made with a mask of its own would keep that one).
  void Loaded() override;
  // An empty mask that must be written (the editor is made with one, and no stored value says it
  // was set), before the stored values, whose bits its reading would change.
  void DefineProperties(TFiler* Filer) override;
  bool WritesUnstatedValue() const override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void EditKeyDown(WORD& Key, TShiftState Shift) override;
  // Ctrl+Left and Ctrl+Right leave the window's word move to it; once released, the caret is shown
  // as its one-character selection again.
  void KeyUp(WORD& Key, TShiftState Shift) override;
  void EditKeyPress(Char& Key) override;
  // While a masked edit runs its steps the change is held and told once they are done: a handler
  // that frees the editor then finds no step still running on it.
  void Change() override;
  void DoEnter() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // Shows a number text written in the old locale's form in the new one (after a settings change),
  // as the same value: not reported as a change, the modified flag and the selection kept.
  void FollowNumberForm(TdxNumberTextForm& Form);

 private:
  void WMPaste(TMessage& Message);
  void WMCut(TMessage& Message);
  void WMClear(TMessage& Message);
  void WMSetFocus(TMessage& Message);
  void EMReplaceSel(TMessage& Message);
  void CNCommand(TWMCommand& Message);
  void CMWantSpecialKey(TWMKey& Message);
  void CMWinIniChange(TMessage& Message);
  // Replaces the window text as the same value in another form (see FollowNumberForm).
  void ShowInOtherForm(const String& Text);

  void SetCaretPosition(int Pos);
  void CheckCaret();
  // Shift+Left, Shift+Right: the selection's end on the caret's side moves by one character.
  void ExtendSelection(bool Right);
  int NextInputPos(int Pos) const;
  int PrevInputPos(int Pos) const;
  // Writes Text over the window's selection (the masked text never changes its length).
  void ReplaceSelection(const String& Text);
  // Blanks every input position of [Start, End).
  String BlankedRange(int Start, int End);
  void DeleteMasked(bool Backspace);
  void DeleteMaskedWord();
  // Blanks [Start, End) as one edit, none when it holds only blanks, and leaves the caret at Start.
  void BlankMasked(int Start, int End);
  void TypeMasked(Char Key);
  void TypeMaskedPair(const String& Pair);
  int BlankSelectionForTyping();
  bool FitsPairAt(int TextPos, const String& Pair, Char& First, Char& Second) const;
  // Whether the text position holds a literal, shown as AKey is.
  bool IsLiteralKey(int TextPos, Char Key) const;
  void MarkModifiedFrom(const String& TextBefore);
  friend class TdxMaskedChangeHold;
  void ReleaseChangeHold();
  String EmptyMaskedText() const;
  bool IsMadeMask() const;

  int buttonDownX_ = 0;
  int caretPos_ = 0;
  String editMask_;
  TdxParsedMask parsedMask_;  // editMask_ worked out, for the questions about each position
  bool ignoreMaskBlank_ = false;
  Char blank_ = dxDefaultMaskBlank;
  bool saveLiterals_ = true;
  bool masked_ = false;
  bool reentering_ = false;
  int charCount_ = 0;
  bool editMaskRead_ = false;  // a form file being read set the mask
  bool stopKey_ = false;
  bool replacing_ = false;
  int changeHolds_ = 0;
  bool changeHeld_ = false;
  TTypedUnits typedUnits_;
};
