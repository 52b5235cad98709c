// TWinControl: the window, its creation over window classes, children, painting, and messages.
#include <algorithm>
#include <unordered_map>

#include "platform/classes/WeakComponent.h"
#include "platform/forms/ControlsInternal.h"
#include "platform/forms/Forms.h"
#include "platform/forms/native/Notify.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

using namespace forms_internal;

namespace {

// Finds the control behind a window. The map is built on first use and holds plain pointers, so
// entries must go when the window does: see DestroyWindowHandle and the WM_NCDESTROY step of
// FrameworkWndProc.
std::unordered_map<HWND, TWinControl*>& HandleMap() {
  static std::unordered_map<HWND, TWinControl*> map;
  return map;
}

// The control whose window is being made: it takes the window at its first message.
TWinControl* g_creationControl = nullptr;

// The procedures of the native classes the framework's window classes were made over.
std::unordered_map<String, WNDPROC>& ClassProcs() {
  static std::unordered_map<String, WNDPROC> map;
  return map;
}

// The next id for a child window created without one. WMDrawItem needs ids that differ, because it
// finds the child through GetDlgItem.
int g_nextControlId = 1000;

}  // namespace

void forms_internal::RegisterHandle(HWND Wnd, TWinControl* Control) { HandleMap()[Wnd] = Control; }
void forms_internal::UnregisterHandle(HWND Wnd) { HandleMap().erase(Wnd); }

// Returns null for a null handle and for windows the framework did not make, so callers can pass
// whatever the system hands them.
TWinControl* FindControl(HWND Handle) {
  if (!Handle) return nullptr;
  auto it = HandleMap().find(Handle);
  return it == HandleMap().end() ? nullptr : it->second;
}

// Climbs from the focused window through its parents, so focus inside a native window nested in a
// control is reported as that control's.
TWinControl* FindFocusedControl() {
  for (HWND h = GetFocus(); h; h = GetParent(h))
    if (TWinControl* c = FindControl(h)) return c;
  return nullptr;
}

TWinControl* FindVCLWindow(POINT Pos) {
  for (HWND h = WindowFromPoint(Pos); h; h = GetParent(h))
    if (TWinControl* c = FindControl(h)) return c;
  return nullptr;
}

// Climbs to the topmost parent and returns it if it is a form. A control not yet placed on a form,
// or rooted in a foreign window, gives null.
TCustomForm* GetParentForm(TControl* Control) {
  TControl* c = Control;
  while (c && c->Parent()) c = c->Parent();
  return dynamic_cast<TCustomForm*>(c);
}

// The procedure of every window class CreateWnd registers. It finds the control by handle, runs
// the message through MainWndProc and drops the link at WM_NCDESTROY, the last message a window
// gets.
LRESULT FrameworkWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TWinControl* control = FindControl(Wnd);
  // CreateWindowEx sends messages before it returns a handle, so the first message from an unknown
  // window claims the control being created. The pointer is cleared before anything is dispatched;
  // otherwise a window made while handling that message could claim the same control.
  if (!control && g_creationControl) {
    control = g_creationControl;
    g_creationControl = nullptr;
    control->AttachHandle(Wnd);
  }
  if (!control) return DefWindowProc(Wnd, Msg, WParam, LParam);
  TMessage m{Msg, WParam, LParam, 0};
  control->MainWndProc(m);
  // The map is asked again because the handler may have unregistered the window or freed the
  // control. The control is touched only while the map still names it.
  if (Msg == WM_NCDESTROY && FindControl(Wnd) == control) {
    UnregisterHandle(Wnd);
    if (control->handle_ == Wnd) control->handle_ = nullptr;
  }
  return m.Result;
}

// --- TWinControl ---

TRENVIK_PUBLISHED(TWinControl) {
  P.Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
  // Defaults as declared, though many classes make their controls otherwise: see IsTabStopStored.
  P.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
      .NoDefault()
      .Stored(&TWinControl::IsTabStopStored);
  P.Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D)
      .NoDefault()
      .Stored(&TWinControl::IsCtl3DStored);
  P.Property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D)
      .NoDefault()
      .Stored(&TWinControl::IsParentCtl3DStored);
  P.Property("ImeMode", &TWinControl::ImeMode, &TWinControl::SetImeMode).Default(imDontCare);
  P.Property("ImeName", &TWinControl::ImeName, &TWinControl::SetImeName);
  P.Event("OnEnter", &TWinControl::OnEnter);
  P.Event("OnExit", &TWinControl::OnExit);
  P.Event("OnKeyDown", &TWinControl::OnKeyDown);
  P.Event("OnKeyPress", &TWinControl::OnKeyPress);
  P.Event("OnKeyUp", &TWinControl::OnKeyUp);
}

