/*
 * Edits a text with a selection, a length limit and undo. User edits pass through Apply, which
 * enforces the limit, records a step and lets Replace change the text; SetText, Undo and Redo call
 * Replace directly. Replace also widens one pending change span, so several edits can be reported
 * as one. Positions count UTF-16 units, and the movement functions treat a CR LF or surrogate pair
 * as one character. Adjacent keystrokes of one kind share an undo step while runOpen_ holds.
 */
#include "platform/forms/native/TextEngine.h"

#include <algorithm>

#include "platform/forms/native/Surrogates.h"
#include "platform/rtl/StrUtils.h"

void TTextEngine::SetUndoDepth(int depth) {
  undoDepth_ = std::max(1, depth);
  // Drops the oldest steps: with 5 stored and a depth of 3 the first 2 go.
  if (static_cast<int>(undo_.size()) > undoDepth_) undo_.erase(undo_.begin(), undo_.end() - undoDepth_);
}

// Bypasses Apply, so neither the limit nor the case and line-break filter is applied, and the
// change cannot be undone.
void TTextEngine::SetText(const String& text) {
  Replace(0, Length(), text);
  anchor_ = caret_ = 0;
  EmptyUndoBuffer();
  modified_ = false;
  limitHit_ = false;
}

int TTextEngine::Clamp(int i) const {
  i = std::clamp(i, 0, Length());
  // Moves off the middle of a pair: in "a\r\nb" position 2 becomes 1.
  if (i > 0 && i < Length() && IsPairAt(i - 1)) --i;
  return i;
}

void TTextEngine::SetSel(int anchor, int caret) {
  anchor_ = Clamp(anchor);
  caret_ = Clamp(caret);
  // Ends the current run, so typing after a caret move starts its own undo step.
  runOpen_ = false;
}

String TTextEngine::ApplyCase(const String& text, TTextCase c) {
  switch (c) {
    case TTextCase::Upper:
      return AnsiUpperCase(text);
    case TTextCase::Lower:
      return AnsiLowerCase(text);
    default:
      return text;
  }
}

String TTextEngine::Filter(const String& text) const {
  String s = ApplyCase(text, case_);
  if (!multiLine_) {
    size_t br = s.find_first_of(u"\r\n");
    // A single-line text keeps what precedes the first break: "ab\r\ncd" becomes "ab".
    if (br != String::npos) s.resize(br);
  }
  return s;
}

void TTextEngine::Replace(int pos, int count, const String& with) {
  text_.replace(pos, count, with);
  const int added = static_cast<int>(with.size());
  if (!change_.any) {
    change_ = {true, pos, count, added};
    return;
  }
  // Both spans in the coordinates of the text between the two edits, then back to the old and new text.
  const int start = std::min(change_.pos, pos);
  const int end = std::max(change_.pos + change_.inserted, pos + count);
  // Suppose 2 units at 5 became 4, then 3 units at 7 become 1. The span between the edits is 5 to
  // 10; the old text lost 5 - (4 - 2) = 3 units and the new one has 5 + (1 - 3) = 3 in their
  // place.
  const int removed = end - start - (change_.inserted - change_.removed);
  change_ = {true, start, removed, end - start + (added - count)};
}

void TTextEngine::PushUndo(TStep step) {
  // A new edit makes the undone steps unusable, as their positions refer to a text that no longer
  // exists.
  redo_.clear();
  undo_.push_back(std::move(step));
  if (static_cast<int>(undo_.size()) > undoDepth_) undo_.erase(undo_.begin());
}

