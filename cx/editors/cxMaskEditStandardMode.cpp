/*
 * Text positions and mask items share one index, so each key looks up the item at the caret to
 * decide what may change there. The methods work out a new text or caret position, write it
 * through the editor, and mostly rely on PressRight to get past literals. PressRight moves nothing
 * itself while Shift is down, so callers that need the move clear that state first. A Press method
 * answers true only with Shift held, leaving the key to the default processing. BeforePaste has to
 * run before AfterPaste, which counts from the start saved there.
 */
#include "cx/editors/cxMaskEditStandardMode.h"

#include <algorithm>

#include "platform/rtl/FormatSettings.h"
#include "platform/win/Input.h"

// Answers false outside the mask, which is what ends the loops that walk over literals without a
// bound of their own.
bool TcxMaskEditStandardMode::IsLiteral(int AIndex) const {
  return AIndex >= 0 && AIndex < Mask.Count() &&
         dynamic_cast<TcxStandardMaskLiteralItem*>(Mask.Items(AIndex)) != nullptr;
}

bool TcxMaskEditStandardMode::IsClassItem(int AIndex) const {
  return AIndex >= 0 && AIndex < Mask.Count() &&
         dynamic_cast<TcxStandardMaskManyItem*>(Mask.Items(AIndex)) != nullptr;
}

void TcxMaskEditStandardMode::Compile(const String& AMask) {
  MaskText = AMask;
  // A blank mask keeps the items compiled before; the editor does not use the mode meanwhile.
  if (cxIsBlankMask(AMask)) return;
  Mask.Compile(AMask);
  // Recorded only when a mask was really compiled. IsCompiled compares it later, so after a change
  // of format settings the same mask text no longer counts as compiled.
  compiledSettings_ = FormatSettingsGeneration();
  PendingInitialText = !EditAvailable();
}

bool TcxMaskEditStandardMode::IsCompiled(const String& AMask) {
  return MaskText == AMask && (cxIsBlankMask(AMask) || compiledSettings_ == FormatSettingsGeneration());
}

String TcxMaskEditStandardMode::Format(const String& AText) {
  String text = AText;
  Mask.Format(text);
  return text;
}

bool TcxMaskEditStandardMode::IsCaretAtStart() {
  int leadingLiterals = 0;
  while (IsLiteral(leadingLiterals)) ++leadingLiterals;
  // With one leading literal, positions 0 and 1 both count as the start. A selection of two or
  // more characters counts only when the caret is at its left end.
  return SelStart() <= leadingLiterals && (SelLength() < 2 || Edit->CaretIndex() == SelStart());
}

bool TcxMaskEditStandardMode::IsFullValid(const String& AText) {
  String text = AText;
  return Properties->IgnoreMaskBlank() ? Mask.IsValid(text) : Mask.IsFullValid(text);
}

void TcxMaskEditStandardMode::CaretChanged() {
  if (Edit->MaskHandleAllocated() && Edit->MaskInEffect() && SelLength() == 0) SetInnerSelLength(1);
}

void TcxMaskEditStandardMode::BeforePaste() {
  SavedSelStart = SelStart();
  SetInnerSelStart(SavedSelStart);
  // The pasted text overwrites as many characters as it has.
  SetInnerSelLength(static_cast<int>(Edit->ClipboardText().size()));
}

void TcxMaskEditStandardMode::AfterPaste() {
  int position = static_cast<int>(Edit->ClipboardText().size()) + SavedSelStart;
  // Three characters pasted at 2 give 5; in a text of four that is brought back to 3, the last
  // character. An empty text gives -1 here and 0 below.
  if (position >= TextLength()) position = TextLength() - 1;
  if (position < 0) position = 0;
  SetSelStart(position);
  if (IsLiteral(SelStart())) {
    Edit->SetShiftDown(false);
    PressRight();
  }
}

bool TcxMaskEditStandardMode::PressBackspace() {
  // Up to one selected character is just the overwrite position, so the caret steps back first and
  // the deletion happens there. A longer selection is blanked where it stands.
  if (SelLength() <= 1) PressLeft();
  PressDelete();
  return false;
}

bool TcxMaskEditStandardMode::PressDelete() {
  const int start = SelStart();
  String text = Text();
  const int finish = std::min(start + SelLength(), static_cast<int>(text.size()));
  // Blanks are written in place and nothing closes up, because every later character must keep the
  // index of its mask item.
  for (int i = start; i < finish; ++i)
    if (IsClassItem(i)) text[static_cast<size_t>(i)] = Mask.Blank();
  if (!Edit->SetInnerEditDisplayText(text)) return false;
  SetSelStart(start);
  return false;
}

bool TcxMaskEditStandardMode::PressEnd() {
  if (ShiftDown()) return true;
  SetSelStart(TextLength());
  return false;
}

bool TcxMaskEditStandardMode::PressHome() {
  if (ShiftDown()) return true;
  SetSelStart(0);
  if (Mask.Count() > 0 && IsLiteral(SelStart())) PressRight();
  return false;
}

