// The data controller: parts, items, records, values, editing and comparison.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "cx/data/cxCustomData.h"
#include "cx/data/cxDataConsts.h"
#include "cx/data/cxDataUtils.h"
#include "cx/data/cxVariants.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringTable.h"

// Serves records and items to views and routes each read or write to one of two places: the
// provider, when a record source or grid mode supplies the data, or the controller's own storage.
// Initialize builds the storage, fields, filter, summary, provider and info objects, and has to
// run before the rest is used. Writes to storage end in DataChanged, while structural changes
// first correct the selection or the detail controllers' master indexes. Editing calls pass
// through permission checks to the provider. Comparison for sorting and searching depends on a
// SortMode kept on each field, which is set before a run and cleared after it.
TRENVIK_IMPLEMENT_CLASS(TcxCustomDataController)
TRENVIK_IMPLEMENT_CLASS(TcxDataControllerNotifier)

void cxRaiseDataControllerError(const String& AMessage) { throw EcxInvalidDataControllerOperation(AMessage); }

void cxRaiseDataControllerError(int AResString) { cxRaiseDataControllerError(LoadResString(AResString)); }

// Forwards removals to the controller, which passes them to its field list. The notifier's own
// removal during its destruction is held back, because the controller is then usually being torn
// down itself.
void TcxDataControllerNotifier::Notification(TComponent* AComponent, TOperation AOperation) {
  TComponent::Notification(AComponent, AOperation);
  if (AOperation != opRemove) return;
  if (AComponent == this && ComponentState().Contains(csDestroying)) return;
  dataController_->Notification(AComponent);
}

TcxCustomDataController::TcxCustomDataController(TComponent* AOwner) : owner_(AOwner) {}

void TcxCustomDataController::Initialize() {
  // info_ doubles as the mark that setup has run, so a second call changes nothing. It is created
  // after the storage, fields and provider, so a failure in one of those leaves it null.
  if (info_) return;
  storage_ = std::make_unique<TcxDataStorage>();
  groups_ = std::make_unique<TcxDataControllerGroups>(this);
  fields_ = std::make_unique<TcxCustomDataFieldList>(this);
  filter_.reset(CreateFilterCriteria());
  search_ = std::make_unique<TcxDataControllerSearch>(this);
  summary_.reset(CreateSummary());
  provider_.reset(CreateDataProvider());
  info_ = std::make_unique<TcxCustomDataControllerInfo>(this);
  masterRecordIndex_ = -1;
  notifier_ = new TcxDataControllerNotifier(nullptr, this);
  // When the storage drops its internal records, the cached new item index no longer names a
  // record; this callback resets it and tells the provider.
  storage_->OnClearInternalRecords = [this](TObject*) { InternalRecordsCleared(); };
}

void TcxCustomDataController::BeforeDestruction() { destroying_ = true; }

TcxCustomDataController::~TcxCustomDataController() {
  *alive_ = false;
  BeforeDestruction();
  // A relation outliving its detail controller must not name it. (A clone's relation may already
  // be gone: only a pattern's, which unlinks its pattern when it goes, is looked at.)
  if (masterRelation_ && masterRecordIndex_ == -1 && masterRelation_->DetailDataController == this)
    masterRelation_->DetailDataController = nullptr;
  // The notifier goes first, while the field list still exists, so component removals can no
  // longer reach a half-destroyed controller.
  delete notifier_;
  notifier_ = nullptr;
  relations_.reset();
  info_.reset();
  summary_.reset();
  filter_.reset();
  // The storage is emptied before the groups, fields and provider go, since clearing can call back
  // into InternalRecordsCleared, which uses provider_. The null test covers a controller that was
  // destroyed without Initialize.
  if (storage_) storage_->Clear();
  groups_.reset();
  fields_.reset();
  storage_.reset();
  provider_.reset();
  search_.reset();
  listeners_.clear();
}

// The options decide how values are compared (case, ANSI order, display text), so a real change
// has to rebuild the rows. Needs info_, hence a prior Initialize.
void TcxCustomDataController::SetOptions(TcxDataControllerOptions AValue) {
  if (options_ == AValue) return;
  options_ = AValue;
  Refresh();
}

