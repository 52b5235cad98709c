// Data fields bound to dataset fields by name: binding, child fields for several names, shared
// storage of items on one field and the value type taken from the dataset field's type.
#include <algorithm>

#include "cx/data/cxDBData.h"
#include "cx/data/cxDataConsts.h"
#include "platform/data/Field.h"
#include "platform/rtl/StrUtils.h"

// Binds items and internal key fields to dataset fields by name and derives their value types.
// SetFieldName splits several names into child fields, or lets the field share the storage of
// another one on the same name through a reference; UpdateField then finds the dataset field, sets
// the type and gives a lookup field children for its keys. Reads go through the reference, so a
// sharing field needs no binding of its own. Freed dataset fields come back through FieldFreed,
// which drops the children and reports a layout change unless the provider is locked.
TRENVIK_IMPLEMENT_CLASS(TcxDBDataField)

namespace {

TcxValueTypeClass ValueTypeOf(TField* AField) {
  // An unbound field is typed as string, while a bound one of a type not listed below is stored as
  // a variant.
  if (!AField) return TcxStringValueType::Class();
  switch (AField->DataType()) {
    case ftString: return TcxStringValueType::Class();
    case ftSmallint: return TcxSmallintValueType::Class();
    case ftInteger:
    case ftAutoInc: return TcxIntegerValueType::Class();
    case ftWord: return TcxWordValueType::Class();
    case ftBoolean: return TcxBooleanValueType::Class();
    case ftFloat: return TcxFloatValueType::Class();
    case ftCurrency:
    case ftBCD: return TcxCurrencyValueType::Class();
    case ftDate:
    case ftTime:
    case ftDateTime: return TcxDateTimeValueType::Class();
    case ftWideString: return TcxWideStringValueType::Class();
    case ftLargeint: return TcxLargeIntValueType::Class();
    case ftFMTBcd: return TcxFMTBcdValueType::Class();
    default: return TcxVariantValueType::Class();
  }
}

}  // namespace

TcxDBDataField::TcxDBDataField(TcxCustomDataFieldList* AFieldList) : TcxCustomDataField(AFieldList) {
  // The link reports the dataset field's destruction, since the dataset may free its fields while
  // this object lives on.
  field_.SetOnFreed([this] { FieldFreed(); });
}

