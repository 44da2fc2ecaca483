// The enemy side, the pool and its effects, and the bosses.
#include "game/component_groups.h"

#include "game/enemy/blood_vfx.h"
#include "game/enemy/bramblor.h"
#include "game/enemy/bramblor_collision.h"
#include "game/enemy/enemy.h"
#include "game/enemy/enemy_arrow.h"
#include "game/enemy/enemy_chance_increaser.h"
#include "game/enemy/enemy_collision_detection.h"
#include "game/enemy/enemy_grid_point.h"
#include "game/enemy/enemy_tower.h"
#include "game/enemy/enemy_tower_mesh.h"
#include "game/enemy/moving_boss.h"
#include "game/enemy/moving_boss_collision.h"
#include "game/enemy/object_pool.h"
#include "game/enemy/shooting_trigger.h"
#include "platform/content/component_registry.h"

namespace hs::game {

// The registered name is a literal separate from the type, so renaming a class leaves its name
// here as it was. The two have to be kept in step by hand, and a new component of this group needs
// its own line.
void RegisterEnemyComponents(ComponentRegistry& registry) {
  registry.Add<EnemyTower>("EnemyTower");
  registry.Add<EnemyGridPoint>("EnemyGridPoint");
  registry.Add<ShootingTrigger>("ShootingTrigger");
  registry.Add<EnemyChanceIncreaser>("EnemyChanceIncreaser");
  registry.Add<EnemyTowerMesh>("EnemyTowerMesh");
  registry.Add<Enemy>("Enemy");
  // Enemy adds this one at run time to the object of each body in its rbs, so it is registered
  // although the enemy's own fields never list it. BramblorCollision below comes about the same
  // way.
  registry.Add<EnemyCollisionDetection>("EnemyCollisionDetection");
  registry.Add<EnemyArrow>("EnemyArrow");
  registry.Add<ObjectPool>("ObjectPool");
  registry.Add<BloodVFX>("BloodVFX");
  // The bosses.
  registry.Add<MovingBoss>("MovingBoss");
  registry.Add<MovingBossCollision>("MovingBossCollision");
  registry.Add<Bramblor>("Bramblor");
  registry.Add<BramblorCollision>("BramblorCollision");
}

}  // namespace hs::game
