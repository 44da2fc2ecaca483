#include "game/game_components.h"

#include "game/camera/camera_controller.h"
#include "game/camera/camera_following_point.h"
#include "game/camera/enemy_inset.h"
#include "game/camera/cameras_controller.h"
#include "game/collection/counter.h"
#include "game/collection/cut_out_follower.h"
#include "game/collection/counter_text.h"
#include "game/collection/directional_arrow.h"
#include "game/collection/hole_center.h"
#include "game/collection/hole_controller.h"
#include "game/collection/hole_counter_circle.h"
#include "game/collection/hole_ground_mesh.h"
#include "game/collection/hole_selector.h"
#include "game/collection/field_rim.h"
#include "game/collection/level_ground.h"
#include "game/collection/mask_object.h"
#include "game/collection/merge_area.h"
#include "game/collection/new_hole_controller.h"
#include "game/collection/random_mover.h"
#include "game/collection/running_collision_detection.h"
#include "game/collection/rim_scale.h"
#include "game/collection/running_stickman.h"
#include "game/collection/stickman_trim.h"
#include "game/collection/striped_lawn.h"
#include "game/collection/tower_capacity.h"
#include "game/collection/upgrade_area.h"
#include "game/collection/vertex_hole_level.h"
#include "game/collection/vertex_hole_play.h"
#include "game/collection/world_label.h"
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
#include "game/flow/game_manager.h"
#include "game/flow/game_values.h"
#include "game/flow/level_manager.h"
#include "game/tower/arrow.h"
#include "game/tower/base_prop.h"
#include "game/tower/battle_rehearsal.h"
#include "game/tower/bow.h"
#include "game/tower/collision_detection.h"
#include "game/tower/grid_point.h"
#include "game/tower/helmet.h"
#include "game/tower/helmet_controller.h"
#include "game/tower/helmet_object.h"
#include "game/tower/helmet_object_enemy.h"
#include "game/tower/jumping_object.h"
#include "game/tower/previous_trajectory.h"
#include "game/tower/slingshot.h"
#include "game/tower/stickman.h"
#include "game/tower/stickman_animator.h"
#include "game/tower/tower.h"
#include "game/tower/trajectory.h"
#include "game/tower/trajectory_renderer.h"
#include "game/tower/volley_feedback.h"
#include "game/ui/animated_rect.h"
#include "game/ui/combat_power.h"
#include "game/ui/fight_button.h"
#include "game/ui/game_screen.h"
#include "game/ui/game_tutorial.h"
#include "game/ui/joystick_first_move.h"
#include "game/ui/shown_in_play.h"
#include "game/ui/joystick_visibility.h"
#include "game/ui/lobby_screen.h"
#include "game/ui/lose_screen.h"
#include "game/ui/merge_button.h"
#include "game/ui/screen_controller.h"
#include "game/ui/screen_preview.h"
#include "game/ui/settings_button.h"
#include "game/ui/soft_currency.h"
#include "game/ui/ui_disabler.h"
#include "game/ui/win_screen.h"
#include "platform/content/component_registry.h"

namespace hs::game {

void RegisterGameComponents() {
  ComponentRegistry& registry = ComponentRegistry::Global();
  registry.Add<GameValues>("GameValues");
  registry.Add<GameManager>("GameManager");
  registry.Add<LevelManager>("LevelManager");
  registry.Add<CamerasController>("CamerasController");
  registry.Add<CameraFollowingPoint>("CameraFollowingPoint");
  registry.Add<EnemyInset>("EnemyInset");
  registry.Add<CameraController>("CameraController");
  registry.Add<ScreenController>("ScreenController");
  registry.Add<LobbyScreen>("LobbyScreen");
  registry.Add<GameScreen>("GameScreen");
  registry.Add<WinScreen>("WinScreen");
  registry.Add<LoseScreen>("LoseScreen");
  registry.Add<GameTutorial>("GameTutorial");
  registry.Add<SoftCurrency>("SoftCurrency");
  registry.Add<CombatPower>("CombatPower");
  registry.Add<SettingsButton>("SettingsButton");
  registry.Add<FightButton>("FightButton");
  registry.Add<MergeButton>("MergeButton");
  registry.Add<UIDisabler>("UIDisabler");
  registry.Add<JoystickFirstMove>("JoystickFirstMove");
  registry.Add<JoystickVisibility>("JoystickVisibility");
  registry.Add<ShownInPlay>("ShownInPlay");
  registry.Add<AnimatedRect>("AnimatedRect");
  registry.Add<ScreenPreview>("ScreenPreview");
  registry.Add<StickmanAnimator>("StickmanAnimator");
  // The player's tower and its shooting.
  registry.Add<Tower>("Tower");
  registry.Add<GridPoint>("GridPoint");
  registry.Add<Stickman>("Stickman");
  registry.Add<CollisionDetection>("CollisionDetection");
  registry.Add<Slingshot>("Slingshot");
  registry.Add<JumpingObject>("JumpingObject");
  registry.Add<TrajectoryRenderer>("TrajectoryRenderer");
  registry.Add<VolleyFeedback>("VolleyFeedback");
  registry.Add<PreviousTrajectory>("PreviousTrajectory");
  registry.Add<Trajectory>("Trajectory");
  registry.Add<Arrow>("Arrow");
  registry.Add<Bow>("Bow");
  registry.Add<BaseProp>("BaseProp");
  registry.Add<BattleRehearsal>("BattleRehearsal");
  // Helmets.
  registry.Add<Helmet>("Helmet");
  registry.Add<HelmetController>("HelmetController");
  registry.Add<HelmetObject>("HelmetObject");
  registry.Add<HelmetObjectEnemy>("HelmetObjectEnemy");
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
  // The bosses.
  registry.Add<MovingBoss>("MovingBoss");
  registry.Add<MovingBossCollision>("MovingBossCollision");
  registry.Add<Bramblor>("Bramblor");
  registry.Add<BramblorCollision>("BramblorCollision");
  // The collection phase: the hole, its counting, the wandering stickmen, the merge area.
  registry.Add<NewHoleController>("NewHoleController");
  registry.Add<HoleCenter>("HoleCenter");
  registry.Add<Counter>("Counter");
  registry.Add<HoleCounterCircle>("HoleCounterCircle");
  registry.Add<CounterText>("CounterText");
  registry.Add<RandomMover>("RandomMover");
  registry.Add<RunningStickman>("RunningStickman");
  registry.Add<RunningCollisionDetection>("RunningCollisionDetection");
  registry.Add<MergeArea>("MergeArea");
  registry.Add<DirectionalArrow>("DirectionalArrow");
  registry.Add<UpgradeArea>("UpgradeArea");
  registry.Add<MaskObject>("MaskObject");
  registry.Add<FieldRim>("FieldRim");
  registry.Add<LevelGround>("LevelGround");
  registry.Add<StripedLawn>("StripedLawn");
  registry.Add<StickmanTrim>("StickmanTrim");
  registry.Add<TowerCapacity>("TowerCapacity");
  registry.Add<WorldLabel>("WorldLabel");
  registry.Add<CutOutFollower>("CutOutFollower");
  // The vertex-bending hole and the choice between the two holes.
  registry.Add<HoleController>("HoleController");
  registry.Add<HoleGroundMesh>("HoleGroundMesh");
  registry.Add<RimScale>("RimScale");
  registry.Add<HoleSelector>("HoleSelector");
  registry.Add<VertexHoleLevel>("VertexHoleLevel");
  registry.Add<VertexHolePlay>("VertexHolePlay");
}

}  // namespace hs::game
