// The grid's record loading and the sync between its focused node and the dataset's current record.
#include <utility>

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBTLInternal.h"
#include "dx/treelist/dxTLConsts.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/classes/WeakComponent.h"
#include "platform/data/DataSet.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"

using dbtl_internal::IsEditState;

namespace {

// The screen shows the hour-glass while the records load, when asked to; the cursor it showed
// before comes back however the load ends.
class TReloadHourGlass {
 public:
  explicit TReloadHourGlass(bool Show) : saved_(Screen->Cursor()) {
    if (Show) Screen->SetCursor(crHourGlass);
  }
  ~TReloadHourGlass() { Screen->SetCursor(saved_); }
  TReloadHourGlass(const TReloadHourGlass&) = delete;
  TReloadHourGlass& operator=(const TReloadHourGlass&) = delete;

 private:
  TCursor saved_;
};

bool SameKey(const Variant& A, const Variant& B) {
  if (VarIsEmpty(A) || VarIsNull(A) || VarIsEmpty(B) || VarIsNull(B)) return false;
  return CompareVariantValues(A, B) == 0;
}

// The record row below Group, at any depth, whose key is Key; nullptr when none.
TdxTreeListNode* GroupRecordRowOfKey(TdxTreeListNode* Group, const Variant& Key) {
  for (int i = 0; i < Group->GetCount(); ++i) {
    TdxTreeListNode* child = Group->GetItem(i);
    if (child->HasChildren()) {
      if (TdxTreeListNode* found = GroupRecordRowOfKey(child, Key)) return found;
    } else if (SameKey(GridNode(child)->KeyValue, Key)) {
      return child;
    }
  }
  return nullptr;
}

}  // namespace

void TCustomdxDBGrid::DoLinkActive(bool Active) {
  if (!Active) {
    CloseEditor();
    if (!roomsKept_) roomsKept_.emplace();
  }
  ReloadGrid();
  if (Active) roomsKept_.reset();
}

void TCustomdxDBGrid::ReloadGrid() {
  if (UngroupLoadedNodes() || GroupLoadedNodes()) return;
  loadedContent_.reset();
  reloadOwed_ = false;
  TdxTreeListUpdateScope update(this);
  CloseEditor();
  // A grouping change keeps the selected records selected, found again by key or bookmark.
  if (groupingChanged_) SaveSelection();
  TScopeExit forget([&] {
    savedSelectionBookmarks_.clear();
    savedSelectionKeys_.clear();
  });
  ClearSelection();
  rangeAnchorBookmark_.clear();
  ClearNodes();
  {
    // A grouped column whose field is gone leaves the grouping as it is bound again: the load
    // below follows the new grouping, once.
    const TValueScope<int> grouping(groupLockCount_, groupLockCount_ + 1);
    RefreshColumns();
  }
  ReloadNodes();
  if (OnReloadGroupList) OnReloadGroupList(this);
}

void TCustomdxDBGrid::ReloadNodes() {
  if (IsLoadingControl()) return;
  // Only a complete load-all walk says what the nodes hold; any other mode's nodes say nothing.
  loadedContent_.reset();
  SetPendingColumnFills({});
  reloadOwed_ = false;
  TScopeExit settled([&] { groupingChanged_ = false; });
  if (IsDataSetWindowMode()) {
    BindKeyField();
    BindPreviewField();
    BindColumnFields();
    SyncWindowRows();
    return;
  }
  if (IsPartialLoadMode()) {
    LoadPartial(0, 0);
    return;
  }
  {
    TValueScope<bool> internal(internalChange_, true);
    BindKeyField();
    if (!BoundKeyField() && Options().Contains(egoCanNavigation)) return;
    if (!dataLink_->Active() || !GetDataSet()) return;
    UngroupUnboundColumns();
    const TReloadHourGlass hourGlass(OptionsBehavior().Contains(edgoShowHourGlass));
    LoadAllRecords();
  }
  FocusNodeByKey();
}

