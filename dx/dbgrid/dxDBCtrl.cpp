/*
 * Binds the nodes and columns of a tree list to the records and fields of a dataset. The data link
 * turns dataset notices into calls on the control; a load copies the current record into a node,
 * as texts, as values or as both. Readers take a cell's value entries first and its text
 * otherwise, after serving any values still owed. Edits go back through CanEditModify, which opens
 * the record, and SaveEditValue, which writes the field. Handlers may free nodes or the control
 * along the way, so weak references and the watch list are checked after such calls.
 */
#include "dx/dbgrid/dxDBCtrl.h"

#include <algorithm>
#include <utility>

#include "dx/editors/dxFieldChange.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TextChars.h"
#include "platform/win/Paint.h"

TRENVIK_IMPLEMENT_CLASS(TdxDBTreeListControlNode)
TRENVIK_IMPLEMENT_CLASS(TdxDBTreeListControlDataLink)
TRENVIK_IMPLEMENT_CLASS(TCustomdxDBTreeListControl)

// Each handler lives with its topic: dxDBCtrlHScroll.cpp, dxDBCtrlLocale.cpp.
TRENVIK_MESSAGE_MAP(TCustomdxDBTreeListControl) {
  M.On(WM_HSCROLL, &TCustomdxDBTreeListControl::WMHScroll);
  M.On(CM_WININICHANGE, &TCustomdxDBTreeListControl::CMWinIniChange);
}

namespace {

// Returns the static pointer by reference, so that registering can create the list and
// unregistering can free and clear it.
std::vector<TCustomdxDBTreeListControl*>*& ControlList() {
  static std::vector<TCustomdxDBTreeListControl*>* list = nullptr;
  return list;
}

TdxDBTreeListControlNode* DBNode(TdxTreeListNode* Node) {
  return static_cast<TdxDBTreeListControlNode*>(Node);
}

// The entries are in column order: a node being filled column by column has none of a column not
// reached yet, which its last entry tells without a search.
bool MayHoldColumn(const TdxNodeValueList& Values, int Column) {
  // A true answer is only a maybe. With a last entry for column 3, asking for 5 gives false at
  // once, while asking for 2 gives true even if column 2 has no entry.
  return Values.Size() > 0 && Values.Entries().back().Column >= Column;
}

}  // namespace

// Bof and Eof are kept beside the bookmark because a bookmark names a record, not the state of
// having run past either end.
TDataSetPlaceScope::TDataSetPlaceScope(TDataSet* DataSet)
    : dataSet_(DataSet), bookmark_(DataSet->GetBookmark()), wasBof_(DataSet->Bof()), wasEof_(DataSet->Eof()) {}

TDataSetPlaceScope::~TDataSetPlaceScope() {
  try {
    // The record may have gone during the walk, so the bookmark is tested before it is used.
    if (!bookmark_.empty() && dataSet_->BookmarkValid(bookmark_)) dataSet_->GotoBookmark(bookmark_);
    // Going to a bookmark does not set Bof even on the first record; a step back from there sets
    // it and stays on the record. Eof is regained in the same way with Next.
    if (wasBof_ && !dataSet_->Bof()) dataSet_->Prior();
    if (wasEof_ && !dataSet_->Eof()) dataSet_->Next();
  } catch (const Exception&) {
    // A dataset that cannot go back stays where the walk left it; the walk's own error, if any,
    // is the one that matters.
  }
}

TDisableControlsScope::TDisableControlsScope(TDataSet* DataSet) : dataSet_(DataSet) {
  if (dataSet_) dataSet_->DisableControls();
}

TDisableControlsScope::~TDisableControlsScope() {
  if (dataSet_) dataSet_->EnableControls();
}

// --- Data link ---

TdxDBTreeListControlDataLink::TdxDBTreeListControlDataLink(TCustomdxDBTreeListControl* Control)
    : control_(Control) {
  SetVisualControl(true);
}

TdxDBTreeListControlDataLink::~TdxDBTreeListControlDataLink() = default;

void TdxDBTreeListControlDataLink::Reset() {
  // Works in two stages. With an unsaved edit, only the control is refreshed from the record, and
  // RecordChanged clears the flag; a second Reset then finds nothing modified and cancels the
  // dataset's own edit.
  if (modified_)
    RecordChanged(nullptr);
  else if (DataSet())
    DataSet()->Cancel();
}

void TdxDBTreeListControlDataLink::AddFieldToMap(const String& FieldName) {
  TDataSet* ds = DataSet();
  TField* field = ds ? ds->FindField(FieldName) : nullptr;
  // A missing field still takes a place, as -1, so that later entries keep their positions.
  // GetMappedField answers nullptr for it.
  fieldMap_.push_back(field ? field->Index() : -1);
}

TField* TdxDBTreeListControlDataLink::GetMappedField(int Index) const {
  if (Index < 0 || Index >= FieldMapCount() || fieldMap_[Index] < 0 || !DataSet()) return nullptr;
  return DataSet()->Fields()->Fields(fieldMap_[Index]);
}

void TdxDBTreeListControlDataLink::ActiveChanged() { control_->DoLinkActive(Active()); }

void TdxDBTreeListControlDataLink::DataSetChanged() {
  // The control's OnChangeNodeEx handler may free the control, and this link with it.
  const TWeakComponent<TCustomdxDBTreeListControl> control(control_);
  // Taken before the change is passed on, because the selection is afterwards brought into line by
  // comparing with the record that had the focus.
  const Variant before = control_->FocusedRecordKey();
  control_->SettleOwedNodeValues();
  control_->DoDataChanged();
  if (!control) return;
  modified_ = false;
  control_->SyncSelectionAfterDataChange(before);
}

// The sign turns round: a distance of 3 reaches DoScroll as -3.
void TdxDBTreeListControlDataLink::DataSetScrolled(int Distance) { control_->DoScroll(-Distance); }

void TdxDBTreeListControlDataLink::RecordChanged(TField* Field) {
  control_->SettleOwedNodeValues();
  control_->DoRecordChanged(Field);
  modified_ = false;
}

void TdxDBTreeListControlDataLink::UpdateData() {
  if (modified_) {
    // The control's OnEdited handler may free the control, and this link with it.
    const TWeakComponent<TCustomdxDBTreeListControl> control(control_);
    control_->DoUpdateData();
    if (!control) return;
  }
  // Cleared only after a normal return. If writing throws, the flag stays set and the edit still
  // counts as unsaved.
  modified_ = false;
}

void TdxDBTreeListControlDataLink::LayoutChanged() { control_->DoLayoutChanged(); }

