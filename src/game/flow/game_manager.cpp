#include "game/flow/game_manager.h"

#include <string>

#include "game/flow/game_events.h"
#include "game/flow/game_values.h"
#include "platform/content/template.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/services/services.h"

namespace hs::game {

void GameManager::OnCreated() {
  GetScene().GetClock().SetTargetFrameRate(60);
  if (!enableDebugs) log::SetEnabled(false);
  Services& services = GetScene().Module<Services>();
  services.Analytics().Initialise();
  AddDebugActions(services.Debug());
}

void GameManager::OnActivated() {
  GameEvents::RefreshLevel.Register<&GameManager::LevelRefresh>(*this);
  GameEvents::RestartLevel.Register<&GameManager::LevelRestart>(*this);
}

void GameManager::OnDeactivated() {
  GameEvents::RefreshLevel.Unregister<&GameManager::LevelRefresh>(*this);
  GameEvents::RestartLevel.Unregister<&GameManager::LevelRestart>(*this);
}

void GameManager::OnFirstFrame() {
  if (!levelConfigs) {  // content requires the list; a manager made in code may lack it
    log::Error("[game] the game manager has no levelConfigs; no level is made");
    return;
  }
  // The record's round is resolved against this list, the one the levels are drawn from.
  GameValues::ResolveLevelList(levelConfigs);
  levels = &GameValues::GetLevelList();
  const int n = GameValues::GetCurrentLevel();
  CreateLevel(n > ListSize() ? GetLevelFromList() : n, false);
}

bool GameManager::DecideLevel() {
  if (levelDecided) return false;
  levelDecided = true;
  return true;
}

void GameManager::CreateLevel(int level, bool sameLevel) {
  if (!levelConfigs) return;  // logged at the first frame
  levelDecided = false;
  currentLevel = level;
  if (level >= ListSize()) GameValues::SetRandomLevel(true);
  // The level just made stays in levelConfig until the next is made: a random restart rebuilds
  // it, and a draw avoids it (played in order too: the list's last level is in the random pool,
  // and the first draw after the list must not give it again).
  const bool random = GameValues::GetRandomLevel();
  if (random && !sameLevel) {
    currentLevel = GetLevelFromList();
    levelConfig = (*levels)[static_cast<size_t>(currentLevel)];
  } else if (!random) {
    levelConfig = levelConfigs->levels[static_cast<size_t>(currentLevel)];
  }
  levelObject = &levelConfig->LevelTemplate->Instantiate(GetScene());
  if (!random || !sameLevel) RemoveLevelFromList(currentLevel);
  StartRoutine(Kostyl());
  // Named now: a level decided within the delay has already moved the record on.
  StartRoutine(AnalyticsDelay(GameValues::GetCurrentLevel() + 1));
}

int GameManager::GetLevelFromList() {
  GameValues::SetRandomLevel(true);
  if (levels->empty()) {
    const auto& all = levelConfigs->levels;
    levels->assign(all.begin() + LevelConfigs::kSequentialLevels, all.end());
  }
  return ReRoll();
}

int GameManager::ReRoll() {
  // A pass made only of the level to avoid (a stored pass whose other levels left the list)
  // cannot be rerolled; that one draw then repeats the level.
  bool anyOther = false;
  for (const AssetRef<LevelConfig>& l : *levels) anyOther = anyOther || !(l == levelConfig);
  do {
    currentLevel = Random::Range(0, static_cast<int>(levels->size()));
  } while (anyOther && (*levels)[static_cast<size_t>(currentLevel)] == levelConfig);
  return currentLevel;
}

void GameManager::RemoveLevelFromList(int level) {
  // In sequential mode the list is empty. The range check guards a stored record that says
  // "sequential" while still holding a pass.
  if (level >= 0 && level < static_cast<int>(levels->size())) levels->erase(levels->begin() + level);
  GameValues::RefreshLevelList(*levels);
}

void GameManager::LevelRestart() {
  DestroyLevel();
  CreateLevel(currentLevel, true);
}

void GameManager::LevelRefresh() {
  DestroyLevel();
  currentLevel = GameValues::GetCurrentLevel();
  CreateLevel(currentLevel, false);
}

void GameManager::DestroyLevel() {
  if (SceneObject* level = levelObject.Get()) GetScene().Destroy(*level);
}

Routine GameManager::Kostyl() {
  co_await WaitSeconds(3.01f);
  win = false;
}

Routine GameManager::AnalyticsDelay(int number) {
  co_await WaitSeconds(1.5f);
  GetScene().Module<Services>().Analytics().SendProgression(ProgressionStatus::Start, "Level_" + std::to_string(number));
}

}  // namespace hs::game
