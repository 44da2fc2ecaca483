/*
 * Flies one player projectile and settles what its first contact does. Shoot picks a target, aimed
 * or free, and builds a tween sequence that moves and pitches the projectile together; the
 * sequence ends either by completing, which deactivates the object, or by StopArrow, which kills
 * it and attaches the projectile to what it hit. The triggered flag separates the two states: a
 * contact sets it and the next activation clears it, along with the collider, trail and rotation,
 * so a pooled projectile starts fresh.
 */
#include "game/tower/arrow.h"

#include "game/enemy/bramblor_collision.h"
#include "game/enemy/enemy_collision_detection.h"
#include "game/enemy/enemy_tower.h"
#include "game/enemy/enemy_tower_mesh.h"
#include "game/enemy/moving_boss_collision.h"
#include "game/enemy/object_pool.h"
#include "game/flow/game_events.h"
#include "game/flow/level_manager.h"
#include "game/tower/helmet_object_enemy.h"
#include "game/tower/slingshot.h"
#include "game/tower/tower.h"
#include "game/ui/audio_manager.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/motion/tween_runner.h"

namespace hs::game {

void Arrow::OnCreated() {
  tr = &GetTransform();
  startRotation = tr->Rotation();
}

void Arrow::OnActivated() {
  if (TrailRenderer* t = trailRenderer.Get()) t->SetEnabled(true);
  if (CapsuleCollider* c = collider.Get()) c->SetEnabled(true);
  triggered = false;
  tr->SetRotation(startRotation);
}

void Arrow::Shoot(float xRotationEuler) {
  TweenRunner& tweens = GetScene().Module<TweenRunner>();
  seq = tweens.Sequence();
  const float r1 = Random::Range(-1.5f, 1.5f);
  const float h1 = Slingshot::GetHeight();
  const float h2 = Slingshot::GetHeight();
  // Drawn even when the shot turns out aimed and r2 goes unused, which keeps the order of the
  // random draws the same.
  const float r2 = Random::Range(-4.0f, 4.0f);
  float jump = (1.0f - h2) * 20.0f;
  float x = 0.0f;
  float y = r1 + (1.0f - h1) * 25.0f - 15.0f;
  float z = kFreeTargetZ;
  EnemyTower* enemyTower = EnemyTower::Instance();
  Tower* tower = Tower::Instance();
  // The + 1 lets one more shot aim than enemiesToKill says: with 2, shots aim at counter 0, 1 and
  // 2.
  if (!enemyTower) {
    x = r1 + r2;
  } else if (enemyTower->correctShooting && tower && tower->counter < tower->enemiesToKill + 1) {
    ++tower->counter;
    const Vec3 p = enemyTower->GetEnemyPosition();
    x = p.x;
    y = p.y + 0.5f;
    z = p.z;
    jump = (1.0f - Slingshot::GetHeight()) * 10.0f;
  } else {
    const float r3 = Random::Range(-4.0f, 4.0f);
    x = r1 + r3;
  }
  const float r4 = Random::Range(-0.5f, 0.5f);
  const Vec3 e = tr->EulerAngles();
  // A free shot has z = 70, so 70 / 25 = 2.8, and r4 spreads the flight over 1.84 to 2.64 s.
  const float duration = (z / 25.0f + r4) * 0.8f;
  // A launch pitch of 330 starts as -30 and the tween turns it to 30, nose up to nose down or the
  // reverse.
  tr->SetEulerAngles(Vec3(xRotationEuler - 360.0f, e.y, e.z));
  seq.Append(tweens.Jump(*tr, Vec3(x, y, z), jump, 1, duration).SetEase(Ease::Linear))
      .Join(tweens.Rotate(*tr, Vec3(360.0f - xRotationEuler, e.y, e.z), duration));
  seq.SetEase(Ease::Linear).OnComplete([this] { Disable(); }).SetAutoKill(true);
}

void Arrow::Disable() { Object().SetActive(false); }

void Arrow::StopArrow(Transform& transform) {
  if (GameEvents::EnemyKilled.HasHandlers()) GameEvents::EnemyKilled.Raise();
  // Killed before the projectile is attached, or the flight would go on moving it and finally
  // deactivate it.
  seq.Kill();
  if (CapsuleCollider* c = collider.Get()) c->SetEnabled(false);
  if (TrailRenderer* t = trailRenderer.Get()) t->SetEnabled(false);
  triggered = true;
  Object().SetParent(&transform.Object(), true);
}

void Arrow::Bleed(bool bossBlood) const {
  ObjectPool* pool = ObjectPool::Instance();
  SceneObject* blood = pool ? (bossBlood ? pool->GetBossBloodVFX() : pool->GetBloodVFX()) : nullptr;
  if (blood) blood->transform.SetPosition(arrowTipTransform ? arrowTipTransform->transform.Position() : tr->Position());
}

void Arrow::OnTriggerEntered(Collider& other) {
  if (triggered) return;
  SceneObject& hit = other.Object();
  // Every test runs, in this order (normally only one matches).
  if (EnemyCollisionDetection* part = hit.GetComponent<EnemyCollisionDetection>()) {
    part->Kill();
    StopArrow(part->tr ? *part->tr : part->GetTransform());
    Bleed(false);
    AudioManager::PlaySound("Hit");
  }
  if (hit.GetComponent<EnemyTowerMesh>()) StopArrow(hit.transform);
  if (HelmetObjectEnemy* helmet = hit.GetComponent<HelmetObjectEnemy>()) {
    helmet->BreakHelmet();  // the enemy under it survives this projectile
    StopArrow(helmet->helmetOneSideTr ? helmet->helmetOneSideTr->transform : hit.transform);
  }
  if (BramblorCollision* part = hit.GetComponent<BramblorCollision>()) {
    part->Sound();
    StopArrow(part->tr ? *part->tr : hit.transform);
    Bleed(true);
  }
  if (MovingBossCollision* part = hit.GetComponent<MovingBossCollision>()) {
    StopArrow(part->tr ? *part->tr : hit.transform);
    // The cap limits only the blood; damage below is dealt on each hit. With a cap of 3 and a
    // count from 0, four hits bleed.
    if (LevelManager::bloodCounter <= LevelManager::maxBossBlood) {
      ++LevelManager::bloodCounter;
      Bleed(true);
    }
    part->Damage(damage);
  }
}

}  // namespace hs::game
