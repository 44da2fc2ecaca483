/*
 * Runs a Bullet world for one scene and keeps it in step with the scene's transforms, colliders,
 * bodies and joints. Components register here and raise dirty_; Refresh then settles which body
 * owns which collider, orders the bodies and connects the joints. Each Step carries scales and
 * poses into Bullet, samples the path of fast triggers, simulates, writes poses back and compares
 * the new overlaps with the previous ones to send entered and left events. Bullet keeps plain
 * pointers to shapes, bodies and proxies that the components own, so the order of removing and
 * freeing matters throughout.
 */
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"

namespace hs {

namespace {

// Caps the parts a fast trigger's path is cut into, so one trigger costs at most 31 extra contact
// tests a step.
constexpr int kMaxSweepSamples = 32;
constexpr float kBoundsLead = 0.5f;  // share of a moving body's half size its bounds reach ahead

// Null when the object's user pointer was never set; ShouldMeet and ColliderAt check for that.
const PhysicsProxy* ProxyOf(const btCollisionObject& o) { return static_cast<const PhysicsProxy*>(o.getUserPointer()); }

// The collider behind a contact on `object`; `index` is the compound child for bodies.
Collider* ColliderAt(const btCollisionObject& object, int index) {
  const PhysicsProxy* p = ProxyOf(object);
  if (!p) return nullptr;
  if (p->kind != PhysicsProxy::Kind::Body) return p->collider;
  const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
  const int count = compound->getNumChildShapes();
  if (count == 0) return nullptr;
  // Bullet can report an index that is no child number, such as -1; the first child then stands
  // in, so the contact still leads to a collider of the body.
  if (index < 0 || index >= count) index = 0;
  return static_cast<Collider*>(compound->getChildShape(index)->getUserPointer());
}

// The bit of a collider's layer in a layer mask; layers out of range count as the nearest one.
uint32_t LayerBit(int layer) { return 1u << std::clamp(layer, 0, CollisionMatrix::kMaxLayers - 1); }

// The smaller index goes into the upper half, so the order of the arguments does not matter:
// indices 3 and 7 give 0x0000000300000007 either way. ForgetOverlaps takes the key apart by the
// same halves.
uint64_t PairKey(const Collider& a, const Collider& b) {
  uint64_t x = a.LivenessId().index, y = b.LivenessId().index;
  if (x > y) std::swap(x, y);
  return (x << 32) | y;
}

// Number of ancestors, 0 for a root object; Refresh sorts the bodies by it.
int Depth(const SceneObject& o) {
  int depth = 0;
  for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

// Puts ShouldMeet in place of Bullet's own group and mask test. Bullet asks it when a pair is
// about to form, not again for a pair that already exists.
class Filter : public btOverlapFilterCallback {
 public:
  explicit Filter(const PhysicsWorld& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return world_.ShouldMeet(*static_cast<const btCollisionObject*>(a->m_clientObject),
                             *static_cast<const btCollisionObject*>(b->m_clientObject));
  }

 private:
  const PhysicsWorld& world_;
};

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
      // Tags run without gaps over the dynamic objects alone, because a tag is also the object's
      // index in the union-find, which is sized to their number below.
      if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
      o->setCompanionId(-1);
      o->setHitFraction(1.0f);
    }
    initUnionFind(index);
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      // mergesSimulationIslands is false for static, kinematic and no-response objects. That keeps
      // the ground from chaining all bodies on it into one island, and keeps objects without a
      // fresh tag out of the union-find.
      if (m->getNumContacts() > 0 && a->mergesSimulationIslands() && b->mergesSimulationIslands())
        getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
    }
  }
};

class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // The base constructor has already made a default manager in Bullet's aligned memory, and the
    // base destructor destroys and frees whatever m_islandManager points to in the same way. The
    // replacement therefore has to come from btAlignedAlloc too, not from plain new.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(TouchingIslands), 16)) TouchingIslands;
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<Filter>(*this)),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             configuration_.get())) {
  std::fill(std::begin(rows_), std::end(rows_), ~0u);
  world_->setGravity(ToBt(gravity_));
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // A moving body's bounds in the broadphase reach a quarter of its size ahead along its motion,
  // so that it is re-sorted (and its new pairs sought) every few steps rather than every step.
  static_cast<btDbvtBroadphase*>(broadphase_.get())->setVelocityPrediction(kBoundsLead);
  hookId_ = scene_.AddStageHook(Stage::Simulation, [this](float seconds) { Step(seconds); });
}

