// HoleGroundMesh: builds the ground that the vertex-bending hole (HoleController) bends: a flat
// field with a round opening, drawn by the MeshRenderer and collided with through the
// MeshCollider on its own object. Its object sits at the origin, unturned, at unit scale.
//
// The mesh has no vertex inside the field: a ring of `segments` vertices around the opening
// (the rim) is joined straight to the field's edge (one point where each rim vertex's ray from
// the centre meets the edge, plus the four corners). So the rim can be dragged anywhere inside
// the field and the triangles only stretch: none ever covers the opening, and the ground stays
// flat and whole around it.
//
// Fields:
//   fieldMin, fieldMax   Vec2 (world x, world z)  the field's corners
//   opening              ObjectRef                 the opening's centre (its world x and z)
//   openingRadius        float = 0.9               world units
//   segments             int   = 48                vertices around the opening (at least 3)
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
  // (world x, z), its rim in `segments` vertices first, every triangle facing up.
  [[nodiscard]] static std::shared_ptr<Mesh> Build(Vec2 fieldMin, Vec2 fieldMax, Vec2 center, float radius,
                                                   int segments);
};

}  // namespace hs::game
