// The unbound provider: the edit, insert, post, cancel and delete state machine, and the record
// source hand-off.
#include <algorithm>

#include "cx/data/cxCustomData.h"
#include "cx/data/cxDataConsts.h"
#include "cx/data/cxDataUtils.h"

// Runs editing for unbound data and passes record access on to an optional record source. An edit
// goes from BeginEditing or BeginInserting through SetEditValue to Post or Cancel, and both of
// these lead to EndEditing, which resets the state. What happens there depends on which record is
// edited, whether it was inserted and whether it was modified. Internal records, such as the edit
// copy and the new item record, have negative indexes, and 0 stands for none. Controller calls may
// run handlers that destroy the provider, so the longer operations take an alive token first and
// test it before going on.
TRENVIK_IMPLEMENT_CLASS(TcxCustomRecordSource)
TRENVIK_IMPLEMENT_CLASS(TcxCustomDataProvider)

TcxCustomDataProvider::TcxCustomDataProvider(TcxCustomDataController* ADataController)
    : dataController_(ADataController) {}

TcxCustomDataProvider::~TcxCustomDataProvider() {
  FreeEditBuffer();
  if (recordSource_ && recordSource_->OwnerProvider == this) recordSource_->OwnerProvider = nullptr;
  recordSource_ = nullptr;
}

void TcxCustomDataProvider::FreeEditBuffer() {
  // Internal records have negative indexes, so 0 means that there is no copy to free. The storage
  // may be absent.
  if (editBufferRecord_ < 0 && dataController_->DataStorage())
    dataController_->DataStorage()->DeleteRecord(editBufferRecord_);
  editBufferRecord_ = 0;
}

// The first provider to take a source becomes its owner, and another one leaves that ownership
// alone, so a source can serve several providers. For this reason Provider is set anew before
// calls into the source.
void TcxCustomDataProvider::SetRecordSource(TcxCustomRecordSource* ASource) {
  if (!IsCustomDataSourceSupported() || ASource == recordSource_) return;
  if (recordSource_ && recordSource_->OwnerProvider == this) recordSource_->OwnerProvider = nullptr;
  recordSource_ = ASource;
  if (recordSource_ && !recordSource_->OwnerProvider) recordSource_->OwnerProvider = this;
  if (!dataController_->IsDestroying()) dataController_->UpdateStorage();
}

void TcxCustomDataProvider::LoadRecordsFromSource() {
  recordSource_->Provider = this;
  recordSource_->LoadRecordHandles();
}

bool TcxCustomDataProvider::CanDelete() { return dataController_->GetRecordCount() > 0; }

bool TcxCustomDataProvider::EditRecord(int ARecordIndex) {
  dataController_->CheckRecordIndex(ARecordIndex);
  if (!IsEditing()) DoEdit();
  if (IsEditing()) SetChanging();
  return true;
}

void TcxCustomDataProvider::BeginEditing() {
  // Editing in the new item row means adding a record, so it becomes an insert unless one is
  // already running.
  if (dataController_->NewItemRowEnabled() && dataController_->IsNewItemRowActive() && !IsInserting()) {
    Insert();
    return;
  }
  editingRecordIndex_ = dataController_->GetRecordIndexToEdit();
  if (editingRecordIndex_ == NoRecordIndex) return;
  // The copy is what Cancel puts back. An inserted record needs none, as cancelling deletes it. An
  // existing buffer record is used again.
  if (!IsActiveDataSet() && !IsInserting()) {
    if (editBufferRecord_ == 0) editBufferRecord_ = dataController_->DataStorage()->AddInternalRecord();
    dataController_->CopyRecord(editingRecordIndex_, editBufferRecord_);
  }
  dataController_->Change(dccLayout);
}

