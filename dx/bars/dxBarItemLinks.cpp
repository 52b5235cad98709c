#include "dx/bars/dxBarItemLinks.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarButtonControl.h"
#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarItem.h"
#include "dx/bars/dxBarItemControl.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarStrs.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/dxBarSystemMenu.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

TRENVIK_PUBLISHED(TdxBarItemLink) {
  P.Property("BeginGroup", &TdxBarItemLink::BeginGroup, &TdxBarItemLink::SetBeginGroup).Default(false);
  P.Property("Item", &TdxBarItemLink::Item, &TdxBarItemLink::SetItem);
  P.Property("MostRecentlyUsed", &TdxBarItemLink::MostRecentlyUsed, &TdxBarItemLink::SetMostRecentlyUsed)
      .Default(true);
  P.Property("UserCaption", &TdxBarItemLink::UserCaption, &TdxBarItemLink::SetUserCaption);
  P.Property("UserDefine", &TdxBarItemLink::UserDefine, &TdxBarItemLink::SetUserDefine)
      .Default(TdxBarUserDefines{});
  P.Property("UserGlyph", &TdxBarItemLink::UserGlyph, &TdxBarItemLink::SetUserGlyph);
  P.Property("UserPaintStyle", &TdxBarItemLink::UserPaintStyle, &TdxBarItemLink::SetUserPaintStyle)
      .Default(psStandard);
  P.Property("UserWidth", &TdxBarItemLink::UserWidth, &TdxBarItemLink::SetUserWidth).Default(0);
  P.Property("Visible", &TdxBarItemLink::Visible, &TdxBarItemLink::SetVisible).Default(true);
}
TRENVIK_IMPLEMENT_CLASS(TdxBarItemLinks)

namespace {

int IndexIn(const std::vector<TdxBarItemLink*>& List, const TdxBarItemLink* Link) {
  auto it = std::find(List.begin(), List.end(), Link);
  return it == List.end() ? -1 : static_cast<int>(it - List.begin());
}

// Link's place in List by the place it was given at the list's last build; -1 when it is not there.
int HintedIndex(const std::vector<TdxBarItemLink*>& List, int Hint, const TdxBarItemLink* Link) {
  return Hint >= 0 && Hint < static_cast<int>(List.size()) && List[Hint] == Link ? Hint : -1;
}

bool ManagerLoading(const TdxBarManager* Manager) { return Manager && Manager->IsLoading(); }

}  // namespace

// --- TdxBarItemLink ---

TdxBarItemLink::TdxBarItemLink(TCollection* Collection)
    : TCollectionItem(Collection), userGlyph_(std::make_unique<TBitmap>()) {
  userGlyph_->OnChange = [this](TObject*) { UserGlyphChanged(); };
  TdxBarManager* manager = BarManager();
  useCount_ = manager ? manager->RecentUseThreshold() : 0;
  // Joining the recency list makes the link one the derived lists consider. Behind links still
  // waiting to be sent back, it joins as if sent back itself.
  if (TdxBarItemLinks* owner = Owner()) {
    owner->recencyList_.push_back(this);
    recencyOwner_ = owner;
    if (!owner->recencyMoves_.empty()) owner->recencyMoves_.emplace_back(this, false);
  }
  if (manager && !manager->IsLoading() && manager->OnItemLinkAdd) manager->OnItemLinkAdd(manager, this);
}

TdxBarItemLink::~TdxBarItemLink() {
  if (lifeRef_) *lifeRef_ = nullptr;
  TdxBarManager* manager = BarManager();
  if (manager) manager->ItemLinkDragLoses(this, nullptr);
  if (manager && !manager->IsDestroying() && manager->OnItemLinkDelete) manager->OnItemLinkDelete(manager, this);
  // A dragged link taken away leaves its group boundary where it was: the next link inherits it.
  TdxBarItemLink* heir = nullptr;
  if (TdxBarItemLinks* owner = Owner(); owner && manager && manager->DraggedLink() == this &&
                                        Index() + 1 < owner->Count()) {
    TdxBarItemLink* next = owner->Items(Index() + 1);
    if ((Index() == 0 && next->beginGroup_) || (beginGroup_ && !next->beginGroup_)) heir = next;
  }
  DestroyControl();
  if (listedByItem_) item_->RemoveLink(this);
  if (recencyOwner_) recencyOwner_->LeaveRecency(this);
  if (heir) heir->beginGroup_ = !heir->beginGroup_;
  if (TdxBarItemLinks* owner = Owner()) {
    owner->RebuildLists();
    if (TCustomdxBarControl* bar = owner->BarControl();
        bar && bar->HandleAllocated() && !owner->Assigning() && !owner->ListsUpdating())
      bar->Rebuild();
  }
  if (heir) heir->Changed();
}

