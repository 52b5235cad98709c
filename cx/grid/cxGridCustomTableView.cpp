/*
 * Sits between a data controller and a record-based grid view and lets each call on the other. In
 * one direction, the view link template answers the data controller's questions about items,
 * display texts, row selection and details from the view's item list, falling back to its base
 * class where there is no view or item to ask. In the other, UpdateControl sorts the data
 * controller's notifications and turns them into record rebuilds, repaints and events. The view
 * keeps the item list that both sides index by position, so adding, moving or removing an item
 * updates the data controller in the same call.
 */
#include "cx/grid/cxGridCustomTableView.h"

#include <algorithm>

#include "cx/data/cxDBData.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridDataControllerPublishing.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridRecordChanges.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridViewGuard.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_PUBLISHED(TcxGridDataController) { PublishGridDataControllerSettings(P); }
TRENVIK_PUBLISHED(TcxCustomGridTableView) {
  using V = TcxCustomGridTableView;
  P.Property("DataController", &V::GridDataController, &V::SetGridDataController);
  P.Event("OnCanSelectRecord", &V::OnCanSelectRecord);
  P.Event("OnCellClick", &V::OnCellClick);
  P.Event("OnCustomDrawCell", &V::OnCustomDrawCell);
  P.Event("OnEditChanged", &V::OnEditChanged);
  P.Event("OnEditing", &V::OnEditing);
  P.Event("OnEditValueChanged", &V::OnEditValueChanged);
  P.Event("OnFocusedItemChanged", &V::OnFocusedItemChanged);
  P.Event("OnFocusedRecordChanged", &V::OnFocusedRecordChanged);
  P.Event("OnInitEdit", &V::OnInitEdit);
  P.Event("OnSelectionChanged", &V::OnSelectionChanged);
  P.Event("OnTopRecordIndexChanged", &V::OnTopRecordIndexChanged);
}

// --- What a grid data controller asks of its view ---

template <class TBase>
TObject* TcxGridDataControllerViewLink<TBase>::GetItem(int AIndex) {
  TcxCustomGridTableView* view = GridView();
  return view ? view->Items(AIndex) : TBase::GetItem(AIndex);
}

template <class TBase>
int TcxGridDataControllerViewLink<TBase>::GetItemID(TObject* AItem) {
  // An object that is no grid item gets -1 here and an empty caption in GetItemDisplayName;
  // neither case reaches the base class.
  auto* item = dynamic_cast<TcxCustomGridTableItem*>(AItem);
  return item ? item->ID() : -1;
}

template <class TBase>
String TcxGridDataControllerViewLink<TBase>::GetItemDisplayName(TObject* AItem) {
  auto* item = dynamic_cast<TcxCustomGridTableItem*>(AItem);
  return item ? item->Caption() : String();
}

template <class TBase>
void TcxGridDataControllerViewLink<TBase>::DoValueTypeClassChanged(int AItemIndex) {
  TBase::DoValueTypeClassChanged(AItemIndex);
  TcxCustomGridTableView* view = GridView();
  // The base class handles the change first, so the item reacts to a data controller that already
  // knows the new type. The range test covers an index with no matching item in the view.
  if (view && AItemIndex >= 0 && AItemIndex < view->ItemCount()) view->Items(AItemIndex)->ValueTypeClassChanged();
}

namespace {

// Null stands for no view, an index out of range or an item without properties. Callers test only
// this one result, and a non-null result also proves that the view exists and the index is valid.
template <class TView>
TcxCustomEditProperties* ItemPropertiesOf(TView* AView, int AItemIndex) {
  if (!AView || AItemIndex < 0 || AItemIndex >= AView->ItemCount()) return nullptr;
  return AView->Items(AItemIndex)->GetProperties();
}

}  // namespace

