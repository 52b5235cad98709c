/*
 * Places, shows and closes pop-up windows. A show fixes the size first, then the position from the
 * owner's rectangle and the monitor's work area, and only then makes the window visible. The
 * drop-down class also keeps every shown instance in one list, and membership of that list, not
 * visibility, is what counts as shown; the thread hooks read the same list. Event handlers run in
 * the middle of showing, looping and closing and may free the pop-up, so those paths hold a weak
 * link to it and test the link before touching members again.
 */
#include "cx/foundation/cxPopupWindow.h"
#include "platform/rtl/ScopeExit.h"

#include <algorithm>
#include <vector>

#include "platform/classes/WeakComponent.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TcxPopupWindow)
TRENVIK_IMPLEMENT_CLASS(TcxCustomPopupWindow)

namespace popup_internal {
// The list holds plain pointers and owns nothing: Popup and CreateWnd add to it, ClosePopup and
// the destructor take out. Its order is the order of showing, which Deactivate relies on to close
// the last opened first.
std::vector<TcxCustomPopupWindow*>& ShownPopups() {
  static std::vector<TcxCustomPopupWindow*> list;
  return list;
}
}  // namespace popup_internal

using popup_internal::ShownPopups;

const std::vector<TcxCustomPopupWindow*>& cxShownPopups() { return ShownPopups(); }

// --- Placement ---

namespace {

// The direction decides which axis lies outside the owner's rectangle; on the other axis the edges
// are lined up. For an owner of (100,100)-(200,120) and a pop-up of 50 by 80, vertical with left
// and bottom gives (100,120), while horizontal with right and top gives (200,100). Centring works
// the same in both directions.
void PlaceByAlignment(const RECT& O, SIZE S, TcxPopupPlacement ADirection, TcxPopupHorzAlignment H,
                      TcxPopupVertAlignment V, int& X, int& Y) {
  if (H == phaCenter) X = (O.left + O.right - S.cx) / 2;
  if (V == pvaCenter) Y = (O.top + O.bottom - S.cy) / 2;
  if (ADirection == ppVertical) {
    if (H == phaLeft) X = O.left;
    if (H == phaRight) X = O.right - S.cx;
    if (V == pvaTop) Y = O.top - S.cy;
    if (V == pvaBottom) Y = O.bottom;
  } else {
    if (H == phaLeft) X = O.left - S.cx;
    if (H == phaRight) X = O.right;
    if (V == pvaTop) Y = O.top;
    if (V == pvaBottom) Y = O.bottom - S.cy;
  }
}

}  // namespace

// Places once as asked, flips to the opposite side if that placement overflows and the other side
// has more room, then places again and clamps. With a work area 0 to 600 high, an owner from 500
// to 520 and a pop-up 100 high, bottom gives y = 520 and an end at 620; 500 pixels above beat 80
// below, so it flips to top and y = 400.
POINT cxCalculatePopupPosition(const RECT& O, SIZE S, const RECT& W, TcxPopupPlacement ADirection,
                               TcxPopupHorzAlignment H, TcxPopupVertAlignment V) {
  int x = 0, y = 0;
  PlaceByAlignment(O, S, ADirection, H, V, x, y);
  if (ADirection == ppVertical) {
    // Equal room counts as not more above. On a tie a pop-up asked for below stays there, while
    // one asked for above that does not fit goes below.
    const bool moreRoomAbove = (W.bottom - O.bottom) < (O.top - W.top);
    if (V == pvaBottom && W.bottom < y + S.cy && moreRoomAbove) V = pvaTop;
    else if (V == pvaTop && y < W.top && !moreRoomAbove) V = pvaBottom;
  } else {
    const bool moreRoomLeft = (W.right - O.right) < (O.left - W.left);
    if (H == phaRight && W.right < x + S.cx && moreRoomLeft) H = phaLeft;
    else if (H == phaLeft && x < W.left && !moreRoomLeft) H = phaRight;
  }
  // The alignment may have changed, so both coordinates are worked out afresh; without a flip this
  // gives the same point again.
  PlaceByAlignment(O, S, ADirection, H, V, x, y);
  // Clamping x is for the axis along the owner's edge, or for a centred pop-up. A pop-up set to
  // the left or right of its owner is left unclamped in x, since pushing it back would cover the
  // owner. The right edge is corrected before the left, so a pop-up wider than the work area keeps
  // its left edge in view.
  if (ADirection == ppVertical || H == phaCenter) {
    if (x + S.cx > W.right) x = W.right - S.cx;
    if (x < W.left) x = W.left;
  }
  if (ADirection == ppHorizontal || V == pvaCenter) {
    if (y + S.cy > W.bottom) y = W.bottom - S.cy;
    if (y < W.top) y = W.top;
  }
  return {x, y};
}