// Returns whether the text was edited. limitHit_ tells separately whether the insertion was cut,
// and can be set with either result.
bool TTextEngine::Apply(int pos, int count, const String& insertedIn, TKind kind, bool record) {
  String inserted = insertedIn;
  limitHit_ = false;
  // The replaced part counts as free: limit 10, length 9 and 2 units replaced leave room for 3.
  // The value is negative when SetText stored more than the limit.
  int room = limit_ - (Length() - count);
  if (static_cast<int>(inserted.size()) > room) {
    limitHit_ = true;
    inserted.resize(std::max(0, room));
    // Never keep half of a CR LF pair or of a surrogate pair.
    if (!inserted.empty() && (inserted.back() == u'\r' || IsHighSurrogate(inserted.back())))
      inserted.pop_back();
  }
  if (count == 0 && inserted.empty()) return false;
  TStep step;
  step.pos = pos;
  step.removed = text_.substr(pos, count);
  step.inserted = inserted;
  step.anchorBefore = anchor_;
  step.caretBefore = caret_;
  step.kind = kind;
  Replace(pos, count, inserted);
  anchor_ = caret_ = pos + static_cast<int>(inserted.size());
  step.anchorAfter = step.caretAfter = caret_;
  modified_ = true;
  if (!record) {
    // Stored steps hold positions in the text before this edit, so an unrecorded edit has to
    // discard them.
    EmptyUndoBuffer();
    return true;
  }
  TStep* last = undo_.empty() ? nullptr : &undo_.back();
  bool merged = false;
  if (runOpen_ && last && last->kind == kind && redo_.empty()) {
    if (kind == TKind::Typing && count == 0 && last->pos + static_cast<int>(last->inserted.size()) == pos) {
      // Typing continues a step when it starts where that one ended: "ab" at 3, then "c" at 5,
      // becomes "abc" at 3.
      last->inserted += inserted;
      merged = true;
    } else if (kind == TKind::Backspace && inserted.empty() && pos + count == last->pos) {
      // Backspace runs towards the start, so the removed text goes in front: deleting "c" at 2 and
      // then "b" at 1 gives "bc" at 1.
      last->removed.insert(0, step.removed);
      last->pos = pos;
      merged = true;
    } else if (kind == TKind::Delete && inserted.empty() && pos == last->pos) {
      // Forward deletion leaves the position unchanged and collects the removed text at the end.
      last->removed += step.removed;
      merged = true;
    }
  }
  if (merged) {
    // Only the state after the step moves on; the selection before it stays that of the run's
    // first key, where Undo returns.
    last->anchorAfter = last->caretAfter = caret_;
  } else {
    PushUndo(std::move(step));
  }
  runOpen_ = kind != TKind::Other;
  return true;
}

bool TTextEngine::ReplaceSel(const String& text, bool canUndo) {
  // TKind::Other neither joins a run nor leaves one open, so each recorded replacement is a step
  // of its own.
  return Apply(SelStart(), SelLength(), Filter(text), TKind::Other, canUndo);
}

bool TTextEngine::TypeChar(Char ch) {
  String s = (ch == u'\r' || ch == u'\n') ? String(u"\r\n") : String(1, ch);
  if (IsLineBreak(ch) && !multiLine_) return false;
  // A character outside the basic plane arrives as two units: its first half waits for room for both,
  // and a second half whose first was refused is dropped rather than left alone in the text.
  if (IsHighSurrogate(ch) && limit_ - (Length() - SelLength()) < 2) {
    // Half a pair cannot be kept, so with one unit of room the first half is already refused.
    limitHit_ = true;
    return false;
  }
  if (IsLowSurrogate(ch) && (SelLength() > 0 || caret_ == 0 || !IsHighSurrogate(text_[caret_ - 1])))
    return false;
  bool wasRun = runOpen_;
  if (SelLength() > 0) runOpen_ = false;
  bool changed = Apply(SelStart(), SelLength(), ApplyCase(s, case_), TKind::Typing, true);
  // A refused character leaves the text as it was, so the run may continue.
  if (!changed) runOpen_ = wasRun;
  return changed;
}

bool TTextEngine::DeleteBackward(bool word) {
  // Removing a selection is one separate step, whatever `word` says.
  if (SelLength() > 0) return Apply(SelStart(), SelLength(), String(), TKind::Other, true);
  if (caret_ == 0) return false;
  int from = word ? PrevWord(caret_) : PrevPos(caret_);
  return Apply(from, caret_ - from, String(), TKind::Backspace, true);
}

