// Data fields (an item's slot in the storage, possibly shared), detail objects and relations.
#include <algorithm>
#include <unordered_set>

#include "cx/data/cxCustomData.h"

// Ties items to value definitions in the storage and keeps the detail objects that records hold
// for their relations. A field either owns a value definition or refers to another field and
// shares that one's; when an owner goes, the field list hands the definition to a referring field.
// Members of both lists take themselves out when destroyed, so the lists are emptied by deleting
// members. The relation list holds one internal field while it has relations, and a record's
// detail object is stored under that field. Relation changes inside BeginUpdate and EndUpdate end
// in one DoChanged.
TRENVIK_IMPLEMENT_CLASS(TcxCustomDataField)
TRENVIK_IMPLEMENT_CLASS(TcxCustomDataFieldList)
TRENVIK_IMPLEMENT_CLASS(TcxDetailObject)
TRENVIK_IMPLEMENT_CLASS(TcxCustomDataRelation)
TRENVIK_IMPLEMENT_CLASS(TcxCustomDataRelationList)

// ---------------------------------------------------------------------------------------------
// TcxCustomDataField

TcxCustomDataField::~TcxCustomDataField() {
  // Removal must come before FreeValueDef: it lets a referring field take over the definition,
  // after which valueDef_ is null and nothing is deleted. In the other order the heir would lose
  // the stored data.
  if (fieldList_) fieldList_->Remove(this);
  FreeValueDef();
}

// Needs a field that is still in a list; Remove sets fieldList_ to null.
TcxCustomDataController* TcxCustomDataField::GetDataController() const {
  return fieldList_->DataController();
}

int TcxCustomDataField::GetIndex() const { return fieldList_->IndexOf(this); }

void TcxCustomDataField::SetIndex(int AIndex) { fieldList_->Move(GetIndex(), AIndex); }

void TcxCustomDataField::SetIsInternal(bool AValue) {
  if (internal_ == AValue) return;
  internal_ = AValue;
  // The field may change its position here, since Recount moves internal fields behind the item
  // fields.
  fieldList_->Recount();
}

void TcxCustomDataField::SetReferenceField(TcxCustomDataField* AField) {
  if (AField == referenceField_) return;
  // A reference to a field that itself refers on is followed to its end: if B refers to A, setting
  // B on C stores A. A chain that leads back to this field is refused below.
  TcxCustomDataField* root = AField;
  while (root && root->referenceField_) root = root->referenceField_;
  if (root == this) return;
  // Drops the field's own definition. It has to happen before referenceField_ is set, because
  // SetValueTypeClass ignores a referring field. A null AField ends the sharing and leaves the
  // field without a definition until a type is set.
  if (!referenceField_) SetValueTypeClass(nullptr);
  referenceField_ = root;
}

// The type is fixed when a definition is created, so a change frees the old definition and builds
// a new one. On a referring field the call does nothing.
void TcxCustomDataField::SetValueTypeClass(TcxValueTypeClass AClass) {
  if (referenceField_ || AClass == valueTypeClass_) return;
  BeginRecreateData();
  valueTypeClass_ = AClass;
  EndRecreateData();
}

void TcxCustomDataField::SetTextStored(bool AValue) {
  if (referenceField_ || AValue == textStored_) return;
  BeginRecreateData();
  textStored_ = AValue;
  EndRecreateData();
}

// Calls nest: the first frees the definition and the EndRecreateData that brings the count back to
// 0 creates the new one, so several settings can change for one rebuild.
void TcxCustomDataField::BeginRecreateData() {
  if (recreateLock_ == 0 && !referenceField_) FreeValueDef();
  ++recreateLock_;
}

void TcxCustomDataField::EndRecreateData() {
  if (--recreateLock_ == 0) CreateValueDef();
}

void TcxCustomDataField::CreateValueDef() {
  if (referenceField_ || !valueTypeClass_) return;
  FreeValueDef();
  valueDef_ =
      GetDataController()->DataStorage()->ValueDefs()->Add(valueTypeClass_, internal_, this, textStored_);
}

void TcxCustomDataField::FreeValueDef() {
  // A referring field does not own the definition it uses and must not delete it.
  if (referenceField_) return;
  TcxValueDef* def = valueDef_;
  valueDef_ = nullptr;
  delete def;
}

void TcxCustomDataField::DataLayoutChanged() {
  TcxCustomDataProvider* provider = GetDataController()->Provider();
  // Not reported while the provider is locked, as it is during the record walk in LoadData.
  if (provider->LockCount() == 0) provider->LayoutChanged(1);
}