void TcxCustomDataProvider::BeginInserting(bool AAppend) {
  // A fresh insert without input is still open, so it is kept and no second record is added.
  if (!IsActiveDataSet() && IsInserting() && !changing_ && !IsModified()) return;
  TcxCustomDataController* dc = dataController_;
  // The post and the update's end notify the views, and one may free the controller, and this
  // provider with it.
  const std::shared_ptr<bool> alive = dc->AliveToken();
  if (IsEditing() && (changing_ || IsModified()) && !IsActiveDataSet()) {
    if (changing_) UpdateData();
    if (!*alive) return;
    Post();
    if (!*alive) return;
  }
  cxInUpdate(dc, [&] {
    // The record whose group values the new one takes over.
    int source;
    if (dc->NewItemRowEnabled()) {
      source = dc->GetFocusedRecordIndex();
      if (source < 0 && dc->GetRowCount() > 0) source = dc->GetRowRecordIndex(0);
      editingRecordIndex_ = dc->GetNewItemRecordIndex();
      dc->SetNewItemRowFocused(true);
    } else {
      if (!AAppend) dc->ClearSelection();
      // In grid mode no record is added here; the focused one is taken as the edited record.
      if (IsGridMode()) {
        source = dc->GetFocusedRecordIndex();
        editingRecordIndex_ = source;
      } else if (AAppend) {
        source = dc->GetLastRowRecordIndex();
        editingRecordIndex_ = dc->AppendRecord();
      } else {
        int row = dc->GetFocusedRowIndex();
        source = row < 0 ? 0 : dc->GetRowRecordIndex(row);
        editingRecordIndex_ = dc->InsertRecord(source);
        // The insert moved the focused record down by one: its group values are the ones to take.
        source = editingRecordIndex_ + 1;
      }
    }
    Variant groupValues;
    dc->GetGroupValues(source, groupValues);
    AssignDefaultValues(editingRecordIndex_, groupValues);
    ClearChanging();
    inserting_ = true;
  });
  if (*alive) dc->ChangeFocusedRecordIndex(editingRecordIndex_);
}

// Group values are indexed by grouping level. With grouping by two fields, values 0 and 1 go to
// the first and second field, so the new record falls into the same group. Without grouping or
// without the option the record stays as it is.
void TcxCustomDataProvider::AssignDefaultValues(int ARecordIndex, const Variant& AGroupValues) {
  TcxCustomDataControllerInfo* info = dataController_->DataControllerInfo();
  int count = info->GroupingFieldList()->Count();
  if (count == 0 || !dataController_->GetOptions().Contains(dcoAssignGroupingValues)) return;
  for (int i = 0; i < count; ++i)
    AssignValue(ARecordIndex, info->GroupingFieldList()->GetEntry(i).Field, VarArrayGet(AGroupValues, {i}));
}

// Unlike SetEditValue this does not itself call SetModified; Post cancels an insert that is not
// marked as modified.
void TcxCustomDataProvider::AssignValue(int ARecordIndex, TcxCustomDataField* AField, const Variant& AValue) {
  dataController_->SetValue(ARecordIndex, dataController_->GetItemFieldIndex(AField), AValue);
}

bool TcxCustomDataProvider::SetEditValue(int ARecordIndex, TcxCustomDataField* AField,
                                         TcxEditValueSource AValueSource, const Variant& AValue) {
  Variant value = AValue;
  // An emptied text editor stands for no value, so Null is stored and not an empty string. Other
  // value sources are stored as given, an empty string included.
  if (AValueSource == evsText && VarToStr(AValue).empty()) value = Null();
  dataController_->SetValue(ARecordIndex, dataController_->GetItemFieldIndex(AField), value);
  SetModified();
  return true;
}

void TcxCustomDataProvider::GetEditValue(int ARecordIndex, TcxCustomDataField* AField, Variant& AValue,
                                         TcxEditValueSource) {
  if (ARecordIndex == NoRecordIndex) cxRaiseDataControllerError(cxSDataRecordIndexError);
  dataController_->GetFieldValue(ARecordIndex, AField, AValue);
}

void TcxCustomDataProvider::UpdateData() {
  if (changing_) dataController_->UpdateData();
  ClearChanging();
}

// Post, Cancel and the deletions change records and the focus, and each change notifies the views:
// a handler that frees the controller (and this provider with it) ends the operation there.

void TcxCustomDataProvider::Post() {
  const std::shared_ptr<bool> alive = dataController_->AliveToken();
  if (changing_) dataController_->UpdateData();
  if (!*alive) return;
  // An insert that was not modified is cancelled, so no untouched record stays behind; other edits
  // are kept.
  if (!IsInserting() || IsModified()) {
    // The new item row is edited in an internal record with a negative index. Posting appends a
    // real record and copies the content over; EndEditing then deletes the internal one, so the
    // copy has to come first.
    if (IsInserting() && dataController_->NewItemRowEnabled() && IsEditing()) {
      // Held in a local until the token is tested, since the member may be gone after the append.
      const int appended = dataController_->AppendRecord();
      if (!*alive) return;
      AppendedRecordIndex = appended;
      dataController_->CopyRecord(editingRecordIndex_, AppendedRecordIndex);
      if (!*alive) return;
    }
    EndEditing();
  } else {
    Cancel();
    if (!*alive) return;
  }
  DataChanged(dcRecord);
}

