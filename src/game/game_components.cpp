#include "game/game_components.h"

#include "game/enemy/blood_vfx.h"
#include "game/enemy/enemy.h"
#include "game/enemy/enemy_arrow.h"
#include "game/enemy/enemy_chance_increaser.h"
#include "game/enemy/enemy_collision_detection.h"
#include "game/enemy/enemy_grid_point.h"
#include "game/enemy/enemy_tower.h"
#include "game/enemy/enemy_tower_mesh.h"
#include "game/enemy/object_pool.h"
#include "game/enemy/shooting_trigger.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_values.h"
#include "game/flow/level_manager.h"
#include "game/tower/arrow.h"
#include "game/tower/base_prop.h"
#include "game/tower/battle_rehearsal.h"
#include "game/tower/bow.h"
#include "game/tower/collision_detection.h"
#include "game/tower/grid_point.h"
#include "game/tower/previous_trajectory.h"
#include "game/tower/slingshot.h"
#include "game/tower/stickman.h"
#include "game/tower/stickman_animator.h"
#include "game/tower/tower.h"
#include "game/tower/trajectory.h"
#include "game/tower/trajectory_renderer.h"
#include "game/ui/screen_controller.h"
#include "platform/content/component_registry.h"

namespace hs::game {

void RegisterGameComponents() {
  ComponentRegistry& registry = ComponentRegistry::Global();
  registry.Add<GameValues>("GameValues");
  registry.Add<GameManager>("GameManager");
  registry.Add<LevelManager>("LevelManager");
  registry.Add<ScreenController>("ScreenController");
  registry.Add<StickmanAnimator>("StickmanAnimator");
  // The player's tower and its shooting.
  registry.Add<Tower>("Tower");
  registry.Add<GridPoint>("GridPoint");
  registry.Add<Stickman>("Stickman");
  registry.Add<CollisionDetection>("CollisionDetection");
  registry.Add<Slingshot>("Slingshot");
  registry.Add<TrajectoryRenderer>("TrajectoryRenderer");
  registry.Add<PreviousTrajectory>("PreviousTrajectory");
  registry.Add<Trajectory>("Trajectory");
  registry.Add<Arrow>("Arrow");
  registry.Add<Bow>("Bow");
  registry.Add<BaseProp>("BaseProp");
  registry.Add<BattleRehearsal>("BattleRehearsal");
  // The enemy side, the pool and its effects.
  registry.Add<EnemyTower>("EnemyTower");
  registry.Add<EnemyGridPoint>("EnemyGridPoint");
  registry.Add<ShootingTrigger>("ShootingTrigger");
  registry.Add<EnemyChanceIncreaser>("EnemyChanceIncreaser");
  registry.Add<EnemyTowerMesh>("EnemyTowerMesh");
  registry.Add<Enemy>("Enemy");
  registry.Add<EnemyCollisionDetection>("EnemyCollisionDetection");
  registry.Add<EnemyArrow>("EnemyArrow");
  registry.Add<ObjectPool>("ObjectPool");
  registry.Add<BloodVFX>("BloodVFX");
}

}  // namespace hs::game