TRENVIK_MESSAGE_MAP(TWinControl) {
  M.On(WM_PAINT, &TWinControl::WMPaint);
  M.On(WM_ERASEBKGND, &TWinControl::WMEraseBkgnd);
  M.On(WM_SIZE, &TWinControl::WMSize);
  M.On(WM_MOVE, &TWinControl::WMMove);
  M.On(WM_WINDOWPOSCHANGED, &TWinControl::WMWindowPosChanged);
  M.On(WM_SETFOCUS, &TWinControl::WMSetFocus);
  M.On(WM_KILLFOCUS, &TWinControl::WMKillFocus);
  M.On(WM_KEYDOWN, &TWinControl::WMKeyDown);
  M.On(WM_SYSKEYDOWN, &TWinControl::WMSysKeyDown);
  M.On(WM_KEYUP, &TWinControl::WMKeyUp);
  M.On(WM_SYSKEYUP, &TWinControl::WMKeyUp);
  M.On(WM_CHAR, &TWinControl::WMChar);
  M.On(WM_SETCURSOR, &TWinControl::WMSetCursor);
  M.On(WM_COMMAND, &TWinControl::WMCommand);
  M.On(WM_NOTIFY, &TWinControl::WMNotify);
  // These three owner-draw messages carry the child's id in WParam, so one handler can find the
  // child for all of them.
  M.On(WM_DRAWITEM, &TWinControl::WMDrawItem);
  M.On(WM_MEASUREITEM, &TWinControl::WMDrawItem);
  M.On(WM_DELETEITEM, &TWinControl::WMDrawItem);
  M.On(WM_NCDESTROY, &TWinControl::WMNCDestroy);
  M.On(WM_MOUSEWHEEL, &TWinControl::WMMouseWheel);
  M.On(WM_HSCROLL, &TWinControl::WMHScroll);
  M.On(WM_VSCROLL, &TWinControl::WMVScroll);
  for (UINT m : {WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORBTN, WM_CTLCOLORDLG,
                 WM_CTLCOLORSCROLLBAR, WM_CTLCOLORSTATIC})
    M.On(m, &TWinControl::WMCtlColor);
  M.On(CN_KEYDOWN, &TWinControl::CNKeyDown);
  M.On(CN_KEYUP, &TWinControl::CNKeyUp);
  M.On(CN_CHAR, &TWinControl::CNChar);
  M.On(CN_SYSKEYDOWN, &TWinControl::CNSysKeyDown);
  M.On(CN_SYSCHAR, &TWinControl::CNSysChar);
  M.On(CM_DIALOGKEY, &TWinControl::CMDialogKey);
  M.On(CM_DIALOGCHAR, &TWinControl::CMDialogChar);
  M.On(CM_ENTER, &TWinControl::CMEnter);
  M.On(CM_EXIT, &TWinControl::CMExit);
  M.On(CM_COLORCHANGED, &TWinControl::CMColorChanged);
  M.On(CM_FONTCHANGED, &TWinControl::CMFontChanged);
  M.On(CM_CTL3DCHANGED, &TWinControl::CMCtl3DChanged);
  M.On(CM_PARENTCTL3DCHANGED, &TWinControl::CMParentCtl3DChanged);
  M.On(CM_SHOWHINTCHANGED, &TWinControl::CMShowHintChanged);
  M.On(CM_VISIBLECHANGED, &TWinControl::CMVisibleChanged);
  M.On(CM_ENABLEDCHANGED, &TWinControl::CMEnabledChanged);
  M.On(CM_SHOWINGCHANGED, &TWinControl::CMShowingChanged);
  M.On(CM_TEXTCHANGED, &TWinControl::CMTextChanged);
  M.On(CM_CURSORCHANGED, &TWinControl::CMCursorChanged);
  M.On(CM_DRAG, &TWinControl::CMDrag);
  M.On(CM_INVALIDATE, &TWinControl::CMInvalidate);
  M.On(CM_FOCUSCHANGED, &TWinControl::CMFocusChanged);
  M.On(CM_SYSCOLORCHANGE, &TWinControl::CMSysColorChange);
  M.On(CM_WININICHANGE, &TWinControl::CMWinIniChange);
}

// No window is made here. It appears when Handle() is asked for or when UpdateShowing finds that
// the control should show.
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
  brush_ = std::make_unique<TBrush>();
  brush_->SetColor(Color());
}

// The new control has no owner, so the caller must delete it. Setting the parent window may
// already create the control's own window, through UpdateControlState.
TWinControl* TWinControl::CreateParented(HWND ParentWindow) {
  auto* c = new TWinControl(nullptr);
  c->SetParentWindow(ParentWindow);
  return c;
}

// The order matters: the form gives up its focus reference while the parent chain still leads to
// it, then the window goes while the children still exist. Destroying it takes the child windows
// along, and their WM_NCDESTROY clears each child's handle through FrameworkWndProc.
TWinControl::~TWinControl() {
  Destroying();
  if (Parent()) {
    if (TCustomForm* f = GetParentForm(this)) f->DefocusControl(this, true);
  }
  if (handle_) DestroyWindowHandle();
  // Every child goes: the tab list at once, not each child searched for (a parent of thousands).
  tabList_.clear();
  while (!controls_.empty()) {
    TControl* c = controls_.back();
    controls_.pop_back();
    // With its parent cleared, a windowed child's destructor skips the search for a form to
    // defocus.
    c->parent_ = nullptr;
    delete c;
  }
}

// --- The window ---

HWND TWinControl::Handle() {
  // Asking for the handle creates the window, and those of the parents, if there is none yet. Code
  // that merely wants to know whether a window exists must look at handle_.
  HandleNeeded();
  return handle_;
}

// Parents are made first, up the whole chain, since a child window needs its parent's handle.
// Visibility plays no part here, unlike in UpdateShowing.
void TWinControl::HandleNeeded() {
  if (handle_) return;
  if (Parent()) Parent()->HandleNeeded();
  CreateHandle();
}

// Ignored while the control has a parent control. A live window moves to a new non-null parent
// window; otherwise it is destroyed. The field is stored before UpdateControlState, which reads it
// to decide whether the control may show.
void TWinControl::SetParentWindow(HWND Value) {
  if (Parent() || parentWindow_ == Value) return;
  if (handle_ && Value) {
    ::SetParent(handle_, Value);
  } else {
    DestroyHandle();
  }
  parentWindow_ = Value;
  UpdateControlState();
}

bool TWinControl::Showing() const { return showing_; }

// Fills in the defaults from the control's current properties; a derived class adjusts them in its
// override. It also runs without a window being made: CMCtl3DChanged calls it to compare borders.
void TWinControl::CreateParams(TCreateParams& Params) {
  Params = TCreateParams{};
  Params.Caption = Text();
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (ControlStyle().Contains(csAcceptsControls)) {
    Params.Style |= WS_CLIPCHILDREN;
    Params.ExStyle |= WS_EX_CONTROLPARENT;
  }
  // At design time the window stays enabled even if the property says otherwise, matching
  // CMEnabledChanged.
  if (!ComponentState().Contains(csDesigning) && !Enabled()) Params.Style |= WS_DISABLED;
  if (tabStop_) Params.Style |= WS_TABSTOP;
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  // Parent()->Handle() creates the parent's window if it is still missing.
  Params.WndParent = Parent() ? Parent()->Handle() : parentWindow_;
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  // This procedure is the fallback for unhandled messages, not the one registered: CreateWnd keeps
  // it in defWndProc_ and registers FrameworkWndProc in its place.
  Params.WindowClass.lpfnWndProc = &DefWindowProc;
  Params.WindowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // No class background, because WMEraseBkgnd fills the window with the control's own brush.
  Params.WindowClass.hbrBackground = nullptr;
  Params.WinClassName = ClassName();
}

