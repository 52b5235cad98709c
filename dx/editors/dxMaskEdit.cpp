#include "dx/editors/dxMaskEdit.h"

#include "dx/editors/dxConstructedEditValues.h"
#include "dx/editors/dxEditConsts.h"
#include "platform/classes/Filer.h"
#include "dx/editors/dxValueBounds.h"
#include "platform/classes/Published.h"
#include "platform/forms/Clipboard.h"
#include "platform/win/Windows.h"

namespace {

// A guard that restores a flag on every path.
struct TFlagScope {
  bool& flag;
  bool old;
  explicit TFlagScope(bool& Flag) : flag(Flag), old(Flag) { flag = true; }
  ~TFlagScope() { flag = old; }
};

}  // namespace

// Holds the editor's change while a masked edit runs (see TdxInplaceMaskEdit::Change); the change,
// told at the end, may free the editor, which the hold then leaves alone.
class TdxMaskedChangeHold {
 public:
  explicit TdxMaskedChangeHold(TdxInplaceMaskEdit& Edit) : edit_(&Edit) { ++Edit.changeHolds_; }
  ~TdxMaskedChangeHold() {
    if (edit_) edit_->ReleaseChangeHold();
  }
  TdxMaskedChangeHold(const TdxMaskedChangeHold&) = delete;
  TdxMaskedChangeHold& operator=(const TdxMaskedChangeHold&) = delete;

 private:
  TWeakComponent<TdxInplaceMaskEdit> edit_;
};

TRENVIK_PUBLISHED(TdxInplaceMaskEdit) {
  P.Property("EditMask", &TdxInplaceMaskEdit::EditMask, &TdxInplaceMaskEdit::SetEditMask)
      .Stored(&TdxInplaceMaskEdit::IsEditMaskWritten);
  P.Property("IgnoreMaskBlank", &TdxInplaceMaskEdit::IgnoreMaskBlank, &TdxInplaceMaskEdit::SetIgnoreMaskBlank)
      .Default(false);
}

TRENVIK_MESSAGE_MAP(TdxInplaceMaskEdit) {
  M.On(WM_PASTE, &TdxInplaceMaskEdit::WMPaste);
  M.On(WM_CUT, &TdxInplaceMaskEdit::WMCut);
  M.On(WM_CLEAR, &TdxInplaceMaskEdit::WMClear);
  M.On(WM_SETFOCUS, &TdxInplaceMaskEdit::WMSetFocus);
  M.On(EM_REPLACESEL, &TdxInplaceMaskEdit::EMReplaceSel);
  M.On(CN_COMMAND, &TdxInplaceMaskEdit::CNCommand);
  M.On(CM_WANTSPECIALKEY, &TdxInplaceMaskEdit::CMWantSpecialKey);
  M.On(CM_WININICHANGE, &TdxInplaceMaskEdit::CMWinIniChange);
}

TdxInplaceEditClass TdxInplaceMaskEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInplaceMaskEdit, TdxTextEditMetaClass> c("TdxInplaceMaskEdit");
  return &c;
}

TdxInplaceMaskEdit::TdxInplaceMaskEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceTextEdit(AOwner, Class) {}

// --- Text through the mask ---

String TdxInplaceMaskEdit::Text() {
  const String raw = GetEditText();
  if (!masked_) return raw;
  const String plain = StripMask(editMask_, raw, blank_);
  return saveLiterals_ ? ApplyMaskFormat(editMask_, plain, u' ') : plain;
}

void TdxInplaceMaskEdit::Change() {
  if (changeHolds_ > 0) {
    changeHeld_ = true;
    return;
  }
  inherited::Change();
}

void TdxInplaceMaskEdit::ReleaseChangeHold() {
  if (--changeHolds_ > 0 || !changeHeld_) return;
  changeHeld_ = false;
  inherited::Change();
}

