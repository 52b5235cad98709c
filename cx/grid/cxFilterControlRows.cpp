// The filter control's criteria and rows, and the two conversions between them.
#include "cx/grid/cxFilterControlRows.h"

#include <algorithm>
#include <cstdint>

#include "cx/data/cxDataStorage.h"
#include "cx/data/cxVariants.h"
#include "cx/editors/cxEditProperties.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/cxClasses.h"
#include "cx/grid/cxGridFilterDisplayValues.h"
#include "platform/rtl/ScopeExit.h"

// Keeps the filter control's rows as a tree of groups and conditions and converts it to and from
// filter criteria. BuildRows walks the criteria and makes rows; BuildCriteria walks the rows and
// refills the criteria, with MakeCriteriaValue giving each condition's value and text. The tree
// under root_ owns the rows, while the row list's rows_ is a flat view of raw pointers into it, so
// a change to the tree must be followed by RefreshRows. Conditions look up their item through the
// link, which has to be set before they are made.
TRENVIK_IMPLEMENT_CLASS(TcxFilterControlCriteria)
TRENVIK_IMPLEMENT_CLASS(TcxFilterControlCriteriaItem)

TObject* cxFilterControlItemLink(int AID) { return reinterpret_cast<TObject*>(static_cast<intptr_t>(AID)); }

// Reverses cxFilterControlItemLink: the number 5 travels as a pointer of value 5 and comes back as
// 5. Such a pointer is only a number in disguise and must never be dereferenced.
int cxFilterControlItemID(TObject* AItemLink) { return static_cast<int>(reinterpret_cast<intptr_t>(AItemLink)); }

// Gives the item's position, or -1 both for an unknown item and for a missing link, so callers
// need only one test.
int cxFilterControlFindItem(IcxFilterControl* ALink, TObject* AItemLink) {
  if (!ALink) return -1;
  // Links are what the component hands out, not positions: search them.
  for (int i = 0; i < ALink->GetCount(); ++i)
    if (ALink->GetItemLink(i) == AItemLink) return i;
  return -1;
}

// --- Criteria ---

TcxFilterCriteriaItem* TcxFilterControlCriteria::CreateItem(TcxFilterCriteriaItemList* AParent, TObject* AItemLink,
                                                            TcxFilterOperatorKind AOperatorKind,
                                                            const Variant& AValue, const String& ADisplayValue) {
  // Items made through this factory are of the control's own class, which finds captions and field
  // names through the owner's link.
  return new TcxFilterControlCriteriaItem(AParent, AItemLink, AOperatorKind, AValue, ADisplayValue);
}

// Null when the item sits in another kind of criteria or the criteria has no owner; the lookups
// below then get index -1.
IcxFilterControl* TcxFilterControlCriteriaItem::Link() {
  auto* criteria = dynamic_cast<TcxFilterControlCriteria*>(GetCriteria());
  return criteria && criteria->Owner() ? criteria->Owner()->Link() : nullptr;
}

void TcxFilterControlCriteriaItem::GetFieldCaption(String& AText) {
  IcxFilterControl* link = Link();
  const int index = cxFilterControlFindItem(link, ItemLink());
  // An index other than -1 proves that the link is not null, so it can be used without a further
  // check.
  AText = index == -1 ? String() : link->GetCaption(index);
}

void TcxFilterControlCriteriaItem::GetFieldName(String& AText) {
  IcxFilterControl* link = Link();
  const int index = cxFilterControlFindItem(link, ItemLink());
  AText = index == -1 ? String() : link->GetFieldName(index);
}

// --- Rows ---

TcxCustomRowViewInfo::TcxCustomRowViewInfo(TcxFilterControlRowList* AOwner, TcxCustomFilterCriteriaItem* ACriteriaItem,
                                           TcxGroupViewInfo* AParent)
    : owner_(AOwner), criteriaItem_(ACriteriaItem), parent_(AParent), level_(AParent ? AParent->Level() + 1 : 0) {}

TcxCustomRowViewInfo::~TcxCustomRowViewInfo() = default;

TcxGroupViewInfo::TcxGroupViewInfo(TcxFilterControlRowList* AOwner, TcxFilterCriteriaItemList* ACriteriaList,
                                   TcxGroupViewInfo* AParent)
    : TcxCustomRowViewInfo(AOwner, ACriteriaList, AParent),
      Caption(u"applies to the following conditions"),
      boolOperator_(ACriteriaList ? ACriteriaList->BoolOperatorKind() : fgkAnd) {}

