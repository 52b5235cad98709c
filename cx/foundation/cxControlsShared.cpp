// Services every cx control shares: the system-settings broadcast, mouse-leave tracking, the free
// notificator, the shared free functions and the base control module's start-up.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/cxMouseTrackingLeave.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

// Passes system-setting broadcasts on to the listed controls, watches for the cursor leaving given
// bounds, ties child components to their control, and offers small window, keyboard and geometry
// helpers. One hidden window, alive only while a control is listed, receives the broadcasts and
// its window procedure turns them into the two notify calls. Mouse tracking keeps one polling
// timer per caller in a shared list; a tick that finds the cursor outside tells the control, then
// the caller, and drops the timer. This state sits in module globals: cxControlsInitialize
// registers the cursors, and cxControlsFinalize releases timers, controller and cursors, raising
// an exception if a caller is still tracked.
TRENVIK_IMPLEMENT_CLASS(TcxSettingsController)
TRENVIK_IMPLEMENT_CLASS(TMouseTrackingTimer)
TRENVIK_IMPLEMENT_CLASS(TcxFreeNotificator)
TRENVIK_IMPLEMENT_CLASS(TcxControlChildComponent)

namespace {

std::unique_ptr<TcxSettingsController> g_settingsController;
// Stays null until the first cxBeginMouseTracking, so the functions that read it test the pointer
// first.
std::unique_ptr<std::vector<std::unique_ptr<TMouseTrackingTimer>>> g_trackingTimers;
std::unique_ptr<TcxScreenCanvas> g_screenCanvas;
bool g_getScrollBarInfoAvailable = false;
std::function<bool(TWinControl*, HWND)> g_popupChildWindowTest;
std::vector<HCURSOR> g_cursors;
// Timers stopped while a tick runs are freed when the outermost tick returns.
int g_trackingTickDepth = 0;
std::vector<std::unique_ptr<TMouseTrackingTimer>> g_stoppedTimers;

// The order must match the crcx constants, because the index is added to crcxDragCopy: index 3
// gives 2103, crcxVerScroll.
constexpr std::array<const Char*, 8> kCursorNames{
    u"CX_DRAGCOPYCURSOR", u"CX_FULLSCROLLCURSOR", u"CX_HORSCROLLCURSOR",   u"CX_VERSCROLLCURSOR",
    u"CX_UPSCROLLCURSOR", u"CX_RIGHTSCROLLCURSOR", u"CX_DOWNSCROLLCURSOR", u"CX_LEFTSCROLLCURSOR"};

// A 32 x 32 stand-in picture when the resources lack the cursor: a white cross outlined in black.
HCURSOR MakeStandInCursor() {
  constexpr int size = 32, stride = size / 8;
  std::array<Byte, size * stride> andPlane, xorPlane;
  andPlane.fill(0xFF);
  xorPlane.fill(0x00);
  // Clearing the AND bit makes a pixel opaque, and the XOR bit then picks white over black;
  // untouched pixels keep AND 1 and XOR 0, which leaves the screen showing through. For x = 18 the
  // byte is 2 and the mask is 0x80 >> 2 = 0x20.
  auto set = [&](int x, int y, bool white) {
    andPlane[y * stride + x / 8] &= static_cast<Byte>(~(0x80 >> (x % 8)));
    if (white) xorPlane[y * stride + x / 8] |= static_cast<Byte>(0x80 >> (x % 8));
  };
  for (int i = 4; i < 28; ++i)
    for (int d = -2; d <= 2; ++d) {
      // Offsets -1 to 1 form the white core and -2 and 2 the black outline. White bits are only
      // ever added, so where the arms cross, the outline of one arm does not cut through the
      // other.
      const bool white = std::abs(d) < 2;
      set(16 + d, i, white);
      set(i, 16 + d, white);
    }
  return CreateCursor(nullptr, 16, 16, size, size, andPlane.data(), xorPlane.data());
}

}  // namespace

// --- TcxControlChildComponent ---

TcxControlChildComponent::TcxControlChildComponent(TComponent* AOwner) : TcxComponent(AOwner) {}

