/*
 * Mirrors a scene's colliders, rigid bodies and joints in a Bullet world, which the scene's
 * Simulation stage steps through a hook. A solid collider under a body becomes a child of that
 * body's compound shape, while a trigger or an ownerless collider gets a collision object of its
 * own. Each change to a collider, body or joint is applied at once as far as it can be, and what
 * depends on the hierarchy is marked with dirty_. Refresh then settles owners first, compounds
 * second and joints last, since each builds on the one before. Bullet asks ShouldMeet about new
 * pairs, and the answer comes from the proxies hung on its objects.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <bit>

#include <glm/gtx/quaternion.hpp>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_heap.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"

namespace hs {

namespace {

// Bullet's blocks come from its own kept ones (bullet_heap.h) from the program's start, before
// any Bullet object can be made: every program that has a physics world links this file.
[[maybe_unused]] const bool kBulletHeapInstalled = (InstallBulletHeap(), true);

constexpr float kBoundsLead = 0.5f;  // share of a moving body's half size its bounds reach ahead

// The bit of a collider's layer in a layer mask; layers out of range count as the nearest one.
uint32_t LayerBit(int layer) { return 1u << std::clamp(layer, 0, CollisionMatrix::kMaxLayers - 1); }

// Number of ancestors: 0 for a root, 2 for a grandchild. Refresh sorts by it so that a parent's
// body comes before its children's.
int Depth(const SceneObject& o) {
  int depth = 0;
  for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

// With this callback set, Bullet's pair cache no longer compares filter groups and masks. It asks
// only when a pair is about to be added, so a changed rule reaches existing pairs only once their
// objects are removed and added again.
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

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<Filter>(*this)),
      world_(std::make_unique<BulletWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                           configuration_.get())) {
  // All bits set: until a matrix is given, every layer meets every other.
  std::fill(std::begin(rows_), std::end(rows_), ~0u);
  overlaps_.reserve(kPairRoom);
  current_.reserve(kPairRoom);
  events_.reserve(kPairRoom);
  world_->setGravity(ToBt(gravity_));
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // A moving body's bounds in the broadphase reach a quarter of its size ahead along its motion,
  // so that it is re-sorted (and its new pairs sought) every few steps rather than every step.
  static_cast<btDbvtBroadphase*>(broadphase_.get())->setVelocityPrediction(kBoundsLead);
  hookId_ = scene_.AddStageHook(Stage::Simulation, [this](float seconds) { Step(seconds); });
}

// The hook goes first so the scene cannot step a world being torn down. Joints go before bodies
// because a constraint refers to its two bodies.
PhysicsWorld::~PhysicsWorld() {
  scene_.RemoveStageHook(hookId_);
  for (Joint* j : joints_) Disconnect(*j);
  for (Collider* c : colliders_) {
    // No rebuild: the bodies are dropped right after this loop.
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
  // Bullet hands new world gravity only to bodies that are awake. The rebuild sets it on each body
  // and wakes the dynamic ones, so a sleeping body also reacts.
  for (Rigidbody* b : bodies_) RebuildBody(*b);
}

void PhysicsWorld::SetCollisionMatrix(const CollisionMatrix& matrix) {
  for (int layer = 0; layer < CollisionMatrix::kMaxLayers; ++layer) rows_[layer] = matrix.Row(layer);
  // Bodies and separate objects are taken out and put back so that their pairs are made afresh
  // under the new rows. Solid colliders inside a compound have no object_ and are covered by their
  // body.
  for (Rigidbody* b : bodies_) RebuildBody(*b);
  for (Collider* c : colliders_)
    if (c->object_) Readd(*c->object_);
}

bool PhysicsWorld::LayersMeet(int a, int b) const {
  // A layer out of range meets nothing here, whereas LayerBit counts it as the nearest valid
  // layer.
  if (a < 0 || b < 0 || a >= CollisionMatrix::kMaxLayers || b >= CollisionMatrix::kMaxLayers) return false;
  return (rows_[a] >> b) & 1u;
}

// Decides for whole objects, not single colliders: a body's compound meets another object as soon
// as one of its layers does. Only a's rows are read, so the matrix has to be symmetric for the
// order of a and b not to matter.
bool PhysicsWorld::ShouldMeet(const btCollisionObject& a, const btCollisionObject& b) const {
  const PhysicsProxy* pa = ProxyOf(a);
  const PhysicsProxy* pb = ProxyOf(b);
  // At least one side must belong to a body, so two static objects, or a static object and a
  // bodiless trigger, never pair.
  if (!pa || !pb || (!pa->body && !pb->body)) return false;
  if (pa->body == pb->body) return false;  // a body's own trigger and its compound
  const bool trigger = pa->kind == PhysicsProxy::Kind::Trigger || pb->kind == PhysicsProxy::Kind::Trigger;
  // Solid pairs need a dynamic body on one side, and bodies sharing a nonzero group pass through
  // each other. Triggers skip both tests, so they also notice kinematic bodies.
  if (!trigger) {
    const bool aDynamic = pa->kind == PhysicsProxy::Kind::Body && !pa->body->isKinematic_;
    const bool bDynamic = pb->kind == PhysicsProxy::Kind::Body && !pb->body->isKinematic_;
    if (!aDynamic && !bDynamic) return false;
    if (pa->body && pb->body && pa->body->group_ != 0 && pa->body->group_ == pb->body->group_) return false;
  }
  // Visits each set bit, clearing the lowest one per turn. Layers 1 and 3 give 0b1010, so rows_[1]
  // is tested first, then rows_[3].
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
  // Detaching first takes the shape out of the collision object or compound that points to it;
  // only then may the shape be freed.
  Detach(c, true);
  ForgetOverlaps(c);
  colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &c));
  c.shape_.reset();
  c.world_ = nullptr;
}

void PhysicsWorld::ColliderMoved(Collider& c) {
  // The collider stays out of the simulation until the next Refresh finds its new owner and
  // attaches it.
  Detach(c, true);
  ForgetOverlaps(c);
  dirty_ = true;
}

void PhysicsWorld::RebuildShape(Collider& c) {
  // Read before Detach, which clears body_.
  Rigidbody* owner = c.attached_ ? c.body_ : OwnerOf(c);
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
  // Bullet needs a shape to construct a body, so it starts with an empty compound that RebuildBody
  // replaces.
  auto compound = std::make_unique<btCompoundShape>(false, 0);
  btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, compound.get());
  b.body_ = std::make_unique<btRigidBody>(info);
  b.compound_ = std::move(compound);
  b.body_->setUserPointer(&b.proxy_);
  b.body_->setWorldTransform(ToBt(b.GetTransform().Position(), b.GetTransform().Rotation()));
  b.body_->setInterpolationWorldTransform(b.body_->getWorldTransform());
  b.hasWritten_ = false;
  bodies_.push_back(&b);
  RebuildBody(b);
  // Colliders at or below this object may so far be static or belong to a body higher up; the next
  // Refresh hands them over.
  dirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& b) {
  for (Joint* j : joints_)
    if (j->ownBody_ == &b || j->otherBody_ == &b) Disconnect(*j);
  // Walks the world's list rather than the body's own, because Detach erases from the latter and
  // because the body's triggers are not in it.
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
  // The colliders left behind go to the next body above them, or become static, at the next
  // Refresh.
  dirty_ = true;
}

void PhysicsWorld::ResolveVelocity(const Rigidbody& b) {
  if (b.body_) static_cast<BulletWorld*>(world_.get())->ResolveVelocity(*b.body_);
}

// Brings the Bullet body in line with its component: compound, mass, flags, damping and gravity.
// The body is out of the world meanwhile, and adding it back makes its pairs anew from the updated
// layers. Every collider in its list must already have a shape.
void PhysicsWorld::RebuildBody(Rigidbody& b) {
  btRigidBody& rb = *b.body_;
  ResolveVelocity(b);  // a kinematic body turning dynamic goes on at the speed it moved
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
    // The child pose is relative to the body: with no rotation, a body at x = 10 and a collider at
    // x = 12 give a child at x = 2. The compound only points to the shape, which the collider
    // owns.
    compound->addChildShape(bodyPose.inverse() * ToBt(center, t.Rotation()), c->shape_.get());
    b.proxy_.layers |= LayerBit(c->layer_);
  }
  // The body must point to the new compound before the assignment below frees the old one.
  rb.setCollisionShape(compound.get());
  b.compound_ = std::move(compound);
  b.compoundDirty_ = false;

  // Bullet's flag still tells the former state here, while isKinematic_ holds the wanted one.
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
    // Forced, because setActivationState does not replace DISABLE_DEACTIVATION, and a body that
    // was once kinematic could then never sleep.
    rb.forceActivationState(ACTIVE_TAG);
    rb.activate(true);
    if (wasKinematic) b.hasWritten_ = false;  // it starts from its transform, as it was following it
    rb.setCollisionFlags(flags);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    // Without colliders the inertia stays zero, which Bullet treats as infinite: torque does not
    // turn the body.
    if (!b.colliders_.empty()) b.compound_->calculateLocalInertia(b.mass_, inertia);
    rb.setMassProps(b.mass_, inertia);
  }
  rb.setFlags(b.useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
  rb.setDamping(b.drag_, b.angularDrag_);
  rb.updateInertiaTensor();
  rb.setAngularFactor(ToBt(b.AngularFactor()));
  world_->addRigidBody(&rb);
  // With the flag set, addRigidBody leaves the body's former gravity in place, so switching
  // gravity off needs this explicit zero.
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

// The world holds a plain pointer to the constraint, so it is removed before being freed. The
// frames stay, and dirty_ makes the next Refresh try to connect the joint again from the same rest
// pose.
void PhysicsWorld::Disconnect(Joint& j) {
  if (j.constraint_) world_->removeConstraint(j.constraint_.get());
  j.constraint_.reset();
  j.ownBody_ = j.otherBody_ = nullptr;
  dirty_ = true;
}

// [SECTION] Attachment

Rigidbody* PhysicsWorld::OwnerOf(const Collider& c) const {
  // The search starts at the collider's own object, so the nearest body wins. Bodies not
  // registered with this world are passed over; null means the collider stands alone.
  for (const SceneObject* o = &c.Object(); o; o = o->Parent()) {
    for (int i = 0; i < o->ComponentCount(); ++i) {
      auto* body = dynamic_cast<Rigidbody*>(&o->ComponentAt(i));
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
  // Half extents have a floor of 0.005 on each axis, so 0.001 becomes 0.005 and none is zero.
  c.shapeHalfExtents_ = glm::max(FromBt((hi - lo) * 0.5f), Vec3(0.005f));
}

void PhysicsWorld::Attach(Collider& c, Rigidbody* owner, bool rebuildNow) {
  const Vec3 scale = c.GetTransform().LossyScale();
  // The scale is built into the shape, so a shape is reused only while the scale is exactly the
  // same.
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
    // Without rebuildNow the compound stays marked dirty, and the caller has to see that
    // RebuildBody follows.
    if (rebuildNow) RebuildBody(*owner);
    return;
  }
  c.proxy_.kind = c.isTrigger_ ? PhysicsProxy::Kind::Trigger : PhysicsProxy::Kind::Static;
  c.proxy_.collider = &c;
  c.proxy_.body = owner;
  c.proxy_.layers = LayerBit(c.layer_);
  c.object_ = std::make_unique<btCollisionObject>();
  c.object_->setCollisionShape(c.shape_.get());
  // A trigger with an owner is kinematic, since it moves with the body; without one it is static
  // like the ground.
  int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object_->setCollisionFlags(flags);
  // Static objects sleep: a resting body beside them costs nothing; moving ones wake the pair.
  c.object_->setActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  // Proxy, shape and pose have to be set before the object is added, because adding it can already
  // put pairs to the filter.
  c.object_->setUserPointer(&c.proxy_);
  c.object_->setWorldTransform(ToBt(c.lastPosition_, c.lastRotation_));
  world_->addCollisionObject(c.object_.get());
}

void PhysicsWorld::Detach(Collider& c, bool rebuildNow) {
  if (!c.attached_) return;
  // An object_ marks a collider that stands alone; an attached one without it is a child of
  // body_'s compound.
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

void PhysicsWorld::Refresh() {
  if (!dirty_) return;
  dirty_ = false;
  for (Collider* c : colliders_) {
    Rigidbody* owner = OwnerOf(*c);
    if (c->attached_ && c->body_ == owner) continue;
    // Neither call rebuilds, so a body that gains three colliders is rebuilt once in the loop
    // below, not three times.
    Detach(*c, false);
    Attach(*c, owner, false);
  }
  for (Rigidbody* b : bodies_) {
    b->depth_ = Depth(b->Object());
    if (b->compoundDirty_) RebuildBody(*b);
  }
  // By depth, keeping the order of equals: an insertion sort, in place (std::stable_sort would
  // take a buffer from the heap at every refresh); the list is sorted but for the bodies added.
  const auto byDepth = [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; };
  // Everything before `it` is sorted, and the rotation moves *it behind its equals: depths 0, 2,
  // 2, 1 become 0, 1, 2, 2.
  for (auto it = bodies_.begin(); it != bodies_.end(); ++it)
    std::rotate(std::upper_bound(bodies_.begin(), it, *it, byDepth), it, it + 1);
  ConnectJoints();
}

void PhysicsWorld::ConnectJoints() {
  for (Joint* j : joints_) {
    if (j->constraint_) continue;
    Rigidbody* own = nullptr;
    for (const SceneObject* o = &j->Object(); o && !own; o = o->Parent())
      if (auto* b = o->GetComponent<Rigidbody>(); b && b->world_ == this) own = b;
    Rigidbody* other = j->connectedBody.Get();
    // A joint whose bodies are not both here is left for a later Refresh; adding the missing body
    // sets dirty_.
    if (!own || !other || other->world_ != this || own == other) continue;
    if (!j->hasFrames_) {
      // The joint frame: at the anchor, its main axis along `axis`, taken from the rest pose.
      const Transform& t = j->GetTransform();
      const Vec3 from = j->FrameAxis() == 0 ? kRight : kForward;
      // The shortest turn from the frame's main axis to `axis`, which must not be zero because it
      // is normalized.
      const Quat axisTurn = glm::rotation(from, glm::normalize(j->axis));
      const Vec3 worldAnchor = t.TransformPoint(j->anchor);
      const Quat worldFrame = t.Rotation() * axisTurn;
      const btTransform ownPose = ToBt(own->GetTransform().Position(), own->GetTransform().Rotation());
      const btTransform otherPose = ToBt(other->GetTransform().Position(), other->GetTransform().Rotation());
      const btTransform world = ToBt(worldAnchor, worldFrame);
      // Both frames describe the same place in the world. With no rotation, an anchor at y = 2
      // between bodies at y = 1.5 and y = 3 lies at 0.5 in the first and at -1 in the second.
      const btTransform inOwn = ownPose.inverse() * world;
      const btTransform inOther = otherPose.inverse() * world;
      j->framePositionOwn_ = FromBt(inOwn.getOrigin());
      j->frameRotationOwn_ = FromBt(inOwn.getRotation());
      j->framePositionOther_ = FromBt(inOther.getOrigin());
      j->frameRotationOther_ = FromBt(inOther.getRotation());
      j->hasFrames_ = true;
    }
    j->constraint_ = j->Build(*own->body_, *other->body_, ToBt(j->framePositionOwn_, j->frameRotationOwn_),
                              ToBt(j->framePositionOther_, j->frameRotationOther_));
    j->ownBody_ = own;
    j->otherBody_ = other;
    // The `true` turns off collisions between the two linked bodies.
    world_->addConstraint(j->constraint_.get(), true);
  }
}

}  // namespace hs
