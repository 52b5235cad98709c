// Incremental search, locate objects, value readers, notification objects and grouping access.
#include "cx/data/cxCustomData.h"
#include "cx/data/cxDataUtils.h"

// Moves the focus to records whose text starts with a searched prefix, finds records or groups by
// stored values, hands values to the storage and gives access to grouping. The search text, search
// field and searching flag live in the data controller, so the search object only drives them:
// Locate starts a search and LocateNext continues it from the focused record. A locate object must
// be filled through ReadValues before FindRecordIndex can find anything. The grouping methods
// translate between rows, groups, items and records through the controller info.
TRENVIK_IMPLEMENT_CLASS(TcxDataControllerSearch)
TRENVIK_IMPLEMENT_CLASS(TcxDataControllerLocateObject)
TRENVIK_IMPLEMENT_CLASS(TcxDataControllerKeyLocateObject)
TRENVIK_IMPLEMENT_CLASS(TcxDataControllerGroupLocateObject)
TRENVIK_IMPLEMENT_CLASS(TcxValueDefUnboundReader)
TRENVIK_IMPLEMENT_CLASS(TcxValueDefRecordReader)
TRENVIK_IMPLEMENT_CLASS(TcxUpdateControlInfo)
TRENVIK_IMPLEMENT_CLASS(TcxFocusedRecordChangedInfo)
TRENVIK_IMPLEMENT_CLASS(TcxFocusedRowChangedInfo)
TRENVIK_IMPLEMENT_CLASS(TcxSelectionChangedInfo)
TRENVIK_IMPLEMENT_CLASS(TcxLayoutChangedInfo)
TRENVIK_IMPLEMENT_CLASS(TcxDataChangedInfo)
TRENVIK_IMPLEMENT_CLASS(TcxSearchChangedInfo)
TRENVIK_IMPLEMENT_CLASS(TcxDataControllerGroups)

// ---------------------------------------------------------------------------------------------
// Search

bool TcxDataControllerSearch::DoSearch(int AFrom, int ATo, const String& AText) {
  // Scans list positions from AFrom to ATo, both included, and focuses the first record that
  // matches. It also returns true when the focus change freed the controller, so a caller must ask
  // its own alive token before touching the controller again.
  TcxCustomDataController* dc = dataController_;
  int item = GetItemIndex();
  // The order of the bounds sets the direction: DoSearch(5, 0) steps by -1 and stops at ATo + step
  // = -1, so position 0 is still tested.
  int step = AFrom <= ATo ? 1 : -1;
  // A plain text item is compared where its text is stored: a million records make no copies then.
  TcxCustomDataField* storedTextField = dc->IsDisplayTextStoredText(item) ? dc->GetItemField(item) : nullptr;
  String displayText;
  // The returned view points either into the storage or into displayText, which the next call
  // overwrites, so it is good for one comparison only.
  auto searchTextOf = [&](int ARecord) -> std::u16string_view {
    std::u16string_view stored;
    if (storedTextField && dc->GetStoredTextView(ARecord, storedTextField, stored)) return stored;
    dc->GetSearchDisplayText(ARecord, item, displayText);
    return displayText;
  };
  for (int position = AFrom; position != ATo + step; position += step) {
    int record = dc->GetRecordListItem(position);
    if (!cxTextStartsWith(searchTextOf(record), AText, true)) continue;
    // The view told of the focus change may free the controller, and this search with it.
    const std::shared_ptr<bool> alive = dc->AliveToken();
    // Cancel leaves the search alone while locked_ is set, so the focus change made here cannot
    // end the search it belongs to.
    Lock();
    try {
      dc->ChangeFocusedRecordIndex(record);
      if (*alive) dc->ResetSelectionToFocused();
    } catch (...) {
      // Unlock touches this object, so it may run only while the controller is alive; the
      // exception travels on either way.
      if (*alive) Unlock();
      throw;
    }
    if (*alive) Unlock();
    return true;
  }
  return false;
}

