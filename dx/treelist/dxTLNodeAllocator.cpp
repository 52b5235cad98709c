#include "dx/treelist/dxTLNodeAllocator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <new>
#include <thread>

// The address sanitizer must see every node as a heap block of its own to catch a use after free.
#if defined(__SANITIZE_ADDRESS__)
#define TRENVIK_NODE_POOLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRENVIK_NODE_POOLS 0
#endif
#endif
#ifndef TRENVIK_NODE_POOLS
#define TRENVIK_NODE_POOLS 1
#endif

namespace {

constexpr std::size_t kFirstBlockBytes = std::size_t{16} << 10;
constexpr std::size_t kNodeBlockBytes = std::size_t{1} << 20;

std::size_t NodeRoomSize(std::size_t Size) {
  const std::size_t align = kTreeListRoomAlignment;
  return (std::max(Size, sizeof(void*)) + align - 1) / align * align;
}

// Sizes up to this find their pool in one look: the text blocks of nodes come in dozens of sizes.
constexpr std::size_t kSizesLookedUp = 1024;

// Every node, value room and text block of a load takes and gives back its room under this lock,
// millions of times a load, nearly always on one thread: a flag taken by one exchange and given back
// by a plain store costs a fraction of a mutex's calls.
class TNodePoolsLock {
 public:
  void lock() {
    while (busy_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  void unlock() { busy_.clear(std::memory_order_release); }

 private:
  std::atomic_flag busy_;
};

struct TNodePools {
  TNodePoolsLock lock;
  int keepers = 0;
  std::vector<std::unique_ptr<TdxNodeSizePool>> pools;
  std::array<TdxNodeSizePool*, kSizesLookedUp> bySize{};

  TdxNodeSizePool& Of(std::size_t Size) {
    if (Size < kSizesLookedUp && bySize[Size]) return *bySize[Size];
    for (auto& pool : pools)
      if (pool->RequestedSize() == Size) return *pool;
    TdxNodeSizePool& made = *pools.emplace_back(std::make_unique<TdxNodeSizePool>(Size));
    if (Size < kSizesLookedUp) bySize[Size] = &made;
    return made;
  }
};

// Never destroyed: forms freed by the exit handlers still give their nodes back.
[[maybe_unused]] TNodePools& NodePools() {
  static TNodePools& pools = *new TNodePools;
  return pools;
}

}  // namespace

TdxNodeSizePool::TdxNodeSizePool(std::size_t Size) : size_(NodeRoomSize(Size)), requested_(Size) {}

void* TdxNodeSizePool::Take() {
  ++live_;
  if (freeRooms_) {
    void* room = freeRooms_;
    freeRooms_ = *static_cast<void**>(room);
    return room;
  }
  if (blocks_.empty() || carved_ + size_ > blocks_[carving_].Size) {
    if (!blocks_.empty() && carving_ + 1 < blocks_.size()) {
      ++carving_;  // a block kept from nodes gone
    } else {
      const std::size_t next =
          blocks_.empty() ? kFirstBlockBytes : std::min(blocks_.back().Size * 2, kNodeBlockBytes);
      const std::size_t bytes = std::max(next, size_);
      blocks_.push_back({std::make_unique_for_overwrite<std::byte[]>(bytes), bytes});
      reserved_ += bytes;
      carving_ = blocks_.size() - 1;
    }
    carved_ = 0;
  }
  void* room = blocks_[carving_].Bytes.get() + carved_;
  carved_ += size_;
  return room;
}

void TdxNodeSizePool::Give(void* Room, bool Keep) {
  *static_cast<void**>(Room) = freeRooms_;
  freeRooms_ = Room;
  if (--live_ > 0) return;
  // Every room is free: the blocks are carved again in order, not taken room by room from the list.
  freeRooms_ = nullptr;
  carving_ = 0;
  carved_ = 0;
  if (!Keep) ReleaseIfUnused();
}

void TdxNodeSizePool::ReleaseIfUnused() {
  // No room taken: nothing is linked or carved yet (Give reset both as the last room came back).
  if (live_ > 0) return;
  blocks_.clear();
  reserved_ = 0;
}

TdxNodeRoomsKept::TdxNodeRoomsKept() {
#if TRENVIK_NODE_POOLS
  TNodePools& pools = NodePools();
  std::lock_guard guard(pools.lock);
  ++pools.keepers;
#endif
}

TdxNodeRoomsKept::~TdxNodeRoomsKept() {
#if TRENVIK_NODE_POOLS
  TNodePools& pools = NodePools();
  std::lock_guard guard(pools.lock);
  if (--pools.keepers > 0) return;
  for (auto& pool : pools.pools) pool->ReleaseIfUnused();
#endif
}

void* AllocateTreeListNode(std::size_t Size) {
#if TRENVIK_NODE_POOLS
  TNodePools& pools = NodePools();
  std::lock_guard guard(pools.lock);
  return pools.Of(Size).Take();
#else
  return ::operator new(Size);
#endif
}

void FreeTreeListNode(void* Node, [[maybe_unused]] std::size_t Size) {
#if TRENVIK_NODE_POOLS
  TNodePools& pools = NodePools();
  std::lock_guard guard(pools.lock);
  pools.Of(Size).Give(Node, pools.keepers > 0);
#else
  // Unsized: clang declares the sized form only with -fsized-deallocation.
  ::operator delete(Node);
#endif
}
