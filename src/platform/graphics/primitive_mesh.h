// The built-in mesh shapes a MeshRenderer can carry without a generated mesh.
//
// Sizes follow the usual authoring conventions, all centred on the object's origin:
//   Box       1 x 1 x 1 cube
//   Sphere    diameter 1
//   Capsule   height 2 along y, diameter 1
//   Cylinder  height 2 along y, diameter 1
//   Cone      height 1 along y (base at y = 0, tip at y = 1), base diameter 1
//   Plane     10 x 10 in x-z, facing +y
#pragma once

#include <optional>
#include <string_view>

namespace hs {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Cone, Plane };

inline constexpr int kPrimitiveMeshCount = 6;

// "box", "sphere", "capsule", "cylinder", "cone", "plane" as written in content.
[[nodiscard]] constexpr std::string_view PrimitiveMeshName(PrimitiveMesh kind) {
  constexpr std::string_view kNames[] = {"box", "sphere", "capsule", "cylinder", "cone", "plane"};
  return kNames[static_cast<int>(kind)];
}

// The kind named `name` in content, or none for an unknown name.
[[nodiscard]] constexpr std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name) {
  for (int i = 0; i < kPrimitiveMeshCount; ++i) {
    if (PrimitiveMeshName(static_cast<PrimitiveMesh>(i)) == name) {
      return static_cast<PrimitiveMesh>(i);
    }
  }
  return std::nullopt;
}

}  // namespace hs