template <class TBase>
void TcxGridDataControllerViewLink<TBase>::GetDisplayText(int ARecordIndex, int AItemIndex, String& AText) {
  TcxCustomGridTableView* view = GridView();
  TcxCustomEditProperties* properties = ItemPropertiesOf(view, AItemIndex);
  // Properties that work from the value format the text themselves; otherwise the base class
  // supplies it. Either way the item's OnGetDisplayText runs last and may replace the text, so a
  // stored 5 formatted as "5.00" can still end up as whatever the handler writes.
  if (properties && properties->GetEditValueSource(false) == evsValue) {
    Variant value;
    this->GetValue(ARecordIndex, AItemIndex, value);
    AText = properties->GetDisplayText(value, false);
  } else {
    TBase::GetDisplayText(ARecordIndex, AItemIndex, AText);
  }
  if (!view || AItemIndex < 0 || AItemIndex >= view->ItemCount()) return;
  TcxCustomGridTableItem* item = view->Items(AItemIndex);
  if (item->OnGetDisplayText) item->OnGetDisplayText(item, ARecordIndex, AText);
}

template <class TBase>
bool TcxGridDataControllerViewLink<TBase>::IsDisplayTextStoredText(int AItemIndex) {
  TcxCustomGridTableView* view = GridView();
  auto* properties = dynamic_cast<TcxTextEditProperties*>(ItemPropertiesOf(view, AItemIndex));
  // True only if nothing can alter the stored text on its way to the screen: the properties are
  // text edit ones, work from the value and show it as is, and no handler is assigned. It has to
  // stay in step with GetDisplayText: a new way to change the text there needs a test here. The
  // view needs no null test, because properties are found only through it.
  return properties && properties->GetEditValueSource(false) == evsValue && properties->ShowsStoredTextAsIs() &&
         !view->Items(AItemIndex)->OnGetDisplayText;
}

template <class TBase>
bool TcxGridDataControllerViewLink<TBase>::CanSelectRow(int ARowIndex) {
  TcxCustomGridTableView* view = GridView();
  return view ? view->DoCanSelectRecord(ARowIndex) : TBase::CanSelectRow(ARowIndex);
}

template <class TBase>
TcxEditValueSource TcxGridDataControllerViewLink<TBase>::GetItemValueSource(int AItemIndex) {
  TcxCustomEditProperties* properties = ItemPropertiesOf(GridView(), AItemIndex);
  return properties ? properties->GetEditValueSource(true) : TBase::GetItemValueSource(AItemIndex);
}

template <class TBase>
bool TcxGridDataControllerViewLink<TBase>::GetItemSortByDisplayText(int AItemIndex) {
  TcxCustomEditProperties* properties = ItemPropertiesOf(GridView(), AItemIndex);
  // An item without properties gives False, unlike GetItemValueSource, which asks the base class
  // in that case.
  return properties && properties->GetSupportedOperations().Contains(esoSortingByDisplayText);
}

template <class TBase>
int TcxGridDataControllerViewLink<TBase>::GetDefaultActiveRelationIndex() {
  TcxCustomGridTableView* view = GridView();
  TcxGridLevel* level = view ? view->Level() : nullptr;
  // The index of the first visible child level serves as the relation index. -1 means no active
  // relation: the view has no level, no child level is visible, or the grid is being destroyed and
  // its levels should not be walked.
  if (!level || (view->Grid() && view->Grid()->IsDestroying())) return -1;
  TcxGridLevel* first = level->FirstVisibleChild();
  return first ? first->Index() : -1;
}

template <class TBase>
TObject* TcxGridDataControllerViewLink<TBase>::CreateDetailLinkObject(TcxCustomDataRelation* ARelation,
                                                                      int ARecordIndex) {
  // The relation's item is the grid level, and the link object handed back is the detail view that
  // level creates. GetDetailDataControllerByLinkObject makes the return trip from that view to its
  // data controller, so both must agree on the kind of object.
  auto* level = dynamic_cast<TcxGridLevel*>(ARelation->Item());
  return level ? level->CreateLinkedView(ARelation, ARecordIndex) : nullptr;
}

template <class TBase>
TcxCustomDataController* TcxGridDataControllerViewLink<TBase>::GetDetailDataControllerByLinkObject(
    TObject* ALinkObject) {
  auto* view = dynamic_cast<TcxCustomGridView*>(ALinkObject);
  return view ? view->DataController() : nullptr;
}

