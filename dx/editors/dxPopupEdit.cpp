#include "dx/editors/dxPopupEdit.h"

#include <algorithm>

#include "dx/editors/dxContainer.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

namespace {

std::vector<TdxPopupEditForm*>& OpenForms() {
  static std::vector<TdxPopupEditForm*> forms;
  return forms;
}

void Forget(TdxPopupEditForm* Form) {
  auto& forms = OpenForms();
  forms.erase(std::remove(forms.begin(), forms.end(), Form), forms.end());
}

// A form freed by a handler has left the list: one still in it may be used.
bool IsOpen(const TdxPopupEditForm* Form) {
  const auto& forms = OpenForms();
  return std::find(forms.begin(), forms.end(), Form) != forms.end();
}

// Whether Form is in the chain of Other: Other is the parent form of Form's editor, or that parent
// form is itself a pop-up form whose chain holds Other.
bool InChain(TdxPopupEditForm* Form, TCustomForm* Other) {
  for (int depth = 0; Form && Form->Editor() && depth < 64; ++depth) {
    TCustomForm* parent = GetParentForm(Form->Editor());
    if (parent == Other) return true;
    Form = dynamic_cast<TdxPopupEditForm*>(parent);
  }
  return false;
}

}  // namespace

const std::vector<TdxPopupEditForm*>& OpenPopupEditForms() { return OpenForms(); }

// --- The pop-up form ---

TRENVIK_IMPLEMENT_CLASS(TdxPopupEditForm)

TRENVIK_MESSAGE_MAP(TdxPopupEditForm) {
  M.On(WM_ACTIVATE, &TdxPopupEditForm::WMActivate);
  M.On(WM_CLOSE, &TdxPopupEditForm::WMClose);
  M.On(WM_SYSKEYDOWN, &TdxPopupEditForm::WMSysKeyDown);
  M.On(WM_SYSCOMMAND, &TdxPopupEditForm::WMSysCommand);
  M.On(WM_QUERYENDSESSION, &TdxPopupEditForm::WMQueryEndSession);
  M.On(WM_GETMINMAXINFO, &TdxPopupEditForm::WMGetMinMaxInfo);
  M.On(WM_NCCALCSIZE, &TdxPopupEditForm::WMNCCalcSize);
  M.On(WM_NCPAINT, &TdxPopupEditForm::WMNCPaint);
  M.On(WM_NCHITTEST, &TdxPopupEditForm::WMNCHitTest);
  M.On(WM_NCLBUTTONDOWN, &TdxPopupEditForm::WMNCLButtonDown);
  M.On(WM_MOUSEMOVE, &TdxPopupEditForm::WMMouseMove);
  M.On(WM_LBUTTONUP, &TdxPopupEditForm::WMLButtonUp);
  M.On(WM_CAPTURECHANGED, &TdxPopupEditForm::WMCaptureChanged);
  M.On(WM_NCMOUSELEAVE, &TdxPopupEditForm::WMNCMouseLeave);
  M.On(WM_SIZING, &TdxPopupEditForm::WMSizing);
}

TdxPopupEditForm::TdxPopupEditForm(TComponent* AOwner) : TCustomForm(AOwner) {}

TdxPopupEditForm::~TdxPopupEditForm() { Forget(this); }

void TdxPopupEditForm::SetEditor(TdxInplacePopupEdit* Value) {
  editor_ = Value;
}

void TdxPopupEditForm::CreateParams(TCreateParams& Params) {
  TCustomForm::CreateParams(Params);
  Params.WindowClass.style |= CS_SAVEBITS;
  Params.Style = WS_POPUP | WS_CLIPCHILDREN;
  Params.ExStyle = 0;
  if (PopupBorderStyle == pbsDialog || PopupBorderStyle == pbsDialogHelp) {
    Params.Style |= WS_CAPTION | WS_SYSMENU;
    Params.ExStyle |= WS_EX_DLGMODALFRAME | (PopupBorderStyle == pbsDialogHelp ? WS_EX_CONTEXTHELP : 0);
    if (ClientEdge) Params.ExStyle |= WS_EX_CLIENTEDGE;
    if (Sizeable) Params.Style |= WS_THICKFRAME;
  } else if (ClientEdge && FlatBorder) {
    // The frame is all the form's own (a flat frame around a raised edge).
  } else if (FlatBorder) {
    Params.Style |= WS_BORDER;
  } else {
    Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    Params.Style |= WS_THICKFRAME;
  }
}

void TdxPopupEditForm::WMGetMinMaxInfo(TMessage& Message) {
  inherited::Dispatch(Message);
  auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
  info->ptMinTrackSize.x = MinWidth;
  info->ptMinTrackSize.y = MinHeight;
}

