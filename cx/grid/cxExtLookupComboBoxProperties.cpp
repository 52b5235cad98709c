// The extended lookup combo box's settings: the view bound as the list source (its data controller
// and items are the lookup's list and columns), the list column, and their free notifications.
#include "cx/data/cxDBData.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridLevel.h"
#include "platform/rtl/StrUtils.h"


// Binds a table view as the list of a lookup edit and answers the lookup's questions about
// columns, fields and data from that view. SetView checks the new view, gives a shown one back,
// moves the lookup link from the old data controller to the new one and drops a list item of
// another view. The column methods then work on the items of view_ and on its controller, and give
// empty answers or -1 without one. Both references are weak: the handlers set here react when the
// view or the list item is freed first. View must be set before the key field names and the list
// item.
TcxExtLookupComboBoxProperties::TcxExtLookupComboBoxProperties(TPersistent* AOwner)
    : TcxCustomDBLookupEditProperties(AOwner),
      grid_(std::make_unique<TcxExtLookupGrid>(nullptr)) {
  // Losing the list item matters only while a view is bound; without one there is no list whose
  // text could change.
  listFieldItem_.SetOnFreed([this] {
    if (view_) Changed();
  });
  view_.SetOnFreed([this] {
    // The view's data controller is already gone: forget the listener and the lookup link
    // without reaching for it.
    ForgetDataController();
    // Cleared directly and not through SetListFieldItem, so the loss of the view is reported by
    // the single Changed below.
    listFieldItem_ = nullptr;
    Changed();
  });
}

// The grid goes last, because SetView(nullptr) may still have to take a shown view off it through
// GiveShownViewBack.
TcxExtLookupComboBoxProperties::~TcxExtLookupComboBoxProperties() {
  SetListFieldItem(nullptr);
  SetView(nullptr);
  grid_.reset();
}

void TcxExtLookupComboBoxProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxExtLookupComboBoxProperties*>(Source);
  if (!source) {
    // A source of another class has no view or list item to offer, so the base decides what can be
    // taken from it.
    inherited::Assign(Source);
    return;
  }
  {
    // The scope ends before the inherited Assign, so the view binding is complete by then.
    TcxUpdateScope update(this);
    SetAutoSearchOnPopup(source->AutoSearchOnPopup());
    SetFocusPopup(source->FocusPopup());
    SetView(source->View());
  }
  // The key field names reach the view's data controller only now that the view is bound.
  inherited::Assign(Source);
  // Comes after SetView because the item belongs to the source's view, and SetListFieldItem turns
  // an item of any other view into nullptr.
  SetListFieldItem(source->ListFieldItem());
}

TClass TcxExtLookupComboBoxProperties::GetContainerClass() { return TcxExtLookupComboBox::StaticClass(); }

// --- Binding ---

bool TcxExtLookupComboBoxProperties::IsViewSupported(TcxCustomGridTableView* AView) {
  // A null view fails the first cast, so its data controller is not asked for.
  return dynamic_cast<TcxGridTableView*>(AView) && dynamic_cast<TcxDBDataController*>(AView->DataController());
}

void TcxExtLookupComboBoxProperties::SetView(TcxCustomGridTableView* Value) {
  if (Value == view_ || (Value && !IsViewSupported(Value))) return;
  // A view leaving while the list shows it goes back to its own grid as it was, or it would stay
  // off its grid with the list's options and handlers.
  if (view_ && saved_.saved) GiveShownViewBack();
  // Must run while view_ still names the old view: the controller is looked up through it, and the
  // link would otherwise be removed from the wrong one.
  if (view_) UnlinkDataController();
  view_ = Value;
  if (view_) {
    CheckListFieldItem();
    LinkDataController();
  }
  Changed();
}

bool TcxExtLookupComboBoxProperties::IsViewItem(TcxCustomGridTableItem* AItem) const {
  return AItem && view_ && AItem->GridView() == view_;
}

// The flag keeps SetListFieldItem from calling Changed, since SetView calls it once at the end.
void TcxExtLookupComboBoxProperties::CheckListFieldItem() {
  TcxFlagScope lock(checkingListFieldItem_);
  if (view_ && listFieldItem_ && !IsViewItem(listFieldItem_)) SetListFieldItem(nullptr);
}

TcxCustomGridTableItem* TcxExtLookupComboBoxProperties::ListFieldItem() {
  return IsDefinedByLookupField() ? nullptr : listFieldItem_;
}

void TcxExtLookupComboBoxProperties::SetListFieldItem(TcxCustomGridTableItem* Value) {
  // Without a view the item is kept unchecked; SetView tests it later through CheckListFieldItem.
  if (view_ && !IsViewItem(Value)) Value = nullptr;
  if (Value == listFieldItem_) return;
  listFieldItem_ = Value;
  if (!checkingListFieldItem_) Changed();
}

