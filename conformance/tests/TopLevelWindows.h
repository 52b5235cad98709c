// The visible top-level windows, sorted, so that a check can tell the windows a step opened.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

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
