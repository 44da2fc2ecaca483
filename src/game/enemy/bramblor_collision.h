// BramblorCollision: added at run time to every body part of a Bramblor (its `rbs`). Player
// projectiles recognise the figure by it, stick to `tr` and ask for the hit sound through it.
//
// Lifecycle:
//   OnCreated   takes the part's transform and finds the Bramblor among the part's ancestors.
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class Bramblor;

class BramblorCollision : public Component {
 public:
  // [SECTION] Fields
  Transform* tr = nullptr;  // the part's transform: projectiles stick to it
  Ref<Bramblor> boss;       // the figure the part belongs to

  // [SECTION] Callbacks
  void OnCreated() override;

  // [SECTION] Operations
  void Sound();  // the figure's Sound
};

}  // namespace hs::game