// --- TcxPopupWindow ---

TRENVIK_MESSAGE_MAP(TcxPopupWindow) {
  M.On(WM_ACTIVATE, &TcxPopupWindow::WMActivate);
  M.On(WM_ACTIVATEAPP, &TcxPopupWindow::WMActivateApp);
  M.On(CM_VISIBLECHANGED, &TcxPopupWindow::CMVisibleChanged);
}

TcxPopupWindow::TcxPopupWindow() : TForm(nullptr) {
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  cxCanvas_ = std::make_unique<TcxCanvas>(TForm::Canvas());
}

TcxPopupWindow::~TcxPopupWindow() = default;

// The widths must be read before frameStyle_ changes, because GetBorderWidth depends on it. A
// child at 2 under a double bevel goes back to 0, and CalculateSize later adds the new frame's
// width.
void TcxPopupWindow::SetFrameStyle(TcxPopupFrame Value) {
  const int dx = GetBorderWidth(0), dy = GetBorderWidth(1);
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    c->SetBounds(c->Left() - dx, c->Top() - dy, c->Width(), c->Height());
  }
  frameStyle_ = Value;
}

// The side is ignored here: a frame is equally thick all round. The values have to match what
// DrawFrame paints, or children would overlap the frame.
int TcxPopupWindow::GetFrameWidth(int) {
  switch (frameStyle_) {
    case pfLine:
    case pfBevel: return 1;
    case pfDoubleBevel: return 2;
    default: return 0;
  }
}

void TcxPopupWindow::InitPopup() {
  if (ownerParent_) Font()->Assign(ownerParent_->Font());
}

// The owner's bounds are in the client coordinates of ownerParent_ and are converted to screen
// coordinates here; with no parent set they are taken as screen coordinates already.
void TcxPopupWindow::CalculatePosition() {
  RECT o = ownerBounds_;
  if (ownerParent_) {
    const POINT tl = ownerParent_->ClientToScreen({o.left, o.top});
    o = {tl.x, tl.y, tl.x + (o.right - o.left), tl.y + (o.bottom - o.top)};
  }
  // The work area of the monitor the first placement lands on.
  int x = 0, y = 0;
  PlaceByAlignment(o, {Width(), Height()}, direction_, alignHorz_, alignVert_, x, y);
  const RECT w = cxGetMonitorWorkArea({x, y});
  const POINT p = cxCalculatePopupPosition(o, {Width(), Height()}, w, direction_, alignHorz_, alignVert_);
  SetBounds(p.x, p.y, Width(), Height());
}

