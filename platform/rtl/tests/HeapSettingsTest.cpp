#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "platform/rtl/HeapSettings.h"

#if !defined(__SANITIZE_ADDRESS__)
namespace {

std::size_t MappedBlocks() { return mallinfo2().hblks; }

}  // namespace
#endif

TEST(HeapSettings, BlocksOfSeveralMegabytesAreCarvedFromTheHeapNotMappedOneByOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps its own blocks";
#else
  ASSERT_TRUE(ServeLargeBlocksFromTheHeap());
  // glibc's own threshold starts at 128 KB and rises only to the largest mapping freed so far.
  for (const std::size_t megabytes : {1, 8, 31}) {
    const std::size_t mappedBefore = MappedBlocks();
    std::unique_ptr<char[]> block(new char[megabytes << 20]);
    std::memset(block.get(), 1, megabytes << 20);
    EXPECT_EQ(MappedBlocks(), mappedBefore) << megabytes << " MB";
  }
#endif
}
