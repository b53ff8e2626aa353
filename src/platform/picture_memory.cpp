#include "platform/picture_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace brakmor {

namespace {

constexpr std::uintptr_t kHugePage = 2u << 20;
// Room for every picture the game keeps (about 150 MB), with some to spare.
constexpr int kPictureRoom = 256 << 20;
// The largest picture (the arena, 11 MB) stays under this, the most malloc accepts for the setting.
constexpr int kLargestFromHeap = 32 << 20;

}  // namespace

// The pictures take about 150 MB, every byte written once while the game starts. On ordinary 4 KB
// pages that is some 40,000 page faults, which cost more than decoding the pictures. So the heap is
// grown once, far enough for all of them, and the kernel is asked to back it with 2 MB pages. The
// room is only reserved: memory that is never touched is never used.
void prepare_heap_for_pictures() {
  mallopt(M_ARENA_MAX, 1);                      // the loading threads share the one heap
  mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);  // big pictures come from the heap, not a mapping each
  mallopt(M_TRIM_THRESHOLD, 2 * kPictureRoom);  // and the heap does not shrink and regrow under them
  mallopt(M_TOP_PAD, kPictureRoom);
  // Too big for what is left of the heap, so it grows the heap, by the whole room at once.
  void* first = std::malloc(kLargestFromHeap / 2);
  const auto begin = (reinterpret_cast<std::uintptr_t>(first) + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kHugePage - 1);
  // Only where the block really came from the grown heap (a sanitizer's malloc keeps its own memory).
  if (end > begin && end - begin <= 2u * kPictureRoom)
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  std::free(first);
  mallopt(M_TOP_PAD, 0);  // later growth, if any, as usual
}

}  // namespace brakmor
