/*
 * Gives a windowed control a border drawn by the current look, built-in scroll bars with a size
 * grip, and its focus, mouse, wheel and drag handling. A message enters WndProc, goes through the
 * base class to the handlers in the message map, and is followed up in AfterMessage. Changes of
 * border, scroll bars, size or environment lead to BoundsChanged. Press, move and release share
 * dragAndDropState_, which tells a waiting drag from a running one. Much of this calls handlers
 * that may free the control, so a weak reference or a flag is tested before members are used
 * again.
 */
#include <algorithm>

#include "cx/foundation/cxControls.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/StillListed.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TcxControlScrollBar)
TRENVIK_IMPLEMENT_CLASS(TcxSizeGrip)

TRENVIK_PUBLISHED(TcxControl) {
  P.Property("LookAndFeel", &TcxControl::LookAndFeel, &TcxControl::SetLookAndFeel);
  P.Event("OnEndDock", &TcxControl::OnEndDock);
  P.Event("OnMouseEnter", &TcxControl::OnMouseEnter);
  P.Event("OnMouseLeave", &TcxControl::OnMouseLeave);
  P.Event("OnStartDock", &TcxControl::OnStartDock);
}

// --- TcxControlScrollBar ---

TRENVIK_MESSAGE_MAP(TcxControlScrollBar) {
  M.On(WM_LBUTTONDOWN, &TcxControlScrollBar::WMLButtonDown);
  M.On(CM_DESIGNHITTEST, &TcxControlScrollBar::CMDesignHitTest);
}

TcxControlScrollBar::TcxControlScrollBar(TComponent* AOwner) : TcxScrollBar(AOwner) {
  SetColor(clBtnFace);
  SetTabStop(false);
  SetVisible(false);
  // csNoDesignVisible lets the bar really disappear in a designer while Visible is false;
  // otherwise it would still be shown there.
  SetControlStyle(ControlStyle() - TControlStyle{csFramed} + TControlStyle{csNoDesignVisible});
  // With a TcxControl as owner the bar follows the look of that control, whose look and feel must
  // therefore exist before its bars are made.
  if (auto* control = dynamic_cast<TcxControl*>(AOwner)) LookAndFeel()->SetMasterLookAndFeel(control->LookAndFeel());
}

// The range is set before the bar is shown, so it does not appear with old values. For a hidden
// bar the range and the step sizes are skipped and keep what they had.
void TcxControlScrollBar::ApplyData() {
  if (Data.Visible) {
    SetScrollInfo(Data.Min, Data.Max, Data.Position, Data.PageSize, true);
    SetSmallChange(Data.SmallChange);
    SetLargeChange(Data.LargeChange);
  }
  SetEnabled(Data.Enabled);
  SetVisible(Data.Visible);
}

void TcxControlScrollBar::WMLButtonDown(TMessage& Message) {
  // The focus's handlers may free the parent, and this bar with it: the press then ends here.
  const TWeakComponent<TcxControlScrollBar> self(this);
  // A form is no control to focus: its active control keeps the focus.
  if (auto* control = dynamic_cast<TcxControl*>(Parent())) {
    // A TcxControl parent decides for itself whether a click on its bar brings it the focus;
    // another kind of parent gets the focus whenever it can take it.
    if (control->MayFocusOnChildClick(this)) control->SetFocus();
  } else if (Parent() && !dynamic_cast<TCustomForm*>(Parent()) && Parent()->CanFocus()) {
    Parent()->SetFocus();
  }
  if (self) inherited::Dispatch(Message);
}

// Operated in a designer like at run time.
void TcxControlScrollBar::CMDesignHitTest(TMessage& Message) {
  // A result of 1 tells the designer to hand the mouse message to the bar instead of using it to
  // select the control.
  if (ComponentState().Contains(csDesigning))
    Message.Result = 1;
  else
    inherited::Dispatch(Message);
}

// --- TcxSizeGrip ---

