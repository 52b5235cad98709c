// TApplication: the message loop, exceptions, the main form, hints; TApplicationEvents.
#include <algorithm>

#include "platform/forms/ControlsInternal.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TestFailureReport.h"
#include "platform/win/Windows.h"

using namespace forms_internal;

// TApplicationEvents objects register and unregister through this pointer; one built while it is
// null gets no events.
TApplication* Application = nullptr;

// The text before the first bar: "Open|Opens a file" gives "Open". Without a bar both parts are
// the whole hint.
String GetShortHint(const String& Hint) {
  auto i = Hint.find(u'|');
  return i == String::npos ? Hint : Hint.substr(0, i);
}

// Cuts at the first bar only, so later bars stay in the long text.
String GetLongHint(const String& Hint) {
  auto i = Hint.find(u'|');
  return i == String::npos ? Hint : Hint.substr(i + 1);
}

namespace {
constexpr UINT_PTR kHintTimerId = 1;

// The nearest control with a hint of its own supplies the text; a null control gives an empty
// string.
String GetHint(TControl* Control) {
  for (TControl* c = Control; c; c = c->Parent())
    if (!c->Hint().empty()) return c->Hint();
  return String();
}

// Climbs by ShowHint, not by text, so the control found here may still take its words from a
// parent through GetHint.
TControl* GetHintControl(TControl* Control) {
  TControl* c = Control;
  while (c && !c->ShowHint()) c = c->Parent();
  if (c && c->ComponentState().Contains(csDesigning)) c = nullptr;
  return c;
}

// How far below the cursor's hot spot a hint window starts.
constexpr int kCursorHeightMargin = 20;

// The application whose hooks the controls call: the first one made. Another application object
// (a component made by a class-wide check, say) neither takes them over nor clears them when freed.
TApplication* g_hooksOwner = nullptr;
}  // namespace

TRENVIK_IMPLEMENT_CLASS(TApplication)

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  if (g_hooksOwner) return;
  g_hooksOwner = this;
  auto& hooks = ApplicationHooks();
  // The hooks capture this, so the destructor has to reset them before the object goes.
  hooks.HintMouseMessage = [this](TControl* c, const TMessage& m) {
    HintMouseMessage(c, MSG{nullptr, m.Msg, m.WParam, m.LParam, 0, {}});
  };
  hooks.ControlDestroying = [this](TControl* c) {
    // The pointer is cleared first, so CancelHint would return at once; its remaining steps are
    // therefore done here one by one.
    if (hintControl_ == c) {
      hintControl_ = nullptr;
      HideHint();
      StopHintTimer();
      hintActive_ = false;
    }
    if (mouseControl_ == c) mouseControl_ = nullptr;
    if (Screen && Screen->activeControl_ == c) Screen->activeControl_ = nullptr;
    // Forgetting a hint window that is being destroyed keeps the destructor from deleting it a
    // second time.
    if (c == hintWindow_) {
      hintWindow_ = nullptr;
      hintVisible_ = false;
    }
  };
  hooks.HandleException = [this](TObject* Sender) { HandleException(Sender); };
  hooks.CancelHint = [this] { CancelHint(); };
}

TApplication::~TApplication() {
  // The hooks go first, so that controls destroyed further down do not call back into an
  // application that is being taken apart.
  if (g_hooksOwner == this) {
    ApplicationHooks() = TApplicationHooks{};
    g_hooksOwner = nullptr;
  }
  StopHintTimer();
  if (hintWindow_) {
    THintWindow* w = hintWindow_;
    hintWindow_ = nullptr;
    delete w;
  }
  Destroying();
  // Owned forms get BeforeDestruction before DestroyComponents starts freeing anything. Counting
  // down keeps the indexes still to come in place if the form just called leaves the list.
  for (int i = ComponentCount() - 1; i >= 0; --i)
    if (auto* f = dynamic_cast<TCustomForm*>(Components(i))) f->BeforeDestruction();
  DestroyComponents();
  if (handle_) {
    DeallocateHWnd(handle_);
    handle_ = nullptr;
  }
}

