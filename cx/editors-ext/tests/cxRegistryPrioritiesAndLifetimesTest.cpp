// A registry of repository items at the edges of its keys and priorities, and its items and the
// registry freed in each order.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>

#include "cx/editors-ext/cxEditRegisteredRepositoryItems.h"
#include "cx/editors-ext/cxEditRepositoryItems.h"

namespace cx_registry_priorities_and_lifetimes_test {

using Key = TcxRegisteredItemKey;

// Checks how a registry picks one item among several entries and how it lets go of items. A lookup
// takes the entry with the highest priority for its key and falls back to the default when the key
// has none. The registry listens to the items it holds, which lets it drop the entries of a freed
// item and leave the listener lists when it is freed itself.
TEST(RegistryPrioritiesAndLifetimes, ExtremeKeysAndPrioritiesKeepTheirOwnEntries) {
  TComponent owner(nullptr);
  auto* fallback = new TcxEditRepositoryTextItem(&owner);
  auto* lowest = new TcxEditRepositoryTextItem(&owner);
  auto* middle = new TcxEditRepositoryTextItem(&owner);
  auto* highest = new TcxEditRepositoryTextItem(&owner);
  auto* topKey = new TcxEditRepositoryTextItem(&owner);
  auto* oneKey = new TcxEditRepositoryTextItem(&owner);
  TcxEditRegisteredRepositoryItems registry(nullptr);
  registry.RegisterDefaultItem(INT_MIN, fallback);
  const Key big = UINTPTR_MAX;
  // Just past the middle of the unsigned range: in 64 bits it is 0x8000000000000001, which a
  // signed comparison would take as negative and sort below key 1.
  const Key half = UINTPTR_MAX / 2 + 2;
  // Registered out of priority order on purpose. INT_MAX - 1 minus INT_MIN does not fit an int, so
  // ordering by subtraction would go wrong here.
  registry.RegisterItem(half, INT_MIN, lowest);
  registry.RegisterItem(half, INT_MAX - 1, highest);
  registry.RegisterItem(half, -1, middle);
  registry.RegisterItem(big, 0, topKey);
  registry.RegisterItem(1, INT_MAX - 1, oneKey);

  EXPECT_EQ(registry.ItemForKey(half), highest);
  EXPECT_EQ(registry.ItemForKey(big), topKey);
  EXPECT_EQ(registry.ItemForKey(1), oneKey);
  EXPECT_EQ(registry.ItemForKey(2), fallback);
  EXPECT_EQ(registry.ItemForKey(0), fallback);
  // Entries run by key, then priority, both descending.
  const auto& entries = registry.KeyedEntries();
  // The default is kept apart from these five. Expected order: big; half with INT_MAX - 1, -1 and
  // INT_MIN; then key 1. The strict comparison below also rules out two entries with the same key
  // and priority.
  ASSERT_EQ(entries.size(), 5u);
  for (size_t i = 1; i < entries.size(); ++i) {
    const bool ordered = entries[i - 1].Key > entries[i].Key ||
                         (entries[i - 1].Key == entries[i].Key && entries[i - 1].Priority > entries[i].Priority);
    EXPECT_TRUE(ordered) << i;
  }
  // The first registration for a key and priority wins.
  auto* late = new TcxEditRepositoryTextItem(&owner);
  const int index = registry.RegisterItem(half, INT_MIN, late);
  EXPECT_EQ(registry.KeyedEntries().at(static_cast<size_t>(index)).Item, lowest);
  EXPECT_EQ(late->ListenerCount(), 0);

  // Removing one priority uncovers the next lower one for that key: highest, then middle, then
  // lowest.
  registry.UnregisterItem(half, INT_MAX - 1);
  EXPECT_EQ(registry.ItemForKey(half), middle);
  registry.UnregisterItem(half, -1);
  EXPECT_EQ(registry.ItemForKey(half), lowest);
  EXPECT_EQ(highest->ListenerCount(), 0);
  EXPECT_EQ(lowest->ListenerCount(), 1);
}

TEST(RegistryPrioritiesAndLifetimes, AnItemAndItsRegistryFreedInEachOrder) {
  for (bool itemFirst : {true, false}) {
    SCOPED_TRACE(itemFirst);
    TComponent owner(nullptr);
    auto* fallback = new TcxEditRepositoryMaskItem(&owner);
    auto* shared = new TcxEditRepositoryCheckBoxItem(&owner);
    auto registry = std::make_unique<TcxEditRegisteredRepositoryItems>(nullptr);
    registry->RegisterDefaultItem(-1, fallback);
    registry->RegisterItem(7, -1, shared);
    registry->RegisterItem(9, -1, shared);
    registry->RegisterItem(9, 3, shared);
    if (itemFirst) {
      // One delete must clear all three entries, under keys 7 and 9, so both keys fall back to the
      // default.
      delete shared;
      EXPECT_EQ(registry->ItemForKey(7), fallback);
      EXPECT_EQ(registry->ItemForKey(9), fallback);
      EXPECT_TRUE(registry->KeyedEntries().empty());
      delete fallback;
      EXPECT_EQ(registry->GetDefaultItem(), nullptr);
      EXPECT_EQ(registry->ItemForKey(7), nullptr);
      registry.reset();
    } else {
      registry.reset();
      EXPECT_EQ(shared->ListenerCount(), 0);
      EXPECT_EQ(fallback->ListenerCount(), 0);
      // The items still tell their listeners; the freed registry is no longer one of them.
      shared->Properties()->SetReadOnly(true);
      delete shared;
    }
  }
}

}  // namespace cx_registry_priorities_and_lifetimes_test
