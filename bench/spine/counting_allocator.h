// A counting global allocator for the benchmark binary: every operator new of the process
// adds one. Kept in its own file so the compiler never sees a replaced new and delete inline
// beside their callers.
#pragma once

namespace hs::bench {

// Heap allocations made through operator new since the process started.
[[nodiscard]] long long Allocations();

}  // namespace hs::bench
