// Rows, focus, selection, navigation, sorting by items and the incremental filter.
#include <algorithm>

#include "cx/data/cxCustomData.h"
#include "cx/data/cxDataConsts.h"
#include "cx/data/cxDataUtils.h"

// Answers questions about rows and carries out focus, selection, sorting and incremental filter
// requests, mostly by passing them to info_, which holds the row list. Navigation splits on
// IsGridMode(): in grid mode the provider's position moves, otherwise the focused row index does.
// Selection has two sources: with multiSelect_ on it is kept in info_, with it off it is at most
// the focused row, gated by focusedRowSelected_. Selection changes of several steps run under
// cxInUpdate, so they belong to one update.
TcxRowInfo TcxCustomDataController::GetRowInfo(int ARowIndex) {
  TcxRowInfo info;
  int record;
  info_->GetRowInfo(ARowIndex, info, record);
  return info;
}

int TcxCustomDataController::GetRowRecordIndex(int ARowIndex) { return GetRowInfo(ARowIndex).RecordIndex; }

int TcxCustomDataController::GetRowIndexByRecordIndex(int ARecordIndex, bool AMakeVisible) {
  CheckRecordIndex(ARecordIndex);
  return info_->GetRowIndexByRecordIndex(ARecordIndex, AMakeVisible);
}

namespace {

// The item a row reads: a group row reads its grouping item whatever it is asked. The new-item record
// is internal (negative); an index of 0 only says that none is made yet, and is a record of its own.
int RowItemIndexOf(TcxCustomDataController* AController, const TcxRowInfo& ARowInfo, int AItemIndex,
                   int ANewItemRecordIndex) {
  const bool newItemRecord = ANewItemRecordIndex < 0 && ARowInfo.RecordIndex == ANewItemRecordIndex;
  TcxGroupingFieldList* grouping = AController->DataControllerInfo()->GroupingFieldList();
  // A level at or past the grouping count marks a data row. With two grouping fields, levels 0 and
  // 1 are group rows and level 2 reads AItemIndex itself.
  if (newItemRecord || ARowInfo.Level >= grouping->Count()) return AItemIndex;
  return AController->GetItemFieldIndex(grouping->GetEntry(ARowInfo.Level).Field);
}

}  // namespace

void TcxCustomDataController::GetRowDisplayText(const TcxRowInfo& ARowInfo, int AItemIndex, String& AText) {
  GetDisplayText(ARowInfo.RecordIndex, RowItemIndexOf(this, ARowInfo, AItemIndex, newItemRecordIndex_), AText);
}

void TcxCustomDataController::GetRowValue(const TcxRowInfo& ARowInfo, int AItemIndex, Variant& AValue) {
  GetValue(ARowInfo.RecordIndex, RowItemIndexOf(this, ARowInfo, AItemIndex, newItemRecordIndex_), AValue);
}

// The row count or selected count is read again on each pass, so a callback that changes rows or
// selection also changes what is still visited.
void TcxCustomDataController::ForEachRow(bool ASelectedOnly, const TcxForEachRowProc& AProc, void* AData) {
  if (ASelectedOnly) {
    for (int i = 0; i < GetSelectedCount(); ++i) {
      int row = GetSelectedRowIndex(i);
      // A record kept selected inside a collapsed group has no row to visit.
      if (row < 0) continue;
      AProc(AData, row, GetRowInfo(row));
    }
  } else {
    for (int row = 0; row < GetRowCount(); ++row) AProc(AData, row, GetRowInfo(row));
  }
}

int TcxCustomDataController::GetLastRowRecordIndex() {
  int count = GetRowCount();
  return count == 0 ? -1 : GetRowRecordIndex(count - 1);
}

// In sync mode a move to a different row needs the consent of CanChangeFocus; a refusal returns
// false and leaves the focus alone. True only means that the request reached info_, not that the
// focus moved.
bool TcxCustomDataController::ChangeFocusedRowIndex(int ARowIndex) {
  if (provider_->IsSyncMode() && !provider_->InsertSynchronising && ARowIndex != GetFocusedRowIndex() &&
      !CanChangeFocus())
    return false;
  info_->ChangeFocusedRowIndex(ARowIndex);
  return true;
}

