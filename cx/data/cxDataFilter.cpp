// The controller's filter criteria and the value lists of filter drop-downs.
#include <deque>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "cx/data/cxCustomData.h"
#include "cx/data/cxDataConsts.h"
#include "cx/data/cxDataUtils.h"
#include "platform/classes/Filer.h"
#include "platform/rtl/Streams.h"

// Ties the filter criteria to a data controller: conditions get their record values and captions
// from it, and a change to the criteria makes it refresh. Callers may name a column by its field
// or by the item behind it; FieldOfLink turns both into the field on the way in, and GetItemLink
// gives the item back. The value list is filled through the same GetFilterValue call that
// GetDataValue uses. Criteria stored in a form are read at once and, if the owner is still
// loading, a second time from a kept copy in Loaded.
TRENVIK_IMPLEMENT_CLASS(TcxDataFilterCriteriaItem)
TRENVIK_IMPLEMENT_CLASS(TcxDataFilterValueList)
TRENVIK_PUBLISHED(TcxDataFilterCriteria) {
  P.Property("Active", &TcxDataFilterCriteria::Active, &TcxDataFilterCriteria::SetActive).Default(false);
  P.Event("OnGetValueList", &TcxDataFilterCriteria::OnGetValueList);
}

// The cast is cached, as GetDataValue asks for the field with each record: it is repeated only
// when the link has changed since the last call. A link that is no field gives null.
TcxCustomDataField* TcxDataFilterCriteriaItem::Field() const {
  if (itemLink_ != fieldLink_) {
    field_ = dynamic_cast<TcxCustomDataField*>(itemLink_);
    fieldLink_ = itemLink_;
  }
  return field_;
}

TcxDataFilterCriteria* TcxDataFilterCriteriaItem::DataCriteria() {
  return static_cast<TcxDataFilterCriteria*>(GetCriteria());
}

void TcxDataFilterCriteriaItem::GetDataValue(int ARecordIndex, Variant& AValue) {
  if (TcxCustomDataField* field = Field())
    DataCriteria()->DataController()->GetFilterValue(ARecordIndex, field, AValue);
  else
    AValue = Null();
}

void TcxDataFilterCriteriaItem::GetFieldCaption(String& AText) {
  TcxCustomDataField* field = Field();
  AText =
      field && field->Item() ? DataCriteria()->DataController()->GetItemDisplayName(field->Item()) : String();
}

void TcxDataFilterCriteriaItem::GetFieldName(String& AText) {
  TcxCustomDataField* field = Field();
  AText =
      field && field->Item() ? DataCriteria()->DataController()->GetItemFilterName(field->Item()) : String();
}

TObject* TcxDataFilterCriteriaItem::GetItemLink() {
  TcxCustomDataField* field = Field();
  return field ? field->Item() : nullptr;
}

namespace {

// The values of a column met so far, by texts and ordinals compared bit for bit: a value met again
// would be refused by the sorted list anyway, so a million rows of a few hundred surnames cost a few
// hundred display texts and sorted searches instead of a million. Other kinds are always new.
class TcxFirstFilterValues {
 public:
  // An integer 5 and a text 5 go into different sets, so neither hides the other. The column 5, 7,
  // 5 gives true, true, false.
  bool IsFirst(const Variant& AValue) {
    if (VarIsOrdinal(AValue)) return ordinals_.insert(AValue.AsInt64()).second;
    if (AValue.Type() != varOleStr) return true;
    // Looked up by a view of the caller's value, so a repeated text is not copied.
    if (texts_.count(VarOleStrView(AValue))) return false;
    // The set's views point into these copies, which a deque never moves.
    texts_.insert(VarOleStrView(kept_.emplace_back(AValue)));
    return true;
  }

 private:
  std::unordered_set<Int64> ordinals_;
  std::deque<Variant> kept_;
  // Declared after kept_, so it is destroyed first and its views do not outlive the texts.
  std::unordered_set<std::u16string_view> texts_;
};

}  // namespace

void TcxDataFilterValueList::Load(int AItemIndex) {
  auto* criteria = static_cast<TcxDataFilterCriteria*>(Criteria());
  TcxCustomDataController* controller = criteria->DataController();
  Clear();
  // Values that come from display texts sort as texts; stored values (numbers, dates) by value.
  SortByDisplayText = controller->GetItemValueSource(AItemIndex) == evsText;
  Add(fviAll, Null(), cxGetFilterResourceString(cxSFilterBoxAllCaption), false);
  Add(fviCustom, Null(), cxGetFilterResourceString(cxSFilterBoxCustomCaption), false);
  // Grid mode skips the scan, so nothing is known about blanks and their two entries are offered
  // regardless. Otherwise one null value is enough to add them.
  bool blanks = controller->IsGridMode();
  if (!blanks) {
    TcxCustomDataField* field = controller->GetItemField(AItemIndex);
    TcxFirstFilterValues firsts;
    for (int record = 0; record < controller->GetRecordCount(); ++record) {
      Variant value;
      controller->GetFilterValue(record, field, value);
      if (criteria->IsNullValue(value)) {
        blanks = true;
        continue;
      }
      // Tested before the display text is fetched, so the text comes from the first record that
      // holds the value.
      if (!firsts.IsFirst(value)) continue;
      String text;
      controller->GetFilterDisplayText(record, AItemIndex, text);
      Add(fviValue, value, text, false);
    }
  }
  if (blanks) {
    Add(fviBlanks, Null(), cxGetFilterResourceString(cxSFilterBoxBlanksCaption), false);
    Add(fviNonBlanks, Null(), cxGetFilterResourceString(cxSFilterBoxNonBlanksCaption), false);
  }
  if (criteria->OnGetValueList) criteria->OnGetValueList(criteria, AItemIndex, this);
}