void TCustomdxDBGrid::UngroupUnboundColumns() {
  ++groupLockCount_;
  TScopeExit unlock([&] { --groupLockCount_; });
  for (int level = GroupCount() - 1; level >= 0; --level)
    if (!groupColumns_[level]->GetBoundField()) RemoveGroupColumn(level);
}

void TCustomdxDBGrid::LoadAllRecords() {
  TDataSet* ds = GetDataSet();
  BindPreviewField();
  BindColumnFields();
  BindGroupSummaryFields();
  TdxTreeListUpdateScope update(this);
  TDisableControlsScope disabled(ds);
  const TdxColumnFillPlanScope fills(this);
  if (IsEditState(ds)) ds->Cancel();
  const TBookmark bookmark = ds->GetBookmark();
  const bool wasBof = ds->Bof(), wasEof = ds->Eof();
  if (OnClearNodeData) OnClearNodeData(this);
  DoBeforeCalcSummary();
  const bool grouped = GroupCount() > 0;
  if (nodeFilterActive_) PrepareFilterCriteria();
  int index = 0;
  int shown = 0;  // the records the filter lets through
  // Read straight from the store, the cursor stays where it was: it is put back there below anyway.
  if (bookmark.empty() || !LoadStoredRecords(*ds, index)) {
    TGroupPathHint hint;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      TdxDBGridNode* group = grouped ? PlaceInGroups(nullptr, index, &hint) : nullptr;
      auto* node = GridNode(group ? group->AddChild() : Add());
      FillNodeValues(node);
      node->RecordIndex = index++;
      if (!AcceptNodeByFilter(node)) continue;
      ++shown;
      DoRefreshNodeData(node);
      RestoreSelection(node);
      AccumulateFooter();
      if (group) AccumulateGroupSummaries(group, nullptr);
    }
  }
  // Under the node filter the grid counts what it shows, as a refilter counts it.
  recordCount_ = nodeFilterActive_ ? shown : index;
  ApplySorting();
  if (!TopVisibleNode()) FocusFirstRoot();
  FinishGroupSummaries();
  FinishFooter(recordCount_);
  // Levels sorted by their summaries take their order once the summaries are known.
  if (grouped) SortGroupsBySummary();
  if (!bookmark.empty() && ds->BookmarkValid(bookmark)) ds->GotoBookmark(bookmark);
  if (wasBof && !ds->Bof()) ds->Prior();
  if (wasEof && !ds->Eof()) ds->Next();
  if (grouped && OptionsEx().Contains(egoCollapsedReload)) MoveToCollapsedGroupStart();
  loadedContent_ = CurrentLoadInputs();
}

bool TCustomdxDBGrid::LoadStoredRecords(const TDataSet& DataSet, int& Index) {
  // Anything that reads the dataset's current record for each node, or runs code there, needs the
  // cursor on it.
  if (GroupCount() > 0 || nodeFilterActive_ || OnRefreshNodeData || !savedSelectionBookmarks_.empty() ||
      !savedSelectionKeys_.empty() || HasSummaries())
    return false;
  const std::vector<TRecordId>* rows = DataSet.StoredRecordRows();
  if (!rows || rows->empty() || !PlanStoreFills(DataSet)) return false;
  const TRecordStore& store = DataSet.StoredRecords();
  ReserveRoots(static_cast<size_t>(GetCount()) + rows->size());
  for (const TRecordId row : *rows) {
    auto* node = GridNode(Add());
    FillNodeFromStore(node, store, row);
    node->RecordIndex = Index++;
  }
  return true;
}

