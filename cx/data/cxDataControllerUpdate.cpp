// The controller's update cycle, loading, reports from the data side and notifications.
#include <algorithm>
#include <memory>
#include <utility>

#include "cx/data/cxCustomData.h"
#include "cx/data/cxDataUtils.h"
#include "platform/rtl/ScopeExit.h"

// Collects change flags in changes_ and turns them into view updates and events once no update
// lock is held. Change adds flags, CheckChanges holds them back while info_ is locked, and
// ProcessChanges sends them in a fixed order; EndUpdate makes the same check after unlocking. A
// reload asked for under a lock is kept in pendingReload_ and run before the flags go out.
// Handlers may free the controller, so the notifying methods hold a copy of alive_ and stop when
// it reads false. The rest loads records from the provider into the storage and answers the
// provider's reports of changes.
void TcxCustomDataController::BeginUpdate() { info_->BeginUpdate(); }

void TcxCustomDataController::EndUpdate() {
  const std::shared_ptr<bool> alive = alive_;
  info_->EndUpdate();
  // Ending the update may free the controller, so no member may be read before the local copy of
  // the token confirms that it lives.
  if (*alive) CheckChanges();
}

// Under a lock the flags only pile up; the EndUpdate that releases the last lock sends them
// together.
void TcxCustomDataController::Change(Word AFlags) {
  changes_ |= AFlags;
  CheckChanges();
}

void TcxCustomDataController::CheckChanges() {
  if (destroying_ || changes_ == 0 || info_->LockCount() > 0) return;
  if (pendingReload_) {
    // Must be cleared before LayoutChanged, which ends in Reload: that skips LoadData as long as
    // pendingReload_ is set.
    pendingReload_ = false;
    LayoutChanged(1);
  }
  ProcessChanges();
}

void TcxCustomDataController::ProcessChanges() {
  Word flags = changes_;
  // Taken and cleared before any handler runs, so a change raised by a handler starts a round of
  // its own instead of being wiped at the end of this one. The flags can be zero here when the
  // reload in CheckChanges has already sent them in a nested round.
  changes_ = 0;
  if (flags == 0) return;
  // Every handler below may free the controller: the round ends at the first that does.
  const std::shared_ptr<bool> alive = alive_;
  // A data change covers the layout kinds: with dccData and dccLayout both set, only the data
  // message is sent.
  if (flags & dccData) {
    UpdateControl(std::make_unique<TcxDataChangedInfo>().get());
    if (!*alive) return;
    DoDataChanged();
  } else if (flags & (dccLayout | dccDetail | dccSummary)) {
    UpdateControl(std::make_unique<TcxLayoutChangedInfo>().get());
  }
  if (!*alive) return;
  if (flags & dccFocus) NotifyFocusChanged();
  if (!*alive) return;
  if (flags & dccSelection) NotifySelectionChanged();
  if (!*alive) return;
  if (flags & dccSearch) UpdateControl(std::make_unique<TcxSearchChangedInfo>().get());
  if (!*alive) return;
  bool reading = owner_ && owner_->ComponentState().Contains(csReading);
  if ((flags & dccGrouping) && !reading && OnGroupingChanged) OnGroupingChanged(this);
  if (!*alive) return;
  // The guard keeps a handler that sorts again from being called within its own call. While the
  // owner is being read, the grouping and sorting events are not fired at all.
  if ((flags & dccSorting) && !reading && !sortingEventGuard_ && OnSortingChanged) {
    sortingEventGuard_ = true;
    try {
      OnSortingChanged(this);
    } catch (...) {
      // The guard is a member, so after an exception it may be reset only if the handler did not
      // free the controller.
      if (*alive) sortingEventGuard_ = false;
      throw;
    }
    if (!*alive) return;
    sortingEventGuard_ = false;
  }
  // Only a clone's load asks for this.
  if ((flags & dccSyncMasterRecord) && GetDetailRole() == 2)
    GetPatternDataController()->SyncFocusedRecordAfterRowsChanged();
}

void TcxCustomDataController::UpdateControl(TcxUpdateControlInfo* AInfo) {
  if (OnUpdateControl) OnUpdateControl(AInfo);
}

void TcxCustomDataController::NotifyFocusChanged() {
  const std::shared_ptr<bool> alive = alive_;
  TcxDataFocusingInfo* prev = info_->PrevFocusingInfo();
  TcxDataFocusingInfo* focus = info_->FocusingInfo();
  if (prev->RowIndex != focus->RowIndex) {
    UpdateControl(std::make_unique<TcxFocusedRowChangedInfo>(prev->RowIndex, focus->RowIndex).get());
    if (!*alive) return;
  }
  int focusedRecord = GetFocusedRecordIndex();
  // With no record before, none now and Changed not set, there is nothing to tell about the
  // record, even if the row index moved.
  if (prev->PrevRecordIndex >= 0 || focusedRecord >= 0 || prev->Changed) {
    UpdateControl(std::make_unique<TcxFocusedRecordChangedInfo>(
                      prev->PrevRecordIndex, prev->Changed, focus->RowIndex, prev->RowIndex, focusedRecord)
                      .get());
    if (!*alive) return;
    search_->Cancel();
    if (!*alive) return;
  }
  // Comes last because both messages above are built from the old state; from here on the current
  // focus is the previous one for the next round.
  prev->Assign(focus);
}

