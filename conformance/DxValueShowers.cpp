// How the dx family's classes show a value: an in-place editor through its edit value, the grid and
// the tree list over the tree table with a column for each field, the inspector with a row for each,
// the tree views over the tree table. The grid keeps texts built from the value grouped (filtered, or
// its group expanded over its group footer), the tree list in its footer.
// The grids and the inspector show every field at once: one case for all kinds.
#include "conformance/EnvironmentSweep.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBTL.h"
#include "dx/dbgrid/dxGrFltr.h"
#include "dx/dbtree/dxdbtree.h"
#include "dx/dbtree/dxdbtrel.h"
#include "dx/editors/dxInplaceEdit.h"
#include "dx/inspector/dxDBInsp.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"

namespace {

bool ShowInDxEdit(TControl* control, TShownKind kind, TShownValues&) {
  return TakesValue([&] { static_cast<TdxInplaceEdit*>(control)->SetEditValue(TShownValues::Value(kind)); });
}

template <class TDBTreeListControl>
bool ShowInDBTreeListControl(TControl* control, TShownKind kind, TDataSource* source) {
  if (kind != TShownKind::Date) return false;
  auto* grid = static_cast<TDBTreeListControl*>(control);
  grid->SetKeyField(u"ID");
  grid->AddColumnsFromDataSet(source->DataSet(), grid);
  grid->SetDataSource(source);
  return true;
}

bool ShowInDBGrid(TControl* control, TShownKind kind, TShownValues& values) {
  return ShowInDBTreeListControl<TCustomdxDBGrid>(control, kind, values.Source());
}

// The grid where it keeps texts built from the date: grouped by its column in the group panel (the
// group row, collapsed: its nodes are made once the data is loaded), the date's maximum in the footer
// and group footers under the float's column, and a filter on the date active, its text as a user's
// pick from the column's filter list gives it.
bool ShowKeptInDBGrid(TControl* control, TShownKind kind, TShownValues& values) {
  if (!ShowInDBGrid(control, kind, values)) return false;
  auto* grid = static_cast<TCustomdxDBGrid*>(control);
  TdxDBTreeListColumn* column = grid->FindColumnByFieldName(TShownValues::FieldName(kind));
  TdxDBTreeListColumn* under = grid->FindColumnByFieldName(TShownValues::FieldName(TShownKind::Float));
  if (!column || !under) return false;
  under->SetSummaryType(cstMax);
  under->SetSummaryField(TShownValues::FieldName(kind));
  under->SetSummaryFooterType(cstMax);
  under->SetSummaryFooterField(TShownValues::FieldName(kind));
  grid->SetShowGroupPanel(true);
  grid->SetShowSummaryFooter(true);
  grid->SetShowRowFooter(true);
  // As the list's choice does: the column's text of the value, which then follows the settings.
  const Variant value = TShownValues::Value(kind);
  grid->Filter()->SetColumnValue(column, value, column->CellTextOfValue(value));
  grid->Filter()->Criteria()->FindColumnItem(column)->MarkDisplayTextMade();
  grid->Filter()->SetActive(true);
  column->SetGroupIndex(0);
  grid->SetBounds(grid->Left(), grid->Top(), 420, 260);
  return true;
}

// The grid grouped by the date's column, its group row expanded (a group footer shows only under the
// last record of an open group): the date's maximum after the group's value in the group row, from the
// column's own summary and from an item of its summary group, that group's item under the float's column
// in the group footer, and the date's maximum in the footer. No filter: the filtered state shows the
// filter bar.
bool ShowExpandedInDBGrid(TControl* control, TShownKind kind, TShownValues& values) {
  if (!ShowInDBGrid(control, kind, values)) return false;
  auto* grid = static_cast<TCustomdxDBGrid*>(control);
  const String field = TShownValues::FieldName(kind);
  TdxDBTreeListColumn* column = grid->FindColumnByFieldName(field);
  TdxDBTreeListColumn* under = grid->FindColumnByFieldName(TShownValues::FieldName(TShownKind::Float));
  if (!column || !under) return false;
  under->SetWidth(130);
  if (under->Name().empty()) under->SetName(u"FloatColumn");
  TdxDBGridSummaryGroup* group = grid->SummaryGroups()->Add();
  group->SetName(u"Dates");
  for (const String& columnName : {String(), under->Name()}) {
    TdxDBGridSummaryItem* item = group->SummaryItems()->Add();
    item->SetColumnName(columnName);
    item->SetSummaryType(cstMax);
    item->SetSummaryField(field);
  }
  column->SetSummaryType(cstMax);
  column->SetSummaryField(field);
  column->SetSummaryGroupName(group->Name());
  under->SetSummaryFooterType(cstMax);
  under->SetSummaryFooterField(field);
  grid->SetShowSummaryFooter(true);
  grid->SetShowRowFooter(true);
  column->SetGroupIndex(0);
  TdxTreeListNode* groupRow = grid->GetFirstNode();
  if (!groupRow) return false;
  groupRow->Expand(false);
  grid->SetBounds(grid->Left(), grid->Top(), 420, 260);
  return true;
}

// A tree list builds its rows from a parent field: the root record, expanded, with its child under it
// (the root is the current record, drawn selected).
bool ShowInDBTreeList(TControl* control, TShownKind kind, TShownValues& values) {
  auto* list = static_cast<TCustomdxDBTreeList*>(control);
  list->SetParentField(TShownValues::kTreeParentField);
  if (!ShowInDBTreeListControl<TCustomdxDBTreeList>(control, kind, values.TreeSource())) return false;
  if (TdxTreeListNode* root = list->GetFirstNode()) root->Expand(false);
  return true;
}

// The tree list with its footer: the date's maximum over every record (all of them loaded, as by
// default) under the date's column.
bool ShowFooterInDBTreeList(TControl* control, TShownKind kind, TShownValues& values) {
  auto* list = static_cast<TCustomdxDBTreeList*>(control);
  if (!ShowInDBTreeList(control, kind, values)) return false;
  TdxDBTreeListColumn* column = list->FindColumnByFieldName(TShownValues::FieldName(kind));
  if (!column) return false;
  column->SetSummaryFooterType(cstMax);
  column->SetSummaryFooterField(TShownValues::FieldName(kind));
  column->SetWidth(130);
  list->SetShowFooter(true);
  return true;
}

// The tree of the tree table, its nodes captioned with the kind's field.
bool ShowInDBTreeView(TControl* control, TShownKind kind, TShownValues& values) {
  auto* tree = static_cast<TdxDBTreeView*>(control);
  tree->SetKeyField(u"ID");
  tree->SetParentField(TShownValues::kTreeParentField);
  tree->SetListField(TShownValues::FieldName(kind));
  tree->SetDataSource(values.TreeSource());
  return true;
}

// The lookup tree's text of the tree table's record the record's ID names.
bool ShowInDBLookupTreeView(TControl* control, TShownKind kind, TShownValues& values) {
  auto* lookup = static_cast<TdxDBLookupTreeView*>(control);
  lookup->SetListSource(values.TreeSource());
  lookup->SetKeyField(u"ID");
  lookup->SetParentField(TShownValues::kTreeParentField);
  lookup->SetListField(TShownValues::FieldName(kind));
  lookup->SetDataSource(values.Source());
  lookup->SetDataField(u"ID");
  return true;
}

bool ShowInInspector(TControl* control, TShownKind kind, TShownValues& values) {
  if (kind != TShownKind::Date) return false;
  auto* inspector = static_cast<TdxDBInspector*>(control);
  inspector->SetDefaultFields(true);
  inspector->SetDataSource(values.Source());
  return true;
}

}  // namespace

void RegisterDxValueShowers() {
  RegisterValueShower(TdxInplaceEdit::StaticClass(), ShowInDxEdit);
  RegisterValueShower(TCustomdxDBGrid::StaticClass(), ShowInDBGrid);
  RegisterKeptTextsShower(TCustomdxDBGrid::StaticClass(), u"grouped, filtered", ShowKeptInDBGrid);
  RegisterKeptTextsShower(TCustomdxDBGrid::StaticClass(), u"grouped, expanded", ShowExpandedInDBGrid);
  RegisterValueShower(TCustomdxDBTreeList::StaticClass(), ShowInDBTreeList);
  RegisterKeptTextsShower(TCustomdxDBTreeList::StaticClass(), u"footer", ShowFooterInDBTreeList);
  RegisterValueShower(TdxDBInspector::StaticClass(), ShowInInspector);
  RegisterValueShower(TdxDBTreeView::StaticClass(), ShowInDBTreeView);
  RegisterValueShower(TdxDBLookupTreeView::StaticClass(), ShowInDBLookupTreeView);
}
