// Dataset master/detail: relations with their master key field, the detail key, positioning or
// re-querying the shared detail dataset for a master record.
#include "cx/data/cxDBData.h"
#include "cx/data/cxDataConsts.h"
#include "cx/data/cxVariants.h"
#include "platform/data/Field.h"
#include "platform/classes/TypInfo.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/data/Params.h"

// Ties detail controllers to the master records they hang under. A relation takes its key names
// from its pattern detail controller and keeps a master key field bound in the master's
// controller; SetMasterRelation reads the master record's key through that field into
// masterKeyValues_. The provider positions or requeries the shared detail dataset for given key
// values, through the mode controller's event if one is assigned, else through the adapter
// registered for the dataset's class. SyncMasterDetail works the other way, from the dataset's
// current detail record up the master chain to the clone that shows it.
TRENVIK_IMPLEMENT_CLASS(TcxDBDataRelation)
TRENVIK_IMPLEMENT_CLASS(TcxDBProviderDetailFilterAdapter)

namespace {

// Null before cxCreateDetailFilterAdapters and after cxFreeDetailFilterAdapters;
// GetDetailFilterAdapter tests for that before it searches.
TcxDBAdapterList* gDetailFilterAdapters = nullptr;

// The dataset's published "Params"; the memory dataset keeps its parameters without publishing
// them.
TParams* DataSetParams(TDataSet* ADataSet) {
  // The published property decides alone: if it holds something other than a TParams the result is
  // null, without trying the memory dataset.
  if (IsPublishedProp(ADataSet, u"Params")) return dynamic_cast<TParams*>(GetObjectProp(ADataSet, u"Params"));
  if (auto* memory = dynamic_cast<TMemoryDataSet*>(ADataSet)) return memory->Params();
  return nullptr;
}

// Null when the relation's detail controller is not a dataset one; the key names then read as
// empty and the relation counts as not linked.
TcxDBDataController* PatternOf(const TcxDBDataRelation* ARelation) {
  return dynamic_cast<TcxDBDataController*>(ARelation->DetailDataController);
}

}  // namespace

// --- adapters

TcxDBAdapterList* cxDetailFilterAdapters() { return gDetailFilterAdapters; }

void cxCreateDetailFilterAdapters() {
  gDetailFilterAdapters = new TcxDBAdapterList();
  gDetailFilterAdapters->RegisterAdapter(TDataSet::StaticClass(), TcxDBProviderDetailFilterAdapter::StaticClass());
}

void cxFreeDetailFilterAdapters() {
  delete gDetailFilterAdapters;
  gDetailFilterAdapters = nullptr;
}

// A dataset without parameters is never current, so RequeryDetailIfNeeded goes on to query it.
bool TcxDBProviderDetailFilterAdapter::IsCurrentQuery(TDataSet* ADataSet, const String& AParamNames,
                                                      const Variant& AParamValues) {
  TParams* params = DataSetParams(ADataSet);
  return params && cxVariantCompareEqual(params->ParamValues(AParamNames), AParamValues);
}

// Reopens only when the parameters differ. With the parameter at 7 and 7 asked for, the cursor
// just goes back to the first row and AReopened keeps its value; with 8 asked for, the dataset is
// closed, given 8 and opened, and AReopened becomes true.
void TcxDBProviderDetailFilterAdapter::ReopenDetailQuery(TDataSet* ADataSet, const String& AParamNames,
                                                         const Variant& AParamValues, bool& AReopened) {
  TParams* params = DataSetParams(ADataSet);
  if (!params) return;
  if (cxVariantCompareEqual(params->ParamValues(AParamNames), AParamValues)) {
    ADataSet->First();
    return;
  }
  ADataSet->DisableControls();
  TScopeExit closing([&] { ADataSet->EnableControls(); });
  ADataSet->SetActive(false);
  // Set between closing and opening, because the query takes its parameters when it opens.
  params->SetParamValues(AParamNames, AParamValues);
  ADataSet->SetActive(true);
  AReopened = true;
}

