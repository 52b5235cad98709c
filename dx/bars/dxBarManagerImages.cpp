// The manager's image lists: items with an ImageIndex show the image of Images.
#include "dx/bars/dxBarItem.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarPopupMenuLinks.h"
#include "platform/forms/ImgList.h"
#include "platform/rtl/ScopeExit.h"

void TdxBarManager::SetImageList(TWeakComponent<TCustomImageList>& Field, TCustomImageList* Value) {
  if (Field == Value) return;
  std::unique_ptr<TChangeLink>& link =
      &Field == &images_ ? imagesChangeLink_ : &Field == &hotImages_ ? hotImagesChangeLink_ : largeImagesChangeLink_;
  if (!link) {
    link = std::make_unique<TChangeLink>();
    if (&Field == &images_) link->OnChange = [this](TObject*) { ImagesChanged(); };
  }
  if (Field) Field->UnRegisterChanges(link.get());
  Field = Value;
  if (Field) Field->RegisterChanges(link.get());
  if (&Field != &images_) return;
  // A freed list has let go of its change links already: the items only draw without it.
  Field.SetOnFreed([this] { ImagesChanged(); });
  ImagesChanged();
}

void TdxBarManager::SetImages(TCustomImageList* Value) { SetImageList(images_, Value); }
void TdxBarManager::SetHotImages(TCustomImageList* Value) { SetImageList(hotImages_, Value); }
void TdxBarManager::SetLargeImages(TCustomImageList* Value) { SetImageList(largeImages_, Value); }

void TdxBarManager::ImagesChanged() {
  if (IsLoading() || IsDestroying()) return;
  // A change that locked the manager itself (a layout read, a reset) stays locked afterwards.
  const bool locked = lockUpdate_;
  SetLockUpdate(true);
  TScopeExit restore([this, locked] { SetLockUpdate(locked); });
  for (TdxBarItem* item : std::vector<TdxBarItem*>(items_))
    if (item->ImageIndex() >= 0) item->GlyphChanged();
}

void TdxBarManager::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (popupMenuLinks_) popupMenuLinks_->Forget(AComponent);
}
