// The top-level windows on the screen, to tell which ones a user's step opened (a drop-down, a
// menu, a hint) and close them again.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/win/Windows.h"

inline std::vector<HWND> VisibleTopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(
      [](HWND hwnd, LPARAM list) {
        if (IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  std::sort(windows.begin(), windows.end(), std::less<HWND>());
  return windows;
}

// The visible top-level windows that are not in Before (as VisibleTopLevelWindows gave it).
inline std::vector<HWND> WindowsOpenedSince(const std::vector<HWND>& Before) {
  std::vector<HWND> opened;
  for (HWND w : VisibleTopLevelWindows())
    if (!std::binary_search(Before.begin(), Before.end(), w, std::less<HWND>())) opened.push_back(w);
  return opened;
}

// A window a step left open, closed as the framework closes it.
inline void HideWindow(HWND Window) {
  if (TWinControl* control = FindControl(Window))
    control->Hide();
  else
    ShowWindow(Window, SW_HIDE);
}
