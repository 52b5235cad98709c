/*
 * Edits text through a regular expression by keeping it split at the caret: the expression has
 * consumed Left, and Right is what follows. Next and Prev move it along with the split, so its
 * state must match Left whenever a handler ends. A key handler sets up the split, tries the change
 * on the expression and then checks whether Right still fits, dropping it if not. True lets the
 * default processing carry out the key; false means the key was refused or already carried out
 * here. Held keeps a cut selection while a key is handled.
 */
#include "cx/editors/cxMaskEditRegExprMode.h"

#include <algorithm>

#include "platform/rtl/TextChars.h"
#include "platform/win/Input.h"

namespace {

// Without settings, matching ignores letter case.
bool SettingsCaseInsensitive(IcxMaskEditModeSettings* AProperties) {
  return AProperties == nullptr || AProperties->CaseInsensitive();
}

}  // namespace

// Gives 0 for an empty text, 2 when it ends in a whole surrogate pair and 1 otherwise, so a lone
// half is a character too.
size_t cxLastCharLength(const String& AText) {
  const size_t n = AText.size();
  return n >= 2 && IsPairSecondHalf(AText[n - 1]) && IsPairFirstHalf(AText[n - 2]) ? 2 : std::min<size_t>(n, 1);
}

size_t cxFirstCharLength(const String& AText) {
  return AText.size() >= 2 && IsPairFirstHalf(AText[0]) && IsPairSecondHalf(AText[1]) ? 2
                                                                                       : std::min<size_t>(AText.size(), 1);
}

TcxMaskEditRegExprMode::TcxMaskEditRegExprMode(IcxMaskEditModeEditor* AEdit, IcxMaskEditModeSettings* AProperties)
    : TcxMaskEditCustomMode(AEdit, AProperties), RegExpr(std::make_unique<TcxRegExpr>()) {
  RegExpr->SetCaseInsensitive(SettingsCaseInsensitive(AProperties));
}

// Turns the expression's own exception into the one mask users expect, with one line of message
// for each error.
void TcxMaskEditRegExprMode::CompileExpression(const String& AMask) {
  try {
    RegExpr->Compile(AMask);
  } catch (const EcxRegExprError& error) {
    String message = u"Regular expression errors:";
    for (int i = 0; i < error.Errors().Count(); ++i) message += u"\r\n" + error.Errors().Items(i).GetText();
    throw EcxMaskEditError(message);
  }
}

void TcxMaskEditRegExprMode::Compile(const String& AMask) {
  MaskText = AMask;
  if (!cxIsBlankMask(AMask)) CompileExpression(AMask);
}

// A separate expression for checks, so that the live one keeps its place at the split. Null when
// nothing is compiled or the source no longer compiles; callers must test for it.
std::unique_ptr<TcxRegExpr> TcxMaskEditRegExprMode::CompileCopy() {
  const String* source = RegExpr->Stream();
  if (source == nullptr) return nullptr;
  auto copy = std::make_unique<TcxRegExpr>();
  copy->SetCaseInsensitive(SettingsCaseInsensitive(Properties));
  try {
    copy->Compile(*source);
  } catch (const EcxRegExprError&) {
    return nullptr;
  }
  return copy;
}

String TcxMaskEditRegExprMode::Format(const String& AText) {
  if (!RegExpr->Compiled()) return String();
  // This moves the live expression off the split, so the split has to be rebuilt afterwards, as
  // SynchronizeEditValue does.
  RegExpr->Reset();
  String result;
  for (Char c : AText)
    if (RegExpr->Next(c)) result += c;
  return result;
}

void TcxMaskEditRegExprMode::SeekEnd() {
  EnsureSplit();
  for (Char c : Right) RegExpr->Next(c);
  Left += Right;
  Right.clear();
}

bool TcxMaskEditRegExprMode::IsFullValid(const String& AText) {
  if (AText.empty()) return true;
  auto expression = CompileCopy();
  if (!expression) return false;
  for (Char c : AText)
    if (!expression->Next(c)) return false;
  // The characters may fit and still be too few: 12 under a mask of three digits is accepted but
  // not final, so it is valid only with IgnoreMaskBlank.
  return Properties->IgnoreMaskBlank() || expression->IsFinal();
}

// Tries the text as it would be after the paste. True without inserting anything refuses a paste
// that does not fit; false lets the editor paste by itself.
bool TcxMaskEditRegExprMode::Paste(const String& AText) {
  String text = Text();
  const size_t start = std::min(static_cast<size_t>(SelStart()), text.size());
  text.replace(start, std::min(static_cast<size_t>(SelLength()), text.size() - start), AText);
  auto expression = CompileCopy();
  if (!expression) return false;
  for (Char c : text)
    if (!expression->Next(c)) return true;
  return false;
}