void TdxInplaceMaskEdit::SetText(const String& Value) {
  if (!masked_) {
    TdxInplaceTextEdit::SetText(Value);
    return;
  }
  const TdxMaskedChangeHold hold(*this);
  const String formatted =
      saveLiterals_ ? AlignToLiterals(editMask_, Value, blank_) : ApplyMaskFormat(editMask_, Value, blank_);
  if (formatted == GetEditText()) return;
  {
    TFlagScope replacing(replacing_);
    TdxInplaceTextEdit::SetText(formatted);
  }
  CheckCaret();
}

String TdxInplaceMaskEdit::EmptyMaskedText() const { return ApplyMaskFormat(editMask_, String(), blank_); }

void TdxInplaceMaskEdit::SetEditMask(const String& Value) {
  if (IsLoading()) editMaskRead_ = true;
  SetStoredValues(StoredValues() | dxsvEditMask);
  ApplyEditMask(Value);
}

void TdxInplaceMaskEdit::ApplyEditMask(const String& Mask) {
  if (Mask == editMask_) return;
  if (IsDesigning() && !IsLoading() && !Mask.empty()) TdxInplaceTextEdit::SetText(String());
  int selStart = 0, selEnd = 0;
  if (HandleAllocated()) GetSelectionRange(selStart, selEnd);
  const String raw = GetEditText();
  const String plain = masked_ ? StripMask(editMask_, raw, blank_) : raw;
  editMask_ = Mask;
  parsedMask_ = TdxParsedMask(editMask_);
  charCount_ = parsedMask_.CharCount();
  saveLiterals_ = ReadMaskSaveFlag(editMask_);
  blank_ = ReadMaskBlank(editMask_);
  masked_ = !editMask_.empty();
  {
    TFlagScope assigning(assigningText_);
    TFlagScope replacing(replacing_);
    TdxInplaceTextEdit::SetText(masked_ ? ApplyMaskFormat(editMask_, plain, blank_) : plain);
  }
  TdxInplaceTextEdit::SetMaxLengthValue(0);
  if (masked_ && charCount_ > 0) TdxInplaceTextEdit::SetMaxLengthValue(charCount_);
  if (HandleAllocated() && GetFocus() == WindowHandle() && !IsDesigning()) SetCaretPosition(selStart);
  if (HandleAllocated()) RecreateWnd();
}

// --- Overrides ---

bool TdxInplaceMaskEdit::IsMadeMask() const {
  const TdxConstructedEditValues* made = dxConstructedEditValues(ClassType());
  return made && made->EditMask == editMask_;
}

bool TdxInplaceMaskEdit::IsEditMaskWritten() const { return IsEditMaskStored() || !IsMadeMask(); }

bool TdxInplaceMaskEdit::WritesUnstatedValue() const {
  return inherited::WritesUnstatedValue() || (!IsEditMaskStored() && !IsMadeMask());
}

void TdxInplaceMaskEdit::DefineProperties(TFiler* Filer) {
  // Read as the published EditMask; the declared default keeps an empty one from being written so.
  Filer->DefineProperty(u"EditMask", nullptr, [](TWriter* Writer) { Writer->WriteString(String()); },
                        editMask_.empty() && IsEditMaskWritten() && !IsEditMaskStored());
  inherited::DefineProperties(Filer);
}

void TdxInplaceMaskEdit::Loaded() {
  if (StoredValuesRead() && IsEditMaskStored() && !editMaskRead_) ApplyEditMask(String());
  inherited::Loaded();
}

void TdxInplaceMaskEdit::SetEditValue(const Variant& Value) {
  if (!masked_) {
    TdxInplaceTextEdit::SetEditValue(Value);
    return;
  }
  {
    TFlagScope assigning(assigningText_);
    SetText(VarIsNull(Value) || VarIsEmpty(Value) ? String() : VarToStr(Value));
  }
  ClearUndo();
}

void TdxInplaceMaskEdit::GetEditingValue(Variant& Value) { Value = Variant(Text()); }

void TdxInplaceMaskEdit::GetEditingText(String& Value) {
  if (ignoreMaskBlank_) {
    Value = GetEditText();
  } else if (masked_) {
    // Nothing typed: a host stores an empty value, not a row of blanks.
    Value = GetEditText() == EmptyMaskedText() ? String() : Text();
  } else {
    Value = Text();
  }
}

