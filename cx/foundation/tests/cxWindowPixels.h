// The pixels of a window's client area as the screen shows them, for checks that compare what two
// ways of reaching one state paint.
#pragma once

#include <vector>

#include "platform/forms/Controls.h"
#include "platform/gdi/Draw.h"
#include "platform/win/Paint.h"

inline std::vector<COLORREF> cxWindowPixels(TWinControl* AControl) {
  RECT r;
  GetClientRect(AControl->Handle(), &r);
  const POINT origin = AControl->ClientToScreen(POINT{0, 0});
  HDC dc = GetDC(nullptr);
  std::vector<COLORREF> pixels;
  pixels.reserve(static_cast<size_t>(r.right) * static_cast<size_t>(r.bottom));
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) pixels.push_back(GetPixel(dc, origin.x + x, origin.y + y));
  ReleaseDC(nullptr, dc);
  return pixels;
}