TcxControlChildComponent::TcxControlChildComponent(TcxControl* AControl, bool AAssignOwner)
    : TcxComponent(AAssignOwner && AControl ? AControl->Owner() : nullptr) {
  // A virtual call made from a constructor runs this class's SetControl, not an override in a
  // derived class.
  SetControl(AControl);
}

TcxControlChildComponent::~TcxControlChildComponent() {
  // Goes through the control's virtual method so that a control which keeps its own record of
  // children can drop this one.
  if (control_) control_->RemoveChildComponent(this);
  // An override of RemoveChildComponent may have kept the link.
  if (control_) std::erase(control_->attachedChildren_, this);
}

// Keeps control_ and the control's attachedChildren_ in step: the child leaves the old list before
// it enters the new one. The early return for an unchanged control keeps a child from being listed
// twice.
void TcxControlChildComponent::SetControl(TcxControl* Value) {
  if (Value == control_) return;
  if (control_) std::erase(control_->attachedChildren_, this);
  control_ = Value;
  if (Value) Value->attachedChildren_.push_back(this);
}

TComponent* TcxControlChildComponent::GetParentComponent() const { return control_; }

void TcxControlChildComponent::SetParentComponent(TComponent* Value) {
  TcxComponent::SetParentComponent(Value);
  // Attaches through AddChildComponent so that a control's override takes part. A parent that is
  // null or not a TcxControl leaves the present link as it is.
  if (auto* control = dynamic_cast<TcxControl*>(Value)) control->AddChildComponent(this);
}

// --- TcxSettingsController ---

TcxSettingsController* cxSettingsController() {
  if (!g_settingsController) g_settingsController = std::make_unique<TcxSettingsController>();
  return g_settingsController.get();
}

TcxSettingsController::~TcxSettingsController() {
  if (window_) DeallocateHWnd(window_);
}

void TcxSettingsController::AddControl(TcxControl* AControl) {
  if (std::find(list_.begin(), list_.end(), AControl) != list_.end()) return;
  // The window is made for the first control and freed with the last, so a listed control implies
  // a window to hear the broadcasts.
  if (list_.empty()) window_ = AllocateHWnd([this](TMessage& Message) { WndProc(Message); });
  list_.push_back(AControl);
}

void TcxSettingsController::RemoveControl(TcxControl* AControl) {
  std::erase(list_, AControl);
  if (list_.empty() && window_) {
    DeallocateHWnd(window_);
    window_ = nullptr;
  }
}

void TcxSettingsController::NotifyControls() {
  for (TcxControl* control : list_)
    if (control->HandleAllocated()) SendNotifyMessage(control->Handle(), DXM_NCSIZECHANGED, 0, 0);
}

void TcxSettingsController::NotifyEnvironmentChanged() {
  // A control may free another (or itself) while it lays itself out again.
  const std::vector<TcxControl*> snapshot = list_;
  // Walks the copy but checks each pointer against the live list before using it, so a control
  // removed by an earlier control's handler is skipped. This depends on a control leaving the list
  // before it is freed.
  for (TcxControl* control : snapshot)
    if (std::find(list_.begin(), list_.end(), control) != list_.end() && control->HandleAllocated())
      control->EnvironmentChanged();
}

namespace {

// For a regional change the system sends the section name "intl" in LParam; the null test must
// come before the string is built from it.
bool IsRegionalSettingsChange(const TMessage& Message) {
  return Message.Msg == WM_SETTINGCHANGE && Message.WParam == 0 && Message.LParam != 0 &&
         String(reinterpret_cast<const char16_t*>(Message.LParam)) == u"intl";
}

}  // namespace

void TcxSettingsController::WndProc(TMessage& Message) {
  // An exception must not escape into the system code that calls a window procedure, so it is
  // handed to the application's handler here.
  try {
    if (Message.Msg == WM_SETTINGCHANGE && Message.WParam == SPI_SETNONCLIENTMETRICS) {
      NotifyControls();
      Message.Result = 0;
    } else if (IsRegionalSettingsChange(Message) || Message.Msg == WM_SYSCOLORCHANGE) {
      NotifyEnvironmentChanged();
      Message.Result = 0;
    } else {
      Message.Result = DefWindowProc(window_, Message.Msg, Message.WParam, Message.LParam);
    }
  } catch (Exception&) {
    if (Application) Application->HandleException(this);
  }
}