template <class TBase>
void TcxGridDataControllerViewLink<TBase>::UpdateData() {
  TBase::UpdateData();
  TcxCustomGridTableView* view = GridView();
  // The open editor's value is stored after the base class has done its part. A view without
  // handlers or in destruction is left alone, because its controller must not be asked for then.
  if (view && view->HasHandlers() && !view->IsDestroying()) view->Controller()->EditingController()->StoreEditorValue();
}

template <class TBase>
void TcxGridDataControllerViewLink<TBase>::FocusControl(int AItemIndex, bool& ADone) {
  TBase::FocusControl(AItemIndex, ADone);
  TcxCustomGridTableView* view = GridView();
  if (!view || AItemIndex < 0 || AItemIndex >= view->ItemCount()) return;
  TcxCustomGridTableItem* item = view->Items(AItemIndex);
  item->SetEditing(true);
  // Asking for editing may be refused, so the answer is read back from the item instead of being
  // assumed. For an index out of range ADone keeps what the base class set.
  ADone = item->Editing();
}

template <class TBase>
TClass TcxGridDataControllerViewLink<TBase>::GetSummaryItemClass() {
  TcxCustomGridTableView* view = GridView();
  // A class named by the view wins; null from the view leaves the choice to the base class. The
  // group link class below is chosen in the same way.
  TClass viewClass = view ? view->GetSummaryItemClass() : nullptr;
  return viewClass ? viewClass : TBase::GetSummaryItemClass();
}

template <class TBase>
TClass TcxGridDataControllerViewLink<TBase>::GetSummaryGroupItemLinkClass() {
  TcxCustomGridTableView* view = GridView();
  TClass viewClass = view ? view->GetSummaryGroupItemLinkClass() : nullptr;
  return viewClass ? viewClass : TBase::GetSummaryGroupItemLinkClass();
}

// The member templates are defined in this source file, so they exist for other units only through
// these two instantiations. A link over another base class needs its own line here.
template class TcxGridDataControllerViewLink<TcxDataController>;
template class TcxGridDataControllerViewLink<TcxDBDataController>;

// --- TcxCustomGridTableView ---

TcxCustomGridTableView::~TcxCustomGridTableView() {
  BeforeDestruction();
  // The controller's focus handling needs the whole record view: leave the focus before parts go.
  if (Grid()) SetFocused(false);
  // The editor lets go of its item before the loop below removes and possibly deletes that item.
  if (HasHandlers()) Controller()->EditingController()->SetActiveItem(nullptr);
  // RemoveItem takes the item out of the list, which is what ends the loop; the pointer is fetched
  // beforehand because the list no longer holds it afterwards. Items with an owner are only
  // detached and left to that owner.
  while (!items_.empty()) {
    TcxCustomGridTableItem* item = items_.back();
    RemoveItem(item);
    // Items without an owner belong to the view.
    if (!item->Owner()) delete item;
  }
  // Past this body the owner is no table view any more.
  if (HasHandlers())
    if (auto* link = dynamic_cast<TcxGridViewLinkSlot*>(DataController())) link->ForgetGridView();
}

TcxCustomGridTableOptionsBehavior* TcxCustomGridTableView::OptionsBehavior() {
  // The options are created at the first request. Code that must not create them just to look, as
  // in RemoveItem, tests the field instead of calling this method.
  if (!optionsBehavior_) optionsBehavior_ = CreateOptionsBehavior();
  return optionsBehavior_.get();
}

TcxCustomGridTableOptionsCustomize* TcxCustomGridTableView::OptionsCustomize() {
  if (!optionsCustomize_) optionsCustomize_ = CreateOptionsCustomize();
  return optionsCustomize_.get();
}

TcxCustomGridTableOptionsData* TcxCustomGridTableView::OptionsData() {
  if (!optionsData_) optionsData_ = CreateOptionsData();
  return optionsData_.get();
}