void TcxMaskEditRegExprMode::EnsureSplit() {
  // Two empty halves mean that no split has been made yet.
  if (!Left.empty() || !Right.empty()) return;
  const String text = Text();
  if (text.empty()) return;
  RegExpr->Reset();
  Right = text;
  const int caret = Edit->CaretIndex();
  for (int i = 0; i < caret && !Right.empty(); ++i) {
    Char c = text[static_cast<size_t>(i)];
    RegExpr->Next(c);
    // Left takes the character as the edit shows it, not c, which Next may have rewritten.
    Left += Right.front();
    Right.erase(0, 1);
  }
}

// Tries Right from the present state and steps back by as many characters as were accepted, so the
// expression is at the split again either way. Accepted characters keep the letter case Next gave
// them.
bool TcxMaskEditRegExprMode::CheckRight() {
  size_t accepted = 0;
  bool fits = true;
  for (; accepted < Right.size(); ++accepted) {
    Char c = Right[accepted];
    if (!RegExpr->Next(c)) {
      fits = false;
      break;
    }
    Right[accepted] = c;
  }
  for (size_t i = 0; i < accepted; ++i) RegExpr->Prev();
  return fits;
}

bool TcxMaskEditRegExprMode::DropRight() {
  String text = Edit->BindingDisplayText();
  const size_t start = static_cast<size_t>(SelStart());
  // The bound text does not have the pending key's change yet. Backspace at 3 in 12345 with 45 not
  // fitting erases two characters from 3, leaving 123; the default Backspace then makes it 12.
  if (start < text.size()) text.erase(start, Right.size());
  if (!Edit->SetBindingDisplayText(text)) return false;
  SetInnerSelStart(static_cast<int>(text.size()));
  Right.clear();
  return true;
}

void TcxMaskEditRegExprMode::StepLeft() {
  // A surrogate pair is one character for the inner edit's caret: both halves go together.
  for (size_t i = cxLastCharLength(Left); i > 0; --i) {
    RegExpr->Prev();
    Right.insert(Right.begin(), Left.back());
    Left.pop_back();
  }
}

void TcxMaskEditRegExprMode::StepRight() {
  for (size_t i = cxFirstCharLength(Right); i > 0; --i) {
    Char c = Right.front();
    RegExpr->Next(c);
    Left += c;
    Right.erase(0, 1);
  }
}

void TcxMaskEditRegExprMode::CutSelection() {
  const int start = SelStart();
  const size_t length = static_cast<size_t>(SelLength());
  const int leftLength = static_cast<int>(Left.size());
  // The split must be at one end of the selection. Behind the split the expression has consumed
  // nothing yet; before it, it must go back over the piece. Either way it ends at the start of the
  // selection.
  if (start == leftLength) {
    Held = Right.substr(0, length);
    Right.erase(0, Held.size());
    HeldFromRight = true;
  } else if (start + static_cast<int>(length) == leftLength) {
    Held = Left.substr(Left.size() - length);
    Left.erase(Left.size() - length);
    for (size_t i = 0; i < length; ++i) RegExpr->Prev();
    HeldFromRight = false;
  }
}

void TcxMaskEditRegExprMode::RestoreCut() {
  // With nothing held, both branches change nothing, so this may be called without a selection.
  if (HeldFromRight) {
    Right = Held + Right;
    return;
  }
  Left += Held;
  for (Char c : Held) RegExpr->Next(c);
}

void TcxMaskEditRegExprMode::CaretChanged() {
  if (!Edit->MaskHandleAllocated()) return;
  EnsureSplit();
  const int start = SelStart();
  const int finish = CaretSelectionEnd();
  const int split = static_cast<int>(Left.size());
  // Without a selection the split goes to the caret. A split at one end of a selection goes to the
  // other, one before it to its start, and any other to its end: for a selection from 2 to 5, 0
  // goes to 2, 2 to 5, 3 to 5, 5 to 2 and 7 to 5.
  int target = split;
  if (split > start)
    target = (SelLength() > 0 && finish != split) ? finish : start;
  else if (split < start)
    target = start;
  else if (SelLength() > 0)
    target = finish;
  // The split follows the caret one character at a time, so it always lands exactly on it.
  while (static_cast<int>(Left.size()) > target && !Left.empty()) StepLeft();
  while (static_cast<int>(Left.size()) < target && !Right.empty()) StepRight();
}

bool TcxMaskEditRegExprMode::PressBackspace() {
  EnsureSplit();
  bool result = true;
  if (SelLength() > 0) {
    CutSelection();
    if (!CheckRight()) {
      // The selection has to be gone before DropRight, which erases from the caret by the length
      // of Right and would otherwise hit selected characters. Nothing is then left for the default
      // processing.
      if (!Edit->SendInternalKeyPress(8) || !DropRight()) return false;
      result = false;
    }
  } else if (!Left.empty()) {
    // The default Backspace removes a surrogate pair whole.
    for (size_t i = cxLastCharLength(Left); i > 0; --i) {
      RegExpr->Prev();
      Left.pop_back();
    }
    if (!CheckRight() && !DropRight()) return false;
  }
  Held.clear();
  if (!result) Beep();
  return result;
}

