/*
 * Publishes the option objects of record-based views and carries out what a changed option demands
 * at once. Setters compare first where a change has a cost, then store the value and pass the
 * effect on: to the controller for focus, editors and searches, to the data controller for
 * multi-selection, or to the view for a new layout. Several of them first check that the view has
 * its handlers and is not being destroyed, since options can be set outside that span. Assign
 * copies from an object of the same class, using setters where the effects are wanted on this side
 * too.
 */
#include "cx/grid/cxGridTableOptions.h"

#include <algorithm>

#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridCustomTableView.h"
#include "cx/grid/cxGridEditingController.h"
#include "platform/classes/Published.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomGridTableOptionsBehavior)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridTableOptionsCustomize)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridTableOptionsView)

TRENVIK_PUBLISHED(TcxCustomGridTableItemOptions) {
  using O = TcxCustomGridTableItemOptions;
  // Each default below equals the initial value of its field in the header; change the two
  // together.
  P.Property("Editing", &O::Editing, &O::SetEditing).Default(true);
  P.Property("Filtering", &O::Filtering, &O::SetFiltering).Default(true);
  P.Property("Focusing", &O::Focusing, &O::SetFocusing).Default(true);
  P.Property("Grouping", &O::Grouping, &O::SetGrouping).Default(true);
  P.Property("IncSearch", &O::IncSearch, &O::SetIncSearch).Default(true);
  P.Property("Moving", &O::Moving, &O::SetMoving).Default(true);
  P.Property("ShowEditButtons", &O::ShowEditButtons, &O::SetShowEditButtons).Default(isebDefault);
  P.Property("Sorting", &O::Sorting, &O::SetSorting).Default(true);
}

TRENVIK_PUBLISHED(TcxCustomGridTableOptionsData) {
  using O = TcxCustomGridTableOptionsData;
  P.Property("Appending", &O::Appending, &O::SetAppending).Default(false);
  P.Property("CancelOnExit", &O::CancelOnExit, &O::SetCancelOnExit).Default(true);
  P.Property("Deleting", &O::Deleting, &O::SetDeleting).Default(true);
  P.Property("DeletingConfirmation", &O::DeletingConfirmation, &O::SetDeletingConfirmation).Default(true);
  P.Property("Editing", &O::Editing, &O::SetEditing).Default(true);
  P.Property("Inserting", &O::Inserting, &O::SetInserting).Default(true);
}

TRENVIK_PUBLISHED(TcxCustomGridTableOptionsSelection) {
  using O = TcxCustomGridTableOptionsSelection;
  P.Property("CellSelect", &O::CellSelect, &O::SetCellSelect).Default(true);
  P.Property("HideFocusRect", &O::HideFocusRect, &O::SetHideFocusRect).Default(true);
  P.Property("HideSelection", &O::HideSelection, &O::SetHideSelection).Default(false);
  P.Property("InvertSelect", &O::InvertSelect, &O::SetInvertSelect).Default(true);
  // This property has no field here: it is read from and written to the data controller.
  P.Property("MultiSelect", &O::MultiSelect, &O::SetMultiSelect).Default(false);
  P.Property("UnselectFocusedRecordOnExit", &O::UnselectFocusedRecordOnExit,
             &O::SetUnselectFocusedRecordOnExit)
      .Default(true);
}

// --- TcxCustomGridTableOptionsBehavior ---

void TcxCustomGridTableOptionsBehavior::SetAlwaysShowEditor(bool Value) {
  if (alwaysShowEditor_ == Value) return;
  alwaysShowEditor_ = Value;
  // A view not yet on a shown grid opens the editor on its first paint.
  TcxCustomGridView* view = GridView();
  // The value is already stored at this point, so leaving early loses only the immediate effect,
  // not the setting.
  if (view->IsLoading() || view->IsDestroying() || !view->Control() || !view->Control()->HandleAllocated()) return;
  if (auto* controller = dynamic_cast<TcxCustomGridTableController*>(view->Controller()))
    controller->AlwaysShowEditorChanged();
}

void TcxCustomGridTableOptionsBehavior::SetFocusCellOnTab(bool Value) {
  focusCellOnTab_ = Value;
  // Tab is added to the keys the grid already takes, so the others stay. A view without a grid
  // just stores the flag.
  if (Value && GridView()->Grid())
    GridView()->Grid()->SetKeys(GridView()->Grid()->Keys() + TcxWantedKeys{wkTab});
}