// Old and new row are named only when both the remembered and the current count are at most 1.
// Going from row 4 to row 7 reports 4 and 7; going from three selected rows to row 7 reports -1
// and -1.
void TcxCustomDataController::NotifySelectionChanged() {
  int count = GetSelectedCount();
  int single = -1, prevRow = -1, newRow = -1;
  if (count <= 1) {
    single = count == 1 ? GetSelectedRowIndex(0) : -1;
    if (lastSelectedCount_ <= 1) {
      prevRow = lastSelectedCount_ == 1 ? lastSingleSelectedRow_ : -1;
      newRow = single;
    }
  }
  const std::shared_ptr<bool> alive = alive_;
  UpdateControl(std::make_unique<TcxSelectionChangedInfo>(prevRow, newRow).get());
  if (!*alive) return;
  lastSelectedCount_ = count;
  lastSingleSelectedRow_ = single;
}

// Ids come from a rising counter and do not pass to a later listener, which lets FireDataChanged
// find handlers by id after the list has changed.
int TcxCustomDataController::AddDataChangedListener(TcxDataChangedListener AHandler) {
  int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(AHandler));
  return id;
}

void TcxCustomDataController::RemoveDataChangedListener(int AListenerId) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
    if (it->first == AListenerId) {
      listeners_.erase(it);
      return;
    }
}

void TcxCustomDataController::DoDataChanged() {
  if ((owner_ && owner_->ComponentState().Contains(csDestroying)) || (!OnDataChanged && listeners_.empty()))
    return;
  if (IsLoading()) {
    // While loading, the event is only remembered; Loaded calls DoDataChanged again for it.
    deferredDataChanged_ = true;
    return;
  }
  deferredDataChanged_ = false;
  FireDataChanged();
}

void TcxCustomDataController::FireDataChanged() {
  const std::shared_ptr<bool> alive = alive_;
  if (OnDataChanged) OnDataChanged(this);
  // During a locate in grid mode the listeners are left out, although OnDataChanged has been
  // called.
  if (!*alive || (IsGridMode() && provider_->LocateCount() > 0)) return;
  // A listener may remove itself or others (their owners freed): each is looked up again before
  // its call, and the called handler is a copy that outlives its removal.
  std::vector<int> ids;
  // The ids are taken before the first call, so a listener added by a handler waits for the next
  // round.
  ids.reserve(listeners_.size());
  for (const auto& listener : listeners_) ids.push_back(listener.first);
  for (int id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
    if (it == listeners_.end()) continue;
    TcxDataChangedListener handler = it->second;
    handler(this);
    if (!*alive) return;
  }
}

void TcxCustomDataController::Loaded() {
  filter_->Loaded();
  if (deferredDataChanged_) DoDataChanged();
  if (DeferredSummary) summary_->DoAfterSummary();
}

void TcxCustomDataController::AddLookupLink() {
  ++lookupLinkCount_;
  ChangePatternFlag(requestedPatternFlag_);
}

void TcxCustomDataController::RemoveLookupLink() {
  --lookupLinkCount_;
  ChangePatternFlag(requestedPatternFlag_);
}

void TcxCustomDataController::BeginLocate() {
  ++locateCount_;
  provider_->BeginLocate();
}

// Locates can nest: waiting dependents are told only when the outermost one ends.
void TcxCustomDataController::EndLocate() {
  --locateCount_;
  provider_->EndLocate();
  // Views on the same data that waited for the locate get their notifications now.
  if (locateCount_ == 0) NotifyPendingDependents();
}

// The storage is emptied first, so without available data it stays empty and the views are still
// told. A pattern controller loads no records, and grid mode loads only the provider's buffer.
void TcxCustomDataController::LoadData() {
  storage_->Clear();
  if (provider_->IsDataAvailable()) {
    if (!IsPattern()) {
      if (IsGridMode()) {
        storage_->CheckStructure();
        provider_->LoadGridModeBuffer();
      } else {
        // The walk moves the provider through its whole data, so the provider is locked and its
        // position saved before the first step and restored after the last.
        provider_->Lock();
        try {
          provider_->SavePosition();
          provider_->First();
          // Updating fields can change value definitions, so it has to precede CheckStructure and
          // the first record.
          if (provider_->FieldsChanged) UpdateFields();
          storage_->CheckStructure();
          // Records come either from the record source in one call or one by one through a reader;
          // with no reader none are added.
          if (HasRecordSource()) {
            provider_->LoadRecordsFromSource();
          } else if (std::unique_ptr<TcxValueDefReader> reader{provider_->CreateValueDefReader()}) {
            while (!provider_->IsEOF()) {
              int record = storage_->AppendRecord();
              storage_->ReadRecord(record, reader.get(), false);
              DoRecordLoaded(record);
              provider_->Next();
            }
          }
          provider_->RestorePosition();
        } catch (...) {
          provider_->Unlock();
          throw;
        }
        provider_->Unlock();
      }
    }
    // Done after the records are in, because the old selection and focus may point at records that
    // are gone.
    info_->CorrectSelection();
    SyncFocusedRecord();
  }
  Change(dccData);
  AfterLoadStorage();
}

