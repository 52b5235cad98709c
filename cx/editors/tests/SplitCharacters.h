// Test support: whether a text or a caret cuts a character of two UTF-16 units in half.
#pragma once

#include "platform/rtl/TextChars.h"

// A lone half of a surrogate pair in AText, or ACaret between the halves of one.
inline bool SplitsSurrogatePair(const String& AText, int ACaret = -1) {
  for (size_t i = 0; i < AText.size(); ++i) {
    const bool pairedFirst = IsPairFirstHalf(AText[i]) && i + 1 < AText.size() && IsPairSecondHalf(AText[i + 1]);
    const bool pairedSecond = IsPairSecondHalf(AText[i]) && i > 0 && IsPairFirstHalf(AText[i - 1]);
    if ((IsPairFirstHalf(AText[i]) && !pairedFirst) || (IsPairSecondHalf(AText[i]) && !pairedSecond)) return true;
    if (pairedSecond && static_cast<int>(i) == ACaret) return true;
  }
  return false;
}
