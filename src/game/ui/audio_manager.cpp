/*
 * Drops the request silently when the sound setting is off or no services are available.
 */
#include "game/ui/audio_manager.h"

#include "game/flow/game_values.h"

namespace hs::game {

void AudioManager::PlaySound(std::string_view sound) {
  if (!GameValues::Sound()) return;
  if (Services* services = GameValues::GetServices())
    services->Sound().Play(sound, 1.0f, std::nullopt, 0.0f, {});
}

}  // namespace hs::game
