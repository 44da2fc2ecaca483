// The screens, the interface's widgets and the lobby's pieces.
#include "game/component_groups.h"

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

// Ties each interface component type to the string the registry knows it by. The string is written
// out separately from the type, so renaming a class does not rename its entry, and changing a
// string breaks content that still uses the old one. A new component needs its include above and a
// line here.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Add<ScreenController>("ScreenController");
  // The screen controller makes its screens from templates whose root carries one of these four
  // components.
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
  // Registering only makes the type available; a preview runs only in a scene that contains one.
  registry.Add<ScreenPreview>("ScreenPreview");
}

}  // namespace hs::game
