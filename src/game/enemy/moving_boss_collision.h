// MovingBossCollision: added at run time to every body part of the walking boss (its `rbs`).
// Player projectiles recognise the boss by it, stick to `tr` and deal their damage through it.
//
// Lifecycle:
//   OnCreated     takes the part's transform.
//   OnActivated   finds the MovingBoss among the part's ancestors.
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class MovingBoss;

class MovingBossCollision : public Component {
 public:
  // [SECTION] Fields
  Ref<MovingBoss> boss;     // the boss the part belongs to
  Transform* tr = nullptr;  // the part's transform: projectiles stick to it

  // [SECTION] Callbacks
  void OnCreated() override { tr = &GetTransform(); }
  void OnActivated() override;

  // [SECTION] Operations
  void Damage(int damage);  // the boss's Damage
};

}  // namespace hs::game
