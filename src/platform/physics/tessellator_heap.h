// TessellatorHeap: where the GLU tessellator's memory comes from. For every outline it turns
// into triangles (the cut-out ground at each step the hole moves, the lawn's stripes cut again)
// the tessellator builds a working mesh of a few hundred small blocks and gives them all back
// at the end. Its blocks come from a heap that keeps them (kept_blocks.h), so after its first
// outlines it takes nothing more from the C library's heap.
//
// The tessellator is GLU's own code with its calls to malloc, realloc and free renamed to the
// three functions below: natively Debian's libGLU.a, its tessellator's objects renamed by
// objcopy (cmake/glu_tessellator.cmake); in the browser build GLU's source compiled with them
// (web/deps/glu-tess). Under the address sanitizer they hand on to the C library's own, so that
// it still sees every block. One thread: the game's.
//
//   TessellatorHeapCounts().taken     // blocks taken from the C library's heap so far (kept_blocks.h)
#pragma once

#include <cstddef>

#include "platform/physics/kept_blocks.h"

extern "C" {
void* hs_tessellator_malloc(std::size_t bytes);
void* hs_tessellator_realloc(void* block, std::size_t bytes);
void hs_tessellator_free(void* block);
}

namespace hs {

// What the heap has done; nothing under the address sanitizer (kKeepBlocks false).
[[nodiscard]] KeptBlocks::Figures TessellatorHeapCounts();

}  // namespace hs
