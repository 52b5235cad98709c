// Editor properties chosen per record: the item's OnGetProperties may show (and edit) one record's
// value with other properties than the item's own.
#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridCustomTableView.h"
#include "cx/grid/cxGridEditingController.h"

TcxCustomEditProperties* TcxCustomGridTableItem::DoGetProperties(TcxCustomGridRecord* ARecord) {
  TcxCustomEditProperties* properties = GetProperties();
  if (!OnGetProperties || !ARecord) return properties;
  TcxCustomEditProperties* chosen = properties;
  OnGetProperties(this, ARecord, chosen);
  // A handler that clears the properties leaves the item's: a cell without any has no editor to open.
  return chosen ? chosen : properties;
}

TcxCustomEditProperties* TcxCustomGridTableItem::GetRecordProperties(TcxCustomGridRecord* ARecord) {
  TcxCustomEditProperties* properties = DoGetProperties(ARecord);
  InitProperties(properties);
  return properties;
}

TcxCustomEditProperties* TcxCustomGridTableItem::GetEditingProperties() {
  if (!gridView_ || !gridView_->HasHandlers()) return GetProperties();
  TcxCustomGridTableController* controller = gridView_->Controller();
  if (Editing()) return controller->EditingController()->EditingProperties();
  return GetRecordProperties(controller->FocusedRecord());
}

void TcxCustomGridTableItem::SetOnGetProperties(TcxGridGetPropertiesEvent Value) {
  if (!Value && !OnGetProperties) return;
  OnGetProperties = std::move(Value);
  Changed(false);
}
