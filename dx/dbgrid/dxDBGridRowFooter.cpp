// The footer rows under groups: one per group level whose summary group has items shown under a
// column, each cell the value of its item for the group the footer closes.
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/rtl/StrUtils.h"


// One item with a column name is enough, whatever its summary type and whether or not such a
// column exists. A level past the last group gives false before any lookup.
bool TCustomdxDBGrid::IsRowFooterLevel(int Level) {
  TdxDBGridSummaryGroup* group = Level < GroupCount() ? FindLevelSummaryGroup(Level) : nullptr;
  if (!group) return false;
  TdxDBGridSummaryItems* items = group->SummaryItems();
  for (int i = 0; i < items->Count(); ++i)
    if (!items->GetItem(i)->ColumnName().empty()) return true;
  return false;
}

// Built on the first call that finds groups and then reused until ClearNodeCache. The outer index
// is the group level, the inner one the column, and the value an item index or -1. A level without
// items keeps an empty inner list, so callers must check its size before indexing.
const std::vector<std::vector<int>>& TCustomdxDBGrid::GroupSummaryCellMap() {
  if (!groupSummaryCellMap_.empty() || !GroupCount()) return groupSummaryCellMap_;
  groupSummaryCellMap_.resize(static_cast<size_t>(GroupCount()));
  for (int level = 0; level < GroupCount(); ++level) {
    TdxDBGridSummaryGroup* group = FindLevelSummaryGroup(level);
    if (!group || !group->SummaryItems()->Count()) continue;
    TdxDBGridSummaryItems* items = group->SummaryItems();
    std::vector<int>& cells = groupSummaryCellMap_[static_cast<size_t>(level)];
    cells.assign(static_cast<size_t>(GetColumnCount()), -1);
    for (int c = 0; c < GetColumnCount(); ++c) {
      const String& name = GetColumn(c)->Name();
      for (int i = 0; i < items->Count(); ++i) {
        // The first item naming the column, ignoring case, decides it. If items 0 and 1 both name
        // it and item 0 has type cstNone, the cell stays -1 and item 1 is not looked at.
        if (AnsiCompareText(items->GetItem(i)->ColumnName(), name) != 0) continue;
        if (items->GetItem(i)->SummaryType() != cstNone) cells[static_cast<size_t>(c)] = i;
        break;
      }
    }
  }
  return groupSummaryCellMap_;
}

void TCustomdxDBGrid::ClearNodeCache() {
  // The map holds positions of items and columns, so it must not outlive a change of either.
  groupSummaryCellMap_.clear();
  TCustomdxDBTreeListControl::ClearNodeCache();
}

bool TCustomdxDBGrid::IsExistRowFooterCell(TdxTreeListNode* Node, int Column, int FooterIndex) {
  const int level = GetRowFooterLevel(Node, FooterIndex);
  const auto& map = GroupSummaryCellMap();
  if (level < 0 || static_cast<size_t>(level) >= map.size()) return false;
  const std::vector<int>& cells = map[static_cast<size_t>(level)];
  return Column >= 0 && static_cast<size_t>(Column) < cells.size() && cells[static_cast<size_t>(Column)] != -1;
}

String TCustomdxDBGrid::RowFooterCellText(TdxTreeListNode* Node, int Column, int FooterIndex) {
  const int level = GetRowFooterLevel(Node, FooterIndex);
  TdxDBGridSummaryGroup* group = level >= 0 ? FindLevelSummaryGroup(level) : nullptr;
  if (!group || !group->SummaryItems()->Count()) return String();
  const auto& map = GroupSummaryCellMap();
  const std::vector<int>& cells = map[static_cast<size_t>(level)];
  const int item = Column >= 0 && static_cast<size_t>(Column) < cells.size() ? cells[static_cast<size_t>(Column)] : -1;
  // Node may lie deeper than the group being closed: from a record at level 2, a footer of level 0
  // climbs two parents to reach the node that holds the sums.
  TdxTreeListNode* ancestor = Node;
  while (ancestor && ancestor->GetLevel() > level) ancestor = ancestor->Parent();
  auto* groupNode = GridNode(ancestor);
  // SummaryValues is read with the item's own index, so both lists must keep the same order. A
  // group with fewer values than that gives an empty text.
  if (item < 0 || !groupNode || static_cast<size_t>(item) >= groupNode->Group().SummaryValues.size()) return String();
  TdxDBGridSummaryItem* summaryItem = group->SummaryItems()->GetItem(item);
  return FormatSummaryValue(summaryItem->SummaryType(), summaryItem->SummaryFormat(), summaryItem->SummaryDataType(),
                            groupNode->Group().SummaryValues[static_cast<size_t>(item)].Value,
                            kSummaryStyleFooter);
}
