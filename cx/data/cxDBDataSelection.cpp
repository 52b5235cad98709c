// Grid-mode selection kept as the dataset's bookmarks, and the key values of expanded and selected
// records kept across a reload.
#include <algorithm>

#include "cx/data/cxDBData.h"
#include "cx/data/cxDataConsts.h"
#include "cx/data/cxVariants.h"

// Keeps a selection valid while records move or reload. In grid mode it is a list of bookmarks in
// dataset order, running parallel to the entries of the base selection, and ranges are built by
// walking the dataset from an anchor bookmark. The controller's methods choose between that list
// and the base class by grid mode. For reloads under key navigation, the key classes record
// expanded and selected records by key value before the load and find them again afterwards,
// descending into open details.
TRENVIK_IMPLEMENT_CLASS(TcxDBDataSelection)
TRENVIK_IMPLEMENT_CLASS(TcxDBKeys)
TRENVIK_IMPLEMENT_CLASS(TcxDetailKeys)
TRENVIK_IMPLEMENT_CLASS(TcxSelectedKeys)
TRENVIK_IMPLEMENT_CLASS(TcxSaveObject)

TcxDBDataController* TcxDBDataSelection::DBController() const {
  return static_cast<TcxDBDataController*>(DataController());
}

bool TcxDBDataSelection::IsGridMode() const { return DataController()->IsGridMode(); }

void TcxDBDataSelection::ClearAnchor() {
  TcxDataSelection::ClearAnchor();
  // In grid mode the controller judges the anchor by this bookmark alone, so it must go together
  // with the base anchor.
  AnchorBookmark.clear();
}

void TcxDBDataSelection::AddEntry(int AIndex, int ARowIndex, int ALevel, int ARecord) {
  TcxDataSelection::AddEntry(AIndex, ARowIndex, ALevel, ARecord);
  // While the flag is set the bookmarks are already in place and just the base entries are being
  // matched to them.
  if (!IsGridMode() || inSelectAll_) return;
  // A row added singly may leave a gap, so AdjustRangeByOne can no longer take the list for one
  // unbroken range.
  rangeIntact_ = false;
  TBookmarkStr bookmark = GetRowBookmark(ARowIndex);
  // The bookmark goes to the same index as the base entry, with -1 for the end; the two lists must
  // stay aligned.
  if (AIndex == -1)
    bookmarks_.push_back(bookmark);
  else
    bookmarks_.insert(bookmarks_.begin() + AIndex, bookmark);
}

void TcxDBDataSelection::ClearEntries() {
  TcxDataSelection::ClearEntries();
  bookmarks_.clear();
  rangeIntact_ = false;
}

void TcxDBDataSelection::DeleteEntry(int AIndex) {
  TcxDataSelection::DeleteEntry(AIndex);
  // The base entry is already gone here. The size test covers an entry that has no bookmark.
  if (!IsGridMode() || inSelectAll_ || AIndex >= static_cast<int>(bookmarks_.size())) return;
  rangeIntact_ = false;
  // Removing the anchor's own record drops the anchor too, so a later SelectFromAnchor does
  // nothing until a new one is set.
  if (bookmarks_[static_cast<size_t>(AIndex)] == AnchorBookmark) ClearAnchor();
  bookmarks_.erase(bookmarks_.begin() + AIndex);
}

bool TcxDBDataSelection::FindByRowIndex(int ARowIndex, int& AIndex) const {
  if (!IsGridMode()) return TcxDataSelection::FindByRowIndex(ARowIndex, AIndex);
  return FindBookmark(GetRowBookmark(ARowIndex), AIndex);
}

TBookmarkStr TcxDBDataSelection::GetRowBookmark(int ARowIndex) const {
  if (!IsGridMode()) return TBookmarkStr();
  TcxDBDataLink* link = DBController()->DBProvider()->DataLink();
  int saved = link->ActiveRecord();
  // The dataset's bookmark is that of the link's active row, so the row is switched for the read
  // and put back on leaving. The row must lie inside the buffer.
  link->SetActiveRecord(ARowIndex);
  TBookmarkStr bookmark;
  TScopeExit closing([&] { link->SetActiveRecord(saved); });
  bookmark = link->DataSet()->Bookmark();
  return bookmark;
}

