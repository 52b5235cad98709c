/*
 * Shows the current record of a dataset as inspector rows and carries edits back into its fields.
 * Dataset events arrive at TdxInspectorDataLink, which forwards them to TdxDBInspector; layout
 * rounds end in AfterLayoutChanged, where rows are matched with fields and the editor is
 * refreshed. An edit starts in CanEditModify, which puts the dataset into edit state and sets the
 * link's modified mark, and SaveEditValue writes only while that mark is set. A table of row
 * classes by field type, filled through RegisterDBRowClasses, decides which kind of row a field
 * gets.
 */
#include "dx/inspector/dxDBInsp.h"

#include <algorithm>
#include <array>
#include <exception>

#include "dx/editors/dxFieldChange.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/inspector/dxInspctComplex.h"
#include "platform/classes/WeakComponent.h"
#include "platform/data/DataSet.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/Fields.h"
#include "platform/forms/Colors.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxInspectorDataLink)
TRENVIK_PUBLISHED(TdxInspectorDBRow) {
  // While the inspector is loading, the setter only stores the name. The field itself is looked up
  // later, when SyncRowsWithFields sets each row's name again.
  P.Property("FieldName", &TdxInspectorDBRow::GetFieldName, &TdxInspectorDBRow::SetFieldName);
}
// The defaults here have to agree with a newly built inspector. DefaultFields and Options repeat
// the member initialisers, while Color and ParentColor repeat what the constructor sets; change
// both places together.
TRENVIK_PUBLISHED(TdxDBInspector) {
  P.Property("BandWidth", &TdxDBInspector::BandWidth, &TdxDBInspector::SetBandWidth).Default(200);
  P.Property("BorderStyle", &TdxDBInspector::BorderStyle, &TdxDBInspector::SetBorderStyle).Default(bsSingle);
  P.Property("ComplexRowSeparator", &TdxDBInspector::ComplexRowSeparator,
             &TdxDBInspector::SetComplexRowSeparator);
  P.Property("DataSource", &TdxDBInspector::DataSource, &TdxDBInspector::SetDataSource);
  P.Property("DefaultFields", &TdxDBInspector::DefaultFields, &TdxDBInspector::SetDefaultFields)
      .Default(true);
  P.Property("DividerPos", &TdxDBInspector::DividerPos, &TdxDBInspector::SetDividerPos).NoDefault();
  P.Property("Flat", &TdxDBInspector::Flat, &TdxDBInspector::SetFlat).Default(false);
  P.Property("GridColor", &TdxDBInspector::GridColor, &TdxDBInspector::SetGridColor)
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&TdxDBInspector::IsGridColorStored);
  P.Property("Images", &TdxDBInspector::Images, &TdxDBInspector::SetImages);
  P.Property("MaxRowTextLineCount", &TdxDBInspector::MaxRowTextLineCount,
             &TdxDBInspector::SetMaxRowTextLineCount)
      .Default(3);
  P.Property("MinBandWidth", &TdxDBInspector::MinBandWidth, &TdxDBInspector::SetMinBandWidth).Default(43);
  P.Property("MinColumnWidth", &TdxDBInspector::MinColumnWidth, &TdxDBInspector::SetMinColumnWidth)
      .Default(30);
  P.Property("Options", &TdxDBInspector::Options, &TdxDBInspector::SetOptions)
      .Default(kDefaultDBInspectorOptions);
  P.Property("PaintStyle", &TdxDBInspector::PaintStyle, &TdxDBInspector::SetPaintStyle).Default(ipsStandard);
  P.Property("RegistryPath", &TdxDBInspector::RegistryPath, &TdxDBInspector::SetRegistryPath);
  P.Property("RowHeight", &TdxDBInspector::RowHeight, &TdxDBInspector::SetRowHeight)
      .Stored(&TdxDBInspector::RowHeightAssigned);
  P.Property("ShowRowHint", &TdxDBInspector::ShowRowHint, &TdxDBInspector::SetShowRowHint).Default(false);
  P.Event("OnChangeNode", &TdxDBInspector::OnChangeNode);
  P.Event("OnHideCustomizeForm", &TdxDBInspector::OnHideCustomizeForm);
  P.Event("OnShowCustomizeForm", &TdxDBInspector::OnShowCustomizeForm);
  P.Event("OnDrawCaption", &TdxDBInspector::OnDrawCaption);
  P.Event("OnDrawValue", &TdxDBInspector::OnDrawValue);
  P.Event("OnEditing", &TdxDBInspector::OnEditing);
  P.Event("OnEditChange", &TdxDBInspector::OnEditChange);
  P.Event("OnEdited", &TdxDBInspector::OnEdited);
  P.Event("OnEditValidate", &TdxDBInspector::OnEditValidate);
  P.Event("OnGetEditColor", &TdxDBInspector::OnGetEditColor);
  P.Event("OnGetEditFont", &TdxDBInspector::OnGetEditFont);
  P.Property("Color", &TdxDBInspector::Color, &TdxDBInspector::SetColor)
      .Default(clBtnFace)
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&TdxDBInspector::IsColorStored);
  P.Property("ParentColor", &TdxDBInspector::ParentColor, &TdxDBInspector::SetParentColor).Default(false);
  P.Property("TabStop", &TdxDBInspector::TabStop, &TdxDBInspector::SetTabStop).Default(true);
}