// Takes ownership and returns a plain pointer. It stays valid as the vector grows, because only
// the unique_ptrs move and not the rows.
TcxCustomRowViewInfo* TcxGroupViewInfo::Add(std::unique_ptr<TcxCustomRowViewInfo> ARow) {
  rows_.push_back(std::move(ARow));
  return rows_.back().get();
}

// Destroys the row together with everything below it. Only direct children are searched, and ARow
// must not be used afterwards.
void TcxGroupViewInfo::Remove(TcxCustomRowViewInfo* ARow) {
  std::erase_if(rows_, [ARow](const auto& row) { return row.get() == ARow; });
}

TcxConditionViewInfo::TcxConditionViewInfo(TcxFilterControlRowList* AOwner, TcxFilterCriteriaItem* ACriteriaItem,
                                           TcxGroupViewInfo* AParent)
    : TcxCustomRowViewInfo(AOwner, ACriteriaItem, AParent) {
  IcxFilterControl* link = AOwner->Link();
  itemLink_ = ACriteriaItem->ItemLink();
  itemIndex_ = cxFilterControlFindItem(link, itemLink_);
  // A row cannot exist for an item the link does not know; the exception ends the building of rows
  // at this point.
  if (!AOwner->HasUsableLink() || itemIndex_ == -1)
    throw EcxFilterControlError(cxGetResourceString(cxSFilterErrorBuilding));
  itemText_ = link->GetCaption(itemIndex_);
  // The stored kind alone does not settle the row's operator: whether the value is null goes into
  // the choice too.
  operator_ = cxFilterControlOperatorOf(ACriteriaItem->OperatorKind(), ACriteriaItem->IsNullValue(ACriteriaItem->Value()));
  const Variant& value = ACriteriaItem->Value();
  // The range test depends on the between and list operators standing next to each other in the
  // enum.
  if (operator_ >= fcopBetween && operator_ <= fcopNotInList && VarIsArray(value)) {
    const int low = VarArrayLowBound(value, 1), high = VarArrayHighBound(value, 1);
    // Bounds 0 and 2 give three values. An empty array can have bounds 0 and -1, and the max keeps
    // the count from going negative before the cast to an unsigned type.
    values_.reserve(static_cast<size_t>(std::max(high - low + 1, 0)));
    for (int i = low; i <= high; ++i) {
      const Variant element = VarArrayGet(value, {i});
      values_.push_back({element, VarToStr(element)});
    }
  } else {
    // A single value keeps the display text stored in the criteria; elements of an array have none
    // of their own and get theirs from VarToStr.
    values_.push_back({value, ACriteriaItem->DisplayValue()});
  }
  // A stream may hold a between without its pair: the row gets the values its operator takes.
  ResetValues(true);
  InitializeEditor();
}

TcxConditionViewInfo::TcxConditionViewInfo(TcxFilterControlRowList* AOwner, TcxGroupViewInfo* AParent)
    : TcxCustomRowViewInfo(AOwner, nullptr, AParent) {
  // SetItem returns at once when the index is unchanged, so a new row must start with an
  // itemIndex_ other than 0 for this call to fill it.
  SetItem(0);
}

TcxConditionViewInfo::~TcxConditionViewInfo() = default;

// Falls back to the list's default text properties when the link, the index or the item's
// properties are missing, so InitializeEditor can use the result unchecked.
TcxCustomEditProperties* TcxConditionViewInfo::ItemProperties() const {
  TcxFilterControlRowList* owner = Owner();
  IcxFilterControl* link = owner->Link();
  const bool known = owner->HasUsableLink() && itemIndex_ >= 0 && itemIndex_ < link->GetCount();
  TcxCustomEditProperties* itemProperties = known ? link->GetProperties(itemIndex_) : nullptr;
  return itemProperties ? itemProperties : owner->DefaultProperties();
}