int TcxDBDataSelection::CompareBookmarks(const TBookmarkStr& A, const TBookmarkStr& B) const {
  TcxDBDataLink* link = DBController()->DBProvider()->DataLink();
  // With an inactive link every comparison says "less", so FindBookmark ends with no match and the
  // index past the last bookmark.
  if (!link->Active()) return -1;
  return link->DataSet()->CompareBookmarks(A, B);
}

// A binary search, so the bookmarks must be in dataset order. On a miss AIndex is the place that
// keeps the order: with records 2, 5 and 9 selected, looking for 6 tries 5, then 9, and returns
// false with index 2.
bool TcxDBDataSelection::FindBookmark(const TBookmarkStr& ABookmark, int& AIndex) const {
  int low = 0, high = static_cast<int>(bookmarks_.size()) - 1;
  while (low <= high) {
    int mid = (low + high) / 2;
    int compare = CompareBookmarks(bookmarks_[static_cast<size_t>(mid)], ABookmark);
    if (compare == 0) {
      AIndex = mid;
      return true;
    }
    if (compare < 0)
      low = mid + 1;
    else
      high = mid - 1;
  }
  AIndex = low;
  return false;
}

void TcxDBDataSelection::SyncEntryCount() {
  bool saved = inSelectAll_;
  // Setting the count may add or delete base entries; the flag keeps AddEntry and DeleteEntry from
  // changing the bookmarks meanwhile. The old value is put back rather than false, in case a
  // caller had set it.
  inSelectAll_ = true;
  SetCount(static_cast<int>(bookmarks_.size()));
  inSelectAll_ = saved;
}

void TcxDBDataSelection::SelectAll() {
  TcxDBDataProvider* provider = DBController()->DBProvider();
  TDataSet* dataSet = provider->GetDataSet();
  if (!dataSet) return;
  // Taken before the walk, since the walk's end as well as the notification may run handlers that
  // free the controller and this selection.
  const std::shared_ptr<bool> alive = DBController()->AliveToken();
  {
    auto walk = WalkScope(provider);
    try {
      dataSet->First();
      ClearEntries();
      // Walking from first to last yields the bookmarks in the order FindBookmark needs.
      while (!dataSet->Eof()) {
        bookmarks_.push_back(dataSet->Bookmark());
        dataSet->Next();
      }
      SyncEntryCount();
    } catch (...) {
      // A half-read list is dropped and the base count set to match, so both lists agree before
      // the exception goes on.
      bookmarks_.clear();
      SyncEntryCount();
      throw;
    }
  }
  if (*alive) Notify();
}