PhysicsWorld::~PhysicsWorld() {
  // The hook's lambda holds `this`, so it goes before anything it would use.
  scene_.RemoveStageHook(hookId_);
  // Constraints refer to their bodies and go first. Colliders are then detached without rebuilding
  // compounds, since the bodies themselves go next.
  for (Joint* j : joints_) Disconnect(*j);
  for (Collider* c : colliders_) {
    Detach(*c, false);
    c->world_ = nullptr;
  }
  for (Rigidbody* b : bodies_) {
    if (b->inWorld_) world_->removeRigidBody(b->body_.get());
    b->body_.reset();
    b->compound_.reset();
    b->world_ = nullptr;
  }
}

// [SECTION] Settings

void PhysicsWorld::SetGravity(Vec3 gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  // Each Bullet body carries its own copy of the gravity, so all are rebuilt to take the new
  // value. This also wakes the sleeping ones.
  for (Rigidbody* b : bodies_) RebuildBody(*b);
}

void PhysicsWorld::SetCollisionMatrix(const CollisionMatrix& matrix) {
  for (int layer = 0; layer < CollisionMatrix::kMaxLayers; ++layer) rows_[layer] = matrix.Row(layer);
  // Pairs that already exist were judged by the old rows. Taking every object out and adding it
  // again makes the filter judge them anew: bodies through RebuildBody, static colliders and
  // triggers through Readd.
  for (Rigidbody* b : bodies_) RebuildBody(*b);
  for (Collider* c : colliders_)
    if (c->object_) Readd(*c->object_);
}

bool PhysicsWorld::LayersMeet(int a, int b) const {
  // Tested before the shift, which is undefined for b outside 0 to 31.
  if (a < 0 || b < 0 || a >= CollisionMatrix::kMaxLayers || b >= CollisionMatrix::kMaxLayers) return false;
  return (rows_[a] >> b) & 1u;
}

// Decides whether two objects may be paired at all, for the broadphase filter and for
// SweepTriggers alike. The tests on bodies come first; the layers decide among what is left.
bool PhysicsWorld::ShouldMeet(const btCollisionObject& a, const btCollisionObject& b) const {
  const PhysicsProxy* pa = ProxyOf(a);
  const PhysicsProxy* pb = ProxyOf(b);
  // One side needs a body: a static collider and a trigger without a body never meet.
  if (!pa || !pb || (!pa->body && !pb->body)) return false;
  if (pa->body == pb->body) return false;  // a body's own trigger and its compound
  const bool trigger = pa->kind == PhysicsProxy::Kind::Trigger || pb->kind == PhysicsProxy::Kind::Trigger;
  if (!trigger) {
    const bool aDynamic = pa->kind == PhysicsProxy::Kind::Body && !pa->body->isKinematic_;
    const bool bDynamic = pb->kind == PhysicsProxy::Kind::Body && !pb->body->isKinematic_;
    if (!aDynamic && !bDynamic) return false;
    // Bodies of one group pass through each other; group 0 means no group. Triggers skip this test
    // and still notice such bodies.
    if (pa->body && pb->body && pa->body->group_ != 0 && pa->body->group_ == pb->body->group_) return false;
  }
  // Each turn looks at the lowest set bit and then clears it: layers 0b0110 check row 1, then row
  // 2. One pair of layers that meets is enough to let the whole objects through.
  for (uint32_t bits = pa->layers; bits; bits &= bits - 1)
    if (rows_[std::countr_zero(bits)] & pb->layers) return true;
  return false;
}

// [SECTION] Registration

void PhysicsWorld::Add(Collider& c) {
  c.world_ = this;
  colliders_.push_back(&c);
  Attach(c, OwnerOf(c), true);
  dirty_ = true;  // a body activated after it may own it
}

void PhysicsWorld::Remove(Collider& c) {
  Detach(c, true);
  ForgetOverlaps(c);
  colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &c));
  // Freed only after Detach, because the Bullet object or the body's compound pointed at it until
  // then.
  c.shape_.reset();
  c.world_ = nullptr;
}

