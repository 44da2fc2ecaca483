// PhysicsSettings: the scene's gravity and collision matrix, set on the physics world when the
// component is created. Put one on the scene's root object.
//
// Settings (content names in quotes):
//   "gravity"          Vec3 = (0, -9.81, 0)    units per second squared
//   "collisionMatrix"  AssetRef<CollisionMatrix> = none (every layer meets every other), e.g.
//                      "physics/collision_matrix.json"
#pragma once

#include "platform/content/content.h"
#include "platform/core/component.h"
#include "platform/physics/collision_matrix.h"

namespace hs {

class PhysicsSettings : public Component {
 public:
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  AssetRef<CollisionMatrix> collisionMatrix;

  void OnCreated() override;

  static void Describe(Fields<PhysicsSettings>& f) {
    f.Add("gravity", &PhysicsSettings::gravity).Add("collisionMatrix", &PhysicsSettings::collisionMatrix);
  }
};

}  // namespace hs
