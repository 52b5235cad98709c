// The rows of deleted records taken out of a load-all grid. When each deletion removed its own
// record and nothing else, the records left are the rows left, in the same order with the same
// values: a reload of the rest would only make them again, so only the deleted rows (and the
// groups they leave empty) are freed and the summaries counted again over the rows left.
#include <algorithm>
#include <unordered_map>

#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"

namespace {

// The nodes to free for Rows: a row, or its group in its place when every row of the group goes,
// and so on upwards.
std::vector<TdxTreeListNode*> RowsWithEmptiedGroups(std::vector<TdxTreeListNode*> Level) {
  std::vector<TdxTreeListNode*> freed;
  while (!Level.empty()) {
    std::unordered_map<TdxTreeListNode*, int> leaving;
    for (TdxTreeListNode* node : Level)
      if (node->Parent()) ++leaving[node->Parent()];
    std::vector<TdxTreeListNode*> emptied;
    constexpr int kGroupTaken = -1;
    for (TdxTreeListNode* node : Level) {
      TdxTreeListNode* parent = node->Parent();
      int* count = parent ? &leaving.at(parent) : nullptr;
      if (count && *count == kGroupTaken) continue;
      if (!count || *count < parent->GetCount()) {
        freed.push_back(node);
        continue;
      }
      // The group goes once, in place of all its rows.
      emptied.push_back(parent);
      *count = kGroupTaken;
    }
    Level = std::move(emptied);
  }
  return freed;
}

}  // namespace

bool TCustomdxDBGrid::ForgetDeletedRecordRows(const std::vector<TdxTreeListNode*>& Rows) {
  if (Rows.empty() || nodeFilterActive_ || !CanRearrangeLoadedNodes() || !SummariesReadableFromNodes())
    return false;
  for (TdxDBTreeListColumn* column : groupColumns_)
    if (column->SortBySummary()) return false;
  if (GetDataSet()->RecordCount() != recordCount_ - static_cast<int>(Rows.size())) return false;
  std::vector<int> goneIndexes;
  goneIndexes.reserve(Rows.size());
  for (TdxTreeListNode* row : Rows) goneIndexes.push_back(GridNode(row)->RecordIndex);
  std::sort(goneIndexes.begin(), goneIndexes.end());
  TdxTreeListUpdateScope update(this);
  TValueScope<bool> internal(internalChange_, true);
  loadedContent_.reset();
  FreeNodes(RowsWithEmptiedGroups(Rows));
  // A record after deleted ones moved up by as many places.
  TdxTreeListNode* firstRecord = nullptr;
  FindNodeInTreeOrder([&](TdxTreeListNode* Node) {
    if (IsGroupNode(Node)) return false;
    auto* record = GridNode(Node);
    record->RecordIndex -= static_cast<int>(
        std::lower_bound(goneIndexes.begin(), goneIndexes.end(), record->RecordIndex) - goneIndexes.begin());
    if (record->RecordIndex == 0) firstRecord = Node;
    return false;
  });
  RefreshGroupsAndSummaries(nullptr);
  // Where a reload leaves them before the focus follows the current record: on the first node it
  // adds, the first record's outermost group row.
  while (firstRecord && firstRecord->Parent()) firstRecord = firstRecord->Parent();
  FocusAsFirstAdded(firstRecord);
  loadedContent_ = CurrentLoadInputs();
  return true;
}