// Leaves the collider registered but detached. The next Refresh finds attached_ false, looks up
// the owner from the new place in the hierarchy and attaches it there.
void PhysicsWorld::ColliderMoved(Collider& c) {
  Detach(c, true);
  ForgetOverlaps(c);
  dirty_ = true;
}

void PhysicsWorld::RebuildShape(Collider& c) {
  // Read before Detach, which clears body_. A collider that is detached at this moment has no
  // body_ to go by, so its owner is searched for.
  Rigidbody* owner = c.attached_ ? c.body_ : OwnerOf(c);
  // Rebuilds the owner's compound at once, so that it no longer points at the shape freed next.
  Detach(c, true);
  c.shape_.reset();  // the old shape goes now, before the new one is made
  Attach(c, owner, true);
  if (!owner) WakeBodies();  // the ground may have gone from under a sleeping body
}

void PhysicsWorld::WakeBodies() {
  for (Rigidbody* b : bodies_)
    if (!b->isKinematic_) b->body_->activate(true);
}

void PhysicsWorld::Add(Rigidbody& b) {
  b.world_ = this;
  b.proxy_.layers = 0;
  auto compound = std::make_unique<btCompoundShape>(false, 0);
  // No motion state is given: SyncPoses and WriteBack move poses between transform and body
  // themselves. The empty compound only serves construction, as RebuildBody below replaces it.
  btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, compound.get());
  b.body_ = std::make_unique<btRigidBody>(info);
  b.compound_ = std::move(compound);
  b.body_->setUserPointer(&b.proxy_);
  b.body_->setWorldTransform(ToBt(b.GetTransform().Position(), b.GetTransform().Rotation()));
  b.body_->setInterpolationWorldTransform(b.body_->getWorldTransform());
  // Nothing has been written back yet, so the next SyncPoses takes the transform's pose without
  // comparing.
  b.hasWritten_ = false;
  bodies_.push_back(&b);
  RebuildBody(b);
  // Colliders on or below this object may now belong to this body, and waiting joints may find it.
  dirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& b) {
  // A constraint refers to both bodies, so the joints at either end let go before the body is
  // freed. They stay registered and connect again once both bodies are present.
  for (Joint* j : joints_)
    if (j->ownBody_ == &b || j->otherBody_ == &b) Disconnect(*j);
  for (Collider* c : colliders_)
    if (c->attached_ && c->body_ == &b) {
      Detach(*c, false);  // the body goes, so its compound is not rebuilt
      ForgetOverlaps(*c);
    }
  if (b.inWorld_) world_->removeRigidBody(b.body_.get());
  b.inWorld_ = false;
  b.body_.reset();
  b.compound_.reset();
  b.world_ = nullptr;
  bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &b));
  // The body's former colliders are attached anew by the next Refresh, to a body higher up or as
  // objects of their own.
  dirty_ = true;
}