TcxCustomGridTableItem* TcxCustomGridTableView::CreateItem() {
  // The item gets the view's owner, not the view, as its owner. The destructor therefore deletes a
  // created item itself only when the view has no owner.
  auto* item = dynamic_cast<TcxCustomGridTableItem*>(GetItemClass()->NewInstance(Owner()));
  if (!item) throw EInvalidCast(S("Invalid class typecast"));
  AddItem(item);
  return item;
}

void TcxCustomGridTableView::AddItem(TcxCustomGridTableItem* AItem) {
  // Adding an item twice changes nothing, and an item of another view leaves that view first, so
  // an item is in one list at a time.
  if (AItem->gridView_ == this) return;
  if (AItem->gridView_) AItem->gridView_->RemoveItem(AItem);
  DataController()->AddItem(AItem);
  items_.push_back(AItem);
  AItem->gridView_ = this;
  // IDs are handed out upward and not taken back on removal: if the item with ID 3 goes while
  // nextID_ is 5, the next item gets 5. An ID therefore stays a reliable key while positions
  // shift.
  AItem->id_ = nextID_++;
  AItem->visible_ = true;
  // The binding is made once the item knows its view, and the properties are recalculated only
  // after the binding exists.
  AItem->dataBinding_.reset(
      dynamic_cast<TcxGridItemDataBinding*>(GetItemDataBindingClass()->NewInstance(AItem)));
  if (!AItem->dataBinding_) throw EInvalidCast(S("Invalid class typecast"));
  AItem->RecalculateProperties();
  // If the item is freed elsewhere, Notification is called with opRemove and drops it from the
  // list.
  AItem->FreeNotification(this);
  SizeChanged();
}

void TcxCustomGridTableView::RemoveItem(TcxCustomGridTableItem* AItem) {
  auto it = std::find(items_.begin(), items_.end(), AItem);
  // An item that is not in the list is ignored, so a second removal, for instance through
  // Notification after an explicit one, is harmless.
  if (it == items_.end()) return;
  // The layout the data controller asks for while the item leaves runs once the item is gone.
  const bool bracketed = HasHandlers() && !IsDestroying();
  if (bracketed) BeginUpdate();
  TScopeExit endUpdate([this, bracketed] {
    if (bracketed) EndUpdate();
  });
  // The controller hears of the removal while the item is still in the list and attached to the
  // view, so it can still move the focus away by position.
  if (bracketed) Controller()->ItemRemoved(AItem);
  ItemRemoving(AItem);
  if (optionsBehavior_ && optionsBehavior_->IncSearchItem() == AItem)
    optionsBehavior_->SetIncSearchItem(nullptr);
  // Filter conditions that refer to the item go before the item leaves the data controller, so
  // none is left pointing at it.
  DataController()->Filter()->RemoveItemsByItemLink(AItem);
  DataController()->RemoveItem(AItem);
  // The list is shortened only after the data controller has let the item go, since it may ask for
  // items by index meanwhile. The iterator found at the top holds only as long as no step in
  // between changes items_.
  items_.erase(it);
  AItem->gridView_ = nullptr;
  AItem->RecalculateProperties();
  AItem->dataBinding_.reset();
  AItem->RemoveFreeNotification(this);
  // Items behind the gap have moved up by one, so the data controller has to renumber its fields.
  DataController()->UpdateItemIndexes();
  SizeChanged();
}

void TcxCustomGridTableView::ChangeItemIndex(TcxCustomGridTableItem* AItem, int AIndex) {
  auto it = std::find(items_.begin(), items_.end(), AItem);
  if (it == items_.end()) return;
  // An index out of range moves the item to the nearest end.
  AIndex = std::clamp(AIndex, 0, ItemCount() - 1);
  // AIndex is the position after the move. With A, B, C, D, moving A to 2 leaves B, C, D and
  // inserts A at 2, giving B, C, A, D. The highest allowed index, count - 1, equals the size of
  // the shortened list and so appends.
  items_.erase(it);
  items_.insert(items_.begin() + AIndex, AItem);
  DataController()->UpdateItemIndexes();
  SizeChanged();
}

