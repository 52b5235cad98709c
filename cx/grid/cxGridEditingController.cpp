/*
 * Opens, places, fills and closes the one in-place editor a table view can have open. The ShowEdit
 * methods go through ShowEditor, which makes the item the edited one, takes an editor from the
 * list by its properties and hooks it up in AttachEditor; HideEditor undoes this. SetActiveItem
 * and ShowEditor call into each other, and the flags settingItem_, preparing_ and hiding_ stop the
 * second entry from doing the work twice. Handlers may free the view and this controller, so the
 * guard is asked after such calls before a member is touched.
 */
#include "cx/grid/cxGridEditingController.h"

#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridTableItemStyles.h"
#include "cx/grid/cxGridViewGuard.h"
#include "platform/forms/PostedCharacters.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TcxGridEditingController)

TcxGridEditingController::TcxGridEditingController(TcxCustomGridTableController* AController)
    : controller_(AController), editList_(std::make_unique<TcxInplaceEditList>()) {}

// The hooks capture this, so they must be off the editor before the controller goes.
TcxGridEditingController::~TcxGridEditingController() {
  StopShowTimer();
  if (edit_) DetachEditorHooks();
}

// While an editor is open the answer is pinned to the properties it was made from. Only without
// one is the item asked for those of the focused record, which may differ from record to record.
TcxCustomEditProperties* TcxGridEditingController::EditingProperties() const {
  if (editProperties_) return editProperties_;
  return editingItem_ ? editingItem_->GetRecordProperties(controller_->FocusedRecord()) : nullptr;
}

// --- Opening and closing ---

void TcxGridEditingController::SetActiveItem(TcxCustomGridTableItem* AItem) {
  // The second test catches re-entry: HideEditor calls back with null while a change is under way,
  // and the outer call sets editingItem_ itself.
  if (AItem == editingItem_ || settingItem_) return;
  // The editing and init-edit handlers may free the view, and this controller with it.
  TcxGridViewGuard guard(controller_->GridView());
  settingItem_ = true;
  TScopeExit setting([&] {
    if (guard.Alive()) settingItem_ = false;
  });
  if (AItem) {
    if (!AItem->CanEdit()) return;
    const bool allowed = AItem->GridView()->DoEditing(AItem);
    if (!guard.Alive() || !allowed) return;
    AItem->SetFocused(true);
    if (!guard.Alive()) return;
  }
  // Closes the previous cell's editor without accepting its value. editingItem_ must still name
  // the old item here, as HideEditor returns early when it is null.
  HideEditor(false);
  if (!guard.Alive()) return;
  editingItem_ = AItem;
  if (!AItem) return;
  try {
    ShowEditAndActivate(AItem);
  } catch (...) {
    // Left set, the item would look as if it were being edited, and the next attempt to open it
    // would return at the first test.
    if (guard.Alive()) editingItem_ = nullptr;
    throw;
  }
  if (!guard.Alive()) return;
  // No editor normally means that opening failed. With preparing_ set, this call came from inside
  // ShowEditor, which creates the editor after the return and needs editingItem_ to stay.
  if (!edit_ && !preparing_) editingItem_ = nullptr;
  // The cell now edited drops its focus frame and selection colours around the editor.
  if (editingItem_)
    if (TcxCustomGridRecord* record = controller_->FocusedRecord()) record->Invalidate(editingItem_);
}

// Returns true when the caller should activate the editor, which is not the same as having opened
// a new one.
bool TcxGridEditingController::ShowEditor(TcxCustomGridTableItem* AItem, bool AByMouse) {
  controller_->ClearEditorShowPending();
  if (preparing_ || hiding_ || !AItem) return false;
  TcxGridSite* site = controller_->Site();
  // The item is already being edited: a click may activate its editor again, and so may a call
  // made while the grid itself holds the focus. During SetActiveItem the item is set but has no
  // editor yet, so settingItem_ lets the call through.
  if (AItem == editingItem_ && !settingItem_)
    return edit_ && (AByMouse || (site->Focused() && !edit_->Focused()));
  if (!site->Focused()) return false;
  TcxGridViewGuard guard(controller_->GridView());
  preparing_ = true;
  TScopeExit preparing([&] {
    if (guard.Alive()) preparing_ = false;
  });
  // Leads to SetActiveItem when the item is not yet the edited one. If a handler refused it there,
  // editingItem_ is not AItem and nothing is opened.
  AItem->SetEditing(true);
  if (!guard.Alive() || editingItem_ != AItem) return false;
  try {
    TcxCustomEditProperties* properties = EditingProperties();
    // editProperties_ is set only after the editor has been obtained, so a failure leaves nothing
    // pinned.
    edit_ = editList_->GetEdit(properties);
    editProperties_ = properties;
  } catch (...) {
    AItem->SetEditing(false);
    throw;
  }
  // Ends in the view's OnInitEdit, which may free the view; hence the test that follows.
  AttachEditor();
  if (!guard.Alive()) return false;
  site->SetTabStop(false);
  return true;
}

