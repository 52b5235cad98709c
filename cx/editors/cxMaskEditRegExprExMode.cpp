/*
 * Runs typing through an expression that completes the characters a mask forces. The expression
 * reports characters it adds through Pending and those it takes back through AutoDeleteCount; the
 * key handlers carry both over to Left and Right, and to the inner edit by keys the editor sends
 * itself. A handler first brings the split to the caret with EnsureSplitEx, and after a change of
 * text SettleRight checks what stands behind the split. Updates are off while text that already
 * holds its forced characters is replayed, or they would be completed twice. Once an internal key
 * or text change reports the editor freed, no member may be touched.
 */
#include <algorithm>

#include "cx/editors/cxMaskEditRegExprMode.h"
#include "platform/rtl/TextChars.h"
#include "platform/win/Input.h"

namespace {

// Whether Pos falls between the two halves of a surrogate pair of AText.
bool SplitsPair(const String& AText, size_t Pos) {
  return Pos > 0 && Pos < AText.size() && IsPairFirstHalf(AText[Pos - 1]) && IsPairSecondHalf(AText[Pos]);
}

// The characters the inner edit counts in AText: a surrogate pair is one.
int CodePointCount(const String& AText) {
  int count = 0;
  // The second half of a pair is skipped, so a pair counts as one, and so does a lone half.
  for (size_t i = 0; i < AText.size(); ++i)
    if (!SplitsPair(AText, i)) ++count;
  return count;
}

}  // namespace

TcxMaskEditRegExprExMode::TcxMaskEditRegExprExMode(IcxMaskEditModeEditor* AEdit, IcxMaskEditModeSettings* AProperties)
    : TcxMaskEditRegExprMode(AEdit, AProperties) {
  // The handlers are in place before updates go on; whatever that reports is dropped by
  // ClearPending, as no mask is compiled yet.
  RegExpr->OnAutoInsert = [this](Char c) { Pending += c; };
  RegExpr->OnAutoDelete = [this]() { ++AutoDeleteCount; };
  RegExpr->SetUpdateOn(true);
  ClearPending();
}

void TcxMaskEditRegExprExMode::Compile(const String& AMask) {
  ClearPending();
  MaskText = AMask;
  if (cxIsBlankMask(AMask)) return;
  // Compiling completes the forced start of the mask into Pending.
  CompileExpression(AMask);
  // With no edit to show it in, the forced start waits in Pending until ApplyInitialText writes
  // it.
  PendingInitialText = !EditAvailable();
}

// A scratch expression for queries: its forced characters go to EmptyTextBuffer, so Pending and
// the live expression stay as they are. Callers clear the buffer before turning updates on, which
// is what fills it. Null when there is nothing to compile.
std::unique_ptr<TcxRegExpr> TcxMaskEditRegExprExMode::CompileCopyForCompletion() {
  auto expression = CompileCopy();
  if (expression) expression->OnAutoInsert = [this](Char c) { EmptyTextBuffer += c; };
  return expression;
}

String TcxMaskEditRegExprExMode::GetEmptyString() {
  auto expression = CompileCopyForCompletion();
  if (!expression) return String();
  EmptyTextBuffer.clear();
  expression->SetUpdateOn(true);
  return EmptyTextBuffer;
}

String TcxMaskEditRegExprExMode::Format(const String& AText) {
  if (!RegExpr->Compiled()) return String();
  String result;
  Paused([&] {
    ClearPending();
    result = TcxMaskEditRegExprMode::Format(AText);
  });
  // Resuming updates has put into Pending what the mask forces next: if a dash is forced after two
  // digits, 12 becomes 12-.
  return result + Pending;
}

void TcxMaskEditRegExprExMode::SeekEnd() {
  Paused([this] { TcxMaskEditRegExprMode::SeekEnd(); });
}

bool TcxMaskEditRegExprExMode::IsFullValid(const String& AText) {
  auto expression = CompileCopyForCompletion();
  if (!expression) return false;
  EmptyTextBuffer.clear();
  expression->SetUpdateOn(true);
  // A text of just the forced start counts as not filled in and is valid; without a forced start
  // that is the empty text.
  if (AText == EmptyTextBuffer) return true;
  // AText carries its own forced characters, so completion must be off while they are fed one by
  // one.
  expression->SetUpdateOn(false);
  expression->Reset();
  for (Char c : AText)
    if (!expression->Next(c)) return false;
  return Properties->IgnoreMaskBlank() || expression->IsFinal();
}

