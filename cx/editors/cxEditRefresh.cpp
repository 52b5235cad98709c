// The edit drawn through its view info: recalculating at the mouse, repainting what changed and
// turning button state changes into button down, click and up.
#include "cx/editors/cxEdit.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/editors/cxEditUtils.h"
#include "cx/editors/cxEditViewInfo.h"
#include "cx/foundation/cxSolidBrushCache.h"
#include "platform/classes/WeakComponent.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"
#include "platform/win/MessageIds.h"

TcxContainerViewInfoClass TcxCustomEdit::GetViewInfoClass() {
  TClass viewInfoClass = properties_ ? GetActiveProperties()->GetViewInfoClass()
                                     : TcxCustomEditViewInfo::StaticClass();
  return [viewInfoClass] { return static_cast<TcxContainerViewInfo*>(viewInfoClass->NewInstance()); };
}

TcxCustomEditViewInfo* TcxCustomEdit::EditViewInfo() {
  // One made while the container was still being built is not an editor's: make it again.
  if (auto* viewInfo = dynamic_cast<TcxCustomEditViewInfo*>(ViewInfo())) return viewInfo;
  ResetViewInfo();
  return static_cast<TcxCustomEditViewInfo*>(ViewInfo());
}

std::unique_ptr<TcxCustomEditViewData> TcxCustomEdit::CreateViewData() {
  auto data = GetActiveProperties()->CreateViewData(Style(), IsInplace());
  // The framework's own rule: a mask edit's loading state does not hide the edit from its views.
  data->Edit = TcxCustomEdit::IsEditUnavailable() ? nullptr : this;
  data->WindowHandle = HandleAllocated() ? Handle() : nullptr;
  return data;
}

void TcxCustomEdit::InitializeViewData(TcxCustomEditViewData* AViewData) {
  AViewData->Enabled = Enabled();
  AViewData->Focused = Focused();
  AViewData->InnerEdit = InnerControl();
  AViewData->IsDesigning = IsDesigning();
  AViewData->HScrollBar = HScrollBarVisible() ? HScrollBar() : nullptr;
  AViewData->VScrollBar = VScrollBarVisible() ? VScrollBar() : nullptr;
}

void TcxCustomEdit::CalculateViewInfo(POINT P, int AButton, TShiftState AShift, bool AIsMouseEvent) {
  auto data = CreateViewData();
  InitializeViewData(data.get());
  data->Calculate(TcxControl::Canvas(), cxGetControlRect(this), P, AButton, AShift, EditViewInfo(), AIsMouseEvent);
  // Without an inner control, or while it leaves the text to the view info, the view info draws the
  // value itself.
  if (!InnerControl() || !InnerEditDrawsText())
    data->PrepareViewInfoValue(TcxControl::Canvas(), EditValue(), EditViewInfo());
  else
    EditViewInfo()->Text.clear();
}

// The container's own recalculation goes through the edit's view data too.
void TcxCustomEdit::CalculateViewInfo(POINT P, bool) { CalculateViewInfo(P, 0, cxGetShiftState(), false); }

RECT TcxCustomEdit::GetVisibleBounds() { return GetEditVisibleBounds(EditViewInfo(), cxGetControlRect(this)); }

void TcxCustomEdit::CalculateViewInfoAtCursor() {
  const POINT p = HandleAllocated() ? ScreenToClient(cxGetMouseCursorPos()) : POINT{-1, -1};
  CalculateViewInfo(p, 0, cxGetShiftState(), false);
}

void TcxCustomEdit::UpdateViewInfoAtCursor(bool AIsMouseEvent) {
  if (!HandleAllocated() || cxContainerDestroying(this)) return;
  RefreshContainer(ScreenToClient(cxGetMouseCursorPos()), 0, cxGetShiftState(), AIsMouseEvent);
}

int TcxCustomEdit::GetButtonIndexAt(POINT P) { return EditViewInfo()->GetButtonIndexAt(P); }