std::shared_ptr<TdxBarItemLink* const> TdxBarItemLink::LifeRef() {
  if (!lifeRef_) lifeRef_ = std::make_shared<TdxBarItemLink*>(this);
  return lifeRef_;
}

void TdxBarItemLink::CreateControl() {
  if (control_ || !item_ || !Owner() || !Owner()->BarControl()) return;
  TClass controlClass = GetItemControlClass(item_);
  if (!controlClass) return;
  // A toolbar drawing rotated text has no room for an edit: window items show as buttons there.
  if (dynamic_cast<TdxBarWindowItem*>(item_) && Owner()->BarControl()->PaintKind() == kPaintRotated)
    controlClass = TdxBarButtonControl::StaticClass();
  control_ = static_cast<TdxBarItemControl*>(controlClass->NewInstance(this));
}

void TdxBarItemLink::SetReplaced(bool Value) {
  if (replaced_ == Value) return;
  replaced_ = Value;
  if (Owner()) Owner()->RebuildLists();
}

void TdxBarItemLink::DestroyControl() {
  // The control looks back at the link while it goes, so the link forgets it only afterwards.
  delete control_;
  control_ = nullptr;
}

TdxBarItemLinks* TdxBarItemLink::Owner() const { return static_cast<TdxBarItemLinks*>(Collection()); }

TdxBarManager* TdxBarItemLink::BarManager() const { return Owner() ? Owner()->BarManager() : nullptr; }

bool TdxBarItemLink::BeginGroup() const {
  int visibleIndex = VisibleIndex();
  if (visibleIndex == 0) return false;
  if (visibleIndex < 0) return beginGroup_;
  if (beginGroup_) return true;
  // A separator of a link hidden between the previous shown link and this one moves here.
  const TdxBarItemLinks* owner = Owner();
  const auto& available = owner->AvailableItems();
  int from = owner->VisibleItems()[visibleIndex - 1]->AvailableIndex();
  int to = AvailableIndex();
  for (int i = from + 1; i < to; ++i)
    if (available[i]->beginGroup_) return true;
  return false;
}

void TdxBarItemLink::SetBeginGroup(bool Value) {
  if (beginGroup_ == Value) return;
  beginGroup_ = Value;
  LookChanged();
}

namespace {

// The links an item opens: a sub item's own, or the menu a drop-down button drops down.
const TdxBarItemLinks* OpenedLinks(const TdxBarItem* Item) {
  if (const TdxBarItemLinks* links = Item->ItemLinks()) return links;
  const auto* button = dynamic_cast<const TdxBarButton*>(Item);
  return button && button->DropDownMenu() ? button->DropDownMenu()->ItemLinks() : nullptr;
}

// Whether Item is reached from Links at any depth; a menu may hold its own drop-down button, so
// each collection is walked once.
bool LinksReachItem(const TdxBarItemLinks* Links, const TdxBarItem* Item,
                    std::unordered_set<const TdxBarItemLinks*>& Walked) {
  if (!Links || !Walked.insert(Links).second) return false;
  for (int i = 0; i < Links->Count(); ++i) {
    const TdxBarItem* linked = Links->Items(i)->Item();
    if (linked && (linked == Item || LinksReachItem(OpenedLinks(linked), Item, Walked))) return true;
  }
  return false;
}

}  // namespace

bool ItemMayJoinLinks(const TdxBarItem* Item, TdxBarItemLinks* Links) {
  const auto* ownerItem = Links ? dynamic_cast<const TdxBarItem*>(Links->GetOwner()) : nullptr;
  if (!ownerItem) return true;
  std::unordered_set<const TdxBarItemLinks*> walked;
  return Item != ownerItem && !LinksReachItem(OpenedLinks(Item), ownerItem, walked);
}

void TdxBarItemLink::SetItem(TdxBarItem* Value) {
  if (item_ == Value) return;
  if (listedByItem_) item_->RemoveLink(this);
  listedByItem_ = false;
  item_ = nullptr;
  if (!Value) {
    delete this;
    return;
  }
  TdxBarItemLinks* owner = Owner();
  if (owner && !ItemMayJoinLinks(Value, owner)) RaiseBarError(dxSBAR_RECURSIVESUBITEMS);
  item_ = Value;
  item_->AddLink(this);
  listedByItem_ = true;
  if (owner) {
    owner->RebuildLists();
    auto* component = dynamic_cast<TComponent*>(owner->GetOwner());
    if (component && !component->ComponentState().Contains(csLoading)) ResetUsage();
  }
  // A shown bar makes the new link's control and lays it out with the others.
  LookChanged();
}

