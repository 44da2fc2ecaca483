// ShootingTrigger: an aim volume of the enemy tower (a trigger collider on the same object, a
// child of the tower). While the aim trajectory's collider (its object carries Trajectory) is
// inside it, the aim counts as correct and aimed player shots go at the enemies it covers.
//
// Lifecycle:
//   OnCreated          finds the EnemyTower among its ancestors; copies the transform of each
//                      enemy in `enemies` into `enemiesPositions`.
//   OnTriggerEntered   the trajectory: `triggered` and the tower's `correctShooting` set.
//   OnTriggerLeft      the trajectory: both cleared (even while another volume still holds it).
//
// GetEnemiesPosition hands out distinct enemies first, drawn at random and taken off
// `enemies`, then random authored positions (which may be of enemies that have died since).
#pragma once

#include <vector>

#include "platform/content/fields.h"

namespace hs::game {

class Enemy;
class EnemyTower;

class ShootingTrigger : public Component {
 public:
  // [SECTION] Fields
  std::vector<Ref<Enemy>> enemies;          // the enemies it covers; consumed as handed out
  std::vector<ObjectRef> enemiesPositions;  // their objects, copied when created; kept
  Ref<EnemyTower> enemyTower;               // the tower above it
  bool triggered = false;                   // the aim trajectory is inside

  static void Describe(Fields<ShootingTrigger>& f) { f.Add("enemies", &ShootingTrigger::enemies); }

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnTriggerEntered(Collider& other) override;
  void OnTriggerLeft(Collider& other) override;

  // [SECTION] Operations
  // One enemy's world position (see above); the volume's own position when it covers nobody.
  [[nodiscard]] Vec3 GetEnemiesPosition();
  [[nodiscard]] bool CorrectShooting() const { return triggered; }

 private:
  void SetTriggered(const Collider& other, bool inside);
};

}  // namespace hs::game