// Rebuilds what depends on the item: helper, editor properties, supported operators and value
// type. It leaves operator_ and the values alone, which lets the criteria constructor call it
// after reading them.
void TcxConditionViewInfo::InitializeEditor() {
  editorProperties_.reset();
  TcxFilterControlRowList* owner = Owner();
  IcxFilterControl* link = owner->Link();
  const bool known = owner->HasUsableLink() && itemIndex_ >= 0 && itemIndex_ < link->GetCount();
  TcxCustomEditProperties* itemProperties = ItemProperties();
  helper_ = FilterEditsController() ? FilterEditsController()->FindHelper(itemProperties->ClassType()) : nullptr;
  if (!helper_) helper_ = TcxFilterTextEditHelper::Instance();
  TClass propertiesClass = helper_->GetFilterEditPropertiesClass();
  // The helper may name its own class for the filter editor; without one the editor gets the same
  // class as the item's properties.
  editorProperties_ = cxCreateEditProperties(propertiesClass ? propertiesClass : itemProperties->ClassType(), nullptr);
  helper_->InitializeProperties(editorProperties_.get(), itemProperties, true);
  supportedOperators_ = helper_->GetSupportedFilterOperators(itemProperties, true);
  valueType_ = known ? link->GetValueType(itemIndex_) : nullptr;
  // The like operators compare text, so they are dropped for other value types. With an unknown
  // value type they stay.
  if (valueType_ && !valueType_->IsStringType()) {
    supportedOperators_.reset(fcopLike);
    supportedOperators_.reset(fcopNotLike);
  }
}

void TcxConditionViewInfo::SetItem(int AIndex) {
  // Choosing the same item again keeps the operator and the values.
  if (AIndex == itemIndex_) return;
  itemIndex_ = AIndex;
  IcxFilterControl* link = Owner()->Link();
  const bool known = Owner()->HasUsableLink() && AIndex >= 0 && AIndex < link->GetCount();
  itemLink_ = known ? link->GetItemLink(AIndex) : nullptr;
  itemText_ = known ? link->GetCaption(AIndex) : String();
  // Has to precede the search below, which reads the supportedOperators_ it fills.
  InitializeEditor();
  // The first supported operator in numeric order wins: with 3 and 5 supported it is 3. With none
  // supported the row keeps fcopNone.
  operator_ = fcopNone;
  for (int op = 1; op <= fcopLast; ++op)
    if (supportedOperators_.test(static_cast<size_t>(op))) {
      operator_ = op;
      break;
    }
  // Values typed for the previous item may not suit the new one, so none are kept.
  ResetValues(false);
}

void TcxConditionViewInfo::SetOperator(int AOperator) {
  operator_ = AOperator;
  ResetValues(true);
}

// Fits the number of values to the operator and always leaves at least one. When keeping, a change
// from equal to between turns {10} into {10, empty}, and a change back cuts {10, 20} to {10}; a
// list keeps all it finds.
void TcxConditionViewInfo::ResetValues(bool AKeep) {
  const bool pair = IsBetweenOperator();
  const bool list = IsListOperator();
  if (AKeep && HasValues()) {
    // A list read from a stream may be empty: the row still shows one value.
    if (list) {
      if (values_.empty()) values_.emplace_back();
      return;
    }
    const size_t wanted = pair ? 2 : 1;
    if (values_.size() > wanted) values_.resize(wanted);
    while (values_.size() < wanted) values_.push_back({});
    return;
  }
  // Cleared before resizing, as resize alone would leave the old first value in place. Operators
  // without values also get one empty entry, so values_.front() is always valid.
  values_.clear();
  values_.resize(pair ? 2 : 1);
}

