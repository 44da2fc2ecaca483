/*
 * Holds a body's settings and passes them on to its Bullet body once there is one. Damping and
 * rotation freezing are set on the live body, while mass, kind, gravity and collision group go
 * through Changed, which has the physics world rebuild it. Velocity setters do nothing without a
 * body or while kinematic, so a value given then is lost, not stored. The pose last written to the
 * transform is kept as well, to tell physics' own writes from those of others.
 */
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/scene.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"

namespace hs {

Rigidbody::Rigidbody() {
  proxy_.kind = PhysicsProxy::Kind::Body;
  proxy_.body = this;
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::Changed() {
  // Outside a world the new setting just waits in its field.
  if (world_) world_->RebuildBody(*this);
}

void Rigidbody::SetMass(float kg) {
  mass_ = kg;
  Changed();
}

void Rigidbody::SetKinematic(bool kinematic) {
  // Ragdoll::Apply sets this on every part at each change of state, so equal values must not cost
  // a rebuild.
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  Changed();
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  Changed();
}

void Rigidbody::SetDrag(float linear, float angular) {
  drag_ = linear;
  angularDrag_ = angular;
  if (body_) body_->setDamping(drag_, angularDrag_);
}

void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
  freezeX_ = x;
  freezeY_ = y;
  freezeZ_ = z;
  if (body_) body_->setAngularFactor(ToBt(AngularFactor()));
  if (body_ && (x || y || z)) {
    ResolveKinematicVelocity();  // the step's, before its axes go
    const btVector3 w = body_->getAngularVelocity();
    // The angular factor scales only later impulses, so turning already under way about a frozen
    // axis is removed here: with x frozen, (1, 2, 3) becomes (0, 2, 3).
    body_->setAngularVelocity(btVector3(x ? 0.0f : w.x(), y ? 0.0f : w.y(), z ? 0.0f : w.z()));
  }
}

void Rigidbody::ResolveKinematicVelocity() const {
  if (world_ && isKinematic_) world_->ResolveVelocity(*this);
}

Vec3 Rigidbody::AngularFactor() const {
  return {freezeX_ ? 0.0f : 1.0f, freezeY_ ? 0.0f : 1.0f, freezeZ_ ? 0.0f : 1.0f};
}

bool Rigidbody::IsRotationFrozen(int axis) const { return axis == 0 ? freezeX_ : axis == 1 ? freezeY_ : freezeZ_; }

void Rigidbody::SetCollisionGroup(int group) {
  if (group == group_) return;
  group_ = group;
  Changed();
}

Vec3 Rigidbody::Velocity() const {
  if (!body_) return Vec3(0.0f);
  ResolveKinematicVelocity();
  return FromBt(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (!body_ || isKinematic_) return;
  body_->setLinearVelocity(ToBt(velocity));
  // Bullet does not wake a sleeping body for a new velocity; this also ends a Rest.
  body_->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
  if (!body_) return Vec3(0.0f);
  ResolveKinematicVelocity();
  return FromBt(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  if (!body_ || isKinematic_) return;
  // Bullet stores an angular velocity unfiltered, so the frozen axes are masked here: with z
  // frozen, (1, 2, 3) times (1, 1, 0) gives (1, 2, 0).
  body_->setAngularVelocity(ToBt(velocity) * body_->getAngularFactor());
  body_->activate(true);
}

void Rigidbody::AddVelocityChange(Vec3 change) {
  if (!body_ || isKinematic_) return;
  body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(change));
  body_->activate(true);
}

bool Rigidbody::IsSleeping() const { return body_ && !isKinematic_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Rest() {
  if (!body_ || isKinematic_) return;
  // The velocities stay until the step: should the island be woken in it (a neighbour
  // moving), the body goes on as it was; if it sleeps, physics sets them to zero.
  body_->setActivationState(ISLAND_SLEEPING);
  resting_ = true;
}

// Waking leaves the flag set, so it counts only while the body still sleeps; a body that Bullet
// put to sleep by itself is not resting.
bool Rigidbody::IsResting() const { return resting_ && IsSleeping(); }

void Rigidbody::WakeUp() {
  if (IsSleeping()) body_->activate(true);
}

Vec3 Rigidbody::Position() const {
  return body_ ? FromBt(body_->getWorldTransform().getOrigin()) : GetTransform().Position();
}

Quat Rigidbody::Rotation() const {
  return body_ ? FromBt(body_->getWorldTransform().getRotation()) : GetTransform().Rotation();
}

bool Rigidbody::IsTransformMovedOutside() const {
  if (!body_ || isKinematic_ || !hasWritten_) return false;
  const Transform& t = GetTransform();
  // Compares world poses exactly, so moving a parent counts as a write too.
  return t.Position() != writtenPosition_ || t.Rotation() != writtenRotation_;
}

void Rigidbody::RestoreTransformFromBody() {
  if (!body_) return;
  Transform& t = GetTransform();
  const btTransform& pose = body_->getWorldTransform();
  t.SetPosition(FromBt(pose.getOrigin()));
  t.SetRotation(FromBt(pose.getRotation()));
  // Read back from the transform, not copied from Bullet: rounding on the way through the parent
  // would otherwise look like an outside write.
  writtenPosition_ = t.Position();
  writtenRotation_ = t.Rotation();
  hasWritten_ = true;
}

void Rigidbody::OnActivated() { GetScene().Module<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDeactivated() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::Describe(Fields<Rigidbody>& f) {
  f.Add("mass", &Rigidbody::mass_)
      .Add("isKinematic", &Rigidbody::isKinematic_)
      .Add("useGravity", &Rigidbody::useGravity_)
      .Add("drag", &Rigidbody::drag_)
      .Add("angularDrag", &Rigidbody::angularDrag_)
      .Add("freezeRotationX", &Rigidbody::freezeX_)
      .Add("freezeRotationY", &Rigidbody::freezeY_)
      .Add("freezeRotationZ", &Rigidbody::freezeZ_);
}

}  // namespace hs