void TdxBarItemLink::SetMostRecentlyUsed(bool Value) {
  mostRecentlyUsed_ = Value;
  ResetUsage();
  Changed();
}

void TdxBarItemLink::SetUserCaption(const String& Value) {
  if (userCaption_ == Value) return;
  userCaption_ = Value;
  userDefine_.Include(udCaption);
  LookChanged();
}

void TdxBarItemLink::SetUserDefine(TdxBarUserDefines Value) {
  if (!Value.Contains(udCaption)) userCaption_.clear();
  if (!Value.Contains(udGlyph) && !userGlyph_->Empty()) {
    TValueScope raw(settingUserGlyphRaw_, true);
    userGlyph_->Assign(nullptr);
  }
  if (!Value.Contains(udPaintStyle)) userPaintStyle_ = psStandard;
  if (!Value.Contains(udWidth)) userWidth_ = 0;
  userDefine_ = Value;
  LookChanged();
}

void TdxBarItemLink::SetUserGlyph(TBitmap* Value) { userGlyph_->Assign(Value); }

void TdxBarItemLink::UserGlyphChanged() {
  if (settingUserGlyphRaw_) return;
  userDefine_.Include(udGlyph);
  LookChanged();
}

void TdxBarItemLink::SetUserPaintStyle(TdxBarPaintStyle Value) {
  // What shows already defines nothing; the value is kept for a flag that a stored layout gives after it.
  if (Value == PaintStyle()) {
    if (!userDefine_.Contains(udPaintStyle)) userPaintStyle_ = Value;
    return;
  }
  userPaintStyle_ = Value;
  userDefine_.Include(udPaintStyle);
  LookChanged();
}

void TdxBarItemLink::SetUserWidth(int Value) {
  Value = ClampWidth(Value);
  if (userDefine_.Contains(udWidth)) {
    if (Value == userWidth_) return;
  } else if (auto* edit = dynamic_cast<TdxBarEdit*>(item_); edit && Value == edit->Width()) {
    // As with the paint style: the width shown defines nothing, the value waits for its flag.
    userWidth_ = Value;
    return;
  }
  userWidth_ = Value;
  userDefine_.Include(udWidth);
  LookChanged();
}

String TdxBarItemLink::Caption() const {
  if (userDefine_.Contains(udCaption) || !item_) return userCaption_;
  return item_->Caption();
}

TBitmap* TdxBarItemLink::Glyph() const {
  if (userDefine_.Contains(udGlyph) || !item_) return userGlyph_.get();
  return item_->Glyph();
}

TdxBarPaintStyle TdxBarItemLink::PaintStyle() const {
  if (userDefine_.Contains(udPaintStyle) || !item_) return userPaintStyle_;
  return item_->PaintStyle();
}

void TdxBarItemLink::SetVisible(bool Value) {
  // What settling the links once they are loaded applies is the value set last: a pop-up menu read
  // on its own, its manager not loading, settles its links as well.
  loadedVisible_ = Value;
  TdxBarItemLinks* owner = Owner();
  if (ManagerLoading(BarManager()) || (owner && owner->Assigning())) return;
  if (visible_ == Value) return;
  visible_ = Value;
  if (owner && !owner->DesignMode()) {
    owner->RebuildLists();
    if (Value)
      MoveToFront(false);
    else
      owner->MoveInRecency(this, static_cast<int>(owner->recencyList_.size()) - 1);
    owner->RebuildLists();
    // A shown bar window lays itself out again: the link's control comes or goes with it.
    LookChanged();
    return;
  }
  Changed();
}

int TdxBarItemLink::RecentIndex() const { return Owner() ? Owner()->RecencyPosition(this) : savedRecentIndex_; }

void TdxBarItemLink::SetRecentIndex(int Value) {
  TdxBarItemLinks* owner = Owner();
  if (!owner) {
    savedRecentIndex_ = Value;
    return;
  }
  owner->MoveInRecency(this, std::clamp(Value, 0, static_cast<int>(owner->recencyList_.size()) - 1));
  owner->RebuildLists();
}

