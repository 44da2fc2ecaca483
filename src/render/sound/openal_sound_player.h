// The game's sounds through OpenAL Soft, synthesised at start from content/sounds.json.
//
// Play is fire and forget: a free voice out of a small pool starts the named sound's buffer
// at the given volume and pitch, after the given delay (kept on the frame clock via Update).
// When no audio device opens, the player logs that once and every call is a silent no-op, so
// the game runs on a machine without sound.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/sound_player.h"
#include "render/sound/sound_catalogue.h"

namespace hs::render {

struct SoundOutputSettings {
  std::string device;   // OpenAL device name; empty: the system's default
  int voices = 16;      // sounds that can play at once; the oldest is cut for a new one
};

class OpenAlSoundPlayer : public SoundPlayer {
 public:
  // Opens the device and synthesises every sound of `catalogue`.
  OpenAlSoundPlayer(const SoundCatalogue& catalogue, const SoundOutputSettings& settings = {});
  ~OpenAlSoundPlayer() override;
  OpenAlSoundPlayer(const OpenAlSoundPlayer&) = delete;
  OpenAlSoundPlayer& operator=(const OpenAlSoundPlayer&) = delete;

  // Plays `name` once: `volume` factor 0..1, `pitch` factor (none = as authored), after
  // `delay` seconds, as `variation` when the catalogue has one by that name. An unknown name
  // plays nothing.
  void Play(std::string_view name, float volume, std::optional<float> pitch, float delay,
            std::string_view variation) override;
  // Advances the delays by `seconds` of frame time and starts the sounds that are due.
  void Update(float seconds);

  // False when no device opened (the player is silent).
  [[nodiscard]] bool HasDevice() const { return device_ != nullptr; }
  // Sounds started since the player was made (for tests and the debug console).
  [[nodiscard]] int StartedCount() const { return started_; }

 private:
  struct Pending {
    std::string key;
    float volume, pitch, delay;
  };
  void Start(const std::string& key, float volume, float pitch);
  uint32_t FreeVoice();

  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  std::map<std::string, uint32_t, std::less<>> buffers_;  // "name" or "name/variation"
  std::vector<uint32_t> voices_;
  size_t nextVoice_ = 0;
  std::vector<Pending> pending_;
  int started_ = 0;
  const SoundCatalogue& catalogue_;
};

}  // namespace hs::render
