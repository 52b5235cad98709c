// The popup edit: moving the popup control into the popup and back, as it was.
#include "cx/editors/cxPopupEdit.h"

#include "cx/editors/cxEditConsts.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/foundation/cxClasses.h"

// Lends a control to the popup window for as long as the popup is open. DoInitPopup refuses a
// control that contains the edit, PreparePopup saves the control's state and moves it, and
// RestorePopupControl undoes this when the popup closes or the edit is destroyed. The link between
// the two ends is movedControl_ with saved_: while movedControl_ is set, saved_ holds the state to
// go back to.
TRENVIK_IMPLEMENT_CLASS(TcxCustomPopupEditProperties)
using PopupProps = TcxCustomPopupEditProperties;

TRENVIK_PUBLISHED(TcxPopupEditProperties) {
  PublishTextEditSettings(P);
  PublishMaskSettings(P);
  PublishValidateOnEnter(P);
  P.Property("ButtonGlyph", &PopupProps::ButtonGlyph, &PopupProps::SetButtonGlyph)
      .Stored(&PopupProps::IsButtonGlyphStored);
  P.Property("ImmediatePopup", &PopupProps::ImmediatePopup, &PopupProps::SetImmediatePopup).Default(true);
  P.Property("PopupAlignment", &PopupProps::PopupAlignment, &PopupProps::SetPopupAlignment).Default(taLeftJustify);
  P.Property("PopupAutoSize", &PopupProps::PopupAutoSize, &PopupProps::SetPopupAutoSize).Default(true);
  P.Property("PopupClientEdge", &PopupProps::PopupClientEdge, &PopupProps::SetPopupClientEdge).Default(false);
  P.Property("PopupControl", &PopupProps::PopupControl, &PopupProps::SetPopupControl);
  P.Property("PopupHeight", &PopupProps::PopupHeight, &PopupProps::SetPopupHeight).Default(200);
  P.Property("PopupMinHeight", &PopupProps::PopupMinHeight, &PopupProps::SetPopupMinHeight).Default(100);
  P.Property("PopupMinWidth", &PopupProps::PopupMinWidth, &PopupProps::SetPopupMinWidth).Default(100);
  P.Property("PopupSizeable", &PopupProps::PopupSizeable, &PopupProps::SetPopupSizeable).Default(true);
  P.Property("PopupSysPanelStyle", &PopupProps::PopupSysPanelStyle, &PopupProps::SetPopupSysPanelStyle)
      .Default(false);
  P.Property("PopupWidth", &PopupProps::PopupWidth, &PopupProps::SetPopupWidth).Default(250);
  PublishTextEditEvents(P);
  P.Event("OnCloseQuery", &PopupProps::OnCloseQuery);
  P.Event("OnCloseUp", &PopupProps::OnCloseUp);
  P.Event("OnInitPopup", &PopupProps::OnInitPopup);
  P.Event("OnPopup", &PopupProps::OnPopup);
}
TRENVIK_IMPLEMENT_CLASS(TcxPopupEditPopupWindow)
TRENVIK_IMPLEMENT_CLASS(TcxCustomPopupEdit)
TRENVIK_PUBLISHED(TcxPopupEdit) { PublishTextEditControl(P); }

// --- Properties ---

TcxCustomPopupEditProperties::TcxCustomPopupEditProperties(TPersistent* AOwner)
    : TcxCustomDropDownEditProperties(AOwner) {
  // These values repeat the defaults declared for the published properties above, so the two have
  // to be changed together.
  SetPopupAutoSize(true);
  SetPopupMinHeight(100);
  SetPopupMinWidth(100);
  SetPopupHeight(200);
  SetPopupSizeable(true);
  SetPopupWidth(250);
}

TcxCustomPopupEditProperties::~TcxCustomPopupEditProperties() = default;

void TcxCustomPopupEditProperties::SetPopupControl(TControl* Value) { popupControl_ = Value; }

void TcxCustomPopupEditProperties::Assign(TPersistent* Source) {
  TcxUpdateScope update(this);
  inherited::Assign(Source);
  // Just the reference is copied: afterwards both property sets name the same control.
  if (auto* source = dynamic_cast<TcxCustomPopupEditProperties*>(Source)) SetPopupControl(source->popupControl_);
}

TClass TcxCustomPopupEditProperties::GetContainerClass() { return TcxPopupEdit::StaticClass(); }

TcxEditStyleClass TcxCustomPopupEditProperties::GetStyleClass() { return cxEditStyleClass<TcxEditStyle>(); }