namespace {

constexpr int kTableTypes = 22;  // ftUnknown .. ftTypedBinary

// Types is indexed by the numeric value of TFieldType. Lookup fields have one entry of their own,
// whatever their data type.
struct TRowClassTable {
  std::array<TdxDBRowClassEntry, kTableTypes> Types;
  TdxDBRowClassEntry Lookup;
};

TRowClassTable& RowClassTable() {
  static TRowClassTable table = [] {
    TRowClassTable t;
    // Starts at 1, so the entry for ftUnknown keeps a null class; GetRowClassForField turns null
    // into TdxInspectorDBRow.
    for (int i = 1; i < kTableTypes; ++i) t.Types[i].RowClass = TdxInspectorDBRow::StaticClass();
    t.Lookup.RowClass = TdxInspectorDBRow::StaticClass();
    return t;
  }();
  return table;
}

}  // namespace

// Only data fields use the table by type, and the bound check keeps a type numbered 22 or above
// from reading past its end. Such types, and field kinds other than data and lookup, leave found
// null and get TdxInspectorDBRow, so the result is never null.
TClass GetRowClassForField(TField* Field) {
  const TRowClassTable& table = RowClassTable();
  TClass found = nullptr;
  if (Field->FieldKind() == fkData && static_cast<int>(Field->DataType()) < kTableTypes)
    found = table.Types[static_cast<int>(Field->DataType())].RowClass;
  else if (Field->FieldKind() == fkLookup)
    found = table.Lookup.RowClass;
  return found ? found : TdxInspectorDBRow::StaticClass();
}

// Selector works on a copy of each entry, so whatever it changes is dropped unless it also raises
// the priority. With an entry at 0, a candidate at 1 replaces it; a second candidate at 1 does
// not, so on a tie the earlier registration stays.
void RegisterDBRowClasses(const TdxDBRowClassSelector& Selector) {
  TRowClassTable& table = RowClassTable();
  for (int t = 0; t < kTableTypes; ++t) {
    TdxDBRowClassEntry candidate = table.Types[t];
    Selector(static_cast<TFieldType>(t), fkData, candidate);
    if (candidate.Priority > table.Types[t].Priority) table.Types[t] = candidate;
  }
  TdxDBRowClassEntry candidate = table.Lookup;
  Selector(ftUnknown, fkLookup, candidate);
  if (candidate.Priority > table.Lookup.Priority) table.Lookup = candidate;
}

void ResetDBRowClasses() {
  TRowClassTable& table = RowClassTable();
  table.Types[0] = TdxDBRowClassEntry{};
  for (int i = 1; i < kTableTypes; ++i)
    table.Types[i] = TdxDBRowClassEntry{TdxInspectorDBRow::StaticClass(), 0};
  table.Lookup = TdxDBRowClassEntry{};
}

// --- TdxInspectorDataLink ---

