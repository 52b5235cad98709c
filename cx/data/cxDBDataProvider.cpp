// The dataset provider: the registry of providers, state queries, loading, grid mode, navigation,
// locking and the saved position.
#include <algorithm>

#include "cx/data/cxDBData.h"
#include "cx/data/cxDataUtils.h"
#include "platform/data/Field.h"

// Ties a data controller to a dataset through a data link: it moves the dataset's cursor, reads
// field values and keeps either a record index or, in grid mode, a window of buffer rows.
// Providers on one dataset find each other through the shared registry, so one can tell that
// another is walking it. Lock and Unlock bracket such a walk; the outermost Unlock passes
// held-back notifications on to the providers that queued. Calls that can reach a view take the
// controller's alive token first and test it before touching members again.
TRENVIK_IMPLEMENT_CLASS(TcxDBDataProvider)
TRENVIK_IMPLEMENT_CLASS(TcxValueDefDBReader)

namespace {

// Every live provider; made by the first one and freed with the last.
std::vector<TcxDBDataProvider*>* gProviders = nullptr;

// Every value definition of a dataset controller is linked to one of its data fields.
TField* BoundField(TcxValueDef* AValueDef) {
  auto* field = static_cast<TcxDBDataField*>(AValueDef->Link());
  // Null when the definition has no link or its data field has no dataset field; the reader then
  // falls back on its base class.
  return field ? field->Field() : nullptr;
}

// Switches the link's active record to a buffer row for one read, and back on every path.
template <class F>
void AtBufferRow(TDataLink* ALink, int ARow, F&& ARead) {
  int saved = ALink->ActiveRecord();
  ALink->SetActiveRecord(ARow);
  TScopeExit closing([&] { ALink->SetActiveRecord(saved); });
  ARead();
}

}  // namespace

String TcxValueDefDBReader::GetDisplayText(TcxValueDef* AValueDef) {
  TField* field = BoundField(AValueDef);
  return field ? field->DisplayText() : TcxValueDefReader::GetDisplayText(AValueDef);
}

// Reads the record the dataset stands on, so the caller must have moved the cursor there first.
Variant TcxValueDefDBReader::GetValue(TcxValueDef* AValueDef) {
  TField* field = BoundField(AValueDef);
  // A null field reads as Null.
  return field ? field->Value() : TcxValueDefReader::GetValue(AValueDef);
}

bool TcxValueDefDBReader::IsValueSkipped(TcxValueDef* AValueDef) {
  auto* field = static_cast<TcxDBDataField*>(AValueDef->Link());
  return field && field->IsUnboundValue();
}

TcxDBDataProvider::TcxDBDataProvider(TcxCustomDataController* ADataController)
    : TcxCustomDataProvider(ADataController), dataLink_(std::make_unique<TcxDBDataLink>(this)) {
  if (!gProviders) gProviders = new std::vector<TcxDBDataProvider*>();
  // From here on FindSameDataSetProvider can return this provider to the others.
  gProviders->push_back(this);
}

