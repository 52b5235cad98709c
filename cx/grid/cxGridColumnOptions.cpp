// A column's own options and what they allow: sizing by the user and filtering.
#include "cx/grid/cxGridTableView.h"
#include "platform/classes/Published.h"

TRENVIK_PUBLISHED(TcxGridColumnOptions) {
  using O = TcxGridColumnOptions;
  P.Property("HorzSizing", &O::HorzSizing, &O::SetHorzSizing).Default(true);
}

void TcxGridColumnOptions::SetHorzSizing(bool Value) {
  if (horzSizing_ == Value) return;
  horzSizing_ = Value;
  // The early return above keeps a write of the same value from reaching here, so the item hears
  // of real changes only; options without an item just store the value.
  if (Item()) Item()->Changed(true);
}

void TcxGridColumnOptions::Assign(TPersistent* Source) {
  // A source of another class leaves the sizing as it is. Going through the setter makes a copied
  // change notify the item.
  if (auto* source = dynamic_cast<TcxGridColumnOptions*>(Source)) SetHorzSizing(source->HorzSizing());
  inherited::Assign(Source);
}

TcxGridColumn::TcxGridColumn(TComponent* AOwner) : TcxCustomGridTableItem(AOwner) {
  SetOptionsObject(std::make_unique<TcxGridColumnOptions>(this));
}

bool TcxGridColumn::CanHorzSize() const {
  auto* view = dynamic_cast<TcxGridTableView*>(GridView());
  return Options()->HorzSizing() && (!view || view->OptionsCustomize()->ColumnHorzSizing());
}

bool TcxGridColumn::CanFilter(bool AForUserInterface) {
  if (!TcxCustomGridTableItem::CanFilter(AForUserInterface)) return false;
  // A filter set by code is refused only for a hidden column; the view's ColumnFiltering restricts
  // the user alone.
  if (!AForUserInterface) return !Hidden();
  auto* view = dynamic_cast<TcxGridTableView*>(GridView());
  return !view || view->OptionsCustomize()->ColumnFiltering();
}