// Bases the window class on a registered native one. The native procedure comes along in
// WindowClass, ends up in defWndProc_ and so receives what DefaultHandler passes on. The name is
// cleared because CreateWnd registers the copy under WinClassName. Throws if the native class is
// unknown.
void TWinControl::CreateSubClass(TCreateParams& Params, const String& ClassName) {
  WNDCLASSEX wc;
  if (!GetClassInfoEx(nullptr, ClassName.c_str(), &wc))
    throw EOSError("Window class " + StringToUtf8(ClassName) + " is not registered");
  Params.WindowClass = wc;
  Params.WindowClass.style &= ~(CS_GLOBALCLASS | CS_OWNDC);
  Params.WindowClass.lpszClassName = nullptr;
}

// Turns the parameters into a window: checks the parent, makes sure the class runs through
// FrameworkWndProc, creates the window, then gives it an id and a font. Failure to get a handle
// throws.
void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // A child window cannot exist without a parent. The check is waived while the owner is being
  // read.
  if (!params.WndParent && (params.Style & WS_CHILD) &&
      !(Owner() && Owner()->ComponentState().Contains(csReading)))
    throw EInvalidOperation(StringToUtf8(u"Control '" + Name() + u"' has no parent window"));
  defWndProc_ = params.WindowClass.lpfnWndProc ? params.WindowClass.lpfnWndProc : &DefWindowProc;
  WNDCLASSEX existing;
  const bool registered = GetClassInfoEx(nullptr, params.WinClassName.c_str(), &existing);
  // A class already routed through FrameworkWndProc is reused. One registered under the same name
  // with another procedure is replaced, or its messages would bypass the control.
  if (!registered || existing.lpfnWndProc != &FrameworkWndProc) {
    if (registered) UnregisterClass(params.WinClassName.c_str(), nullptr);
    WNDCLASSEX wc = params.WindowClass;
    wc.lpfnWndProc = &FrameworkWndProc;
    wc.lpszClassName = params.WinClassName.c_str();
    RegisterClassEx(&wc);
    ClassProcs()[params.WinClassName] = defWndProc_;
  } else {
    auto it = ClassProcs().find(params.WinClassName);
    if (it != ClassProcs().end() && it->second != defWndProc_) it->second = defWndProc_;
  }
  CreateWindowHandle(params);
  if (!handle_) throw EOSError("Error creating window of " + StringToUtf8(ClassName()));
  // Child windows without an id get the next free number, the first 1000, the second 1001, so that
  // owner-draw messages can be traced back to them.
  if ((GetWindowLong(handle_, GWL_STYLE) & WS_CHILD) && GetWindowLong(handle_, GWL_ID) == 0)
    SetWindowLong(handle_, GWL_ID, g_nextControlId++);
  // A new window knows nothing of the control's font until it is told.
  Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 1);
}

// Publishes this control for FrameworkWndProc to claim during CreateWindowEx. The previous value
// is put back afterwards, so nested creations do not disturb each other and a failed one leaves no
// stale pointer.
void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  TWinControl* saved = g_creationControl;
  g_creationControl = this;
  HWND h = nullptr;
  {
    TScopeExit restore([&] { g_creationControl = saved; });
    h = CreateWindowEx(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(), Params.Style,
                       Params.X, Params.Y, Params.Width, Params.Height, Params.WndParent, nullptr, nullptr,
                       Params.Param);
  }
  // Normally the first message has attached the window already; this covers a window that arrives
  // without having done so.
  if (h && !handle_) AttachHandle(h);
}

void TWinControl::AttachHandle(HWND Wnd) {
  handle_ = Wnd;
  RegisterHandle(Wnd, this);
}

