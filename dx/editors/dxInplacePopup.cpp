/*
 * Provides the two top-level windows that the editors use: a hint that measures its text and sizes
 * itself to it, and the base of the drop-downs. A drop-down takes its owning form's handle through
 * the editor, and showing it keeps that form's caption drawn as active. When it loses the focus,
 * ClosePopup hides it, gives the focus back to the editor where that is due and posts a message to
 * it. Because handlers run on the way may free the editor, the link to it is weak and a count of
 * running work decides when an orphaned pop-up deletes itself.
 */
#include "dx/editors/dxInplacePopup.h"

#include "dx/editors/dxInplaceEdit.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/NonClientMetrics.h"
#include "platform/win/WindowReach.h"
#include "platform/win/Windows.h"

// --- TdxContainerHintWindow ---

TRENVIK_IMPLEMENT_CLASS(TdxContainerHintWindow)

TRENVIK_MESSAGE_MAP(TdxContainerHintWindow) { M.On(WM_NCHITTEST, &TdxContainerHintWindow::WMNCHitTest); }

TdxContainerHintWindow::TdxContainerHintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clInfoBk);
  Canvas()->Brush()->SetStyle(bsClear);
}

void TdxContainerHintWindow::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Assigned, not added: this drops the child and border styles the inherited call set up.
  // CS_SAVEBITS lets the system restore what lay under the hint when it hides.
  Params.Style = WS_POPUP;
  Params.WindowClass.style |= CS_SAVEBITS;
  Params.ExStyle = WS_EX_TOOLWINDOW;
}

// HTTRANSPARENT passes the mouse on to the window below in the same thread, so the hint does not
// get in the way of the cell it covers.
void TdxContainerHintWindow::WMNCHitTest(TMessage& Message) { Message.Result = HTTRANSPARENT; }

void TdxContainerHintWindow::ShowHint(POINT Point, const String& Text, TFont* Font) {
  ActivateHint(Point, Screen->Width(), false, Font, Text);
}