void TcxCustomDataController::AfterLoadStorage() {
  if (GetDetailRole() == 2) Change(dccSyncMasterRecord);
  NotifyPendingDependents();
}

// Updating one field may destroy others, which shifts the list under the index. The pass then
// starts again and skips fields already done: if updating A destroys B, the second pass passes
// over A and goes on with C. Each restart has one more field done, so the loop ends.
void TcxCustomDataController::UpdateFields() {
  for (int i = 0; i < fields_->GetCount(); ++i) fields_->GetItem(i)->Done = false;
  bool again = true;
  while (again) {
    again = false;
    fields_->FieldDestroyed = false;
    for (int i = 0; i < fields_->GetCount(); ++i) {
      TcxCustomDataField* field = fields_->GetItem(i);
      if (field->Done) continue;
      DoUpdateField(field);
      field->Done = true;
      if (fields_->FieldDestroyed) {
        again = true;
        break;
      }
    }
  }
}

void TcxCustomDataController::UpdateStorage() {
  cxInUpdate(this, [&] {
    storage_->Clear();
    info_->CorrectSelection();
    storage_->SetStoredValuesOnly(HasRecordSource() || IsGridMode());
    if (!HasRecordSource()) {
      TcxCustomDataField* field = recordHandleField_;
      // The member is cleared before the delete, since the field's destructor reports back to the
      // controller through the field list.
      recordHandleField_ = nullptr;
      delete field;
    } else if (!recordHandleField_) {
      recordHandleField_ = CreateInternalField();
      recordHandleField_->SetValueTypeClass(TcxIntegerValueType::Class());
    }
    storageRecreated_ = true;
    // The update lock is still held here, so CheckReload records a pending reload and the loading
    // itself waits.
    LayoutChanged(2);
  });
}

void TcxCustomDataController::CheckReload(bool ARebindFields) {
  if (reloadGuard_) return;
  reloadGuard_ = true;
  // Reloading for a changed layout or activity: the data side did not move.
  const bool syncing = std::exchange(syncingAfterRowsChanged_, true);
  // The reload notifies the views, and one may free this controller: then nothing is put back.
  const std::shared_ptr<bool> alive = alive_;
  TScopeExit restore([&] {
    if (!*alive) return;
    syncingAfterRowsChanged_ = syncing;
    reloadGuard_ = false;
  });
  // Under a lock the flag makes Reload leave out LoadData; fields may still be rebound now, and
  // CheckChanges does the loading later.
  if (info_->LockCount() > 0) pendingReload_ = true;
  if (CanLoadData()) Reload(ARebindFields);
}

void TcxCustomDataController::Reload(bool ARebindFields) {
  cxInUpdate(this, [&] {
    if (CanLoadData()) {
      if (ARebindFields || provider_->CanUpdateFields()) UpdateFields();
      if (!pendingReload_) LoadData();
    }
    info_->Refresh();
    // Released inside the update, so that a layout change made by a view notified at its end is
    // not turned away by CheckReload.
    reloadGuard_ = false;
    storageRecreated_ = false;
  });
}

// Grouping can switch grid mode on or off, so the mode is read before and after Grouped is set,
// and the storage is rebuilt only if it differs.
void TcxCustomDataController::PrepareUpdate() {
  bool gridMode = IsGridMode();
  provider_->Grouped = info_->GroupingFieldList()->Count() > 0;
  if (IsGridMode() != gridMode) UpdateStorage();
}

void TcxCustomDataController::ActiveChanged(bool AActive) {
  active_ = AActive;
  CheckReload(provider_->IsDataAvailable());
}

// Only dcTotal reads the records again. For a new or deleted record the focus change is noted
// before the rows are refreshed; other kinds just refresh.
void TcxCustomDataController::DataChanged(int AKind) {
  switch (AKind) {
    case dcTotal:
      Reload(false);
      break;
    case dcNew:
    case dcDeleted:
      info_->FocusedRecordChanged(false);
      info_->Refresh();
      break;
    default:
      info_->Refresh();
  }
}

void TcxCustomDataController::DataScrolled(int) { SyncFocusedRecord(); }

// The argument is not used: calls with 1 and 2 lead to the same reload.
void TcxCustomDataController::LayoutChanged(int) { CheckReload(provider_->IsDataAvailable()); }

void TcxCustomDataController::SyncFocusedRecord() {
  // During a locate, a focus change under way in info_ must not be crossed by a sync from the
  // provider.
  if (provider_->LocateCount() > 0 && info_->Focusing()) return;
  info_->SyncFocusedRecord();
}

void TcxCustomDataController::SyncFocusedRecordAfterRowsChanged() {
  // The scope puts back the former value on exit, so a call made during CheckReload leaves its
  // mark standing.
  TValueScope rowsChanged(syncingAfterRowsChanged_, true);
  SyncFocusedRecord();
}