// Does nothing if a window exists. csCreating is set for the whole of CreateWnd and is cleared
// even when that throws.
void TWinControl::CreateHandle() {
  if (handle_) return;
  ControlState();
  SetControlState(ControlState() + TControlState{csCreating});
  {
    TScopeExit created([&] { SetControlState(ControlState() - TControlState{csCreating}); });
    CreateWnd();
  }
  if (Parent()) {
    // Keep the windows' z-order the same as the controls': a later control is above an earlier
    // one, as it is drawn and hit-tested, so the window goes just below the next one made.
    HWND above = HWND_TOP;
    auto& list = Parent()->controls_;
    auto it = std::find(list.begin(), list.end(), this);
    // Looks for the nearest later sibling that has a window. With siblings A, B, C where C has
    // one, making B places it directly below C; if no later sibling has one, B goes to the top.
    for (auto j = it == list.end() ? it : std::next(it); j != list.end(); ++j)
      if (auto* w = dynamic_cast<TWinControl*>(*j); w && w->handle_) {
        above = w->handle_;
        break;
      }
    SetWindowPos(handle_, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  for (TControl* c : controls_) c->UpdateAnchorRules();
}

// The window holds the text while it lives, so the text is read first and stored after the handle
// is gone. With the handle still set, SetTextValue would write to the window instead of the
// control's own field.
void TWinControl::DestroyWnd() {
  const String text = GetWindowTextString(handle_);
  DestroyWindowHandle();
  SetTextValue(text);
}

// The map entry is removed after DestroyWindow, so the messages sent during destruction still
// reach the control. The handle is kept in a local because WM_NCDESTROY already clears handle_ on
// the way.
void TWinControl::DestroyWindowHandle() {
  SetControlState(ControlState() + TControlState{csDestroyingHandle});
  HWND h = handle_;
  if (h) {
    DestroyWindow(h);
    UnregisterHandle(h);
  }
  handle_ = nullptr;
  showing_ = false;
  SetControlState(ControlState() - TControlState{csDestroyingHandle});
}

// Children go first, each through its own DestroyWnd, so each can save its text. Destroying only
// the parent would take their windows away without that step.
void TWinControl::DestroyHandle() {
  if (!handle_) return;
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  DestroyWnd();
}

void TWinControl::RecreateWnd() {
  if (!handle_) return;
  // The window is made again on the next UpdateControlState (at once when showing); a window that
  // had the focus gets it back, so a style change does not leave the form without a focused control.
  const bool wasFocused = GetFocus() == handle_;
  // This also resets showing_, which is what makes UpdateShowing see a change and show the new
  // window.
  DestroyHandle();
  UpdateControlState();
  if (wasFocused && handle_) ::SetFocus(handle_);
}

// Brings the window in line with whether the control should show. It is created if needed, the
// children's windows follow, and only then is this one shown through CM_SHOWINGCHANGED. Nothing
// shows while the control is being read or loaded.
void TWinControl::UpdateShowing() {
  const bool show = (Visible() || ComponentState().Contains(csDesigning)) &&
                    !ControlState().Contains(csReadingState) && !ComponentState().Contains(csLoading);
  if (show) {
    if (!handle_) CreateHandle();
    // Walks a copy, as creating windows runs handlers that may change the list of children.
    for (TControl* c : std::vector<TControl*>(controls_))
      if (auto* w = dynamic_cast<TWinControl*>(c)) w->UpdateShowing();
  }
  if (handle_ && showing_ != show) {
    // A drag started inside a window that stops showing has nothing left to drag.
    if (TControl* dragged = DragControl(); !show && dragged && (dragged == this || ContainsControl(dragged)))
      CancelDrag();
    // Set before the message because CMShowingChanged reads it, and put back if a handler throws,
    // so that a later call tries again.
    showing_ = show;
    try {
      Perform(CM_SHOWINGCHANGED, 0, 0);
    } catch (...) {
      showing_ = !show;
      throw;
    }
    if (!show)
      for (TControl* c : std::vector<TControl*>(controls_))
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->UpdateShowing();
  }
}

// Stops at the first ancestor that is not showing, since that ancestor's UpdateShowing will reach
// this control when its turn comes. The topmost control must be a form or have a parent window, or
// there is nowhere to show.
void TWinControl::UpdateControlState() {
  TWinControl* c = this;
  while (c->Parent()) {
    c = c->Parent();
    if (!c->Showing()) return;
  }
  if (dynamic_cast<TCustomForm*>(c) || c->parentWindow_) UpdateShowing();
}

// Shows or hides without moving, resizing, reordering or activating the window.
void TWinControl::CMShowingChanged(TMessage&) {
  constexpr UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(handle_, nullptr, 0, 0, 0, 0, flags | (showing_ ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// The form must let go of a hidden control's focus first. At design time a control without a
// window is left alone.
void TWinControl::CMVisibleChanged(TMessage& Message) {
  if (!Visible() && Parent()) {
    if (TCustomForm* f = GetParentForm(this)) f->DefocusControl(this, false);
  }
  if (!ComponentState().Contains(csDesigning) || handle_) UpdateControlState();
  (void)Message;
}

// Focus is given up before the window is disabled. The window itself is not disabled at design
// time.
void TWinControl::CMEnabledChanged(TMessage&) {
  if (!Enabled() && Parent()) {
    if (TCustomForm* f = GetParentForm(this)) f->DefocusControl(this, false);
  }
  if (handle_ && !ComponentState().Contains(csDesigning)) EnableWindow(handle_, Enabled());
  Invalidate();
}

// The end of the line for a message no handler took: without a window it goes to the inherited
// handler, otherwise to the native procedure kept in defWndProc_. Context menus and control
// colours are treated specially on the way.
void TWinControl::DefaultHandler(TMessage& Message) {
  if (!handle_) {
    inherited::DefaultHandler(Message);
    return;
  }
  switch (Message.Msg) {
    case WM_CONTEXTMENU:
      // The parent is offered the context menu first, and a nonzero result from it ends the
      // message here.
      if (Parent()) {
        Message.Result = Parent()->Perform(Message.Msg, Message.WParam, Message.LParam);
        if (Message.Result != 0) return;
      }
      break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      // The system asks the parent for a child's colours. The question is sent on to the child in
      // LParam as its CN_ counterpart, and the child answers in the cases below.
      Message.Result = SendMessage(reinterpret_cast<HWND>(Message.LParam), CN_BASE + Message.Msg,
                                   Message.WParam, Message.LParam);
      return;
    case CN_CTLCOLORMSGBOX:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORDLG:
    case CN_CTLCOLORSCROLLBAR:
    case CN_CTLCOLORSTATIC: {
      // The control sets its colours on the DC and returns its brush for the background. The brush
      // still belongs to brush_, so the receiver must not delete it.
      HDC dc = reinterpret_cast<HDC>(Message.WParam);
      SetTextColor(dc, ColorToColorRef(Font()->Color()));
      SetBkColor(dc, ColorToColorRef(brush_->Color()));
      Message.Result = reinterpret_cast<LRESULT>(brush_->Handle());
      return;
    }
    default:
      break;
  }
  Message.Result = CallWindowProc(defWndProc_, handle_, Message.Msg, Message.WParam, Message.LParam);
}

// Window messages enter the control here. A WindowProc that has been set replaces WndProc
// entirely, so it has to call WndProc itself for normal handling to go on.
void TWinControl::MainWndProc(TMessage& Message) {
  RunEvent(this, [&] {
    if (WindowProc)
      WindowProc(Message);
    else
      WndProc(Message);
  });
}

// Filters focus, hit-test, capture, mouse and key messages before the inherited dispatch. A case
// that returns swallows the message; one that breaks lets it continue to the handlers.
void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS:
      // If the form refuses the focus change, the message goes no further and the control does not
      // learn of the focus.
      if (TCustomForm* f = GetParentForm(this); f && !f->SetFocusedControl(this)) return;
      break;
    case WM_KILLFOCUS:
      if (ControlState().Contains(csFocusing)) return;
      break;
    case WM_NCHITTEST: {
      inherited::WndProc(Message);
      // A window that is transparent to the mouse must still catch it where a graphic child lies,
      // because that child has no window of its own to receive it.
      if (Message.Result == HTTRANSPARENT) {
        POINT p = ScreenToClient(PointFromLParam(Message.LParam));
        if (ControlAtPos(p, false)) Message.Result = HTCLIENT;
      }
      return;
    }
    case WM_CANCELMODE:
      // A graphic child captures the mouse through its parent's window, so the parent passes the
      // cancellation on to it.
      if (GetCapture() == handle_ && CaptureControl() && CaptureControl()->Parent() == this)
        CaptureControl()->Perform(WM_CANCELMODE, 0, 0);
      break;
    case WM_CAPTURECHANGED: {
      // Another window took the mouse from a graphic child's press: the press is cut short as by
      // the cancel-mode message. A release of our own (no taker) is the press ending normally.
      const HWND taker = reinterpret_cast<HWND>(Message.LParam);
      if (taker && taker != handle_ && CaptureControl() && CaptureControl()->Parent() == this)
        CaptureControl()->Perform(WM_CANCELMODE, 0, 0);
      break;
    }
    default:
      // Mouse messages are tried on the graphic children first. The wheel is left out, having its
      // own route through WMMouseWheel.
      if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && Message.Msg != WM_MOUSEWHEEL) {
        // A graphic child's handler (a speed button's click) may free this control.
        const TWeakComponent<TWinControl> self(this);
        if (IsControlMouseMsg(static_cast<TWMMouse&>(Message))) {
          // The weak reference is checked before handle_ is read, as the child's handler may have
          // freed this control. DefWindowProc is called directly, so the window's own native
          // procedure does not act on a press meant for the child.
          if (self && Message.Result == 0 && handle_)
            DefWindowProc(handle_, Message.Msg, Message.WParam, Message.LParam);
          return;
        }
      } else if (Message.Msg >= WM_KEYFIRST && Message.Msg <= WM_KEYLAST) {
        // Keys are dropped while this control is being dragged.
        if (Dragging()) return;
      }
      break;
  }
  inherited::WndProc(Message);
}

// Passes a mouse message to a graphic child and reports whether one took it. While this window has
// the capture, the capturing child gets the message even when the pointer is outside it; without
// such a child the window keeps the message for itself.
bool TWinControl::IsControlMouseMsg(TWMMouse& Message) {
  TControl* control = nullptr;
  if (handle_ && GetCapture() == handle_) {
    if (CaptureControl() && CaptureControl()->Parent() == this) control = CaptureControl();
  } else {
    control = ControlAtPos(Message.Pos(), false);
  }
  if (!control) return false;
  // Converts to the child's coordinates: a point at (50, 30) over a child at Left 40, Top 10
  // becomes (10, 20).
  POINT p{Message.XPos() - control->Left(), Message.YPos() - control->Top()};
  Message.Result = control->Perform(Message.Msg, Message.WParam, PointToLParam(p));
  return true;
}

// --- Children ---

void TWinControl::InsertControl(TControl* AControl) {
  // Sent before the child is in the list, while CM_CONTROLCHANGE follows once it is fully in
  // place. RemoveControl sends the two in the opposite order.
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
  controls_.push_back(AControl);
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) tabList_.push_back(w);
  AControl->parent_ = this;
  // While a form is being read, inherited look, window and layout are left for later. Otherwise
  // the parent's colour, font and hint settings are passed on before the window is made, so that
  // it starts out with them.
  if (!AControl->ComponentState().Contains(csReading)) {
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
      AControl->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
      w->UpdateControlState();
    } else if (handle_) {
      AControl->Invalidate();
    }
    AControl->UpdateAnchorRules();
    Realign();
  }
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
}