// Moves the existing definition instead of making a new one, so the values stored under it stay.
// AField is left with no definition and no type, so its destructor has nothing to free.
void TcxCustomDataField::TakeOverValueDef(TcxCustomDataField* AField) {
  referenceField_ = nullptr;
  valueDef_ = AField->valueDef_;
  if (valueDef_) valueDef_->SetLink(this);
  valueTypeClass_ = AField->valueTypeClass_;
  textStored_ = AField->textStored_;
  AField->valueDef_ = nullptr;
  AField->valueTypeClass_ = nullptr;
}

bool TcxCustomDataField::CanEditValue(TcxEditValueSource) {
  return GetValueDef() != nullptr || GetDataController()->HasRecordSource();
}

// ---------------------------------------------------------------------------------------------
// TcxCustomDataFieldList

TcxCustomDataFieldList::~TcxCustomDataFieldList() { Clear(); }

void TcxCustomDataFieldList::ComponentRemoved(TComponent* AComponent) {
  // Walks a copy, because a field told of the removal may change the list.
  for (auto* field : std::vector<TcxCustomDataField*>(items_)) field->ComponentRemoved(AComponent);
}

void TcxCustomDataFieldList::Add(TcxCustomDataField* AField) {
  // Item fields first, internal fields at the end, as they already are: no other field moves.
  if (AField->IsInternal()) {
    items_.push_back(AField);
    ++internalCount_;
  } else {
    // GetItemCount() is the place just behind the last item field: with three item and two
    // internal fields the new one goes to position 3.
    items_.insert(items_.begin() + GetItemCount(), AField);
  }
}

// The controller hears of the removal while the field is still listed and still has its
// definition. FieldDestroyed makes a running UpdateFields start its pass again.
void TcxCustomDataFieldList::Remove(TcxCustomDataField* AField) {
  FieldDestroyed = true;
  dataController_->FieldRemoved(AField);
  ReassignReferences(AField);
  auto it = std::find(items_.begin(), items_.end(), AField);
  if (it != items_.end()) items_.erase(it);
  AField->fieldList_ = nullptr;
  Recount();
}

// The first referring field becomes the owner and later ones are pointed at it: if B and C refer
// to A, B takes the definition and C then refers to B. With no referring field the definition
// stays with AField, whose destructor frees it.
void TcxCustomDataFieldList::ReassignReferences(TcxCustomDataField* AField) {
  TcxCustomDataField* heir = nullptr;
  for (auto* field : items_) {
    if (field == AField || field->referenceField_ != AField) continue;
    if (!heir) {
      heir = field;
      field->TakeOverValueDef(AField);
    } else {
      field->referenceField_ = heir;
    }
  }
}

// Each delete takes the field out of items_ through its destructor, which is what ends the loop.
void TcxCustomDataFieldList::Clear() {
  while (!items_.empty()) delete items_.back();
}

TcxCustomDataField* TcxCustomDataFieldList::FindByItem(TObject* AItem) const {
  for (auto* field : items_)
    if (field->Item() == AItem) return field;
  return nullptr;
}

int TcxCustomDataFieldList::IndexOf(const TcxCustomDataField* AField) const {
  auto it = std::find(items_.begin(), items_.end(), AField);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// ANewIndex is the position in the finished list: moving 1 to 3 in A, B, C, D gives A, C, D, B.
// Indexes out of range are ignored, including the -1 that IndexOf gives for an unlisted field.
void TcxCustomDataFieldList::Move(int ACurIndex, int ANewIndex) {
  if (ACurIndex == ANewIndex || ACurIndex < 0 || ANewIndex < 0 || ANewIndex >= GetCount()) return;
  TcxCustomDataField* field = items_[static_cast<size_t>(ACurIndex)];
  items_.erase(items_.begin() + ACurIndex);
  items_.insert(items_.begin() + ANewIndex, field);
}

// The given fields lead in their given order and the rest follow in theirs: C, A on A, B, C, D
// gives C, A, B, D. The given fields must be listed and distinct, since they are copied in
// unchecked.
void TcxCustomDataFieldList::PutFirst(const std::vector<TcxCustomDataField*>& AFields) {
  std::unordered_set<const TcxCustomDataField*> first(AFields.begin(), AFields.end());
  std::vector<TcxCustomDataField*> order = AFields;
  order.reserve(items_.size());
  for (TcxCustomDataField* field : items_)
    if (!first.contains(field)) order.push_back(field);
  items_.swap(order);
}

// GetItemCount and Add depend on this split. The partition is stable, so the order within each of
// the two groups is kept.
void TcxCustomDataFieldList::Recount() {
  internalCount_ =
      static_cast<int>(std::count_if(items_.begin(), items_.end(), [](auto* f) { return f->IsInternal(); }));
  // Item fields first, internal fields at the end.
  std::stable_partition(items_.begin(), items_.end(), [](auto* f) { return !f->IsInternal(); });
}

// ---------------------------------------------------------------------------------------------
// TcxDetailObject

void TcxDetailObject::ClearLinkObjects() {
  for (auto*& object : linkObjects_) {
    TObject* doomed = object;
    // The slot is emptied before the delete, so code run by the destructor does not find an object
    // that is half gone.
    object = nullptr;
    delete doomed;
  }
  linkObjects_.clear();
}

// The slots only grow: a smaller count keeps the existing ones and their objects. The active index
// is -1 without slots, and a negative one becomes 0 as soon as there are some.
void TcxDetailObject::SetRelationCount(int ACount) {
  if (static_cast<int>(linkObjects_.size()) < ACount)
    linkObjects_.resize(static_cast<size_t>(ACount), nullptr);
  if (linkObjects_.empty())
    ActiveRelationIndex = -1;
  else if (ActiveRelationIndex < 0)
    ActiveRelationIndex = 0;
}

// Also true when there are no slots at all.
bool TcxDetailObject::IsEmpty() const {
  return std::all_of(linkObjects_.begin(), linkObjects_.end(), [](TObject* o) { return o == nullptr; });
}

TObject* TcxDetailObject::GetLinkObject(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetLinkObjectCount()) return nullptr;
  return linkObjects_[static_cast<size_t>(AIndex)];
}

