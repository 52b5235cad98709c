// Moving bars with the mouse between docks and floating.
#include <algorithm>
#include <vector>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

namespace {

// The timer is set on the window that holds the capture, so the drag loop matches both this id and
// that window before it takes a WM_TIMER as its own.
constexpr UINT_PTR kDockWaitTimer = 0xDB01;

bool CtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

}  // namespace

// Finds the dock for a bar whose top left corner would be at Point, in screen coordinates. Gives
// dsNone and a null Dock when the bar should float.
TdxBarDockingStyle TdxBars::GetDockingTarget(TdxBar* Bar, POINT Point, TdxDockControl*& Dock) const {
  Dock = nullptr;
  if (dragged_ && CtrlHeld()) return dsNone;
  // grabOffset_ is the window's corner minus the grab point, so subtracting it gives back the
  // mouse. Grabbed at x 130 in a window at 100, the offset is -30, and a Point of 170 means the
  // mouse is at 200.
  POINT cursor{Point.x - grabOffset_.x, Point.y - grabOffset_.y};
  // The dock controls the form placed first: they usually lie inside the area of a built-in one.
  std::vector<TdxDockControl*> docks(manager_->DockControls().begin(), manager_->DockControls().end());
  for (TdxBarDockingStyle side : {dsLeft, dsRight, dsTop, dsBottom}) docks.push_back(docks_[side]);
  // Every dock is tried with the corner before one is tried with the mouse, so a dock under the
  // corner wins. Outside a drag grabOffset_ has no current meaning, and the loop ends after the
  // corner.
  for (const POINT& p : {Point, cursor}) {
    for (TdxDockControl* dock : docks) {
      if (!dock || !dock->HandleAllocated() || !IsWindowVisible(dock->Handle()) || !dock->CanDockBar(Bar) ||
          !manager_->CanDock(Bar, dock->DockStyle()))
        continue;
      RECT zone = dock->GetDockingZone();
      if (PtInRect(&zone, p)) {
        Dock = dock;
        return dock->DockStyle();
      }
    }
    if (!dragged_) break;
  }
  return dsNone;
}

// Moves the bar to another dock or to floating, hidden meanwhile so that no half-finished layout
// shows. The old dock is read from the control, so the bar must leave it before SetDock names the
// new one, and the position is stored last, once it is final.
void TdxBars::ChangeDock(TdxBarControl* Control, TdxBarDockingStyle Style, TdxDockControl* Dock, POINT Point) {
  TdxBar* bar = Control->Bar();
  ShowWindow(Control->Handle(), SW_HIDE);
  if (TdxDockControl* old = Control->DockControl()) old->RemoveBar(Control, true);
  bar->ItemLinks()->SetRecentItemCount(-1);
  Control->SetDock(Style, Dock);
  Control->HandleNeeded();
  if (Dock) {
    Dock->InsertBar(Control, Point, false, true);
  } else {
    // A remembered floating width is used only when positive; otherwise the bar gets its full
    // width. The size is a client size, so the floating borders are added for the window bounds.
    SIZE size = Control->GetSizeForWidth(bar->FloatClientWidth() > 0 ? bar->FloatClientWidth() : Control->GetFullSize().cx);
    Control->SetBounds(Point.x, Point.y, size.cx + bar->GetFloatBorderWidth(dsNone),
                       size.cy + bar->GetFloatBorderHeight(dsNone));
    Control->CalcItemRects();
  }
  ShowWindow(Control->Handle(), SW_SHOWNOACTIVATE);
  bar->StorePosition(Control);
}

void TdxBars::StopDockWait() {
  // dockWaitWindow_ is null when no wait runs, which makes a repeated call harmless. KillTimer
  // leaves an already posted WM_TIMER in the queue, and the cleared window keeps the drag loop
  // from taking that one for a current wait.
  if (dockWaitWindow_) KillTimer(dockWaitWindow_, kDockWaitTimer);
  dockWaitWindow_ = nullptr;
}

