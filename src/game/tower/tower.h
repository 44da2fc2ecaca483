// Tower: the player's tower in the battle. One per level; its single instance is registered
// when it is created, and stickmen, projectiles and the enemy tower reach it through it.
//
// It owns the slots (GridPoint), takes the collected stickmen one by one when the hole reaches
// the merge area, fires the volley of all its stickmen when the player releases the aim,
// times the enemy's reply, tells the enemy side where each enemy projectile lands, keeps the
// living stickmen, and declares the level lost when none is left.
//
// `canShoot` is the one gate of the battle's rhythm: while it is set the player may aim and
// fire; every volley clears it and the end of the enemy's reply sets it again.
//
// Lifecycle:
//   OnCreated      registers the single instance.
//   OnActivated    registers Shoot on Fight and Shoot, Victory on Win, PrepareStickmansToShoot
//                  on PrepareStickmans, SpawnStickmans on SpawnStickmanOnTower; then the tower's
//                  capacity (its slot count) goes to GameValues, the stickmen-on-tower count is
//                  reset and `canShoot` cleared.
//   OnDeactivated  unregisters.
//
// The hand-over (SpawnStickmanOnTower): one stickman every `stickmansSpawnRate` s, each from
// the hole's position to the next free slot (a 1 s jump of height 4 while it grows in), then
// its aiming pose. When the list is empty: EnableTutorial, ShrinkHole, ArrowCamera; and after
// every step in which fewer than half the stickmen of the start are still waiting, ArrowCamera
// again.
//
// One exchange of fire, from the release (Shoot):
//   0 s     every slot's stickman shoots; ShowPreviousTrajectory(false); "PlayerShooting";
//           `canShoot` cleared; RotateArrowCamera((10, 9.8, -9), true)
//   1.5 s   ShowPreviousTrajectory(true)
//   2.5 s   EnemyShoot; the stickmen take their aiming pose again (unless the level is over)
//   5.5 s   `canShoot` set
//
// Random draws: GetGridPointPosition draws r1 in [-5, 5], r2 in [-2, 2] and a stickman index,
// always, before it looks at the shot code; a miss then draws a miss point, r3 in
// [-0.75, 0.75] and r4 in [-4, 4]. GenerateRandomUndershot draws one index.
#pragma once

#include <vector>

#include "game/flow/stickman_type.h"
#include "game/tower/stickman_config.h"
#include "platform/content/fields.h"
#include "platform/graphics/material.h"

namespace hs::game {

class GridPoint;
class Stickman;

class Tower : public Component {
 public:
  static constexpr float kJumpHeight = 4.0f;      // world units, the jump from the hole
  static constexpr float kJumpDuration = 1.0f;    // s
  static constexpr Vec3 kVolleyCamera{10.0f, 9.8f, -9.0f};  // RotateArrowCamera at a volley

  // [SECTION] Fields
  float stickmansSpawnRate = 0.3f;  // s between two stickmen of the hand-over
  int enemiesToKill = 0;            // aimed shots of a volley: while `counter` < this + 1
  std::vector<Ref<GridPoint>> gridPoints;  // the slots, in order; their count is the capacity
  Material deadMaterial;            // put on a stickman's body when it dies
  std::vector<Ref<Stickman>> stickmans;    // the living stickmen, in order of arrival
  ObjectRef overshootTransform;     // centre of the overshoots' landing area (behind the tower)
  std::vector<ObjectRef> undershootTransforms;  // centres of the undershoots' areas (in front)
  std::vector<ObjectRef> missShots;             // centres of the misses' areas (beside)
  std::vector<ObjectRef> availablePoints;       // reserved places, used first; each a GridPoint
  ObjectRef arrowsTr;               // parent of enemy projectiles stuck in the tower's body
  ObjectRef brokenHelmetsTr;        // parent of broken helmets' pieces
  std::vector<AssetRef<StickmanConfig>> stickmansByType;  // which template makes which type
  int counter = 0;                  // projectiles counted in this volley
  int collectedStickmansCount = 0;  // stickmen waiting when the hand-over began
  bool counted = false;             // `collectedStickmansCount` has been taken

  static inline bool canShoot = false;  // the player may aim and fire

  static void Describe(Fields<Tower>& f);

  // [SECTION] Callbacks
  void OnCreated() override { instance_ = this; }
  void OnActivated() override;
  void OnDeactivated() override;

  [[nodiscard]] static Tower* Instance() { return instance_.Get(); }

  // [SECTION] The hand-over
  void SpawnStickmans(Transform& holeTr);  // on SpawnStickmanOnTower
  void InstantiateStickman(StickmanType stickmanType, Transform& holeTr);
  // The template of that type (the first config of `stickmansByType` that names it), or none.
  [[nodiscard]] TemplateRef GetStickmanByType(StickmanType type) const;
  // The next place for a stickman: a reserved point (it leaves the list a frame later), else
  // the first free slot, now taken; nullptr when every slot is taken.
  SceneObject* GetAvailableTransform();

  // [SECTION] The volley
  void Shoot();  // on Fight and Shoot; nothing unless `canShoot`
  void PrepareStickmansToShoot();  // on PrepareStickmans, and 2.5 s after a volley

  // [SECTION] The enemy's targets
  // Where an enemy projectile with this shot code lands: 0 a living stickman (0.5 above its
  // feet), 1 beyond the tower, 2 short of it around undershoot point `undershotPos`, 3 beside
  // it; any other code the world origin. A kill with no stickman left goes beyond the tower.
  [[nodiscard]] Vec3 GetGridPointPosition(int killOrNot, int undershotPos);
  // An index into `undershootTransforms`, drawn once per enemy volley.
  [[nodiscard]] int GenerateRandomUndershot();

  // [SECTION] Deaths, the loss and the win
  void StickmanKilled(Stickman& killedStickman);
  // None left: the level lost (the lose screen, HideMerge, the streak reset, GameManager::win),
  // unless it was decided already (a win's projectiles still in flight, a debug skip).
  void CheckStickmansCount();
  void Victory();  // on Win: every living stickman cheers

 private:
  Routine StickmanSpawnDelay(ObjectRef hole);
  Routine OneFrameDelayToRemove();
  Routine WaitForEnemy();

  static inline Ref<Tower> instance_;
};

}  // namespace hs::game
