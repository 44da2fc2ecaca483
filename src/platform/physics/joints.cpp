/*
 * Enters joints into the scene's PhysicsWorld and builds the Bullet constraint for each kind.
 * Activation only registers a joint; the world calls Build later, when both bodies stand in it,
 * with frames it worked out from the rest pose. The joint owns the finished constraint, and the
 * world takes it out again when the joint or one of its bodies leaves. Limits are kept in degrees
 * and handed to Bullet in radians.
 */
#include "platform/physics/joints.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace hs {

// Defined here because deleting the constraint needs the complete btTypedConstraint, which the
// header only declares.
Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::OnActivated() { GetScene().Module<PhysicsWorld>().Add(*this); }

void Joint::OnDeactivated() {
  if (world_) world_->Remove(*this);
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::Build(btRigidBody& own, btRigidBody& other,
                                                         const btTransform& frameOwn,
                                                         const btTransform& frameOther) const {
  auto joint = std::make_unique<btConeTwistConstraint>(own, other, frameOwn, frameOther);
  joint->setLimit(glm::radians(swingSpan1), glm::radians(swingSpan2), glm::radians(twistSpan));
  return joint;
}

void ConeTwistJoint::Describe(Fields<ConeTwistJoint>& f) {
  DescribeCommon(f);
  f.Add("swingSpan1", &ConeTwistJoint::swingSpan1)
      .Add("swingSpan2", &ConeTwistJoint::swingSpan2)
      .Add("twistSpan", &ConeTwistJoint::twistSpan);
}

std::unique_ptr<btTypedConstraint> HingeJoint::Build(btRigidBody& own, btRigidBody& other,
                                                     const btTransform& frameOwn,
                                                     const btTransform& frameOther) const {
  auto joint = std::make_unique<btHingeConstraint>(own, other, frameOwn, frameOther);
  joint->setLimit(glm::radians(lowerLimit), glm::radians(upperLimit));
  return joint;
}

void HingeJoint::Describe(Fields<HingeJoint>& f) {
  DescribeCommon(f);
  f.Add("lowerLimit", &HingeJoint::lowerLimit).Add("upperLimit", &HingeJoint::upperLimit);
}

}  // namespace hs
