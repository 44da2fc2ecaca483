#include "platform/physics/bullet_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace hs {

namespace {

// Bullet puts two bodies into one simulation island as soon as their broadphase bounds overlap,
// and an island sleeps or wakes as a whole: a held stickman at rest would wake whenever a
// falling neighbour's bounds came near. Here bodies share an island when they touch (a contact
// point within Bullet's contact distance) or are joined (the world adds the joints itself).
class TouchingIslands : public btSimulationIslandManager {
 public:
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    int index = 0;
    for (int i = 0; i < objects.size(); ++i) {
      btCollisionObject* o = objects[i];
      if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
      o->setCompanionId(-1);
      o->setHitFraction(1.0f);
    }
    initUnionFind(index);
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      if (m->getNumContacts() > 0 && a->mergesSimulationIslands() && b->mergesSimulationIslands())
        getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
    }
  }
};

}  // namespace

BulletWorld::BulletWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = new (btAlignedAlloc(sizeof(TouchingIslands), 16)) TouchingIslands;
}

Collider* ColliderAt(const btCollisionObject& object, int index) {
  const PhysicsProxy* p = ProxyOf(object);
  if (!p) return nullptr;
  if (p->kind != PhysicsProxy::Kind::Body) return p->collider;
  const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
  const int count = compound->getNumChildShapes();
  if (count == 0) return nullptr;
  if (index < 0 || index >= count) index = 0;
  return static_cast<Collider*>(compound->getChildShape(index)->getUserPointer());
}

}  // namespace hs
