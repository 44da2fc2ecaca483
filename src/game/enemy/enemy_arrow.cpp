/*
 * Flies a pooled projectile along an arc and settles what it strikes. Activation makes a fresh
 * tween sequence and rearms the collider and trail, so it must come before Shoot, which fills that
 * sequence. A flight that runs its course makes the object inactive; a hit can instead pin it to
 * the struck object through StopArrow, or halt its tweens at an EnemyTowerMesh.
 */
#include "game/enemy/enemy_arrow.h"

#include "game/enemy/enemy_tower_mesh.h"
#include "game/enemy/object_pool.h"
#include "game/tower/collision_detection.h"
#include "game/tower/helmet_object.h"
#include "game/tower/stickman.h"
#include "game/tower/tower.h"
#include "game/ui/audio_manager.h"
#include "platform/core/scene.h"
#include "platform/motion/tween_runner.h"

namespace hs::game {

void EnemyArrow::OnActivated() {
  seq = GetScene().Module<TweenRunner>().Sequence();
  if (CapsuleCollider* c = collider.Get()) c->SetEnabled(true);
  if (TrailRenderer* t = trailRenderer.Get()) t->SetEnabled(true);
  triggered = false;
}

void EnemyArrow::Shoot(Vec3 targetPos) {
  TweenRunner& tweens = GetScene().Module<TweenRunner>();
  const float z = tr->EulerAngles().z;
  tr->SetEulerAngles(Vec3(kLaunchPitch, 180.0f, z));
  // Join starts the turn together with the jump instead of after it, so the arrow tips over while
  // it flies.
  seq.Append(tweens.Jump(*tr, targetPos, kJumpHeight, 1, kFlightTime).SetEase(Ease::Linear))
      .Join(tweens.Rotate(*tr, Vec3(kArrivalPitch, 180.0f, z), kTurnTime));
  seq.OnComplete([this] { Disable(); });
}

void EnemyArrow::Disable() { Object().SetActive(false); }

void EnemyArrow::StopArrow(Transform& parent) {
  // The flight has to end first, or it would go on moving the stuck arrow and make it inactive on
  // completion.
  seq.Kill();
  triggered = true;
  if (CapsuleCollider* c = collider.Get()) c->SetEnabled(false);
  if (TrailRenderer* t = trailRenderer.Get()) t->SetEnabled(false);
  Object().SetParent(&parent.Object(), true);
}

void EnemyArrow::OnTriggerEntered(Collider& other) {
  if (triggered) return;
  SceneObject& hit = other.Object();
  // Every test runs, in this order (normally only one matches).
  if (CollisionDetection* part = hit.GetComponent<CollisionDetection>()) {
    if (Stickman* s = part->stickman.Get()) s->Kill();
    StopArrow(part->tr ? *part->tr : part->GetTransform());
    ObjectPool* pool = ObjectPool::Instance();
    if (SceneObject* blood = pool ? pool->GetBloodVFX() : nullptr)
      blood->transform.SetPosition(arrowTipTransform ? arrowTipTransform->transform.Position() : tr->Position());
    AudioManager::PlaySound("Hit");
  }
  if (Tower* tower = hit.GetComponent<Tower>())
    if (SceneObject* stuck = tower->arrowsTr.Get()) StopArrow(stuck->transform);
  if (HelmetObject* helmet = hit.GetComponent<HelmetObject>()) {
    helmet->BreakHelmet();
    StopArrow(helmet->helmetOneSideTr ? helmet->helmetOneSideTr->transform : hit.transform);
  }
  if (hit.GetComponent<EnemyTowerMesh>()) {
    // Unlike StopArrow, this leaves `triggered` and the collider as they are, so it does not
    // itself shut out later touches.
    seq.Kill();
    GetScene().Module<TweenRunner>().KillTweensOf(*tr);
  }
}

}  // namespace hs::game
