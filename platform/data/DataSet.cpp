// TDataSet: states, opening and closing, fields, notifications, and field values of the buffers.
#include "platform/data/DataSet.h"

#include <algorithm>
#include <vector>

#include "platform/data/DBConsts.h"
#include "platform/data/DataLink.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/FilterExpr.h"
#include "platform/rtl/ScopeExit.h"

// Active is set through SetActive, which only remembers the value while the component is loading,
// so the place of Active among the streamed properties does not matter.
TRENVIK_PUBLISHED(TDataSet) {
  P.Property("Active", &TDataSet::Active, &TDataSet::SetActive).Default(false);
  P.Property("AutoCalcFields", &TDataSet::AutoCalcFields, &TDataSet::SetAutoCalcFields).Default(true);
  P.Property("Filter", &TDataSet::Filter, &TDataSet::SetFilter);
  P.Property("Filtered", &TDataSet::Filtered, &TDataSet::SetFiltered).Default(false);
  P.Property("FilterOptions", &TDataSet::FilterOptions, &TDataSet::SetFilterOptions);
  P.Event("BeforeOpen", &TDataSet::BeforeOpen);
  P.Event("AfterOpen", &TDataSet::AfterOpen);
  P.Event("BeforeClose", &TDataSet::BeforeClose);
  P.Event("AfterClose", &TDataSet::AfterClose);
  P.Event("BeforeInsert", &TDataSet::BeforeInsert);
  P.Event("AfterInsert", &TDataSet::AfterInsert);
  P.Event("BeforeEdit", &TDataSet::BeforeEdit);
  P.Event("AfterEdit", &TDataSet::AfterEdit);
  P.Event("BeforePost", &TDataSet::BeforePost);
  P.Event("AfterPost", &TDataSet::AfterPost);
  P.Event("BeforeCancel", &TDataSet::BeforeCancel);
  P.Event("AfterCancel", &TDataSet::AfterCancel);
  P.Event("BeforeDelete", &TDataSet::BeforeDelete);
  P.Event("AfterDelete", &TDataSet::AfterDelete);
  P.Event("BeforeScroll", &TDataSet::BeforeScroll);
  P.Event("AfterScroll", &TDataSet::AfterScroll);
  P.Event("BeforeRefresh", &TDataSet::BeforeRefresh);
  P.Event("AfterRefresh", &TDataSet::AfterRefresh);
  P.Event("OnCalcFields", &TDataSet::OnCalcFields);
  P.Event("OnDeleteError", &TDataSet::OnDeleteError);
  P.Event("OnEditError", &TDataSet::OnEditError);
  P.Event("OnFilterRecord", &TDataSet::OnFilterRecord);
  P.Event("OnNewRecord", &TDataSet::OnNewRecord);
  P.Event("OnPostError", &TDataSet::OnPostError);
}

TDataSet::TDataSet(TComponent* AOwner)
    : TComponent(AOwner), fields_(this), fieldDefs_(std::make_unique<TFieldDefs>(this)) {}

TDataSet::~TDataSet() {
  // From here on virtual calls reach TDataSet's own versions, because the descendant part is
  // already destroyed. A descendant whose InternalClose has work to do must close in its own
  // destructor.
  Destroying();
  if (Active()) {
    // The state is set directly instead of through SetActive, so no close events run on a
    // half-destroyed object. The data sources are still told, and they already see an inactive
    // dataset.
    state_ = dsInactive;
    for (TDataSource* src : std::vector<TDataSource*>(dataSources_)) src->DataEvent(deUpdateState, 0);
    CloseCursor();
  }
  // The loop walks a copy, so it stays valid when detaching a source changes dataSources_.
  for (TDataSource* src : std::vector<TDataSource*>(dataSources_)) src->SetDataSet(nullptr);
  // Persistent fields outlive the dataset only in their owner; they no longer point here.
  for (TField* f : std::vector<TField*>(fields_.list_)) f->dataSet_ = nullptr;
  fields_.list_.clear();
}

// ---- State ----

