// HelmetObjectEnemy: a helmet on an enemy's head. Whole, it absorbs one player projectile: the
// projectile stops and sticks in it (at `helmetOneSideTr`), the helmet breaks into pieces that
// tumble off as loose physics bodies (under the enemy tower's `helmetsTr`), and the enemy
// survives. Broken, it protects no more: the next projectile reaches the enemy's body.
//
// The whole helmet is its own body (`ownRb`, kinematic) with the sphere projectiles touch
// (`ownCollider`, a trigger that covers the head); each piece is a body of its own (kinematic
// while whole) with a collider that is off while whole. An enemy that wears a helmet leaves its
// extra head colliders off (Enemy): the helmet is what covers its head.
//
// Lifecycle:
//   OnCreated     checks that every piece collider has its body; every piece collider off.
//   OnActivated   finds its EnemyTower and its Enemy among its parents and registers with the
//                 wearer (Enemy::helmetObject), before the wearer's first frame.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace hs::game {

class Enemy;
class EnemyTower;

class HelmetObjectEnemy : public Component {
 public:
  // [SECTION] Fields
  Ref<Rigidbody> ownRb;                     // the whole helmet's body
  Ref<SphereCollider> ownCollider;          // the whole helmet's sphere: what projectiles touch
  std::vector<Ref<Collider>> partsColliders;  // one per piece, off while whole
  std::vector<Ref<Rigidbody>> partsRbs;     // the pieces' bodies, kinematic while whole, same order
  Ref<EnemyTower> enemyTower;               // the enemy tower above it
  Ref<Enemy> enemyStickman;                 // the wearer
  ObjectRef helmetOneSideTr;                // where the projectile that breaks it sticks

  static void Describe(Fields<HelmetObjectEnemy>& f);

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;

  // [SECTION] Operations
  // The sphere off, the helmet's own body removed, every piece loose under the enemy tower's
  // `helmetsTr`.
  void BreakHelmet();
  // The sphere off, the own body removed, every piece's collider off (a hook).
  void DisableHelmet();

 private:
  void RemoveOwnBody();
};

}  // namespace hs::game
