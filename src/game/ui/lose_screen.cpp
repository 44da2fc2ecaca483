/*
 * Ends a lost level while the player's record stays on that level. Show pays and reports through
 * events and services, then saves; the restart button raises an event, and the screen controller
 * answers it by switching screens, which comes back here as Hide.
 */
#include "game/ui/lose_screen.h"

#include <string>

#include "game/flow/game_events.h"
#include "game/flow/game_values.h"
#include "game/tower/tower.h"
#include "game/ui/audio_manager.h"
#include "platform/core/scene.h"
#include "platform/motion/tween_runner.h"
#include "platform/services/services.h"

namespace hs::game {

void LoseScreen::OnActivated() {
  if (Button* button = restartButton.Get()) clickId_ = button->AddClickListener([this] { RestartLevel(); });
}

void LoseScreen::OnDeactivated() {
  if (Button* button = restartButton.Get()) button->RemoveClickListener(clickId_);
}

void LoseScreen::Show() {
  BaseScreen::Show();
  if (GameEvents::Fail.HasHandlers()) GameEvents::Fail.Raise();
  if (CanvasGroup* group = canvasGroup.Get()) fade_ = GetScene().Module<TweenRunner>().Fade(*group, 1.0f, kFade);
  if (GameEvents::HideFight.HasHandlers()) GameEvents::HideFight.Raise();
  Tower::canShoot = false;
  // The reward travels only as an event: with no handler registered, nothing is paid here.
  if (GameEvents::AddSoftCurrency.HasHandlers()) GameEvents::AddSoftCurrency.Raise(kReward);
  AudioManager::PlaySound("LevelFailed");
  // A loss does not raise the record, so the level played is one above it: record 4 gives
  // "Level_5".
  const int level = GameValues::GetCurrentLevel() + 1;
  GetScene().Module<Services>().Analytics().SendProgression(ProgressionStatus::Fail, "Level_" + std::to_string(level));
  if (Text* text = levelCounter.Get()) text->text = LevelLabel(level);
  GameValues::SavePlayerData();
}

void LoseScreen::Hide() {
  BaseScreen::Hide();
  // A fade still running would bring the screen back in before its next showing.
  fade_.Kill();
  // The next Show fades towards 1, so it has to start from 0 to be visible.
  if (CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.0f;
}

void LoseScreen::RestartLevel() {
  if (GameEvents::RestartLevel.HasHandlers()) GameEvents::RestartLevel.Raise();
  AudioManager::PlaySound("ButtonPress");
}

}  // namespace hs::game
