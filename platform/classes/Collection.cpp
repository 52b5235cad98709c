/*
 * Keeps ordered items that belong to their collection and tells descendants of changes through
 * Update. Membership is held on both sides, the item's collection_ and the collection's items_,
 * and InsertItem and RemoveItem set the two together. Deleting an item makes it leave its
 * collection, which is what ends the loops that delete the last item until none is left. While
 * updateCount_ is above zero, changes are not announced; EndUpdate then announces them as one.
 */
#include "platform/classes/Collection.h"

#include <algorithm>
#include <iterator>

#include "platform/classes/Published.h"
#include "platform/classes/Updating.h"
#include "platform/rtl/String.h"

TRENVIK_IMPLEMENT_CLASS(TCollectionItem)
TRENVIK_IMPLEMENT_CLASS(TCollection)
TRENVIK_IMPLEMENT_CLASS(TOwnedCollection)

namespace {

[[noreturn]] void IndexError(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

// Joins without telling the collection: its owner reads the item, which is whole only once the most
// derived constructor has run. Add tells it then.
TCollectionItem::TCollectionItem(TCollection* Collection) {
  if (Collection) Collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

// An item that joins another collection gets a new ID there, and both collections are told.
void TCollectionItem::SetCollection(TCollection* Value) {
  if (collection_ == Value) return;
  if (collection_) collection_->RemoveItem(this);
  if (!Value) return;
  if (!InheritsFrom(Value->itemClass_))
    throw EInvalidCast(ClassName() + u" cannot join a collection of " + Value->itemClass_->ClassName());
  Value->InsertItem(this);
  Value->Changed();
}

int TCollectionItem::Index() const {
  if (!collection_) return -1;
  auto& items = collection_->items_;
  return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int Value) {
  int current = Index();
  if (current < 0 || current == Value) return;
  auto& items = collection_->items_;
  if (Value < 0 || Value >= static_cast<int>(items.size())) IndexError(Value);
  // Value is the final position, counted after the removal: moving A to 2 in A B C D leaves B C D,
  // then gives B C A D.
  items.erase(items.begin() + current);
  items.insert(items.begin() + Value, this);
  Changed(true);
}

// The text is not kept here; a descendant that has a name to show stores it.
void TCollectionItem::SetDisplayName(const String&) { Changed(false); }

String TCollectionItem::GetDisplayName() { return ClassName(); }

String TCollectionItem::GetNamePath() {
  if (!collection_) return ClassName();
  return collection_->GetNamePath() + u"[" + Utf8ToString(std::to_string(Index())) + u"]";
}

TPersistent* TCollectionItem::GetOwner() { return collection_; }

void TCollectionItem::Changed(bool AllItems) {
  if (collection_ && collection_->updateCount_ == 0) collection_->Update(AllItems ? nullptr : this);
}

TCollection::TCollection(TClass ItemClass) : itemClass_(ItemClass) {
  if (!ItemClass || !ItemClass->InheritsFrom(TCollectionItem::StaticClass()))
    throw EInvalidCast("The item class of a collection must descend from TCollectionItem");
}

TCollection::~TCollection() {
  updateCount_ = 1;  // no Update calls into a half-destroyed descendant
  while (!items_.empty()) delete items_.back();
}

TCollectionItem* TCollection::Items(int Index) const {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  return items_[Index];
}

// Copies into the existing item, which keeps its ID and position.
void TCollection::SetItems(int Index, TCollectionItem* Value) { Items(Index)->Assign(Value); }

TCollectionItem* TCollection::Add() {
  auto* item = static_cast<TCollectionItem*>(itemClass_->NewInstance(this));
  // The constructor joined the item to the collection without an announcement, so it is made here,
  // once the item is complete.
  if (item->collection_ == this) Changed();
  return item;
}

TCollectionItem* TCollection::Insert(int Index) {
  // Checked before Add, so a bad index creates no item. Index may equal Count: with three items, 3
  // leaves the new one at the end and 1 moves it from 3 to 1.
  if (Index < 0 || Index > Count()) IndexError(Index);
  TCollectionItem* item = Add();
  WithUpdate(*this, [&] { item->SetIndex(Index); });
  return item;
}

void TCollection::Delete(int Index) { delete Items(Index); }

void TCollection::Clear() {
  if (items_.empty()) return;
  // Each deletion reports a change through RemoveItem; the update count holds these back until
  // EndUpdate. IDs go on from nextID_ afterwards.
  BeginUpdate();
  while (!items_.empty()) delete items_.back();
  EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int ID) const {
  for (TCollectionItem* item : items_)
    if (item->id_ == ID) return item;
  return nullptr;
}

void TCollection::BeginUpdate() { ++updateCount_; }

void TCollection::EndUpdate() {
  // An unmatched call cannot take the count below zero. With two updates open, the first EndUpdate
  // leaves 1 and stays silent, the second reaches 0 and calls Update.
  if (updateCount_ > 0) --updateCount_;
  Changed();
}

void TCollection::Changed() {
  if (updateCount_ == 0) Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::InsertItem(TCollectionItem* Item) {
  items_.push_back(Item);
  Item->collection_ = this;
  Item->id_ = nextID_++;
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  // Searched from the end: a collection being cleared frees its last item each time.
  auto it = std::find(items_.rbegin(), items_.rend(), Item);
  // The base of a reverse iterator lies one past its element, so it is advanced first: for the
  // last of three items this gives index 2.
  if (it != items_.rend()) items_.erase(std::next(it).base());
  Item->collection_ = nullptr;
  Changed();
}

void TCollection::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TCollection*>(Source);
  if (!source) {
    TPersistent::Assign(Source);
    return;
  }
  // Without this, Clear would free the very items to be copied.
  if (source == this) return;
  WithUpdate(*this, [&] {
    Clear();
    // The copies are made from this collection's own item class, not the source's, and get new
    // IDs.
    for (TCollectionItem* item : source->items_) Add()->Assign(item);
  });
}

String TCollection::PropName() {
  TPersistent* owner = GetOwner();
  if (!owner) return {};
  // Compares object pointers, so the collection is found only if the owner publishes it.
  for (const auto& p : GetPropList(owner->ClassType()).Properties())
    if (p->Kind == tkClass && p->GetObject(owner) == this) return p->Name;
  return {};
}

String TCollection::GetNamePath() {
  TPersistent* owner = GetOwner();
  if (!owner) return ClassName();
  // An owner without a path gives no usable prefix, hence the class name. With owner path Grid1
  // and property Columns the result is Grid1.Columns, and its third item is Grid1.Columns[2].
  String path = owner->GetNamePath();
  if (path.empty()) return ClassName();
  String prop = PropName();
  if (prop.empty()) return ClassName();
  return path + u"." + prop;
}
