// The record controller's life, focus of the site, painting hooks and what the view tells it.
#include "cx/grid/cxGridCustomTableController.h"

#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridEditingController.h"
#include "platform/forms/Timers.h"
#include "platform/win/MessageIds.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomGridTableController)

TcxCustomGridTableController::TcxCustomGridTableController(TcxCustomGridView* AGridView)
    : TcxCustomGridController(AGridView), editingController_(std::make_unique<TcxGridEditingController>(this)) {}

TcxCustomGridTableController::~TcxCustomGridTableController() { editingController_.reset(); }

IcxGridRecordsLayout* TcxCustomGridTableController::Layout() const {
  return dynamic_cast<IcxGridRecordsLayout*>(GridView()->ViewInfo());
}

bool TcxCustomGridTableController::IsEditing() const { return editingController_->IsEditing(); }

TcxCustomGridTableItem* TcxCustomGridTableController::GetEditingItem() { return editingController_->EditingItem(); }

TcxCustomGridRecord* TcxCustomGridTableController::GetFocusedRecord() {
  return ViewData()->GetRecordByIndex(DataController()->GetFocusedRowIndex());
}

void TcxCustomGridTableController::EnsureEditorShown() {
  editorShowPending_ = false;
  if (allowEditorShow_ && GridView()->OptionsBehavior()->AlwaysShowEditor()) editingController_->ShowEditAndActivate();
}

void TcxCustomGridTableController::AlwaysShowEditorChanged() {
  if (!GridView()->OptionsBehavior()->AlwaysShowEditor()) {
    editingController_->HideEditor(true);
    return;
  }
  // An unfocused view opens it when the focus comes, as for an option set before Show.
  if (TcxGridSite* site = Site(); site && site->HandleAllocated() && site->Focused()) EnsureEditorShown();
}

// The editor follows its cell: scrolling and sizing move the cell between paints.
void TcxCustomGridTableController::LayoutCalculated() {
  editingController_->UpdateEditorAfterLayout();
  editorShowPending_ = true;
}

void TcxCustomGridTableController::BeforePaint() {
  inherited::BeforePaint();
  if (!editingController_->IsEditing()) return;
  editingController_->UpdateEditorAfterLayout();
  editingController_->PlaceEditor();
}

void TcxCustomGridTableController::AfterPaint() {
  inherited::AfterPaint();
  if (editorShowPending_) EnsureEditorShown();
}

void TcxCustomGridTableController::DoExit() {
  TcxCustomDataController* dc = DataController();
  if (CancelOnExitNeeded())
    dc->Cancel();
  else
    dc->UpdateData();
  inherited::DoExit();
}

void TcxCustomGridTableController::FocusLost() {
  editingController_->HideEditor(!GridView()->IsDestroying());
  inherited::FocusLost();
  UnselectFocusedRecordOnExit(FocusedRecord());
  InvalidateFocusedRecord();
}

void TcxCustomGridTableController::FocusGained() {
  if (!editingController_->CanHideEditOnFocusGained()) return;
  inherited::FocusGained();
  InvalidateFocusedRecord();
  editorShowPending_ = true;
}

void TcxCustomGridTableController::ControlFocusChanged() {
  inherited::ControlFocusChanged();
  InvalidateSelection();
}

void TcxCustomGridTableController::CancelMode() {
  inherited::CancelMode();
  StopPullFocusing();
  ClearMouseDownSelection();
}

// Text composed by an input method goes into the focused cell's editor, which must be open and
// focused before the composition's first character arrives.
void TcxCustomGridTableController::WndProc(TMessage& Message) {
  inherited::WndProc(Message);
  if (Message.Msg == WM_IME_STARTCOMPOSITION) editingController_->ShowEditAndActivate();
}

void TcxCustomGridTableController::BeginDragAndDrop() {
  editingController_->HideEditor(true);
  inherited::BeginDragAndDrop();
}

void TcxCustomGridTableController::EndDragAndDrop(bool Accepted) {
  inherited::EndDragAndDrop(Accepted);
  EnsureEditorShown();
}

// What the data controller's focused-record notification asks of the controller, before the
// record repaints: the editor closes or follows the new record; when the record stayed, it only
// follows the data.
void TcxCustomGridTableController::FocusedRecordChanged() {
  const bool sameRecord = editingController_->IsEditRecordFocused();
  // The focus moved on under the editor: a move of the view's own has stored and posted its text
  // first, so what it still holds was typed into a record that is gone or lost the focus from
  // outside (deleted, filtered away) and must not be written into the record focused now.
  if (editingController_->IsEditing() && !sameRecord && editingController_->MustHideEditOnRecordChange())
    editingController_->HideEditor(false);
  EnsureEditorShown();
  if (sameRecord)
    editingController_->ReloadEditorValue();
  else
    editingController_->LoadEditorValue();
  editingController_->RememberEditRecord();
}

void TcxCustomGridTableController::ItemVisibilityChanged(TcxCustomGridTableItem* AItem, bool AVisible) {
  if (AVisible) {
    if (!focusedItem_) SetFocusedItem(AItem);
    return;
  }
  if (IncSearchingItem() == AItem) CancelIncSearching();
  if (AItem != focusedItem_) return;
  // The item has already left the visible items: the focus goes on to the item that now stands
  // where it stood (wrapping), not to the first one.
  int position = 0;
  for (int i = 0; i < GridView()->ItemCount() && GridView()->Items(i) != AItem; ++i)
    if (GridView()->Items(i)->Visible()) ++position;
  if (!FocusNextItem(position - 1, true, true, false)) SetFocusedItem(nullptr);
}

void TcxCustomGridTableController::ItemRemoved(TcxCustomGridTableItem* AItem) {
  if (editingController_->EditingItem() == AItem) editingController_->SetActiveItem(nullptr);
  if (IncSearchingItem() == AItem) CancelIncSearching();
  if (focusedItem_ == AItem) focusedItem_ = nullptr;
}
