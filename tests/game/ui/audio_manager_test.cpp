/*
 * Plays named sounds through AudioManager and reads them back from the recording service, checking
 * the default parameters and that the sound setting decides whether a play is recorded.
 */
#include <gtest/gtest.h>

#include "game/ui/audio_manager.h"
#include "game_test_scene.h"

namespace hs::game {
namespace {

TEST(AudioManagerTest, PlaysOnceAtFullVolumeOnlyWhileSoundIsOn) {
  GameTestScene world;
  world.Start();
  // A reference, not a copy: the later size checks read plays recorded after this line through it.
  const auto& plays = world.GetServices().RecordedSounds().Plays();
  AudioManager::PlaySound("ButtonPress");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].name, "ButtonPress");
  EXPECT_EQ(plays[0].volume, 1.0f);
  EXPECT_FALSE(plays[0].pitch.has_value());
  EXPECT_EQ(plays[0].delay, 0.0f);
  EXPECT_TRUE(plays[0].variation.empty());

  GameValues::SetSoundSettings(false);
  AudioManager::PlaySound("Hit");
  AudioManager::PlaySound("ButtonPress");
  EXPECT_EQ(plays.size(), 1u) << "the setting is read at every call";
  GameValues::SetSoundSettings(true);
  AudioManager::PlaySound("Hit");
  EXPECT_EQ(plays.size(), 2u);
}

}  // namespace
}  // namespace hs::game