void TdxBars::MoveDraggedBar(TdxBarControl* Control, POINT Point, bool FromTimer) {
  TdxBar* bar = Control->Bar();
  TdxDockControl* dock = nullptr;
  TdxBarDockingStyle style = GetDockingTarget(bar, Point, dock);
  if (style != dsNone && !manager_->CanDock(bar, style)) return;
  StopDockWait();
  if (!FromTimer && Control->Floating() && style != dsNone) {
    // A floating bar docks only once the mouse rests over the dock: every move starts the wait again.
    HWND window = manager_->GetWindowForCapture();
    dockWaitWindow_ = window;
    SetTimer(window, kDockWaitTimer, static_cast<UINT>(manager_->WaitForDockingTime()), nullptr);
    // While the wait runs the bar goes on floating with the mouse. The timer's call comes with
    // FromTimer set, skips this branch and docks; a bar that is already docked skips it too and
    // changes docks at once.
    style = dsNone;
    dock = nullptr;
  }
  // With dock and style unchanged the bar only shifts, without being taken out and inserted again.
  if (style == Control->DockingStyle() && dock == Control->DockControl()) {
    if (dock)
      dock->MoveBar(Control, Point);
    else
      SetWindowPos(Control->Handle(), nullptr, Point.x, Point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  ChangeDock(Control, style, dock, Point);
}

void TdxBars::DragBar(TdxBarControl* Control, POINT Grab) {
  TdxBar* bar = Control->Bar();
  // A bar barred from all four sides and from floating has nowhere to go, so no drag starts.
  if (bar->NotDocking() == TdxBarDockingStyles{dsNone, dsLeft, dsTop, dsRight, dsBottom}) return;
  RECT window;
  GetWindowRect(Control->Handle(), &window);
  grabOffset_ = POINT{window.left - Grab.x, window.top - Grab.y};
  dragged_ = Control;
  HWND capture = manager_->GetWindowForCapture();
  SetCapture(capture);
  // Runs however the drag ends. The messages handled during it may have destroyed the control, so
  // it is checked before its position is stored.
  TScopeExit finish([this, Control, bar] {
    StopDockWait();
    ReleaseCapture();
    dragged_ = nullptr;
    if (IsBarControlAlive(Control) && Control->HandleAllocated() && IsWindowVisible(Control->Handle()))
      bar->StorePosition(Control);
  });
  POINT last = Grab;
  // Works from the mouse's present position, not the one in the message, and keeps it in last, so
  // queued moves that bring nothing new are skipped. False means that the control is gone and the
  // loop must end.
  auto move = [&](bool fromTimer) {
    POINT cursor;
    GetCursorPos(&cursor);
    if (!IsBarControlAlive(Control)) return false;
    last = cursor;
    MoveDraggedBar(Control, POINT{cursor.x + grabOffset_.x, cursor.y + grabOffset_.y}, fromTimer);
    return true;
  };
  while (GetCapture() == capture && IsBarControlAlive(Control)) {
    MSG msg;
    TModalPeek peek = PeekModalMessage(msg);
    if (peek == TModalPeek::Handled) continue;
    if (peek == TModalPeek::Quit) break;
    if (msg.message == WM_LBUTTONUP) break;
    if (msg.message == WM_MOUSEMOVE) {
      POINT cursor;
      GetCursorPos(&cursor);
      if ((cursor.x != last.x || cursor.y != last.y) && !move(false)) break;
      continue;
    }
    if (msg.message == WM_TIMER && msg.wParam == kDockWaitTimer && msg.hwnd == dockWaitWindow_) {
      // SetTimer repeats until killed, so the wait is ended before the move it allows.
      StopDockWait();
      if (!move(true)) break;
      continue;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
      if (msg.wParam == VK_ESCAPE) break;
      // Ctrl decides whether the bar may dock: look again where it is.
      if (msg.wParam == VK_CONTROL && !move(false)) break;
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  if (IsBarControlAlive(Control) && Control->DockControl()) Control->DockControl()->UpdateDock();
}

// A docked bar floats where it stands on the screen; a floating one returns to the place it stored
// when docked.
void TdxBars::ToggleDocking(TdxBarControl* Control) {
  TdxBar* bar = Control->Bar();
  RECT window;
  GetWindowRect(Control->Handle(), &window);
  if (!Control->Floating()) {
    if (!manager_->CanDock(bar, dsNone) && bar->NotDocking().Contains(dsNone)) return;
    ChangeDock(Control, dsNone, nullptr, POINT{window.left, window.top});
    return;
  }
  TdxBarDockingStyle side = bar->DockedDockingStyle();
  // A bar that stood first in a shared first row stores what a never docked one holds: only one
  // that never stood in a dock since it was made (or read) takes a new row of its own.
  bool neverDocked = !bar->WasDocked() && bar->DockedLeft() == 0 && bar->DockedTop() == 0 && bar->Row() == 0 &&
                     !bar->OneOnRow();
  TdxDockControl* dock = docks_[side];
  // A dock control the bar remembers takes precedence over the built-in one of its side, and
  // brings its own style.
  if (TdxBarDockControl* placed = bar->DockedDockControl()) {
    dock = placed;
    side = placed->DockStyle();
  }
  if (!dock || !manager_->CanDock(bar, side)) return;
  if (neverDocked) {
    bar->SetOneOnRow(true);
    // Must precede InsertBar. In a dock with 3 rows the bar gets row 3, after rows 0 to 2.
    bar->SetRow(dock->RowCount());
  }
  ShowWindow(Control->Handle(), SW_HIDE);
  bar->ItemLinks()->SetRecentItemCount(-1);
  Control->SetDock(side, dock);
  Control->HandleNeeded();
  // The stored position is relative to the dock, while InsertBar is given screen points, as in
  // ChangeDock.
  POINT at = dock->ClientToScreen(POINT{bar->DockedLeft(), bar->DockedTop()});
  dock->InsertBar(Control, at, true, true);
  ShowWindow(Control->Handle(), SW_SHOWNOACTIVATE);
  bar->StorePosition(Control);
}