bool TcxDataControllerSearch::Locate(int AItemIndex, const String& AText) {
  TcxCustomDataController* dc = dataController_;
  // Empty text or an empty list returns before the search field is changed, so a running search
  // keeps its state.
  if (AText.empty() || dc->GetFilteredRecordCount() == 0) return false;
  SetItemIndex(AItemIndex);
  const std::shared_ptr<bool> alive = dc->AliveToken();
  bool found;
  if (dc->IsGridMode()) {
    found = dc->IncrementalSearch(AText, true, false);
  } else {
    int focused = dc->GetFocusedRecordIndex();
    // The scan starts at the focused record itself, so typing one more letter keeps the current
    // match if it still fits. No focus, or a negative list position, starts at 0.
    int start = focused < 0 ? 0 : std::max(dc->GetRecordListIndex(focused), 0);
    int last = dc->GetFilteredRecordCount() - 1;
    // Wraps around: with 10 rows and start 4 it scans 4 to 9, then 0 to 3. The second scan runs
    // only when the first found nothing, that is, when no focus change took place.
    found = DoSearch(start, last, AText) || (start > 0 && DoSearch(0, start - 1, AText));
  }
  // From here on dc may be gone; found is a local and can still be returned.
  if (!*alive) return found;
  if (found) {
    // The flag and the text are set before Change, so that its handlers already see the new
    // search. When nothing is found they are left as they were, although the search field has
    // already moved to AItemIndex.
    dc->Searching = true;
    dc->SearchText = AText;
    dc->Change(dccSearch);
    if (*alive) dc->SyncSelectionToFocus();
  }
  return found;
}

bool TcxDataControllerSearch::LocateNext(bool AForward) {
  TcxCustomDataController* dc = dataController_;
  // There must be a running search with a text and a field; this method repeats it and leaves the
  // text as it is.
  if (!dc->Searching || dc->SearchText.empty() || !dc->SearchField || dc->GetFilteredRecordCount() == 0)
    return false;
  const std::shared_ptr<bool> alive = dc->AliveToken();
  bool found = false;
  if (dc->IsGridMode()) {
    found = dc->IncrementalSearch(dc->SearchText, AForward, true);
  } else {
    int focused = dc->GetFocusedRecordIndex();
    int position = focused < 0 ? -1 : dc->GetRecordListIndex(focused);
    // Without a focused record in the list there is no place to continue from.
    if (position < 0) return false;
    int last = dc->GetFilteredRecordCount() - 1;
    // Starting one position away leaves the current match out. Unlike Locate there is no wrap: at
    // the last row going forward, or the first going back, found stays false.
    if (AForward && position < last)
      found = DoSearch(position + 1, last, dc->SearchText);
    else if (!AForward && position > 0)
      found = DoSearch(position - 1, 0, dc->SearchText);
  }
  if (found && *alive) dc->SyncSelectionToFocus();
  return found;
}

void TcxDataControllerSearch::Cancel() {
  TcxCustomDataController* dc = dataController_;
  // Returning here when no search runs keeps dccSearch from being raised for nothing. SearchField
  // is not reset below, so GetItemIndex still gives the last searched item.
  if (locked_ || !dc->Searching) return;
  dc->SearchText.clear();
  dc->Searching = false;
  dc->Change(dccSearch);
}

int TcxDataControllerSearch::GetItemIndex() const {
  // -1 tells that no search field has been set yet.
  return dataController_->SearchField ? dataController_->GetItemFieldIndex(dataController_->SearchField) : -1;
}

bool TcxDataControllerSearch::GetSearching() const { return dataController_->Searching; }

String TcxDataControllerSearch::GetSearchText() const { return dataController_->SearchText; }

void TcxDataControllerSearch::SetItemIndex(int AItemIndex) {
  dataController_->CheckItemIndex(AItemIndex);
  dataController_->SearchField = dataController_->GetItemField(AItemIndex);
}

// ---------------------------------------------------------------------------------------------
// Locate objects

void TcxDataControllerLocateObject::ReleaseRecord() {
  // Index 0 stands for no record held. The index is reset even when the storage is already gone,
  // so a second call does nothing.
  if (recordIndex_ != 0 && dataController_->DataStorage())
    dataController_->DataStorage()->DeleteRecord(recordIndex_);
  recordIndex_ = 0;
}

void TcxDataControllerLocateObject::ReadValues(TcxValueDefReader* AReader) {
  // The internal record is added on the first call and filled again by later ones, until
  // ReleaseRecord gives it up.
  if (recordIndex_ == 0) recordIndex_ = dataController_->DataStorage()->AddInternalRecord();
  dataController_->DataStorage()->ReadRecord(recordIndex_, AReader, true);
}

int TcxDataControllerKeyLocateObject::FindRecordIndex() {
  // No values have been read, so there is nothing to compare with.
  if (recordIndex_ == 0) return -1;
  return dataController_->FindRecordByValues(recordIndex_, Fields);
}

TcxDataControllerGroupLocateObject::TcxDataControllerGroupLocateObject(
    TcxCustomDataController* ADataController)
    : TcxDataControllerLocateObject(ADataController) {
  // The grouping fields are copied in grouping order when the object is created; grouping changed
  // afterwards is not seen by it.
  TcxGroupingFieldList* grouping = ADataController->DataControllerInfo()->GroupingFieldList();
  for (int i = 0; i < grouping->Count(); ++i) {
    groupingFields_.push_back(grouping->GetEntry(i).Field);
    // One field sorted by display text is enough to give up the halving search: groups then follow
    // the text, not the value that halving would compare.
    if (ADataController->IsSortByDisplayText(grouping->GetEntry(i).Field)) halvingSearch_ = false;
  }
  UpdateFindFields();
}

