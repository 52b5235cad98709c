/*
 * Keeps the frame of a container in step with its style, theme, focus, size and the mouse. Events
 * end in ShortRefreshContainer or RefreshContainer, which computes the view info, fits the inner
 * control into its client rectangle, sets the window region and invalidates; Paint then draws from
 * the stored view info. Style and view info are made on demand, through virtual class getters. The
 * flags creating_, adjusting_, shadowChanging_ and destroying_ hold back refreshes that these
 * steps would otherwise set off themselves. Keyboard input and focus are passed on to the inner
 * control, so that the two act as one control.
 */
#include "cx/foundation/cxContainer.h"

#include <vector>

#include "platform/rtl/ScopeExit.h"

#include "platform/forms/Forms.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TcxContainer)

namespace {

// The shift state of the last mouse press or release in a container (cleared on mouse leave).
TShiftState g_lastMouseShift;

}  // namespace

bool cxContainerDestroying(TComponent* AComponent) {
  // A container's own flag is asked too, because BeforeDestruction sets it without touching the
  // component state. AComponent must not be null.
  if (AComponent->ComponentState().Contains(csDestroying)) return true;
  auto* container = dynamic_cast<TcxContainer*>(AComponent);
  return container && container->ContainerDestroying();
}

TRENVIK_MESSAGE_MAP(TcxContainer) {
  M.On(WM_SETFOCUS, &TcxContainer::WMSetFocus);
  M.On(WM_KILLFOCUS, &TcxContainer::WMKillFocus);
  M.On(WM_WINDOWPOSCHANGING, &TcxContainer::WMWindowPosChanging);
  M.On(WM_NCPAINT, &TcxContainer::WMNCPaint);
  M.On(WM_THEMECHANGED, &TcxContainer::WMThemeChanged);
  M.On(CM_ENABLEDCHANGED, &TcxContainer::CMEnabledChanged);
  M.On(CM_CTL3DCHANGED, &TcxContainer::CMCtl3DChanged);
  M.On(CM_SYSCOLORCHANGE, &TcxContainer::CMSysColorChange);
  M.On(DXM_NCSIZECHANGED, &TcxContainer::DXMNCSizeChanged);
}

TcxContainer::TcxContainer(TComponent* AOwner) : TcxControl(AOwner) {
  // Resize, AlignControls and DXMNCSizeChanged test this flag, so the property changes below do
  // not start a refresh or a clipping of children.
  creating_ = true;
  SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse, csSetCaption});
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  themeNotificator_ = std::make_unique<TdxThemeChangedNotificator>();
  themeNotificator_->OnThemeChanged = [this] { ThemeChanged(); };
  creating_ = false;
}

TcxContainer::~TcxContainer() {
  // The order matters: tracking stops and destroying_ is set first, so that whatever the following
  // steps trigger finds refreshing switched off. The style loses its handler before it is freed,
  // so a change reported during its destruction cannot call back into this container.
  BeforeDestruction();
  themeNotificator_.reset();
  viewInfo_.reset();
  if (style_) style_->OnChanged = nullptr;
  style_.reset();
}

void TcxContainer::BeforeDestruction() {
  cxStopMouseTracking(this);
  // From here on refreshes return at once, window position changes are swallowed and
  // AdjustClientRect leaves its rectangle alone.
  destroying_ = true;
}

// Made on first use, so that a descendant's style and view info classes are the ones made.
TcxCustomContainerStyle* TcxContainer::Style() {
  if (!style_) {
    style_.reset(GetStyleClass()(this, IsStyleSilent()));
    // Attached after construction, so changes made inside the style's constructor do not refresh
    // the container.
    style_->OnChanged = [this](TObject* Sender) { ContainerStyleChanged(Sender); };
    LookAndFeel()->SetMasterLookAndFeel(style_->LookAndFeel());
  }
  return style_.get();
}

