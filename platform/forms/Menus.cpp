/*
 * Keeps trees of menu items and turns clicks, short cut keys and pop-up choices into handler or
 * action calls. A menu creates one hidden root item, and only that root stores the menu pointer,
 * so an item finds its menu by climbing its parents. A parent's list and its children's parent
 * pointers change together, which lets either side be destroyed first. An item with an action
 * holds copies of the action's values. They are refreshed before a pop-up is tracked and before a
 * short cut is judged, so these paths see current states.
 */
#include "platform/forms/Menus.h"

#include <algorithm>

#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/MenuLoop.h"
#include "platform/rtl/StrUtils.h"

TRENVIK_IMPLEMENT_CLASS(TMenuActionLink)

TRENVIK_PUBLISHED(TMenuItem) {
  P.Property("Action", &TMenuItem::Action, &TMenuItem::SetAction);
  P.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
  // Each Default given here equals the field's initialiser in the header (Enabled true, ImageIndex
  // -1, ShortCut 0); change the two together.
  P.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
  P.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
  P.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
  P.Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false);
  P.Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false);
  P.Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).Default(0);
  P.Property("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck).Default(false);
  P.Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
  P.Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex).Default(-1);
  P.Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Default(0);
  P.Property("Bitmap", &TMenuItem::Bitmap, &TMenuItem::SetBitmap).Stored(&TMenuItem::HasBitmap);
  P.Event("OnClick", &TMenuItem::OnClick);
  P.Event("OnMeasureItem", &TMenuItem::OnMeasureItem);
  P.Event("OnDrawItem", &TMenuItem::OnDrawItem);
}

TRENVIK_PUBLISHED(TMenu) {
  P.Property("Images", &TMenu::Images, &TMenu::SetImages);
  P.Property("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw).Default(false);
}

TRENVIK_PUBLISHED(TPopupMenu) {
  P.Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft);
  P.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
  P.Event("OnPopup", &TPopupMenu::OnPopup);
}

TRENVIK_IMPLEMENT_CLASS(TMainMenu)

// --- TMenuActionLink ---

void TMenuActionLink::Change() {
  TBasicActionLink::Change();
  // Passing false makes the action's values overwrite the item's own, unlike the first attachment
  // during loading.
  client_->ActionChange(Action(), false);
}

// --- TMenuItem ---

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  Destroying();
  // Leaving the parent's list here keeps it free of dangling pointers, and it is also what
  // shortens the list in Delete and Clear.
  if (parent_) parent_->Remove(this);
  // Sub-items owned by a form are freed by it too: let go of them first.
  while (!items_.empty()) {
    TMenuItem* item = items_.back();
    items_.pop_back();
    // With the parent pointer cleared, the child's destructor skips Remove, which would throw
    // because the child is already off the list.
    item->parent_ = nullptr;
    // A child whose own destruction has begun is only detached, so it is not freed twice.
    if (!item->ComponentState().Contains(csDestroying)) delete item;
  }
}

TMenuItem* TMenuItem::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EMenuError("Menu index out of range");
  return items_[static_cast<size_t>(Index)];
}