// In SQL mode the names are parameters and the dataset holds one master's rows. Otherwise they are
// fields of a dataset holding the rows of several masters, and Locate moves to a matching one; its
// result is dropped, so a master without details leaves the cursor on a foreign record, which
// IsDetailKeyChanged can tell.
void TcxDBProviderDetailFilterAdapter::DetailFirst(TDataSet* ADataSet, const String& AParamNames,
                                                   const Variant& AParamValues, bool& AReopened, bool ASQLMode) {
  if (ASQLMode)
    ReopenDetailQuery(ADataSet, AParamNames, AParamValues, AReopened);
  else
    ADataSet->Locate(AParamNames, AParamValues, TLocateOptions{});
}

TcxDBProviderDetailFilterAdapter* TcxDBDataController::GetDetailFilterAdapter() {
  int index = -1;
  TDataSet* dataSet = GetDataSet();
  // No dataset, no adapter list and no adapter for the dataset's class all end in the same error.
  if (!dataSet || !cxDetailFilterAdapters() || !cxDetailFilterAdapters()->FindAdapter(dataSet->ClassType(), index))
    cxRaiseDataControllerError(u"DetailFilterController not found");
  return static_cast<TcxDBProviderDetailFilterAdapter*>(cxDetailFilterAdapters()->Items(index));
}

// --- relations

TcxDBDataRelation::~TcxDBDataRelation() {
  // The member is cleared before the delete, so a FieldRemoved call arriving meanwhile has nothing
  // left to match.
  TcxDBDataField* field = masterKeyField_;
  masterKeyField_ = nullptr;
  delete field;
}

String TcxDBDataRelation::GetDetailKeyFieldNames() const {
  TcxDBDataController* pattern = PatternOf(this);
  return pattern ? pattern->DetailKeyFieldNames() : String();
}

String TcxDBDataRelation::GetMasterKeyFieldNames() const {
  TcxDBDataController* pattern = PatternOf(this);
  return pattern ? pattern->MasterKeyFieldNames() : String();
}

bool TcxDBDataRelation::IsLinked() const { return masterKeyField_ && !GetDetailKeyFieldNames().empty(); }

// Passes masterKeyField_ by reference: BindInternalField creates it on the first names, renames it
// later, and deletes and nulls it when the names become empty.
void TcxDBDataRelation::UpdateMasterDetailKeyFieldNames() {
  static_cast<TcxDBDataController*>(GetDataController())->BindInternalField(masterKeyField_, GetMasterKeyFieldNames());
}

// A field deleted from elsewhere must be forgotten here, or the destructor would delete it a
// second time.
void TcxDBDataRelation::FieldRemoved(TcxCustomDataField* AField) {
  if (AField == masterKeyField_) masterKeyField_ = nullptr;
}

void TcxDBDataController::RelationsChanged(TcxCustomDataRelation* ARelation) {
  TcxCustomDataController::RelationsChanged(ARelation);
  // Rebinds the key field of each dataset relation, not just of the one that changed.
  for (int i = 0; i < Relations()->GetCount(); ++i)
    if (auto* relation = dynamic_cast<TcxDBDataRelation*>(Relations()->GetItem(i)))
      relation->UpdateMasterDetailKeyFieldNames();
}

// --- detail key names and values

namespace {

void ReportRelationChanged(TcxDBDataController* AController) {
  TcxCustomDataRelation* relation = AController->GetMasterRelation();
  // The role tested is that of the master's controller, not of the one whose names changed.
  if (relation && relation->GetDataController()->GetDetailRole() != 2) relation->Changed();
}

}  // namespace

void TcxDBDataController::SetDetailKeyFieldNames(const String& AValue) {
  if (detailKeyFieldNames_ == AValue) return;
  detailKeyFieldNames_ = AValue;
  // The cached fields go before the relation is told, so a handler asking for them gets those of
  // the new names.
  detailKeyFields_.clear();
  detailKeyFieldsValid_ = false;
  ReportRelationChanged(this);
}

