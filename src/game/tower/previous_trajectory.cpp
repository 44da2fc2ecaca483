/*
 * Tints the marker's renderers as the aim's trigger collider enters and leaves. Activation starts
 * the tint back to the default colour, which creation has read from the material beforehand.
 */
#include "game/tower/previous_trajectory.h"

#include "game/tower/tower.h"
#include "game/tower/trajectory_renderer.h"
#include "platform/core/scene.h"
#include "platform/motion/tween_runner.h"
#include "platform/physics/collider.h"

namespace hs::game {

void PreviousTrajectory::OnCreated() {
  // This one colour is restored on every renderer; with no first renderer it stays white.
  if (!meshRenderers.empty() && meshRenderers.front()) defaultColor = meshRenderers.front()->material.color;
}

void PreviousTrajectory::OnTriggerEntered(Collider& other) {
  if (other.Object().GetComponent<TrajectoryRenderer>()) ToggleTorus(true);
}

void PreviousTrajectory::OnTriggerLeft(Collider& other) {
  if (other.Object().GetComponent<TrajectoryRenderer>()) ToggleTorus(false);
}

void PreviousTrajectory::ToggleTorus(bool active) {
  TweenRunner& tweens = GetScene().Module<TweenRunner>();
  for (const Ref<MeshRenderer>& r : meshRenderers) {
    MeshRenderer* renderer = r.Get();
    if (!renderer) continue;
    // Only lighting up is gated, so the marker can return to its default colour while shooting is
    // not allowed.
    if (active && !Tower::canShoot) return;
    tweens.ColorTo(*renderer, active ? kMatchColor : defaultColor, kTintTime);
  }
}

}  // namespace hs::game