TdxInspectorDataLink::TdxInspectorDataLink(TdxDBInspector* Inspector) : inspector_(Inspector) {
  SetVisualControl(true);
}

TdxInspectorDataLink::~TdxInspectorDataLink() { ClearFieldList(); }

// A name that finds no field is stored as -1 instead of being skipped, so positions in the list
// still match the order of the calls. Fields() returns null for such a place.
void TdxInspectorDataLink::AddField(const String& Name) {
  TDataSet* ds = DataSet();
  TField* field = ds ? ds->FindField(Name) : nullptr;
  fieldIndexes_.push_back(field ? ds->Fields()->IndexOf(field) : -1);
}

TField* TdxInspectorDataLink::Fields(int Index) const {
  if (Index < 0 || Index >= Count() || fieldIndexes_[Index] < 0 || !DataSet()) return nullptr;
  return DataSet()->Fields()->Fields(fieldIndexes_[Index]);
}

// Undoes one level at a time: with a modified editor only the editor is reloaded and the mark
// cleared, so the dataset stays in edit state. A second call then finds the mark clear and cancels
// the dataset's edit.
void TdxInspectorDataLink::Reset() {
  if (modified_)
    RecordChanged(nullptr);
  else if (DataSet())
    DataSet()->Cancel();
}

void TdxInspectorDataLink::ActiveChanged() {
  if (inspector_) inspector_->LinkActiveChanged(Active());
}

void TdxInspectorDataLink::DataSetChanged() {
  // The flag reaches DoRecordChanged as Whole, which skips the checks that a single field's change
  // must pass. The scope guard clears it even if the refresh throws.
  inDataSetChanged_ = true;
  const TScopeExit done{[this] { inDataSetChanged_ = false; }};
  RecordChanged(nullptr);
}

void TdxInspectorDataLink::RecordChanged(TField* Field) {
  if (inspector_) inspector_->DoRecordChanged(Field, inDataSetChanged_);
  modified_ = false;
}

void TdxInspectorDataLink::LayoutChanged() {
  if (inspector_) inspector_->LayoutChanged();
  inherited::LayoutChanged();
}

void TdxInspectorDataLink::UpdateData() {
  // The mark must stay set during DoUpdateData, because SaveEditValue refuses to write without it.
  // If DoUpdateData throws, the line below is not reached and the edit still counts as pending.
  if (modified_ && inspector_) inspector_->DoUpdateData();
  modified_ = false;
}

// Field is passed by reference, and setting it to null tells the caller that the request was met.
// That happens only when a row really took the focus for this field and CanScroll agreed.
void TdxInspectorDataLink::FocusControl(TField*& Field) {
  if (!Field || !inspector_) return;
  inspector_->FocusField(Field);
  if (inspector_->FocusedField() == Field && inspector_->CanScroll()) {
    Field = nullptr;
    inspector_->ShowEditorIfEditing();
    if (TdxInspectorNode* editing = inspector_->EditingNode()) {
      editing->MakeVisible();
      inspector_->Update();
    }
  }
}

// --- Data-bound rows ---

bool dxinspector_detail::CanModifyField(TField* Field, bool AllowBlobs) {
  bool modifiable = Field->CanModify();
  if (!modifiable && Field->FieldKind() == fkLookup && Field->DataSet()) {
    modifiable = true;
    const String& keys = Field->KeyFields();
    size_t start = 0;
    // Walks the names between semicolons. For "A;B" it takes "A" from 0 to 1, then "B" from 2 to
    // 3, and stops when start becomes 4. One key that is missing or cannot be modified makes the
    // result false for good.
    while (start <= keys.size()) {
      const size_t end = std::min(keys.find(u';', start), keys.size());
      TField* k = Field->DataSet()->FindField(keys.substr(start, end - start));
      modifiable = modifiable && k && k->CanModify();
      start = end + 1;
    }
  }
  if (!AllowBlobs && dynamic_cast<TBlobField*>(Field) && !Field->OnSetText) return false;
  return modifiable;
}

// --- TdxDBInspector ---

