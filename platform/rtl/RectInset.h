// A rectangle made smaller from every side, as a frame or border of some width is taken off it.
#pragma once

#include <algorithm>

#include "platform/rtl/WinDef.h"

// Insets of any size stop at the middle: a border wider than half the rectangle leaves it empty,
// never turned inside out (nor computed past the int range).
inline void ShrinkTowardTheMiddle(RECT& r, long long Inset) {
  const auto dx = static_cast<LONG>(std::clamp((static_cast<long long>(r.right) - r.left) / 2, 0LL, Inset));
  const auto dy = static_cast<LONG>(std::clamp((static_cast<long long>(r.bottom) - r.top) / 2, 0LL, Inset));
  InflateRect(&r, -dx, -dy);
}
