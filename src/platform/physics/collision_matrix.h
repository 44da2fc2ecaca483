// CollisionMatrix: which collider layers meet, a config asset (content/physics/).
//
//   {
//     "layers": ["Default", "Ground", "Body", "Sensor", "Projectile"],
//     "ignore": [["Projectile", "Projectile"], ["Ground", "Sensor"]]
//   }
// A collider's `layer` is an index into `layers` (at most 32). Every pair of layers meets
// unless it is listed under "ignore" (in either order). Unknown names and more than 32 layers
// are content errors. With no matrix set, every layer meets every other.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/content.h"

namespace hs {

struct CollisionMatrix {
  static constexpr int kMaxLayers = 32;

  std::vector<std::string> layers;               // names; index = layer number
  std::vector<std::vector<std::string>> ignore;  // pairs of names that do not meet

  // Bit b of Row(a) is set when layer a meets layer b.
  [[nodiscard]] uint32_t Row(int layer) const;
  // The layer's index, or -1 for an unknown name.
  [[nodiscard]] int LayerIndex(const std::string& name) const;

  static void Describe(Fields<CollisionMatrix>& f) {
    f.Add("layers", &CollisionMatrix::layers).Add("ignore", &CollisionMatrix::ignore);
  }
  static void Validate(const CollisionMatrix& m, const ParseContext& ctx);
};

}  // namespace hs