void TApplication::Initialize() { Handle(); }

// Creates the application window on first use, so a hint timer or a message box can ask for it
// without Initialize having run.
HWND TApplication::Handle() {
  if (!handle_) {
    handle_ = AllocateHWnd([this](TMessage& m) { WndProc(m); });
    SetWindowText(handle_, title_.c_str());
  }
  return handle_;
}

String TApplication::ExeName() const { return ApplicationExeName(); }

bool TApplication::Active() const { return active_; }

void TApplication::CreateFormInstance(TClass FormClass, const std::function<void(TComponent*)>& Store) {
  if (!FormClass || !FormClass->InheritsFrom(TCustomForm::StaticClass()))
    throw EInvalidCast("Invalid class typecast");
  auto* form = static_cast<TCustomForm*>(FormClass->NewInstance(this));
  // The reference is stored before AfterConstruction so that code run from there can already reach
  // the form through it. If that step throws, the reference goes back to null before the form is
  // deleted.
  Store(form);
  try {
    form->AfterConstruction();
  } catch (...) {
    Store(nullptr);
    delete form;
    throw;
  }
  // The first form to finish AfterConstruction becomes the main form. One created from inside
  // another form's AfterConstruction therefore gets there before the outer one.
  if (!mainForm_) {
    form->HandleNeeded();
    mainForm_ = form;
  }
}

void TApplication::CreateForm(TClass FormClass, TComponent** Ref) {
  CreateFormInstance(FormClass, [Ref](TComponent* f) {
    if (Ref) *Ref = f;
  });
}

void TApplication::Run() {
  if (mainForm_ && showMainForm_) mainForm_->SetVisible(true);
  while (!terminated_) {
    // The try sits inside the loop, so an exception ends the handling of one message and not the
    // program.
    try {
      HandleMessage();
    } catch (...) {
      HandleException(this);
    }
  }
}

// Only posts the request: the loop ends once ProcessMessage takes WM_QUIT from the queue and sets
// terminated_.
void TApplication::Terminate() { PostQuitMessage(0); }

// True means a message was taken, WM_QUIT included; false means the queue was empty, which is the
// cue for Idle.
bool TApplication::ProcessMessage(MSG& Msg) {
  if (!PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (Msg.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  bool handled = false;
  if (OnMessage) OnMessage(Msg, handled);
  // Loops over a copy, because a handler may create another TApplicationEvents, which appends to
  // events_ and would invalidate the iteration.
  for (TApplicationEvents* e : std::vector<TApplicationEvents*>(events_)) {
    if (handled) break;
    if (e->OnMessage) e->OnMessage(Msg, handled);
  }
  // The order matters: IsHintMsg runs even for handled messages so that the hint can go away,
  // while IsKeyMsg sends the key to a control and must be skipped once a handler has taken it.
  if (!IsHintMsg(Msg) && !handled && !IsKeyMsg(Msg)) {
    TranslateMessage(&Msg);
    DispatchMessage(&Msg);
  }
  return true;
}

void TApplication::HandleMessage() {
  MSG msg;
  if (!ProcessMessage(msg)) Idle(msg);
}

// Drains the queue without going idle. A WM_QUIT met here still sets terminated_, so Run stops
// when control returns to it.
void TApplication::ProcessMessages() {
  MSG msg;
  while (ProcessMessage(msg)) {
  }
}

void TApplication::Idle(const MSG&) {
  DoMouseIdle();
  if (showHint_ && !mouseControl_) CancelHint();
  SetHint(GetLongHint(GetHint(mouseControl_)));
  // One flag is shared by all the idle handlers, and the last to write it wins. Left true, the
  // thread sleeps in WaitMessage; set to false, Idle returns at once and is called again while the
  // queue stays empty.
  bool done = true;
  try {
    if (auto& update = forms_internal::MenuHooks().UpdateActions) update();
    if (OnIdle) OnIdle(this, done);
    for (TApplicationEvents* e : std::vector<TApplicationEvents*>(events_))
      if (e->OnIdle) e->OnIdle(this, done);
  } catch (...) {
    HandleException(this);
  }
  if (done) WaitMessage();
}

void TApplication::DoMouseIdle() {
  POINT p;
  GetCursorPos(&p);
  TControl* control = FindDragTarget(p, true);
  if (control && control->ComponentState().Contains(csDesigning)) control = nullptr;
  TControl* capture = GetCaptureControl();
  if (mouseControl_ != control) {
    // While the mouse is captured, only the capturing control hears of entering and leaving. If a
    // captured button is left for a panel, the button gets CM_MOUSELEAVE but the panel gets no
    // CM_MOUSEENTER.
    if ((mouseControl_ && !capture) || (capture && mouseControl_ == capture))
      mouseControl_->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(mouseControl_));
    mouseControl_ = control;
    if ((mouseControl_ && !capture) || (capture && mouseControl_ == capture))
      mouseControl_->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(mouseControl_));
  }
}

