// TCustomdxLookupTreeView and TdxDBLookupTreeView: the drop-down bound to a list dataset, and the
// chosen record's key written into a field of a second dataset.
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
  popup_->SetDataSource(ListSource());
  if (!VarIsNull(keyValue_)) popup_->SelectByKey(keyValue_);
  TCustomdxVTreeViewEdit::DropDown();
}

void TCustomdxLookupTreeView::CloseUp(bool Accept) {
  if (!DroppedDown()) return;
  TCustomdxVTreeViewEdit::CloseUp(Accept);
}

void TCustomdxLookupTreeView::AcceptSelection() {
  TCustomdxVTreeViewEdit::AcceptSelection();
  keyValue_ = listKeyField_ ? listKeyField_->AsVariant() : Null();
  // The full style keeps the path just built; only the short style shows the list field itself.
  if (listField_ && TextStyle() == tvtsShort) SetText(listField_->DisplayText());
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
  if (assignField_) return assignField_->AsVariant();
  return listKeyField_ ? listKeyField_->AsVariant() : Null();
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
  TControlsDisabledScope controls(list);
  // Painting or a change of the edited record must not move the list dataset under other controls.
  TBookmarkScope back(list);
  const String& searchField = assignField_ ? AssignField() : KeyField();
  if (!LocateRecord(list, searchField, data->AsVariant())) return String();
  String text = listField_->Text();
  if (TextStyle() != tvtsFull) return text;
  std::vector<Variant> visited{listKeyField_->AsVariant()};
  for (;;) {
    Variant parent = parentListField_->AsVariant();
    // A root (its parent missing or itself) ends the path, and so does a key met twice.
    if (VarIsNull(parent) ||
        std::any_of(visited.begin(), visited.end(), [&](const Variant& k) { return KeyEquals(k, parent); }))
      break;
    if (!LocateRecord(list, KeyField(), parent)) break;
    visited.push_back(parent);
    text = listField_->Text() + String(1, DividedChar()) + text;
  }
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
