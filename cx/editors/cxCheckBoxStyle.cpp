// The check box's style, which gives the check box back to its parent's colour on a reset.
#include "cx/editors/cxCheckBox.h"

TRENVIK_IMPLEMENT_CLASS(TcxCheckBoxStyle)

void TcxCheckBoxStyle::RestoreDefaults() {
  inherited::RestoreDefaults();
  if (auto* edit = dynamic_cast<TcxCustomEdit*>(GetOwner())) edit->SetParentColor(true);
}

TcxEditStyleClass TcxCustomCheckBoxProperties::GetStyleClass() {
  return cxEditStyleClass<TcxCheckBoxStyle>();
}
