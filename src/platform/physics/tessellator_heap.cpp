/*
 * Serves the tessellator's allocations from one kept heap, or from the C library when kKeepBlocks
 * is false. All three functions test that same constant, so blocks return where they came from.
 */
#include "platform/physics/tessellator_heap.h"

#include <cstdlib>

namespace {

hs::KeptBlocks gHeap;

}  // namespace

void* hs_tessellator_malloc(std::size_t bytes) { return hs::kKeepBlocks ? gHeap.Take(bytes) : std::malloc(bytes); }

void* hs_tessellator_realloc(void* block, std::size_t bytes) {
  return hs::kKeepBlocks ? gHeap.Resize(block, bytes) : std::realloc(block, bytes);
}

void hs_tessellator_free(void* block) {
  if (hs::kKeepBlocks)
    gHeap.GiveBack(block);
  else
    std::free(block);
}

namespace hs {

KeptBlocks::Figures TessellatorHeapCounts() { return gHeap.Counts(); }

}  // namespace hs