int TMenuItem::IndexOf(TMenuItem* Item) const {
  auto it = std::find(items_.begin(), items_.end(), Item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

int TMenuItem::MenuIndex() const { return parent_ ? parent_->IndexOf(const_cast<TMenuItem*>(this)) : -1; }

void TMenuItem::SetMenuIndex(int Value) {
  if (!parent_) return;
  TMenuItem* p = parent_;
  // Removal comes first, so the upper bound below is the count without this item: in a menu of
  // four, a Value of 9 is clamped to 3, the last place.
  p->Remove(this);
  p->Insert(std::clamp(Value, 0, p->Count()), this);
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (!Item) return;
  // An item has one parent at a time; it must be removed from the old one before it joins another.
  // An Index equal to Count() appends.
  if (Item->parent_) throw EMenuError("Menu inserted twice");
  if (Index < 0 || Index > Count()) throw EMenuError("Menu index out of range");
  items_.insert(items_.begin() + Index, Item);
  Item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  int i = IndexOf(Item);
  if (i < 0) throw EMenuError("Sub-menu is not in menu");
  items_.erase(items_.begin() + i);
  Item->parent_ = nullptr;
}

void TMenuItem::Delete(int Index) { delete Items(Index); }

// The loop ends because each deleted item takes itself off items_ in its destructor.
void TMenuItem::Clear() {
  while (!items_.empty()) delete items_.back();
}

TMenuItem* TMenuItem::Find(const String& ACaption) const {
  // Marks are stripped from both sides, so "&Файл" finds "Файл". Only direct sub-items are
  // searched, and the first match wins.
  String wanted = StripHotkey(ACaption);
  for (TMenuItem* item : items_)
    if (AnsiSameText(StripHotkey(item->caption_), wanted)) return item;
  return nullptr;
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* item = this;
  while (item->parent_) item = item->parent_;
  // The topmost item has a menu pointer only if a menu made it, so a detached tree gives nullptr.
  return item->menu_;
}

void TMenuItem::SetCaption(const String& Value) { caption_ = Value; }
void TMenuItem::SetShortCut(TShortCut Value) { shortCut_ = Value; }
void TMenuItem::SetEnabled(bool Value) { enabled_ = Value; }
void TMenuItem::SetVisible(bool Value) { visible_ = Value; }
void TMenuItem::SetImageIndex(int Value) { imageIndex_ = Value; }

void TMenuItem::SetChecked(bool Value) {
  checked_ = Value;
  // Unchecking leaves the siblings alone, so a radio group may have no checked item.
  if (Value && radioItem_) TurnSiblingsOff();
}

// Siblings count as one group when they are radio items with the same GroupIndex. Writing checked_
// directly keeps this from calling back into SetChecked.
void TMenuItem::TurnSiblingsOff() {
  if (!parent_) return;
  for (TMenuItem* item : parent_->items_)
    if (item != this && item->radioItem_ && item->groupIndex_ == groupIndex_) item->checked_ = false;
}

void TMenuItem::SetDefault(bool Value) {
  if (Value && parent_)
    for (TMenuItem* item : parent_->items_) item->default_ = false;
  default_ = Value;
}

TBitmap* TMenuItem::Bitmap() {
  if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
  return bitmap_.get();
}

void TMenuItem::SetBitmap(TBitmap* Value) { Bitmap()->Assign(Value); }

// Reading Bitmap() creates an empty picture, so existence alone does not count as having one; this
// also decides whether the property is stored.
bool TMenuItem::HasBitmap() const { return bitmap_ && !bitmap_->Empty(); }

TCustomImageList* TMenuItem::GetImageList() const {
  if (TMenu* menu = GetParentMenu()) return menu->Images();
  return nullptr;
}

void TMenuItem::SetAction(TBasicAction* Value) {
  // Dropping the link leaves the values copied from the action in place.
  if (!Value) {
    actionLink_.reset();
    return;
  }
  if (!actionLink_) actionLink_ = std::make_unique<TMenuActionLink>(this);
  actionLink_->SetAction(Value);
  // While loading, values that were already read from the stream take precedence over the
  // action's.
  ActionChange(Value, ComponentState().Contains(csLoading));
  Value->FreeNotification(this);
}

void TMenuItem::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (!action) return;
  // With CheckDefaults, a field takes the action's value only while it still has its default. An
  // item loaded with the caption "Open" and short cut 0 keeps "Open" but takes the action's short
  // cut; a loaded Enabled of false stays false.
  if (!CheckDefaults || caption_.empty()) caption_ = action->Caption();
  if (!CheckDefaults || !checked_) SetChecked(action->Checked());
  if (!CheckDefaults || enabled_) enabled_ = action->Enabled();
  if (!CheckDefaults || hint_.empty()) hint_ = action->Hint();
  if (!CheckDefaults || imageIndex_ < 0) imageIndex_ = action->ImageIndex();
  if (!CheckDefaults || shortCut_ == 0) shortCut_ = action->ShortCut();
  if (!CheckDefaults || visible_) visible_ = action->Visible();
}

void TMenuItem::InitiateAction() {
  if (actionLink_) actionLink_->Update();
}

void TMenuItem::Click() {
  if (!enabled_) return;
  // An item with an action does not toggle itself, since its check mark follows the action. The
  // toggle comes before the handler, which therefore sees the new state.
  if (autoCheck_ && !(actionLink_ && actionLink_->Action())) SetChecked(!checked_);
  if (OnClick)
    OnClick(this);
  else if (actionLink_ && !ComponentState().Contains(csDesigning))
    actionLink_->Execute(this);
}

TComponent* TMenuItem::GetParentComponent() const {
  // Top-level items name the menu as their parent rather than the hidden root; SetParentComponent
  // makes the reverse translation.
  if (parent_ && parent_->menu_) return parent_->menu_;
  return parent_;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  // Detaching first is required because Insert rejects an item that has a parent. A Value that is
  // neither item nor menu leaves it detached.
  if (parent_) parent_->Remove(this);
  if (auto* item = dynamic_cast<TMenuItem*>(Value))
    item->Add(this);
  else if (auto* menu = dynamic_cast<TMenu*>(Value))
    menu->Items()->Add(this);
}

void TMenuItem::ReadState(TReader* Reader) {
  if (!parent_) SetParentComponent(Reader->Parent());
  inherited::ReadState(Reader);
}

void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent*) {
  for (TMenuItem* item : items_) Proc(item);
}

