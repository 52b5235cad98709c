// A column bound to a field (a new column, or one bound to another field) in a load-all grid whose
// records did not change since the load: its values are read into the record rows by one walk of
// the dataset, instead of a reload that fills every column of every row again. Inside an update
// bracket the walk waits for the bracket's layout and serves every column bound meanwhile, so a
// program adding many columns pays one walk.
#include <algorithm>

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"

namespace {

bool SameRecordKey(const Variant& A, const Variant& B) {
  if (VarIsEmpty(A) || VarIsNull(A) || VarIsEmpty(B) || VarIsNull(B)) return false;
  return CompareVariantValues(A, B) == 0;
}

}  // namespace

bool TCustomdxDBGrid::CanFillColumnInPlace(TdxDBTreeListColumn* Column) {
  if (groupLockCount_ > 0 || Column->GroupIndex() >= 0 || nodeFilterActive_ || !CanRearrangeLoadedNodes()) return false;
  TDataSet* ds = GetDataSet();
  if (!ds || ds->State() != dsBrowse || !BoundKeyField()) return false;
  const int index = IndexOfColumn(Column);
  if (index < 0 || (HasSummaries() && !SummariesReadableFromNodes())) return false;
  // The nodes were loaded without the column, or with it bound to another field; nothing else moved.
  TdxDBGridLoadedContent now = CurrentLoadInputs();
  const auto at = now.ColumnFields.begin() + index;
  if (now.ColumnFields.size() == loadedContent_->ColumnFields.size()) {
    *at = loadedContent_->ColumnFields[static_cast<size_t>(index)];
  } else {
    now.ColumnFields.erase(at);
  }
  return now == *loadedContent_;
}

bool TCustomdxDBGrid::FillColumnInPlace(TdxDBTreeListColumn* Column) {
  if (!CanFillColumnInPlace(Column)) return false;
  if (std::find(pendingColumnFills_.begin(), pendingColumnFills_.end(), Column) == pendingColumnFills_.end())
    pendingColumnFills_.push_back(Column);
  // The nodes stand for the records with this column; its values follow before anyone sees them.
  loadedContent_ = CurrentLoadInputs();
  if (LockCount() == 0) FillPendingColumns();
  return true;
}

void TCustomdxDBGrid::FillPendingColumns() {
  if (pendingColumnFills_.empty()) return;
  const std::vector<TdxDBTreeListColumn*> columns = std::exchange(pendingColumnFills_, {});
  // A reload since the columns were bound filled them with the rest.
  if (!loadedContent_ || !IsLoadAllMode() || !dataLink_->Active()) return;
  if (!ReadColumnsIntoRecordRows(columns)) {
    // The records no longer match their rows: the rows are loaded again, every column with them.
    loadedContent_.reset();
    RegroupReload();
    return;
  }
  if (HasSummaries()) RefreshGroupsAndSummaries(nullptr);
  loadedContent_ = CurrentLoadInputs();
}

bool TCustomdxDBGrid::ReadColumnsIntoRecordRows(const std::vector<TdxDBTreeListColumn*>& Columns) {
  std::vector<TdxTreeListNode*> records;
  if (!RecordRowsInRecordOrder(records)) return false;
  TDataSet* ds = GetDataSet();
  TField* key = BoundKeyField();
  TdxTreeListUpdateScope update(this);
  TValueScope<bool> internal(internalChange_, true);
  TDisableControlsScope disabled(ds);
  TDataSetPlaceScope back(ds);
  size_t i = 0;
  for (ds->First(); !ds->Eof(); ds->Next(), ++i) {
    if (i >= records.size()) return false;
    TdxTreeListNode* node = records[i];
    if (!SameRecordKey(GridNode(node)->KeyValue, key->AsVariant())) return false;
    TdxNodeStringsScope strings(this, node);
    for (TdxDBTreeListColumn* column : Columns) column->FillNodeValue(node);
  }
  return i == records.size();
}

bool TCustomdxDBGrid::HasSummaries() {
  for (int i = 0; i < GetColumnCount(); ++i)
    if (GetDBColumn(i)->SummaryFooterType() != cstNone) return true;
  for (TdxDBTreeListColumn* column : groupColumns_)
    if (column->SummaryType() != cstNone) return true;
  for (int g = 0; g < summaryGroups_->Count(); ++g)
    if (summaryGroups_->GetItem(g)->SummaryItems()->Count() > 0) return true;
  return false;
}

void TCustomdxDBGrid::RefreshColumns() {
  TCustomdxDBTreeListControl::RefreshColumns();
  // The layout at the end of an update bracket: the columns bound inside it are read now.
  if (LockCount() <= 1) FillPendingColumns();
}
