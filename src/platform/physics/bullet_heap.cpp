#include "platform/physics/bullet_heap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>

namespace hs {

namespace {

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

bool BulletHeapInstalled() { return gInstalled; }

KeptBlocks::Figures BulletHeapCounts() { return gHeap.Counts(); }

}  // namespace hs
