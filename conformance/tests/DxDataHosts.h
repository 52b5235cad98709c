// The dx data-aware controls that hold a column or row of each registered class bound to the field of
// its kind, on a fresh form and dataset per case, for the class-wide checks of the editors they open.
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "conformance/tests/DxDataItemClasses.h"
#include "conformance/tests/ReadOnlyData.h"
#include "dx/dbgrid/dxDBColumn.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBTL.h"
#include "dx/editors/dxGraphicEdit.h"
#include "dx/inspector/dxDBInsp.h"
#include "platform/data/DataSource.h"
#include "platform/data/FieldTypes.h"

// The controls that hold the data-aware items: each kind's columns or rows on its own control.
enum TDataHostKind { dhGrid, dhTreeList, dhInspector };
inline constexpr TDataHostKind kDataHostKinds[] = {dhGrid, dhTreeList, dhInspector};
inline constexpr const char* kDataHostKindNames[] = {"the grid", "the tree list", "the inspector"};

inline std::vector<TClass> HostedItemClasses(TDataHostKind AKind) {
  return AKind == dhTreeList ? DataTreeListColumnClasses() : DataItemClasses(AKind == dhInspector);
}

// What an editor holds now: a picture editor's bytes (its value is its graphic object), otherwise
// its editing value (a blob's text too).
inline Variant HeldValue(TdxInplaceEdit* AEditor) {
  if (auto* graphicEdit = dynamic_cast<TdxInplaceGraphicEdit*>(AEditor))
    return VarFromAnsiString(SavePictureToString(graphicEdit->Picture()));
  Variant value;
  AEditor->GetEditingValue(value);
  return value;
}

// One dx control over the dataset with one column or row of the class bound to its field.
struct TDataHost {
  TCustomdxContainer* control = nullptr;
  // The column or row of the class.
  TPersistent* item = nullptr;
  // The host's own edit-change event, which counts what the editor tells.
  TNotifyEvent* onEditChange = nullptr;
  std::function<void(bool)> setItemReadOnly;
  std::function<void()> showEditor;
  std::function<TdxInplaceEdit*()> editor;
  // Writes a modified editor into the field and closes it, as Enter does.
  std::function<void()> postEditor;
  // Where the focus is: the row (a record of a grid or tree list, an item of the inspector) and the
  // column (the focused column of a grid or tree list; 0 in the inspector).
  std::function<int()> focusedRow;
  std::function<int()> focusedColumn;
};

// A fresh form, dataset and control per case (host_), the control holding an item of the class.
class DxDataHostTest : public ReadOnlyDataOnFormTest {
 protected:
  // A fresh dataset and a control of AKind with one item of AClass bound to the field of its kind.
  // With ALookupField a lookup kind edits a lookup field, as it does in a program; the text field
  // otherwise. With ANeighbours the item stands between two text items over three records, its
  // editor opened on the middle record, so that a move either way is seen; the middle record's ID
  // names no lookup item, so that a lookup kind changes it when it picks one.
  void MakeHost(TDataHostKind AKind, TClass AClass, bool ALookupField = false, bool ANeighbours = false) {
    MakeData(ANeighbours);
    field_ = ALookupField && LooksUp(AClass) ? AddLookupField()
                                             : data_->FieldByName(FieldOfKind(AClass->ClassName()));
    const String field = field_->FieldName();
    host_ = AKind == dhInspector ? MakeInspector(AClass, field, ANeighbours)
            : AKind == dhTreeList ? MakeColumnsControl<TdxDBTreeList>(AClass, field, ANeighbours)
                                  : MakeColumnsControl<TdxDBGrid>(AClass, field, ANeighbours);
    form_->Show();
    Pump();
  }

  static bool LooksUp(TClass AClass) { return AClass->ClassName().find(u"Lookup") != String::npos; }
  // The fields a case runs over for the class: the field of its kind, and a lookup kind's lookup
  // field as well.
  static std::vector<bool> LookupFieldChoices(TClass AClass) {
    return LooksUp(AClass) ? std::vector<bool>{false, true} : std::vector<bool>{false};
  }

  TDataHost host_;

