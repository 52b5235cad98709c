// Test support: how many windows of a window class the screen shows, for pop-ups a test cannot
// reach through their owners (a month list, a drop-down whose editor was freed).
#pragma once

#include "platform/win/WindowTree.h"

inline int CountShownWindowsOfClass(const String& ClassName) {
  struct TSearch {
    String name;
    int count = 0;
  } search{ClassName};
  EnumWindows(
      [](HWND Window, LPARAM Data) -> BOOL {
        auto* s = reinterpret_cast<TSearch*>(Data);
        if (IsWindowVisible(Window) && GetClassNameString(Window) == s->name) ++s->count;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.count;
}
