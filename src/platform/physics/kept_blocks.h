// KeptBlocks: a heap that keeps every block given back to it, in a list by size, and hands it
// out again. A library that takes and gives back memory while the game plays (Bullet's pair
// caches, bullet_heap.h; the GLU tessellator's working mesh, tessellator_heap.h) takes its
// blocks from one: once the game has been through its busiest moment, the library takes
// nothing more from the C library's heap.
//
//   KeptBlocks heap;                  // constant-initialised: fit for a static, usable at once
//   void* block = heap.Take(200);     // room for 256 bytes, aligned as malloc aligns
//   block = heap.Resize(block, 600);  // now room for 1 KiB, its first 256 bytes kept
//   heap.GiveBack(block);             // kept, and handed out by the next Take of up to 1 KiB
//
// Rooms go by powers of two from 32 bytes to 1 MiB; a larger block is taken from the C library
// and given back to it directly. Kept blocks are never given back to the C library: the heap
// holds what its library held at its busiest, and it has nothing to do at exit, so a library
// may still give blocks back while the program ends. One thread: the game's.
#pragma once

#include <cstddef>

namespace hs {

// Whether the libraries take their blocks from kept ones at all: not under the address
// sanitizer, which watches the C library's blocks for use after free (HS_ADDRESS_SANITIZER,
// cmake/holesiege.cmake).
#ifdef HS_ADDRESS_SANITIZER
inline constexpr bool kKeepBlocks = false;
#else
inline constexpr bool kKeepBlocks = true;
#endif

class KeptBlocks {
 public:
  struct Figures {
    long long taken = 0;   // blocks taken from the C library's heap
    long long reused = 0;  // kept blocks handed out again
  };

  // A block with room for at least `bytes`, or null when the C library has no memory left.
  [[nodiscard]] void* Take(std::size_t bytes);
  // As realloc: the block itself while its room holds `bytes`, otherwise a larger one with the
  // block's contents, the block kept. Null takes a new one; on failure null, the block untouched.
  [[nodiscard]] void* Resize(void* block, std::size_t bytes);
  // Keeps a block that Take or Resize handed out (null does nothing).
  void GiveBack(void* block);

  [[nodiscard]] Figures Counts() const { return figures_; }

 private:
  static constexpr int kRooms = 16;  // 32 bytes, 64, ... 1 MiB
  struct Kept {
    Kept* next;
  };
  Kept* kept_[kRooms] = {};
  Figures figures_;
};

}  // namespace hs
