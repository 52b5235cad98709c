// TCustomdxLookupTreeView and TdxDBLookupTreeView: the drop-down bound to a list dataset, and the
// chosen record's key written into a field of a second dataset.
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "dx/dbtree/dxDataSetScopes.h"
#include "dx/dbtree/dxdbtrel.h"
#include "dx/dbtree/dxlocate.h"
#include "platform/data/DBConsts.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_IMPLEMENT_CLASS(TCustomdxLookupTreeView)
TRENVIK_IMPLEMENT_CLASS(TDataLinkLookupTreeView)

void TDataLinkLookupTreeView::ActiveChanged() {
  if (owner_) owner_->BindListFields();
}

TCustomdxLookupTreeView::TCustomdxLookupTreeView(TComponent* AOwner)
    : TCustomdxVTreeViewEdit(AOwner),
      popup_(new TPopupDBTreeView(this)),
      listLink_(std::make_unique<TDataLinkLookupTreeView>(this)),
      keyValue_(Null()) {
  SetTreeView(popup_);
  InitTreeView();
}

TCustomdxLookupTreeView::~TCustomdxLookupTreeView() {
  listLink_->Detach();
  listLink_->SetDataSource(nullptr);
}

void TCustomdxLookupTreeView::SetListSource(TDataSource* Value) {
  if (listLink_->DataSource() != Value) listLink_->SetDataSource(Value);
}

void TCustomdxLookupTreeView::SetKeyField(const String& Value) {
  if (keyFieldName_ == Value) return;
  keyFieldName_ = Value;
  BindListFields();
}

void TCustomdxLookupTreeView::SetListField(const String& Value) {
  if (listFieldName_ == Value) return;
  listFieldName_ = Value;
  BindListFields();
}

void TCustomdxLookupTreeView::SetAssignField(const String& Value) {
  if (assignFieldName_ == Value) return;
  assignFieldName_ = Value;
  BindListFields();
}

void TCustomdxLookupTreeView::BindListFields() {
  listKeyField_ = listField_ = assignField_ = parentListField_ = nullptr;
  if (!listLink_->Active()) return;
  TDataSet* ds = ListDataSet();
  auto bind = [ds](const String& name) { return name.empty() ? nullptr : ds->FieldByName(name); };
  listKeyField_ = bind(keyFieldName_);
  listField_ = bind(listFieldName_);
  assignField_ = bind(assignFieldName_);
  parentListField_ = bind(parentFieldName_);
}

void TCustomdxLookupTreeView::DropDown() {
  if (DroppedDown()) return;
  // The drop-down belongs to the form the box is on now.
  HWND form = OwnerFormWindow();
  if (form != popupOwnerForm_) {
    popupOwnerForm_ = form;
    if (popup_->HandleAllocated()) popup_->RecreateWnd();
  }
  popup_->SetKeyField(keyFieldName_);
  popup_->SetParentField(parentFieldName_);
  popup_->SetListField(listFieldName_);
  popup_->SetDisplayField(displayFieldName_);
  popup_->OnSetDisplayItemText = OnSetDisplayItemText;
  popup_->SetImageIndexField(imageIndexFieldName_);
  popup_->SetStateIndexField(stateIndexFieldName_);
  popup_->HandleNeeded();
  popup_->SetDataSource(PopupListSource());
  if (!VarIsNull(keyValue_)) popup_->SelectByKey(keyValue_);
  TCustomdxVTreeViewEdit::DropDown();
}

void TCustomdxLookupTreeView::CloseUp(bool Accept) {
  if (!DroppedDown()) return;
  TCustomdxVTreeViewEdit::CloseUp(Accept);
}

TField* TCustomdxLookupTreeView::ChosenField(TField* ListField) const {
  TDataSet* shown = popup_->DataSet();
  if (!ListField || !shown || shown == ListField->DataSet()) return ListField;
  // A field the copy lacks (a calculated one) is refused by name rather than read as empty.
  return shown->FieldByName(ListField->FieldName());
}

void TCustomdxLookupTreeView::AcceptSelection() {
  TCustomdxVTreeViewEdit::AcceptSelection();
  TField* key = ChosenField(listKeyField_);
  keyValue_ = key ? key->AsVariant() : Null();
  // The full style keeps the path just built; only the short style shows the list field itself.
  if (TField* list = ChosenField(listField_); list && TextStyle() == tvtsShort) SetText(list->DisplayText());
}