void TdxInplaceMaskEdit::UpdateDataDefaults() {
  inherited::UpdateDataDefaults();
  if (!IsEditMaskStored()) {
    String mask;
    GetDefaultEditMask(mask);
    ApplyEditMask(mask);
  }
}

bool TdxInplaceMaskEdit::GetDisableCloseEditor() { return GetModified() && inherited::GetDisableCloseEditor(); }

int TdxInplaceMaskEdit::GetDefaultMaxLength() { return masked_ ? charCount_ : inherited::GetDefaultMaxLength(); }

void TdxInplaceMaskEdit::SetMaxLengthValue(int Value) { inherited::SetMaxLengthValue(masked_ ? charCount_ : Value); }

void TdxInplaceMaskEdit::GetSelectionBounds(int& Start, int& Stop) {
  if (IsEditClass()) {
    GetSelectionRange(Start, Stop);
  } else {
    Start = Stop = 0;
  }
}

void TdxInplaceMaskEdit::ValidateEdit() {
  if (!masked_) {
    inherited::ValidateEdit();
    return;
  }
  int missing = -1;
  if (!GetModified() || IsMaskTextComplete(editMask_, GetEditText(), blank_, ignoreMaskBlank_, missing)) {
    CheckCaret();
    inherited::ValidateEdit();
    return;
  }
  if (Hiding()) {  // the host is closing the editor: the previous text comes back instead
    Reset();
    return;
  }
  if (!IsDesigning()) {
    reentering_ = true;
    if (HandleAllocated() && IsWindowVisible(WindowHandle())) ::SetFocus(WindowHandle());
  }
  SetCaretPosition(missing);
  MessageBeep(0);
  throw EDBEditError(LoadResString(SMaskEditErr));
}

// --- Caret ---

int TdxInplaceMaskEdit::NextInputPos(int Pos) const {
  while (Pos < charCount_ && parsedMask_.IsLiteralPosition(Pos)) ++Pos;
  return Pos;
}

int TdxInplaceMaskEdit::PrevInputPos(int Pos) const {
  while (Pos >= 0 && parsedMask_.IsLiteralPosition(Pos)) --Pos;
  return Pos < 0 ? NextInputPos(0) : Pos;
}

void TdxInplaceMaskEdit::SetCaretPosition(int Pos) {
  if (!HandleAllocated()) return;
  if (!masked_) {
    Pos = std::clamp(Pos, 0, GetEditTextLength());
    SetSelectionRange(Pos, Pos);
    return;
  }
  Pos = std::max(Pos, 0);
  caretPos_ = Pos;
  if (Pos >= charCount_) {
    SendMessage(WindowHandle(), EM_SETSEL, static_cast<WPARAM>(charCount_), charCount_);
    return;
  }
  // The caret sits at the start of a one-character selection, as a Shift+Left leaves it.
  SendMessage(WindowHandle(), EM_SETSEL, static_cast<WPARAM>(Pos + 1), Pos);
}

void TdxInplaceMaskEdit::CheckCaret() {
  if (!masked_ || !HandleAllocated()) return;
  int start = 0, end = 0;
  GetSelectionRange(start, end);
  if (start == end) SetCaretPosition(start);
}

void TdxInplaceMaskEdit::ExtendSelection(bool Right) {
  int start = 0, end = 0;
  GetSelectionRange(start, end);
  // The caret's one-character selection grows on the side pressed; a wider one moves the end the
  // caret is on.
  const bool caretAtStart = end - start <= 1 ? !Right : caretPos_ <= start;
  const int anchor = caretAtStart ? end : start;
  const int moved = std::clamp((caretAtStart ? start : end) + (Right ? 1 : -1), 0, charCount_);
  SendMessage(WindowHandle(), EM_SETSEL, static_cast<WPARAM>(anchor), moved);
  caretPos_ = moved > anchor ? moved - 1 : moved;
}

// --- Editing through the mask ---