void TcxCustomDataProvider::Cancel() {
  const std::shared_ptr<bool> alive = dataController_->AliveToken();
  // The edited record may have gone in the meantime; then nothing is put back and only the state
  // is reset.
  if (IsEditing() && (editingRecordIndex_ < dataController_->GetRecordCount() ||
                      editingRecordIndex_ == dataController_->newItemRecordIndex_)) {
    if (IsInserting()) {
      int focused = dataController_->GetFocusedRecordIndex();
      dataController_->DeleteRecord(editingRecordIndex_);
      if (!*alive) return;
      // Deleting the last record leaves the focus one past the end: with the new record at 4 of
      // five, four remain and the focus goes to 3.
      if (focused >= dataController_->GetRecordCount())
        dataController_->ChangeFocusedRecordIndex(focused - 1);
    } else if (editBufferRecord_ != 0) {
      dataController_->CopyRecord(editBufferRecord_, editingRecordIndex_);
    }
    if (!*alive) return;
  }
  EndEditing();
}

void TcxCustomDataProvider::EndEditing() {
  // Tested before editingRecordIndex_ is reset below, as it tells whether the new item record was
  // the one in use. Zero means that there is none.
  if (IsEditing() && editingRecordIndex_ < 0 && editingRecordIndex_ == dataController_->newItemRecordIndex_) {
    dataController_->DataStorage()->DeleteRecord(editingRecordIndex_);
    dataController_->newItemRecordIndex_ = 0;
  }
  editingRecordIndex_ = NoRecordIndex;
  inserting_ = false;
  ClearChanging();
  ResetModified();
  FreeEditBuffer();
}

void TcxCustomDataProvider::Delete() {
  int row = dataController_->GetFocusedRowIndex();
  if (row < 0) return;
  const std::shared_ptr<bool> alive = dataController_->AliveToken();
  dataController_->DeleteRecord(dataController_->GetRowRecordIndex(row));
  if (*alive) dataController_->FocusAfterDelete();
}

void TcxCustomDataProvider::DeleteRecords(const std::vector<int>& AList) {
  // From the highest index down, each record once: a list in row order (a group's records after
  // sorting) would otherwise shift the later indexes onto other records.
  std::vector<int> records = AList;
  // The list 5, 2, 5 becomes 2, 5, and 5 is deleted before 2. The copy leaves the caller's list as
  // it was.
  std::sort(records.begin(), records.end());
  records.erase(std::unique(records.begin(), records.end()), records.end());
  const std::shared_ptr<bool> alive = dataController_->AliveToken();
  cxInUpdate(dataController_, [&] {
    for (size_t i = records.size(); i-- > 0;) dataController_->DeleteRecord(records[i]);
  });
  if (*alive) dataController_->FocusAfterDelete();
}

void TcxCustomDataProvider::DeleteSelection() {
  // Collected in full before the first deletion, since rows and selection change as records go.
  std::vector<int> list;
  int groupingCount = dataController_->DataControllerInfo()->GroupingFieldList()->Count();
  for (int i = 0; i < dataController_->GetSelectedCount(); ++i) {
    int row = dataController_->GetSelectedRowIndex(i);
    // A record kept selected inside a collapsed group has no row: only what is shown is deleted.
    if (row < 0) continue;
    int record;
    TcxRowInfo info = dataController_->GetRowInfo(row, record);
    // Levels below the grouping count are groups: with two grouping fields, levels 0 and 1 are
    // groups and 2 is a record. A selected group contributes the records it contains.
    if (info.Level < groupingCount)
      dataController_->Groups()->AddRowRecords(list, row);
    else
      list.push_back(record);
  }
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  const std::shared_ptr<bool> alive = dataController_->AliveToken();
  DeleteRecords(list);
  if (*alive) dataController_->ClearSelection();
}

// Reads the source's handle for a record from the handle field in the storage; -1 means that there
// is no such field or no stored handle.
int TcxCustomDataProvider::RecordHandle(int ARecordIndex) {
  TcxCustomDataField* field = dataController_->RecordHandleField();
  if (!field || !field->GetValueDef()) return -1;
  Variant v = dataController_->DataStorage()->GetValue(ARecordIndex, field->GetValueDef());
  return VarIsNull(v) ? -1 : v.AsInteger();
}

int TcxCustomDataProvider::RecordIndexOfHandle(int AHandle) {
  for (int i = 0; i < dataController_->GetRecordCount(); ++i)
    if (RecordHandle(i) == AHandle) return i;
  return -1;
}

// The source answers with a handle, which has to be in the storage by then to be found; otherwise
// the result is -1.
int TcxCustomDataProvider::AppendRecordToSource() {
  if (!recordSource_) return -1;
  recordSource_->Provider = this;
  return RecordIndexOfHandle(recordSource_->AppendRecord());
}