void TdxDBTreeListControlDataLink::FocusControl(TField*& Field) {
  // Field is both input and answer: it stays as it was when the control cannot take the request,
  // and is cleared when it does.
  if (!Field || !control_->CanNavigate()) return;
  TdxTreeListNode* node = control_->FocusedNode();
  // A group row stands for its first record, whose row takes the focus.
  if (node && control_->IsGroupNode(node)) {
    while (node->GetCount()) node = node->GetFirstChild();
    control_->SetFocusedNode(node, control_->GetFocusedColumn(), true);
    // Read again because the focus move may end on another node or on none; the test below covers
    // the latter.
    node = control_->FocusedNode();
  }
  if (!node || control_->IsRowSelect()) return;
  node->MakeVisible();
  control_->FocusFieldColumn(Field);
  // FocusFieldColumn changes nothing when no visible column shows the field, so the result is
  // checked before the request is taken.
  if (control_->GetFocusedField() == Field && control_->CanFocus()) {
    Field = nullptr;
    control_->SetFocus();
    // The field asked for is the one to type into.
    control_->ShowEditor();
  }
}

// --- Control ---

TCustomdxDBTreeListControl::TCustomdxDBTreeListControl(TComponent* AOwner)
    : TCustomdxTreeListControl(AOwner) {}

// The editor goes while the object is still of this class; once this body ends, virtual calls no
// longer reach its overrides.
TCustomdxDBTreeListControl::~TCustomdxDBTreeListControl() { DetachAndHideEditor(); }

TdxTreeListNode* TCustomdxDBTreeListControl::CreateNode() { return new TdxDBTreeListControlNode(this); }

TClass TCustomdxDBTreeListControl::GetColumnClassForField(TField*) const {
  return TdxDBTreeListColumn::StaticClass();
}

void TCustomdxDBTreeListControl::SetKeyField(const String& Value) {
  if (keyField_ == Value) return;
  keyField_ = Value;
  // A new key name takes the same path as the dataset opening or closing, with the link's present
  // state. An equal name returns earlier and costs no reload.
  DoLinkActive(GetDataLink()->Active());
}

void TCustomdxDBTreeListControl::SetPreviewFieldName(const String& Value) {
  if (previewFieldName_ == Value) return;
  previewFieldName_ = Value;
  DoLinkActive(GetDataLink()->Active());
}

void TCustomdxDBTreeListControl::SetPreviewMaxLength(int Value) {
  const int old = previewMaxLength_;
  SetLayoutValue(previewMaxLength_, std::max(Value, 0));
  // Compares the stored values, not the argument: setting -5 over 0 is raised to 0 and so changes
  // nothing. Without a bound preview field there are no previews to renew.
  if (previewMaxLength_ != old && boundPreviewField_) PreviewLengthChanged();
}

void TCustomdxDBTreeListControl::SetGrIndicatorWidth(int Value) {
  SetLayoutValue(grIndicatorWidth_, std::max(Value, 12));
}

TdxDBTreeListColumn* TCustomdxDBTreeListControl::GetDBColumn(int Index) const {
  return static_cast<TdxDBTreeListColumn*>(GetColumn(Index));
}

void TCustomdxDBTreeListControl::BindKeyField() {
  // Stays null when the link is inactive, there is no dataset, or the name is empty or unknown.
  // FillNodeValues then gives nodes a Null key.
  boundKeyField_ = nullptr;
  TDataSet* ds = GetDataSet();
  if (GetDataLink()->Active() && ds && !keyField_.empty()) boundKeyField_ = ds->FindField(keyField_);
}

// --- Columns ---

TdxDBTreeListColumn* TCustomdxDBTreeListControl::FindColumnByFieldName(const String& FieldName) const {
  // Field names compare without regard to case, and the first column in list order wins when
  // several share a field.
  for (int i = 0; i < const_cast<TCustomdxDBTreeListControl*>(this)->GetColumnCount(); ++i)
    if (AnsiCompareText(GetDBColumn(i)->FieldName(), FieldName) == 0) return GetDBColumn(i);
  return nullptr;
}

TdxDBTreeListColumn* TCustomdxDBTreeListControl::FindDBColumnByName(const String& Name) const {
  TdxTreeListColumn* column = FindColumnByName(Name);
  if (!column) return nullptr;
  auto* db = dynamic_cast<TdxDBTreeListColumn*>(column);
  // An unknown name gives nullptr, but a column of that name and another class is an error, so
  // callers can tell the two apart.
  if (!db) throw EInvalidCast(u"Invalid class typecast");
  return db;
}

TField* TCustomdxDBTreeListControl::GetFocusedField() {
  const int index = GetFocusedColumnAbsoluteIndex();
  if (index < 0 || index >= GetColumnCount()) return nullptr;
  return GetDBColumn(index)->GetBoundField();
}

void TCustomdxDBTreeListControl::FocusFieldColumn(TField* Field) {
  if (!Field) return;
  // SetFocusedColumn counts visible columns as they stand on screen (header row by header row
  // across the bands), so the walk goes in that order too, not in column-list order.
  for (int v = 0; v < GetVisibleColumnCount(); ++v) {
    auto* column = static_cast<TdxDBTreeListColumn*>(GetColumn(GetAbsoluteColumnIndex(v)));
    if (column && column->GetBoundField() == Field) {
      SetFocusedColumn(v);
      return;
    }
  }
}

TdxDBTreeListColumn* TCustomdxDBTreeListControl::CreateColumnEx(TClass ColumnClass, TComponent* Owner) {
  if (GetDefaultFields()) throw Exception(u"DefaultFields property should be set to False");
  auto* column = dynamic_cast<TdxDBTreeListColumn*>(CreateColumn(ColumnClass, Owner));
  if (!column) throw EInvalidCast(u"Invalid class typecast");
  return column;
}

// Hidden fields get a column too, only an invisible one, whereas the default field map leaves them
// out. With default fields on, CreateColumnEx throws at the first field.
void TCustomdxDBTreeListControl::AddColumnsFromDataSet(TDataSet* DataSet, TComponent* Owner) {
  if (!DataSet) return;
  for (int i = 0; i < DataSet->FieldCount(); ++i) {
    TField* field = DataSet->Fields()->Fields(i);
    TdxDBTreeListColumn* column = CreateColumnEx(GetColumnClassForField(field), Owner ? Owner : this);
    column->SetFieldName(field->FieldName());
    column->SetVisible(field->Visible());
  }
}

void TCustomdxDBTreeListControl::DestroyColumns() {
  // Default columns belong to the field list and may not be destroyed by hand. The rebuild's own
  // call, destruction of the control and a locked control are let through.
  if (GetDefaultFields() && !destroyingDefaultColumns_ && !IsDestroying() && LockCount() == 0)
    throw Exception(u"DefaultFields property should be set to False");
  TCustomdxTreeListControl::DestroyColumns();
}

void TCustomdxDBTreeListControl::BuildFieldMap() {
  TdxDBTreeListControlDataLink* link = GetDataLink();
  // Used without a test below, so the link must be active, as RefreshColumns makes sure.
  TDataSet* ds = link->DataSet();
  if (GetDefaultFields()) {
    for (int i = 0; i < ds->FieldCount(); ++i) {
      TField* field = ds->Fields()->Fields(i);
      if (field->Visible()) link->AddFieldToMap(field->FieldName());
    }
    return;
  }
  // One entry for each column, found or not, so that entry i belongs to column i.
  for (int i = 0; i < GetColumnCount(); ++i) link->AddFieldToMap(GetDBColumn(i)->FieldName());
}

