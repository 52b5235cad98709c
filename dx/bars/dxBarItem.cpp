/*
 * Keeps the state of a bar command and passes changes on to the controls that its links show in
 * bars and menus. A setter stores the value, then a ...Changed method walks links_ and tells each
 * link that has a control; only a change of size makes whole bar windows rebuild. While the form
 * loads, setters mostly just store, and Loaded then applies visibility and the action's values. A
 * click goes from Click through DirectClick, which tells the manager first, to DoClick, which
 * picks the item's own handler or its action. The item may have no manager, so barManager_ is
 * tested before use.
 */
#include "dx/bars/dxBarItem.h"

#include <algorithm>
#include <iterator>

#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarItemActionLink.h"
#include "dx/bars/dxBarItemControl.h"
#include "dx/bars/dxBarItemLinks.h"
#include "dx/bars/dxBarManager.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_PUBLISHED(TdxBarItem) {
  P.Property("Align", &TdxBarItem::Align, &TdxBarItem::SetAlign).Default(iaLeft);
  P.Property("Action", &TdxBarItem::Action, &TdxBarItem::SetAction);
  P.Property("Caption", &TdxBarItem::Caption, &TdxBarItem::SetCaption).Stored(&TdxBarItem::IsCaptionStored);
  P.Property("Category", &TdxBarItem::Category, &TdxBarItem::SetCategory).NoDefault();
  P.Property("Description", &TdxBarItem::Description, &TdxBarItem::SetDescription);
  P.Property("Enabled", &TdxBarItem::Enabled, &TdxBarItem::SetEnabled)
      .Default(true)
      .Stored(&TdxBarItem::IsEnabledStored);
  P.Property("HelpContext", &TdxBarItem::HelpContext, &TdxBarItem::SetHelpContext)
      .Default(0)
      .Stored(&TdxBarItem::IsHelpContextStored);
  P.Property("Hint", &TdxBarItem::Hint, &TdxBarItem::SetHint).Stored(&TdxBarItem::IsHintStored);
  P.Property("Visible", &TdxBarItem::Visible, &TdxBarItem::SetVisible).NoDefault().Stored(&TdxBarItem::IsVisibleStored);
  P.Event("OnClick", &TdxBarItem::OnClick).Stored(&TdxBarItem::IsOnClickStored);
  P.Event("OnDestroy", &TdxBarItem::OnDestroy);
}

namespace {

// An owner that is not a form casts to null, and the item then falls back to the first registered
// manager. The result is null when there is none; SetParentComponent can still supply one later.
TdxBarManager* ManagerForItemOwner(TComponent* AOwner) {
  if (TdxBarManager* m = BarManagerByForm(dynamic_cast<TCustomForm*>(AOwner))) return m;
  if (BarManagers() && BarManagers()->Count() > 0) return BarManagers()->Items(0);
  return nullptr;
}

}  // namespace

TdxBarItem::TdxBarItem(TComponent* AOwner) : TComponent(AOwner), barManager_(ManagerForItemOwner(AOwner)) {
  // The manager gets the item while glyph_ is still null and before any derived constructor has
  // run.
  if (barManager_) barManager_->AddItem(this);
  glyph_ = std::make_unique<TBitmap>();
  // Edits of the bitmap itself, including the Assign in SetGlyph, reach the controls through this
  // handler.
  glyph_->OnChange = [this](TObject*) { GlyphChanged(); };
}

TdxBarItem::~TdxBarItem() {
  Destroying();
  if (OnDestroy) OnDestroy(this);
  RemoveTemporaryItem(this);
  // Each collection losing links builds its lists once, not once for each link.
  std::vector<TdxBarItemLinks*> owners;
  // Owners are gathered before any link is deleted, each once: three links in one collection and
  // one in another give two entries.
  for (TdxBarItemLink* link : links_)
    if (TdxBarItemLinks* owner = link->Owner();
        owner && std::find(owners.begin(), owners.end(), owner) == owners.end())
      owners.push_back(owner);
  // The deletion loop below ends only if each deleted link leaves links_, which is what RemoveLink
  // is for.
  for (TdxBarItemLinks* owner : owners) owner->BeginListsUpdate();
  while (!links_.empty()) delete links_.back();
  for (TdxBarItemLinks* owner : owners) owner->EndListsUpdate(true);
  if (barManager_) barManager_->RemoveItem(this);
  // The bitmap is freed as a member after this body, so it must no longer be able to call back
  // into the item.
  glyph_->OnChange = nullptr;
}

TdxBarItemLink* TdxBarItem::Links(int Index) const {
  if (Index < 0 || Index >= LinkCount()) return nullptr;
  return links_[Index];
}

void TdxBarItem::RemoveLink(TdxBarItemLink* Link) {
  // Links mostly go last first.
  auto it = std::find(links_.rbegin(), links_.rend(), Link);
  // A reverse iterator's base() lies one past its element, hence the step first: for the last of
  // three links, it.base() is the end and std::next(it).base() is index 2. An unknown link is
  // ignored.
  if (it != links_.rend()) links_.erase(std::next(it).base());
}

