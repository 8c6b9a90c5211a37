#include "platform/memory.h"

#include <malloc.h>

#include <cstdlib>

namespace memory {

void LimitHeapArenas() {
  const char* chosen = std::getenv("MALLOC_ARENA_MAX");
  if (chosen && *chosen) return;
  mallopt(M_ARENA_MAX, 2);
}

}  // namespace memory
