/*
 * Runs a fighter's volley as a chain of timed routines, and its death. Shoot prepares the ragdoll
 * and colliders and starts Kostyl, which releases the projectiles, switches the ragdoll and arm
 * colliders back and starts DisableArrows to show the weapon again. Projectiles come from the
 * shared ObjectPool and their targets from the tower, to which Kill also reports the loss.
 */
#include "game/enemy/enemy.h"

#include "game/enemy/enemy_arrow.h"
#include "game/enemy/enemy_collision_detection.h"
#include "game/enemy/enemy_grid_point.h"
#include "game/enemy/enemy_tower.h"
#include "game/enemy/object_pool.h"
#include "game/flow/game_values.h"
#include "game/tower/helmet_object_enemy.h"
#include "game/tower/stickman_animations.h"
#include "game/tower/stickman_animator.h"
#include "platform/core/log.h"

namespace hs::game {

void Enemy::Describe(Fields<Enemy>& f) {
  f.Add("power", &Enemy::power)
      .Add("enemyType", &Enemy::enemyType)
      .Add("ragdollController", &Enemy::ragdollController)
      .Add("shootingPosition", &Enemy::shootingPosition)
      .Add("arrowsRenderers", &Enemy::arrowsRenderers)
      .Add("stickmanAnimator", &Enemy::stickmanAnimator)
      .Add("kostylColliders", &Enemy::kostylColliders)
      .Add("colliders", &Enemy::colliders)
      .Add("rbs", &Enemy::rbs)
      .Add("arrowsCount", &Enemy::arrowsCount)
      .Add("renderers", &Enemy::renderers)
      .Add("deadMaterial", &Enemy::deadMaterial);
}

void Enemy::OnCreated() {
  enemyTower = GetComponentInParent<EnemyTower>();
  tr = &GetTransform();
  for (const Ref<Rigidbody>& rb : rbs)
    if (Rigidbody* body = rb.Get()) body->Object().AddComponent<EnemyCollisionDetection>();
}

void Enemy::OnFirstFrame() {
  // Colliders cannot be authored off, so a helmet's wearer switches its extra ones off here:
  // the helmet's sphere is what covers its head.
  const bool bareHead = !helmetObject;
  for (const Ref<Collider>& c : kostylColliders)
    if (Collider* collider = c.Get()) collider->SetEnabled(bareHead);
  gridPoint = GetComponentInParent<EnemyGridPoint>();
  if (EnemyGridPoint* slot = gridPoint.Get()) slot->enemy = this;
}

// [SECTION] The volley

void Enemy::Shoot(int kill) {
  if (isDead) return;
  if (Ragdoll* r = ragdollController.Get()) r->SetMode(RagdollMode::Kinematic);
  if (enemyType == EnemyType::Bowman) {
    if (StickmanAnimator* a = stickmanAnimator.Get()) a->ChangeAnimation(StickmanAnimations::Shoot);
  } else {
    // Runs beside Kostyl, not before it. Both clocks start with the volley, so the release comes
    // 1.22 - 0.5 = 0.72 s after the throw trigger.
    StartRoutine(ThrowDelay());
  }
  ArmCollidersSwitch(false);
  StartRoutine(Kostyl(kill));
}

Routine Enemy::ThrowDelay() {
  co_await WaitSeconds(kThrowDelay);
  if (StickmanAnimator* a = stickmanAnimator.Get()) a->ChangeAnimation(StickmanAnimations::Throw);
}

// Gives null without a pool or for a type outside the four cases; Kostyl checks for that.
SceneObject* Enemy::TakeProjectile() const {
  ObjectPool* pool = ObjectPool::Instance();
  if (!pool) return nullptr;
  switch (enemyType) {
    case EnemyType::Bowman: return pool->GetEnemyArrow();
    case EnemyType::Spearman: return pool->GetEnemySpear();
    case EnemyType::Shuriken: return pool->GetEnemyShuriken();
    case EnemyType::Axeman: return pool->GetEnemyAxe();
  }
  return nullptr;
}

Routine Enemy::Kostyl(int kill) {
  co_await WaitSeconds(kReleaseDelay);
  // Read after the wait, so the start point is where the animation has brought it by the release.
  // All projectiles of the volley share it.
  const Vec3 from = shootingPosition ? shootingPosition->transform.Position() : tr->Position();
  for (int i = 0; i < arrowsCount; ++i) {
    SceneObject* projectile = TakeProjectile();
    EnemyArrow* arrow = projectile ? projectile->GetComponent<EnemyArrow>() : nullptr;
    if (!arrow) {
      log::Warn("[enemy] {}: the pool has no projectile with an EnemyArrow for type {}", Object().Name(),
                static_cast<int>(enemyType));
      // Skips just this projectile, so the others still fly and the weapon, collider and ragdoll
      // changes after the loop still happen.
      continue;
    }
    // The pose is set before Shoot because the flight starts from it, and the arrow keeps the z
    // angle it finds.
    projectile->transform.SetPosition(from);
    projectile->transform.SetRotation(IdentityRotation());
    EnemyTower* tower = enemyTower.Get();
    arrow->Shoot(tower ? tower->GetRandomGridPoint(kill) : Vec3(0.0f));
  }
  for (const Ref<MeshRenderer>& r : arrowsRenderers)
    if (MeshRenderer* m = r.Get()) m->SetEnabled(false);
  ArmCollidersSwitch(true);
  if (Ragdoll* r = ragdollController.Get()) r->SetMode(RagdollMode::Active);
  StartRoutine(DisableArrows());
}

Routine Enemy::DisableArrows() {
  // Counted from the release, so the weapon is back 1.22 + 1.5 = 2.72 s after the volley began.
  co_await WaitSeconds(kArrowsHiddenTime);
  for (const Ref<MeshRenderer>& r : arrowsRenderers)
    if (MeshRenderer* m = r.Get()) m->SetEnabled(true);
}

// `boolean` governs `colliders` alone. The extra ones go off with either value, so the call that
// ends a volley does not bring them back.
void Enemy::ArmCollidersSwitch(bool boolean) {
  for (const Ref<Collider>& c : colliders)
    if (Collider* collider = c.Get()) collider->SetEnabled(boolean);
  for (const Ref<Collider>& c : kostylColliders)
    if (Collider* collider = c.Get()) collider->SetEnabled(false);
}

// [SECTION] Dying

void Enemy::Kill() {
  if (isDead) return;
  // Set before anything else is called, so when several body parts are hit, the fighter is taken
  // off the tower's list only once.
  isDead = true;
  GameValues::LightHaptic();
  if (Ragdoll* r = ragdollController.Get()) {
    r->Kill();
    r->SetInternalCollisions(true);
  }
  for (const Ref<RigSkin>& skin : renderers)
    if (RigSkin* s = skin.Get()) s->SetColor(deadMaterial.color);
  // Comes last, so the tower's reaction to the loss finds the fighter already marked dead and
  // recoloured.
  if (EnemyTower* tower = enemyTower.Get()) tower->RemoveStickmanFromList(*this);
}

}  // namespace hs::game
