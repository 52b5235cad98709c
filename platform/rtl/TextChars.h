// Stepping through a text by the characters a user sees. One such character may take several
// UTF-16 units: a character outside the basic plane is a surrogate pair, a letter may carry
// combining marks ("е" + U+0308), an emoji may be a joined sequence. Typed search, completion,
// Backspace and Delete outside the text editors take each as one, so that no search key, text or
// stored value is ever left holding part of one.
#pragma once

#include <string_view>

#include "platform/rtl/Types.h"

// The halves of a surrogate pair.
inline bool IsPairFirstHalf(Char c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsPairSecondHalf(Char c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The start of the character after the one at Pos (the text's length at its end).
int NextCharStart(std::u16string_view Text, int Pos);
// The start of the character that ends at Pos (0 at the start).
int PrevCharStart(std::u16string_view Text, int Pos);
// Pos when it lies between two characters, else the start of the character it cuts.
int CharStartAtOrBefore(std::u16string_view Text, int Pos);
// The number of characters.
int CharCount(std::u16string_view Text);
// The length in units of the first Count characters (the whole text when it has fewer).
int LeadingCharsLength(std::u16string_view Text, int Count);
// Text without its last character.
String WithoutLastChar(std::u16string_view Text);
// Text without its last code point: what a typed search drops when the character typed last
// matches nothing (a combining mark alone, a surrogate pair whole).
String WithoutLastCodePoint(std::u16string_view Text);
// True when Text ends in the first half of a surrogate pair: typed input arrives one unit at a
// time, and the character is whole only when its second half has come.
bool EndsInFirstHalf(std::u16string_view Text);

// When Text starts with Prefix character by character, ignoring case as AnsiSameText does (a
// precomposed "ё" matches "е" + U+0308), the length in units of Text's matching part; else -1.
// An empty Prefix matches with 0.
int StartsWithTextLength(std::u16string_view Prefix, std::u16string_view Text);

// Whether the typed Unit, coming right after Before, ends a whole character: no first half of a
// pair (its second is still to come), and a second half only right after its first.
bool EndsTypedChar(std::u16string_view Before, Char Unit);

// Where a completion shows Shown for the typed Typed: the length in units of Shown's part that
// the user typed, so that the rest (the completed tail) can be selected. That is Shown's own
// spelling of Typed when it starts with it, else Typed's length, never cutting a character.
int TypedPartLength(std::u16string_view Typed, std::u16string_view Shown);

// Joins the units of typed characters: the first half of a surrogate pair waits for its second,
// and a second half without its first is dropped.
class TTypedUnits {
 public:
  // The units the typed Unit completes: empty while it waits, or when it is a stray second half.
  String Take(Char Unit);
  void Reset() { pending_ = 0; }
  bool Waiting() const { return pending_ != 0; }

 private:
  Char pending_ = 0;
};
