// BulletWorld: the Bullet dynamics world under PhysicsWorld (used inside src/platform/physics),
// with two rules of the game's own:
//   - bodies share a simulation island (sleep and wake together) only while they touch or are
//     joined, not as soon as their broadphase bounds overlap;
//   - an object that has not moved since its bounds were last worked out hands the broadphase
//     the same bounds again instead of working them out anew (the broadphase sees the very same
//     calls, so pairs are met in the same order as before).
// And the helpers that read what a Bullet object stands for.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "platform/physics/collider.h"
#include "platform/physics/physics_proxy.h"

namespace hs {

class BulletWorld : public btDiscreteDynamicsWorld {
 public:
  BulletWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* configuration);
  void updateAabbs() override;

  // Bounds worked out again, counted since the world was made (for tests and benchmarks).
  [[nodiscard]] int64_t BoundsWorkedOut() const { return boundsWorkedOut_; }

 private:
  int64_t boundsWorkedOut_ = 0;
};

inline const PhysicsProxy* ProxyOf(const btCollisionObject& o) {
  return static_cast<const PhysicsProxy*>(o.getUserPointer());
}

// The collider behind a contact on `object`; `index` is the compound child for bodies.
Collider* ColliderAt(const btCollisionObject& object, int index);

}  // namespace hs
