/*
 * Drives the level label, the stickmen counter and the aiming hint from game events alone; nothing
 * is polled per frame. Numbers are read from GameValues at the moment of writing, so when a
 * handler runs decides what it shows, and the counter is therefore written again one frame after a
 * level starts. The hint's running fade is held so that showing or hiding it at once can stop that
 * fade first.
 */
#include "game/ui/game_screen.h"

#include <string>

#include "game/flow/game_events.h"
#include "game/flow/game_values.h"
#include "game/tower/tower.h"
#include "platform/core/scene.h"
#include "platform/motion/tween_runner.h"

namespace hs::game {
namespace {
std::string CounterText(int count) {
  return std::to_string(count) + " / " + std::to_string(GameValues::GetMaxStickmansOnTowerCount());
}
}  // namespace

// A level start or restart reaches four handlers here, and the counter is written both at once and
// a frame later.
void GameScreen::OnActivated() {
  GameEvents::StickmanCollected.Register<&GameScreen::UpdateStickmansCounter>(*this);
  GameEvents::RefreshLevel.Register<&GameScreen::UpdateLevelCounter>(*this);
  GameEvents::RestartLevel.Register<&GameScreen::UpdateLevelCounter>(*this);
  GameEvents::RefreshLevel.Register<&GameScreen::Delay>(*this);
  GameEvents::RestartLevel.Register<&GameScreen::Delay>(*this);
  GameEvents::PrepareStickmans.Register<&GameScreen::HideStickmansCounter>(*this);
  GameEvents::EnableTutorial.Register<&GameScreen::EnableGameTutorial>(*this);
  GameEvents::DisableTutorial.Register<&GameScreen::DisableGameTutorial>(*this);
  GameEvents::RefreshLevel.Register<&GameScreen::EnableStickmansCounter>(*this);
  GameEvents::RestartLevel.Register<&GameScreen::EnableStickmansCounter>(*this);
  GameEvents::RefreshLevel.Register<&GameScreen::HideGameTutorial>(*this);
  GameEvents::RestartLevel.Register<&GameScreen::HideGameTutorial>(*this);
  GameValues::ResetStickmansOnTowerCount();
}

// Mirrors OnActivated line for line. A handler added there needs its own line here, or it stays
// registered after deactivation.
void GameScreen::OnDeactivated() {
  GameEvents::StickmanCollected.Unregister<&GameScreen::UpdateStickmansCounter>(*this);
  GameEvents::RefreshLevel.Unregister<&GameScreen::UpdateLevelCounter>(*this);
  GameEvents::RestartLevel.Unregister<&GameScreen::UpdateLevelCounter>(*this);
  GameEvents::RefreshLevel.Unregister<&GameScreen::Delay>(*this);
  GameEvents::RestartLevel.Unregister<&GameScreen::Delay>(*this);
  GameEvents::PrepareStickmans.Unregister<&GameScreen::HideStickmansCounter>(*this);
  GameEvents::EnableTutorial.Unregister<&GameScreen::EnableGameTutorial>(*this);
  GameEvents::DisableTutorial.Unregister<&GameScreen::DisableGameTutorial>(*this);
  GameEvents::RefreshLevel.Unregister<&GameScreen::EnableStickmansCounter>(*this);
  GameEvents::RestartLevel.Unregister<&GameScreen::EnableStickmansCounter>(*this);
  GameEvents::RefreshLevel.Unregister<&GameScreen::HideGameTutorial>(*this);
  GameEvents::RestartLevel.Unregister<&GameScreen::HideGameTutorial>(*this);
}

void GameScreen::OnFirstFrame() {
  Delay();
  UpdateLevelCounter();
}

void GameScreen::UpdateLevelCounter() {
  // The stored level counts from 0, so level 0 is shown as 1.
  if (Text* text = levelCounter.Get()) text->text = LevelLabel(GameValues::GetCurrentLevel() + 1);
}

void GameScreen::Delay() { StartRoutine(CounterNextFrame()); }

// Waiting a frame lets the other handlers of the same event finish, so the count and capacity are
// read after they have run.
Routine GameScreen::CounterNextFrame() {
  co_await NextFrame();
  CounterAtStart();
}

void GameScreen::CounterAtStart() {
  if (Text* text = stickmansCounterText.Get()) text->text = CounterText(GameValues::GetCollectedStickmansCount());
}

// With 2 collected and a capacity of 6 this writes "3 / 6"; with 6 already collected, 7 is past
// the capacity and the text is left alone.
void GameScreen::UpdateStickmansCounter() {
  const int count = GameValues::GetCollectedStickmansCount() + 1;
  if (count > GameValues::GetMaxStickmansOnTowerCount()) return;
  if (Text* text = stickmansCounterText.Get()) text->text = CounterText(count);
}

void GameScreen::HideStickmansCounter() {
  if (Text* text = stickmansCounterText.Get()) text->Object().SetActive(false);
}

// The text written here may still show the previous level's capacity; the routine started by Delay
// on the same event writes it again next frame.
void GameScreen::EnableStickmansCounter() {
  if (Text* text = stickmansCounterText.Get()) text->Object().SetActive(true);
  CounterAtStart();
}

void GameScreen::EnableGameTutorial() {
  // A fade-out still running would take the hint away again.
  hintFade_.Kill();
  if (CanvasGroup* hint = gameTutorial.Get()) hint->alpha = 1.0f;
  // Set even when there is no hint to show. Aiming is opened here, and VolleyFeedback takes the
  // later change back to clear as the release.
  Tower::canShoot = true;
}

// The tween is kept in `hintFade_` so that the next show or hide can stop it. Tower::canShoot is
// not touched here.
void GameScreen::DisableGameTutorial() {
  if (CanvasGroup* hint = gameTutorial.Get()) hintFade_ = GetScene().Module<TweenRunner>().Fade(*hint, 0.0f, kHintFadeOut);
}

void GameScreen::HideGameTutorial() {
  // Without this, a fade still under way would write its own alpha over the 0 and the hint would
  // linger for the rest of kHintFadeOut.
  hintFade_.Kill();
  if (CanvasGroup* hint = gameTutorial.Get()) hint->alpha = 0.0f;
}

}  // namespace hs::game