// Extending or shrinking the range by one record at either end changes one bookmark only, so
// that Shift+arrow does not walk the dataset.
bool TcxDBDataSelection::AdjustRangeByOne(const TBookmarkStr& AFirst, const TBookmarkStr& ALast, bool AForward) {
  // AForward means that the anchor is the first end and the last one moves; otherwise the first
  // end moves. False means the caller must walk the range anew. The cursor may be moved, so the
  // call belongs inside the walk scope.
  TDataSet* dataSet = DBController()->GetDataSet();
  size_t n = bookmarks_.size();
  if (n == 0) return false;
  // Both ends on one record replace whatever was selected, so the list need not have been an
  // unbroken range.
  if (CompareBookmarks(AFirst, ALast) == 0) {
    bookmarks_.assign(1, AFirst);
    return true;
  }
  if (!rangeIntact_) return false;
  if (AForward) {
    // Shrinking at the end: with 3, 4, 5 selected from anchor 3 and a new end of 4, the last but
    // one is already 4, so 5 is dropped.
    if (n > 1 && CompareBookmarks(bookmarks_[n - 2], ALast) == 0) {
      if (CompareBookmarks(bookmarks_[0], AFirst) != 0) return false;
      bookmarks_.pop_back();
      return true;
    }
    // Growing at the end: for a new end of 6, the record before it must be the present last one,
    // 5. Any other distance fails the test and leads to a full walk.
    dataSet->GotoBookmark(ALast);
    dataSet->Prior();
    if (CompareBookmarks(bookmarks_[n - 1], dataSet->Bookmark()) != 0 || CompareBookmarks(bookmarks_[0], AFirst) != 0)
      return false;
    bookmarks_.push_back(ALast);
    return true;
  }
  // The mirror case with the anchor at the end: 3, 4, 5 and a new start of 4 drops 3.
  if (n > 1 && CompareBookmarks(bookmarks_[1], AFirst) == 0) {
    if (CompareBookmarks(bookmarks_[n - 1], ALast) != 0) return false;
    bookmarks_.erase(bookmarks_.begin());
    return true;
  }
  // For a new start of 2, the record after it must be the present first one, 3; then 2 goes in
  // front.
  dataSet->GotoBookmark(AFirst);
  dataSet->Next();
  if (CompareBookmarks(bookmarks_[0], dataSet->Bookmark()) != 0 || CompareBookmarks(bookmarks_[n - 1], ALast) != 0)
    return false;
  bookmarks_.insert(bookmarks_.begin(), AFirst);
  return true;
}

// Walks from the first to the last bookmark of the range, merging into the kept selection.
void TcxDBDataSelection::WalkRange(const TBookmarkStr& AFirst, const TBookmarkStr& ALast, bool AMerge) {
  TDataSet* dataSet = DBController()->GetDataSet();
  int position = 0;
  if (AMerge) {
    FindBookmark(AFirst, position);
    // If the range starts beyond all kept bookmarks, plain appending already keeps the order.
    AMerge = position < static_cast<int>(bookmarks_.size());
  }
  dataSet->GotoBookmark(AFirst);
  while (!dataSet->Eof()) {
    TBookmarkStr current = dataSet->Bookmark();
    if (!AMerge) {
      bookmarks_.push_back(current);
    } else {
      // Passes kept bookmarks that lie before the current record. With 2, 5, 9 kept and a range
      // from 4 to 6, the walk starts at position 1, inserts 4, finds 5 present and passes it, then
      // inserts 6 before 9, giving 2, 4, 5, 6, 9 without duplicates.
      while (position < static_cast<int>(bookmarks_.size()) &&
             CompareBookmarks(bookmarks_[static_cast<size_t>(position)], current) < 0)
        ++position;
      if (position >= static_cast<int>(bookmarks_.size()) ||
          CompareBookmarks(bookmarks_[static_cast<size_t>(position)], current) != 0)
        bookmarks_.insert(bookmarks_.begin() + position, current);
      ++position;
    }
    // The last record is compared after it was added, so the range includes both ends.
    if (CompareBookmarks(current, ALast) == 0) break;
    dataSet->Next();
  }
}

void TcxDBDataSelection::SelectRange(const TBookmarkStr& ABookmark, bool AKeepSelection) {
  TcxDBDataProvider* provider = DBController()->DBProvider();
  TDataSet* dataSet = provider->GetDataSet();
  if (!dataSet || (dataSet->State() == dsInsert && dataSet->Eof())) return;
  const std::shared_ptr<bool> alive = DBController()->AliveToken();
  {
    auto walk = WalkScope(provider);
    bool forward = CompareBookmarks(AnchorBookmark, ABookmark) < 0;
    // These refer to the anchor itself and to the argument, not to copies, so nothing may clear or
    // change the anchor while the range is built.
    const TBookmarkStr& first = forward ? AnchorBookmark : ABookmark;
    const TBookmarkStr& last = forward ? ABookmark : AnchorBookmark;
    try {
      // Keeping the selection always takes the full walk, which can merge. A one-record adjustment
      // is tried only when the range replaces the selection.
      if (AKeepSelection || !AdjustRangeByOne(first, last, forward)) {
        if (!AKeepSelection) bookmarks_.clear();
        WalkRange(first, last, !bookmarks_.empty());
      }
    } catch (...) {
      bookmarks_.clear();
      SyncEntryCount();
      throw;
    }
    SyncEntryCount();
    // A range merged into a kept selection may have gaps, so the next adjustment must not treat it
    // as unbroken.
    rangeIntact_ = !AKeepSelection;
  }
  if (*alive) Notify();
}