// Fits the window around its children and shifts them inward by the left and top borders. A single
// child reaching to 100 with borders of 1 gives a width of 1 + 100 + 1 = 102.
void TcxPopupWindow::CalculateSize() {
  if (!adjustable_) return;
  int right = 0, bottom = 0;
  const int dx = GetBorderWidth(0), dy = GetBorderWidth(1);
  // Moving one child can carry others along (an inner list box's look-and-feel scroll bars follow
  // it): each child is measured where it stood before any move, and one already carried is not
  // moved again.
  std::vector<RECT> before;
  for (int i = 0; i < ControlCount(); ++i) before.push_back(Controls(i)->BoundsRect());
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    const RECT& b = before[static_cast<size_t>(i)];
    right = std::max<int>(right, b.right);
    bottom = std::max<int>(bottom, b.bottom);
    if (c->Left() == b.left && c->Top() == b.top) c->SetBounds(b.left + dx, b.top + dy, c->Width(), c->Height());
  }
  int w = Width(), h = Height();
  // An extent of 0 means no child reaches past the origin on that axis, and the present width or
  // height is kept.
  if (right != 0) w = dx + right + GetBorderWidth(2);
  if (bottom != 0) h = dy + bottom + GetBorderWidth(3);
  SetBounds(Left(), Top(), w, h);
}

// The size must be settled before the position, which uses Width and Height to align, flip and
// clamp.
void TcxPopupWindow::ShowPopup() {
  InitPopup();
  CalculateSize();
  CalculatePosition();
  Show();
}

void TcxPopupWindow::DrawFrame() {
  RECT r{0, 0, Width(), Height()};
  switch (frameStyle_) {
    case pfLine: cxCanvas_->FrameRect(r, frameColor_, 1); break;
    case pfBevel: cxCanvas_->DrawBevelFrame(r, false, false); break;
    // Two one-pixel rings, the second drawn one pixel further in, make up the width of 2 that
    // GetFrameWidth reports.
    case pfDoubleBevel:
      cxCanvas_->DrawBevelFrame(r, false, true);
      InflateRect(&r, -1, -1);
      cxCanvas_->DrawBevelFrame(r, false, false);
      break;
    default: break;
  }
}

void TcxPopupWindow::Paint() {
  TForm::Paint();
  DrawFrame();
}

// On activation LParam names the window losing it. Sending that window WM_NCACTIVATE with TRUE
// keeps its caption drawn as active while the pop-up is up; the handle is kept so that
// WMActivateApp can undo this.
void TcxPopupWindow::WMActivate(TMessage& Message) {
  inherited::Dispatch(Message);
  if (LOWORD(Message.WParam) != WA_INACTIVE) {
    prevActiveWindow_ = reinterpret_cast<HWND>(Message.LParam);
    if (prevActiveWindow_) SendMessage(prevActiveWindow_, WM_NCACTIVATE, TRUE, 0);
  }
}

void TcxPopupWindow::WMActivateApp(TMessage& Message) {
  inherited::Dispatch(Message);
  // A nonzero WParam means the application is being activated, which needs no hiding.
  if (!hidesOnAppDeactivate_ || Message.WParam) return;
  if (prevActiveWindow_) SendMessage(prevActiveWindow_, WM_NCACTIVATE, FALSE, 0);
  HidePopup();
}

void TcxPopupWindow::Deactivate() {
  TForm::Deactivate();
  HidePopup();
}

void TcxPopupWindow::CMVisibleChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  VisibleChanged();
}

// --- TcxCustomPopupWindow ---

TRENVIK_MESSAGE_MAP(TcxCustomPopupWindow) {
  M.On(WM_ERASEBKGND, &TcxCustomPopupWindow::WMEraseBkgnd);
  M.On(WM_MOUSEACTIVATE, &TcxCustomPopupWindow::WMMouseActivate);
  M.On(CM_CLOSEPOPUPWINDOW, &TcxCustomPopupWindow::CMClosePopupWindow);
  M.On(CM_SHOWPOPUPWINDOW, &TcxCustomPopupWindow::CMShowPopupWindow);
  M.On(CM_MOUSEENTER, &TcxCustomPopupWindow::CMMouseEnter);
  M.On(CM_MOUSELEAVE, &TcxCustomPopupWindow::CMMouseLeave);
}