void TcxContainer::ResetStyleClass() {
  if (!style_) return;
  // A trial style is made just to learn its class; when the class is the same, it is freed on
  // return and the current style stays untouched.
  std::unique_ptr<TcxCustomContainerStyle> made(GetStyleClass()(this, IsStyleSilent()));
  if (made->ClassType() == style_->ClassType()) return;
  std::unique_ptr<TcxCustomContainerStyle> old = std::move(style_);
  old->OnChanged = nullptr;
  // The new style is in place before Assign, so code that asks for Style() during the copy gets
  // the new one. Its handler follows after the copy, which therefore causes no refresh. The old
  // style lives until the method ends, by which time the look and feel has been switched to the
  // new one.
  style_ = std::move(made);
  style_->Assign(old.get());
  style_->OnChanged = [this](TObject* Sender) { ContainerStyleChanged(Sender); };
  LookAndFeel()->SetMasterLookAndFeel(style_->LookAndFeel());
}

TcxContainerViewInfo* TcxContainer::ViewInfo() {
  if (!viewInfo_) viewInfo_.reset(GetViewInfoClass()());
  return viewInfo_.get();
}

TcxContainerStyleClass TcxContainer::GetStyleClass() {
  return [](TPersistent* AOwner, bool ASilent) { return new TcxCustomContainerStyle(AOwner, ASilent); };
}

TcxContainerViewInfoClass TcxContainer::GetViewInfoClass() {
  return [] { return new TcxContainerViewInfo(); };
}

bool TcxContainer::IsNativeStyle() {
  return Style()->LookAndFeel()->NativeStyle() && dxOpenThemeByType(GetNativeThemeType()) != nullptr;
}

void TcxContainer::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  inherited::GetChildren(
      [&](TComponent* Child) {
        if (Child != innerControl_) Proc(Child);
      },
      Root);
}

// --- Refreshing ---

void TcxContainer::ShortRefreshContainer(bool AIsMouseEvent) {
  // Without a window there is no client position to compute; CreateHandle makes up for the
  // refreshes skipped until then.
  if (!HandleAllocated() || cxContainerDestroying(this)) return;
  RefreshContainer(ScreenToClient(cxGetMouseCursorPos()), 0, cxGetShiftState(), AIsMouseEvent);
}

bool TcxContainer::RefreshContainer(POINT P, int, TShiftState AShift, bool) {
  // AdjustInnerControl moves the inner control, which can lead back here; adjusting_ ends that
  // round. The result is true whether the refresh ran or was skipped.
  if (adjusting_ || cxContainerDestroying(this)) return true;
  if (shadowChanging_) {
    // The view info still holds the shadow state from before the change, since it is recalculated
    // below. With a shadow of 3, a 100 by 21 container whose shadow is switched on grows to 103 by
    // 24, and shrinks back when it is switched off, so the framed area keeps its size.
    const int d = ViewInfo()->Shadow ? -cxContainerShadowSize : cxContainerShadowSize;
    SetBounds(Left(), Top(), Width() + d, Height() + d);
  }
  // Anything held in AShift rules out the hot state. The calculation must come before the other
  // steps: the tracking reads its state, the inner control its client rectangle and the window
  // region its bounds, border style and shadow.
  CalculateViewInfo(P, AShift.Empty() && Style()->HotTrack());
  TrackPointerWhileHot();
  AdjustInnerControl();
  AfterRefreshContainer();
  UpdateWindowRegion();
  Invalidate();
  return true;
}

void TcxContainer::TrackPointerWhileHot() {
  if (ViewInfo()->ContainerState.Contains(cstHot)) StartTracking();
}

