// The controller info: filters, sorts and groups the records into rows, and keeps focus, expanded
// groups and the selection across rebuilds.
#include <algorithm>

#include "cx/data/cxCustomData.h"
#include "cx/data/cxDataConsts.h"
#include "cx/data/cxDataSort.h"

// Setters on this class record what changed as bits in a shared mask, and one rebuild then turns
// the mask into a new row layout. The rebuild saves group and selection states, reloads and
// filters the record list, sorts it, cuts it into groups, then puts expansion, selection and focus
// back, and finally recalculates the summary and notifies the controller. Those steps share the
// record list, the sort keys and the group items, so each relies on the ones before it. Outer
// calls are batched with a lock count: while it is above zero, changes pile up in the mask and
// wait.
TRENVIK_IMPLEMENT_CLASS(TcxCustomDataControllerInfo)

TcxCustomDataControllerInfo::TcxCustomDataControllerInfo(TcxCustomDataController* ADataController)
    : dataController_(ADataController) {
  groupingFieldList_ = std::make_unique<TcxGroupingFieldList>();
  // Grouping fields also lead the sort order, and group summaries depend on the groups, so one
  // change here marks all three kinds of work.
  groupingFieldList_->OnChanged = [this] { changes_ |= dcicGrouping | dcicSorting | dcicSummary; };
  sortingFieldList_ = std::make_unique<TcxSortingFieldList>();
  sortingFieldList_->OnChanged = [this] { changes_ |= dcicSorting; };
  totalSortingFieldList_ = std::make_unique<TcxSortingFieldList>();
  dataGroups_ = std::make_unique<TcxDataGroups>();
  expandingInfos_ = std::make_unique<TcxDataExpandingInfos>();
  focusingInfo_ = std::make_unique<TcxDataFocusingInfo>(this);
  prevFocusingInfo_ = std::make_unique<TcxDataFocusingInfo>(this);
  selection_.reset(ADataController->CreateDataSelection());
  selection_->OnChanged = [this] { SelectionChanged(); };
}

// The callback captures this, so it is detached before the members are torn down.
TcxCustomDataControllerInfo::~TcxCustomDataControllerInfo() { selection_->OnChanged = nullptr; }

// Must pair with BeginUpdate. Calls nest, and the rebuild waits until the outermost one brings the
// count back to zero.
void TcxCustomDataControllerInfo::EndUpdate() {
  --lockCount_;
  CheckUpdate();
}

// The updating flag stops a rebuild from starting inside another: setters called by handlers
// during Update still mark bits, but return without recursing.
void TcxCustomDataControllerInfo::CheckUpdate() {
  if (changes_ != 0 && lockCount_ == 0 && !updating_) Update();
}

// Reloading puts the records back in source order, so sorting and grouping have to be marked again
// whenever they have fields. With grouping alone, Update still sorts, because its sort step runs
// for either bit.
void TcxCustomDataControllerInfo::Refresh() {
  changes_ |= dcicLoad | dcicSummary;
  if (sortingFieldList_->Count() > 0) changes_ |= dcicSorting;
  if (groupingFieldList_->Count() > 0) changes_ |= dcicGrouping;
  CheckUpdate();
}

void TcxCustomDataControllerInfo::SyncFocusedRecord() {
  changes_ |= dcicResyncFocused;
  focusingInfo_->SyncFromData();
  CheckUpdate();
}

// A redraw marks just the view bit, which reaches the controller as a layout change and leaves the
// summary values uncalculated.
void TcxCustomDataControllerInfo::SummaryChanged(bool ARedrawOnly) {
  changes_ |= ARedrawOnly ? dcicView : dcicSummary;
  CheckUpdate();
}

// Marks but does not rebuild, so the caller has to reach CheckUpdate itself. The separate flag
// tells Update that rows have shifted and that the selection's row indexes need recomputing.
void TcxCustomDataControllerInfo::ExpandingChanged() {
  changes_ |= dcicExpanding;
  expandingChanged_ = true;
}

void TcxCustomDataControllerInfo::FocusedRecordChanged(bool AMarkChanged) {
  changes_ |= dcicFocusedRecord;
  if (AMarkChanged) prevFocusingInfo_->Changed = true;
}

// With summaries over selected records, a new selection changes the totals, so the summary is
// marked too. No rebuild starts here, since selection callbacks can fire in the middle of one.
void TcxCustomDataControllerInfo::SelectionChanged() {
  changes_ |= dcicSelection;
  if (dataController_->Summary() && dataController_->Summary()->Options().Contains(soSelectedRecords))
    changes_ |= dcicSummary;
}

void TcxCustomDataControllerInfo::RemoveField(TcxCustomDataField* AField) {
  sortingFieldList_->Remove(AField);
  // Selected group rows are stored by group item index, which means nothing once the groups are
  // built for other fields, so the selection goes before the field does.
  if (groupingFieldList_->IndexOf(AField) >= 0) selection_->Clear();
  groupingFieldList_->Remove(AField);
  // Runs after the field has left the sorting list, so the grouping orders are taken from the list
  // as it now stands.
  groupingFieldList_->SyncSortOrders(sortingFieldList_.get());
  totalSortingFieldList_->Remove(AField);
  expandingInfos_->ClearIfContains(AField);
  CheckUpdate();
}

void TcxCustomDataControllerInfo::FieldChanged(TcxCustomDataField* AField) {
  changes_ |= dcicView;
  sortingFieldList_->NotifyIfContains(AField);
  if (groupingFieldList_->IndexOf(AField) >= 0) {
    selection_->Clear();
    groupingFieldList_->NotifyIfContains(AField);
  }
  // States saved by the values of this field can no longer be matched to groups.
  expandingInfos_->ClearIfContains(AField);
  CheckUpdate();
}