void TDataSet::SetActive(bool Value) {
  // While streaming, fields and linked components may not be there yet, so the wish to open is
  // kept for Loaded to carry out.
  if (ComponentState().Contains(csLoading)) {
    streamedActive_ = Value;
    return;
  }
  if (Active() == Value) return;
  if (Value) {
    DoBeforeOpen();
    // The state is still dsInactive while the cursor is built. When OpenCursor raises, CloseCursor
    // clears whatever was set up, the links have heard nothing, and the caller gets the exception
    // with the dataset closed.
    try {
      OpenCursor();
    } catch (...) {
      CloseCursor();
      throw;
    }
    // Links are told only now, when the store, the order and the buffer window are filled and can
    // be read.
    SetState(dsBrowse);
    DoAfterOpen();
    if (!IsEmpty()) DoAfterScroll();
  } else {
    bool destroying = ComponentState().Contains(csDestroying);
    if (!destroying) DoBeforeClose();
    // The state changes before the cursor is torn down: CurrentRef then gives no record, so a link
    // that reads a field during this notice gets Null and not a value about to vanish.
    SetState(dsInactive);
    CloseCursor();
    if (!destroying) DoAfterClose();
  }
}

void TDataSet::Loaded() {
  TComponent::Loaded();
  if (streamedActive_) {
    // Cleared before opening, so a failed open is not tried again by another call of Loaded.
    streamedActive_ = false;
    SetActive(true);
  }
}

// Each real change of state also resets modified_. Setting the current state again does neither
// that nor the notification.
void TDataSet::SetState(TDataSetState Value) {
  if (state_ == Value) return;
  state_ = Value;
  modified_ = false;
  DataEvent(deUpdateState, 0);
}

// Switches the state without a notice and without touching modified_. The raised disableCount_
// keeps ordinary notices from the links meanwhile. Each call needs a RestoreState with the
// returned state, on the exception path too, or the controls stay disabled.
TDataSetState TDataSet::SetTempState(TDataSetState Value) {
  TDataSetState old = state_;
  state_ = Value;
  ++disableCount_;
  return old;
}

// Lowers the count without the catch-up notices of EnableControls, since the temporary state was
// never announced.
void TDataSet::RestoreState(TDataSetState Value) {
  state_ = Value;
  --disableCount_;
}

bool TDataSet::CanModify() const { return Active() && !readOnly_ && GetCanModify(); }

void TDataSet::SetReadOnly(bool Value) {
  if (readOnly_ == Value) return;
  readOnly_ = Value;
  // The state is the same but CanModify may now answer differently, so links are prompted to look
  // again.
  if (Active()) DataEvent(deUpdateState, 0);
}

void TDataSet::CheckActive() const {
  if (!Active()) DatabaseError(S(DBConsts::SDataSetClosed), const_cast<TDataSet*>(this));
}

void TDataSet::CheckInactive() const {
  if (Active()) DatabaseError(S(DBConsts::SDataSetOpen), const_cast<TDataSet*>(this));
}

void TDataSet::CheckCanModify() const {
  if (!CanModify()) DatabaseError(S(DBConsts::SDataSetReadOnly), const_cast<TDataSet*>(this));
}

// ---- Opening and closing ----

void TDataSet::OpenCursor() {
  // The definitions come first: default fields, field binding and the store's columns are all
  // derived from them.
  InternalInitFieldDefs();
  defaultFields_ = fields_.Count() == 0;
  if (defaultFields_) CreateDefaultFields();
  BindFields(true);
  std::vector<TFieldType> types;
  types.reserve(fieldDefs_->Count());
  for (int i = 0; i < fieldDefs_->Count(); ++i) types.push_back(fieldDefs_->Items(i)->DataType());
  // One column per definition, in the same order. BindFields relies on this when it turns a field
  // number into a column, and InternalOpen needs the columns before it can fill them.
  store_.Reset(types);
  InternalOpen();
  // The filter is compiled before the order is built, and the window is filled last because it
  // takes its rows from that order or the filtered view.
  CompileFilter();
  RebuildOrder();
  FillWindowAt(0, 0);
  bof_ = true;
  // With no records both bof_ and eof_ are true, which is how IsEmpty recognises an empty open
  // dataset.
  eof_ = buffers_.empty();
}