TcxCustomGridTableItem* TcxCustomGridTableView::FindItemByID(int AID) const {
  for (TcxCustomGridTableItem* item : items_)
    if (item->ID() == AID) return item;
  return nullptr;
}

bool TcxCustomGridTableView::IsRecordFocused(const TcxCustomGridRecord* ARecord) {
  // A record counts as focused only in the grid's focused view, although each view's data
  // controller keeps a focused row of its own.
  if (!ARecord || !Grid() || Grid()->FocusedView() != this) return false;
  // The new item record is recognised by the data controller's own flag, not by comparing row
  // indexes.
  if (ARecord->IsNewItemRecord()) return DataController()->NewItemRowFocused();
  return ARecord->Index() == DataController()->GetFocusedRowIndex();
}

bool TcxCustomGridTableView::IsRecordDragHighlighted(const TcxCustomGridRecord* ARecord) {
  return ARecord && HasHandlers() && Controller()->DragHighlightedRecord() == ARecord;
}

bool TcxCustomGridTableView::IsRecordFocusedActive(const TcxCustomGridRecord* ARecord) {
  // This does not test whether ARecord has the focus: while the control is focused, any record
  // passes. It only tells active from inactive colouring.
  return IsControlFocused() || IsRecordDragHighlighted(ARecord);
}

bool TcxCustomGridTableView::IsRecordDrawnSelected(const TcxCustomGridRecord* ARecord) {
  if (IsRecordDragHighlighted(ARecord)) return true;
  if (!ARecord || !ARecord->Selected()) return false;
  // With single selection the selected record is drawn as such only in the focused view; with
  // MultiSelect the selection stays visible in the others too. A drag highlight overrides both,
  // even on an unselected record.
  return (Grid() && Grid()->FocusedView() == this) || OptionsSelection()->MultiSelect();
}

bool TcxCustomGridTableView::IsCellDrawnSelected(const TcxCustomGridRecord* ARecord, TcxCustomGridTableItem* AItem) {
  return IsRecordDrawnSelected(ARecord) && IsCellOfDrawnSelectedRecordSelected(ARecord, AItem);
}

// With InvertSelect the focused cell stands out of its selected record; without it only the focused
// cell (or, with MultiSelect, every cell but the edited one) is selected. With HideSelection a grid
// without the focus shows no selection.
bool TcxCustomGridTableView::IsCellOfDrawnSelectedRecordSelected(const TcxCustomGridRecord* ARecord,
                                                                 TcxCustomGridTableItem* AItem) {
  // ARecord must not be nil here; IsCellDrawnSelected makes sure of it by asking about the record
  // first. A nil AItem is never the focused or edited cell, so it follows the record with
  // InvertSelect and otherwise needs MultiSelect.
  const bool inFocusedRecord = AItem && ARecord->Focused();
  const bool focusedCell = inFocusedRecord && AItem == Controller()->FocusedItem();
  TcxCustomGridTableOptionsSelection* options = OptionsSelection();
  if (options->InvertSelect()) {
    if (focusedCell) return false;
  } else if (!(options->MultiSelect() || focusedCell) || (inFocusedRecord && AItem == Controller()->GetEditingItem())) {
    return false;
  }
  return IsControlFocused() || !options->HideSelection();
}

bool TcxCustomGridTableView::DoCanSelectRecord(int ARowIndex) {
  bool allow = true;
  // Without a handler every row can be selected.
  if (OnCanSelectRecord) OnCanSelectRecord(this, ViewData()->GetRecordByIndex(ARowIndex), allow);
  return allow;
}

void TcxCustomGridTableView::ClearItems() {
  // Each deletion must take its item out of items_, or the loop would not end. The update bracket
  // merges the size changes of all the removals into one.
  BeginUpdate();
  TScopeExit done([this] { EndUpdate(); });
  while (!items_.empty()) delete items_.back();
}

