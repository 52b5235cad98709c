/*
 * Turns a tree of client items into the menu items or tool buttons of a bar. A bar item and its
 * bar point at each other, and both ends of that link have to be set and cleared together. A
 * change to a client item climbs through the owning collections to the bar item, whose bar then
 * drops what it built and builds everything again. Nothing is built while a bar is loading or
 * being destroyed, so Loaded does the first build.
 */
#include "platform/forms/ActnMan.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Menus.h"

TRENVIK_PUBLISHED(TActionClientItem) {
  P.Property("Action", &TActionClientItem::Action, &TActionClientItem::SetAction);
  P.Property("Caption", &TActionClientItem::Caption, &TActionClientItem::SetCaption);
  P.Property("ShowCaption", &TActionClientItem::ShowCaption, &TActionClientItem::SetShowCaption)
      .Default(true);
  P.Property("Visible", &TActionClientItem::Visible, &TActionClientItem::SetVisible).Default(true);
  P.Property("Items", &TActionClientItem::Items, &TActionClientItem::SetItems);
}

TRENVIK_IMPLEMENT_CLASS(TActionClients)

TRENVIK_PUBLISHED(TActionBarItem) {
  P.Property("Items", &TActionBarItem::Items, &TActionBarItem::SetItems);
  P.Property("ActionBar", &TActionBarItem::ActionBar, &TActionBarItem::SetActionBar);
}

TRENVIK_IMPLEMENT_CLASS(TActionBars)

TRENVIK_PUBLISHED(TActionManager) {
  P.Property("ActionBars", &TActionManager::ActionBars, &TActionManager::SetActionBars);
}

TRENVIK_IMPLEMENT_CLASS(TActionMainMenuBar)
// An action tool bar is made flat, listed and captioned: those are its stream defaults.
TRENVIK_PUBLISHED(TActionToolBar) {
  P.Property("Flat", &TActionToolBar::Flat, &TActionToolBar::SetFlat).Default(true);
  P.Property("List", &TActionToolBar::List, &TActionToolBar::SetList).Default(true);
  P.Property("ShowCaptions", &TActionToolBar::ShowCaptions, &TActionToolBar::SetShowCaptions).Default(true);
}

// --- Client items ---

TActionClientItem::TActionClientItem(TCollection* Collection)
    : TCollectionItem(Collection), items_(std::make_unique<TActionClients>(this)) {}

TActionClientItem::~TActionClientItem() { items_.reset(); }

void TActionClientItem::SetAction(TContainedAction* Value) {
  action_ = Value;
  Changed(false);
}

void TActionClientItem::SetCaption(const String& Value) {
  caption_ = Value;
  Changed(false);
}

// Only a TCustomAction has a caption to fall back on; another contained action, or none, gives an
// empty string. IsSeparator tests this result, so an action captioned "-" makes a separator as
// well.
String TActionClientItem::ShownCaption() const {
  if (!caption_.empty()) return caption_;
  auto* a = dynamic_cast<TCustomAction*>(action_.Get());
  return a ? a->Caption() : String();
}

void TActionClientItem::SetShowCaption(bool Value) {
  showCaption_ = Value;
  Changed(false);
}

void TActionClientItem::SetVisible(bool Value) {
  visible_ = Value;
  Changed(false);
}

void TActionClientItem::SetItems(TActionClients* Value) { items_->Assign(Value); }

bool TActionClientItem::HasItems() const { return items_ && items_->Count() > 0; }

void TActionClientItem::ForgetAction(TContainedAction* Action) {
  // Writes the field directly instead of through SetAction, so no Changed, and hence no rebuild,
  // follows from a match.
  if (action_ == Action) action_ = nullptr;
  for (int i = 0; i < items_->Count(); ++i) items_->Items(i)->ForgetAction(Action);
}

TActionClients::TActionClients(TPersistent* AOwner)
    : TOwnedCollection(AOwner, TActionClientItem::StaticClass()) {}

// The changed item is ignored: one change rebuilds the whole bar. For a sub-item, the owner is
// first its parent item, then that item's collection's owner, and so on until a TActionBarItem
// ends the loop. An item outside a collection gives a null owner and nothing happens.
void TActionClients::Update(TCollectionItem*) {
  // Up through the items to the bar item, whose bar shows them.
  TPersistent* owner = GetOwner();
  while (auto* item = dynamic_cast<TActionClientItem*>(owner))
    owner = item->Collection() ? item->Collection()->Owner() : nullptr;
  if (auto* bar = dynamic_cast<TActionBarItem*>(owner))
    if (TCustomActionBarSite* site = bar->Site()) site->RebuildItems();
}

