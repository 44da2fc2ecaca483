/*
 * Moves one transform through the battle with jump tweens, driven mostly by game events. A shot
 * sends it out towards the enemy side, a hit or the distance limit freezes it, and an enemy
 * volley, a win or a level change brings it home to startPosition. Each new jump first kills the
 * transform's running tweens, so the latest one wins. Home is read from the current level a frame
 * late, by routines started on the first frame and after each level change.
 */
#include "game/tower/jumping_object.h"

#include <algorithm>

#include "game/flow/game_events.h"
#include "game/flow/level_manager.h"
#include "game/tower/slingshot.h"
#include "game/tower/tower.h"
#include "platform/core/log.h"
#include "platform/motion/tween_runner.h"

namespace hs::game {

void JumpingObject::OnActivated() {
  GameEvents::Shoot.Register<&JumpingObject::JumpToEnemy>(*this);
  GameEvents::EnemyShoot.Register<&JumpingObject::Move>(*this);
  GameEvents::EnemyKilled.Register<&JumpingObject::Stop>(*this);
  GameEvents::Win.Register<&JumpingObject::Move>(*this);
  GameEvents::SetMaxCameraDistance.Register<&JumpingObject::SetMaxDistance>(*this);
  GameEvents::RefreshLevel.Register<&JumpingObject::JumpBack>(*this);
  GameEvents::RefreshLevel.Register<&JumpingObject::Reset>(*this);
  GameEvents::RefreshLevel.Register<&JumpingObject::FollowTheNewLevel>(*this);
  GameEvents::RestartLevel.Register<&JumpingObject::JumpBack>(*this);
  GameEvents::RestartLevel.Register<&JumpingObject::Reset>(*this);
  GameEvents::RestartLevel.Register<&JumpingObject::FollowTheNewLevel>(*this);
}

// Mirrors OnActivated pair by pair; a handler added there needs its line here too, or the event
// keeps a binding to an inactive object.
void JumpingObject::OnDeactivated() {
  GameEvents::Shoot.Unregister<&JumpingObject::JumpToEnemy>(*this);
  GameEvents::EnemyShoot.Unregister<&JumpingObject::Move>(*this);
  GameEvents::EnemyKilled.Unregister<&JumpingObject::Stop>(*this);
  GameEvents::Win.Unregister<&JumpingObject::Move>(*this);
  GameEvents::SetMaxCameraDistance.Unregister<&JumpingObject::SetMaxDistance>(*this);
  GameEvents::RefreshLevel.Unregister<&JumpingObject::JumpBack>(*this);
  GameEvents::RefreshLevel.Unregister<&JumpingObject::Reset>(*this);
  GameEvents::RefreshLevel.Unregister<&JumpingObject::FollowTheNewLevel>(*this);
  GameEvents::RestartLevel.Unregister<&JumpingObject::JumpBack>(*this);
  GameEvents::RestartLevel.Unregister<&JumpingObject::Reset>(*this);
  GameEvents::RestartLevel.Unregister<&JumpingObject::FollowTheNewLevel>(*this);
}

void JumpingObject::OnFirstFrame() { StartRoutine(TakeStartPosition()); }

const Transform* JumpingObject::LevelFollowPoint() {
  const LevelManager* level = LevelManager::Instance();
  return level ? level->GetArrowFollowTransform() : nullptr;
}

Routine JumpingObject::TakeStartPosition() {
  co_await NextFrame();
  const Transform* point = LevelFollowPoint();
  if (!point) {
    log::Warn("[shot follower] no level with an arrow-camera follow point: it stays where it is");
    // Without a point the current position becomes home, so a later JumpBack does not head for the
    // zero default.
    startPosition = tr->Position();
    co_return;
  }
  startPosition = point->Position();
  tr->SetPosition(startPosition);
}

void JumpingObject::FollowTheNewLevel() { StartRoutine(TakeNewHome()); }

Routine JumpingObject::TakeNewHome() {
  co_await NextFrame();  // the new level exists by now, whichever handler made it
  const Transform* point = LevelFollowPoint();
  // An unchanged point leaves the hop that JumpBack began on the level event running; a moved one
  // restarts it towards the new home.
  if (!point || point->Position() == startPosition) co_return;
  startPosition = point->Position();
  JumpBack();
}

void JumpingObject::OnFrameUpdate() {
  // The flag lets the limit act once per shot: a return jump that begins beyond the limit would
  // otherwise be killed on the next frame.
  if (tr->Position().z > maxCameraDistance && !disabled) {
    disabled = true;
    StopTweens();
  }
}

void JumpingObject::JumpToEnemy() {
  StopTweens();
  disabled = false;
  const float h1 = Slingshot::GetHeight();
  // Height 0.2 gives a = 5 and a hop of 16; at 0.5, a is -2.5, so the target's y is held at 0
  // while the hop is 10.
  const float a = (1.0f - h1) * 25.0f - 15.0f;
  const float h2 = Slingshot::GetHeight();
  const Vec3 target(tr->Position().x, std::max(a, 0.0f), kFreeShotZ);
  GetScene().Module<TweenRunner>().Jump(*tr, target, (1.0f - h2) * 20.0f, 1, kJumpOutSeconds).SetEase(Ease::Linear);
}

void JumpingObject::Move() {
  StopTweens();
  StartRoutine(JumpBackLater());
}

Routine JumpingObject::JumpBackLater() {
  co_await WaitSeconds(kReturnDelay);
  JumpBack();
}

void JumpingObject::Stop() { StopTweens(); }

void JumpingObject::SetMaxDistance(float maxDistance) { maxCameraDistance = maxDistance; }

void JumpingObject::JumpBack() {
  StopTweens();
  GetScene().Module<TweenRunner>().Jump(*tr, startPosition, kJumpBackHeight, 1, kJumpBackSeconds).SetEase(Ease::Linear);
}

void JumpingObject::Reset() {
  if (GameEvents::RotateArrowCamera.HasHandlers()) GameEvents::RotateArrowCamera.Raise(kRestCamera, false);
}

void JumpingObject::CanShoot() {
  log::Info("JumpingObject CanShoot");
  Tower::canShoot = true;
}

void JumpingObject::Disable() {
  disabled = true;
  StopTweens();
}

void JumpingObject::StopTweens() { GetScene().Module<TweenRunner>().KillTweensOf(*tr); }

}  // namespace hs::game