void TMenuItem::SetChildOrder(TComponent* Child, int Order) {
  if (auto* item = dynamic_cast<TMenuItem*>(Child); item && item->parent_ == this) item->SetMenuIndex(Order);
}

void TMenuItem::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Without this, the link would go on pointing at a destroyed action.
  if (Operation == opRemove && actionLink_ && AComponent == actionLink_->Action()) actionLink_.reset();
}

// --- TMenu ---

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(this)) { items_->menu_ = this; }

TMenu::~TMenu() {
  Destroying();
  SetImages(nullptr);
}

void TMenu::SetImages(TCustomImageList* Value) {
  if (Value == images_) return;
  images_ = Value;
}

namespace {
// Depth-first search in menu order: an item is tested before its sub-items, and disabled items
// match too.
TMenuItem* FindShortCutIn(TMenuItem* Parent, TShortCut Key) {
  for (int i = 0; i < Parent->Count(); ++i) {
    TMenuItem* item = Parent->Items(i);
    if (item->ShortCut() == Key) return item;
    if (TMenuItem* found = FindShortCutIn(item, Key)) return found;
  }
  return nullptr;
}
}  // namespace

// Zero is the short cut of items that have none, so searching for it would match the first of
// those.
TMenuItem* TMenu::FindShortCut(TShortCut Key) const { return Key ? FindShortCutIn(items_, Key) : nullptr; }

bool TMenu::IsShortCut(TWMKey& Message) {
  TMenuItem* item = FindShortCut(ShortCutFromMessage(Message));
  if (!item) return false;
  // The action is updated before the tests below, so they judge the item's current state.
  // Returning false lets the caller offer the key to the next menu or action list.
  item->InitiateAction();
  // A hidden or disabled item (or one under a disabled parent) does not take the key.
  for (TMenuItem* p = item; p && p != items_; p = p->Parent())
    if (!p->Enabled() || !p->Visible()) return false;
  item->Click();
  return true;
}

void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) { items_->GetChildren(Proc, Root); }

void TMenu::SetChildOrder(TComponent* Child, int Order) { items_->SetChildOrder(Child, Order); }

// --- TPopupMenu ---

namespace {
// Covers every level, so sub-menus are up to date before they open.
void InitiateActions(TMenuItem* Parent) {
  for (int i = 0; i < Parent->Count(); ++i) {
    Parent->Items(i)->InitiateAction();
    InitiateActions(Parent->Items(i));
  }
}
}  // namespace

void TPopupMenu::DoPopup(TObject* Sender) {
  if (OnPopup) OnPopup(Sender);
}

void TPopupMenu::Popup(int X, int Y) {
  // OnPopup runs first, so items it adds or gives an action are included in the refresh that
  // follows.
  DoPopup(this);
  InitiateActions(Items());
  TMenuTrackResult result = TrackPopupMenuItems(Items(), POINT{X, Y}, alignment_);
  // Chosen is null when the menu closes without a choice.
  if (result.Chosen) result.Chosen->Click();
}
