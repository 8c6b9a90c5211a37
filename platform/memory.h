// memory: how the process takes its address space.
//
// Call order: SetUpHeap first thing at start-up, before any thread is started.
#pragma once
#include <cstddef>

namespace memory {

// Two settings of the C library's allocator, each left as the player chose when its variable
// (MALLOC_ARENA_MAX, MALLOC_MMAP_THRESHOLD_) is already set:
// - It gives every thread that allocates a heap of its own, each holding 64 MB of address space
//   however little it uses. The sound decoding threads alone would take several of them and the
//   software rasterizer's own allocations would then find none left under a limit on the address
//   space (ulimit -v). One heap serves them all: the decoders allocate a few blocks a sound, and
//   a second heap cost 64 MB of the address space a start needs (its floor).
// - A block of a megabyte or more (a decoded sound, a picture before its upload, a texture in the
//   software rasterizer) is mapped on its own and given back whole when freed. Left to itself the
//   allocator raises that bound to the largest block freed so far, so once the first decoded sound
//   went to the mixer the next ones were carved from the heap, and the heap kept the pages they
//   left: some 35 MB held for nothing all through a run.
void SetUpHeap();

// The address space the process may still take under its limit (RLIMIT_AS), in bytes; SIZE_MAX
// when there is no limit.
size_t AddressSpaceLeft();
// The address space the process has taken, in bytes.
size_t AddressSpaceInUse();
// The limit itself, in bytes; SIZE_MAX when there is none.
size_t AddressSpaceLimit();

}  // namespace memory
