// StickmanAnimator: the thin wrapper through which stickmen, enemies and running stickmen
// drive their character's animator.
//
//   stickmanAnimator->ChangeAnimation(StickmanAnimations::Throw);  // sets the trigger
//   stickmanAnimator->StopAnimator();                              // freezes the pose (speed 0)
//   stickmanAnimator->ContinueAnimator();                          // plays on (speed 1)
// Each does nothing while `animator` is unset.
#pragma once

#include <string_view>

#include "platform/content/fields.h"
#include "platform/motion/animator.h"

namespace hs::game {

class StickmanAnimator : public Component {
 public:
  Ref<Animator> animator;  // the character's animator (editor reference)

  static void Describe(Fields<StickmanAnimator>& f) { f.Add("animator", &StickmanAnimator::animator); }

  void StopAnimator();
  void ContinueAnimator();
  void ChangeAnimation(std::string_view animation);
};

}  // namespace hs::game
