/*
 * Connects the lookup row with its drop-down editor: the row passes its field and list settings to
 * the editor and receives the close-up event back. The editor writes the chosen key itself, so
 * saving a lookup field just re-reads its value.
 */
#include "dx/inspector/dxDBInspRwLookup.h"

TRENVIK_IMPLEMENT_CLASS(TdxInspectorLookupEdit)
TRENVIK_PUBLISHED(TdxInspectorLookupRow) {
  using R = TdxInspectorLookupRow;
  PublishButtonGlyph(P);
  PublishPopupPlacement(P);
  PublishDropDownSize(P, false);
  P.Property("ClearKey", &R::ClearKey, &R::SetClearKey).Default(0);
  P.Property("FieldName", &R::GetFieldName, &R::SetFieldName);
  P.Property("ListFieldName", &R::ListFieldName, &R::SetListFieldName);
  P.Property("ListFieldIndex", &R::ListFieldIndex, &R::SetListFieldIndex).Default(0);
  // ListWidth forwards to the drop-down width, so it is not stored a second time under this name.
  P.Property("ListWidth", &R::ListWidth, &R::SetListWidth).Stored(false);
  P.Property("CanDeleteText", &R::CanDeleteText, &R::SetCanDeleteText).Default(false);
  P.Event("OnCloseUp", &R::OnCloseUp);
}

TdxInplaceEditClass TdxInspectorLookupEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInspectorLookupEdit, TdxDropDownEditMetaClass> c("TdxInspectorLookupEdit");
  return &c;
}

void TdxInspectorLookupRow::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* lookup = dynamic_cast<TdxInplaceLookupEdit*>(Editor);
  if (!lookup) return;
  lookup->ClearKey = clearKey_;
  lookup->SetField(Field());
  lookup->SetListFieldName(listFieldName_);
  lookup->CanDeleteText = canDeleteText_;
  // The handler captures the row, which must therefore outlive the editor's use of it. It goes
  // through the virtual DoLookupCloseUp, where OnCloseUp can change the value or refuse it.
  lookup->OnLookupCloseUp = [this](TObject*, Variant& Value, bool& Accept) {
    DoLookupCloseUp(Value, Accept);
  };
}

void TdxInspectorLookupRow::SaveEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  // A field that is no lookup field is saved the ordinary way.
  if (!Field() || !Field()->Lookup()) {
    inherited::SaveEditValue(Editor, Value);
    return;
  }
  Value = Field()->Value();
}

void TdxInspectorLookupRow::Assign(TPersistent* Source) {
  inherited::Assign(Source);
  if (auto* source = dynamic_cast<TdxInspectorLookupRow*>(Source)) {
    clearKey_ = source->clearKey_;
    listFieldName_ = source->listFieldName_;
    listFieldIndex_ = source->listFieldIndex_;
    canDeleteText_ = source->canDeleteText_;
    OnCloseUp = source->OnCloseUp;
  }
}

void TdxInspectorLookupRow::RestoreDefaults() {
  inherited::RestoreDefaults();
  // An empty name makes the list show the lookup's result field again.
  listFieldName_.clear();
  listFieldIndex_ = 0;
}
