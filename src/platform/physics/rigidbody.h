// Rigidbody: makes its object move under physics, with the colliders on it and below it
// (collider.h says which colliders belong to which body).
//
// Settings (content names in quotes):
//   "mass"             float = 1      kg; plays no part in a velocity change
//   "isKinematic"      bool  = false  moved only by its transform (the game, a tween, a parent);
//                                     it pushes dynamic bodies and meets triggers
//   "useGravity"       bool  = true
//   "drag"             float = 0      share of the velocity lost per second (Bullet's damping)
//   "angularDrag"      float = 0.05   share of the turning lost per second
//   "freezeRotationX"  bool  = false  world axes about which physics never turns the body
//   "freezeRotationY"  bool  = false
//   "freezeRotationZ"  bool  = false
//
// Kinematic bodies follow their transform at every physics step. Dynamic bodies write their
// pose back to their transform after every step (as a world pose, so parents are respected);
// a write to a dynamic body's transform by anyone else moves the body there at the next step,
// keeping its velocity. Removing the component (Scene::Destroy) removes the body; its colliders
// then become static or join the next body up the tree. A dynamic body that lies still for a
// while falls asleep (Bullet's thresholds) and wakes when touched, moved, given a velocity, or
// when a static collider is reshaped (the ground's cut-out moving under it).
#pragma once

#include <memory>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/physics/physics_proxy.h"

class btCompoundShape;
class btRigidBody;

namespace hs {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // [SECTION] Settings
  [[nodiscard]] float Mass() const { return mass_; }
  void SetMass(float kg);
  [[nodiscard]] bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  [[nodiscard]] bool UsesGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  [[nodiscard]] float Drag() const { return drag_; }
  [[nodiscard]] float AngularDrag() const { return angularDrag_; }
  void SetDrag(float linear, float angular);
  // Freezes or frees rotation about each world axis.
  void SetFreezeRotation(bool x, bool y, bool z);
  void SetFreezeRotation(bool all) { SetFreezeRotation(all, all, all); }
  [[nodiscard]] bool IsRotationFrozen(int axis) const;

  // [SECTION] Motion (units per second; radians per second for the angular velocity)
  [[nodiscard]] Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  [[nodiscard]] Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 velocity);
  // Adds `change` to the velocity at once, whatever the mass. Ignored while kinematic.
  void AddVelocityChange(Vec3 change);
  // True while a resting dynamic body sleeps (see above).
  [[nodiscard]] bool IsSleeping() const;
  // The body's pose in the world (its transform's until it is in a world).
  [[nodiscard]] Vec3 Position() const;
  [[nodiscard]] Quat Rotation() const;

  // [SECTION] Used by ragdolls
  // Bodies that share a nonzero group never meet each other (0: no group).
  void SetCollisionGroup(int group);
  [[nodiscard]] int CollisionGroup() const { return group_; }
  // True when someone other than physics wrote the transform of this dynamic body since the
  // last step.
  [[nodiscard]] bool IsTransformMovedOutside() const;
  // Puts the transform back on the body's pose (undoing such a write).
  void RestoreTransformFromBody();
  // Puts a dynamic body to sleep at once, where it is (a held ragdoll that has reached its
  // pose). It rests until something wakes it: a moving body touching it (or its island),
  // a velocity, WakeUp or a change of kind. While it rests, a write to its transform moves
  // the body there without waking it. Ignored while kinematic.
  void Rest();
  // True from Rest until the body is woken.
  [[nodiscard]] bool IsResting() const;
  // Wakes a sleeping body; nothing otherwise.
  void WakeUp();

  void OnActivated() override;
  void OnDeactivated() override;

  static void Describe(Fields<Rigidbody>& f);

 private:
  friend class PhysicsWorld;
  void Changed();
  // A kinematic body's velocity is worked out only when read (BulletWorld): before a read of
  // Bullet's, or a change of it.
  void ResolveKinematicVelocity() const;
  // 0 about each frozen axis, 1 about each free one (Bullet's angular factor).
  [[nodiscard]] Vec3 AngularFactor() const;

  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeX_ = false;
  bool freezeY_ = false;
  bool freezeZ_ = false;
  int group_ = 0;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<Collider*> colliders_;  // solid colliders in the compound, in child order
  bool compoundDirty_ = false;
  bool inWorld_ = false;
  int depth_ = 0;  // ancestors of its object: parents write back before children
  PhysicsProxy proxy_;
  bool resting_ = false;     // put to sleep by Rest and not seen awake since
  bool hasWritten_ = false;  // pose written back by the last step
  Vec3 writtenPosition_{0.0f};
  Quat writtenRotation_ = IdentityRotation();
};

}  // namespace hs