// Takes the body out of the Bullet world and adds it again with its present colliders, mass,
// damping and flags, so that its pairs are formed afresh. A dynamic body comes out awake. Every
// collider in the body's list must have its shape by now.
void PhysicsWorld::RebuildBody(Rigidbody& b) {
  btRigidBody& rb = *b.body_;
  if (b.inWorld_) world_->removeRigidBody(&rb);
  // The compound, with each solid collider where it stands relative to the body's object now
  // (a kinematic body moved since the last step is put there at once).
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.colliders_.size()));
  const btTransform bodyPose = ToBt(b.GetTransform().Position(), b.GetTransform().Rotation());
  if (b.isKinematic_) rb.setWorldTransform(bodyPose);
  b.proxy_.layers = 0;
  for (Collider* c : b.colliders_) {
    const Transform& t = c->GetTransform();
    const Vec3 center = c->ShapeWorldPosition(t.LossyScale());
    // The child's pose is its world pose seen from the body: with no rotation, a body at x = 2 and
    // a collider at x = 3 give a child at x = 1.
    compound->addChildShape(bodyPose.inverse() * ToBt(center, t.Rotation()), c->shape_.get());
    b.proxy_.layers |= LayerBit(c->layer_);
  }
  // The body is pointed at the new compound before the assignment below frees the old one.
  rb.setCollisionShape(compound.get());
  b.compound_ = std::move(compound);
  b.compoundDirty_ = false;

  // Read before the flags change, to notice a body that turns from kinematic to dynamic.
  const bool wasKinematic = rb.isKinematicObject();
  b.resting_ = false;
  int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.isKinematic_) {
    rb.forceActivationState(DISABLE_DEACTIVATION);
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    rb.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rb.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  } else {
    // The state is forced because setActivationState leaves DISABLE_DEACTIVATION in place, and a
    // body that was kinematic could then never sleep.
    rb.forceActivationState(ACTIVE_TAG);
    rb.activate(true);
    if (wasKinematic) b.hasWritten_ = false;  // it starts from its transform, as it was following it
    rb.setCollisionFlags(flags);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    // Without colliders there is no shape to take inertia from. It stays zero, which Bullet reads
    // as a body that torque does not turn.
    if (!b.colliders_.empty()) b.compound_->calculateLocalInertia(b.mass_, inertia);
    rb.setMassProps(b.mass_, inertia);
  }
  rb.setFlags(b.useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
  rb.setDamping(b.drag_, b.angularDrag_);
  rb.updateInertiaTensor();
  rb.setAngularFactor(ToBt(b.AngularFactor()));
  world_->addRigidBody(&rb);
  // Comes after addRigidBody, which gives a dynamic body the world's gravity unless its flags
  // forbid it.
  rb.setGravity(b.useGravity_ && !b.isKinematic_ ? ToBt(gravity_) : btVector3(0.0f, 0.0f, 0.0f));
  b.inWorld_ = true;
}

void PhysicsWorld::Add(Joint& j) {
  j.world_ = this;
  joints_.push_back(&j);
  dirty_ = true;
}

void PhysicsWorld::Remove(Joint& j) {
  Disconnect(j);
  joints_.erase(std::find(joints_.begin(), joints_.end(), &j));
  j.world_ = nullptr;
}

void PhysicsWorld::Disconnect(Joint& j) {
  // The constraint leaves the world before it is freed. hasFrames_ stays set, so a joint that
  // connects again keeps its first rest pose, and dirty_ makes the next Refresh try.
  if (j.constraint_) world_->removeConstraint(j.constraint_.get());
  j.constraint_.reset();
  j.ownBody_ = j.otherBody_ = nullptr;
  dirty_ = true;
}

// [SECTION] Attachment

Rigidbody* PhysicsWorld::OwnerOf(const Collider& c) const {
  for (const SceneObject* o = &c.Object(); o; o = o->Parent()) {
    for (int i = 0; i < o->ComponentCount(); ++i) {
      auto* body = dynamic_cast<Rigidbody*>(&o->ComponentAt(i));
      // The nearest body wins, starting with the collider's own object. A Rigidbody that is not
      // registered with this world is passed over and the search goes on upwards.
      if (body && body->world_ == this) return body;
    }
  }
  return nullptr;
}

void PhysicsWorld::BuildShape(Collider& c, Vec3 scale) {
  c.shape_ = c.BuildShape(scale);
  c.shape_->setUserPointer(&c);
  c.shapeScale_ = scale;
  btVector3 lo, hi;
  c.shape_->getAabb(btTransform::getIdentity(), lo, hi);
  // The floor keeps a flat shape's half size above zero, because SweepTriggers divides by a reach
  // made from it.
  c.shapeHalfExtents_ = glm::max(FromBt((hi - lo) * 0.5f), Vec3(0.005f));
}

