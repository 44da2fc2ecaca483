// AudioManager: the one way the game plays a sound. A single static operation, so any
// component calls it without holding a reference:
//   AudioManager::PlaySound("ButtonPress");
// It plays the named sound once through the scene's sound player (Services), only while the
// record's sound setting is on; the setting is read at every call. The names the game uses:
// "ButtonPress", "LevelCompleted", "LevelFailed", "StickmanSpawn", "PlayerShooting",
// "PlayerAiming", "EnemyShoot", "Hit", "BossHit" (content/sounds.json holds the sounds).
#pragma once

#include <string_view>

namespace hs::game {

class AudioManager {
 public:
  AudioManager() = delete;
  // Plays `sound` once at volume 1, no pitch, no delay, no variation; nothing waits for it.
  // Does nothing while sound is off or while there is no GameValues (no game scene).
  static void PlaySound(std::string_view sound);
};

}  // namespace hs::game
