// Summaries recomputed from the record nodes the grid shows (after a refilter, which reloads
// nothing, or a change of a summary's definition): every group's, every summary item's and the
// footer's, in one pass over the leaves.
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/DataSet.h"

void TCustomdxDBGrid::CollectRows(std::vector<TdxTreeListNode*>* Records, std::vector<TdxDBGridNode*>* Groups) {
  auto walk = [&](const auto& self, TdxTreeListNode* Parent) -> void {
    const int count = Parent ? Parent->GetCount() : GetCount();
    if (count == 0) return;
    if (!(Parent ? Parent->GetFirstChild() : GetItem(0))->HasChildren()) {
      if (!Records) return;
      if (Parent)
        Parent->AppendChildrenTo(*Records);
      else
        for (int i = 0; i < count; ++i) Records->push_back(GetItem(i));
      return;
    }
    for (int i = 0; i < count; ++i) {
      TdxTreeListNode* group = Parent ? Parent->GetItem(i) : GetItem(i);
      if (Groups) Groups->push_back(GridNode(group));
      self(self, group);
    }
  };
  walk(walk, nullptr);
}

void TCustomdxDBGrid::RefreshGroupsAndSummaries(TdxTreeListNode* Node) {
  TdxTreeListUpdateScope update(this);
  const bool grouped = GroupCount() > 0 && GetCount() > 0 && GetItem(0)->HasChildren();
  if (grouped && Node && Node->Parent()) {
    TdxTreeListNode* oldParent = Node->Parent();
    TdxDBGridNode* group = PlaceInGroups(GridNode(Node), GridNode(Node)->RecordIndex);
    if (group != oldParent) {
      Node->Detach();
      Node->AddToRoots();
      Node->MoveRootToParent(GetCount() - 1, group);
      if (oldParent->GetCount() == 0) FreeNodeWithEmptyParents(oldParent);
    }
  }
  std::vector<TdxTreeListNode*> records;
  std::vector<TdxDBGridNode*> groups;
  CollectRows(grouped ? nullptr : &records, &groups);
  for (TdxDBGridNode* group : groups) {
    // The summaries start again; the group's value stays.
    TdxDBGridGroupData& data = group->EditGroup();
    Variant value = std::move(data.Value);
    data = TdxDBGridGroupData();
    data.Value = std::move(value);
  }
  BindColumnFields();
  DoBeforeCalcSummary();
  recordCount_ = 0;
  bool footers = false;
  for (int i = 0; i < GetColumnCount() && !footers; ++i) footers = GetDBColumn(i)->SummaryFooterType() != cstNone;
  auto take = [&](TdxDBGridNode* Group, TdxTreeListNode* Record) {
    if (Group) AccumulateGroupSummaries(Group, GridNode(Record));
    // Every column is asked for its footer: a grid of hundreds of columns without footers asks once.
    if (footers) AccumulateFooterFromNode(GridNode(Record));
    ++recordCount_;
  };
  // Grouped, the records are taken group by group: their group is known without reading them.
  for (TdxDBGridNode* group : groups)
    if (!group->GetFirstChild()->HasChildren())
      for (int i = 0; i < group->GetCount(); ++i) take(group, group->GetItem(i));
  for (TdxTreeListNode* record : records) take(nullptr, record);
  // A record moved or refreshed takes its place by the grid's sort, as a load puts it.
  ApplySorting();
  FinishGroupSummaries();
  FinishFooter(recordCount_);
  if (grouped) {
    SortGroupsBySummary();
    TakeFirstRecordIdentity();
  }
}

bool TCustomdxDBGrid::CanReloadForUnreadableSummaries() {
  // Not inside a bracket (columns may be coming and going), nor while a record is edited (a reload
  // would give the edit up), nor while the grid is read or freed.
  TDataSet* ds = GetDataSet();
  if (!IsLoadAllMode() || !dataLink_->Active() || !ds || ds->State() != dsBrowse || LockCount() > 0 ||
      IsLoadingControl() || IsDestroying())
    return false;
  return HasSummaries() && !SummariesReadableFromNodes();
}

void TCustomdxDBGrid::SummaryDefinitionChanged() {
  if (IsLoadingControl() || IsDestroying()) return;
  // The records' values are in the nodes only when every record has one.
  if (GetDataLink()->Active() && IsLoadAllMode()) {
    BindGroupSummaryFields();
    // A summed field no column holds is read from the records by a reload.
    if (CanReloadForUnreadableSummaries())
      ReloadGrid();
    else
      RefreshGroupsAndSummaries(nullptr);
  }
  // Footer cells come and go with the footer kinds.
  LayoutChanged();
}

void TCustomdxDBGrid::AccumulateFooterFromNode(TdxDBGridNode* Record) {
  for (int i = 0; i < GetColumnCount(); ++i) {
    TdxDBTreeListColumn* column = GetDBColumn(i);
    const TdxSummaryType type = column->SummaryFooterType();
    if (type == cstNone) continue;
    long double value = 0;
    if (type != cstCount) {
      const String& field = column->SummaryFooterField().empty() ? column->FieldName() : column->SummaryFooterField();
      value = GetNodeColumnFloat(Record, FindColumnByFieldName(field));
    }
    if (column->OnSummaryFooter && GetDataSet()) column->OnSummaryFooter(column, GetDataSet(), value);
    column->AddFooterValue(value);
  }
}

void TCustomdxDBGrid::RecountFooter(const std::vector<TdxTreeListNode*>& Records) {
  bool any = false;
  for (int i = 0; i < GetColumnCount() && !any; ++i) any = GetDBColumn(i)->SummaryFooterType() != cstNone;
  if (!any) return;
  BindColumnFields();
  for (TdxTreeListNode* record : Records) AccumulateFooterFromNode(GridNode(record));
  // Counted and averaged over the records taken: under a filter, those it shows.
  FinishFooter(static_cast<int>(Records.size()));
}

void TCustomdxDBGrid::SortGroupsBySummary() {
  for (int level = 0; level < GroupCount(); ++level) {
    TdxDBTreeListColumn* column = GetGroupColumn(level);
    if (column->SortBySummary()) SortNodes(level, column->GetDataIndex(), column->Sorted() == csDown);
  }
}
