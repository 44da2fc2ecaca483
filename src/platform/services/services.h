// Services: the device services of one scene, in one place.
//
//   Services& s = GetScene().Module<Services>();
//   s.Store().Set("key", "text");                       // the key-value store
//   s.Analytics().SendProgression(ProgressionStatus::Start, "Level_1");
//   s.GetHaptics().Play(HapticPulse::Light);
//   s.Sound().Play("Hit", 1.0f, std::nullopt, 0.0f, {});
//   s.Debug().Add("NextLevel", [] { ... });
//
// Made on first use with everything in memory and a recording sound player, which is what a
// unit test wants. A program calls UseDataDir before it builds the game's scene, so the store
// and the analytics log live in that folder, and SetSoundPlayer when it has real audio.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/scene.h"
#include "platform/services/analytics_client.h"
#include "platform/services/debug_actions.h"
#include "platform/services/haptics.h"
#include "platform/services/key_value_store.h"
#include "platform/services/recording_sound_player.h"

namespace hs {

class Services : public SceneModule {
 public:
  explicit Services(Scene& scene);

  // Keeps the store in `dir`/store.json (read now) and appends analytics to
  // `dir`/analytics.ndjson. The folder is made when missing. Throws StoreError when store.json
  // is not a regular file, std::filesystem::filesystem_error when the folder cannot be made.
  void UseDataDir(const std::filesystem::path& dir);
  // Plays sounds through `player` (not owned; it must outlive the scene). nullptr goes back to
  // the recording player.
  void SetSoundPlayer(SoundPlayer* player) { sound_ = player ? player : &recording_; }

  [[nodiscard]] KeyValueStore& Store() { return store_; }
  [[nodiscard]] AnalyticsClient& Analytics() { return analytics_; }
  [[nodiscard]] Haptics& GetHaptics() { return haptics_; }
  [[nodiscard]] SoundPlayer& Sound() { return *sound_; }
  [[nodiscard]] DebugActions& Debug() { return debug_; }
  // Every play asked for while no real player is set (headless runs, tests).
  [[nodiscard]] const RecordingSoundPlayer& RecordedSounds() const { return recording_; }

 private:
  KeyValueStore store_;
  AnalyticsClient analytics_;
  Haptics haptics_;
  RecordingSoundPlayer recording_;
  SoundPlayer* sound_ = &recording_;
  DebugActions debug_;
};

}  // namespace hs
