// Summary items of a dataset controller may name their field directly.
#include "cx/data/cxDBData.h"

TRENVIK_PUBLISHED(TcxDBDataSummaryItem) {
  P.Property("FieldName", &TcxDBDataSummaryItem::FieldName, &TcxDBDataSummaryItem::SetFieldName);
}

TcxDBDataSummaryItem::~TcxDBDataSummaryItem() {
  // The member is cleared before the delete, so code that reaches this item while the field is
  // being destroyed finds none.
  TcxDBDataField* field = field_;
  field_ = nullptr;
  delete field;
}

void TcxDBDataSummaryItem::SetFieldName(const String& AValue) {
  // An unchanged name neither rebinds the field nor reports a change.
  if (fieldName_ == AValue) return;
  fieldName_ = AValue;
  static_cast<TcxDBDataController*>(GetDataController())->BindInternalField(field_, AValue);
  Changed(true);
}

TcxCustomDataField* TcxDBDataSummaryItem::GetDataField() {
  return field_ ? field_ : TcxDataSummaryItem::GetDataField();
}

void TcxDBDataSummaryItem::Assign(TPersistent* ASource) {
  auto* source = dynamic_cast<TcxDBDataSummaryItem*>(ASource);
  if (!source) {
    TcxDataSummaryItem::Assign(ASource);
    return;
  }
  TCollection* collection = Collection();
  if (collection) collection->BeginUpdate();
  TScopeExit closing([&] { if (collection) collection->EndUpdate(); });
  TcxDataSummaryItem::Assign(ASource);
  // Going through the setter, with the name only, makes this item bind a field of its own instead
  // of sharing the source's pointer.
  SetFieldName(source->FieldName());
}
