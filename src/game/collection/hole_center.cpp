/*
 * Makes stickman parts that touch a trigger sphere go limp for as long as the hole is not marked
 * full. Game events drive the state: closing the hole raises the flag, while a level refresh or
 * restart lowers it and restores the sphere's radius. Each registration made on activation is
 * undone on deactivation, so the two lists have to stay in step.
 */
#include "game/collection/hole_center.h"

#include "game/collection/running_collision_detection.h"
#include "game/flow/game_events.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace hs::game {

void HoleCenter::OnActivated() {
  GameEvents::RefreshLevel.Register<&HoleCenter::ResetExpand>(*this);
  GameEvents::RestartLevel.Register<&HoleCenter::ResetExpand>(*this);
  GameEvents::EnableHole.Register<&HoleCenter::EnableCollider>(*this);
  GameEvents::CloseHole.Register<&HoleCenter::FullHole>(*this);
}

void HoleCenter::OnDeactivated() {
  GameEvents::RefreshLevel.Unregister<&HoleCenter::ResetExpand>(*this);
  GameEvents::RestartLevel.Unregister<&HoleCenter::ResetExpand>(*this);
  GameEvents::EnableHole.Unregister<&HoleCenter::EnableCollider>(*this);
  GameEvents::CloseHole.Unregister<&HoleCenter::FullHole>(*this);
}

void HoleCenter::OnTriggerEntered(Collider& other) {
  if (isFull) return;
  if (auto* part = other.Object().GetComponent<RunningCollisionDetection>()) part->EnableRagdoll();
}

void HoleCenter::ResetExpand() {
  if (SphereCollider* sphere = sphereCollider.Get()) {
    sphere->SetRadius(kResetRadius);
    sphere->SetEnabled(true);
  }
  isFull = false;
}

void HoleCenter::EnableCollider() {
  // Leaves isFull alone: a hole marked full goes on ignoring parts after this, until ResetExpand
  // clears the flag.
  if (SphereCollider* sphere = sphereCollider.Get()) sphere->SetEnabled(true);
}

// The sphere stays enabled, so touches still arrive and OnTriggerEntered turns them away.
void HoleCenter::FullHole() { isFull = true; }

void HoleCenter::ExpandHoleCollider(int expandCount) {
  SphereCollider* sphere = sphereCollider.Get();
  if (!sphere) return;
  if (expandCount == 1) sphere->SetRadius(0.6f);
  if (expandCount == 2) sphere->SetRadius(1.0f);
  if (expandCount == 3) sphere->SetRadius(2.35f);
}

void HoleCenter::DisableCollider() {
  if (SphereCollider* sphere = sphereCollider.Get()) sphere->SetEnabled(false);
}

}  // namespace hs::game
