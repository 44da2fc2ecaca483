/*
 * Puts a hit relay on each body and limits the hit sound with the `sound` flag, which a delayed
 * routine opens again. Hits during the wait are dropped, not queued.
 */
#include "game/enemy/bramblor.h"

#include "game/enemy/bramblor_collision.h"
#include "game/ui/audio_manager.h"

namespace hs::game {

void Bramblor::OnCreated() {
  for (const Ref<Rigidbody>& rb : rbs)
    if (Rigidbody* body = rb.Get()) body->Object().AddComponent<BramblorCollision>();
}

void Bramblor::Sound() {
  if (!sound) return;
  sound = false;
  AudioManager::PlaySound("BossHit");
  StartRoutine(SoundDelay());
}

Routine Bramblor::SoundDelay() {
  co_await WaitSeconds(kSoundGate);
  sound = true;
}

}  // namespace hs::game
