#include "platform/physics/bullet_heap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdlib>

namespace hs {

namespace {

// The address sanitizer watches the C library's blocks for use after free: under it Bullet
// keeps the C library's allocator (HS_ADDRESS_SANITIZER, cmake/holesiege.cmake).
#ifdef HS_ADDRESS_SANITIZER
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif

// Block sizes go by powers of two, from 32 bytes to 1 MiB.
constexpr int kSizes = 16;
constexpr std::size_t kSmallest = 32;
constexpr int kDirect = -1;  // a larger block, taken and given back directly

// In front of every block: its size, as the index of its list. 16 bytes, so the block after
// it keeps the C library's alignment.
struct alignas(16) Header {
  int size;
};
// A kept block, linked to the next of its size.
struct KeptBlock {
  KeptBlock* next;
};

KeptBlock* gKept[kSizes] = {};
BulletHeapFigures gFigures;

int SizeIndex(std::size_t bytes) {
  std::size_t size = kSmallest;
  for (int index = 0; index < kSizes; ++index, size <<= 1)
    if (bytes <= size) return index;
  return kDirect;
}

// Bullet's aligned allocator, which calls this, zeroes what it hands on.
void* Take(std::size_t bytes) {
  const int index = SizeIndex(bytes);
  if (index != kDirect && gKept[index]) {
    KeptBlock* kept = gKept[index];
    gKept[index] = kept->next;
    ++gFigures.reused;
    return kept;
  }
  const std::size_t size = index == kDirect ? bytes : kSmallest << index;
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
  if (!header) return nullptr;
  ++gFigures.taken;
  header->size = index;
  return header + 1;
}

void GiveBack(void* block) {
  if (!block) return;
  Header* header = static_cast<Header*>(block) - 1;
  if (header->size == kDirect) {
    std::free(header);
    return;
  }
  auto* kept = static_cast<KeptBlock*>(block);
  kept->next = gKept[header->size];
  gKept[header->size] = kept;
}

}  // namespace

void InstallBulletHeap() {
  if (!kKeepBlocks || gFigures.installed) return;
  gFigures.installed = true;
  btAlignedAllocSetCustom(Take, GiveBack);
}

BulletHeapFigures BulletHeapCounts() { return gFigures; }

}  // namespace hs