void TCustomdxDBGrid::MoveToCollapsedGroupStart() {
  if (!GetCount() || !Options().Contains(egoCanNavigation)) return;
  TdxTreeListNode* group = nullptr;
  if (!FindGroupNode(GetItem(0), GroupPathValue(0, nullptr), 0, groupColumns_[0]->Sorted() == csDown, group) ||
      group->Expanded())
    return;
  // The first record below the collapsed group (group nodes carry it) becomes current.
  auto* first = GridNode(group);
  while (first->GetCount()) first = GridNode(first->GetFirstChild());
  TDataSet* ds = GetDataSet();
  if (UseLocate() && BoundKeyField()) {
    ds->Locate(KeyField(), first->KeyValue, {});
  } else {
    ds->First();
    ds->MoveBy(first->RecordIndex);
  }
}

// --- Focus and record ---

void TCustomdxDBGrid::SyncFocusWithRecord() {
  if (syncingFocus_ || !dataLink_->Active() || IsLoadingControl()) return;
  if (IsDataSetWindowMode()) {
    SyncWindowRows();
    SyncEditorWithField();
    return;
  }
  // The focus move fires OnChangeNode, whose handler may free the grid.
  const TWeakComponent<TCustomdxDBGrid> self(this);
  syncingFocus_ = true;
  TScopeExit synced([&] {
    if (self) syncingFocus_ = false;
  });
  FocusNodeByKey();
  if (self) SyncEditorWithField();
}

void TCustomdxDBGrid::FocusNodeByKey() {
  if (!BoundKeyField() || !Options().Contains(egoCanNavigation) || internalChange_) return;
  const Variant key = BoundKeyField()->AsVariant();
  TdxTreeListNode* focused = FocusedNode();
  if (focused && SameKey(GridNode(focused)->KeyValue, key)) return;
  TdxTreeListNode* target = GroupCount() > 0 ? GroupedNodeOfKey(key) : CurrentRecordNode(key);
  for (int i = 0; !target && GroupCount() == 0 && i < GetCount(); ++i)
    if (SameKey(GridNode(GetItem(i))->KeyValue, key)) target = GetItem(i);
  if (!target) return;
  // Seeking the detail, the focus goes on down to the record row of the group's first record.
  if (Options().Contains(egoSeekDetail))
    while (target->GetCount()) target = target->GetFirstChild();
  const TWeakComponent<TCustomdxDBGrid> self(this);
  const bool wasSyncing = std::exchange(syncingFocus_, true);
  TScopeExit synced([&] {
    if (self) syncingFocus_ = wasSyncing;  // a handler of the moves below may free the grid
  });
  // Row lookups walk the whole tree while the row cache is stale: build it once first. Outside an
  // update bracket the cache follows every change, and rebuilding it costs a walk of all rows.
  if (LockCount() > 0 || !IsNodeCacheBuilt()) RefreshNodeCache();
  MakeNodeVisible(target);
  if (self) TCustomdxDBTreeListControl::SetFocusedNode(target, GetFocusedColumn(), true);
}

TdxTreeListNode* TCustomdxDBGrid::GroupedNodeOfKey(const Variant& Key) {
  TdxTreeListNode* group = nullptr;
  for (int level = 0; level < GroupCount(); ++level) {
    TdxTreeListNode* first = group ? group->GetFirstChild() : (GetCount() ? GetItem(0) : nullptr);
    TdxTreeListNode* found = nullptr;
    if (!FindGroupNode(first, GroupPathValue(level, nullptr), 0, groupColumns_[level]->Sorted() == csDown, found))
      return nullptr;
    group = found;
  }
  if (!group || !group->GetCount()) return nullptr;
  TdxTreeListNode* firstRecord = group->GetFirstChild();
  if (SameKey(GridNode(group)->KeyValue, Key) && SameKey(GridNode(firstRecord)->KeyValue, Key)) {
    // The first record of its group: its group row takes the focus unless the record row had it.
    if (firstRecord == FocusedNode()) return firstRecord;
    while (syncingFocus_ && !group->IsVisible() && group->Parent() && SameKey(GridNode(group->Parent())->KeyValue, Key))
      group = group->Parent();
    return group;
  }
  for (int i = 0; i < group->GetCount(); ++i)
    if (SameKey(GridNode(group->GetItem(i))->KeyValue, Key)) return group->GetItem(i);
  return nullptr;
}

