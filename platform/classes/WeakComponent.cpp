#include "platform/classes/WeakComponent.h"

namespace weak_component_internal {

TComponentWatch::~TComponentWatch() {
  if (target_) target_->RemoveFreeNotification(this);
}

void TComponentWatch::Watch(TComponent* Target, void* Typed) {
  if (Target == target_) return;
  if (target_) target_->RemoveFreeNotification(this);
  target_ = Target;
  typed_ = Target ? Typed : nullptr;
  if (target_) target_->FreeNotification(this);
}

void TComponentWatch::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove || AComponent != target_) return;
  target_ = nullptr;
  typed_ = nullptr;
  // The handler may drop the link and this watch with it: nothing of this object is read after.
  if (OnFreed) {
    std::function<void()> handler = OnFreed;
    handler();
  }
}

}  // namespace weak_component_internal