void TcxConditionViewInfo::MakeCriteriaValue(Variant& AValue, String& ADisplayText) const {
  const String blank = cxGetResourceString(cxSFilterBlankValue);
  const TcxValueInfo& first = values_.front();
  switch (operator_) {
    case fcopBetween:
    case fcopNotBetween: {
      // A pair entered as 20 and 5 goes out as 5 and 20. The texts are swapped along with the
      // values, while the row itself keeps the order as entered.
      const bool ordered = cxVariantCompare(values_[0].Value, values_[1].Value) < 0;
      const TcxValueInfo& low = ordered ? values_[0] : values_[1];
      const TcxValueInfo& high = ordered ? values_[1] : values_[0];
      cxVarBetweenArrayCreate(low.Value, high.Value, AValue);
      Variant texts;
      cxVarBetweenArrayCreate(Variant(low.ValueText), Variant(high.ValueText), texts);
      ADisplayText = cxFilterBetweenDisplayText(texts);
      return;
    }
    case fcopInList:
    case fcopNotInList: {
      // Both arrays at their size at once: grown a value at a time they keep room to spare.
      const int count = static_cast<int>(values_.size());
      // The bounds are inclusive, so three values need 0 to 2. Values and texts share their
      // indexes.
      AValue = VarArrayCreate({0, count - 1}, varVariant);
      Variant texts = VarArrayCreate({0, count - 1}, varVariant);
      for (int i = 0; i < count; ++i) {
        VarArrayPut(AValue, values_[static_cast<size_t>(i)].Value, {i});
        VarArrayPut(texts, Variant(values_[static_cast<size_t>(i)].ValueText), {i});
      }
      ADisplayText = cxFilterInListDisplayText(texts);
      return;
    }
    // The operator says it all here, so whatever value the row still holds is left out of the
    // criteria.
    case fcopBlanks:
    case fcopNonBlanks:
      AValue = Null();
      ADisplayText = blank;
      return;
    case fcopEqual:
    case fcopNotEqual:
      // An empty text is a value here, not a blank: only Null reads as "blank".
      AValue = first.Value;
      ADisplayText = VarIsNull(first.Value) ? blank : first.ValueText;
      return;
    // For the other operators an empty text is shown as the blank word too, although the value
    // itself passes through unchanged.
    default:
      AValue = first.Value;
      ADisplayText = VarIsNull(first.Value) || (VarIsStr(first.Value) && VarToStr(first.Value).empty())
                         ? blank
                         : first.ValueText;
      return;
  }
}

// --- The row list ---

TcxFilterControlRowList::TcxFilterControlRowList()
    : criteria_(std::make_unique<TcxFilterControlCriteria>(this)),
      defaultProperties_(std::make_unique<TcxTextEditProperties>(nullptr)),
      root_(std::make_unique<TcxGroupViewInfo>(this, criteria_->Root(), nullptr)) {
  // The root is always listed first, so the list has one row even before anything is added.
  rows_.push_back(root_.get());
}

TcxFilterControlRowList::~TcxFilterControlRowList() = default;