int TdxBarItemLink::AvailableIndex() const {
  return Owner() ? HintedIndex(Owner()->AvailableItems(), availableHint_, this) : -1;
}
int TdxBarItemLink::CanVisibleIndex() const {
  return Owner() ? HintedIndex(Owner()->CanVisibleItems(), canVisibleHint_, this) : -1;
}
int TdxBarItemLink::VisibleIndex() const {
  return Owner() ? HintedIndex(Owner()->VisibleItems(), visibleHint_, this) : -1;
}

void TdxBarItemLink::MoveToFront(bool IncrementUse) {
  if (Owner()) Owner()->MoveInRecency(this, 0);
  // The largest count stays: a count from a stored layout may already be there.
  if (IncrementUse && useCount_ < INT_MAX) ++useCount_;
}

// The drop-down button a popup menu is open from, on the bar it was opened from.
static TdxBarItemLink* DropDownLinkOf(const TdxBarPopupMenu* Menu) {
  TdxBarSubMenuControl* window = Menu->MenuControl();
  TCustomdxBarControl* opener = window ? window->OpenerBarControl() : nullptr;
  if (!opener || !opener->ItemLinks()) return nullptr;
  for (int i = 0; i < opener->ItemLinks()->Count(); ++i) {
    TdxBarItemLink* link = opener->ItemLinks()->Items(i);
    auto* button = dynamic_cast<TdxBarButtonControl*>(link->Control());
    auto* item = dynamic_cast<TdxBarButton*>(link->Item());
    if (button && button->DroppedDown() && item && item->DropDownMenu() == Menu) return link;
  }
  return nullptr;
}

// The entry a menu hangs from: the first link of its sub item whose control is active (the menu is
// open from it), seen through the container it stands in for; or a popup menu's drop-down button.
static TdxBarItemLink* OpenerLinkOf(const TdxBarItemLinks* Links) {
  if (!Links) return nullptr;
  if (const auto* menu = dynamic_cast<const TdxBarPopupMenu*>(Links->LinksOwner())) return DropDownLinkOf(menu);
  const auto* subItem = dynamic_cast<const TdxBarItem*>(Links->LinksOwner());
  if (!subItem) return nullptr;
  for (int i = 0; i < subItem->LinkCount(); ++i) {
    TdxBarItemLink* link = subItem->Links(i);
    if (link->Control() && link->Control()->Active()) return link->ContainerLink() ? link->ContainerLink() : link;
  }
  return nullptr;
}

void TdxBarItemLink::BringToFront(bool IncrementUse) {
  if (!item_ || !item_->IsVisible() || !visible_) return;
  MoveToFront(IncrementUse);
  if (Owner()) Owner()->RebuildLists();
  // Using a command uses the menu entries that lead to it, so a short menu keeps showing them.
  if (TdxBarItemLink* opener = OpenerLinkOf(Owner()); opener && opener != this) opener->BringToFront(IncrementUse);
}

void TdxBarItemLink::SendToBack() {
  if (!Owner()) return;
  Owner()->MoveInRecency(this, static_cast<int>(Owner()->recencyList_.size()) - 1);
  Owner()->RebuildLists();
}

void TdxBarItemLink::ResetUsage() {
  TdxBarManager* manager = BarManager();
  if (mostRecentlyUsed_) {
    useCount_ = manager ? manager->RecentUseThreshold() : 0;
    BringToFront(false);
  } else {
    useCount_ = 0;
    SendToBack();
  }
}

void TdxBarItemLink::CountClick() {
  try {
    if (TdxBarItemLink* container = ContainerLink()) {
      container->BringToFront(true);
      BringToFront(true);
    } else {
      BringToFront(true);
    }
  } catch (const Exception&) {
    // Recent-use bookkeeping never stops the click.
  }
}

void TdxBarItemLink::LookChanged() {
  TdxBarItemLinks* owner = Owner();
  if (TCustomdxBarControl* bar = owner ? owner->BarControl() : nullptr;
      bar && bar->HandleAllocated() && !owner->Assigning() && !owner->ListsUpdating())
    bar->Rebuild();
  Changed();
}

void TdxBarItemLink::Changed() {
  TdxBarManager* manager = BarManager();
  if (manager && !manager->IsLoading() && manager->OnItemLinkChange) manager->OnItemLinkChange(manager, this);
}