void TcxGridEditingController::AttachEditor() {
  TcxCustomEditProperties* properties = edit_->Properties();
  // The item's own handlers are put aside before the value is loaded, and the controller's hooks
  // come after it, so loading is not reported as a change by the user.
  savedOnChange_ = std::exchange(properties->OnChange, nullptr);
  savedOnEditValueChanged_ = std::exchange(properties->OnEditValueChanged, nullptr);
  edit_->SetParent(controller_->Site());
  RECT bounds;
  IcxGridRecordsLayout* layout = controller_->Layout();
  if (layout && layout->GetFocusedCellEditBounds(editingItem_, bounds) && !IsRectEmpty(&bounds)) {
    // ShowEditor has preparing_ set, so the editor gets its bounds at once. Otherwise it waits for
    // PlaceEditorIfPending.
    if (preparing_)
      PlaceEditor();
    else
      placementPending_ = true;
    placed_ = true;
  }
  LoadEditorValue();
  RememberEditRecord();
  edit_->OnInplaceKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { EditAfterKeyDown(Sender, Key, Shift); };
  edit_->OnEditing = [this](TObject* Sender, bool& AAllow) { EditCanModify(Sender, AAllow); };
  edit_->OnInplacePost = [this](TObject* Sender) { EditPostEditValue(Sender); };
  properties->OnChange = [this](TObject* Sender) { EditChanged(Sender); };
  properties->OnEditValueChanged = [this](TObject* Sender) { EditValueChanged(Sender); };
  edit_->OnExit = [this](TObject* Sender) { EditorExit(Sender); };
  edit_->OnFocusChanged = [this](TObject* Sender) { EditFocusChanged(Sender); };
  edit_->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { EditorKeyDown(Sender, Key, Shift); };
  TcxCustomGridTableView* view = controller_->GridView();
  // Comes last, so the handler sees an editor that already has its parent, value and hooks.
  if (view->OnInitEdit) view->OnInitEdit(view, editingItem_, edit_);
}

// Needs edit_, and is to run once for each AttachEditor: the saved handlers are moved back into
// the properties, so a second run would have none to restore.
void TcxGridEditingController::DetachEditorHooks() {
  edit_->OnInplaceKeyDown = nullptr;
  edit_->OnEditing = nullptr;
  edit_->OnInplacePost = nullptr;
  edit_->OnExit = nullptr;
  edit_->OnFocusChanged = nullptr;
  edit_->OnKeyDown = nullptr;
  TcxCustomEditProperties* properties = edit_->Properties();
  properties->OnChange = std::move(savedOnChange_);
  properties->OnEditValueChanged = std::move(savedOnEditValueChanged_);
}

void TcxGridEditingController::HideEditor(bool AAccept) {
  controller_->ClearEditorShowPending();
  placementPending_ = false;
  StopShowTimer();
  if (hiding_ || !editingItem_) return;
  // While this is set, ShowEditor refuses, no value is loaded into the editor and a nested
  // HideEditor returns. The scope also resets it when a refused value leaves by exception.
  TValueScope hiding(hiding_, true);
  if (AAccept && edit_) {
    // A value the editor refuses keeps it open; the caller stops without a message.
    if (!edit_->Deactivate()) Abort();
    controller_->DataController()->UpdateData();
    edit_->Properties()->Update(EditingProperties());
  }
  // Comes after the value has been accepted, because StoreEditorValue writes through editingItem_.
  // When SetActiveItem is the caller, this call returns at once.
  SetActiveItem(nullptr);
  TcxCustomGridTableView* view = controller_->GridView();
  TcxGridSite* site = controller_->Site();
  if (view->IsFocused()) site->SetTabStop(true);
  if (edit_) {
    if (edit_->Focused() && view->IsFocused()) {
      // Moving the focus makes the editor post its value. With the mark cleared StoreEditorValue
      // does nothing, so a cancelled value is dropped and an accepted one is not written twice.
      // allowEditorShow_ keeps the grid from opening an editor as it gains the focus.
      edit_->SetModifiedAfterEnter(false);
      edit_->OnFocusChanged = nullptr;
      TValueScope noEditor(controller_->allowEditorShow_, false);
      if (site->CanFocus()) site->SetFocus();
    }
    DetachEditorHooks();
    edit_->SetParent(nullptr);
    // Not deleted: the editor belongs to editList_, which can hand it out again.
    edit_ = nullptr;
    editProperties_ = nullptr;
  }
  errorOnEditExit_ = false;
}

