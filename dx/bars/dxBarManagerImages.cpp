// The manager's image lists: items with an ImageIndex show the image of Images.
#include <algorithm>
#include <iterator>

#include "dx/bars/dxBarItem.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarPopupMenuLinks.h"
#include "platform/forms/ImgList.h"
#include "platform/rtl/ScopeExit.h"

// Shared setter of the three image lists. Field must be images_, hotImages_ or largeImages_
// itself, not a copy, because its address picks the change link and the handler; any other
// reference would be taken for largeImages_.
void TdxBarManager::SetImageList(TWeakComponent<TCustomImageList>& Field, TCustomImageList* Value) {
  if (Field == Value) return;
  std::unique_ptr<TChangeLink>& link =
      &Field == &images_ ? imagesChangeLink_ : &Field == &hotImages_ ? hotImagesChangeLink_ : largeImagesChangeLink_;
  void (TdxBarManager::*listChanged)() = &Field == &images_      ? &TdxBarManager::ImagesChanged
                                         : &Field == &hotImages_ ? &TdxBarManager::HotImagesChanged
                                                                 : &TdxBarManager::LargeImagesChanged;
  const auto changed = [this, listChanged] { (this->*listChanged)(); };
  // The link is made on the first assignment and reused for later lists. Its handler can stay, as
  // a link serves one field only.
  if (!link) {
    link = std::make_unique<TChangeLink>();
    link->OnChange = [changed](TObject*) { changed(); };
  }
  // The old list has to let go of the link before Field is overwritten; after that it could no
  // longer be reached from here and would go on reporting its changes.
  if (Field) Field->UnRegisterChanges(link.get());
  Field = Value;
  if (Field) Field->RegisterChanges(link.get());
  // A freed list has let go of its change links already: the items only draw without it.
  Field.SetOnFreed(changed);
  // Runs for a null Value too, so that the items drop the images they showed.
  changed();
}

void TdxBarManager::SetImages(TCustomImageList* Value) { SetImageList(images_, Value); }
void TdxBarManager::SetHotImages(TCustomImageList* Value) { SetImageList(hotImages_, Value); }
void TdxBarManager::SetLargeImages(TCustomImageList* Value) { SetImageList(largeImages_, Value); }

void TdxBarManager::ImagesChanged() {
  RefreshItemImages([](TdxBarItem* item) { return item->ImageIndex() >= 0; },
                    [](TdxBarItem* item) { item->GlyphChanged(); });
}

void TdxBarManager::HotImagesChanged() {
  RefreshItemImages([](TdxBarItem* item) { return item->UsesHotImages(); },
                    [](TdxBarItem* item) { item->HotGlyphChanged(); });
}

void TdxBarManager::LargeImagesChanged() {
  RefreshItemImages([](TdxBarItem* item) { return item->UsesLargeImages(); },
                    [](TdxBarItem* item) { item->LargeGlyphChanged(); });
}

void TdxBarManager::RefreshItemImages(const std::function<bool(TdxBarItem*)>& Uses,
                                      const std::function<void(TdxBarItem*)>& Changed) {
  // Neither a half-read nor a dying manager refreshes its items.
  if (IsLoading() || IsDestroying()) return;
  std::vector<TdxBarItem*> users;
  // The users are gathered before the first Changed call, so a callback that alters items_ does
  // not disturb the loop.
  std::ranges::copy_if(items_, std::back_inserter(users), Uses);
  if (users.empty()) return;
  // A change that locked the manager itself (a layout read, a reset) stays locked afterwards.
  const bool locked = lockUpdate_;
  SetLockUpdate(true);
  // The scope exit puts the lock back even when a Changed call throws.
  TScopeExit restore([this, locked] { SetLockUpdate(locked); });
  for (TdxBarItem* item : users) Changed(item);
}

void TdxBarManager::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Only the popup menu links are told here; the end of an image list arrives through SetOnFreed.
  if (popupMenuLinks_) popupMenuLinks_->Forget(AComponent);
}
