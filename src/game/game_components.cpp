#include "game/game_components.h"

#include "game/collection/counter.h"
#include "game/collection/counter_text.h"
#include "game/collection/directional_arrow.h"
#include "game/collection/hole_center.h"
#include "game/collection/hole_counter_circle.h"
#include "game/collection/level_ground.h"
#include "game/collection/mask_object.h"
#include "game/collection/merge_area.h"
#include "game/collection/new_hole_controller.h"
#include "game/collection/random_mover.h"
#include "game/collection/running_collision_detection.h"
#include "game/collection/running_stickman.h"
#include "game/collection/stickman_trim.h"
#include "game/collection/striped_lawn.h"
#include "game/collection/tower_capacity.h"
#include "game/collection/upgrade_area.h"
#include "game/collection/world_label.h"
#include "game/enemy/blood_vfx.h"
#include "game/enemy/object_pool.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_values.h"
#include "game/flow/level_manager.h"
#include "game/tower/stickman_animator.h"
#include "game/tower/tower.h"
#include "game/ui/animated_rect.h"
#include "game/ui/combat_power.h"
#include "game/ui/fight_button.h"
#include "game/ui/game_screen.h"
#include "game/ui/game_tutorial.h"
#include "game/ui/joystick_first_move.h"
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
  registry.Add<AnimatedRect>("AnimatedRect");
  registry.Add<ScreenPreview>("ScreenPreview");
  registry.Add<StickmanAnimator>("StickmanAnimator");
  registry.Add<Tower>("Tower");
  registry.Add<ObjectPool>("ObjectPool");
  registry.Add<BloodVFX>("BloodVFX");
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
  registry.Add<LevelGround>("LevelGround");
  registry.Add<StripedLawn>("StripedLawn");
  registry.Add<StickmanTrim>("StickmanTrim");
  registry.Add<TowerCapacity>("TowerCapacity");
  registry.Add<WorldLabel>("WorldLabel");
}

}  // namespace hs::game
