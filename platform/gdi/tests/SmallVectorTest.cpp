/*
 * Tests a vector that keeps up to four ints inside itself and moves to the heap beyond that.
 * Counting builds vectors holding 0 to n - 1, and Items and Expected turn both sides into
 * std::vector for comparison. The tests run copies, moves and growth on both sides of that limit,
 * then look at reused storage, self-reference, resizing and equality.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/gdi/SmallVector.h"

namespace {

using Small = SmallVector<int, 4>;

Small Counting(int n) {
  Small v;
  for (int i = 0; i < n; ++i) v.push_back(i);
  return v;
}

std::vector<int> Items(const Small& v) { return {v.begin(), v.end()}; }

std::vector<int> Expected(int n) {
  std::vector<int> e;
  for (int i = 0; i < n; ++i) e.push_back(i);
  return e;
}

// Sizes on both sides of the inline capacity: the copies and moves take different paths there.
class SmallVectorSizes : public testing::TestWithParam<int> {};

TEST_P(SmallVectorSizes, KeepsItsItemsThroughGrowthCopyAndMove) {
  const int n = GetParam();
  Small v = Counting(n);
  EXPECT_EQ(Items(v), Expected(n));
  EXPECT_EQ(v.capacity() == 4, n <= 4) << "the heap is used only beyond the inline room";

  Small copy(v);
  EXPECT_EQ(Items(copy), Expected(n));
  EXPECT_EQ(copy, v);
  // For n = 4 this push is the one that takes the copy from inline room to the heap.
  copy.push_back(99);
  EXPECT_EQ(Items(v), Expected(n)) << "a copy shares nothing with its source";

  Small moved(std::move(copy));
  EXPECT_EQ(moved.size(), static_cast<std::size_t>(n + 1));
  EXPECT_EQ(moved.back(), 99);
  EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from store is empty and usable
  // The moved-from vector is back on its inline room, whichever storage it used before.
  EXPECT_EQ(copy.capacity(), 4u);
  copy.push_back(7);
  EXPECT_EQ(Items(copy), std::vector<int>{7});

  // Assignments onto stores of every size, small and large, in both directions.
  for (int target : {0, 3, 4, 5, 12}) {
    Small a = Counting(target);
    a = v;
    EXPECT_EQ(Items(a), Expected(n)) << "copy onto " << target;
    Small b = Counting(target);
    Small source = v;
    b = std::move(source);
    EXPECT_EQ(Items(b), Expected(n)) << "move onto " << target;
    EXPECT_TRUE(source.empty());  // NOLINT(bugprone-use-after-move)
  }
}

// 4 and 5 are the last inline size and the first on the heap.
INSTANTIATE_TEST_SUITE_P(AroundTheInlineRoom, SmallVectorSizes, testing::Values(0, 1, 4, 5, 9, 100));

TEST(SmallVector, CopyReusesStorageLargeEnough) {
  Small big = Counting(20);
  const std::size_t room = big.capacity();
  const Small six = Counting(6);
  big = six;
  EXPECT_EQ(big.capacity(), room) << "a copy that fits is made in the storage held";
  EXPECT_EQ(Items(big), Expected(6));
}

TEST(SmallVector, SelfAssignmentAndPushingOwnItemAcrossGrowth) {
  Small v = Counting(8);
  const Small& same = v;
  v = same;
  EXPECT_EQ(Items(v), Expected(8));
  // Full on the heap: pushing an item of its own frees the block the reference points into.
  ASSERT_EQ(v.capacity(), v.size());
  v.push_back(v[2]);
  EXPECT_EQ(Items(v), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 2}));
}

TEST(SmallVector, ResizeValueInitialisesNewItemsAndShrinkKeepsThePrefix) {
  Small v = Counting(3);
  // Going from 3 to 6 also crosses the inline limit, so the old items must be carried over before
  // zeros follow.
  v.resize(6);
  EXPECT_EQ(Items(v), (std::vector<int>{0, 1, 2, 0, 0, 0}));
  v.resize(2);
  EXPECT_EQ(Items(v), (std::vector<int>{0, 1}));
  v.pop_back();
  v.clear();
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(v.View().size(), 0u);
}

TEST(SmallVector, EqualityComparesItemsNotStorage) {
  Small heap = Counting(8);
  // The vector once held eight items, so its storage history differs from that of the one it is
  // compared with.
  heap.resize(3);
  EXPECT_EQ(heap, Counting(3));
  // The shorter vector is a prefix of the longer, so the sizes must be compared too.
  EXPECT_FALSE(heap == Counting(2));
  Small other = Counting(3);
  other[1] = 5;
  EXPECT_FALSE(heap == other);
}

}  // namespace
