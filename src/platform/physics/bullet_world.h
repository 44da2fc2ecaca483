// BulletWorld: the Bullet dynamics world under PhysicsWorld (used inside src/platform/physics),
// with two rules of the game's own:
//   - bodies share a simulation island (sleep and wake together) only while they touch or are
//     joined, not as soon as their broadphase bounds overlap;
//   - a kinematic body's velocity (the motion of its last step, as Bullet works it out) is
//     worked out only where it is used: for a body touching or joined to another before the
//     solver runs, and when asked (ResolveVelocity) until the next step. Most kinematic bodies
//     (the parts of wandering stickmen) touch nothing; the values are Bullet's own.
// And the helpers that read what a Bullet object stands for.
#pragma once

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"
#include "platform/physics/physics_proxy.h"

namespace hs {

class BulletWorld : public btDiscreteDynamicsWorld {
 public:
  BulletWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* configuration);

  // Gives a kinematic body the velocity of its last step if it has not had it yet; nothing
  // for other bodies.
  void ResolveVelocity(btRigidBody& body);

 protected:
  void saveKinematicState(btScalar timeStep) override;
  void calculateSimulationIslands() override;

 private:
  struct Motion {  // a kinematic body's last step, from one pose to the next
    btRigidBody* body;
    btTransform from, to;
    btScalar seconds;
    bool resolved;
  };
  // Room for the kinematic bodies of a busy level (twenty stickmen of twelve parts and more),
  // so that a step with more of them than before takes no memory.
  static constexpr size_t kMotionRoom = 512;
  std::vector<Motion> motions_;  // this step's, indexed by the body's user index 2
};

inline const PhysicsProxy* ProxyOf(const btCollisionObject& o) {
  return static_cast<const PhysicsProxy*>(o.getUserPointer());
}

// The collider behind a contact on `object`; `index` is the compound child for bodies.
Collider* ColliderAt(const btCollisionObject& object, int index);

}  // namespace hs