TcxDBDataProvider::~TcxDBDataProvider() {
  // Another provider may have queued this one as a raw pointer, which its NotifyPendingDependents
  // would call after the destruction. This provider is still registered, so its own list is
  // searched as well.
  for (TcxDBDataProvider* other : *gProviders) {
    auto& list = other->pendingDependents_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  pendingDependents_.clear();
  // The link holds a pointer back to the provider, so it goes while the provider is still
  // registered and its members still exist.
  dataLink_.reset();
  gProviders->erase(std::remove(gProviders->begin(), gProviders->end(), this), gProviders->end());
  if (gProviders->empty()) {
    delete gProviders;
    // FindSameDataSetProvider tests the pointer for null, and the next constructor makes a new
    // list when it is.
    gProviders = nullptr;
  }
}

TcxDBDataController* TcxDBDataProvider::DBDataController() const {
  // The cast is unchecked: the provider must have been made for a TcxDBDataController.
  return static_cast<TcxDBDataController*>(DataController());
}

void TcxDBDataProvider::SetDataSource(TDataSource* ADataSource) {
  if (dataLink_->DataSource() != ADataSource) dataLink_->SetDataSource(ADataSource);
}

// Returns the first match in order of registration, or null when there is no dataset. The registry
// is iterated directly, so the predicate must not create or destroy a provider.
TcxDBDataProvider* TcxDBDataProvider::FindSameDataSetProvider(
    bool AIncludeSelf, const std::function<bool(TcxDBDataProvider*)>& APredicate) {
  TDataSet* dataSet = GetDataSet();
  if (!dataSet || !gProviders) return nullptr;
  for (TcxDBDataProvider* provider : *gProviders)
    if ((AIncludeSelf || provider != this) && provider->GetDataSet() == dataSet && APredicate(provider))
      return provider;
  return nullptr;
}

void TcxDBDataProvider::SetRefreshAfterCancelOnOthers() {
  // The predicate answers false each time, which turns the search into a visit of every provider
  // on the dataset, this one included. With the flag set, IsOtherWalking reports no walker, so
  // DataSetChanged goes on to a refresh instead of just a scroll.
  FindSameDataSetProvider(true, [](TcxDBDataProvider* p) {
    if (!p->DataController()->IsPattern()) p->RefreshAfterCancel = true;
    return false;
  });
}

bool TcxDBDataProvider::IsGridMode() {
  TDataSet* dataSet = GetDataSet();
  if (!dataSet) return false;
  // The option alone is not enough. Grouping, for example, turns grid mode off even while the
  // option stays set, so callers must ask here and not read the option.
  return DBDataController()->DataModeController()->GridMode() && !dataSet->IsUnidirectional() && !Grouped &&
         !DataController()->IsPattern();
}

bool TcxDBDataProvider::IsActiveDataSet() {
  TDataSet* dataSet = GetDataSet();
  return dataSet && dataSet->State() != dsInactive;
}

bool TcxDBDataProvider::IsOtherInserting() {
  return FindSameDataSetProvider(false, [](TcxDBDataProvider* p) { return p->inInsert_; }) != nullptr;
}

bool TcxDBDataProvider::IsDetail() { return DataController()->GetMasterRelation() != nullptr; }

// A detail has stricter terms than a master. With SyncMode on, no grid mode and no key navigation,
// a master on an active bidirectional dataset is synchronised but a detail is not. In SQL mode
// only the current detail follows the dataset.
bool TcxDBDataProvider::IsSyncMode() {
  TDataSet* dataSet = GetDataSet();
  TcxDBDataModeController* mode = DBDataController()->DataModeController();
  bool base = dataSet && dataSet->Active() && (IsGridMode() || mode->SyncMode()) && !dataSet->IsUnidirectional();
  if (!IsDetail()) return base;
  if (!mode->SyncDetails) return false;
  if (mode->DetailInSQLMode) return base && IsCurrentDetail();
  if (!IsKeyNavigation()) return base && IsGridMode();
  return base;
}

bool TcxDBDataProvider::IsDataAvailable() {
  TDataSet* dataSet = GetDataSet();
  // Disabled controls count as no data, so this is false during a walk, because Lock disables
  // them.
  return dataSet && dataSet->Active() && !dataSet->ControlsDisabled();
}

bool TcxDBDataProvider::CanUpdateFields() {
  TDataSet* dataSet = GetDataSet();
  // Default fields exist only while the dataset is open; fields defined in advance can be bound to
  // a closed one too.
  return dataSet && dataSet->FieldCount() > 0 && (dataSet->Active() || !dataSet->DefaultFields());
}

bool TcxDBDataProvider::IsBOF() {
  TDataSet* dataSet = GetDataSet();
  return dataSet && dataSet->Bof();
}

bool TcxDBDataProvider::IsEOF() {
  TDataSet* dataSet = GetDataSet();
  if (!dataSet) return false;
  if (IsDetail() && !IsGridMode()) {
    TcxDBDataController* dc = DBDataController();
    // Without master key values there are no detail rows, so a load ends before reading anything.
    if (VarIsEmpty(dc->MasterKeyValues())) return true;
    if (dataSet->Eof()) return true;
    // Without SQL mode the detail dataset is ordered by its detail key: reading stops at the first
    // record of another master.
    return !dsEditModes.Contains(dataSet->State()) && dc->IsDetailKeyChanged();
  }
  return dataSet->Eof();
}

bool TcxDBDataProvider::IsEditing() {
  TDataSet* dataSet = GetDataSet();
  return dataSet && dsEditModes.Contains(dataSet->State());
}

bool TcxDBDataProvider::IsInserting() {
  TDataSet* dataSet = GetDataSet();
  return dataSet && dataSet->State() == dsInsert;
}

bool TcxDBDataProvider::IsModified() {
  TDataSet* dataSet = GetDataSet();
  return dataSet && dataSet->Modified();
}

bool TcxDBDataProvider::IsKeyNavigation() { return DBDataController()->IsKeyNavigation(); }

bool TcxDBDataProvider::IsSmartRefresh() {
  return IsKeyNavigation() && DBDataController()->DataModeController()->SmartRefresh();
}

bool TcxDBDataProvider::IsUnidirectional() {
  TDataSet* dataSet = GetDataSet();
  return dataSet && dataSet->IsUnidirectional();
}

int TcxDBDataProvider::GetGridModeBufferCount() {
  return DBDataController()->DataModeController()->GridModeBufferCount();
}

// Called with the cursor still on the record just loaded. The record whose bookmark equals the one
// from SavePosition gives ActiveRecordIndex, so the load finds the old current record at its new
// index.
void TcxDBDataProvider::RecordLoaded(int ARecordIndex) {
  if (IsGridMode() || IsKeyNavigation() || saved_.Bookmark.empty()) return;
  TDataSet* dataSet = GetDataSet();
  if (dataSet->CompareBookmarks(dataSet->Bookmark(), saved_.Bookmark) == 0) ActiveRecordIndex = ARecordIndex;
}

void TcxDBDataProvider::First() {
  WithFlag(inFirst_, [&] {
    TcxCustomDataProvider::First();
    TDataSet* dataSet = GetDataSet();
    if (!dataSet) return;
    if (!IsDetail() || IsGridMode()) {
      dataSet->First();
      return;
    }
    TcxDBDataController* dc = DBDataController();
    // With no master key there is nothing to position on, so the dataset's cursor is left alone.
    if (VarIsEmpty(dc->MasterKeyValues())) return;
    bool reopened = false;
    DoDetailFirst(dc->EffectiveDetailKeyFieldNames(), dc->MasterKeyValues(), reopened);
    // A bookmark taken before the reopening belongs to the old result set, so the position is
    // saved again from the new one.
    if (reopened) SavePosition();
    TakeDetailDataSet();
  });
}

void TcxDBDataProvider::Prior() {
  if (TDataSet* dataSet = GetDataSet()) dataSet->Prior();
}

void TcxDBDataProvider::Next() {
  if (TDataSet* dataSet = GetDataSet()) dataSet->Next();
}

void TcxDBDataProvider::Last() {
  if (TDataSet* dataSet = GetDataSet()) dataSet->Last();
}

void TcxDBDataProvider::MoveBy(int ADistance) {
  if (TDataSet* dataSet = GetDataSet()) dataSet->MoveBy(ADistance);
}

void TcxDBDataProvider::ScrollBuffer(int ADistance) {
  if (!IsGridMode() || ADistance == 0 || !IsDataAvailable()) return;
  TDataSet* dataSet = GetDataSet();
  int active = dataLink_->ActiveRecord();
  // The view told of the moved window may free the controller, and this provider with it.
  TcxCustomDataController* dc = DataController();
  const std::shared_ptr<bool> alive = dc->AliveToken();
  // The distance counts from the edge of the window, not from the active row. With 10 rows and row
  // 3 active, a distance of 1 moves by 1 + 10 - 3 - 1 = 7, to one row below the last; -1 moves by
  // -4, to one row above the first.
  if (ADistance < 0)
    dataSet->MoveBy(ADistance - active);
  else
    dataSet->MoveBy(ADistance + dataLink_->RecordCount() - active - 1);
  if (!*alive) return;
  dc->SyncSelectionInfo();
  dc->SetFocusedSelected(true);
}

void TcxDBDataProvider::SavePosition() {
  TDataSet* dataSet = GetDataSet();
  if (!dataSet) return;
  // Without bookmark support an empty one is stored, and RestorePosition and RecordLoaded then do
  // nothing.
  saved_.Bookmark = dataSet->BookmarkAvailable() ? dataSet->Bookmark() : TBookmarkStr();
  saved_.ActiveRecord = dataSet->ActiveRecord();
  saved_.Bof = dataSet->Bof();
  saved_.Eof = dataSet->Eof();
}

void TcxDBDataProvider::RestorePosition() {
  TDataSet* dataSet = GetDataSet();
  // If the saved record is gone, the cursor stays where it is.
  if (!dataSet || saved_.Bookmark.empty() || !dataSet->BookmarkValid(saved_.Bookmark)) return;
  dataSet->GotoBookmark(saved_.Bookmark);
  // Rebuild the buffer window with the record at its old row.
  int saved = saved_.ActiveRecord;
  // Overshooting one edge and coming back fixes the row. With 10 buffers, saved row 3 and the
  // record now at row 5, moving by 6 pushes it past the bottom, so the cursor ends at row 9, and
  // moving by -6 lands on row 3. If the saved row is lower in the window than the present one, the
  // top edge serves the same way. Near the ends of the dataset there may be too few records for
  // the exact row.
  int buffers = dataSet->BufferCount();
  if (saved < dataSet->ActiveRecord()) {
    dataSet->MoveBy(buffers - saved - 1);
    dataSet->MoveBy(saved - buffers + 1);
  } else if (saved > dataSet->ActiveRecord()) {
    dataSet->MoveBy(-saved);
    dataSet->MoveBy(saved);
  }
  // Going to a bookmark does not set Bof or Eof, even on the first or last record; a further Prior
  // or Next there sets the flag without leaving the record.
  if (saved_.Bof && !dataSet->Bof()) dataSet->Prior();
  if (saved_.Eof && !dataSet->Eof()) dataSet->Next();
}

void TcxDBDataProvider::BeginLocate() {
  TcxCustomDataProvider::BeginLocate();
  TDataSet* dataSet = GetDataSet();
  if (dataSet && dsEditModes.Contains(dataSet->State())) SetRefreshAfterCancelOnOthers();
}

void TcxDBDataProvider::Lock() {
  TcxCustomDataProvider::Lock();
  TDataSet* dataSet = GetDataSet();
  if (!dataSet) return;
  // Each Lock disables the controls once more and each Unlock enables them once, so nested locks
  // must be paired.
  dataSet->DisableControls();
  // A full walk starts from browse state: a pending edit of the dataset is given up.
  if (dataSet->Active() && dsEditModes.Contains(dataSet->State())) {
    // The flag is set before Cancel so that whatever the cancel notifies already finds it.
    SetRefreshAfterCancelOnOthers();
    dataSet->Cancel();
  }
}

void TcxDBDataProvider::Unlock() {
  // The dataset's held-back notification may reach a view that frees the controller, and this
  // provider with it.
  const std::shared_ptr<bool> alive = DataController()->AliveToken();
  // The controls come back while LockCount still counts this lock. Another provider notified here
  // therefore sees a blocker in its DataSetChanged and queues itself, and the call at the end
  // serves it.
  if (TDataSet* dataSet = GetDataSet()) dataSet->EnableControls();
  if (!*alive) return;
  TcxCustomDataProvider::Unlock();
  // The walk is over: the views whose dataset notifications waited for it get them now, once.
  if (LockCount() == 0) NotifyPendingDependents();
}

void TcxDBDataProvider::GetDisplayText(int ARecordIndex, TcxCustomDataField* AField, String& AText) {
  TField* field = static_cast<TcxDBDataField*>(AField)->Field();
  if (!field) {
    TcxCustomDataProvider::GetDisplayText(ARecordIndex, AField, AText);
    return;
  }
  // In grid mode a record index is a row of the link's buffer. An index outside the buffer, such
  // as the -1 passed by the search, means the dataset's current record, but only while inserting
  // or searching; otherwise the text is empty.
  if (ARecordIndex >= 0 && ARecordIndex < dataLink_->RecordCount())
    AtBufferRow(dataLink_.get(), ARecordIndex, [&] { AText = field->DisplayText(); });
  else if (IsInserting() || inSearch_)
    AText = field->DisplayText();
  else
    AText.clear();
}

void TcxDBDataProvider::GetValue(int ARecordIndex, TcxCustomDataField* AField, Variant& AValue) {
  TField* field = static_cast<TcxDBDataField*>(AField)->Field();
  // Shared by the buffer row and the current record, so both read the field the same way; an index
  // that fits neither gives Null.
  auto read = [&] { AValue = field->Value(); };
  if (!field)
    TcxCustomDataProvider::GetValue(ARecordIndex, AField, AValue);
  else if (ARecordIndex >= 0 && ARecordIndex < dataLink_->RecordCount())
    AtBufferRow(dataLink_.get(), ARecordIndex, read);
  else if (IsInserting() || inSearch_)
    read();
  else
    AValue = Null();
}

int TcxDBDataProvider::GetActiveRecordIndex() {
  // During an insert the active record is the one being edited. While the grid buffer is
  // refreshed, that index is not used: the new item row answers if it is active, otherwise the
  // tracked index.
  if (!inGridModeChanged_ && IsInserting()) return EditingRecordIndex();
  if (inGridModeChanged_ && IsInserting() && DataController()->IsNewItemRowActive())
    return DataController()->GetNewItemRecordIndex();
  return ActiveRecordIndex;
}

void TcxDBDataProvider::LoadGridModeBuffer() {
  if (!dataLink_->Active() || !IsGridMode()) return;
  dataLink_->SetBufferCount(GetGridModeBufferCount());
  // Just the number of records is set here, so that record indexes match the buffer rows from
  // which GetValue and GetDisplayText read.
  DataController()->DataStorage()->Clear();
  DataController()->DataStorage()->SetRecordCount(dataLink_->RecordCount());
  ActiveRecordIndex = dataLink_->ActiveRecord();
}

void TcxDBDataProvider::RefreshGridModeBuffer() {
  if (!dataLink_->Active() || !IsGridMode()) return;
  // Taken before the buffer is resized, to be compared with the new row count. An equal count is
  // reported as changed records with the focus synchronised; 20 rows becoming 19 is reported as a
  // total change.
  int count = DataController()->GetRecordCount();
  dataLink_->SetBufferCount(GetGridModeBufferCount());
  ActiveRecordIndex = dataLink_->ActiveRecord();
  if (count == dataLink_->RecordCount()) {
    DataChanged(dcRecord);
    DataController()->SyncFocusedRecord();
  } else {
    DataChanged(dcTotal);
  }
}

void TcxDBDataProvider::ActiveChanged(bool AActive) {
  // The reload notifies the views, and one may free the controller, and this provider with it.
  const std::shared_ptr<bool> alive = DataController()->AliveToken();
  TcxCustomDataProvider::ActiveChanged(AActive);
  if (!*alive) return;
  TDataSet* dataSet = GetDataSet();
  // Default fields are destroyed when the dataset closes, so the bindings to them must be dropped.
  if (dataSet && !dataSet->Active() && dataSet->DefaultFields()) DBDataController()->UnbindFields();
}

void TcxDBDataProvider::DataScrolled(int ADistance) {
  TcxCustomDataController* dc = DataController();
  if (IsGridMode()) {
    ActiveRecordIndex = dataLink_->ActiveRecord();
    if (ADistance != 0) {
      // The view told of the moved window may free the controller, and this provider with it.
      const std::shared_ptr<bool> alive = dc->AliveToken();
      dc->DataChanged(dcTotal);
      if (!*alive) return;
    }
    bool hasDetails = false;
    if (dc->Relations())
      for (int i = 0; i < dc->Relations()->GetCount(); ++i)
        hasDetails = hasDetails || dc->Relations()->GetItem(i)->DetailDataController != nullptr;
    // The rows are a window that moves with the dataset, so no row keeps its detail open.
    if (hasDetails) dc->CollapseDetailObjects();
  } else {
    // Outside grid mode the index covers all loaded records and moves with the cursor: index 4 and
    // a distance of 2 give 6.
    ActiveRecordIndex += ADistance;
  }
  TcxCustomDataProvider::DataScrolled(ADistance);
}

void TcxDBDataProvider::LayoutChanged(int AKind) {
  bool lockedDetail = FindSameDataSetProvider(true, [](TcxDBDataProvider* p) {
                        return p->LockCount() > 0 && p->IsDetail();
                      }) != nullptr;
  // While a detail on this dataset is locked for a walk, the full layout change is held off, and
  // at most the fields are updated.
  if (lockedDetail) {
    if (IsDataAvailable()) DataController()->UpdateFields();
    return;
  }
  TcxCustomDataProvider::LayoutChanged(AKind);
}

// Grid-mode search: the dataset is walked from the current record, wrapping around once.
bool TcxDBDataProvider::IncrementalSearch(const String& AText, bool AForward, bool ANext) {
  TDataSet* dataSet = GetDataSet();
  // An edit in progress also refuses the search, because Lock would cancel it.
  if (!dataSet || !dataSet->Active() || (dataSet->Bof() && dataSet->Eof()) || IsEditing()) return false;
  TcxCustomDataController* dc = DataController();
  // Moving the focus may reach a view that frees the controller, and this provider with it.
  const std::shared_ptr<bool> alive = dc->AliveToken();
  int item = dc->GetItemFieldIndex(dc->SearchField);
  auto matches = [&] {
    String text;
    // The flag lets GetDisplayText answer for index -1 with the dataset's current record.
    WithFlag(inSearch_, [&] { dc->GetSearchDisplayText(-1, item, text); });
    return cxTextStartsWith(text, AText, true);
  };
  // A search that is not for the next match may stay on the current record, and then needs neither
  // lock nor walk.
  if (!ANext && matches()) {
    dc->SyncFocusedRecord();
    return true;
  }
  bool found = false;
  {
    Lock();
    TScopeExit unlock([this, &alive] {
      if (*alive) Unlock();
    });
    SavePosition();
    // Stays empty until the walk wraps, then marks where it must stop. Forward from C in A, B, C,
    // D the walk sees D, wraps to A and B, and stops on reaching C again.
    TBookmarkStr start;
    bool ranOff = false;
    auto wrapAround = [&] {
      if (AForward)
        dataSet->First();
      else
        dataSet->Last();
      start = saved_.Bookmark;
    };
    auto step = [&] {
      if (AForward)
        dataSet->Next();
      else
        dataSet->Prior();
      if (!(AForward ? dataSet->Eof() : dataSet->Bof())) return;
      // A search for the next match does not wrap; it gives up at the end of the dataset.
      if (ANext)
        ranOff = true;
      else
        wrapAround();
    };
    // Leaves the current record first, or the same match would be found again.
    if (ANext) step();
    while (!ranOff) {
      if (dataSet->Eof() && !ANext) {
        // The walk began at the end (Last leaves the dataset there): the rows above are still to see.
        if (!start.empty()) break;
        wrapAround();
        continue;
      }
      if (!start.empty() && dataSet->CompareBookmarks(dataSet->Bookmark(), start) == 0) break;
      if (matches()) {
        found = true;
        break;
      }
      step();
    }
    // The cursor goes back before the lock ends, so the views see no movement from a failed
    // search. A match leaves the cursor on the found record.
    if (!found) RestorePosition();
  }
  if (found && *alive) dc->DataChanged(dcTotal);
  return found;
}