void TcxMaskEditRegExprExMode::ApplyInitialText() {
  // The flag lets the forced start be written once; later calls leave the edit value alone.
  if (!PendingInitialText) return;
  Edit->SetMaskEditValue(Variant(Pending));
  PendingInitialText = false;
}

void TcxMaskEditRegExprExMode::CutSelection() {
  Paused([this] { TcxMaskEditRegExprMode::CutSelection(); });
  // Resuming updates may have completed characters at the new position that were not put into the
  // text; Prev takes them back.
  if (!Pending.empty()) {
    RegExpr->Prev();
    ClearPending();
  }
}

void TcxMaskEditRegExprExMode::RestoreCut() {
  Paused([this] { TcxMaskEditRegExprMode::RestoreCut(); });
  if (!Pending.empty()) {
    RegExpr->Prev();
    ClearPending();
  }
}

void TcxMaskEditRegExprExMode::EnsureSplitEx() {
  if (!EditAvailable() || !Edit->MaskHandleAllocated()) return;
  if (Left.empty() && Right.empty()) {
    const String text = Text();
    if (!text.empty()) {
      Right = text;
      RegExpr->Reset();
      NeedsResync = true;
    }
  }
  if (!NeedsResync) return;
  NeedsResync = false;
  const size_t start = static_cast<size_t>(SelStart());
  const size_t finish = start + static_cast<size_t>(SelLength());
  // Say the text is 12-34, a dash is forced after the 2 and the caret is at 2. Left grows to 1,
  // then to 12-, which is past the caret; the step back leaves 1 in Left and the caret moves to 1.
  while (Left.size() < start && !Right.empty()) {
    StepRightEx();
    if (Left.size() > start) {
      // The caret stood inside a forced run: it goes back in front of it.
      StepLeftEx();
      SetInnerSelStart(static_cast<int>(Left.size()));
      break;
    }
  }
  // After SetText the whole text is in Left, so the split comes back to the caret from the end.
  while (Left.size() > start) {
    StepLeftEx();
    if (Left.size() < start) {
      SetInnerSelStart(static_cast<int>(Left.size()));
      break;
    }
  }
  // With a selection the split goes on to its far end, and the selection grows over a forced run
  // met there. Selecting the 2 of 12-34 gives start 1 and finish 2; Left becomes 12- and the
  // length 3 - 1 = 2.
  if (start < finish) {
    do StepRightEx();
    while (Left.size() < finish && !Right.empty());
    SetInnerSelLength(static_cast<int>(Left.size()) - SelStart());
  }
}

// Returns how many code units were fed, one or two; the second half of a pair is fed only if the
// first brought no forced characters. Right must not be empty and is left for the caller to cut.
size_t TcxMaskEditRegExprExMode::NextOverFirstOfRight() {
  Char first = Right.front();
  RegExpr->Next(first);
  if (!Pending.empty() || cxFirstCharLength(Right) != 2) return 1;
  Char second = Right[1];
  RegExpr->Next(second);
  return 2;
}

void TcxMaskEditRegExprExMode::StepRightEx() {
  if (Right.empty()) return;
  ClearPending();
  // A surrogate pair is one character for the inner edit's caret: both halves go together.
  const size_t typed = NextOverFirstOfRight();
  // The forced characters in Pending already stand in Right and move along with the fed ones; the
  // minimum covers a text that ends sooner.
  const size_t count = std::min(Pending.size() + typed, Right.size());
  Left += Right.substr(0, count);
  Right.erase(0, count);
}

void TcxMaskEditRegExprExMode::StepLeftEx() {
  if (Left.empty()) return;
  ClearPending();
  RegExpr->Prev();
  // Prev takes back one character and the forced run behind it, hence the count plus one.
  size_t count = std::min(static_cast<size_t>(AutoDeleteCount) + 1, Left.size());
  // A surrogate pair is one character for the inner edit's caret: its first half goes too.
  if (SplitsPair(Left, Left.size() - count)) {
    RegExpr->Prev();
    ++count;
  }
  Right = Left.substr(Left.size() - count) + Right;
  if (RegExpr->IsStart())
    Left.clear();
  else
    Left.erase(Left.size() - count);
}

bool TcxMaskEditRegExprExMode::SendInternalKeysDown(WORD AKey, int ACount) {
  for (int i = 0; i < ACount; ++i)
    if (!Edit->SendInternalKeyDown(AKey)) return false;
  return true;
}

