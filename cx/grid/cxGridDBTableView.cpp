/*
 * Ties the columns of a table view to dataset fields. A binding reads its field name and field
 * from the data controller by item index; Init hands the current field to the provider of editor
 * defaults and notifies the item when the field is a different one. Default captions, widths and
 * editors are worked out from the field on each request. The column also offers the field name as
 * a stored property, so it is saved and restored with the column's other stored values.
 */
#include "cx/grid/cxGridDBTableView.h"

#include <algorithm>

#include "cx/editors-ext/cxEditDBRegisteredRepositoryItems.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridDataControllerPublishing.h"
#include "cx/grid/cxGridTableItemStyles.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/data/Field.h"
#include "platform/rtl/StrUtils.h"

TRENVIK_PUBLISHED(TcxGridDBDataController) {
  using C = TcxGridDBDataController;
  // Has no setter, so the object itself cannot be replaced through publishing.
  P.Property("DataModeController", &C::DataModeController);
  P.Property("DataSource", &C::DataSource, &C::SetDataSource);
  P.Property("DetailKeyFieldNames", &C::DetailKeyFieldNames, &C::SetDetailKeyFieldNames);
  P.Property("KeyFieldNames", &C::KeyFieldNames, &C::SetKeyFieldNames);
  P.Property("MasterKeyFieldNames", &C::MasterKeyFieldNames, &C::SetMasterKeyFieldNames);
  PublishGridDataControllerSettings(P);
}
TRENVIK_PUBLISHED(TcxGridItemDBDataBinding) {
  P.Property("FieldName", &TcxGridItemDBDataBinding::FieldName, &TcxGridItemDBDataBinding::SetFieldName);
}
TRENVIK_PUBLISHED(TcxGridDBColumn) {
  P.Property("DataBinding", &TcxGridDBColumn::DataBinding, &TcxGridDBColumn::SetDataBinding);
}
TRENVIK_PUBLISHED(TcxGridDBTableView) {
  P.Property("DataController", &TcxGridDBTableView::DataController, &TcxGridDBTableView::SetDataController);
}

// --- TcxGridItemDBDataBinding ---

TcxGridItemDBDataBinding::TcxGridItemDBDataBinding(TcxCustomGridTableItem* AItem)
    : TcxGridItemDataBinding(AItem), provider_(std::make_shared<TcxCustomDBEditDefaultValuesProvider>(this)) {}

// The default repository's properties outlive the binding: they must not answer for its field.
TcxGridItemDBDataBinding::~TcxGridItemDBDataBinding() {
  GetDefaultEditRepository()->RemoveDefaultValuesProvider(provider_.get());
}

void TcxGridDBDataController::GetFakeComponentLinks(std::vector<TComponent*>& AList) {
  // A missing data source, or one without an owner, adds nothing to the list.
  TDataSource* source = DataSource();
  TComponent* owner = source ? source->Owner() : nullptr;
  TComponent* viewOwner = Owner() ? Owner()->Owner() : nullptr;
  if (owner && owner != viewOwner && std::find(AList.begin(), AList.end(), owner) == AList.end())
    AList.push_back(owner);
}

void TcxGridDBDataController::DoDataSourceChanged() {
  if (auto* view = dynamic_cast<TcxCustomGridView*>(Owner())) view->UpdateFakeLinks();
}

TcxGridDBDataController* TcxGridItemDBDataBinding::DataController() const {
  return static_cast<TcxGridDBDataController*>(TcxGridItemDataBinding::DataController());
}

String TcxGridItemDBDataBinding::FieldName() const { return DataController()->GetItemFieldName(Item()->Index()); }

void TcxGridItemDBDataBinding::SetFieldName(const String& Value) {
  // The order matters: Init reads the field back through the controller, which must hold the new
  // name by then, and the item is reported as changed once the new defaults are in place.
  DataController()->ChangeFieldName(Item()->Index(), Value);
  Init();
  Item()->Changed(true);
}

