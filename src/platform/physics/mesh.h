// Mesh: triangles in an object's own space, readable and writable.
//
//   vertices   positions, in object space
//   triangles  three indices into `vertices` per triangle
//   normals    one per vertex (empty until set or recalculated)
// A mesh is a plain value; colliders and renderers hold it through std::shared_ptr<const Mesh>
// and take a copy of nothing. After editing a mesh that a MeshCollider uses, assign it again
// (MeshCollider::SetMesh): the collider rebuilds its shape only on assignment.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace hs {

class Mesh {
 public:
  std::vector<Vec3> vertices;
  std::vector<int32_t> triangles;  // three per triangle
  std::vector<Vec3> normals;       // one per vertex, or empty

  [[nodiscard]] int VertexCount() const { return static_cast<int>(vertices.size()); }
  [[nodiscard]] int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
  // Per-vertex normals from the faces around each vertex, (b - a) x (c - a) per face.
  void RecalculateNormals();
};

}  // namespace hs
