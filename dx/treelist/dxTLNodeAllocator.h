// Where tree-list nodes (and their value rooms and text blocks) live. A load makes and frees nodes by
// the million, and one heap block each costs a header and a trip through the general allocator:
// nodes are carved from large blocks kept per node size instead, and a freed node's room serves the
// next node of that size. The blocks of a size go back to the heap when no node of that size is left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Rooms are aligned for pointers, integers, doubles and Variants, the widest members nodes and their
// value rooms hold: rounding a 136-byte node up to 16 would cost 8 MB a million nodes.
inline constexpr std::size_t kTreeListRoomAlignment = alignof(std::uint64_t);

void* AllocateTreeListNode(std::size_t Size);
void FreeTreeListNode(void* Node, std::size_t Size);

// While one lives, the blocks of a size no node uses any more stay for the next nodes: a list read
// again (closed and opened) takes the rooms its nodes had instead of pages the system must clear
// anew. The last one gone lets the blocks of sizes without nodes go.
class TdxNodeRoomsKept {
 public:
  TdxNodeRoomsKept();
  ~TdxNodeRoomsKept();
  TdxNodeRoomsKept(const TdxNodeRoomsKept&) = delete;
  TdxNodeRoomsKept& operator=(const TdxNodeRoomsKept&) = delete;
};

// The rooms of one node size: blocks carved front to back, freed rooms linked through their first
// bytes; the last room given back releases every block, unless Keep, when the blocks are carved
// again from the first. The first block is small and each next one twice the last, up to 1 MB: of
// the dozens of sizes a list's text blocks come in, most hold a few rooms, which must not cost a
// megabyte each.
class TdxNodeSizePool {
 public:
  explicit TdxNodeSizePool(std::size_t Size);
  std::size_t RequestedSize() const { return requested_; }
  std::size_t BlockCount() const { return blocks_.size(); }
  // The bytes of the blocks held.
  std::size_t ReservedBytes() const { return reserved_; }
  void* Take();
  void Give(void* Room, bool Keep = false);
  // Lets the blocks go when no room is taken.
  void ReleaseIfUnused();

 private:
  struct TBlock {
    std::unique_ptr<std::byte[]> Bytes;
    std::size_t Size;
  };
  std::size_t size_;
  std::size_t requested_;
  std::vector<TBlock> blocks_;
  // The block being carved, and how far.
  std::size_t carving_ = 0;
  std::size_t carved_ = 0;
  std::size_t reserved_ = 0;
  void* freeRooms_ = nullptr;
  std::size_t live_ = 0;
};