// Expects updates off and a Right that CheckRight accepted. It walks to the end of the text, types
// there what the mask forces next, and walks back by the new length of Right, so the caret and the
// expression end at the split again.
bool TcxMaskEditRegExprExMode::ResyncRight() {
  ClearPending();
  int caret = SelStart();
  for (Char c : Right) {
    RegExpr->Next(c);
    SetInnerSelStart(++caret);
  }
  RegExpr->SetUpdateOn(true);
  // The inner edit converts what is typed into it, so Right must record the same letter case.
  const String forced = InEditCase(Pending);
  Right += forced;
  for (Char c : forced) {
    if (!Edit->SendInternalKeyPress(c)) return false;
    ++caret;
  }
  RegExpr->SetUpdateOn(false);
  for (size_t i = 0; i < Right.size(); ++i) {
    RegExpr->Prev();
    SetInnerSelStart(--caret);
  }
  return true;
}

// Called once the text before the split has changed: a tail that still fits is completed at its
// end, any other is dropped. Updates are off meanwhile so that one Prev answers one Next. On false
// the mode is gone, so updates are not turned back on.
bool TcxMaskEditRegExprExMode::SettleRight() {
  RegExpr->SetUpdateOn(false);
  if (!(CheckRight() ? ResyncRight() : DropRight())) return false;
  RegExpr->SetUpdateOn(true);
  return true;
}

// A selection from position 0 would take the forced start of the mask with it: the forced start
// stays and the selection is moved behind it, keeping its end. True when it was moved.
bool TcxMaskEditRegExprExMode::SelectBehindForcedStart() {
  if (SelStart() != 0) return false;
  // An empty pause makes the expression report into Pending what is forced at its present
  // position.
  Paused([] {});
  if (Pending.empty()) return false;
  Left = InEditCase(Pending);
  ClearPending();
  const int forcedLength = static_cast<int>(Left.size());
  // The end is read before the selection moves. With + forced and +1 selected in +12, finish is 2;
  // Left becomes +, the 1 returns to Right, and the selection becomes start 1, length 1.
  const int finish = SelStart() + SelLength();
  Right = Held.substr(std::min(Held.size(), static_cast<size_t>(forcedLength))) + Right;
  Held.clear();
  SetInnerSelStart(forcedLength);
  SetInnerSelLength(std::max(0, finish - forcedLength));
  return true;
}

// Returns false on every path, because accepted characters are typed here by internal keys and the
// default processing would insert them again.
bool TcxMaskEditRegExprExMode::PressSymbol(Char& AChar) {
  EnsureSplitEx();
  ClearPending();
  const bool selected = SelLength() > 0;
  if (selected) {
    CutSelection();
    // The selection now starts behind position 0, so the repeated call does not move it again.
    if (SelectBehindForcedStart()) return PressSymbol(AChar);
  }
  Char c = AChar;
  if (RegExpr->Next(c)) {
    const String forced = InEditCase(Pending);
    c = InEditCase(c);
    // Typing 2 after 1 where a dash is forced makes Left 12- and sends two keys, 2 and the dash.
    Left += c + forced;
    if (!Edit->SendInternalKeyPress(c)) return false;
    for (Char f : forced)
      if (!Edit->SendInternalKeyPress(f)) return false;
    if (!SettleRight()) return false;
  } else {
    if (selected) RestoreCut();
    Beep();
  }
  Held.clear();
  return false;
}

bool TcxMaskEditRegExprExMode::PressBackspace() {
  EnsureSplitEx();
  ClearPending();
  if (SelLength() > 0) {
    CutSelection();
    // Only the forced start selected: deleting it is refused like a backspace behind it.
    if (SelectBehindForcedStart()) return PressBackspace();
    if (!Edit->SendInternalKeyPress(8)) return false;
    if (!SettleRight()) return false;
  } else if (!Left.empty()) {
    RegExpr->Prev();
    size_t count = std::min(static_cast<size_t>(AutoDeleteCount) + 1, Left.size());
    // The inner edit's Backspace removes a surrogate pair whole: its first half goes back too.
    if (SplitsPair(Left, Left.size() - count)) {
      RegExpr->Prev();
      ++count;
    }
    if (RegExpr->IsStart() && SelStart() == AutoDeleteCount) {
      // Only the forced start lies before the caret: it cannot be deleted.
      Char first = Left.front();
      // Left was not cut, so the expression is fed forward again to match it.
      RegExpr->Next(first);
      Beep();
    } else {
      // Left is cut in code units but keys go by characters. With 12- and a forced dash, count is
      // 2 and two Backspaces leave 1.
      const int keys = CodePointCount(Left.substr(Left.size() - count));
      Left.erase(Left.size() - count);
      for (int i = 0; i < keys; ++i)
        if (!Edit->SendInternalKeyPress(8)) return false;
      if (!SettleRight()) return false;
    }
  }
  Held.clear();
  return false;
}