// A non-modal popup leaves the focus with its owner: clicks in it (on a list, a grip) do not
// activate it.
void TcxCustomPopupWindow::WMMouseActivate(TMessage& Message) {
  if (ModalMode()) {
    inherited::Dispatch(Message);
    return;
  }
  // The click is still delivered to the pop-up; only the activation is refused.
  Message.Result = MA_NOACTIVATE;
}

TcxCustomPopupWindow::TcxCustomPopupWindow(TControl* AOwnerControl) : ownerControl_(AOwnerControl) {
  // The owner may go first. The test keeps the callback from starting a close on a pop-up that is
  // itself being destroyed.
  ownerControl_.SetOnFreed([this] {
    if (!IsDestroying()) ClosePopup(false);
  });
  hidesOnAppDeactivate_ = false;
  SetFormStyle(fsNormal);
  SetVisible(false);
  // With key preview the form's KeyDown sees keys before the focused child does, so Escape can end
  // a mouse capture there.
  SetKeyPreview(true);
}

TcxCustomPopupWindow::~TcxCustomPopupWindow() {
  // Set first, so that IsDestroying already answers true for anything that runs during the
  // teardown. Leaving the list keeps the hooks from meeting a dead pointer, and the style's
  // callback is cleared because it captured this object.
  destroying_ = true;
  std::erase(ShownPopups(), this);
  if (style_) style_->OnChanged = nullptr;
}

// Made on first use, so that a descendant's style and view info classes are the ones made.
TcxCustomContainerStyle* TcxCustomPopupWindow::Style() {
  if (!style_) {
    style_.reset(GetStyleClass()(this, false));
    style_->OnChanged = [this](TObject* Sender) { StyleChanged(Sender); };
  }
  return style_.get();
}

TcxContainerViewInfo* TcxCustomPopupWindow::ViewInfo() {
  if (!viewInfo_) viewInfo_.reset(GetViewInfoClass()());
  return viewInfo_.get();
}

TcxContainerStyleClass TcxCustomPopupWindow::GetStyleClass() {
  return [](TPersistent* AOwner, bool ASilent) { return new TcxCustomContainerStyle(AOwner, ASilent); };
}

TcxContainerViewInfoClass TcxCustomPopupWindow::GetViewInfoClass() {
  return [] { return new TcxContainerViewInfo(); };
}

bool TcxCustomPopupWindow::IsPopupShown() const {
  const auto& list = ShownPopups();
  return std::find(list.begin(), list.end(), this) != list.end();
}

bool TcxCustomPopupWindow::HasCapture() { return HandleAllocated() && GetCapture() == Handle(); }

// Posted, not sent, so the close runs later from the message queue and not inside the caller.
void TcxCustomPopupWindow::PostClosePopup() { PostMessage(Handle(), CM_CLOSEPOPUPWINDOW, 0, 0); }

bool TcxCustomPopupWindow::AcceptsSysKey(WORD AKey) {
  // The range covers Page Up, Page Down, End, Home and the four arrows. For a top pop-up that is
  // non-modal or has no loop of its own, GetMessageHook turns other Alt key presses into WM_NULL.
  return (AKey >= VK_PRIOR && AKey <= VK_DOWN) || AKey == VK_F4;
}

bool TcxCustomPopupWindow::Focused() {
  if (!IsPopupShown() || !modalMode_ || !HandleAllocated()) return false;
  const HWND focus = GetFocus();
  return focus == Handle() || cxIsChildWindow(this, focus);
}

void TcxCustomPopupWindow::DoShowing() {
  if (OnShowing) OnShowing(this);
}
void TcxCustomPopupWindow::DoShowed() {
  if (OnShowed) OnShowed(this);
}
void TcxCustomPopupWindow::DoClosing() {
  if (OnClosing) OnClosing(this);
}
void TcxCustomPopupWindow::DoClosed() {
  if (OnClosed) OnClosed(this);
}

