/*
 * Keeps the summary definitions in two nested collections, groups that each own a list of items,
 * and tells the grid when they change. A changed item ends in the item list's Update, which has
 * the grid take up the new summary definition; a change reported by a group ends in the groups'
 * Update, which refreshes the data layout. Item lists find the grid through their group's
 * collection, so a group that belongs to none notifies no grid. Neither Update acts while the grid
 * is loading.
 */
#include "dx/dbgrid/dxDBGridSummaryGroups.h"

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/treelist/dxTLConsts.h"
#include "platform/classes/Published.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"

TRENVIK_PUBLISHED(TdxDBGridSummaryItem) {
  P.Property("ColumnName", &TdxDBGridSummaryItem::ColumnName, &TdxDBGridSummaryItem::SetColumnName);
  P.Property("SummaryType", &TdxDBGridSummaryItem::SummaryType, &TdxDBGridSummaryItem::SetSummaryType)
      .Default(cstNone);
  P.Property("SummaryField", &TdxDBGridSummaryItem::SummaryField, &TdxDBGridSummaryItem::SetSummaryField);
  P.Property("SummaryFormat", &TdxDBGridSummaryItem::SummaryFormat, &TdxDBGridSummaryItem::SetSummaryFormat);
  P.Event("OnSummary", &TdxDBGridSummaryItem::OnSummary);
}

TRENVIK_PUBLISHED(TdxDBGridSummaryGroup) {
  P.Property("BeginSummaryText", &TdxDBGridSummaryGroup::BeginSummaryText,
             &TdxDBGridSummaryGroup::SetBeginSummaryText);
  P.Property("EndSummaryText", &TdxDBGridSummaryGroup::EndSummaryText, &TdxDBGridSummaryGroup::SetEndSummaryText);
  P.Property("DefaultGroup", &TdxDBGridSummaryGroup::DefaultGroup, &TdxDBGridSummaryGroup::SetDefaultGroup);
  P.Property("SummaryItems", &TdxDBGridSummaryGroup::SummaryItems);
  P.Property("Name", &TdxDBGridSummaryGroup::Name, &TdxDBGridSummaryGroup::SetName);
}

TRENVIK_IMPLEMENT_CLASS(TdxDBGridSummaryItems)
TRENVIK_IMPLEMENT_CLASS(TdxDBGridSummaryGroups)

namespace {

// Copies inside the collection's update bracket, so that the grid hears of the copy once.
template <class TCopy>
void CopyInUpdate(TCollectionItem* Item, const TCopy& Copy) {
  TCollection* collection = Item->Collection();
  if (collection) collection->BeginUpdate();
  // The bracket is closed even when Copy raises, as SetName can; otherwise the collection would
  // stay locked against updates.
  TScopeExit end([&] {
    if (collection) collection->EndUpdate();
  });
  Copy();
}

}  // namespace

// --- Items ---

void TdxDBGridSummaryItem::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxDBGridSummaryItem*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  CopyInUpdate(this, [&] {
    SetColumnName(source->ColumnName());
    SetSummaryType(source->SummaryType());
    SetSummaryField(source->SummaryField());
    SetSummaryFormat(source->SummaryFormat());
  });
}

TFieldType TdxDBGridSummaryItem::SummaryDataType() const {
  // A count is a plain number whatever it counts: over an ftDate field it gives ftUnknown, while
  // another summary type over that field gives ftDate.
  if (summaryType_ == cstCount || !boundField_) return ftUnknown;
  const TFieldType t = boundField_->DataType();
  return t == ftDate || t == ftTime || t == ftDateTime ? t : ftUnknown;
}

TdxDBGridSummaryItems::TdxDBGridSummaryItems(TdxDBGridSummaryGroup* Group)
    : TOwnedCollection(Group, TdxDBGridSummaryItem::StaticClass()), group_(Group) {}

void TdxDBGridSummaryItems::Update(TCollectionItem*) {
  TCustomdxDBGrid* grid = group_->Grid();
  // The grid is null while the group is outside a groups collection, as it is during the group's
  // construction.
  if (grid && !grid->IsLoading()) grid->SummaryDefinitionChanged();
}

// --- Groups ---

TdxDBGridSummaryGroup::TdxDBGridSummaryGroup(TCollection* Collection)
    : TCollectionItem(nullptr), items_(std::make_unique<TdxDBGridSummaryItems>(this)) {
  // Joins once complete: the grid reads every group when the collection changes.
  SetCollection(Collection);
}

TdxDBGridSummaryGroup::~TdxDBGridSummaryGroup() = default;

TCustomdxDBGrid* TdxDBGridSummaryGroup::Grid() const {
  auto* groups = dynamic_cast<TdxDBGridSummaryGroups*>(Collection());
  return groups ? groups->Control() : nullptr;
}

void TdxDBGridSummaryGroup::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxDBGridSummaryGroup*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The two texts are written straight to the fields, without a notice of their own; the end of
  // the bracket reports them.
  CopyInUpdate(this, [&] {
    beginSummaryText_ = source->beginSummaryText_;
    endSummaryText_ = source->endSummaryText_;
    SetDefaultGroup(source->defaultGroup_);
    items_->Assign(source->items_.get());
    // SetName raises for an empty name or one already taken in the target's collection, and the
    // settings above have been copied by then.
    SetName(source->name_);
  });
}

// Setting clears the flag of every group in the collection, this one included, before marking this
// one. Passing false clears only this group, which can leave the collection without a default.
void TdxDBGridSummaryGroup::SetDefaultGroup(bool Value) {
  if (Value && Collection())
    for (int i = 0; i < Collection()->Count(); ++i)
      static_cast<TdxDBGridSummaryGroup*>(Collection()->Items(i))->defaultGroup_ = false;
  defaultGroup_ = Value;
}

void TdxDBGridSummaryGroup::SetName(const String& Value) {
  if (Value.empty()) RaiseTreeListError(u"Invalidate group name!");
  // A group outside a groups collection is checked for an empty name only. All checks come before
  // the assignment, so a raise keeps the old name.
  if (auto* groups = dynamic_cast<TdxDBGridSummaryGroups*>(Collection()))
    for (int i = 0; i < groups->Count(); ++i)
      if (groups->GetItem(i) != this && groups->GetItem(i)->Name() == Value)
        RaiseTreeListError(u"Invalidate group name: duplicate!");
  name_ = Value;
}

TdxDBGridSummaryGroups::TdxDBGridSummaryGroups(TCustomdxDBGrid* Grid)
    : TOwnedCollection(Grid, TdxDBGridSummaryGroup::StaticClass()), grid_(Grid) {}

TdxDBGridSummaryGroup* TdxDBGridSummaryGroups::GetDefaultGroup() const {
  for (int i = 0; i < Count(); ++i)
    if (GetItem(i)->DefaultGroup()) return GetItem(i);
  return nullptr;
}

// SetName compares case-sensitively, so "Totals" and "TOTALS" can both exist; this search ignores
// case and returns whichever comes first in the collection.
TdxDBGridSummaryGroup* TdxDBGridSummaryGroups::FindGroup(const String& Name) const {
  for (int i = 0; i < Count(); ++i)
    if (AnsiCompareText(GetItem(i)->Name(), Name) == 0) return GetItem(i);
  return nullptr;
}

void TdxDBGridSummaryGroups::Update(TCollectionItem*) {
  // Groups can still change while the grid is being destroyed, and the layout must not be rebuilt
  // then.
  if (!grid_->IsLoading() && !grid_->IsDestroying()) grid_->RefreshDataLayout();
}
