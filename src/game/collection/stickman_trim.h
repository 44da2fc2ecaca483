// StickmanTrim: the grade trim of a stickman, pieces of colour riding on its bones (a band on
// the chest, a headband, a belt), made when the stickman is created. The body itself is drawn
// by the rig's RigSkin in the group's colour; the trim goes on top, so a limp or tumbling
// stickman keeps it.
//
// A piece is a primitive mesh under one bone, at a pose relative to that bone; it casts no
// shadow of its own (the body's already does).
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/graphics/primitive_mesh.h"

namespace hs::game {

struct TrimPiece {
  ObjectRef bone;                              // the bone it rides on
  PrimitiveMesh mesh = PrimitiveMesh::Cylinder;
  Vec3 position{0.0f};                         // relative to the bone
  Quat rotation = IdentityRotation();          // Euler degrees in content
  Vec3 scale{1.0f};
  Color color{1.0f};

  static void Describe(Fields<TrimPiece>& f);
};

class StickmanTrim : public Component {
 public:
  std::vector<TrimPiece> pieces;

  static void Describe(Fields<StickmanTrim>& f) { f.Add("pieces", &StickmanTrim::pieces); }

  void OnCreated() override;  // makes one "Trim" object with a MeshRenderer per piece
};

}  // namespace hs::game
