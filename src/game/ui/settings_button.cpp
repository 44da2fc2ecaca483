/*
 * Runs the settings widget: a click flips a flag, and the flag decides what is shown. The panel's
 * flag drives scale tweens, while the sound and vibration flags are written to GameValues and
 * choose a sprite. LoadParameters goes the other way, from GameValues to the flags to the sprites,
 * one frame after activation.
 */
#include "game/ui/settings_button.h"

#include "game/flow/game_values.h"
#include "game/ui/audio_manager.h"
#include "platform/core/scene.h"
#include "platform/motion/tween_runner.h"
#include "platform/ui/image.h"

namespace hs::game {
namespace {
// Does nothing when the button reference is empty or its object has no Image.
void ShowSprite(const Ref<Button>& button, const std::string& sprite) {
  if (const Button* b = button.Get())
    if (Image* image = b->Object().GetComponent<Image>()) image->sprite = sprite;
}
}  // namespace

void SettingsButton::OnActivated() {
  // The returned ids are kept because OnDeactivated needs them to remove these same listeners,
  // which capture this.
  if (Button* b = settingsButton.Get()) settingsClick_ = b->AddClickListener([this] { OnSettingsButtonClick(); });
  if (Button* b = soundButton.Get()) soundClick_ = b->AddClickListener([this] { OnSoundButtonClick(); });
  if (Button* b = vibrationButton.Get()) vibrationClick_ = b->AddClickListener([this] { OnVibrationButtonClick(); });
  StartRoutine(DelayedLoadParameters());
}

void SettingsButton::OnDeactivated() {
  if (Button* b = settingsButton.Get()) b->RemoveClickListener(settingsClick_);
  if (Button* b = soundButton.Get()) b->RemoveClickListener(soundClick_);
  if (Button* b = vibrationButton.Get()) b->RemoveClickListener(vibrationClick_);
}

Routine SettingsButton::DelayedLoadParameters() {
  // Until the next frame the toggles keep the flags and pictures they already had.
  co_await NextFrame();
  LoadParameters();
}

void SettingsButton::LoadParameters() {
  soundOn = GameValues::Sound();
  ShowSound();
  vibrationOn = GameValues::Vibration();
  ShowVibration();
}

void SettingsButton::OnSettingsButtonClick() {
  // The flag flips at the click, not when the tween ends, so a screen switch during the closing
  // half second sees the panel as closed and does not open it again.
  settingsOpen = !settingsOpen;
  const float target = settingsOpen ? 1.0f : 0.0f;
  TweenRunner& tweens = GetScene().Module<TweenRunner>();
  if (UiRect* panel = settingsBackground.Get())
    tweens.ScaleAxis(panel->GetTransform(), Axis::Y, target, kPopDuration).SetEase(Ease::OutBounce);
  for (const Ref<Button>& toggle : {soundButton, vibrationButton})
    if (Button* b = toggle.Get()) tweens.Scale(b->GetTransform(), target, kPopDuration).SetEase(Ease::OutBounce);
  AudioManager::PlaySound("ButtonPress");
}

void SettingsButton::OnSoundButtonClick() {
  soundOn = !soundOn;
  GameValues::SetSoundSettings(soundOn);
  ShowSound();
  AudioManager::PlaySound("ButtonPress");
}

void SettingsButton::OnVibrationButtonClick() {
  vibrationOn = !vibrationOn;
  GameValues::SetVibrationSettings(vibrationOn);
  ShowVibration();
  AudioManager::PlaySound("ButtonPress");
}

void SettingsButton::ShowSound() { ShowSprite(soundButton, soundOn ? soundOnSprite : soundOffSprite); }

void SettingsButton::ShowVibration() {
  ShowSprite(vibrationButton, vibrationOn ? vibrationOnSprite : vibrationOffSprite);
}

}  // namespace hs::game