// Offers the key to a control as CN_BASE plus the message before normal dispatch; a nonzero answer
// means it was consumed.
bool TApplication::IsKeyMsg(MSG& Msg) {
  if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST) return false;
  HWND wnd = GetCapture();
  if (!wnd) {
    // The focused window may be an inner one without a control of its own, so the search climbs to
    // the nearest parent that has one, falling back to the original window.
    wnd = Msg.hwnd;
    while (wnd && !FindControl(wnd)) wnd = GetParent(wnd);
    if (!wnd) wnd = Msg.hwnd;
  }
  return wnd && SendMessage(wnd, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
}

// Called for its effect on the hint; the result is false in either case, so the message itself
// goes on.
bool TApplication::IsHintMsg(MSG& Msg) {
  if (hintWindow_ && hintVisible_ && hintWindow_->IsHintMsg(Msg)) CancelHint();
  return false;
}

void TApplication::SetHint(const String& Value) {
  // Idle calls this on each pass, so without the test OnHint would fire again and again for the
  // same text.
  if (hint_ == Value) return;
  hint_ = Value;
  if (OnHint) OnHint(this);
  for (TApplicationEvents* e : std::vector<TApplicationEvents*>(events_))
    if (e->OnHint) e->OnHint(this);
}

void TApplication::SetShowHint(bool Value) {
  if (showHint_ == Value) return;
  showHint_ = Value;
  if (!Value) CancelHint();
}

// --- Exceptions ---

void TApplication::HandleException(TObject* Sender) {
  // Makes the capturing window let go of the mouse before a handler or a message box needs it.
  if (HWND capture = GetCapture()) SendMessage(capture, WM_CANCELMODE, 0, 0);
  auto handle = [&](Exception& E) {
    bool any = false;
    if (OnException) {
      any = true;
      OnException(Sender, E);
    }
    for (TApplicationEvents* e : std::vector<TApplicationEvents*>(events_)) {
      if (!e->OnException) continue;
      any = true;
      // Reset before each call, so only a cancel made during this handler stops the objects after
      // it.
      e->cancelled_ = false;
      e->OnException(Sender, E);
      if (e->cancelled_) break;
    }
    // The box is the fallback, shown only when no handler was assigned at all.
    if (!any) ShowException(E);
  };
  ++handlingException_;
  try {
    try {
      // Rethrows the current exception to find its type, so this method must be called from inside
      // a catch block; with no exception active the program would terminate. EAbort ends silently,
      // and foreign exceptions are wrapped so that handlers see one type.
      throw;
    } catch (EAbort&) {
    } catch (Exception& E) {
      handle(E);
    } catch (std::exception& E) {
      Exception wrapped(E.what());
      handle(wrapped);
    } catch (...) {
      Exception wrapped("Exception of an unknown kind");
      handle(wrapped);
    }
  } catch (...) {
    --handlingException_;
    throw;
  }
  --handlingException_;
}

