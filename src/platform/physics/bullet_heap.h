// BulletHeap: where Bullet's memory comes from. Bullet takes blocks while it plays: each pair
// of compound bodies whose bounds meet gets a pair cache of its own, whose tables go when the
// bounds part, so a battle's ragdolls, towers and arrows took and gave back a few dozen
// blocks a frame. The heap keeps every block Bullet gives back, in a list by size, and hands
// it out again (kept_blocks.h): once a level has been through its busiest moment, Bullet takes
// nothing more from the C library's heap.
//
//   InstallBulletHeap();          // once, before Bullet makes anything (physics_world.cpp
//                                 // does it as the program starts)
//   BulletHeapCounts().taken      // blocks taken from the C library's heap so far (kept_blocks.h)
//
// Kept blocks are never given back to the C library: the heap holds what Bullet held at its
// busiest. Blocks larger than 1 MiB go to and from the C library directly. Bullet's aligned
// allocator, which asks the heap, zeroes each block it hands on, as it did before. Under the
// address sanitizer nothing is installed, so that it still sees Bullet's blocks freed. One
// thread: the game's.
#pragma once

#include "platform/physics/kept_blocks.h"

namespace hs {

// Makes the heap Bullet's allocator. Must run before Bullet allocates anything (a block taken
// from the C library would otherwise come back here); running it again does nothing.
void InstallBulletHeap();

// False under the address sanitizer, and before InstallBulletHeap.
[[nodiscard]] bool BulletHeapInstalled();
[[nodiscard]] KeptBlocks::Figures BulletHeapCounts();

}  // namespace hs
