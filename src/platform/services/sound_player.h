// SoundPlayer: plays a named sound once, fire and forget.
//
// The names are the game's own vocabulary ("ButtonPress", "Hit", ...); the sounds behind them
// are content (content/sounds.json). The window front end plays them through OpenAL; headless
// runs use RecordingSoundPlayer, which keeps a list of every play for tests. A name the player
// does not know plays nothing and reports nothing.
#pragma once

#include <optional>
#include <string_view>

namespace hs {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;

  // Plays `name` once.
  //   volume     factor 0..1 of the authored loudness (1 = as authored)
  //   pitch      factor of the authored pitch; none plays it as authored
  //   delay      seconds of frame time before it starts (0 = now)
  //   variation  name of an authored variation; empty plays the base sound
  virtual void Play(std::string_view name, float volume, std::optional<float> pitch, float delay,
                    std::string_view variation) = 0;
};

}  // namespace hs
