// RegisterPhysicsComponents: makes the physics component types known to content, under their
// class names ("Rigidbody", "SphereCollider", "BoxCollider", "CapsuleCollider", "MeshCollider",
// "PolygonCollider2D", "ConeTwistJoint", "HingeJoint", "Ragdoll", "PhysicsSettings",
// "TriggerLog", "KillTimer", "HoleCutoutDemo"). The programs and tests call it once before
// loading content; calling it again does nothing.
#pragma once

namespace hs {

void RegisterPhysicsComponents();

}  // namespace hs
