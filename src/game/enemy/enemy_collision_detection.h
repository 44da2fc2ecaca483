// EnemyCollisionDetection: added at run time to every body part of an enemy (its `rbs`).
// Player projectiles that touch the part reach the enemy through it and stick to `tr`.
//
// Lifecycle:
//   OnCreated     makes room for kStuckRoom projectiles among the part's children.
//   OnActivated   takes the part's rigid body and transform, finds the Enemy among its
//                 ancestors.
// Kill: the enemy dies (nothing if it already has), then Punch: a velocity change of
// (0, 0, 15), whatever the mass, so every further hit still knocks the part.
#pragma once

#include "platform/physics/rigidbody.h"

namespace hs::game {

class Enemy;

class EnemyCollisionDetection : public Component {
 public:
  static constexpr Vec3 kPunch{0.0f, 0.0f, 15.0f};  // units/s along world forward
  static constexpr int kStuckRoom = 4;  // projectiles the part holds without taking memory

  // [SECTION] Fields
  Ref<Rigidbody> rb;         // the part's body
  Ref<Enemy> enemy;          // the enemy it belongs to
  Transform* tr = nullptr;   // the part's transform

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;

  // [SECTION] Operations
  void Kill();
  void Punch();
};

}  // namespace hs::game
