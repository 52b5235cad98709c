/*
 * Holds the state of an editor with buttons and a popup, and decides when the popup opens, where
 * it goes and when it closes. A request to open is posted as a message and ends in the virtual
 * DropDown; lost focus, a cancelled mode or a hidden editor leads to CloseUp or CancelDropDown
 * without accepting the value. Hit-testing and popup placement build fresh view data and run the
 * same layout as painting, so they agree with what is drawn. The popup's state lives in both
 * DropDownShown and the real visibility of DropDownWindow, and the methods differ in which they
 * consult.
 */
#include "dx/editors/dxDropDownEdit.h"

#include "dx/editors/dxContainer.h"
#include "dx/editors/dxEditButtonInput.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Graphic.h"
#include "platform/win/WindowReach.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxInplaceDropDownEdit)

TRENVIK_MESSAGE_MAP(TdxInplaceDropDownEdit) {
  M.On(WM_NCHITTEST, &TdxInplaceDropDownEdit::WMNCHitTest);
  M.On(WM_NCLBUTTONDOWN, &TdxInplaceDropDownEdit::WMNCLButtonDown);
  M.On(WM_NCLBUTTONDBLCLK, &TdxInplaceDropDownEdit::WMNCLButtonDblClk);
  M.On(WM_LBUTTONUP, &TdxInplaceDropDownEdit::WMLButtonUp);
  M.On(WM_MOUSEMOVE, &TdxInplaceDropDownEdit::WMMouseMove);
  M.On(WM_MOUSEWHEEL, &TdxInplaceDropDownEdit::WMMouseWheel);
  M.On(WM_KILLFOCUS, &TdxInplaceDropDownEdit::WMKillFocus);
  M.On(WM_GETDLGCODE, &TdxInplaceDropDownEdit::WMGetDlgCode);
  M.On(WM_CANCELMODE, &TdxInplaceDropDownEdit::WMCancelMode);
  M.On(WM_CAPTURECHANGED, &TdxInplaceDropDownEdit::WMCaptureChanged);
  M.On(WM_DXDROPDOWN, &TdxInplaceDropDownEdit::WMDxDropDown);
  M.On(WM_DXPOPUPCLOSED, &TdxInplaceDropDownEdit::WMDxPopupClosed);
  M.On(CM_CANCELMODE, &TdxInplaceDropDownEdit::CMCancelMode);
  M.On(CM_VISIBLECHANGED, &TdxInplaceDropDownEdit::CMVisibleChanged);
}

TdxInplaceEditClass TdxInplaceDropDownEdit::StaticEditClass() {
  // Made on the first call and kept for the whole run, so the returned pointer stays valid and is
  // the same each time.
  static const TdxEditClassOf<TdxInplaceDropDownEdit, TdxDropDownEditMetaClass> c("TdxInplaceDropDownEdit");
  return &c;
}

// The watch calls back into this editor through a captured pointer. As a member it is destroyed
// with the editor and cannot outlive it.
TdxInplaceDropDownEdit::TdxInplaceDropDownEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceMaskEdit(AOwner, Class),
      cutOffWatch_(std::make_unique<TWindowCutOffWatch>([this](HWND Changed) { CancelIfCutOff(Changed); })) {}

// Defined here because the header merely forward-declares the bitmap and the watch, and unique_ptr
// needs their full types to delete them.
TdxInplaceDropDownEdit::~TdxInplaceDropDownEdit() = default;

// --- Button glyph ---

TBitmap* TdxInplaceDropDownEdit::ButtonGlyph() {
  // Created on first use, so callers get a bitmap and not null. Asking for it does not give the
  // editor a glyph: HasButtonGlyph still treats an empty bitmap as none.
  if (!buttonGlyph_) buttonGlyph_ = std::make_unique<TBitmap>();
  return buttonGlyph_.get();
}

bool TdxInplaceDropDownEdit::HasButtonGlyph() const { return buttonGlyph_ && !buttonGlyph_->Empty(); }

void TdxInplaceDropDownEdit::SetButtonGlyph(TBitmap* Value) {
  // Null or an empty bitmap removes the glyph, and the button returns to its arrow. The editor
  // assigns into its own bitmap and does not keep the caller's pointer.
  if (!Value || Value->Empty())
    buttonGlyph_.reset();
  else
    ButtonGlyph()->Assign(Value);
  StyleChanged();
}

