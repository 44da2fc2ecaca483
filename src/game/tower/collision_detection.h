// CollisionDetection: added at run time to every body part of a player stickman (its `rbs`).
// Enemy projectiles that touch the part reach the stickman through it and stick to `tr`.
//
// Lifecycle:
//   OnCreated     makes room for kStuckRoom projectiles among the part's children.
//   OnActivated   finds the Stickman among the part's ancestors and takes the part's transform.
#pragma once

#include "platform/core/component.h"

namespace hs::game {

class Stickman;

class CollisionDetection : public Component {
 public:
  static constexpr int kStuckRoom = 4;  // projectiles the part holds without taking memory

  // [SECTION] Fields
  Ref<Stickman> stickman;   // the stickman the part belongs to
  Transform* tr = nullptr;  // the part's transform

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;

  // [SECTION] Operations: the stickman's own, forwarded (none without a stickman)
  void EnableRagdoll();
  void Kill();
  void StandUp();
  void DisableStickman();
};

}  // namespace hs::game
