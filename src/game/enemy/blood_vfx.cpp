/*
 * Plays one burst per activation, as the flag is cleared before playing, then counts towards
 * switching the object off. The burst frame's own time is counted too.
 */
#include "game/enemy/blood_vfx.h"

#include "platform/core/scene_object.h"

namespace hs::game {

void BloodVFX::OnFrameUpdate() {
  if (burstDue_) {
    burstDue_ = false;
    PlayVFX();
  }
  timer += DeltaTime();
  if (timer >= disableTime) ReturnToPool();
}

void BloodVFX::PlayVFX() {
  for (const Ref<ParticleSystem>& system : particleSystems)
    if (system) system->Play();
}

void BloodVFX::ReturnToPool() {
  timer = 0.0f;
  Object().SetActive(false);
}

}  // namespace hs::game