// Record -1 takes the focus away. Any other record is turned into a row with AMakeVisible set, and
// a refusal by ChangeFocusedRowIndex is not reported to the caller.
void TcxCustomDataController::ChangeFocusedRecordIndex(int ARecordIndex) {
  ChangeFocusedRowIndex(ARecordIndex == -1 ? -1 : GetRowIndexByRecordIndex(ARecordIndex, true));
}

void TcxCustomDataController::GotoFirst() {
  if (IsGridMode())
    provider_->First();
  else
    ChangeFocusedRowIndex(0);
}

// Without rows, and outside grid mode, this passes 0 - 1 = -1, which stands for no focused row.
void TcxCustomDataController::GotoLast() {
  if (IsGridMode())
    provider_->Last();
  else
    ChangeFocusedRowIndex(GetRowCount() - 1);
}

void TcxCustomDataController::GotoNext() {
  if (IsGridMode())
    provider_->Next();
  else
    ChangeFocusedRowIndex(GetFocusedRowIndex() + 1);
}

// The lower bound also serves the unfocused state: from -1 the sum gives -2, which is raised to 0,
// so the first row gets the focus.
void TcxCustomDataController::GotoPrev() {
  if (IsGridMode())
    provider_->Prior();
  else
    ChangeFocusedRowIndex(std::max(GetFocusedRowIndex() - 1, 0));
}

void TcxCustomDataController::MoveBy(int ADistance) {
  if (IsGridMode())
    provider_->MoveBy(ADistance);
  else
    ChangeFocusedRowIndex(GetFocusedRowIndex() + ADistance);
}

void TcxCustomDataController::ScrollBy(int ADistance) {
  if (IsGridMode()) provider_->ScrollBuffer(ADistance);
}

bool TcxCustomDataController::IsBOF() {
  return IsGridMode() ? provider_->IsBOF() : GetFocusedRowIndex() == 0;
}

// With no rows and no focus this is true outside grid mode, as 0 == -1 + 1, while IsBOF is false
// because -1 is not 0.
bool TcxCustomDataController::IsEOF() {
  return IsGridMode() ? provider_->IsEOF() : GetRowCount() == GetFocusedRowIndex() + 1;
}

// Acts only when the focused record index is negative; a focus that survived the deletion stays
// where it is. With no rows left, the last record is -1 and nothing is focused.
void TcxCustomDataController::FocusAfterDelete() {
  if (GetFocusedRecordIndex() >= 0) return;
  int last = GetLastRowRecordIndex();
  if (last >= 0) ChangeFocusedRecordIndex(last);
}

void TcxCustomDataController::SetNewItemRowEnabled(bool AValue) {
  if (newItemRowEnabled_ == AValue) return;
  // Cancel and ClearSelection run while the old flag still holds; only then does the flag change
  // and dccData go out to the views.
  Cancel();
  ClearSelection();
  newItemRowEnabled_ = AValue;
  Change(dccData);
}

void TcxCustomDataController::SetNewItemRowFocused(bool AValue) {
  if (newItemRowFocused_ == AValue) return;
  // Taking the focus moves the focused row to -1, and giving it up posts, except while the owner
  // is being destroyed. The flag is set last, so code called by these steps still sees the old
  // state.
  cxInUpdate(this, [&] {
    if (AValue)
      ChangeFocusedRowIndex(-1);
    else if (!(owner_ && owner_->ComponentState().Contains(csDestroying)))
      Post();
    info_->FocusedRecordChanged(true);
    newItemRowFocused_ = AValue;
  });
}

bool TcxCustomDataController::IsNewItemRowActive() {
  return newItemRowFocused_ && newItemRowEnabled_ && GetFocusedRowIndex() == -1;
}

void TcxCustomDataController::LeaveNewItemRow() {
  if (!newItemRowFocused_) return;
  // Leaving for a state without a focused record would otherwise pass unnoticed:
  // NotifyFocusChanged reports a record change when an old or new record exists or Changed is set.
  // The mark must come before the call below, whose update may send that notification.
  info_->PrevFocusingInfo()->Changed = true;
  SetNewItemRowFocused(false);
}

