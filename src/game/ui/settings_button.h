// SettingsButton: the settings widget: a gear button that pops a small panel open and shut,
// and on the panel the sound and vibration toggles, which show their on or off picture and
// keep the choice in the player record (saved with it when the game is paused).
//
// The panel opens and closes in kPopDuration with an out-bounce: the panel's vertical scale
// and the two toggles' scale run to 1 (open) or 0 (closed) together. Every one of the three
// buttons then plays "ButtonPress", after the toggle has been stored, so switching sound on
// is heard and switching it off is not.
//
// Lifecycle:
//   OnActivated    the three click handlers added; one frame later the toggles show the
//                  record's settings (LoadParameters).
//   OnDeactivated  the click handlers removed.
// The screen controller hides the widget on the game screen and closes the panel through
// OnSettingsButtonClick whenever the screens switch while it is open.
#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"

namespace hs::game {

class SettingsButton : public Component {
 public:
  static constexpr float kPopDuration = 0.5f;  // s

  // [SECTION] Fields
  Ref<Button> settingsButton;      // the gear
  Ref<Button> soundButton;         // its Image shows one of the two sound sprites
  std::string soundOnSprite;       // sprite names (render/drawing/ui_sprites.h)
  std::string soundOffSprite;
  Ref<Button> vibrationButton;     // its Image shows one of the two vibration sprites
  std::string vibrationOnSprite;
  std::string vibrationOffSprite;
  Ref<UiRect> settingsBackground;  // the panel, scaled vertically to pop open
  bool settingsOpen = false;       // the panel is open (authored: how it starts)
  bool soundOn = true;
  bool vibrationOn = true;

  static void Describe(Fields<SettingsButton>& f) {
    f.Add("settingsButton", &SettingsButton::settingsButton)
        .Add("soundButton", &SettingsButton::soundButton)
        .Add("soundOnSprite", &SettingsButton::soundOnSprite)
        .Add("soundOffSprite", &SettingsButton::soundOffSprite)
        .Add("vibrationButton", &SettingsButton::vibrationButton)
        .Add("vibrationOnSprite", &SettingsButton::vibrationOnSprite)
        .Add("vibrationOffSprite", &SettingsButton::vibrationOffSprite)
        .Add("settingsBackground", &SettingsButton::settingsBackground)
        .Add("settingsOpen", &SettingsButton::settingsOpen);
  }

  // [SECTION] Callbacks
  void OnActivated() override;
  void OnDeactivated() override;

  // [SECTION] Operations
  // The toggles take the record's settings and show them.
  void LoadParameters();
  // The gear: opens or closes the panel.
  void OnSettingsButtonClick();
  // The toggles: flip the setting, keep it in the record, show it.
  void OnSoundButtonClick();
  void OnVibrationButtonClick();

 private:
  Routine DelayedLoadParameters();
  void ShowSound();
  void ShowVibration();

  int settingsClick_ = 0;
  int soundClick_ = 0;
  int vibrationClick_ = 0;
};

}  // namespace hs::game