bool TcxMaskEditStandardMode::PressLeft() {
  const int start = SelStart();
  const int length = SelLength();
  const int textLength = TextLength();
  if (ShiftDown()) {
    if (length == 1) {
      // Give up the overwrite selection so that the default processing selects from the caret.
      SetInnerSelStart(start + 1);
      SetInnerSelLength(0);
      if (Edit->SendInternalKeyDown(VK_LEFT)) Edit->SendInternalKeyDown(VK_LEFT);
    }
    return true;
  }
  if (length >= 2) {
    int last = start + length;
    if (last >= textLength) last = textLength - 1;
    if (last < 0) last = 0;
    int literals = 0;
    bool classFound = false;
    for (int i = start; i <= last; ++i) {
      if (!IsLiteral(i)) {
        classFound = true;
        break;
      }
      ++literals;
    }
    // The first position from start on that is no literal: start 2 and length 3 with a literal
    // only at 2 give 3. If all are literals, the caret goes to start, or behind the last one when
    // the selection reaches the end of the text.
    int target = classFound ? start + literals : (start + length < textLength ? start : last + 1);
    SetSelStart(0);
    SetSelStart(target);
    return false;
  }
  int literalsBefore = 0;
  for (int i = start - 1; i >= 0 && IsLiteral(i); --i) ++literalsBefore;
  int step = literalsBefore + 1;
  // In 00/00 the caret at 3 has one literal before it, so the step is 2 and leads to 1. At 1
  // behind a leading literal the step would lead to -1, so the caret stays.
  if (start - step < 0) step = 0;
  if (start > 0) SetSelStart(start - step);
  return false;
}

bool TcxMaskEditStandardMode::PressRight() {
  const int start = SelStart();
  const int length = SelLength();
  const int textLength = TextLength();
  if (ShiftDown()) {
    if (length == 1 && Edit->CaretIndex() == start) SetInnerSelLength(0);
    return true;
  }
  if (length < 2) {
    int literalsAfter = 0;
    for (int i = start + 1; IsLiteral(i); ++i) ++literalsAfter;
    int step = literalsAfter + 1;
    if (start + step > textLength) step = 0;
    SetSelStart(start + step);
    return false;
  }
  int last = start + length;
  if (last < textLength) {
    int trailingLiterals = 0;
    for (int i = last - 1; i >= start && IsLiteral(i); --i) ++trailingLiterals;
    if (trailingLiterals == last - start) trailingLiterals = 0;
    // Lands on the last position of the selection that is no literal: in 00/00 with start 0 and
    // length 3 this is 3 - 1 - 1 = 1. A selection of literals alone ends on its last one.
    last = last - 1 - trailingLiterals;
  }
  SetSelStart(0);
  SetSelStart(last);
  return false;
}

bool TcxMaskEditStandardMode::PressSymbol(Char& AChar) {
  String text = Text();
  const int start = SelStart();
  if (text.empty() || start >= static_cast<int>(text.size())) return false;
  if (IsLiteral(start)) {
    // The typed character goes to the next position that takes characters.
    Edit->SetShiftDown(false);
    if (SelLength() > 1) SetSelStart(start);
    const int position = SelStart();
    PressRight();
    // Repeated only when the caret has moved, so the recursion ends; at the end of the text the
    // check at the top stops it.
    if (SelStart() != position) PressSymbol(AChar);
    return false;
  }
  Char c = AChar;
  if (start < Mask.Count() && Mask.Items(start)->Check(c)) {
    text[static_cast<size_t>(start)] = c;
    if (!Edit->SetInnerEditDisplayText(text)) return false;
    SetSelStart(start);
    Edit->SetShiftDown(false);
    PressRight();
  } else {
    Beep();
  }
  return false;
}

// Each pasted character goes where typing it would: over the next position that takes characters, a
// literal passed over (or matched by the same character); a character its position refuses is left
// out. The literals stay, and the text changes once.
bool TcxMaskEditStandardMode::Paste(const String& AText) {
  String text = Text();
  const int count = std::min(Mask.Count(), static_cast<int>(text.size()));
  int position = SelStart();
  for (Char pasted : AText) {
    if (IsLiteral(position)) {
      Char literal = pasted;
      // In 00/00 both 12/34 and 1234 pasted at 0 give 12/34: the typed slash is used up by the
      // literal, while the 3 fails its check, passes over it and lands at 3.
      if (Mask.Items(position)->Check(literal)) {
        ++position;
        continue;
      }
      while (IsLiteral(position)) ++position;
    }
    if (position >= count) break;
    Char c = pasted;
    if (!Mask.Items(position)->Check(c)) continue;
    text[static_cast<size_t>(position)] = c;
    ++position;
  }
  if (text != Text() && !Edit->SetInnerEditDisplayText(text)) return true;
  SetSelStart(std::min(position, std::max(TextLength() - 1, 0)));
  if (IsLiteral(SelStart())) {
    Edit->SetShiftDown(false);
    PressRight();
  }
  return true;
}

void TcxMaskEditStandardMode::SynchronizeEditValue() {
  TcxMaskEditCustomMode::SynchronizeEditValue();
  CaretChanged();
}

void TcxMaskEditStandardMode::ApplyInitialText() {
  // Set by Compile when the edit was not available then; the empty text goes in once and later
  // calls do nothing.
  if (!PendingInitialText) return;
  Edit->SetMaskEditValue(Variant(GetEmptyString()));
  PendingInitialText = false;
}