void TApplication::ShowException(const Exception& E) {
  String msg = E.Message();
  // Adds a full stop only after characters that sort above it: "Disk full" becomes "Disk full.",
  // while a text ending in "." or "!" stays as it is.
  if (!msg.empty() && msg.back() > u'.') msg += u'.';
  // Under a test nobody would close the box: the test fails with the message instead, unless it
  // answers boxes itself.
  if (TestFailureReporter() && !forms_internal::MessageBoxHooked()) {
    TestFailureReporter()("Unhandled exception in an event handler: " + StringToUtf8(msg));
    return;
  }
  String title = title_;
  // Without a title the program's file name serves, cut at its last dot: "my.tool.exe" gives
  // "my.tool".
  if (title.empty()) {
    title = ExtractFileName(ExeName());
    auto dot = title.rfind(u'.');
    if (dot != String::npos) title.resize(dot);
  }
  MessageBox(msg, title, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const String& Text, const String& Caption, UINT Flags) {
  HWND owner = GetActiveWindow();
  if (!owner) owner = Handle();
  String caption = Caption;
  if (caption.empty()) caption = title_;
  return ::MessageBox(owner, Text, caption, Flags);
}

// --- Application window ---

void TApplication::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_TIMER:
      if (Message.WParam == kHintTimerId) HintTimerExpired();
      break;
    case WM_ACTIVATEAPP:
      SetActiveState(Message.WParam != 0);
      break;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE: {
      // The forms and their controls hear of it as the framework's notifications (the format
      // settings themselves are already current: the locale module keeps them).
      const UINT cm = Message.Msg == WM_SETTINGCHANGE ? CM_WININICHANGE : CM_SYSCOLORCHANGE;
      // The index is checked again at each step because a form's handler may close other forms and
      // shorten the list.
      if (Screen)
        for (int i = Screen->FormCount() - 1; i >= 0; --i)
          if (i < Screen->FormCount()) Screen->Forms(i)->Perform(cm, Message.WParam, Message.LParam);
      Message.Result = DefWindowProc(handle_, Message.Msg, Message.WParam, Message.LParam);
      break;
    }
    default:
      Message.Result = DefWindowProc(handle_, Message.Msg, Message.WParam, Message.LParam);
      break;
  }
}

void TApplication::SetActiveState(bool Value) {
  if (active_ == Value) return;
  active_ = Value;
  if (!Value) CancelHint();
  TNotifyEvent TApplication::*own = Value ? &TApplication::OnActivate : &TApplication::OnDeactivate;
  if (this->*own) (this->*own)(this);
  for (TApplicationEvents* e : std::vector<TApplicationEvents*>(events_)) {
    TNotifyEvent& ev = Value ? e->OnActivate : e->OnDeactivate;
    if (ev) ev(this);
  }
}

// --- Hints ---

void TApplication::StartHintTimer(int Value) {
  // One timer serves showing, hiding and reshowing; hintTimerKind_ tells HintTimerExpired which is
  // due. A pause of zero or less becomes 1 ms.
  StopHintTimer();
  SetTimer(Handle(), kHintTimerId, static_cast<UINT>(std::max(Value, 1)), nullptr);
  hintTimerOn_ = true;
}

void TApplication::StopHintTimer() {
  // Tests handle_ instead of calling Handle(), which would create the window just to stop a timer.
  if (hintTimerOn_ && handle_) KillTimer(handle_, kHintTimerId);
  hintTimerOn_ = false;
}