// The open editor is closed first, since the list entry about to go may be the one edit_ points
// to.
void TcxGridEditingController::PropertiesRemoved(TcxCustomEditProperties* AProperties) {
  if (AProperties == EditingProperties()) SetActiveItem(nullptr);
  editList_->RemoveItem(AProperties);
}

// --- Placing and values ---

void TcxGridEditingController::EditingPropertiesChanged() {
  TcxCustomEditProperties* source = EditingProperties();
  if (!edit_ || hiding_ || !source || edit_->RepositoryItem()) return;
  TcxCustomEditProperties* own = edit_->Properties();
  own->Assign(source);
  // The copy brought the item's own change handlers: they are called through the editor's hooks.
  savedOnChange_ = std::exchange(own->OnChange, [this](TObject* Sender) { EditChanged(Sender); });
  savedOnEditValueChanged_ =
      std::exchange(own->OnEditValueChanged, [this](TObject* Sender) { EditValueChanged(Sender); });
}

void TcxGridEditingController::UpdateEditorAfterLayout() {
  if (!editingItem_ || !edit_) return;
  RECT bounds;
  IcxGridRecordsLayout* layout = controller_->Layout();
  // True only if the layout knows the focused cell and gives it a rectangle that is not empty.
  const bool inView = layout && layout->GetFocusedCellEditBounds(editingItem_, bounds) && !IsRectEmpty(&bounds);
  if (placed_ && inView) return;
  placementPending_ = false;
  // Moved out of sight rather than closed, so the text typed so far survives. PlaceEditor brings
  // it back when the cell has bounds again.
  edit_->SetLeft(cxGridInvisibleCoordinate);
}

void TcxGridEditingController::PlaceEditor() {
  placementPending_ = false;
  RECT bounds;
  IcxGridRecordsLayout* layout = controller_->Layout();
  if (edit_ && layout && layout->GetFocusedCellEditBounds(editingItem_, bounds) && !IsRectEmpty(&bounds)) {
    edit_->SetBoundsRect(bounds);
    ApplyCellStyle();
  }
}

// The editor looks like its cell: a style put in, changed or freed while it is open repaints the
// view, and the paint places the editor again through here. Only what differs is set, so that an
// unchanged style does not make the editor paint anew on every paint of the view.
void TcxGridEditingController::ApplyCellStyle() {
  TcxCustomGridRecord* record = controller_->FocusedRecord();
  if (!edit_ || !editingItem_ || !record) return;
  TcxStyleParams params;
  editingItem_->Styles()->GetContentParams(record, params);
  TcxCustomEditStyle* style = edit_->Style();
  style->SetColor(params.Color);
  // Without a font only the background colour is taken over.
  if (!params.Font) return;
  TFont* current = style->Font();
  const TColor textColor = params.TextColor == clDefault ? params.Font->Color() : params.TextColor;
  if (current->Name() == params.Font->Name() && current->Height() == params.Font->Height() &&
      current->Style() == params.Font->Style() && current->Color() == textColor)
    return;
  // The colour is set on a copy, because the font in params belongs to the style and may serve
  // other cells.
  TFont font;
  font.Assign(params.Font);
  font.SetColor(textColor);
  style->SetFont(&font);
}

void TcxGridEditingController::PlaceEditorIfPending() {
  if (placementPending_) PlaceEditor();
}

void TcxGridEditingController::LoadEditorValue() {
  // The value is left alone while the editor is closing, asking whether it may edit, or posting;
  // loading then would overwrite what is being handled.
  if (!edit_ || hiding_ || initiating_ || edit_->IsPosting()) return;
  edit_->SetEditValue(editingItem_->GetEditValue());
  edit_->SelectAll();
}

void TcxGridEditingController::ReloadEditorValue() {
  // Text the user has changed is kept; only an untouched editor follows the data.
  if (edit_ && !edit_->ModifiedAfterEnter()) LoadEditorValue();
}