TdxTreeListNode* TCustomdxDBGrid::CurrentRecordNode(const Variant& Key) {
  // While the nodes match the dataset's content one to one, root i is the record at position i:
  // a search of a million nodes by key becomes one look, checked by the key.
  TDataSet* ds = GetDataSet();
  if (!ds || !loadedContent_ || *loadedContent_ != CurrentLoadInputs()) return nullptr;
  const int index = ds->RecNo() - 1;
  if (index < 0 || index >= GetCount()) return nullptr;
  TdxTreeListNode* node = GetItem(index);
  return !node->HasChildren() && SameKey(GridNode(node)->KeyValue, Key) ? node : nullptr;
}

bool TCustomdxDBGrid::LocateNodeRecord(TdxDBGridNode* Node, bool ByLocate) {
  TDataSet* ds = GetDataSet();
  if (!ds || !dataLink_->Active()) return false;
  TField* key = BoundKeyField();
  if (key && SameKey(key->AsVariant(), Node->KeyValue)) return true;
  // A pending edit posted by the move must still be noticed, so only a browsing dataset is marked,
  // and only a Locate's own announcement is passed over. The nodes the notice reloads may include
  // Node: what the move needs of it is taken first.
  // The move's notices fire the grid's events, whose handlers may free it: nothing is reached then.
  const TWeakComponent<TCustomdxDBGrid> self(this);
  const bool wasInternal = std::exchange(internalChange_, !IsEditState(ds));
  TScopeExit internalEnded([&] {
    if (self) internalChange_ = wasInternal;
  });
  const Variant nodeKey = Node->KeyValue;
  auto locateByKey = [&] {
    // A record being edited is posted by the Locate, whose own announcement is passed over: posted
    // first, its notice refreshes (and refilters or regroups) its row like any other post.
    if (IsEditState(ds)) {
      ds->CheckBrowseMode();
      if (!self) return false;
    }
    const bool wasLocating = std::exchange(locatingByKey_, true);
    TScopeExit located([&] {
      if (self) locatingByKey_ = wasLocating;
    });
    return key && ds->Locate(KeyField(), nodeKey, {}) && self;
  };
  if (ByLocate) return locateByKey();
  auto* focused = GridNode(FocusedNode());
  const int from = focused ? focused->RecordIndex : 0;
  if (!focused) ds->First();
  ds->MoveBy(Node->RecordIndex - from);
  if (!self) return false;
  // Record distances drift when records were inserted or deleted since the load: never trust a
  // distance move alone when the key can tell.
  if (!key) return true;
  if (SameKey(key->AsVariant(), nodeKey)) return true;
  return locateByKey();
}

void TCustomdxDBGrid::SetFocusedNode(TdxTreeListNode* Node, int Column, bool MakeVisible) {
  if (!Node) return;
  if (!syncingFocus_ && IsDataSetWindowMode()) {
    // The dataset moves to the row; its scroll notification focuses the row it reached, on which
    // the column is then set. A move within the row only changes the column.
    const TWeakComponent<TCustomdxDBGrid> self(this);
    if (Node != FocusedNode() && MoveToWindowRow(Node)) {
      if (!self || !FocusedNode() || Column == GetFocusedColumn()) return;
      Node = FocusedNode();
    }
    TCustomdxDBTreeListControl::SetFocusedNode(Node, Column, MakeVisible);
    return;
  }
  if (!syncingFocus_ && Node != FocusedNode()) {
    const TWeakComponent<TCustomdxDBGrid> self(this);
    WatchNode(Node);
    TScopeExit unwatch([&] {
      if (self) UnwatchNode(Node);
    });
    const bool reached = LocateNodeRecord(GridNode(Node), UseLocate());
    if (!self || !reached) return;
    if (!IsNodeWatched(Node)) {
      // The post of an edited record made the rows anew before the locate, whose own notice is
      // passed over: the row of the record reached takes the focus instead.
      SyncFocusWithRecord();
      return;
    }
  }
  TCustomdxDBTreeListControl::SetFocusedNode(Node, Column, MakeVisible);
}