// The child loses focus and window, or has its area invalidated, while it still has its parent,
// because those steps need the parent to find the form or the window. Only then is it unlinked.
// The child is not freed.
void TWinControl::RemoveControl(TControl* AControl) {
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    if (TCustomForm* f = GetParentForm(w)) f->DefocusControl(w, true);
    w->DestroyHandle();
  } else if (handle_) {
    AControl->InvalidateControl(AControl->Visible(), false);
  }
  controls_.erase(std::remove(controls_.begin(), controls_.end(), AControl), controls_.end());
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), AControl), tabList_.end());
  AControl->parent_ = nullptr;
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
  // A parent being destroyed has no use for a new layout.
  if (!ComponentState().Contains(csDestroying)) Realign();
}

// Losing the parent destroys the window, unless a foreign parent window still holds it.
void TWinControl::SetParent(TWinControl* AParent) {
  if (Parent() == AParent) return;
  if (!AParent && handle_ && !parentWindow_) DestroyHandle();
  inherited::SetParent(AParent);
}

// A control counts as containing itself; null is contained in nothing.
bool TWinControl::ContainsControl(TControl* Control) const {
  while (Control && Control != this) Control = Control->Parent();
  return Control != nullptr;
}

// Searches from the last child to the first, because later children are drawn on top. A control
// within whose bounds the point falls can still decline it by answering CM_HITTEST with zero, and
// the search then goes on below it.
TControl* TWinControl::ControlAtPos(POINT Pos, bool AllowDisabled, bool AllowWinControls) {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    const bool windowed = dynamic_cast<TWinControl*>(c) != nullptr;
    if (windowed && !AllowWinControls) continue;
    if (!(c->Visible() || c->ComponentState().Contains(csDesigning))) continue;
    if (!(c->Enabled() || AllowDisabled)) continue;
    POINT p{Pos.x - c->Left(), Pos.y - c->Top()};
    RECT r{0, 0, c->Width(), c->Height()};
    if (PtInRect(&r, p) && c->Perform(CM_HITTEST, 0, PointToLParam(p)) != 0) return c;
  }
  return nullptr;
}

TControl* TWinControl::FindChildControl(const String& ControlName) const {
  for (TControl* c : controls_)
    if (SameText(c->Name(), ControlName)) return c;
  return nullptr;
}