void TCustomdxDBTreeListControl::RefreshColumns() {
  TCustomdxTreeListControl::RefreshColumns();
  CloseEditor();
  TdxDBTreeListControlDataLink* link = GetDataLink();
  // The map is emptied even when the link is inactive, and it is filled before
  // RebuildDefaultColumns reads it.
  link->ClearFieldMap();
  if (link->Active()) BuildFieldMap();
  BindPreviewField();
  if (GetDefaultFields())
    RebuildDefaultColumns();
  else
    for (int i = 0; i < GetColumnCount(); ++i) GetDBColumn(i)->SetFieldName(GetDBColumn(i)->FieldName());
  ResetColumnWidths();
}

void TCustomdxDBTreeListControl::RebuildDefaultColumns() {
  TdxDBTreeListControlDataLink* link = GetDataLink();
  if (!link->Active()) {
    // Raised for this one call, since DestroyColumns refuses while default fields are on; the
    // scope puts the old value back.
    TValueScope<bool> destroying(destroyingDefaultColumns_, true);
    DestroyColumns();
    return;
  }
  std::vector<TField*> mapped;
  for (int i = 0; i < link->FieldMapCount(); ++i) mapped.push_back(link->GetMappedField(i));
  // Goes from the end, because each delete takes a column out of the list and would shift the ones
  // still to be visited.
  for (int i = GetColumnCount() - 1; i >= 0; --i) {
    TField* field = GetDBColumn(i)->GetBoundField();
    if (!field || std::find(mapped.begin(), mapped.end(), field) == mapped.end()) delete GetDBColumn(i);
  }
  for (int i = 0; i < static_cast<int>(mapped.size()); ++i) {
    TdxDBTreeListColumn* column = nullptr;
    if (TField* field = mapped[i]) {
      // Columns before i are already in place, so the search starts at i. With fields B, A and
      // columns A, B, step 0 finds B at 1 and moves it to 0; step 1 then finds A at 1. Existing
      // columns are reused, which keeps their settings.
      for (int c = i; c < GetColumnCount() && !column; ++c)
        if (GetDBColumn(c)->GetBoundField() == field) column = GetDBColumn(c);
      if (!column) {
        column = static_cast<TdxDBTreeListColumn*>(GetColumnClassForField(field)->NewInstance(this));
        column->SetTreeList(this);
        column->SetFieldNameDirect(field->FieldName());
        column->SetBoundField(field);
      }
    } else {
      // A map entry without a field still gets a plain column, so that column positions go on
      // matching the map.
      column = static_cast<TdxDBTreeListColumn*>(GetDefaultColumnClass()->NewInstance(this));
      column->SetTreeList(this);
    }
    column->SetIndex(i);
  }
}

void TCustomdxDBTreeListControl::BindColumnFields() {
  TDataSet* ds = GetDataSet();
  if (!ds) return;
  for (int i = 0; i < GetColumnCount(); ++i) {
    TdxDBTreeListColumn* column = GetDBColumn(i);
    // A footer may total another field than the column shows; without one named, the column's own
    // field is used. AccumulateFooter reads the field bound here, so this has to come before it.
    const String& name =
        column->SummaryFooterField().empty() ? column->FieldName() : column->SummaryFooterField();
    column->SetFooterSummaryField(ds->FindField(name));
    column->ResetFooter();
  }
}

// Adds the record the dataset stands on to the running totals, so it has to run once for each
// record counted, with FinishFooter after the last.
void TCustomdxDBTreeListControl::AccumulateFooter() {
  for (int i = 0; i < GetColumnCount(); ++i) {
    TdxDBTreeListColumn* column = GetDBColumn(i);
    if (column->SummaryFooterType() == cstNone) continue;
    long double value = 0;
    // Counting columns leave the value at 0 but still offer it to the handler. Whatever they add
    // up is replaced by the record count in FinishFooter.
    if (column->SummaryFooterType() != cstCount) value = SummaryFieldValue(column->FooterSummaryField());
    if (column->OnSummaryFooter) column->OnSummaryFooter(column, GetDataSet(), value);
    column->AddFooterValue(value);
  }
}

void TCustomdxDBTreeListControl::FinishFooter(int RecordCount) {
  for (int i = 0; i < GetColumnCount(); ++i) {
    TdxDBTreeListColumn* column = GetDBColumn(i);
    if (column->SummaryFooterType() == cstCount) column->SetFooterValue(RecordCount);
    // The running sum turns into the average in place: 90 over 4 records becomes 22.5, and a
    // second call would divide again. With no records the division is skipped.
    if (column->SummaryFooterType() == cstAvg && RecordCount > 0)
      column->SetFooterValue(column->FooterValue() / RecordCount);
  }
  if (OnCalcSummary) OnCalcSummary(this);
}

bool TCustomdxDBTreeListControl::IsExistFooterCell(int Column) {
  return TCustomdxTreeListControl::IsExistFooterCell(Column) ||
         (Column >= 0 && Column < GetColumnCount() && GetDBColumn(Column)->SummaryFooterType() != cstNone);
}

String TCustomdxDBTreeListControl::GetFooterCellText(TdxTreeListNode* Node, int Column, int FooterIndex) {
  // Only footer index -1 shows the column's own summary; other footers and columns out of range
  // are left to the base class.
  if (FooterIndex != -1 || Column < 0 || Column >= GetColumnCount())
    return TCustomdxTreeListControl::GetFooterCellText(Node, Column, FooterIndex);
  String text;
  GetDBColumn(Column)->GetSummaryFooterText(text);
  return text;
}

// --- Nodes and values ---

void TCustomdxDBTreeListControl::FillNodeValues(TdxTreeListNode* Node) {
  auto* node = DBNode(Node);
  // Reads the current record, so the dataset must already stand on the record the node is for.
  node->KeyValue = boundKeyField_ ? boundKeyField_->AsVariant() : Null();
  TdxNodeStringsScope strings(this, Node);
  if (!FillNodeByPlan(Node)) {
    // Reached when there is no plan or it broke off halfway. All bound columns are then filled,
    // including those the plan had done. Texts kept in place are copied first, as a column's fill
    // may run handlers.
    KeepNodeTexts();
    for (int i = 0; i < GetColumnCount(); ++i) {
      TdxDBTreeListColumn* column = GetDBColumn(i);
      if (column->GetBoundField()) column->FillNodeValue(Node);
    }
  }
  if (boundPreviewField_) FillNodePreview(node);
}