TdxDBInspector::TdxDBInspector(TComponent* AOwner)
    : TCustomdxInspectorControl(AOwner), dataLink_(std::make_unique<TdxInspectorDataLink>(this)) {
  // The engine's flags are set directly because options_ already holds its default, and SetOptions
  // returns early when given an equal value.
  SetOptionFlags(kDefaultInspectorOptions);
  // The face colour of its own, as its published defaults say.
  SetParentColor(false);
  SetColor(clBtnFace);
}

// The editor goes first, while the link it may need still exists. Notification and FieldFreed test
// dataLink_ for null, so a call after the reset does nothing.
TdxDBInspector::~TdxDBInspector() {
  HideEditor();
  dataLink_->SetDataSource(nullptr);
  dataLink_.reset();
}

void TdxDBInspector::SetDataSource(TDataSource* Value) {
  if (dataLink_->DataSource() == Value) return;
  dataLink_->SetDataSource(Value);
  // Asks to be told when the source is freed, so that Notification can detach from it.
  if (Value) Value->FreeNotification(this);
  LinkActiveChanged(dataLink_->Active());
}

void TdxDBInspector::FreeRows() {
  BeginUpdate();
  const TScopeExit done{[this] { EndUpdate(); }};
  while (RowCount() > 0) delete Rows(RowCount() - 1);
}

// Rows are discarded in both directions of the switch. When it is turned on, the next
// synchronisation creates rows from the dataset's visible fields.
void TdxDBInspector::SetDefaultFields(bool Value) {
  if (defaultFields_ == Value) return;
  defaultFields_ = Value;
  FreeRows();
}

void TdxDBInspector::DestroyRows() {
  BeginUpdate();
  const TScopeExit done{[this] { EndUpdate(); }};
  // Must be cleared before the update ends: with DefaultFields still on, the next synchronisation
  // would create a row for each visible field again.
  defaultFields_ = false;
  while (RowCount() > 0) delete Rows(RowCount() - 1);
}

void TdxDBInspector::SetOptions(TdxDBInspectorOptions Value) {
  if (options_ == Value) return;
  // Each option the engine knows sets its flag; Tabs and TabThrough swap places between the words.
  struct Map {
    TdxDBInspectorOption option;
    TdxInspectorOptionBit bit;
  };
  static constexpr Map kMap[] = {
      {dioAutoBandCount, inoAutoBandCount},
      {dioAutoWidth, inoAutoWidth},
      {dioBandSizing, inoBandSizing},
      {dioColumnSizing, inoColumnSizing},
      {dioDrawEndEllipsis, inoDrawEndEllipsis},
      {dioDynamicColumnSizing, inoDynamicColumnSizing},
      {dioEditing, inoEditing},
      {dioEnterThrough, inoEnterThrough},
      {dioRowAutoHeight, inoRowAutoHeight},
      {dioRowSizing, inoRowSizing},
      {dioStoreToRegistry, inoStoreToRegistry},
      {dioTabs, inoTabs},
      {dioTabThrough, inoTabThrough},
  };
  // Each bit is an ordinal, so ordinal 3 becomes the value 8, and ordinals have to stay below 16
  // to fit a WORD. dioCancelOnExit and dioNoCancel have no entry in the map; DoExit and KeyDown
  // read them from options_.
  WORD flags = 0;
  for (const Map& m : kMap)
    if (Value.Contains(m.option)) flags |= WORD(1u << m.bit);
  BeginUpdate();
  const TScopeExit done{[this] { EndUpdate(); }};
  SetOptionFlags(flags);
  // Stored last, so that if setting the flags throws, a repeated call with the same value is not
  // dismissed as unchanged.
  options_ = Value;
}

TField* TdxDBInspector::FocusedField() {
  TdxInspectorRow* row = GetFocusedRow(FocusedNode());
  return row ? row->GetField() : nullptr;
}

namespace {

[[noreturn]] void RefuseWhileRowsFollowFields() {
  throw Exception(u"DefaultFields property should be set to False");
}

}  // namespace

TdxInspectorNode* TdxDBInspector::CreateNode() {
  if (defaultFields_ && !IsCreatingRow()) RefuseWhileRowsFollowFields();
  return inherited::CreateNode();
}

