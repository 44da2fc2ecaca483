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

void Save(const btTransform& t, float* into) {
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) *into++ = t.getBasis()[row][col];
  for (int axis = 0; axis < 3; ++axis) *into++ = t.getOrigin()[axis];
}

bool Same(const btTransform& t, const float* saved) {
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      if (*saved++ != t.getBasis()[row][col]) return false;
  for (int axis = 0; axis < 3; ++axis)
    if (*saved++ != t.getOrigin()[axis]) return false;
  return true;
}

}  // namespace

BulletWorld::BulletWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = new (btAlignedAlloc(sizeof(TouchingIslands), 16)) TouchingIslands;
}

void BulletWorld::updateAabbs() {
  // Bullet's own loop (every object, or only the awake ones when told so), but the bounds of
  // an object whose shape and pose (and, for a dynamic body, the pose it moves from) are those
  // they were worked out for are handed over again as they are: the same values, in the same
  // calls, so the broadphase does exactly what it did when they were worked out every time.
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
    auto* proxy = static_cast<PhysicsProxy*>(o->getUserPointer());
    btBroadphaseProxy* handle = o->getBroadphaseHandle();
    PhysicsProxy::Bounds* kept = proxy && handle ? &proxy->bounds : nullptr;
    const bool swept = o->getInternalType() == btCollisionObject::CO_RIGID_BODY && !o->isStaticOrKinematicObject();
    if (kept && kept->handleId == handle->m_uniqueId && kept->shape == o->getCollisionShape() &&
        Same(o->getWorldTransform(), kept->pose) && (!swept || Same(o->getInterpolationWorldTransform(), kept->from))) {
      m_broadphasePairCache->setAabb(handle, handle->m_aabbMin, handle->m_aabbMax, m_dispatcher1);
      continue;
    }
    updateSingleAabb(o);
    ++boundsWorkedOut_;
    if (!kept) continue;
    // Kept only when they reached the broadphase (Bullet leaves out a body whose bounds are
    // too large and stops simulating it).
    const bool handed = o->isStaticObject() || (handle->m_aabbMax - handle->m_aabbMin).length2() < btScalar(1e12);
    kept->handleId = handed ? handle->m_uniqueId : -1;
    kept->shape = o->getCollisionShape();
    Save(o->getWorldTransform(), kept->pose);
    Save(o->getInterpolationWorldTransform(), kept->from);
  }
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