void TdxInplaceMaskEdit::ReplaceSelection(const String& Text) {
  TFlagScope replacing(replacing_);
  SendMessage(WindowHandle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Text.c_str()));
}

String TdxInplaceMaskEdit::BlankedRange(int Start, int End) {
  const String raw = GetEditText();
  String text;
  for (int t = Start; t < End && t < static_cast<int>(raw.size()); ++t)
    text.push_back(parsedMask_.IsLiteralPosition(t) ? raw[static_cast<size_t>(t)] : blank_);
  return text;
}

void TdxInplaceMaskEdit::DeleteMasked(bool Backspace) {
  if (!IsEditable()) return;
  int start = 0, end = 0;
  GetSelectionRange(start, end);
  if (Backspace && end - start <= 1) {
    const int previous = PrevInputPos(start - 1);
    if (previous == start || previous > start) return;  // at the first input position
    start = previous;
    end = previous + 1;
  }
  if (end == start) end = std::min(start + 1, charCount_);
  BlankMasked(start, end);
}

// Ctrl+Delete: the window's own would take the word out and the mask put it back, two edits for
// one; the word's input positions are blanked instead (a wider selection is blanked as it is).
void TdxInplaceMaskEdit::DeleteMaskedWord() {
  if (!IsEditable()) return;
  int start = 0, end = 0;
  GetSelectionRange(start, end);
  if (end - start <= 1) {
    start = NextInputPos(start);
    end = start;
    while (end < charCount_ && !parsedMask_.IsLiteralPosition(end)) ++end;
  }
  BlankMasked(start, end);
}

void TdxInplaceMaskEdit::BlankMasked(int Start, int End) {
  if (Start >= End) return;
  // A character outside the basic plane fills two positions: both are blanked, never one half.
  const String raw = GetEditText();
  const int length = static_cast<int>(raw.size());
  if (Start > 0 && Start < length && IsPairSecondHalf(raw[Start]) && IsPairFirstHalf(raw[Start - 1])) --Start;
  if (End > 0 && End < length && IsPairSecondHalf(raw[End]) && IsPairFirstHalf(raw[End - 1])) ++End;
  // Blanking what already is the blank (a time's zeros) leaves the text as it was: no change.
  const String blanked = BlankedRange(Start, End);
  if (blanked != GetEditText().substr(static_cast<size_t>(Start), blanked.size())) {
    SendMessage(WindowHandle(), EM_SETSEL, static_cast<WPARAM>(Start), End);
    ReplaceSelection(blanked);
    SetModified(true);
  }
  SetCaretPosition(End - Start == 1 ? Start : NextInputPos(Start));
}

int TdxInplaceMaskEdit::BlankSelectionForTyping() {
  int start = 0, end = 0;
  GetSelectionRange(start, end);
  if (end - start > 1) {
    SendMessage(WindowHandle(), EM_SETSEL, static_cast<WPARAM>(start), end);
    ReplaceSelection(BlankedRange(start, end));
    SetCaretPosition(NextInputPos(start));
  }
  GetSelectionRange(start, end);
  return start;
}

bool TdxInplaceMaskEdit::FitsPairAt(int TextPos, const String& Pair, Char& First, Char& Second) const {
  return TextPos + 1 < charCount_ && !parsedMask_.IsLiteralPosition(TextPos) &&
         !parsedMask_.IsLiteralPosition(TextPos + 1) && parsedMask_.AcceptAtText(TextPos, Pair[0], First) &&
         parsedMask_.AcceptAtText(TextPos + 1, Pair[1], Second);
}

void TdxInplaceMaskEdit::TypeMaskedPair(const String& Pair) {
  const int p = BlankSelectionForTyping();
  Char first = 0, second = 0;
  if (!FitsPairAt(p, Pair, first, second)) {
    MessageBeep(0);
    return;
  }
  SendMessage(WindowHandle(), EM_SETSEL, static_cast<WPARAM>(p), p + 2);
  ReplaceSelection(String{first, second});
  SetModified(true);
  SetCaretPosition(NextInputPos(p + 2));
}

