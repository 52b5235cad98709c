// A column bound to a field (a new column, or one bound to another field) in a load-all grid whose
// records did not change since the load: its values are read into the record rows by one walk of
// the dataset, instead of a reload that fills every column of every row again. The walk waits for
// the first read of a row's values or texts (a paint, a sort, a filter, an export, a program
// asking) and serves every column bound meanwhile, so a program adding many columns pays one walk.
// A change of the dataset is handled only after the walk; a walk that finds the records changed
// leaves a reload for the next place that may reload. With summaries the walk is made at once (or
// at the end of the update bracket), where the summaries can be counted again.
#include <algorithm>
#include <optional>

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
  if (std::find(pendingColumnFills_.begin(), pendingColumnFills_.end(), Column) == pendingColumnFills_.end()) {
    std::vector<TdxDBTreeListColumn*> pending = pendingColumnFills_;
    pending.push_back(Column);
    SetPendingColumnFills(std::move(pending));
  }
  // The nodes stand for the records with this column; its values follow before anyone sees them.
  loadedContent_ = CurrentLoadInputs();
  // Summaries are counted again over the values read, which a read of one node cannot do.
  if (LockCount() == 0 && HasSummaries()) FillPendingColumns(TPendingFillPlace::MayReload);
  return true;
}

void TCustomdxDBGrid::SetPendingColumnFills(std::vector<TdxDBTreeListColumn*> Columns) {
  pendingColumnFills_ = std::move(Columns);
  SetNodeValuesOwed(!pendingColumnFills_.empty());
}

void TCustomdxDBGrid::FillPendingColumns(TPendingFillPlace Place) {
  if (IsDestroying()) SetPendingColumnFills({});
  // A walk would post or cancel the record being edited: the columns wait for the edit's end (the
  // edited row itself is filled whole as it changes).
  TDataSet* ds = GetDataSet();
  if (ds && dataLink_->Active() && ds->State() != dsBrowse) return;
  if (!pendingColumnFills_.empty()) {
    const std::vector<TdxDBTreeListColumn*> columns = pendingColumnFills_;
    SetPendingColumnFills({});
    if (IsLoadAllMode() && dataLink_->Active()) {
      if (!loadedContent_ || !ReadColumnsIntoRecordRows(columns, Place)) {
        // Rows whose load is no longer trusted, or whose records no longer match them, are loaded
        // again, every column with them, where a reload may happen.
        loadedContent_.reset();
        reloadOwed_ = true;
      } else if (Place == TPendingFillPlace::MayReload && HasSummaries()) {
        // What the load remembers stays: a change of the records since is handled after the walk,
        // from the changes made since that load.
        RefreshGroupsAndSummaries(nullptr);
      }
    }
  }
  if (Place == TPendingFillPlace::MayReload && reloadOwed_) RegroupReload();
}

bool TCustomdxDBGrid::ReadColumnsIntoRecordRows(const std::vector<TdxDBTreeListColumn*>& Columns,
                                                TPendingFillPlace Place) {
  TDataSet* ds = GetDataSet();
  TField* key = BoundKeyField();
  if (!ds || !key) return false;
  std::vector<TdxTreeListNode*> records;
  if (!RecordRowsInRecordOrder(records)) return false;
  // Inside a read of a node the rows and the cache of shown rows stay as they are, only the rows'
  // heights are measured again for the new texts; elsewhere the rows are laid out again.
  std::optional<TdxTreeListUpdateScope> update;
  if (Place == TPendingFillPlace::MayReload) update.emplace(this);
  BeginSelection();
  TScopeExit endSelection([&] {
    EndSelection();
    if (!update) ResetRowHeights();
  });
  TValueScope<bool> internal(internalChange_, true);
  TDisableControlsScope disabled(ds);
  TDataSetPlaceScope back(ds);
  size_t i = 0;
  // The most stored values a row has gained so far: each row is given that room at once.
  size_t gained = 0;
  for (ds->First(); !ds->Eof(); ds->Next(), ++i) {
    if (i >= records.size()) return false;
    TdxTreeListNode* node = records[i];
    if (!SameRecordKey(GridNode(node)->KeyValue, key->AsVariant())) return false;
    const size_t had = NodeValueCount(node);
    if (gained > 0) ReserveNodeValues(node, had + gained);
    TdxNodeStringsScope strings(this, node);
    for (TdxDBTreeListColumn* column : Columns) column->FillNodeValue(node);
    gained = std::max(gained, NodeValueCount(node) - std::min(had, NodeValueCount(node)));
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
  // The layout at the end of an update bracket.
  if (LockCount() <= 1 && (reloadOwed_ || (!pendingColumnFills_.empty() && HasSummaries())))
    FillPendingColumns(TPendingFillPlace::MayReload);
}

void TCustomdxDBGrid::ReadOwedNodeValues() { FillPendingColumns(TPendingFillPlace::NodeRead); }

void TCustomdxDBGrid::SettleOwedNodeValues() {
  // The grid's own walks of the dataset end with a change notice; their rows are in hand.
  if (!internalChange_) FillPendingColumns(TPendingFillPlace::MayReload);
}

void TCustomdxDBGrid::Paint() {
  FillPendingColumns(TPendingFillPlace::NodeRead);
  TCustomdxDBTreeListControl::Paint();
}