bool TcxCustomEdit::RefreshContainer(POINT P, int AButton, TShiftState AShift, bool AIsMouseEvent) {
  if (!HandleAllocated() || cxContainerDestroying(this)) return false;
  if (capturedButton_ >= 0 && !MouseCapture()) capturedButton_ = -1;
  std::unique_ptr<TcxCustomEditViewInfo> old;
  if (AIsMouseEvent) {
    old.reset(static_cast<TcxCustomEditViewInfo*>(GetActiveProperties()->GetViewInfoClass()->NewInstance()));
    old->Assign(EditViewInfo());
  }
  if (shadowChanged_) {
    // Taken once: the resize refreshes the edit again.
    shadowChanged_ = false;
    const int d = EditViewInfo()->Shadow ? -kShadowSize : kShadowSize;
    SetBounds(Left(), Top(), Width() + d, Height() + d);
  }
  CalculateViewInfo(P, AButton, AShift, AIsMouseEvent);
  TrackPointerWhileHot();
  RECT innerEditRect{};
  if (InnerControl() && InnerEditDrawsText()) innerEditRect = InnerControl()->BoundsRect();
  const bool differed = EditViewInfo()->Repaint(this, old.get(), innerEditRect);
  // A button shown or hidden by the mouse (hide-unselected buttons) moves the text area's edge.
  const bool clientMoved = old && !EqualRect(&old->ClientRect, &EditViewInfo()->ClientRect);
  if (!old || differed || clientMoved) AdjustInnerControl();
  // Also after a mouse move: a hot edit may draw a wider border than the region lets show.
  if (HandleAllocated()) UpdateEditRegion();
  if (old && differed) ButtonsStateChanged(old.get(), AButton);
  return true;
}

void TcxCustomEdit::UpdateEditRegion() { UpdateEditWindowRegion(EditViewInfo(), Handle()); }

void TcxCustomEdit::ButtonsStateChanged(TcxCustomEditViewInfo* AOldViewInfo, int) {
  TcxCustomEditViewInfo* now = EditViewInfo();
  if (now->PressedButton == AOldViewInfo->PressedButton && now->HotButton == AOldViewInfo->HotButton) return;
  // A button's handlers (its click, a drop-down's loop) may free the editor and its view info.
  const int pressed = now->PressedButton, hot = now->HotButton;
  const TWeakComponent<TcxCustomEdit> self(this);
  if (AOldViewInfo->PressedButton >= 0 && pressed != AOldViewInfo->PressedButton) {
    const int released = AOldViewInfo->PressedButton;
    DoButtonUp(released);
    // A click is a release over the button the press began on.
    if (self && hot == released) DoButtonClick(released);
  }
  if (self && pressed >= 0 && AOldViewInfo->PressedButton < 0) DoButtonDown(pressed);
}

void TcxCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TWeakComponent<TcxCustomEdit> self(this);
  inherited::MouseDown(Button, Shift, X, Y);
  if (!self || Button != mbLeft || !MouseCapture()) return;
  const int index = GetButtonIndexAt({X, Y});
  if (index >= 0 && EditViewInfo()->Button(index)->State == ebsPressed) capturedButton_ = index;
}

// The cancel-mode message, or the mouse taken by another window, ends a button's press there: the
// button comes up without a click, and the left button still held presses nothing. Our own release
// of the mouse (no taker) is the press ending in the release, which clicks.
void TcxCustomEdit::WMPressCut(TMessage& Message) {
  const auto taker = reinterpret_cast<HWND>(Message.LParam);
  const bool cut = Message.Msg == WM_CANCELMODE || (taker && (!HandleAllocated() || taker != Handle()));
  const TWeakComponent<TcxCustomEdit> self(this);
  inherited::Dispatch(Message);
  if (!self || !cut || capturedButton_ < 0) return;
  capturedButton_ = -1;
  for (const auto& button : EditViewInfo()->ButtonsInfo)
    if (button->State == ebsPressed) button->State = ebsNormal;
  UpdateViewInfoAtCursor(false);
  Invalidate();
}

// Over a button a double click is a second press of it (the framework's press that follows the
// double click gives it) and a second click, not the control's double click.
void TcxCustomEdit::DblClick() {
  if (HandleAllocated()) {
    POINT p{};
    GetCursorPos(&p);
    if (GetButtonIndexAt(ScreenToClient(p)) >= 0) {
      Click();
      return;
    }
  }
  inherited::DblClick();
}

void TcxCustomEdit::MouseLeave(TControl* AControl) {
  inherited::MouseLeave(AControl);
  TcxCustomEditViewInfo* viewInfo = EditViewInfo();
  for (const auto& button : viewInfo->ButtonsInfo) {
    if (button->State != ebsSelected) continue;
    button->State = ebsNormal;
    InvalidateRect(button->Bounds, true);
  }
  if (viewInfo->HotButton >= 0) viewInfo->HotButton = -1;
}