void TdxInplaceMaskEdit::TypeMasked(Char Key) {
  const int p = BlankSelectionForTyping();
  Char fitted = 0;
  if (parsedMask_.AcceptAtText(p, Key, fitted)) {
    SendMessage(WindowHandle(), EM_SETSEL, static_cast<WPARAM>(p), p + 1);
    ReplaceSelection(String(1, fitted));
    SetModified(true);
    SetCaretPosition(NextInputPos(p + 1));
    return;
  }
  // The caret passed the separator before this field by itself: the one typed after the field's
  // digits is that one, not the next field's.
  if (p > 0 && IsLiteralKey(p - 1, Key)) return;
  // Typing the next literal (a separator) inside a field jumps to the field after it.
  for (int t = p; t < charCount_; ++t) {
    if (!parsedMask_.IsLiteralPosition(t)) continue;
    if (IsLiteralKey(t, Key)) {
      SetCaretPosition(NextInputPos(t + 1));
      return;
    }
    break;
  }
  MessageBeep(0);
}

bool TdxInplaceMaskEdit::IsLiteralKey(int TextPos, Char Key) const {
  if (!parsedMask_.IsLiteralPosition(TextPos)) return false;
  Char literal = 0;
  parsedMask_.AcceptAtText(TextPos, Key, literal);
  return literal == Key;
}

void TdxInplaceMaskEdit::MarkModifiedFrom(const String& TextBefore) {
  if (!GetModified()) prevText_ = TextBefore;
  SetModified(true);
}

// --- Keys ---

void TdxInplaceMaskEdit::KeyDown(WORD& Key, TShiftState Shift) {
  stopKey_ = false;
  const bool ctrlOnly = Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt) && !Shift.Contains(ssShift);
  if ((ctrlOnly && Key == 'V') || (Key == VK_INSERT && Shift == TShiftState{ssShift})) {
    // The paste goes through WM_PASTE, where the host's consent and the mask are checked.
    PostMessage(Handle(), WM_PASTE, 0, 0);
    Key = 0;
    return;
  }
  int start = 0, end = 0;
  if (masked_ && HandleAllocated()) GetSelectionRange(start, end);
  if (end > start && ((ctrlOnly && Key == 'X') || (Key == VK_DELETE && Shift == TShiftState{ssShift}))) {
    // So does a masked cut: the window's own would take the characters out and move the rest.
    SendMessage(Handle(), WM_CUT, 0, 0);
    Key = 0;
    return;
  }
  inherited::KeyDown(Key, Shift);
}

void TdxInplaceMaskEdit::EditKeyDown(WORD& Key, TShiftState Shift) {
  const TdxMaskedChangeHold hold(*this);
  inherited::EditKeyDown(Key, Shift);
  if (!Key || !masked_ || Shift.Contains(ssAlt) || !HandleAllocated()) return;
  const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
  int start = 0, end = 0;
  GetSelectionRange(start, end);
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT: {
      if (ctrl) return;  // the window moves by words
      if (shift) {
        ExtendSelection(Key == VK_RIGHT);
        Key = 0;
        return;
      }
      const int to = Key == VK_LEFT ? PrevInputPos(caretPos_ - 1) : NextInputPos(caretPos_ + 1);
      SetCaretPosition(std::min(to, charCount_));
      Key = 0;
      return;
    }
    case VK_UP:
    case VK_DOWN: Key = 0; return;
    case VK_HOME:
    case VK_END: {
      const int to = Key == VK_HOME ? 0 : charCount_;
      if (shift)
        SendMessage(WindowHandle(), EM_SETSEL, static_cast<WPARAM>(Key == VK_HOME ? end : start), to);
      else
        SetCaretPosition(Key == VK_HOME ? NextInputPos(0) : charCount_);
      Key = 0;
      return;
    }
    case VK_DELETE:
    case VK_BACK:
      if (Key == VK_DELETE && shift) break;
      if (CanModify()) {
        if (Key == VK_DELETE && ctrl)
          DeleteMaskedWord();
        else
          DeleteMasked(Key == VK_BACK);
      }
      Key = 0;
      return;
    case 'A':
      if (ctrl && !shift) {
        SelectAll();
        RemovePendingMessage(WindowHandle(), WM_CHAR);
        Key = 0;
        return;
      }
      break;
    default: break;
  }
  CheckCaret();
}