void TcxDataControllerGroupLocateObject::SetLevel(int AValue) {
  if (level_ == AValue) return;
  // The fields to compare depend on the level, so they are rebuilt together with it.
  level_ = AValue;
  UpdateFindFields();
}

void TcxDataControllerGroupLocateObject::UpdateFindFields() {
  findFields_.clear();
  // The halving search works from the level alone and needs no list. Otherwise level 1 over three
  // grouping fields collects the first two, and a level past the last field collects all three.
  if (halvingSearch_) return;
  for (int i = 0; i <= level_ && i < static_cast<int>(groupingFields_.size()); ++i)
    findFields_.push_back(groupingFields_[static_cast<size_t>(i)]);
}

int TcxDataControllerGroupLocateObject::FindRecordIndex() {
  if (recordIndex_ == 0) return -1;
  // Levels count from 0, so level_ + 1 is the number of grouping fields taking part.
  if (halvingSearch_) return dataController_->FindGroupRecord(recordIndex_, level_ + 1);
  dataController_->SetLocating(true);
  int result;
  try {
    result = dataController_->FindRecordByValues(recordIndex_, findFields_);
  } catch (...) {
    // The locating state must be ended on this path too, or the controller would stay in it after
    // an exception.
    dataController_->SetLocating(false);
    throw;
  }
  dataController_->SetLocating(false);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Readers

void TcxValueDefUnboundReader::SetValue(TcxValueDef* AValueDef, const Variant& AValue) {
  // defs_ and values_ are parallel: one index holds a definition and its value. A definition
  // already present gets its value overwritten, so it never takes two places.
  size_t i = 0;
  while (i < defs_.size() && defs_[i] != AValueDef) ++i;
  if (i == defs_.size()) {
    defs_.push_back(AValueDef);
    values_.resize(defs_.size());
  }
  if (!values_[i]) values_[i] = std::make_unique<Variant>();
  *values_[i] = AValue;
}

Variant TcxValueDefUnboundReader::GetValue(TcxValueDef* AValueDef) {
  // Values are looked up under the linked definition, so an internal one is replaced by its link
  // first. The qualified call takes the base class version of GetLink, not an override.
  if (AValueDef->InheritsFrom(TcxInternalValueDef::StaticClass()))
    AValueDef = static_cast<TcxValueDef*>(AValueDef->TcxValueDef::GetLink());
  for (size_t i = 0; i < defs_.size(); ++i)
    if (defs_[i] == AValueDef && values_[i]) return *values_[i];
  // Reached for an unknown definition as well as for a place without a value.
  return Null();
}

bool TcxValueDefUnboundReader::IsValueSkipped(TcxValueDef* AValueDef) {
  auto* field = dynamic_cast<TcxCustomDataField*>(AValueDef->Link());
  // A link that is not a data field gives null from the cast, and such a value is not skipped.
  return field && field->IsUnboundValue();
}

void TcxValueDefUnboundReader::ClearValues() {
  while (!values_.empty()) values_.pop_back();
  defs_.clear();
}

void TcxValueDefUnboundReader::Truncate(int ACount) {
  // Both lists are cut together to keep them parallel, and a count at or above the present one
  // changes nothing. ACount must not be negative, since it is cast to size_t.
  if (ACount < Count()) {
    defs_.resize(static_cast<size_t>(ACount));
    values_.resize(static_cast<size_t>(ACount));
  }
}

String TcxValueDefRecordReader::GetDisplayText(TcxValueDef* AValueDef) {
  auto* field = dynamic_cast<TcxCustomDataField*>(AValueDef->Link());
  // Internal fields, and links that are no fields, give an empty text; GetValue below still reads
  // internal fields.
  if (!field || field->IsInternal()) return String();
  String text;
  dataController_->GetFieldDisplayText(recordIndex_, field, text);
  return text;
}

Variant TcxValueDefRecordReader::GetValue(TcxValueDef* AValueDef) {
  auto* field = dynamic_cast<TcxCustomDataField*>(AValueDef->Link());
  if (!field) return Null();
  Variant value;
  dataController_->GetFieldValue(recordIndex_, field, value);
  return value;
}

bool TcxValueDefRecordReader::IsValueSkipped(TcxValueDef* AValueDef) {
  auto* field = dynamic_cast<TcxCustomDataField*>(AValueDef->Link());
  return field && field->IsUnboundValue();
}

TcxSelectionChangedInfo::TcxSelectionChangedInfo(int APrevRowIndex, int ARowIndex) {
  // Moving from row 3 to 5 gives {3, 5}, from 3 to 3 gives {3}, from -1 to 5 gives {5}, and -1
  // twice leaves the list empty.
  if (APrevRowIndex != -1) rows_.push_back(APrevRowIndex);
  if (ARowIndex != -1 && ARowIndex != APrevRowIndex) rows_.push_back(ARowIndex);
}

// ---------------------------------------------------------------------------------------------
// Grouping access

TcxDataGroups* TcxDataControllerGroups::DataGroups() const {
  return dataController_->DataControllerInfo()->DataGroups();
}

void TcxDataControllerGroups::ChangeExpanding(int ARowIndex, bool AExpanded, bool ARecursive) {
  dataController_->DataControllerInfo()->ChangeExpanding(ARowIndex, AExpanded, ARecursive);
}

void TcxDataControllerGroups::ChangeGroupIndex(int AItemIndex, int AGroupIndex) {
  dataController_->CheckItemIndex(AItemIndex);
  TcxCustomDataField* field = dataController_->GetItemField(AItemIndex);
  TcxGroupingFieldList* grouping = dataController_->DataControllerInfo()->GroupingFieldList();
  int current = grouping->GetGroupIndex(field);
  // Negative indexes all mean not grouped. Leaving here when nothing changes keeps
  // GroupingChangedMark from being set without a change.
  if (current == AGroupIndex || (current < 0 && AGroupIndex < 0)) return;
  // Set before the call, so that code running inside ChangeGroupIndex already finds the mark.
  dataController_->GroupingChangedMark = true;
  dataController_->DataControllerInfo()->ChangeGroupIndex(field, AGroupIndex);
}

int TcxDataControllerGroups::GetGroupingItemCount() const {
  return dataController_->DataControllerInfo()->GroupingFieldList()->Count();
}

int TcxDataControllerGroups::GetGroupingItemIndex(int AIndex) const {
  // AIndex counts in grouping order; the result is the index of the item whose field stands there.
  return dataController_->GetItemFieldIndex(
      dataController_->DataControllerInfo()->GroupingFieldList()->GetEntry(AIndex).Field);
}

int TcxDataControllerGroups::GetItemGroupIndex(int AItemIndex) const {
  dataController_->CheckItemIndex(AItemIndex);
  return dataController_->DataControllerInfo()->GroupingFieldList()->GetGroupIndex(
      dataController_->GetItemField(AItemIndex));
}

void TcxDataControllerGroups::AddRowRecords(std::vector<int>& AList, int ARowIndex) {
  int group = DataGroups()->FindItemIndex(ARowIndex);
  // A row that resolves to no group adds nothing.
  if (group >= 0) AddGroupRecords(AList, group);
}

void TcxDataControllerGroups::AddGroupRecords(std::vector<int>& AList, int AGroupIndex) {
  TcxDataGroups* groups = DataGroups();
  // Only groups of the deepest level hold records directly. With two levels, a level 0 group
  // recurses into its children and a level 1 group appends its records. AList is added to, not
  // cleared, so several rows can be collected into one list.
  if (groups->GetLevel(AGroupIndex) < groups->GetLevelCount() - 1) {
    for (int i = 0; i < groups->GetChildCount(AGroupIndex); ++i)
      AddGroupRecords(AList, groups->GetChildIndex(AGroupIndex, i));
    return;
  }
  for (int i = 0; i < groups->GetChildCount(AGroupIndex); ++i)
    AList.push_back(GetChildRecordIndex(AGroupIndex, i));
}

int TcxDataControllerGroups::GetChildCount(int AGroupIndex) const {
  return DataGroups()->GetChildCount(AGroupIndex);
}

int TcxDataControllerGroups::GetChildGroupIndex(int AGroupIndex, int AChildIndex) const {
  return DataGroups()->GetChildIndex(AGroupIndex, AChildIndex);
}

int TcxDataControllerGroups::GetChildRecordIndex(int AGroupIndex, int AChildIndex) const {
  // This is a position in the controller's record list, not a record, and has to be translated; a
  // negative position gives -1.
  int position = DataGroups()->GetChildRecordListIndex(AGroupIndex, AChildIndex);
  return position < 0 ? -1 : dataController_->GetRecordListItem(position);
}

int TcxDataControllerGroups::GetGroupIndexOfRow(int ARowIndex) const {
  return DataGroups()->FindItemIndex(ARowIndex);
}

int TcxDataControllerGroups::GetLevel(int AGroupIndex) const { return DataGroups()->GetLevel(AGroupIndex); }