bool TcxDBDataSelection::RemoveInvalidBookmarks() {
  TDataSet* dataSet = DBController()->GetDataSet();
  bool removed = false;
  // Goes from the end down, so that a deletion does not shift the indexes still to be checked.
  // Without a dataset every bookmark counts as invalid.
  for (int i = static_cast<int>(bookmarks_.size()); i-- > 0;) {
    const TBookmarkStr& bookmark = bookmarks_[static_cast<size_t>(i)];
    if (!bookmark.empty() && dataSet && dataSet->BookmarkValid(bookmark)) continue;
    Delete(i);
    removed = true;
  }
  return removed;
}

// --- the controller's selection in grid mode

TcxDBDataSelection* TcxDBDataController::DBSelection() const {
  // The cast is unchecked: the controller's selection object must be a TcxDBDataSelection.
  return static_cast<TcxDBDataSelection*>(DataControllerInfo()->Selection());
}

TBookmarkStr TcxDBDataController::GetSelectedBookmark(int AIndex) {
  if (!IsGridMode()) cxRaiseDataControllerError(u"DataController not in GridMode");
  // An index out of range throws; a negative one does too, as the conversion makes it very large.
  return DBSelection()->Bookmarks().at(static_cast<size_t>(AIndex));
}

TBookmarkStr TcxDBDataController::GetSelectionAnchorBookmark() {
  if (!IsGridMode()) cxRaiseDataControllerError(u"DataController not in GridMode");
  return DBSelection()->AnchorBookmark;
}

int TcxDBDataController::GetSelectedRowIndex(int AIndex) {
  if (!IsGridMode() || !MultiSelect()) return TcxCustomDataController::GetSelectedRowIndex(AIndex);
  TcxDBDataSelection* selection = DBSelection();
  const TBookmarkStr& bookmark = selection->Bookmarks().at(static_cast<size_t>(AIndex));
  int count = DBProvider()->GetBufferRecordCount();
  if (count == 0) return -1;
  // The bookmarks follow dataset order, so comparing with the first and last buffer rows rules out
  // a record outside the window without trying each row.
  if (selection->CompareBookmarks(bookmark, selection->GetRowBookmark(0)) < 0 ||
      selection->CompareBookmarks(bookmark, selection->GetRowBookmark(count - 1)) > 0)
    return -1;
  for (int row = 0; row < count; ++row)
    if (selection->CompareBookmarks(bookmark, selection->GetRowBookmark(row)) == 0) return row;
  return -1;
}

int TcxDBDataController::GetSelectionAnchorRowIndex() {
  // The anchor is a bookmark in grid mode and may lie outside the window, so no row index is given
  // even when an anchor exists.
  return IsGridMode() ? -1 : TcxCustomDataController::GetSelectionAnchorRowIndex();
}

bool TcxDBDataController::IsSelectionAnchorExist() {
  return IsGridMode() ? !DBSelection()->AnchorBookmark.empty() : TcxCustomDataController::IsSelectionAnchorExist();
}

void TcxDBDataController::SelectAll() {
  if (!IsGridMode()) {
    TcxCustomDataController::SelectAll();
    return;
  }
  const std::shared_ptr<bool> alive = AliveToken();
  DBSelection()->SelectAll();
  if (*alive) NotifySelectionChanged();
}

void TcxDBDataController::CheckGridModeRow(int ARowIndex) {
  if (ARowIndex < 0 || ARowIndex >= GetRowCount()) cxRaiseDataControllerError(cxSDataRowIndexError);
}

