// The three thread hooks that close shown pop-ups: on messages sent to windows (destroy, close,
// hiding or moving the owner, the owner's mode cancelled or its mouse taken, the application's
// deactivation, keeping the owner's caption active),
// on messages taken from the queue (Alt keys) and on mouse clicks outside a pop-up.
#include <algorithm>
#include <map>

#include "cx/foundation/cxPopupWindow.h"
#include "platform/classes/WeakComponent.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

namespace popup_internal {
std::vector<TcxCustomPopupWindow*>& ShownPopups();
}
using popup_internal::ShownPopups;

namespace {

HHOOK g_callWndProcHook = nullptr;
HHOOK g_getMessageHook = nullptr;
HHOOK g_mouseHook = nullptr;
// True while the mouse hook closes a pop-up.
bool g_closingByMouse = false;
// Window procedures replaced for one WM_NCACTIVATE call.
std::map<HWND, LONG_PTR> g_suppressedProcs;

TWinControl* OwnerWindowControl(TcxCustomPopupWindow* P) {
  auto* owner = dynamic_cast<TWinControl*>(P->OwnerControl());
  if (!owner || owner->ComponentState().Contains(csDestroying) || !owner->HandleAllocated()) return nullptr;
  return owner;
}

TCustomForm* OwnerForm(TcxCustomPopupWindow* P) {
  return P->OwnerControl() ? GetParentForm(P->OwnerControl()) : nullptr;
}

bool IsWithin(TWinControl* AControl, HWND AWnd) {
  return AControl && AControl->HandleAllocated() && (AControl->Handle() == AWnd || cxIsChildWindow(AControl, AWnd));
}

TcxCustomPopupWindow* ShownPopupOfWindow(HWND AWnd) {
  for (TcxCustomPopupWindow* p : ShownPopups())
    if (p->HandleAllocated() && p->Handle() == AWnd) return p;
  return nullptr;
}

// Answers the one WM_NCACTIVATE (FALSE) with TRUE and puts the window's procedure back.
LRESULT SuppressedNCActivateProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = g_suppressedProcs.find(hwnd);
  if (it == g_suppressedProcs.end()) return DefWindowProc(hwnd, msg, wParam, lParam);
  SetWindowLongPtr(hwnd, GWL_WNDPROC, it->second);
  g_suppressedProcs.erase(it);
  return TRUE;
}

void SuppressNCActivate(HWND AWnd) {
  if (g_suppressedProcs.count(AWnd)) return;
  g_suppressedProcs[AWnd] =
      SetWindowLongPtr(AWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&SuppressedNCActivateProc));
}

// Closes the pop-ups the predicate picks, looking again from the first after each close.
template <class Pred>
void CloseEach(Pred APred) {
  for (bool again = true; again;) {
    again = false;
    for (TcxCustomPopupWindow* p : ShownPopups()) {
      if (APred(p)) {
        again = true;
        break;
      }
    }
  }
}

void OnDestroyOrClose(const CWPSTRUCT& M) {
  TcxCustomPopupWindow* p = ShownPopupOfWindow(M.hwnd);
  if (!p || p->IsDestroying()) return;
  // A closing handler may free the pop-up; the close it ended still reaches the owner's form.
  const TWeakComponent<TcxCustomPopupWindow> popup(p);
  const TWeakComponent<TCustomForm> form(OwnerForm(p));
  p->Close();
  if (M.message == WM_CLOSE && (!popup || (!p->IsPopupShown() && !p->IsDestroying())))
    if (form && form->HandleAllocated()) SendMessage(form->Handle(), WM_CLOSE, 0, 0);
}

// The shown pop-up at Index and every one shown after it (opened from inside it), the last first.
void CloseWithLaterPopups(size_t Index) {
  auto& list = ShownPopups();
  // One freed by another's closing handler is passed by.
  const std::vector<TWeakComponent<TcxCustomPopupWindow>> later(list.begin() + static_cast<long>(Index), list.end());
  for (auto it = later.rbegin(); it != later.rend(); ++it)
    if (TcxCustomPopupWindow* p = *it) p->ClosePopup(false);
}

void OnHideWindow(const CWPSTRUCT& M) {
  auto& list = ShownPopups();
  for (size_t i = list.size(); i-- > 0;) {
    TWinControl* owner = OwnerWindowControl(list[i]);
    if (!owner || owner->Handle() != M.hwnd) continue;
    CloseWithLaterPopups(i);
    return;
  }
}

