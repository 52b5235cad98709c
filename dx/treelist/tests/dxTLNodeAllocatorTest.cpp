#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "dx/treelist/dxTLNodeAllocator.h"

namespace {

// Enough rooms of an odd size to span several blocks, each written whole: no two rooms overlap, a
// freed room is taken again before new ones are carved, and the last room given back releases the
// blocks while the pool stays usable.
TEST(DxTLNodeAllocatorTest, RoomsStayApartAreReusedAndBlocksGoWithTheLastNode) {
  constexpr std::size_t kSize = 90;
  constexpr int kRooms = 30000;
  TdxNodeSizePool pool(kSize);
  std::vector<unsigned char*> rooms;
  for (int i = 0; i < kRooms; ++i) {
    auto* room = static_cast<unsigned char*>(pool.Take());
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(room) % kTreeListRoomAlignment, 0u);
    std::memset(room, i & 0xFF, kSize);
    rooms.push_back(room);
  }
  EXPECT_GT(pool.BlockCount(), 1u);
  for (int i = 0; i < kRooms; ++i)
    ASSERT_EQ(rooms[i][kSize - 1], i & 0xFF) << "room " << i << " was overwritten";

  const std::size_t blocks = pool.BlockCount();
  std::set<void*> freed{rooms[5], rooms[700], rooms[kRooms - 1]};
  for (void* room : freed) pool.Give(room);
  std::set<void*> retaken{pool.Take(), pool.Take(), pool.Take()};
  EXPECT_EQ(retaken, freed);
  EXPECT_EQ(pool.BlockCount(), blocks);

  for (unsigned char* room : rooms) pool.Give(room);
  EXPECT_EQ(pool.BlockCount(), 0u);
  void* again = pool.Take();
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(pool.BlockCount(), 1u);
  pool.Give(again);
}

// A size few rooms have holds little; a size of many rooms holds about what they take.
TEST(DxTLNodeAllocatorTest, ABlockGrowsWithTheRoomsOfItsSize) {
  constexpr std::size_t kSize = 48;
  TdxNodeSizePool pool(kSize);
  std::vector<void*> rooms{pool.Take(), pool.Take(), pool.Take()};
  EXPECT_LE(pool.ReservedBytes(), std::size_t{16} << 10);
  while (rooms.size() < 200000) rooms.push_back(pool.Take());
  EXPECT_LE(pool.ReservedBytes(), rooms.size() * kSize * 3 / 2 + (std::size_t{1} << 20));
  for (void* room : rooms) pool.Give(room);
  EXPECT_EQ(pool.ReservedBytes(), 0u);
}

// Rooms all given back to be kept: the blocks stay, and the next rooms are carved from them in
// their order again (the first taken lies where the first was), until the blocks are let go.
TEST(DxTLNodeAllocatorTest, KeptBlocksAreCarvedAgainInOrder) {
  constexpr std::size_t kSize = 104;
  TdxNodeSizePool pool(kSize);
  std::vector<void*> rooms;
  for (int i = 0; i < 20000; ++i) rooms.push_back(pool.Take());
  const std::size_t blocks = pool.BlockCount(), bytes = pool.ReservedBytes();
  for (void* room : rooms) pool.Give(room, true);
  EXPECT_EQ(pool.BlockCount(), blocks);
  EXPECT_EQ(pool.ReservedBytes(), bytes);
  std::vector<void*> again;
  for (std::size_t i = 0; i < rooms.size(); ++i) again.push_back(pool.Take());
  EXPECT_EQ(again, rooms) << "the kept blocks are carved front to back as before";
  EXPECT_EQ(pool.BlockCount(), blocks);
  again.push_back(pool.Take());
  EXPECT_EQ(std::set<void*>(again.begin(), again.end()).size(), again.size()) << "a room beyond them is new";

  const std::size_t held = pool.BlockCount();
  pool.ReleaseIfUnused();
  EXPECT_EQ(pool.BlockCount(), held) << "rooms are taken: nothing goes";
  for (void* room : again) pool.Give(room, true);
  pool.ReleaseIfUnused();
  EXPECT_EQ(pool.BlockCount(), 0u);
  EXPECT_EQ(pool.ReservedBytes(), 0u);
}

}  // namespace
