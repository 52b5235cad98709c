// A load-all grid following single records its dataset read again or dropped (a card merged into
// another): the record's node is refilled or freed, instead of walking every record again. Where
// the nodes could not be shown to stand for the dataset's records one to one, the grid reloads.
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"

bool TCustomdxDBGrid::FollowRecordChanges() {
  if (!CanRearrangeLoadedNodes() || GroupCount() > 0 || nodeFilterActive_ || !BoundKeyField()) return false;
  // Footer totals would need every record again.
  for (int i = 0; i < GetColumnCount(); ++i)
    if (GetDBColumn(i)->SummaryFooterType() != cstNone) return false;
  TdxDBGridLoadedContent now = CurrentLoadInputs();
  now.Generation = loadedContent_->Generation;
  now.ValuesGeneration = loadedContent_->ValuesGeneration;
  if (now != *loadedContent_ || GetCount() != recordCount_) return false;
  TDataSet* ds = GetDataSet();
  std::vector<TRecordChange> changes;
  if (!ds->RecordChangesSince(loadedContent_->Generation, changes) || changes.empty()) return false;
  loadedContent_.reset();
  TdxTreeListUpdateScope update(this);
  {
    // Reading a changed record moves the cursor; nothing of that is the user's.
    TValueScope<bool> reordering(reorderingNodes_, true);
    TValueScope<bool> syncing(syncingFocus_, true);
    TValueScope<bool> internal(internalChange_, true);
    TDisableControlsScope disabled(ds);
    const TBookmark current = ds->GetBookmark();
    TScopeExit back([&] {
      if (!current.empty() && ds->BookmarkValid(current)) ds->GotoBookmark(current);
    });
    for (const TRecordChange& change : changes)
      if (!FollowRecordChange(change)) return false;
  }
  loadedContent_ = CurrentLoadInputs();
  return true;
}

bool TCustomdxDBGrid::FollowRecordChange(const TRecordChange& Change) {
  const Int64 at = Change.OldPosition;
  if (at < 0 || at >= GetCount()) return false;
  TdxTreeListNode* node = GetItem(static_cast<int>(at));
  if (node->HasChildren() || GridNode(node)->RecordIndex != at) return false;
  if (Change.NewPosition < 0) {
    delete node;
    --recordCount_;
    for (int i = static_cast<int>(at); i < GetCount(); ++i) GridNode(GetItem(i))->RecordIndex = i;
    return true;
  }
  // A record that moved (a sorted dataset) is left to a reload, which also places the top row.
  if (Change.NewPosition != at) return false;
  TDataSet* ds = GetDataSet();
  ds->GotoBookmark(Change.Bookmark);
  const Variant key = GridNode(node)->KeyValue;
  if (VarIsNull(key) || CompareVariantValues(key, BoundKeyField()->AsVariant()) != 0) return false;
  FillNodeValues(node);
  InvalidateNode(node);
  return true;
}