void TcxDBDataController::SetMasterKeyFieldNames(const String& AValue) {
  if (masterKeyFieldNames_ == AValue) return;
  masterKeyFieldNames_ = AValue;
  // The master names decide whether the detail names count at all, see
  // EffectiveDetailKeyFieldNames, so the cached detail fields are stale here too.
  detailKeyFields_.clear();
  detailKeyFieldsValid_ = false;
  ReportRelationChanged(this);
}

// Detail names without master names link nothing: "CustId" with empty master names gives an empty
// string.
String TcxDBDataController::EffectiveDetailKeyFieldNames() const {
  return masterKeyFieldNames_.empty() ? String() : detailKeyFieldNames_;
}

// Replaces AList with the cached key fields, looking them up first if the cache is invalid. Lookup
// waits for an active dataset; until then the list is whatever the cache holds, normally nothing.
void TcxDBDataController::GetDetailKeyFields(std::vector<TField*>& AList) {
  TDataSet* dataSet = GetDataSet();
  if (!detailKeyFieldsValid_ && dataSet && dataSet->Active()) {
    detailKeyFields_.clear();
    std::vector<TField*> fields;
    String names = EffectiveDetailKeyFieldNames();
    if (!names.empty()) dataSet->GetFieldList(fields, names);
    for (TField* field : fields) {
      detailKeyFields_.emplace_back(field);
      // Drops the whole cache, this link with it.
      detailKeyFields_.back().SetOnFreed([this] {
        detailKeyFields_.clear();
        detailKeyFieldsValid_ = false;
      });
    }
    // Set for an empty result too, so a controller without key names does not repeat the lookup on
    // each call.
    detailKeyFieldsValid_ = true;
  }
  AList.assign(detailKeyFields_.begin(), detailKeyFields_.end());
}

// The dataset's current record belongs to another master than this detail's.
bool TcxDBDataController::IsDetailKeyChanged() {
  std::vector<TField*> fields;
  GetDetailKeyFields(fields);
  // Without key fields the record cannot be matched to a master, so it counts as foreign.
  if (fields.empty()) return true;
  Variant current;
  GetFieldValues(GetDataSet(), fields, current);
  return !cxVariantCompareEqual(current, masterKeyValues_);
}

Variant TcxDBDataController::GetMasterKeyValues(TcxDBDataRelation* ARelation, int AMasterRecordIndex) {
  CheckRecordIndex(AMasterRecordIndex);
  // An empty variant stands for "no link"; RequeryDetailIfNeeded and AssignDefaultValues both test
  // for it.
  if (!ARelation->IsLinked()) return Variant();
  TcxDBDataField* key = ARelation->MasterKeyField();
  // A key on one ordinary field has no children and gives its plain value, say 7. A key on two
  // fields gives an array in the order of the names, say 7 and "A", the form a dataset uses for
  // the values of several fields.
  if (key->FieldCount() == 0) {
    Variant value;
    GetFieldValue(AMasterRecordIndex, key, value);
    return value;
  }
  std::vector<Variant> values(static_cast<size_t>(key->FieldCount()));
  for (int i = 0; i < key->FieldCount(); ++i) GetFieldValue(AMasterRecordIndex, key->Fields(i), values[i]);
  return VarArrayOf(values);
}

void TcxDBDataController::SetMasterRelation(TcxCustomDataRelation* ARelation, int AMasterRecordIndex) {
  BeginUpdate();
  TScopeExit closing([&] { EndUpdate(); });
  TcxCustomDataController::SetMasterRelation(ARelation, AMasterRecordIndex);
  auto* relation = dynamic_cast<TcxDBDataRelation*>(ARelation);
  // With record index -1 there is no master record to read, and the earlier key values stay.
  if (relation && AMasterRecordIndex != -1) {
    auto* master = static_cast<TcxDBDataController*>(relation->GetDataController());
    // Stored before DataChanged, so that a reload it causes works with the new master's key.
    masterKeyValues_ = master->GetMasterKeyValues(relation, AMasterRecordIndex);
    if (DBProvider()->IsDataAvailable()) DataChanged(dcTotal);
  }
}