bool TCustomdxDBTreeListControl::FillNodeByPlan(TdxTreeListNode* Node) {
  if (!columnFills_) return false;
  // The plan holds column pointers and data indexes that are good only for the column list it was
  // made from.
  if (columnFills_->ColumnListVersion != ColumnListVersion()) PlanColumnFills();
  const unsigned version = ColumnListVersion();
  // A column's own fill may run a field's text handler, which may change the columns or start
  // another load: the plan is looked at afresh for every column, and the node is filled column by
  // column again when it no longer holds.
  for (size_t i = 0; columnFills_ && i < columnFills_->Fills.size(); ++i) {
    // A copy, not a reference: a handler run by the fill may drop or replace the plan while the
    // entry is in use.
    const TColumnFill fill = columnFills_->Fills[i];
    TField* field = fill.Column->GetBoundField();
    if (!field) continue;
    // The shortcuts apply only while the column still has the field it was planned with. When the
    // dataset has no stored text to lend, the column's own fill further down takes over.
    if (field == fill.Field && fill.Kind == TColumnFillKind::StoredText && FillStoredText(Node, fill)) continue;
    if (field == fill.Field && fill.Kind == TColumnFillKind::ValueAlone) {
      FillValueAlone(Node, fill);
    } else {
      // A column's own fill may run a field's text handler, which may write the record store.
      KeepNodeTexts();
      fill.Column->FillNodeValue(Node);
    }
    // Checked before the next entry is touched, since its column pointer may no longer be good.
    if (ColumnListVersion() != version) return false;
  }
  // The last fill may have dropped the plan without changing the columns; false then makes the
  // caller fill the node again.
  return columnFills_.has_value();
}

void TCustomdxDBTreeListControl::PlanColumnFills() {
  TColumnFillPlan plan;
  plan.ColumnListVersion = ColumnListVersion();
  for (int i = 0; i < GetColumnCount(); ++i) {
    TdxDBTreeListColumn* column = GetDBColumn(i);
    TField* field = column->GetBoundField();
    if (!field) continue;
    // Stored text is preferred, as it needs no value at all; a value alone comes next, and the
    // column's own fill is the last resort.
    const TColumnFillKind kind = column->FillsStoredFieldText()   ? TColumnFillKind::StoredText
                                 : column->FillsFieldValueAlone() ? TColumnFillKind::ValueAlone
                                                                  : TColumnFillKind::ByColumn;
    // Data index and text flag are read once here instead of for every node. Columns without a
    // field get no entry.
    plan.Fills.push_back({column, field, kind, column->GetDataIndex(), column->TextFollowsValue()});
  }
  columnFills_ = std::move(plan);
}

bool TCustomdxDBTreeListControl::FillStoredText(TdxTreeListNode* Node, const TColumnFill& Fill) {
  std::u16string_view text;
  bool isNull = false;
  // False means the dataset cannot lend the text, and nothing in the node has been touched yet.
  if (!Fill.Field->DataSet()->PeekFieldText(Fill.Field, text, isNull)) return false;
  PutStoredText(Node, Fill, text, isNull);
  return true;
}

void TCustomdxDBTreeListControl::PutStoredText(TdxTreeListNode* Node, const TColumnFill& Fill, std::u16string_view Text,
                                               bool IsNull, uint32_t Shared) {
  if (Shared == TdxSharedTexts::kNotShared) {
    SetNodeStoredText(Node, Fill.DataIndex, Text);
  } else {
    // SetNodeStoredText does this itself; the shared path has to ask for it, or a text made from
    // an older value would still win.
    KeepCellTextOverValue(Node, Fill.DataIndex);
    SetNodeSharedText(Node, Fill.DataIndex, Shared);
  }
  if (IsNull) {
    // A Null cell keeps its Null value, as the column's own fill gives it.
    TNodeVariantData data;
    data.HasFieldValue = true;
    data.TextFromValue = Fill.NullTextFollowsValue;
    // Has to follow the text: setting a text clears TextFromValue on the column's entries, which
    // would undo the flag given here.
    SetNodeValueData(Node, Fill.DataIndex, data);
  } else if (MayHoldColumn(DBNode(Node)->values_, Fill.DataIndex)) {
    // A text cell keeps no value: one the node held for the column goes.
    static const TNodeVariantData kNoValue;
    // With neither flag set, nothing is added after the column's old entries are removed.
    SetNodeValueData(Node, Fill.DataIndex, kNoValue);
  }
}

void TCustomdxDBTreeListControl::FillValueAlone(TdxTreeListNode* Node, const TColumnFill& Fill) {
  PutValueAlone(Node, Fill, Fill.Field->AsVariant());
}

void TCustomdxDBTreeListControl::PutValueAlone(TdxTreeListNode* Node, const TColumnFill& Fill, const Variant& Value) {
  // As the column's own fill: the value (Null for a Null cell) and no text of its own.
  SetNodeStoredText(Node, Fill.DataIndex, {});
  auto& values = DBNode(Node)->values_;
  if (MayHoldColumn(values, Fill.DataIndex)) values.RemoveColumn(Fill.DataIndex);
  // Marked as a field value whose text is made from it, so GetNodeCellText builds the text when it
  // is asked for.
  AddNodeValue(values, Fill.DataIndex, false, true, Value);
}

void TCustomdxDBTreeListControl::FillNodePreview(TdxDBTreeListControlNode* Node) {
  try {
    // A field with a text handler shapes its own preview, which is taken whole; only the plain
    // text is cut to the length limit.
    Node->SetPreviewText(boundPreviewField_->OnGetText ? boundPreviewField_->DisplayText()
                                                       : CutPreviewText(boundPreviewField_->AsString()));
  } catch (const Exception&) {
    // A failing text handler leaves the node's previous preview.
  }
}

String TCustomdxDBTreeListControl::CutPreviewText(const String& Text) const {
  // Counted in characters a user sees: an emoji or a letter with its marks is never cut apart.
  if (previewMaxLength_ < 1 || CharCount(Text) <= previewMaxLength_) return Text;
  // The dots come on top of the limit: with a limit of 5, "Preview" becomes "Previ...". A limit of
  // 0 leaves texts whole.
  return Text.substr(0, static_cast<size_t>(LeadingCharsLength(Text, previewMaxLength_))) + u"...";
}

void TCustomdxDBTreeListControl::BindPreviewField() {
  boundPreviewField_ = nullptr;
  TDataSet* ds = GetDataSet();
  if (previewFieldName_.empty() || !GetDataLink()->Active() || !ds) return;
  TField* field = ds->FindField(previewFieldName_);
  // Of the blob fields only these three types are taken for preview text; another blob type leaves
  // the nodes without a preview. Fields that are not blobs are accepted whatever their type.
  if (field && field->IsBlob() && field->DataType() != ftBlob && field->DataType() != ftMemo &&
      field->DataType() != ftFmtMemo)
    field = nullptr;
  boundPreviewField_ = field;
}

// Watches nest (a range selection watches the node it refocuses while each step watches the node it
// focuses): each watch adds an entry and takes off one, and a freed node loses them all.
void TCustomdxDBTreeListControl::WatchNode(TdxTreeListNode* Node) { watchedNodes_.push_back(Node); }