bool TcxMaskEditRegExprMode::PressDelete() {
  EnsureSplit();
  bool result = true;
  if (SelLength() > 0) {
    CutSelection();
    if (!CheckRight()) {
      if (!Edit->SendInternalKeyDown(VK_DELETE) || !DropRight()) return false;
      result = false;
    }
  } else if (!Right.empty()) {
    // The default Delete removes a surrogate pair whole.
    Held = Right.substr(0, cxFirstCharLength(Right));
    Right.erase(0, Held.size());
    if (!CheckRight()) {
      // DropRight moves the caret to the end, so its place is kept. Delete at 2 in 12345 leaves 45
      // in Right; dropping it gives 125, and the default Delete at 2 removes the 5.
      const int split = SelStart();
      if (!DropRight()) return false;
      // One character of the old tail is left behind the split; the default Delete removes it.
      SetInnerSelStart(split);
    }
  }
  Held.clear();
  if (!result) Beep();
  return result;
}

bool TcxMaskEditRegExprMode::PressEnd() {
  EnsureSplit();
  for (Char c : Right) RegExpr->Next(c);
  Left += Right;
  Right.clear();
  return true;
}

bool TcxMaskEditRegExprMode::PressHome() {
  EnsureSplit();
  if (!Left.empty()) {
    Right = Left + Right;
    Left.clear();
    // Going back to the start needs no Prev for each character.
    RegExpr->Reset();
  }
  return true;
}

bool TcxMaskEditRegExprMode::PressLeft() {
  EnsureSplit();
  if (Left.empty()) return true;
  if (SelLength() > 0 && !ShiftDown()) {
    // The default key drops the selection and goes to its start, so the split follows unless it is
    // there already.
    if (Edit->CaretIndex() == CaretSelectionEnd())
      while (static_cast<int>(Left.size()) > SelStart() && !Left.empty()) StepLeft();
    return true;
  }
  StepLeft();
  return true;
}

bool TcxMaskEditRegExprMode::PressRight() {
  EnsureSplit();
  if (Right.empty()) return true;
  if (SelLength() > 0 && !ShiftDown()) {
    if (Edit->CaretIndex() == SelStart())
      while (static_cast<int>(Left.size()) < CaretSelectionEnd() && !Right.empty()) StepRight();
    return true;
  }
  StepRight();
  return true;
}

bool TcxMaskEditRegExprMode::PressSymbol(Char& AChar) {
  EnsureSplit();
  if (SelLength() > 0) CutSelection();
  bool result;
  Char c = AChar;
  if (RegExpr->Next(c)) {
    c = InEditCase(c);
    Left += c;
    // The default processing inserts the character in the letter case the expression took it in.
    AChar = c;
    if (CheckRight()) {
      result = true;
    } else {
      // With nothing selected the default processing still inserts the character: typing 9 at 2 in
      // 12345 when 345 no longer fits drops the tail to 12, and the insertion makes 129.
      result = Held.empty();
      if (!result) {
        // A replaced selection: insert here, so the cut below sees the final text.
        if (!Edit->SendInternalKeyDown(VK_DELETE) || !Edit->SendInternalKeyPress(c)) return false;
      }
      if (!DropRight()) return false;
    }
  } else {
    // The refused character did not move the expression; only the cut selection has to be put
    // back.
    RestoreCut();
    result = false;
  }
  Held.clear();
  if (!result) Beep();
  return result;
}

void TcxMaskEditRegExprMode::SetText(const String& AText) {
  if (!RegExpr->Compiled()) return;
  RegExpr->Reset();
  // With no inserted length the split waits at the start until the caret moves it.
  if (InsertLength <= 0) {
    Left.clear();
    Right = AText;
    return;
  }
  // The split goes behind the inserted part: a caret at 2 and a length of 3 put the first five
  // characters in Left. The length serves once and is zeroed below.
  const size_t fed = std::min(AText.size(), static_cast<size_t>(SelStart() + InsertLength));
  Left = AText.substr(0, fed);
  Right = AText.substr(fed);
  for (Char c : Left) RegExpr->Next(c);
  InsertLength = 0;
}

void TcxMaskEditRegExprMode::SynchronizeEditValue() {
  TcxMaskEditCustomMode::SynchronizeEditValue();
  if (!EditAvailable()) return;
  const String text = Text();
  // An editor without its window yet (an in-place editor made for a cell, not placed) has no caret
  // to move, and asking for one would make a window without a parent: the split waits at the end,
  // and the caret, once there, moves it (SyncModeWithCaret).
  if (Edit->MaskHandleAllocated()) SetSelStart(static_cast<int>(text.size()));
  // Set after the caret move, because the editor reports that move to the mode, which may shift
  // characters between the halves.
  Left = text;
  Right.clear();
  RegExpr->Reset();
  RegExpr->FilterText(Left);
}
