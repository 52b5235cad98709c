/*
 * Finds the boundaries of user-perceived characters with ICU's break iterator and builds stepping,
 * counting, cutting and prefix matching on them. The functions that need boundaries share one
 * iterator per thread, and each CharBreaks call points it at another text. The pointer it returns
 * therefore serves one text at a time: fetch it again after calling another of these functions.
 * The helpers for typed units look at surrogate halves alone and need no iterator.
 */
#include "platform/rtl/TextChars.h"

#include <unicode/ubrk.h>

#include <memory>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace {

struct BreakIteratorCloser {
  void operator()(UBreakIterator* b) const { ubrk_close(b); }
};

// A character break iterator set on Text. Opening one is slow; one per thread is kept and
// pointed at each text in turn.
UBreakIterator* CharBreaks(std::u16string_view Text) {
  thread_local std::unique_ptr<UBreakIterator, BreakIteratorCloser> breaks;
  UErrorCode status = U_ZERO_ERROR;
  if (!breaks) {
    breaks.reset(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
    if (U_FAILURE(status) || !breaks)
      throw EConvertError(std::string("No character break iterator: ") + u_errorName(status));
  }
  // The iterator reads the text in place, so Text's buffer must outlive every use of the returned
  // pointer.
  ubrk_setText(breaks.get(), Text.data(), static_cast<int32_t>(Text.size()), &status);
  if (U_FAILURE(status)) throw EConvertError(std::string("Character breaks failed: ") + u_errorName(status));
  return breaks.get();
}

int Length(std::u16string_view Text) { return static_cast<int>(Text.size()); }

// ICU reads an offset inside a surrogate pair as the pair's start; so does this, explicitly.
int OffPairMiddle(std::u16string_view Text, int Pos) {
  const size_t p = static_cast<size_t>(Pos);
  return Pos > 0 && Pos < Length(Text) && IsPairSecondHalf(Text[p]) && IsPairFirstHalf(Text[p - 1]) ? Pos - 1 : Pos;
}

}  // namespace

int NextCharStart(std::u16string_view Text, int Pos) {
  // Testing the end first also settles the empty text, which gives 0 without opening an iterator.
  if (Pos >= Length(Text)) return Length(Text);
  if (Pos < 0) return 0;
  const int next = ubrk_following(CharBreaks(Text), Pos);
  return next == UBRK_DONE ? Length(Text) : next;
}

int CharStartAtOrBefore(std::u16string_view Text, int Pos) {
  if (Pos <= 0) return 0;
  if (Pos >= Length(Text)) return Length(Text);
  // Without this step ICU would answer for the pair's start while the caller got back the offset
  // inside the pair.
  Pos = OffPairMiddle(Text, Pos);
  UBreakIterator* breaks = CharBreaks(Text);
  if (ubrk_isBoundary(breaks, Pos)) return Pos;
  const int prev = ubrk_preceding(breaks, Pos);
  return prev == UBRK_DONE ? 0 : prev;
}

// With "е" + U+0308, Pos 2 is a boundary, so one more step back gives 0; Pos 1 cuts the character
// and its start, 0, is already the answer.
int PrevCharStart(std::u16string_view Text, int Pos) {
  const int at = CharStartAtOrBefore(Text, Pos);
  if (at < Pos || at == 0) return at;  // Pos cut a character: that character's start
  const int prev = ubrk_preceding(CharBreaks(Text), at);
  return prev == UBRK_DONE ? 0 : prev;
}

int CharCount(std::u16string_view Text) {
  if (Text.empty()) return 0;
  UBreakIterator* breaks = CharBreaks(Text);
  int count = 0;
  ubrk_first(breaks);
  while (ubrk_next(breaks) != UBRK_DONE) ++count;
  return count;
}

int LeadingCharsLength(std::u16string_view Text, int Count) {
  if (Count <= 0 || Text.empty()) return 0;
  UBreakIterator* breaks = CharBreaks(Text);
  ubrk_first(breaks);
  int end = 0;
  for (int i = 0; i < Count; ++i) {
    const int next = ubrk_next(breaks);
    if (next == UBRK_DONE) break;
    // Only real boundaries are stored, so running out of text leaves the end of the last
    // character.
    end = next;
  }
  return end;
}

String WithoutLastChar(std::u16string_view Text) {
  return String(Text.substr(0, static_cast<size_t>(PrevCharStart(Text, Length(Text)))));
}

String WithoutLastCodePoint(std::u16string_view Text) {
  size_t end = Text.size();
  if (end > 0) --end;
  if (end > 0 && IsPairSecondHalf(Text[end]) && IsPairFirstHalf(Text[end - 1])) --end;
  return String(Text.substr(0, end));
}

bool EndsInFirstHalf(std::u16string_view Text) { return !Text.empty() && IsPairFirstHalf(Text.back()); }

int StartsWithTextLength(std::u16string_view Prefix, std::u16string_view Text) {
  if (Prefix.empty()) return 0;
  const int chars = CharCount(Prefix);
  const int length = LeadingCharsLength(Text, chars);
  // A Text with fewer characters than Prefix cannot start with it, so it is turned away before the
  // comparison.
  if (CharCount(Text.substr(0, static_cast<size_t>(length))) < chars) return -1;
  return AnsiSameText(String(Text.substr(0, static_cast<size_t>(length))), String(Prefix)) ? length : -1;
}

bool EndsTypedChar(std::u16string_view Before, Char Unit) {
  if (IsPairFirstHalf(Unit)) return false;
  return !IsPairSecondHalf(Unit) || EndsInFirstHalf(Before);
}

int TypedPartLength(std::u16string_view Typed, std::u16string_view Shown) {
  const int matched = StartsWithTextLength(Typed, Shown);
  // Without a match the typed length is used, held within Shown and moved back to a character's
  // start.
  return matched >= 0 ? matched : CharStartAtOrBefore(Shown, Length(Typed));
}

String TTypedUnits::Take(Char Unit) {
  // The waiting half is cleared on each call, so one followed by an ordinary unit is dropped:
  // D83D, then "a", gives just "a".
  const Char first = pending_;
  pending_ = 0;
  if (IsPairFirstHalf(Unit)) {
    pending_ = Unit;
    return String();
  }
  if (IsPairSecondHalf(Unit)) return first != 0 ? String{first, Unit} : String();
  return String(1, Unit);
}