// --- Mouse tracking ---

TMouseTrackingTimer::TMouseTrackingTimer(TcxControl* AControl, const RECT& ABounds, IcxMouseTrackingCaller* ACaller)
    : TTimer(nullptr), caller_(ACaller), control_(AControl), bounds_(ABounds) {
  SetInterval(10);
  OnTimer = [this](TObject*) { MouseTrackingTimerTick(); };
}

namespace {
// Tells the control and the caller that the mouse left, and ends the caller's tracking.
void LeaveTracked(TcxControl* AControl, IcxMouseTrackingCaller* ACaller) {
  // While the depth is above zero, cxStopMouseTracking parks timers instead of freeing them,
  // because one of them may be the timer whose tick led here. The scope exit lowers the depth even
  // when a handler throws, and nested leaves free nothing until the outermost one ends.
  ++g_trackingTickDepth;
  TScopeExit done([] {
    if (--g_trackingTickDepth == 0) g_stoppedTimers.clear();
  });
  if (AControl) {
    // The leave's handler may free the control, which is most often the caller too: its tracking
    // ends without telling it.
    const TWeakComponent<TcxControl> control(AControl);
    AControl->MouseLeave(nullptr);
    if (!control) {
      // The stop only compares the caller's pointer and never calls through it, so a caller freed
      // together with the control does no harm here.
      cxStopMouseTracking(ACaller);
      return;
    }
  }
  ACaller->MouseLeave();
  cxStopMouseTracking(ACaller);
}
}  // namespace

void TMouseTrackingTimer::MouseTrackingTimerTick() {
  const POINT p = cxGetMouseCursorPos();
  // PtInRect leaves out the right and bottom edges: with bounds from 10 to 20, a cursor at 19 is
  // inside and at 20 has left.
  if (PtInRect(&bounds_, p)) return;
  // The timer may be freed before this call returns, so nothing after it may touch the object.
  LeaveTracked(control_, caller_);
}

// Ends tracking for the control and for controls nested in it, found by climbing the parents of
// each tracked control. Callers are gathered first because each leave changes the timer list.
void cxMouseTrackingLeave(TcxControl* AControl) {
  if (!g_trackingTimers) return;
  std::vector<IcxMouseTrackingCaller*> callers;
  for (auto& timer : *g_trackingTimers)
    for (TControl* c = timer->Control(); c; c = c->Parent())
      if (c == AControl) {
        callers.push_back(timer->Caller());
        break;
      }
  // A leave may end other callers' tracking: only those still tracked are told.
  for (IcxMouseTrackingCaller* caller : callers)
    if (TMouseTrackingTimer* timer = cxFindMouseTrackingTimer(caller)) LeaveTracked(timer->Control(), caller);
}

TMouseTrackingTimer* cxFindMouseTrackingTimer(IcxMouseTrackingCaller* ACaller) {
  if (!g_trackingTimers) return nullptr;
  for (auto& timer : *g_trackingTimers)
    if (timer->Caller() == ACaller) return timer.get();
  return nullptr;
}

bool cxIsMouseTracking(IcxMouseTrackingCaller* ACaller) { return cxFindMouseTrackingTimer(ACaller) != nullptr; }

int cxMouseTrackingTimerCount() { return g_trackingTimers ? static_cast<int>(g_trackingTimers->size()) : 0; }

// Bounds are turned into screen coordinates once, so they do not follow a control that moves
// later. With the client origin at (100, 200), {0, 0, 50, 20} becomes {100, 200, 150, 220}.
void cxBeginMouseTracking(TcxControl* AControl, const RECT& ABounds, IcxMouseTrackingCaller* ACaller) {
  if (cxIsMouseTracking(ACaller)) return;
  RECT bounds = ABounds;
  if (AControl) {
    const POINT tl = AControl->ClientToScreen({bounds.left, bounds.top});
    const POINT br = AControl->ClientToScreen({bounds.right, bounds.bottom});
    bounds = {tl.x, tl.y, br.x, br.y};
  }
  if (!g_trackingTimers) g_trackingTimers = std::make_unique<std::vector<std::unique_ptr<TMouseTrackingTimer>>>();
  g_trackingTimers->push_back(std::make_unique<TMouseTrackingTimer>(AControl, bounds, ACaller));
}