void TApplication::HintMouseMessage(TControl* Control, const MSG& Msg) {
  const POINT screen = Control->ClientToScreen(PointFromLParam(Msg.lParam));
  TControl* newHint = GetHintControl(FindDragTarget(screen, true));
  if (!newHint || !newHint->ShowHint()) {
    CancelHint();
    return;
  }
  // Moves inside the rectangle of the hint last shown for this control are ignored; otherwise each
  // would restart the pause.
  if (newHint != hintControl_ || !PtInRect(&hintCursorRect_, screen)) {
    // CancelHint clears hintActive_, so the state is saved and put back. It lets the next hint
    // follow after the short pause when the user moves from one control to another.
    const bool wasActive = hintActive_;
    int pause = wasActive ? hintShortPause_ : hintPause_;
    // The control may change the pause through the pointer before the timer starts.
    newHint->Perform(CM_HINTSHOWPAUSE, wasActive ? 1 : 0, reinterpret_cast<LPARAM>(&pause));
    CancelHint();
    hintActive_ = wasActive;
    hintControl_ = newHint;
    hintTimerKind_ = htShow;
    StartHintTimer(pause);
  }
}

void TApplication::HintTimerExpired() {
  // A Windows timer repeats until killed, so it is stopped before acting on it.
  StopHintTimer();
  if (hintTimerKind_ == htHide) {
    // Only the window goes: hintControl_ and hintActive_ stay, so the hint does not return while
    // the cursor rests there, and a neighbour's hint still comes after the short pause.
    HideHint();
  } else if (hintTimerKind_ == htShow || hintTimerKind_ == htReshow) {
    POINT p;
    GetCursorPos(&p);
    ActivateHint(p);
  }
}

void TApplication::ActivateHint(POINT CursorPos) {
  hintActive_ = false;
  // The mouse may have moved on during the pause; the hint is shown only if the same control is
  // still under it.
  if (!showHint_ || !hintControl_ || hintControl_ != GetHintControl(FindDragTarget(CursorPos, true))) return;
  THintInfo info;
  info.HintControl = hintControl_;
  info.HintPos = CursorPos;
  info.HintPos.y += kCursorHeightMargin;
  info.HintMaxWidth = Screen ? Screen->Width() : 1024;
  info.HintColor = hintColor_;
  info.CursorRect = hintControl_->BoundsRect();
  POINT clientOrigin = hintControl_->ClientOrigin();
  POINT parentOrigin{0, 0};
  if (hintControl_->Parent()) parentOrigin = hintControl_->Parent()->ClientOrigin();
  // Turns the bounds from the parent's client coordinates into the control's own. With the
  // parent's origin at (200,100) and the control's at (230,140), bounds starting at (30,40) move
  // by (-30,-40) to (0,0).
  OffsetRect(&info.CursorRect, parentOrigin.x - clientOrigin.x, parentOrigin.y - clientOrigin.y);
  info.CursorPos = hintControl_->ScreenToClient(CursorPos);
  info.HintStr = GetShortHint(GetHint(hintControl_));
  info.ReshowTimeout = 0;
  info.HideTimeout = hintHidePause_;
  info.HintWindowClass = HintWindowClass ? HintWindowClass : THintWindow::StaticClass();
  // A zero answer allows the hint, and the control may edit info on the way. After that a handler
  // can still refuse, which skips the handlers after it.
  bool canShow = hintControl_->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) == 0;
  if (canShow && OnShowHint) OnShowHint(info.HintStr, canShow, info);
  for (TApplicationEvents* e : std::vector<TApplicationEvents*>(events_))
    if (canShow && e->OnShowHint) e->OnShowHint(info.HintStr, canShow, info);
  // hintControl_ is tested again because a handler may have cancelled the hint or destroyed the
  // control.
  hintActive_ = canShow && hintControl_;
  if (hintActive_ && !info.HintStr.empty()) {
    // The window is kept between hints and replaced only when another class is asked for.
    if (hintWindow_ && hintWindow_->ClassType() != info.HintWindowClass) {
      THintWindow* old = hintWindow_;
      hintWindow_ = nullptr;
      delete old;
    }
    if (!hintWindow_) hintWindow_ = static_cast<THintWindow*>(info.HintWindowClass->NewInstance(this));
    hintWindow_->SetColor(info.HintColor);
    RECT r = hintWindow_->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
    OffsetRect(&r, info.HintPos.x, info.HintPos.y);
    if (Screen) {
      RECT area = Screen->DesktopRect();
      // The left and top edges are corrected last, so a hint larger than the desktop keeps its
      // beginning in view. On a desktop 1024 wide, a hint from 1000 to 1100 moves to 924 to 1024.
      if (r.right > area.right) OffsetRect(&r, area.right - r.right, 0);
      if (r.left < area.left) OffsetRect(&r, area.left - r.left, 0);
      if (r.bottom > area.bottom) OffsetRect(&r, 0, area.bottom - r.bottom);
      if (r.top < area.top) OffsetRect(&r, 0, area.top - r.top);
    }
    // Stored in screen coordinates because HintMouseMessage compares it with a screen point.
    POINT tl = hintControl_->ClientToScreen(POINT{info.CursorRect.left, info.CursorRect.top});
    POINT br = hintControl_->ClientToScreen(POINT{info.CursorRect.right, info.CursorRect.bottom});
    hintCursorRect_ = RECT{tl.x, tl.y, br.x, br.y};
    hintWindow_->ActivateHintData(r, info.HintStr, info.HintData);
    hintVisible_ = true;
    // A reshow time takes precedence over the hide time: the control is then asked again instead
    // of the hint being hidden.
    hintTimerKind_ = info.ReshowTimeout > 0 ? htReshow : htHide;
    StartHintTimer(info.ReshowTimeout > 0 ? info.ReshowTimeout : info.HideTimeout);
    return;
  }
  // Reached when the hint was refused or is empty; a control that gave a reshow time is still
  // asked again later.
  if (info.ReshowTimeout > 0) {
    hintTimerKind_ = htReshow;
    StartHintTimer(info.ReshowTimeout);
  } else {
    CancelHint();
  }
}

