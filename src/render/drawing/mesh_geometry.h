// Triangle geometry ready for drawing: flat-shaded, one normal per face.
//
// The low-poly look comes from here: every triangle owns its three vertices, so lighting is
// constant across a face. Primitive shapes are built in code (see PrimitiveMesh for their
// sizes); generated meshes (the ground with its hole) go through FlatShaded from their
// indexed positions.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/graphics/primitive_mesh.h"

namespace hs::render {

struct MeshVertex {
  Vec3 position{0.0f};  // object space, world units
  Vec3 normal{0.0f, 1.0f, 0.0f};  // unit face normal
};

struct MeshGeometry {
  std::vector<MeshVertex> vertices;  // three per triangle a, b, c; normal along (b-a) x (c-a)
  Vec3 boundsMin{0.0f};              // object-space box around every vertex
  Vec3 boundsMax{0.0f};
};

// The geometry of a built-in shape, low-poly (12 segments around, 6 rings on a sphere).
[[nodiscard]] MeshGeometry MakePrimitive(PrimitiveMesh kind);

// Flat-shaded geometry of an indexed triangle list. Each face's normal is (b - a) x (c - a), the
// winding left-handed tools author (clockwise seen from the front in our left-handed world);
// degenerate triangles are dropped.
[[nodiscard]] MeshGeometry FlatShaded(std::span<const Vec3> positions,
                                      std::span<const int32_t> indices);

}  // namespace hs::render
