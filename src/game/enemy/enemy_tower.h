// EnemyTower: the enemy side of a battle level. One per battle level, on the enemy tower's
// root; its single instance is registered when it is created (an instance whose object is
// gone reads as none: a boss level has no enemy tower).
//
// It answers every player volley (EnemyShoot) with one volley of its own whose outcome is one
// weighted draw: kill, overshoot or undershoot. The player tower turns the outcome into a
// target for each projectile. A kill volley aims at most `stickmansToKillCount` projectiles at
// stickmen, the rest at miss points. A win streak (EnemyChanceIncreaser) raises the kill weight
// and the quota. Its aim volumes (ShootingTrigger) steer aimed player shots onto its enemies.
// The tower power is the sum of the living enemies' power; the last enemy's death wins.
//
// Lifecycle:
//   OnCreated      registers the single instance; keeps the authored kill weight and quota.
//   OnActivated    registers Shoot on EnemyShoot, NextLevel and PreviousLevel on theirs;
//                  `possibilityChance` = the sum of the three weights; UpdateEnemyTowerPower.
//   OnDeactivated  unregisters.
//
// A volley (Shoot), unless GameManager::win: `under` drawn by the player tower, `counter` = 0,
// ShowPreviousTrajectory(false), ResetCounter, draw in [0, possibilityChance], the streak
// bonus, the shot code, every slot's Shoot(code) in order, "Action" on every animator in
// `bossAnimators`, "EnemyShoot", the Delay routine (3 s: RotateArrowCamera((10, 9.8, -4.1),
// false), ShowPreviousTrajectory(true)), RotateArrowCamera((10, 9.8, -15), true).
//   draw < killChance: kill (0); killChance < draw < killChance + overshootChance: overshoot
//   (1); anything else (a draw equal to killChance included): undershoot (2).
// Random draws of a volley, in order: the undershoot point, the outcome; then one target per
// projectile as the enemies release them (Tower::GetGridPointPosition).
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/motion/animator.h"

namespace hs::game {

class Enemy;
class EnemyGridPoint;
class ShootingTrigger;

class EnemyTower : public Component {
 public:
  static constexpr Vec3 kVolleyCamera{10.0f, 9.8f, -15.0f};  // RotateArrowCamera at a volley
  static constexpr Vec3 kRestCamera{10.0f, 9.8f, -4.1f};     // ...and 3 s later

  // [SECTION] Fields (the weights are plain numbers, not percentages)
  float killChance = 0.0f;          // weight of a kill volley (raised while the streak lasts)
  float increasedChance = 0.0f;     // % by which the streak raises the kill weight (20: +20 %)
  int increasedStickmanKills = 0;   // kill targets the streak adds to the quota
  int undershootChance = 0;         // weight of an undershoot volley
  int overshootChance = 0;          // weight of an overshoot volley
  std::vector<Ref<ShootingTrigger>> triggers;  // the aim volumes, in the order consulted
  int stickmansToKillCount = 0;     // kill quota of one kill volley (raised by the streak)
  int cachedStickmansToKillCount = 0;  // the authored quota
  std::vector<Ref<Animator>> bossAnimators;  // each gets "Action" with every volley
  std::vector<Ref<Enemy>> enemies;  // the enemies still alive
  std::vector<Ref<EnemyGridPoint>> gridPoints;  // the slots; every volley addresses each
  ObjectRef helmetsTr;              // parent of broken enemy helmets' pieces
  int counter = 0;                  // kill targets handed out in this volley
  float possibilityChance = 0.0f;   // sum of the three weights
  float cachedKillChance = 0.0f;    // the authored kill weight
  int enemyTowerPower = 0;          // the tower power last worked out
  bool correctShooting = false;     // the aim trajectory is inside one of the aim volumes
  int under = 0;                    // this volley's undershoot point (player tower's list)

  static void Describe(Fields<EnemyTower>& f);

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  [[nodiscard]] static EnemyTower* Instance() { return instance_.Get(); }

  // [SECTION] Operations
  void Shoot();  // on EnemyShoot: one volley
  // The shot code of a volley whose outcome draw is `draw`, with the weights as they are now.
  [[nodiscard]] int ShotCode(float draw) const;
  // The target of one enemy projectile: a kill (0) past the quota becomes a miss (3).
  [[nodiscard]] Vec3 GetRandomGridPoint(int kill);
  // The target of one aimed player shot: from the first triggered aim volume, else (0, 0, 0).
  [[nodiscard]] Vec3 GetEnemyPosition();
  void RemoveStickmanFromList(Enemy& enemyScript);  // an enemy died
  int CalculateEnemyTowerPower();
  // The win, once no enemy is left. It, and the two below, declare nothing on a level already
  // decided (GameManager::DecideLevel): a level is won or lost once.
  void CheckEnemiesCount();
  void NextLevel();          // debug: every enemy off the list, then the win (streak included)
  void PreviousLevel();      // debug: the win screen, stored level two back, streak unchanged

 private:
  Routine Delay();
  void RaiseEnemyTowerPower();

  static inline Ref<EnemyTower> instance_;
};

}  // namespace hs::game
