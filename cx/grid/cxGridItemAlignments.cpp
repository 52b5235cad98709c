// Where header and footer cells draw their texts: the item's header alignments and the column's
// footer alignment, each with the default until the user assigns one.
#include "cx/grid/cxGridTableView.h"

void TcxCustomGridTableItem::SetHeaderAlignmentHorz(TAlignment Value) {
  if (headerAlignmentHorz_.Set(Value, taLeftJustify)) Changed(false);
}

void TcxCustomGridTableItem::SetHeaderAlignmentVert(TcxAlignmentVert Value) {
  if (headerAlignmentVert_.Set(Value, vaTop)) Changed(false);
}

TAlignment TcxGridColumn::DefaultFooterAlignmentHorz() const {
  TcxCustomEditProperties* properties = GetProperties();
  return properties ? properties->GetDefaultHorzAlignment() : taLeftJustify;
}

void TcxGridColumn::SetFooterAlignmentHorz(TAlignment Value) {
  // A form file carries the value only when it was assigned; the default it departs from may come
  // later in the file (the properties, the field), so it is taken as assigned whatever it reads now.
  if (ComponentState().Contains(csLoading)) {
    footerAlignmentHorz_.Value = Value;
    footerAlignmentHorz_.Assigned = true;
    return;
  }
  if (footerAlignmentHorz_.Set(Value, DefaultFooterAlignmentHorz())) Changed(false);
}