// The flag is set first: SetActive calls Changed, and DoChanged then returns before it touches the
// controller or calls OnChanged.
TcxDataFilterCriteria::~TcxDataFilterCriteria() {
  destroying_ = true;
  SetActive(false);
}

void TcxDataFilterCriteria::SetActive(bool AValue) {
  if (active_ == AValue) return;
  // Stored before Changed, so that whoever is notified already reads the new state.
  active_ = AValue;
  Changed();
}

void TcxDataFilterCriteria::Assign(TPersistent* ASource) {
  auto* source = dynamic_cast<TcxDataFilterCriteria*>(ASource);
  if (!source) {
    TcxFilterCriteria::Assign(ASource);
    return;
  }
  // The update covers the conditions and Active together. It is ended on both ways out, so an
  // exception cannot leave it open.
  BeginUpdate();
  try {
    TcxFilterCriteria::Assign(ASource);
    SetActive(source->Active());
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

int TcxDataFilterCriteria::GetIDByItemLink(TObject* AItemLink) {
  return dataController_->GetItemID(AItemLink);
}

TcxFilterCriteriaItem* TcxDataFilterCriteria::CreateItem(TcxFilterCriteriaItemList* AParent,
                                                         TObject* AItemLink,
                                                         TcxFilterOperatorKind AOperatorKind,
                                                         const Variant& AValue, const String& ADisplayValue) {
  return new TcxDataFilterCriteriaItem(AParent, AItemLink, AOperatorKind, AValue, ADisplayValue);
}

TObject* TcxDataFilterCriteria::GetItemLinkByID(int AID) { return dataController_->FindItemByID(AID); }

// A controller without an owner gives false, so its changes are not held back.
bool TcxDataFilterCriteria::OwnerStateContains(TComponentStateElement AState) const {
  TComponent* owner = dataController_->Owner();
  return owner && owner->ComponentState().Contains(AState);
}

void TcxDataFilterCriteria::DoChanged() {
  if (destroying_) return;
  if (OwnerStateContains(csLoading) || OwnerStateContains(csDestroying)) return;
  PrepareOperators();
  if (dataController_->DataControllerInfo()) {
    // The refresh tells the view, whose handlers may free it and these criteria with it.
    const std::shared_ptr<bool> alive = AliveToken();
    dataController_->PostAndRefresh();
    if (!*alive) return;
  }
  if (OnChanged) OnChanged(this);
}

void TcxDataFilterCriteria::AssignEvents(TPersistent* ASource) {
  TcxFilterCriteria::AssignEvents(ASource);
  if (auto* source = dynamic_cast<TcxDataFilterCriteria*>(ASource)) OnGetValueList = source->OnGetValueList;
}

// Null and fields pass unchanged; another object is taken as an item and looked up. AddItem and
// FindItemByItemLink both go through here, so the base gets the same link whichever one the caller
// used.
TObject* TcxDataFilterCriteria::FieldOfLink(TObject* AItemLink) {
  if (!AItemLink || dynamic_cast<TcxCustomDataField*>(AItemLink)) return AItemLink;
  return dataController_->Fields()->FindByItem(AItemLink);
}

TcxFilterCriteriaItem* TcxDataFilterCriteria::AddItem(TcxFilterCriteriaItemList* AParent, TObject* AItemLink,
                                                      TcxFilterOperatorKind AOperatorKind,
                                                      const Variant& AValue, const String& ADisplayValue) {
  return TcxFilterCriteria::AddItem(AParent, FieldOfLink(AItemLink), AOperatorKind, AValue, ADisplayValue);
}

TcxFilterCriteriaItem* TcxDataFilterCriteria::FindItemByItemLink(TObject* AItemLink) {
  return TcxFilterCriteria::FindItemByItemLink(FieldOfLink(AItemLink));
}

bool TcxDataFilterCriteria::IsFiltering() { return active_ && !IsEmpty() && !dataController_->IsGridMode(); }

void TcxDataFilterCriteria::DefineProperties(TFiler* AFiler) {
  TcxFilterCriteria::DefineProperties(AFiler);
  // Always written, also when empty: the stored form carries the property either way.
  AFiler->DefineBinaryProperty(
      u"Criteria", [this](TStream* AStream) { ReadStoredCriteria(AStream); },
      [this](TStream* AStream) { WriteData(AStream); }, true);
}

// Needs a stream that can move back: after ReadData the position returns to the start and the same
// bytes are copied. From 120 to 184 that is 64 bytes, and the stream stands at 184 again.
void TcxDataFilterCriteria::ReadStoredCriteria(TStream* AStream) {
  const Int64 start = AStream->Position();
  // Read at once, so that a damaged property fails the form where it stands.
  ReadData(AStream);
  if (!OwnerStateContains(csLoading)) return;
  const Int64 end = AStream->Position();
  criteriaReadWhileLoading_.resize(static_cast<size_t>(end - start));
  AStream->SetPosition(start);
  AStream->ReadBuffer(criteriaReadWhileLoading_.data(), end - start);
  hasCriteriaReadWhileLoading_ = true;
}

void TcxDataFilterCriteria::Loaded() {
  // The flag is cleared by the test itself, so a second call does nothing.
  if (!std::exchange(hasCriteriaReadWhileLoading_, false)) return;
  // The bytes move to a local that lives until ReadData is done, and the member is already empty
  // if that throws.
  const std::vector<Byte> bytes = std::move(criteriaReadWhileLoading_);
  criteriaReadWhileLoading_.clear();
  TCustomMemoryStream stream(bytes.data(), static_cast<Int64>(bytes.size()));
  ReadData(&stream);
}