// --- Notifications ---

TCustomdxDBGrid::TdxChangeNodeInfo TCustomdxDBGrid::CurrentChangeInfo() {
  TdxChangeNodeInfo info = TCustomdxDBTreeListControl::CurrentChangeInfo();
  TDataSet* ds = GetDataSet();
  if (TdxTreeListNode* node = FocusedNode(); node && ds && ds->Active()) info.Level = node->GetLevel();
  return info;
}

void TCustomdxDBGrid::DoDataChanged() {
  if (SelectionLockCount() == 0 && OnChangeNodeEx && !ReportNodeChange()) return;
  TDataSet* ds = GetDataSet();
  if (ds && ds->State() != dsInsert) changingNode_ = nullptr;
  // A record the grid has not taken up yet is a new one: what its OnNewRecord handler put in is
  // none of the user's doing.
  if (!changingNode_) newRecordTouched_ = false;
  if (locatingByKey_) {
    locatingByKey_ = false;
    return;
  }
  if (internalChange_ || !ds) return;
  const TWeakComponent<TCustomdxDBGrid> self(this);
  if (IsDataSetWindowMode()) {
    SyncWindowRowsAndThumb();
    if (self && ds->State() == dsInsert) FocusFirstColumnForNewRecord();
    return;
  }
  if (IsDataSetChangingByControls(ds) && IsLoadAllMode()) {
    DoScroll(0);
    return;
  }
  if (ds->State() == dsEdit || ds->State() == dsSetKey) return;
  // A record being inserted gets its row in partial-load mode too: the reload below would cancel it.
  if (ds->State() == dsInsert && BoundKeyField()) {
    InsertRecordNode();
    if (self) FocusFirstColumnForNewRecord();
    return;
  }
  RefreshForDataSetChange();
}

void TCustomdxDBGrid::FocusFirstColumnForNewRecord() {
  // A new record is typed from its first column on.
  if (Options().Contains(egoResetColumnFocus) && GetVisibleColumnCount() > 0) SetFocusedColumn(0);
}

void TCustomdxDBGrid::RegroupReload() {
  loadedContent_.reset();
  reloadOwed_ = false;
  groupingChanged_ = forceFullReload_ = false;
  // The row at the top is shown at the top again: a record row by its key, a group row by the key
  // of its first record and its level.
  TdxTreeListNode* top = TopVisibleNode();
  const Variant topKey = top ? GridNode(top)->KeyValue : Null();
  const int topLevel = top ? top->GetLevel() : 0;
  {
    TdxTreeListUpdateScope update(this);
    // The grouped fields are the same: each group that still exists keeps its expanded state, and
    // the selected records stay selected.
    const std::vector<TGroupPath> expanded = SaveExpandedGroups();
    SaveSelection();
    TScopeExit forget([&] {
      savedSelectionBookmarks_.clear();
      savedSelectionKeys_.clear();
    });
    ClearSelection();
    ClearNodes();
    ReloadNodes();
    RestoreExpandedGroups(expanded);
  }
  ShowAtTopAgain(topKey, topLevel);
}

void TCustomdxDBGrid::ShowAtTopAgain(const Variant& Key, int Level) {
  // A partial load keeps the focused row's distance from the top itself; a window has no rows of its own.
  if (!IsLoadAllMode()) return;
  TdxTreeListNode* row = FindNodeInTreeOrder(
      [&](TdxTreeListNode* n) { return !n->HasChildren() && SameKey(GridNode(n)->KeyValue, Key); });
  while (row && row->GetLevel() > Level && row->Parent()) row = row->Parent();
  const int index = row ? GetAbsoluteIndex(row) : -1;
  if (index < 0) return;
  SetTopIndex(index);
  // The current record's row stays in sight: the page moves only as far as it needs to.
  if (TdxTreeListNode* focused = FocusedNode()) MakeNodeVisible(focused);
}