// --- the provider's side

void TcxDBDataProvider::DoDetailFirst(const String& ANames, const Variant& AValues, bool& AReopened) {
  // Reset here because the adapter only ever sets it to true.
  AReopened = false;
  TcxDBDataController* dc = DBDataController();
  TcxDBDataModeController* mode = dc->DataModeController();
  // The event replaces the adapter altogether, so a dataset class without a registered adapter
  // works when the event is assigned.
  if (mode->OnDetailFirst)
    mode->OnDetailFirst(mode, GetDataSet(), ANames, AValues, AReopened);
  else
    dc->GetDetailFilterAdapter()->DetailFirst(GetDataSet(), ANames, AValues, AReopened, mode->DetailInSQLMode);
}

bool TcxDBDataProvider::DoDetailIsCurrentQuery(const String& ANames, const Variant& AValues) {
  TcxDBDataController* dc = DBDataController();
  TcxDBDataModeController* mode = dc->DataModeController();
  if (mode->OnDetailIsCurrentQuery) return mode->OnDetailIsCurrentQuery(mode, GetDataSet(), ANames, AValues);
  return dc->GetDetailFilterAdapter()->IsCurrentQuery(GetDataSet(), ANames, AValues);
}

// Every clone of the same relation shares the detail dataset; only this one holds its rows now.
void TcxDBDataProvider::TakeDetailDataSet() {
  TcxCustomDataRelation* relation = DataController()->GetMasterRelation();
  if (!relation) return;
  // The callback returns false throughout to keep the search going over the providers of this
  // dataset.
  FindSameDataSetProvider(false, [&](TcxDBDataProvider* p) {
    if (p->DataController()->GetMasterRelation() == relation) p->OwnsDetailDataSet = false;
    return false;
  });
  // Set after the loop, so it holds even if the search visits this provider as well.
  OwnsDetailDataSet = true;
}

bool TcxDBDataProvider::IsCurrentDetail() {
  TcxDBDataController* dc = DBDataController();
  TcxDBDataModeController* mode = dc->DataModeController();
  // Only a synchronised detail on a dataset shared by several masters is judged by edit state and
  // focus; in the other cases the ownership flag is the answer.
  if (!IsDetail() || mode->DetailInSQLMode || !mode->SyncMode()) return OwnsDetailDataSet;
  if (InEdit()) return true;
  // With no data row focused and the rows held by another clone, this one is current only while it
  // inserts through its own new-item row.
  if (dc->GetFocusedRowIndex() < 0 && !OwnsDetailDataSet) {
    if (dc->NewItemRowEnabled() && dc->IsNewItemRowActive()) return IsInserting();
    return false;
  }
  // Another clone editing or inserting on the shared dataset is the current one: mirroring its
  // insert here would give the new record this clone's master key.
  return !FindSameDataSetProvider(false, [](TcxDBDataProvider* p) { return p->InEdit() || p->InInsert(); });
}

void TcxDBDataController::RequeryDetailIfNeeded() {
  TcxDBDataProvider* provider = DBProvider();
  // Outside SQL mode the dataset is not queried per master, and without key values there is
  // nothing to query for.
  if (!dataModeController_->DetailInSQLMode || VarIsEmpty(masterKeyValues_)) return;
  String names = EffectiveDetailKeyFieldNames();
  if (provider->DoDetailIsCurrentQuery(names, masterKeyValues_)) return;
  // Fields freed by a reopen would each report a layout change; FieldFreed stays quiet while the
  // lock count is above zero.
  provider->Lock();
  TScopeExit unlock([provider] { provider->Unlock(); });
  provider->First();
  provider->SavePosition();
  provider->RestorePosition();
  provider->ActiveRecordIndex = 0;
}

namespace {

TcxDBDataController* MasterOf(TcxDBDataController* AController) {
  TcxCustomDataRelation* relation = AController->GetMasterRelation();
  return relation ? static_cast<TcxDBDataController*>(relation->GetDataController()) : nullptr;
}

}  // namespace