void TdxPopupEditForm::WMSysKeyDown(TMessage& Message) {
  // Alt, Alt+Enter and the keyboard menu stay away from the pop-up.
  if (Message.WParam == VK_RETURN || Message.WParam == VK_MENU) return;
  inherited::Dispatch(Message);
}

void TdxPopupEditForm::WMSysCommand(TMessage& Message) {
  // The keyboard menu stays away from the pop-up; the close command reaches WMClose, which asks
  // the close query.
  if ((Message.WParam & 0xFFF0) == SC_KEYMENU) return;
  inherited::Dispatch(Message);
}

// The system asks whether the session may end: the same question as closing the pop-up.
void TdxPopupEditForm::WMQueryEndSession(TMessage& Message) {
  Message.Result = !editor_ || editor_->DoCloseQuery(this) ? 1 : 0;
}

void TdxPopupEditForm::WMClose(TMessage&) {
  const TWeakComponent<TdxPopupEditForm> self(this);  // the query's handler may free the editor
  if (editor_ && !editor_->DoCloseQuery(this)) return;
  if (self) ClosePopup(false);
}

void TdxPopupEditForm::WMActivate(TMessage& Message) {
  inherited::Dispatch(Message);
  if (LOWORD(Message.WParam) != WA_INACTIVE) return;
  const HWND other = reinterpret_cast<HWND>(Message.LParam);
  // A close-up handler may free any of the forms, this one included (with their editors).
  const TWeakComponent<TdxPopupEditForm> self(this);
  const std::vector<TdxPopupEditForm*> forms(OpenForms().rbegin(), OpenForms().rend());
  // The forms above the one activated close, this one too: a click into an outer pop-up closes the
  // inner ones; the activation of an inner one closes nothing.
  for (TdxPopupEditForm* form : forms) {
    if (!IsOpen(form)) continue;
    if (form->HandleAllocated() && form->Handle() == other) return;
    if (form->Enabled()) form->ClosePopup(false);
    if (!self) return;
  }
  if (self && !OpenForms().empty()) ClosePopup(false);
}

void TdxPopupEditForm::DropReopeningClick() {
  for (UINT kind : {WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}) {
    MSG msg;
    if (!PeekMessage(&msg, nullptr, kind, kind, PM_NOREMOVE)) continue;
    TdxInplacePopupEdit* target = editor_;
    for (auto it = OpenForms().rbegin(); it != OpenForms().rend(); ++it) {
      TdxInplacePopupEdit* e = (*it)->Editor();
      if (e && e->HandleAllocated() && e->Handle() == msg.hwnd) {
        target = e;
        break;
      }
    }
    // A click on the button of an open pop-up would open it again: the pop-up closes by deactivation.
    if (target && target->HandleAllocated() && msg.hwnd == target->Handle() && target->PopupOpen() &&
        (target->HotButton() != -1 || target->ClickOpensPopup()))
      PeekMessage(&msg, msg.hwnd, kind, kind, PM_REMOVE);
    return;
  }
}

void TdxPopupEditForm::ShowPopup() {
  OpenForms().push_back(this);
  // A handler run by the loop may free the editor, and this form with it (which forgets itself).
  const TWeakComponent<TdxPopupEditForm> self(this);
  // However the loop ends, a handler's exception included, the form is no longer open.
  TScopeExit ended([this, &self] {
    if (!self) return;
    Forget(this);
    if (HandleAllocated() && IsWindowVisible(Handle())) Hide();
  });
  Show();
  SetModalResult(mrNone);
  while (self && HandleAllocated() && IsWindowVisible(Handle()) && editor_ && !Application->Terminated()) {
    DropReopeningClick();
    MSG msg;
    if (PeekMessage(&msg, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_NOREMOVE) && msg.wParam == VK_RETURN)
      PeekMessage(&msg, msg.hwnd, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_REMOVE);
    if (!Application->Active())
      ClosePopup(false);
    else if (ModalResult() != mrNone)
      ClosePopup(ModalResult() == mrOk);
    if (!self || !IsWindowVisible(Handle())) break;
    Application->HandleMessage();
  }
}

