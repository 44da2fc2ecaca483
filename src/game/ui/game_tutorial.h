// GameTutorial: the aiming hint of the game screen (a hand that drags up and down, and the
// words to press, drag and let go). Its animation is authored: an animator on the hint plays
// it; each time the hint becomes active it starts its animation's current state over.
#pragma once

#include "platform/content/fields.h"
#include "platform/motion/animator.h"

namespace hs::game {

class GameTutorial : public Component {
 public:
  Ref<Animator> animator;  // the hint's animation (authored)

  static void Describe(Fields<GameTutorial>& f) { f.Add("animator", &GameTutorial::animator); }

  void OnActivated() override {
    if (Animator* a = animator.Get()) a->Play(0);
  }
};

}  // namespace hs::game
