// Moving the focus between records and between the items of the focused record.
#include <algorithm>

#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridViewGuard.h"
#include "platform/rtl/ScopeExit.h"

// Returns the first index after AStart, in the given direction, that passes ATest, or -1. With
// AStart 3, ACount 5, forward and cycling, it tests 4, 0, 1, 2 and 3, and ACycleChanged is True
// from 0 on.
int cxGridCircularSearch(int AStart, int ACount, bool AGoForward, bool AGoOnCycle, bool& ACycleChanged,
                         const std::function<bool(int)>& ATest) {
  ACycleChanged = false;
  if (ACount <= 0) return -1;
  int candidate;
  // -1 means no start: forward begins at 0 and backward, when cycling, at the last index, neither
  // counting as a wrap. Backward without cycling finds nothing.
  if (AStart == -1)
    candidate = AGoForward ? 0 : (AGoOnCycle ? ACount - 1 : -1);
  else
    candidate = AGoForward ? AStart + 1 : AStart - 1;
  // After a wrap the start itself is the last candidate; no index is tested twice.
  for (int tested = 0; tested < ACount; ++tested) {
    if (candidate < 0 || candidate >= ACount) {
      if (!AGoOnCycle || ACycleChanged) return -1;
      candidate = candidate < 0 ? ACount - 1 : 0;
      ACycleChanged = true;
    }
    if (ATest(candidate)) return candidate;
    candidate += AGoForward ? 1 : -1;
  }
  return -1;
}

void TcxCustomGridTableController::FocusRecord(int AIndex) {
  TcxCustomGridTableViewData* data = ViewData();
  // Only an existing record that cannot take the focus is refused; -1 goes on to the data
  // controller and clears the focus.
  if (data->IsRecordIndexValid(AIndex) && !data->Records(AIndex)->CanFocus()) return;
  TcxCustomDataController* dc = DataController();
  // Both are read before the change, which may post the edited row and so alter the row count.
  const int prevRow = dc->GetFocusedRowIndex();
  const int prevCount = dc->GetRowCount();
  // The focused-record event may free the view, and this controller with it.
  TcxGridViewGuard guard(GridView());
  dc->ChangeFocusedRowIndex(AIndex);
  if (!guard.Alive()) return;
  // Leaving the edited row posts it; a record the post takes out of the rows (a filter no longer
  // takes it) leaves no row focused, and the rows after it have moved up by one.
  if (dc->GetFocusedRowIndex() == -1 && AIndex >= 0 && prevRow >= 0 && dc->GetRowCount() < prevCount) {
    // If row 3 of 10 leaves the rows, a wanted row 7 is now row 6, while row 2 stays 2. The
    // minimum covers a wanted row that was the last one, and gives -1 when no rows remain.
    AIndex = std::min(AIndex > prevRow ? AIndex - 1 : AIndex, dc->GetRowCount() - 1);
    if (AIndex < 0 || !data->Records(AIndex)->CanFocus()) return;
    dc->ChangeFocusedRowIndex(AIndex);
    if (!guard.Alive()) return;
  }
  // The data controller did not take the row, so the view must not take the focus either.
  if (dc->GetFocusedRowIndex() != AIndex) return;
  // Focusing the same row again still brings it into view, as it may have been scrolled away.
  if (AIndex == prevRow) MakeFocusedRecordVisible();
  if (guard.Alive() && FocusedRecord()) GridView()->SetFocused(true);
}

void TcxCustomGridTableController::FocusRecordObject(TcxCustomGridRecord* ARecord) {
  FocusRecord(ARecord ? ARecord->Index() : -1);
}

// Ends an edit before the focus moves. True means that cancelling was the whole move and the
// caller stops; otherwise the caller goes on from AIndex, which posting may have changed.
bool TcxCustomGridTableController::SettlePendingEdit(int& AIndex, bool AGoForward) {
  TcxCustomDataController* dc = DataController();
  const int state = dc->GetEditState();
  if ((state & (dceInsert | dceEdit)) == 0) return false;
  // The editor's text has to reach the data first, since storing it can make the record modified;
  // that is why the edit state is read again below.
  EditingController()->StoreEditorValue();
  if (dc->GetEditState() & dceModified) {
    const int postedRow = dc->GetFocusedRowIndex();
    dc->Post();
    // Posting can move the record to another row, so the start is read again.
    AIndex = dc->GetFocusedRowIndex();
    // The posted record left the rows (a filter no longer takes it): the move goes on from where it
    // stood, not from before the first row, so that Up does not find nothing and Down does not
    // jump to the top.
    const int count = dc->GetRowCount();
    if (AIndex == -1 && postedRow >= 0 && count > 0) {
      const int target = AGoForward ? std::min(postedRow, count - 1) : std::clamp(postedRow - 1, 0, count - 1);
      // The search starts one step past AIndex, so it is set one short of the target. If row 4 of
      // 10 leaves, Down gets 3 and tests 4, the row that moved up; Up gets 4 and tests 3.
      AIndex = AGoForward ? target - 1 : target + 1;
    }
    return false;
  }
  // Only an insertion without changes gets here with True to return: moving forward when not at
  // the end, or back when at the end.
  if ((state & dceInsert) && (AGoForward ? !dc->IsEOF() : dc->IsEOF())) {
    dc->Cancel();
    return true;
  }
  return false;
}

