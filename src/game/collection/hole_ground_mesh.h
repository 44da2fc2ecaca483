// HoleGroundMesh: builds the ground that the vertex-bending hole (HoleController) bends: a flat
// field with a round opening, drawn by the MeshRenderer and collided with through the
// MeshCollider on its own object. Its object sits at the origin, unturned, at unit scale.
//
// The mesh has no vertex inside the field but the rim: a ring of `segments` vertices around the
// opening (rounded up to a multiple of 4), each quarter of it fanned out to the field's corner
// it faces, and the rim vertex that faces a side joined to that side's two corners. A triangle
// only covers what lies beyond its rim edge as seen from a corner the edge faces, so the rim can
// be dragged anywhere the field still holds it whole (the corners beyond every rim edge) and the
// triangles only stretch: none covers the opening, and the ground stays flat and whole around
// it. (Rejected: a radial fan to the field's edge, whose oblique triangles fold over the opening
// once the rim is dragged across the field.)
//
// Fields:
//   fieldMin, fieldMax   Vec2 (world x, world z)  the field's corners
//   opening              ObjectRef                 the opening's centre (its world x and z)
//   openingRadius        float = 0.9               world units
//   segments             int   = 48                vertices around the opening (a multiple of 4)
//
// Lifecycle:
//   OnCreated   builds the mesh and gives it to the renderer and the collider on its object.
#pragma once

#include <memory>

#include "platform/content/fields.h"
#include "platform/physics/mesh.h"

namespace hs::game {

class HoleGroundMesh : public Component {
 public:
  // [SECTION] Fields
  Vec2 fieldMin{-6.0f, -11.0f};
  Vec2 fieldMax{6.0f, 19.0f};
  ObjectRef opening;
  float openingRadius = 0.9f;
  int segments = 48;

  static void Describe(Fields<HoleGroundMesh>& f) {
    f.Add("fieldMin", &HoleGroundMesh::fieldMin)
        .Add("fieldMax", &HoleGroundMesh::fieldMax)
        .Add("opening", &HoleGroundMesh::opening)
        .Add("openingRadius", &HoleGroundMesh::openingRadius)
        .Add("segments", &HoleGroundMesh::segments);
  }

  // [SECTION] Callbacks
  void OnCreated() override;

  // The field from `fieldMin` to `fieldMax` with a round opening of `radius` at `center`
  // (world x, z): its rim's vertices first (from +x, turning towards +z), then the four corners;
  // every triangle facing up.
  [[nodiscard]] static std::shared_ptr<Mesh> Build(Vec2 fieldMin, Vec2 fieldMax, Vec2 center, float radius,
                                                   int segments);
};

}  // namespace hs::game
