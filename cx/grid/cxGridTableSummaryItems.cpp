/*
 * Publishes the "Column" property of the summary classes, names the summary classes for each kind
 * of table view, and finds a view's item by name. That search serves the loading of stored
 * summaries: the data controller leads to its owning view, and the view to the item. A null
 * controller or an owner that is not a record-based view yields null, which leaves the summary
 * without a column.
 */
#include "cx/grid/cxGridTableSummaryItems.h"

#include "cx/grid/cxGridDBTableView.h"
#include "platform/classes/Published.h"

TRENVIK_PUBLISHED(TcxGridTableSummaryItem) {
  P.Property("Column", &TcxGridTableSummaryItem::Column, &TcxGridTableSummaryItem::SetColumn);
}
TRENVIK_PUBLISHED(TcxGridTableSummaryGroupItemLink) {
  P.Property("Column", &TcxGridTableSummaryGroupItemLink::Column, &TcxGridTableSummaryGroupItemLink::SetColumn);
}
TRENVIK_PUBLISHED(TcxGridDBTableSummaryItem) {
  P.Property("Column", &TcxGridDBTableSummaryItem::Column, &TcxGridDBTableSummaryItem::SetColumn);
}

TcxCustomGridTableItem* cxGridSummaryFindItemByName(TcxCustomDataController* ADataController, const String& AName) {
  // An empty name is what a summary without a column stores; an unnamed column must not take it.
  if (AName.empty()) return nullptr;
  auto* view = ADataController ? dynamic_cast<TcxCustomGridTableView*>(ADataController->Owner()) : nullptr;
  return view ? view->FindItemByName(AName) : nullptr;
}

TClass TcxGridTableView::GetSummaryItemClass() const { return TcxGridTableSummaryItem::StaticClass(); }
TClass TcxGridTableView::GetSummaryGroupItemLinkClass() const {
  return TcxGridTableSummaryGroupItemLink::StaticClass();
}
TClass TcxGridDBTableView::GetSummaryItemClass() const { return TcxGridDBTableSummaryItem::StaticClass(); }
