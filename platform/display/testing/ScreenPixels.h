// Test support: the screen's pixels over a rectangle, read as a program reads them, through a screen
// device context.
#pragma once

#include <vector>

#include "platform/gdi/Draw.h"
#include "platform/win/Paint.h"
#include "platform/win/WindowTree.h"

// The pixels of Rect (screen coordinates), row by row, read through one screen device context: one
// for each pixel costs more than the reading.
inline std::vector<COLORREF> ReadScreenPixels(const RECT& Rect) {
  std::vector<COLORREF> pixels;
  HDC dc = GetDC(nullptr);
  for (int y = Rect.top; y < Rect.bottom; ++y)
    for (int x = Rect.left; x < Rect.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(nullptr, dc);
  return pixels;
}

// The pixels of a window's client area as the screen shows them.
inline std::vector<COLORREF> ReadClientPixels(HWND Window) {
  RECT r{};
  GetClientRect(Window, &r);
  POINT topLeft{0, 0};
  ClientToScreen(Window, &topLeft);
  OffsetRect(&r, topLeft.x, topLeft.y);
  return ReadScreenPixels(r);
}

// For each whole band of BandHeight pixels down a window's client area (a list's rows): whether it
// shows something dark (text) somewhere.
inline std::vector<bool> ClientBandsShowingDark(HWND Window, int BandHeight) {
  RECT client{};
  GetClientRect(Window, &client);
  const std::vector<COLORREF> pixels = ReadClientPixels(Window);
  std::vector<bool> bands;
  for (int top = 0; BandHeight > 0 && top + BandHeight <= client.bottom; top += BandHeight) {
    bool dark = false;
    for (int y = top; y < top + BandHeight && !dark; ++y)
      for (int x = 0; x < client.right && !dark; ++x) {
        const COLORREF c = pixels[static_cast<size_t>(y * client.right + x)];
        dark = (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 200;
      }
    bands.push_back(dark);
  }
  return bands;
}
