// The colour of one pixel of the screen, read through a screen device context as a program would.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

inline COLORREF ScreenPixel(int x, int y) {
  HDC dc = GetDC(nullptr);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(nullptr, dc);
  return c;
}