void TdxBarItemLink::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxBarItemLink*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  userCaption_ = source->userCaption_;
  {
    TValueScope raw(settingUserGlyphRaw_, true);
    userGlyph_->Assign(source->userGlyph_.get());
  }
  userPaintStyle_ = source->userPaintStyle_;
  userWidth_ = source->userWidth_;
  TdxBarItem* item = source->item_;
  if (ResettingFromDesign() && item) {
    TdxBarManager* manager = BarManager();
    TComponent* form = manager ? manager->ParentForm() : nullptr;
    item = form ? dynamic_cast<TdxBarItem*>(form->FindComponent(item->Name())) : nullptr;
  }
  SetItem(item);
  if (!Collection()) return;  // an item of none frees the link
  userDefine_ = source->userDefine_;
  SetBeginGroup(source->BeginGroup());
  SetVisible(source->Visible());
}

// --- TdxBarItemLinks ---

TdxBarItemLinks::TdxBarItemLinks(TdxBarManager* BarManager, TPersistent* Owner)
    : TCollection(TdxBarItemLink::StaticClass()), barManager_(BarManager), owner_(Owner) {}

TdxBarItemLinks::~TdxBarItemLinks() {
  // The window showing the links goes first; links look back at this collection while they go.
  delete barControl_;
  // Never ended: the lists go with the collection.
  BeginListsUpdate();
  LeaveItemsAndRecency();
  BeginUpdate();
  while (Count() > 0) delete Items(Count() - 1);
}

void TdxBarItemLinks::LeaveItemsAndRecency() {
  for (TdxBarItemLink* link : recencyList_) link->recencyOwner_ = nullptr;
  recencyList_.clear();
  recencyMoves_.clear();
  std::unordered_set<TdxBarItem*> items;
  for (int i = 0; i < Count(); ++i)
    if (TdxBarItemLink* link = Items(i); link->listedByItem_) {
      items.insert(link->item_);
      link->listedByItem_ = false;
    }
  for (TdxBarItem* item : items) item->RemoveLinksOf(this);
}

void TdxBarItemLinks::FreeAll() {
  if (Count() == 0) return;
  BeginListsUpdate();
  TScopeExit rebuild([this] { EndListsUpdate(true); });
  LeaveItemsAndRecency();
  // Freed from the last: each is found at once in the collection.
  Clear();
}

bool TdxBarItemLinks::DesignMode() const { return barManager_ && barManager_->IsDesigning(); }

int TdxBarItemLinks::RecencyPosition(const TdxBarItemLink* Link) const {
  ApplyRecencyMoves();
  return IndexIn(recencyList_, Link);
}

void TdxBarItemLinks::MoveInRecency(TdxBarItemLink* Link, int Position) {
  if (Link->recencyOwner_ != this) return;
  // A load sends every link to the front or the back: each move would shift the whole list.
  if (listsUpdate_ > 0 && (Position == 0 || Position == static_cast<int>(recencyList_.size()) - 1)) {
    recencyMoves_.emplace_back(Link, Position == 0);
    return;
  }
  int current = RecencyPosition(Link);
  if (current < 0 || current == Position) return;
  recencyList_.erase(recencyList_.begin() + current);
  recencyList_.insert(recencyList_.begin() + Position, Link);
}

void TdxBarItemLinks::ApplyRecencyMoves() const {
  if (recencyMoves_.empty()) return;
  // A link ends where its last move put it: those last sent to the front lead, the latest first;
  // those last sent back close the list, the latest last; the others keep their order between.
  std::unordered_map<const TdxBarItemLink*, size_t> lastMove;
  lastMove.reserve(recencyMoves_.size());
  for (size_t i = 0; i < recencyMoves_.size(); ++i) lastMove[recencyMoves_[i].first] = i;
  std::vector<TdxBarItemLink*> order;
  order.reserve(recencyList_.size());
  for (size_t i = recencyMoves_.size(); i-- > 0;)
    if (auto [link, toFront] = recencyMoves_[i]; toFront && lastMove.at(link) == i) order.push_back(link);
  for (TdxBarItemLink* link : recencyList_)
    if (!lastMove.contains(link)) order.push_back(link);
  for (size_t i = 0; i < recencyMoves_.size(); ++i)
    if (auto [link, toFront] = recencyMoves_[i]; !toFront && lastMove.at(link) == i) order.push_back(link);
  recencyList_.swap(order);
  recencyMoves_.clear();
}

void TdxBarItemLinks::LeaveRecency(TdxBarItemLink* Link) {
  ApplyRecencyMoves();
  Link->recencyOwner_ = nullptr;
  // Links mostly go last first.
  auto it = std::find(recencyList_.rbegin(), recencyList_.rend(), Link);
  if (it != recencyList_.rend()) recencyList_.erase(std::next(it).base());
}

