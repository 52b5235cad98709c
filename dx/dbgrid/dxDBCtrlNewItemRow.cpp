// The new-item row of the data-aware tree list: editing there inserts a record into the dataset,
// and the row shows that record's cells while it is being inserted.
#include "dx/dbgrid/dxDBCtrl.h"
#include "platform/classes/WeakComponent.h"
#include "platform/data/DataSet.h"

void TCustomdxDBTreeListControl::BeginNewItemRowEditing(bool& Allow) {
  Allow = false;
  const int index = GetFocusedColumnAbsoluteIndex();
  if (index < 0 || index >= GetColumnCount() || !GetDBColumn(index)->CanEditCell()) return;
  TDataSet* ds = GetDataSet();
  if (!ds || !ds->Active() || !CanInsertRecords() || !CanNavigate()) return;
  // Inserting reloads nodes and runs the dataset's handlers, which may free the control.
  const TWeakComponent<TCustomdxDBTreeListControl> self(this);
  if (ds->State() != dsInsert) ds->Insert();
  if (!self) return;
  Allow = true;
  if (OnEditing) OnEditing(this, FocusedNode(), Allow);
}

void TCustomdxDBTreeListControl::ActivateNewItemRow() {
  bool allow = true;
  BeginNewItemRowEditing(allow);
}

String TCustomdxDBTreeListControl::GetNewItemRowText(int Column) {
  String text;
  if (IsNewItemRowEditing() && GetColumn(Column)) GetNodeString(FocusedNode(), Column, text);
  return text;
}
