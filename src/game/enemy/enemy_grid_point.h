// EnemyGridPoint: a slot of the enemy tower holding one enemy; it passes the volley's shot code
// on to it. The enemy writes itself into `enemy` before its first frame; the slot never clears
// it, so a dead enemy stays registered (and ignores the volley).
//
// Lifecycle:
//   OnCreated   takes its own transform.
#pragma once

#include "platform/core/component.h"

namespace hs::game {

class Enemy;

class EnemyGridPoint : public Component {
 public:
  // [SECTION] Fields
  Ref<Enemy> enemy;         // the enemy standing here
  Transform* tr = nullptr;  // its own transform

  void OnCreated() override { tr = &GetTransform(); }

  void Shoot(int kill);  // the enemy's Shoot, when there is one
};

}  // namespace hs::game