// Copies the filter, the summary and four event handlers; fields, options and records stay as they
// are here. A source of another class is left to the base class.
void TcxCustomDataController::Assign(TPersistent* ASource) {
  auto* source = dynamic_cast<TcxCustomDataController*>(ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  filter_->Assign(source->Filter());
  summary_->Assign(source->Summary());
  OnCompare = source->OnCompare;
  OnDataChanged = source->OnDataChanged;
  OnGroupingChanged = source->OnGroupingChanged;
  OnSortingChanged = source->OnSortingChanged;
}

TcxCustomDataField* TcxCustomDataController::CreateInternalField() {
  TcxCustomDataField* field = CreateDataField();
  // Marked before it is added, so that the list receives a field that is already internal.
  field->SetIsInternal(true);
  fields_->Add(field);
  return field;
}

TcxCustomDataField* TcxCustomDataController::CreateField() {
  TcxCustomDataField* field = CreateDataField();
  fields_->Add(field);
  return field;
}

// The new item row takes precedence over the focused row. Without a focused row the result is
// NoRecordIndex, which callers must be ready for.
int TcxCustomDataController::GetRecordIndexToEdit() {
  if (IsNewItemRowActive()) return GetNewItemRecordIndex();
  int row = GetFocusedRowIndex();
  if (row < 0) return NoRecordIndex;
  return GetRowRecordIndex(row);
}

// Moving to another record posts the pending edit first. With an active data set nothing is posted
// here, and staying on the edited record keeps the edit open. The result is true in both cases.
bool TcxCustomDataController::ChangeFocusedRecord(int ARecordIndex) {
  if (!provider_->IsActiveDataSet() && ARecordIndex != provider_->EditingRecordIndex()) Post();
  return true;
}

// With a record source, a destination of 0 or more is written field by field through the provider.
// A negative destination is a record held in storage, so it is filled there directly, and
// DataChanged is not raised for it.
void TcxCustomDataController::CopyRecord(int ASource, int ADest) {
  TcxValueDefRecordReader reader(this, ASource);
  if (HasRecordSource() && ADest >= 0) {
    TcxValueDefs* defs = storage_->ValueDefs();
    for (int i = 0; i < defs->Count(); ++i) CopyRecordValue(defs->Items(i), ASource, ADest, &reader);
  } else {
    storage_->ReadRecord(ADest, &reader, false);
  }
  if (ADest >= 0) DataChanged(dcField);
}

// The source index is unused because the reader was already built on that record. Internal fields
// are skipped. The value is written before the text, and the text only for definitions that keep
// one.
void TcxCustomDataController::CopyRecordValue(TcxValueDef* AValueDef, int, int ADest,
                                              TcxValueDefReader* AReader) {
  auto* field = dynamic_cast<TcxCustomDataField*>(AValueDef->Link());
  if (!field || field->IsInternal()) return;
  provider_->SetSourceValue(ADest, field, AReader->GetValue(AValueDef));
  if (AValueDef->KeepsText())
    provider_->SetSourceDisplayText(ADest, field, AReader->GetDisplayText(AValueDef));
}

// Must run after the record is in place, because the shift reads details at their new positions.
// Inserting at 2 moves old record 2 to 3, so the walk starts at 3 and turns master index 2 into 3.
void TcxCustomDataController::RecordInserted(int ARecordIndex) {
  ShiftDetailMasterIndexes(ARecordIndex + 1, 1);
}

void TcxCustomDataController::RecordDeleted(int ARecordIndex) {
  if (ARecordIndex < 0) return;
  int editing = provider_->EditingRecordIndex();
  // An edit on the deleted record, or on one behind it, is ended because its index would now name
  // another record. After deleting record 5, an edit on 7 ends and one on 3 goes on.
  if (provider_->IsEditing() && (editing >= ARecordIndex || editing >= GetRecordCount()))
    provider_->EndEditing();
  // The records have already moved down: the detail of old record 6 is now found at 5, and its
  // master index becomes 5.
  ShiftDetailMasterIndexes(ARecordIndex, -1);
}

// Adds ADelta to the master index of every detail controller linked to records from AFrom on. The
// caller must have changed the record list already. Records without a stored detail object are
// skipped.
void TcxCustomDataController::ShiftDetailMasterIndexes(int AFrom, int ADelta) {
  if (!relations_ || !relations_->DetailField()) return;
  for (int record = std::max(AFrom, 0); record < GetRecordCount(); ++record) {
    TcxDetailObject* object = relations_->StoredDetailObject(record);
    if (!object) continue;
    for (int i = 0; i < object->GetLinkObjectCount(); ++i)
      if (TObject* link = object->GetLinkObject(i))
        if (auto* detail = GetDetailDataControllerByLinkObject(link))
          detail->SetMasterRecordIndexDirect(detail->GetMasterRecordIndex() + ADelta);
  }
}

// Tests whether the record's display text starts with the typed filter text.
// incrementalFilterField_ must belong to an item, as the text is read by item index.
bool TcxCustomDataController::IsIncrementalFilterMatch(int ARecordIndex) {
  String text;
  GetDisplayText(ARecordIndex, GetItemFieldIndex(incrementalFilterField_), text);
  return cxTextStartsWith(text, incrementalFilterText_, true);
}

// Linear search; the first item with the ID wins, and null means that none has it.
TObject* TcxCustomDataController::FindItemByID(int AID) {
  for (int i = 0; i < GetItemCount(); ++i)
    if (GetItemID(GetItem(i)) == AID) return GetItem(i);
  return nullptr;
}

int TcxCustomDataController::GetEditOperations() {
  int result = 0;
  if (provider_->CanAppend()) result |= dceopAppend;
  if (provider_->CanDelete()) result |= dceopDelete;
  if (provider_->CanModify()) result |= dceopEdit;
  if (provider_->CanInsert()) result |= dceopInsert;
  // Editing of single items is ruled out in one case: an active data set that is not in sync mode.
  if (!(provider_->IsActiveDataSet() && !provider_->IsSyncMode())) result |= dceopItemEdit;
  return result;
}

// Inserting wins over editing, so dceInsert and dceEdit are not reported together. The changing
// and modified flags are added only to one of these; outside an edit the result is plain 0.
int TcxCustomDataController::GetEditState() {
  int result = provider_->IsInserting() ? dceInsert : (provider_->IsEditing() ? dceEdit : 0);
  if (result != 0) {
    if (provider_->IsChanging()) result |= dceChanging;
    if (provider_->IsModified()) result |= dceModified;
  }
  return result;
}

// Tries the sources in a fixed order: the record source for indexes of 0 or more, then the
// provider in grid mode, then storage. A negative index therefore skips the record source, which
// has no row for it. A field without a value definition gives empty text. GetFieldValue must keep
// the same order, or a cell's text and value would come from different places.
void TcxCustomDataController::GetFieldDisplayText(int ARecordIndex, TcxCustomDataField* AField,
                                                  String& AText) {
  if (ARecordIndex >= 0 && HasRecordSource() && IsProviderField(AField))
    provider_->GetSourceDisplayText(ARecordIndex, AField, AText);
  else if (IsProviderField(AField) && IsGridMode())
    provider_->GetDisplayText(ARecordIndex, AField, AText);
  else if (TcxValueDef* def = AField->GetValueDef())
    AText = storage_->GetDisplayText(ARecordIndex, def);
  else
    AText.clear();
}

void TcxCustomDataController::GetFieldValue(int ARecordIndex, TcxCustomDataField* AField, Variant& AValue) {
  if (ARecordIndex >= 0 && HasRecordSource() && IsProviderField(AField))
    provider_->GetSourceValue(ARecordIndex, AField, AValue);
  else if (IsProviderField(AField) && IsGridMode())
    provider_->GetValue(ARecordIndex, AField, AValue);
  else if (TcxValueDef* def = AField->GetValueDef())
    AValue = storage_->GetValue(ARecordIndex, def);
  else
    AValue = Null();
}

// Gives a view of text held in storage, without copying it. The view owns nothing, so it must not
// be used after that value changes or goes away. False means the text is not available this way
// and has to be fetched by GetFieldDisplayText; a null value still returns true, with an empty
// view.
bool TcxCustomDataController::GetStoredTextView(int ARecordIndex, TcxCustomDataField* AField,
                                                std::u16string_view& AText) {
  if (IsProviderField(AField) && (HasRecordSource() || IsGridMode())) return false;
  TcxValueDef* def = AField->GetValueDef();
  if (!def || def->TypeClass() != TcxWideStringValueType::Class()) return false;
  const void* data = nullptr;
  const bool isNull = storage_->GetValuePointer(ARecordIndex, def, data);
  AText = isNull ? std::u16string_view() : VarOleStrView(*static_cast<const Variant*>(data));
  return true;
}

// In sync mode the data set's own position decides; otherwise the focused record does.
int TcxCustomDataController::GetActiveRecordIndex() {
  if (provider_->IsActiveDataSet() && provider_->IsSyncMode()) return provider_->GetActiveRecordIndex();
  return GetFocusedRecordIndex();
}

TClass TcxCustomDataController::GetSummaryItemClass() { return TcxDataSummaryItem::StaticClass(); }

TClass TcxCustomDataController::GetSummaryGroupItemLinkClass() {
  return TcxDataSummaryGroupItemLink::StaticClass();
}

// An internal field also counts as a provider field when it refers to a field that is not
// internal, so its data is read from the same place as that field's.
bool TcxCustomDataController::IsProviderField(TcxCustomDataField* AField) {
  return !AField->IsInternal() || (AField->ReferenceField() && !AField->ReferenceField()->IsInternal());
}

bool TcxCustomDataController::IsLoading() { return owner_ && owner_->ComponentState().Contains(csLoading); }

bool TcxCustomDataController::CanLoadData() { return HasRecordSource() || storageRecreated_; }

void TcxCustomDataController::Notification(TComponent* AComponent) {
  if (fields_) fields_->ComponentRemoved(AComponent);
}

// Index 0 means that there is no new item record; the next GetNewItemRecordIndex call then adds
// one.
void TcxCustomDataController::InternalRecordsCleared() {
  if (provider_) provider_->InternalRecordsCleared();
  newItemRecordIndex_ = 0;
}

// Drops the references that the controller and its helpers hold to the field, so that none
// outlives it. The null tests matter during destruction, where relations, summary and filter are
// gone before the field list is.
void TcxCustomDataController::FieldRemoved(TcxCustomDataField* AField) {
  if (AField == recordHandleField_) recordHandleField_ = nullptr;
  if (relations_) relations_->FieldRemoved(AField);
  if (filter_) filter_->RemoveItemsByItemLink(AField);
  if (summary_) summary_->FieldRemoved(AField);
  if (AField == incrementalFilterField_) ResetIncrementalFilter();
  if (AField == SearchField) {
    if (search_) search_->Cancel();
    SearchField = nullptr;
  }
}

void TcxCustomDataController::PostAndRefresh() {
  // The rebuild walks the records from browse state: an edit still pending there would be given up.
  // The post tells the views, whose handlers may free this controller.
  const std::shared_ptr<bool> alive = AliveToken();
  PostPendingEdit();
  if (*alive) Refresh();
}

void TcxCustomDataController::SummaryChanged(bool ARedrawOnly) {
  if (info_) info_->SummaryChanged(ARedrawOnly);
}

// Takes the cheapest route that respects the settings. Without a handler or a need for values, the
// provider or the storage compares directly; next comes the source's native compare; only then are
// both values fetched. PrepareSorting stores the outcome of the first test in SortMode, which
// saves working it out for each pair.
int TcxCustomDataController::CompareRecordValues(int ARecordIndex1, int ARecordIndex2,
                                                 TcxCustomDataField* AField) {
  if (!OnCompare && !IsValueCompareNeeded(AField)) {
    TcxValueDef* def = AField->GetValueDef();
    if (!def) return 0;
    if (HasRecordSource()) return provider_->CompareValues(ARecordIndex1, ARecordIndex2, AField);
    return storage_->CompareRecords(ARecordIndex1, ARecordIndex2, def);
  }
  // Both indexes must be 0 or more, since a negative one names a record kept in storage that the
  // source cannot look up.
  if (!OnCompare && HasRecordSource() && provider_->RecordSource()->IsNativeCompareFuncSupported() &&
      ARecordIndex1 >= 0 && ARecordIndex2 >= 0)
    return provider_->NativeCompare(ARecordIndex1, ARecordIndex2, AField);
  Variant v1, v2;
  GetComparedValue(ARecordIndex1, AField, v1);
  GetComparedValue(ARecordIndex2, AField, v2);
  if (OnCompare) {
    // Starts at 0, so a handler that leaves the result alone makes the two records equal. The item
    // index it receives is -1 for a field that belongs to no item.
    int compare = 0;
    OnCompare(this, ARecordIndex1, ARecordIndex2, GetItemFieldIndex(AField), v1, v2, compare);
    return compare;
  }
  if (IsStringCompare(AField)) {
    String s1 = VarToStr(v1), s2 = VarToStr(v2);
    if (options_.Contains(dcoAnsiSort))
      return options_.Contains(dcoCaseInsensitive) ? AnsiCompareText(s1, s2) : AnsiCompareStr(s1, s2);
    // Without dcoAnsiSort, IsStringCompare can only have been true through dcoCaseInsensitive, so
    // both sides are upper-cased: "abc" and "ABC" compare as 0.
    return CompareStr(AnsiUpperCase(s1), AnsiUpperCase(s2));
  }
  // Kinds that cannot be compared are ordered by kind, so that the order stays consistent.
  return cxVariantCompareOrdered(v1, v2);
}

// Descending order flips the sign, so -1 becomes 1 while equal records stay at 0.
int TcxCustomDataController::CompareRecordsByEntry(int ARecordIndex1, int ARecordIndex2,
                                                   const TcxDataSortingEntry& AEntry) {
  int result = CompareRecordValues(ARecordIndex1, ARecordIndex2, AEntry.Field);
  return AEntry.SortOrder == soDescending ? -result : result;
}

void TcxCustomDataController::GetComparedValue(int ARecordIndex, TcxCustomDataField* AField,
                                               Variant& AValue) {
  // Text is compared only under SortMode 2, so the mode has to be set beforehand; with mode 0 the
  // raw value is used even if the item asks for sorting by text. Internal fields are read directly
  // because the other route needs an item index.
  if (AField->SortMode == 2) {
    String text;
    if (AField->IsInternal())
      GetFieldDisplayText(ARecordIndex, AField, text);
    else
      GetDisplayText(ARecordIndex, GetItemFieldIndex(AField), text);
    AValue = text;
  } else {
    GetFieldValue(ARecordIndex, AField, AValue);
  }
}

bool TcxCustomDataController::IsValueCompareNeeded(TcxCustomDataField* AField) {
  // A mode other than 0 is a stored answer: -1 means no, 1 means yes by value, 2 means yes by
  // display text. Only 0 evaluates the rules below, so code that wants a fresh answer must reset
  // the mode first.
  if (AField->SortMode != 0) return AField->SortMode > 0;
  if (AField->ValueCompare || IsStringCompare(AField) || IsSortByDisplayText(AField)) return true;
  if (!HasRecordSource()) return false;
  return !provider_->RecordSource()->IsNativeCompareSupported();
}

bool TcxCustomDataController::IsStringCompare(TcxCustomDataField* AField) {
  if (!options_.Contains(dcoAnsiSort) && !options_.Contains(dcoCaseInsensitive)) return false;
  TcxValueDef* def = AField->GetValueDef();
  return def && def->TypeClass()->IsStringType();
}

// Switched off while locating_ is set, so that a search compares values and not formatted text.
// Internal fields have no item setting to ask.
bool TcxCustomDataController::IsSortByDisplayText(TcxCustomDataField* AField) {
  return options_.Contains(dcoSortByDisplayText) && !locating_ && !AField->IsInternal() &&
         GetItemSortByDisplayText(GetItemFieldIndex(AField));
}

void TcxCustomDataController::AddItem(TObject* AItem) {
  // An item may have just one field. A null item skips this check.
  if (AItem && fields_->FindByItem(AItem)) cxRaiseDataControllerError(cxSDataItemExistError);
  CreateField()->SetItem(AItem);
}

void TcxCustomDataController::RemoveItem(TObject* AItem) {
  TcxCustomDataField* field = fields_->FindByItem(AItem);
  if (!field) return;
  BeginUpdate();
  try {
    // info_ must let go of the field before it is deleted, otherwise its lists would keep a
    // dangling pointer.
    info_->RemoveField(field);
    delete field;
  } catch (...) {
    // Closes the update on failure as well; an unmatched BeginUpdate would leave the controller
    // locked.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TcxCustomDataController::UpdateItemIndexes() {
  // Each item's field moved to the item's index in turn: when every item has a field of its own, the
  // fields of the items in their order, the others after them. Found at once for a view of many
  // columns, each of which a stored layout moves.
  std::unordered_map<const TObject*, TcxCustomDataField*> fieldOf;
  // Runs backwards so that the lowest index wins when fields share an item: if fields 1 and 4 do,
  // 4 is entered first and then overwritten by 1.
  for (int i = fields_->GetCount() - 1; i >= 0; --i) fieldOf[fields_->GetItem(i)->Item()] = fields_->GetItem(i);
  std::vector<TcxCustomDataField*> order;
  std::unordered_set<const TcxCustomDataField*> placed;
  for (int i = 0; i < GetItemCount(); ++i) {
    auto found = fieldOf.find(GetItem(i));
    // An item without a field, or a field already taken by an earlier item, rules out the
    // single-pass reordering, so the partial order is thrown away.
    if (found == fieldOf.end() || !placed.insert(found->second).second) {
      order.clear();
      break;
    }
    order.push_back(found->second);
  }
  // A cleared order cannot match, as at least one item exists by then; those cases move the fields
  // one at a time.
  if (static_cast<int>(order.size()) == GetItemCount()) {
    fields_->PutFirst(order);
  } else {
    for (int i = 0; i < GetItemCount(); ++i)
      if (TcxCustomDataField* field = fields_->FindByItem(GetItem(i))) field->SetIndex(i);
  }
  Change(dccLayout);
}

void TcxCustomDataController::ChangeItemValueCompare(int AItemIndex, bool AValue) {
  CheckItemIndex(AItemIndex);
  if (AValue == GetItemValueCompare(AItemIndex)) return;
  TcxCustomDataField* field = GetItemField(AItemIndex);
  field->ValueCompare = AValue;
  info_->FieldChanged(field);
}

void TcxCustomDataController::ChangeItemTextStored(int AItemIndex, bool AValue) {
  CheckItemIndex(AItemIndex);
  if (AValue == GetItemTextStored(AItemIndex)) return;
  TcxCustomDataField* field = GetItemField(AItemIndex);
  field->SetTextStored(AValue);
  info_->FieldChanged(field);
}

// UpdateStorage comes before info_ is told, so that the rows are not handled against storage still
// set up for the old type. It is needed here just for a record source. DoValueTypeClassChanged
// runs last, once both are up to date.
void TcxCustomDataController::ChangeValueTypeClass(int AItemIndex, TcxValueTypeClass AClass) {
  CheckItemIndex(AItemIndex);
  if (AClass == GetItemValueTypeClass(AItemIndex)) return;
  TcxCustomDataField* field = GetItemField(AItemIndex);
  field->SetValueTypeClass(AClass);
  if (HasRecordSource()) UpdateStorage();
  info_->FieldChanged(field);
  DoValueTypeClassChanged(AItemIndex);
}

TObject* TcxCustomDataController::GetItem(int AIndex) { return fields_->GetItem(AIndex)->Item(); }

// Reports the field's own flag, so that a request to clear it is carried out.
bool TcxCustomDataController::GetItemValueCompare(int AItemIndex) {
  return GetItemField(AItemIndex)->ValueCompare;
}

bool TcxCustomDataController::GetItemTextStored(int AItemIndex) {
  return GetItemField(AItemIndex)->GetTextStored();
}

void TcxCustomDataController::GetGroupValues(int ARecordIndex, Variant& AValues) {
  TcxGroupingFieldList* grouping = info_->GroupingFieldList();
  int count = grouping->Count();
  AValues = VarArrayCreate({0, count - 1}, varVariant);
  // Filled with Null before the range test, so a record outside the list, such as the new item
  // record, still yields a complete array. With three grouping fields the elements are 0 to 2.
  for (int i = 0; i < count; ++i) VarArrayPut(AValues, Null(), {i});
  if (ARecordIndex < 0 || ARecordIndex >= GetRecordCount()) return;
  for (int i = 0; i < count; ++i) {
    Variant value;
    GetGroupingValue(ARecordIndex, grouping->GetEntry(i).Field, value);
    VarArrayPut(AValues, value, {i});
  }
}

void TcxCustomDataController::GetDisplayText(int ARecordIndex, int AItemIndex, String& AText) {
  CheckRecordAndItem(ARecordIndex, AItemIndex);
  GetFieldDisplayText(ARecordIndex, GetItemField(AItemIndex), AText);
}

void TcxCustomDataController::GetValue(int ARecordIndex, int AItemIndex, Variant& AValue) {
  CheckRecordAndItem(ARecordIndex, AItemIndex);
  GetFieldValue(ARecordIndex, GetItemField(AItemIndex), AValue);
}

// The update bracket is closed on both paths, so a failing rebuild does not leave updates blocked.
void TcxCustomDataController::Refresh() {
  BeginUpdate();
  try {
    info_->Refresh();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Grid mode returns before the index check, so there even a bad index is ignored quietly.
// DataChanged is raised only when there was a place to write the text to.
void TcxCustomDataController::SetDisplayText(int ARecordIndex, int AItemIndex, const String& AText) {
  if (IsGridMode()) return;
  CheckRecordAndItem(ARecordIndex, AItemIndex);
  TcxCustomDataField* field = GetItemField(AItemIndex);
  if (HasRecordSource()) {
    provider_->SetSourceDisplayText(ARecordIndex, field, AText);
    DataChanged(dcField);
  } else if (TcxValueDef* def = field->GetValueDef()) {
    storage_->SetDisplayText(ARecordIndex, def, AText);
    DataChanged(dcField);
  }
}

// A negative count is taken as 0. With a record source the provider carries out the change and
// nothing is announced here.
void TcxCustomDataController::SetRecordCount(int ACount) {
  if (IsGridMode()) return;
  if (ACount < 0) ACount = 0;
  int old = GetRecordCount();
  if (ACount == old) return;
  if (HasRecordSource()) {
    provider_->SetRecordCount(ACount);
    return;
  }
  storage_->SetRecordCount(ACount);
  // The count is read again, because without an actual change there is no selection to correct and
  // nothing to announce.
  if (GetRecordCount() == old) return;
  info_->CorrectSelection();
  // Going from 7 records to 10 reports dcNew, from 10 to 7 dcDeleted.
  DataChanged(ACount > old ? dcNew : dcDeleted);
}

void TcxCustomDataController::SetValue(int ARecordIndex, int AItemIndex, const Variant& AValue) {
  if (IsGridMode()) return;
  CheckRecordAndItem(ARecordIndex, AItemIndex);
  TcxCustomDataField* field = GetItemField(AItemIndex);
  if (HasRecordSource()) {
    provider_->SetSourceValue(ARecordIndex, field, AValue);
    DataChanged(dcField);
  } else if (TcxValueDef* def = field->GetValueDef()) {
    storage_->SetValue(ARecordIndex, def, AValue);
    DataChanged(dcField);
  }
}

void TcxCustomDataController::Append() {
  if (provider_->CanAppend()) provider_->Append();
}

void TcxCustomDataController::Cancel() {
  if (provider_->IsEditing()) provider_->Cancel();
}

// More than a query: once the checks pass, the last step asks the provider to put the record into
// edit.
bool TcxCustomDataController::CanInitEditing(int AItemIndex) {
  CheckItemIndex(AItemIndex);
  if (!provider_->CanModify()) return false;
  if (!GetItemField(AItemIndex)->CanEditValue(GetItemValueSource(AItemIndex))) return false;
  return provider_->EditRecord(GetEditingRecordIndex());
}

void TcxCustomDataController::DeleteFocused() {
  int row = GetFocusedRowIndex();
  if (row < 0 || !provider_->CanDelete()) return;
  TcxRowInfo info = GetRowInfo(row);
  // Levels below the number of grouping fields are group rows. With two such fields, levels 0 and
  // 1 are groups, whose records are all collected and deleted, while level 2 is a single record.
  if (info.Level < info_->GroupingFieldList()->Count()) {
    std::vector<int> records;
    groups_->AddRowRecords(records, row);
    provider_->DeleteRecords(records);
  } else {
    provider_->Delete();
  }
}

void TcxCustomDataController::DeleteSelection() {
  if (GetSelectedCount() == 0 || !provider_->CanDelete()) return;
  // With single selection the provider deletes its current record; otherwise it works through the
  // whole selection.
  if (IsSingleSelect())
    provider_->Delete();
  else
    provider_->DeleteSelection();
}

void TcxCustomDataController::Edit() {
  if (provider_->CanModify()) provider_->Edit();
}

Variant TcxCustomDataController::GetEditValue(int AItemIndex, TcxEditValueSource AValueSource) {
  CheckItemIndex(AItemIndex);
  // A focused new item row shows nothing until its edit has begun, so leftover values are not read
  // from its record.
  if (newItemRowEnabled_ && IsNewItemRowActive() && !provider_->IsEditing()) return Null();
  Variant value;
  provider_->GetEditValue(GetEditingRecordIndex(), GetItemField(AItemIndex), value, AValueSource);
  return value;
}

void TcxCustomDataController::Insert() {
  if (provider_->CanInsert()) provider_->Insert();
}

void TcxCustomDataController::Post() {
  // The post notifies the views, and one may free this controller.
  const std::shared_ptr<bool> alive = alive_;
  if (provider_->IsEditing()) provider_->Post();
  // Reset even if no edit was open, but only while the controller still exists. The local copy of
  // the token stays readable after destruction, which sets it to false.
  if (*alive) provider_->AppendedRecordIndex = -1;
}

bool TcxCustomDataController::SetEditValue(int AItemIndex, const Variant& AValue,
                                           TcxEditValueSource AValueSource) {
  if (!CanInitEditing(AItemIndex)) return false;
  // The index is read after CanInitEditing, which may have begun the edit; from then on it is the
  // provider's editing record, not the focused one.
  return provider_->SetEditValue(GetEditingRecordIndex(), GetItemField(AItemIndex), AValueSource, AValue);
}

int TcxCustomDataController::GetEditingRecordIndex() {
  return provider_->IsEditing() ? provider_->EditingRecordIndex() : GetRecordIndexToEdit();
}

// Adds the internal record on first use, so merely asking for the index can change the storage.
// CheckRecordIndex does this too.
int TcxCustomDataController::GetNewItemRecordIndex() {
  if (newItemRecordIndex_ == 0) newItemRecordIndex_ = storage_->AddInternalRecord();
  return newItemRecordIndex_;
}

// ---------------------------------------------------------------------------------------------
// Items and records

void TcxCustomDataController::CheckItemIndex(int AIndex) {
  if (AIndex < 0 || AIndex >= GetItemCount()) cxRaiseDataControllerError(cxSDataItemIndexError);
}

void TcxCustomDataController::CheckRecordIndex(int AIndex) {
  int newItem = GetNewItemRecordIndex();
  // With 10 records, 0 to 9 pass and so does the new item record; 10 raises an error.
  if ((AIndex < 0 || AIndex >= GetRecordCount()) && AIndex != newItem)
    cxRaiseDataControllerError(cxSDataRecordIndexError);
}

TcxCustomDataField* TcxCustomDataController::GetItemField(int AItemIndex) {
  if (AItemIndex < 0 || AItemIndex >= fields_->GetItemCount())
    cxRaiseDataControllerError(cxSDataItemIndexError);
  TObject* item = GetItem(AItemIndex);
  TcxCustomDataField* field = fields_->GetItem(AItemIndex);
  // Items are normally kept in the field list in item order.
  if (field->Item() == item) return field;
  TcxCustomDataField* found = fields_->FindByItem(item);
  // Reached when the item order and the field order differ. If no field holds the item, the one at
  // that position is returned, so the result is not null.
  return found ? found : field;
}

// The field's own position is tried first and confirmed by its item; only a mismatch costs a scan.
// Returns -1 for null or for a field whose item is not in the list.
int TcxCustomDataController::GetItemFieldIndex(TcxCustomDataField* AField) {
  if (!AField) return -1;
  int index = fields_->IndexOf(AField);
  if (index >= 0 && index < GetItemCount() && GetItem(index) == AField->Item()) return index;
  for (int i = 0; i < GetItemCount(); ++i)
    if (GetItem(i) == AField->Item()) return i;
  return -1;
}

TcxValueTypeClass TcxCustomDataController::GetItemValueTypeClass(int AIndex) {
  CheckItemIndex(AIndex);
  return GetItemField(AIndex)->GetValueTypeClass();
}

// An appended record moves no other, so master indexes need no shift. With a record source, the
// provider returns the index and nothing is announced here.
int TcxCustomDataController::AppendRecord() {
  if (HasRecordSource()) return provider_->AppendRecordToSource();
  int index = storage_->AppendRecord();
  DataChanged(dcNew);
  return index;
}

int TcxCustomDataController::InsertRecord(int AIndex) {
  // An index equal to the record count is allowed and inserts at the end.
  if (AIndex < 0 || AIndex > GetRecordCount()) cxRaiseDataControllerError(cxSDataRecordIndexError);
  if (HasRecordSource()) return provider_->InsertRecordToSource(AIndex);
  storage_->InsertRecord(AIndex);
  RecordInserted(AIndex);
  DataChanged(dcNew);
  return AIndex;
}

void TcxCustomDataController::DeleteRecord(int AIndex) {
  CheckRecordIndex(AIndex);
  if (HasRecordSource()) {
    provider_->DeleteRecordFromSource(AIndex);
    return;
  }
  // The order matters: info_ is told while the index still names the record, and RecordDeleted
  // runs after the removal because it reads details at their new positions. The selection is
  // corrected before DataChanged lets others look at it.
  info_->RecordDeleting(AIndex);
  storage_->DeleteRecord(AIndex);
  RecordDeleted(AIndex);
  info_->CorrectSelection();
  // The new item record can be deleted as well; its index is then forgotten so that a fresh one is
  // added on demand.
  if (newItemRecordIndex_ == AIndex) newItemRecordIndex_ = 0;
  DataChanged(dcDeleted);
}

// Writes to storage even when a record source is in use, and raises no DataChanged; the caller has
// to announce the change if needed.
void TcxCustomDataController::SetFieldValueToStorage(int ARecordIndex, TcxCustomDataField* AField,
                                                     const Variant& AValue) {
  if (TcxValueDef* def = AField->GetValueDef()) storage_->SetValue(ARecordIndex, def, AValue);
}

// At least one level is compared, even if 0 is passed. The position found is a place in the record
// list and is translated into a record index; -1 means no such group.
int TcxCustomDataController::FindGroupRecord(int AValuesRecord, int ALevelCount) {
  int position = info_->FindGroupPositionPublic(AValuesRecord, std::max(ALevelCount, 1));
  return position < 0 ? -1 : info_->GetRecordListItem(position);
}

void TcxCustomDataController::PrepareSorting() {
  TcxSortingFieldList* list = info_->TotalSortingFieldList();
  for (int i = 0; i < list->Count(); ++i) {
    TcxCustomDataField* field = list->GetEntry(i).Field;
    // Cleared first because IsValueCompareNeeded returns a stored mode unchanged, and a leftover
    // would simply confirm itself.
    field->SortMode = 0;
    field->SortMode = !IsValueCompareNeeded(field) ? -1 : (IsSortByDisplayText(field) ? 2 : 1);
  }
}

// Has to follow each PrepareSorting; a mode left behind would hide later changes to the options or
// to the field.
void TcxCustomDataController::UnprepareSorting() {
  TcxSortingFieldList* list = info_->TotalSortingFieldList();
  for (int i = 0; i < list->Count(); ++i) list->GetEntry(i).Field->SortMode = 0;
}

// Scans from record 0 and returns the first one equal to AValuesRecord in all given fields, or -1.
// An empty field list gives -1 and does not match everything. If AValuesRecord lies in the normal
// range, it takes part in the scan and can be its own match.
int TcxCustomDataController::FindRecordByValues(int AValuesRecord,
                                                const std::vector<TcxCustomDataField*>& AFields) {
  if (AFields.empty()) return -1;
  for (auto* field : AFields) {
    // Replaces any mode set by PrepareSorting and ends at 0, so this must not run in the middle of
    // a prepared sort on the same fields.
    field->SortMode = 0;
    field->SortMode = !IsValueCompareNeeded(field) ? -1 : (IsSortByDisplayText(field) ? 2 : 1);
  }
  int result = -1;
  try {
    for (int record = 0; record < GetRecordCount() && result < 0; ++record) {
      bool equal = true;
      for (auto* field : AFields)
        if (CompareRecordValues(record, AValuesRecord, field) != 0) {
          equal = false;
          break;
        }
      if (equal) result = record;
    }
  } catch (...) {
    // The modes live on fields shared with sorting, so they are cleared when a comparison throws,
    // too.
    for (auto* field : AFields) field->SortMode = 0;
    throw;
  }
  for (auto* field : AFields) field->SortMode = 0;
  return result;
}
