// The items of the summary group a group level shows: one extended-precision accumulator per item
// and group node. Items without a column name go into the group row's text; the others appear under
// their column in the group's footer row.
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/StrUtils.h"

// Totals summary items per group node and turns the totals into group-row text. Items are first
// bound to dataset fields, then each accumulation adds one value per item to the group node, a
// finishing step settles counts and averages, and the text is formatted from the result. The steps
// share the node's SummaryValues, where an accumulator is found by its item's index alone, so the
// item list must keep its order from accumulation to display.
TdxDBGridSummaryGroup* TCustomdxDBGrid::FindLevelSummaryGroup(int Level) const {
  TdxDBTreeListColumn* column = GetGroupColumn(Level);
  if (!column) return nullptr;
  // A column with neither a group name nor a summary type of its own takes the default group. One
  // that has a type but no group name still goes through the lookup by name.
  if (column->SummaryGroupName().empty() && column->SummaryType() == cstNone)
    return summaryGroups_->GetDefaultGroup();
  return summaryGroups_->FindGroup(column->SummaryGroupName());
}

// SummaryField wins over ColumnName. A column name is followed to that column's field name, and
// the result is the column found for that field, which need not be the named one. Null when the
// item names neither.
TdxDBTreeListColumn* TCustomdxDBGrid::SummaryItemColumn(TdxDBGridSummaryItem* Item) {
  if (!Item->SummaryField().empty()) return FindColumnByFieldName(Item->SummaryField());
  if (Item->ColumnName().empty()) return nullptr;
  auto* named = static_cast<TdxDBTreeListColumn*>(FindColumnByName(Item->ColumnName()));
  return named ? FindColumnByFieldName(named->FieldName()) : nullptr;
}

// Uses the same precedence as SummaryItemColumn, but ends at a dataset field, so that accumulating
// from the current record needs no name lookup per item. Without a dataset or a field name the
// binding is reset to null.
void TCustomdxDBGrid::BindSummaryItemFields() {
  TDataSet* ds = GetDataSet();
  for (int g = 0; g < summaryGroups_->Count(); ++g) {
    TdxDBGridSummaryItems* items = summaryGroups_->GetItem(g)->SummaryItems();
    for (int i = 0; i < items->Count(); ++i) {
      TdxDBGridSummaryItem* item = items->GetItem(i);
      String fieldName = item->SummaryField();
      if (fieldName.empty() && !item->ColumnName().empty())
        if (auto* named = static_cast<TdxDBTreeListColumn*>(FindColumnByName(item->ColumnName())))
          fieldName = named->FieldName();
      item->SetBoundField(ds && !fieldName.empty() ? ds->FindField(fieldName) : nullptr);
    }
  }
}

void TCustomdxDBGrid::AccumulateItemSummaries(TdxDBGridNode* Group, int Level, TdxDBGridNode* Source) {
  const size_t level = static_cast<size_t>(Level);
  TdxDBGridSummaryGroup* summaryGroup = level < levelSummaryGroups_.size() ? levelSummaryGroups_[level] : nullptr;
  if (!summaryGroup) return;
  TdxDBGridSummaryItems* items = summaryGroup->SummaryItems();
  const size_t count = static_cast<size_t>(items->Count());
  if (!count) return;
  std::vector<TdxSummaryAccumulator>& values = Group->EditGroup().SummaryValues;
  // Grows only, so totals already gathered for this group survive later calls.
  if (values.size() < count) values.resize(count);
  TDataSet* ds = GetDataSet();
  for (size_t i = 0; i < count; ++i) {
    TdxDBGridSummaryItem* item = items->GetItem(static_cast<int>(i));
    const TdxSummaryType type = item->SummaryType();
    long double value = 0;
    // Counting items add 0 here; FinishItemSummaries puts the record count in their place.
    if (type != cstNone && type != cstCount) {
      // With a Source node the value comes from that node's column; without one it comes from the
      // bound field, so BindSummaryItemFields must have run and the dataset must stand on the
      // record being added.
      if (Source) {
        value = GetNodeColumnFloat(Source, SummaryItemColumn(item));
      } else {
        value = SummaryFieldValue(item->BoundField());
      }
    }
    if (item->OnSummary && ds) item->OnSummary(item, ds, value);
    values[i].Add(type, value);
  }
}

void TCustomdxDBGrid::FinishItemSummaries(TdxDBGridNode* Group) {
  const size_t level = static_cast<size_t>(Group->GetLevel());
  TdxDBGridSummaryGroup* summaryGroup = level < levelSummaryGroups_.size() ? levelSummaryGroups_[level] : nullptr;
  if (!summaryGroup) return;
  TdxDBGridSummaryItems* items = summaryGroup->SummaryItems();
  TdxDBGridGroupData& data = Group->EditGroup();
  // The smaller of the two sizes keeps the index valid if items were added or removed since
  // accumulation.
  const size_t count = std::min(data.SummaryValues.size(), static_cast<size_t>(items->Count()));
  for (size_t i = 0; i < count; ++i) {
    const TdxSummaryType type = items->GetItem(static_cast<int>(i))->SummaryType();
    if (type == cstCount) data.SummaryValues[i].Value = data.SummaryRecordCount;
    // Run once per accumulation: a value of 30 over 4 records becomes 7.5, and a second run would
    // make it 1.875. With no records the value is left undivided.
    if (type == cstAvg && data.SummaryRecordCount > 0) data.SummaryValues[i].Value /= data.SummaryRecordCount;
  }
}

String TCustomdxDBGrid::ItemSummaryText(TdxDBGridNode* Node, TdxDBGridSummaryGroup* Group) {
  String text = Group->BeginSummaryText();
  TdxDBGridSummaryItems* items = Group->SummaryItems();
  bool written = false;
  for (int i = 0; i < items->Count() && static_cast<size_t>(i) < Node->Group().SummaryValues.size(); ++i) {
    TdxDBGridSummaryItem* item = items->GetItem(i);
    if (!item->ColumnName().empty()) continue;
    const TdxSummaryType type = item->SummaryType();
    // The separator goes before a typed item only once another has been written: sum, none, count
    // gives one separator, before the count.
    if (written && type != cstNone) text += summarySeparator_;
    text += FormatSummaryValue(type, item->SummaryFormat(), item->SummaryDataType(),
                               Node->Group().SummaryValues[static_cast<size_t>(i)].Value,
                               kSummaryStyleGroup);
    if (type != cstNone) written = true;
  }
  return text + Group->EndSummaryText();
}

// Items refer to columns by name, so a rename must reach every group or their lookups would miss
// the column. The comparison ignores case.
void TCustomdxDBGrid::ColumnNameChanged(const String& OldName, const String& NewName) {
  for (int g = 0; g < summaryGroups_->Count(); ++g) {
    TdxDBGridSummaryItems* items = summaryGroups_->GetItem(g)->SummaryItems();
    for (int i = 0; i < items->Count(); ++i)
      if (AnsiCompareText(items->GetItem(i)->ColumnName(), OldName) == 0) items->GetItem(i)->SetColumnName(NewName);
  }
}