// The colour and font are applied also before the edit has a window: a style set up on a form
// that is not shown yet is what the form shows.
void TcxCustomEdit::ContainerStyleChanged(TObject*) {
  if (cxContainerDestroying(this)) return;
  if (HandleAllocated()) {
    auto data = CreateViewData();
    shadowChanged_ = data->HasShadow() != EditViewInfo()->Shadow && !IsLoading();
    TScopeExit done([this] { shadowChanged_ = false; });
    UpdateViewInfoAtCursor(false);
  }
  TcxFlagScope applying(applyingStyle_);
  const TColor color = Style()->Color();
  if (Color() != color) {
    if (!colorFromStyle_) ownColor_ = Color();
    colorFromStyle_ = true;
    SetColor(color);
  }
  if (InnerControl() && InnerControl()->Color() != color) InnerControl()->SetColor(color);
  // An assigned style font is the control's too (the inner control follows its parent's).
  if (Style()->AssignedValues().Contains(svFont)) Font()->Assign(Style()->Font());
  if (HandleAllocated()) Invalidate();
}

void TcxCustomEdit::FontChanged() {
  inherited::FontChanged();
  // While loading, the control's font is read before the style's: copied into the style then, it
  // would leave the style's own font (the same colour, say) unchanged and so never assigned. Loaded
  // takes it over once the style is read.
  if (!applyingStyle_ && properties_ && !cxContainerDestroying(this) && !IsLoading()) {
    TcxFlagScope applying(applyingStyle_);
    TcxCustomEditStyle* style = Style();
    const bool wasAssigned = style->AssignedValues().Contains(svFont);
    style->SetFont(Font());
    if (!wasAssigned) style->SetAssignedValues(style->AssignedValues() - TcxEditStyleValues{svFont});
  }
  UpdateViewInfoAtCursor(false);
}

void TcxCustomEdit::AfterColorChange() {
  if (!applyingStyle_) colorFromStyle_ = false;
  // A colour read from a form file is the edit's own, which an unassigned style colour follows; the
  // file assigns the style's colour itself where it was assigned when written.
  if (applyingStyle_ || IsLoading()) {
    UpdateViewInfoAtCursor(false);
    return;
  }
  if (properties_ && !cxContainerDestroying(this)) Style()->SetColor(Color());
}

bool TcxCustomEdit::IsEditColorStored() const {
  if (!IsColorStored()) return false;
  // The style is made on first use, hence the cast; reading it changes nothing stored.
  auto* self = const_cast<TcxCustomEdit*>(this);
  if (!self->properties_) return true;
  // A colour that follows the style controller is the controller's to store. Any other is the
  // edit's own, also one taken from the parent before ParentColor was turned off; an edit reads
  // back clWindow without it.
  const TcxCustomEditStyle* style = self->Style();
  return style->AssignedValues().Contains(svColor) || (!style->FollowsController(svColor) && Color() != clWindow);
}

// The parent's colour is the edit's without counting as assigned to the style.
void TcxCustomEdit::CMParentColorChanged(TMessage& Message) {
  const bool wasAssigned = properties_ && Style()->AssignedValues().Contains(svColor);
  inherited::Dispatch(Message);
  if (properties_ && !wasAssigned && Style()->AssignedValues().Contains(svColor))
    Style()->SetAssignedValues(Style()->AssignedValues() - TcxEditStyleValues{svColor});
  UpdateViewInfoAtCursor(false);
}

void TcxCustomEdit::InnerControlMouseMove(TControl* AInner, TShiftState Shift, int X, int Y) {
  if (!HandleAllocated()) return;
  Perform(WM_MOUSEMOVE, ShiftStateToMouseKeys(Shift), PointToLParam(X + AInner->Left(), Y + AInner->Top()));
}

void TcxCustomEdit::InnerControlMouseDown(TControl* AInner, TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TWeakComponent<TcxCustomEdit> self(this);
  TcxFlagScope throughInner(InnerMouseDown, self);
  MouseDown(Button, Shift, X + AInner->Left(), Y + AInner->Top());
}

void TcxCustomEdit::InnerControlMouseUp(TControl* AInner, TMouseButton Button, TShiftState Shift, int X, int Y) {
  MouseUp(Button, Shift, X + AInner->Left(), Y + AInner->Top());
}

void TcxCustomEdit::ThemeChanged() {
  cxClearSolidBrushCache();
  inherited::ThemeChanged();
}

void TcxCustomEdit::EnvironmentChanged() {
  inherited::EnvironmentChanged();
  // A focused editor's text follows through its format listeners, once its mask has the new settings.
  if (!Focused()) SynchronizeDisplayValue();
}

void TcxCustomEdit::CMSysColorChange(TMessage& Message) {
  inherited::Dispatch(Message);
  cxClearSolidBrushCache();
}