TcxSizeGrip::TcxSizeGrip(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clBtnFace);
  SetVisible(false);
  SetControlStyle(ControlStyle() + TControlStyle{csNoDesignVisible});
}

// Fills the corner between the two bars with a plain colour; no grip marks are drawn.
void TcxSizeGrip::Paint() {
  TCustomControl::Canvas()->Brush()->SetColor(Color());
  TCustomControl::Canvas()->FillRect(ClientRect());
}

// --- TcxControl ---

TRENVIK_MESSAGE_MAP(TcxControl) {
  M.On(WM_ERASEBKGND, &TcxControl::WMEraseBkgnd);
  M.On(WM_GETDLGCODE, &TcxControl::WMGetDlgCode);
  M.On(WM_NCCALCSIZE, &TcxControl::WMNCCalcSize);
  M.On(WM_CANCELMODE, &TcxControl::WMCancelMode);
  M.On(WM_CAPTURECHANGED, &TcxControl::WMCaptureChanged);
  M.On(WM_THEMECHANGED, &TcxControl::WMThemeChanged);
  M.On(DXM_NCSIZECHANGED, &TcxControl::DXMNCSizeChanged);
  M.On(CM_COLORCHANGED, &TcxControl::CMColorChanged);
  M.On(CM_CURSORCHANGED, &TcxControl::CMCursorChanged);
  M.On(CM_FONTCHANGED, &TcxControl::CMFontChanged);
  M.On(CM_VISIBLECHANGED, &TcxControl::CMVisibleChanged);
  M.On(CM_MOUSEENTER, &TcxControl::CMMouseEnter);
  M.On(CM_MOUSELEAVE, &TcxControl::CMMouseLeave);
  M.On(CM_DESIGNHITTEST, &TcxControl::CMDesignHitTest);
}

TcxControl::TcxControl(TComponent* AOwner) : TCustomControl(AOwner) {
  canvas_ = std::make_unique<TcxCanvas>(TCustomControl::Canvas());
  defaultCursor_ = Cursor();
  // Made before the bars, which take it as their master in their own constructor.
  lookAndFeel_ = std::make_unique<TcxLookAndFeel>(this);
  lookAndFeel_->OnChanged = [this](TcxLookAndFeel* Sender, TcxLookAndFeelValues AValues) {
    // The border is the look's: its width and lines change with it.
    if (borderStyle_ == cxcbsDefault && !ComponentState().Contains(csDestroying)) BorderChanged();
    LookAndFeelChanged(Sender, AValues);
  };
  auto makeBar = [this](TScrollBarKind AKind) {
    auto* bar = new TcxControlScrollBar(this);
    bar->SetKind(AKind);
    // The handler keeps a bare pointer to the control, which holds because the destructor deletes
    // the bars itself.
    bar->OnScroll = [this, AKind](TObject*, TScrollCode Code, int& Pos) { ScrollBarScroll(AKind, Code, Pos); };
    return bar;
  };
  hScrollBar_ = makeBar(sbHorizontal);
  vScrollBar_ = makeBar(sbVertical);
  sizeGrip_ = new TcxSizeGrip(this);
  // The destructor must undo this, or the settings controller would keep a pointer to a freed
  // control.
  cxSettingsController()->AddControl(this);
  SetTabStop(MayFocus());
}

TcxControl::~TcxControl() {
  cxSettingsController()->RemoveControl(this);
  // Children that outlive the control (owned by the form, made after it) let go of it.
  for (TcxControlChildComponent* child : attachedChildren_) child->control_ = nullptr;
  attachedChildren_.clear();
  // The bars are deleted by hand while lookAndFeel_, the master of their own look, still exists.
  delete sizeGrip_;
  delete vScrollBar_;
  delete hScrollBar_;
  sizeGrip_ = nullptr;
  vScrollBar_ = hScrollBar_ = nullptr;
  fontListeners_.clear();
  screenCanvas_.reset();
  // Freed in the middle of its drag and drop: the drag's own end is not reached any more.
  if (dragAndDropState_ == dndDragging) GiveBackDragAndDropCursorAndMouse();
  dragAndDropObject_.reset();
  lookAndFeel_.reset();
  // Messages still being handled further up the stack must not touch the control afterwards.
  for (auto it = messageRecords_.rbegin(); it != messageRecords_.rend(); ++it) **it = false;
  messageRecords_.clear();
}

