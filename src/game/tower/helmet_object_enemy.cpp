/*
 * The enemy's counterpart of the player helmet: one body and sphere while whole, separate pieces
 * once broken. Activation stores the tower and wearer and gives the wearer its link back.
 * BreakHelmet and DisableHelmet both drop the whole body, but only the first frees the pieces.
 */
#include "game/tower/helmet_object_enemy.h"

#include "game/enemy/enemy.h"
#include "game/enemy/enemy_tower.h"
#include "game/tower/helmet_pieces.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace hs::game {

void HelmetObjectEnemy::Describe(Fields<HelmetObjectEnemy>& f) {
  f.Add("ownRb", &HelmetObjectEnemy::ownRb)
      .Add("ownCollider", &HelmetObjectEnemy::ownCollider)
      .Add("partsColliders", &HelmetObjectEnemy::partsColliders)
      .Add("partsRbs", &HelmetObjectEnemy::partsRbs)
      .Add("helmetOneSideTr", &HelmetObjectEnemy::helmetOneSideTr);
}

void HelmetObjectEnemy::OnCreated() {
  CheckHelmetPieces(partsColliders, partsRbs, Object());
  // Colliders cannot be authored off: whole, the pieces touch nothing.
  for (const Ref<Collider>& piece : partsColliders)
    if (Collider* c = piece.Get()) c->SetEnabled(false);
}

void HelmetObjectEnemy::OnActivated() {
  enemyTower = GetComponentInParent<EnemyTower>();
  enemyStickman = GetComponentInParent<Enemy>();
  if (Enemy* wearer = enemyStickman.Get()) wearer->helmetObject = this;
}

void HelmetObjectEnemy::RemoveOwnBody() {
  if (Rigidbody* rb = ownRb.Get()) GetScene().Destroy(*rb);
  // Emptied so that a later break or disable finds no body to destroy.
  ownRb = {};
}

void HelmetObjectEnemy::BreakHelmet() {
  log::Info("[helmet] {}: the helmet breaks", enemyStickman ? enemyStickman->Object().Name() : Object().Name());
  if (SphereCollider* c = ownCollider.Get()) c->SetEnabled(false);
  RemoveOwnBody();
  // The tower is the one found at activation, with no second lookup through the wearer; without it
  // the pieces go to the top of the scene.
  const EnemyTower* tower = enemyTower.Get();
  LoosenHelmetPieces(partsColliders, partsRbs, tower ? tower->helmetsTr.Get() : nullptr, GetTransform().Position());
}

void HelmetObjectEnemy::DisableHelmet() {
  if (SphereCollider* c = ownCollider.Get()) c->SetEnabled(false);
  RemoveOwnBody();
  // Covers a helmet that has already broken, whose piece colliders are on by then.
  for (const Ref<Collider>& piece : partsColliders)
    if (Collider* c = piece.Get()) c->SetEnabled(false);
}

}  // namespace hs::game