void TdxPopupEditForm::ClosePopup(bool Accept) {
  // Closed already (from inside the loop's own look at the queue): the editor hears it once.
  if (closing_ || !IsOpen(this)) return;
  // The editor's handlers may free the editor, and this form with it.
  const TWeakComponent<TdxPopupEditForm> self(this);
  closing_ = true;
  TScopeExit closed([this, &self] {
    if (self) closing_ = false;
  });
  if (Accept && editor_ && !editor_->DoCloseQuery(this)) {
    if (self) SetModalResult(mrNone);
    return;
  }
  if (!self) return;
  // The pop-ups opened from this one close first, from the top down.
  const std::vector<TdxPopupEditForm*> forms(OpenForms().rbegin(), OpenForms().rend());
  for (TdxPopupEditForm* form : forms) {
    if (!self || form == this) break;
    if (IsOpen(form) && form->Enabled()) form->ClosePopup(false);
  }
  if (!self) return;
  if (TdxInplacePopupEdit* editor = editor_) {
    String text = editor->Text();
    editor->DoPopupCloseUp(this, text, Accept);
    if (!self) return;
    if (Accept && editor->IsEditable() && text != editor->Text() && editor->CanModify()) {
      editor->SetText(text);
      if (!self) return;
      editor->SetModified(true);
    }
  }
  Hide();
  Forget(this);
}

// --- The editor ---

TRENVIK_IMPLEMENT_CLASS(TdxInplacePopupEdit)

TRENVIK_MESSAGE_MAP(TdxInplacePopupEdit) { M.On(WM_DXSHOWPOPUPFORM, &TdxInplacePopupEdit::WMShowPopupForm); }

TdxInplaceEditClass TdxInplacePopupEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInplacePopupEdit, TdxDropDownEditMetaClass> c("TdxInplacePopupEdit");
  return &c;
}

TdxInplacePopupEdit::TdxInplacePopupEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceDropDownEdit(AOwner, Class) {
  KeysToList = false;
}

TdxInplacePopupEdit::~TdxInplacePopupEdit() {
  // Freed while it lends a control to its pop-up form (which goes with it): the control goes back
  // to its place, unless that place is going too.
  TControl* control = saved_.Control;
  TWinControl* parent = saved_.Parent;
  if (control && !control->ComponentState().Contains(csDestroying)) {
    if (parent && parent->ComponentState().Contains(csDestroying))
      control->SetParent(nullptr);
    else
      RestorePopupControl(form_);
  }
  SetPopupControl(nullptr);
}

void TdxInplacePopupEdit::SetHideEditCursor(bool Value) {
  if (hideEditCursor_ == Value) return;
  hideEditCursor_ = Value;
  clickOpensPopup_ = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TdxInplacePopupEdit::SetPopupControl(TControl* Value) {
  popupControl_ = Value;
}

void TdxInplacePopupEdit::SetPopupMinWidth(int Value) {
  popupMinWidth_ = std::max(Value, 0);
  SetPopupWidth(popupWidth_);
}

void TdxInplacePopupEdit::SetPopupMinHeight(int Value) {
  popupMinHeight_ = std::max(Value, 0);
  SetPopupHeight(popupHeight_);
}

void TdxInplacePopupEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TdxInplaceDropDownEdit::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == form_) form_ = nullptr;
}

bool TdxInplacePopupEdit::IsFocused() {
  if (TdxInplaceDropDownEdit::IsFocused()) return true;
  if (!open_ || !form_) return false;
  if (form_->Active()) return true;
  for (auto it = OpenPopupEditForms().rbegin(); it != OpenPopupEditForms().rend(); ++it)
    if ((*it)->Active()) return InChain(*it, form_);
  return false;
}

void TdxInplacePopupEdit::HideEdit() {
  CancelDropDown();
  TdxInplaceDropDownEdit::HideEdit();
}

void TdxInplacePopupEdit::DropDown() {
  if (HandleAllocated()) PostMessage(Handle(), WM_DXSHOWPOPUPFORM, 0, 0);
}

void TdxInplacePopupEdit::CancelDropDown() {
  if (open_ && form_ && form_->HandleAllocated() && IsWindowVisible(form_->Handle())) form_->ClosePopup(false);
}

void TdxInplacePopupEdit::WMShowPopupForm(TMessage&) { ShowPopupForm(); }

bool TdxInplacePopupEdit::DoCloseQuery(TdxPopupEditForm*) {
  bool canClose = true;
  if (OnPopupCloseQuery) OnPopupCloseQuery(this, canClose);
  return canClose;
}

void TdxInplacePopupEdit::DoPopupCloseUp(TdxPopupEditForm* Form, String& Text, bool& Accept) {
  SetPopupHeight(Form->Height());
  SetPopupWidth(Form->Width());
  if (OnPopupCloseUp) OnPopupCloseUp(this, Text, Accept);
}

void TdxInplacePopupEdit::DoInitPopup() {
  if (OnInitPopup) OnInitPopup(this);
}

