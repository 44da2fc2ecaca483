// Heap allocations made by the whole program so far (operator new is replaced in this
// benchmark's executable to count them).
#pragma once

namespace hs {
[[nodiscard]] long AllocationCount();
}  // namespace hs