// Also called after a failed open, so each step must cope with a cursor that was only partly
// built.
void TDataSet::CloseCursor() {
  // Whatever InternalClose raises is dropped, so that the memory, the buffers and the field
  // bindings below are released in any case.
  try {
    InternalClose();
  } catch (...) {
  }
  buffers_.clear();
  activeRecord_ = 0;
  edit_ = TRecordValues();
  keyBuffer_ = TRecordValues();
  filterExpr_.reset();
  // A closed dataset gives its records' memory back rather than holding it until the next open.
  store_.Clear();
  std::vector<TRecordId>().swap(order_);
  std::vector<TRecordId>().swap(view_);
  std::vector<std::uint32_t>().swap(rowPositions_);
  positionsKnownBefore_ = 0;
  // Moves ContentGeneration on, so a control that copied the records sees that its copy is out of
  // date.
  ++generation_;
  BindFields(false);
  if (defaultFields_) DestroyDefaultFields();
  defaultFields_ = false;
  bof_ = eof_ = true;
  modified_ = false;
}

namespace {
// Types that may stand for one another between a persistent field and the source's definition.
int TypeFamily(TFieldType t) {
  // Booleans are stored as integers but form a family of their own, so a boolean field cannot
  // stand for an integer column. Float and currency share family 2 and may replace each other.
  switch (StoreKindOf(t)) {
    case TStoreKind::Integer:
      return t == ftBoolean ? 1 : 0;
    case TStoreKind::Float:
    case TStoreKind::Currency:
      return 2;
    case TStoreKind::DateTime:
      return 3;
    case TStoreKind::Text:
      return 4;
    case TStoreKind::Bytes:
      return 5;
  }
  return -1;
}
}  // namespace

void TDataSet::CreateDefaultFields() {
  for (int i = 0; i < fieldDefs_->Count(); ++i) {
    TFieldDef* def = fieldDefs_->Items(i);
    // A definition whose type has no field class is skipped. Its store column still exists, so the
    // numbers of the later columns do not shift.
    if (DefaultFieldClass(def->DataType())) def->CreateField(this, this);
  }
}

void TDataSet::DestroyDefaultFields() {
  // Only fields owned by the dataset are deleted; persistent ones belong to another owner. The
  // copy keeps the loop valid while deletions shorten the list.
  for (TField* f : std::vector<TField*>(fields_.list_))
    if (f->Owner() == this) delete f;
}

// Gives each field its slot. For data fields it is the store column, for the others an index into
// a buffer's Calc values. With field number 3 a data field gets slot 2, while two calculated
// fields get slots 0 and 1 and calcSlots_ becomes 2. Slot -1 marks an unbound field, which reads
// as Null.
void TDataSet::BindFields(bool Binding) {
  if (!Binding) {
    for (TField* f : fields_) f->slot_ = -1;
    calcSlots_ = 0;
    return;
  }
  int calc = 0;
  for (TField* f : fields_) {
    if (f->FieldKind() == fkData) {
      TFieldDef* def = fieldDefs_->FindDef(f->FieldName());
      if (!def) DatabaseErrorFmt(DBConsts::SFieldNotFound, {f->DisplayName()}, this);
      // Types must be of one family, except that a blob field also accepts a text (4) or bytes (5)
      // column. An integer field over a text column therefore fails the open.
      if (TypeFamily(def->DataType()) != TypeFamily(f->DataType()) &&
          !(f->IsBlob() && (TypeFamily(def->DataType()) == 4 || TypeFamily(def->DataType()) == 5)))
        DatabaseErrorFmt(DBConsts::SFieldTypeMismatch,
                         {f->DisplayName(), FieldTypeName(f->DataType()), FieldTypeName(def->DataType())},
                         this);
      f->fieldNo_ = def->FieldNo();
      f->slot_ = def->FieldNo() - 1;
    } else {
      f->fieldNo_ = 0;
      f->slot_ = calc++;
    }
  }
  calcSlots_ = calc;
}

void TDataSet::AddField(TField* Field) {
  fields_.Add(Field);
  FieldListChanged();
}

void TDataSet::RemoveField(TField* Field) {
  fields_.Remove(Field);
  // Fields removed while the dataset is being destroyed are taken out silently, as nobody should
  // read the field list any more.
  if (!ComponentState().Contains(csDestroying)) FieldListChanged();
}

void TDataSet::FieldListChanged() {
  if (Active()) DataEvent(deFieldListChange, 0);
}

TField* TDataSet::FieldByName(const String& FieldName) const { return fields_.FieldByName(FieldName); }

