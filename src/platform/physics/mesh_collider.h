// MeshCollider: a collider of arbitrary triangles (collider.h has what all colliders share).
//
// Its mesh is set at run time (the ground's cut-out is rebuilt into one); with no mesh it
// touches nothing. Assigning a mesh replaces the Bullet shape at once and frees the old shape
// and whatever of the old mesh it held. Triangles collide from both sides. Meant for static
// colliders (no body) and triggers; a body's compound may hold one, but then the body should
// stay kinematic.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/mesh.h"

namespace hs {

class MeshCollider : public Collider {
 public:
  [[nodiscard]] const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
  // Also after the same mesh was written in place: the shape is built again either way.
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  // Counts SetMesh calls: a new value means the mesh's triangles may have changed, even when
  // the mesh is the same object (a renderer drawing it uploads it again).
  [[nodiscard]] uint64_t MeshVersion() const { return meshVersion_; }

  // Triangle-mesh shapes alive in the process (for tests: replacing leaves none behind).
  [[nodiscard]] static int LiveShapeCount();

  static void Describe(Fields<MeshCollider>& f) { DescribeCommon(f); }

 protected:
  [[nodiscard]] std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) const override;

 private:
  std::shared_ptr<const Mesh> mesh_;
  uint64_t meshVersion_ = 0;
};

}  // namespace hs