// Gives a detached collider one of two forms in Bullet: a solid one with an owner becomes a child
// of the owner's compound, while a trigger or a collider without a body gets an object of its own.
// With rebuildNow false the compound is only marked, so that Refresh can rebuild it once for many
// colliders.
void PhysicsWorld::Attach(Collider& c, Rigidbody* owner, bool rebuildNow) {
  const Vec3 scale = c.GetTransform().LossyScale();
  // The shape outlives a detach and is made again only when the scale differs.
  if (!c.shape_ || scale != c.shapeScale_) {
    c.shape_.reset();
    BuildShape(c, scale);
  }
  c.body_ = owner;
  c.attached_ = true;
  const Transform& t = c.GetTransform();
  c.lastPosition_ = c.ShapeWorldPosition(scale);
  c.lastRotation_ = t.Rotation();
  c.stepped_ = false;
  if (owner && !c.isTrigger_) {
    owner->colliders_.push_back(&c);
    owner->compoundDirty_ = true;
    if (rebuildNow) RebuildBody(*owner);
    return;
  }
  c.proxy_.kind = c.isTrigger_ ? PhysicsProxy::Kind::Trigger : PhysicsProxy::Kind::Static;
  c.proxy_.collider = &c;
  c.proxy_.body = owner;
  c.proxy_.layers = LayerBit(c.layer_);
  c.object_ = std::make_unique<btCollisionObject>();
  c.object_->setCollisionShape(c.shape_.get());
  // A trigger that rides on a body is kinematic, since SyncPoses places it by hand. The
  // no-response flag still lets Bullet record contacts, which CollectOverlaps reads, but nothing
  // is pushed.
  int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object_->setCollisionFlags(flags);
  // Static objects sleep: a resting body beside them costs nothing; moving ones wake the pair.
  c.object_->setActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c.object_->setUserPointer(&c.proxy_);
  c.object_->setWorldTransform(ToBt(c.lastPosition_, c.lastRotation_));
  world_->addCollisionObject(c.object_.get());
}

// Undoes Attach but keeps the shape; a collider that is not attached is left as it is. With
// rebuildNow false, the body's old compound goes on pointing at the shape until the body is
// rebuilt or dropped.
void PhysicsWorld::Detach(Collider& c, bool rebuildNow) {
  if (!c.attached_) return;
  if (c.object_) {
    world_->removeCollisionObject(c.object_.get());
    c.object_.reset();
  } else if (Rigidbody* b = c.body_) {
    b->colliders_.erase(std::find(b->colliders_.begin(), b->colliders_.end(), &c));
    b->compoundDirty_ = true;
    if (rebuildNow) RebuildBody(*b);
  }
  c.attached_ = false;
  c.body_ = nullptr;
}

void PhysicsWorld::Readd(btCollisionObject& object) {
  world_->removeCollisionObject(&object);
  world_->addCollisionObject(&object);
}

// Settles what registration left open, and costs one test when nothing changed. Owners come first,
// then each marked compound is rebuilt once, and joints come last because they need the bodies in
// place.
void PhysicsWorld::Refresh() {
  if (!dirty_) return;
  dirty_ = false;
  for (Collider* c : colliders_) {
    Rigidbody* owner = OwnerOf(*c);
    if (c->attached_ && c->body_ == owner) continue;
    Detach(*c, false);
    Attach(*c, owner, false);
  }
  for (Rigidbody* b : bodies_) {
    b->depth_ = Depth(b->Object());
    if (b->compoundDirty_) RebuildBody(*b);
  }
  // Setting a parent's transform moves its children, so WriteBack has to reach parents first for a
  // child's own pose to stand.
  std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
  ConnectJoints();
}

void PhysicsWorld::ConnectJoints() {
  for (Joint* j : joints_) {
    if (j->constraint_) continue;
    Rigidbody* own = nullptr;
    for (const SceneObject* o = &j->Object(); o && !own; o = o->Parent())
      if (auto* b = o->GetComponent<Rigidbody>(); b && b->world_ == this) own = b;
    Rigidbody* other = j->connectedBody.Get();
    // Not an error: the joint waits, and the arrival of a body raises dirty_ and brings it back
    // here.
    if (!own || !other || other->world_ != this || own == other) continue;
    if (!j->hasFrames_) {
      // The joint frame: at the anchor, its main axis along `axis`, taken from the rest pose.
      const Transform& t = j->GetTransform();
      const Vec3 from = j->FrameAxis() == 0 ? kRight : kForward;
      // `axis` may have any length but zero, which cannot be normalised.
      const Quat axisTurn = glm::rotation(from, glm::normalize(j->axis));
      const Vec3 worldAnchor = t.TransformPoint(j->anchor);
      const Quat worldFrame = t.Rotation() * axisTurn;
      const btTransform ownPose = ToBt(own->GetTransform().Position(), own->GetTransform().Rotation());
      const btTransform otherPose = ToBt(other->GetTransform().Position(), other->GetTransform().Rotation());
      const btTransform world = ToBt(worldAnchor, worldFrame);
      // One world frame is expressed in both bodies' spaces: with no rotation, an anchor at y = 1
      // between bodies at y = 0.5 and y = 2 lies at 0.5 in the first and -1 in the second.
      const btTransform inOwn = ownPose.inverse() * world;
      const btTransform inOther = otherPose.inverse() * world;
      j->framePositionOwn_ = FromBt(inOwn.getOrigin());
      j->frameRotationOwn_ = FromBt(inOwn.getRotation());
      j->framePositionOther_ = FromBt(inOther.getOrigin());
      j->frameRotationOther_ = FromBt(inOther.getRotation());
      j->hasFrames_ = true;
    }
    // Built from the stored frames, so a later connection ignores how the bodies stand at that
    // time.
    j->constraint_ = j->Build(*own->body_, *other->body_, ToBt(j->framePositionOwn_, j->frameRotationOwn_),
                              ToBt(j->framePositionOther_, j->frameRotationOther_));
    j->ownBody_ = own;
    j->otherBody_ = other;
    world_->addConstraint(j->constraint_.get(), true);
  }
}