void TcxCustomGridTableOptionsBehavior::SetIncSearch(bool Value) {
  if (incSearch_ == Value) return;
  // The search is cancelled while the option is still on, so no search outlives the permission for
  // it.
  if (!Value) GridView()->DataController()->Search()->Cancel();
  incSearch_ = Value;
}

void TcxCustomGridTableOptionsBehavior::SetIncSearchItem(TcxCustomGridTableItem* Value) { incSearchItem_ = Value; }

void TcxCustomGridTableOptionsBehavior::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxCustomGridTableOptionsBehavior*>(Source)) {
    alwaysShowEditor_ = source->AlwaysShowEditor();
    CellHints_ = source->CellHints();
    dragFocusing_ = source->DragFocusing();
    DragHighlighting_ = source->DragHighlighting();
    DragOpening_ = source->DragOpening();
    DragScrolling_ = source->DragScrolling();
    FocusCellOnCycle_ = source->FocusCellOnCycle();
    // The setter is used so that this view's own grid starts taking Tab, whichever grid the source
    // belongs to.
    SetFocusCellOnTab(source->FocusCellOnTab());
    FocusFirstCellOnNewRecord_ = source->FocusFirstCellOnNewRecord();
    GoToNextCellOnEnter_ = source->GoToNextCellOnEnter();
    ImmediateEditor_ = source->ImmediateEditor();
    // Also by the setter: copying an off value ends a search running in this view.
    SetIncSearch(source->IncSearch());
    incSearchItem_ = source->IncSearchItem();
    PullFocusing_ = source->PullFocusing();
  }
  // Called for a matching source too, so that the base class can copy the options it holds itself.
  inherited::Assign(Source);
}

// --- TcxCustomGridTableOptionsCustomize ---

void TcxCustomGridTableItemOptions::Assign(TPersistent* Source) {
  // Unlike the view-level options, the base class is asked only when the source is of another
  // type; a matching source is copied completely here.
  auto* source = dynamic_cast<TcxCustomGridTableItemOptions*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // These setters act on this object's own item: copying an off value can close its editor, take
  // its focus or end its search. Grouping, Moving and Sorting are plain flags whose setters do
  // nothing more, so their fields are written directly.
  SetEditing(source->Editing());
  SetFiltering(source->Filtering());
  SetFocusing(source->Focusing());
  Grouping_ = source->Grouping();
  SetIncSearch(source->IncSearch());
  Moving_ = source->Moving();
  SetShowEditButtons(source->ShowEditButtons());
  Sorting_ = source->Sorting();
}

void TcxCustomGridTableItemOptions::SetEditing(bool Value) {
  if (editing_ == Value) return;
  editing_ = Value;
  // Options may exist without an item, hence the null check. Switching on only gives the
  // permission; no editor is opened.
  if (!Value && item_) item_->SetEditing(false);
}

void TcxCustomGridTableItemOptions::SetFiltering(bool Value) {
  if (filtering_ == Value) return;
  filtering_ = Value;
  if (item_) item_->Changed(false);
}

void TcxCustomGridTableItemOptions::SetFocusing(bool Value) {
  if (focusing_ == Value) return;
  focusing_ = Value;
  if (!Value && item_) item_->SetFocused(false);
}

void TcxCustomGridTableItemOptions::SetIncSearch(bool Value) {
  if (incSearch_ == Value) return;
  TcxCustomGridTableView* view = item_ ? item_->GridView() : nullptr;
  // Only a search running in this very item is ended; one in another item goes on. HasHandlers is
  // asked before the controller is used.
  if (!Value && view && view->HasHandlers() && view->Controller()->IncSearchingItem() == item_)
    view->Controller()->CancelIncSearching();
  incSearch_ = Value;
}

void TcxCustomGridTableItemOptions::SetShowEditButtons(TcxGridItemShowEditButtons Value) {
  if (showEditButtons_ == Value) return;
  showEditButtons_ = Value;
  if (item_) item_->Changed(false);
}

void TcxCustomGridTableOptionsCustomize::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxCustomGridTableOptionsCustomize*>(Source)) {
    ItemGrouping_ = source->ItemGrouping();
    ItemMoving_ = source->ItemMoving();
    ItemSorting_ = source->ItemSorting();
  }
  inherited::Assign(Source);
}

// --- TcxCustomGridTableOptionsData ---

