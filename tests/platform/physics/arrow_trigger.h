// An arrow-like trigger for the physics tests: a kinematic body with a thin capsule along z
// (0.05 units across, 0.3 long), as the game's projectiles are, flown by setting its position.
#pragma once

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace hs {

inline SceneObject& MakeArrowTrigger(Scene& scene, Vec3 at = Vec3(0.0f)) {
  SceneObject& arrow = scene.CreateObject("Arrow");
  arrow.transform.SetPosition(at);
  arrow.AddComponent<Rigidbody>().SetKinematic(true);
  auto& capsule = arrow.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.05f);
  capsule.SetHeight(0.3f);
  capsule.SetDirection(2);
  capsule.SetTrigger(true);
  return arrow;
}

}  // namespace hs