// Before the window exists a screen canvas stands in, so that text can be measured, for instance.
// It is freed by the first call made after the handle exists, so callers should not keep the
// returned pointer.
TcxCanvas* TcxControl::Canvas() {
  if (HandleAllocated()) {
    screenCanvas_.reset();
    return canvas_.get();
  }
  if (!screenCanvas_) screenCanvas_ = std::make_unique<TcxScreenCanvas>();
  return screenCanvas_.get();
}

void TcxControl::SetBorderStyle(TcxControlBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  BorderChanged();
}

// The layout comes first, because a border of another width moves the client area and the bars;
// the repaint then shows the result.
void TcxControl::BorderChanged() {
  BoundsChanged();
  Invalidate();
}

void TcxControl::SetScrollBars(TScrollStyle Value) {
  if (scrollBars_ == Value) return;
  scrollBars_ = Value;
  BoundsChanged();
}

void TcxControl::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Keeps the control's own painting off its child windows, so the bars and the grip are not
  // painted over and do not flicker.
  Params.Style |= WS_CLIPCHILDREN;
}

// The bars and the grip are given their parent only here, once the control has a window to hold
// them.
void TcxControl::CreateWnd() {
  TCustomControl::CreateWnd();
  InitScrollBars();
}

void TcxControl::InitScrollBars() {
  hScrollBar_->SetParent(this);
  vScrollBar_->SetParent(this);
  sizeGrip_->SetParent(this);
}

// Hides the built-in bars and grip from whoever lists the children. A form being saved would
// otherwise store them, and loading it would add a second set to the one the constructor makes.
void TcxControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TCustomControl::GetChildren(
      [&](TComponent* Child) {
        auto* control = dynamic_cast<TControl*>(Child);
        if (!control || !IsInternalControl(control)) Proc(Child);
      },
      Root);
}

bool TcxControl::IsInternalControl(TControl* AControl) {
  return AControl && (AControl == hScrollBar_ || AControl == vScrollBar_ || AControl == sizeGrip_);
}

// --- Window procedure ---

bool TcxControl::HandleAutomaticDragMouseDown(TMessage& Message) {
  // True means the message is used up, and WndProc then skips the base class. Only a left press or
  // double click under automatic dragging comes that far.
  if (DragMode() != dmAutomatic || Dragging()) return false;
  if (Message.Msg != WM_LBUTTONDOWN && Message.Msg != WM_LBUTTONDBLCLK) return false;
  if (IsDesigning()) {
    const auto& m = static_cast<TWMMouse&>(Message);
    // In a designer the press goes on to the base class only if the standard design handling is
    // wanted at this point; otherwise it stops here.
    return !UseStandardDesignMouseDown(m.XPos(), m.YPos(), KeysToShiftState(static_cast<WORD>(m.Keys())));
  }
  if (IsControlMouseMsg(static_cast<TWMMouse&>(Message))) return true;
  // The press is dispatched straight to its handlers, past the base window procedure, which would
  // begin the automatic drag at once. AfterMouseDown decides about the drag later. csLButtonDown
  // is set by hand since that procedure is not there to do it.
  SetControlState(ControlState() + TControlState{csLButtonDown});
  Dispatch(Message);
  SetControlState(ControlState() - TControlState{csLButtonDown});
  return true;
}