void TdxBarItem::RemoveLinksOf(const TdxBarItemLinks* Owner) {
  // Reads each link's Owner, so the links must still be alive here; nothing is freed.
  std::erase_if(links_, [Owner](const TdxBarItemLink* link) { return link->Owner() == Owner; });
}

bool TdxBarItem::HasControls() const {
  for (TdxBarItemLink* link : links_)
    if (link->Control()) return true;
  return false;
}

TdxBarItemLink* TdxBarItem::CurItemLink() const {
  for (TdxBarItemLink* link : links_)
    if (link->Control() && link->Control()->Active()) return link;
  return nullptr;
}

void TdxBarItem::SetAlign(TdxBarItemAlign Value) {
  if (align_ == Value) return;
  align_ = Value;
  // Alignment moves or stretches the control within its row: the bar windows lay out again.
  SizeChanged();
}

void TdxBarItem::SetCaption(const String& Value) {
  if (Value == caption_) return;
  // Decided before caption_ is overwritten, because the test compares the hint with the old
  // caption.
  bool hintFollows =
      HintFollowsCaption() && (hint_.empty() || GetShortHint(hint_) == ::GetPlainCaption(caption_));
  caption_ = Value;
  // A hint read from the form must not be replaced by the caption, whichever is read first.
  if (IsLoading()) return;
  if (hintFollows) {
    String plain = ::GetPlainCaption(caption_);
    // Only the short part changes: with caption "Open" and hint "Open|Opens a file", the new
    // caption "Load" gives "Load|Opens a file".
    hint_ = hint_.find(u'|') != String::npos ? plain + u"|" + GetLongHint(hint_) : plain;
  }
  CaptionChanged();
  CustomizingFormItemChanged();
}

void TdxBarItem::SetCategory(int Value) {
  if (IsLoading()) {
    category_ = Value;
    return;
  }
  // With three categories only 0 to 2 pass. A value of -1 is ignored too, so this setter cannot
  // take a loaded item out of its category.
  if (!barManager_ || Value < 0 || Value >= barManager_->Categories()->Count()) return;
  if (category_ == Value) return;
  category_ = Value;
  barManager_->DesignerModified();
  CustomizingFormItemsChanged();
}

bool TdxBarItem::Enabled() const {
  // enabled_ itself is untouched, so the set state shows again once customizing ends. Items
  // without a category report their real state throughout.
  if (IsDesigning() || !barManager_ || !barManager_->IsCustomizing() || category_ < 0) return enabled_;
  return true;
}

void TdxBarItem::SetEnabled(bool Value) {
  // Compares the field, not Enabled(), which may read true during customizing whatever was set.
  if (enabled_ == Value) return;
  enabled_ = Value;
  if (!IsLoading()) EnabledChanged();
}

void TdxBarItem::SetImageIndex(int Value) {
  if (imageIndex_ == Value) return;
  imageIndex_ = Value;
  GlyphChanged();
}

void TdxBarItem::SetShortCut(TShortCut Value) {
  if (shortCut_ == Value) return;
  shortCut_ = Value;
  if (!IsLoading()) ShortCutChanged();
}

void TdxBarItem::SetVisible(TdxBarItemVisible Value) {
  if (IsLoading()) {
    // visible_ keeps its former value until ApplyLoadedVisible, so no controls are created or
    // destroyed in the middle of reading.
    loadedVisible_ = Value;
    return;
  }
  if (visible_ == Value) return;
  visible_ = Value;
  VisibleChanged();
}

bool TdxBarItem::IsVisible() const {
  if (visible_ == ivAlways) return true;
  return visible_ == ivInCustomizing && barManager_ && (barManager_->IsCustomizing() || barManager_->IsDesigning());
}

void TdxBarItem::Loaded() {
  inherited::Loaded();
  // Must come before ActionChange, which now tests visible_: an ivNever from the form would
  // otherwise still look like the default ivAlways and be replaced by the action's value.
  ApplyLoadedVisible();
  if (Action()) ActionChange(Action(), true);
}

void TdxBarItem::ReadState(TReader* Reader) {
  // The manager is joined before the item's properties are read. Any other parent leaves the
  // current manager in place.
  if (auto* manager = dynamic_cast<TdxBarManager*>(Reader->Parent())) SetParentComponent(manager);
  inherited::ReadState(Reader);
}

void TdxBarItem::ApplyLoadedVisible() {
  if (loadedVisible_ == visible_) return;
  visible_ = loadedVisible_;
  VisibleChanged();
}

