// Test support: the texts a user types that editors most often cut in two, a character outside the
// basic plane and a letter with a combining mark, and a check that no half of a pair is left.
#pragma once

#include "platform/rtl/String.h"

inline constexpr const char* kUserEmoji = "\xF0\x9F\x98\x80";     // U+1F600
inline constexpr const char* kUserCombined = "\xD0\xB5\xCC\x88";  // е + U+0308

inline bool HasLoneSurrogate(const String& Text) {
  for (size_t i = 0; i < Text.size(); ++i) {
    const Char c = Text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= Text.size() || Text[i + 1] < 0xDC00 || Text[i + 1] > 0xDFFF) return true;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return true;
    }
  }
  return false;
}