void TcxContainer::CalculateViewInfo(POINT P, bool AHotTrackAllowed) {
  TcxContainerViewInfo& v = *ViewInfo();
  v.Bounds = {0, 0, Width(), Height()};
  v.NativeStyle = IsNativeStyle();
  if (v.NativeStyle) {
    v.ThemeType = GetNativeThemeType();
    v.NativePart = GetNativePart();
  }
  v.Shadow = Style()->Shadow() && !v.NativeStyle;
  // Disabled excludes every other state and design mode allows just normal. Otherwise focused or
  // normal is chosen first and hot is added to it, so a container can be normal and hot at once.
  if (!Enabled()) {
    v.ContainerState = {cstDisabled};
  } else if (IsDesigning()) {
    v.ContainerState = {cstNormal};
  } else {
    v.ContainerState = Focused() ? TcxContainerState{cstFocused} : TcxContainerState{cstNormal};
    // This rectangle uses the border style of the previous calculation, because the new style is
    // resolved below and depends on the hot state found here.
    const RECT visible = GetVisibleBounds();
    if (AHotTrackAllowed && PtInRect(&visible, P)) v.ContainerState.Include(cstHot);
  }
  const bool active = v.ContainerState.Contains(cstFocused) || v.ContainerState.Contains(cstHot);
  const TcxLookAndFeelKind kind = Style()->LookAndFeel()->Kind();
  v.BorderStyle = cxResolveContainerBorderStyle(Style()->BorderStyle(), kind, active);
  v.BorderRect = v.Bounds;
  // Without a shadow, 100 by 21 gives a border rectangle of (2, 2, 98, 19); a non-native shadow
  // takes 3 more from the right and bottom, giving (2, 2, 95, 16).
  cxDeflateRectByMargins(v.BorderRect, GetBorderExtent());
  v.BorderWidth = cxContainerBorderWidth(v.BorderStyle);
  v.Edges = Style()->Edges();
  const bool ultraFlat =
      Style()->BorderStyle() == cbsUltraFlat || (Style()->BorderStyle() == cbsDefault && kind == lfUltraFlat);
  if (ultraFlat) {
    const bool highlighted = v.ContainerState.Contains(cstFocused) ||
                             (v.ContainerState.Contains(cstHot) && Style()->HotTrack()) ||
                             (IsDesigning() && Enabled());
    v.BorderColor = highlighted ? clHighlight : clBtnShadow;
  } else {
    v.BorderColor = Style()->BorderColor();
  }
  v.ClientRect = v.BorderRect;
  // Asked for after the container state is settled, as GetNativeState reads the hot flag from the
  // view info.
  if (v.NativeStyle) v.NativeState = GetNativeState();
  if (Enabled()) {
    v.BackgroundColor = Color();
  } else if (!v.NativeStyle) {
    v.BackgroundColor = clBtnFace;
  } else {
    // The button face colour stands when the theme cannot be opened.
    COLORREF fill = static_cast<COLORREF>(ColorToRGB(clBtnFace));
    if (HTHEME theme = dxOpenThemeByType(v.ThemeType))
      dxGetThemeColor(theme, v.NativePart, v.NativeState, TMT_FILLCOLOR, &fill);
    v.BackgroundColor = static_cast<TColor>(fill);
  }
}

int TcxContainer::GetNativeState() {
  // The order sets the priority: a focused container under the pointer gives 5, not 2, and a
  // disabled one gives 4 whatever else holds.
  if (!Enabled()) return 4;
  if (Focused()) return 5;
  if (ViewInfo()->ContainerState.Contains(cstHot)) return 2;
  return 1;
}

RECT TcxContainer::GetBorderExtent() {
  RECT r{2, 2, 2, 2};
  if (Style()->Shadow() && !IsNativeStyle()) {
    r.right += cxContainerShadowSize;
    r.bottom += cxContainerShadowSize;
  }
  return r;
}

RECT TcxContainer::VisibleFrameRect(const RECT& ABounds) {
  // Starts from the border rectangle and moves each side that has an edge outwards by the border
  // width. With bounds of 100 by 21, no shadow and a border width of 1, (2, 2, 98, 19) becomes (1,
  // 1, 99, 20); without the left edge, left stays at 2. The width comes from the view info, so it
  // is that of the latest calculation.
  RECT r = ABounds;
  cxDeflateRectByMargins(r, GetBorderExtent());
  const int w = cxContainerBorderWidth(ViewInfo()->BorderStyle);
  const TcxBorders edges = Style()->Edges();
  if (edges.Contains(bLeft)) r.left -= w;
  if (edges.Contains(bTop)) r.top -= w;
  if (edges.Contains(bRight)) r.right += w;
  if (edges.Contains(bBottom)) r.bottom += w;
  return r;
}

RECT TcxContainer::GetVisibleBounds() {
  const RECT r{0, 0, Width(), Height()};
  // Outside native mode the bare margin and the shadow strip do not count, so the pointer there
  // does not make the container hot.
  return IsNativeStyle() ? r : VisibleFrameRect(r);
}