int TcxCustomGridTableController::FindNextRecord(int AIndex, bool AGoForward, bool AGoOnCycle, bool& ACycleChanged) {
  TcxCustomDataController* dc = DataController();
  TcxCustomGridTableViewData* data = ViewData();
  if (dc->IsGridMode()) {
    // In grid mode the rows are a window on the dataset, so at its edge the dataset scrolls first.
    // With 20 rows and AIndex 19, a scroll that does not hit the end makes it 18, and the search
    // tests row 19 again, now holding the next record. Going back mirrors this at row 0.
    if (AGoForward && AIndex == data->RecordCount() - 1 && !dc->IsEOF()) {
      dc->ScrollBy(1);
      if (!dc->IsEOF()) --AIndex;
    } else if (!AGoForward && AIndex == 0 && !dc->IsBOF()) {
      dc->ScrollBy(-1);
      if (!dc->IsBOF()) ++AIndex;
    }
  }
  return cxGridCircularSearch(AIndex, data->RecordCount(), AGoForward, AGoOnCycle, ACycleChanged,
                              [data](int i) { return data->Records(i)->CanFocus(); });
}

// The keyboard goes into expanded details and, from a detail's first or last record, out to its
// master's records.
bool TcxCustomGridTableController::FocusNextRecord(int AIndex, bool AGoForward, bool AGoOnCycle,
                                                   bool AGoIntoDetail) {
  if (SettlePendingEdit(AIndex, AGoForward)) return true;
  TcxCustomGridView* view = GridView();
  // The local variable becomes null if the view is freed during the move; it is checked before
  // this controller is used again, and the scope exit unregisters it only while the view lives.
  view->RegisterReference(&view);
  TScopeExit unregister([&view] {
    if (view) view->UnregisterReference(&view);
  });
  TcxCustomDataController* dc = DataController();
  // With no starting row, the dataset itself goes to its first or last record, because the loaded
  // rows may not include it.
  if (dc->IsGridMode() && AIndex == -1) {
    if (AGoForward)
      dc->GotoFirst();
    else if (AGoOnCycle)
      dc->GotoLast();
  }
  const bool wasFocused = GridView()->IsFocused();
  TcxCustomGridRecord* prevRecord = FocusedRecord();
  // The record is remembered by its data index, since the row object may be gone once the focus
  // has moved.
  const int prevRecordIndex = prevRecord ? prevRecord->RecordIndex() : -1;
  const bool intoDetails = AGoIntoDetail && GridView()->HasDetailLevels();
  TcxCustomGridRecord* target = nullptr;
  // Going down, the details of the current record come before the next record.
  if (AGoForward && intoDetails && AIndex != -1)
    if (TcxCustomGridRecord* record = ViewData()->GetRecordByIndex(AIndex)) target = record->GetFirstFocusableChild();
  bool result = false;
  if (!target) {
    bool cycleChanged = false;
    const int next = FindNextRecord(AIndex, AGoForward, AGoOnCycle, cycleChanged);
    if (next != -1) {
      target = ViewData()->Records(next);
      // Going up, the record above is entered from the end of its details, the reverse of the way
      // down.
      if (!AGoForward && intoDetails)
        if (TcxCustomGridRecord* last = target->GetLastFocusableChild(true)) target = last;
    } else if (AGoForward && CanAppend()) {
      StartNewRecord(true);
    } else {
      result = FocusMasterRecord(AGoForward, AGoOnCycle);
    }
  }
  if (target) {
    // The target may belong to a detail view, so that view's own controller focuses it.
    target->GridView()->Controller()->FocusRecordObject(target);
    result = true;
  }
  // The focus has crossed into or out of this view: the record left behind is unselected, and with
  // multiple selection the newly focused record is selected in its own view.
  if (view && GridView()->IsFocused() != wasFocused) {
    if (TcxCustomGridRecord* prev = ViewData()->GetRecordByRecordIndex(prevRecordIndex))
      UnselectFocusedRecordOnExit(prev);
    if (TcxCustomGrid* grid = GridView()->Grid())
      if (auto* focused = dynamic_cast<TcxCustomGridTableView*>(grid->FocusedView()))
        if (focused->Controller()->CanMultiSelect(false))
          if (TcxCustomGridRecord* record = focused->Controller()->FocusedRecord()) record->SetSelected(true);
  }
  return result;
}