// Rows that SyncRowsWithFields adds pass because syncing_ is set around it; other additions are
// refused while the rows follow the fields.
void TdxDBInspector::CheckRowsMayBeAdded() {
  if (defaultFields_ && !syncing_) RefuseWhileRowsFollowFields();
}

TClass TdxDBInspector::GetDefaultRowClass() { return TdxInspectorDBRow::StaticClass(); }

void TdxDBInspector::LayoutChanged() { inherited::LayoutChanged(); }

void TdxDBInspector::LinkActiveChanged(bool Active) {
  if (!Active) HideEditor();
  LayoutChanged();
}

// Expects an active link, since the dataset is used without a null check. With DefaultFields off,
// list position i belongs to row i, and a row whose name finds no field holds its place with a
// null field.
void TdxDBInspector::BuildFieldList() {
  if (defaultFields_) {
    TDataSet* ds = dataLink_->DataSet();
    for (int i = 0; i < ds->FieldCount(); ++i)
      if (ds->Fields()->Fields(i)->Visible()) dataLink_->AddField(ds->Fields()->Fields(i)->FieldName());
  } else {
    for (int i = 0; i < RowCount(); ++i) dataLink_->AddField(Rows(i)->GetFieldName());
  }
}

void TdxDBInspector::SyncRowsWithFields() {
  auto fieldOf = [](TdxInspectorRow* r) { return r ? r->GetField() : nullptr; };
  dataLink_->ClearFieldList();
  if (dataLink_->Active()) BuildFieldList();
  if (defaultFields_) {
    // Counts down because deleting a row shortens the list. With an inactive link keep stays
    // false, so every row is deleted.
    for (int i = RowCount() - 1; i >= 0; --i) {
      TField* f = fieldOf(Rows(i));
      bool keep = dataLink_->Active() && f;
      if (keep) {
        keep = false;
        for (int k = 0; k < dataLink_->Count(); ++k) keep = keep || dataLink_->Fields(k) == f;
      }
      if (!keep) delete Rows(i);
    }
    // Before step i, the first i items already show the first i fields, so the search starts at i.
    // With fields A, B, C and rows B, C, step 0 finds no row for A, creates one and moves it
    // before B; steps 1 and 2 then find B and C in place.
    for (int i = 0; i < dataLink_->Count(); ++i) {
      TField* f = dataLink_->Fields(i);
      TdxInspectorRow* row = nullptr;
      for (int p = i; p < Count() && !row; ++p)
        if (fieldOf(RowOf(Items(p))) == f) row = RowOf(Items(p));
      if (!row) {
        row = AddRowOfClass(GetRowClassForField(f));
        row->SetField(f);
      }
      if (i < Count() && row->Node() && row->Node() != Items(i)) row->Node()->MoveTo(Items(i), inaInsert);
    }
  } else {
    // Setting the same name looks the field up afresh in the current dataset. As the name is
    // unchanged, the setter returns before Changed(), so this does not start another layout round.
    for (int i = 0; i < RowCount(); ++i) Rows(i)->SetFieldName(Rows(i)->GetFieldName());
  }
  // The inspector shows a single record, so one buffered record is enough.
  if (dataLink_->Active()) dataLink_->SetBufferCount(1);
}

void TdxDBInspector::AfterLayoutChanged() {
  // Adding or deleting rows can bring another layout round while this one runs. The flag keeps the
  // nested call from synchronising again over a half-changed row list.
  if (!syncing_) {
    syncing_ = true;
    const TScopeExit done{[this] { syncing_ = false; }};
    SyncRowsWithFields();
  }
  RefreshEditorFromField();
  inherited::AfterLayoutChanged();
}

// More than a query: it tries to take the focus and returns false if the focus did not arrive, for
// instance because another control kept it. At design time, or when the inspector cannot be
// focused, it returns true without trying.
bool TdxDBInspector::CanScroll() {
  if (!CanFocus() || ComponentState().Contains(csDesigning)) return true;
  SetFocus();
  return IsFocusInside() || (InplaceEditor() && InplaceEditor()->IsFocused());
}

