// The items' pool: slabs of item-sized slots and a free list through them. Slots freed last are
// handed out first, so a refilled column reuses the slots its vanished items left warm. Slabs are
// kept for the whole run (a board's items number at most its cells, a thousand or so).
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "board/board_types.h"

namespace {

// Each slot starts a cache line: an item's first line holds all the resting pass reads.
union alignas(64) Slot {
  Slot* next;
  alignas(CItem) unsigned char bytes[sizeof(CItem)];
};

struct ItemPool {
  std::mutex lock;
  Slot* free = nullptr;
  std::vector<std::unique_ptr<Slot[]>> slabs;

  void* Take() {
    std::lock_guard<std::mutex> guard(lock);
    if (!free) Grow();
    Slot* s = free;
    free = s->next;
    return s;
  }
  void Give(void* p) {
    std::lock_guard<std::mutex> guard(lock);
    Slot* s = static_cast<Slot*>(p);
    s->next = free;
    free = s;
  }
  void Grow() {
    constexpr size_t kSlabSlots = 512;
    slabs.push_back(std::make_unique<Slot[]>(kSlabSlots));
    Slot* slab = slabs.back().get();
    // Threaded from the back so the first slots taken are the slab's first, in address order.
    for (size_t i = kSlabSlots; i-- > 0;) {
      slab[i].next = free;
      free = &slab[i];
    }
  }
};

ItemPool& Pool() {
  static ItemPool* pool = new ItemPool;  // never destroyed: items may outlive static destructors
  return *pool;
}

}  // namespace

// Under AddressSanitizer items come from the heap, so a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define ORVANDEL_ITEM_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANDEL_ITEM_POOL 0
#endif
#endif
#ifndef ORVANDEL_ITEM_POOL
#define ORVANDEL_ITEM_POOL 1
#endif

void* CItem::operator new(std::size_t size) {
  if (!ORVANDEL_ITEM_POOL) return ::operator new(size);
  return Pool().Take();
}

void CItem::operator delete(void* p) noexcept {
  if (!ORVANDEL_ITEM_POOL) return ::operator delete(p);
  if (p) Pool().Give(p);
}
