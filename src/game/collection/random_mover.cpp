/*
 * Steers an object towards a random point and picks a new one whenever a timer runs out. Each
 * frame the distance left selects the animation, then the object steps and turns; target and
 * facing are set together in ChooseLocation. RunningStickman clears `move` to freeze all of this,
 * timer included, and resets `currentAnimation` before letting it go on.
 */
#include "game/collection/random_mover.h"

#include <algorithm>

#include "game/tower/stickman_animations.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"

namespace hs::game {

void RandomMover::Describe(Fields<RandomMover>& f) {
  f.Add("moveSpeed", &RandomMover::moveSpeed)
      .Add("rotateSpeed", &RandomMover::rotateSpeed)
      .Add("stickmanAnimator", &RandomMover::stickmanAnimator);
}

void RandomMover::OnCreated() {
  tr = &GetTransform();
  levelManager = GetComponentInParent<LevelManager>();
}

void RandomMover::OnActivated() {
  timeToSwitchLocation = Random::Range(kMinSwitchTime, kMaxSwitchTime);
  ChooseLocation();
}

void RandomMover::OnFrameUpdate() {
  if (!move) return;
  const float dt = DeltaTime();
  const Vec3 position = tr->Position();
  const float d = glm::distance(position, randomLocation);
  if (d < kArrived && currentAnimation != StickmanAnimations::Idle) {
    currentAnimation = StickmanAnimations::Idle;
    if (StickmanAnimator* a = stickmanAnimator.Get()) a->ChangeAnimation(StickmanAnimations::Idle);
  }
  // The initial "Run1" differs from "Run", so the first frame away from the target already
  // requests a run.
  if (d > kArrived && currentAnimation != "Run") RunAnimation();
  timer += dt;
  const float maxStep = moveSpeed * dt;
  // With 0.05 units left and a step of 0.08 it lands exactly on the target instead of
  // overshooting; with 1 unit left it covers 0.08 of the way.
  tr->SetPosition(d <= maxStep || d == 0.0f ? randomLocation : position + (randomLocation - position) * (maxStep / d));
  tr->SetRotation(glm::slerp(tr->Rotation(), rotTarget, std::clamp(rotateSpeed * dt, 0.0f, 1.0f)));
  if (timer >= timeToSwitchLocation) {
    timeToSwitchLocation = Random::Range(kMinSwitchTime, kMaxSwitchTime);
    timer = 0.0f;
    ChooseLocation();
  }
}

void RandomMover::ChooseLocation() {
  const LevelManager* level = levelManager.Get();
  // Without a level the target is the current position, so the distance is 0 and the next update
  // goes idle.
  randomLocation = level ? level->GenerateRandomLocation() : tr->Position();
  rotTarget = LookRotation(randomLocation - tr->Position());
}

void RandomMover::RunAnimation() {
  // Stores "Run" rather than the variant drawn, so the test in the frame update does not draw
  // again every frame.
  currentAnimation = "Run";
  StickmanAnimator* a = stickmanAnimator.Get();
  // Drawn before the animator is checked, so the random sequence is the same with or without one.
  const int draw = Random::Range(0, 2);
  if (a) a->ChangeAnimation(draw == 0 ? StickmanAnimations::Run1 : StickmanAnimations::Run2);
}

}  // namespace hs::game
