// Whether a text holds half of a surrogate pair: what typing, completion or erasing must never
// leave behind.
#pragma once

#include "platform/rtl/TextChars.h"

inline bool HasStrayHalf(const String& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsPairFirstHalf(s[i]) && (i + 1 == s.size() || !IsPairSecondHalf(s[i + 1]))) return true;
    if (IsPairSecondHalf(s[i]) && (i == 0 || !IsPairFirstHalf(s[i - 1]))) return true;
  }
  return false;
}
