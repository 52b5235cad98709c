// How the dx family's classes show a value: an in-place editor through its edit value, the grid and
// the tree list bound to the record with a column for each field, the inspector with a row for each.
// The grids and the inspector show every field at once: one case for all kinds.
#include "conformance/EnvironmentSweep.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBTL.h"
#include "dx/editors/dxInplaceEdit.h"
#include "dx/inspector/dxDBInsp.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"

namespace {

bool ShowInDxEdit(TControl* control, TShownKind kind, TShownValues&) {
  return TakesValue([&] { static_cast<TdxInplaceEdit*>(control)->SetEditValue(TShownValues::Value(kind)); });
}

template <class TDBTreeListControl>
bool ShowInDBTreeListControl(TControl* control, TShownKind kind, TShownValues& values) {
  if (kind != TShownKind::Date) return false;
  auto* grid = static_cast<TDBTreeListControl*>(control);
  grid->SetKeyField(u"ID");
  grid->AddColumnsFromDataSet(values.DataSet(), grid);
  grid->SetDataSource(values.Source());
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
  RegisterValueShower(TCustomdxDBGrid::StaticClass(), ShowInDBTreeListControl<TCustomdxDBGrid>);
  RegisterValueShower(TCustomdxDBTreeList::StaticClass(), ShowInDBTreeListControl<TCustomdxDBTreeList>);
  RegisterValueShower(TdxDBInspector::StaticClass(), ShowInInspector);
}