void TdxContainerHintWindow::ActivateHint(POINT Point, int MaxWidth, bool UseFontSize, TFont* Font,
                                          const String& Text) {
  SetCaption(Text);
  TFont* font = Canvas()->Font();
  NONCLIENTMETRICS metrics;
  if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
    font->SetHeight(metrics.lfStatusFont.lfHeight);
  else
    font->SetSize(8);
  font->SetColor(clInfoText);
  // Applied after the system height, so that without UseFontSize the given font changes the face
  // but not the size. All of it must come before DrawText measures.
  if (Font) {
    font->SetName(Font->Name());
    font->SetCharset(Font->Charset());
    if (UseFontSize) font->SetSize(Font->Size());
  }
  if (MaxWidth <= 0) MaxWidth = Screen->Width();
  RECT r{0, 0, MaxWidth, 0};
  DrawText(Canvas()->Handle(), Text.c_str(), static_cast<int>(Text.size()), &r,
           DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  // The 6 extra pixels cover Paint's insets. For text 100 wide the window is 106, and Paint draws
  // from 3 to 105, so lines never get less width than was measured and do not wrap anew.
  const int w = r.right - r.left + 6, h = r.bottom - r.top + 6;
  int x = Point.x, y = Point.y;
  // The far edges are corrected first and the zero limits last, so a hint larger than the screen
  // keeps its top left corner in view. With a screen 1920 wide, x 1900 and w 106 give x 1814.
  if (y + h > Screen->Height()) y = Screen->Height() - h;
  if (x + w > Screen->Width()) x = Screen->Width() - w;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  SetWindowPos(Handle(), HWND_TOPMOST, x, y, w, h, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  Invalidate();
}

void TdxContainerHintWindow::HideHint() {
  if (!HandleAllocated()) return;
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TdxContainerHintWindow::Paint() {
  RECT r = ClientRect();
  HDC dc = Canvas()->Handle();
  DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT);
  InflateRect(&r, -1, -1);
  r.left += 2;
  r.top += 2;
  SetTextColor(dc, ColorToColorRef(Canvas()->Font()->Color()));
  SetBkMode(dc, TRANSPARENT);
  const String text = Caption();
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
}

// --- TdxInplacePopupControl ---

TRENVIK_IMPLEMENT_CLASS(TdxInplacePopupControl)

TRENVIK_MESSAGE_MAP(TdxInplacePopupControl) {
  M.On(WM_NCCALCSIZE, &TdxInplacePopupControl::WMNCCalcSize);
  M.On(WM_NCPAINT, &TdxInplacePopupControl::WMNCPaint);
  M.On(WM_SIZE, &TdxInplacePopupControl::WMSize);
  M.On(WM_KILLFOCUS, &TdxInplacePopupControl::WMKillFocus);
  M.On(WM_MOUSEACTIVATE, &TdxInplacePopupControl::WMMouseActivate);
  M.On(WM_ACTIVATE, &TdxInplacePopupControl::WMActivate);
}

TdxInplacePopupControl::TdxInplacePopupControl(TComponent* AOwner)
    : TCustomControl(AOwner),
      cutOffWatch_(
          std::make_unique<TWindowCutOffWatch>([this](HWND Changed) { CutPressIfParentCutOff(Changed); })) {}

// Defined here because the header only declares TWindowCutOffWatch, and unique_ptr needs the
// complete type to delete it.
TdxInplacePopupControl::~TdxInplacePopupControl() = default;

void TdxInplacePopupControl::CutPressIfParentCutOff(HWND Changed) {
  if (!isPopup_ || !HandleAllocated() || GetCapture() != Handle()) return;
  TWinControl* parent = Parent();
  if (!parent || !parent->HandleAllocated() || !WindowCutOffBy(Changed, parent->Handle())) return;
  // The subclasses end their own press on the cancel-mode message, the framework its click.
  SendMessage(Handle(), WM_CANCELMODE, 0, 0);
  // Tested again because handlers of the message may have destroyed the window or released the
  // mouse already.
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
}

// Null without an editor, a parent form or a form window; callers then leave the form out.
HWND TdxInplacePopupControl::OwnerFormHandle() const {
  if (!ownerControl_) return nullptr;
  TCustomForm* form = GetParentForm(ownerControl_);
  return form && form->HandleAllocated() ? form->Handle() : nullptr;
}

void TdxInplacePopupControl::SetOwnerControl(TdxInplaceEdit* Value) { ownerControl_ = Value; }

TdxInplacePopupControl::TBusyHold::TBusyHold(TdxInplacePopupControl& Popup) : popup_(&Popup) { ++Popup.busy_; }

TdxInplacePopupControl::TBusyHold::~TBusyHold() {
  TdxInplacePopupControl* popup = popup_;
  // Holds nest: with busy_ at 2 the inner one leaves 1, and only the outermost reaches 0 and
  // deletes an orphaned pop-up. Nothing may use the pop-up after that point.
  if (popup && --popup->busy_ == 0 && popup->orphaned_) delete popup;
}

bool TdxInplacePopupControl::OutliveEditor() {
  // The editor is in its destructor: the weak link has not heard of it yet.
  ownerControl_ = nullptr;
  if (busy_ == 0) return false;
  orphaned_ = true;
  if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
  return true;
}

void TdxInplacePopupControl::WndProc(TMessage& Message) {
  const TBusyHold busy(*this);
  inherited::WndProc(Message);
}

void TdxInplacePopupControl::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  if (!isPopup_) return;
  Params.Style = WS_POPUP | WS_CLIPCHILDREN;
  Params.ExStyle |= WS_EX_TOOLWINDOW;
  // For a WS_POPUP window this handle is the owner, not a parent: the pop-up stays above the form
  // and is destroyed along with it.
  if (HWND form = OwnerFormHandle()) Params.WndParent = form;
}

// The base class ignores whether the value is accepted. On a pop-up already hidden it just posts
// the message.
void TdxInplacePopupControl::ClosePopup(bool) {
  if (HandleAllocated() && IsWindowVisible(Handle())) {
    // A pop-up closing because another window took the focus leaves the focus there.
    const HWND focus = GetFocus();
    // Read before hiding, since hiding a focused window takes the focus away from it. No focus at
    // all counts as here.
    const bool focusHere = !focus || focus == Handle() || IsChild(Handle(), focus);
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (focusHere && Application->Active() && ownerControl_ && ownerControl_->CanFocus())
      ownerControl_->SetFocus();
  }
  // Posted rather than sent, so the editor handles it after the current call has unwound.
  if (ownerControl_ && ownerControl_->HandleAllocated())
    PostMessage(ownerControl_->Handle(), WM_DXPOPUPCLOSED, 0, 0);
}

void TdxInplacePopupControl::ShowPopup() {
  ShowWindow(Handle(), SW_SHOW);
  // The owner's form keeps an active caption while the pop-up has the focus.
  if (HWND form = OwnerFormHandle()) SendMessage(form, WM_NCACTIVATE, TRUE, 0);
}

void TdxInplacePopupControl::RecreatePopupWnd() {
  if (!HandleAllocated()) return;
  if (!isPopup_ || !IsWindowVisible(Handle())) {
    RecreateWnd();
    return;
  }
  const HWND focus = GetFocus();
  const bool focused = focus && (focus == Handle() || IsChild(Handle(), focus));
  // Destroying a focused window sends WM_KILLFOCUS, which would otherwise run ClosePopup and the
  // editor's own focus handling.
  const TValueScope<bool> remaking(remaking_, true);
  RecreateWnd();
  // A pop-up is shown by its owner, not by Visible: it is shown again here.
  HandleNeeded();
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  // The focus goes to the pop-up itself, even when one of its children held it before.
  if (focused) ::SetFocus(Handle());
}

void TdxInplacePopupControl::SetPopupBorder(TdxPopupBorder Value) {
  if (popupBorder_ == Value) return;
  popupBorder_ = Value;
  RecreatePopupWnd();
}

void TdxInplacePopupControl::SetShadow(bool Value) {
  if (shadow_ == Value) return;
  shadow_ = Value;
  RecreatePopupWnd();
}

void TdxInplacePopupControl::WMNCCalcSize(TMessage& Message) {
  if (!isPopup_) {
    inherited::Dispatch(Message);
    return;
  }
  static const int kBorder[] = {0, 1, 4, 2};  // pbDefault, pbSingle, pbFrame3D, pbFlat
  // rgrc[0] lies at the start of the structure, so this also works when the message carries a
  // plain RECT. A 200 by 100 window with pbFrame3D and a shadow of 2 gets a client area of 190 by
  // 90: 4 off each side, then 2 off the right and bottom.
  RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0];
  const int b = kBorder[static_cast<int>(popupBorder_)];
  InflateRect(&r, -b, -b);
  if (shadow_) {
    r.right -= shadowSize_;
    r.bottom -= shadowSize_;
  }
  Message.Result = 0;
}