void TcxCustomDataProvider::DeleteRecordFromSource(int ARecordIndex) {
  recordSource_->Provider = this;
  recordSource_->DeleteRecord(RecordHandle(ARecordIndex));
}

int TcxCustomDataProvider::InsertRecordToSource(int ARecordIndex) {
  if (!recordSource_) return -1;
  recordSource_->Provider = this;
  int handle = recordSource_->IsInsertSupported() ? recordSource_->InsertRecord(RecordHandle(ARecordIndex))
                                                  : recordSource_->AppendRecord();
  return RecordIndexOfHandle(handle);
}

void TcxCustomDataProvider::GetSourceDisplayText(int ARecordIndex, TcxCustomDataField* AField,
                                                 String& AText) {
  AText.clear();
  if (!recordSource_) return;
  recordSource_->Provider = this;
  recordSource_->GetDisplayText(RecordHandle(ARecordIndex),
                                recordSource_->GetItemHandle(dataController_->GetItemFieldIndex(AField)),
                                AText);
}

void TcxCustomDataProvider::GetSourceValue(int ARecordIndex, TcxCustomDataField* AField, Variant& AValue) {
  AValue = Null();
  if (!recordSource_) return;
  recordSource_->Provider = this;
  recordSource_->GetValue(RecordHandle(ARecordIndex),
                          recordSource_->GetItemHandle(dataController_->GetItemFieldIndex(AField)), AValue);
}

void TcxCustomDataProvider::SetSourceValue(int ARecordIndex, TcxCustomDataField* AField,
                                           const Variant& AValue) {
  if (!recordSource_) return;
  recordSource_->Provider = this;
  recordSource_->SetValue(RecordHandle(ARecordIndex),
                          recordSource_->GetItemHandle(dataController_->GetItemFieldIndex(AField)), AValue);
}

void TcxCustomDataProvider::SetRecordCount(int ACount) {
  if (!recordSource_) return;
  recordSource_->Provider = this;
  recordSource_->SetRecordCount(ACount);
}

int TcxCustomDataProvider::CompareValues(int ARecordIndex1, int ARecordIndex2, TcxCustomDataField* AField) {
  TcxValueDef* def = AField->GetValueDef();
  if (!def) return 0;
  TcxDataStorage* storage = dataController_->DataStorage();
  if (ARecordIndex1 < 0 && ARecordIndex2 < 0)
    return storage->CompareRecords(ARecordIndex1, ARecordIndex2, def);
  // Returns whether the value is null and hands out its address. Negative indexes are read from
  // the storage even with a source, since internal records live there. GetValueBuffer answers true
  // for a value that exists, hence the negation.
  auto fetch = [&](int record, const void*& data) {
    if (record < 0 || !recordSource_) return storage->GetValuePointer(record, def, data);
    recordSource_->Provider = this;
    return !recordSource_->GetValueBuffer(
        RecordHandle(record), recordSource_->GetItemHandle(dataController_->GetItemFieldIndex(AField)), data);
  };
  const void *d1 = nullptr, *d2 = nullptr;
  bool null1 = fetch(ARecordIndex1, d1), null2 = fetch(ARecordIndex2, d2);
  // Both addresses are used together here, so the second fetch must not disturb what the first one
  // returned.
  return def->CompareValues(null1, null2, d1, d2);
}

int TcxCustomDataProvider::NativeCompare(int ARecordIndex1, int ARecordIndex2, TcxCustomDataField* AField) {
  recordSource_->Provider = this;
  return recordSource_->NativeCompare(
      RecordHandle(ARecordIndex1), RecordHandle(ARecordIndex2),
      recordSource_->GetItemHandle(dataController_->GetItemFieldIndex(AField)));
}

// The controller's handlers, reached from each report below, may free it and this provider with it.

void TcxCustomDataProvider::ActiveChanged(bool AActive) {
  const std::shared_ptr<bool> alive = dataController_->AliveToken();
  dataController_->ActiveChanged(AActive);
  if (*alive) ClearChanging();
}

void TcxCustomDataProvider::DataChanged(int AKind) {
  const std::shared_ptr<bool> alive = dataController_->AliveToken();
  // A report made while locked is dropped, not kept for later, but the changing mark is cleared
  // all the same.
  if (lockCount_ == 0) dataController_->DataChanged(AKind);
  if (*alive) ClearChanging();
}

void TcxCustomDataProvider::DataScrolled(int ADistance) {
  const std::shared_ptr<bool> alive = dataController_->AliveToken();
  dataController_->DataScrolled(ADistance);
  if (*alive) ClearChanging();
}

void TcxCustomDataProvider::LayoutChanged(int AKind) { dataController_->LayoutChanged(AKind); }
