/*
 * Turns one random draw into a shot code for the whole volley, then hands out targets one by one
 * as the projectiles are released. Shoot therefore leaves state behind for later calls: under and
 * counter are set before the slots fire, and GetRandomGridPoint reads them more than a second
 * later. An enemy's death takes another path, from RemoveStickmanFromList through the new power
 * sum to CheckEnemiesCount, where DecideLevel keeps a level from being decided twice.
 */
#include "game/enemy/enemy_tower.h"

#include <algorithm>

#include "game/enemy/enemy.h"
#include "game/enemy/enemy_chance_increaser.h"
#include "game/enemy/enemy_grid_point.h"
#include "game/enemy/shooting_trigger.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_values.h"
#include "game/tower/tower.h"
#include "game/ui/audio_manager.h"
#include "game/ui/screen_controller.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace hs::game {

void EnemyTower::Describe(Fields<EnemyTower>& f) {
  f.Add("killChance", &EnemyTower::killChance)
      .Add("increasedChance", &EnemyTower::increasedChance)
      .Add("increasedStickmanKills", &EnemyTower::increasedStickmanKills)
      .Add("undershootChance", &EnemyTower::undershootChance)
      .Add("overshootChance", &EnemyTower::overshootChance)
      .Add("triggers", &EnemyTower::triggers)
      .Add("stickmansToKillCount", &EnemyTower::stickmansToKillCount)
      .Add("bossAnimators", &EnemyTower::bossAnimators)
      .Add("enemies", &EnemyTower::enemies)
      .Add("gridPoints", &EnemyTower::gridPoints)
      .Add("helmetsTr", &EnemyTower::helmetsTr);
}

void EnemyTower::OnCreated() {
  instance_ = this;
  cachedKillChance = killChance;
  cachedStickmansToKillCount = stickmansToKillCount;
}

void EnemyTower::OnActivated() {
  GameEvents::EnemyShoot.Register<&EnemyTower::Shoot>(*this);
  GameEvents::NextLevel.Register<&EnemyTower::NextLevel>(*this);
  GameEvents::PreviousLevel.Register<&EnemyTower::PreviousLevel>(*this);
  possibilityChance = killChance + static_cast<float>(undershootChance) + static_cast<float>(overshootChance);
  RaiseEnemyTowerPower();
}

void EnemyTower::OnDeactivated() {
  GameEvents::EnemyShoot.Unregister<&EnemyTower::Shoot>(*this);
  GameEvents::NextLevel.Unregister<&EnemyTower::NextLevel>(*this);
  GameEvents::PreviousLevel.Unregister<&EnemyTower::PreviousLevel>(*this);
}

// [SECTION] The volley

void EnemyTower::Shoot() {
  if (GameManager::win) return;
  Tower* tower = Tower::Instance();
  under = tower ? tower->GenerateRandomUndershot() : 0;
  counter = 0;
  if (GameEvents::ShowPreviousTrajectory.HasHandlers()) GameEvents::ShowPreviousTrajectory.Raise(false);
  if (GameEvents::ResetCounter.HasHandlers()) GameEvents::ResetCounter.Raise();
  const float draw = Random::Range(0.0f, possibilityChance);
  EnemyChanceIncreaser* streak = EnemyChanceIncreaser::Instance();
  if (streak && streak->IncreasedHitChance()) {
    // The raise starts from the authored weight, so it does not compound: with 50 and 20 % each
    // volley gets 60, not 60 and then 72. The draw's range stays the sum taken on activation, so
    // the raise comes out of the undershoot share.
    killChance = cachedKillChance * (increasedChance / 100.0f + 1.0f);
    stickmansToKillCount = cachedStickmansToKillCount + increasedStickmanKills;
  }
  const int code = ShotCode(draw);
  // All slots get the same code; projectiles of a kill volley part ways only in
  // GetRandomGridPoint, once the quota is used up.
  for (const Ref<EnemyGridPoint>& point : gridPoints)
    if (EnemyGridPoint* g = point.Get()) g->Shoot(code);
  for (const Ref<Animator>& animator : bossAnimators)
    if (Animator* a = animator.Get()) a->SetTrigger("Action");
  AudioManager::PlaySound("EnemyShoot");
  StartRoutine(Delay());
  if (GameEvents::RotateArrowCamera.HasHandlers()) GameEvents::RotateArrowCamera.Raise(kVolleyCamera, true);
}