// [SECTION] Stepping

void PhysicsWorld::SyncScales() {
  // Has to run before SyncPoses, which places colliders by shapeScale_.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    if (c.attached_ && c.GetTransform().LossyScale() != c.shapeScale_) RebuildShape(c);
  }
}

void PhysicsWorld::SyncPoses() {
  for (Rigidbody* b : bodies_) {
    const Transform& t = b->GetTransform();
    if (b->isKinematic_) {
      b->body_->setWorldTransform(ToBt(t.Position(), t.Rotation()));
      continue;
    }
    if (b->resting_ && b->body_->isActive()) b->resting_ = false;  // woken since it was put to rest
    // Between steps Bullet's pose leads for a dynamic body. The transform wins only before the
    // first write-back or when something else has moved it since.
    if (b->hasWritten_ && !b->IsTransformMovedOutside()) continue;
    const btTransform pose = ToBt(t.Position(), t.Rotation());
    b->body_->setWorldTransform(pose);
    b->body_->setInterpolationWorldTransform(pose);
    if (b->resting_) {
      // A resting body moves without waking (a held ragdoll following its animated pose):
      // what it was given is its pose until physics moves it again.
      b->writtenPosition_ = t.Position();
      b->writtenRotation_ = t.Rotation();
      b->hasWritten_ = true;
    } else {
      // A body that was set down somewhere else must not sleep on in mid-air.
      b->body_->activate(true);
    }
  }
  // Static colliders and triggers follow their transforms. lastPosition_ still holds the pose of
  // the previous step, which SweepTriggers needs.
  for (Collider* c : colliders_) {
    if (!c->object_) continue;
    c->object_->setWorldTransform(ToBt(c->ShapeWorldPosition(c->shapeScale_), c->GetTransform().Rotation()));
  }
}