void TcxCustomGridTableOptionsData::SetEditing(bool Value) {
  if (editing_ == Value) return;
  TcxCustomGridView* view = GridView();
  // The controller is needed only to close an editor, so a view without handlers, or one being
  // destroyed, goes straight to storing the value.
  if (!Value && view->HasHandlers() && !view->IsDestroying()) {
    TcxGridEditingController* editing = static_cast<TcxCustomGridTableController*>(view->Controller())->EditingController();
    // The editor is closed before the option changes, so editing is still allowed while the active
    // item is released.
    if (editing->EditingItem()) editing->SetActiveItem(nullptr);
  }
  SetOption(editing_, Value);
}

void TcxCustomGridTableOptionsData::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxCustomGridTableOptionsData*>(Source)) {
    // Every value goes through its setter, so changes are reported and an open editor closes when
    // Editing is copied as off.
    SetAppending(source->Appending());
    SetCancelOnExit(source->CancelOnExit());
    SetDeleting(source->Deleting());
    SetDeletingConfirmation(source->DeletingConfirmation());
    SetEditing(source->Editing());
    SetInserting(source->Inserting());
  }
  inherited::Assign(Source);
}

// --- TcxCustomGridTableOptionsSelection ---

bool TcxCustomGridTableOptionsSelection::MultiSelect() const {
  return GridView()->DataController()->MultiSelect();
}

void TcxCustomGridTableOptionsSelection::SetCellSelect(bool Value) {
  if (cellSelect_ == Value) return;
  // Stored before the focus moves, so code that runs on the focus change already sees the new
  // mode. Without handlers the flag alone is kept.
  cellSelect_ = Value;
  TcxCustomGridView* view = GridView();
  if (!view->HasHandlers() || view->IsDestroying()) return;
  // The static cast relies on these options belonging to a record-based view, whose controller
  // derives from this class.
  auto* controller = static_cast<TcxCustomGridTableController*>(view->Controller());
  if (Value)
    controller->FocusFirstItem();
  else
    controller->SetFocusedItem(nullptr);
}

void TcxCustomGridTableOptionsSelection::SetMultiSelect(bool Value) {
  GridView()->DataController()->SetMultiSelect(Value);
}

void TcxCustomGridTableOptionsSelection::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxCustomGridTableOptionsSelection*>(Source)) {
    SetCellSelect(source->CellSelect());
    SetHideFocusRect(source->HideFocusRect());
    SetHideSelection(source->HideSelection());
    SetInvertSelect(source->InvertSelect());
    // Reads the switch from the source view's data controller and writes it to this view's.
    SetMultiSelect(source->MultiSelect());
    UnselectFocusedRecordOnExit_ = source->UnselectFocusedRecordOnExit();
  }
  inherited::Assign(Source);
}

// --- TcxCustomGridTableOptionsView ---

void TcxCustomGridTableOptionsView::SetSizeOption(bool& AField, bool AValue) {
  // An equal value returns early, which spares the view a needless size calculation.
  if (AField == AValue) return;
  AField = AValue;
  GridView()->SizeChanged(false, false);
}

void TcxCustomGridTableOptionsView::SetCellTextMaxLineCount(int Value) {
  // Limited before the comparison: -3 becomes 0, and if the count is already 0 the view is not
  // asked for a new size.
  Value = std::max(Value, 0);
  if (cellTextMaxLineCount_ == Value) return;
  cellTextMaxLineCount_ = Value;
  GridView()->SizeChanged(false, false);
}

void TcxCustomGridTableOptionsView::SetShowEditButtons(TcxGridShowEditButtons Value) {
  if (showEditButtons_ == Value) return;
  showEditButtons_ = Value;
  // Button visibility is reported as an ordinary change, not through SizeChanged as the height
  // options are.
  Changed();
}

void TcxCustomGridTableOptionsView::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxCustomGridTableOptionsView*>(Source)) {
    // The two auto-height switches and the line count each ask for a new size only if they differ,
    // so copying equal values costs no size calculation for them.
    SetCellAutoHeight(source->CellAutoHeight());
    SetCellEndEllipsis(source->CellEndEllipsis());
    SetCellTextMaxLineCount(source->CellTextMaxLineCount());
    SetItemCaptionAutoHeight(source->ItemCaptionAutoHeight());
    SetItemCaptionEndEllipsis(source->ItemCaptionEndEllipsis());
    SetShowEditButtons(source->ShowEditButtons());
  }
  inherited::Assign(Source);
}
