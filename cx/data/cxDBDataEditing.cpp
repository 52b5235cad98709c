// Editing through the dataset: edit, insert, post, cancel, deletion and the smart refresh of the
// posted record.
#include <algorithm>

#include "cx/data/cxDBData.h"
#include "cx/data/cxVariants.h"
#include "platform/data/Field.h"

namespace {

TField* BoundField(TcxCustomDataField* AField) { return static_cast<TcxDBDataField*>(AField)->Field(); }

bool IsLookupWithKeys(TField* AField) { return AField->Lookup() && !AField->KeyFields().empty(); }

}  // namespace

bool TcxDBDataProvider::CanModify() {
  TDataSet* dataSet = GetDataSet();
  return dataSet && dataSet->Active() && dataSet->CanModify() && IsSyncMode();
}

bool TcxDBDataProvider::CanDelete() { return CanModify() && !GetDataSet()->IsEmpty(); }

bool TcxDBDataProvider::EditRecord(int) {
  bool result = false;
  WithFlag(inEdit_, [&] { result = dataLink_->Edit(); });
  if (result) SetChanging();
  return result;
}

// A record the controller appends is its own as one it inserts is: it takes the default values (a
// detail's master key among them) and no other clone of the dataset mirrors it.
void TcxDBDataProvider::Append() {
  TDataSet* dataSet = GetDataSet();
  if (!dataSet) return;
  // The dataset's append notifies the views, and one may free the controller, and this provider with it.
  WithFlag(inInsert_, DataController()->AliveToken(), [&] { dataSet->Append(); });
}

void TcxDBDataProvider::Cancel() {
  if (TDataSet* dataSet = GetDataSet()) dataSet->Cancel();
}

void TcxDBDataProvider::Edit() {
  if (TDataSet* dataSet = GetDataSet()) dataSet->Edit();
}

void TcxDBDataProvider::Post() {
  if (TDataSet* dataSet = GetDataSet()) dataSet->Post();
}

void TcxDBDataProvider::UpdateData() { dataLink_->UpdateData(); }

void TcxDBDataProvider::GetEditValue(int, TcxCustomDataField* AField, Variant& AValue,
                                     TcxEditValueSource AValueSource) {
  AValue = Null();
  TField* field = BoundField(AField);
  if (!field) return;
  if (AValueSource == evsText)
    AValue = Variant(field->Text());
  else if (AValueSource == evsKey && IsLookupWithKeys(field))
    AValue = GetDataSet()->FieldValues(field->KeyFields());
  else if (!field->IsNull())
    AValue = field->Value();
}

bool TcxDBDataProvider::SetEditValue(int, TcxCustomDataField* AField, TcxEditValueSource AValueSource,
                                     const Variant& AValue) {
  TField* field = BoundField(AField);
  if (!field) return false;
  if (AValueSource == evsText || field->OnSetText)
    field->SetText(VarIsNull(AValue) ? String() : VarToStr(AValue));
  else if (AValueSource == evsKey && IsLookupWithKeys(field))
    GetDataSet()->SetFieldValues(field->KeyFields(), AValue);
  else
    field->SetValue(AValue);
  return true;
}

void TcxDBDataProvider::AssignValue(int, TcxCustomDataField* AField, const Variant& AValue) {
  TField* field = BoundField(AField);
  if (!field) return;
  if (IsLookupWithKeys(field))
    GetDataSet()->SetFieldValues(field->KeyFields(), AValue);
  else
    field->SetValue(AValue);
}

void TcxDBDataProvider::AssignDefaultValues(int ARecordIndex, const Variant& AGroupValues) {
  TcxDBDataController* dc = DBDataController();
  if (inInsert_ || IsOtherInserting()) {
    TcxCustomDataProvider::AssignDefaultValues(ARecordIndex, AGroupValues);
    if (dc->GetOptions().Contains(dcoAssignMasterDetailKeys) && IsDetail() && !VarIsEmpty(dc->MasterKeyValues())) {
      std::vector<TField*> keys;
      dc->GetDetailKeyFields(keys);
      SetFieldValues(GetDataSet(), keys, dc->MasterKeyValues());
    }
  }
  dc->UpdateEditingRecord();
}

void TcxDBDataProvider::RecordChanged(TField*) {
  TDataSet* dataSet = GetDataSet();
  if (dataSet && dsEditModes.Contains(dataSet->State())) {
    // Its data-changed handlers may free the controller, and this provider with it.
    const std::shared_ptr<bool> alive = DataController()->AliveToken();
    DBDataController()->UpdateEditingRecord();
    if (!*alive) return;
  }
  ClearChanging();
}

void TcxDBDataProvider::ResetSmartRefresh() {
  ChangedRecordIndex = NoRecordIndex;
  AppendedRecordIndex = -1;
  Inserted = false;
}

