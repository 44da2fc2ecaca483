#include "game/game_components.h"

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
}

}  // namespace hs::game