void TcxContainer::UpdateWindowRegion() {
  if (!HandleAllocated()) return;
  cxUpdateShadowWindowRegion(Handle(), VisibleFrameRect(ViewInfo()->Bounds), ViewInfo()->Shadow,
                             ViewInfo()->NativeStyle);
}

void TcxContainer::AdjustInnerControl() {
  if (!innerControl_) return;
  const RECT& r = ViewInfo()->ClientRect;
  const RECT bounds = innerControl_->BoundsRect();
  // Unchanged bounds end here, which spares the inner control a needless move on each refresh.
  if (EqualRect(&r, &bounds)) return;
  adjusting_ = true;
  TScopeExit done([this] { adjusting_ = false; });
  innerControl_->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void TcxContainer::GetInnerControlVisibleRect(const RECT& AAlignRect, TControl* AControl,
                                              std::unique_ptr<RECT>& AVisibleRect) {
  // The result is in AControl's own coordinates; null means that nothing has to be clipped, or
  // that there is no control. For an align rectangle of (2, 2, 98, 19) and a control at (0, 2,
  // 110, 19), the whole is (0, 0, 110, 17) and the visible part (2, 0, 98, 17).
  AVisibleRect.reset();
  if (!AControl) return;
  RECT r{0, 0, AControl->Width(), AControl->Height()};
  const RECT b = AControl->BoundsRect();
  if (b.left < AAlignRect.left) r.left += AAlignRect.left - b.left;
  if (b.top < AAlignRect.top) r.top += AAlignRect.top - b.top;
  if (b.right > AAlignRect.right) r.right -= b.right - AAlignRect.right;
  if (b.bottom > AAlignRect.bottom) r.bottom -= b.bottom - AAlignRect.bottom;
  const RECT whole{0, 0, AControl->Width(), AControl->Height()};
  if (!EqualRect(&r, &whole)) AVisibleRect = std::make_unique<RECT>(r);
}

void TcxContainer::AlignControls(TControl* AControl, RECT& Rect) {
  if (!AControl || IsInternalControl(AControl)) {
    TcxControl::AlignControls(AControl, Rect);
    return;
  }
  // Other children keep their position and are merely clipped to the given rectangle.
  auto* child = dynamic_cast<TWinControl*>(AControl);
  if (!child || !child->HandleAllocated() || creating_) return;
  std::unique_ptr<RECT> visible;
  GetInnerControlVisibleRect(Rect, child, visible);
  // A null region removes an earlier clipping. Windows owns the region once it is set, so it is
  // not deleted here.
  SetWindowRgn(child->Handle(), visible ? CreateRectRgnIndirect(visible.get()) : nullptr, TRUE);
}

RECT TcxContainer::GetClientBounds() { return ViewInfo()->ClientRect; }

void TcxContainer::AdjustClientRect(RECT& Rect) {
  // During destruction ViewInfo() could make a new view info after the destructor has dropped the
  // old one.
  if (!destroying_) Rect = ViewInfo()->ClientRect;
}

void TcxContainer::Paint() {
  if (TcxControl::Canvas()->RectVisible(ViewInfo()->Bounds)) ViewInfo()->Paint(TcxControl::Canvas());
}

// --- Style and theme ---

void TcxContainer::ContainerStyleChanged(TObject*) {
  if (!HandleAllocated()) return;
  const bool shadow = Style()->Shadow() && !IsNativeStyle();
  // Compared with the view info, which still shows the last drawn state. The flag makes
  // RefreshContainer resize the container for the shadow; while loading, the bounds are left as
  // they are.
  shadowChanging_ = shadow != ViewInfo()->Shadow && !IsLoading();
  TScopeExit done([this] { shadowChanging_ = false; });
  SetText(String());
  ShortRefreshContainer(false);
}

void TcxContainer::ThemeChanged() { ShortRefreshContainer(false); }

void TcxContainer::EnabledChanged() {
  if (innerControl_) innerControl_->SetEnabled(Enabled());
  ShortRefreshContainer(false);
}

void TcxContainer::SetDragMode(TDragMode Value) {
  TcxControl::SetDragMode(Value);
  // The inner control fills the client rectangle, so a drag begun there has to follow the same
  // setting.
  if (innerControl_) innerControl_->SetDragMode(Value);
}

void TcxContainer::SetDragKind(TDragKind Value) {
  TcxControl::SetDragKind(Value);
  if (innerControl_) innerControl_->SetDragKind(Value);
}

// --- Focus and keys ---

bool TcxContainer::Focused() {
  if (!HandleAllocated()) return false;
  const HWND focus = GetFocus();
  // Focus in the inner control counts as the container's own, so the frame stays highlighted while
  // the user works inside it.
  return focus == Handle() || (innerControl_ && innerControl_->HandleAllocated() && focus == innerControl_->Handle());
}

bool TcxContainer::MayFocus() {
  return !(innerControl_ && innerControl_->HandleAllocated() && GetFocus() == innerControl_->Handle());
}

bool TcxContainer::CanFocusOnClick() { return !InnerMouseDown && TcxControl::CanFocusOnClick(); }

void TcxContainer::FocusChanged() {
  // OnFocusChanged may free the container (an editor freed as the focus leaves it).
  const TWeakComponent<TcxContainer> self(this);
  TcxControl::FocusChanged();
  if (self) ShortRefreshContainer(false);
}

void TcxContainer::FontChanged() {
  TcxControl::Canvas()->SetFont(Font());
  TcxControl::FontChanged();
}

void TcxContainer::KeyDown(WORD& Key, TShiftState Shift) {
  // The key's handler may free the container (an editor closed by Tab), and so may the focus
  // leaving it.
  const TWeakComponent<TcxContainer> self(this);
  TcxControl::KeyDown(Key, Shift);
  if (!self) return;
  // Key is tested after the base call, so a handler that changed it has already taken the Tab away
  // from the navigation below.
  if (Key != VK_TAB || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) || !Focused() || HandlesTabKey()) return;
  Key = 0;
  if (TCustomForm* form = GetParentForm(this)) {
    // Forwards, the search starts after the container's own children (its inner control among
    // them follows it in the tab order), so that Tab leaves the container.
    const bool forward = !Shift.Contains(ssShift);
    std::vector<TWinControl*> own;
    if (forward) GetTabOrderList(own);
    form->SelectNext(own.empty() ? this : own.back(), forward, true);
  }
  if (!self) return;
  // If the search left the focus on the container itself, for want of another stop or of a form,
  // the inner control gets it.
  if (HandleAllocated() && GetFocus() == Handle() && innerControl_ && innerControl_->CanFocus())
    innerControl_->SetFocus();
}