void TdxBarItemLinks::RebuildLists() {
  if (listsUpdate_ > 0) return;
  ApplyRecencyMoves();
  listEntriesVisited_ += Count();
  availableItems_.clear();
  canVisibleItems_.clear();
  visibleItems_.clear();
  bool design = DesignMode();
  // Looked up once for every link, not searched for each: a stored layout may bring many links,
  // and the lists are built again for each one added.
  std::unordered_set<const TCollectionItem*> known;
  known.reserve(recencyList_.size());
  for (TdxBarItemLink* link : recencyList_) known.insert(link);
  for (int i = 0; i < Count(); ++i) {
    // A link not in the recency list is still being made or already going: not yet (or no longer)
    // a TdxBarItemLink to look into.
    TCollectionItem* entry = TCollection::Items(i);
    if (!known.contains(entry)) continue;
    auto* link = static_cast<TdxBarItemLink*>(entry);
    if (!link->item_ || !(design || link->item_->IsVisible()) || link->replaced_) continue;
    link->availableHint_ = static_cast<int>(availableItems_.size());
    availableItems_.push_back(link);
    if (!design && !link->visible_) continue;
    link->canVisibleHint_ = static_cast<int>(canVisibleItems_.size());
    canVisibleItems_.push_back(link);
  }
  TScopeExit hintVisible([this] {
    for (size_t i = 0; i < visibleItems_.size(); ++i) visibleItems_[i]->visibleHint_ = static_cast<int>(i);
  });
  if (design || recentItemCount_ < 1) {
    visibleItems_ = canVisibleItems_;
    return;
  }
  std::unordered_map<const TdxBarItemLink*, size_t> canVisibleIndex;
  canVisibleIndex.reserve(canVisibleItems_.size());
  for (size_t i = 0; i < canVisibleItems_.size(); ++i) canVisibleIndex.emplace(canVisibleItems_[i], i);
  for (TdxBarItemLink* link : recencyList_) {
    if (static_cast<int>(visibleItems_.size()) >= recentItemCount_) break;
    if (canVisibleIndex.contains(link)) visibleItems_.push_back(link);
  }
  std::sort(visibleItems_.begin(), visibleItems_.end(),
            [&canVisibleIndex](TdxBarItemLink* a, TdxBarItemLink* b) {
              return canVisibleIndex.at(a) < canVisibleIndex.at(b);
            });
}

void TdxBarItemLinks::EndListsUpdate(bool RebuildWindow) {
  if (--listsUpdate_ > 0) return;
  RebuildLists();
  if (TCustomdxBarControl* bar = BarControl(); RebuildWindow && bar && bar->HandleAllocated() && !assigning_)
    bar->Rebuild();
}

void TdxBarItemLinks::SetRecentItemCount(int Value) {
  savedRecentItemCount_ = recentItemCount_;
  recentItemCount_ = UsesRecentItems() ? Value : -1;
  RebuildLists();
}

void TdxBarItemLinks::RestoreRecentItemCount() {
  recentItemCount_ = savedRecentItemCount_;
  RebuildLists();
}

int TdxBarItemLinks::CalcRecentItemCount() const {
  if (!UsesRecentItems()) return -1;
  ApplyRecencyMoves();
  int least = INT_MAX;
  int most = 0;
  for (const TdxBarItemLink* link : canVisibleItems_) {
    least = std::min(least, link->useCount_);
    most = std::max(most, link->useCount_);
  }
  if (canVisibleItems_.empty()) return -1;
  int percents = barManager_ ? barManager_->MostRecentItemsPercents() : 100;
  // Counts read from a stored layout may lie anywhere in the integers: the spread between them is
  // taken wider than an int.
  long long spread = static_cast<long long>(most) - least;
  int threshold =
      static_cast<int>(std::clamp<long long>(least + spread * (100 - percents) / 100, INT_MIN, INT_MAX));
  int result = 0;
  int last = std::min(static_cast<int>(canVisibleItems_.size()), static_cast<int>(recencyList_.size())) - 1;
  for (int position = last; position >= 0; --position) {
    const TdxBarItemLink* link = recencyList_[position];
    if (link->useCount_ >= threshold && link->Collection() == this) {
      result = position + 1;
      break;
    }
  }
  return result == static_cast<int>(canVisibleItems_.size()) ? -1 : result;
}

void TdxBarItemLinks::CompactRecencyList() {
  // The links that can show come first, each group in its recency order.
  ApplyRecencyMoves();
  std::stable_partition(recencyList_.begin(), recencyList_.end(), [this](const TdxBarItemLink* link) {
    return HintedIndex(canVisibleItems_, link->canVisibleHint_, link) >= 0;
  });
}

