// Decoding UTF-8: one character at a time, for the readers that compare or map UTF-8 text in place
// (a collation), and into a String that already exists, for readers that decode many short texts (a
// result set's rows) and would otherwise allocate a String each. Both read invalid bytes alike, so a
// text orders the same whether it is compared as its bytes or as the String read from them.
#pragma once

#include <string_view>

#include "platform/rtl/Types.h"

inline constexpr char32_t kUtf8Replacement = 0xFFFD;

// The character at Utf8[At], moving At past it. A byte that begins no valid sequence (a stray
// continuation byte, a lead without its continuations, an overlong form, an encoded surrogate, a
// value past U+10FFFF) reads as U+FFFD and moves At one byte on.
inline char32_t NextUtf8Char(std::string_view Utf8, size_t& At) {
  const size_t n = Utf8.size();
  const unsigned char c = static_cast<unsigned char>(Utf8[At]);
  if (c < 0x80) {
    ++At;
    return c;
  }
  // Two-byte letters (Cyrillic names) are most of what a database hands over: a lead from 0xC2
  // can encode nothing overlong, so a continuation byte is all there is to check.
  if (c >= 0xC2 && c <= 0xDF && At + 1 < n) {
    const unsigned char cc = static_cast<unsigned char>(Utf8[At + 1]);
    if ((cc & 0xC0) == 0x80) {
      At += 2;
      return static_cast<char32_t>(((c & 0x1F) << 6) | (cc & 0x3F));
    }
  }
  const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  bool ok = extra > 0 && c <= 0xF4 && At + extra < n;
  for (int k = 1; ok && k <= extra; ++k) {
    const unsigned char cc = static_cast<unsigned char>(Utf8[At + k]);
    ok = (cc & 0xC0) == 0x80;
    cp = (cp << 6) | (cc & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
  if (!ok) {
    ++At;
    return kUtf8Replacement;
  }
  At += static_cast<size_t>(extra) + 1;
  return cp;
}

// Replaces Out's text with Utf8's, reusing Out's storage; invalid bytes become U+FFFD, as in
// Utf8ToString.
void AssignUtf8(String& Out, std::string_view Utf8);