void TCustomdxDBTreeListControl::UnwatchNode(TdxTreeListNode* Node) {
  const auto last = std::find(watchedNodes_.rbegin(), watchedNodes_.rend(), Node);
  // Takes off the newest entry: of A, B, A the last A goes and the outer watch stays. The step by
  // std::next is needed because base() points one past the element. A node already freed has no
  // entries, and nothing happens.
  if (last != watchedNodes_.rend()) watchedNodes_.erase(std::next(last).base());
}

bool TCustomdxDBTreeListControl::IsNodeWatched(TdxTreeListNode* Node) const {
  // Compares addresses and does not look into the node, so it may be asked about one that has been
  // freed.
  return std::find(watchedNodes_.begin(), watchedNodes_.end(), Node) != watchedNodes_.end();
}

void TCustomdxDBTreeListControl::GetNodeValueData(TdxTreeListNode* Node, int ColumnIndex,
                                                  TNodeVariantData& Data) const {
  ServeOwedNodeValues();
  // Cleared first, so that flags from an earlier use of the same Data do not survive when the
  // column has no entries.
  Data = TNodeVariantData();
  // A column may have two entries, a field value and a lookup key, told apart by LookupKey.
  for (const auto& v : DBNode(Node)->values_.ColumnEntries(ColumnIndex)) {
    if (v.LookupKey) {
      Data.HasLookupKey = true;
      Data.LookupKeyValue = v.Value();
    } else {
      Data.HasFieldValue = true;
      Data.TextFromValue = v.TextFromValue;
      Data.FieldValue = v.Value();
    }
  }
}

// Replaces everything the node holds for the column: a flag not set in Data means that entry is
// gone afterwards.
void TCustomdxDBTreeListControl::SetNodeValueData(TdxTreeListNode* Node, int ColumnIndex,
                                                  const TNodeVariantData& Data) {
  auto& values = DBNode(Node)->values_;
  if (MayHoldColumn(values, ColumnIndex)) values.RemoveColumn(ColumnIndex);
  if (Data.HasFieldValue) AddNodeValue(values, ColumnIndex, false, Data.TextFromValue, Data.FieldValue);
  // A key is never marked as the source of the text, so the cell does not show it in place of its
  // text.
  if (Data.HasLookupKey) AddNodeValue(values, ColumnIndex, true, false, Data.LookupKeyValue);
}

void TCustomdxDBTreeListControl::AddNodeValue(TdxNodeValueList& Values, int ColumnIndex, bool LookupKey,
                                              bool TextFromValue, const Variant& Value) {
  // Nodes of one control store the same columns: room for the previous node's entries spares the
  // regrowth of every node's list during a load.
  if (Values.Capacity() == 0) Values.Reserve(valueEntriesHint_);
  Values.Add(ColumnIndex, LookupKey, TextFromValue, Value);
  // The hint only grows. Once a node has reached 4 entries, the next empty list reserves 4 at
  // once.
  valueEntriesHint_ = std::max(valueEntriesHint_, Values.Size());
}

size_t TCustomdxDBTreeListControl::NodeValueCount(TdxTreeListNode* Node) const { return DBNode(Node)->values_.Size(); }

void TCustomdxDBTreeListControl::ReserveNodeValues(TdxTreeListNode* Node, size_t Count) {
  DBNode(Node)->values_.Reserve(Count);
}

void TCustomdxDBTreeListControl::GetNodeColumnValue(TdxTreeListNode* Node, TdxDBTreeListColumn* Column,
                                                    Variant& Value) {
  ServeOwedNodeValues();
  const int index = Column->GetDataIndex();
  // A column keeps at most one field value in a node; read in place, as filters and drop-downs ask
  // this of every node.
  for (const auto& v : DBNode(Node)->values_.ColumnEntries(index)) {
    if (!v.LookupKey) {
      Value = v.Value();
      return;
    }
  }
  std::u16string_view text;
  if (GetNodeStoredText(Node, Column, text)) {
    // A bound cell with no text stands for Null, so that texts and Null values read alike.
    Value = text.empty() ? Null() : Variant(String(text));
    return;
  }
  // Reached only when the column has entries but no field value, that is, a lookup key alone. The
  // cell's text then serves as its value, and an empty one becomes Null.
  GetNodeVariant(Node, index, Value);
  if (VarIsEmptyStr(Value)) Value = Null();
}

bool TCustomdxDBTreeListControl::GetNodeStoredText(TdxTreeListNode* Node, TdxDBTreeListColumn* Column,
                                                   std::u16string_view& Text) {
  ServeOwedNodeValues();
  const int index = Column->GetDataIndex();
  // Any entry, even a lookup key alone, means the text is not the whole content of the cell. On
  // success Text is a view, so it must be used before the node's texts change.
  if (!DBNode(Node)->values_.ColumnEntries(index).empty()) return false;
  Text = GetNodeStringView(Node, index);
  return true;
}

void TCustomdxDBTreeListControl::GetNodeVariant(TdxTreeListNode* Node, int Column, Variant& Value) {
  TNodeVariantData data;
  GetNodeValueData(Node, Column, data);
  if (data.HasFieldValue) {
    Value = data.FieldValue;
    return;
  }
  String text;
  // The base method is named outright, to get the text as stored. This class's own version would
  // let OnGetText change what is meant to be a value.
  TCustomdxTreeListControl::GetNodeString(Node, Column, text);
  Value = text;
}

void TCustomdxDBTreeListControl::GetNodeString(TdxTreeListNode* Node, int Column, String& Text) {
  GetNodeCellText(Node, Column, Text);
  // The handler gets the finished cell text and may alter it. GetNodeCellText is the way to the
  // text without the handler.
  if (Column >= 0 && Column < GetColumnCount() && GetDBColumn(Column)->OnGetText)
    GetDBColumn(Column)->OnGetText(GetDBColumn(Column), Node, Text);
}

void TCustomdxDBTreeListControl::GetNodeCellText(TdxTreeListNode* Node, int Column, String& Text) {
  ServeOwedNodeValues();
  for (const auto& v : DBNode(Node)->values_.ColumnEntries(Column)) {
    if (!v.TextFromValue) continue;
    // An index past the column list gives an empty text, as there is no column to turn the value
    // into one.
    Text = Column < GetColumnCount() ? GetDBColumn(Column)->CellTextOfValue(v.Value()) : String();
    return;
  }
  TCustomdxTreeListControl::GetNodeString(Node, Column, Text);
}

void TCustomdxDBTreeListControl::SetNodeString(TdxTreeListNode* Node, int Column, const String& Text) {
  // The column's value stays in the node for GetNodeColumnValue, but no longer supplies the text,
  // so the text set here is what shows.
  KeepCellTextOverValue(Node, Column);
  TCustomdxTreeListControl::SetNodeString(Node, Column, Text);
}

void TCustomdxDBTreeListControl::SetNodeStoredText(TdxTreeListNode* Node, int Column, std::u16string_view Text) {
  KeepCellTextOverValue(Node, Column);
  // The record store's text stays where it is while the node is filled, unless a column's own fill
  // runs a handler first (FillNodeByPlan keeps the node's texts before any).
  TCustomdxTreeListControl::SetNodeTextInPlace(Node, Column, Text);
}

