/*
 * Sends a follow point hopping between two tower markers in answer to fight and shot events. Each
 * handler starts a routine that waits first and then calls JumpTo, which hands the move to the
 * TweenRunner. The routines share one component, so the hop out can end a return that is still
 * waiting.
 */
#include "game/camera/camera_following_point.h"

#include "game/flow/game_events.h"
#include "game/tower/tower.h"
#include "platform/core/scene_object.h"
#include "platform/motion/tween_runner.h"

namespace hs::game {

void CameraFollowingPoint::OnActivated() {
  GameEvents::Fight.Register<&CameraFollowingPoint::MoveToEnemyTower>(*this);
  GameEvents::Shoot.Register<&CameraFollowingPoint::MoveToEnemyTower>(*this);
  GameEvents::EnemyShoot.Register<&CameraFollowingPoint::ReturnToTower>(*this);
}

void CameraFollowingPoint::OnDeactivated() {
  GameEvents::Fight.Unregister<&CameraFollowingPoint::MoveToEnemyTower>(*this);
  GameEvents::Shoot.Unregister<&CameraFollowingPoint::MoveToEnemyTower>(*this);
  GameEvents::EnemyShoot.Unregister<&CameraFollowingPoint::ReturnToTower>(*this);
}

void CameraFollowingPoint::MoveToEnemyTower() {
  // Checked when the event arrives, not after the routine's one-frame wait, so a later change of
  // the flag does not affect this hop.
  if (!Tower::canShoot) return;
  StartRoutine(Kostyl());
}

void CameraFollowingPoint::ReturnToTower() { StartRoutine(Kostyl2()); }

void CameraFollowingPoint::Show() {
  if (GameEvents::ShowFight.HasHandlers()) GameEvents::ShowFight.Raise();
}

void CameraFollowingPoint::StartWaitCor() { StartRoutine(WaitCor()); }

Routine CameraFollowingPoint::Kostyl() {
  co_await NextFrame();
  JumpTo(enemyTowerTransform);
  // The jump already belongs to the TweenRunner, so this ends the waiting routines and not the
  // move just started.
  StopAllRoutines();
}

Routine CameraFollowingPoint::Kostyl2() {
  co_await WaitSeconds(kReturnDelay);
  JumpTo(towerTransform);
}

Routine CameraFollowingPoint::WaitCor() {
  co_await WaitSeconds(kWaitCorSeconds);
  JumpTo(towerTransform);
}

void CameraFollowingPoint::JumpTo(const ObjectRef& marker) {
  SceneObject* point = followingObjectTr.Get();
  SceneObject* target = marker.Get();
  if (!point || !target) return;
  // The marker's position is read once here, so a marker that moves during the hop is not
  // followed.
  GetScene().Module<TweenRunner>().Jump(point->transform, target->transform.Position(), kJumpHeight, 1, kJumpSeconds);
}

}  // namespace hs::game
