// What a table view gives the filter control linked to it: its filterable items by position, their
// IDs as the criteria's item links.
#include "cx/grid/cxFilterControlRows.h"
#include "cx/grid/cxGridCustomTableView.h"

TcxCustomGridTableItem* TcxCustomGridTableView::FilterableItems(int AIndex) {
  for (int i = 0; i < ItemCount(); ++i)
    if (Items(i)->CanFilter(false) && AIndex-- == 0) return Items(i);
  return nullptr;
}

String TcxCustomGridTableView::GetCaption(int AIndex) { return FilterableItems(AIndex)->Caption(); }

int TcxCustomGridTableView::GetCount() {
  int count = 0;
  for (int i = 0; i < ItemCount(); ++i)
    if (Items(i)->CanFilter(false)) ++count;
  return count;
}

TcxFilterCriteria* TcxCustomGridTableView::GetCriteria() { return DataController()->Filter(); }

TObject* TcxCustomGridTableView::GetItemLink(int AIndex) {
  return cxFilterControlItemLink(FilterableItems(AIndex)->ID());
}

// The name the view's own filter text gives the item, so that the two texts of a condition agree.
String TcxCustomGridTableView::GetFieldName(int AIndex) {
  TcxCustomGridTableItem* item = FilterableItems(AIndex);
  return item ? DataController()->GetItemFilterName(item) : String();
}

TcxCustomEditProperties* TcxCustomGridTableView::GetProperties(int AIndex) {
  return FilterableItems(AIndex)->GetProperties();
}

const TcxValueType* TcxCustomGridTableView::GetValueType(int AIndex) {
  return DataController()->GetItemValueTypeClass(FilterableItems(AIndex)->Index());
}