void TcxContainer::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS:
      if (!Visible()) return;
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case CN_KEYDOWN:
    case CN_KEYUP:
    case CN_CHAR:
      if (innerControl_) {
        // The inner control's answer becomes the result, and the container's own key handling is
        // bypassed for these messages.
        Message.Result = SendMessage(innerControl_->Handle(), Message.Msg, Message.WParam, Message.LParam);
        return;
      }
      break;
    default:
      break;
  }
  TcxControl::WndProc(Message);
}

void TcxContainer::WMSetFocus(TMessage& Message) {
  // WParam names the window that lost the focus. Focus coming back from the inner control has not
  // entered from outside, so it is neither reported to the base nor pushed inwards again.
  if (innerControl_ && innerControl_->HandleAllocated() &&
      reinterpret_cast<HWND>(Message.WParam) == innerControl_->Handle())
    return;
  inherited::Dispatch(Message);
  if (innerControl_ && innerControl_->CanFocus()) innerControl_->SetFocus();
}

void TcxContainer::WMKillFocus(TMessage& Message) {
  // Here WParam names the window that gets the focus; a move to the inner control is not a loss
  // for the container.
  if (innerControl_ && innerControl_->HandleAllocated() &&
      reinterpret_cast<HWND>(Message.WParam) == innerControl_->Handle())
    return;
  inherited::Dispatch(Message);
}

