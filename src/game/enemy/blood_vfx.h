// BloodVFX: the component on a pooled effect (blood, boss blood, smoke). When the pool hands
// the effect out it plays the effect's particle systems, and after `disableTime` seconds it
// makes its object inactive again, which gives it back to the pool.
//
// Lifecycle:
//   OnActivated    the burst is due.
//   OnFrameUpdate  its first frame out of the pool, PlayVFX: every particle system bursts;
//                  then counts the frame time into `timer`; at `disableTime` or more,
//                  ReturnToPool.
// The burst waits for that first frame because the user puts the effect where it belongs only
// after the pool has handed it out (and activated it): a burst at once would spray from where
// the effect last was.
// Only ReturnToPool resets `timer`: an effect made inactive from outside (recycled, or taken
// back on refresh) keeps its count and, handed out again, returns that much earlier.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/graphics/particle_system.h"

namespace hs::game {

class BloodVFX : public Component {
 public:
  std::vector<Ref<ParticleSystem>> particleSystems;  // = empty; the effect's systems
  float disableTime = 1.5f;                          // s from hand-out to inactive
  float timer = 0.0f;                                // s counted since the last hand-out

  static void Describe(Fields<BloodVFX>& f) {
    f.Add("particleSystems", &BloodVFX::particleSystems).Add("disableTime", &BloodVFX::disableTime);
  }

  void OnActivated() override { burstDue_ = true; }
  void OnFrameUpdate() override;

  void PlayVFX();
  void ReturnToPool();

 private:
  bool burstDue_ = false;  // handed out, not yet burst
};

}  // namespace hs::game
