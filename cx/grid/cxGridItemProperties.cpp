// The editor properties an item shows and edits its values with.
#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridCustomTableView.h"
#include "cx/grid/cxGridEditingController.h"
#include "platform/rtl/ScopeExit.h"

void TcxCustomGridTableItem::SetPropertiesClass(TClass Value) {
  if (propertiesClass_ == Value) return;
  if (properties_) EditingPropertiesRemoved(properties_.get());
  properties_.reset();
  propertiesClass_ = Value;
  if (Value) {
    properties_ = cxCreateEditProperties(Value, this);
    properties_->OnPropertiesChanged = [this](TObject*) { ItemPropertiesChanged(); };
  }
  RecalculateProperties();
  ItemPropertiesChanged();
}

String TcxCustomGridTableItem::PropertiesClassName() const {
  return propertiesClass_ ? propertiesClass_->ClassName() : String();
}

void TcxCustomGridTableItem::SetPropertiesClassName(const String& Value) {
  SetPropertiesClass(GetRegisteredEditProperties()->FindByClassName(Value));
}

void TcxCustomGridTableItem::SetProperties(TcxCustomEditProperties* Value) {
  if (properties_ && Value) properties_->Assign(Value);
}

void TcxCustomGridTableItem::SetRepositoryItem(TcxEditRepositoryItem* Value) {
  if (repositoryItem_ == Value) return;
  if (repositoryItem_) {
    repositoryItem_->RemoveListener(this);
    EditingPropertiesRemoved(repositoryItem_->Properties());
  }
  repositoryItem_ = Value;
  if (repositoryItem_) repositoryItem_->AddListener(this);
  RecalculateProperties();
  ItemPropertiesChanged();
}

// The default repository item is looked up again (it is released first); any other one is let go.
void TcxCustomGridTableItem::ItemRemoved(TcxEditRepositoryItem* Sender) {
  if (Sender == defaultRepositoryItem_)
    RecalculateProperties();
  else
    SetRepositoryItem(nullptr);
}

void TcxCustomGridTableItem::PropertiesChanged(TcxEditRepositoryItem*) { ItemPropertiesChanged(); }

void TcxCustomGridTableItem::ValueTypeClassChanged() {
  RecalculateProperties();
  ItemPropertiesChanged();
}

// An editor open with properties about to go, and the editor kept for them, must not outlive them.
void TcxCustomGridTableItem::EditingPropertiesRemoved(TcxCustomEditProperties* AProperties) {
  if (gridView_ && gridView_->HasHandlers() && !gridView_->IsDestroying())
    gridView_->Controller()->EditingController()->PropertiesRemoved(AProperties);
}

void TcxCustomGridTableItem::ReleaseDefaultRepositoryItem() {
  if (!defaultRepositoryItem_) return;
  defaultRepositoryItem_->RemoveListener(this);
  defaultRepositoryItem_ = nullptr;
}

void TcxCustomGridTableItem::RecalculateProperties() {
  ReleaseDefaultRepositoryItem();
  effectiveProperties_ = nullptr;
  if (!gridView_) return;
  if (!repositoryItem_ && properties_) {
    effectiveProperties_ = properties_.get();
  } else if (repositoryItem_) {
    effectiveProperties_ = repositoryItem_->Properties();
  } else if (!ComponentState().Contains(csDestroying) && dataBinding_) {
    defaultRepositoryItem_ = dataBinding_->GetDefaultRepositoryItem();
    if (defaultRepositoryItem_) {
      defaultRepositoryItem_->AddListener(this);
      effectiveProperties_ = defaultRepositoryItem_->Properties();
    }
  }
}

namespace {

// Installs the defaults quietly and lets the properties re-derive what follows from them (a lookup
// field's list) without telling their users: a repository item's properties serve several items in
// turn, and telling would lay the items out again, each installing its own defaults, without end.
void cxGridInstallDefaults(TcxCustomEditProperties* AProperties, IcxEditDefaultValuesProviderRef AProvider) {
  const bool locked = AProperties->IsChangedLocked();
  AProperties->SetChangedLocked(true);
  TScopeExit unlock([AProperties, locked] { AProperties->SetChangedLocked(locked); });
  AProperties->SetDefaultValuesProvider(std::move(AProvider));
  AProperties->Changed();
}

}  // namespace

TcxCustomEditProperties* TcxCustomGridTableItem::GetProperties() const {
  InitProperties(effectiveProperties_);
  return effectiveProperties_;
}

void TcxCustomGridTableItem::InitProperties(TcxCustomEditProperties* AProperties) const {
  if (!AProperties || !dataBinding_) return;
  IcxEditDefaultValuesProviderRef provider = dataBinding_->GetDefaultValuesProvider();
  if (AProperties->DefaultValuesProvider() != provider) cxGridInstallDefaults(AProperties, std::move(provider));
}

void TcxCustomGridTableItem::DataDefaultsChanged() {
  // The default editor follows the data as well: a lookup field has its own.
  if (!repositoryItem_ && !properties_) {
    RecalculateProperties();
    ItemPropertiesChanged();
  }
  if (!effectiveProperties_ || !dataBinding_) return;
  IcxEditDefaultValuesProviderRef provider = dataBinding_->GetDefaultValuesProvider();
  if (effectiveProperties_->DefaultValuesProvider() == provider) cxGridInstallDefaults(effectiveProperties_, std::move(provider));
}

void TcxCustomGridTableItem::ItemPropertiesChanged() {
  if (!gridView_ || ComponentState().Contains(csDestroying)) return;
  if (gridView_->HasHandlers() && !gridView_->IsDestroying() && Editing())
    gridView_->Controller()->EditingController()->EditingPropertiesChanged();
  gridView_->SizeChanged(false, false);
}