int TcxFilterControlRowList::IndexOf(const TcxCustomRowViewInfo* ARow) const {
  const auto found = std::find(rows_.begin(), rows_.end(), ARow);
  return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

// Lists a group before its own rows, depth first: a root holding A, a group with B, and C comes
// out as root, A, group, B, C. This is the order in which rows are drawn and stepped through.
void TcxFilterControlRowList::AddRows(TcxGroupViewInfo* AGroup) {
  rows_.push_back(AGroup);
  for (int i = 0; i < AGroup->RowCount(); ++i) {
    TcxCustomRowViewInfo* row = AGroup->Rows(i);
    if (auto* group = dynamic_cast<TcxGroupViewInfo*>(row))
      AddRows(group);
    else
      rows_.push_back(row);
  }
}

void TcxFilterControlRowList::RefreshRows() {
  rows_.clear();
  AddRows(root_.get());
}

// Empties the root but keeps the root row itself, and does not touch criteria_. Until RefreshRows
// has run, rows_ still points to destroyed rows.
void TcxFilterControlRowList::Clear() {
  root_->Clear();
  root_->SetBoolOperator(fgkAnd);
  RefreshRows();
}

void TcxFilterControlRowList::BuildGroupRows(TcxGroupViewInfo* AGroup, TcxFilterCriteriaItemList* AList) {
  AGroup->SetBoolOperator(AList->BoolOperatorKind());
  for (int i = 0; i < AList->Count(); ++i) {
    TcxCustomFilterCriteriaItem* item = AList->Items(i);
    if (auto* list = dynamic_cast<TcxFilterCriteriaItemList*>(item)) {
      // The group is attached before its children are built, so if one of them raises, the rows
      // made so far remain in the tree.
      auto* group = static_cast<TcxGroupViewInfo*>(AGroup->Add(std::make_unique<TcxGroupViewInfo>(this, list, AGroup)));
      BuildGroupRows(group, list);
    } else {
      AGroup->Add(std::make_unique<TcxConditionViewInfo>(this, static_cast<TcxFilterCriteriaItem*>(item), AGroup));
    }
  }
}

void TcxFilterControlRowList::BuildRows() {
  Clear();
  // The rows made before a failure stay and are listed.
  TScopeExit refresh([this] { RefreshRows(); });
  BuildGroupRows(root_.get(), criteria_->Root());
}

// Checks the flat list, so rows_ must be up to date with the tree.
bool TcxFilterControlRowList::IsValid() const {
  return std::all_of(rows_.begin(), rows_.end(), [](const TcxCustomRowViewInfo* row) { return row->IsValid(); });
}

void TcxFilterControlRowList::BuildGroupCriteria(TcxGroupViewInfo* AGroup, TcxFilterCriteriaItemList* AList) {
  AList->SetBoolOperatorKind(AGroup->BoolOperator());
  for (int i = 0; i < AGroup->RowCount(); ++i) {
    TcxCustomRowViewInfo* row = AGroup->Rows(i);
    if (auto* group = dynamic_cast<TcxGroupViewInfo*>(row)) {
      // The And given here is only a start value; the first line of the nested call sets the
      // group's real operator.
      BuildGroupCriteria(group, AList->AddItemList(fgkAnd));
    } else {
      auto* condition = static_cast<TcxConditionViewInfo*>(row);
      Variant value;
      String displayText;
      condition->MakeCriteriaValue(value, displayText);
      TcxFilterCriteriaItem* item =
          AList->AddItem(condition->ItemLink(),
                         cxFilterControlOperatorKind(static_cast<TcxFilterControlOperator>(condition->Operator())),
                         value, displayText);
      // One value's editor text is made anew when the settings change (the blank word and the texts
      // of a pair or a list stay as made).
      if (!condition->IsBetweenOperator() && !condition->IsListOperator() && !cxVarIsBlank(value) &&
          HasUsableLink() && cxGridFilterEditorText(Link()->GetProperties(condition->ItemIndex()), value) == displayText)
        item->SetDisplayValueMaker(cxGridFilterEditorTextMaker());
    }
  }
}

bool TcxFilterControlRowList::BuildCriteria() {
  // Checked before anything is cleared, so an invalid row leaves the previous criteria whole.
  if (!IsValid()) return false;
  criteria_->BeginUpdate();
  // Ends the update even when building raises; otherwise the criteria would stay locked in it.
  TScopeExit endUpdate([this] { criteria_->EndUpdate(); });
  criteria_->Clear();
  BuildGroupCriteria(root_.get(), criteria_->Root());
  return true;
}

// Appends a condition on item 0 to the group, or to the root when none is given. Returns null
// without a usable link, so callers have to check the result.
TcxConditionViewInfo* TcxFilterControlRowList::AddCondition(TcxGroupViewInfo* AGroup) {
  if (!HasUsableLink()) return nullptr;
  if (!AGroup) AGroup = root_.get();
  auto* condition =
      static_cast<TcxConditionViewInfo*>(AGroup->Add(std::make_unique<TcxConditionViewInfo>(this, AGroup)));
  RefreshRows();
  return condition;
}

TcxGroupViewInfo* TcxFilterControlRowList::AddGroup(TcxGroupViewInfo* AGroup) {
  if (!HasUsableLink()) return nullptr;
  if (!AGroup) AGroup = root_.get();
  // A group without a criteria list starts with And.
  auto* group = static_cast<TcxGroupViewInfo*>(AGroup->Add(std::make_unique<TcxGroupViewInfo>(this, nullptr, AGroup)));
  // Gives the new group its first condition, so it does not start empty. This call also refreshes
  // the flat list, which is why none follows here.
  AddCondition(group);
  return group;
}

// Removes the row with all its children; the root cannot be removed. If the root holds a group
// whose only row is a second group with a single condition, removing that condition takes out the
// outer group. Pointers to any of these rows, such as a focused row, are invalid afterwards.
void TcxFilterControlRowList::RemoveRow(TcxCustomRowViewInfo* ARow) {
  if (!ARow || ARow == root_.get()) return;
  // A group left empty by the removal goes with it.
  while (ARow->Parent() != root_.get() && ARow->Parent()->RowCount() == 1) ARow = ARow->Parent();
  ARow->Parent()->Remove(ARow);
  RefreshRows();
}