void TdxBarItemLinks::SettleLoadedUsage(bool ApplyVisible) {
  BeginListsUpdate();
  TScopeExit rebuild([this] { EndListsUpdate(false); });
  for (int i = Count() - 1; i >= 0; --i)
    if (Items(i)->item_) Items(i)->ResetUsage();
  if (ApplyVisible) ApplyLoadedVisible();
  // By stored position, then by index: each link takes its place in the recency list.
  std::vector<std::pair<int, int>> stored;
  for (int i = 0; i < Count(); ++i)
    if (int position = Items(i)->recentIndex_; position >= 0 && position < Count())
      stored.emplace_back(position, i);
  std::sort(stored.begin(), stored.end());
  for (auto [position, i] : stored) {
    TdxBarItemLink* link = Items(i);
    link->useCount_ = link->loadedUseCount_;
    MoveInRecency(link, std::min(position, static_cast<int>(recencyList_.size()) - 1));
    link->recentIndex_ = -1;
  }
}

void TdxBarItemLinks::ApplyLoadedVisible() {
  for (int i = 0; i < Count(); ++i) Items(i)->SetVisible(Items(i)->loadedVisible_);
}

void TdxBarItemLinks::CopyUsageFrom(TdxBarItemLinks* Other) {
  for (int i = 0; i < std::min(Count(), Other->Count()); ++i)
    Items(i)->mostRecentlyUsed_ = Other->Items(i)->mostRecentlyUsed_;
  SettleLoadedUsage(false);
  CompactRecencyList();
}

bool TdxBarItemLinks::UsesRecentItems() const {
  if (barManager_ && barManager_->Style() == bmsStandard) return false;
  return useRecentItems_;
}

bool TdxBarItemLinks::IsToolbarLinks() const { return dynamic_cast<TdxBar*>(owner_) != nullptr; }

bool TdxBarItemLinks::ContainsItem(const TdxBarItem* Item) const {
  std::unordered_set<const TdxBarItemLinks*> walked;
  return LinksReachItem(this, Item, walked);
}

void TdxBarItemLinks::Assign(TPersistent* Source) {
  // A maximized MDI child's system-menu entry stays first in the main menu bar.
  TdxBarItem* systemMenu = Count() > 0 && IsSystemMenuItem(Items(0)->Item()) ? Items(0)->Item() : nullptr;
  TValueScope assigning(assigning_, true);
  TScopeExit applyVisible([this, systemMenu] {
    assigning_ = false;
    ApplyLoadedVisible();
    if (!systemMenu || (Count() > 0 && Items(0)->Item() == systemMenu)) return;
    TdxBarItemLink* link = Add();
    link->SetItem(systemMenu);
    link->SetIndex(0);
  });
  inherited::Assign(Source);
}

void TdxBarItemLinks::Update(TCollectionItem* Item) {
  inherited::Update(Item);
  if (barManager_) barManager_->DesignerModified();
  RebuildLists();
  if (OnChange) OnChange(this);
}

namespace {

// The link lists being searched for a shortcut: a drop-down menu may hold the button that drops it.
// Kept apart from the lists, which a click may free.
std::vector<const TdxBarItemLinks*>& ShortCutSearches() {
  static std::vector<const TdxBarItemLinks*> searches;
  return searches;
}

}  // namespace

bool TdxBarItemLinks::FindShortCut(TShortCut ShortCut) {
  auto& searches = ShortCutSearches();
  if (ShortCut == 0 || std::find(searches.begin(), searches.end(), this) != searches.end()) return false;
  searches.push_back(this);
  TScopeExit searched([&searches] { searches.pop_back(); });
  // Runs for every key typed into the form: the short cut is compared before anything dearer. A
  // click may change the links, so nothing of them is touched after it.
  for (size_t i = 0; i < availableItems_.size(); ++i) {
    TdxBarItem* item = availableItems_[i]->item_;
    TdxBarItemLinks* nested = item->ItemLinks();
    TdxBarItemLinks* dropped = nested ? nullptr : item->DropDownLinks();
    if (!nested && !dropped && item->ShortCut() != ShortCut) continue;
    if (!item->Enabled()) continue;
    if (nested) {
      if (nested->FindShortCut(ShortCut)) return true;
    } else if (item->ShortCut() == ShortCut && item->CanClick()) {
      item->Click();
      return true;
    } else if (dropped && dropped->FindShortCut(ShortCut)) {
      return true;
    }
  }
  return false;
}

