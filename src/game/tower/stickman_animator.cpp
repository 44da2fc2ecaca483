/*
 * Passes pose control to the referenced Animator, looked up again on each call so that an unset
 * one is skipped.
 */
#include "game/tower/stickman_animator.h"

namespace hs::game {

void StickmanAnimator::StopAnimator() {
  if (Animator* a = animator.Get()) a->speed = 0.0f;
}

void StickmanAnimator::ContinueAnimator() {
  if (Animator* a = animator.Get()) a->speed = 1.0f;
}

void StickmanAnimator::ChangeAnimation(std::string_view animation) {
  if (Animator* a = animator.Get()) a->SetTrigger(animation);
}

}  // namespace hs::game