void TcxCustomGridTableView::AssignProperties(TcxCustomGridView* ASource) {
  if (auto* source = dynamic_cast<TcxCustomGridTableView*>(ASource)) {
    BeginUpdate();
    TScopeExit done([this] { EndUpdate(); });
    // The view's own items go first, so the copies get the source's order from position 0. A
    // source that is no table view skips this whole block and only the inherited part is copied.
    ClearItems();
    for (TcxCustomGridTableItem* from : source->items_) {
      TcxCustomGridTableItem* item = CreateItem();
      // The copy takes over the source's ID in place of the one CreateItem gave it, so the same ID
      // finds the matching item in both views.
      item->id_ = from->ID();
      item->Assign(from);
    }
    // The counter must follow the copied IDs. With source IDs 0, 2 and 5 and a counter of 6, the
    // next item here gets 6; a counter left at 3 would hand out 5 a second time.
    nextID_ = source->nextID_;
    OptionsBehavior()->Assign(source->OptionsBehavior());
    OptionsCustomize()->Assign(source->OptionsCustomize());
    OptionsData()->Assign(source->OptionsData());
    OnCanSelectRecord = source->OnCanSelectRecord;
    OnCellClick = source->OnCellClick;
    OnCustomDrawCell = source->OnCustomDrawCell;
    OnEditChanged = source->OnEditChanged;
    OnEditing = source->OnEditing;
    OnEditValueChanged = source->OnEditValueChanged;
    OnFocusedItemChanged = source->OnFocusedItemChanged;
    OnFocusedRecordChanged = source->OnFocusedRecordChanged;
    OnInitEdit = source->OnInitEdit;
    OnSelectionChanged = source->OnSelectionChanged;
    OnTopRecordIndexChanged = source->OnTopRecordIndexChanged;
  }
  inherited::AssignProperties(ASource);
}

bool TcxCustomGridTableView::HasItem(const TcxCustomGridTableItem* AItem) const {
  return std::find(items_.begin(), items_.end(), AItem) != items_.end();
}

TcxCustomGridTableItem* TcxCustomGridTableView::FindItemByName(const String& AName) const {
  for (TcxCustomGridTableItem* item : items_)
    if (item->Name() == AName) return item;
  return nullptr;
}

void TcxCustomGridTableView::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove)
    if (auto* item = dynamic_cast<TcxCustomGridTableItem*>(AComponent)) RemoveItem(item);
}

void TcxCustomGridTableView::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  inherited::GetChildren(Proc, Root);
  // Only items owned by Root are passed on; an item with another owner is skipped.
  for (TcxCustomGridTableItem* item : items_)
    if (item->Owner() == Root) Proc(item);
}

void TcxCustomGridTableView::RefreshItems() {
  inherited::RefreshItems();
  BeginUpdate();
  TScopeExit done([this] { EndUpdate(); });
  for (TcxCustomGridTableItem* item : items_) item->RestoreDefaults();
}

void TcxCustomGridTableView::InitItemDataBindings() {
  for (TcxCustomGridTableItem* item : items_) item->DataBinding()->Init();
}

void TcxCustomGridTableView::Loaded() {
  // The handler is taken away while loading, so focus changes made by the inherited code raise no
  // event. It comes back on every way out, an exception included, unless loading has assigned
  // another one. Setting the event to null explicitly avoids relying on what a moved-from handler
  // contains.
  auto handler = std::move(OnFocusedItemChanged);
  OnFocusedItemChanged = nullptr;
  TScopeExit restore([this, &handler] {
    if (!OnFocusedItemChanged) OnFocusedItemChanged = std::move(handler);
  });
  inherited::Loaded();
}

void TcxCustomGridTableView::RefreshSettings() {
  inherited::RefreshSettings();
  // The search starts before the first visible item and does not wrap around, so the first item
  // able to take the focus gets it.
  if (HasHandlers() && !IsDestroying()) Controller()->FocusFirstItem();
}