void TCustomdxDBTreeListControl::KeepCellTextOverValue(TdxTreeListNode* Node, int Column) {
  // Serving owed values runs columns' fills, and their handlers: texts kept in place are copied first.
  if (nodeValuesOwed_) KeepNodeTexts();
  // A text set now is not overwritten by a column's values read later.
  ServeOwedNodeValues();
  // Fetched after the owed values are served, so that entries added by that step have their flag
  // cleared as well.
  auto& values = DBNode(Node)->values_;
  if (MayHoldColumn(values, Column))
    for (auto& v : values.ColumnEntries(Column)) v.TextFromValue = false;
}

void TCustomdxDBTreeListControl::MoveColumnValues(int OldIndex, int NewIndex) {
  TCustomdxTreeListControl::MoveColumnValues(OldIndex, NewIndex);
  const int low = std::min(OldIndex, NewIndex), high = std::max(OldIndex, NewIndex);
  // The columns between the two places close the gap. Moving 1 to 4 turns entries 2, 3 and 4 into
  // 1, 2 and 3; moving 4 to 1 turns 1, 2 and 3 into 2, 3 and 4.
  const int shift = OldIndex < NewIndex ? -1 : 1;
  FindNodeInTreeOrder([&](TdxTreeListNode* node) {
    for (auto& v : DBNode(node)->values_.Entries()) {
      if (v.Column == OldIndex)
        v.Column = NewIndex;
      else if (v.Column >= low && v.Column <= high)
        v.Column += shift;
    }
    // MayHoldColumn relies on column order, which the renumbering has upset.
    DBNode(node)->values_.SortByColumn();
    // False keeps the search going, so that it visits every node.
    return false;
  });
}

void TCustomdxDBTreeListControl::DeleteColumnValues(TdxTreeListNode* Node, int Index) {
  auto& values = DBNode(Node)->values_;
  // Removed before the renumbering, or the next column's entries would take the same index and go
  // too. Deleting 2 from entries 0, 2, 3, 5 leaves 0, 2, 4, still in order without a sort.
  values.RemoveColumn(Index);
  // The entries are in column order: those after the column are the list's tail.
  auto entries = values.Entries();
  for (auto v = entries.rbegin(); v != entries.rend() && v->Column > Index; ++v) --v->Column;
  TCustomdxTreeListControl::DeleteColumnValues(Node, Index);
}

long double TCustomdxDBTreeListControl::GetNodeColumnFloat(TdxTreeListNode* Node, TdxDBTreeListColumn* Column) {
  if (!Column) return 0;
  Variant value;
  GetNodeColumnValue(Node, Column, value);
  const TVarType t = VarType(value);
  // A 64-bit integer keeps every digit: extended precision holds it, a double does not.
  if (t == varInt64) return static_cast<long double>(value.AsInt64());
  if ((t >= varSmallint && t <= varDate) || t == varByte || t == varFMTBcd)
    return VarAsType(value, varDouble).AsDouble();
  // Texts, Null and other kinds of value count as 0.
  return 0;
}

// Climbs while the node is its parent's only child, then deletes the highest node reached. A row
// alone in its group takes the group with it; a row with siblings goes by itself.
void TCustomdxDBTreeListControl::FreeNodeWithEmptyParents(TdxTreeListNode* Node) {
  while (Node->Parent() && Node->Parent()->GetCount() == 1) Node = Node->Parent();
  delete Node;
}

int TCustomdxDBTreeListControl::CompareEqualNodes(TdxTreeListNode* Node1, TdxTreeListNode* Node2) {
  const Variant& k1 = DBNode(Node1)->KeyValue;
  const Variant& k2 = DBNode(Node2)->KeyValue;
  // Without both keys there is nothing to tell the nodes apart by, and they stay equal.
  if (VarIsEmpty(k1) || VarIsEmpty(k2) || VarIsNull(k1) || VarIsNull(k2)) return 0;
  const int c = CompareVariantValues(k1, k2);
  // Equal keys fall back to the nodes' addresses, so different nodes never tie. std::less is used
  // because a plain < on unrelated pointers gives no guaranteed order.
  if (c == 0) return std::less<const void*>()(Node1, Node2) ? -1 : (Node1 == Node2 ? 0 : 1);
  return c < 0 ? -1 : 1;
}

void TCustomdxDBTreeListControl::ClearSortedColumns() {
  TCustomdxTreeListControl::ClearSortedColumns();
  // Grouping depends on its columns' order, so those with a group index keep their sorting.
  for (int i = 0; i < GetColumnCount(); ++i)
    if (GetDBColumn(i)->GroupIndex() < 0) ResetColumnSorted(GetDBColumn(i));
}

void TCustomdxDBTreeListControl::PrepareColumnSort(TdxTreeListColumn* Column) {
  // The old sorting is dropped only for a plain sort of an ungrouped column; a multi-sort click
  // adds to it instead.
  if (IsAutoSort() && static_cast<TdxDBTreeListColumn*>(Column)->GroupIndex() < 0 && !IsMultiSortClick() &&
      !IsSortLocked())
    ClearSortedColumns();
}

void TCustomdxDBTreeListControl::KeepSingleSortColumn() {
  if (IsMultiSort()) return;
  bool kept = false;
  for (int i = 0; i < GetColumnCount(); ++i) {
    TdxDBTreeListColumn* column = GetDBColumn(i);
    if (column->GroupIndex() >= 0 || column->Sorted() == csNone) continue;
    if (kept) {
      // The mark on the column and its place in the sorted list are separate, so both are taken
      // back. With columns 2, 5 and 7 sorted, 2 stays and the others are cleared.
      ResetColumnSorted(column);
      RemoveSortedColumn(column);
    }
    kept = true;
  }
}

TdxDBTreeListColumn* TCustomdxDBTreeListControl::GetPrimarySortColumn() {
  TdxDBTreeListColumn* first = nullptr;
  for (int i = 0; i < GetColumnCount() && !first; ++i)
    if (GetDBColumn(i)->GroupIndex() < 0 && GetDBColumn(i)->Sorted() != csNone) first = GetDBColumn(i);
  if (!first || !IsMultiSort()) return first;
  // With several sorted columns the sorted list decides, and its first entry need not be the
  // leftmost sorted column.
  if (GetSortedColumnCount() > 0) return static_cast<TdxDBTreeListColumn*>(GetSortedColumn(0));
  // The list can be empty although a column is marked as sorted. The column is entered then, so
  // this getter may change the list.
  AddSortedColumn(first);
  return first;
}