void cxStopMouseTracking(IcxMouseTrackingCaller* ACaller) {
  if (!g_trackingTimers) return;
  auto& list = *g_trackingTimers;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& t) { return t->Caller() == ACaller; });
  if (it == list.end()) return;
  // Taken out of the list before it is disabled, so lookups no longer find the caller. Outside a
  // leave the timer is freed on return; an untracked caller changes nothing.
  std::unique_ptr<TMouseTrackingTimer> timer = std::move(*it);
  list.erase(it);
  timer->SetEnabled(false);
  if (g_trackingTickDepth > 0) g_stoppedTimers.push_back(std::move(timer));
}

// --- TcxFreeNotificator ---

void TcxFreeNotificator::AddSender(TComponent* ASender) {
  if (ASender) ASender->FreeNotification(this);
}

void TcxFreeNotificator::RemoveSender(TComponent* ASender) {
  if (ASender) ASender->RemoveFreeNotification(this);
}

void TcxFreeNotificator::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The component is not checked against those given to AddSender, so the handler has to recognise
  // the one it cares about.
  if (Operation == opRemove && OnFreeNotification) OnFreeNotification(AComponent);
}

// --- Shared functions ---

UINT cxGetDoubleClickTime() { return GetDoubleClickTime(); }

RECT cxGetMonitorWorkArea(POINT P) {
  MONITORINFO info{};
  if (HMONITOR monitor = MonitorFromPoint(P, MONITOR_DEFAULTTONEAREST); monitor && GetMonitorInfo(monitor, &info))
    return info.rcWork;
  RECT r{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

// The high bit marks a key held down, which makes the signed result negative. This reads the key's
// state at the moment of the call, while cxGetShiftState follows the input messages the thread has
// taken from its queue.
bool cxIsCtrlPressed() { return GetAsyncKeyState(VK_CONTROL) < 0; }

bool cxIsWithinDragThreshold(POINT ARef, int X, int Y) {
  const int t = Mouse ? Mouse->DragThreshold() : 5;
  // The comparison is strict: with a threshold of 5, a move of 4 is still within it and a move of
  // 5 on either axis is not.
  return std::abs(X - ARef.x) < t && std::abs(Y - ARef.y) < t;
}

void cxMapWindowPoint(HWND AFrom, HWND ATo, POINT& P) { MapWindowPoints(AFrom, ATo, &P, 1); }

// A RECT is laid out as two POINTs, so both corners are mapped in one call; a null window stands
// for screen coordinates.
void cxMapWindowRect(HWND AFrom, HWND ATo, RECT& R) { MapWindowPoints(AFrom, ATo, reinterpret_cast<POINT*>(&R), 2); }

// Keeps the low 16 bits and reads them as signed, so 40000 becomes -25536.
SmallInt cxTruncToShort(int AValue) { return static_cast<SmallInt>(AValue & 0xFFFF); }

// No form designer exists at run time.
void cxDesignerModified(TControl*) {}

void cxDeflateRectByMargins(RECT& R, const RECT& AMargins) {
  R.left += AMargins.left;
  R.top += AMargins.top;
  R.right -= AMargins.right;
  R.bottom -= AMargins.bottom;
}

RECT cxGetControlRect(TControl* AControl) { return {0, 0, AControl->Width(), AControl->Height()}; }

bool cxIsControlHandle(TWinControl* AControl, HWND AHandle) { return AControl && AControl->Handle() == AHandle; }

bool cxIsWindowVisible(TWinControl* AControl) {
  return AControl->HandleAllocated() && IsWindowVisible(AControl->Handle());
}

// A window does not count as its own child. After the real window tree, the framework's child
// controls are searched too, which finds windows whose system parent differs from their control's
// parent. The recursion also puts the pop-up test to each child control that has a window, so a
// pop-up opened from a nested control counts; a child without a window is skipped with everything
// below it.
bool cxIsChildWindow(TWinControl* AParent, HWND AWnd) {
  if (!AParent->HandleAllocated()) return false;
  if (AWnd == AParent->Handle()) return false;
  if (IsChild(AParent->Handle(), AWnd)) return true;
  for (int i = 0; i < AParent->ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(AParent->Controls(i));
    if (!child || !child->HandleAllocated()) continue;
    if (child->Handle() == AWnd || cxIsChildWindow(child, AWnd) || IsChild(child->Handle(), AWnd)) return true;
  }
  return g_popupChildWindowTest && g_popupChildWindowTest(AParent, AWnd);
}

void cxSetPopupChildWindowTest(std::function<bool(TWinControl*, HWND)> ATest) {
  g_popupChildWindowTest = std::move(ATest);
}

POINT cxGetMouseCursorPos() {
  POINT p{};
  GetCursorPos(&p);
  return p;
}

TShiftState cxGetShiftState() {
  BYTE keys[256];
  GetKeyboardState(keys);
  TShiftState s;
  // Bit 0x80 means the key is down; the low bit is only the toggle state and is ignored.
  if (keys[VK_SHIFT] & 0x80) s.Include(ssShift);
  if (keys[VK_CONTROL] & 0x80) s.Include(ssCtrl);
  if (keys[VK_MENU] & 0x80) s.Include(ssAlt);
  if (keys[VK_LBUTTON] & 0x80) s.Include(ssLeft);
  if (keys[VK_RBUTTON] & 0x80) s.Include(ssRight);
  if (keys[VK_MBUTTON] & 0x80) s.Include(ssMiddle);
  return s;
}

void cxInvalidateFrame(HWND AWnd, const RECT& AOuter, const RECT& AInner, bool AErase) {
  if (IsRectEmpty(&AInner)) {
    InvalidateRect(AWnd, &AOuter, AErase);
    return;
  }
  // The left and right strips run the full height and the top and bottom ones fit between them, so
  // the corners are not covered twice. Outer {0, 0, 100, 50} with inner {2, 2, 98, 48} gives a top
  // strip of {2, 0, 98, 2}.
  const RECT strips[4] = {{AOuter.left, AOuter.top, AInner.left, AOuter.bottom},
                          {AInner.left, AOuter.top, AInner.right, AInner.top},
                          {AInner.left, AInner.bottom, AInner.right, AOuter.bottom},
                          {AInner.right, AOuter.top, AOuter.right, AOuter.bottom}};
  for (const RECT& r : strips) InvalidateRect(AWnd, &r, AErase);
}

void cxInvalidateWinControlRect(TWinControl* AControl, const RECT& R, bool AErase) {
  if (AControl->HandleAllocated()) InvalidateRect(AControl->Handle(), &R, AErase);
}

// Null before cxContainerModuleStartShared and again after cxContainerModuleStopShared.
TcxScreenCanvas* cxGetScreenCanvas() { return g_screenCanvas.get(); }

bool cxIsGetScrollBarInfoAvailable() { return g_getScrollBarInfoAvailable; }

// --- Module start-up ---

void cxControlsInitialize() {
  for (size_t i = 0; i < kCursorNames.size(); ++i) {
    HCURSOR cursor = LoadCursor(nullptr, kCursorNames[i]);
    if (!cursor) {
      cursor = MakeStandInCursor();
      g_cursors.push_back(cursor);
    }
    if (Screen) Screen->SetCursors(crcxDragCopy + static_cast<int>(i), cursor);
  }
}

void cxControlsFinalize() {
  // Set up before the check below, so the timers, the controller with its window, and the cursors
  // are released even when that check throws.
  TScopeExit done([] {
    g_trackingTimers.reset();
    g_settingsController.reset();
    for (HCURSOR c : g_cursors) DestroyCursor(c);
    g_cursors.clear();
  });
  // A caller that failed to stop its tracking before being destroyed.
  if (g_trackingTimers && !g_trackingTimers->empty()) throw Exception(u"MouseTrackingTimerList.Count <> 0");
}

void cxContainerModuleStartShared() {
  g_getScrollBarInfoAvailable = true;  // the window system always offers GetScrollBarInfo
  g_screenCanvas = std::make_unique<TcxScreenCanvas>();
}

void cxContainerModuleStopShared() { g_screenCanvas.reset(); }