void OnDeactivateApp() {
  CloseEach([](TcxCustomPopupWindow* p) {
    if (TCustomForm* form = OwnerForm(p); form && form->HandleAllocated())
      PostMessage(form->Handle(), WM_NCACTIVATE, FALSE, 0);
    if (p->ModalMode() && p->HandleAllocated() && GetActiveWindow() == p->Handle()) return false;
    // Taken first: a closing handler may free the pop-up.
    const TWeakComponent<TcxControl> owner(dynamic_cast<TcxControl*>(p->OwnerControl()));
    p->ClosePopup(false);
    if (owner) owner->FocusChanged();
    return true;
  });
}

// The framework hides a control by a position change, not a show-window message: as there, the
// pop-ups opened after the owner's close with it. A hidden parent hides the owner with it.
void OnWindowPosChanged(const CWPSTRUCT& M) {
  if (IsWindowVisible(M.hwnd)) return;
  for (bool again = true; again;) {
    again = false;
    auto& list = ShownPopups();
    for (size_t i = 0; i < list.size(); ++i) {
      TcxCustomPopupWindow* p = list[i];
      if (p->IsDestroying() || !p->HandleAllocated()) continue;
      TWinControl* owner = OwnerWindowControl(p);
      if (!owner || (owner->Handle() != M.hwnd && !IsChild(M.hwnd, owner->Handle()))) continue;
      CloseWithLaterPopups(i);
      again = true;
      break;
    }
  }
}

// An owner whose press or mode is cut short closes what it opened, with the pop-ups opened after:
// the system cancelling its modes (a dialog coming up, the owner or a parent of it disabled) or
// another window, not one of the pop-ups, taking the mouse from it. A parent's mode cut short
// cuts its children's: a grid disabled closes its cell editor's pop-up.
void CloseOpenedFrom(HWND AWnd) {
  auto& list = ShownPopups();
  for (size_t i = 0; i < list.size(); ++i) {
    TWinControl* owner = OwnerWindowControl(list[i]);
    if (!owner || !(IsWithin(owner, AWnd) || IsChild(AWnd, owner->Handle()))) continue;
    CloseWithLaterPopups(i);
    return;
  }
}

void OnCaptureChanged(const CWPSTRUCT& M) {
  const HWND taker = reinterpret_cast<HWND>(M.lParam);
  if (!taker || taker == M.hwnd) return;
  for (TcxCustomPopupWindow* p : ShownPopups())
    if (IsWithin(p, taker) || IsWithin(OwnerWindowControl(p), taker)) return;
  CloseOpenedFrom(M.hwnd);
}

void OnNCActivate(const CWPSTRUCT& M) {
  if (M.wParam) return;
  bool suppress = g_closingByMouse;
  if (!suppress)
    for (TcxCustomPopupWindow* p : ShownPopups()) {
      if (p->IsDestroying()) continue;
      TCustomForm* form = OwnerForm(p);
      if (form && form->HandleAllocated() && form->Handle() == M.hwnd) {
        suppress = true;
        break;
      }
    }
  if (suppress) SuppressNCActivate(M.hwnd);
}

LRESULT CallWndProcHook(int ACode, WPARAM wParam, LPARAM lParam) {
  if (ACode == HC_ACTION && !ShownPopups().empty()) {
    const CWPSTRUCT& m = *reinterpret_cast<CWPSTRUCT*>(lParam);
    switch (m.message) {
      case WM_DESTROY:
      case WM_CLOSE: OnDestroyOrClose(m); break;
      case WM_SHOWWINDOW:
        if (!m.wParam) OnHideWindow(m);
        break;
      case WM_ACTIVATEAPP:
        if (!m.wParam) OnDeactivateApp();
        break;
      case WM_WINDOWPOSCHANGED: OnWindowPosChanged(m); break;
      case WM_NCACTIVATE: OnNCActivate(m); break;
      case WM_CANCELMODE: CloseOpenedFrom(m.hwnd); break;
      case WM_CAPTURECHANGED: OnCaptureChanged(m); break;
      default: break;
    }
  }
  return CallNextHookEx(g_callWndProcHook, ACode, wParam, lParam);
}

LRESULT GetMessageHook(int ACode, WPARAM wParam, LPARAM lParam) {
  if (ACode == HC_ACTION && !ShownPopups().empty()) {
    MSG& msg = *reinterpret_cast<MSG*>(lParam);
    if (msg.message == WM_SYSKEYDOWN) {
      TcxCustomPopupWindow* top = ShownPopups().back();
      if ((!top->ModalMode() || !top->OwnLoop()) && !top->AcceptsSysKey(static_cast<WORD>(msg.wParam)))
        msg.message = WM_NULL;
    }
  }
  return CallNextHookEx(g_getMessageHook, ACode, wParam, lParam);
}