// --- TdxDBLookupTreeView ---

TRENVIK_MESSAGE_MAP(TdxDBLookupTreeView) { M.On(CM_WININICHANGE, &TdxDBLookupTreeView::CMWinIniChange); }

// The text is the list field's as the record was read: a change of the regional settings reads it
// again in the new form.
void TdxDBLookupTreeView::CMWinIniChange(TMessage& Message) {
  inherited::Dispatch(Message);
  DataChange(this);
}

TdxDBLookupTreeView::TdxDBLookupTreeView(TComponent* AOwner)
    : TCustomdxLookupTreeView(AOwner), fieldLink_(std::make_unique<TFieldDataLink>()) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  fieldLink_->SetControl(this);
  fieldLink_->OnDataChange = [this](TObject* Sender) { DataChange(Sender); };
  fieldLink_->OnActiveChange = [this](TObject* Sender) { CheckDataLinks(Sender); };
  fieldLink_->OnUpdateData = [this](TObject* Sender) { UpdateData(Sender); };
}

TdxDBLookupTreeView::~TdxDBLookupTreeView() {
  if (listCopy_) Popup()->SetDataSource(nullptr);
  fieldLink_->OnDataChange = nullptr;
  fieldLink_->OnActiveChange = nullptr;
  fieldLink_->OnUpdateData = nullptr;
  fieldLink_->SetDataSource(nullptr);
}

void TdxDBLookupTreeView::SetDataSource(TDataSource* Value) {
  fieldLink_->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TdxDBLookupTreeView::SetDataField(const String& Value) { fieldLink_->SetFieldName(Value); }

void TdxDBLookupTreeView::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomdxLookupTreeView::Notification(AComponent, Operation);
  if (Operation == opRemove && fieldLink_ && AComponent == DataSource()) SetDataSource(nullptr);
}

void TdxDBLookupTreeView::CheckDataLinks(TObject*) {
  TDataSet* data = fieldLink_->DataSet();
  TDataSet* list = ListDataSet();
  if (fieldLink_->Active() && ListActive() &&
      ((data && data->IsLinkedTo(ListSource())) || (list && list->IsLinkedTo(DataSource()))))
    throw EDatabaseError(u"Circular datalinks are not allowed");
}

void TdxDBLookupTreeView::BindListFields() {
  CheckDataLinks(this);
  TCustomdxLookupTreeView::BindListFields();
  DataChange(this);
}

void TdxDBLookupTreeView::DropDown() {
  if (DroppedDown()) return;
  TCustomdxLookupTreeView::DropDown();
  fieldLink_->SetModified();
}

void TdxDBLookupTreeView::ApplyTreeViewStyle() {
  TCustomdxLookupTreeView::ApplyTreeViewStyle();
  if (TField* field = fieldLink_->Field()) Popup()->SelectByKey(field->AsVariant());
}

void TdxDBLookupTreeView::CloseUp(bool Accept) {
  if (!DroppedDown() || closing_) return;
  // OnCloseUp may free the box (a dialog closed by the choice).
  const TWeakComponent<TdxDBLookupTreeView> self(this);
  closing_ = true;
  TScopeExit closed([&self] {
    if (self) self->closing_ = false;
  });
  // Unchosen, the field's value is shown again before the close may move the focus out of the box:
  // leaving it then has nothing to write (the opening marked the link modified).
  if (!Accept) fieldLink_->Reset();
  TCustomdxLookupTreeView::CloseUp(Accept);
  if (!self) return;
  // The tree is emptied until the next opening.
  Popup()->SetDataSource(nullptr);
  listCopy_.reset();
}

bool TdxDBLookupTreeView::ListIsEdited() const {
  TDataSet* list = ListDataSet();
  return list && list == fieldLink_->DataSet();
}

// Over the edited dataset itself the drop-down moves over a copy of the records: moving the dataset
// would post a pending edit, and the choice would be written into the chosen record.
TDataSource* TdxDBLookupTreeView::PopupListSource() {
  listCopy_.reset();
  if (!ListIsEdited() || !ListActive()) return TCustomdxLookupTreeView::PopupListSource();
  listCopy_ = std::make_unique<TdxDataSetCopy>(ListDataSet());
  return listCopy_->Source();
}

