#include "platform/camera/camera_noise.h"

#include <cmath>
#include <numbers>

#include "platform/core/random.h"

namespace hs {

namespace {
// Ratios of the three sines' frequencies and their weights (summing to 1, so a channel stays
// in -1..1). Ratios that are not multiples of each other keep the shake from repeating soon.
constexpr float kRatios[3] = {1.0f, 2.37f, 5.13f};
constexpr float kWeights[3] = {0.6f, 0.3f, 0.1f};
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A small generator of its own, so one draw of the game's generator seeds all eighteen phases.
uint32_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}
}  // namespace

void CameraNoise::OnCreated() {
  uint64_t state = Random::Next();
  for (auto& channel : phases_)
    for (float& phase : channel) phase = static_cast<float>(SplitMix(state)) / 4294967296.0f * kTwoPi;
}

float CameraNoise::Channel(int c) const {
  float sum = 0.0f;
  for (int k = 0; k < kSines; ++k) {
    // Wrap the time per sine before going to float, so long runs keep their precision.
    const double cycles = std::fmod(phaseTime_ * kRatios[k], 1.0);
    sum += kWeights[k] * std::sin(kTwoPi * static_cast<float>(cycles) + phases_[c][k]);
  }
  return sum;
}

Vec3 CameraNoise::PositionOffset() const {
  if (amplitudeGain == 0.0f) return Vec3(0.0f);
  return amplitudeGain * positionAmplitude * Vec3(Channel(0), Channel(1), Channel(2));
}

Vec3 CameraNoise::RotationOffset() const {
  if (amplitudeGain == 0.0f) return Vec3(0.0f);
  return amplitudeGain * rotationAmplitude * Vec3(Channel(3), Channel(4), Channel(5));
}

}  // namespace hs