void TcxDBDataProvider::RecordDeleted(int ARecordIndex) {
  if (ChangedRecordIndex == ARecordIndex) ResetSmartRefresh();
  if (DeletedRecordIndex == ARecordIndex) DeletedRecordIndex = -1;
}

// The deletions and the post of a pending edit below notify the views, and a handler may free the
// controller, and this provider with it: the operation ends there.

void TcxDBDataProvider::InsertWithPendingEdit() {
  TDataSet* dataSet = GetDataSet();
  const std::shared_ptr<bool> alive = DataController()->AliveToken();
  if (!IsSmartRefresh() && dataSet->State() == dsInsert) dataSet->CheckBrowseMode();
  if (!*alive) return;
  auto enabled = ControlsDisabledScope(dataSet);
  if (IsSmartRefresh()) {
    dataLink_->UpdateData();
    if (!*alive) return;
    if (dataSet->Modified())
      dataSet->Post();
    else
      dataSet->Cancel();
    if (!*alive) return;
    UpdateChangedRecord();
    if (!*alive) return;
    ResetSmartRefresh();
  }
  dataSet->Insert();
}

void TcxDBDataProvider::Insert() {
  TDataSet* dataSet = GetDataSet();
  if (!dataSet) return;
  // The dataset's insert notifies the views, and one may free the controller, and this provider with it.
  WithFlag(inInsert_, DataController()->AliveToken(), [&] {
    if (!dsEditModes.Contains(dataSet->State()))
      dataSet->Insert();
    else
      InsertWithPendingEdit();
  });
}

void TcxDBDataProvider::Delete() {
  TDataSet* dataSet = GetDataSet();
  if (!dataSet) return;
  if (!IsSmartRefresh()) {
    dataSet->Delete();
    return;
  }
  TcxCustomDataController* dc = DataController();
  DeletedRecordIndex = dc->GetFocusedRecordIndex();
  if (DeletedRecordIndex == -1) return;
  const std::shared_ptr<bool> alive = dc->AliveToken();
  dataSet->Delete();
  if (!*alive) return;
  if (IsSmartRefresh() && DeletedRecordIndex != -1 && DeletedRecordIndex < dc->GetRecordCount()) {
    dc->DeleteRecord(DeletedRecordIndex);
    if (!*alive) return;
    DeletedRecordIndex = -1;
    dc->SyncFocusedRecord();
  }
}

void TcxDBDataProvider::DeleteRecordsByKey(const std::vector<int>& AList) {
  TcxDBDataController* dc = DBDataController();
  TDataSet* dataSet = GetDataSet();
  std::vector<Variant> keys;
  keys.reserve(AList.size());
  for (int record : AList) keys.push_back(dc->GetKeyValues(record));
  bool smart = IsSmartRefresh();
  std::vector<TcxDBDataField*> keyFields;
  dc->KeyField()->GetFieldList(keyFields);
  const std::shared_ptr<bool> alive = dc->AliveToken();
  for (const Variant& key : keys) {
    const bool found = dataSet->Locate(dc->KeyFieldNames(), key, TLocateOptions{});
    if (!*alive) return;
    if (!found) continue;
    if (!smart) {
      dataSet->Delete();
      if (!*alive) return;
      continue;
    }
    // A dataset record without a loaded counterpart is left alone.
    int record = dc->FindRecordIndexByFields(keyFields);
    if (record == -1) continue;
    dataSet->Delete();
    if (!*alive) return;
    dc->DeleteRecord(record);
    if (!*alive) return;
  }
  if (smart) dc->SyncFocusedRecord();
}

// Without key navigation the records follow the dataset's order. Each listed record's bookmark is
// read before anything is deleted, and every deletion goes to its bookmark: after deleting the
// dataset's last record the cursor steps back, so relative moves would land on other records.
void TcxDBDataProvider::DeleteRecordsByPosition(const std::vector<int>& AList) {
  TDataSet* dataSet = GetDataSet();
  if (!DataController()->ChangeFocusedRecord(AList.back())) return;
  std::vector<TBookmarkStr> bookmarks(AList.size());
  int current = AList.back();
  for (size_t i = AList.size(); i-- > 0;) {
    dataSet->MoveBy(AList[i] - current);
    current = AList[i];
    bookmarks[i] = dataSet->Bookmark();
  }
  for (size_t i = bookmarks.size(); i-- > 0;) {
    if (!dataSet->BookmarkValid(bookmarks[i])) continue;
    dataSet->GotoBookmark(bookmarks[i]);
    dataSet->Delete();
  }
}

