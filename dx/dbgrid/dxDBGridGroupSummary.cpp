// The summaries of grouped columns: one extended-precision accumulator per group node, fed by every
// record below it, finished into counts and averages over the group's records.
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/data/DataSet.h"

namespace {

bool IsGroupSummaryDateType(TFieldType T) { return T == ftDate || T == ftTime || T == ftDateTime; }

}  // namespace

// Fills both lists with one entry per grouping level, so they stay parallel to groupColumns_. A
// level without a dataset, a summary field name or a matching field keeps a null field.
// AccumulateGroupSummaries indexes the field list unchecked, so this must run again after the
// grouping changes and before records are fed.
void TCustomdxDBGrid::BindGroupSummaryFields() {
  TDataSet* ds = GetDataSet();
  groupSummaryFields_.assign(groupColumns_.size(), nullptr);
  levelSummaryGroups_.assign(groupColumns_.size(), nullptr);
  for (size_t level = 0; level < groupColumns_.size(); ++level) {
    const String& name = groupColumns_[level]->SummaryField();
    if (ds && !name.empty()) groupSummaryFields_[level] = ds->FindField(name);
    levelSummaryGroups_[level] = FindLevelSummaryGroup(static_cast<int>(level));
  }
  BindSummaryItemFields();
  groupSummaryCellMap_.clear();
}

// Climbs from the innermost group to the root, so a record two groups deep adds one to both
// counts. With Source the value comes from that node, without it from the fields bound per level.
void TCustomdxDBGrid::AccumulateGroupSummaries(TdxDBGridNode* Group, TdxDBGridNode* Source) {
  TDataSet* ds = GetDataSet();
  for (TdxTreeListNode* g = Group; g; g = g->Parent()) {
    auto* group = GridNode(g);
    TdxDBGridGroupData& data = group->EditGroup();
    ++data.SummaryRecordCount;
    const int level = g->GetLevel();
    TdxDBTreeListColumn* column = GetGroupColumn(level);
    if (!column) continue;
    const TdxSummaryType type = column->SummaryType();
    // OnGroupValue runs even for a column with no summary type of its own.
    if (type != cstNone || OnGroupValue) {
      long double value = 0;
      // A count needs no field value: FinishGroupSummaries takes it from SummaryRecordCount.
      if (type != cstCount) {
        value = Source ? GetNodeColumnFloat(Source, FindColumnByFieldName(column->SummaryField()))
                       : SummaryFieldValue(groupSummaryFields_[static_cast<size_t>(level)]);
      }
      if (column->OnSummary && ds) column->OnSummary(column, ds, value);
      if (OnGroupValue && ds) OnGroupValue(this, group, value, ds);
      CombineSummary(type, value, data.SummaryValue, data.HasSummaryValue);
    }
    AccumulateItemSummaries(group, level, Source);
  }
}

// Runs once per accumulation, after the last record: a second pass would divide the averages
// again.
void TCustomdxDBGrid::FinishGroupSummaries() {
  if (!GroupCount()) return;
  std::vector<TdxDBGridNode*> groups;
  CollectRows(nullptr, &groups);
  for (TdxDBGridNode* group : groups) {
    TdxDBGridGroupData& data = group->EditGroup();
    TdxDBTreeListColumn* column = GetGroupColumn(group->GetLevel());
    const TdxSummaryType type = column ? column->SummaryType() : cstNone;
    // Every group holds a record, so the division is safe.
    if (type == cstCount) data.SummaryValue = data.SummaryRecordCount;
    // The divisor counts every record fed to the group, whatever its value: 30 over 4 records
    // gives 7.5.
    if (type == cstAvg && data.SummaryRecordCount > 0) data.SummaryValue /= data.SummaryRecordCount;
    FinishItemSummaries(group);
  }
}

String TCustomdxDBGrid::GroupSummaryText(TdxDBGridNode* Node, TdxDBTreeListColumn* Column) {
  String text;
  const TdxSummaryType type = Column->SummaryType();
  const size_t level = static_cast<size_t>(Node->GetLevel());
  if (type != cstNone) {
    TFieldType dataType = ftUnknown;
    TField* field = level < groupSummaryFields_.size() ? groupSummaryFields_[level] : nullptr;
    // A count of dates is a plain number, so it must not take the field's date type.
    if (type != cstCount && field && IsGroupSummaryDateType(field->DataType())) dataType = field->DataType();
    text = FormatSummaryValue(type, Column->SummaryFormat(), dataType, GetSummaryValueAsFloat(Node),
                              kSummaryStyleGroup) +
           u" ";
  }
  TdxDBGridSummaryGroup* group = FindLevelSummaryGroup(static_cast<int>(level));
  if (group && group->SummaryItems()->Count()) text += ItemSummaryText(Node, group);
  return text;
}
