// GameManager: decides which level is played and owns the level object. One component in the
// game's scene.
//
// Levels are played in the order of `levelConfigs` until the list is passed; from then on
// (the record's `isRandomLevel`) they are drawn at random from the list without its first
// seven entries, in passes: each pool level once per pass, and a draw never repeats the level
// it replaces (the level just played, sequential or drawn, when the pass holds another). The
// record's remaining-levels list is the pass in progress.
//
// Lifecycle:
//   OnCreated      target frame rate 60; log off unless `enableDebugs`; analytics initialised;
//                  the debug actions NextLevel, PreviousLevel and ToggleUI added.
//   OnActivated    registers LevelRefresh on RefreshLevel and LevelRestart on RestartLevel.
//   OnFirstFrame   resolves the record's remaining levels against `levelConfigs`
//                  (GameValues::ResolveLevelList), then creates the level of the stored level
//                  number (random mode when that number is past the list).
//   OnDeactivated  unregisters both.
// Every created level starts two routines: `Kostyl` clears `win` 3.01 s later, and
// `AnalyticsDelay` sends the analytics start event "Level_<record level + 1>" 1.5 s later,
// with the record's level as it was when the level was made (a level decided within those
// 1.5 s has moved the record on, and is still reported under its own name).
#pragma once

#include <vector>

#include "game/flow/level_config.h"
#include "platform/content/fields.h"

namespace hs::game {

class GameManager : public Component {
 public:
  // [SECTION] Fields
  bool enableDebugs = true;             // false switches the runtime's log off at creation
  AssetRef<LevelConfigs> levelConfigs;  // the full level list (editor setting; required)
  static inline bool UIEnabled = true;  // read by nothing
  int currentLevel = 0;                 // last number given to CreateLevel; in random mode the
                                        // index of the drawn level in `levels`
  AssetRef<LevelConfig> levelConfig;  // config of the level object that exists now: the level
                                      // just made, which a draw must not repeat and a random
                                      // restart rebuilds
  ObjectRef levelObject;              // the instantiated level
  static inline bool win = false;  // true from the end of a level until 3.01 s into the next
  // True from the moment the level now played is won or lost until the next level object is
  // made. A level is decided once: every end (enemy tower, boss, tower, debug action) claims
  // it first with DecideLevel.
  static inline bool levelDecided = false;
  // Both flags open again, as a fresh process has them (for a test or benchmark that plays
  // several scenes in one process).
  static void OpenLevelFlags() {
    win = false;
    levelDecided = false;
  }
  // The record's remaining-levels list (GameValues::GetLevelList) from the first frame on, so
  // every change here is a change of the record. Never null.
  std::vector<AssetRef<LevelConfig>>* levels = &noLevels_;

  static void Describe(Fields<GameManager>& f) {
    f.Add("enableDebugs", &GameManager::enableDebugs)
        .Add("levelConfigs", &GameManager::levelConfigs, FieldUse::Required);
  }

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnFirstFrame() override;

  // [SECTION] Operations
  // The level now played ends here, unless it was decided already: then false, and the caller
  // declares nothing (no second screen, reward, report or streak change).
  [[nodiscard]] static bool DecideLevel();
  void CreateLevel(int level, bool sameLevel);
  // Switches to random mode and draws an index into `levels`, refilling it first when empty.
  int GetLevelFromList();
  int ReRoll();
  void RemoveLevelFromList(int level);
  void LevelRestart();  // on RestartLevel: the same level again
  void LevelRefresh();  // on RefreshLevel: the level the record now names
  void DestroyLevel();

 private:
  Routine Kostyl();
  Routine AnalyticsDelay(int number);  // the start of level "Level_<number>"
  [[nodiscard]] int ListSize() const { return static_cast<int>(levelConfigs->levels.size()); }

  std::vector<AssetRef<LevelConfig>> noLevels_;
};

}  // namespace hs::game
