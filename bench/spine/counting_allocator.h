// A counting allocator for the benchmark binary: every heap block the process takes adds one,
// whether through operator new or through malloc and its kin (the GLU tessellator and Bullet
// allocate with malloc). The C library's allocator is replaced by one that counts and hands
// the call on to the C library's own (glibc's __libc_ functions); under the address sanitizer,
// whose allocator that would bypass, operator new alone is counted. Kept in its own file so the
// compiler never sees a replaced new and delete inline beside their callers.
#pragma once

namespace hs::bench {

// Heap blocks allocated (new, malloc, calloc, realloc of a new size, aligned forms) since the
// process started.
[[nodiscard]] long long Allocations();

}  // namespace hs::bench
