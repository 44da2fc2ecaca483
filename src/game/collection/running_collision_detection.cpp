/*
 * Passes calls made on one body part to the stickman above it. The owner is looked up on
 * activation and its reference is tested at every call, so a part without one falls back to fixed
 * answers.
 */
#include "game/collection/running_collision_detection.h"

#include "game/collection/running_stickman.h"

namespace hs::game {

void RunningCollisionDetection::OnActivated() { stickman = GetComponentInParent<RunningStickman>(); }

void RunningCollisionDetection::EnableRagdoll() {
  if (RunningStickman* s = stickman.Get()) s->EnableRagdoll();
}

void RunningCollisionDetection::DisableStickman() {
  if (RunningStickman* s = stickman.Get()) s->DisableStickman();
}

StickmanType RunningCollisionDetection::GetStickmanType() const {
  const RunningStickman* s = stickman.Get();
  return s ? s->GetStickmanType() : StickmanType::Bowman1;
}

int RunningCollisionDetection::GetStickmanPower() const {
  const RunningStickman* s = stickman.Get();
  return s ? s->power : 0;
}

}  // namespace hs::game