// Returns the controller showing the dataset's current record: this one if it has no usable link,
// null if the chain cannot be followed. For customers, orders and items, the call on items moves
// orders to the item's order and recurses; orders does the same with customers, which returns
// itself. On the way back the customer's row is expanded to reach its orders clone, then the
// order's row to reach the items clone.
TcxDBDataController* TcxDBDataController::SyncMasterDetail() {
  auto* relation = dynamic_cast<TcxDBDataRelation*>(GetMasterRelation());
  if (!relation || EffectiveDetailKeyFieldNames().empty()) return this;
  TcxDBDataController* master = MasterOf(this);
  if (!DBProvider()->IsSyncMode()) return nullptr;
  // The whole chain is checked before any cursor moves, so a refusal here leaves the master
  // datasets where they were.
  for (TcxDBDataController* m = master; m; m = MasterOf(m))
    if (!m->DBProvider()->IsSyncMode() || !m->IsKeyNavigation() || m->DBProvider()->IsEditing()) return nullptr;
  // The earlier value is put back, rather than false, so a nested call does not end the outer
  // one's mark.
  bool saved = master->synchronisingMasters_;
  master->synchronisingMasters_ = true;
  TScopeExit reset([master, saved] { master->synchronisingMasters_ = saved; });
  TDataSet* masterDataSet = master->GetDataSet();
  // Read before the Locate, so a detail dataset that follows its master cannot change the values
  // looked for.
  Variant detailValues = GetDataSet()->FieldValues(relation->GetDetailKeyFieldNames());
  String masterNames = relation->GetMasterKeyFieldNames();
  if (!cxVariantCompareEqual(masterDataSet->FieldValues(masterNames), detailValues)) {
    auto located = LocateScope(master->Provider());
    masterDataSet->Locate(masterNames, detailValues, TLocateOptions{});
  }
  // Compared again instead of using Locate's result: with a detail key of 12 and no master 12, the
  // cursor is still elsewhere and the search ends with null.
  if (!cxVariantCompareEqual(masterDataSet->FieldValues(masterNames), detailValues)) return nullptr;
  TcxDBDataController* holder = master->SyncMasterDetail();
  if (!holder) return nullptr;
  int row = holder->GetFocusedRowIndex();
  if (row < 0) return nullptr;
  int record = holder->GetRowRecordIndex(row);
  holder->ChangeDetailExpanding(record, true);
  // Expanding can be refused, and then there is no clone to return.
  if (!holder->GetDetailExpanding(record)) return nullptr;
  holder->ChangeDetailActiveRelationIndex(record, relation->GetIndex());
  return dynamic_cast<TcxDBDataController*>(holder->GetDetailDataController(record, relation->GetIndex()));
}

// Pending edits up the master chain are posted before the focus moves; posting a master may
// rebuild its details and free this controller, and then the focus change is refused.
bool TcxDBDataController::CanChangeFocus() {
  TcxCustomDataRelation* relation = GetMasterRelation();
  if (!relation) return true;
  auto* master = static_cast<TcxDBDataController*>(relation->GetDataController());
  // Goes up first, so edits are posted from the top master down.
  if (!master->CanChangeFocus()) return false;
  TcxDBDataController* self = this;
  TcxDBDataController* masterAlive = master;
  // Registered pointers are nulled when their controller is destroyed, so after each post the code
  // tests them and not "this".
  AddReference(&self);
  master->AddReference(&masterAlive);
  TScopeExit release([&self, &masterAlive] {
    if (masterAlive) masterAlive->RemoveReference(&masterAlive);
    if (self) self->RemoveReference(&self);
  });
  // A top-level master returned true above without posting, so its pending edit is posted here,
  // ahead of the detail's.
  masterAlive->CheckBrowseMode();
  if (!self) return false;
  self->CheckBrowseMode();
  // The detail's own post may have freed the master, which refuses the focus change as well.
  return masterAlive != nullptr;
}
