// A load-all grid grouped anew over records that did not change: the record rows keep the values
// they were loaded with and only the group rows are made, over the records in the dataset's order
// as a load meets them, so the group rows, their values, first records and summaries come out as a
// reload makes them. Whatever a reload would read from the dataset itself still reloads.
#include <algorithm>

#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"

namespace {

// A summary over Field read from the record rows: only a column bound to that field holds it.
bool IsNodeReadableSummaryField(TCustomdxDBGrid* Grid, const String& Field) {
  if (Field.empty()) return true;
  TdxDBTreeListColumn* column = Grid->FindColumnByFieldName(Field);
  return column && column->GetBoundField();
}

}  // namespace

bool TCustomdxDBGrid::FootersReadableFromNodes() {
  for (int i = 0; i < GetColumnCount(); ++i) {
    TdxDBTreeListColumn* column = GetDBColumn(i);
    const TdxSummaryType footer = column->SummaryFooterType();
    const String& footerField =
        column->SummaryFooterField().empty() ? column->FieldName() : column->SummaryFooterField();
    if (footer != cstNone && footer != cstCount && !IsNodeReadableSummaryField(this, footerField))
      return false;
  }
  return true;
}

bool TCustomdxDBGrid::SummariesReadableFromNodes() {
  // These are called with the dataset on each record.
  if (OnGroupValue || !FootersReadableFromNodes()) return false;
  for (TdxDBTreeListColumn* column : groupColumns_) {
    if (column->OnSummary) return false;
    if (column->SummaryType() != cstCount && !IsNodeReadableSummaryField(this, column->SummaryField()))
      return false;
  }
  // Binds the summary items' fields as a reload would, to tell which of them a reload reads.
  BindGroupSummaryFields();
  for (int g = 0; g < summaryGroups_->Count(); ++g) {
    TdxDBGridSummaryItems* items = summaryGroups_->GetItem(g)->SummaryItems();
    for (int i = 0; i < items->Count(); ++i) {
      TdxDBGridSummaryItem* item = items->GetItem(i);
      if (item->OnSummary) return false;
      if (item->SummaryType() == cstNone || item->SummaryType() == cstCount) continue;
      if (item->BoundField() && !SummaryItemColumn(item)) return false;
    }
  }
  return true;
}

bool TCustomdxDBGrid::CanGroupLoadedNodes() {
  if (!groupingChanged_ || GroupCount() == 0 || nodeFilterActive_ || !CanRearrangeLoadedNodes()) return false;
  // A reload cancels a pending edit and moves the dataset to a collapsed group's first record.
  if (GetDataSet()->State() != dsBrowse || OptionsEx().Contains(egoCollapsedReload)) return false;
  TdxDBGridLoadedContent now = CurrentLoadInputs();
  now.RootCount = loadedContent_->RootCount;
  if (now != *loadedContent_) return false;
  // A reload ungroups a column without a field.
  for (TdxDBTreeListColumn* column : groupColumns_)
    if (!column->GetBoundField()) return false;
  return SummariesReadableFromNodes();
}

bool TCustomdxDBGrid::RecordRowsInRecordOrder(std::vector<TdxTreeListNode*>& Records) {
  Records.clear();
  Records.reserve(static_cast<size_t>(recordCount_));
  FindNodeInTreeOrder([&](TdxTreeListNode* Node) {
    if (!Node->HasChildren()) Records.push_back(Node);
    return false;
  });
  if (Records.size() != static_cast<size_t>(recordCount_)) return false;
  // Each record row knows its record's place in the dataset, which has not moved since the load.
  const auto byRecord = [](TdxTreeListNode* A, TdxTreeListNode* B) {
    return GridNode(A)->RecordIndex < GridNode(B)->RecordIndex;
  };
  if (!std::is_sorted(Records.begin(), Records.end(), byRecord))
    std::sort(Records.begin(), Records.end(), byRecord);
  for (size_t i = 0; i < Records.size(); ++i)
    if (GridNode(Records[i])->RecordIndex != static_cast<int>(i)) return false;
  return true;
}

bool TCustomdxDBGrid::GroupLoadedNodes() {
  // The rows leave the tree while their group values are read: the columns they still owe are read
  // first, while the walk finds them.
  if (groupingChanged_) FillPendingColumns(TPendingFillPlace::NodeRead);
  if (!CanGroupLoadedNodes()) return false;
  std::vector<TdxTreeListNode*> records;
  if (!RecordRowsInRecordOrder(records)) return false;
  {
    TdxTreeListUpdateScope update(this);
    TValueScope<bool> internal(internalChange_, true);
    // Whatever fails from here on leaves nodes no load made: the next change reloads.
    loadedContent_.reset();
    // With no focus and no top row, the first group row made takes both, as in a load.
    PromoteLeavesToRoots(records);
    DetachNodes(records);
    size_t placed = 0;
    // A record not placed yet is owned by no list: it goes back to the roots to be freed with them.
    TScopeExit adopt([&] {
      for (size_t i = placed; i < records.size(); ++i) records[i]->AddToRoots();
    });
    TGroupPathHint hint;
    while (placed < records.size()) {
      auto* record = GridNode(records[placed]);
      TdxDBGridNode* group = PlaceInGroups(record, record->RecordIndex, &hint);
      record->AddToRoots();
      record->MoveRootToParent(GetCount() - 1, group);
      ++placed;
      AccumulateGroupSummaries(group, record);
    }
    FinishGroupSummaries();
    SortGroupsBySummary();
    RecountFooter(records);
    groupingChanged_ = false;
    loadedContent_ = CurrentLoadInputs();
  }
  FocusNodeByKey();
  if (OnReloadGroupList) OnReloadGroupList(this);
  return true;
}