// --- Bar items ---

TActionBarItem::TActionBarItem(TCollection* Collection)
    : TCollectionItem(Collection), items_(std::make_unique<TActionClients>(this)) {}

TActionBarItem::~TActionBarItem() {
  // Unlinking first makes Site() null, so a change raised while the items are freed finds no bar
  // to rebuild.
  SetActionBar(nullptr);
  items_.reset();
}

TCustomActionBarSite* TActionBarItem::Site() const { return dynamic_cast<TCustomActionBarSite*>(actionBar_.Get()); }

void TActionBarItem::SetActionBar(TControl* Value) {
  if (Value == actionBar_) return;
  // Has to come before actionBar_ is overwritten, because Site() finds the old bar through it.
  if (TCustomActionBarSite* old = Site()) old->client_ = nullptr;
  // A control that is not an action bar site is stored as null, not refused with an error.
  actionBar_ = dynamic_cast<TCustomActionBarSite*>(Value) ? Value : nullptr;
  if (TCustomActionBarSite* site = Site()) {
    // A bar shows one item; an earlier item naming the same bar lets go of it, or it would keep
    // a pointer to the bar past the bar's end.
    if (site->client_ && site->client_ != this) site->client_->actionBar_ = nullptr;
    site->client_ = this;
    site->RebuildItems();
  }
}

TActionManager* TActionBarItem::ActionManager() const {
  auto* bars = dynamic_cast<TActionBars*>(Collection());
  return bars ? bars->Manager() : nullptr;
}

TActionBars::TActionBars(TActionManager* AOwner)
    : TOwnedCollection(AOwner, TActionBarItem::StaticClass()), manager_(AOwner) {}

// --- The manager ---

TActionManager::TActionManager(TComponent* AOwner)
    : TCustomActionList(AOwner), actionBars_(std::make_unique<TActionBars>(this)) {}

TActionManager::~TActionManager() {
  Destroying();
  actionBars_.reset();
}

void TActionManager::RebuildBars() {
  for (int i = 0; i < actionBars_->Count(); ++i)
    if (TCustomActionBarSite* site = actionBars_->Items(i)->Site()) site->RebuildItems();
}

void TActionManager::ActionRemoved(TContainedAction* Action) {
  // reset() nulls the pointer before it deletes the collection, so a removal that arrives while
  // the bars are going returns here.
  if (!actionBars_) return;
  for (int b = 0; b < actionBars_->Count(); ++b) {
    TActionClients* items = actionBars_->Items(b)->Items();
    for (int i = 0; i < items->Count(); ++i) items->Items(i)->ForgetAction(Action);
  }
}

void TActionManager::Loaded() {
  inherited::Loaded();
  // A bar that is itself still loading ignores this and builds in its own Loaded; one that has
  // already loaded is built here.
  RebuildBars();
}

// The site is the second base of both bars, so it is destroyed before the control base and the bar
// item lets go while the control part still exists.
TCustomActionBarSite::~TCustomActionBarSite() {
  if (client_) client_->actionBar_ = nullptr;
}

namespace {
bool LoadingOrGoing(TComponent* C) {
  return C->ComponentState().Contains(csLoading) || C->ComponentState().Contains(csDestroying);
}
}  // namespace

// --- The main menu bar ---

TActionMainMenuBar::TActionMainMenuBar(TComponent* AOwner)
    : TCustomMenuBar(AOwner), root_(new TMenuItem(this)) {
  SetControlStyle(ControlStyle() + TControlStyle{csActionClient});
}

TActionMainMenuBar::~TActionMainMenuBar() { Destroying(); }

void TActionMainMenuBar::Loaded() {
  inherited::Loaded();
  RebuildItems();
}

// The action is set first, so the item's own caption replaces the one taken from it: action "Open"
// with item caption "Open file" shows "Open file". Visible is only ever turned off here, which
// leaves a visible item with its action's own visibility. The recursion ends at items without
// sub-items.
void TActionMainMenuBar::AddItems(TMenuItem* Parent, TActionClients* Items) {
  for (int i = 0; i < Items->Count(); ++i) {
    TActionClientItem* client = Items->Items(i);
    auto* item = new TMenuItem(this);
    if (client->Action()) item->SetAction(client->Action());
    if (!client->Caption().empty()) item->SetCaption(client->Caption());
    if (!client->Visible()) item->SetVisible(false);
    Parent->Add(item);
    AddItems(item, client->Items());
  }
}

void TActionMainMenuBar::RebuildItems() {
  if (LoadingOrGoing(this)) return;
  root_->Clear();
  if (ActionClient()) AddItems(root_, ActionClient()->Items());
  Invalidate();
}