bool TdxDBInspector::CanShowEditor() {
  return inherited::CanShowEditor() && FocusedNode() && dataLink_->Active();
}

bool TdxDBInspector::CanEditModify() {
  if (!dataLink_->Active() || dataLink_->ReadOnly() || !FocusedNode()) return false;
  TdxInspectorRow* row = GetFocusedRow(FocusedNode());
  if (!row || row->ReadOnly() || !row->CanModify()) return false;
  // Entering edit state can report a record change back to this inspector. The flag lets
  // DoRecordChanged leave the editor alone if the row's value is still the one last shown.
  inLinkEdit_ = true;
  {
    const TScopeExit done{[this] { inLinkEdit_ = false; }};
    dataLink_->Edit();
  }
  const bool editing = dataLink_->Editing();
  // Set after Edit(), because a RecordChanged arriving during that call clears the mark.
  if (editing) dataLink_->SetModified(true);
  return editing;
}

bool TdxDBInspector::CanEditAcceptChar(Char Key) {
  TdxInspectorRow* row = GetFocusedRow(FocusedNode());
  return row && row->IsValidChar(Key);
}

void TdxDBInspector::SaveEditValue(TdxInspectorNode* Node, TdxInplaceEdit* Editor, Variant& Value) {
  TdxInspectorRow* row = GetFocusedRow(EditingNode());
  TDataSet* ds = dataLink_->DataSet();
  if (!dataLink_->Modified() || !row || !row->GetField() || !ds || !dsEditModes.Contains(ds->State())) return;
  // The field or its dataset may have become read-only since the edit began: the edit is not written.
  if (!row->CanModify()) return;
  inherited::SaveEditValue(Node, Editor, Value);
}

// An empty variant never equals a bound row's value, which makes callers reload the editor. For a
// row in upper case, field text "Abc" matches the editor's "ABC". Values other than strings must
// agree in type as well, so an integer 5 and a floating 5 count as different.
bool TdxDBInspector::IsRowValueEqual(const Variant& Value, TdxInspectorRow* Row) {
  TField* field = Row ? Row->GetField() : nullptr;
  if (!field) return inherited::IsRowValueEqual(Value, Row);
  if (VarIsEmpty(Value)) return false;
  // The editor shows the field's text in the row's character case: that is still the field's value.
  if (VarIsStr(Value)) return VarToStr(Value) == ApplyCharCase(field->Text(), Row->CharCase());
  const Variant current = field->Value();
  return VarType(current) == VarType(Value) && current == Value;
}

void TdxDBInspector::DoRecordChanged(TField* Field, bool Whole) {
  if (!HandleAllocated()) return;
  Invalidate();
  if (!FocusedNode()) return;
  TdxInspectorRow* row = GetFocusedRow(FocusedNode());
  // A single field's change reloads the editor only if it concerns the focused row, and not while
  // the editor blocks closing or is itself writing the field. A null Field, as sent by Reset,
  // passes the field check.
  if (!Whole) {
    if (Field && (!row || !FieldChangeReaches(row->GetField(), Field))) return;
    TdxInplaceEdit* editor = InplaceEditor();
    if (!editor || editor->GetDisableCloseEditor() || editor->WritesItsField()) return;
    if (row && row->IsValueEqual(LastEditValue())) return;
  }
  if (inLinkEdit_ && row && row->IsValueEqual(LastEditValue())) return;
  ShowEditor();
  if (InplaceEditor()) InplaceEditor()->CaretToEnd();
}

void TdxDBInspector::RefreshEditorFromField() {
  TDataSet* ds = dataLink_->DataSet();
  if (!dataLink_->Active() || !HandleAllocated() || ComponentState().Contains(csLoading) ||
      State() == insRowDragging || !ds || !ds->Active())
    return;
  TdxInspectorRow* row = GetFocusedRow(FocusedNode());
  if (row && !row->IsValueEqual(LastEditValue())) ShowEditor();
}

void TdxDBInspector::DoUpdateData() {
  // Validation comes before closing: if it throws, CloseEditor is not called and the typed value
  // is not given up here.
  if (InplaceEditor() && InplaceEditor()->IsInplace() && EditingNode()) InplaceEditor()->ValidateEdit();
  CloseEditor(false);
}