// Finds what a fast trigger passed through between two steps by testing it at points along its
// path. The end of the path is left to the step itself, and hits found twice are merged by
// CollectOverlaps.
void PhysicsWorld::SweepTriggers() {
  struct Sweep : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world = nullptr;
    btCollisionObject* self = nullptr;
    std::vector<std::pair<Collider*, Collider*>>* hits = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return other != self && world->ShouldMeet(*self, *other);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
      if (cp.getDistance() > 0.0f) return 0.0f;
      // Bullet may pass the swept trigger on either side, so the other object and its child index
      // are picked to match.
      const bool selfFirst = a->getCollisionObject() == self;
      const btCollisionObject* other = selfFirst ? b->getCollisionObject() : a->getCollisionObject();
      hits->emplace_back(ProxyOf(*self)->collider, ColliderAt(*other, selfFirst ? indexB : indexA));
      return 0.0f;
    }
  };
  sweepHits_.clear();
  sweeps_.clear();
  for (Collider* c : colliders_) {
    if (!c->object_ || c->proxy_.kind != PhysicsProxy::Kind::Trigger) continue;
    // A trigger that entered the world since the last step has not moved in it: where it was
    // when it entered (a pooled projectile where its last flight ended) and where it was put
    // before this step (the bow) are not a path it flew.
    if (!c->stepped_) continue;
    const Vec3 to = FromBt(c->object_->getWorldTransform().getOrigin());
    const float distance = glm::length(to - c->lastPosition_);
    if (distance <= 0.0f) continue;
    // How far the shape reaches along its motion: one sample per that much travel.
    const Vec3 along = glm::abs(glm::inverse(c->lastRotation_) * (to - c->lastPosition_)) / distance;
    const float reach = glm::dot(along, c->shapeHalfExtents_);
    // A move no longer than the reach leaves no gap worth sampling between the two end poses.
    if (distance <= reach) continue;
    // A travel of 1 with a reach of 0.25 gives 4 parts, tested at 0.25, 0.5 and 0.75 of the way.
    sweeps_.emplace_back(c, std::min(static_cast<int>(std::ceil(distance / reach)), kMaxSweepSamples));
  }
  if (sweeps_.empty()) return;
  // The others' bounds where they stand now (the step itself brings them up to date anyway).
  world_->updateAabbs();
  for (auto [c, samples] : sweeps_) {
    const btTransform now = c->object_->getWorldTransform();
    const Vec3 to = FromBt(now.getOrigin());
    const Quat toRotation = FromBt(now.getRotation());
    Sweep sweep;
    sweep.world = this;
    sweep.self = c->object_.get();
    sweep.hits = &sweepHits_;
    // Both ends are left out: 0 is where the previous step ended, and `samples` is the pose the
    // coming step tests.
    for (int k = 1; k < samples; ++k) {
      const float f = static_cast<float>(k) / static_cast<float>(samples);
      c->object_->setWorldTransform(ToBt(glm::mix(c->lastPosition_, to, f), glm::slerp(c->lastRotation_, toRotation, f)));
      world_->contactTest(c->object_.get(), sweep);
    }
    // Back to its present pose, which the step and the next sweep start from.
    c->object_->setWorldTransform(now);
  }
  for (auto [a, b] : sweepHits_) AddOverlap(a, b);
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* b : bodies_) {
    // A kinematic body follows its transform, so there is nothing to write back.
    if (b->isKinematic_) continue;
    // A sleeping body has not moved: its transform still says where it is, unless a parent's
    // write-back just moved it.
    if (!b->body_->isActive() && b->hasWritten_ && !b->IsTransformMovedOutside()) continue;
    Transform& t = b->GetTransform();
    const btTransform& pose = b->body_->getWorldTransform();
    t.SetPosition(FromBt(pose.getOrigin()));
    t.SetRotation(FromBt(pose.getRotation()));
    // Read back from the transform, whose own conversions may round, rather than copied from
    // Bullet's pose.
    b->writtenPosition_ = t.Position();
    b->writtenRotation_ = t.Rotation();
    b->hasWritten_ = true;
  }
  for (Collider* c : colliders_) {
    if (!c->object_) continue;
    const btTransform& pose = c->object_->getWorldTransform();
    c->lastPosition_ = FromBt(pose.getOrigin());
    c->lastRotation_ = FromBt(pose.getRotation());
    c->stepped_ = true;
  }
}

void PhysicsWorld::AddOverlap(Collider* a, Collider* b) {
  // Drops contacts that lead to no collider, and checks the two colliders' own layers, since
  // ShouldMeet saw only the combined layers of a whole body.
  if (!a || !b || a == b || !LayersMeet(a->layer_, b->layer_)) return;
  if (!a->isTrigger_ && b->isTrigger_) std::swap(a, b);  // the trigger's object hears first
  current_.push_back({a, b, PairKey(*a, *b)});
}