void TcxDBDataController::SelectFromAnchor(int ARowIndex, bool AKeepSelection) {
  if (!IsGridMode()) {
    TcxCustomDataController::SelectFromAnchor(ARowIndex, AKeepSelection);
    return;
  }
  CheckGridModeRow(ARowIndex);
  TcxDBDataSelection* selection = DBSelection();
  if (selection->AnchorBookmark.empty()) return;
  const std::shared_ptr<bool> alive = AliveToken();
  // The row's bookmark is read before the walk starts, because the walk moves the cursor and with
  // it the rows to which the index refers.
  selection->SelectRange(selection->GetRowBookmark(ARowIndex), AKeepSelection);
  if (*alive) NotifySelectionChanged();
}

void TcxDBDataController::SetSelectionAnchor(int ARowIndex) {
  if (!IsGridMode()) {
    TcxCustomDataController::SetSelectionAnchor(ARowIndex);
    return;
  }
  CheckGridModeRow(ARowIndex);
  DBSelection()->AnchorBookmark = DBSelection()->GetRowBookmark(ARowIndex);
}

AnsiString TcxDBDataController::FocusedRecordMark() {
  const int row = GetFocusedRowIndex();
  // An empty mark stands for no focused row or no grid mode.
  return IsGridMode() && row != -1 ? DBSelection()->GetRowBookmark(row) : AnsiString();
}

void TcxDBDataController::ForEachRow(bool ASelectedOnly, const TcxForEachRowProc& AProc, void* AData) {
  TDataSet* dataSet = GetDataSet();
  if (!IsGridMode() || !dataSet) {
    TcxCustomDataController::ForEachRow(ASelectedOnly, AProc, AData);
    return;
  }
  // Reports the focused row, so the visit relies on the focus following each move of the dataset.
  // Nothing puts the cursor back afterwards.
  auto visitFocused = [&] {
    int row = GetFocusedRowIndex();
    AProc(AData, row, GetRowInfo(row));
  };
  if (ASelectedOnly && !MultiSelect()) {
    visitFocused();
  } else if (ASelectedOnly) {
    // Works on a copy, because the callback or a focus change may alter the selection during the
    // loop.
    std::vector<TBookmarkStr> bookmarks = DBSelection()->Bookmarks();
    for (const TBookmarkStr& bookmark : bookmarks) {
      dataSet->GotoBookmark(bookmark);
      visitFocused();
    }
  } else {
    dataSet->First();
    while (!dataSet->Eof()) {
      visitFocused();
      dataSet->Next();
    }
  }
}

// --- key save and restore

void TcxDBKeys::SaveFor(TcxDBDataController* AController) {
  entries_.clear();
  controller_ = AController;
  Save();
  // Entries with equal keys keep the order in which they were saved, and FindRecordKey returns the
  // first of them.
  std::stable_sort(entries_.begin(), entries_.end(), [](const TEntry& a, const TEntry& b) {
    return cxVariantCompare(a.KeyValues, b.KeyValues) < 0;
  });
}

void TcxDBKeys::RestoreFor(TcxDBDataController* AController) {
  controller_ = AController;
  if (entries_.empty()) return;
  Restore();
  // The saved keys serve for one restore; a second call finds none and returns.
  entries_.clear();
}

// AEntryIndex is written only on a match, so callers must test the result before using it.
bool TcxDBKeys::FindRecordKey(int ARecordIndex, int& AEntryIndex) {
  Variant key = controller_->GetRecordKeyValues(ARecordIndex);
  for (size_t i = 0; i < entries_.size(); ++i)
    if (cxVariantCompareEqual(entries_[i].KeyValues, key)) {
      AEntryIndex = static_cast<int>(i);
      return true;
    }
  return false;
}