void TdxDBInspector::FocusField(TField* Field) {
  if (FocusedField() == Field) return;
  for (int i = 0; i < RowCount(); ++i) {
    TdxInspectorRow* row = Rows(i);
    // Hidden rows and rows without a node cannot take the focus. The loop goes on after a match,
    // so if several rows show the field, the last one ends up focused.
    if (!row->Visible() || !row->Node()) continue;
    if (auto* complex = dynamic_cast<TdxInspectorComplexRow*>(row)) {
      // The field may be shown in one of the complex row's places.
      TdxInspectorComplexRowItems* items = complex->Items();
      for (int item = 0; item < items->Count(); ++item) {
        TdxInspectorRow* itemRow = items->Items(item)->Row();
        if (!itemRow || itemRow->GetField() != Field) continue;
        complex->Node()->SetFocused(true);
        if (FocusedComplexItem() != item) {
          SetFocusedComplexItem(item);
          InvalidateNode(complex->Node(), false);
        }
        break;
      }
    } else if (row->GetField() == Field) {
      row->Node()->SetFocused(true);
    }
  }
}

void TdxDBInspector::KeyDown(WORD& Key, TShiftState Shift) {
  // The user's handler runs once, here, before the reset decision.
  auto handler = std::move(OnKeyDown);
  // Moving does not promise to leave the source empty, so it is cleared explicitly; otherwise the
  // inherited KeyDown could call the handler again.
  OnKeyDown = nullptr;
  const TWeakComponent<TdxDBInspector> self(this);
  const TScopeExit restore{[this, &self, &handler] {
    if (self) OnKeyDown = std::move(handler);
  }};
  if (handler) handler(this, Key, Shift);
  // The handler may have freed the inspector. Nothing of the object may be touched then, and the
  // zero key marks the keystroke as used up.
  if (!self) {
    Key = 0;
    return;
  }
  // dioNoCancel keeps Escape from cancelling the dataset's edit, but a modified editor is still
  // reverted.
  if (dataLink_->Active() && Key == VK_ESCAPE && (!options_.Contains(dioNoCancel) || dataLink_->Modified()))
    dataLink_->Reset();
  inherited::KeyDown(Key, Shift);
}

void TdxDBInspector::DoExit() {
  if (dataLink_->Active()) {
    TDataSet* ds = dataLink_->DataSet();
    const int pending = std::uncaught_exceptions();
    // A handler told of the written value may free the inspector: then there is nothing to refocus.
    const TWeakComponent<TdxDBInspector> self(this);
    const TScopeExit refocus{[this, &self, pending] {
      // Comparing counts detects an exception raised within this call, even if another was already
      // unwinding: 0 rising to 1 refocuses, while 1 staying at 1 does not. The user is thus
      // brought back to the value that could not be written.
      if (self && std::uncaught_exceptions() > pending && CanFocus()) SetFocus();
    }};
    // Cancels only a freshly inserted record that neither the dataset nor the editor has changed,
    // and only with dioCancelOnExit. In other cases the pending edit is written to the fields.
    if (!options_.Contains(dioCancelOnExit) || ds->State() != dsInsert || ds->Modified() ||
        dataLink_->Modified())
      dataLink_->UpdateRecord();
    else
      ds->Cancel();
  }
  inherited::DoExit();
}

void TdxDBInspector::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // The null test has to come before DataSource(), which reads through dataLink_.
  if (Operation != opRemove || !dataLink_) return;
  if (AComponent == DataSource()) SetDataSource(nullptr);
}

void TdxDBInspector::FieldFreed() {
  if (!dataLink_ || ComponentState().Contains(csDestroying)) return;
  TDataSet* ds = dataLink_->DataSet();
  // While the dataset has its controls disabled, fields may be freed in bulk, so no refresh is
  // made for each one.
  if (ds && ds->ControlsDisabled()) return;
  // The pair encloses no work of its own; ending the update is what brings the rows up to date.
  BeginUpdate();
  EndUpdate();
}