// The shown text is the record's, in the box's look: it is built again in the new look. A text
// read from a form, or one a box without a field holds, is left alone.
void TdxDBLookupTreeView::TextLookChanged() {
  TCustomdxLookupTreeView::TextLookChanged();
  if (!ComponentState().Contains(csLoading) && fieldLink_->Field()) DataChange(this);
}

void TdxDBLookupTreeView::AcceptSelection() {
  TCustomdxLookupTreeView::AcceptSelection();
  // A box that cannot write its field, or whose field refuses the value, goes on showing the
  // field's value, not the chosen one: nothing is left to write on leaving.
  bool written = false;
  try {
    written = WriteAssignValue();
  } catch (const Exception&) {
    if (fieldLink_->Field()) fieldLink_->Reset();
    throw;
  }
  if (!written) {
    if (fieldLink_->Field()) fieldLink_->Reset();
    return;
  }
  // The path shows the list field's texts, as when the record is read, not the nodes' texts.
  if (TextStyle() == tvtsFull && fieldLink_->Field()) SetText(GetRecordDisplayText());
}

Variant TdxDBLookupTreeView::GetAssignValue() const {
  if (!ListActive()) return Null();
  TField* field = ChosenField(assignField_ ? assignField_ : listKeyField_);
  return field ? field->AsVariant() : Null();
}

void TdxDBLookupTreeView::UpdateData(TObject*) { WriteAssignValue(); }

bool TdxDBLookupTreeView::WriteAssignValue() {
  TValueScope<bool> updating(updating_, true);
  if (!fieldLink_->Active() || !fieldLink_->Field()) return false;
  // Without the list (closed or freed) nothing was chosen: the field keeps its value.
  if (!ListActive()) return false;
  // Read-only also while another control holds the record in edit.
  if (!fieldLink_->Edit()) return false;
  TDataSet* ds = fieldLink_->DataSet();
  if (ds->State() != dsEdit && ds->State() != dsInsert) return false;
  fieldLink_->Field()->SetValue(GetAssignValue());
  return true;
}

void TdxDBLookupTreeView::DataChange(TObject*) {
  // A list that is the edited dataset echoes the box's own search back as a change of the record.
  if (updating_ || readingText_) return;
  if (listField_ && listField_->Alignment() != Alignment()) SetAlignment(listField_->Alignment());
  if (fieldLink_->Field())
    SetText(GetRecordDisplayText());
  else
    SetText(ComponentState().Contains(csDesigning) ? Name() : String());
}

String TdxDBLookupTreeView::GetRecordDisplayText() {
  TField* data = fieldLink_->Field();
  if (!data || !listKeyField_ || !listField_ || !parentListField_ || !ListActive()) return String();
  TDataSet* list = ListDataSet();
  // Outlives the scopes below: enabling the controls again announces a change of the record.
  TValueScope<bool> reading(readingText_, true);
  // The edited dataset is read where it stands: moving it would post the record being edited.
  const bool peek = ListIsEdited();
  std::optional<TControlsDisabledScope> controls;
  // Painting or a change of the edited record must not move the list dataset under other controls.
  std::optional<TBookmarkScope> back;
  if (!peek) {
    controls.emplace(list);
    back.emplace(list);
  }
  auto read = [&](const String& fields, const Variant& value, const std::function<void()>& Read) {
    if (peek) return list->PeekRecord(fields, value, Read);
    if (!LocateRecord(list, fields, value)) return false;
    Read();
    return true;
  };
  String text;
  Variant parent;
  std::vector<Variant> visited;
  auto step = [&] {
    text = visited.empty() ? listField_->Text() : listField_->Text() + String(1, DividedChar()) + text;
    visited.push_back(listKeyField_->AsVariant());
    parent = parentListField_->AsVariant();
  };
  const String& searchField = assignField_ ? AssignField() : KeyField();
  if (!read(searchField, data->AsVariant(), step)) return String();
  if (TextStyle() != tvtsFull) return text;
  // A root (its parent missing or itself) ends the path, and so does a key met twice.
  while (!VarIsNull(parent) &&
         std::none_of(visited.begin(), visited.end(), [&](const Variant& k) { return KeyEquals(k, parent); }))
    if (!read(KeyField(), parent, step)) break;
  return text;
}

void TdxDBLookupTreeView::DoExit() {
  try {
    fieldLink_->UpdateRecord();
  } catch (const Exception&) {
    SetFocus();
    throw;
  }
  TCustomdxLookupTreeView::DoExit();
}