int TCustomdxDBTreeListControl::GetIndicatorKind(TdxTreeListNode* Node, bool Selected) {
  // An unfocused row shows 4 when selected, else 0. On the focused row editing (2) and inserting
  // (3) come before selection, which gives 5 under multi-select; otherwise it is 1.
  if (Node != FocusedNode()) return Selected ? 4 : 0;
  TDataSet* ds = GetDataSet();
  if (ds && ds->State() == dsEdit) return 2;
  if (ds && ds->State() == dsInsert) return 3;
  return Selected && IsMultiSelect() ? 5 : 1;
}

bool TCustomdxDBTreeListControl::IsNewItemRowEditing() {
  TDataSet* ds = GetDataSet();
  return TCustomdxTreeListControl::IsNewItemRowEditing() && FocusedNode() && ds && ds->State() == dsInsert;
}

bool TCustomdxDBTreeListControl::IsEmptyReadOnlyDataSet() {
  TDataSet* ds = GetDataSet();
  // Bof and Eof together mean there are no records. The browse state is required because a record
  // being inserted is something to edit.
  return GetDataLink()->Active() && ds && ds->Active() && !CanInsertRecords() && ds->Bof() && ds->Eof() &&
         ds->State() == dsBrowse;
}

bool TCustomdxDBTreeListControl::IsReadOnly() {
  return TCustomdxTreeListControl::IsReadOnly() || IsEmptyReadOnlyDataSet() || IsKeyFieldMissing();
}

// --- Editing ---

bool TCustomdxDBTreeListControl::CanEditModify() {
  TdxDBTreeListControlDataLink* link = GetDataLink();
  if (!CanNavigate() || IsKeyFieldMissing() || !link->Active() || link->ReadOnly()) return false;
  const int index = GetFocusedColumnAbsoluteIndex();
  if (index < 0 || index >= GetColumnCount()) return false;
  TdxDBTreeListColumn* column = GetDBColumn(index);
  TField* field = column->GetBoundField();
  if (column->ReadOnly() || !field) return false;
  if (!field->CanModify()) return false;
  // A blob cannot be typed into as text unless the field has a handler to take it or the column
  // deals with blobs itself.
  if (field->IsBlob() && !field->OnSetText && !column->HandlesBlobValue()) return false;
  if (IsEmptyReadOnlyDataSet()) return false;
  // Comes after all the refusals, because it puts the dataset into edit state. The dataset may
  // still decline, so Editing is asked afterwards and gives the answer.
  link->Edit();
  if (link->Editing()) link->SetModified();
  return link->Editing();
}

bool TCustomdxDBTreeListControl::CanEditAcceptChar(Char Key) {
  const int index = GetFocusedColumnAbsoluteIndex();
  // With no column to judge the character, it is let through.
  if (index < 0 || index >= GetColumnCount()) return true;
  return GetDBColumn(index)->IsValidFieldChar(Key);
}

bool TCustomdxDBTreeListControl::CanPlaceEditor() {
  return TCustomdxTreeListControl::CanPlaceEditor() && FocusedNode() && GetDataLink()->Active();
}

void TCustomdxDBTreeListControl::DoEditing(TdxTreeListNode* Node, bool& Allow) {
  TCustomdxTreeListControl::DoEditing(Node, Allow);
  // The control can only narrow the answer: an edit refused by the base call stays refused.
  Allow = Allow && CanNavigate();
}

void TCustomdxDBTreeListControl::InitEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor,
                                               Variant& Value) {
  TCustomdxTreeListControl::InitEditValue(Node, Editor, Value);
  // Remembered as what the editor was loaded with. SyncEditorWithField and RefreshCurrentRecord
  // compare the field with it to see whether the field has changed since.
  savedEditValue_ = Value;
}

TColor TCustomdxDBTreeListControl::GetEditColor() {
  TColor color = TCustomdxTreeListControl::GetEditColor();
  if (OnGetEditColor) {
    const int index = GetFocusedColumnAbsoluteIndex();
    TdxDBTreeListColumn* column = index >= 0 && index < GetColumnCount() ? GetDBColumn(index) : nullptr;
    OnGetEditColor(this, FocusedNode(), column, color);
  }
  return color;
}

void TCustomdxDBTreeListControl::SaveEditValue(TdxTreeListNode* Node, int Column, Variant& Value,
                                               TdxInplaceEdit* Editor) {
  // What the caller gets back when nothing is written, for instance when the link is not modified
  // or the dataset is in browse state.
  Value = String();
  TdxDBTreeListControlDataLink* link = GetDataLink();
  TDataSet* ds = GetDataSet();
  if (Column >= 0 && Column < GetColumnCount() && link->Modified() && GetDBColumn(Column)->GetBoundField() &&
      ds && (ds->State() == dsEdit || ds->State() == dsInsert || ds->State() == dsSetKey)) {
    TdxDBTreeListColumn* column = GetDBColumn(Column);
    // The field or its dataset may have become read-only since the edit began: the edit is not
    // written (a search key is no record's value).
    if (ds->State() != dsSetKey && !column->GetBoundField()->CanModify()) {
      savedEditValue_ = Value;
      return;
    }
    // Writing the field may run handlers that delete the node, so it is watched until the text has
    // been stored.
    WatchNode(Node);
    column->SaveEditValue(Node, Editor, Value);
    if (IsNodeWatched(Node)) {
      // Read back from the field and not from the editor, as the field may have changed or
      // reformatted what was typed.
      Node->SetString(column->GetDataIndex(), column->GetFieldCellText());
      UnwatchNode(Node);
    }
  }
  // Kept up to date after the write, or the next comparison would take the user's own edit for an
  // outside change.
  savedEditValue_ = Value;
}

void TCustomdxDBTreeListControl::SyncEditorWithField() {
  if (State() != tsEditing) return;
  const int index = GetFocusedColumnAbsoluteIndex();
  if (index < 0 || index >= GetColumnCount()) return;
  // The editor is left alone when the field still equals what it was loaded with, so that an
  // unrelated notice does not disturb typing.
  if (!GetDBColumn(index)->IsFieldValueEqual(savedEditValue_)) InvalidateEditor();
}

void TCustomdxDBTreeListControl::RefreshCurrentRecord(TField* Field, TdxTreeListNode*& Node) {
  if (!HandleAllocated()) return;
  RefreshNodeFromRecord(Node);
  // An editor that writes its field itself is passed over, since the change being reported may be
  // its own.
  if (GetColumnCount() == 0 || !InplaceEditor() || !InplaceEditor()->Visible() ||
      InplaceEditor()->WritesItsField())
    return;
  TField* focused = GetFocusedField();
  // A null Field means the whole record may have changed; otherwise only a change that reaches the
  // focused field matters to the editor.
  if (focused && (!Field || FieldChangeReaches(focused, Field))) {
    const int index = GetFocusedColumnAbsoluteIndex();
    if (!GetDBColumn(index)->IsFieldValueEqual(savedEditValue_)) {
      InvalidateEditor();
      // Typing goes on after the new value instead of replacing it.
      if (TdxInplaceEdit* editor = InplaceEditor()) editor->CaretToEnd();
    }
  }
}

// --- Node notifications ---

