/*
 * Adds an item limit, an ellipsis button and a list that survives editing to the pick row. The
 * pick row's InitEditProperties gives the editor the row's items, this one adds the limit and the
 * button, and SaveEditValue takes the editor's list back. The next editor therefore starts with
 * the list the last one left.
 */
#include "dx/inspector/dxInspRwMRU.h"

TRENVIK_IMPLEMENT_CLASS(TdxInspectorMRUEdit)
TRENVIK_PUBLISHED(TdxInspectorMRURow) {
  P.Property("ImmediateDropDown", &TdxInspectorMRURow::ImmediateDropDown,
             &TdxInspectorMRURow::SetImmediateDropDown)
      .Default(false);
  P.Property("MaxItemCount", &TdxInspectorMRURow::MaxItemCount, &TdxInspectorMRURow::SetMaxItemCount)
      .Default(7);
  P.Property("ShowEllipsis", &TdxInspectorMRURow::ShowEllipsis, &TdxInspectorMRURow::SetShowEllipsis)
      .Default(true);
  P.Event("OnButtonClick", &TdxInspectorMRURow::OnButtonClick);
}
TRENVIK_PUBLISHED(TdxInspectorTextMRURow) {
  P.Property("Text", &TdxInspectorTextMRURow::Text, &TdxInspectorTextMRURow::SetText);
}

TdxInplaceEditClass TdxInspectorMRUEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInspectorMRUEdit, TdxMRUEditMetaClass> c("TdxInspectorMRUEdit");
  return &c;
}

TdxInspectorMRURow::TdxInspectorMRURow(TComponent* AOwner) : TdxInspectorPickRow(AOwner) {
  // The pick row's constructor has just set this to true, so it is set again here, after the base
  // is built.
  SetImmediateDropDown(false);
}

void TdxInspectorMRURow::SetShowEllipsis(bool Value) {
  if (showEllipsis_ == Value) return;
  showEllipsis_ = Value;
  Changed();
}

void TdxInspectorMRURow::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  if (auto* mru = dynamic_cast<TdxInplaceMRUEdit*>(Editor)) {
    mru->SetMaxItemCount(maxItemCount_);
    mru->SetShowEllipsis(showEllipsis_);
    mru->OnButtonClick = [this](TObject*) { DoButtonClick(); };
  }
}

void TdxInspectorMRURow::SaveEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  // Copies into the row's own list directly, without the Changed() that SetItems would raise. An
  // editor of another kind leaves the list alone.
  if (auto* mru = dynamic_cast<TdxInplaceMRUEdit*>(Editor)) Items()->Assign(mru->Items());
  inherited::SaveEditValue(Editor, Value);
}

void TdxInspectorMRURow::PrepareViewData(TdxEditViewData* Data, const TdxInspectorCellViewData& Cell) {
  inherited::PrepareViewData(Data, Cell);
  if (auto* mru = dynamic_cast<TdxMRUEditViewData*>(Data)) mru->ShowEllipsis = showEllipsis_;
}

void TdxInspectorMRURow::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxInspectorMRURow*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  const TdxRowUpdateScope update(this);
  inherited::Assign(Source);
  // Used by the editor alone, so it is copied without Changed().
  maxItemCount_ = source->maxItemCount_;
  SetShowEllipsis(source->showEllipsis_);
  OnButtonClick = source->OnButtonClick;
}

void TdxInspectorMRURow::RestoreDefaults() {
  // Empties the items too, and takes the drop-down default from this class's override of
  // DefaultImmediateDropDown.
  inherited::RestoreDefaults();
  maxItemCount_ = 7;
  showEllipsis_ = true;
}