void TCustomdxDBGrid::SettleEditBeforeReload() {
  TDataSet* ds = GetDataSet();
  // A dataset window's rows are the dataset's buffers, which keep the edit as they are.
  if (!ds || !dataLink_->Active() || !IsEditState(ds) || IsDataSetWindowMode()) return;
  // Its notifications are not followed: the reload that comes next reads the record as posted.
  TValueScope<bool> internal(internalChange_, true);
  ds->CheckBrowseMode();
}

void TCustomdxDBGrid::InsertRecordNode() {
  TdxTreeListNode* leaf = FocusedNode();
  while (leaf && leaf->GetCount()) leaf = leaf->GetFirstChild();
  TDataSet* ds = GetDataSet();
  TdxTreeListNode* parent = leaf ? leaf->Parent() : nullptr;
  TdxTreeListNode* made;
  if (!leaf)
    made = Add();
  else if (ds->Eof())
    made = parent ? parent->AddChild() : Add();
  else
    made = parent ? parent->InsertChild(leaf) : Insert(leaf);
  auto* node = GridNode(made);
  node->KeyValue = Null();
  node->RecordIndex = recordCount_;
  FillNodeValues(node);
  changingNode_ = node;
  {
    TValueScope<bool> syncing(syncingFocus_, true);
    TCustomdxDBTreeListControl::SetFocusedNode(node, GetFocusedColumn(), true);
  }
  PrefillGroupValues(node);
}

void TCustomdxDBGrid::PrefillGroupValues(TdxDBGridNode* Node) {
  // A record inserted inside a group belongs to it before anything is typed.
  TValueScope<bool> prefilling(prefillingGroupValues_, true);
  for (TdxTreeListNode* p = Node->Parent(); p; p = p->Parent()) {
    TdxDBTreeListColumn* column = GetGroupColumn(p->GetLevel());
    TField* field = column ? column->GetBoundField() : nullptr;
    if (!field) continue;
    if (!field->Lookup()) {
      if (field->CanModify()) field->SetValue(GridNode(p)->Group().Value);
      continue;
    }
    TField* keyField = GetDataSet()->FindField(field->KeyFields());
    TNodeVariantData data;
    GetNodeValueData(p, column->GetDataIndex(), data);
    if (keyField && keyField->CanModify() && data.HasLookupKey) keyField->SetValue(data.LookupKeyValue);
  }
}

void TCustomdxDBGrid::DoRecordChanged(TField* Field) {
  TDataSet* ds = GetDataSet();
  if (ds && ds->State() == dsInsert && !prefillingGroupValues_) newRecordTouched_ = true;
  if (!ds || (ds->State() == dsInsert && !changingNode_) || ds->State() == dsSetKey) return;
  TdxTreeListNode* node = FocusedNode();
  // A record the filter hides has no row: the focused row is another record's, whose values must
  // not become the changed record's.
  if (!IsDataSetWindowMode() && !ShowsRecordBeingChanged(node)) return;
  RefreshCurrentRecord(Field, node);
  if (!changingNode_) changingNode_ = GridNode(FocusedNode());
}

bool TCustomdxDBGrid::ShowsRecordBeingChanged(TdxTreeListNode* Node) {
  TField* key = BoundKeyField();
  if (!Node || Node == changingNode_ || !key) return true;
  TdxTreeListNode* row = Node->HasChildren() ? GroupRecordRowOfKey(Node, key->AsVariant()) : Node;
  if (!row) return false;
  const Variant& shown = GridNode(row)->KeyValue;
  // The key itself may be the field being changed: the row still holds the key it was loaded with.
  return SameKey(shown, key->AsVariant()) || (GetDataSet()->State() == dsEdit && SameKey(shown, key->OldValue()));
}

