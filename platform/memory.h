// memory: how the process takes its address space.
//
// Call order: LimitHeapArenas first thing at start-up, before any thread is started.
#pragma once
#include <cstddef>

namespace memory {

// The C library's allocator gives every thread that allocates a heap of its own, each holding
// 64 MB of address space however little it uses. The sound decoding threads alone would take
// several of them and the software rasterizer's own allocations would then find none left under
// a limit on the address space (ulimit -v). Two heaps serve a game that allocates on one thread.
// A MALLOC_ARENA_MAX already set is left as the player chose.
void LimitHeapArenas();

// The address space the process may still take under its limit (RLIMIT_AS), in bytes; SIZE_MAX
// when there is no limit.
size_t AddressSpaceLeft();
// The address space the process has taken, in bytes.
size_t AddressSpaceInUse();
// The limit itself, in bytes; SIZE_MAX when there is none.
size_t AddressSpaceLimit();

}  // namespace memory
