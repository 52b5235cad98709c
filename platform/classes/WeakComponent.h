// A pointer to a component that its holder does not own: it asks for the component's free
// notification when set and reads nil once the component is freed, so a holder never keeps a
// dangling pointer. A holder that must do more when the component goes gives a handler.
//
//   TWeakComponent<TWinControl> list_;
//   list_ = grid;              // grid->FreeNotification(...) under the hood
//   delete grid;               // list_ reads nullptr from here on
#pragma once

#include <functional>
#include <memory>

#include "platform/classes/Component.h"

namespace weak_component_internal {

// The component that hears of the target's free: owner-less, so it is told whoever owns the target.
// Not a class of its own to the registry: nothing streams or names it.
class TComponentWatch : public TComponent {
 public:
  TComponentWatch() : TComponent(nullptr) {}
  // Asks no notification of the target: a watch dropped while the target lives leaves no trace.
  ~TComponentWatch() override;

  TComponent* Target() const { return target_; }
  void* Typed() const { return typed_; }
  // Typed is the same object as Target seen as the holder's class (nullptr with it).
  void Watch(TComponent* Target, void* Typed);

  std::function<void()> OnFreed;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TComponent* target_ = nullptr;
  void* typed_ = nullptr;
};

}  // namespace weak_component_internal

template <class T>
class TWeakComponent {
 public:
  TWeakComponent() = default;
  TWeakComponent(T* Target) { Set(Target); }  // NOLINT: reads as the plain pointer it replaces
  // A copy watches the same component; the handler, bound to its holder, is not copied.
  TWeakComponent(const TWeakComponent& Other) { Set(Other.Get()); }
  TWeakComponent& operator=(const TWeakComponent& Other) {
    Set(Other.Get());
    return *this;
  }
  TWeakComponent(TWeakComponent&&) noexcept = default;
  TWeakComponent& operator=(TWeakComponent&&) noexcept = default;
  TWeakComponent& operator=(T* Target) {
    Set(Target);
    return *this;
  }

  // T must be complete where a component is set; reading needs only its name.
  void Set(T* Target) {
    if (!Target && !watch_) return;
    Watch().Watch(Target, Target);
  }
  T* Get() const { return watch_ ? static_cast<T*>(watch_->Typed()) : nullptr; }
  T* operator->() const { return Get(); }
  operator T*() const { return Get(); }  // NOLINT: compared and passed on as the plain pointer
  // Runs once the component is freed, the link already reading nil.
  void SetOnFreed(std::function<void()> Handler) { Watch().OnFreed = std::move(Handler); }

 private:
  weak_component_internal::TComponentWatch& Watch() {
    if (!watch_) watch_ = std::make_unique<weak_component_internal::TComponentWatch>();
    return *watch_;
  }

  std::unique_ptr<weak_component_internal::TComponentWatch> watch_;
};
