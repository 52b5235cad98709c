#include "platform/rtl/HeapSettings.h"

#include <malloc.h>

#include <cstddef>

bool ServeLargeBlocksFromTheHeap() {
  constexpr std::size_t kLargestThreshold = std::size_t{32} << 20;
  // A sanitizer's allocator answers 0: it keeps its blocks its own way.
  return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestThreshold)) == 1;
}
