// Multi-selection by keys and mouse, and pull focusing (the focus follows a pressed mouse).
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridViewGuard.h"
#include "platform/forms/Timers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"

namespace {

// Passed to the timer that steps the focus while the pressed mouse stays outside the records; a
// smaller value scrolls faster.
constexpr Cardinal kPullFocusingInterval = 10;

// Null for a hit on something other than a record, and also for a null hit test, since
// dynamic_cast passes null through.
TcxCustomGridRecord* HitRecord(TcxCustomGridHitTest* AHitTest) {
  auto* recordHit = dynamic_cast<TcxGridRecordHitTest*>(AHitTest);
  return recordHit ? recordHit->GridRecord() : nullptr;
}

}  // namespace

// AIndex counts within the selection, not within the view's records: it is first mapped to a row
// index and then to a record. Callers that walk the selection test the result for null.
TcxCustomGridRecord* TcxCustomGridTableController::SelectedRecords(int AIndex) {
  return ViewData()->GetRecordByIndex(DataController()->GetSelectedRowIndex(AIndex));
}

bool TcxCustomGridTableController::CanMultiSelect(bool ACheckFocused) {
  return MultiSelect() && (!ACheckFocused || GridView()->IsFocused());
}

// The hit record must already have the focus, so MouseDown asks only after the inherited handling
// has had its chance to move the focus. The view itself need not be focused.
bool TcxCustomGridTableController::IsMultiSelectHit(TcxCustomGridHitTest* AHitTest) {
  TcxCustomGridRecord* record = HitRecord(AHitTest);
  return CanMultiSelect(false) && record && record == FocusedRecord();
}

// Any other key, such as an arrow, counts only if it moved the focus to another record. The shift
// state plays no part.
bool TcxCustomGridTableController::IsSelectionKey(WORD AKey, TShiftState, bool AFocusedRecordChanged) {
  return AKey == VK_SPACE || AKey == VK_PRIOR || AKey == VK_NEXT || AFocusedRecordChanged;
}

bool TcxCustomGridTableController::IsKeyForMultiSelect(WORD AKey, TShiftState AShift, bool AFocusedRecordChanged) {
  return CanMultiSelect(true) && IsSelectionKey(AKey, AShift, AFocusedRecordChanged);
}

// Ctrl+Space toggles the focused row, Shift selects from the anchor to the focus, and other keys
// move the anchor to the focus. With Ctrl alone the selection then stays as it was; otherwise it
// follows the focus.
void TcxCustomGridTableController::DoKeyboardSelection(WORD& Key, TShiftState Shift) {
  TcxCustomDataController* dc = DataController();
  const int row = FocusedRecordIndex();
  if (Key == VK_SPACE && cxGridShiftIs(Shift, {ssCtrl})) {
    if (row != -1) dc->ChangeRowSelection(row, !dc->IsRowSelected(row));
    // Set even when no row is focused, so the key still counts as handled.
    selectionKeyHandled_ = true;
    return;
  }
  // The anchor is left alone here, so repeated Shift moves all start from the same row. A Key of 0
  // takes the plain path below even with Shift held.
  if (Key != 0 && Shift.Contains(ssShift)) {
    if (row == -1 || (dc->GetEditState() & dceInsert)) return;
    dc->SelectFromAnchor(row, false);
    return;
  }
  if (row != -1) dc->SetSelectionAnchor(row);
  if (!cxGridShiftIs(Shift, {ssCtrl})) dc->SyncSelectionToFocus();
}

// A plain or Ctrl press on a record that is already selected is only remembered, which keeps the
// selection whole while the button is down; DoMouseUpSelection finishes it. An unselected record
// or a double click is acted on at once.
void TcxCustomGridTableController::DoMouseDownSelection(TcxCustomGridHitTest* AHitTest, TShiftState AShift) {
  TcxCustomGridRecord* record = HitRecord(AHitTest);
  if (!record) return;
  TcxCustomDataController* dc = DataController();
  // Drops button and double-click flags so that the comparisons below see modifiers only.
  const TShiftState shift = AShift * TShiftState{ssShift, ssCtrl, ssAlt};
  const bool doubleClick = AShift.Contains(ssDouble);
  // Shift presses keep the old anchor, since it is the start of the range they select.
  if (cxGridShiftIs(shift, {}) || cxGridShiftIs(shift, {ssCtrl})) dc->SetSelectionAnchor(record->Index());
  auto rememberOr = [&](const std::function<void()>& AOtherwise) {
    if (record->Selected() && !doubleClick) {
      mouseDownSelectionRemembered_ = true;
      mouseDownSelectionRowIndex_ = record->Index();
    } else {
      AOtherwise();
    }
  };
  if (cxGridShiftIs(shift, {ssCtrl})) {
    rememberOr([&] { record->SetSelected(!record->Selected()); });
  } else if (cxGridShiftIs(shift, {ssShift}) || cxGridShiftIs(shift, {ssShift, ssCtrl})) {
    if (FocusedRecordIndex() != -1) dc->SelectFromAnchor(FocusedRecordIndex(), shift.Contains(ssCtrl));
  } else {
    rememberOr([&] { dc->SyncSelectionToFocus(); });
  }
}