// --- View data ---

std::unique_ptr<TdxEditViewData> TdxInplaceDropDownEdit::CreateViewData(bool FromDefinition) {
  auto v = TdxInplaceMaskEdit::CreateViewData(FromDefinition);
  // Holds as long as the edit class creates drop-down view data; a class handed to the constructor
  // by a descendant must keep to that.
  auto* d = static_cast<TdxDropDownEditViewData*>(v.get());
  // The view data borrows the glyph, so it must not be used after the glyph is replaced or the
  // editor is gone.
  d->ButtonGlyph = HasButtonGlyph() ? buttonGlyph_.get() : nullptr;
  d->NoButtons = !IsDrawnSelected() && Style()->ButtonTransparence() == ebtHideInactive;
  d->HotButtonIndex = hotButton_;
  d->PushedButtonIndex = pushedButton_;
  return v;
}

int TdxInplaceDropDownEdit::ButtonAtWindowPoint(POINT Point) {
  // The layout is computed anew for each test, so buttons hidden by NoButtons have no rectangle to
  // hit and the result is -1.
  TdxViewDataPtr viewData = CreateViewData(false);
  TdxEditViewInfo info;
  EditClass()->CalcViewInfo(viewData.get(), false, info);
  auto* v = static_cast<TdxDropDownEditViewData*>(viewData.get());
  const auto rects = TdxDropDownEditMetaClass::ButtonRects(info, v);
  for (int i = v->ButtonCount - 1; i >= 0; --i)
    if (PtInRect(&rects[i], Point)) return i;
  return -1;
}

void TdxInplaceDropDownEdit::RepaintButtons() {
  // The buttons lie outside the client area, where Invalidate does not reach, so the non-client
  // paint is sent directly and done on return.
  if (HandleAllocated()) SendMessage(Handle(), WM_NCPAINT, 0, 0);
}

// --- Drop-down state ---

bool TdxInplaceDropDownEdit::IsDroppedDown() {
  if (!DropDownWindow || !DropDownWindow->HandleAllocated() || !IsWindowVisible(DropDownWindow->Handle()))
    return false;
  // A visible popup counts as dropped down if it has the focus or if keys are routed to it. With
  // KeysToList off, a popup that has lost the focus reads as closed here, while DropDownOpen still
  // reports it open.
  return GetFocus() == DropDownWindow->Handle() || KeysToList;
}

void TdxInplaceDropDownEdit::SetDroppedDown(bool Value) {
  if (Value == IsDroppedDown()) return;
  if (Value) {
    // The opening is still pending on return, so IsDroppedDown does not yet turn true for the
    // caller.
    if (HandleAllocated()) PostMessage(Handle(), WM_DXDROPDOWN, 0, 0);
  } else {
    CloseUp(false);
  }
}

TdxPopupBorder TdxInplaceDropDownEdit::GetActualPopupBorder() {
  // An explicit border wins. Otherwise an in-place editor asks its container, and a standalone one
  // maps its own style: xbs3D gives pbSingle, for instance.
  if (PopupBorder != pbDefault) return PopupBorder;
  const TdxEditBorderStyle border = Style()->BorderStyle();
  if (IsInplace()) {
    TCustomdxContainer* container = GetContainer();
    return container ? container->GetPopupBorder(border) : pbFrame3D;
  }
  switch (border) {
    case xbsSingle:
    case xbs3D: return pbSingle;
    case xbsFlat: return pbFlat;
    default: return pbFrame3D;
  }
}

bool TdxInplaceDropDownEdit::DoDropDown() {
  const TWeakComponent<TdxInplaceDropDownEdit> self(this);
  if (OnEditButtonClick) OnEditButtonClick(this);
  // The first handler may have freed the editor, so the second event must not be read before this
  // check.
  if (!self) return false;
  if (OnPopupOpen) OnPopupOpen(this);
  return self;
}

void TdxInplaceDropDownEdit::DoCloseUp(Variant& Value, bool& Accept) {
  if (OnCloseUp) OnCloseUp(this, Value, Accept);
}

