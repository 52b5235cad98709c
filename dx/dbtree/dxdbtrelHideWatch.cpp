/*
 * Closes open drop-downs when their box is hidden or the mouse is pressed elsewhere, by means of
 * two hooks on the calling thread. DropDown enters a box in the list, and CloseUp or the
 * destructor takes it out; the hooks exist only while the list has entries. A hook that calls
 * CloseUp therefore changes the list, and perhaps removes itself, while it is still running.
 */
#include "dx/dbtree/dxdbtrelHideWatch.h"

#include <algorithm>
#include <vector>

#include "dx/dbtree/dxdbtrel.h"
#include "platform/win/Windows.h"

namespace {

HHOOK g_hideWatchHook = nullptr;
HHOOK g_pressWatchHook = nullptr;

std::vector<TCustomdxVTreeViewEdit*>& WatchedBoxes() {
  static std::vector<TCustomdxVTreeViewEdit*> boxes;
  return boxes;
}

// The framework hides a control by a position change, a form also by the show-window message.
bool IsHiding(const CWPSTRUCT& M) {
  if (M.message == WM_SHOWWINDOW) return !M.wParam;
  // This message comes after the change, so the window's visibility is already the new one.
  return M.message == WM_WINDOWPOSCHANGED && !IsWindowVisible(M.hwnd);
}

LRESULT HideWatchHook(int ACode, WPARAM wParam, LPARAM lParam) {
  // Read first, because closing the last box unhooks and clears the global before the call is
  // passed on.
  const HHOOK self = g_hideWatchHook;
  if (ACode == HC_ACTION) {
    const CWPSTRUCT& m = *reinterpret_cast<CWPSTRUCT*>(lParam);
    if (IsHiding(m)) {
      // A copy is walked because CloseUp erases the box from the list. Handlers run by one close
      // may also close or free another box, so each pointer is looked up in the live list before
      // it is used.
      const std::vector<TCustomdxVTreeViewEdit*> boxes = WatchedBoxes();
      for (TCustomdxVTreeViewEdit* box : boxes) {
        if (std::find(WatchedBoxes().begin(), WatchedBoxes().end(), box) == WatchedBoxes().end()) continue;
        if (box->HandleAllocated() && (box->Handle() == m.hwnd || IsChild(m.hwnd, box->Handle())))
          box->CloseUp(false);
      }
    }
  }
  return CallNextHookEx(self, ACode, wParam, lParam);
}

bool IsPress(WPARAM AMessage) {
  switch (AMessage) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      return true;
    default:
      return false;
  }
}

bool IsWithin(HWND AWnd, TWinControl* AControl) {
  if (!AControl || !AControl->HandleAllocated()) return false;
  return AWnd == AControl->Handle() || IsChild(AControl->Handle(), AWnd);
}

// A press anywhere but the box and its drop-down (the form's background, a label, another window)
// closes the drop-down unchosen; the press itself goes on to where it was made.
LRESULT PressWatchHook(int ACode, WPARAM wParam, LPARAM lParam) {
  const HHOOK self = g_pressWatchHook;
  if (ACode == HC_ACTION && IsPress(wParam)) {
    const HWND target = reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam)->hwnd;
    const std::vector<TCustomdxVTreeViewEdit*> boxes = WatchedBoxes();
    for (TCustomdxVTreeViewEdit* box : boxes) {
      if (std::find(WatchedBoxes().begin(), WatchedBoxes().end(), box) == WatchedBoxes().end()) continue;
      // A press on the tree's own scroll bar has the tree as its target, so the list stays open.
      if (box->DroppedDown() && !IsWithin(target, box) && !IsWithin(target, box->TreeView()))
        box->CloseUp(false);
    }
  }
  return CallNextHookEx(self, ACode, wParam, lParam);
}

}  // namespace

void dxWatchDropDownOwnerHidden(TCustomdxVTreeViewEdit* ABox) {
  auto& boxes = WatchedBoxes();
  // A box is entered once, so a single removal is enough.
  if (std::find(boxes.begin(), boxes.end(), ABox) != boxes.end()) return;
  boxes.push_back(ABox);
  if (!g_hideWatchHook)
    g_hideWatchHook = SetWindowsHookEx(WH_CALLWNDPROC, &HideWatchHook, nullptr, GetCurrentThreadId());
  if (!g_pressWatchHook)
    g_pressWatchHook = SetWindowsHookEx(WH_MOUSE, &PressWatchHook, nullptr, GetCurrentThreadId());
}

void dxStopWatchingDropDownOwner(TCustomdxVTreeViewEdit* ABox) {
  auto& boxes = WatchedBoxes();
  std::erase(boxes, ABox);
  if (boxes.empty() && g_hideWatchHook) {
    UnhookWindowsHookEx(g_hideWatchHook);
    g_hideWatchHook = nullptr;
  }
  if (boxes.empty() && g_pressWatchHook) {
    UnhookWindowsHookEx(g_pressWatchHook);
    g_pressWatchHook = nullptr;
  }
}
