// ScreenController: shows exactly one full-screen layer at a time (lobby, game, win, lose).
// One component in the game's scene; its single instance is registered when it is created.
//
// When it is created it makes the screens of `screensData` once, in list order, as children of
// its own object, hides them all and shows the first (the lobby). From then on
// ActivateCertainScreen switches: every switch hides all screens first, closes the settings
// panel if it is open (with its animation and button sound), shows the settings widget on
// every screen but the game screen, and shows the screen asked for. Moving on and restarting
// (RefreshLevel, RestartLevel) go straight to the game screen; the lobby comes back only at the
// start of a boss level (LevelManager) and the first joystick press leaves it
// (JoystickFirstMove).
//
// Lifecycle:
//   OnCreated      registers the single instance, then Init.
//   OnActivated    registers LevelRestart on RefreshLevel and on RestartLevel.
//   OnDeactivated  unregisters both.
#pragma once

#include <vector>

#include "game/ui/base_screen.h"
#include "game/ui/screen_data.h"
#include "game/ui/screen_type.h"
#include "game/ui/settings_button.h"
#include "platform/content/fields.h"
#include "platform/ui/canvas.h"

namespace hs::game {

class ScreenController : public Component {
 public:
  static constexpr int FirstScreen = 0;  // position in the list of the screen shown at start

  // [SECTION] Fields
  Ref<Canvas> settingsCanvas;           // the settings widget's canvas; hidden on the game screen
  Ref<SettingsButton> settings;         // the settings widget
  AssetRef<ScreensData> screensData;    // the screen list
  ObjectRef joystick;                   // the on-screen joystick (used by no operation)
  Transform* tr = nullptr;              // own transform, the parent of the screens
  AssetRef<ScreensData> _screensData;   // the list as taken at Init
  std::vector<Ref<BaseScreen>> _screens;  // the screens made, in list order

  static void Describe(Fields<ScreenController>& f) {
    f.Add("settingsCanvas", &ScreenController::settingsCanvas)
        .Add("settings", &ScreenController::settings)
        .Add("screensData", &ScreenController::screensData)
        .Add("joystick", &ScreenController::joystick);
  }

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  [[nodiscard]] static ScreenController* Instance() { return instance_.Get(); }

  // [SECTION] Operations
  // Makes the screens (once, when created).
  void Init();
  // Shows the screen of that type and hides all others. A type without a screen in the list
  // is logged and changes nothing.
  void ActivateCertainScreen(ScreenType type);
  // On RefreshLevel and RestartLevel: the game screen.
  void LevelRestart() { ActivateCertainScreen(ScreenType::Game); }

  // [SECTION] State
  // The type of the screen shown, Undefined before Init.
  [[nodiscard]] ScreenType ActiveScreenType() const;
  // The screen of that type, or nullptr.
  [[nodiscard]] BaseScreen* Screen(ScreenType type) const;
  // True while the game screen is shown (and in a scene without screens).
  [[nodiscard]] static bool GameScreenShown() {
    const ScreenController* screens = Instance();
    return !screens || screens->ActiveScreenType() == ScreenType::Game;
  }

 private:
  // Hides every screen, then closes the settings panel when it is open.
  void DeactivateAllScreens();

  static inline Ref<ScreenController> instance_;
};

}  // namespace hs::game