namespace {
// What the bar shows of its items: the bar is repainted only when that changed.
struct TShownItem {
  String Caption;
  bool Enabled, Visible;
  bool operator==(const TShownItem&) const = default;
};

// Takes the top level only, since sub-items are not drawn on the bar itself and a change in them
// needs no repaint.
std::vector<TShownItem> Shown(TMenuItem* Root) {
  std::vector<TShownItem> shown;
  for (int i = 0; i < Root->Count(); ++i)
    shown.push_back({Root->Items(i)->Caption(), Root->Items(i)->Enabled(), Root->Items(i)->Visible()});
  return shown;
}

void InitiateItems(TMenuItem* Parent) {
  for (int i = 0; i < Parent->Count(); ++i) {
    Parent->Items(i)->InitiateAction();
    InitiateItems(Parent->Items(i));
  }
}
}  // namespace

void TActionMainMenuBar::InitiateAction() {
  // The snapshot has to precede the updates. If an update disables one top-level item, its Enabled
  // differs between the two lists and the bar is repainted; with equal lists an idle cycle costs
  // no painting.
  std::vector<TShownItem> before = Shown(root_);
  InitiateItems(root_);
  if (Shown(root_) != before) Invalidate();
}

// --- The tool bar ---

TActionToolBar::TActionToolBar(TComponent* AOwner) : TToolBar(AOwner) {
  // These three must agree with the published defaults above, because a value equal to its default
  // is left out of the stream and is then whatever the constructor made it.
  SetShowCaptions(true);
  SetList(true);
  SetFlat(true);
  SetEdgeBorders({});
}

TActionToolBar::~TActionToolBar() {
  // From here on LoadingOrGoing is true, so a rebuild requested during the teardown creates no new
  // buttons.
  Destroying();
  dropDown_.reset();
}

void TActionToolBar::Loaded() {
  inherited::Loaded();
  RebuildItems();
}

// buttons_ holds one entry per item, separators and hidden ones included, so an index here matches
// the index in the bar's items. Only an index out of range, or a bar not yet built, gives nullptr.
TToolButton* TActionToolBar::ItemButton(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(buttons_.size())) return nullptr;
  return buttons_[static_cast<size_t>(Index)];
}

void TActionToolBar::RebuildItems() {
  if (LoadingOrGoing(this)) return;
  for (TToolButton* b : buttons_) delete b;
  buttons_.clear();
  if (!ActionClient()) return;
  if (TActionManager* m = ActionManager()) SetImages(m->Images());
  TActionClients* items = ActionClient()->Items();
  for (int i = 0; i < items->Count(); ++i) {
    TActionClientItem* client = items->Items(i);
    auto* b = new TToolButton(this);
    buttons_.push_back(b);
    if (client->IsSeparator()) {
      b->SetStyle(tbsSeparator);
    } else {
      if (client->Action()) b->SetAction(client->Action());
      if (!client->Caption().empty()) b->SetCaption(client->Caption());
      b->SetShowCaption(client->ShowCaption());
      // The handler keeps bare pointers to the button and the item, so it depends on the bar being
      // rebuilt when its items change.
      if (client->HasItems()) b->OnClick = [this, b, client](TObject*) { DropDown(b, client); };
    }
    if (!client->Visible()) b->SetVisible(false);
    b->SetParent(this);
  }
  Realign();
  Invalidate();
}

// The sub-items drop down below the button as a menu.
void TActionToolBar::DropDown(TToolButton* Button, TActionClientItem* Item) {
  // Kept in a member so that the menu outlives this call; the next drop-down, or the bar's end,
  // frees it.
  dropDown_ = std::make_unique<TPopupMenu>(nullptr);
  TActionClients* items = Item->Items();
  for (int i = 0; i < items->Count(); ++i) {
    auto* m = new TMenuItem(dropDown_.get());
    if (items->Items(i)->Action()) m->SetAction(items->Items(i)->Action());
    if (!items->Items(i)->Caption().empty()) m->SetCaption(items->Items(i)->Caption());
    dropDown_->Items()->Add(m);
  }
  // The button's bottom left corner: with its top left at (200, 50) on screen and a height of 22,
  // the menu opens at (200, 72).
  POINT p = Button->ClientToScreen(POINT{0, Button->Height()});
  dropDown_->Popup(p.x, p.y);
}

void RegisterActionBarClasses() {
  // The item classes are not listed, as their collections create them from the class they were
  // constructed with.
  RegisterClasses(
      {TActionManager::StaticClass(), TActionMainMenuBar::StaticClass(), TActionToolBar::StaticClass()});
}