// Grows the slots on demand: index 3 with one slot makes four. An object already in the slot is
// overwritten, not deleted, so freeing it is up to the caller.
void TcxDetailObject::SetLinkObject(int AIndex, TObject* AObject) {
  if (AIndex < 0) return;
  if (AIndex >= GetLinkObjectCount()) linkObjects_.resize(static_cast<size_t>(AIndex) + 1, nullptr);
  linkObjects_[static_cast<size_t>(AIndex)] = AObject;
}

// ---------------------------------------------------------------------------------------------
// Relations

TcxCustomDataRelation::TcxCustomDataRelation(TcxCustomDataRelationList* ARelationList, TObject* AItem)
    : item_(AItem), relationList_(nullptr) {
  // Sets relationList_ and, unless the list is locked, reports the change at once, before the
  // constructor of a derived class has run.
  ARelationList->AddRelation(this);
}

TcxCustomDataRelation::~TcxCustomDataRelation() {
  if (TcxCustomDataController* detail = DetailDataController) {
    // The link is cleared first, so that calls made by LinkToRelation no longer lead from this
    // relation to the detail controller.
    DetailDataController = nullptr;
    detail->LinkToRelation(nullptr, detail->IsPattern());
  }
  if (relationList_) relationList_->RemoveRelation(this);
}

void TcxCustomDataRelation::Changed() {
  if (relationList_) relationList_->Changed(this);
}

TcxCustomDataController* TcxCustomDataRelation::GetDataController() const {
  return relationList_ ? relationList_->DataController() : nullptr;
}

int TcxCustomDataRelation::GetIndex() const { return relationList_ ? relationList_->IndexOf(this) : -1; }

TcxCustomDataRelationList::~TcxCustomDataRelationList() {
  // Raised and not lowered again, so the deletions below do not report changes to the controller.
  ++lockCount_;
  while (!items_.empty()) delete items_.front();
}

// The relation enters the list through its own constructor, so it must not be pushed here as well.
TcxCustomDataRelation* TcxCustomDataRelationList::Add(TObject* AItem) {
  return dataController_->CreateRelation(this, AItem);
}

