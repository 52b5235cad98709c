// The dataset controller's filter: the hand-off of the expression text to the dataset.
#include "cx/data/cxDBFilter.h"

#include "cx/data/cxDB.h"
#include "cx/data/cxDBData.h"

TRENVIK_IMPLEMENT_CLASS(TcxDBDataFilterCriteriaItem)
TRENVIK_PUBLISHED(TcxDBDataFilterCriteria) {
  P.Property("AutoDataSetFilter", &TcxDBDataFilterCriteria::AutoDataSetFilter,
             &TcxDBDataFilterCriteria::SetAutoDataSetFilter)
      .Default(false);
  P.Property("DateTimeFormat", &TcxDBDataFilterCriteria::DateTimeFormat, &TcxDBDataFilterCriteria::SetDateTimeFormat);
  P.Event("OnBeforeChange", &TcxDBDataFilterCriteria::OnBeforeChange);
}

namespace {

bool OwnerIn(TcxCustomDataController* AController, TComponentStateElement AState) {
  TComponent* owner = AController->Owner();
  return owner && owner->ComponentState().Contains(AState);
}

}  // namespace

TClass TcxDBDataFilterCriteriaItem::GetOperatorClass() {
  TClass result = TcxDataFilterCriteriaItem::GetOperatorClass();
  TcxDataFilterCriteria* criteria = DataCriteria();
  auto* controller = criteria ? dynamic_cast<TcxDBDataController*>(criteria->DataController()) : nullptr;
  TDataSet* dataSet = controller ? controller->GetDataSet() : nullptr;
  if (TcxDBFilterOperatorAdapter* adapter = GetFilterOperatorAdapter(dataSet))
    adapter->PrepareOperatorClass(this, dataSet, result);
  return result;
}

void TcxDBDataFilterCriteria::SetAutoDataSetFilter(bool AValue) {
  if (autoDataSetFilter_ == AValue) return;
  autoDataSetFilter_ = AValue;
  Changed();
}

void TcxDBDataFilterCriteria::Assign(TPersistent* ASource) {
  auto* source = dynamic_cast<TcxDBDataFilterCriteria*>(ASource);
  if (!source) {
    TcxDataFilterCriteria::Assign(ASource);
    return;
  }
  BeginUpdate();
  TScopeExit closing([&] { EndUpdate(); });
  TcxDataFilterCriteria::Assign(ASource);
  SetAutoDataSetFilter(source->AutoDataSetFilter());
}

void TcxDBDataFilterCriteria::AssignEvents(TPersistent* ASource) {
  TcxDataFilterCriteria::AssignEvents(ASource);
  if (auto* source = dynamic_cast<TcxDBDataFilterCriteria*>(ASource)) OnBeforeChange = source->OnBeforeChange;
}

TcxFilterCriteriaItem* TcxDBDataFilterCriteria::CreateItem(TcxFilterCriteriaItemList* AParent,
                                                           TObject* AItemLink,
                                                           TcxFilterOperatorKind AOperatorKind,
                                                           const Variant& AValue, const String& ADisplayValue) {
  return new TcxDBDataFilterCriteriaItem(AParent, AItemLink, AOperatorKind, AValue, ADisplayValue);
}

void TcxDBDataFilterCriteria::RestoreDefaults() {
  BeginUpdate();
  TScopeExit closing([&] { EndUpdate(); });
  TcxDataFilterCriteria::RestoreDefaults();
  SetAutoDataSetFilter(false);
}

// The dataset or the application filters the records then, not the controller.
bool TcxDBDataFilterCriteria::IsFiltering() {
  return TcxDataFilterCriteria::IsFiltering() && !OnBeforeChange && !autoDataSetFilter_;
}

void TcxDBDataFilterCriteria::ApplyToDataSet(TDataSet* ADataSet, const String& AFilterText) {
  // Each setting may refilter the dataset and reach a view that frees the controller and these
  // criteria with it: what they hold is read before the first.
  const std::shared_ptr<bool> alive = AliveToken();
  const bool caseInsensitive = Options().Contains(fcoCaseInsensitive);
  const bool active = Active();
  ADataSet->SetFilter(AFilterText);
  TFilterOptions options = ADataSet->FilterOptions();
  if (caseInsensitive)
    options.Include(foCaseInsensitive);
  else
    options.Exclude(foCaseInsensitive);
  ADataSet->SetFilterOptions(options);
  ADataSet->SetFiltered(active && !ADataSet->Filter().empty());
  if (*alive) appliedText_ = AFilterText;
}

// Switched off (or reset), the filter would otherwise leave the dataset hiding records behind an
// expression that the view no longer shows. An expression the application set since is left alone.
void TcxDBDataFilterCriteria::TakeBackFromDataSet(TDataSet* ADataSet) {
  if (!appliedText_) return;
  String applied = *appliedText_;
  appliedText_.reset();
  if (!ADataSet || ADataSet->Filter() != applied) return;
  ADataSet->SetFiltered(false);
  ADataSet->SetFilter(String());
}

void TcxDBDataFilterCriteria::DoChanged() {
  auto* controller = static_cast<TcxDBDataController*>(DataController());
  bool destroying = CriteriaDestroying() || OwnerIn(controller, csDestroying);
  // The application's handlers may free the view, its controller and these criteria with it.
  const std::shared_ptr<bool> alive = AliveToken();
  if (!destroying) {
    TDataSet* dataSet = controller->GetDataSet();
    String text;
    GetFilterText(text);
    if (OnBeforeChange && !OwnerIn(controller, csLoading)) {
      OnBeforeChange(this, dataSet, text);
      if (!*alive) return;
    }
    if (autoDataSetFilter_ && dataSet)
      ApplyToDataSet(dataSet, text);
    else
      TakeBackFromDataSet(dataSet);
    if (!*alive) return;
  }
  TcxDataFilterCriteria::DoChanged();
  if (!*alive) return;
  if (!destroying && controller->DBProvider()->IsSyncMode() && controller->GetFocusedRecordIndex() < 0)
    controller->SyncFocusedRecordAfterRowsChanged();
}
