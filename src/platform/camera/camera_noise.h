// CameraNoise: a smooth shake of a virtual camera, on the same object as the VirtualCamera.
//
// The shake is a sum of sines per axis with phases drawn once, when the component is created,
// from the game's random generator: the same seed gives the same shake. The gains scale a
// profile authored in content; the game sets the gains to start and stop a shake (1.5 and 0.15
// for the boss's footsteps, 0 and 0 for none). An amplitude gain of 0 means no shake at all.
#pragma once

#include <array>
#include <cstdint>

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace hs {

class CameraNoise : public Component {
 public:
  float amplitudeGain = 1.0f;                   // multiplies the amplitudes below; 0: still
  float frequencyGain = 1.0f;                   // multiplies `frequency`; 0: the shake freezes
  Vec3 positionAmplitude{0.0f};                 // world units along the camera's right, up, forward
  Vec3 rotationAmplitude{1.0f, 1.0f, 0.5f};     // degrees of pitch, yaw, roll
  float frequency = 10.0f;                      // Hz of the slowest sine at frequency gain 1

  static void Describe(Fields<CameraNoise>& f) {
    f.Add("amplitudeGain", &CameraNoise::amplitudeGain)
        .Add("frequencyGain", &CameraNoise::frequencyGain)
        .Add("positionAmplitude", &CameraNoise::positionAmplitude)
        .Add("rotationAmplitude", &CameraNoise::rotationAmplitude)
        .Add("frequency", &CameraNoise::frequency);
  }

  // Draws the phases.
  void OnCreated() override;

  // Moves the shake on by `seconds` of game time (the camera brain, once a frame).
  void Advance(float seconds) { phaseTime_ += static_cast<double>(seconds) * frequencyGain * frequency; }
  // The shake now: an offset of the position in the camera's own frame and Euler angles (degrees)
  // applied after the camera's rotation.
  [[nodiscard]] Vec3 PositionOffset() const;
  [[nodiscard]] Vec3 RotationOffset() const;

 private:
  // One value in -1..1 of channel `c` (0-2 position, 3-5 rotation) at the current time.
  [[nodiscard]] float Channel(int c) const;

  static constexpr int kChannels = 6;
  static constexpr int kSines = 3;
  double phaseTime_ = 0.0;  // cycles of the slowest sine so far
  std::array<std::array<float, kSines>, kChannels> phases_{};  // radians
};

}  // namespace hs