// Compares index and count, as an index alone can be reused. If record 4 of 10 is edited and
// deleted, index 4 names the next record, but the count is now 9 and the answer is false.
bool TcxGridEditingController::IsEditRecordFocused() {
  TcxCustomDataController* data = controller_->DataController();
  // In grid mode the records are the dataset's buffer: its count says nothing of a deletion.
  return edit_ && !data->IsGridMode() && editRecordIndex_ == data->GetFocusedRecordIndex() &&
         editRecordCount_ == data->GetRecordCount();
}

void TcxGridEditingController::RememberEditRecord() {
  TcxCustomDataController* data = controller_->DataController();
  editRecordIndex_ = data->GetFocusedRecordIndex();
  editRecordCount_ = data->GetRecordCount();
}

void TcxGridEditingController::StoreEditorValue() {
  if (!edit_ || !edit_->ModifiedAfterEnter()) return;
  // A refused value leaves by exception here, before anything is stored, and the editor stays
  // marked as modified for another try.
  edit_->ValidateEdit(true);
  editingItem_->SetEditValue(edit_->EditValue());
  edit_->SetModifiedAfterEnter(false);
}

// --- Activation ---

void TcxGridEditingController::ShowEditAndActivate(TcxCustomGridTableItem* AItem) {
  // With no item given the focused one is used; if that is null too, ShowEditor returns false and
  // AItem is not dereferenced.
  if (!AItem) AItem = controller_->FocusedItem();
  if (ShowEditor(AItem, false)) edit_->Activate(AItem->EditData());
}

void TcxGridEditingController::ShowEditByKey(TcxCustomGridTableItem* AItem, Char AKey) {
  // Characters posted to the grid behind the key are meant for the editor it opens. They are posted
  // on, as the key's handlers may free the editor or the grid.
  TcxGridSite* site = controller_->Site();
  // Taken before the editor opens, while they still wait for the grid's window. If a, b and c are
  // typed quickly, a opens the editor and b and c are posted on to it. Keys below 32, the control
  // characters, leave the queue alone.
  const String following = AKey >= 32 && site->HandleAllocated() ? TakePostedCharacters(site->Handle()) : String();
  if (!ShowEditor(AItem, false)) return;
  // Read before activation, whose handlers may close the editor and set edit_ to null.
  const HWND editor = edit_->Handle();
  edit_->ActivateByKey(AKey, AItem->EditData());
  for (Char unit : following) ::PostMessage(editor, WM_CHAR, unit, 0);
}

void TcxGridEditingController::ShowEditByMouse(TcxCustomGridTableItem* AItem, TShiftState AShift, int X, int Y) {
  if (ShowEditor(AItem, true)) edit_->ActivateByMouse(AShift, X, Y, AItem->EditData());
}

void TcxGridEditingController::StartShowTimer(TcxCustomGridTableItem* AItem) {
  StopShowTimer();
  showTimerItem_ = AItem;
  // An item freed while the timer runs stops it, so the tick does not meet a dead item.
  showTimerItem_.SetOnFreed([this] { StopShowTimer(); });
  showTimer_ = std::make_unique<TTimer>(nullptr);
  // Waits for the system's double-click time, so that a second click can arrive before the editor
  // opens.
  showTimer_->SetInterval(GetDoubleClickTime());
  showTimer_->OnTimer = [this](TObject* Sender) { ShowTimerTick(Sender); };
}

void TcxGridEditingController::StopShowTimer() {
  showTimer_.reset();
  showTimerItem_ = nullptr;
}

void TcxGridEditingController::ShowTimerTick(TObject*) {
  // Copied first, as StopShowTimer clears the field. SetEditing comes last because its handlers
  // may free this controller.
  TcxCustomGridTableItem* item = showTimerItem_;
  StopShowTimer();
  if (item) item->SetEditing(true);
}

// --- The editor's hooks ---

void TcxGridEditingController::EditAfterKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  if (controller_->IsKeyForController(Key, Shift)) controller_->KeyDown(Key, Shift);
}

void TcxGridEditingController::EditChanged(TObject* Sender) {
  TcxCustomGridTableView* view = controller_->GridView();
  TcxGridViewGuard guard(view);
  // The item's own handler runs before the view's, and may free the view, so the guard is asked in
  // between.
  if (savedOnChange_) savedOnChange_(Sender);
  if (guard.Alive() && view->OnEditChanged) view->OnEditChanged(view, editingItem_);
}

