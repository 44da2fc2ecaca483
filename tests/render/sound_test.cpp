/*
 * Tests sound from its description to its playback: SoundCatalogue reads voices from JSON,
 * Synthesize turns a voice into 16-bit samples, and OpenAlSoundPlayer starts them at once or after
 * a delay. The catalogue and synthesis tests need no audio device. The player tests count started
 * sounds instead of listening, once on OpenAL Soft's null output and once with a device name that
 * cannot be opened.
 */
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/content/content_error.h"
#include "render/sound/openal_sound_player.h"
#include "render/sound/sound_catalogue.h"

namespace hs::render {
namespace {

// OpenAL Soft's silent "null" output stands in for a sound card, so the player's real path
// (buffers, voices, delays) runs on machines without one. Set before the library first
// starts, which is the first player made below.
const bool kNullOutput = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// The player test below expects 9 starts from this list, so a name added here changes its running
// totals too.
const char* const kGameSounds[] = {"ButtonPress", "LevelCompleted", "LevelFailed",
                                   "StickmanSpawn", "PlayerShooting", "PlayerAiming",
                                   "EnemyShoot", "Hit", "BossHit"};

TEST(SoundCatalogueTest, SynthesisesEveryNameTheGamePlays) {
  const SoundCatalogue catalogue = SoundCatalogue::Load(HS_CONTENT_DIR "/sounds.json");
  for (const char* name : kGameSounds) {
    const std::optional<SoundVoice> voice = catalogue.Find(name);
    ASSERT_TRUE(voice.has_value()) << name;
    const std::vector<int16_t> samples = Synthesize(*voice);
    ASSERT_EQ(samples.size(), static_cast<size_t>(voice->duration * kSampleRate)) << name;
    // The samples are compared as int, where the magnitude of -32768 still fits; in 16 bits it
    // would not.
    const int peak = std::abs(*std::max_element(samples.begin(), samples.end(), [](int a, int b) {
      return std::abs(a) < std::abs(b);
    }));
    // Full scale is 32767, so the peak must reach about 9% of it and the last sample must be below
    // about 6%.
    EXPECT_GT(peak, 3000) << name << " is audible";
    EXPECT_LT(std::abs(samples.back()), 2000) << name << " ends faded out, without a click";
  }
}

TEST(SoundSynthTest, SweepsAndStepsChangeThePitch) {
  // Zero crossings count the frequency: a rising sweep crosses more often at its end.
  SoundVoice voice;
  voice.frequency = 200;
  voice.frequencyEnd = 800;
  // No attack, decay or release and full sustain keep the loudness level, so the pitch alone
  // differs between the two ends.
  voice.attack = voice.decay = voice.release = 0;
  voice.sustain = 1;
  voice.duration = 1.0f;
  const std::vector<int16_t> samples = Synthesize(voice);
  auto crossings = [&](size_t from, size_t to) {
    int n = 0;
    // Counts sign changes, with zero taken as positive. If the sweep is linear, the first tenth
    // runs from 200 to 260 Hz, about 46 crossings, and the last from 740 to 800 Hz, about 154,
    // which is more than 3 * 46 = 138.
    for (size_t i = from + 1; i < to; ++i) n += (samples[i - 1] < 0) != (samples[i] < 0);
    return n;
  };
  const size_t tenth = samples.size() / 10;
  EXPECT_GT(crossings(9 * tenth, samples.size()), 3 * crossings(0, tenth));
  EXPECT_EQ(Synthesize(voice), samples) << "the same voice gives the same samples";
}

TEST(SoundCatalogueTest, VariationsOverrideTheBaseVoice) {
  const SoundCatalogue catalogue = SoundCatalogue::Parse(
      R"({"sounds": {"Hit": {"frequency": 300, "variations": {"soft": {"volume": 0.2}}}}})",
      "test.json");
  EXPECT_FLOAT_EQ(catalogue.Find("Hit", "soft")->volume, 0.2f);
  EXPECT_FLOAT_EQ(catalogue.Find("Hit", "soft")->frequency, 300.0f);
  // An unknown variation falls back to the base voice, which sets no volume here and so has the
  // default; an unknown sound gives an empty result.
  EXPECT_FLOAT_EQ(catalogue.Find("Hit", "loud")->volume, SoundVoice{}.volume);
  EXPECT_FALSE(catalogue.Find("Miss").has_value());
}

TEST(SoundCatalogueTest, ABrokenFileNamesTheFileThePathAndTheProblem) {
  struct Case {
    const char* json;
    const char* path;
  };
  // In order: an unknown wave, a value out of range, a misspelt key, a wrong array element and a
  // missing section. The last is reported at the key that was expected, not at the stray one.
  const Case cases[] = {
      {R"({"sounds": {"Hit": {"wave": "noise"}}})", "/sounds/Hit/wave"},
      {R"({"sounds": {"Hit": {"volume": 3}}})", "/sounds/Hit/volume"},
      {R"({"sounds": {"Hit": {"volumee": 1}}})", "/sounds/Hit/volumee"},
      {R"({"sounds": {"Hit": {"notes": [0, "x"]}}})", "/sounds/Hit/notes/1"},
      {R"({"sound": {}})", "/sounds"},
  };
  for (const Case& c : cases) {
    try {
      (void)SoundCatalogue::Parse(c.json, "content/sounds.json");
      // Does not leave the loop, so the remaining cases are still tried.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "content/sounds.json");
      EXPECT_EQ(e.JsonPath(), c.path) << c.json;
    }
  }
}

TEST(OpenAlSoundPlayerTest, PlaysEveryNameAtOnceOrAfterItsDelay) {
  // The variable is set during static initialisation, before any test can create a player.
  ASSERT_TRUE(kNullOutput);
  const SoundCatalogue catalogue = SoundCatalogue::Load(HS_CONTENT_DIR "/sounds.json");
  OpenAlSoundPlayer player(catalogue);
  ASSERT_TRUE(player.HasDevice()) << "OpenAL Soft's null output";
  for (const char* name : kGameSounds) player.Play(name, 1.0f, std::nullopt, 0.0f, "");
  // StartedCount is a running total of starts, not the number of voices sounding now.
  EXPECT_EQ(player.StartedCount(), 9);
  player.Play("Hit", 0.5f, 1.5f, 0.3f, "");
  player.Play("Hit", 0.5f, std::nullopt, 0.0f, "unknown variation");
  player.Play("NoSuchSound", 1.0f, std::nullopt, 0.0f, "");
  // 9 + 1: the delayed Hit is still waiting and the unknown name starts nothing.
  EXPECT_EQ(player.StartedCount(), 10) << "the variation falls back to the base sound";
  player.Update(0.2f);
  EXPECT_EQ(player.StartedCount(), 10) << "0.3 s not yet over";
  // The delay runs on the time given to Update: 0.2 + 0.2 = 0.4 s passes 0.3 s.
  player.Update(0.2f);
  EXPECT_EQ(player.StartedCount(), 11);
  // More sounds than voices: the oldest are cut, nothing fails.
  for (int i = 0; i < 40; ++i) player.Play("ButtonPress", 1.0f, std::nullopt, 0.0f, "");
  EXPECT_EQ(player.StartedCount(), 51);
}

TEST(OpenAlSoundPlayerTest, WithoutAnAudioDeviceEveryCallIsSilent) {
  const SoundCatalogue catalogue = SoundCatalogue::Load(HS_CONTENT_DIR "/sounds.json");
  SoundOutputSettings settings;
  settings.device = "hs-no-such-audio-device";
  OpenAlSoundPlayer player(catalogue, settings);
  EXPECT_FALSE(player.HasDevice());
  for (const char* name : kGameSounds) player.Play(name, 1.0f, 1.2f, 0.5f, "soft");
  player.Play("NoSuchSound", 1.0f, std::nullopt, 0.0f, "");
  // Runs past the 0.5 s delays, so a delayed sound would have started by now if it could.
  player.Update(1.0f);
  EXPECT_EQ(player.StartedCount(), 0);
}

}  // namespace
}  // namespace hs::render