void TDataSet::GetFieldList(std::vector<TField*>& List, const String& FieldNames) const {
  // Appends without clearing List. When a name is unknown, the fields found before it have already
  // been added.
  for (const String& name : SplitFieldNames(FieldNames)) List.push_back(FieldByName(name));
}

std::vector<String> TDataSet::GetFieldNames() const {
  std::vector<String> names;
  if (fields_.Count() > 0) {
    for (TField* f : fields_) names.push_back(f->FieldName());
  } else {
    // Without field objects the names come from the definitions, read from the source first, so
    // this also works on a closed dataset.
    const_cast<TDataSet*>(this)->InternalInitFieldDefs();
    for (int i = 0; i < fieldDefs_->Count(); ++i) names.push_back(fieldDefs_->Items(i)->Name());
  }
  return names;
}

// A calculated field's slot indexes the Calc values, so passing it on would name an unrelated
// store column.
int TDataSet::FieldColumn(const TField* Field) { return Field->FieldKind() == fkData ? Field->slot_ : -1; }

void TDataSet::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
}

void TDataSet::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TField* f : fields_)
    if (f->Owner() == Root) Proc(f);
}

void TDataSet::SetChildOrder(TComponent* Child, int Order) {
  if (auto* f = dynamic_cast<TField*>(Child); f && f->DataSet() == this) f->SetIndex(Order);
}

// ---- Events ----

void TDataSet::DoBeforeOpen() {
  if (BeforeOpen) BeforeOpen(this);
}
void TDataSet::DoAfterOpen() {
  if (AfterOpen) AfterOpen(this);
}
void TDataSet::DoBeforeClose() {
  if (BeforeClose) BeforeClose(this);
}
void TDataSet::DoAfterClose() {
  if (AfterClose) AfterClose(this);
}

namespace {

// The data sets telling their links of a change right now. A link that walks its data set then
// (a tree reading every record) only reads it: the program hears of the move that caused the
// notice, once, for the record it ends on, and not of each record walked.
thread_local std::vector<const TDataSet*> dataSetsNotifyingLinks;

bool IsNotifyingLinks(const TDataSet* ADataSet) {
  return std::find(dataSetsNotifyingLinks.begin(), dataSetsNotifyingLinks.end(), ADataSet) !=
         dataSetsNotifyingLinks.end();
}

}  // namespace

void TDataSet::DoBeforeScroll() {
  if (BeforeScroll && !IsNotifyingLinks(this)) BeforeScroll(this);
}
void TDataSet::DoAfterScroll() {
  if (AfterScroll && !IsNotifyingLinks(this)) AfterScroll(this);
}
void TDataSet::DoOnNewRecord() {
  if (OnNewRecord) OnNewRecord(this);
}
void TDataSet::DoOnCalcFields() {
  if (OnCalcFields) OnCalcFields(this);
}

// ---- Notifications ----

void TDataSet::DataEvent(TDataEvent Event, std::intptr_t Info) {
  // Decided before the switch, since the dataset's own part (modified_, calculated fields, the
  // remembered layout change) must happen even when the links are not told.
  bool notify = !ControlsDisabled() && state_ != dsBlockRead;
  switch (Event) {
    case deFieldChange: {
      auto* field = reinterpret_cast<TField*>(Info);
      // Calculated and lookup fields do not count as a modification, because their values are not
      // stored with the record.
      if (field->FieldKind() == fkData || field->FieldKind() == fkInternalCalc) modified_ = true;
      // Done before the links are told, so they read calculated values that already match the
      // changed field.
      UpdateCalcFields();
      break;
    }
    case deLayoutChange:
      // Replaces the deDataSetChange that the last EnableControls would otherwise send.
      if (ControlsDisabled()) enableEvent_ = deLayoutChange;
      break;
    case deUpdateState:
      // Even with controls disabled, links must learn whether the dataset is open, so the event is
      // rewritten and sent regardless of the earlier decision. Info is 1 for any state but
      // dsInactive.
      if (ControlsDisabled()) {
        Event = deDisabledStateChange;
        Info = state_ != dsInactive ? 1 : 0;
        notify = true;
      }
      break;
    default:
      break;
  }
  if (!notify) return;
  dataSetsNotifyingLinks.push_back(this);
  // Runs on an exception too. Notices can nest, and then the dataset is listed several times;
  // removing one entry per notice keeps it marked until the outermost one ends.
  TScopeExit notified([this] {
    dataSetsNotifyingLinks.erase(std::find(dataSetsNotifyingLinks.begin(), dataSetsNotifyingLinks.end(), this));
  });
  // A handler may detach or destroy other sources. The copy keeps the iteration valid, and the
  // search skips a source that has left the list since.
  for (TDataSource* src : std::vector<TDataSource*>(dataSources_))
    if (std::find(dataSources_.begin(), dataSources_.end(), src) != dataSources_.end())
      src->DataEvent(Event, Info);
}