// The data controller's notifications become grid changes.
void TcxCustomGridTableView::UpdateControl(TcxUpdateControlInfo* AInfo) {
  // The kinds of notification are tried in turn and the first match is handled; an unknown kind is
  // ignored.
  if (IsDestroying()) return;
  if (dynamic_cast<TcxDataChangedInfo*>(AInfo)) {
    // The drag highlight is kept as a row number, which could mean another record after the data
    // changed. It is dropped before the rows are rebuilt.
    if (HasHandlers()) Controller()->SetDragHighlightedRecord(nullptr);
    InitItemDataBindings();
    DataChangedNotify();
    // The editor reloads last, when the bindings and records already reflect the new data.
    if (HasHandlers()) Controller()->EditingController()->ReloadEditorValue();
  } else if (dynamic_cast<TcxLayoutChangedInfo*>(AInfo)) {
    // The records are refreshed before the size change, so that a layout it sets off sees the new
    // ones.
    ViewData()->RefreshRecords();
    SizeChanged(false, false);
    if (HasHandlers()) Controller()->EditingController()->ReloadEditorValue();
  } else if (auto* focused = dynamic_cast<TcxFocusedRecordChangedInfo*>(AInfo)) {
    FocusedRecordChanged(*focused);
  } else if (auto* selection = dynamic_cast<TcxSelectionChangedInfo*>(AInfo)) {
    SelectionChanged(*selection);
  } else if (dynamic_cast<TcxSearchChangedInfo*>(AInfo)) {
    SearchChanged();
  }
}

void TcxCustomGridTableView::FocusedRecordChanged(const TcxFocusedRecordChangedInfo& AInfo) {
  // Handlers of the editing and scrolling events this raises may free the view.
  TcxGridViewGuard guard(this);
  // The controller settles its own state first; repainting, grid notifications and the view's
  // event follow. After steps that can run user code the guard is asked again, and nothing of the
  // view is touched once it is gone.
  if (HasHandlers()) Controller()->FocusedRecordChanged();
  if (!guard.Alive()) return;
  // The first row to get the focus becomes the fixed end of later range selections. An existing
  // anchor stays, and -1, no focused row, cannot be one.
  if (!DataController()->IsSelectionAnchorExist() && AInfo.FocusedRowIndex != -1)
    DataController()->SetSelectionAnchor(AInfo.FocusedRowIndex);
  // The change carries row and record indexes for both the old and the new focus, because a
  // record's row can differ from its record index once rows are sorted, filtered or grouped.
  auto change = std::make_unique<TcxGridFocusedRecordChange>(this, AInfo.NewItemRowFocusingChanged,
                                                             AInfo.FocusedRecordIndex, AInfo.PrevFocusedRecordIndex);
  change->FocusedRowIndex = AInfo.FocusedRowIndex;
  change->PrevFocusedRowIndex = AInfo.PrevFocusedRowIndex;
  Changed(std::move(change));
  if (!guard.Alive()) return;
  if (DataController()->IsGridMode() && HasSite()) Site()->UpdateScrollBars();
  if (Grid()) Grid()->SendNotifications(gnkFocusedRecordChanged);
  // The event comes last and looks its records up by record index. Either may be nil, for example
  // when nothing was focused before.
  if (guard.Alive() && OnFocusedRecordChanged)
    OnFocusedRecordChanged(this, ViewData()->GetRecordByRecordIndex(AInfo.PrevFocusedRecordIndex),
                           ViewData()->GetRecordByRecordIndex(AInfo.FocusedRecordIndex),
                           AInfo.NewItemRowFocusingChanged);
}

void TcxCustomGridTableView::SelectionChanged(const TcxSelectionChangedInfo& AInfo) {
  // A notification that names no rows can concern any of them, so everything is laid out again.
  // Otherwise only the named rows are repainted, and a row without a record is skipped.
  if (AInfo.GetCount() == 0) {
    LayoutChanged(true);
  } else {
    for (int i = 0; i < AInfo.GetCount(); ++i)
      if (TcxCustomGridRecord* record = ViewData()->GetRecordByIndex(AInfo.GetRowIndex(i)))
        record->Invalidate();
  }
  if (OnSelectionChanged) OnSelectionChanged(this);
}

