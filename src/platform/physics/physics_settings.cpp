/*
 * Hands the scene's gravity and, if one is set, its layer matrix to the PhysicsWorld on creation.
 */
#include "platform/physics/physics_settings.h"

#include "platform/physics/physics_world.h"

namespace hs {

void PhysicsSettings::OnCreated() {
  PhysicsWorld& world = GetScene().Module<PhysicsWorld>();
  world.SetGravity(gravity);
  if (collisionMatrix) world.SetCollisionMatrix(*collisionMatrix);
}

}  // namespace hs