// Completes a remembered press only when the release is on the same record. With rows 2, 3 and 4
// selected, a plain press and release on 3 syncs the selection to the focus, while a release on 4
// changes nothing here.
void TcxCustomGridTableController::DoMouseUpSelection(TcxCustomGridHitTest* AHitTest, TShiftState AShift) {
  TcxCustomGridRecord* record = HitRecord(AHitTest);
  if (!mouseDownSelectionRemembered_ || !record || record->Index() != mouseDownSelectionRowIndex_) return;
  if (cxGridShiftIs(AShift, {ssCtrl}))
    record->SetSelected(!record->Selected());
  else
    DataController()->SyncSelectionToFocus();
}

void TcxCustomGridTableController::ClearMouseDownSelection() {
  mouseDownSelectionRemembered_ = false;
  mouseDownSelectionRowIndex_ = -1;
}

// Acts only when ARecord is the whole selection; with two or more records selected nothing is
// unselected.
void TcxCustomGridTableController::UnselectFocusedRecordOnExit(TcxCustomGridRecord* ARecord) {
  TcxCustomGridTableView* view = GridView();
  if (ARecord && view->OptionsSelection()->UnselectFocusedRecordOnExit() && MultiSelect() &&
      SelectedRecordCount() == 1 && SelectedRecords(0) == ARecord)
    ARecord->SetSelected(false);
}

void TcxCustomGridTableController::InvalidateFocusedRecord() {
  if (TcxCustomGridRecord* record = FocusedRecord()) record->Invalidate();
}

void TcxCustomGridTableController::InvalidateSelection() {
  for (int i = 0; i < SelectedRecordCount(); ++i)
    if (TcxCustomGridRecord* record = SelectedRecords(i)) record->Invalidate();
  // The focused record may lie outside the selection, so the loop alone could miss it.
  InvalidateFocusedRecord();
}

// --- Mouse ---

void TcxCustomGridTableController::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  EditingController()->StopShowTimer();
  TcxCustomGridHitTest* hitTest = ViewInfo()->GetHitTestXY(X, Y);
  TcxCustomGridView* view = GridView();
  // Inherited handling can end in the view being freed. The registered pointer is how that is
  // noticed: once it is null, neither the rest of this method nor the scope exit may touch the
  // view.
  view->RegisterReference(&view);
  TScopeExit unregister([&view] {
    if (view) view->UnregisterReference(&view);
  });
  inherited::MouseDown(Button, Shift, X, Y);
  if (!view) return;
  if (IsMultiSelectHit(hitTest)) DoMouseDownSelection(hitTest, Shift);
  if (HitRecord(hitTest) && GridView()->OptionsBehavior()->PullFocusing()) pullFocusing_ = true;
}

// While pulling, a record under the mouse takes the focus directly and the timer is dropped.
// Beyond the records' bounds the timer takes over, as a mouse held still sends no moves.
void TcxCustomGridTableController::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  if (!pullFocusing_) return;
  if (TcxCustomGridRecord* record = HitRecord(ViewInfo()->GetHitTestXY(X, Y))) {
    pullFocusingTimer_.reset();
    FocusRecordObject(record);
    Site()->Update();
    return;
  }
  bool forward = true;
  if (GetPullFocusingScrollDirection(X, Y, forward) == gsdNone) return;
  // Updated even while the timer runs, so crossing to the opposite side reverses the direction
  // without a restart.
  pullFocusingForward_ = forward;
  if (!pullFocusingTimer_) StartPullFocusing();
}

void TcxCustomGridTableController::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The released cell may open its editor, whose events may free the view.
  TcxGridViewGuard guard(GridView());
  inherited::MouseUp(Button, Shift, X, Y);
  if (!guard.Alive()) return;
  StopPullFocusing();
  if (Button == mbLeft) {
    TcxCustomGridHitTest* hitTest = ViewInfo()->GetHitTestXY(X, Y);
    if (IsMultiSelectHit(hitTest)) DoMouseUpSelection(hitTest, Shift);
  }
  // Done for every button and wherever the release happens, so a remembered press cannot be
  // completed by a later release.
  ClearMouseDownSelection();
}

// The low edge is inside and the high edge outside. With top 20 and bottom 120, Y = 19 gives
// gsdUp, 20 to 119 give gsdNone and 120 gives gsdDown. AForward is written only when there is a
// direction.
TcxGridScrollDirection TcxCustomGridTableController::GetPullFocusingScrollDirection(int X, int Y, bool& AForward) {
  IcxGridRecordsLayout* layout = Layout();
  if (!layout) return gsdNone;
  const RECT r = layout->RecordsBounds();
  const bool horizontal = IsRecordsScrollHorizontal();
  const int pos = horizontal ? X : Y;
  const int low = horizontal ? r.left : r.top;
  const int high = horizontal ? r.right : r.bottom;
  if (pos < low) {
    AForward = false;
    return horizontal ? gsdLeft : gsdUp;
  }
  if (pos >= high) {
    AForward = true;
    return horizontal ? gsdRight : gsdDown;
  }
  return gsdNone;
}

void TcxCustomGridTableController::StartPullFocusing() {
  pullFocusingTimer_ = std::make_unique<TTimer>(nullptr);
  pullFocusingTimer_->SetInterval(kPullFocusingInterval);
  pullFocusingTimer_->OnTimer = [this](TObject* Sender) { PullFocusingTimer(Sender); };
}

void TcxCustomGridTableController::StopPullFocusing() {
  pullFocusing_ = false;
  pullFocusingTimer_.reset();
}

// Each tick steps on from the record focused at that moment, in the direction last set by
// MouseMove.
void TcxCustomGridTableController::PullFocusingTimer(TObject*) {
  FocusNextRecord(FocusedRecordIndex(), pullFocusingForward_, false, false);
  Site()->Update();
}