void TdxInplaceDropDownEdit::ListMouseUp(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button != mbLeft) return;
  auto* list = dynamic_cast<TControl*>(Sender);
  // The far edges are exclusive: a list 100 wide takes x from 0 to 99. A release outside, or a
  // sender that is not a control, closes the popup without accepting.
  const bool inside = list && X >= 0 && Y >= 0 && X < list->ClientWidth() && Y < list->ClientHeight();
  CloseUp(inside);
}

void TdxInplaceDropDownEdit::FocusEditorIfActive(TdxInplaceEdit* Editor) {
  // The editor's own window, not IsFocused: that counts a list holding the focus (after a click
  // into it) as the editor's, and the list is about to be hidden.
  if (!Editor || !Editor->HandleAllocated() || GetFocus() == Editor->Handle() || !Editor->CanFocus() ||
      !IsWindowVisible(Editor->Handle()) || !Application->Active())
    return;
  // A list closing because another window took the focus leaves the focus there.
  const HWND focus = GetFocus();
  auto* dropDown = dynamic_cast<TdxInplaceDropDownEdit*>(Editor);
  const HWND list = dropDown && dropDown->DropDownWindow && dropDown->DropDownWindow->HandleAllocated()
                        ? dropDown->DropDownWindow->Handle()
                        : nullptr;
  // With no focus anywhere the editor may take it. For an editor without a popup window, list is
  // null and any other focus holder is left alone.
  if (focus && !(list && (focus == list || IsChild(list, focus)))) return;
  Editor->SetFocus();
}

// --- Placing the popup ---

void TdxInplaceDropDownEdit::PlacePopup(TWinControl* Popup, bool AdjustWidth) {
  RECT r;
  GetWindowRect(Handle(), &r);
  TdxViewDataPtr viewData = CreateViewData(false);
  // Bounds starting at zero make BorderRect relative to the window, so adding it to the screen
  // position below gives screen coordinates.
  viewData->Bounds = RECT{0, 0, r.right - r.left, r.bottom - r.top};
  TdxEditViewInfo info;
  EditClass()->CalcViewInfo(viewData.get(), false, info);
  const int wanted = info.BorderRect.right - info.BorderRect.left + (Style()->Shadow() ? 2 : 0);
  int width = Popup->Width();
  if (AdjustWidth && width < wanted) width = wanted;
  r.left += info.BorderRect.left;
  r.right = r.left + wanted;
  const TdxEditBorderStyle border = Style()->BorderStyle();
  // Moves the popup up a pixel to meet the border. A standalone editor without a border is moved
  // twice, so a bottom of 200 becomes 198.
  if (border == xbsNone || border == xbsSingle) InflateRect(&r, 0, -1);
  if (!IsInplace() && border == xbsNone) InflateRect(&r, 0, -1);
  POINT p{r.left, r.bottom};
  // With the frame from 100 to 182 and a popup 120 wide, paRight gives 182 - 120 = 62 and paCenter
  // gives 141 - 60 = 81.
  switch (PopupAlignment) {
    case paRight: p.x = r.right - width; break;
    case paCenter: p.x = (r.left + r.right) / 2 - width / 2; break;
    default: break;
  }
  AdjustPopupPosition(p, width, Popup->Height(), r.bottom - r.top);
  Popup->SetBounds(p.x, p.y, width, Popup->Height());
}

// --- Editor contract ---

void TdxInplaceDropDownEdit::ShowImmediateDropDown() {
  if (ImmediatePopup) SetDroppedDown(true);
}

void TdxInplaceDropDownEdit::ActivateByClick() {
  if (ClickOpensPopup() && !IsDroppedDown()) DropDown();
}

void TdxInplaceDropDownEdit::PressAt(int X, int Y) { ReplayPressAsNonClient(this, X, Y); }

void TdxInplaceDropDownEdit::HideEdit() {
  // The close is posted, so the popup may stay visible for a while after DropDownShown has been
  // cleared.
  if (DropDownWindow && DropDownWindow->HandleAllocated() && IsWindowVisible(DropDownWindow->Handle()))
    PostMessage(DropDownWindow->Handle(), WM_CLOSE, 0, 0);
  DropDownShown = false;
  TdxInplaceMaskEdit::HideEdit();
}

void TdxInplaceDropDownEdit::ShowEdit() {
  DropDownShown = false;
  TdxInplaceMaskEdit::ShowEdit();
}