// Leaving a detail past its first or last record: backwards onto the master record, else on from it.
bool TcxCustomGridTableController::FocusMasterRecord(bool AGoForward, bool AGoOnCycle) {
  auto* master = dynamic_cast<TcxCustomGridTableView*>(GridView()->MasterGridView());
  if (!master) return false;
  TcxCustomGridRecord* masterRecord = master->ViewData()->GetRecordByRecordIndex(GridView()->MasterRecordIndex());
  if (!masterRecord) return false;
  // Going back, the master record stands just before its details, so it is the next stop if it can
  // be focused.
  if (!AGoForward && masterRecord->CanFocus()) {
    master->Controller()->FocusRecordObject(masterRecord);
    return true;
  }
  // Going forward, details are not entered, or the search would return to the detail just left.
  // Going back, they are, so the details of the record above the master are reached from their
  // end.
  return master->Controller()->FocusNextRecord(masterRecord->Index(), AGoForward, AGoOnCycle, !AGoForward);
}

int TcxCustomGridTableController::FindNextItem(int AFromVisibleIndex, bool AGoForward, bool& ACycleChanged,
                                               bool AGoOnCycle) {
  TcxCustomGridTableView* view = GridView();
  return cxGridCircularSearch(AFromVisibleIndex, view->VisibleItemCount(), AGoForward, AGoOnCycle, ACycleChanged,
                              [view](int i) { return view->VisibleItems(i)->CanFocus(); });
}

bool TcxCustomGridTableController::FocusNextItem(int AFromVisibleIndex, bool AGoForward, bool AGoOnCycle,
                                                 bool AGoToNextRecordOnCycle) {
  bool cycleChanged = false;
  // Moving on to the next record also needs the wrap: cycleChanged then tells that the search ran
  // past the last or first item.
  const int next = FindNextItem(AFromVisibleIndex, AGoForward, cycleChanged, AGoOnCycle || AGoToNextRecordOnCycle);
  if (next == -1) return false;
  // With 4 items and the last one focused, forward finds item 0 with a wrap, so the next record is
  // focused first and then its item 0.
  if (AGoToNextRecordOnCycle && cycleChanged) {
    TcxGridViewGuard guard(GridView());
    FocusNextRecord(FocusedRecordIndex(), AGoForward, false, false);
    if (!guard.Alive()) return true;
  }
  SetFocusedItem(GridView()->VisibleItems(next));
  return true;
}

bool TcxCustomGridTableController::FocusNextCell(bool AGoForward) {
  TcxCustomGridRecord* record = FocusedRecord();
  if (!record || !record->HasCells() || !GridView()->OptionsSelection()->CellSelect()) return false;
  // Without a focused item the search starts from -1, so going forward takes the first item that
  // can be focused.
  return FocusNextItem(focusedItem_ ? focusedItem_->VisibleIndex() : -1, AGoForward, false,
                       GridView()->OptionsBehavior()->FocusCellOnCycle());
}

void TcxCustomGridTableController::SetFocusedItem(TcxCustomGridTableItem* AItem) {
  // Null is let through and clears the focused item.
  if (AItem && !AItem->CanFocus()) return;
  if (AItem == focusedItem_) {
    MakeFocusedItemVisible();
    return;
  }
  // Handlers of the events this raises may free the view, and this controller with it.
  TcxGridViewGuard guard(GridView());
  TcxGridEditingController* editing = EditingController();
  // The editor belongs to the old item, so it is closed while focusedItem_ still names that item.
  if (editing->IsEditing() && editing->EditingItem() != AItem) editing->HideEditor(true);
  if (!guard.Alive()) return;
  TcxCustomGridTableItem* prev = focusedItem_;
  focusedItem_ = AItem;
  FocusedItemChanged(prev);
  if (!guard.Alive()) return;
  // The editor opens last, when the change has been repainted and announced and the view is known
  // to be alive.
  EnsureEditorShown();
}

void TcxCustomGridTableController::FocusedItemChanged(TcxCustomGridTableItem* APrevFocusedItem) {
  TcxCustomGridTableView* view = GridView();
  // While loading or being destroyed, the view neither scrolls nor raises the event.
  if (view->IsLoading() || view->IsDestroying()) return;
  TcxGridViewGuard guard(view);
  CancelIncSearching();
  MakeFocusedItemVisible();
  if (!guard.Alive()) return;
  if (TcxCustomGridRecord* record = FocusedRecord()) {
    // Only the two cells involved are repainted, the one left and the one entered.
    if (APrevFocusedItem) record->Invalidate(APrevFocusedItem);
    if (focusedItem_) record->Invalidate(focusedItem_);
  }
  // The event is the last step here, so a handler that frees the view leaves nothing to be touched
  // after it; SetFocusedItem checks with its own guard.
  if (view->OnFocusedItemChanged) view->OnFocusedItemChanged(view, APrevFocusedItem, focusedItem_);
}