void PhysicsWorld::CollectOverlaps() {
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject& a = *m->getBody0();
    const btCollisionObject& b = *m->getBody1();
    if (ProxyOf(a)->kind != PhysicsProxy::Kind::Trigger && ProxyOf(b)->kind != PhysicsProxy::Kind::Trigger) continue;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      // A manifold also keeps points that are close but still apart; only zero or less counts as
      // touching.
      if (p.getDistance() > 0.0f) continue;
      AddOverlap(ColliderAt(a, p.m_index0), ColliderAt(b, p.m_index1));
    }
  }
  // Several contact points, or a sweep and the step, can report the same pair. Sorting brings them
  // together for unique, and FindTriggerEvents relies on the order too.
  std::sort(current_.begin(), current_.end(), [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
  current_.erase(std::unique(current_.begin(), current_.end(), [](const Overlap& x, const Overlap& y) { return x.key == y.key; }),
                 current_.end());
}

void PhysicsWorld::FindTriggerEvents() {
  // Pairs in only one of the two key-sorted lists left (the old one) or entered (the new one);
  // all leaves come before all entries.
  events_.clear();
  // Walks both sorted lists once, with k only moving forward. Old keys 1, 3 and new keys 3, 4 give
  // a leave for 1, an entry for 4 and nothing for 3.
  auto onlyIn = [this](const std::vector<Overlap>& list, const std::vector<Overlap>& other, bool entered) {
    size_t k = 0;
    for (const Overlap& o : list) {
      while (k < other.size() && other[k].key < o.key) ++k;
      if (k == other.size() || other[k].key != o.key) events_.push_back({o.a, o.b, entered});
    }
  };
  onlyIn(overlaps_, current_, false);
  onlyIn(current_, overlaps_, true);
  // This step's pairs become the old list for the next; Step clears the other before it is filled
  // again.
  std::swap(overlaps_, current_);
}

// Pairs dropped here send no left event. If the collider touches the same partner after it
// returns, that counts as a new entry.
void PhysicsWorld::ForgetOverlaps(const Collider& c) {
  const uint32_t index = c.LivenessId().index;
  std::erase_if(overlaps_, [&](const Overlap& o) {
    return (o.key >> 32) == index || (o.key & 0xffffffffu) == index;
  });
}

void PhysicsWorld::Step(float seconds) {
  Refresh();
  SyncScales();
  SyncPoses();
  // Cleared before the sweep, because SweepTriggers and CollectOverlaps both add to it.
  current_.clear();
  SweepTriggers();
  // With 0 substeps Bullet advances once by exactly `seconds` instead of cutting time into fixed
  // ticks of its own.
  world_->stepSimulation(seconds, 0);
  ++steps_;
  WriteBack();
  CollectOverlaps();
  FindTriggerEvents();
  // Comes last, when poses and overlap lists are complete, so callbacks see the finished step.
  Deliver();
}

namespace {
void DeliverTo(SceneObject& object, Collider& other, bool entered) {
  // The count is asked for again on each turn, as a callback may change the object's components.
  for (int i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (!c.IsActiveInScene()) continue;
    if (entered) c.OnTriggerEntered(other);
    else c.OnTriggerLeft(other);
  }
}
}  // namespace

void PhysicsWorld::Deliver() {
  for (const TriggerEvent& e : events_) {
    // Resolved only now, because an earlier callback in this loop may have done away with the
    // collider.
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    // A pair whose collider went inactive during earlier pairs' callbacks is skipped; within
    // one pair both objects hear of it, whatever the first one's callbacks did.
    if (!a || !b || !a->IsActiveInScene() || !b->IsActiveInScene()) continue;
    DeliverTo(a->Object(), *b, e.entered);
    DeliverTo(b->Object(), *a, e.entered);
  }
}

// [SECTION] Queries

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                bool hitTriggers) {
  // Takes in pending registrations and moved transforms, so a ray cast between steps meets the
  // scene as it stands.
  Refresh();
  SyncPoses();
  world_->updateAabbs();
  struct Ray : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool triggers = false;
    uint32_t layers = ~0u;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const PhysicsProxy* p = ProxyOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
      // A body passes when any one of its colliders' layers is in the mask.
      return p && (p->layers & layers) && (triggers || p->kind != PhysicsProxy::Kind::Trigger);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      // For a compound Bullet puts the child's number into m_triangleIndex. Closer hits overwrite
      // it, so the value left at the end belongs to the hit that is returned.
      child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
  };
  // The direction may have any length but zero.
  const Vec3 end = origin + glm::normalize(direction) * maxDistance;
  Ray ray(ToBt(origin), ToBt(end));
  ray.triggers = hitTriggers;
  ray.layers = layerMask;
  world_->rayTest(ToBt(origin), ToBt(end), ray);
  if (!ray.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.collider = ColliderAt(*ray.m_collisionObject, ray.child);
  hit.point = FromBt(ray.m_hitPointWorld);
  hit.normal = FromBt(ray.m_hitNormalWorld);
  // The fraction runs along the whole ray: 0.2 of a maxDistance of 50 is 10 units.
  hit.distance = ray.m_closestHitFraction * maxDistance;
  return hit;
}

}  // namespace hs