void TdxInplaceMaskEdit::KeyUp(WORD& Key, TShiftState Shift) {
  const bool wordMove = (Key == VK_LEFT || Key == VK_RIGHT) && Shift.Contains(ssCtrl);
  // The host hears the release first, and a handler of it may free the editor.
  const TWeakComponent<TdxInplaceMaskEdit> self(this);
  inherited::KeyUp(Key, Shift);
  if (self && wordMove) CheckCaret();
}

void TdxInplaceMaskEdit::EditKeyPress(Char& Key) {
  if (!masked_ || Key == 3 || Key == 0x16 || Key == 0x18) {
    inherited::EditKeyPress(Key);
    return;
  }
  const TdxMaskedChangeHold hold(*this);
  const Char key = Key;
  Key = 0;  // the window never sees a character while masked
  if (key == 27) {
    CancelStep();
    return;
  }
  if (key == u'\r' && !IsInplace()) {
    ValidateEdit();
    return;
  }
  if (key == u'\b' || key < 32 || !CanChangeValue()) return;
  // A character outside the basic plane takes two positions, both or none: its halves arrive one
  // at a time and are never written apart.
  const String units = typedUnits_.Take(key);
  if (units.size() == 2)
    TypeMaskedPair(units);
  else if (units.size() == 1)
    TypeMasked(units[0]);
}

// --- Messages ---

void TdxInplaceMaskEdit::WMPaste(TMessage& Message) {
  if (!masked_) {
    inherited::Dispatch(Message);
    return;
  }
  const TdxMaskedChangeHold hold(*this);
  if (!CanChangeValue()) return;
  const String before = GetEditText();
  const String pasted = Clipboard()->AsText();
  int start = 0, end = 0;
  GetSelectionRange(start, end);
  String raw = before;
  for (int t = start; t < end && t < static_cast<int>(raw.size()); ++t)
    if (!parsedMask_.IsLiteralPosition(t)) raw[static_cast<size_t>(t)] = blank_;
  int t = start;
  bool anyFits = false;
  for (size_t i = 0; i < pasted.size() && t < charCount_;) {
    const bool pair = IsPairFirstHalf(pasted[i]) && i + 1 < pasted.size() && IsPairSecondHalf(pasted[i + 1]);
    const size_t units = pair ? 2 : 1;
    if (parsedMask_.IsLiteralPosition(t)) {
      ++t;
    } else if (pair) {
      // Both halves in two positions, or a blank where the character does not fit whole.
      Char first = blank_, second = blank_;
      if (FitsPairAt(t, pasted.substr(i, 2), first, second)) {
        raw[static_cast<size_t>(t)] = first;
        raw[static_cast<size_t>(t + 1)] = second;
        anyFits = true;
        t += 2;
      } else {
        raw[static_cast<size_t>(t++)] = blank_;
      }
    } else {
      Char fitted = blank_;
      const bool stray = IsPairFirstHalf(pasted[i]) || IsPairSecondHalf(pasted[i]);
      if (!stray && parsedMask_.AcceptAtText(t, pasted[i], fitted))
        anyFits = true;
      else
        fitted = blank_;
      raw[static_cast<size_t>(t++)] = fitted;
    }
    i += units;
  }
  // A text of another kind (nothing in it fits the mask) or one the editor's rules refuse leaves
  // the text as it was, rather than blanking what was selected.
  if (!anyFits || !AcceptsPastedText(raw)) {
    MessageBeep(0);
    return;
  }
  SendMessage(WindowHandle(), EM_SETSEL, 0, -1);
  ReplaceSelection(raw);
  SetCaretPosition(std::min(t, charCount_));
  MarkModifiedFrom(before);
  ValidateEdit();
}

void TdxInplaceMaskEdit::WMCut(TMessage& Message) {
  if (!masked_) {
    inherited::Dispatch(Message);
    return;
  }
  const TdxMaskedChangeHold hold(*this);
  if (!CanModify()) return;
  CopySelection();
  DeleteMasked(false);
}