// --- The list ---

TcxCustomDataController* TcxExtLookupComboBoxProperties::GetListDataController() {
  return view_ ? view_->DataController() : nullptr;
}

TcxDBDataController* TcxExtLookupComboBoxProperties::GetListDBDataController() {
  return dynamic_cast<TcxDBDataController*>(GetListDataController());
}

void TcxExtLookupComboBoxProperties::LinkDataController() {
  const bool wasLinked = IsDataControllerLinked();
  inherited::LinkDataController();
  // The controller's link is added only on the step from unlinked to linked, so two calls in a row
  // add one link and a single RemoveLookupLink balances it.
  if (!wasLinked && IsDataControllerLinked())
    if (TcxDBDataController* controller = GetListDBDataController()) controller->AddLookupLink();
}

void TcxExtLookupComboBoxProperties::UnlinkDataController() {
  const bool wasLinked = IsDataControllerLinked();
  inherited::UnlinkDataController();
  if (wasLinked)
    if (TcxDBDataController* controller = GetListDBDataController()) controller->RemoveLookupLink();
}

int TcxExtLookupComboBoxProperties::GetListColumnCount() { return view_ ? view_->ItemCount() : 0; }

// A lookup field's own index wins. Otherwise it is the list item's position in the view, or -1
// when no item is set.
int TcxExtLookupComboBoxProperties::GetEffectiveListIndex() {
  if (IsDefinedByLookupField()) return inherited::GetEffectiveListIndex();
  TcxCustomGridTableItem* item = ListFieldItem();
  return item ? item->Index() : -1;
}

bool TcxExtLookupComboBoxProperties::IsIncrementalFilteringActive() {
  return !focusPopup_ && inherited::IsIncrementalFilteringActive();
}

void TcxExtLookupComboBoxProperties::BeginListUpdate() {
  if (view_) view_->BeginUpdate();
}

void TcxExtLookupComboBoxProperties::EndListUpdate() {
  if (view_) view_->EndUpdate();
}

// Items bound by field name are the DB table view's own; another table view has none.
static void BindItemToField(TcxCustomGridTableItem* AItem, const String& AFieldName) {
  if (auto* binding = dynamic_cast<TcxGridItemDBDataBinding*>(AItem->DataBinding())) binding->SetFieldName(AFieldName);
}

// Does nothing when the field already has a column. A new column goes to the front: with Name and
// City shown, ensuring Id gives Id, Name, City.
void TcxExtLookupComboBoxProperties::EnsureListColumn(const String& AFieldName) {
  if (!view_ || !GetListDBDataController() || AFieldName.empty() || FindListColumnByFieldName(AFieldName) != -1)
    return;
  TcxCustomGridTableItem* item = view_->CreateItem();
  item->SetIndex(0);
  BindItemToField(item, AFieldName);
}

// Replaces the whole column set, deleting from the last item down. A list item among them is freed
// as well, which clears listFieldItem_ through its weak reference.
void TcxExtLookupComboBoxProperties::SetListColumnsByFieldNames(const String& AFieldNames) {
  if (!view_) return;
  while (view_->ItemCount() > 0) delete view_->Items(view_->ItemCount() - 1);
  auto names = std::make_unique<TStringList>();
  GetFieldNames(AFieldNames, names.get());
  view_->BeginUpdate();
  // Ends the update even if creating or binding an item throws, so the view is not left locked.
  TScopeExit endUpdate([this] { view_->EndUpdate(); });
  for (int i = 0; i < names->Count(); ++i) BindItemToField(view_->CreateItem(), names->Strings(i));
}

TField* TcxExtLookupComboBoxProperties::GetListColumnField(int AIndex) {
  TcxDBDataController* controller = GetListDBDataController();
  return controller ? controller->GetItemField(AIndex) : nullptr;
}

void TcxExtLookupComboBoxProperties::GetListColumnFieldName(int AIndex, String& AName) {
  TcxDBDataController* controller = GetListDBDataController();
  AName = controller ? controller->GetItemFieldName(AIndex) : String();
}

// Compares names without regard to case and returns the first match.
int TcxExtLookupComboBoxProperties::FindListColumnByFieldName(const String& AFieldName) {
  TcxDBDataController* controller = GetListDBDataController();
  if (!controller) return -1;
  for (int i = 0; i < controller->GetItemCount(); ++i)
    if (AnsiSameText(controller->GetItemFieldName(i), AFieldName)) return i;
  return -1;
}
