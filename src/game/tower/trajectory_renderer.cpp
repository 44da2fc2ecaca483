/*
 * Turns the aiming pivot to the finger's height each frame and switches the dots, their collider
 * and the previous shot's marker. Hiding the dots stores the current angle, and hiding the marker
 * applies it, so the dots must be hidden first for the marker to show the latest aim.
 */
#include "game/tower/trajectory_renderer.h"

#include "game/flow/game_events.h"
#include "game/tower/slingshot.h"
#include "game/tower/tower.h"
#include "game/ui/audio_manager.h"

namespace hs::game {

namespace {

// Writes `value` into the x component of the object's local rotation quaternion.
void WriteRawX(SceneObject& object, float value) {
  Quat q = object.transform.LocalRotation();
  q.x = value;
  object.transform.SetLocalRotation(q);
}

}  // namespace

void TrajectoryRenderer::OnActivated() {
  GameEvents::ShowPreviousTrajectory.Register<&TrajectoryRenderer::TogglePreviousTrajectory>(*this);
  // Goes first because it refreshes cachedAngle, which the next call writes into the marker.
  HideTrajectory();
  TogglePreviousTrajectory(false);
}

void TrajectoryRenderer::OnDeactivated() {
  GameEvents::ShowPreviousTrajectory.Unregister<&TrajectoryRenderer::TogglePreviousTrajectory>(*this);
}

void TrajectoryRenderer::OnFrameUpdate() {
  if (SceneObject* pivot = trajectoryPivot.Get()) WriteRawX(*pivot, Slingshot::GetHeight() - kPivotOffset);
}

void TrajectoryRenderer::ShowTrajectory() {
  if (!Tower::canShoot) return;
  AudioManager::PlaySound("PlayerAiming");
  stickmansCanRotate = true;
  if (SphereCollider* c = collider.Get()) c->SetEnabled(true);
  ToggleTrajectory(true);
}

void TrajectoryRenderer::HideTrajectory() {
  if (SphereCollider* c = collider.Get()) c->SetEnabled(false);
  ToggleTrajectory(false);
}

void TrajectoryRenderer::ToggleTrajectory(bool active) {
  for (const Ref<MeshRenderer>& dot : trajectoryPoint)
    if (MeshRenderer* r = dot.Get()) r->SetEnabled(active);
  if (active) return;
  stickmansCanRotate = false;
  // Example: a release at height 0.2 stores -0.3, the same value OnFrameUpdate gives the pivot at
  // that height.
  cachedAngle = Slingshot::GetHeight() - kPivotOffset;
}

void TrajectoryRenderer::TogglePreviousTrajectory(bool active) {
  SceneObject* marker = previousTrajectoryObj.Get();
  if (!marker) return;
  marker->SetActive(active);
  // Turned while out of sight, so the marker already has its new angle when Tower shows it 1.5 s
  // into the volley.
  if (!active) WriteRawX(*marker, cachedAngle);
}

}  // namespace hs::game