TcxDBDataField::~TcxDBDataField() {
  ClearChildren();
  if (parent_) {
    auto& siblings = parent_->children_;
    // Needed by ClearChildren too, whose loop ends only because each deleted child takes itself
    // off the list.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

TcxDBDataController* TcxDBDataField::DBController() const {
  return static_cast<TcxDBDataController*>(GetDataController());
}

TField* TcxDBDataField::Field() const {
  auto* reference = static_cast<TcxDBDataField*>(ReferenceField());
  return reference ? reference->field_.Get() : field_.Get();
}

void TcxDBDataField::SetField(TField* AField) {
  // A sharing field reads its target's link and must not get one of its own.
  if (ReferenceField()) return;
  // A field already being destroyed counts as none, so a lookup by name during teardown does not
  // bind to it.
  if (AField && AField->ComponentState().Contains(csDestroying)) AField = nullptr;
  // Children survive an unchanged binding. A field on "A;B" depends on this: no dataset field has
  // that name, so each update passes null again and the children for A and B stay.
  if (AField == field_) return;
  field_ = AField;
  ClearChildren();
}

int TcxDBDataField::FieldCount() const {
  auto* reference = static_cast<TcxDBDataField*>(ReferenceField());
  return static_cast<int>((reference ? reference->children_ : children_).size());
}

TcxDBDataField* TcxDBDataField::Fields(int AIndex) const {
  auto* reference = static_cast<TcxDBDataField*>(ReferenceField());
  return (reference ? reference->children_ : children_).at(static_cast<size_t>(AIndex));
}

void TcxDBDataField::AddChild(TcxDBDataField* AField) {
  // A parent deletes its children, so a child with two parents would be deleted twice.
  if (AField->parent_) cxRaiseDataControllerError(u"ADataField.FParentField <> nil");
  AField->parent_ = this;
  children_.push_back(AField);
}

void TcxDBDataField::ClearChildren() {
  while (!children_.empty()) delete children_.back();
}

// Appends to AList without clearing it: the children if there are any, else the field itself. A
// key on "A;B" gives two entries, one on "A" gives one.
void TcxDBDataField::GetFieldList(std::vector<TcxDBDataField*>& AList) {
  if (FieldCount() == 0) {
    AList.push_back(this);
    return;
  }
  for (int i = 0; i < FieldCount(); ++i) AList.push_back(Fields(i));
}

bool TcxDBDataField::IsLookup() const {
  TField* field = Field();
  return field && field->Lookup();
}

void TcxDBDataField::FieldFreed() {
  TcxDBDataProvider* provider = DBController()->DBProvider();
  TDataSet* dataSet = provider->GetDataSet();
  // A requery inside First closes the dataset and may free its default fields; that is noted in
  // FieldsChanged, as the layout report below is skipped under a lock.
  if (provider->InFirst() && provider->DataLink()->Active() && dataSet && !dataSet->Active())
    provider->FieldsChanged = true;
  ClearChildren();
  if (provider->LockCount() == 0) provider->LayoutChanged(1);
}

bool TcxDBDataField::CanEditValue(TcxEditValueSource AValueSource) {
  TField* field = Field();
  if (!TcxCustomDataField::CanEditValue(AValueSource) || !field) return false;
  // A lookup value is changed through its key fields, so only a key source will do and each key
  // child must accept a value.
  if (field->Lookup()) {
    if (AValueSource != evsKey) return false;
    for (int i = 0; i < FieldCount(); ++i)
      if (!Fields(i)->CanEditValue(evsValue)) return false;
    return true;
  }
  if (!field->CanModify()) return false;
  // Sources other than the plain value need a field that can take them, or an OnSetText handler to
  // convert the text.
  return AValueSource == evsValue || CanModifyField(field, false) || static_cast<bool>(field->OnSetText);
}

bool TcxDBDataField::IsUnboundValue() { return !Field() || GetDataController()->IsGridMode(); }

// --- binding, on the controller

void TcxDBDataController::UpdateValueType(TcxDBDataField* AField) {
  TField* field = AField->Field();
  // Internal fields belong to no item, so they never store text and notify no item of a type
  // change.
  int itemIndex = AField->IsInternal() ? -1 : GetItemFieldIndex(AField);
  bool textStored = !AField->IsInternal() && itemIndex >= 0 && GetItemValueSource(itemIndex) == evsText &&
                    NeedsFieldDisplayText(field, false);
  TcxValueTypeClass type = ValueTypeOf(field);
  bool typeChanged = AField->GetValueTypeClass() != type;
  // Recreating the field's data is skipped when neither the type nor the text storage differs.
  if (!typeChanged && AField->GetTextStored() == textStored) return;
  {
    // Both properties change inside one recreate scope, so the data is rebuilt once for the two.
    AField->BeginRecreateData();
    TScopeExit closing([&] { AField->EndRecreateData(); });
    AField->SetTextStored(textStored);
    AField->SetValueTypeClass(type);
  }
  if (!typeChanged) return;
  if (!AField->IsInternal()) DoValueTypeClassChanged(itemIndex);
  // Fields that refer to this one take on its new type, so their items are told as well.
  for (int i = 0; i < Fields()->GetCount(); ++i) {
    TcxCustomDataField* other = Fields()->GetItem(i);
    if (other->ReferenceField() == AField && !other->IsInternal()) DoValueTypeClassChanged(GetItemFieldIndex(other));
  }
}

void TcxDBDataController::UpdateField(TcxDBDataField* AField, bool AOnlyLookupKeys) {
  if (AField->ReferenceField()) return;
  // In the second pass of UpdateFields only the key children of lookup fields are handled.
  if (AOnlyLookupKeys && !(AField->ParentField() && AField->ParentField()->IsLookup())) return;
  TDataSet* dataSet = GetDataSet();
  if (!dataSet) return;
  // While UnbindFields runs, or without a name, the field is set to null instead of being looked
  // up.
  AField->SetField(unbindingFields_ || AField->FieldName().empty() ? nullptr
                                                                 : dataSet->FindField(AField->FieldName()));
  TField* field = AField->Field();
  if (!field) return;
  UpdateValueType(AField);
  // The count test keeps existing key children from being rebuilt on each update. New children are
  // only named here; UpdateFields or BindInternalField binds them afterwards.
  if (field->Lookup() && AField->FieldCount() == 0) SetFieldName(AField, field->KeyFields(), true);
}

// With AKeyList the names become children and the field keeps its own name, as a lookup field
// must. Otherwise ANames is the new name, and one name makes a direct or shared binding while
// several make children.
void TcxDBDataController::SetFieldName(TcxDBDataField* AField, const String& ANames, bool AKeyList) {
  AField->ClearChildren();
  if (!AKeyList) {
    // Fields referring to this one relied on its old name, so they are reassigned before it
    // changes.
    if (AField->FieldName() != ANames) Fields()->ReassignReferences(AField);
    AField->SetFieldNameDirect(ANames);
  }
  if (AKeyList || HasMultipleFieldNames(ANames)) {
    BeginUpdate();
    TScopeExit closing([&] { EndUpdate(); });
    if (!AKeyList) {
      // A field that stood for one dataset field (itself or through a column on the same name) now
      // stands for several: that binding would leave it without its children.
      if (AField->ReferenceField()) AField->SetReferenceField(nullptr);
      AField->SetField(nullptr);
    }
    TStringList names;
    GetFieldNames(ANames, &names);
    for (int i = 0; i < names.Count(); ++i) {
      auto* child = static_cast<TcxDBDataField*>(CreateInternalField());
      AField->AddChild(child);
      // A child goes through the same steps as any field, so it may end up sharing the storage of
      // a column on its name.
      SetFieldName(child, names.Strings(i), false);
    }
    return;
  }
  // Names are compared without regard to case, so "custid" shares with "CustId".
  String upper = AnsiUpperCase(ANames);
  for (int i = 0; i < Fields()->GetCount(); ++i) {
    auto* other = static_cast<TcxDBDataField*>(Fields()->GetItem(i));
    // Only a field with its own storage can be the target, which keeps references one level deep.
    if (other == AField || other->ReferenceField() || other->FieldName().empty()) continue;
    if (AnsiUpperCase(other->FieldName()) != upper) continue;
    // Taken before the reference is set, because from then on the type comes from the target.
    TcxValueTypeClass before = AField->GetValueTypeClass();
    AField->SetReferenceField(other);
    DataStorage()->CheckStructure();
    Change(dccData);
    if (before != AField->GetValueTypeClass() && !AField->IsInternal())
      DoValueTypeClassChanged(GetItemFieldIndex(AField));
    return;
  }
  // No other field has this name, so the field goes back to its own storage and the layout change
  // lets it be bound.
  if (AField->ReferenceField()) AField->SetReferenceField(nullptr);
  if (DBProvider()->IsDataAvailable()) LayoutChanged(1);
}

void TcxDBDataController::UnbindFields() {
  // The dataset's default fields are freed with it, the detail key fields among them.
  detailKeyFields_.clear();
  detailKeyFieldsValid_ = false;
  // Makes UpdateField pass null to SetField, so the fields let go of the dataset's fields before
  // these are freed.
  unbindingFields_ = true;
  TScopeExit closing([&] { unbindingFields_ = false; });
  UpdateFields();
}

void TcxDBDataController::DoUpdateField(TcxCustomDataField* AField) {
  TcxCustomDataController::DoUpdateField(AField);
  UpdateField(static_cast<TcxDBDataField*>(AField), false);
}

void TcxDBDataController::UpdateFields() {
  TcxCustomDataController::UpdateFields();
  std::vector<TcxCustomDataField*> fields;
  // Iterates over a copy, because binding can create internal fields and so change the list. The
  // pass itself reaches lookup key children created during the first one.
  for (int i = 0; i < Fields()->GetCount(); ++i) fields.push_back(Fields()->GetItem(i));
  for (TcxCustomDataField* field : fields) UpdateField(static_cast<TcxDBDataField*>(field), true);
}

void TcxDBDataController::ChangeFieldName(int AItemIndex, const String& AFieldName) {
  CheckItemIndex(AItemIndex);
  TcxDBDataField* field = GetDBField(AItemIndex);
  if (field->FieldName() == AFieldName) return;
  BeginUpdate();
  TScopeExit closing([&] { EndUpdate(); });
  // The name has to be set first, as UpdateField finds the dataset field by it.
  SetFieldName(field, AFieldName, false);
  UpdateField(field, false);
}

// Takes the caller's pointer by reference and leaves it null for empty names, else pointing to a
// field bound to ANames.
void TcxDBDataController::BindInternalField(TcxDBDataField*& AField, const String& ANames) {
  if (ANames.empty()) {
    TcxDBDataField* field = AField;
    // Nulled before the delete, so nothing reached through the owner sees a field half destroyed.
    AField = nullptr;
    delete field;
    Change(dccData);
    return;
  }
  if (!AField) AField = static_cast<TcxDBDataField*>(CreateInternalField());
  // An unchanged name keeps the children; they are only bound again below.
  if (AField->FieldName() != ANames) SetFieldName(AField, ANames, false);
  UpdateField(AField, false);
  // UpdateField binds just the field it is given, so the children of a key on several names need
  // their own calls.
  for (int i = 0; i < AField->FieldCount(); ++i) UpdateField(AField->Fields(i), false);
}

void TcxDBDataController::SetKeyFieldNames(const String& AValue) {
  if (keyFieldNames_ == AValue) return;
  keyFieldNames_ = AValue;
  // A key on "OrderNo;Line" leaves keyField_ with two children, which GetFieldList hands to the
  // key searches when records are deleted or refreshed.
  BindInternalField(keyField_, AValue);
}