bool TcxMaskEditRegExprExMode::PressDelete() {
  EnsureSplitEx();
  ClearPending();
  if (SelLength() > 0) return PressBackspace();
  if (Right.empty()) return false;
  if (SelStart() == 0) {
    // At the start of the text, anything reported here is the forced start, which Delete must not
    // remove.
    Paused([] {});
    if (!Pending.empty()) {
      RegExpr->Prev();
      ClearPending();
      Beep();
      return false;
    }
  }
  // The default Delete removes a surrogate pair whole.
  const size_t typed = NextOverFirstOfRight();
  const size_t count = std::min(Pending.size() + typed, Right.size());
  // One Delete removes a whole pair, so a pair of two units needs one key, while a character with
  // one forced follower needs two.
  if (!SendInternalKeysDown(VK_DELETE, static_cast<int>(count - (typed - 1)))) return false;
  Right.erase(0, count);
  // Next was run to learn how much to delete; the expression now returns to the split.
  for (size_t i = 0; i < typed; ++i) RegExpr->Prev();
  if (!SettleRight()) return false;
  return false;
}

bool TcxMaskEditRegExprExMode::PressEnd() {
  EnsureSplitEx();
  ClearPending();
  // Right already holds its forced characters, so it is fed with updates paused.
  Paused([this] { TcxMaskEditRegExprMode::PressEnd(); });
  return true;
}

bool TcxMaskEditRegExprExMode::PressHome() {
  EnsureSplitEx();
  ClearPending();
  TcxMaskEditRegExprMode::PressHome();
  return true;
}

bool TcxMaskEditRegExprExMode::PressLeft() {
  EnsureSplitEx();
  ClearPending();
  if (SelLength() > 0 && !ShiftDown()) {
    if (Edit->CaretIndex() == SelStart() + SelLength()) {
      // The base walks the split back a character at a time; with updates on, one Prev could take
      // back a whole forced run.
      RegExpr->SetUpdateOn(false);
      TcxMaskEditRegExprMode::PressLeft();
      ClearPending();
      RegExpr->SetUpdateOn(true);
      if (!Pending.empty()) RegExpr->Prev();
    }
    return true;
  }
  TcxMaskEditRegExprMode::PressLeft();
  // The base has moved one character already. Behind a typed character the forced run is extra,
  // but when just the forced start was crossed that character belongs to the run, so one key fewer
  // is needed.
  if (RegExpr->IsStart() && AutoDeleteCount == (SelStart() == 0 ? SelLength() : SelStart())) --AutoDeleteCount;
  // The forced characters stepped back over go with the caret.
  for (int i = 0; i < AutoDeleteCount && !Left.empty(); ++i) {
    Right.insert(Right.begin(), Left.back());
    Left.pop_back();
    if (!Edit->SendInternalKeyDown(VK_LEFT)) return true;
  }
  // The inner edit's caret went over a surrogate pair whole: so does the split.
  if (SplitsPair(Left + Right, Left.size())) {
    RegExpr->Prev();
    Right.insert(Right.begin(), Left.back());
    Left.pop_back();
  }
  return true;
}

bool TcxMaskEditRegExprExMode::PressRight() {
  EnsureSplitEx();
  ClearPending();
  if (SelLength() > 0 && !ShiftDown()) {
    if (Edit->CaretIndex() == SelStart()) {
      RegExpr->SetUpdateOn(false);
      TcxMaskEditRegExprMode::PressRight();
      ClearPending();
      RegExpr->SetUpdateOn(true);
    }
    return true;
  }
  TcxMaskEditRegExprMode::PressRight();
  // The default processing moves the caret over the first character; each forced one that follows
  // needs a key of its own.
  for (size_t i = 0; i < Pending.size() && !Right.empty(); ++i) {
    Left += Right.front();
    Right.erase(0, 1);
    if (!Edit->SendInternalKeyDown(VK_RIGHT)) return true;
  }
  return true;
}

void TcxMaskEditRegExprExMode::SetText(const String& AText) {
  if (!RegExpr->Compiled()) return;
  RegExpr->SetUpdateOn(false);
  RegExpr->Reset();
  for (Char c : AText) RegExpr->Next(c);
  ClearPending();
  RegExpr->SetUpdateOn(true);
  // Resuming updates has reported what is forced behind AText, and the split stands at the very
  // end until EnsureSplitEx moves it to the caret.
  Left = AText + InEditCase(Pending);
  Right.clear();
  if (EditAvailable()) {
    NeedsResync = true;
    EnsureSplitEx();
  }
  InsertLength = 0;
}