bool TdxInplaceDropDownEdit::IsFocused() {
  if (TdxInplaceMaskEdit::IsFocused()) return true;
  // Just the popup's own handle is compared; focus in a child window of the popup does not count.
  return DropDownWindow && DropDownWindow->HandleAllocated() && GetFocus() == DropDownWindow->Handle();
}

void TdxInplaceDropDownEdit::SetSelected(bool Value) {
  if (!Value) hotButton_ = -1;
  TdxInplaceMaskEdit::SetSelected(Value);
}

// --- Messages of the drop-down protocol ---

// Posted when the opening was asked for: an editor hidden since, or put out of reach with its host
// or form, opens nothing for a user who can no longer see it.
void TdxInplaceDropDownEdit::WMDxDropDown(TMessage&) {
  if (IsVisible() && WindowTakesInput(Handle())) DropDown();
}

void TdxInplaceDropDownEdit::WMDxPopupClosed(TMessage&) { DropDownShown = false; }

void TdxInplaceDropDownEdit::WMKillFocus(TMessage& Message) {
  inherited::Dispatch(Message);
  if (DropDownShown || IsDroppedDown()) {
    // Focus moving into the list itself does not close it.
    const HWND to = reinterpret_cast<HWND>(Message.WParam);
    if (!(DropDownWindow && DropDownWindow->HandleAllocated() && to == DropDownWindow->Handle()))
      CloseUp(false);
  }
}

bool TdxInplaceDropDownEdit::DropDownOpen() {
  // During destruction the popup may already be gone, so DropDownWindow is not touched.
  if (ComponentState().Contains(csDestroying)) return false;
  return DropDownShown ||
         (DropDownWindow && DropDownWindow->HandleAllocated() && IsWindowVisible(DropDownWindow->Handle()));
}

void TdxInplaceDropDownEdit::CancelIfCutOff(HWND Changed) {
  // Its own window hidden while the editor is still shown and enabled is one being made again (a
  // new mask after a settings change): the drop-down stays with it.
  if (Changed == WindowHandle() && Visible() && IsVisible() && Enabled()) return;
  if (DropDownOpen() && HandleAllocated() && WindowCutOffBy(Changed, Handle())) CancelDropDown();
}

void TdxInplaceDropDownEdit::CMVisibleChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!Visible() && DropDownOpen()) CancelDropDown();
}

void TdxInplaceDropDownEdit::CMCancelMode(TMessage& Message) {
  inherited::Dispatch(Message);
  auto* sender = reinterpret_cast<TControl*>(Message.LParam);
  // A cancel that comes from the editor or its popup is part of using the drop-down and leaves it
  // open.
  if (sender != this && sender != DropDownWindow && DropDownShown) CloseUp(false);
}

void TdxInplaceDropDownEdit::WMGetDlgCode(TMessage& Message) {
  inherited::Dispatch(Message);
  // Keeps Enter, Esc, Tab and the arrows from the dialog; without it, Esc could close the dialog
  // instead of the list.
  if (IsInplace() || IsDroppedDown()) Message.Result |= DLGC_WANTALLKEYS;
}

void TdxInplaceDropDownEdit::ShowListWindow(TWinControl* List) {
  // The size is left as it is, so the list must have been sized beforehand. Not activating it
  // leaves the typing focus in the editor.
  SetWindowPos(List->Handle(), HWND_TOP, List->Left(), List->Top(), 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  DropDownShown = true;
  Invalidate();
}

void TdxInplaceDropDownEdit::HideListWindow(TWinControl* List) {
  if (HWND capture = GetCapture()) SendMessage(capture, WM_CANCELMODE, 0, 0);
  // Must come before hiding, while the list can still be recognised as the focus holder that gives
  // way to the editor.
  FocusEditorIfActive(this);
  SetWindowPos(List->Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  // Cleared after the calls above, so handlers they trigger still see the drop-down as open.
  DropDownShown = false;
  Invalidate();
}

TPopupAlignment ToPopupAlignment(TAlignment Value) {
  switch (Value) {
    case taRightJustify:
      return paRight;
    case taCenter:
      return paCenter;
    // Left justification and any other value end up here.
    default:
      return paLeft;
  }
}
