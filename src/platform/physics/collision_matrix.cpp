/*
 * Turns pairs of layer names into one 32-bit mask per layer, and rejects content whose lists could
 * not be turned into such bits.
 */
#include "platform/physics/collision_matrix.h"

#include <algorithm>

namespace hs {

int CollisionMatrix::LayerIndex(const std::string& name) const {
  auto it = std::find(layers.begin(), layers.end(), name);
  return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

uint32_t CollisionMatrix::Row(int layer) const {
  uint32_t row = ~0u;
  for (const auto& pair : ignore) {
    const int a = LayerIndex(pair[0]);
    const int b = LayerIndex(pair[1]);
    // Both ends are tested, so a pair works in either order: with "ignore" [["A", "B"]] at indices
    // 0 and 1, Row(0) is 0xFFFFFFFD and Row(1) is 0xFFFFFFFE. The names must be known, since an
    // index of -1 is no valid shift.
    if (a == layer) row &= ~(1u << b);
    if (b == layer) row &= ~(1u << a);
  }
  return row;
}

void CollisionMatrix::Validate(const CollisionMatrix& m, const ParseContext& ctx) {
  if (m.layers.size() > static_cast<size_t>(kMaxLayers)) ctx.At("layers").Fail("at most 32 layers");
  for (size_t i = 0; i < m.ignore.size(); ++i) {
    const ParseContext at = ctx.At("ignore").At(i);
    if (m.ignore[i].size() != 2) at.Fail("expected a pair of layer names");
    for (size_t k = 0; k < 2; ++k)
      if (m.LayerIndex(m.ignore[i][k]) < 0) at.At(k).Fail("unknown layer \"" + m.ignore[i][k] + "\"");
  }
}

}  // namespace hs
