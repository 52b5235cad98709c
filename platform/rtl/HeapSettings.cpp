#include "platform/rtl/HeapSettings.h"

#include <malloc.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizersAllocator = true;  // its heap is its own: glibc's setting changes nothing
#else
constexpr bool kSanitizersAllocator = false;
#endif

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePagesTunable = "glibc.malloc.hugetlb";

// glibc's setting changes anything only where the kernel gives huge pages to the regions that ask.
bool KernelGivesHugePagesOnRequest() {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  const std::string text{std::istreambuf_iterator<char>(mode), std::istreambuf_iterator<char>()};
  return text.find("[madvise]") != std::string::npos;
}

}  // namespace

bool ServeLargeBlocksFromTheHeap() {
  constexpr std::size_t kLargestThreshold = std::size_t{32} << 20;
  // A sanitizer's allocator answers 0: it keeps its blocks its own way.
  return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestThreshold)) == 1;
}

void GiveFreedHeapBack() {
  if (!kSanitizersAllocator) malloc_trim(0);
}

void StartWithTheHeapOnHugePages(char** argv) {
  if (kSanitizersAllocator) return;
  const char* given = std::getenv(kTunables);
  const std::string tunables = given ? given : "";
  // A hugetlb value already given is the user's choice, and the sign of this very new start.
  if (tunables.find(kHugePagesTunable) != std::string::npos) return;
  if (getauxval(AT_SECURE) != 0 || !KernelGivesHugePagesOnRequest()) return;
  const std::string withHugePages =
      std::string(kHugePagesTunable) + "=1" + (tunables.empty() ? "" : ":" + tunables);
  if (setenv(kTunables, withHugePages.c_str(), 1) != 0) return;
  execv("/proc/self/exe", argv);
  // The new start failed: on as started, the environment as it was.
  if (given)
    setenv(kTunables, tunables.c_str(), 1);
  else
    unsetenv(kTunables);
}