// Sends the message to each child in turn until one sets a nonzero result. The loop runs over a
// copy, so a handler that adds or removes children does not upset it.
void TWinControl::Broadcast(TMessage& Message) {
  for (TControl* c : std::vector<TControl*>(controls_)) {
    if (c->WindowProc)
      c->WindowProc(Message);
    else
      c->WndProc(Message);
    if (Message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT Msg) {
  TMessage m{Msg, 0, 0, 0};
  Broadcast(m);
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TControl* c : controls_)
    if (c->Owner() == Root) Proc(c);
  // As the root (a form, a frame), the owned components without a parent (timers, menus, action
  // lists) are its children too.
  TComponent::GetChildren(Proc, Root);
}

// Moves a child within the list, which sets its drawing order. The new index is clamped after the
// removal: with three children and Order 5, two remain, so the child goes to index 2, the end. The
// windows' own z-order and the tab list are not touched.
void TWinControl::SetChildOrder(TComponent* Child, int Order) {
  auto* c = dynamic_cast<TControl*>(Child);
  if (!c || c->Parent() != this) return;
  auto it = std::find(controls_.begin(), controls_.end(), c);
  controls_.erase(it);
  controls_.insert(controls_.begin() + std::clamp<int>(Order, 0, static_cast<int>(controls_.size())), c);
}

void TWinControl::ReadState(TReader* Reader) {
  // Alignment is held back while the children arrive one by one. Each way out must re-enable it,
  // hence the catch block.
  DisableAlign();
  try {
    inherited::ReadState(Reader);
  } catch (...) {
    EnableAlign();
    throw;
  }
  // The children's TabOrder values were kept while reading: order the tab list by them.
  std::stable_sort(tabList_.begin(), tabList_.end(), [](TWinControl* a, TWinControl* b) {
    // As unsigned, the unset value -1 becomes 4294967295 and sorts last. The stable sort keeps
    // such controls in the order they were added.
    const unsigned ka = static_cast<unsigned>(a->tabOrderRead_), kb = static_cast<unsigned>(b->tabOrderRead_);
    return ka < kb;
  });
  for (TWinControl* c : tabList_) c->tabOrderRead_ = -1;
  EnableAlign();
}

// Catches up on what was skipped during reading: the parent's 3-D setting, the layout and the
// window.
void TWinControl::Loaded() {
  inherited::Loaded();
  if (parentCtl3D_ && Parent()) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
  Realign();
  if (handle_ || (Parent() && Parent()->Showing())) UpdateControlState();
}

// --- Placement ---

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  forms_internal::FitBounds(ALeft, ATop, AWidth, AHeight);
  if (!ComponentState().Contains(csLoading)) {
    int w = AWidth, h = AHeight;
    // CanResize may adjust the size through its arguments or refuse it, in which case the current
    // size stays while the position can still change. Loading skips this step.
    if (!CanResize(w, h)) {
      w = Width();
      h = Height();
    }
    AWidth = w;
    AHeight = h;
  }
  // Again after the constraints, which may ask for any size a form file gave them.
  forms_internal::FitBounds(ALeft, ATop, AWidth, AHeight);
  if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height()) return;
  if (handle_ && !IsIconic(handle_)) {
    // WM_WINDOWPOSCHANGED brings the rectangle the window took.
    SetWindowPos(handle_, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    // With no live window, or a minimized one, no WM_SIZE will follow, so the bounds are stored
    // directly and the layout and Resize are run here.
    const bool resized = AWidth != Width() || AHeight != Height();
    UpdateBoundsRect(RECT{ALeft, ATop, ALeft + AWidth, ATop + AHeight});
    if (resized) {
      Realign();
      if (!ComponentState().Contains(csLoading)) Resize();
    }
  }
  UpdateAnchorRules();
  RequestAlign();
}

void TWinControl::UpdateBoundsRect(const RECT& R) { inherited::UpdateBoundsRect(R); }

// Prefers the real window's client area, which leaves out borders and scroll bars.
RECT TWinControl::ClientRect() {
  if (handle_) {
    RECT r;
    GetClientRect(handle_, &r);
    return r;
  }
  return inherited::ClientRect();
}

POINT TWinControl::ClientOrigin() {
  // The conversion needs a window, so calling this creates one if necessary.
  POINT p{0, 0};
  ::ClientToScreen(Handle(), &p);
  return p;
}