 private:
  template <class TColumnsControl>
  TDataHost MakeColumnsControl(TClass AColumnClass, const String& AField, bool ANeighbours) {
    auto* grid = new TColumnsControl(form_.get());
    grid->SetParent(form_.get());
    grid->SetBounds(10, 10, 420, 260);
    TClass textClass = TdxDBTreeListColumn::StaticClass();
    // With neighbours Tab moves between them, as in a program that keeps Tab inside the control.
    if constexpr (std::is_same_v<TColumnsControl, TdxDBGrid>) {
      grid->SetOptionsDB(grid->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
      if (ANeighbours) grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoTabs});
      textClass = TdxDBGridColumn::StaticClass();
    } else {
      // The tree list selects whole rows unless told to edit its cells.
      grid->SetOptionsView(grid->OptionsView() - TdxDBTreeListOptionsView{etoRowSelect});
      if (ANeighbours) grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBTreeListOptionsBehavior{etoTabs});
      grid->SetParentField(u"PARENT");
    }
    auto addColumn = [grid](TClass AClass, const String& AFieldName, int AWidth) {
      TdxDBTreeListColumn* column = grid->CreateColumnEx(AClass, grid);
      column->SetFieldName(AFieldName);
      column->SetWidth(AWidth);
      return column;
    };
    if (ANeighbours) addColumn(textClass, u"TEXT", 100);
    TdxDBTreeListColumn* column = addColumn(AColumnClass, AField, ANeighbours ? 200 : 300);
    if (ANeighbours) addColumn(textClass, u"TEXT", 100);
    grid->SetKeyField(u"ID");
    grid->SetDataSource(source_);
    TDataHost host;
    host.control = grid;
    host.item = column;
    host.onEditChange = &grid->OnEditChange;
    host.setItemReadOnly = [column](bool AValue) { column->SetReadOnly(AValue); };
    // The middle record and column with neighbours.
    const int middle = ANeighbours ? 1 : 0;
    host.showEditor = [grid, middle] {
      grid->SetFocusedNode(grid->GetAbsoluteNode(middle), middle, true);
      if (grid->CanFocus()) grid->SetFocus();
      grid->ShowEditor();
    };
    host.editor = [grid] { return grid->InplaceEditor(); };
    host.postEditor = [grid] { grid->CloseEditor(); };
    host.focusedRow = [grid] { return grid->GetFocusedAbsoluteIndex(); };
    host.focusedColumn = [grid] { return grid->GetFocusedColumn(); };
    return host;
  }

  TDataHost MakeInspector(TClass ARowClass, const String& AField, bool ANeighbours) {
    auto* inspector = new TdxDBInspector(form_.get());
    inspector->SetParent(form_.get());
    inspector->SetBounds(10, 10, 420, 260);
    inspector->SetDividerPos(100);
    inspector->SetDefaultFields(false);
    inspector->SetDataSource(source_);
    if (ANeighbours) inspector->SetOptions(inspector->Options() + TdxDBInspectorOptions{dioTabs});
    auto addRow = [inspector](TClass AClass, const String& AFieldName) {
      TdxInspectorRow* row = inspector->AddRow(AClass);
      row->SetFieldName(AFieldName);
      return row;
    };
    if (ANeighbours) addRow(TdxInspectorDBRow::StaticClass(), u"TEXT");
    TdxInspectorRow* row = addRow(ARowClass, AField);
    if (ANeighbours) addRow(TdxInspectorDBRow::StaticClass(), u"TEXT");
    TDataHost host;
    host.control = inspector;
    host.item = row;
    host.onEditChange = &inspector->OnEditChange;
    host.setItemReadOnly = [row](bool AValue) { row->SetReadOnly(AValue); };
    host.showEditor = [inspector, row] {
      row->Node()->SetFocused(true);
      if (inspector->CanFocus()) inspector->SetFocus();
      inspector->ShowEditor();
    };
    host.editor = [inspector] { return inspector->InplaceEditor(); };
    host.postEditor = [inspector] { inspector->CloseEditor(true); };
    host.focusedRow = [inspector] { return inspector->GetFocusedAbsoluteIndex(); };
    host.focusedColumn = [] { return 0; };
    return host;
  }

  // A lookup field over the record's ID, its list naming the text's first and second values: what
  // a lookup column or row edits.
  TField* AddLookupField() {
    auto* kinds = new TMemoryDataSet(form_.get());
    kinds->AddFieldDef(u"ID", ftInteger);
    kinds->AddFieldDef(u"NAME", ftString, 40);
    kinds->AddRow({Variant(1), Variant(u"12345")});
    kinds->AddRow({Variant(2), Variant(u"678")});
    kinds->Open();
    data_->Close();
    for (int i = 0; i < data_->FieldDefs()->Count(); ++i) data_->FieldDefs()->Items(i)->CreateField(form_.get(), data_);
    auto* lookup = new TStringField(form_.get());
    lookup->SetFieldName(u"KIND");
    lookup->SetFieldKind(fkLookup);
    lookup->SetSize(40);
    lookup->SetKeyFields(u"ID");
    lookup->SetLookupDataSet(kinds);
    lookup->SetLookupKeyFields(u"ID");
    lookup->SetLookupResultField(u"NAME");
    lookup->SetDataSet(data_);
    data_->Open();
    return lookup;
  }
};