TField* TcxGridItemDBDataBinding::Field() const { return DataController()->GetItemField(Item()->Index()); }

void TcxGridItemDBDataBinding::Init() {
  TField* field = Field();
  // An unchanged field pointer ends the call here, so repeated calls do not send the item needless
  // notifications.
  if (field == provider_->Field()) return;
  provider_->SetField(field);
  Item()->DataDefaultsChanged();
}

String TcxGridItemDBDataBinding::GetDefaultCaption() {
  TField* field = Field();
  // While no field is found, the field name itself serves as the caption.
  return field ? field->DisplayName() : FieldName();
}

int TcxGridItemDBDataBinding::GetDefaultWidth() {
  TField* field = Field();
  int width = TcxGridItemDataBinding::GetDefaultWidth();
  if (field) {
    TcxCanvas* canvas = GridView()->Painter()->Canvas();
    TcxStyleParams params;
    Item()->Styles()->GetContentParams(nullptr, params);
    if (params.Font) canvas->SetFont(params.Font);
    // Room for DisplayWidth zeros in the content font plus 4 pixels: a display width of 10 with
    // zeros 7 pixels wide gives 10 * 7 + 4 = 74.
    width = canvas->TextWidth(u"0") * field->DisplayWidth() + 4;
  }
  // The stored minimum: MinWidth of an item that may not be sized is its width, which is this default.
  return std::max(width, Item()->StoredMinWidth());
}

TcxEditRepositoryItem* TcxGridItemDBDataBinding::GetDefaultRepositoryItem() {
  return GetEditDBRegisteredItems()->ItemForField(Field());
}

void TcxGridItemDBDataBinding::Assign(TPersistent* Source) {
  // The field name is copied before the base settings, so the defaults of the new field are in
  // place when the base copies its part. A source of another class goes to the base alone.
  if (auto* source = dynamic_cast<TcxGridItemDBDataBinding*>(Source)) SetFieldName(source->FieldName());
  TcxGridItemDataBinding::Assign(Source);
}

// --- TcxGridDBColumn ---

bool TcxGridDBColumn::GetStoredPropertyNames(TStrings* AProperties) {
  inherited::GetStoredPropertyNames(AProperties);
  AProperties->Add(u"FieldName");
  return true;
}

void TcxGridDBColumn::GetStoredPropertyValue(const String& AName, Variant& AValue) {
  if (AName == u"FieldName")
    AValue = DataBinding()->FieldName();
  else
    inherited::GetStoredPropertyValue(AName, AValue);
}

void TcxGridDBColumn::SetStoredPropertyValue(const String& AName, const Variant& AValue) {
  // Goes through SetFieldName, so a restored name refreshes the field defaults just as an
  // assignment in code does.
  if (AName == u"FieldName")
    DataBinding()->SetFieldName(VarToStr(AValue));
  else
    inherited::SetStoredPropertyValue(AName, AValue);
}

// --- TcxGridDBTableView ---

TcxGridDBColumn* TcxGridDBTableView::GetColumnByFieldName(const String& AFieldName) {
  // SameText ignores letter case, so "ID" finds "Id". When several columns share a field the one
  // with the lowest index is returned, and null when none matches.
  for (int i = 0; i < ItemCount(); ++i)
    if (SameText(Columns(i)->DataBinding()->FieldName(), AFieldName)) return Columns(i);
  return nullptr;
}

void cxGridDBViewsInitialize() {
  RegisterClasses({TcxGridDBColumn::StaticClass(), TcxGridItemDBDataBinding::StaticClass()});
  cxGridRegisteredViews()->Register(TcxGridDBTableView::StaticClass(), S("DB Table"));
}

void cxGridDBViewsFinalize() {
  // The registry is tested first because it may already be gone at shutdown.
  if (cxGridRegisteredViews()) cxGridRegisteredViews()->Unregister(TcxGridDBTableView::StaticClass());
}
