#include "platform/rtl/HeapSettings.h"

#include <malloc.h>

#include <cstddef>

bool ServeLargeBlocksFromTheHeap() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#else
  constexpr std::size_t kLargestThreshold = std::size_t{32} << 20;
  return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestThreshold)) == 1;
#endif
}