void TDataSet::DisableControls() {
  // Only the outermost call records the state, so nested pairs compare against the state from
  // before all of them.
  if (disableCount_ == 0) {
    disableState_ = state_;
    enableEvent_ = deDataSetChange;
  }
  ++disableCount_;
}

void TDataSet::EnableControls() {
  // A surplus call is ignored, so the count never goes below zero here. The notices follow only
  // once it has reached zero, because DataEvent would hold them back before that.
  if (disableCount_ == 0) return;
  if (--disableCount_ != 0) return;
  if (disableState_ != state_) DataEvent(deUpdateState, 0);
  // Sent only when the dataset was open at both ends. If it was closed in between and stays
  // closed, deUpdateState alone is enough; after a change from browse to edit both are sent.
  if (disableState_ != dsInactive && state_ != dsInactive) DataEvent(enableEvent_, 0);
}

void TDataSet::UpdateBufferCount() {
  if (ComponentState().Contains(csDestroying)) return;
  // The window must satisfy the most demanding link and hold at least one record: links asking for
  // 1 and 20 records give 20.
  int count = 1;
  for (TDataSource* src : dataSources_)
    for (TDataLink* link : src->links_) count = std::max(count, link->BufferCount());
  SetBufferCount(count);
}

bool TDataSet::IsLinkedTo(TDataSource* DataSource) const {
  return DataSource && DataSource->IsLinkedTo(const_cast<TDataSet*>(this));
}

// ---- Field values ----

TDataSet::TRecordRef TDataSet::CurrentRef() const {
  // Picks the record that field reads and writes refer to. The calculation and filter states use
  // temp_, dsSetKey uses the key buffer without a row or Calc values, and other open states use
  // the active buffer. An empty reference makes reads return Null.
  switch (state_) {
    case dsCalcFields:
    case dsInternalCalc:
    case dsFilter:
      return temp_;
    case dsSetKey:
      return {kNoRecord, const_cast<TRecordValues*>(&keyBuffer_), nullptr};
    case dsInactive:
      return {};
    default:
      break;
  }
  if (activeRecord_ < 0 || activeRecord_ >= static_cast<int>(buffers_.size())) return {};
  // A load reads every field of a million records here, through a window of one.
  auto& buffer = const_cast<TBuffer&>(activeRecord_ == 0 ? buffers_.front() : buffers_[activeRecord_]);
  TRecordRef ref{buffer.Row, nullptr, &buffer.Calc};
  // The edit values belong to one row only. When another buffer of the window is active, its
  // fields still come from the store.
  if ((state_ == dsEdit || state_ == dsInsert) && buffer.Row == edit_.Row)
    ref.Edit = const_cast<TRecordValues*>(&edit_);
  return ref;
}

bool TDataSet::GetFieldData(const TField* Field, Variant& Value) const {
  // Value is assigned once: a load reads every cell of a million records through here.
  if (!Field || Field->slot_ < 0) {
    Value = Null();
    return false;
  }
  TRecordRef ref = CurrentRef();
  std::size_t slot = static_cast<std::size_t>(Field->slot_);
  // Edit values take precedence over the store. A missing row, or a slot beyond the end of the
  // values, falls through to Null.
  if (Field->FieldKind() == fkData && !ref.Edit && ref.Row != kNoRecord && store_.IsValid(ref.Row)) {
    Value = store_.GetValue(ref.Row, Field->slot_);
  } else if (Field->FieldKind() == fkData && ref.Edit && slot < ref.Edit->Values.size()) {
    Value = ref.Edit->Values[slot];
  } else if (Field->FieldKind() != fkData && ref.Calc && slot < ref.Calc->size()) {
    Value = (*ref.Calc)[slot];
  } else {
    Value = Null();
  }
  // Empty is turned into Null, so callers have one kind of missing value to test for.
  if (VarIsEmpty(Value)) Value = Null();
  return !VarIsNull(Value);
}

