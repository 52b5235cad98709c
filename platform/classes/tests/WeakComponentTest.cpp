// A weak link to a component reads nil once the component is freed, however it is freed, and
// leaves nothing behind in the component when the link goes first.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/classes/WeakComponent.h"

namespace {

TEST(WeakComponent, ReadsNilOnceTheComponentIsFreedAloneOrByItsOwner) {
  auto* alone = new TComponent(nullptr);
  TComponent owner(nullptr);
  auto* owned = new TComponent(&owner);
  TWeakComponent<TComponent> toAlone = alone;
  TWeakComponent<TComponent> toOwned = owned;
  EXPECT_EQ(toAlone.Get(), alone);
  EXPECT_EQ(toOwned.Get(), owned);
  delete alone;
  EXPECT_EQ(toAlone.Get(), nullptr);
  owner.DestroyComponents();
  EXPECT_EQ(toOwned.Get(), nullptr);
}

TEST(WeakComponent, TheHandlerRunsOnceWithTheLinkAlreadyNil) {
  auto* target = new TComponent(nullptr);
  TWeakComponent<TComponent> link = target;
  int runs = 0;
  TComponent* seen = target;
  link.SetOnFreed([&] {
    ++runs;
    seen = link.Get();
  });
  delete target;
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seen, nullptr);
}

TEST(WeakComponent, ALinkDroppedOrMovedOnFirstLeavesTheComponentFreeable) {
  TComponent first(nullptr);
  auto* second = new TComponent(nullptr);
  {
    TWeakComponent<TComponent> link = &first;
    link = second;  // the first no longer tells it
    TWeakComponent<TComponent> copy = link;
    TWeakComponent<TComponent> moved = std::move(link);
    EXPECT_EQ(copy.Get(), second);
    EXPECT_EQ(moved.Get(), second);
    delete second;
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_EQ(moved.Get(), nullptr);
    copy = &first;
  }
  // The links are gone: freeing the first, at the end of the scope, must tell no freed watch
  // (the sanitizers watch).
}

TEST(WeakComponent, AHandlerMayDropItsOwnLink) {
  auto* target = new TComponent(nullptr);
  auto holder = std::make_unique<TWeakComponent<TComponent>>(target);
  holder->SetOnFreed([&] { holder.reset(); });
  delete target;
  EXPECT_EQ(holder, nullptr);
}

}  // namespace