void TcxGridEditingController::EditCanModify(TObject*, bool& AAllow) {
  // Keeps LoadEditorValue from replacing the editor's value while the item is asked whether
  // editing may start.
  TValueScope initiating(initiating_, true);
  AAllow = editingItem_ && editingItem_->CanInitEditing();
}

void TcxGridEditingController::EditorExit(TObject*) {
  if (!CanUpdateEditOnExit()) return;
  try {
    HideEditor(!controller_->CancelOnExitNeeded());
  } catch (...) {
    // The refused editor takes the focus back before the exception goes on to the caller.
    KeepEditorAfterRefusal();
    throw;
  }
}

void TcxGridEditingController::KeepEditorAfterRefusal() {
  // Stays set until HideEditor runs to its end.
  errorOnEditExit_ = true;
  if (edit_ && edit_->CanFocus()) edit_->SetFocus();
}

void TcxGridEditingController::EditFocusChanged(TObject*) { controller_->Site()->FocusChanged(); }

void TcxGridEditingController::EditorKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  controller_->MakeFocusedItemVisible();
  switch (Key) {
    case VK_RETURN: {
      // A refused value raises here, so the focus does not move to the next cell.
      HideEditor(true);
      if (controller_->GridView()->OptionsBehavior()->GoToNextCellOnEnter()) {
        TValueScope forwarding(controller_->forwardingEnter_, true);
        controller_->KeyDown(Key, Shift);
        // KeyDown may have moved the focus, so no item is passed and the editor opens in the cell
        // that is focused now.
        ShowEditAndActivate();
      } else {
        controller_->EnsureEditorShown();
      }
      Key = 0;
      break;
    }
    case VK_ESCAPE: {
      // Read before HideEditor, which sets edit_ to null.
      const bool modified = edit_ && edit_->ModifiedAfterEnter();
      HideEditor(false);
      controller_->EnsureEditorShown();
      // An untouched editor passes Esc on to the view, where it cancels the record.
      if (!modified) controller_->KeyDown(Key, Shift);
      Key = 0;
      break;
    }
    case VK_DELETE:
      // Only Ctrl+Delete goes to the view; a plain Delete stays with the editor's text.
      if (cxGridShiftIs(Shift, {ssCtrl})) controller_->KeyDown(Key, Shift);
      break;
    default:
      break;
  }
}

// The editor posts its value itself as it loses the focus, before its exit reaches EditorExit: a
// value refused there is a refusal on exit too, and the editor keeps the focus.
void TcxGridEditingController::EditPostEditValue(TObject*) {
  try {
    StoreEditorValue();
  } catch (...) {
    KeepEditorAfterRefusal();
    throw;
  }
}

void TcxGridEditingController::EditValueChanged(TObject* Sender) {
  TcxCustomGridTableView* view = controller_->GridView();
  TcxGridViewGuard guard(view);
  if (savedOnEditValueChanged_) savedOnEditValueChanged_(Sender);
  if (guard.Alive() && view->OnEditValueChanged) view->OnEditValueChanged(view, editingItem_);
}

// --- Answers ---

bool TcxGridEditingController::CanHideEditOnFocusGained() {
  return !(edit_ && edit_->Focused() && !hiding_);
}

bool TcxGridEditingController::CanUpdateEditOnExit() {
  // False only when editors are always shown and the grid itself lacks the focus; the editor then
  // stays open as the focus leaves it.
  return !(controller_->GridView()->OptionsBehavior()->AlwaysShowEditor() && !controller_->Site()->Focused());
}

// Tells whether one editor can serve the next record too. With AlwaysShowEditor on, editingItem_
// is used without a test, so an item must be in editing.
bool TcxGridEditingController::MustHideEditOnRecordChange() {
  TcxCustomGridTableView* view = controller_->GridView();
  if (!view->OptionsBehavior()->AlwaysShowEditor()) return true;
  // Another record may want another editor, and a cell showing its buttons always is drawn apart.
  if (editingItem_->OnGetProperties || editingItem_->ShowButtons(false)) return true;
  TcxCustomEditProperties* properties = EditingProperties();
  // OnEditing and OnInitEdit run when an editor is opened. Keeping the old one would skip them for
  // the new record, so a view with either handler gets a fresh editor.
  return (properties && properties->GetSupportedOperations().Contains(esoAlwaysHotTrack)) || view->OnEditing ||
         view->OnInitEdit;
}