void TCustomdxDBGrid::DoScroll(int Distance) {
  // The focus that follows the record fires OnChangeNode, whose handler may free the grid.
  const TWeakComponent<TCustomdxDBGrid> self(this);
  if (IsDataSetWindowMode()) {
    // Records of other heights came into the window: the rows are fitted and counted again.
    if (HasVariableRowHeights()) {
      UpdateVisibleRowCount();
      if (self) UpdateWindowThumb();
    } else {
      SyncWindowRowsAndThumb();
    }
  } else {
    ExtendPartialForScroll(Distance);
    SyncFocusWithRecord();
  }
  if (!self) return;
  if (OptionsEx().Contains(egoSyncSelection)) SyncSelection();
  DoChangeNodeEx();
}

void TCustomdxDBGrid::RefreshNodeFromRecord(TdxTreeListNode*& Node) {
  if (!Node || !Options().Contains(egoCanNavigation) || !BoundKeyField()) return;
  // A group row carries its first record's key, but its cells are the group's: the record's own
  // row is the one refilled.
  if (Node->HasChildren() && !IsDataSetWindowMode()) {
    Node = GroupRecordRowOfKey(Node, BoundKeyField()->AsVariant());
    if (!Node) return;
  }
  FillNodeValues(Node);
  DoRefreshNodeData(Node);
  InvalidateNode(Node);
}

// --- Cell access ---

void TCustomdxDBGrid::GetNodeVariant(TdxTreeListNode* Node, int Column, Variant& Value) {
  if (Node->HasChildren()) {
    Value = GridNode(Node)->Group().Value;
    return;
  }
  if (IsDataSetWindowMode()) {
    GetWindowRowVariant(Node, Column, Value);
    return;
  }
  TCustomdxDBTreeListControl::GetNodeVariant(Node, Column, Value);
}

String TCustomdxDBGrid::GetPreviewText(TdxTreeListNode* Node) {
  if (IsDataSetWindowMode() && BoundPreviewField() && dataLink_->Active() &&
      Node->GetAbsoluteIndex() < dataLink_->RecordCount()) {
    // The row's record is read afresh: the node stands for whichever record its buffer row holds.
    BeginNodeRead(Node);
    TScopeExit end([&] { EndNodeRead(Node); });
    FillNodePreview(GridNode(Node));
  }
  String text = GridNode(Node)->PreviewText();
  if (OnGetPreviewText) OnGetPreviewText(this, Node, text);
  return text;
}

// --- Nodes ---

TdxTreeListNode* TCustomdxDBGrid::CreateNode() {
  ++nodesMade_;
  return new TdxDBGridNode(this);
}

// --- Group data ---

const TdxDBGridGroupData& TdxDBGridNode::Group() const {
  static const TdxDBGridGroupData none;
  // Only EditGroup gives a grid node its extra data.
  const auto* group = static_cast<const TdxDBGridGroupData*>(Extra());
  return group ? *group : none;
}

TdxDBGridGroupData& TdxDBGridNode::EditGroup() {
  if (auto* group = static_cast<TdxDBGridGroupData*>(Extra())) return *group;
  return static_cast<TdxDBGridGroupData&>(SetExtra(std::make_unique<TdxDBGridGroupData>()));
}

// --- Deleting a record ---

void TdxDBGridNode::DeleteRecord() {
  auto* grid = static_cast<TCustomdxDBGrid*>(Owner());
  if (!grid->GetDataLink()->Active() || HasChildren()) return;
  TDataSet* ds = grid->GetDataSet();
  if (grid->IsDataSetWindowMode()) {
    // The dataset stands on the focused row's record: the delete would take that one instead.
    if (this != grid->FocusedNode())
      RaiseTreeListError(
          u"Only the focused row's record can be deleted while the grid shows a window of the dataset");
  } else if (!grid->Options().Contains(egoCanNavigation) ||
             !grid->LocateNodeRecord(this, grid->UseLocate())) {
    return;
  }
  grid->changingNode_ = this;
  try {
    ds->Delete();
  } catch (...) {
    grid->changingNode_ = nullptr;
    throw;
  }
}