// Messages can nest, so each call puts its own flag on messageRecords_. The destructor sets them
// all to false, and every call still on the stack then returns without touching a member. The
// local shared pointer keeps the flag readable after the control is gone.
void TcxControl::WndProc(TMessage& Message) {
  auto alive = std::make_shared<bool>(true);
  messageRecords_.push_back(alive);
  if (!HandleAutomaticDragMouseDown(Message)) TCustomControl::WndProc(Message);
  if (!*alive) return;  // destroyed while handling the message
  // Shared pointers compare by address, so only this call's flag goes and those of outer calls
  // stay.
  std::erase(messageRecords_, alive);
  AfterMessage(Message);
}

void TcxControl::AfterMessage(const TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      FocusChanged();
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      const TMouseButton button = Message.Msg == WM_LBUTTONDOWN   ? mbLeft
                                  : Message.Msg == WM_RBUTTONDOWN ? mbRight
                                                                  : mbMiddle;
      // Signed 16-bit coordinates end at 32767, the last pixel of a control 0x8000 (32768) wide.
      // For a larger one the cursor is asked instead, which gives its place now and not at the
      // time of the press.
      POINT p;
      // 16-bit message coordinates cannot address a larger control.
      if (Width() <= 0x8000 && Height() <= 0x8000)
        p = static_cast<const TWMMouse&>(Message).Pos();
      else
        p = ScreenToClient(cxGetMouseCursorPos());
      AfterMouseDown(button, p.x, p.y);
      break;
    }
    default:
      break;
  }
}

// Runs when the press has been fully handled, so the click's own handlers come before a drag
// begins.
void TcxControl::AfterMouseDown(TMouseButton AButton, int X, int Y) {
  if (DragMode() == dmAutomatic && CanBeginDrag(X, Y)) {
    // Telling a click from a drag runs a message loop, in which the control may be freed.
    TWeakComponent<TcxControl> self(this);
    const bool drag = cxDragDetect(Handle()) == ddrDrag;
    if (!self) return;
    if (drag) BeginDrag(false);
  }
  if (AButton == mbMiddle) PanScroll();
}

void TcxControl::WMEraseBkgnd(TMessage& Message) {
  if (AllowEraseBackground())
    inherited::Dispatch(Message);
  else
    Message.Result = 1;
}

// The answer is built from keys_ alone, without asking the base class. Each flag is a separate bit
// added at most once, so the sum equals a bitwise or. Without DLGC_WANTARROWS, for example, a
// dialog would use the arrow keys to move the focus.
void TcxControl::WMGetDlgCode(TMessage& Message) {
  LRESULT code = 0;
  if (keys_.Contains(wkAll)) code += DLGC_WANTALLKEYS;
  if (keys_.Contains(wkArrows)) code += DLGC_WANTARROWS;
  if (keys_.Contains(wkChars)) code += DLGC_WANTCHARS;
  if (keys_.Contains(wkTab)) code += DLGC_WANTTAB;
  Message.Result = code;
}

void TcxControl::WMNCCalcSize(TMessage& Message) {
  inherited::Dispatch(Message);
  // Posted and not called, because Windows is still working out the window's size here; the bars
  // are adjusted once that is over.
  if (HandleAllocated()) PostMessage(Handle(), DXM_NCSIZECHANGED, 0, 0);
}

void TcxControl::DXMNCSizeChanged(TMessage&) {
  if (!HandleAllocated()) return;
  const int h = GetSystemMetrics(SM_CYHSCROLL), w = GetSystemMetrics(SM_CXVSCROLL);
  // Lays out again only if the system's bar sizes have changed, so an ordinary resize costs no
  // second layout from here.
  if (hScrollBar_->Height() != h || vScrollBar_->Width() != w) {
    hScrollBar_->SetHeight(h);
    vScrollBar_->SetWidth(w);
    BoundsChanged();
  }
}

// Windows sends this when something such as a dialog interrupts the mouse: the drag ends without a
// drop and the capture object is let go.
void TcxControl::WMCancelMode(TMessage& Message) {
  inherited::Dispatch(Message);
  FinishDragAndDrop(false);
  ResetMouseCaptureObject();
}

