/*
 * Ties each concrete physics component type to the string that content uses for it, in the global
 * ComponentRegistry. The strings belong to the content format: changing one here breaks assets
 * that use the old name, while renaming a C++ class need not. A new component type needs a line
 * here before content can name it; the abstract Joint has none.
 */
#include "platform/physics/physics_components.h"

#include "platform/content/component_registry.h"
#include "platform/physics/hole_cutout_demo.h"
#include "platform/physics/joints.h"
#include "platform/physics/kill_timer.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/ragdoll.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_log.h"

namespace hs {

void RegisterPhysicsComponents() {
  ComponentRegistry& r = ComponentRegistry::Global();
  r.Add<Rigidbody>("Rigidbody");
  r.Add<SphereCollider>("SphereCollider");
  r.Add<BoxCollider>("BoxCollider");
  r.Add<CapsuleCollider>("CapsuleCollider");
  r.Add<MeshCollider>("MeshCollider");
  r.Add<PolygonCollider2D>("PolygonCollider2D");
  r.Add<ConeTwistJoint>("ConeTwistJoint");
  r.Add<HingeJoint>("HingeJoint");
  r.Add<Ragdoll>("Ragdoll");
  r.Add<PhysicsSettings>("PhysicsSettings");
  r.Add<TriggerLog>("TriggerLog");
  r.Add<KillTimer>("KillTimer");
  r.Add<HoleCutoutDemo>("HoleCutoutDemo");
}

}  // namespace hs