bool TCustomdxDBTreeListControl::FocusNode(TdxTreeListNode* Node) {
  const TWeakComponent<TCustomdxDBTreeListControl> self(this);
  WatchNode(Node);
  TCustomdxTreeListControl::FocusNode(Node);
  if (!self) return false;  // freed by a handler of the focus move
  // Tells whether the node outlived the focus move, since DoDeletion strikes freed nodes off the
  // watch list. It has to be read before this call's own watch is taken off.
  const bool exists = IsNodeWatched(Node);
  UnwatchNode(Node);
  return exists;
}

bool TCustomdxDBTreeListControl::IsNewRecordUntouched() {
  // Both are asked, because text typed in an editor may not have reached the dataset yet. A
  // dataset must be present, as DoExit checks first.
  return !GetDataSet()->Modified() && !GetDataLink()->Modified();
}

void TCustomdxDBTreeListControl::DoStartDrag(TDragObject*& DragObject) {
  TDataSet* ds = GetDataSet();
  // A pending edit is posted before the drag begins. If posting throws, the drag does not start.
  if (ds && (ds->State() == dsEdit || ds->State() == dsInsert || ds->State() == dsSetKey)) {
    // Posting runs the dataset's handlers, which may free the control.
    const TWeakComponent<TCustomdxDBTreeListControl> self(this);
    ds->Post();
    if (!self) return;
  }
  TCustomdxTreeListControl::DoStartDrag(DragObject);
}

void TCustomdxDBTreeListControl::DoExit() {
  TdxDBTreeListControlDataLink* link = GetDataLink();
  TDataSet* ds = GetDataSet();
  if (link->Active() && ds) {
    try {
      // A new record nobody has filled in is dropped instead of stored; anything else is written.
      if (IsCancelOnExit() && ds->State() == dsInsert && IsNewRecordUntouched())
        ds->Cancel();
      else
        link->UpdateRecord();
    } catch (...) {
      // The record could not be written: the user stays on it.
      if (CanFocus()) SetFocus();
      // Passed on, so the inherited exit does not run and the caller learns that the record was
      // not written.
      throw;
    }
  }
  TCustomdxTreeListControl::DoExit();
}

void TCustomdxDBTreeListControl::DoHotTrackNode(const TdxTreeListHotTrackInfo& Info, TCursor& Cursor) {
  // The column proposes a cursor first, and the base call then receives it and may replace it.
  if (Info.Node && Info.Column >= 0 && Info.Column < GetColumnCount())
    GetDBColumn(Info.Column)->GetHotTrackCursor(Info.Node, Cursor);
  TCustomdxTreeListControl::DoHotTrackNode(Info, Cursor);
}

void TCustomdxDBTreeListControl::DoDeletion(TdxTreeListNode* Node, TdxTreeListNode* Prior, bool Refocus,
                                            bool IsLast, TdxTreeListNode* Next) {
  TCustomdxTreeListControl::DoDeletion(Node, Prior, Refocus, IsLast, Next);
  // Takes off all watches of the node, however deeply nested, which is how FocusNode and
  // SaveEditValue learn that it is gone.
  std::erase(watchedNodes_, Node);
  // The change is reported only if the node was in the selection.
  if (std::erase_if(selection_, [&](const TSelectionEntry& e) { return e.Node == Node; })) SelectionChanged();
}

void TCustomdxDBTreeListControl::DoChangeNodeEx() {
  // The bracket's end reports what changed inside it.
  if (SelectionLockCount() > 0) return;
  // While a key is being handled the repaint is left out here.
  if (!InKeyDown) InvalidateNode(FocusedNode());
  if (GetDataLink()->Active() && OnChangeNodeEx) OnChangeNodeEx(this);
}

void TCustomdxDBTreeListControl::InvalidateNode(TdxTreeListNode* Node) {
  if (!Node || !HandleAllocated()) return;
  RECT r;
  GetNodeRect(Node, r);
  // A rectangle with left and top both at -1 is taken as the node having no place on screen.
  if (r.left != -1 || r.top != -1) ::InvalidateRect(Handle(), &r, FALSE);
}

void TCustomdxDBTreeListControl::DoRefreshNodeData(TdxTreeListNode* Node) {
  if (OnRefreshNodeData) OnRefreshNodeData(this, Node);
}

void TCustomdxDBTreeListControl::DoBeforeCalcSummary() {
  if (OnBeforeCalcSummary) OnBeforeCalcSummary(this);
}

// --- The process-wide list ---

void TCustomdxDBTreeListControl::RegisterDBTreeListControl(TCustomdxDBTreeListControl* Control) {
  // Bound by reference, so that the new list is stored in the static pointer and not in a local
  // copy.
  auto*& list = ControlList();
  if (!list) list = new std::vector<TCustomdxDBTreeListControl*>();
  list->push_back(Control);
}

void TCustomdxDBTreeListControl::UnregisterDBTreeListControl(TCustomdxDBTreeListControl* Control) {
  auto*& list = ControlList();
  if (!list) return;
  std::erase(*list, Control);
  // The last control to leave frees the list, and the null pointer lets a later registration start
  // a new one.
  if (list->empty()) {
    delete list;
    list = nullptr;
  }
}

bool TCustomdxDBTreeListControl::IsDataSetChangingByControls(TDataSet* DataSet) {
  const auto* list = ControlList();
  if (!list) return false;
  // Controls sharing a dataset can tell by this that one of them is causing the change. With no
  // control registered the answer is false.
  return std::any_of(list->begin(), list->end(), [&](TCustomdxDBTreeListControl* c) {
    return c->GetDataSet() == DataSet && c->IsInternalChange();
  });
}

// --- Keys ---

void TCustomdxDBTreeListControl::KeyDown(WORD& Key, TShiftState Shift) {
  if (!OnKeyDown) {
    HandleRecordKeys(Key, Shift);
    return;
  }
  const TWeakComponent<TCustomdxDBTreeListControl> self(this);
  // Holds selection reports back until EndSelection below, so that the handler and the key's own
  // work are reported as one change.
  BeginSelection();
  TKeyEvent handler = OnKeyDown;  // kept alive should the handler replace itself
  handler(this, Key, Shift);
  if (!self) return;  // the handler freed the control: the key ends there
  // Held back while the record and engine keys run, so that the engine does not call it again.
  TKeyEvent held = std::exchange(OnKeyDown, nullptr);
  // Runs on every way out from here, exceptions included, unless the control is gone.
  TScopeExit restore([&] {
    if (!self) return;
    // A handler assigned while the keys ran is newer and is kept; the held one is then dropped.
    if (!OnKeyDown) OnKeyDown = std::move(held);
    EndSelection();
  });
  // A handler that sets Key to 0 has used the key up, and nothing more is done with it.
  if (Key) HandleRecordKeys(Key, Shift);
}

void TCustomdxDBTreeListControl::HandleRecordKeys(WORD& Key, TShiftState Shift) {
  TCustomdxTreeListControl::KeyDown(Key, Shift);
}