void TdxInplacePopupControl::WMNCPaint(TMessage& Message) {
  if (!isPopup_) {
    inherited::Dispatch(Message);
    return;
  }
  if (!drawFrame_) return;
  const LONG style = GetWindowLong(Handle(), GWL_STYLE);
  // The third argument is true only with both scroll bars present, when there is a corner between
  // them.
  DrawPopupFrame(Handle(), popupBorder_, (style & WS_HSCROLL) && (style & WS_VSCROLL), shadowSize_, shadow_);
}

void TdxInplacePopupControl::WMSize(TWMSize& Message) {
  inherited::Dispatch(Message);
  if (isPopup_) SetShadowRegion(Handle(), shadow_, shadowSize_);
}

void TdxInplacePopupControl::WMKillFocus(TWMKillFocus& Message) {
  inherited::Dispatch(Message);
  if (remaking_) return;
  // Only a drop-down closes as the focus leaves it: one standing on a form stays drawn there.
  if (isPopup_) ClosePopup(false);
  // Tested after ClosePopup, which may have led to the editor being freed.
  if (ownerControl_) ownerControl_->DoKillFocus(Message.FocusedWnd());
}

// The click is still delivered, but it does not activate the pop-up, so the owner's form stays the
// active one.
void TdxInplacePopupControl::WMMouseActivate(TMessage& Message) { Message.Result = MA_NOACTIVATE; }

void TdxInplacePopupControl::WMActivate(TMessage& Message) {
  inherited::Dispatch(Message);
  HWND form = OwnerFormHandle();
  const HWND other = reinterpret_cast<HWND>(Message.LParam);
  // LParam is the window being activated. If that is the form itself, its caption must stay
  // active, so it is told nothing.
  if (LOWORD(Message.WParam) == WA_INACTIVE && form && other != form) SendMessage(form, WM_NCACTIVATE, FALSE, 0);
}