void TcxDBDataProvider::DeleteRecords(const std::vector<int>& AList) {
  TDataSet* dataSet = GetDataSet();
  if (!dataSet || AList.empty()) return;
  std::vector<int> records = AList;
  std::sort(records.begin(), records.end());
  records.erase(std::unique(records.begin(), records.end()), records.end());
  auto enabled = ControlsDisabledScope(dataSet);
  if (IsKeyNavigation())
    DeleteRecordsByKey(records);
  else
    DeleteRecordsByPosition(records);
}

void TcxDBDataProvider::DeleteSelection() {
  if (!IsGridMode()) {
    TcxCustomDataProvider::DeleteSelection();
    return;
  }
  TDataSet* dataSet = GetDataSet();
  TcxDBDataSelection* selection = DBDataController()->DBSelection();
  auto enabled = ControlsDisabledScope(dataSet);
  for (int i = static_cast<int>(selection->Bookmarks().size()); i-- > 0;) {
    dataSet->GotoBookmark(selection->Bookmarks()[static_cast<size_t>(i)]);
    dataSet->Delete();
    selection->Delete(i);
  }
}

// A record the filter hides has no row to focus, yet another control or code may still edit it in the
// dataset; with smart refresh nothing reloads after that post, so the edit goes to the loaded record
// holding the dataset's key, and the rows show the posted values.
int TcxDBDataController::GetRecordIndexToEdit() {
  int record = TcxCustomDataController::GetRecordIndexToEdit();
  if (record != NoRecordIndex || !DBProvider()->IsSmartRefresh()) return record;
  TDataSet* dataSet = GetDataSet();
  if (!dataSet || dataSet->State() != dsEdit) return record;
  int found = FindRecordIndexByKey(GetDataSetKeyValues());
  return found >= 0 ? found : NoRecordIndex;
}

void TcxDBDataController::UpdateEditingRecord() {
  TcxDBDataProvider* provider = DBProvider();
  int record = provider->EditingRecordIndex();
  if (record == NoRecordIndex) return;
  provider->ChangedRecordIndex = record;
  provider->Inserted = provider->IsInserting();
  TcxValueDefDBReader reader;
  DataStorage()->ReadRecord(record, &reader, true);
  provider->RecordLoaded(record);
  Change(dccData);
}

// Smart refresh after a post: only the posted record is re-read and placed again among the rows.
void TcxDBDataProvider::UpdateChangedRecord() {
  TcxDBDataController* dc = DBDataController();
  // The steps that notify the controller's handlers may free it, and this provider with it.
  const std::shared_ptr<bool> alive = dc->AliveToken();
  int record = dc->GetFocusedRecordIndex();
  // A post from the new-item row refreshed that row's internal record while it was edited; its
  // values now live in the record appended for it, which is the one to refresh.
  const bool fromNewItemRow = record < 0 && AppendedRecordIndex != -1;
  if (fromNewItemRow) record = AppendedRecordIndex;
  const bool changed = ChangedRecordIndex != NoRecordIndex &&
                       (ChangedRecordIndex == record || (fromNewItemRow && ChangedRecordIndex < 0));
  if (changed) {
    Variant oldKey = dc->GetKeyValues(record);
    Variant newKey = dc->GetDataSetKeyValues();
    if (cxVariantCompareEqual(oldKey, newKey)) {
      // The dataset's record as it holds it now: the values posted, or the old ones after a cancel.
      TcxValueDefDBReader reader;
      dc->DataStorage()->ReadRecord(record, &reader, true);
    } else {
      std::vector<TcxDBDataField*> keyFields;
      dc->KeyField()->GetFieldList(keyFields);
      int holder = dc->FindRecordIndexByFields(keyFields);
      TField* single = keyFields.size() == 1 ? keyFields[0]->Field() : nullptr;
      bool autoIncInsert = Inserted && VarIsNull(oldKey) && single && single->DataType() == ftAutoInc;
      TDataSet* dataSet = GetDataSet();
      bool datasetHoldsIt = !dataSet->IsEmpty() && (holder == -1 || holder == record);
      if (autoIncInsert && holder == -1 && dc->IsNewItemRowActive() && AppendedRecordIndex == -1) {
        record = dc->AppendRecord();
        dc->CopyRecord(dc->GetNewItemRecordIndex(), record);
      }
      if ((autoIncInsert && holder == -1) || datasetHoldsIt) {
        TcxValueDefDBReader reader;
        dc->DataStorage()->ReadRecord(record, &reader, true);
      } else {
        dc->DeleteRecord(record);
        if (!*alive) return;
        dc->SyncFocusedRecord();
        if (!*alive) return;
      }
    }
  }
  dc->Cancel();
  if (!*alive) return;
  dc->DataControllerInfo()->Refresh();
  if (!*alive) return;
  dc->SummaryChanged(false);
  if (!*alive) return;
  RefreshAfterCancel = false;
}