// One click examined against the shown pop-ups; true when it is to be discarded.
bool HandleClick(UINT AMsg, HWND AWnd, POINT P) {
  bool swallow = false;
  for (bool again = true; again;) {
    again = false;
    for (TcxCustomPopupWindow* p : ShownPopups()) {
      if (p->ModalMode() && !(p->HandleAllocated() && GetActiveWindow() == p->Handle())) continue;
      if (IsWithin(p, AWnd)) continue;
      TCustomForm* form = OwnerForm(p);
      if (!IsWithin(form, AWnd)) continue;
      auto* owner = dynamic_cast<TWinControl*>(p->OwnerControl());
      bool onOwner = false;
      if (IsWithin(owner, AWnd) && (AMsg == WM_LBUTTONDOWN || AMsg == WM_LBUTTONDBLCLK) && p->OwnerParent()) {
        const RECT ob = p->OwnerBounds();
        const POINT tl = p->OwnerParent()->ClientToScreen({ob.left, ob.top});
        const RECT screen{tl.x, tl.y, tl.x + (ob.right - ob.left), tl.y + (ob.bottom - ob.top)};
        onOwner = PtInRect(&screen, P) != 0;
      }
      // The close-up's handlers may free the owner: a click on a freed owner is swallowed.
      const TWeakComponent<TWinControl> ownerLink(owner);
      g_closingByMouse = true;
      p->SetClosingByMessage(true);
      const TWeakComponent<TcxCustomPopupWindow> closing(p);
      TScopeExit done([&closing] {
        g_closingByMouse = false;
        if (closing) closing->SetClosingByMessage(false);
      });
      p->ClosePopup(false);
      if (onOwner && (!ownerLink || ownerLink->ComponentState().Contains(csDestroying) || !ownerLink->Visible()))
        swallow = true;
      again = true;
      break;
    }
  }
  return swallow;
}

LRESULT MouseHook(int ACode, WPARAM wParam, LPARAM lParam) {
  if (ACode == HC_ACTION && !ShownPopups().empty()) {
    switch (wParam) {
      case WM_NCLBUTTONDOWN:
      case WM_NCLBUTTONDBLCLK:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: {
        const auto& m = *reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam);
        if (HandleClick(static_cast<UINT>(wParam), m.hwnd, m.pt)) return 1;
        break;
      }
      default: break;
    }
  }
  return CallNextHookEx(g_mouseHook, ACode, wParam, lParam);
}

}  // namespace

void cxInstallPopupHooks() {
  g_callWndProcHook = SetWindowsHookEx(WH_CALLWNDPROC, &CallWndProcHook, nullptr, GetCurrentThreadId());
  g_getMessageHook = SetWindowsHookEx(WH_GETMESSAGE, &GetMessageHook, nullptr, GetCurrentThreadId());
  g_mouseHook = SetWindowsHookEx(WH_MOUSE, &MouseHook, nullptr, GetCurrentThreadId());
}

void cxRemovePopupHooks() {
  if (g_mouseHook) UnhookWindowsHookEx(g_mouseHook);
  if (g_getMessageHook) UnhookWindowsHookEx(g_getMessageHook);
  if (g_callWndProcHook) UnhookWindowsHookEx(g_callWndProcHook);
  g_mouseHook = g_getMessageHook = g_callWndProcHook = nullptr;
  ShownPopups().clear();
}

void cxContainerModuleStartShared();
void cxContainerModuleStopShared();

namespace {
bool IsWindowOfNestedPopup(TWinControl* AParent, HWND AWnd);
}

namespace {
// A pop-up opened from a control inside another pop-up counts as part of the outer one.
bool IsWindowOfNestedPopup(TWinControl* AParent, HWND AWnd) {
  if (!dynamic_cast<TcxCustomPopupWindow*>(AParent)) return false;
  for (TcxCustomPopupWindow* p : ShownPopups()) {
    if (p == AParent || !p->OwnerControl() || GetParentForm(p->OwnerControl()) != AParent) continue;
    if ((p->HandleAllocated() && p->Handle() == AWnd) || cxIsChildWindow(p, AWnd)) return true;
  }
  return false;
}
}  // namespace

void cxContainerModuleInitialize() {
  cxContainerModuleStartShared();
  cxSetPopupChildWindowTest(&IsWindowOfNestedPopup);
  cxInstallPopupHooks();
}

void cxContainerModuleFinalize() {
  cxSetPopupChildWindowTest(nullptr);
  cxContainerModuleStopShared();
  cxRemovePopupHooks();
}
