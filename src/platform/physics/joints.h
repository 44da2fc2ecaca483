// Joints: constraints that hold a body to the body it hangs from (the limbs of a ragdoll).
//
// A joint sits on an object with a Rigidbody and names the other body (content names in
// quotes, angles in degrees):
//   "connectedBody"  Ref<Rigidbody> = none       path of the object whose body this one hangs from
//   "anchor"         Vec3           = (0, 0, 0)  the pivot, in this object's space
//   "axis"           Vec3           = (1, 0, 0)  the joint's main axis, in this object's space
// ConeTwistJoint (shoulders, hips, neck, spine): the body swings inside a cone around `axis` and
// twists about it.
//   "swingSpan1"     float = 45   half-angle of the cone in one direction
//   "swingSpan2"     float = 45   and in the other
//   "twistSpan"      float = 30   twist either way about `axis`
// HingeJoint (knees, elbows): the body turns about `axis` only.
//   "lowerLimit"     float = -90
//   "upperLimit"     float = 0
// The rest pose is the pose in which both bodies first stand in the world together; the limits
// count from there. The two bodies of a joint never collide with each other.
#pragma once

#include <memory>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace hs {

class PhysicsWorld;

class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  Vec3 anchor{0.0f};
  Vec3 axis{1.0f, 0.0f, 0.0f};

  Joint();
  ~Joint() override;
  // True while the constraint is in the world (both bodies are there).
  [[nodiscard]] bool IsConnected() const { return constraint_ != nullptr; }

  void OnActivated() override;
  void OnDeactivated() override;

 protected:
  // The constraint between `own` and `other`, given the joint frame in each body's space.
  [[nodiscard]] virtual std::unique_ptr<btTypedConstraint> Build(btRigidBody& own, btRigidBody& other,
                                                               const btTransform& frameOwn,
                                                               const btTransform& frameOther) const = 0;
  // The frame axis that `axis` maps to: 0 x (cone twist), 2 z (hinge).
  [[nodiscard]] virtual int FrameAxis() const = 0;

  template <class D>
  static void DescribeCommon(Fields<D>& f) {
    f.template Add<Ref<Rigidbody>>("connectedBody", &D::connectedBody)
        .template Add<Vec3>("anchor", &D::anchor)
        .template Add<Vec3>("axis", &D::axis);
  }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
  Rigidbody* ownBody_ = nullptr;
  Rigidbody* otherBody_ = nullptr;
  bool hasFrames_ = false;  // frames are taken once, from the rest pose
  Vec3 framePositionOwn_{0.0f}, framePositionOther_{0.0f};
  Quat frameRotationOwn_ = IdentityRotation(), frameRotationOther_ = IdentityRotation();
};

class ConeTwistJoint : public Joint {
 public:
  float swingSpan1 = 45.0f;
  float swingSpan2 = 45.0f;
  float twistSpan = 30.0f;

  static void Describe(Fields<ConeTwistJoint>& f);

 protected:
  [[nodiscard]] std::unique_ptr<btTypedConstraint> Build(btRigidBody& own, btRigidBody& other,
                                                       const btTransform& frameOwn,
                                                       const btTransform& frameOther) const override;
  [[nodiscard]] int FrameAxis() const override { return 0; }
};

class HingeJoint : public Joint {
 public:
  float lowerLimit = -90.0f;
  float upperLimit = 0.0f;

  static void Describe(Fields<HingeJoint>& f);

 protected:
  [[nodiscard]] std::unique_ptr<btTypedConstraint> Build(btRigidBody& own, btRigidBody& other,
                                                       const btTransform& frameOwn,
                                                       const btTransform& frameOther) const override;
  [[nodiscard]] int FrameAxis() const override { return 2; }
};

}  // namespace hs
