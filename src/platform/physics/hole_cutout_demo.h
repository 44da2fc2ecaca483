// HoleCutoutDemo: a hole that drifts across the ground and cuts itself out of the ground's
// collider, for the demo scene and the benchmarks (the game's own hole steers by joystick).
//
// Settings (content names in quotes):
//   "holeOutline"     Ref<PolygonCollider2D> = none  path 0: the hole's outline, on an object of
//                                                    its own that the demo places under the hole
//   "groundOutline"   Ref<PolygonCollider2D> = none  path 0: the ground; path 1 is written here
//   "groundCollider"  Ref<MeshCollider>      = none  gets the rebuilt mesh
//   "outlineScale"    float = 1                      outline scale = hole's local scale x this
//   "velocity"        Vec3  = (0, 0, 0)              units per second the hole drifts...
//   "moveSeconds"     float = 0                      ...for this long after its first frame
//
// The hole is this component's object. In each physics step after the hole's transform changed
// (its changed flag, which the demo then clears), the outline object is placed at (hole x,
// hole z, 0) in the 2D plane, the hole's path is written into the ground's path 1 in 2D world
// space, and the ground's mesh is rebuilt and assigned to the collider, replacing the last one.
#pragma once

#include <memory>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/polygon_collider_2d.h"

namespace hs {

class HoleCutoutDemo : public Component {
 public:
  Ref<PolygonCollider2D> holeOutline;
  Ref<PolygonCollider2D> groundOutline;
  Ref<MeshCollider> groundCollider;
  float outlineScale = 1.0f;
  Vec3 velocity{0.0f};
  float moveSeconds = 0.0f;

  // Rebuilds the ground's collider around the hole now, whether or not it moved.
  void Rebuild();
  [[nodiscard]] int RebuildCount() const { return rebuilds_; }
  [[nodiscard]] const std::shared_ptr<Mesh>& GeneratedMesh() const { return generatedMesh_; }

  void OnPhysicsStep() override;
  void OnFrameUpdate() override;

  static void Describe(Fields<HoleCutoutDemo>& f);

 private:
  std::shared_ptr<Mesh> generatedMesh_;
  int rebuilds_ = 0;
  float moved_ = 0.0f;  // s of drift so far
};

}  // namespace hs