bool TDataSet::IsFieldDataNull(const TField* Field) const {
  if (!Field || Field->slot_ < 0) return true;
  const TRecordRef ref = CurrentRef();
  // The store can answer directly only when no edit values cover the record; calculated and lookup
  // fields and edits take the slower path through a Variant.
  if (Field->FieldKind() == fkData && !ref.Edit)
    return ref.Row == kNoRecord || !store_.IsValid(ref.Row) || store_.IsNull(ref.Row, Field->slot_);
  Variant value;
  return !GetFieldData(Field, value);
}

bool TDataSet::PeekFieldText(const TField* Field, std::u16string_view& Text, bool& IsNull) const {
  Text = {};
  IsNull = false;
  if (!Field || Field->slot_ < 0 || Field->FieldKind() != fkData) return false;
  const TRecordRef ref = CurrentRef();
  // With a pending edit the stored text may be outdated, so the caller is sent to GetFieldData. A
  // result of false means "not readable in place", which differs from true with IsNull set.
  if (ref.Edit || ref.Row == kNoRecord || !store_.IsValid(ref.Row) ||
      store_.ColumnKind(Field->slot_) != TStoreKind::Text)
    return false;
  IsNull = store_.IsNull(ref.Row, Field->slot_);
  if (!IsNull) Text = store_.GetText(ref.Row, Field->slot_);
  return true;
}

bool TDataSet::GetFieldText(const TField* Field, String& Text) const {
  Text.clear();
  if (!Field || Field->slot_ < 0) return false;
  std::u16string_view stored;
  bool isNull = false;
  if (PeekFieldText(Field, stored, isNull)) {
    Text.assign(stored);
    // Stored empty text gives true and Null gives false, though Text is empty in both cases.
    return !isNull;
  }
  Variant value;
  if (!GetFieldData(Field, value)) return false;
  Text = value.AsString();
  return true;
}

Variant TDataSet::GetOldFieldValue(const TField* Field) const {
  // Calculated and lookup fields have no stored value, so their current one is returned.
  if (Field->FieldKind() != fkData || Field->slot_ < 0) {
    Variant v;
    GetFieldData(Field, v);
    return v;
  }
  TRecordId row = CurrentRow();
  // In these states the record being read is the one in temp_, which need not be the cursor's. An
  // inserted record has no row yet, so its old values are Null.
  if (state_ == dsCalcFields || state_ == dsFilter) row = temp_.Row;
  if (row == kNoRecord || !store_.IsValid(row)) return Null();
  return store_.GetValue(row, Field->slot_);
}

void TDataSet::SetFieldData(TField* Field, const Variant& Value) {
  if (!dsWriteModes.Contains(state_)) DatabaseError(S(DBConsts::SNotEditing), this);
  if (Field->slot_ < 0) DatabaseErrorFmt(DBConsts::SFieldNotFound, {Field->DisplayName()}, this);
  bool calcState = state_ == dsCalcFields || state_ == dsInternalCalc || state_ == dsFilter;
  TFieldKind kind = Field->FieldKind();
  // Read-only and field-kind checks apply only to user edits. In the calculation states
  // OnCalcFields must be able to write calculated fields.
  if (state_ == dsEdit || state_ == dsInsert) {
    if (Field->ReadOnly() || kind == fkCalculated || kind == fkAggregate)
      DatabaseErrorFmt(DBConsts::SFieldReadOnly, {Field->DisplayName()}, this);
    if (kind == fkLookup) {
      // Choosing a lookup value sets the key fields to the matching record's keys.
      if (!Field->LookupDataSet() || Field->KeyFields().empty())
        DatabaseErrorFmt(DBConsts::SLookupInfoError, {Field->DisplayName()}, this);
      // The lookup runs backwards: it searches the result field for Value and returns the keys.
      // Choosing a name whose record has key 7 assigns 7 to the key field. When nothing matches,
      // Lookup gives Null and the key fields are cleared. The lookup field itself is refreshed by
      // the recalculation that the key change triggers.
      Variant keys =
          Field->LookupDataSet()->Lookup(Field->LookupResultField(), Value, Field->LookupKeyFields());
      SetFieldValues(Field->KeyFields(), keys);
      return;
    }
  }
  TRecordRef ref = CurrentRef();
  Variant* target = nullptr;
  TRecordValues* edit = ref.Edit;
  std::size_t slot = static_cast<std::size_t>(Field->slot_);
  if (kind == fkData) {
    if (!edit) DatabaseError(S(DBConsts::SNotEditing), this);
    if (edit->Values.size() <= slot) {
      edit->Values.resize(store_.ColumnCount());
      edit->Assigned.resize(store_.ColumnCount());
    }
    target = &edit->Values[slot];
  } else {
    // The key buffer comes without Calc values, so only data fields can be set in dsSetKey.
    if (!ref.Calc) DatabaseError(S(DBConsts::SNotEditing), this);
    if (ref.Calc->size() <= slot) ref.Calc->resize(calcSlots_);
    target = &(*ref.Calc)[slot];
  }
  // The new value is in place while Validate runs, and the old one is put back if it raises.
  // Assigned is marked only afterwards, so a refused value does not count as assigned.
  Variant old = *target;
  *target = Value;
  if (!calcState && state_ != dsSetKey) {
    try {
      Field->Validate();
    } catch (...) {
      *target = old;
      throw;
    }
  }
  if (kind == fkData) edit->Assigned[slot] = true;
  if (!calcState) {
    // Change runs before the links are notified, so they see the record as its handler left it.
    // Calculation states skip both steps, which also keeps OnCalcFields from triggering another
    // recalculation.
    if (state_ != dsSetKey) Field->Change();
    DataEvent(deFieldChange, reinterpret_cast<std::intptr_t>(Field));
  }
}