void TcxDetailKeys::Save() {
  TcxCustomDataRelationList* relations = controller_->Relations();
  if (!relations || relations->GetCount() == 0) return;
  for (int record = 0; record < controller_->GetRecordCount(); ++record) {
    if (!controller_->GetDetailExpanding(record)) continue;
    TEntry entry;
    entry.KeyValues = controller_->GetRecordKeyValues(record);
    entry.Index = controller_->GetDetailActiveRelationIndex(record);
    entry.SaveObject = std::make_unique<TcxSaveObject>();
    // A detail controller of another kind keeps just its expansion and active relation. For a
    // dataset one, Save runs these same steps on its own records and so covers nested details.
    if (auto* detail = dynamic_cast<TcxDBDataController*>(controller_->GetDetailDataController(record, entry.Index)))
      entry.SaveObject->Save(detail);
    entries_.push_back(std::move(entry));
  }
}

void TcxDetailKeys::Restore() {
  for (int record = 0; record < controller_->GetRecordCount(); ++record) {
    int index;
    if (!FindRecordKey(record, index)) continue;
    TEntry& entry = entries_[static_cast<size_t>(index)];
    controller_->ChangeDetailExpanding(record, true);
    controller_->ChangeDetailActiveRelationIndex(record, entry.Index);
    // The record may not have accepted the expansion or the relation, so both are read back before
    // the nested state is given to the detail.
    if (!controller_->GetDetailExpanding(record) || controller_->GetDetailActiveRelationIndex(record) != entry.Index)
      continue;
    if (auto* detail = dynamic_cast<TcxDBDataController*>(controller_->GetDetailDataController(record, entry.Index)))
      entry.SaveObject->Restore(detail);
  }
}

// Each entry keeps the key values and the level of a selected data row.
void TcxSelectedKeys::Save() {
  TcxDataSelection* selection = controller_->DataControllerInfo()->Selection();
  for (int i = 0; i < selection->GetCount(); ++i) {
    const TcxDataSelectionEntry& entry = selection->GetEntry(i);
    // Entries with a negative level are not data rows, and an index past the record count has no
    // key to read.
    if (entry.Level < 0 || entry.RecordIndex >= controller_->GetRecordCount()) continue;
    entries_.push_back(TEntry{controller_->GetRecordKeyValues(entry.RecordIndex), entry.Level, nullptr});
  }
}

// The data rows are selected again by key, not by their old positions in the selection: the load
// has already dropped the entries of record indexes past the new record count, so a record that
// moved up (one before it was deleted) would otherwise lose its selection. Records whose key
// disappeared leave the selection; group rows stay as they are. The rebuild that follows the load
// gives the entries their rows.
void TcxSelectedKeys::Restore() {
  std::vector<TcxDataSelectionEntry>& selected = controller_->DataControllerInfo()->Selection()->Entries();
  std::erase_if(selected, [](const TcxDataSelectionEntry& AEntry) { return AEntry.Level >= 0; });
  // Stops as soon as each saved key has found its record.
  for (int record = 0; record < controller_->GetRecordCount() && !entries_.empty(); ++record) {
    int index;
    if (!FindRecordKey(record, index)) continue;
    // The index is the record's new one: a record saved at 4 is entered as 3 if one before it was
    // deleted. The row is not known yet and stays -1 until the rows are updated.
    selected.push_back(TcxDataSelectionEntry{entries_[static_cast<size_t>(index)].Index, record, -1});
    // Each saved entry selects one record, so a key that occurs twice does not select more records
    // than before.
    entries_.erase(entries_.begin() + index);
  }
  // A detail given back its state after its master's reload is not loading: no rebuild follows.
  TcxCustomDataControllerInfo* info = controller_->DataControllerInfo();
  if (info->LockCount() == 0 && info->Changes() == 0) info->UpdateSelectionRows();
}

void TcxSaveObject::Save(TcxDBDataController* AController) {
  // Without key navigation nothing is saved, and Restore then just has the selection corrected.
  if (!AController->IsKeyNavigation()) return;
  detailKeys_.SaveFor(AController);
  selectedKeys_.SaveFor(AController);
}

void TcxSaveObject::Restore(TcxDBDataController* AController) {
  if (AController->IsKeyNavigation()) {
    detailKeys_.RestoreFor(AController);
    selectedKeys_.RestoreFor(AController);
    return;
  }
  AController->DataControllerInfo()->CorrectSelection();
}
