// Published members that the drop-down editors' properties classes share.
#pragma once

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxDropDownEdit.h"

// T has to descend from TcxCustomDropDownEditProperties. Storing is decided by
// IsButtonGlyphStored, because merely reading the glyph would create an empty one.
template <class T>
void PublishButtonGlyph(TPublisher<T>& P) {
  P.Property("ButtonGlyph", &TcxCustomDropDownEditProperties::ButtonGlyph,
             &TcxCustomDropDownEditProperties::SetButtonGlyph)
      .Stored(&TcxCustomDropDownEditProperties::IsButtonGlyphStored);
}

template <class T>
void PublishImmediateDropDown(TPublisher<T>& P) {
  // The default has to equal what a new object holds, or a value left out of the form file would
  // read back differently.
  P.Property("ImmediateDropDown", &TcxCustomDropDownEditProperties::ImmediateDropDown,
             &TcxCustomDropDownEditProperties::SetImmediateDropDown)
      .Default(true);
}

// The list's style (each editor's own default) and its height in rows.
template <class T>
void PublishDropDownList(TPublisher<T>& P, TcxEditDropDownListStyle AStyleDefault) {
  // Both members belong to the combo box properties, so a plain drop-down class cannot use this
  // helper.
  P.Property("DropDownListStyle", &TcxCustomComboBoxProperties::DropDownListStyle,
             &TcxCustomComboBoxProperties::SetDropDownListStyle)
      .Default(AStyleDefault);
  P.Property("DropDownRows", &TcxCustomComboBoxProperties::DropDownRows, &TcxCustomComboBoxProperties::SetDropDownRows)
      .Default(8);
}

// OnCloseUp, OnInitPopup and OnPopup.
template <class T>
void PublishDropDownEvents(TPublisher<T>& P) {
  // OnCloseQuery is not among them, though Assign copies it.
  P.Event("OnCloseUp", &TcxCustomDropDownEditProperties::OnCloseUp);
  P.Event("OnInitPopup", &TcxCustomDropDownEditProperties::OnInitPopup);
  P.Event("OnPopup", &TcxCustomDropDownEditProperties::OnPopup);
}