// With weights 50 kill, 30 overshoot and 20 undershoot, draws of 49, 65 and 85 give 0, 1 and 2.
// With the kill weight raised to 60, the draw of 85 falls below 90 and gives 1.
int EnemyTower::ShotCode(float draw) const {
  const float k = killChance;
  const float o = static_cast<float>(overshootChance);
  if (draw < k) return 0;
  if (k < draw && draw < k + o) return 1;
  return 2;
}

Routine EnemyTower::Delay() {
  // Projectiles leave 1.22 s into the volley and fly 1.75 s, landing at 2.97 s, just before the
  // camera goes back.
  co_await WaitSeconds(3.0f);
  if (GameEvents::RotateArrowCamera.HasHandlers()) GameEvents::RotateArrowCamera.Raise(kRestCamera, false);
  if (GameEvents::ShowPreviousTrajectory.HasHandlers()) GameEvents::ShowPreviousTrajectory.Raise(true);
}

Vec3 EnemyTower::GetRandomGridPoint(int kill) {
  int code = kill;
  if (kill == 0) {
    // The count is shared by all enemies of the volley in order of release: with a quota of 2 and
    // five projectiles, the first two keep code 0 and the other three get 3.
    if (counter < stickmansToKillCount) ++counter;
    else code = 3;
  }
  Tower* tower = Tower::Instance();
  return tower ? tower->GetGridPointPosition(code, under) : Vec3(0.0f);
}

Vec3 EnemyTower::GetEnemyPosition() {
  for (const Ref<ShootingTrigger>& trigger : triggers)
    if (ShootingTrigger* t = trigger.Get(); t && t->CorrectShooting()) return t->GetEnemiesPosition();
  return Vec3(0.0f);
}

// [SECTION] Power and the win

int EnemyTower::CalculateEnemyTowerPower() {
  int sum = 0;
  for (const Ref<Enemy>& enemy : enemies)
    if (const Enemy* e = enemy.Get()) sum += e->power;
  enemyTowerPower = sum;
  return sum;
}

void EnemyTower::RaiseEnemyTowerPower() {
  const int power = CalculateEnemyTowerPower();
  if (GameEvents::UpdateEnemyTowerPower.HasHandlers()) GameEvents::UpdateEnemyTowerPower.Raise(power);
}

void EnemyTower::RemoveStickmanFromList(Enemy& enemyScript) {
  const Ref<Enemy> dead(&enemyScript);
  const auto gone = std::remove(enemies.begin(), enemies.end(), dead);
  // False when the enemy was already off the list, as after NextLevel; the power is then sent
  // again but no win is tested.
  const bool wasListed = gone != enemies.end();
  enemies.erase(gone, enemies.end());
  RaiseEnemyTowerPower();
  // Only the death that empties the list wins, so the win is declared once.
  if (wasListed) CheckEnemiesCount();
}

void EnemyTower::CheckEnemiesCount() {
  // The list is tested first because DecideLevel claims the decision: asked while enemies still
  // stand, it would use up the level's one result.
  if (!enemies.empty() || !GameManager::DecideLevel()) return;
  log::Info("[enemy] {}: the last enemy has fallen, the level is won", Object().Name());
  if (ScreenController* screens = ScreenController::Instance()) screens->ActivateCertainScreen(ScreenType::Win);
  if (GameEvents::HideMerge.HasHandlers()) GameEvents::HideMerge.Raise();
  if (GameEvents::Win.HasHandlers()) GameEvents::Win.Raise();
  GameManager::win = true;
  if (EnemyChanceIncreaser* streak = EnemyChanceIncreaser::Instance()) streak->LevelWon();
}

void EnemyTower::NextLevel() {
  // Only looks at the flag, since CheckEnemiesCount makes the claim itself and would be refused if
  // it were made here.
  if (GameManager::levelDecided) return;
  enemies.clear();
  CheckEnemiesCount();
}

void EnemyTower::PreviousLevel() {
  // Claims the decision directly, because enemies may still be listed and CheckEnemiesCount would
  // then return without a win.
  if (!GameManager::DecideLevel()) return;
  if (ScreenController* screens = ScreenController::Instance()) screens->ActivateCertainScreen(ScreenType::Win);
  if (GameEvents::HideMerge.HasHandlers()) GameEvents::HideMerge.Raise();
  if (GameEvents::Win.HasHandlers()) GameEvents::Win.Raise();
  GameManager::win = true;
  GameValues::DecreaseLevel();
}

}  // namespace hs::game