TcxEditPopupWindowFactory TcxCustomPopupEditProperties::GetPopupWindowClass() {
  return [](TcxCustomDropDownEdit* AEdit) { return new TcxPopupEditPopupWindow(AEdit); };
}

// --- Edit ---

TcxCustomPopupEdit::TcxCustomPopupEdit(TComponent* AOwner) : TcxCustomDropDownEdit(AOwner) {
  CreateProperties();
  // At design time no popup window is created here, which is why the destructor asks
  // HasPopupWindow first.
  if (!IsDesigning()) CreatePopupWindow();
}

TcxCustomPopupEdit::~TcxCustomPopupEdit() {
  // The edit may go while its popup is open; the borrowed control has to leave the popup window
  // before that window is destroyed. Inside a destructor this virtual call reaches this class's
  // version, not an override.
  if (HasPopupWindow()) RestorePopupControl();
}

void TcxCustomPopupEdit::DoInitPopup() {
  TControl* control = ActiveProperties()->PopupControl();
  bool circular = control && (control == PopupWindow() || control == this);
  // Walks up from the edit's parent. If the edit sits on a panel on a form, both the panel and the
  // form are refused, since moving either into the popup would make it a child of its own
  // descendant.
  for (TControl* parent = Parent(); control && !circular && parent; parent = parent->Parent())
    circular = parent == control;
  if (circular) throw Exception(cxGetResourceString(cxSEditPopupCircularReferencingError));
  inherited::DoInitPopup();
}

TWinControl* TcxCustomPopupEdit::GetPopupFocusedControl() {
  return dynamic_cast<TWinControl*>(ActiveProperties()->PopupControl());
}

void TcxCustomPopupEdit::CalculatePopupSize(SIZE& ASize) {
  TControl* control = ActiveProperties()->PopupControl();
  ASize = control ? SIZE{control->Width(), control->Height()} : SIZE{0, 0};
}

void TcxCustomPopupEdit::PositionPopupContent(const RECT& AClientRect) {
  if (TControl* control = ActiveProperties()->PopupControl())
    control->SetBounds(AClientRect.left, AClientRect.top, AClientRect.right - AClientRect.left,
                       AClientRect.bottom - AClientRect.top);
}

void TcxCustomPopupEdit::SavePopupControlState() {
  TControl* control = ActiveProperties()->PopupControl();
  // A second call while the control is already in the popup must not replace the saved state with
  // the popup's parent and alignment.
  if (!control || movedControl_ == control) return;
  movedControl_ = control;
  saved_ = TcxPopupControlState{};
  saved_.Parent = control->Parent();
  saved_.Align = control->Align();
  saved_.Bounds = control->BoundsRect();
  saved_.Visible = control->Visible();
  if (auto* form = dynamic_cast<TCustomForm*>(control)) {
    saved_.IsForm = true;
    saved_.BorderStyle = form->BorderStyle();
    // Removed after the bounds were saved, so those still include the border.
    form->SetBorderStyle(bsNone);
  }
}

void TcxCustomPopupEdit::PreparePopup() {
  TControl* control = ActiveProperties()->PopupControl();
  if (!control) {
    inherited::PreparePopup();
    return;
  }
  SavePopupControlState();
  control->SetParent(PopupWindow());
  control->SetVisible(true);
  inherited::PreparePopup();
  // Set last, because alClient makes the control take the popup's size, while CalculatePopupSize
  // reads the control's own.
  control->SetAlign(alClient);
}

void TcxCustomPopupEdit::RestorePopupControl() {
  TControl* control = movedControl_;
  // Cleared first, so a second call, as from the destructor after a normal close, does nothing. A
  // control destroyed meanwhile reads as null and is skipped.
  movedControl_ = nullptr;
  if (!control) return;
  // Hidden during the move, so the steps in between don't show. The old alignment must replace
  // alClient before the old parent takes the control back, or it would fill that parent.
  control->SetVisible(false);
  control->SetAlign(saved_.Align);
  control->SetParent(saved_.Parent);
  // A form gets its border back before its bounds, so they are the outer bounds it had.
  if (auto* form = dynamic_cast<TCustomForm*>(control); form && saved_.IsForm) form->SetBorderStyle(saved_.BorderStyle);
  control->SetBoundsRect(saved_.Bounds);
  control->SetVisible(saved_.Visible);
}

void TcxCustomPopupEdit::PopupWindowClosed(TObject* Sender) {
  RestorePopupControl();
  inherited::PopupWindowClosed(Sender);
}
