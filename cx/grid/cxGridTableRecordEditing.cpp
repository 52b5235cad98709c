// Appending, inserting and deleting records from the keyboard.
#include "cx/foundation/cxClasses.h"
#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableControllerStrs.h"
#include "cx/grid/cxGridViewGuard.h"
#include "platform/forms/Forms.h"

// Tests whether records can be added or deleted and carries the change out through the data
// controller, whose edit operations and edit state drive the tests. StartNewRecord adds a record
// and, if the view outlives that, moves the focus into it. DeleteRecords checks CanDelete itself,
// while StartNewRecord leaves CanAppend and CanInsert to its callers.
bool TcxCustomGridTableController::CanAppend() {
  TcxCustomDataController* dc = DataController();
  return GridView()->OptionsData()->Appending() && (dc->GetEditOperations() & dceopAppend) != 0 &&
         (dc->GetEditState() & dceInsert) == 0;
}

bool TcxCustomGridTableController::CanDelete() { return (DataController()->GetEditOperations() & dceopDelete) != 0; }

bool TcxCustomGridTableController::CanInsert() { return (DataController()->GetEditOperations() & dceopInsert) != 0; }

// True for an inserted record that is still unchanged: dceInsert is set while dceChanging and
// dceModified are both clear, so cancelling it loses no input.
bool TcxCustomGridTableController::CancelOnExitNeeded() {
  const int state = DataController()->GetEditState();
  return GridView()->OptionsData()->CancelOnExit() && (state & dceInsert) != 0 &&
         (state & (dceChanging | dceModified)) == 0;
}

void TcxCustomGridTableController::StartNewRecord(bool AAppend) {
  // Read before the record is added, because adding it can end the editing.
  const bool editorWasOpen = IsEditing();
  TcxCustomDataController* dc = DataController();
  // The focused-record event of the new record may free the view, and this controller with it.
  TcxGridViewGuard guard(GridView());
  if (AAppend)
    dc->Append();
  else
    dc->Insert();
  if (!guard.Alive()) return;
  if ((dc->GetEditState() & dceInsert) == 0 || !GridView()->OptionsBehavior()->FocusFirstCellOnNewRecord()) return;
  FocusFirstItem();
  if (editorWasOpen) EditingController()->ShowEditAndActivate();
}

void TcxCustomGridTableController::DeleteRecords() {
  if (!CanDelete()) return;
  TcxCustomDataController* dc = DataController();
  const int selected = SelectedRecordCount();
  // A single selected record that is not the focused one takes the selection path too: with row 3
  // selected and row 5 focused, DeleteFocused would remove the wrong row.
  const bool several =
      MultiSelect() && (selected > 1 || (selected == 1 && dc->GetSelectedRowIndex(0) != FocusedRecordIndex()));
  if (GridView()->OptionsData()->DeletingConfirmation()) {
    const String text = cxGetResourceString(several ? cxSGridDeletingSelectedConfirmationText
                                                    : cxSGridDeletingFocusedConfirmationText);
    HWND owner = Site()->HandleAllocated() ? Site()->Handle() : nullptr;
    if (MessageBox(owner, text, u"Confirm", MB_ICONQUESTION | MB_OKCANCEL) != IDOK) return;
  }
  if (several)
    dc->DeleteSelection();
  else
    dc->DeleteFocused();
}