void TcxCustomDataRelationList::Assign(TcxCustomDataRelationList* AList) {
  BeginUpdate();
  try {
    Clear();
    for (auto* relation : AList->items_) Add(relation->Item())->Assign(relation);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Null stands for a change not tied to one relation. Under an outer lock Changed does nothing, so
// only the outermost call reports.
void TcxCustomDataRelationList::EndUpdate() {
  --lockCount_;
  Changed(nullptr);
}

void TcxCustomDataRelationList::Clear() {
  BeginUpdate();
  try {
    while (!items_.empty()) delete items_.front();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

TcxCustomDataRelation* TcxCustomDataRelationList::FindByItem(TObject* AItem) const {
  for (auto* relation : items_)
    if (relation->Item() == AItem) return relation;
  return nullptr;
}

int TcxCustomDataRelationList::IndexOf(const TcxCustomDataRelation* ARelation) const {
  auto it = std::find(items_.begin(), items_.end(), ARelation);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TcxCustomDataRelationList::AddRelation(TcxCustomDataRelation* ARelation) {
  items_.push_back(ARelation);
  ARelation->relationList_ = this;
  Changed(ARelation);
}

void TcxCustomDataRelationList::RemoveRelation(TcxCustomDataRelation* ARelation) {
  // Clones are detached while the relation is still listed. The report comes last, so DoChanged
  // sees the shortened list and drops the detail field after the last relation.
  dataController_->DetachRelationClones(ARelation);
  auto it = std::find(items_.begin(), items_.end(), ARelation);
  if (it != items_.end()) items_.erase(it);
  ARelation->relationList_ = nullptr;
  Changed(ARelation);
}

void TcxCustomDataRelationList::Changed(TcxCustomDataRelation* ARelation) {
  if (lockCount_ == 0) DoChanged(ARelation);
}

// The first relation creates the detail field and the loss of the last one deletes it. In between,
// the details are cleared: link objects are kept by relation index, and those indexes may have
// shifted.
void TcxCustomDataRelationList::DoChanged(TcxCustomDataRelation* ARelation) {
  dataController_->BeginUpdate();
  try {
    if (items_.empty()) {
      TcxCustomDataField* field = detailField_;
      detailField_ = nullptr;
      delete field;
    } else if (detailField_) {
      dataController_->ClearDetails();
    } else {
      detailField_ = dataController_->CreateInternalField();
      detailField_->SetValueTypeClass(TcxObjectValueType::Class());
    }
    dataController_->RelationsChanged(ARelation);
  } catch (...) {
    dataController_->EndUpdate();
    throw;
  }
  dataController_->EndUpdate();
}

void TcxCustomDataRelationList::FieldRemoved(TcxCustomDataField* AField) {
  if (AField == detailField_) detailField_ = nullptr;
  for (auto* relation : items_) relation->FieldRemoved(AField);
}

// Only looks and creates nothing: null is returned without a detail field, without its value
// definition, or for a record that holds no object.
TcxDetailObject* TcxCustomDataRelationList::StoredDetailObject(int ARecordIndex) {
  if (!detailField_ || !detailField_->GetValueDef()) return nullptr;
  Variant v = dataController_->DataStorage()->GetValue(ARecordIndex, detailField_->GetValueDef());
  return VarIsNull(v) ? nullptr : static_cast<TcxDetailObject*>(v.AsObject());
}

// Creates the record's detail object on first request, but only if some relation of the pattern
// controller has a detail controller; otherwise it returns null and drops an object left from
// before.
TcxDetailObject* TcxCustomDataRelationList::GetDetailObject(int ARecordIndex) {
  dataController_->CheckRecordIndex(ARecordIndex);
  if (!detailField_) return nullptr;
  TcxDetailObject* object = StoredDetailObject(ARecordIndex);
  TcxCustomDataRelationList* patternRelations = dataController_->GetPatternDataController()->GetRelations();
  bool linked = std::any_of(patternRelations->items_.begin(), patternRelations->items_.end(),
                            [](TcxCustomDataRelation* r) { return r->DetailDataController != nullptr; });
  if (linked) {
    if (!object) {
      object = new TcxDetailObject;
      object->ActiveRelationIndex = dataController_->GetDefaultActiveRelationIndex();
      dataController_->SetFieldValueToStorage(ARecordIndex, detailField_, Variant(object));
    }
    // Relations may have been added since the object was made, so its slots are brought up to the
    // present count on each request.
    object->SetRelationCount(GetCount());
    return object;
  }
  // The detail controllers are cut from their master relation while the object still leads to
  // them; only then is the stored value set to null.
  if (object) {
    for (int i = 0; i < object->GetLinkObjectCount(); ++i)
      if (TObject* link = object->GetLinkObject(i))
        if (auto* detail = dataController_->GetDetailDataControllerByLinkObject(link))
          detail->SetMasterRelationDirect(nullptr);
    dataController_->SetFieldValueToStorage(ARecordIndex, detailField_, Null());
  }
  return nullptr;
}

// With -1 the link objects of all relations are deleted, otherwise just the one. The detail object
// itself stays in the record, and true means that it exists, not that a link was deleted.
bool TcxCustomDataRelationList::ClearDetailObject(int ARecordIndex, int ARelationIndex) {
  dataController_->CheckRecordIndex(ARecordIndex);
  TcxDetailObject* object = StoredDetailObject(ARecordIndex);
  if (!object) return false;
  if (ARelationIndex == -1) {
    object->ClearLinkObjects();
  } else {
    TObject* link = object->GetLinkObject(ARelationIndex);
    object->SetLinkObject(ARelationIndex, nullptr);
    delete link;
  }
  return true;
}

// Can be asked without side effects, unlike GetDetailObject. With -1 a detail object whose slots
// are all null counts as not existing.
bool TcxCustomDataRelationList::IsDetailObjectExist(int ARecordIndex, int ARelationIndex) {
  dataController_->CheckRecordIndex(ARecordIndex);
  TcxDetailObject* object = StoredDetailObject(ARecordIndex);
  if (!object) return false;
  if (ARelationIndex == -1) return !object->IsEmpty();
  return object->GetLinkObject(ARelationIndex) != nullptr;
}