void TcxCustomDataControllerInfo::ChangeSortOrder(TcxCustomDataField* AField, TcxDataSortOrder AOrder) {
  sortingFieldList_->ChangeSorting(AField, AOrder);
  groupingFieldList_->SyncSortOrders(sortingFieldList_.get());
  CheckUpdate();
}

void TcxCustomDataControllerInfo::ClearSorting(bool AKeepGroupingOrders) {
  if (AKeepGroupingOrders) {
    // Runs backwards because each deletion shifts the later entries down by one.
    for (int i = sortingFieldList_->Count() - 1; i >= 0; --i)
      if (groupingFieldList_->IndexOf(sortingFieldList_->GetEntry(i).Field) < 0) sortingFieldList_->Delete(i);
  } else {
    sortingFieldList_->Clear();
    groupingFieldList_->SyncSortOrders(sortingFieldList_.get());
  }
  CheckUpdate();
}

void TcxCustomDataControllerInfo::ChangeExpanding(int ARowIndex, bool AExpanded, bool ARecursive) {
  // The range check comes first, so a bad row raises an error even when there is no grouping and
  // the call would otherwise do nothing.
  CheckRowIndex(ARowIndex);
  if (!IsGrouped()) return;
  dataGroups_->ChangeExpanding(ARowIndex, AExpanded, ARecursive);
  ExpandingChanged();
  // The lock holds the rebuild back until the focus has moved as well, so collapsing and
  // refocusing end in a single rebuild. Both paths out must release it, or later changes would
  // never be applied.
  BeginUpdate();
  try {
    // The focused row may have been inside the group just collapsed. Expanding hides nothing, so
    // it needs no such step.
    if (!AExpanded) RefocusAfterCollapse();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TcxCustomDataControllerInfo::ChangeGroupIndex(TcxCustomDataField* AField, int AIndex) {
  groupingFieldList_->ChangeGroupIndex(AField, AIndex);
  groupingFieldList_->SyncSortOrders(sortingFieldList_.get());
  CheckUpdate();
}

int TcxCustomDataControllerInfo::GetRowCount() {
  return IsGrouped() ? dataGroups_->GetRowCount() : GetRecordListCount();
}

// Linear search from a record index to its position in the sorted, filtered list; -1 means the
// record is filtered out or unknown. Loops over many records use RecordPositions instead.
int TcxCustomDataControllerInfo::GetRecordListIndex(int ARecordIndex) const {
  auto it = std::find(recordList_.begin(), recordList_.end(), ARecordIndex);
  return it == recordList_.end() ? -1 : static_cast<int>(it - recordList_.begin());
}

// Inverts the record list in one pass, giving the position for each record index. With three
// records and a list of 2, 0 the result is 1, -1, 0: record 1 is not listed. List entries beyond
// the current record count are skipped, as the list can be older than the count.
std::vector<int> TcxCustomDataControllerInfo::RecordPositions() const {
  std::vector<int> positions(static_cast<size_t>(dataController_->GetRecordCount()), -1);
  for (size_t i = 0; i < recordList_.size(); ++i)
    if (recordList_[i] >= 0 && recordList_[i] < static_cast<int>(positions.size()))
      positions[static_cast<size_t>(recordList_[i])] = static_cast<int>(i);
  return positions;
}

int TcxCustomDataControllerInfo::FindDeepestGroup(int APosition) const {
  // The deepest groups cover the record list in order: the last one starting at or before the
  // position holds it.
  auto it = std::upper_bound(deepest_.begin(), deepest_.end(), APosition, [this](int position, int item) {
    return position < const_cast<TcxDataGroups*>(dataGroups_.get())->GetItem(item)->FirstIndex;
  });
  // Nothing starts at or before the position, which also covers an empty list of groups. Otherwise
  // the result is an index into the group items, not into deepest_. With groups starting at 0, 4
  // and 9, position 6 finds the one starting at 4.
  if (it == deepest_.begin()) return -1;
  return *(it - 1);
}

// Returns -1 for a record hidden by a collapsed group, unless AMakeVisible asks for the groups to
// be opened. The group index must be that of a deepest group, since its FirstIndex is read as a
// record list position.
int TcxCustomDataControllerInfo::GetRecordRow(int AGroupIndex, int APosition, bool AMakeVisible) {
  TcxDataGroupInfo* group = dataGroups_->GetItem(AGroupIndex);
  if (!AMakeVisible && (!dataGroups_->IsVisibleItem(AGroupIndex) || !group->Expanded)) return -1;
  if (AMakeVisible && dataGroups_->MakeVisible(AGroupIndex, true)) ExpandingChanged();
  group = dataGroups_->GetItem(AGroupIndex);
  // Read after any expanding, which can move rows. The extra one steps over the group's own row: a
  // group on row 5 starting at position 10 puts position 12 on row 8.
  return group->RowIndex + (APosition - group->FirstIndex) + 1;
}

int TcxCustomDataControllerInfo::GetGroupRowOfRecord(int AGroupIndex, int ALevel) {
  int index = AGroupIndex;
  while (dataGroups_->GetLevel(index) != ALevel) {
    int parent = dataGroups_->GetParentIndex(index);
    // Above the deepest level FirstIndex is the item index of the first child. Climbing stops when
    // this group is not its parent's first child, because the parent's row then stands for another
    // first record. A level of -1 matches no group, so the climb goes as high as this rule allows.
    if (parent < 0 || dataGroups_->GetItem(parent)->FirstIndex != index) break;
    index = parent;
  }
  if (dataGroups_->MakeVisible(index, false)) ExpandingChanged();
  return dataGroups_->GetItem(index)->RowIndex;
}

int TcxCustomDataControllerInfo::GetRowIndexByRecordIndex(int ARecordIndex, bool AMakeVisible) {
  int position = GetRecordListIndex(ARecordIndex);
  if (position < 0) return -1;
  if (!IsGrouped()) return position;
  int row = GetRecordRow(FindDeepestGroup(position), position, AMakeVisible);
  // Opening groups marks the change without rebuilding, so the rebuild is started here, after the
  // row has been worked out.
  if (AMakeVisible && expandingChanged_) CheckUpdate();
  return row;
}

// FirstIndex has two meanings: the item index of the first child above the deepest level, and a
// record list position at the deepest. The loop follows first children down until it can return a
// position.
int TcxCustomDataControllerInfo::GetGroupFirstRecordListIndex(int AItemIndex) {
  int i = AItemIndex;
  int deepest = dataGroups_->GetLevelCount() - 1;
  while (dataGroups_->GetItem(i)->Level < deepest) i = dataGroups_->GetItem(i)->FirstIndex;
  return dataGroups_->GetItem(i)->FirstIndex;
}

void TcxCustomDataControllerInfo::CheckRowIndex(int ARowIndex) {
  if (ARowIndex < 0 || ARowIndex >= GetRowCount()) cxRaiseDataControllerError(cxSDataRowIndexError);
}

void TcxCustomDataControllerInfo::GetRowInfo(int ARowIndex, TcxRowInfo& AInfo, int& ARecordIndex) {
  CheckRowIndex(ARowIndex);
  if (IsGrouped()) {
    dataGroups_->GetRowInfo(ARowIndex, AInfo);
  } else {
    AInfo = TcxRowInfo();
    // At this stage RecordIndex holds a position in the record list, and without grouping row and
    // position are the same. It is replaced below by the real record index, so callers never see
    // the position.
    AInfo.RecordIndex = ARowIndex;
  }
  ARecordIndex = recordList_.at(static_cast<size_t>(AInfo.RecordIndex));
  AInfo.RecordIndex = ARecordIndex;
}

void TcxCustomDataControllerInfo::ChangeRowSelection(int ARowIndex, bool ASelected) {
  CheckRowIndex(ARowIndex);
  int index;
  // When the row is not found, index is where the new entry has to be inserted, and both Add calls
  // below use it.
  bool found = selection_->FindByRowIndex(ARowIndex, index);
  if (found && !ASelected) {
    selection_->Delete(index);
  } else if (!found && ASelected && dataController_->CanSelectRow(ARowIndex)) {
    TcxRowInfo info;
    int record;
    GetRowInfo(ARowIndex, info, record);
    // A level equal to the number of grouping levels means a record row. Record rows are stored
    // with their level and record index; group rows are stored with level -1 and the group item
    // index in the place of the record. Code that walks the selection must test the level before
    // using that number.
    if (info.Level >= dataGroups_->GetLevelCount() || !IsGrouped())
      selection_->Add(index, ARowIndex, info.Level, record);
    else
      selection_->Add(index, ARowIndex, -1, dataGroups_->FindItemIndex(ARowIndex));
  }
  CheckUpdate();
}

void TcxCustomDataControllerInfo::ClearSelection() {
  selection_->Clear();
  CheckUpdate();
}

bool TcxCustomDataControllerInfo::IsRowSelected(int ARowIndex) {
  CheckRowIndex(ARowIndex);
  return selection_->IsRowSelected(ARowIndex);
}

int TcxCustomDataControllerInfo::GetFocusedRecordIndex() {
  int row = focusingInfo_->RowIndex;
  // A focused row left beyond the end counts as no focus here, rather than raising the row index
  // error in GetRowInfo.
  if (row < 0 || row >= GetRowCount()) return -1;
  TcxRowInfo info;
  int record;
  GetRowInfo(row, info, record);
  return record;
}

void TcxCustomDataControllerInfo::ChangeFocusedRowIndex(int ARowIndex) {
  ChangeFocusedRow(ARowIndex, false);
  CheckUpdate();
}

// ---------------------------------------------------------------------------------------------
// The rebuild

void TcxCustomDataControllerInfo::Update() {
  updating_ = true;
  dataController_->PrepareUpdate();
  // Read after PrepareUpdate and before the steps below, which can set further bits of their own.
  bool summaryPending = (changes_ & dcicSummary) != 0;
  // A group expanded or collapsed before this rebuild moves the selected rows as much as one
  // expanded during it.
  bool expandedBefore = expandingChanged_;
  expandingChanged_ = false;
  // Handlers called by the steps may open and close their own update blocks; the extra lock keeps
  // the count above zero while they do.
  ++lockCount_;
  try {
    // Has to come before loading, since it reads the old record list and the old groups to find
    // what was expanded and selected.
    SaveStates();
    if (changes_ & dcicLoad) {
      LoadRecordList();
      FilterRecords();
    }
    // Keys belong to one rebuild. Sort prepares them and BuildGroups reads them again to find
    // group borders, so they are dropped after grouping and not between the two.
    sortKeys_.Clear();
    if (changes_ & (dcicGrouping | dcicSorting)) Sort();
    if (changes_ & dcicGrouping) BuildGroups();
    sortKeys_.Clear();
    // Expansion comes before focus: the focused row's number depends on which groups are open.
    RestoreExpanding();
    RestoreFocus();
  } catch (...) {
    --lockCount_;
    sortKeys_.Clear();
    expandingInfos_->Clear();
    updating_ = false;
    // The controller is told even on failure, as the list or groups may already have changed. This
    // also empties the change mask.
    NotifyController();
    throw;
  }
  --lockCount_;
  expandingInfos_->Clear();
  // RestoreFocus may have opened groups after the selection rows were set, so either flag is
  // reason enough to compute them again.
  if (expandingChanged_ || expandedBefore) UpdateSelectionRows();
  if (changes_ & dcicSorting) dataController_->SyncSelectionInfo();
  if (summaryPending) {
    // The summary's handler may free the controller, and this info with it.
    const std::shared_ptr<bool> alive = dataController_->AliveToken();
    try {
      CalculateSummary();
    } catch (...) {
      // A refusing handler fails this change only: the rows stay rebuilt and the next change
      // rebuilds them again.
      if (*alive) {
        updating_ = false;
        NotifyController();
      }
      throw;
    }
    // The members may be gone by now, so nothing of this object is touched, not even the updating
    // flag. The token is a local copy and outlives them.
    if (!*alive) return;
  }
  updating_ = false;
  NotifyController();
}

// Fills the list with 0, 1, 2 and so on, which undoes earlier sorting and filtering in one go.
void TcxCustomDataControllerInfo::LoadRecordList() {
  int count = dataController_->GetRecordCount();
  recordList_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) recordList_[static_cast<size_t>(i)] = i;
}

// Drops records that fail the incremental filter or the filter criteria; with both active a record
// has to pass both. Tests run over the whole list before it is changed, so an exception from a
// filter leaves the list as it was.
void TcxCustomDataControllerInfo::FilterRecords() {
  bool incremental = dataController_->IsIncrementalFilterActive();
  bool criteria = dataController_->Filter()->IsFiltering();
  if (!incremental && !criteria) return;
  int editing = dataController_->Provider()->EditingRecordIndex();
  std::vector<bool> keep(recordList_.size(), true);
  bool removed = false;
  for (size_t i = recordList_.size(); i-- > 0;) {
    int record = recordList_[i];
    // The record being edited stays listed whatever its values, so that it does not vanish under
    // the user.
    if (record == editing) continue;
    if ((incremental && !dataController_->IsIncrementalFilterMatch(record)) ||
        (criteria && !dataController_->Filter()->IsRecordSatisfied(record))) {
      keep[i] = false;
      removed = true;
    }
  }
  if (!removed) return;
  size_t j = 0;
  // Compacts in place and keeps the order. The write index never passes the read index, so no
  // unread entry is overwritten: 0, 1, 2, 3 with record 1 rejected becomes 0, 2, 3.
  for (size_t i = 0; i < recordList_.size(); ++i)
    if (keep[i]) recordList_[j++] = recordList_[i];
  recordList_.resize(j);
  selection_->Clear();
}

// Settles once per sort how each field is compared, so the controller's questions are not repeated
// for each pair: -1 when no value compare is needed, 2 for display text, 1 for values.
// UnprepareSorting must put the modes back to 0 afterwards.
void TcxCustomDataControllerInfo::PrepareSorting() {
  for (int i = 0; i < totalSortingFieldList_->Count(); ++i) {
    TcxCustomDataField* field = totalSortingFieldList_->GetEntry(i).Field;
    field->SortMode = 0;
    field->SortMode = !dataController_->IsValueCompareNeeded(field) ? -1
                      : dataController_->IsSortByDisplayText(field) ? 2
                                                                    : 1;
  }
}

void TcxCustomDataControllerInfo::UnprepareSorting() {
  for (int i = 0; i < totalSortingFieldList_->Count(); ++i)
    totalSortingFieldList_->GetEntry(i).Field->SortMode = 0;
}

// The first field that differs decides. Records equal in all of them fall through to the
// comparison by record index.
int TcxCustomDataControllerInfo::CompareRecords(int ARecordIndex1, int ARecordIndex2) {
  for (int i = 0; i < totalSortingFieldList_->Count(); ++i) {
    int result = dataController_->CompareRecordsByEntry(ARecordIndex1, ARecordIndex2,
                                                        totalSortingFieldList_->GetEntry(i));
    if (result != 0) return result;
  }
  return dataController_->CompareRecordIndexes(ARecordIndex1, ARecordIndex2);
}

void TcxCustomDataControllerInfo::Sort() {
  totalSortingFieldList_->OnChanged = nullptr;
  totalSortingFieldList_->Clear();
  // Grouping fields go in first, so the entry at index N is the field of grouping level N.
  // BuildGroups and FindGroupPosition depend on that match, and it is also what brings records of
  // one group next to each other.
  totalSortingFieldList_->AppendMissing(groupingFieldList_.get());
  totalSortingFieldList_->AppendMissing(sortingFieldList_.get());
  // In grid mode the list is left in the order it was loaded. The combined field list is already
  // rebuilt by then, for the code that reads it later.
  if (dataController_->IsGridMode() || recordList_.empty()) return;
  PrepareSorting();
  try {
    sortKeys_.Prepare(dataController_, totalSortingFieldList_.get(), recordList_);
    cxSortRecordList(dataController_, sortKeys_, recordList_,
                     [this](int a, int b) { return CompareRecords(a, b); });
  } catch (...) {
    UnprepareSorting();
    sortKeys_.Clear();
    throw;
  }
  UnprepareSorting();
}

// Makes one pass over the sorted list and starts new items wherever a grouping value changes.
// Items are stored parent first, each followed by its descendants, and the other methods rely on
// that order. Sort must have run in the same rebuild, because its keys and combined field list are
// used here.
void TcxCustomDataControllerInfo::BuildGroups() {
  dataGroups_->Clear();
  deepest_.clear();
  // Fields are added even when there are no records, so the level count still matches the grouping
  // when states are compared later.
  for (int i = 0; i < groupingFieldList_->Count(); ++i)
    dataGroups_->AddField(groupingFieldList_->GetEntry(i).Field);
  int levels = dataGroups_->GetLevelCount();
  if (recordList_.empty() || levels == 0) return;
  int deepest = levels - 1;
  int topCount = 0;
  std::vector<int> current(static_cast<size_t>(levels)), firstRecord(static_cast<size_t>(levels)),
      firstPosition(static_cast<size_t>(levels));
  bool byPosition = sortKeys_.HasPositionKeys();
  auto newItem = [&](int level, int position) {
    int index = dataGroups_->GetCount();
    TcxDataGroupInfo* item = dataGroups_->AddItem();
    item->RowIndex = topCount;
    item->Level = level;
    // A child item is always added straight after its parent, so index + 1 is its first child.
    // This holds because newItem is called level by level, going down.
    item->FirstIndex = level < deepest ? index + 1 : position;
    current[static_cast<size_t>(level)] = index;
    firstRecord[static_cast<size_t>(level)] = recordList_[static_cast<size_t>(position)];
    firstPosition[static_cast<size_t>(level)] = position;
    dataController_->GetComparedValue(recordList_[static_cast<size_t>(position)], dataGroups_->GetField(level),
                                      item->GroupValue);
    if (level == deepest) deepest_.push_back(index);
  };
  for (int level = 0; level < levels; ++level) newItem(level, 0);
  int count = static_cast<int>(recordList_.size());
  for (int i = 1; i < count; ++i) {
    int record = recordList_[static_cast<size_t>(i)];
    for (int level = 0; level < levels; ++level) {
      int first = firstRecord[static_cast<size_t>(level)];
      // Uses the cheapest comparison available: prepared positions, then prepared keys for this
      // level, then the controller's own comparison. The record is compared with the first record
      // of the open group, not with its neighbour.
      int compared = byPosition
                         ? sortKeys_.ComparePositions(level, firstPosition[static_cast<size_t>(level)], i)
                     : sortKeys_.IsFast(level) ? sortKeys_.Compare(level, first, record)
                                               : dataController_->CompareRecordsByEntry(
                                                     first, record, totalSortingFieldList_->GetEntry(level));
      if (compared == 0) continue;
      if (level == 0) ++topCount;
      // A change at one level also ends the deeper groups, even where their own values are equal.
      // Records (A, x), (A, y), (B, y) give the items A, x, y, B, y: the second y is a new group
      // under B.
      for (int k = level; k < levels; ++k) {
        TcxDataGroupInfo* open = dataGroups_->GetItem(current[static_cast<size_t>(k)]);
        open->LastIndex = k < deepest ? dataGroups_->GetCount() - 1 : i - 1;
        newItem(k, i);
      }
      break;
    }
  }
  for (int level = 0; level < levels; ++level)
    dataGroups_->GetItem(current[static_cast<size_t>(level)])->LastIndex =
        level < deepest ? dataGroups_->GetCount() - 1 : count - 1;
  // Until now RowIndex held just the number of the top-level group, so it is not usable as a row
  // before this call.
  dataGroups_->RenumberRows();
}

template <class F>
void TcxCustomDataControllerInfo::WalkVisibleGroups(bool ASaveCollapsed, F&& AVisit) {
  // The threshold is the deepest level that can still be visible. An expanded item raises it to
  // its children's level, a collapsed one sets it to its own. For levels 0 (expanded), 1
  // (collapsed), 2, 1, the item at level 2 is skipped and the last one is visited.
  int threshold = 0;
  for (int i = 0; i < dataGroups_->GetCount(); ++i) {
    TcxDataGroupInfo* item = dataGroups_->GetItem(i);
    if (item->Level > threshold) continue;
    if (item->Expanded) {
      AVisit(i, true);
      threshold = item->Level + 1;
    } else {
      if (ASaveCollapsed) AVisit(i, false);
      threshold = item->Level;
    }
  }
}

// Takes the snapshot while the old records can still be read. The flag makes the next SaveStates
// call keep it instead of saving again from data that has changed.
void TcxCustomDataControllerInfo::SaveStatesBeforeReload() {
  if (!dataController_->GetOptions().Contains(dcoSaveExpanding)) return;
  SaveStates(dessExpanded | dessSelected);
  statesSavedBeforeReload_ = true;
}

void TcxCustomDataControllerInfo::RecordDeleting(int ARecordIndex) {
  if (IsGrouped()) SaveStatesBeforeReload();
  for (TcxDataFocusingInfo* info : {focusingInfo_.get(), prevFocusingInfo_.get()}) {
    // Record indexes above the deleted one move down: deleting record 3 turns 5 into 4. An index
    // equal to it is kept, so it then refers to the record that takes its place.
    if (info->RecordIndex > ARecordIndex) --info->RecordIndex;
    if (info->PrevRecordIndex > ARecordIndex) --info->PrevRecordIndex;
  }
  bool changed = false;
  for (int i = selection_->GetCount() - 1; i >= 0; --i) {
    TcxDataSelectionEntry& entry = selection_->GetEntry(i);
    if (entry.Level == -1 || entry.RecordIndex < ARecordIndex) continue;  // group rows keep their items
    if (entry.RecordIndex == ARecordIndex) {
      selection_->DeleteEntry(i);
      changed = true;
    } else {
      --entry.RecordIndex;
    }
  }
  // Raised once after the loop, however many entries were removed. Entries that merely shifted
  // still mean the same records and do not count as a change.
  if (changed) SelectionChanged();
}

void TcxCustomDataControllerInfo::SaveStates() {
  if (statesSavedBeforeReload_) {
    statesSavedBeforeReload_ = false;
    return;
  }
  Byte flags = 0;
  if (dataController_->GetOptions().Contains(dcoSaveExpanding)) {
    // Sorting or expanding alone does not rebuild the groups, so their expanded flags survive. The
    // selection is saved in those cases too, because its rows move.
    if (changes_ & (dcicLoad | dcicGrouping)) flags |= dessExpanded;
    if (selection_->GetCount() > 0 && (changes_ & (dcicLoad | dcicGrouping | dcicSorting | dcicExpanding)))
      flags |= dessSelected;
  }
  SaveStates(flags);
}

void TcxCustomDataControllerInfo::SaveStates(Byte AFlags) {
  Byte flags = AFlags;
  // A snapshot with the same flags already exists and is kept.
  if (flags == expandingInfos_->SaveStates) return;
  bool mismatch =
      dataGroups_->GetLevelCount() != groupingFieldList_->Count() || dataController_->GetRecordCount() == 0;
  // The groups on hand may have been built for other fields than the grouping now asks for. Their
  // values could not be matched later, so just the flags are stored, and RestoreExpanding sees the
  // missing fields.
  for (int i = 0; !mismatch && i < dataGroups_->GetLevelCount(); ++i)
    mismatch = dataGroups_->GetField(i) != groupingFieldList_->GetEntry(i).Field;
  expandingInfos_->Clear();
  expandingInfos_->SaveStates = flags;
  if (flags == 0 || mismatch) return;
  for (int i = 0; i < dataGroups_->GetLevelCount(); ++i) expandingInfos_->AddField(dataGroups_->GetField(i));
  if (!IsGrouped()) return;
  int recordCount = dataController_->GetRecordCount();
  WalkVisibleGroups((flags & dessSelected) != 0, [&](int index, bool expanded) {
    int position = GetGroupFirstRecordListIndex(index);
    if (position < 0 || position >= GetRecordListCount()) return;
    int record = recordList_[static_cast<size_t>(position)];
    // The record list may be older than the data, so a first record beyond the current count is
    // skipped.
    if (record >= recordCount) return;
    Byte state = expanded ? dessExpanded : 0;
    if ((flags & dessSelected) && selection_->FindGroupRow(index) >= 0) state |= dessSelected;
    // A collapsed, unselected group is not stored; having no entry is what leaves it collapsed
    // after the rebuild.
    if (state == 0) return;
    TcxDataGroupInfo* item = dataGroups_->GetItem(index);
    expandingInfos_->Add(item->Level, item->GroupValue, state);
  });
}

// Halving search for a record whose leading sort fields equal those of AValuesRecord. The list
// must be sorted by the combined field list. It returns whichever match it meets, not necessarily
// the first of the group, and -1 when there is none. Level counts below 1 are treated as 1.
int TcxCustomDataControllerInfo::FindGroupPosition(int AValuesRecord, int ALevelCount) {
  if (ALevelCount < 1) ALevelCount = 1;
  int low = 0, high = GetRecordListCount() - 1;
  while (low <= high) {
    int mid = (low + high) / 2;
    int record = recordList_[static_cast<size_t>(mid)];
    int result = 0;
    for (int level = 0; level < ALevelCount && level < totalSortingFieldList_->Count() && result == 0;
         ++level)
      result = dataController_->CompareRecordsByEntry(record, AValuesRecord,
                                                      totalSortingFieldList_->GetEntry(level));
    if (result == 0) return mid;
    if (result < 0)
      low = mid + 1;
    else
      high = mid - 1;
  }
  return -1;
}

void TcxCustomDataControllerInfo::RestoreExpanding() {
  Byte saved = expandingInfos_->SaveStates;
  if (saved == 0) return;
  int levels = dataGroups_->GetLevelCount();
  bool same = expandingInfos_->FieldCount() == levels;
  for (int i = 0; same && i < levels; ++i) same = expandingInfos_->GetField(i) == dataGroups_->GetField(i);
  // The grouping fields changed, so saved group values have no counterpart. Groups stay as built,
  // and a saved selection is dropped because its levels no longer fit.
  if (!same) {
    if (saved & dessSelected) selection_->Clear();
    return;
  }
  for (int i = selection_->GetCount() - 1; i >= 0; --i) {
    const TcxDataSelectionEntry& entry = selection_->GetEntry(i);
    // Group entries point at items of the old groups, so they are removed here and added again
    // below from the saved states. Record entries whose level does not equal the new level count
    // go too.
    if (entry.Level == -1 || entry.Level != levels) selection_->DeleteEntry(i);
  }
  if (IsGrouped()) {
    TcxDataControllerGroupLocateObject locate(dataController_);
    TcxValueDefUnboundReader reader;
    std::vector<int> positions;
    try {
      for (int i = 0; i < expandingInfos_->Count(); ++i) {
        const TcxDataExpandingInfo& info = expandingInfos_->GetItem(i);
        // The reader holds the values along the path from the top group down. Saved items come
        // parent first, so cutting back to this level removes the previous group's values and
        // keeps those of the parents. A visible nested group has expanded parents, which are
        // therefore saved before it.
        if (info.Level < reader.Count()) reader.Truncate(info.Level);
        TcxValueDef* def = dataGroups_->GetField(info.Level)->GetValueDef();
        if (!def) continue;
        reader.SetValue(def, info.Value);
        locate.SetLevel(info.Level);
        try {
          locate.ReadValues(&reader);
        } catch (const EVariantError&) {
          // A saved value that cannot be converted skips this one group, and the rest are still
          // restored.
          continue;
        }
        int record = locate.FindRecordIndex();
        if (record < 0) continue;
        // Built on first need, so a rebuild in which no saved group is found does not pay for it.
        if (positions.empty()) positions = RecordPositions();
        int position =
            record < static_cast<int>(positions.size()) ? positions[static_cast<size_t>(record)] : -1;
        if (position < 0) continue;
        int item = FindDeepestGroup(position);
        // Climbs from the deepest group holding the record to its ancestor at the saved level.
        while (item >= 0 && dataGroups_->GetLevel(item) > info.Level)
          item = dataGroups_->GetParentIndex(item);
        if (item < 0) continue;
        if ((info.State & dessExpanded) && (saved & dessExpanded))
          dataGroups_->GetItem(item)->Expanded = true;
        // The row is still unknown and goes in as -1; AdjustSelectionToGroups fills it in once the
        // rows are numbered.
        if (info.State & dessSelected) selection_->AddEntry(-1, -1, -1, item);
      }
    } catch (...) {
      // Groups expanded before the failure stay expanded, so rows and selection are brought in
      // line with them before the exception goes on.
      if (saved & dessExpanded) dataGroups_->RenumberRows();
      AdjustSelectionToGroups();
      throw;
    }
    if (saved & dessExpanded) dataGroups_->RenumberRows();
    AdjustSelectionToGroups();
  } else if (saved & dessSelected) {
    AdjustSelectionToList();
  }
}

// Recomputes rows after the groups were rebuilt and drops record entries that have no row now.
// UpdateSelectionRows differs in keeping such entries with row -1. RenumberRows must have run
// first, since group rows are read here.
void TcxCustomDataControllerInfo::AdjustSelectionToGroups() {
  if (selection_->GetCount() == 0) return;
  std::vector<int> positions = RecordPositions();
  std::vector<TcxDataSelectionEntry> kept;
  for (int i = 0; i < selection_->GetCount(); ++i) {
    TcxDataSelectionEntry entry = selection_->GetEntry(i);
    if (entry.Level == -1) {
      entry.RowIndex = dataGroups_->GetItem(entry.RecordIndex)->RowIndex;
      kept.push_back(entry);
      continue;
    }
    int position = entry.RecordIndex >= 0 && entry.RecordIndex < static_cast<int>(positions.size())
                       ? positions[static_cast<size_t>(entry.RecordIndex)]
                       : -1;
    if (position < 0) continue;
    int group = FindDeepestGroup(position);
    // Only records of visible, expanded groups have rows.
    if (group < 0 || !dataGroups_->IsVisibleItem(group) || !dataGroups_->GetItem(group)->Expanded) continue;
    TcxDataGroupInfo* item = dataGroups_->GetItem(group);
    entry.RowIndex = item->RowIndex + position - item->FirstIndex + 1;
    kept.push_back(entry);
  }
  selection_->ClearEntries();
  for (const auto& entry : kept) selection_->AddEntry(-1, entry.RowIndex, entry.Level, entry.RecordIndex);
  selection_->Sort();
}

void TcxCustomDataControllerInfo::AdjustSelectionToList() {
  if (dataController_->IsGridMode()) return;
  std::vector<int> positions = RecordPositions();
  for (int i = 0; i < selection_->GetCount(); ++i) {
    TcxDataSelectionEntry& entry = selection_->GetEntry(i);
    // Without grouping a row is simply a position; a record missing from the list keeps its entry
    // with row -1.
    entry.RowIndex = entry.RecordIndex >= 0 && entry.RecordIndex < static_cast<int>(positions.size())
                         ? positions[static_cast<size_t>(entry.RecordIndex)]
                         : -1;
  }
  selection_->Sort();
}

void TcxCustomDataControllerInfo::UpdateSelectionRows() {
  if (selection_->GetCount() == 0) return;
  // Positions found once: a search of the record list per entry would make every expand or
  // collapse cost the selection times the records.
  std::vector<int> positions = RecordPositions();
  for (int i = 0; i < selection_->GetCount(); ++i) {
    TcxDataSelectionEntry& entry = selection_->GetEntry(i);
    if (entry.Level == -1) {
      entry.RowIndex = dataGroups_->GetItem(entry.RecordIndex)->RowIndex;
      continue;
    }
    int position = entry.RecordIndex >= 0 && entry.RecordIndex < static_cast<int>(positions.size())
                       ? positions[static_cast<size_t>(entry.RecordIndex)]
                       : -1;
    if (position < 0 || !IsGrouped())
      entry.RowIndex = position;
    else
      entry.RowIndex = GetRecordRow(FindDeepestGroup(position), position, false);
  }
  // Rows of records inside collapsed groups become -1: sorting keeps the halving search valid.
  selection_->Sort();
}

void TcxCustomDataControllerInfo::CorrectSelection() {
  if (selection_->GetCount() == 0) return;
  int count = dataController_->GetRecordCount();
  if (count == 0) {
    selection_->Clear();
    return;
  }
  // In grid mode the records are a window on the dataset and the selection holds the bookmarks of
  // records outside it too: a record leaves it only when its bookmark is no longer valid.
  if (dataController_->IsGridMode()) return;
  bool changed = false;
  for (int i = selection_->GetCount() - 1; i >= 0; --i)
    if (selection_->GetEntry(i).RecordIndex >= count) {
      selection_->DeleteEntry(i);
      changed = true;
    }
  if (changed) SelectionChanged();
}

// Turns the remembered focused record and level into a row. With AKeepExpanding false it may open
// groups to show the record; with true it leaves them alone and falls back to a group row. It
// returns -1 when there is no focused record or it is filtered out.
int TcxCustomDataControllerInfo::FindFocusedRow(bool AKeepExpanding) {
  int record = focusingInfo_->RecordIndex;
  if (record < 0) return -1;
  int position = GetRecordListIndex(record);
  if (position < 0) return -1;
  if (!IsGrouped()) return position;
  int groupIndex = FindDeepestGroup(position);
  TcxDataGroupInfo* group = dataGroups_->GetItem(groupIndex);
  int levels = dataGroups_->GetLevelCount();
  bool first = position == group->FirstIndex;
  int level = focusingInfo_->Level;
  if (!AKeepExpanding) {
    // Focus was on a group row. It goes back to a group only if the record is still the first of
    // its group; otherwise the record's own row is used.
    if (level != -1 && level != levels && first) return GetGroupRowOfRecord(groupIndex, level);
    if (level == -1 && first) return GetGroupRowOfRecord(groupIndex, -1);
    return GetRecordRow(groupIndex, position, true);
  }
  bool visible = dataGroups_->IsVisibleItem(groupIndex);
  if (level == levels) {
    if (visible && group->Expanded) return group->RowIndex + position - group->FirstIndex + 1;
    // The record's row is hidden, so focus falls back to the group that held it, one level up.
    --level;
  }
  if (level < 0) return visible ? group->RowIndex : -1;
  // Items are stored parent first, so the nearest earlier item at this level is the ancestor.
  for (int i = groupIndex; i >= 0; --i)
    if (dataGroups_->GetLevel(i) == level) return dataGroups_->GetItem(i)->RowIndex;
  return -1;
}

void TcxCustomDataControllerInfo::ChangeFocusedRow(int ARowIndex, bool AForce) {
  int rowCount = GetRowCount();
  // Out-of-range rows are clamped, not refused: with 10 rows, 15 becomes 9. With no rows at all
  // the result is -1, meaning no focus.
  if (ARowIndex < -1) ARowIndex = -1;
  if (ARowIndex >= rowCount) ARowIndex = rowCount - 1;
  if (ARowIndex == focusingInfo_->RowIndex) return;
  int oldRow = focusingInfo_->RowIndex;
  focusing_ = true;
  try {
    // The previous focus is taken on the first move since the last notification, so several moves
    // in one batch are still compared with where the focus started.
    if (!(changes_ & dcicFocusedRow)) prevFocusingInfo_->Assign(focusingInfo_.get());
    bool accepted = AForce;
    // The controller may refuse the move, unless it is forced. Row -1 is put to it as record -1.
    if (!accepted) {
      int record = -1;
      if (ARowIndex >= 0) {
        TcxRowInfo info;
        GetRowInfo(ARowIndex, info, record);
      }
      accepted = dataController_->ChangeFocusedRecord(record);
    }
    if (accepted) {
      dataController_->FocusedRowChanging(ARowIndex);
      focusingInfo_->RowIndex = ARowIndex;
    }
    // The calls to the controller above may have changed the rows, so the count is read again and
    // both rows are checked against it.
    rowCount = GetRowCount();
    if (prevFocusingInfo_->RowIndex >= rowCount) prevFocusingInfo_->RowIndex = -1;
    if (focusingInfo_->RowIndex >= rowCount) focusingInfo_->RowIndex = -1;
    if (oldRow != -1 || accepted) {
      focusingInfo_->UpdateFromRow();
      if (focusingInfo_->RowIndex >= 0) {
        TcxRowInfo info;
        int record;
        GetRowInfo(focusingInfo_->RowIndex, info, record);
        // The row no longer shows the remembered record, so the row is looked up from the record.
        if (record != focusingInfo_->RecordIndex) {
          int row = FindFocusedRow(false);
          focusingInfo_->RowIndex = row >= GetRowCount() ? -1 : row;
        }
      }
    }
    if (!focusingInfo_->IsEqual(prevFocusingInfo_.get())) {
      changes_ |= dcicFocusedRecord | dcicFocusedRow;
      dataController_->LeaveNewItemRow();
      dataController_->SetFocusedSelected(true);
    }
  } catch (...) {
    focusing_ = false;
    throw;
  }
  focusing_ = false;
}

void TcxCustomDataControllerInfo::RefocusAfterCollapse() {
  int row = FindFocusedRow(true);
  if (row != focusingInfo_->RowIndex) ChangeFocusedRow(row, false);
}

void TcxCustomDataControllerInfo::RestoreFocus() {
  int row = FindFocusedRow(false);
  // Forced, because the rebuild has already moved the rows and the controller cannot refuse that.
  if (row != focusingInfo_->RowIndex) ChangeFocusedRow(row, true);
  if ((changes_ & dcicFocusedRow) && prevFocusingInfo_->RowIndex >= GetRowCount())
    prevFocusingInfo_->RowIndex = -1;
}

void TcxCustomDataControllerInfo::CalculateSummary() {
  TComponent* owner = dataController_->Owner();
  // While the owner is loading or being destroyed, the summary is not calculated. A controller
  // without an owner does calculate it.
  if (owner &&
      (owner->ComponentState().Contains(csReading) || owner->ComponentState().Contains(csDestroying)))
    return;
  dataController_->Summary()->Calculate();
}

void TcxCustomDataControllerInfo::NotifyController() {
  Word flags = 0;
  if (changes_ & (dcicSorting | dcicView)) flags |= dccLayout;
  if (changes_ & (dcicLoad | dcicGrouping | dcicExpanding)) flags |= dccData;
  if (changes_ & (dcicFocusedRow | dcicFocusedRecord | dcicResyncFocused)) flags |= dccFocus;
  if (changes_ & dcicSelection) flags |= dccSelection;
  if (changes_ & dcicSummary) flags |= dccSummary;
  if (dataController_->SortingChangedMark) flags |= dccSorting;
  if (dataController_->GroupingChangedMark) flags |= dccGrouping;
  // The mask and marks are emptied before the controller is called, so changes made by its
  // handlers start a fresh mask and are not wiped afterwards. The flags are already in a local
  // variable.
  changes_ = 0;
  dataController_->GroupingChangedMark = false;
  dataController_->SortingChangedMark = false;
  dataController_->Change(flags);
}
