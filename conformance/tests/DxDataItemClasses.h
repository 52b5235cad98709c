// The registered column classes of the dx data grid and row classes of the dx data inspector, for
// the class-wide checks of the editors they open.
#pragma once

#include <memory>
#include <vector>

#include "conformance/tests/ReadOnlyData.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/inspector/dxDBInsp.h"
#include "platform/classes/ClassRegistry.h"

// The registered column classes of the data tree list: the tree list's own kinds, which the grid's
// derive from.
inline std::vector<TClass> DataTreeListColumnClasses() {
  std::vector<TClass> classes;
  for (TClass cls : RegisteredClasses())
    if (cls->CanCreate() && cls->InheritsFrom(TdxDBTreeListColumn::StaticClass()) &&
        !cls->ClassName().starts_with(u"TdxDBGrid"))
      classes.push_back(cls);
  return classes;
}

// The registered column classes of the grid, and the registered row classes of the inspector that
// bind to a field.
inline std::vector<TClass> DataItemClasses(bool AInspector) {
  std::vector<TClass> classes;
  std::unique_ptr<TMemoryDataSet> data(MakeReadOnlyPathsData(nullptr));
  TDataSource source(nullptr);
  source.SetDataSet(data.get());
  TdxDBInspector inspector(nullptr);
  inspector.SetDefaultFields(false);  // or it drops a row bound to no field of its dataset
  inspector.SetDataSource(&source);
  for (TClass cls : RegisteredClasses()) {
    if (!cls->CanCreate()) continue;
    if (!AInspector) {
      // The grid's own kinds, each beside the tree list's kind it derives from, carry the grid's name.
      if (cls->InheritsFrom(TdxDBTreeListColumn::StaticClass()) && cls->ClassName().starts_with(u"TdxDBGrid"))
        classes.push_back(cls);
      continue;
    }
    if (!cls->InheritsFrom(TdxInspectorRow::StaticClass())) continue;
    std::unique_ptr<TdxInspectorRow> row(inspector.AddRowOfClass(cls));
    row->SetFieldName(u"TEXT");
    if (row->GetField()) classes.push_back(cls);
  }
  return classes;
}
