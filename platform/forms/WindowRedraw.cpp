/*
 * Brackets a batch of changes with WM_SETREDRAW and marks the window with a property, so that
 * drawing is turned on again just where it was turned off here.
 */
#include "platform/forms/WindowRedraw.h"

#include "platform/win/Windows.h"

namespace {

// Marks a window whose drawing this batch turned off.
constexpr LPCWSTR kDrawingHeldOff = u"TrenvikDrawingHeldOff";

}  // namespace

void SetWindowUpdating(HWND Wnd, bool Updating) {
  if (Updating) {
    // Batches do not nest: a second turn-off finds the visible flag already cleared, and the first
    // turn-on ends the batch.
    if (!(GetWindowLong(Wnd, GWL_STYLE) & WS_VISIBLE)) return;
    SendMessage(Wnd, WM_SETREDRAW, FALSE, 0);
    SetProp(Wnd, kDrawingHeldOff, reinterpret_cast<HANDLE>(1));
    return;
  }
  if (!RemoveProp(Wnd, kDrawingHeldOff)) return;
  SendMessage(Wnd, WM_SETREDRAW, TRUE, 0);
  // Turning drawing on does not repaint what changed meanwhile.
  InvalidateRect(Wnd, nullptr, TRUE);
}
