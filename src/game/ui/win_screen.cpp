/*
 * Ends a won level by moving the player's record forward, then paying, reporting and saving. The
 * next button only raises an event; the screen controller answers it by switching to the game
 * screen, which calls Hide here and resets the fade.
 */
#include "game/ui/win_screen.h"

#include <string>

#include "game/flow/game_events.h"
#include "game/flow/game_values.h"
#include "game/tower/tower.h"
#include "game/ui/audio_manager.h"
#include "platform/core/scene.h"
#include "platform/motion/tween_runner.h"
#include "platform/services/services.h"

namespace hs::game {

void WinScreen::OnActivated() {
  if (Button* button = nextButton.Get()) clickId_ = button->AddClickListener([this] { NextLevel(); });
}

void WinScreen::OnDeactivated() {
  if (Button* button = nextButton.Get()) button->RemoveClickListener(clickId_);
}

void WinScreen::Show() {
  BaseScreen::Show();
  if (CanvasGroup* group = canvasGroup.Get()) fade_ = GetScene().Module<TweenRunner>().Fade(*group, 1.0f, kFade);
  // Must come before the level is read below: with record 4 the level won is 5, and the raised
  // record gives "Level_5" without the + 1 the lose screen needs.
  GameValues::IncreaseLevel();
  if (GameEvents::AddSoftCurrency.HasHandlers()) GameEvents::AddSoftCurrency.Raise(kReward);
  if (GameEvents::HideFight.HasHandlers()) GameEvents::HideFight.Raise();
  Tower::canShoot = false;
  AudioManager::PlaySound("LevelCompleted");
  const int level = GameValues::GetCurrentLevel();
  GetScene().Module<Services>().Analytics().SendProgression(ProgressionStatus::Complete, "Level_" + std::to_string(level));
  if (Text* text = levelCounter.Get()) text->text = LevelLabel(level);
  // Saved last, so that the raised level and whatever the reward's handlers changed in the record
  // are both written.
  GameValues::SavePlayerData();
}

void WinScreen::Hide() {
  BaseScreen::Hide();
  // A fade still running would bring the screen back in before its next showing.
  fade_.Kill();
  if (CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.0f;
}

void WinScreen::NextLevel() {
  if (GameEvents::RefreshLevel.HasHandlers()) GameEvents::RefreshLevel.Raise();
  AudioManager::PlaySound("ButtonPress");
}

}  // namespace hs::game
