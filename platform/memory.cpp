/*
 * Tunes the C library's allocator at start-up and measures address space, taking what is left as
 * the soft limit less the pages now mapped.
 */
#include "platform/memory.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace memory {

namespace {

constexpr int kOwnMappingBytes = 1 << 20;

// A variable set to an empty string counts as not chosen.
bool Chosen(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

void SetUpHeap() {
  if (!Chosen("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 1);
  if (!Chosen("MALLOC_MMAP_THRESHOLD_")) mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
}

size_t AddressSpaceLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  return size_t(limit.rlim_cur);
}

size_t AddressSpaceInUse() {
  size_t pages = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    // The first number in statm is the total mapped size in pages; a failed read gives 0.
    if (std::fscanf(f, "%zu", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  return pages * size_t(sysconf(_SC_PAGESIZE));
}

size_t AddressSpaceLeft() {
  const size_t limit = AddressSpaceLimit(), used = AddressSpaceInUse();
  if (limit == SIZE_MAX) return SIZE_MAX;
  // Use can exceed a limit lowered later, and the unsigned subtraction would then wrap to a huge
  // figure.
  return limit > used ? limit - used : 0;
}

}  // namespace memory