// Takes the bounds the window really got, which may differ from those requested. For a child,
// screen coordinates become the parent's: a left edge at 110 with the parent's client area
// starting at 100 gives Left 10.
void TWinControl::WMWindowPosChanged(TMessage& Message) {
  if (handle_ && !IsIconic(handle_)) {
    RECT r;
    GetWindowRect(handle_, &r);
    if (GetWindowLong(handle_, GWL_STYLE) & WS_CHILD) {
      POINT pts[2] = {{r.left, r.top}, {r.right, r.bottom}};
      MapWindowPoints(nullptr, GetParent(handle_), pts, 2);
      r = RECT{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
    }
    inherited::UpdateBoundsRect(r);
  }
  // Called last because DefWindowProc sends WM_MOVE and WM_SIZE from here, and their handlers
  // should find the new bounds already stored.
  DefaultHandler(Message);
}

void TWinControl::WMMove(TMessage& Message) { DefaultHandler(Message); }

// The native procedure adapts to the size first; then the children are aligned and Resize is
// called.
void TWinControl::WMSize(TWMSize& Message) {
  DefaultHandler(Message);
  Realign();
  if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::SetZOrder(bool TopMost) {
  inherited::SetZOrder(TopMost);
  if (handle_)
    SetWindowPos(handle_, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// --- Text ---

String TWinControl::GetText() {
  // A live window is the source of the text, since the user may have typed into it.
  if (handle_) return GetWindowTextString(handle_);
  return inherited::GetText();
}

void TWinControl::SetTextValue(const String& Value) {
  if (handle_)
    SetWindowText(handle_, Value.c_str());
  else
    inherited::SetTextValue(Value);
}

void TWinControl::CMTextChanged(TMessage&) {}

// --- Painting ---

void TWinControl::Invalidate() {
  // An opaque control paints its whole area itself, so erasing beforehand would only cause
  // flicker.
  if (handle_) InvalidateRect(handle_, nullptr, !ControlStyle().Contains(csOpaque));
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::InvalidateFrame() {
  if (handle_)
    RedrawWindow(handle_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TWinControl::CMInvalidate(TMessage&) { Invalidate(); }

void TWinControl::WMPaint(TWMPaint& Message) { PaintHandler(Message); }

// Paints the window's own content, then the graphic children over it. A DC carried by the message
// is used as it is, as in PaintTo; otherwise BeginPaint supplies one, and EndPaint must match it
// even when painting throws.
void TWinControl::PaintHandler(TWMPaint& Message) {
  PAINTSTRUCT ps;
  HDC dc = Message.DC();
  if (!dc) dc = BeginPaint(handle_, &ps);
  try {
    const int saved = SaveDC(dc);
    bool any = true;
    for (TControl* c : controls_) {
      if (dynamic_cast<TWinControl*>(c)) continue;
      if ((c->Visible() || c->ComponentState().Contains(csDesigning)) && c->ControlStyle().Contains(csOpaque))
        if (ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()) ==
            NULLREGION) {
          any = false;
          break;
        }
    }
    if (any) PaintWindow(dc);
    // The full clip region has to return before the children are painted, or the opaque ones would
    // be clipped away.
    RestoreDC(dc, saved);
    PaintControls(dc, nullptr);
  } catch (...) {
    if (!Message.DC()) EndPaint(handle_, &ps);
    throw;
  }
  if (!Message.DC()) EndPaint(handle_, &ps);
}

// Hands the DC to the native procedure in WParam, the way common controls accept one to draw on.
void TWinControl::PaintWindow(HDC DC) {
  TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(DC), 0, 0};
  DefaultHandler(m);
}

// Paints the graphic children from First on, or from the start if First is null or not a child.
// Each draws with its own top left corner as the origin and is clipped to its bounds; saving and
// restoring the DC keeps one child's settings from the next.
void TWinControl::PaintControls(HDC DC, TControl* First) {
  auto it = controls_.begin();
  if (First) {
    auto f = std::find(controls_.begin(), controls_.end(), First);
    if (f != controls_.end()) it = f;
  }
  for (; it != controls_.end(); ++it) {
    TControl* c = *it;
    if (dynamic_cast<TWinControl*>(c)) continue;
    if (!(c->Visible() || c->ComponentState().Contains(csDesigning))) continue;
    RECT r = c->BoundsRect();
    if (!RectVisible(DC, &r)) continue;
    if (ControlState().Contains(csPaintCopy))
      c->SetControlState(c->ControlState() + TControlState{csPaintCopy});
    const int saved = SaveDC(DC);
    OffsetViewportOrgEx(DC, c->Left(), c->Top(), nullptr);
    IntersectClipRect(DC, 0, 0, c->Width(), c->Height());
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    RestoreDC(DC, saved);
    c->SetControlState(c->ControlState() - TControlState{csPaintCopy});
  }
}

// Draws the control and its visible child windows on any DC. Each level shifts the origin by its
// own position, so nested offsets add up: a child at 10 inside one at 20 is drawn at 30.
// csPaintCopy marks the time during which this happens.
void TWinControl::PaintTo(HDC DC, int X, int Y) {
  SetControlState(ControlState() + TControlState{csPaintCopy});
  const int saved = SaveDC(DC);
  OffsetViewportOrgEx(DC, X, Y, nullptr);
  IntersectClipRect(DC, 0, 0, Width(), Height());
  Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), reinterpret_cast<LPARAM>(DC));
  Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible()) w->PaintTo(DC, w->Left(), w->Top());
  RestoreDC(DC, saved);
  SetControlState(ControlState() - TControlState{csPaintCopy});
}

void TWinControl::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  RECT r = ClientRect();
  FillRect(Message.DC(), &r, brush_->Handle());
  // A nonzero result tells the system that the background has been erased.
  Message.Result = 1;
}

// --- Appearance ---

void TWinControl::CMColorChanged(TMessage&) {
  // The brush is updated before repainting, as both the erase and the CN_CTLCOLOR answers use it.
  brush_->SetColor(Color());
  NotifyControls(CM_PARENTCOLORCHANGED);
  Invalidate();
}

void TWinControl::CMFontChanged(TMessage&) {
  if (handle_) Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
  NotifyControls(CM_PARENTFONTCHANGED);
  Invalidate();
}

void TWinControl::SetCtl3D(bool Value) {
  if (ctl3D_ == Value) return;
  ctl3D_ = Value;
  // A value set directly ends the following of the parent's.
  parentCtl3D_ = false;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::SetParentCtl3D(bool Value) {
  if (parentCtl3D_ == Value) return;
  parentCtl3D_ = Value;
  // During reading the parent's value is not fetched; Loaded does that.
  if (Parent() && !ComponentState().Contains(csReading)) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

void TWinControl::CMCtl3DChanged(TMessage&) {
  NotifyControls(CM_PARENTCTL3DCHANGED);
  if (!handle_) return;
  // A border the 3-D look chooses is the window's own style, fixed when it was made: a window whose
  // parameters now ask for another border is made again; any other look is painted again.
  TCreateParams params;
  CreateParams(params);
  // XOR leaves the bits that differ between the wanted and the current style, and the mask keeps
  // just the border bit of each, so other style differences do not cause the window to be remade.
  const bool borderChanged =
      ((params.Style ^ static_cast<DWORD>(GetWindowLong(handle_, GWL_STYLE))) & WS_BORDER) != 0 ||
      ((params.ExStyle ^ static_cast<DWORD>(GetWindowLong(handle_, GWL_EXSTYLE))) & WS_EX_CLIENTEDGE) != 0;
  if (borderChanged)
    RecreateWnd();
  else
    Invalidate();
}

void TWinControl::CMParentCtl3DChanged(TMessage&) {
  if (parentCtl3D_ && Parent()) {
    // Unchanged children send nothing further, so the notice stops where the value already agrees.
    if (ctl3D_ != Parent()->Ctl3D()) {
      ctl3D_ = Parent()->Ctl3D();
      Perform(CM_CTL3DCHANGED, 0, 0);
    }
  }
}

void TWinControl::CMShowHintChanged(TMessage&) { NotifyControls(CM_PARENTSHOWHINTCHANGED); }

void TWinControl::CMSysColorChange(TMessage& Message) {
  Broadcast(Message);
  Message.Result = 0;
}

// A control formats its dates, times and numbers as it paints them: with the regional settings
// changed, each paints again (its graphic controls with it), so none shows the old forms.
void TWinControl::CMWinIniChange(TMessage& Message) {
  Broadcast(Message);
  Invalidate();
  Message.Result = 0;
}

void TWinControl::SetBorderWidth(int Value) {
  if (borderWidth_ == Value) return;
  borderWidth_ = Value;
  Realign();
  Invalidate();
}

void TWinControl::CMCursorChanged(TMessage&) {
  POINT p;
  GetCursorPos(&p);
  // The system asks for the cursor when the mouse moves; with the pointer resting on the window,
  // the question is put here so that the change shows at once.
  if (handle_ && WindowFromPoint(p) == handle_)
    SendMessage(handle_, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle_), HTCLIENT);
}

// The application-wide cursor comes first, then that of the graphic child under the pointer, then
// the control's own, with crDefault passing the choice to the next. Non-client areas and messages
// that concern a child window go to the default handling.
void TWinControl::WMSetCursor(TMessage& Message) {
  if (LOWORD(Message.LParam) == HTCLIENT && reinterpret_cast<HWND>(Message.WParam) == handle_) {
    TCursor cursor = Screen ? Screen->Cursor() : crDefault;
    if (cursor == crDefault) {
      POINT p;
      GetCursorPos(&p);
      p = ScreenToClient(p);
      TControl* c = ControlAtPos(p, false);
      if (c) cursor = c->Cursor();
      if (cursor == crDefault) cursor = Cursor();
    }
    if (cursor != crDefault && Screen) {
      ::SetCursor(Screen->Cursors(cursor));
      Message.Result = 1;
      return;
    }
  }
  DefaultHandler(Message);
}

// --- Reflection of child notifications ---

namespace {
// Sends a message the parent received back to the child it is about, shifted by CN_BASE so the
// child can tell it from its own. False means that the window is not a framework control and the
// caller should use the default handling.
bool ReflectTo(HWND Child, TMessage& Message) {
  TWinControl* c = FindControl(Child);
  if (!c) return false;
  Message.Result = c->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
  return true;
}
}  // namespace

void TWinControl::WMCommand(TWMCommand& Message) {
  if (!ReflectTo(Message.Ctl(), Message)) DefaultHandler(Message);
}

void TWinControl::WMNotify(TMessage& Message) {
  auto* hdr = reinterpret_cast<NMHDR*>(Message.LParam);
  if (!hdr || !ReflectTo(hdr->hwndFrom, Message)) DefaultHandler(Message);
}

void TWinControl::WMDrawItem(TMessage& Message) {
  // A zero id belongs to a menu, not to a child control, and goes to the default handler.
  HWND child = Message.WParam && handle_ ? GetDlgItem(handle_, static_cast<int>(Message.WParam)) : nullptr;
  if (!child || !ReflectTo(child, Message)) DefaultHandler(Message);
}

void TWinControl::WMHScroll(TMessage& Message) {
  // A null LParam means the window's own scroll bar; otherwise it is the handle of a scroll bar
  // control.
  if (!Message.LParam || !ReflectTo(reinterpret_cast<HWND>(Message.LParam), Message)) DefaultHandler(Message);
}

void TWinControl::WMVScroll(TMessage& Message) {
  if (!Message.LParam || !ReflectTo(reinterpret_cast<HWND>(Message.LParam), Message)) DefaultHandler(Message);
}

void TWinControl::WMCtlColor(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::WMNCDestroy(TMessage& Message) {
  // The native procedure cleans up while handle_ is still set; FrameworkWndProc clears it after
  // this handler returns.
  DefaultHandler(Message);
  showing_ = false;
}

void TWinControl::WMMouseWheel(TWMMouseWheel& Message) {
  // The wheel is offered to the control as CM_MOUSEWHEEL first and reaches the native procedure
  // only if the result stays zero. Its handler may free the control, so the weak reference is
  // checked before anything else is touched.
  TMessage m{CM_MOUSEWHEEL, Message.WParam, Message.LParam, 0};
  const TWeakComponent<TWinControl> self(this);
  if (WindowProc)
    WindowProc(m);
  else
    WndProc(m);
  if (!self) return;
  if (m.Result == 0)
    DefaultHandler(Message);
  else
    Message.Result = m.Result;
}

// --- Utility windows ---

namespace {
std::unordered_map<HWND, TWndMethod>& UtilityMethods() {
  static std::unordered_map<HWND, TWndMethod> map;
  return map;
}

// Messages for a window without a registered method, such as those sent while it is being created
// or destroyed, get the system's default handling.
LRESULT UtilityWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto it = UtilityMethods().find(Wnd);
  if (it == UtilityMethods().end() || !it->second) return DefWindowProc(Wnd, Msg, WParam, LParam);
  TWndMethod method = it->second;  // the method may deallocate the window
  TMessage m{Msg, WParam, LParam, 0};
  RunEvent(nullptr, [&] { method(m); });
  return m.Result;
}
}  // namespace

// Makes a hidden window that just delivers messages to Method; the window class is registered on
// the first call. The method is stored after creation, so it does not see the creation messages.
// The caller must release the window with DeallocateHWnd.
HWND AllocateHWnd(TWndMethod Method) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSEX wc;
    wc.lpfnWndProc = &UtilityWndProc;
    wc.lpszClassName = u"TPUtilWindow";
    RegisterClassEx(&wc);
    registered = true;
  }
  HWND h = CreateWindowEx(WS_EX_TOOLWINDOW, u"TPUtilWindow", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                          nullptr, nullptr);
  UtilityMethods()[h] = std::move(Method);
  return h;
}

void DeallocateHWnd(HWND Wnd) {
  // The method is forgotten first, so the messages of the destruction no longer reach an object
  // that may itself be going away.
  UtilityMethods().erase(Wnd);
  if (IsWindow(Wnd)) DestroyWindow(Wnd);
}