void TcxCustomDataController::SetMultiSelect(bool AValue) {
  if (multiSelect_ == AValue) return;
  multiSelect_ = AValue;
  // Reset on a switch in either direction, so a return to single select starts with the focused
  // row counted as selected.
  focusedRowSelected_ = true;
  if (!AValue) ClearSelection();
}

int TcxCustomDataController::GetSelectedCount() {
  if (multiSelect_) return info_->GetSelectedCount();
  return focusedRowSelected_ && GetFocusedRowIndex() >= 0 ? 1 : 0;
}

int TcxCustomDataController::GetSelectedRowIndex(int AIndex) {
  if (multiSelect_) return info_->GetSelectedRowIndex(AIndex);
  return AIndex == 0 && focusedRowSelected_ ? GetFocusedRowIndex() : -1;
}

bool TcxCustomDataController::IsRowSelected(int ARowIndex) {
  if (multiSelect_) return info_->IsRowSelected(ARowIndex);
  return focusedRowSelected_ && ARowIndex == GetFocusedRowIndex();
}

// Has no effect in single select, where the selection follows the focus and SetFocusedSelected
// switches it.
void TcxCustomDataController::ChangeRowSelection(int ARowIndex, bool ASelected) {
  if (multiSelect_) info_->ChangeRowSelection(ARowIndex, ASelected);
}

void TcxCustomDataController::SelectRows(int AFrom, int ATo) {
  if (!multiSelect_) return;
  // Both bounds are included and may come in either order: 7 and 3 select rows 3 to 7.
  if (AFrom > ATo) std::swap(AFrom, ATo);
  cxInUpdate(this, [&] {
    for (int row = AFrom; row <= ATo; ++row) ChangeRowSelection(row, true);
  });
}

// Without rows there is nothing to select (the ordered bounds would be -1 and 0).
void TcxCustomDataController::SelectAll() {
  if (GetRowCount() > 0) SelectRows(0, GetRowCount() - 1);
}

void TcxCustomDataController::SetSelectionAnchor(int ARowIndex) {
  info_->CheckRowIndex(ARowIndex);
  info_->Selection()->AnchorRowIndex = ARowIndex;
}

// Without an anchor even the clearing is skipped. With AKeepSelection the range is added to what
// is selected already: anchor 2 and row 5 add rows 2 to 5.
void TcxCustomDataController::SelectFromAnchor(int ARowIndex, bool AKeepSelection) {
  if (!IsSelectionAnchorExist()) return;
  cxInUpdate(this, [&] {
    if (!AKeepSelection) ClearSelection();
    SelectRows(GetSelectionAnchorRowIndex(), ARowIndex);
  });
}

void TcxCustomDataController::ResetSelectionToFocused() {
  cxInUpdate(this, [&] {
    ClearSelection();
    int focused = GetFocusedRowIndex();
    if (focused >= 0) SelectRows(focused, focused);
  });
}

// Unlike ResetSelectionToFocused, this leaves single select wholly untouched, without even calling
// ClearSelection.
void TcxCustomDataController::SyncSelectionToFocus() {
  if (!multiSelect_) return;
  cxInUpdate(this, [&] {
    ClearSelection();
    int focused = GetFocusedRowIndex();
    if (focused >= 0) ChangeRowSelection(focused, true);
  });
}

void TcxCustomDataController::SetFocusedSelected(bool AValue) {
  if (!IsSingleSelect() || focusedRowSelected_ == AValue) return;
  focusedRowSelected_ = AValue;
  // The remembered selection is set to the focused row so that NotifySelectionChanged names that
  // row in both directions. For row 4, deselecting reports 4 and -1, and selecting reports 4 and
  // 4.
  if (GetFocusedRowIndex() >= 0) {
    lastSelectedCount_ = 1;
    lastSingleSelectedRow_ = GetFocusedRowIndex();
  }
  Change(dccSelection);
}

