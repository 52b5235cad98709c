// The button edit's classes, the ellipsis button it starts with, and its registration.
#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/foundation/cxClasses.h"

// Ties the button edit to its settings, style and registration; editing and masks come from the
// mask edit it derives from. The settings name TcxButtonEdit as their control, and the control
// names TcxButtonEditProperties in return, so the two must change together.
TRENVIK_IMPLEMENT_CLASS(TcxCustomButtonEditProperties)
TRENVIK_PUBLISHED(TcxButtonEditProperties) {
  PublishTextEditSettings(P);
  PublishMaskSettings(P);
  P.Property("Buttons", &TcxCustomEditProperties::Buttons);
  PublishClickKey(P);
  P.Property("HideCursor", &TcxCustomTextEditProperties::HideCursor, &TcxCustomTextEditProperties::SetHideCursor)
      .Default(false);
  PublishTextEditEvents(P);
  P.Event("OnButtonClick", &TcxCustomEditProperties::OnButtonClick);
}
TRENVIK_IMPLEMENT_CLASS(TcxCustomButtonEdit)
TRENVIK_PUBLISHED(TcxButtonEdit) { PublishTextEditControl(P); }

TcxCustomButtonEditProperties::TcxCustomButtonEditProperties(TPersistent* AOwner)
    : TcxCustomMaskEditProperties(AOwner) {
  // The button is added in the constructor, so each new settings object has one before anything is
  // assigned to it.
  Buttons()->Add()->Kind = bkEllipsis;
}

TClass TcxCustomButtonEditProperties::GetContainerClass() { return TcxButtonEdit::StaticClass(); }

TcxEditStyleClass TcxCustomButtonEditProperties::GetStyleClass() { return cxEditStyleClass<TcxButtonEditStyle>(); }

void InitializeButtonEdit() {
  // The description is looked up when this runs, so later changes to the resource string do not
  // reach the text passed here.
  GetRegisteredEditProperties()->Register(TcxButtonEditProperties::StaticClass(),
                                          cxGetResourceString(cxSEditButtonEditDescription));
}
