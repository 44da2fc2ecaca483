/*
 * Runs a boss that walks until either its health or the player's tower ends the level. Damage sets
 * `move`, which lets OnFrameUpdate advance the boss, and the hit that uses up `health` leads
 * through Kill to Win; touching the tower leads to Lose. These endings and the two debug handlers
 * all pass GameManager::DecideLevel before declaring anything, so whichever comes first settles
 * the level.
 */
#include "game/enemy/moving_boss.h"

#include "game/camera/cameras_controller.h"
#include "game/enemy/enemy_chance_increaser.h"
#include "game/enemy/moving_boss_collision.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_values.h"
#include "game/tower/tower.h"
#include "game/ui/audio_manager.h"
#include "game/ui/screen_controller.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace hs::game {

void MovingBoss::Describe(Fields<MovingBoss>& f) {
  f.Add("leftFoot", &MovingBoss::leftFoot)
      .Add("rightFoot", &MovingBoss::rightFoot)
      .Add("footHeightToShake", &MovingBoss::footHeightToShake)
      .Add("moveSpeed", &MovingBoss::moveSpeed)
      .Add("health", &MovingBoss::health, FieldUse::Required)
      .Add("rbs", &MovingBoss::rbs)
      .Add("animator", &MovingBoss::animator)
      .Add("move", &MovingBoss::move);
}

void MovingBoss::OnCreated() {
  for (const Ref<Rigidbody>& rb : rbs)
    if (Rigidbody* body = rb.Get()) body->Object().AddComponent<MovingBossCollision>();
  tr = &GetTransform();
}

void MovingBoss::OnActivated() {
  GameEvents::NextLevel.Register<&MovingBoss::NextLevel>(*this);
  GameEvents::PreviousLevel.Register<&MovingBoss::PreviousLevel>(*this);
  SetKinematic();
  if (GameEvents::UpdateEnemyTowerPower.HasHandlers()) GameEvents::UpdateEnemyTowerPower.Raise(health);
}

// Each slot keeps a raw pointer to its receiver, so both pairs registered on activation must be
// removed here, or a later raise would call into an inactive or destroyed boss.
void MovingBoss::OnDeactivated() {
  GameEvents::NextLevel.Unregister<&MovingBoss::NextLevel>(*this);
  GameEvents::PreviousLevel.Unregister<&MovingBoss::PreviousLevel>(*this);
}

// [SECTION] Walking

void MovingBoss::OnFrameUpdate() {
  if (!move) return;
  // A hit after the decision can set `move` again through Damage; this test clears it before the
  // boss takes a step.
  if (GameManager::levelDecided) {  // won or lost by another way: it walks no further
    StopWalking();
    return;
  }
  if (leftFoot && leftFoot->transform.Position().y < footHeightToShake) LeftFootShake();
  if (rightFoot && rightFoot->transform.Position().y < footHeightToShake) RightFootShake();
  // Scaling by frame time keeps the speed independent of frame rate: at 5 units per second, a 0.02
  // s frame moves it 0.1.
  tr->SetPosition(tr->Position() + Vec3(0.0f, 0.0f, -1.0f) * moveSpeed * DeltaTime());
}

void MovingBoss::StartWalking() {
  if (move) return;
  move = true;
  if (Animator* a = animator.Get()) a->SetTrigger(Walk);
}

void MovingBoss::StopWalking() {
  move = false;
  if (Animator* a = animator.Get()) a->SetTrigger(Idle);
}

// A foot stays below the threshold for many frames, so the flag passes the turn to the other foot
// after one shake.
void MovingBoss::LeftFootShake() {
  if (!leftShake) return;
  leftShake = false;
  if (CamerasController* cameras = CamerasController::Instance()) cameras->CameraShake();
}

void MovingBoss::RightFootShake() {
  if (leftShake) return;
  leftShake = true;
  if (CamerasController* cameras = CamerasController::Instance()) cameras->CameraShake();
}

// [SECTION] Hits and death

void MovingBoss::Damage(int damage) {
  if (isDead) return;
  StartWalking();
  GameValues::LightHaptic();
  health -= damage;
  // Kill runs before the power update, so the win is declared before the handlers receive the
  // final health.
  if (health <= 0) Kill();
  if (GameEvents::UpdateEnemyTowerPower.HasHandlers()) GameEvents::UpdateEnemyTowerPower.Raise(health);
  if (sound) {
    sound = false;
    AudioManager::PlaySound("BossHit");
    StartRoutine(SoundDelay());
  }
}

Routine MovingBoss::SoundDelay() {
  co_await WaitSeconds(kSoundGate);
  sound = true;
}

void MovingBoss::Kill() {
  if (isDead) return;
  // Set before Win raises its events, so a hit arriving from a handler returns at once.
  isDead = true;
  // The animator goes off first so that it no longer poses the parts physics is about to drive.
  if (Animator* a = animator.Get()) a->SetEnabled(false);
  for (const Ref<Rigidbody>& rb : rbs)
    if (Rigidbody* body = rb.Get()) body->SetKinematic(false);
  StopWalking();
  Win();
}

void MovingBoss::SetKinematic() {
  for (const Ref<Rigidbody>& rb : rbs)
    if (Rigidbody* body = rb.Get()) body->SetKinematic(true);
}

// [SECTION] The level's end

void MovingBoss::DeclareWin() {
  if (ScreenController* screens = ScreenController::Instance()) screens->ActivateCertainScreen(ScreenType::Win);
  if (GameEvents::HideMerge.HasHandlers()) GameEvents::HideMerge.Raise();
  if (GameEvents::Win.HasHandlers()) GameEvents::Win.Raise();
  // Raises are synchronous, so the HideMerge and Win handlers have finished before this flag is
  // set.
  GameManager::win = true;
}

void MovingBoss::Win() {
  move = false;
  // After a loss the boss can still be shot down: it collapses, but this test stops a win from
  // being declared.
  if (!GameManager::DecideLevel()) return;
  log::Info("[boss] {}: the boss has fallen, the level is won", Object().Name());
  DeclareWin();
  if (EnemyChanceIncreaser* streak = EnemyChanceIncreaser::Instance()) streak->LevelWon();
}

void MovingBoss::Lose() {
  move = false;
  if (!GameManager::DecideLevel()) return;
  log::Info("[boss] {}: the boss has reached the tower, the level is lost", Object().Name());
  if (ScreenController* screens = ScreenController::Instance()) screens->ActivateCertainScreen(ScreenType::Lose);
  if (GameEvents::HideMerge.HasHandlers()) GameEvents::HideMerge.Raise();
  if (EnemyChanceIncreaser* streak = EnemyChanceIncreaser::Instance()) streak->LevelLost();
  GameManager::win = true;
}

void MovingBoss::OnTriggerEntered(Collider& other) {
  if (arrived || !other.Object().GetComponent<Tower>()) return;
  arrived = true;
  Lose();
  StopWalking();
}

void MovingBoss::NextLevel() {
  if (GameManager::DecideLevel()) DeclareWin();
}

void MovingBoss::PreviousLevel() {
  if (!GameManager::DecideLevel()) return;
  DeclareWin();
  GameValues::DecreaseLevel();
}

}  // namespace hs::game
