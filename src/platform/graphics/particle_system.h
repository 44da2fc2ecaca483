// ParticleSystem: bursts of small round particles (blood on a hit, smoke on a placement).
//
// Fields (content names in quotes):
//   "burstCount"   int    = 12 particles per Play
//   "lifetime"     float  = 0.6 s each particle lives
//   "speed"        float  = 4 world units/s at birth
//   "speedSpread"  float  = 0.5 share of the speed drawn away at random (0: all equal)
//   "spreadAngle"  float  = 180 degrees around the object's up axis (180: every direction)
//   "gravity"      float  = 9.81 world units/s² pulling down (0 for floating smoke)
//   "drag"         float  = 0 per second, slows particles down (smoke drifts to a stop)
//   "startColor"   Color  = white;  "endColor" Color = white, alpha 0 (colour over life)
//   "startSize"    float  = 0.25 world units;  "endSize" float = 0 (size over life)
//   "playOnAwake"  bool   = false (true: a burst when the component is activated)
// Particles are dropped when the component becomes inactive, never when it becomes active, so
// a Play from another component's activation (a pooled effect handed out) is never lost.
// Particles live in world space: moving the object after Play leaves them where they were.
// Visual randomness comes from the system's own generator, so effects never change the draws
// of the game's seeded random numbers; each system gets its own seed, in the order systems are
// made, so two bursts side by side differ and a run repeats.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace hs {

class ParticleSystem : public Component {
 public:
  static constexpr int kMaxParticles = 256;

  struct Particle {
    Vec3 position{0.0f};  // world units
    Vec3 velocity{0.0f};  // world units/s
    float age = 0.0f;     // s
  };

  int burstCount = 12;
  float lifetime = 0.6f;
  float speed = 4.0f;
  float speedSpread = 0.5f;
  float spreadAngle = 180.0f;
  float gravity = 9.81f;
  float drag = 0.0f;
  Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float startSize = 0.25f;
  float endSize = 0.0f;
  bool playOnAwake = false;

  static void Describe(Fields<ParticleSystem>& f) {
    f.Add("burstCount", &ParticleSystem::burstCount)
        .Add("lifetime", &ParticleSystem::lifetime)
        .Add("speed", &ParticleSystem::speed)
        .Add("speedSpread", &ParticleSystem::speedSpread)
        .Add("spreadAngle", &ParticleSystem::spreadAngle)
        .Add("gravity", &ParticleSystem::gravity)
        .Add("drag", &ParticleSystem::drag)
        .Add("startColor", &ParticleSystem::startColor)
        .Add("endColor", &ParticleSystem::endColor)
        .Add("startSize", &ParticleSystem::startSize)
        .Add("endSize", &ParticleSystem::endSize)
        .Add("playOnAwake", &ParticleSystem::playOnAwake);
  }

  // Emits one burst at the object's position (up to kMaxParticles alive at once).
  void Play();
  // Removes every particle at once.
  void Clear() { particles_.clear(); }
  // True while any particle of a burst is alive.
  [[nodiscard]] bool IsPlaying() const { return !particles_.empty(); }
  [[nodiscard]] const std::vector<Particle>& Particles() const { return particles_; }
  // Colour and size of a particle at `age` seconds (for drawing).
  [[nodiscard]] Color ColorAt(float age) const;
  [[nodiscard]] float SizeAt(float age) const;

  void OnCreated() override;                     // its own seed, the room for its particles
  void OnActivated() override;                   // a burst when `playOnAwake`
  void OnDeactivated() override { Clear(); }     // a pooled effect comes back clean
  void OnFrameUpdate() override;

 private:
  [[nodiscard]] float NextUnit();  // uniform in [0, 1]
  std::vector<Particle> particles_;
  uint32_t rng_ = 1;  // xorshift state, never 0
};

}  // namespace hs