void TApplication::HideHint() {
  if (hintWindow_ && hintWindow_->HandleAllocated() && IsWindowVisible(hintWindow_->Handle()))
    ShowWindow(hintWindow_->Handle(), SW_HIDE);
  hintVisible_ = false;
}

void TApplication::CancelHint() {
  // Without a hint control there is nothing to cancel, so the frequent calls from mouse moves and
  // Idle cost little.
  if (!hintControl_) return;
  HideHint();
  hintControl_ = nullptr;
  hintActive_ = false;
  StopHintTimer();
}

// --- TApplicationEvents ---

TRENVIK_PUBLISHED(TApplicationEvents) {
  P.Event("OnException", &TApplicationEvents::OnException);
  P.Event("OnIdle", &TApplicationEvents::OnIdle);
  P.Event("OnHint", &TApplicationEvents::OnHint);
  P.Event("OnShowHint", &TApplicationEvents::OnShowHint);
  P.Event("OnMessage", &TApplicationEvents::OnMessage);
  P.Event("OnActivate", &TApplicationEvents::OnActivate);
  P.Event("OnDeactivate", &TApplicationEvents::OnDeactivate);
}

TApplicationEvents::TApplicationEvents(TComponent* AOwner) : TComponent(AOwner) {
  // Objects are appended as they are created, and that is the order in which their handlers run.
  if (Application) Application->events_.push_back(this);
}

TApplicationEvents::~TApplicationEvents() {
  if (Application) std::erase(Application->events_, this);
}

bool TApplication::HelpCommand(UINT Command, ULONG_PTR Data) {
  bool callHelp = true;
  bool result = false;
  if (OnHelp) result = OnHelp(Command, Data, callHelp);
  // OnHelp has to clear callHelp to keep its own result; otherwise the result of WinHelp replaces
  // it.
  if (callHelp) result = WinHelp(Handle(), helpFile_, Command, Data) != FALSE;
  return result;
}