// Another window took the mouse, or it was let go while the button is still held: the button's
// release will not come here, so the drag (or a sizing, or a drag about to start) ends not
// accepted, its marks go and the cursor comes back. Our own
// release on the button's way up is left to MouseUp, which drops.
// The painter is chosen on every paint: a border drawn with the old theme is laid out and drawn
// again, as after a change of the look.
void TcxControl::WMThemeChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (borderStyle_ == cxcbsDefault && !ComponentState().Contains(csDestroying)) BorderChanged();
}

void TcxControl::WMCaptureChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // The window that gains the capture, or null if it was only released.
  const HWND taker = reinterpret_cast<HWND>(Message.LParam);
  const bool ours = HandleAllocated() && taker == Handle();
  // Null with the left button up is the normal end of a press, so the drag is kept for MouseUp to
  // drop. Null with the button still down, or another window as taker, cancels it. Setting the
  // capture again on this same window changes nothing.
  if (dragAndDropState_ != dndNone && !ours && (taker || GetKeyState(VK_LBUTTON) < 0))
    FinishDragAndDrop(false);
}

void TcxControl::CMColorChanged(TMessage& Message) {
  AfterColorChange();
  inherited::Dispatch(Message);
}

void TcxControl::CMCursorChanged(TMessage& Message) {
  CursorChanged();
  inherited::Dispatch(Message);
}

void TcxControl::CMFontChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  FontChanged();
}

void TcxControl::CMVisibleChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  VisibleChanged();
}

void TcxControl::CMMouseEnter(TMessage& Message) {
  inherited::Dispatch(Message);
  // Names the child the mouse entered; null means the control itself.
  auto* control = reinterpret_cast<TControl*>(Message.LParam);
  MouseEnter(control ? control : this);
}

void TcxControl::CMMouseLeave(TMessage& Message) {
  inherited::Dispatch(Message);
  auto* control = reinterpret_cast<TControl*>(Message.LParam);
  MouseLeave(control ? control : this);
}

void TcxControl::CMDesignHitTest(TMessage& Message) {
  inherited::Dispatch(Message);
  // GetDesignHitTest is asked only if the base class has not claimed the point already.
  if (Message.Result == 0) {
    const auto& m = static_cast<TWMMouse&>(Message);
    Message.Result = GetDesignHitTest(m.XPos(), m.YPos(), KeysToShiftState(static_cast<WORD>(m.Keys())));
  }
}

// --- Geometry and painting ---

int TcxControl::GetBorderSize() {
  // The width belongs to the painter of the current look, so it can change without any property of
  // this control being set.
  return borderStyle_ == cxcbsNone ? 0 : GetLookAndFeelPainter()->GetBorderSize();
}

// Without a handle the stored size is used, so the layout can be worked out before the window
// exists.
RECT TcxControl::GetBounds() {
  if (HandleAllocated()) return ClientRect();
  return RECT{0, 0, Width(), Height()};
}

// The area left inside the border and beside the visible bars. A control of 200 by 100 with a
// border of 2 and both bars 17 thick gives {2,2,198,98}, then {2,2,181,81}.
RECT TcxControl::GetClientBounds() {
  RECT r = GetBounds();
  const int b = GetBorderSize();
  InflateRect(&r, -b, -b);
  if (HScrollBarVisible()) r.bottom -= hScrollBar_->Height();
  if (VScrollBarVisible()) r.right -= vScrollBar_->Width();
  return r;
}

// Starts where the client area ends. In the example of GetClientBounds the horizontal bar gets
// {2,81,181,98}, the vertical one {181,2,198,81} and the grip {181,81,198,98}.
RECT TcxControl::GetHScrollBarBounds() {
  RECT r = GetClientBounds();
  r.top = r.bottom;
  r.bottom = r.top + hScrollBar_->Height();
  return r;
}

RECT TcxControl::GetVScrollBarBounds() {
  RECT r = GetClientBounds();
  r.left = r.right;
  r.right = r.left + vScrollBar_->Width();
  return r;
}