// Refreshes the remembered single row, so the next selection notification does not name an
// outdated one as the previous row. With a remembered count other than 1 there is no row to
// refresh.
void TcxCustomDataController::SyncSelectionInfo() {
  if (lastSelectedCount_ != 1) return;
  lastSelectedCount_ = GetSelectedCount();
  lastSingleSelectedRow_ = lastSelectedCount_ == 1 ? GetSelectedRowIndex(0) : -1;
}

void TcxCustomDataController::ChangeSorting(int AItemIndex, TcxDataSortOrder AOrder) {
  CheckItemIndex(AItemIndex);
  TcxCustomDataField* field = GetItemField(AItemIndex);
  // Asking for the order already in force must stop here, before SortingChangedMark is set.
  if (info_->SortingFieldList()->GetSortOrder(field) == AOrder) return;
  SortingChangedMark = true;
  info_->ChangeSortOrder(field, AOrder);
}

TcxDataSortOrder TcxCustomDataController::GetItemSortOrder(int AItemIndex) {
  CheckItemIndex(AItemIndex);
  return info_->TotalSortingFieldList()->GetSortOrder(GetItemField(AItemIndex));
}

// Returns the record index of the first record that passes the filter, or -1 when none does or the
// controller was freed during the refresh.
int TcxCustomDataController::SetIncrementalFilter(int AItemIndex, const String& AText) {
  CheckItemIndex(AItemIndex);
  incrementalFilterField_ = GetItemField(AItemIndex);
  incrementalFilterText_ = AText;
  // The view told of the new rows may free the controller.
  const std::shared_ptr<bool> alive = AliveToken();
  Refresh();
  if (!*alive) return -1;
  return GetFilteredRecordCount() > 0 ? GetRecordListItem(0) : -1;
}

// A field with an empty text filters nothing, so dropping it needs no refresh. For an active
// filter both members are cleared before Refresh, which must already find the filter off.
void TcxCustomDataController::ResetIncrementalFilter() {
  if (!IsIncrementalFilterActive()) {
    incrementalFilterField_ = nullptr;
    return;
  }
  incrementalFilterField_ = nullptr;
  incrementalFilterText_.clear();
  if (!destroying_) Refresh();
}

// The result tells whether a new text was applied, not whether a record matched. A field must have
// been set before; its text may still be empty.
bool TcxCustomDataController::RefreshIncrementalFilter(const String& AText) {
  if (!incrementalFilterField_ || incrementalFilterText_ == AText) return false;
  SetIncrementalFilter(GetItemFieldIndex(incrementalFilterField_), AText);
  return true;
}

bool TcxCustomDataController::IsIncrementalFilterActive() {
  return incrementalFilterField_ != nullptr && !incrementalFilterText_.empty();
}

// AStartIndex is a position in the filtered list, but the result is a record index. With five
// records, start 2 and AWrap, the forward search visits 2, 3, 4, 0, 1 and the backward one 2, 1,
// 0, 4, 3. A start outside the list gives -1.
int TcxCustomDataController::FindRecordIndexByText(int AStartIndex, int AItemIndex, bool AForward, bool AWrap,
                                                   bool APartial, const String& AText) {
  CheckItemIndex(AItemIndex);
  int count = GetFilteredRecordCount();
  if (AStartIndex < 0 || AStartIndex >= count) return -1;
  auto matches = [&](int position) {
    String text;
    GetDisplayText(GetRecordListItem(position), AItemIndex, text);
    return cxTextStartsWith(text, AText, APartial);
  };
  if (AForward) {
    for (int i = AStartIndex; i < count; ++i)
      if (matches(i)) return GetRecordListItem(i);
    if (AStartIndex > 0 && AWrap)
      for (int i = 0; i < AStartIndex; ++i)
        if (matches(i)) return GetRecordListItem(i);
  } else {
    for (int i = AStartIndex; i >= 0; --i)
      if (matches(i)) return GetRecordListItem(i);
    // The wrap runs whenever positions remain after the start, also from position 0.
    if (AStartIndex < count - 1 && AWrap)
      for (int i = count - 1; i > AStartIndex; --i)
        if (matches(i)) return GetRecordListItem(i);
  }
  return -1;
}
