// Window, input and message-pump services of the toolbar library.
#include <utility>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Metrics.h"
#include "platform/win/WindowTree.h"

namespace {

bool IsBeingDestroyed(const TCustomdxBarControl* Control) {
  // The alive check comes first, since a pointer to a freed control must not be followed to its
  // ComponentState.
  return !IsBarControlAlive(Control) || Control->ComponentState().Contains(csDestroying);
}

// The bar window one step nearer to where the chain started, or none.
TCustomdxBarControl* ChainParentOf(TCustomdxBarControl* Control) {
  if (TCustomdxBarControl* parent = Control->ParentBarControl()) return parent;
  // A submenu with no parent bar window is followed through the one that opened it.
  if (auto* menu = dynamic_cast<TdxBarSubMenuControl*>(Control)) return menu->OpenerBarControl();
  return nullptr;
}

TCustomdxBarControl* BarWindowOf(TdxBarItemControl* Control) { return Control ? Control->Parent() : nullptr; }

// Retrieves and dispatches the queued messages in the range; WM_QUIT goes back for the outer loop.
void ProcessMessagesIn(UINT First, UINT Last) {
  MSG msg;
  // PeekMessage returns WM_QUIT whatever the range, so it has to be posted again or the outer loop
  // would never see it.
  while (PeekMessage(&msg, nullptr, First, Last, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    DispatchMessage(&msg);
  }
}

}  // namespace

TCustomdxBarControl* TopLevelBarControl(TCustomdxBarControl* Control) {
  if (!Control) return nullptr;
  TCustomdxBarControl* result = Control;
  // From a submenu the walk climbs through its menu to the toolbar that opened it. It stops at a
  // window being destroyed, which is then the result, because its links are no longer followed.
  while (!IsBeingDestroyed(result)) {
    TCustomdxBarControl* next = ChainParentOf(result);
    if (!next) break;
    result = next;
  }
  return result;
}

TCustomdxBarControl* TopLevelBarControl(TdxBarItemControl* Control) { return TopLevelBarControl(BarWindowOf(Control)); }

TCustomdxBarControl* TopLevelToolBar(TCustomdxBarControl* Control) {
  TCustomdxBarControl* result = TopLevelBarControl(Control);
  // A chain that ends in a menu, such as a context menu, has no toolbar.
  return dynamic_cast<TdxBarSubMenuControl*>(result) ? nullptr : result;
}

TCustomdxBarControl* TopLevelToolBar(TdxBarItemControl* Control) { return TopLevelToolBar(BarWindowOf(Control)); }

bool IsVerticalToolBar(const TCustomdxBarControl* Control) {
  return dynamic_cast<const TdxBarControl*>(Control) && Control->IsVertical();
}

bool IsRotatedToolBar(const TCustomdxBarControl* Control) {
  if (!IsVerticalToolBar(Control)) return false;
  TdxBar* bar = static_cast<const TdxBarControl*>(Control)->Bar();
  return bar && bar->RotateWhenVertical();
}

TWinControl* FindControlOrParent(HWND Window) {
  // Climbs past windows that have no control of their own, such as the inner edit of a combo box.
  for (HWND w = Window; w; w = GetParent(w))
    if (TWinControl* control = FindControl(w)) return control;
  return nullptr;
}

bool IsChildWindowOf(HWND Window, HWND Parent) {
  if (!Window || !Parent) return false;
  // GetParent gives the owner of an owned popup, so such a popup counts as a child of its owner
  // here.
  for (HWND w = GetParent(Window); w; w = GetParent(w))
    if (w == Parent) return true;
  return false;
}

HWND WindowFromPointDeep(POINT ScreenPoint) {
  HWND result = WindowFromPoint(ScreenPoint);
  if (!result) return nullptr;
  // From the top-level window down: unlike the system's answer, a disabled child counts.
  result = GetAncestor(result, GA_ROOT);
  POINT local = ScreenPoint;
  ScreenToClient(result, &local);
  for (;;) {
    // Only direct children are searched, hence the descent one level at a time. The window itself
    // comes back when no child is under the point.
    HWND child = ChildWindowFromPointEx(result, local, CWP_SKIPINVISIBLE);
    if (!child || child == result) return result;
    MapWindowPoints(result, child, &local, 1);
    result = child;
  }
}

bool IsLeftButtonDown() {
  // GetAsyncKeyState reports physical buttons, so with swapped buttons the logical left one is
  // VK_RBUTTON.
  return GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) & 0x8000;
}

bool IsRightButtonDown() {
  return GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_LBUTTON : VK_RBUTTON) & 0x8000;
}

// The range ends at the vertical wheel; messages of the extra buttons and the horizontal wheel
// stay queued.
void ProcessMouseMessages() { ProcessMessagesIn(WM_MOUSEFIRST, WM_MOUSEWHEEL); }

// WM_PAINT keeps coming while a window has an invalid area, so the loop ends only once the
// painting handlers have validated theirs.
void ProcessPaintMessages() { ProcessMessagesIn(WM_PAINT, WM_PAINT); }