// Read from where the bars stand now, so both must have been placed before.
RECT TcxControl::GetSizeGripBounds() {
  RECT r;
  r.left = vScrollBar_->Left();
  r.right = r.left + vScrollBar_->Width();
  r.top = hScrollBar_->Top();
  r.bottom = r.top + hScrollBar_->Height();
  return r;
}

// The grip comes last because its rectangle is taken from the positions just given to the bars.
void TcxControl::PlaceScrollBars() {
  if (hScrollBar_->Visible()) hScrollBar_->SetBoundsRect(GetHScrollBarBounds());
  if (vScrollBar_->Visible()) vScrollBar_->SetBoundsRect(GetVScrollBarBounds());
  if (sizeGrip_->Visible()) sizeGrip_->SetBoundsRect(GetSizeGripBounds());
}

void TcxControl::Paint() {
  if (borderStyle_ == cxcbsDefault) {
    GetLookAndFeelPainter()->PaintBorder(canvas_.get(), GetBounds());
    // After the border is drawn, clipping to the client area keeps the painting that follows from
    // running over it.
    canvas_->IntersectClipRect(GetClientBounds());
  }
  TCustomControl::Paint();
}

void TcxControl::Resize() {
  TCustomControl::Resize();
  BoundsChanged();
}

void TcxControl::InvalidateRect(const RECT& R, bool AErase) {
  // The test matters: given a null window, the Windows function would repaint every window on the
  // screen.
  if (HandleAllocated()) ::InvalidateRect(Handle(), &R, AErase);
}

void TcxControl::EnvironmentChanged() {
  BoundsChanged();
  Invalidate();
}

void TcxControl::FontChanged() {
  // A listener's repaint may free another listener.
  TellEachStillListed(fontListeners_,
                      [this](IcxFontListener* Listener) { Listener->FontChanged(this, Font()); });
  Invalidate();
}

// A listener added twice is kept once, so it is told once per change and a single removal is
// enough.
void TcxControl::AddFontListener(IcxFontListener* AListener) {
  if (std::find(fontListeners_.begin(), fontListeners_.end(), AListener) == fontListeners_.end())
    fontListeners_.push_back(AListener);
}

void TcxControl::RemoveFontListener(IcxFontListener* AListener) { std::erase(fontListeners_, AListener); }

// --- Focus, mouse and keys ---

bool TcxControl::CanFocusOnClick() { return !IsDesigning() && MayFocus() && CanFocus(); }

// A control without a parent form is judged by its own state alone.
bool TcxControl::CanFocusWithParentForm() {
  if (!CanFocus()) return false;
  TCustomForm* form = GetParentForm(this);
  return !form || form->CanFocus();
}

bool TcxControl::IsClickWithoutDrag(int X, int Y) { return DragMode() == dmManual || IsWithinDragThreshold(X, Y); }

bool TcxControl::IsWithinDragThreshold(int X, int Y) const { return cxIsWithinDragThreshold(mouseDownPos_, X, Y); }

// With no vertical bar showing, DoMouseWheel reports the wheel as unused, unless the base class
// took it.
TcxWheelScrollKind TcxControl::GetMouseWheelScrollingKind() {
  return VScrollBarVisible() ? wskVertical : wskNone;
}

void TcxControl::FocusChanged() {
  if (OnFocusChanged) OnFocusChanged(this);
}