bool TTextEngine::DeleteForward(bool word) {
  if (SelLength() > 0) return Apply(SelStart(), SelLength(), String(), TKind::Other, true);
  if (caret_ >= Length()) return false;
  int to = word ? NextWord(caret_) : NextPos(caret_);
  return Apply(caret_, to - caret_, String(), TKind::Delete, true);
}

bool TTextEngine::Undo() {
  if (undo_.empty()) return false;
  TStep s = std::move(undo_.back());
  undo_.pop_back();
  // Replaces what the step inserted with what it removed. This fits because steps are undone
  // strictly last first, so the text is again as the step left it.
  Replace(s.pos, static_cast<int>(s.inserted.size()), s.removed);
  anchor_ = s.anchorBefore;
  caret_ = s.caretBefore;
  redo_.push_back(std::move(s));
  // Set even if the text is back to its earlier content, since no saved state is compared.
  modified_ = true;
  runOpen_ = false;
  return true;
}

bool TTextEngine::Redo() {
  if (redo_.empty()) return false;
  TStep s = std::move(redo_.back());
  redo_.pop_back();
  Replace(s.pos, static_cast<int>(s.removed.size()), s.inserted);
  anchor_ = s.anchorAfter;
  caret_ = s.caretAfter;
  undo_.push_back(std::move(s));
  modified_ = true;
  runOpen_ = false;
  return true;
}

void TTextEngine::EmptyUndoBuffer() {
  undo_.clear();
  redo_.clear();
  runOpen_ = false;
}

int TTextEngine::PrevPos(int i) const {
  if (i <= 0) return 0;
  if (i >= 2 && IsPairAt(i - 2)) return i - 2;
  return i - 1;
}

int TTextEngine::NextPos(int i) const {
  if (i >= Length()) return Length();
  if (IsPairAt(i)) return i + 2;
  return i + 1;
}

bool TTextEngine::IsPairAt(int i) const {
  // The bounds check lets callers pass any index, including one before the start or at the last
  // unit.
  if (i < 0 || i + 1 >= Length()) return false;
  return (text_[i] == u'\r' && text_[i + 1] == u'\n') ||
         (IsHighSurrogate(text_[i]) && IsLowSurrogate(text_[i + 1]));
}

bool TTextEngine::IsWordChar(Char ch) const { return ch != u' ' && ch != u'\t' && !IsLineBreak(ch); }

int TTextEngine::PrevWord(int i) const {
  i = Clamp(i);
  // Just after a line break only the break is crossed, so a word move stops at the end of the
  // previous line.
  if (i > 0 && IsLineBreak(text_[i - 1])) return PrevPos(i);
  while (i > 0 && (text_[i - 1] == u' ' || text_[i - 1] == u'\t')) --i;
  while (i > 0 && IsWordChar(text_[i - 1])) --i;
  // From the end of "ab cd  " (7) the blanks lead to 5 and the word to 3.
  return i;
}

int TTextEngine::NextWord(int i) const {
  i = Clamp(i);
  // A line break is a stop of its own. Otherwise the word and the blanks after it are skipped: "ab
  // cd" goes from 0 to 3.
  if (i < Length() && IsLineBreak(text_[i])) return NextPos(i);
  while (i < Length() && IsWordChar(text_[i])) ++i;
  while (i < Length() && (text_[i] == u' ' || text_[i] == u'\t')) ++i;
  return i;
}

// Just behind a word the word to the left is taken: position 2 in "ab cd" gives 0 to 2. With no
// word on either side the range is empty, with both ends at `i`.
void TTextEngine::WordAt(int i, int* start, int* end) const {
  i = Clamp(i);
  int s = i, e = i;
  if (i < Length() && IsWordChar(text_[i])) {
    while (s > 0 && IsWordChar(text_[s - 1])) --s;
    while (e < Length() && IsWordChar(text_[e])) ++e;
  } else if (i > 0 && IsWordChar(text_[i - 1])) {
    while (s > 0 && IsWordChar(text_[s - 1])) --s;
  }
  *start = s;
  *end = e;
}
