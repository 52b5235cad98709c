/*
 * Keeps sets of editor properties that several users can share, and tells those users when a set
 * changes or goes away. An item builds its properties object and relays its changes to a list of
 * listeners, which it does not own. A repository lists its items, and the link is kept on both
 * sides through the item's SetRepository, which calls AddItem and RemoveItem. Freeing a repository
 * frees its items, and each item's destructor takes it off the list. The default repository and
 * the properties registry are made on first use and released by cxEditRegistryFinalize.
 */
#include <algorithm>

#include "cx/editors/cxEdit.h"
#include "cx/editors/cxEditConsts.h"
#include "platform/classes/Filer.h"

// Each item class publishes Properties again, typed as its own properties class.
TRENVIK_PUBLISHED(TcxEditRepositoryItem) {
  P.Property("Properties", &TcxEditRepositoryItem::Properties, &TcxEditRepositoryItem::SetProperties);
}
TRENVIK_IMPLEMENT_CLASS(TcxEditRepository)

namespace {

TcxEditRepository* theDefaultRepository = nullptr;
TcxRegisteredClasses* theRegisteredProperties = nullptr;

}  // namespace

// ---- TcxEditRepositoryItem ----

TcxEditRepositoryItem::TcxEditRepositoryItem(TComponent* AOwner) : TComponent(AOwner) { CreateProperties(); }

void TcxEditRepositoryItem::CreateProperties() {
  properties_ = cxCreateEditProperties(GetPropertiesClass(), this);
  // The callback captures this item, so every change the properties report reaches the listeners
  // through PropertiesChanged.
  properties_->OnPropertiesChanged = [this](TObject* Sender) { PropertiesChanged(Sender); };
}

TcxEditRepositoryItem::~TcxEditRepositoryItem() {
  // Every user lets go first; from the last one, as each removes itself while told.
  for (int i = static_cast<int>(listeners_.size()) - 1; i >= 0; --i) {
    // A listener may remove others besides itself. With three listeners, if the one at 2 removes
    // itself and another, one is left: index 1 is skipped and index 0 is still told.
    if (i >= static_cast<int>(listeners_.size())) continue;
    listeners_[i]->ItemRemoved(this);
  }
  // Comes after the listeners are told, so they still find the item in its repository.
  SetRepository(nullptr);
}

void TcxEditRepositoryItem::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // The properties may refer to the component being removed, so they are told too.
  if (Operation == opRemove) properties_->FreeNotification(AComponent);
}

void TcxEditRepositoryItem::PropertiesChanged(TObject*) {
  for (int i = static_cast<int>(listeners_.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(listeners_.size())) continue;
    listeners_[i]->PropertiesChanged(this);
  }
}

// A listener added twice is kept once, so one RemoveListener is enough to end its notifications.
void TcxEditRepositoryItem::AddListener(IcxEditRepositoryItemListener* AListener) {
  if (std::find(listeners_.begin(), listeners_.end(), AListener) == listeners_.end())
    listeners_.push_back(AListener);
}

void TcxEditRepositoryItem::RemoveListener(IcxEditRepositoryItemListener* AListener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), AListener);
  if (it != listeners_.end()) listeners_.erase(it);
}

// The item leaves the old repository before it joins the new one, so it is never in two lists.
// Null just detaches it.
void TcxEditRepositoryItem::SetRepository(TcxEditRepository* Value) {
  if (repository_ == Value) return;
  if (repository_) repository_->RemoveItem(this);
  repository_ = Value;
  if (repository_) repository_->AddItem(this);
}

TComponent* TcxEditRepositoryItem::GetParentComponent() const { return repository_; }

void TcxEditRepositoryItem::SetParentComponent(TComponent* AParent) {
  // During loading the repository comes from the reader's parent in ReadState. Otherwise, a parent
  // that is not a repository detaches the item.
  if (ComponentState().Contains(csLoading)) return;
  SetRepository(dynamic_cast<TcxEditRepository*>(AParent));
}

void TcxEditRepositoryItem::ReadState(TReader* Reader) {
  inherited::ReadState(Reader);
  if (auto* repository = dynamic_cast<TcxEditRepository*>(Reader->Parent())) SetRepository(repository);
}

// ---- TcxEditRepository ----

TcxEditRepository::TcxEditRepository(TComponent* AOwner) : TComponent(AOwner) {}

// The loop ends only because the item's destructor calls SetRepository(nullptr), which erases the
// item from items_.
TcxEditRepository::~TcxEditRepository() {
  // Each item leaves the list while it is freed, whoever owns it.
  while (!items_.empty()) delete items_.back();
}

TcxEditRepositoryItem* TcxEditRepository::Items(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) throw EListError(u"Repository item index out of bounds");
  return items_[AIndex];
}

// Changes only the list. Call SetRepository instead, which also sets the item's own link.
void TcxEditRepository::AddItem(TcxEditRepositoryItem* AItem) {
  if (std::find(items_.begin(), items_.end(), AItem) == items_.end()) items_.push_back(AItem);
}

void TcxEditRepository::RemoveItem(TcxEditRepositoryItem* AItem) {
  auto it = std::find(items_.begin(), items_.end(), AItem);
  if (it != items_.end()) items_.erase(it);
}

// The default repository has no owner, so its items get none either and are freed with the
// repository.
TcxEditRepositoryItem* TcxEditRepository::CreateItem(TClass AItemClass) {
  return CreateItemEx(AItemClass, Owner());
}

TcxEditRepositoryItem* TcxEditRepository::CreateItemEx(TClass AItemClass, TComponent* AOwner) {
  TObject* instance = AItemClass->NewInstance(AOwner);
  auto* item = dynamic_cast<TcxEditRepositoryItem*>(instance);
  if (!item) {
    // The new object has no other holder yet, so it is freed before the exception leaves.
    delete instance;
    throw EInvalidCast(AItemClass->ClassName() + u" is not a repository item class");
  }
  item->SetRepository(this);
  return item;
}

void TcxEditRepository::RemoveDefaultValuesProvider(IcxEditDefaultValuesProvider* AProvider) {
  if (!AProvider) return;
  for (TcxEditRepositoryItem* item : items_) {
    const IcxEditDefaultValuesProviderRef& provider = item->Properties()->DefaultValuesProvider();
    // Instances are compared because one object can be reached through different interface
    // pointers.
    if (provider && provider->GetInstance() == AProvider->GetInstance())
      item->Properties()->ReleaseDefaultValuesProvider();
  }
}

// Items owned by another root are passed over, so they are not written into this root's form.
void TcxEditRepository::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TcxEditRepositoryItem* item : items_)
    if (item->Owner() == Root) Proc(item);
}

// ---- process-wide objects ----

TcxEditRepository* GetDefaultEditRepository() {
  if (!theDefaultRepository) theDefaultRepository = new TcxEditRepository(nullptr);
  return theDefaultRepository;
}

TcxRegisteredClasses* GetRegisteredEditProperties() {
  if (!theRegisteredProperties) theRegisteredProperties = new TcxRegisteredClasses(false);
  return theRegisteredProperties;
}

// The pointers are cleared so that a later call to either getter makes a new object instead of
// returning a freed one.
void cxEditRegistryFinalize() {
  delete theRegisteredProperties;
  theRegisteredProperties = nullptr;
  delete theDefaultRepository;
  theDefaultRepository = nullptr;
}