// Modal and non-modal windows need different creation parameters, so an existing window is made
// again; without one, CreateParams simply reads the new mode later. A shown pop-up is closed and
// shown again, which fires its events, and if it runs its own loop the calling setter does not
// return until that loop ends.
void TcxCustomPopupWindow::RecreateForModeChange() {
  if (!HandleAllocated()) return;
  const bool shown = IsPopupShown();
  // The pop-up itself is only the modal default: a non-modal pop-up never takes the focus.
  TWinControl* focused = focusedControl_ == this ? nullptr : focusedControl_.Get();
  if (shown) ClosePopup(false);
  RecreateWnd();
  if (shown) Popup(focused);
}

void TcxCustomPopupWindow::SetModalMode(bool Value) {
  if (modalMode_ == Value) return;
  modalMode_ = Value;
  RecreateForModeChange();
}

void TcxCustomPopupWindow::SetFollowParentTopMost(bool Value) {
  if (followParentTopMost_ == Value) return;
  followParentTopMost_ = Value;
  RecreateForModeChange();
}

void TcxCustomPopupWindow::CreateParams(TCreateParams& Params) {
  TcxPopupWindow::CreateParams(Params);
  TCustomForm* ownerForm = ownerControl_ ? GetParentForm(ownerControl_) : nullptr;
  // A modal pop-up is a WS_POPUP window owned by the owner's form, so it stays above that form. It
  // is made topmost only if asked to follow and the form is topmost or there is none.
  if (modalMode_) {
    if (ownerForm) Params.WndParent = ownerForm->Handle();
    Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP;
    if (followParentTopMost_ &&
        (!ownerForm || (GetWindowLongPtr(ownerForm->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST)))
      Params.ExStyle |= WS_EX_TOPMOST;
  } else {
    // The whole style is replaced, dropping what the base class chose. A child window needs a
    // parent to be created, hence the fallback to the owner's handle; CreateWnd then moves it to
    // the desktop.
    Params.Style = WS_CHILD;
    Params.ExStyle |= WS_EX_TOOLWINDOW;
    if (!Params.WndParent) {
      if (auto* owner = dynamic_cast<TWinControl*>(ownerControl_.Get())) Params.WndParent = owner->Handle();
    }
  }
  Params.Style |= WS_CLIPCHILDREN;
}

// The pop-up counts as shown while its window is being made, even when the handle is created
// outside Popup. Only an entry added here is taken out again, on leaving by any path, so one made
// by Popup stays.
void TcxCustomPopupWindow::CreateWnd() {
  auto& list = ShownPopups();
  const bool listed = IsPopupShown();
  if (!listed) list.push_back(this);
  TScopeExit done([this, listed] {
    if (!listed) std::erase(ShownPopups(), this);
  });
  TcxPopupWindow::CreateWnd();
  // A non-modal pop-up floats above everything without taking the activation.
  if (!modalMode_) ::SetParent(Handle(), nullptr);
}

// A non-modal pop-up takes the control as given, null included. A modal one always ends up with a
// target: the control if it can take focus and is a tab stop, else the first one found in tab
// order, else the pop-up itself.
void TcxCustomPopupWindow::ChooseFocusedControl(TWinControl* AFocusedControl) {
  if (!modalMode_) {
    focusedControl_ = AFocusedControl;
    return;
  }
  if (!AFocusedControl) {
    focusedControl_ = this;
  } else if (AFocusedControl->CanFocus() && AFocusedControl->TabStop()) {
    focusedControl_ = AFocusedControl;
  } else {
    TWinControl* next = FindNextControl(nullptr, true, true, false);
    focusedControl_ = next ? next : this;
  }
}

void TcxCustomPopupWindow::Popup(TWinControl* AFocusedControl) {
  // A second call while shown does nothing, not even move the focus.
  if (IsPopupShown()) return;
  InitPopup();
  CalculateSize();
  CalculatePosition();
  // Listed before the handlers and Show run, so they already find IsPopupShown true and CreateWnd
  // does not drop the entry.
  ShownPopups().push_back(this);
  ChooseFocusedControl(AFocusedControl);
  // The showing handlers may free the pop-up, or the control it was to focus.
  const TWeakComponent<TcxCustomPopupWindow> self(this);
  DoShowing();
  if (!self) return;
  if (modalMode_) {
    Show();
    TWinControl* focus = focusedControl_ ? focusedControl_.Get() : this;
    SendMessage(focus->Handle(), WM_SETFOCUS, 0, 0);
  } else {
    Show();
    if (focusedControl_ && focusedControl_->CanFocus()) focusedControl_->SetFocus();
    TCustomForm* ownerForm = ownerControl_ ? GetParentForm(ownerControl_) : nullptr;
    const bool topmost =
        !ownerForm || (GetWindowLongPtr(ownerForm->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    // Raised without activation, so the owner's form keeps its active state. It has to be topmost
    // if that form is, or it would lie behind it.
    SetWindowPos(Handle(), topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  }
  // A result left from an earlier showing would make RunOwnLoop close the pop-up on its first
  // turn.
  SetModalResult(mrNone);
  DoShowed();
  if (self && modalMode_ && ownLoop_) RunOwnLoop();
}

// Keeps Popup from returning until the pop-up is hidden or freed or the application terminates. A
// modal result set by a handler is acted on at the next turn.
void TcxCustomPopupWindow::RunOwnLoop() {
  // Whatever looks at the queue here may free the window (its edit, or a parent of the edit, freed
  // while a pop-up opened inside this one is up): the loop then ends without reading it.
  const TWeakComponent<TcxCustomPopupWindow> self(this);
  while (self && Visible() && !Application->Terminated()) {
    MSG msg;
    // Every such key waiting is dropped: Alt and the key of its chord arrive together when typed quickly.
    while (PeekMessage(&msg, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_NOREMOVE) &&
           (msg.wParam == VK_RETURN || msg.wParam == VK_MENU || msg.wParam == VK_SPACE))
      PeekMessage(&msg, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_REMOVE);
    // PeekMessage also delivers messages sent from other threads, so handlers may have run even if
    // no key was waiting.
    if (!self) break;
    // If CloseQuery refuses, ClosePopup resets the result to mrNone and the loop goes on.
    if (ModalResult() != mrNone) ClosePopup(true);
    if (!self || !Visible()) break;
    Application->HandleMessage();
  }
}

// Leaving the list comes before hiding: a nested call then returns at once, and the hooks set off
// by the hiding no longer find this pop-up. The closing handlers run with the window already off
// the screen but Visible() still true; Hide then brings the form's state in line, and the closed
// handlers follow.
void TcxCustomPopupWindow::ClosePopup(bool AAskCloseQuery) {
  if (!IsPopupShown()) return;
  if (AAskCloseQuery && !CloseQuery()) {
    SetModalResult(mrNone);
    return;
  }
  // A handler of the close (here or of a pop-up opened from this one) may free the pop-up; its
  // window and capture go with it.
  const TWeakComponent<TcxCustomPopupWindow> self(this);
  std::erase(ShownPopups(), this);
  if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
  if (self) DoClosing();
  if (!self) return;
  Hide();
  DoClosed();
  if (self && HasCapture()) ReleaseCapture();
}

void TcxCustomPopupWindow::Deactivate() {
  // A close by message or mouse click is already under way and would otherwise be started again by
  // the deactivation it causes.
  if (closingByMessage_) return;
  const HWND active = GetActiveWindow();
  // A copy is walked because ClosePopup erases from the live list. With A, B and C shown in that
  // order and B now active, C is closed, the walk stops at B, and A stays.
  const std::vector<TcxCustomPopupWindow*> shown = ShownPopups();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    TcxCustomPopupWindow* p = *it;
    // The activation went to a shown pop-up (one opened from this one among them): nothing closes.
    if (p->HandleAllocated() && p->Handle() == active) return;
    // A pop-up whose window is disabled, as under a modal dialog, is passed over.
    if (!p->HandleAllocated() || IsWindowEnabled(p->Handle())) p->ClosePopup(false);
  }
  if (!ShownPopups().empty()) ClosePopup(false);
}

void TcxCustomPopupWindow::DoClose(TCloseAction& Action) {
  TcxPopupWindow::DoClose(Action);
  // The base class may have turned the close down, and the pop-up then stays shown.
  if (Action == caNone) return;
  const TWeakComponent<TcxCustomPopupWindow> self(this);
  ClosePopup(false);
  // Freed by a closing handler: the form's close must not go on to hide it.
  if (!self) Action = caNone;
}

void TcxCustomPopupWindow::KeyDown(WORD& Key, TShiftState Shift) {
  // Escape first ends a mouse capture and is used up by setting Key to 0; without a capture it
  // goes on to the base class.
  if (Key == VK_ESCAPE && IsPopupShown() && HasCapture()) {
    ReleaseCapture();
    Key = 0;
    return;
  }
  TcxPopupWindow::KeyDown(Key, Shift);
}

// Acts on hiding only. If the focus has landed on the owner's form itself and not on a control in
// it, it is handed to the owner.
void TcxCustomPopupWindow::VisibleChanged() {
  if (!HandleAllocated() || Visible() || !ownerControl_) return;
  TCustomForm* ownerForm = GetParentForm(ownerControl_);
  auto* owner = dynamic_cast<TWinControl*>(ownerControl_.Get());
  if (ownerForm && ownerForm->HandleAllocated() && GetFocus() == ownerForm->Handle() && owner && owner->CanFocus())
    owner->SetFocus();
}

void TcxCustomPopupWindow::AdjustClientRect(RECT& Rect) { Rect = ViewInfo()->ClientRect; }

// The base Paint is not called, so the view info draws everything and DrawFrame plays no part
// here.
void TcxCustomPopupWindow::Paint() { ViewInfo()->Paint(CxCanvas()); }

// A result of 1 reports the background as erased, which avoids a flicker before Paint.
void TcxCustomPopupWindow::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TcxCustomPopupWindow::CMClosePopupWindow(TMessage&) {
  // A closing handler may free the pop-up: the owner is taken first, and it still gets the focus.
  const TWeakComponent<TcxCustomPopupWindow> self(this);
  const TWeakComponent<TWinControl> owner(dynamic_cast<TWinControl*>(ownerControl_.Get()));
  // While this is set, Deactivate returns at once, so the activation change caused by hiding does
  // not close other pop-ups. The scope exit clears it even if a handler throws.
  closingByMessage_ = true;
  {
    TScopeExit done([&self] {
      if (self) self->closingByMessage_ = false;
    });
    ClosePopup(false);
  }
  if (owner && owner->HandleAllocated()) SendMessage(owner->Handle(), WM_SETFOCUS, 0, 0);
}

void TcxCustomPopupWindow::CMShowPopupWindow(TMessage& Message) {
  // WParam carries a bare pointer, so the control must still exist when the message is handled.
  Popup(reinterpret_cast<TWinControl*>(Message.WParam));
}

// The application's idle step tells the control the mouse entered or left (a child's reach the
// pop-up too, with the child in LParam).
void TcxCustomPopupWindow::CMMouseEnter(TMessage& Message) {
  inherited::Dispatch(Message);
  auto* control = reinterpret_cast<TControl*>(Message.LParam);
  MouseEnter(control ? control : this);
}

void TcxCustomPopupWindow::CMMouseLeave(TMessage& Message) {
  inherited::Dispatch(Message);
  auto* control = reinterpret_cast<TControl*>(Message.LParam);
  MouseLeave(control ? control : this);
}
