/*
 * Builds the hidden-grid view and the repository item behind one lookup combo. The view and its
 * two columns come first, since the item's properties point at them, and the combo is attached
 * last, once the item is complete.
 */
#include "app/GridLookup.h"

#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridDBTableView.h"

TcxEditRepositoryExtLookupComboBoxItem* MakeGridLookup(TComponent* Owner, TcxGrid* Grid, TcxEditRepository* Repository,
                                                       const TGridLookup& Lookup, const String& ViewName,
                                                       const String& ItemName) {
  auto* view = new TcxGridDBTableView(Owner);
  view->SetName(ViewName);
  Grid->AddChildComponent(view);
  view->DataController()->SetDataSource(Lookup.Source);
  // A drop-down list is not grouped: no box inviting the user to drag headers into it.
  view->OptionsView()->SetGroupByBox(false);
  // The key column is hidden but still created over the same field that SetKeyFieldNames names
  // below.
  TcxGridDBColumn* key = view->CreateColumn();
  key->DataBinding()->SetFieldName(Lookup.Key);
  key->SetVisible(false);
  TcxGridDBColumn* list = view->CreateColumn();
  list->DataBinding()->SetFieldName(Lookup.List);
  list->SetCaption(Lookup.Caption);
  Grid->RootLevel()->AddLevel()->SetGridView(view);

  auto* item = static_cast<TcxEditRepositoryExtLookupComboBoxItem*>(
      Repository->CreateItem(TcxEditRepositoryExtLookupComboBoxItem::StaticClass()));
  item->SetName(ItemName);
  TcxExtLookupComboBoxProperties* p = item->Properties();
  p->SetView(view);
  p->SetKeyFieldNames(Lookup.Key);
  // Takes the column itself, not a field name, so it must belong to the view set above. The filter
  // window widens this same column when the list opens.
  p->SetListFieldItem(list);
  p->SetClearKey(16452);  // Ctrl+D
  Lookup.Combo->SetRepositoryItem(item);
  return item;
}
