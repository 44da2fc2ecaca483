/*
 * Takes a stickman through falling, getting up and wandering again, or out of play once caught.
 * EnableRagdoll stops the walk and starts Countdown, which ends by starting ResumeDelay; the
 * wanderer's `move` flag is cleared at the first step and set again only at the last. Both public
 * operations stop the running routines, so an earlier timer cannot wake a stickman that was
 * touched again or collected.
 */
#include "game/collection/running_stickman.h"

#include "game/collection/random_mover.h"
#include "game/collection/running_collision_detection.h"
#include "game/flow/game_values.h"
#include "game/tower/stickman_animations.h"
#include "platform/core/scene_object.h"

namespace hs::game {

void RunningStickman::Describe(Fields<RunningStickman>& f) {
  f.Add("standUpTime", &RunningStickman::standUpTime)
      .Add("power", &RunningStickman::power)
      .Add("stickmanType", &RunningStickman::stickmanType)
      .Add("rbs", &RunningStickman::rbs)
      .Add("puppet", &RunningStickman::puppet)
      .Add("randomMover", &RunningStickman::randomMover);
}

void RunningStickman::OnActivated() {
  for (const Ref<Rigidbody>& rb : rbs)
    if (Rigidbody* part = rb.Get()) part->Object().AddComponent<RunningCollisionDetection>();
}

void RunningStickman::EnableRagdoll() {
  if (Ragdoll* ragdoll = puppet.Get()) ragdoll->Kill();
  if (RandomMover* mover = randomMover.Get()) mover->move = false;
  SetAnimation(StickmanAnimations::StandUp);
  // This also ends a ResumeDelay in progress; otherwise a stickman touched within 2 s of getting
  // up would start walking while limp.
  StopAllRoutines();
  if (Object().IsActiveInScene()) StartRoutine(Countdown());
}

void RunningStickman::DisableStickman() {
  StopAllRoutines();
  GameValues::AddStickman();
  Object().SetActive(false);
}

Routine RunningStickman::Countdown() {
  co_await WaitSeconds(standUpTime);
  SetAnimation(StickmanAnimations::StandUp);
  if (Ragdoll* ragdoll = puppet.Get()) {
    ragdoll->Resurrect();
    ragdoll->SetMode(RagdollMode::Kinematic);
  }
  // From Idle the wanderer requests a run as soon as it resumes away from its target; left at
  // "Run", it would move off without asking for the running animation.
  if (RandomMover* mover = randomMover.Get()) mover->currentAnimation = StickmanAnimations::Idle;
  StartRoutine(ResumeDelay());
}

Routine RunningStickman::ResumeDelay() {
  co_await WaitSeconds(kResumeDelay);
  if (RandomMover* mover = randomMover.Get()) mover->move = true;
}

void RunningStickman::SetAnimation(const char* trigger) {
  RandomMover* mover = randomMover.Get();
  // The animator is reached through the wanderer, so without a RandomMover no animation is
  // requested.
  if (StickmanAnimator* animator = mover ? mover->stickmanAnimator.Get() : nullptr) animator->ChangeAnimation(trigger);
}

}  // namespace hs::game