void TdxInplaceMaskEdit::WMClear(TMessage& Message) {
  if (!masked_) {
    inherited::Dispatch(Message);
    return;
  }
  const TdxMaskedChangeHold hold(*this);
  if (!CanModify()) return;
  const String before = GetEditText();
  SendMessage(WindowHandle(), EM_SETSEL, 0, -1);
  ReplaceSelection(BlankedRange(0, charCount_));
  MarkModifiedFrom(before);
  CheckCaret();
}

void TdxInplaceMaskEdit::WMSetFocus(TMessage& Message) {
  inherited::Dispatch(Message);
  CheckCaret();
}

void TdxInplaceMaskEdit::EMReplaceSel(TMessage& Message) {
  if (masked_ && !replacing_) {
    int start = 0, end = 0;
    GetSelectionRange(start, end);
    const auto* text = reinterpret_cast<const Char*>(Message.LParam);
    const int length = text ? static_cast<int>(String(text).size()) : 0;
    if (length != end - start) return;  // the masked text never changes its length
  }
  inherited::Dispatch(Message);
}

void TdxInplaceMaskEdit::CNCommand(TWMCommand& Message) {
  // A handler of the change may free the editor.
  const TWeakComponent<TdxInplaceMaskEdit> self(this);
  inherited::Dispatch(Message);
  if (!self || Message.NotifyCode() != EN_CHANGE || !masked_ || replacing_ || !HandleAllocated()) return;
  const String raw = GetEditText();
  if (static_cast<int>(raw.size()) != charCount_) {
    SetText(raw);
    SetModified(true);
  }
  int start = 0, end = 0;
  GetSelectionRange(start, end);
  const int next = NextInputPos(start);
  if (next != start && start == end) SetCaretPosition(next);
}

void TdxInplaceMaskEdit::CMWantSpecialKey(TWMKey& Message) {
  if (masked_ && Message.CharCode() == VK_ESCAPE && GetModified())
    Message.Result = 1;
  else
    inherited::Dispatch(Message);
}

// The mask's date and time separators are the locale's: a text shown with the old ones takes the new.
void TdxInplaceMaskEdit::CMWinIniChange(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!masked_) return;
  String raw = GetEditText();
  for (int t = 0; t < static_cast<int>(raw.size()) && t < charCount_; ++t) {
    if (!parsedMask_.IsLiteralPosition(t)) continue;
    Char literal = 0;
    parsedMask_.AcceptAtText(t, raw[static_cast<size_t>(t)], literal);
    raw[static_cast<size_t>(t)] = literal;
  }
  if (raw != GetEditText()) ShowInOtherForm(raw);
}

// A value given to the editor has been shown in the new form already: only a typed text follows.
void TdxInplaceMaskEdit::FollowNumberForm(TdxNumberTextForm& Form) {
  const String text = Form.Follow(GetEditText());
  if (text != GetEditText() && !ShowsGivenValue()) ShowInOtherForm(text);
}

void TdxInplaceMaskEdit::ShowInOtherForm(const String& Text) {
  TdxModifiedScope keep(*this);
  int start = 0, end = 0;
  if (HandleAllocated()) GetSelectionRange(start, end);
  {
    TFlagScope replacing(replacing_);
    AssignText(Text);
  }
  if (HandleAllocated()) SendMessage(WindowHandle(), EM_SETSEL, static_cast<WPARAM>(start), end);
}

void TdxInplaceMaskEdit::DoEnter() {
  if (!reentering_) inherited::DoEnter();
  reentering_ = false;
  CheckCaret();
}

void TdxInplaceMaskEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) buttonDownX_ = X;
  inherited::MouseDown(Button, Shift, X, Y);
}

void TdxInplaceMaskEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !masked_ || !HandleAllocated()) return;
  int start = 0, end = 0;
  GetSelectionRange(start, end);
  caretPos_ = end > start && X > buttonDownX_ ? end : start;
  CheckCaret();
}