// ---- Calculated and lookup fields ----

void TDataSet::GetCalcFields(std::vector<Variant>& Calc, TRecordId Row, TRecordValues* Edit) {
  if (calcSlots_ == 0) {
    Calc.clear();
    return;
  }
  Calc.assign(calcSlots_, Null());
  // Calculations can nest, for instance when a handler reads another row, so the outer record
  // reference is saved and restored.
  TRecordRef saved = temp_;
  TDataSetState old = SetTempState(dsCalcFields);
  temp_ = {Row, Edit, &Calc};
  try {
    // Lookup fields are filled before OnCalcFields so that the handler can use them. One whose
    // lookup dataset is missing or closed, or that has no key fields, stays Null.
    for (TField* f : fields_) {
      if (f->FieldKind() != fkLookup || f->slot_ < 0) continue;
      if (!f->LookupDataSet() || !f->LookupDataSet()->Active() || f->KeyFields().empty()) continue;
      // Reads through temp_, so the keys come from the pending edit when Edit is given and from
      // the stored row otherwise.
      Variant key = FieldValues(f->KeyFields());
      Calc[f->slot_] = VarIsNull(key) ? Null() : f->LookupValue(key);
    }
    DoOnCalcFields();
  } catch (...) {
    // Without this the dataset would stay in dsCalcFields with its controls disabled after a
    // handler raised.
    temp_ = saved;
    RestoreState(old);
    throw;
  }
  temp_ = saved;
  RestoreState(old);
}

void TDataSet::UpdateCalcFields() {
  if (calcSlots_ == 0 || state_ == dsSetKey || !autoCalcFields_) return;
  if (state_ != dsEdit && state_ != dsInsert) return;
  if (activeRecord_ < 0 || activeRecord_ >= static_cast<int>(buffers_.size())) return;
  TBuffer& buffer = buffers_[activeRecord_];
  // The edit values are passed on only for the row being edited, so calculated fields follow
  // unposted input.
  GetCalcFields(buffer.Calc, buffer.Row, buffer.Row == edit_.Row ? &edit_ : nullptr);
}

Variant TDataSet::ReadFieldOfRow(const TField* Field, TRecordId Row) {
  if (Field->FieldKind() == fkData) return store_.GetValue(Row, Field->slot_);
  std::vector<Variant> calc;
  // Works out all calculated and lookup fields of the row to get one of them, OnCalcFields
  // included. No edit values are passed, so the result reflects the stored record.
  GetCalcFields(calc, Row, nullptr);
  std::size_t slot = static_cast<std::size_t>(Field->slot_);
  // An unbound field's slot of -1 becomes a huge unsigned index, fails this test and gives Null.
  return slot < calc.size() ? calc[slot] : Null();
}