void TcxContainer::WMWindowPosChanging(TMessage& Message) {
  if (destroying_) {
    Message.Result = 0;
    return;
  }
  inherited::Dispatch(Message);
  // A container that holds the focus itself at this point passes it inwards through the form.
  if (HandleAllocated() && GetFocus() == Handle() && innerControl_ && innerControl_->CanFocus())
    if (TCustomForm* form = GetParentForm(this)) form->FocusControl(innerControl_);
}

void TcxContainer::WMNCPaint(TMessage& Message) { Message.Result = 0; }

void TcxContainer::WMThemeChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // Closed before the refresh, so that IsNativeStyle opens the theme afresh and the view info
  // follows the new one.
  dxCloseAllThemes();
  ShortRefreshContainer(false);
}

void TcxContainer::CMEnabledChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  EnabledChanged();
}

void TcxContainer::CMCtl3DChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  ShortRefreshContainer(false);
}

void TcxContainer::CMSysColorChange(TMessage& Message) {
  inherited::Dispatch(Message);
  ShortRefreshContainer(false);
}

void TcxContainer::DXMNCSizeChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!creating_ && !IsLoading()) ShortRefreshContainer(false);
}

void TcxContainer::Resize() {
  TcxControl::Resize();
  // With shadowChanging_ set, the resize comes from RefreshContainer itself, which carries on with
  // the new size. A nested refresh would still find the old shadow state and add the shadow size
  // again.
  if (!creating_ && !shadowChanging_) ShortRefreshContainer(false);
}

void TcxContainer::CreateHandle() {
  TcxControl::CreateHandle();
  TcxControl::Canvas()->SetFont(Font());
  // The first refresh that can take effect, since earlier ones returned for lack of a window.
  ShortRefreshContainer(false);
}

void TcxContainer::CreateParams(TCreateParams& Params) {
  TcxControl::CreateParams(Params);
  // Each refresh invalidates the container, so the system need not redraw all of it on a change of
  // width or height.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

// --- Mouse ---

void TcxContainer::StartTracking() { cxBeginMouseTracking(this, GetVisibleBounds(), this); }

// The mouse handlers may free the container (a choice that closes what it belongs to): it is then
// not refreshed.
void TcxContainer::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TWeakComponent<TcxContainer> self(this);
  TcxControl::MouseDown(Button, Shift, X, Y);
  if (!self) return;
  g_lastMouseShift = Shift;
  RefreshContainer({X, Y}, cxMouseButtonToCode(Button), cxGetShiftState(), true);
}

void TcxContainer::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TWeakComponent<TcxContainer> self(this);
  TcxControl::MouseUp(Button, Shift, X, Y);
  if (!self) return;
  g_lastMouseShift = Shift;
  RefreshContainer({X, Y}, cxMouseButtonToCode(Button), cxGetShiftState(), true);
}

void TcxContainer::MouseMove(TShiftState Shift, int X, int Y) {
  const TWeakComponent<TcxContainer> self(this);
  TcxControl::MouseMove(Shift, X, Y);
  if (!self) return;
  RefreshContainer({X, Y}, 0, Shift, true);
  StartTracking();
}

// OnMouseEnter may free the container.
void TcxContainer::MouseEnter(TControl* AControl) {
  const TWeakComponent<TcxContainer> self(this);
  TcxControl::MouseEnter(AControl);
  if (!self) return;
  ShortRefreshContainer(true);
  StartTracking();
}

// OnMouseLeave may free the container.
void TcxContainer::MouseLeave(TControl* AControl) {
  const TWeakComponent<TcxContainer> self(this);
  TcxControl::MouseLeave(AControl);
  // Cleared before the check of self, as it belongs to the file and not to the container that may
  // be gone.
  g_lastMouseShift = {};
  if (!self) return;
  ShortRefreshContainer(true);
  // Stopped after the refresh, because a refresh that still finds the container hot starts the
  // tracking again.
  cxStopMouseTracking(this);
}

void TcxContainer::MouseLeave() {
  // Called by the mouse tracking when the pointer has left; it goes on through MouseTrackingLeave
  // to the same MouseLeave(TControl*) that an ordinary leave uses, with no control given.
  cxStopMouseTracking(this);
  MouseTrackingLeave();
}

void TcxContainer::MouseTrackingLeave() {
  MouseLeave(nullptr);
  cxStopMouseTracking(this);
}
