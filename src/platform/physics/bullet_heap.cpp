#include "platform/physics/bullet_heap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>

#include "platform/physics/kept_blocks.h"

namespace hs {

namespace {

// The address sanitizer watches the C library's blocks for use after free: under it Bullet
// keeps the C library's allocator (HS_ADDRESS_SANITIZER, cmake/holesiege.cmake).
#ifdef HS_ADDRESS_SANITIZER
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif

KeptBlocks gHeap;
bool gInstalled = false;

// Bullet's aligned allocator, which calls these, zeroes what it hands on.
void* Take(std::size_t bytes) { return gHeap.Take(bytes); }
void GiveBack(void* block) { gHeap.GiveBack(block); }

}  // namespace

void InstallBulletHeap() {
  if (!kKeepBlocks || gInstalled) return;
  gInstalled = true;
  btAlignedAllocSetCustom(Take, GiveBack);
}

BulletHeapFigures BulletHeapCounts() {
  const KeptBlocks::Figures counts = gHeap.Counts();
  return {gInstalled, counts.taken, counts.reused};
}

}  // namespace hs
