/*
 * Takes queued characters one at a time, peeking before removing so that a control character stays
 * queued for the window.
 */
#include "platform/forms/PostedCharacters.h"

#include "platform/win/Windows.h"

String TakePostedCharacters(HWND Window) {
  String taken;
  MSG queued{};
  while (Window && ::PeekMessage(&queued, Window, WM_CHAR, WM_CHAR, PM_NOREMOVE) && queued.wParam >= 32) {
    ::PeekMessage(&queued, Window, WM_CHAR, WM_CHAR, PM_REMOVE);
    taken += static_cast<Char>(queued.wParam);
  }
  return taken;
}