void TdxInplacePopupEdit::DoPopup(TdxPopupEditForm*) {
  if (OnPopup) OnPopup(this, Text());
}

void TdxInplacePopupEdit::ShowPopupForm() {
  if (open_ || !HandleAllocated()) return;
  ::SetFocus(Handle());
  if (GetFocus() != Handle()) return;
  // A handler run from here on (opening, preparing, while the pop-up is open) may free the editor.
  const TWeakComponent<TdxInplacePopupEdit> self(this);
  if (!DoDropDown()) return;
  if (!form_) form_ = new TdxPopupEditForm(this);
  form_->SetEditor(this);
  DropDownWindow = form_;
  // The borrowed control goes back however the pop-up ends: a handler's exception passes on to the
  // caller, but leaves no control inside a hidden form.
  TScopeExit ended([this, &self] {
    if (!self) return;
    open_ = false;
    if (form_) RestorePopupControl(form_);
    DropDownWindow = nullptr;
  });
  PreparePopupForm(form_);
  if (!self) return;
  DropDownShown = false;
  open_ = true;
  form_->ShowPopup();
}

void TdxInplacePopupEdit::PreparePopupForm(TdxPopupEditForm* Form) {
  const TWeakComponent<TdxInplacePopupEdit> self(this);  // the handler may free the editor
  DoInitPopup();
  if (!self) return;
  bool circular = popupControl_ == Form || popupControl_ == this;
  for (TWinControl* p = Parent(); p && !circular; p = p->Parent()) circular = popupControl_ == p;
  if (popupControl_ && circular) throw Exception("Circular referencing is not allowed");
  Form->PopupBorderStyle = PopupFormBorderStyle;
  Form->ClientEdge = PopupFormClientEdge;
  Form->FlatBorder = PopupFormFlatBorder;
  Form->Sizeable = PopupFormSizeable;
  Form->SetCaption(PopupFormCaption);
  Form->MinWidth = popupMinWidth_;
  Form->MinHeight = popupMinHeight_;
  // The window of these settings now: the client size below counts its frame and bar.
  Form->RebuildWindow();
  Form->HandleNeeded();
  if (TControl* control = popupControl_) {
    saved_.Control = control;
    saved_.Align = control->Align();
    saved_.Bounds = control->BoundsRect();
    saved_.Parent = control->Parent();
    saved_.Visible = control->Visible();
    control->Hide();
    if (auto* form = dynamic_cast<TCustomForm*>(control)) {
      saved_.IsForm = true;
      saved_.FormBorder = form->BorderStyle();
      form->SetBorderStyle(bsNone);
    }
    control->SetBounds(0, 0, control->Width(), control->Height());
    if (PopupAutoSize) {
      Form->SetClientWidth(control->Width());
      Form->SetClientHeight(control->Height());
    } else {
      Form->SetBounds(Form->Left(), Form->Top(), popupWidth_, popupHeight_);
    }
    control->SetAlign(alClient);
    control->SetParent(Form);
    // Not Show(): that would also show and activate the pop-up form before it is in the open list,
    // and an outer pop-up form losing the activation to it would close.
    control->SetVisible(true);
  }
  PositionPopupForm(Form);
  Form->RebuildWindow();
  DoPopup(Form);
}

void TdxInplacePopupEdit::RestorePopupControl(TdxPopupEditForm*) {
  TControl* control = saved_.Control;
  if (!control) return;
  control->Hide();
  control->SetAlign(saved_.Align);
  control->SetParent(saved_.Parent);
  control->SetBoundsRect(saved_.Bounds);
  if (saved_.IsForm) static_cast<TCustomForm*>(control)->SetBorderStyle(saved_.FormBorder);
  control->SetVisible(saved_.Visible);
  saved_ = TSavedControl{};
}

void TdxInplacePopupEdit::PositionPopupForm(TdxPopupEditForm* Form) {
  RECT editor;
  GetWindowRect(Handle(), &editor);
  const int width = Form->Width(), height = Form->Height();
  int left = editor.left, top = editor.bottom;
  RECT area;
  GetMonitorWorkArea(POINT{left, top}, area);
  bool flippedH = false, flippedV = false;
  if (editor.right - editor.left < width && left + width > area.right &&
      std::abs(area.right - editor.left) < std::abs(editor.right - area.left)) {
    left = editor.right - width;
    flippedH = true;
  }
  if (top + height > area.bottom && area.bottom - editor.bottom < editor.top - area.top) {
    top = editor.top - height;
    flippedV = true;
  }
  Form->GripCorner = flippedV ? (flippedH ? 0 : 1) : (flippedH ? 2 : 3);
  Form->SetBounds(left, top, width, height);
}