void TcxControl::MouseEnter(TControl*) {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TcxControl::MouseLeave(TControl*) {
  if (OnMouseLeave) OnMouseLeave(this);
}

// The former object is told to cancel before it is replaced, if it supports that. The mouse
// capture follows the value: an object takes it, null releases it. Setting the same object again
// does nothing.
void TcxControl::SetMouseCaptureObject(TObject* Value) {
  if (mouseCaptureObject_ == Value) return;
  if (auto* old = dynamic_cast<IcxMouseCaptureObject*>(mouseCaptureObject_)) old->DoCancelMode();
  mouseCaptureObject_ = Value;
  SetMouseCapture(Value != nullptr);
}

void TcxControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A handler of the press, or of the focus it moves, may free the control.
  const TWeakComponent<TcxControl> self(this);
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (!self) return;
  if (CanFocusOnClick()) {
    // On a double click the first press has already moved the focus.
    if (!Shift.Contains(ssDouble)) SetFocus();
    if (!self) return;
    // The focus was refused: the capture taken by the press is given back, and no drag can start
    // from it.
    if (!IsFocused() && !AllowMouseWithoutFocus()) {
      SetMouseCapture(false);
      return;
    }
  }
  // Recorded before any drag starts, as the threshold test in MouseMove measures from this point.
  mouseDownPos_ = {X, Y};
  if (Button == mbLeft && !Shift.Contains(ssDouble) && StartDragAndDrop({X, Y})) {
    if (DragAndDropObject()->GetImmediateStart())
      BeginDragAndDrop();
    else
      dragAndDropState_ = dndPending;
    return;
  }
  // A press that starts no drag also ends one left over from before, without a drop.
  FinishDragAndDrop(false);
}

void TcxControl::MouseMove(TShiftState Shift, int X, int Y) {
  // The cursor for the point is shown, while the default stays the one the user set.
  const TCursor userDefault = defaultCursor_;
  SetCursor(GetCursor(X, Y));
  defaultCursor_ = userDefault;
  // The move's handler may free the control.
  const TWeakComponent<TcxControl> self(this);
  TCustomControl::MouseMove(Shift, X, Y);
  if (!self) return;
  if (dragAndDropState_ == dndPending && !IsWithinDragThreshold(X, Y)) BeginDragAndDrop();
  // The state is read afresh, so a drag begun on the line above can already be served by this same
  // move.
  if (dragAndDropState_ == dndDragging) {
    bool accepted = false;
    DragAndDrop({X, Y}, accepted);
  }
}

void TcxControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The release's handler or the drop may free the control.
  const TWeakComponent<TcxControl> self(this);
  TCustomControl::MouseUp(Button, Shift, X, Y);
  // Only a release passes true and so accepts the drop. Escape, cancel mode, a lost capture and a
  // new press all pass false.
  if (self) FinishDragAndDrop(true);
  if (self) SetMouseCaptureObject(nullptr);
}

void TcxControl::KeyDown(WORD& Key, TShiftState Shift) {
  // Escape cancels the drag but is still passed on, so key handlers see it as well.
  if (Key == VK_ESCAPE) FinishDragAndDrop(false);
  TCustomControl::KeyDown(Key, Shift);
}

// The base class has the first say. After that only the sign of WheelDelta counts: with 3 lines
// set, a delta of 120 makes three steps up and -120 three steps down.
bool TcxControl::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (GetMouseWheelScrollingKind() == wskNone) return false;
  const int lines = Mouse ? Mouse->WheelScrollLines() : 3;
  for (int i = 0; i < lines; ++i) {
    // Asked again at each step, because scrolling may hide the bar; the steps left then do
    // nothing.
    switch (GetMouseWheelScrollingKind()) {
      case wskHorizontal: ScrollByDirection(WheelDelta >= 0 ? sdLeft : sdRight); break;
      case wskVertical: ScrollByDirection(WheelDelta >= 0 ? sdUp : sdDown); break;
      default: break;
    }
  }
  return true;
}

// Translates a direction into the line code for the matching bar: left counts as up, right as
// down. Scroll receives a local copy of the bar's position, not the bar's own value.
void TcxControl::ScrollByDirection(TcxScrollStepDirection ADirection) {
  if (ADirection == sdNone) return;
  const bool horizontal = ADirection == sdLeft || ADirection == sdRight;
  TcxControlScrollBar* bar = horizontal ? hScrollBar_ : vScrollBar_;
  int pos = bar->Position();
  Scroll(horizontal ? sbHorizontal : sbVertical,
         ADirection == sdLeft || ADirection == sdUp ? scLineUp : scLineDown, pos);
}
