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
  motions_.reserve(kMotionRoom);
}

void BulletWorld::saveKinematicState(btScalar timeStep) {
  // As Bullet's own (over every object: a kinematic body has no mass, which Bullet counts as
  // static), but the velocity is left for ResolveVelocity: the poses are kept instead.
  motions_.clear();
  if (timeStep == 0.0f) return;
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
    if (!body || !body->isKinematicObject() || body->getActivationState() == ISLAND_SLEEPING) continue;
    body->setUserIndex2(static_cast<int>(motions_.size()));
    motions_.push_back({body, body->getInterpolationWorldTransform(), body->getWorldTransform(), timeStep, false});
    body->setInterpolationWorldTransform(body->getWorldTransform());
  }
}

void BulletWorld::ResolveVelocity(btRigidBody& body) {
  const int i = body.getUserIndex2();
  if (i < 0 || i >= static_cast<int>(motions_.size())) return;
  Motion& m = motions_[static_cast<size_t>(i)];
  if (m.body != &body || m.resolved) return;
  // Bullet's own step for the body, on the poses it had then (its arithmetic, to the last bit).
  const btTransform pose = body.getWorldTransform();
  const btTransform interpolated = body.getInterpolationWorldTransform();
  body.setInterpolationWorldTransform(m.from);
  body.setWorldTransform(m.to);
  body.btRigidBody::saveKinematicState(m.seconds);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(interpolated);
  m.resolved = true;
}

void BulletWorld::calculateSimulationIslands() {
  btDiscreteDynamicsWorld::calculateSimulationIslands();
  // The solver reads the velocities of the bodies in touching pairs and in joints.
  auto resolve = [this](const btCollisionObject* o) {
    if (o->isKinematicObject())
      if (btRigidBody* body = btRigidBody::upcast(const_cast<btCollisionObject*>(o))) ResolveVelocity(*body);
  };
  for (int i = 0; i < m_dispatcher1->getNumManifolds(); ++i) {
    const btPersistentManifold* m = m_dispatcher1->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    resolve(m->getBody0());
    resolve(m->getBody1());
  }
  for (int i = 0; i < m_constraints.size(); ++i) {
    btRigidBody& a = m_constraints[i]->getRigidBodyA();
    btRigidBody& b = m_constraints[i]->getRigidBodyB();
    if (a.isStaticOrKinematicObject() && b.isStaticOrKinematicObject()) continue;  // never solved
    resolve(&a);
    resolve(&b);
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