bool TdxBarItemLinks::MatchesAccelerator(const TdxBarItemLink* Link, WORD Key, TShiftState Shift) {
  Char accelerator = AcceleratorOf(Link->Caption());
  if (accelerator == 0) return false;
  Char lower = AnsiLowerCase(String(1, accelerator))[0];
  // An upper-case accelerator answers with or without Shift.
  if (lower != accelerator) Shift.Exclude(ssShift);
  if (lower >= u'0' && lower <= u'9') return Key == lower && Shift.Empty();
  SHORT scan = VkKeyScan(lower);
  if (scan == -1 || (scan & 0xFF) != Key) return false;
  int shiftFlags = (scan >> 8) & 0xFF;
  TShiftState needed;
  if (shiftFlags & 1) needed.Include(ssShift);
  if (shiftFlags & 2) needed.Include(ssCtrl);
  return needed == Shift;
}

TdxBarItemLink* TdxBarItemLinks::FindAccelerated(WORD Key, TShiftState Shift, TdxBarItemLink* StartLink) {
  Shift.Exclude(ssAlt);
  auto matches = [&](TdxBarItemLink* link) {
    return link->item_->HasAccelerator(link) && MatchesAccelerator(link, Key, Shift);
  };
  if (IsToolbarLinks()) {
    // A toolbar searches its selectable links, from the one after StartLink (or the first) round.
    if (!barControl_ || !barControl_->HandleAllocated() || !IsWindowVisible(barControl_->Handle())) return nullptr;
    TdxBarItemLink* first = StartLink ? NextSelectable(StartLink) : FirstSelectable();
    for (TdxBarItemLink* link = first; link;) {
      if (matches(link)) return link;
      link = NextSelectable(link);
      if (link == first) break;
    }
    return nullptr;
  }
  const auto& links = canVisibleItems_;
  if (links.empty()) return nullptr;
  int count = static_cast<int>(links.size());
  int start = StartLink ? IndexIn(links, StartLink) : 0;
  if (start < 0) start = 0;
  for (int step = 1; step <= count; ++step) {
    TdxBarItemLink* link = links[(start + step) % count];
    if (matches(link)) return link;
  }
  return nullptr;
}

int TdxBarItemLinks::LastFullyVisibleIndex() const {
  int count = static_cast<int>(visibleItems_.size());
  if (!IsToolbarLinks() || !barControl_) return count;
  RECT client = barControl_->ClientRect();
  for (int i = 0; i < count; ++i) {
    // A link of an item class nobody registered shows nothing: it takes no room, so it cannot be
    // where the bar runs out of room.
    if (!visibleItems_[i]->Control()) continue;
    const RECT& r = visibleItems_[i]->ItemRect();
    if (IsRectEmpty(&r) || r.left < client.left || r.top < client.top || r.right > client.right ||
        r.bottom > client.bottom)
      return i;
  }
  return count;
}

namespace {

bool LinkSelectable(const TdxBarItemLink* Link) { return Link->Control() && Link->Control()->CanSelect(); }

}  // namespace

TdxBarItemLink* TdxBarItemLinks::FirstSelectable() const {
  int last = LastFullyVisibleIndex();
  for (int i = 0; i < last; ++i)
    if (LinkSelectable(visibleItems_[i])) return visibleItems_[i];
  return nullptr;
}

TdxBarItemLink* TdxBarItemLinks::LastSelectable() const {
  for (int i = LastFullyVisibleIndex() - 1; i >= 0; --i)
    if (LinkSelectable(visibleItems_[i])) return visibleItems_[i];
  return nullptr;
}

TdxBarItemLink* TdxBarItemLinks::StepSelectable(TdxBarItemLink* Link, int Direction) const {
  int count = LastFullyVisibleIndex();
  if (count == 0) return nullptr;
  int start = IndexIn(visibleItems_, Link);
  if (start < 0 || start >= count) return Direction > 0 ? FirstSelectable() : LastSelectable();
  for (int step = 1; step <= count; ++step) {
    TdxBarItemLink* candidate = visibleItems_[((start + Direction * step) % count + count) % count];
    if (LinkSelectable(candidate)) return candidate;
  }
  return nullptr;
}

TdxBarItemLink* TdxBarItemLinks::NextSelectable(TdxBarItemLink* Link) const { return StepSelectable(Link, 1); }

TdxBarItemLink* TdxBarItemLinks::PrevSelectable(TdxBarItemLink* Link) const { return StepSelectable(Link, -1); }