void TdxBarItem::VisibleChanged() {
  // At design time the value is only stored, and the links keep their controls.
  if (IsDesigning() || !barManager_) return;
  // The earlier lock state is put back, not simply cleared, so a caller that already holds the
  // lock keeps it, even when something below throws.
  bool locked = barManager_->LockUpdate();
  barManager_->SetLockUpdate(true);
  TScopeExit restore([&] { barManager_->SetLockUpdate(locked); });
  bool visible = IsVisible();
  // A link may leave the list while its collection rebuilds; walk a copy.
  std::vector<TdxBarItemLink*> links = links_;
  for (TdxBarItemLink* link : links) {
    if (TdxBarItemLinks* owner = link->Owner()) owner->RebuildLists();
    if (visible) {
      link->BringToFront(false);
      if (!link->Control()) link->CreateControl();
      if (link->Control()) link->Control()->VisibleChanged();
    } else {
      link->SendToBack();
      if (TdxBarItemControl* control = link->Control()) {
        // The control hears of the change while it still exists; DestroyControl follows.
        control->VisibleChanged();
        link->DestroyControl();
      }
    }
  }
}

template <class Notify>
void TdxBarItem::ForEachControl(Notify notify) {
  // A notification may rebuild a bar window and so replace controls: walk a copy of the links.
  std::vector<TdxBarItemLink*> links = links_;
  // The search compares pointers only, so a link freed by an earlier notification is skipped
  // without being touched.
  for (TdxBarItemLink* link : links)
    if (std::find(links_.begin(), links_.end(), link) != links_.end() && link->Control())
      notify(link, link->Control());
}

void TdxBarItem::SizeChanged() {
  if (IsLoading()) return;
  // Windows are collected first and rebuilt afterwards, since a rebuild can replace the controls
  // being walked. Two links in one window cause one rebuild.
  std::vector<TCustomdxBarControl*> windows;
  ForEachControl([&](TdxBarItemLink*, TdxBarItemControl* control) {
    if (control->Parent() && std::find(windows.begin(), windows.end(), control->Parent()) == windows.end())
      windows.push_back(control->Parent());
  });
  // Rebuilding one window may close another in the list, so each is checked before use.
  for (TCustomdxBarControl* window : windows)
    if (IsBarControlAlive(window)) window->Rebuild();
}

void TdxBarItem::RepaintControls() {
  ForEachControl([](TdxBarItemLink*, TdxBarItemControl* control) { control->Repaint(); });
}

void TdxBarItem::CaptionChanged() {
  ForEachControl([](TdxBarItemLink* link, TdxBarItemControl* control) {
    // A link with its own caption does not show the item's, so its control has nothing to update.
    if (!link->UserDefine().Contains(udCaption)) control->CaptionChanged();
  });
}

void TdxBarItem::EnabledChanged() {
  ForEachControl([](TdxBarItemLink*, TdxBarItemControl* control) { control->EnabledChanged(); });
}

void TdxBarItem::GlyphChanged() {
  ForEachControl([](TdxBarItemLink* link, TdxBarItemControl* control) {
    if (!link->UserDefine().Contains(udGlyph)) control->GlyphChanged();
  });
}

void TdxBarItem::ShortCutChanged() {
  ForEachControl([](TdxBarItemLink*, TdxBarItemControl* control) { control->ShortCutChanged(); });
}

bool TdxBarItem::HasAccelerator(TdxBarItemLink*) const { return Enabled(); }

void TdxBarItem::Click() {
  // CanClick is asked only here; a direct call to DirectClick tests Enabled alone.
  if (CanClick()) DirectClick();
}

void TdxBarItem::DirectClick() {
  if (!Enabled()) return;
  try {
    if (barManager_) {
      // OnClickItem may free the item (with its form): then there is nothing left to click.
      TWeakComponent<TdxBarItem> self(this);
      barManager_->DoClickItem(this);
      if (!self.Get()) return;
    }
    DoClick();
  } catch (...) {
    // Without an Application object nobody can report the error, so it goes on to the caller.
    if (!Application) throw;
    Application->HandleException(this);
  }
}

void TdxBarItem::DoClick() {
  // The action's own handler copied into OnClick runs through the action.
  if (OnClick && !(actionLink_ && actionLink_->IsOnExecuteLinked())) {
    OnClick(this);
    return;
  }
  // Reached when OnClick is empty or is the action's own handler, which therefore runs once,
  // through the action. An OnClick of the item's own replaces the action's execution.
  if (actionLink_ && !IsDesigning()) actionLink_->Execute(this);
}

TComponent* TdxBarItem::GetParentComponent() const { return category_ >= 0 ? barManager_ : nullptr; }

void TdxBarItem::SetParentComponent(TComponent* Value) {
  auto* manager = dynamic_cast<TdxBarManager*>(Value);
  // Null or a parent of another class is ignored, so this call can move an item between managers
  // but not detach it.
  if (!manager || manager == barManager_) return;
  // The old manager lets go before the new one takes the item, so it is never listed in both.
  if (barManager_) barManager_->RemoveItem(this);
  barManager_ = manager;
  barManager_->AddItem(this);
  BarManagerChanged();
}
