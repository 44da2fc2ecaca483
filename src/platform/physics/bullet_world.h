// BulletWorld: the Bullet dynamics world under PhysicsWorld (used inside src/platform/physics),
// with a rule of the game's own: bodies share a simulation island (sleep and wake together)
// only while they touch or are joined, not as soon as their broadphase bounds overlap. And the
// helpers that read what a Bullet object stands for.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"
#include "platform/physics/physics_proxy.h"

namespace hs {

class BulletWorld : public btDiscreteDynamicsWorld {
 public:
  BulletWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* configuration);
};

inline const PhysicsProxy* ProxyOf(const btCollisionObject& o) {
  return static_cast<const PhysicsProxy*>(o.getUserPointer());
}

// The collider behind a contact on `object`; `index` is the compound child for bodies.
Collider* ColliderAt(const btCollisionObject& object, int index);

}  // namespace hs