// The searched cell of the focused record shows the typed text; the whole record when the search ended.
void TcxCustomGridTableView::SearchChanged() {
  TcxCustomGridRecord* record = ViewData()->GetRecordByIndex(DataController()->GetFocusedRowIndex());
  if (!record) return;
  TcxDataControllerSearch* search = DataController()->Search();
  // With no search running the item is -1, which becomes a nil item below and repaints the whole
  // record. A search in item 2 repaints only that item's cell.
  const int item = search->GetSearching() ? search->GetItemIndex() : -1;
  record->Invalidate(item >= 0 && item < ItemCount() ? Items(item) : nullptr);
}

int TcxCustomGridTableView::GroupedItemCount() { return DataController()->Groups()->GetGroupingItemCount(); }

TcxCustomGridTableItem* TcxCustomGridTableView::GroupedItems(int AIndex) {
  if (AIndex < 0 || AIndex >= GroupedItemCount()) return nullptr;
  // AIndex is a position in the grouping order, not in the item list. If the view is grouped by
  // item 4 and then by item 1, GroupedItems(0) is Items(4).
  const int item = DataController()->Groups()->GetGroupingItemIndex(AIndex);
  return item >= 0 && item < ItemCount() ? Items(item) : nullptr;
}

TcxCustomGridRecord* TcxCustomGridTableView::GetFocusedRecordOfMaster() {
  auto* master = dynamic_cast<TcxCustomGridTableView*>(MasterGridView());
  // A master that is missing or no table view also gives -1, so the next line does not use a nil
  // master.
  const int row = master ? MasterRowIndex() : -1;
  return row == -1 ? nullptr : master->ViewData()->GetRecordByIndex(row);
}

std::unique_ptr<TcxCustomGridViewData> TcxCustomGridTableView::CreateViewData() {
  // ViewData casts to this class without a check, so an override must return it or a descendant.
  return std::make_unique<TcxCustomGridTableViewData>(this);
}

TcxCustomGridTableViewData* TcxCustomGridTableView::ViewData() {
  return static_cast<TcxCustomGridTableViewData*>(TcxCustomGridView::ViewData());
}

void TcxCustomGridTableView::DetailVisibilityChanged(TcxGridLevel* ALevel, int AOldCount, int ANewCount) {
  // A pattern passes the change on to its clones and does nothing for itself.
  if (IsPattern()) {
    for (int i = 0; i < CloneCount(); ++i) Clones(i)->DetailVisibilityChanged(ALevel, AOldCount, ANewCount);
    return;
  }
  // Only a step from or to zero visible details matters to the records: 0 to 1 or 2 to 0 refreshes
  // them, 1 to 2 does not.
  if (AOldCount == 0 || ANewCount == 0) DataChanged();
}

void TcxCustomGridTableView::DataChanged() {
  ++itemDataChanges_;
  // The view information cache and the view data are sized from the same row count, one after the
  // other. The grid is notified only when both match, and the check on a focused detail comes last
  // because it relies on the new rows.
  ViewInfoCache()->SetCount(DataController()->GetRowCount());
  ViewData()->Refresh(DataController()->GetRowCount());
  if (Grid()) Grid()->SendNotifications(gnkRecordCountChanged);
  LeaveDetailOfHiddenRecord();
}

// A detail whose master record no longer has a row here (filtered out, or in a collapsed group)
// is parked off the screen: the keyboard focus inside it would go nowhere the user sees.
void TcxCustomGridTableView::LeaveDetailOfHiddenRecord() {
  TcxCustomGrid* grid = Grid();
  if (!grid || IsPattern() || IsDestroying()) return;
  // The walk goes up from the focused view to the detail directly below this one. If the focus is
  // in D2, a detail of D1, and D1 is a detail of this view, it stops at D1, whose master record is
  // a record here. It ends in nil when the focus is in this view or outside its details.
  TcxCustomGridView* detail = grid->FocusedView();
  while (detail && detail->MasterGridView() != this) detail = detail->MasterGridView();
  if (!detail || detail->IsDestroying()) return;
  // The record is looked up by record index, which survives regrouping and filtering; -1 means it
  // has no row now, and the focus moves to this view.
  if (DataController()->GetRowIndexByRecordIndex(detail->MasterRecordIndex(), false) == -1) grid->SetFocusedView(this);
}
