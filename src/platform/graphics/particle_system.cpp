/*
 * Simulates bursts of particles in world space. Play appends new ones from the object's current
 * position and rotation, and the frame update ages and moves them, then drops those past their
 * lifetime. Colour and size are not stored: they are worked out from age as a share of lifetime.
 */
#include "platform/graphics/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/transform.h"

namespace hs {

float ParticleSystem::NextUnit() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / static_cast<float>((1u << 24) - 1);
}

void ParticleSystem::OnCreated() {
  static uint32_t made = 0;
  // The low bit is forced on because a xorshift state of zero would stay zero.
  rng_ = 0x9E3779B9u * ++made | 1u;
  particles_.reserve(kMaxParticles);
}

void ParticleSystem::Play() {
  const Vec3 origin = GetTransform().Position();
  const Quat rotation = GetTransform().Rotation();
  const float maxTilt = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
  for (int i = 0; i < burstCount && particles_.size() < kMaxParticles; ++i) {
    // A direction uniform over the cap of `spreadAngle` around up.
    const float cosTilt = 1.0f - NextUnit() * (1.0f - std::cos(maxTilt));
    // With a spread of 90 degrees cosTilt lies between 1 and 0; the max keeps rounding from
    // handing sqrt a negative number.
    const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
    const float turn = 2.0f * std::numbers::pi_v<float> * NextUnit();
    const Vec3 local(sinTilt * std::cos(turn), cosTilt, sinTilt * std::sin(turn));
    // The spread only slows: speed 4 with spread 0.5 gives 2 to 4.
    const float s = speed * (1.0f - speedSpread * NextUnit());
    particles_.push_back({origin, rotation * local * s, 0.0f});
  }
}

void ParticleSystem::OnActivated() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnFrameUpdate() {
  const float dt = DeltaTime();
  // Exponential decay, so two half steps slow a particle as much as one whole step.
  const float slow = std::exp(-drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.velocity *= slow;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
}

Color ParticleSystem::ColorAt(float age) const {
  return glm::mix(startColor, endColor, std::clamp(age / lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeAt(float age) const {
  return glm::mix(startSize, endSize, std::clamp(age / lifetime, 0.0f, 1.0f));
}

}  // namespace hs
