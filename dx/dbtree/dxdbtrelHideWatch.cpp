#include "dx/dbtree/dxdbtrelHideWatch.h"

#include <algorithm>
#include <vector>

#include "dx/dbtree/dxdbtrel.h"
#include "platform/win/Windows.h"

namespace {

HHOOK g_hideWatchHook = nullptr;

std::vector<TCustomdxVTreeViewEdit*>& WatchedBoxes() {
  static std::vector<TCustomdxVTreeViewEdit*> boxes;
  return boxes;
}

// The framework hides a control by a position change, a form also by the show-window message.
bool IsHiding(const CWPSTRUCT& M) {
  if (M.message == WM_SHOWWINDOW) return !M.wParam;
  return M.message == WM_WINDOWPOSCHANGED && !IsWindowVisible(M.hwnd);
}

LRESULT HideWatchHook(int ACode, WPARAM wParam, LPARAM lParam) {
  const HHOOK self = g_hideWatchHook;
  if (ACode == HC_ACTION) {
    const CWPSTRUCT& m = *reinterpret_cast<CWPSTRUCT*>(lParam);
    if (IsHiding(m)) {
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

}  // namespace

void dxWatchDropDownOwnerHidden(TCustomdxVTreeViewEdit* ABox) {
  auto& boxes = WatchedBoxes();
  if (std::find(boxes.begin(), boxes.end(), ABox) != boxes.end()) return;
  boxes.push_back(ABox);
  if (!g_hideWatchHook)
    g_hideWatchHook = SetWindowsHookEx(WH_CALLWNDPROC, &HideWatchHook, nullptr, GetCurrentThreadId());
}

void dxStopWatchingDropDownOwner(TCustomdxVTreeViewEdit* ABox) {
  auto& boxes = WatchedBoxes();
  std::erase(boxes, ABox);
  if (boxes.empty() && g_hideWatchHook) {
    UnhookWindowsHookEx(g_hideWatchHook);
    g_hideWatchHook = nullptr;
  }
}
